#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The window that tells the player his pet tokens fall short and where they
// are earned: the missing tokens, a line about the ship orders and a "show
// me" button that glides the camera to the pier and points at it. Tokens are
// never sold for rubies here.
class BuyTokensUIBehaviour : public engine::Component,
                             public BaseUIBehaviour::IPreInitialize,
                             public BaseUIBehaviour::IInitialize {
public:
    // The widget shows the missing tokens; the caller shows the window.
    void Set(const MainManager::Item& item);
    // The show button: the window hides and the camera glides to the pier,
    // where the tutorial arrow points once the glide ends.
    void ShowShipOrders();
    // The pier's object on the farm, or null.
    static engine::GameObject* ShipOrdersObject();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::optional<MainManager::Item>& item() const { return m_Item; }

    engine::Ref<engine::Text> headerText, descriptionText, showButtonText;
    engine::Ref<engine::Button> showButton;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<ItemCountElementUIBehaviour> tokenElement;

private:
    void BuildLook(BaseUIBehaviour& window);
    void FillTexts();

    std::optional<MainManager::Item> m_Item;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
