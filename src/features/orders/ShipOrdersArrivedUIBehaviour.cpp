/*
 * Drives a window that lists a ship's orders, keeps at most one of them selected with a popup
 * beside it, and sends the ship off. Initialize comes first: it completes the body, collects the
 * order places and subscribes to the window's show and hide events and to taps. A show runs
 * OnShow, which calls Refresh to update the places and FitPanels to size the panels. Refresh
 * leaves its result in allOrdersCompleted, which decides how the send button looks and whether
 * SendShipClick sends at once or asks first. From Send until SendShipHandler or the next show,
 * m_IsSendingShip blocks a second send and the back button. Update keeps the countdown and leaves
 * the window when it reaches zero.
 */
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/ShipOrderElementUIBehaviour.h"
#include "src/features/orders/ShipOrderPopupUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/ShipOrdersWindowLook.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/LayoutUIBehaviour.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using orders_helpers::ShowPart;
using orders_helpers::Visiting;

// The right panel is never drawn taller than this, and keeps this much of
// the canvas free.
constexpr float kRightPanelMaxHeight = 1053.0f;
constexpr float kRightPanelMargin = 27.0f;

// With no MainManager the farm counts as the player's own, so the parts for the owner are shown.
bool OwnFarm() {
    const MainManager* main = MainManager::Singleton();
    return main == nullptr || main->visiting == MainManager::Visiting::None;
}

// The width is the one before scaling, so 1380 at 0.9 is drawn 1242 units wide. The panel's height
// delta is kept as it was.
void Fit(engine::RectTransform& panel, float width, float scale, engine::Vector2 position) {
    panel.SetSizeDelta(engine::Vector2{width, panel.sizeDelta().y});
    panel.SetLocalScale(engine::Vector3{scale, scale, 1.0f});
    panel.SetAnchoredPosition(position);
}

}  // namespace

// The UIManager holds the window as a BaseUIBehaviour, so this component is looked up on the same
// game object. Callers must expect null at each step: no manager, no window or no component.
ShipOrdersArrivedUIBehaviour* ShipOrdersArrivedUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->shipOrdersArrivedUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ShipOrdersArrivedUIBehaviour>() : nullptr;
}

// Before Initialize has run, the lists of places are empty and Refresh would find every order
// completed, hence the test of m_Bound. A hidden window that is already bound is refreshed too.
void ShipOrdersArrivedUIBehaviour::UpdateOrders() {
    if (ShipOrdersArrivedUIBehaviour* window = Current(); window != nullptr && window->m_Bound) {
        window->Refresh();
    }
}

void ShipOrdersArrivedUIBehaviour::SendShipHandler() {
    ShipOrdersArrivedUIBehaviour* window = Current();
    if (window == nullptr) {
        return;
    }
    // The flag is lowered before the activity test, so the back button works again even when the
    // window is already hidden and needs no Hide.
    window->SetSending(false);
    if (window->gameObject().activeInHierarchy() && window->baseUI) {
        window->baseUI->Hide();
    }
}

// The bounds differ in kind: 1918 itself gets full size, while 1708.5 itself falls to the smallest
// pair. A width of 1800 gives 0.85 and 0.9, a width of 1600 gives 0.85 and 0.8. FitPanels draws
// the right panel at its value, but only tests the orders value against 1 and takes the scale of
// the order panels from its own branches.
ShipOrdersArrivedUIBehaviour::PanelScales ShipOrdersArrivedUIBehaviour::ScalesFor(float W) {
    if (W >= 1918.0f) {
        return {1.0f, 1.0f};
    }
    if (W > 1708.5f) {
        return {0.85f, 0.9f};
    }
    return {0.85f, 0.8f};
}

// --- set-up ------------------------------------------------------------------------------

void ShipOrdersArrivedUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // These two parts stand for the whole body: if either is missing, the body is built in code.
    // Initialize makes the same test, so it also works when this method has not run.
    if (!deliverButton || !leftPanel) {
        ShipOrdersWindowLook::BuildArrived(*this, window);
    }
}

void ShipOrdersArrivedUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second call must stop here, or each event and button would be subscribed twice and one tap
    // would act twice.
    if (m_Bound) {
        return;
    }
    baseUI = &window;
    if (!deliverButton || !leftPanel) {
        ShipOrdersWindowLook::BuildArrived(*this, window);
    }
    m_Bound = true;
    const auto collect = [this](const engine::Ref<engine::RectTransform>& panel,
                                std::vector<engine::Ref<ShipOrderElementUIBehaviour>>& set) {
        // Places are numbered from 0 within their own panel, in the order the search returns them,
        // so both panels have a place 0. The number is handed to the place and matches its index
        // in the list.
        set.clear();
        if (engine::RectTransform* rect = panel.Get()) {
            int position = 0;
            for (ShipOrderElementUIBehaviour* place :
                 rect->gameObject().GetComponentsInChildren<ShipOrderElementUIBehaviour>(true)) {
                place->Initialize(*this, position++);
                set.emplace_back(place);
            }
        }
    };
    collect(leftPanel, m_OrdersUIMain);
    collect(leftPanelVisiting, m_OrdersUIVisiting);

    // The handlers below hold a Ref and test it when they run, rather than keeping a bare this, so
    // an event that arrives after the component is gone does nothing.
    const engine::Ref<ShipOrdersArrivedUIBehaviour> self(this);
    const auto on = [&](engine::Event<>& event, void (ShipOrdersArrivedUIBehaviour::*action)()) {
        m_Subscriptions.push_back(event.Subscribe([self, action] {
            if (ShipOrdersArrivedUIBehaviour* arrived = self.Get()) {
                (arrived->*action)();
            }
        }));
    };
    on(window.ShowAction, &ShipOrdersArrivedUIBehaviour::OnShow);
    on(window.HideAction, &ShipOrdersArrivedUIBehaviour::OnHide);
    on(window.HideCallback, &ShipOrdersArrivedUIBehaviour::OnHidden);
    for (const auto& button : closePopupButton) {
        if (engine::Button* control = button.Get()) {
            m_Subscriptions.push_back(control->onClick().Subscribe([self] {
                if (ShipOrdersArrivedUIBehaviour* arrived = self.Get()) {
                    arrived->selectedElement(nullptr);
                }
            }));
        }
    }
    for (const auto& catcher : selectionCatchers) {
        if (RaycastBlockerUIBehaviour* blocker = catcher.Get()) {
            m_Subscriptions.push_back(blocker->OnClick.Subscribe([self] {
                if (ShipOrdersArrivedUIBehaviour* arrived = self.Get()) {
                    arrived->UpdateSelection();
                }
            }));
        }
    }
    if (engine::Button* send = deliverButton.Get()) {
        m_Subscriptions.push_back(send->onClick().Subscribe([self] {
            if (ShipOrdersArrivedUIBehaviour* arrived = self.Get()) {
                arrived->SendShipClick();
            }
        }));
    }
    BuiltInLook::SetText(deliverButtonText.Get(), LocalizationManager::GetText("ORDER_SHIP_WINDOW_COMPLETE_TEXT"));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("ORDER_SHIP_WINDOW_TITLE"));
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText("ORDER_SHIP_WINDOW_DESC_TEXT"));
    BuiltInLook::SetText(hintDescriptionText.Get(), LocalizationManager::GetText("ORDER_SHIP_WINDOW_ORDER_HINT_TEXT"));
    BuiltInLook::SetText(hintDescriptionVisitingText.Get(),
                         LocalizationManager::GetText("ORDER_SHIP_WINDOW_ORDER_NEIGHBOR_HINT_TEXT"));
    // The positions are recorded before FitPanels first moves the panels. It reads them on later
    // shows, so going from a narrow screen back to a wide one restores the original x.
    if (const engine::RectTransform* right = rightPanel.Get()) {
        m_DefaultAnchoredPositionRightPanel = right->anchoredPosition();
    }
    if (const engine::RectTransform* left = leftPanel.Get()) {
        m_DefaultAnchoredPositionLeftPanel = left->anchoredPosition();
    }
}

