#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class InputRangeUIBehaviour;

// A window that lets the player choose how many of one item to buy: an
// amount chooser from 1 up, whose item widget buys the chosen amount. Kept
// in the farm's window set for the callers that want an amount chosen.
class BuyResourcesRangeUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    void Set(const std::string& header, const std::string& description, const std::string& name_id,
             std::function<void()> OnBuy, std::function<void()> OnBack);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<InputRangeUIBehaviour> inputRangeUI;
    engine::Ref<engine::Text> headerText, descriptionText;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::function<void()> OnBack;

private:
    void BuildLook(BaseUIBehaviour& window);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
