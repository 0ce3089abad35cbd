/*
 * Runs a window that shows a single animal's order, building its widgets in code when the scene
 * has not supplied them. Show stores the wanted id in selectedOrderId and asks the registry to
 * open the window; the ShowAction subscription made by Initialize then runs OnShow, which turns
 * the id into an order through SetSelectedElement and SetSelectedOrder. SetSelectedOrder is where
 * the selection changes, so the buttons and the order element are refreshed from there. The
 * deliver and cancel buttons pass the selected order's id to SanctuaryAnimalOrdersManager, and
 * both do nothing while that manager awaits an answer.
 */
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/sanctuary/SanctuaryAnimalOrdersElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryOrderElementLook.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {
namespace animal_orders_window {

using engine::Vector2;

constexpr Vector2 kPanelSize{1200.0f, 860.0f};
constexpr Vector2 kButtonSize{340.0f, 110.0f};
constexpr engine::Color kWaitingButton{0.62f, 0.66f, 0.58f, 1.0f};
constexpr engine::Color kCancelColour{0.80f, 0.36f, 0.24f, 1.0f};

// Builds the widgets and copies their references into a new element component. Called twice with
// the same offset, so the current and the animated order lie exactly over each other. The element
// still needs its own Initialize, which the window calls once both exist.
SanctuaryAnimalOrdersElementUIBehaviour* MakeElement(engine::GameObject& panel, const std::string& name) {
    const SanctuaryOrderElementLook::Parts parts =
        SanctuaryOrderElementLook::Build(panel, name, {0.0f, 40.0f}, SanctuaryAnimalOrdersElementUIBehaviour::kItemWidgets,
                                         SanctuaryAnimalOrdersElementUIBehaviour::kRewardWidgets);
    auto* element = parts.root->AddComponent<SanctuaryAnimalOrdersElementUIBehaviour>();
    element->rubyApproveBehaviour = parts.speedupApprove;
    element->animalImage = parts.picture;
    element->animalNameText = parts.nameText;
    element->waitText = parts.waitText;
    element->timeText = parts.timeText;
    element->costText = parts.costText;
    element->rewardPanelText = parts.rewardPanelText;
    element->speedupText = parts.speedupText;
    element->openOrderPanel = parts.openPanel;
    element->waitingOrderPanel = parts.waitingPanel;
    element->rewardPanel = parts.rewardPanel;
    element->detailItemsPanel = parts.detailItemsPanel;
    element->timerSecondLine = parts.timerLine;
    element->rewardItemsPanel = parts.rewardItemsPanel;
    return element;
}

}  // namespace animal_orders_window
}  // namespace
using namespace animal_orders_window;

// Null when there is no UIManager, when it has no such window, or when the window lacks this
// component, so callers have to check the result.
SanctuaryAnimalOrdersUIBehaviour* SanctuaryAnimalOrdersUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->sanctuaryAnimalOrdersUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<SanctuaryAnimalOrdersUIBehaviour>() : nullptr;
}

void SanctuaryAnimalOrdersUIBehaviour::Show(const std::string& order_id, bool syncStorage) {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->sanctuaryAnimalOrdersUI.Get() : nullptr;
    if (window == nullptr) {
        return;
    }
    // Comes before the opening because OnShow is reached through the ShowAction subscription that
    // Initialize makes; without it the stored id would not be picked up.
    window->CheckIsInitialized();
    // The opening may run later, from the storage callback, so it holds a reference it can test
    // instead of a bare pointer, and it looks the registry up again.
    const engine::Ref<BaseUIBehaviour> target(window);
    const auto open = [target, order_id] {
        UIManager* registry = UIManager::Singleton();
        if (registry == nullptr || !target) {
            return;
        }
        if (SanctuaryAnimalOrdersUIBehaviour* orders = target->gameObject().GetComponent<SanctuaryAnimalOrdersUIBehaviour>()) {
            // Has to be set before the registry shows the window: OnShow reads the id and then
            // puts it back to DEFAULT_ORDER_ID.
            orders->selectedOrderId = order_id;
        }
        registry->Show(target->gameObject().name());
    };
    if (syncStorage) {
        // With a sync the window opens only when UpdateData calls back; otherwise it opens within
        // this call.
        StoragesManager::UpdateData(open, false);
    } else {
        open();
    }
}

void SanctuaryAnimalOrdersUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void SanctuaryAnimalOrdersUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Existing subscriptions mean the window is already set up. A second pass would subscribe the
    // buttons twice, and one tap would then run its handler twice.
    if (!m_Subscriptions.empty()) {
        return;
    }
    baseUI = &window;
    // One missing part of these two is enough to build the whole look, and BuildLook then
    // overwrites the other references as well. A window with both assigned keeps its own widgets.
    if (!currentOrderElementUI || !deliverButton) {
        BuildLook(window);
    }
    // Runs after BuildLook, since in a window built by code the elements do not exist before it.
    for (const auto& element : {currentOrderElementUI, animatedOrderElementUI}) {
        if (SanctuaryAnimalOrdersElementUIBehaviour* e = element.Get()) {
            e->Initialize(*this);
        }
    }
    // The handlers capture this reference and test it on each call, so an event that comes after
    // the component is gone does nothing.
    const engine::Ref<SanctuaryAnimalOrdersUIBehaviour> self(this);
    if (engine::Button* cancel = cancelButton.Get()) {
        m_Subscriptions.push_back(cancel->onClick().Subscribe([self] {
            if (SanctuaryAnimalOrdersUIBehaviour* orders = self.Get()) {
                orders->CancelOrder();
            }
        }));
    }
    if (engine::Button* deliver = deliverButton.Get()) {
        m_Subscriptions.push_back(deliver->onClick().Subscribe([self] {
            if (SanctuaryAnimalOrdersUIBehaviour* orders = self.Get()) {
                orders->CompleteOrder();
            }
        }));
    }
    if (engine::Button* back = window.backButton.Get()) {
        // The window stays up while a delivery's or a cancel's answer is awaited.
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            SanctuaryAnimalOrdersUIBehaviour* orders = self.Get();
            // The isHiding test keeps a second tap from starting another hide while the first
            // still runs.
            if (orders != nullptr && orders->baseUI && !orders->AnswerAwaited() && !orders->baseUI->isHiding()) {
                orders->baseUI->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (SanctuaryAnimalOrdersUIBehaviour* orders = self.Get()) {
            orders->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        SanctuaryAnimalOrdersUIBehaviour* orders = self.Get();
        if (orders == nullptr) {
            return;
        }
        // Both elements are reset, because MakeElement gives the animated one its own ruby
        // approval too.
        for (const auto& element : {orders->currentOrderElementUI, orders->animatedOrderElementUI}) {
            if (SanctuaryAnimalOrdersElementUIBehaviour* e = element.Get(); e != nullptr && e->rubyApproveBehaviour) {
                e->rubyApproveBehaviour->ResetState();
            }
        }
    }));
}

// The built-in look: a parchment panel holding the shared order element,
// the deliver and cancel buttons under it and the bonus panel that dims
// the element while the rewards fly.
void SanctuaryAnimalOrdersUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // Without a body child the panel hangs directly on the window's object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "AnimalOrdersPanel", {0.0f, 0.0f}, kPanelSize);
    BuiltInLook::CornerClose(window, panel, kPanelSize, 40.0f);

    currentOrderElementUI = MakeElement(panel, "CurrentOrder");
    animatedOrderElementUI = MakeElement(panel, "AnimatedOrder");
    // Only one of the two overlapping elements should be visible; SetSelectedOrder restores this
    // same state on each selection.
    animatedOrderElementUI->gameObject().SetActive(false);

    engine::GameObject* bonus = panel.CreateChild("BonusPanel");
    // Uses the offset MakeElement passes for the order elements, so the background covers the
    // order and not the buttons below it.
    BuiltInLook::Place(*bonus, {0.0f, 40.0f}, SanctuaryOrderElementLook::kElementSize);
    // White with zero alpha: the background starts fully transparent, and whoever runs the bonus
    // animation has to fade it in.
    bonusPanelBackground = BuiltInLook::Image(*bonus, "Background", {0.0f, 0.0f}, SanctuaryOrderElementLook::kElementSize,
                                              {1.0f, 1.0f, 1.0f, 0.0f});
    bonus->SetActive(false);
    bonusPanel = bonus;

    engine::GameObject* deliverObject = panel.CreateChild("DeliverButton");
    BuiltInLook::Place(*deliverObject, {200.0f, -340.0f}, kButtonSize);
    engine::Image* face = BuiltInLook::Image(*deliverObject, "Face", {0.0f, 0.0f}, kButtonSize, {1, 1, 1, 1}, true);
    // The button and its colour states are tied both ways below: the button drives the look as its
    // target graphic, and the look knows its button. The look is also kept in deliverButtonTarget,
    // through which UpdateDeliverButton changes the state.
    TargetUIBehaviour* look = BuiltInLook::ColourStates(*deliverObject, *face, kWaitingButton, BuiltInLook::kGreen,
                                                        std::nullopt, BuiltInLook::kGreen);
    auto* deliver = deliverObject->AddComponent<engine::Button>();
    deliver->SetTargetGraphic(look);
    look->selectable = deliver;
    deliverButton = deliver;
    deliverButtonTarget = look;
    engine::Text* deliverText =
        BuiltInLook::AddText(*deliverObject, "Caption", {0.0f, 0.0f}, {300.0f, 90.0f}, 42, {1, 1, 1, 1});
    BuiltInLook::SetText(deliverText, LocalizationManager::GetText("SANCTUARY_ANIMAL_ORDERS_WINDOW_DELIVER"));

    engine::Ref<engine::Text> cancelText;
    cancelButton = BuiltInLook::LabelledButton(panel, "CancelButton", {-200.0f, -340.0f}, kButtonSize, kCancelColour,
                                               &cancelText, 42);
    BuiltInLook::SetText(cancelText.Get(), LocalizationManager::GetText("SANCTUARY_ANIMAL_ORDERS_WINDOW_CANCEL"));
}