// --- showing -----------------------------------------------------------------------------

void ShipOrdersArrivedUIBehaviour::OnShow() {
    SetSending(false);
    // This has to come before Refresh, because selectedElement refuses to select anything while
    // isClosing is set.
    isClosing = false;
    // The bonus is read by position: the first item goes to itemCountUI, the second to
    // lureCountUI. A shorter list gives the element an empty optional instead of reading past the
    // end.
    const std::vector<MainManager::Item> bonus = ShipOrdersBehaviour::price();
    if (ItemCountElementUIBehaviour* tokens = itemCountUI.Get()) {
        tokens->SetItem(!bonus.empty() ? std::optional<MainManager::Item>(bonus[0]) : std::nullopt);
    }
    if (ItemCountElementUIBehaviour* lures = lureCountUI.Get()) {
        lures->SetItem(bonus.size() > 1 ? std::optional<MainManager::Item>(bonus[1]) : std::nullopt);
    }
    if (ItemCountElementUIBehaviour* xp = xpCountUI.Get()) {
        xp->SetItem(MainManager::Item("xp", ShipOrdersBehaviour::xp()));
    }
    Refresh();
    const bool own = OwnFarm();
    ShowPart(descriptionText, own);
    ShowPart(xpCountUI, own);
    ShowPart(itemCountUI, own);
    ShowPart(lureCountUI, own);
    ShowPart(deliverButton, own);
    ShowPart(timeText, own);
    // Fitting sets the width of the panels, so it precedes the alignment of the orders below.
    FitPanels();
    if (LayoutUIBehaviour* layout = ordersLayoutUI.Get()) {
        layout->AlignElements();
    }
    // Refresh has already done this, but before the button was shown or hidden above; it is
    // repeated for the final state.
    UpdateDeliverButtonState();
}

void ShipOrdersArrivedUIBehaviour::FitPanels() {
    UIManager* ui = UIManager::Singleton();
    // Without a UIManager the width is taken as 1920, which selects full scale for both panels.
    const float W = ui != nullptr ? ui->safeAreaWidth : 1920.0f;
    const float H = BuiltInLook::CanvasHeight();
    const PanelScales scales = ScalesFor(W);
    const float b = scales.orders;
    const float c = scales.right;
    if (engine::RectTransform* right = rightPanel.Get()) {
        const float drawn = std::min(H - kRightPanelMargin, kRightPanelMaxHeight);
        // The size delta is relative to the canvas height H, and the panel is scaled by c
        // afterwards, so the wanted height is divided by c first. With H = 1080 and c = 0.8, drawn
        // is 1053 and the delta is 1316.25 - 1080 = 236.25; the panel is then 1316.25 high and
        // appears as 1053.
        right->SetSizeDelta(engine::Vector2{right->sizeDelta().x, drawn / c - H});
        right->SetLocalScale(engine::Vector3{c, c, 1.0f});
        // A scaled panel is placed by half its drawn width plus a gap of 5, so it stays against
        // the right side whatever the scale. At full scale the recorded position is used.
        const float x = c == 1.0f ? m_DefaultAnchoredPositionRightPanel.x : -c * right->sizeDelta().x / 2.0f - 5.0f;
        right->SetAnchoredPosition(engine::Vector2{x, right->anchoredPosition().y});
    }
    if (engine::RectTransform* left = leftPanel.Get()) {
        // A canvas 975 high or lower gets a wider panel at a smaller scale: 1380 at 0.9 is drawn
        // 1242 wide, close to the 1250 of the tall case, but takes less height.
        if (b == 1.0f && H > 975.0f) {
            Fit(*left, 1250.0f, 1.0f, {m_DefaultAnchoredPositionLeftPanel.x, 30.0f});
        } else if (b == 1.0f) {
            Fit(*left, 1380.0f, 0.9f, {m_DefaultAnchoredPositionLeftPanel.x, 30.0f});
        } else {
            // The x is half the drawn width plus a gap of 5: 5 + 0.85 * 1330 / 2 = 570.25.
            Fit(*left, 1330.0f, 0.85f, {5.0f + 0.85f * 1330.0f / 2.0f, 40.0f});
        }
    }
    if (engine::RectTransform* left = leftPanelVisiting.Get()) {
        // The visiting panel keeps its current x in all three cases, so it needs no recorded
        // default.
        const float x = left->anchoredPosition().x;
        if (b == 1.0f && H > 975.0f) {
            Fit(*left, 1400.0f, 1.0f, {x, 30.0f});
        } else if (b == 1.0f) {
            Fit(*left, 1500.0f, 0.9f, {x, 30.0f});
        } else {
            Fit(*left, 1400.0f, 0.9f, {x, 30.0f});
        }
    }
}

