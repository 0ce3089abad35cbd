#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The come-back reward: when the server's settings mark the player as
// returning after an absence, the start-up offers the items they name. The
// take credits every item (also those past the window's widgets) and tells
// the server; one window takes once.
class ComebackRewardCollectUIBehaviour : public engine::Component,
                                         public BaseUIBehaviour::IPreInitialize,
                                         public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kWidgets = 4;

    // Fills the window with the rewards and asks the window system for it.
    static void Set(const std::vector<MainManager::Item>& bonus);
    static ComebackRewardCollectUIBehaviour* Current();

    // Takes the rewards; once per window filled.
    void Close();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> headerText, buttonText;
    engine::Ref<engine::Button> button;
    // Every item widget under the window, hidden ones too, in hierarchy order.
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardsElements;
    std::vector<MainManager::Item> rewardItems;
    // Set by the take, cleared when the window is filled again.
    bool inProgress = false;

private:
    void BuildLook(BaseUIBehaviour& window);
    void Fill(const std::vector<MainManager::Item>& rewards);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
