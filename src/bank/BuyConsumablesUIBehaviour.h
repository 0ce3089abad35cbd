#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// A window offering the resource packs of one consumable, one widget per
// pack, each bought behind its own ruby confirmation. Kept in the farm's
// window set for the callers that sell consumables by the pack.
class BuyConsumablesUIBehaviour : public engine::Component,
                                  public BaseUIBehaviour::IPreInitialize,
                                  public BaseUIBehaviour::IInitialize {
public:
    // The item whose packs are shown: texts and widgets filled at once.
    void name_id(const std::string& value);
    const std::string& name_id() const { return m_NameId; }

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<engine::Text> headerText, descriptionText;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;

private:
    void BuildLook(BaseUIBehaviour& window);

    std::string m_NameId;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