void ShipOrdersArrivedUIBehaviour::Refresh() {
    // Starts as true and is cleared by the first place that still shows an open order. With no
    // places at all it stays true.
    allOrdersCompleted = true;
    const bool visiting = Visiting();
    // m_OrdersUI is a copy of the list for the current farm, chosen anew here, so code that walks
    // it need not ask whether the player is visiting.
    m_OrdersUI = visiting ? m_OrdersUIVisiting : m_OrdersUIMain;
    ShowPart(leftPanel, !visiting);
    ShowPart(rightPanel, !visiting);
    ShowPart(leftPanelVisiting, visiting);
    for (const auto& entry : m_OrdersUI) {
        if (ShipOrderElementUIBehaviour* place = entry.Get()) {
            place->UpdateValues();
            if (place->ShowsOpenOrder()) {
                allOrdersCompleted = false;
            }
        }
    }
    UpdateDeliverButtonState();
    // Cleared and set again: the popup opens anew with the fresh order.
    ShipOrderElementUIBehaviour* selected = m_SelectedElement.Get();
    // Passing the same place directly would return early in selectedElement and leave the old
    // popup. If the order has been filled in the meantime, the second call turns the place into
    // none and the popup stays closed.
    selectedElement(nullptr);
    selectedElement(selected);
}

void ShipOrdersArrivedUIBehaviour::OnHide() {
    // The selection is cleared before isClosing is set; in the other order selectedElement would
    // return before storing the change and the old place would stay selected.
    selectedElement(nullptr);
    isClosing = true;
}

void ShipOrdersArrivedUIBehaviour::OnHidden() {
    // If the window is inactive by now, this takes the branch that stops the button's clip, even
    // when all orders are completed.
    UpdateDeliverButtonState();
    isClosing = false;
}

// --- the selection -----------------------------------------------------------------------

void ShipOrdersArrivedUIBehaviour::selectedElement(ShipOrderElementUIBehaviour* value) {
    if (value == m_SelectedElement.Get()) {
        return;
    }
    // The popup is closed on each change, also when another place follows, because Set below fills
    // it anew for that place.
    if (ShipOrderPopupUIBehaviour* shown = Popup()) {
        shown->CloseWindow(false);
    }
    if (isClosing) {
        return;
    }
    const bool visiting = Visiting();
    // Only a place with an open order can be selected, and on a visit only one marked for help.
    // The order is read after ShowsOpenOrder has held, so keep the tests in this sequence. A
    // refused place clears the selection rather than keeping the former one.
    if (value != nullptr && (!value->ShowsOpenOrder() || (visiting && !value->order->isNeedHelp))) {
        value = nullptr;
    }
    m_SelectedElement = value;
    if (value != nullptr) {
        if (ShipOrderPopupUIBehaviour* shown = Popup()) {
            // The popup is placed against the background graphic when there is one, otherwise
            // against the place's own rectangle.
            engine::RectTransform* rect =
                value->background ? &value->background->rectTransform() : engine::RectTransform::Of(value->gameObject());
            shown->Set(*this, *value, rect);
        }
        // Tells UpdateSelection that this tap made the selection. If the same tap also reaches a
        // catcher, the new selection survives it.
        m_SelectedEvent = true;
    }
}

