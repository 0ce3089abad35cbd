#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The star stand's window: how many of each production-upgrade flag the
// player holds, in the upgrade kinds' fixed order (experience, coins, time).
class DirigibleStarCountUIBehaviour : public engine::Component,
                                      public BaseUIBehaviour::IPreInitialize,
                                      public BaseUIBehaviour::IInitialize {
public:
    engine::Ref<engine::Text> titleText, descText;
    engine::Ref<BaseUIBehaviour> baseUI;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& elements() const { return m_Elements; }

private:
    void OnShow();

    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