// True only for a window at rest: it is false while the window is still opening or already
// closing, although it is active then.
bool SanctuaryAnimalOrdersUIBehaviour::IsShown() const {
    const BaseUIBehaviour* window = baseUI.Get();
    return window != nullptr && window->isActive() && !window->isShowing() && !window->isHiding();
}

// Looks for an existing manager instead of calling Singleton, which would create one just to
// answer the question. No manager means that no answer is awaited.
bool SanctuaryAnimalOrdersUIBehaviour::AnswerAwaited() const {
    const SanctuaryAnimalOrdersManager* manager = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>();
    return manager != nullptr && (manager->isWaitCompleteOrderResponse || manager->isWaitCancelOrderResponse);
}

void SanctuaryAnimalOrdersUIBehaviour::OnShow() {
    // Goes first so that canBeCompleted is up to date when the selection below sets the look of
    // the deliver button.
    SanctuaryAnimalOrdersManager::CheckOrdersToComplete();
    // Without a requested id the earlier selection stays as it is.
    if (selectedOrderId != SanctuaryAnimalOrdersManager::DEFAULT_ORDER_ID) {
        SetSelectedElement(selectedOrderId);
    }
    // The request is used up here, so a later opening that names no order does not select this one
    // again.
    selectedOrderId = SanctuaryAnimalOrdersManager::DEFAULT_ORDER_ID;
    // A bonus panel left active by an earlier showing would cover the order element.
    if (engine::GameObject* panel = bonusPanel.Get(); panel != nullptr && panel->activeSelf()) {
        panel->SetActive(false);
    }
}