// The lookup is kept in popup and repeated while that is empty, so a popup window created later is
// still found. The result may be null.
ShipOrderPopupUIBehaviour* ShipOrdersArrivedUIBehaviour::Popup() {
    if (!popup) {
        UIManager* ui = UIManager::Singleton();
        BaseUIBehaviour* window = ui != nullptr ? ui->shipOrderPopupUI.Get() : nullptr;
        popup = window != nullptr ? window->gameObject().GetComponent<ShipOrderPopupUIBehaviour>() : nullptr;
    }
    return popup.Get();
}

// The flag covers one call: after a fresh selection the first call only lowers it, and the next
// one clears the selection.
void ShipOrdersArrivedUIBehaviour::UpdateSelection() {
    if (!m_SelectedEvent) {
        selectedElement(nullptr);
    }
    m_SelectedEvent = false;
}

ShipOrderElementUIBehaviour* ShipOrdersArrivedUIBehaviour::GetFirstPotentialCompleteElement() {
    for (const auto& entry : m_OrdersUI) {
        if (ShipOrderElementUIBehaviour* place = entry.Get()) {
            // Values are updated before the test so that the answer rests on current stock. Places
            // after the first match are not updated.
            place->UpdateValues();
            if (place->CanBeCompleted()) {
                return place;
            }
        }
    }
    return nullptr;
}

// --- sending -----------------------------------------------------------------------------

void ShipOrdersArrivedUIBehaviour::SetSending(bool value) {
    m_IsSendingShip = value;
    // While the ship is being sent the window stays: its back button refuses.
    if (baseUI && baseUI->backButton) {
        baseUI->backButton->SetInteractable(!value);
    }
}

void ShipOrdersArrivedUIBehaviour::Send() {
    // The test is repeated here because the dialog's OK calls Send later, when a sending may
    // already be under way.
    if (m_IsSendingShip) {
        return;
    }
    // The flag is raised before SendShip, so if SendShipHandler were called from within it, the
    // flag would still end up lowered.
    SetSending(true);
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("complete_order");
    }
    ShipOrdersBehaviour::SendShip();
}

void ShipOrdersArrivedUIBehaviour::SendShipClick() {
    if (m_IsSendingShip) {
        return;
    }
    // Closes the popup first, so it does not stay open beside the tutorial or the dialog.
    selectedElement(nullptr);
    if (allOrdersCompleted) {
        Send();
        return;
    }
    const long long trip = ShipOrdersBehaviour::arrivesTS();
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    // The arrival time identifies the trip. The tutorial is tried only if the user's stored value
    // is lower: 100 against a trip of 200 passes, 200 against 200 does not.
    if (OwnFarm() && user != nullptr && user->ship_order_complete_tutorial < trip) {
        if (ShipOrderElementUIBehaviour* place = GetFirstPotentialCompleteElement()) {
            TutorialRoutine routine = TutorialManager::ShipOrderFirstCompleteTutorial(trip, *place);
            if (routine) {
                TutorialManager::StartTutorial(std::move(routine),
                                               TutorialManager::TutorialType::ShipOrderCompleteTutorial);
                return;
            }
            // No tutorial to show: the player is asked as after it.
        }
    }
    UIManager* ui = UIManager::Singleton();
    MessageDialogSimpleUIBehaviour* dialog = ui != nullptr ? ui->messageDialogSimpleOverUI.Get() : nullptr;
    // Without the dialog nothing is sent, since a ship with open orders needs the player's
    // consent.
    if (dialog == nullptr) {
        return;
    }
    MessageDialogSimpleUIBehaviour::Data data;
    data.header = LocalizationManager::GetText("SHIP_ORDERS_SEND_SHIP");
    data.description = LocalizationManager::GetText("SHIP_ORDERS_NOT_FILLED");
    data.okText = LocalizationManager::GetText("SHIP_ORDERS_SEND_OK");
    data.yesButtonText = LocalizationManager::GetText("SHIP_ORDERS_SEND_CANCEL");
    const engine::Ref<ShipOrdersArrivedUIBehaviour> self(this);
    // Only OK is given an action here. The Ref is tested because the answer may come after the
    // window is gone.
    data.OnOk = [self] {
        if (ShipOrdersArrivedUIBehaviour* arrived = self.Get()) {
            arrived->Send();
        }
    };
    data.isEqualFontSize = true;
    data.curtain = true;
    dialog->SetData(data);
}

