/*
 * Fills and wires the window for missing pet tokens and leads the player from it to the ship
 * orders' pier. Initialize builds the look when the window brings none, writes the localised texts
 * and subscribes the show button once. Set needs those widgets, so it has the window initialised
 * before it hands the item to the token widget. A tap runs ShowShipOrders, which hides the window,
 * moves the camera and leaves the tutorial arrow to the callback at the end of the move.
 */
#include "src/bank/BuyTokensUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

void BuyTokensUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void BuyTokensUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A repeated call refreshes baseUI and stops here; going on would add a second subscription,
    // and one tap would then run ShowShipOrders twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // A missing show button is the sign that the window came without its own look. BuildLook sets
    // the text references, so it has to run before FillTexts.
    if (!showButton) {
        BuildLook(window);
    }
    FillTexts();
    const engine::Ref<BuyTokensUIBehaviour> self(this);
    if (engine::Button* show = showButton.Get()) {
        m_Subscriptions.push_back(show->onClick().Subscribe([self] {
            if (BuyTokensUIBehaviour* tokens = self.Get()) {
                tokens->ShowShipOrders();
            }
        }));
    }
    // The back button hides the window by the window's own wiring.
}

void BuyTokensUIBehaviour::FillTexts() {
    BankLook::SetText(headerText.Get(), LocalizationManager::GetText("NEED_TOKENS_WINDOW_TITLE"));
    TextUtil::SetText(descriptionText.Get(), LocalizationManager::GetText("NEED_TOKENS_WINDOW_DESC"), true);
    TextUtil::SetText(showButtonText.Get(), LocalizationManager::GetText("NEED_TOKENS_WINDOW_SHOW_BUTTON"), true);
}

void BuyTokensUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BankLook::Panel(parent, "Panel", {0.0f, 0.0f}, {840.0f, 640.0f});
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 250.0f}, {760.0f, 80.0f}, 56, BankLook::kTitleInk);
    // The missing tokens: the token's picture with the count beside it.
    engine::GameObject* cell = panel.CreateChild("Token");
    BuiltInLook::Place(*cell, {0.0f, 110.0f}, {340.0f, 170.0f});
    auto* element = cell->AddComponent<ItemCountElementUIBehaviour>();
    element->itemImage = BankLook::Image(*cell, "Icon", {-60.0f, 0.0f}, {150.0f, 150.0f}, {1, 1, 1, 1});
    element->countText = BuiltInLook::AddText(*cell, "Count", {90.0f, 0.0f}, {140.0f, 70.0f}, 52, BankLook::kInk);
    tokenElement = element;
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, -70.0f}, {740.0f, 140.0f}, 32, BankLook::kInk);
    engine::Button* show = BankLook::Button(panel, "ShowButton", {0.0f, -230.0f}, {340.0f, 100.0f}, BankLook::kGreen);
    showButton = show;
    showButtonText = BuiltInLook::AddText(show->gameObject(), "Caption", {0.0f, 0.0f}, {300.0f, 80.0f}, 40,
                                          {1.0f, 1.0f, 1.0f, 1.0f});
    window.UpdateVisuals();
}

// Initialisation comes before the widget is touched because on a self-built window tokenElement is
// set in BuildLook. If there is still no element, the item is remembered in m_Item and nothing is
// drawn.
void BuyTokensUIBehaviour::Set(const MainManager::Item& item) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    m_Item = item;
    if (ItemCountElementUIBehaviour* element = tokenElement.Get()) {
        element->gameObject().SetActive(true);
        element->SetItem(item);
    }
}

engine::GameObject* BuyTokensUIBehaviour::ShipOrdersObject() {
    ShipOrdersBehaviour* pier = ShipOrdersBehaviour::Current();
    return pier != nullptr ? &pier->gameObject() : nullptr;
}

void BuyTokensUIBehaviour::ShowShipOrders() {
    // The window hides before the pier and the camera are looked up, so a farm without a pier
    // still closes it and leaves just the warning in the log.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
    engine::GameObject* pier = ShipOrdersObject();
    CameraManager* camera = CameraManager::Singleton();
    if (pier == nullptr || camera == nullptr) {
        engine::Log::Warning("token window: no pier on the farm to show");
        return;
    }
    // The callback runs after the move, when the pier may be gone, so it holds a Ref and checks it
    // instead of keeping the raw pointer.
    const engine::Ref<engine::GameObject> target(pier);
    camera->StartMove(
        *pier,
        [target] {
            engine::GameObject* object = target.Get();
            // The HUD and its arrow are looked up when the move ends, not at the tap; if either is
            // absent by then, the camera has moved and no arrow appears.
            HudUIBehaviour* hud = HudUIBehaviour::Current();
            TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
            if (object == nullptr || arrow == nullptr) {
                return;
            }
            arrow->ShowMap(object, TutorialArrowUIBehaviour::Side::Top, false, TutorialArrowUIBehaviour::kEndless,
                           TutorialArrowUIBehaviour::Pointer::Arrow, 0.0f);
        },
        0.0f, 0.0f, 1.0f, false);
}