// Makes an order the selected one and brings the widgets in line with it. An open order shows both
// buttons and enables them, a waiting order hides both, and null leaves both visible but disabled.
// The element that plays the delivery is hidden in each case, which ends its turn on screen.
void SanctuaryAnimalOrdersUIBehaviour::SetSelectedOrder(SanctuaryAnimalOrdersManager::Order* order) {
    if (SanctuaryAnimalOrdersElementUIBehaviour* animated = animatedOrderElementUI.Get()) {
        animated->SetAlpha(0.0f);
        animated->gameObject().SetActive(false);
    }
    SanctuaryAnimalOrdersElementUIBehaviour* current = currentOrderElementUI.Get();
    if (current != nullptr) {
        current->SetAlpha(1.0f);
        current->gameObject().SetActive(true);
    }
    bool usable = false;
    if (order != nullptr) {
        // The element gets the order only when the pointer changes; choosing the same order again
        // still refreshes its values through OnChangeOrder below.
        if (order != m_SelectedOrder && current != nullptr) {
            current->SetOrder(order);
        }
        usable = !order->hasTimer();
        for (engine::Button* button : {deliverButton.Get(), cancelButton.Get()}) {
            if (button != nullptr) {
                button->gameObject().SetActive(usable);
                button->SetInteractable(usable);
            }
        }
    } else {
        for (engine::Button* button : {deliverButton.Get(), cancelButton.Get()}) {
            if (button != nullptr) {
                button->gameObject().SetActive(true);
                button->SetInteractable(false);
            }
        }
    }
    m_SelectedOrder = order;
    m_SelectedHold = nullptr;
    if (order != nullptr) {
        // Finds the shared pointer behind the raw one, first in the window's list, then in the
        // map. Addresses are compared and not ids, since an order and its successor in
        // m_TempOrders go by the same card name. When neither container has this object, the hold
        // stays null.
        for (const auto& listed : SanctuaryAnimalOrdersManager::sortedOrdersList) {
            if (listed.get() == order) {
                m_SelectedHold = listed;
            }
        }
        if (const auto found = SanctuaryAnimalOrdersManager::orders.find(order->order_id);
            m_SelectedHold == nullptr && found != SanctuaryAnimalOrdersManager::orders.end() &&
            found->second.get() == order) {
            m_SelectedHold = found->second;
        }
    }
    // Placed after m_SelectedOrder is set, because UpdateDeliverButton reads that field. For a
    // waiting order the button is hidden and needs no state.
    if (usable) {
        UpdateDeliverButton();
    }
    OnChangeOrder();
}

// An id without an order gives null, which ends in the branch with disabled buttons.
void SanctuaryAnimalOrdersUIBehaviour::SetSelectedElement(const std::string& id) {
    SetSelectedOrder(SanctuaryAnimalOrdersManager::GetOrder(id));
}