void ShipOrdersArrivedUIBehaviour::UpdateDeliverButtonState() {
    engine::Button* button = deliverButton.Get();
    if (button == nullptr) {
        return;
    }
    // The button can be pressed even with open orders, because SendShipClick then asks the player
    // instead of sending.
    button->SetInteractable(true);
    TargetUIBehaviour* target = deliverButtonTarget.Get();
    engine::Animation* animation = deliverButtonAnimation.Get();
    if (allOrdersCompleted && gameObject().activeInHierarchy()) {
        // A target in the Selected state is left alone, so repeated calls do not restart the clip
        // or undo that state.
        if (target == nullptr || target->state() != TargetUIBehaviour::State::Selected) {
            if (target != nullptr) {
                target->SetState(TargetUIBehaviour::State::Normal);
            }
            if (animation != nullptr) {
                animation->Play(deliverButtonClip);
            }
        }
        return;
    }
    // A button held down keeps its pressed look; the reset waits for a later call.
    if (target != nullptr && target->state() == TargetUIBehaviour::State::Pressed) {
        return;
    }
    if (animation != nullptr) {
        animation->Stop();
    }
    if (target != nullptr) {
        target->SetState(TargetUIBehaviour::State::Normal);
        // Puts the scale back to 1, whatever it was when the clip stopped.
        engine::Transform::Of(target->gameObject())->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    }
}

void ShipOrdersArrivedUIBehaviour::ClickBack() {
    // The countdown calls this by itself, so the sending state has to be tested here as well as on
    // the button.
    if (m_IsSendingShip || !gameObject().activeInHierarchy() || !baseUI) {
        return;
    }
    baseUI->PressBackButton();
}

// --- the countdown -----------------------------------------------------------------------

void ShipOrdersArrivedUIBehaviour::Update() {
    // Taps reach one control each here, never the window behind it too: a
    // selection has "just happened" for the rest of its frame only.
    m_SelectedEvent = false;
    const double left = ShipOrdersBehaviour::leftTimeUnitilLeave();
    if (engine::Text* text = timeText.Get(); text != nullptr && text->gameObject().activeInHierarchy()) {
        const std::string shown = LocalizationManager::GetText("ORDER_SHIP_WINDOW_TIME_TEXT",
                                                               MainManagerFormatters::SecondsToTimeLapseHMS(left));
        // Update runs every frame while the text changes far less often, so it is set only when it
        // differs.
        if (text->text() != shown) {
            BuiltInLook::SetText(text, shown);
        }
    }
    // The window leaves only at exactly zero, and not during a transition or while the orders are
    // being updated. The test is made again on later frames, so a blocked attempt is merely
    // delayed.
    if (left == 0 && baseUI && !baseUI->isInTransition() && !ShipOrdersBehaviour::IsMidUpdate()) {
        ClickBack();
    }
}