void SanctuaryAnimalOrdersUIBehaviour::UpdateDeliverButton() {
    TargetUIBehaviour* target = deliverButtonTarget.Get();
    if (target == nullptr) {
        return;
    }
    const SanctuaryAnimalOrdersManager* manager = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>();
    const SanctuaryAnimalOrdersManager::Order* order = m_SelectedOrder;
    // Ready means that the goods are there, no wait runs and the order's delivery is not being
    // animated. This changes only the look: in the Normal state the button still takes taps, and
    // CompleteOrder then offers to buy what is short.
    const bool ready = order != nullptr && order->canBeCompleted && !order->hasTimer() &&
                       (manager == nullptr || manager->getBonusAnimatedOrderId != order->order_id);
    target->SetState(ready ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
}

void SanctuaryAnimalOrdersUIBehaviour::OnChangeOrder() {
    if (SanctuaryAnimalOrdersElementUIBehaviour* current = currentOrderElementUI.Get()) {
        current->UpdateValues(true);
    }
}

// Delivers at once when the goods are held; otherwise it works out what is short and hands over to
// the buy window, whose callback starts the delivery. The order itself is not changed here.
void SanctuaryAnimalOrdersUIBehaviour::CompleteOrder() {
    SanctuaryAnimalOrdersManager* manager = ordersManager();
    SanctuaryAnimalOrdersManager::Order* order = m_SelectedOrder;
    if (manager == nullptr || order == nullptr || AnswerAwaited()) {
        return;
    }
    // Copied, because the callbacks below run later, when the order object may already have been
    // replaced. They find the order again by this id.
    const std::string id = order->order_id;
    if (order->canBeCompleted) {
        manager->CompleteOrder(id, false);
        return;
    }
    if (!manager->CanStartDelivery(id)) {
        // The purchase would be paid for a delivery that cannot start.
        return;
    }
    // What is short as the holdings stand now: one slot per asked item,
    // empty where nothing is missing.
    std::vector<MainManager::Item> missing;
    for (const MainManager::Item& item : order->items) {
        // With 5 asked and 3 held the slot gets 2; with 4 asked and 6 held the result is -2 and
        // the slot stays empty. The slots therefore keep the positions of the order's items.
        const int short_ = item.amount() - ProfileManager::ItemCount(item);
        if (short_ > 0) {
            missing.emplace_back(item.name_id, short_);
        } else {
            missing.emplace_back();
        }
    }
    UIManager* ui = UIManager::Singleton();
    BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    if (buy == nullptr) {
        return;
    }
    std::string title;
    // The title stays empty when no collection is listed under the id.
    if (const auto found = SanctuaryManager::collectionDict.find(id); found != SanctuaryManager::collectionDict.end()) {
        title = LocalizationManager::GetTextByNameId(found->second.animalSname);
    }
    buy->Set(
        title, LocalizationManager::GetText("BUY_AND_COMPLETE_WINDOW_DESC"), missing,
        [id, missing] {
            // Works on the captured copy of the missing goods, since the local list is gone by
            // now. The manager is fetched again for the same reason: the one seen at the tap may
            // no longer be the scene's.
            const BuyResourcesUIBehaviour::MergedPurchase purchase = BuyResourcesUIBehaviour::Paid(missing);
            SanctuaryAnimalOrdersManager* current = SanctuaryAnimalOrdersManager::Singleton();
            if (current == nullptr || !current->CompleteOrder(id, true, purchase)) {
                // Refused (a delivery began meanwhile): the purchase went to
                // no request, so its rubies and goods go back.
                purchase.Undo();
            }
        },
        [id] {
            // Brings this window back on the same order. The id has to be passed again because
            // OnShow cleared it, and the storages are not synced a second time.
            Show(id, false);
            MainManager::block_curtain_hide = true;
        },
        true, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
    buy->Open();
    // Set before the Hide below, so the flag already stands when this window starts to close
    // behind the buy window.
    MainManager::block_curtain_hide = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

void SanctuaryAnimalOrdersUIBehaviour::CancelOrder() {
    SanctuaryAnimalOrdersManager* manager = ordersManager();
    if (manager == nullptr || m_SelectedOrder == nullptr || AnswerAwaited()) {
        return;
    }
    // The manager may call back after the window is gone, so the callback tests this reference
    // first.
    const engine::Ref<SanctuaryAnimalOrdersUIBehaviour> self(this);
    manager->CancelOrder(m_SelectedOrder->order_id, [self] {
        if (SanctuaryAnimalOrdersUIBehaviour* window = self.Get()) {
            window->OnCancelOrder();
        }
    });
}

void SanctuaryAnimalOrdersUIBehaviour::OnCancelOrder() {
    if (m_SelectedOrder == nullptr) {
        SetSelectedOrder(nullptr);
        return;
    }
    // Selects by id and not by the old pointer, so the window picks up whatever order now stands
    // under that card name, including its wait, which hides the buttons.
    SetSelectedElement(m_SelectedOrder->order_id);
}

void SanctuaryAnimalOrdersUIBehaviour::OnRemoveOrderTimer(const std::string& id) {
    // Only the order on screen matters here. Selecting it again by id fetches the current object
    // and, once no wait is left, brings the buttons back.
    if (m_SelectedOrder != nullptr && m_SelectedOrder->order_id == id) {
        SetSelectedElement(id);
    }
}

// Picks an order in three steps: first one that can be delivered now, then an open one that still
// lacks goods, then simply the first listed. With A waiting, B short of goods and C complete it
// takes C; without C it takes B; with A alone it takes A. An order whose delivery is being
// animated is passed over in the first two steps.
void SanctuaryAnimalOrdersUIBehaviour::UpdateSelectedOrder() {
    const SanctuaryAnimalOrdersManager* manager = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>();
    const auto animated = [manager](const SanctuaryAnimalOrdersManager::Order& order) {
        return manager != nullptr && manager->getBonusAnimatedOrderId == order.order_id;
    };
    // This pass goes through the map, so among several deliverable orders the first card name in
    // string order wins; the next pass follows the window's own order.
    for (const auto& [id, order] : SanctuaryAnimalOrdersManager::orders) {
        if (order && order->canBeCompleted && !animated(*order) && !order->hasTimer()) {
            SetSelectedOrder(order.get());
            return;
        }
    }
    for (const auto& order : SanctuaryAnimalOrdersManager::sortedOrdersList) {
        // Entries are read without a null test, unlike those of the map, so sortedOrdersList must
        // not hold null pointers.
        if (!animated(*order) && !order->hasTimer()) {
            SetSelectedOrder(order.get());
            return;
        }
    }
    // The last resort may be a waiting or an animated order; null is passed only when the list is
    // empty.
    SetSelectedOrder(SanctuaryAnimalOrdersManager::sortedOrdersList.empty()
                         ? nullptr
                         : SanctuaryAnimalOrdersManager::sortedOrdersList.front().get());
}
