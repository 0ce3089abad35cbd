/*
 * Turns the class-level orders into rows and a goods panel, and the window's buttons into deliver,
 * cancel and speed-up calls on the airship. Initialize collects the widgets and binds the events
 * once; after that every opening refreshes the rows and picks a selection. The selected row is the
 * shared state that the deliver and cancel buttons act on, and selecting it also fills the goods
 * lines from which StartOrder later reads what is short. Work that finishes later holds Refs or a
 * slot number and finds its targets again when it runs.
 */
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/DirigibleOrdersElementUIBehaviour.h"
#include "src/features/orders/DirigibleWindowLook.h"
#include "src/features/orders/OrderRowSelection.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using orders_helpers::ShowObject;
using orders_helpers::ShowPart;

void SetLocalizedText(const engine::Ref<engine::Text>& text, const char* key) {
    BuiltInLook::SetText(text.Get(), LocalizationManager::GetText(key));
}

}  // namespace

// --- opening -------------------------------------------------------------------------

void DirigibleOrdersUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->dirigibleOrdersUI.Get() : nullptr;
    if (window == nullptr) {
        engine::Log::Warning("DirigibleOrdersUIBehaviour: no airship window to show");
        return;
    }
    UIManager::ShowAfterStoragesReload(*window);
}

// Goes through the window registered with UIManager, so the result is null while there is no
// manager or no registered window.
DirigibleOrdersUIBehaviour* DirigibleOrdersUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->dirigibleOrdersUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<DirigibleOrdersUIBehaviour>() : nullptr;
}

// A window that has begun to hide no longer counts, even while still active. OnStartButton relies
// on this to ignore a tap made during closing.
bool DirigibleOrdersUIBehaviour::IsShownAndNotHiding() const {
    const BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>();
    return window != nullptr && window->isActive() && !window->isHiding();
}

// --- start-up ------------------------------------------------------------------------

void DirigibleOrdersUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    // Stored whether or not a look is built, since Hide and the purchase callback in StartOrder
    // both need it. One missing part, button or panel, is enough to have the look built.
    baseUI = &window;
    if (!startButton || !goodsPanel) {
        DirigibleWindowLook::BuildOrders(*this, window);
    }
}

void DirigibleOrdersUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe every button again, and one tap would then run its action
    // twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    // Has to run before the searches below, so that rows and goods lines it builds are found by
    // them.
    PreInitialize(window);
    m_OrdersUI.clear();
    int slot = 0;
    for (DirigibleOrdersElementUIBehaviour* row :
         window.gameObject().GetComponentsInChildren<DirigibleOrdersElementUIBehaviour>(true)) {
        // A row's slot is its position in the search result: the first row gets slot 0, the second
        // slot 1. Reordering the rows in the window's body therefore changes which order each one
        // shows.
        row->Initialize(*this, slot++);
        m_OrdersUI.emplace_back(row);
    }
    m_ItemsUI.clear();
    if (engine::GameObject* goods = goodsPanel.Get()) {
        for (ItemProgressElementUIBehaviour* line :
             goods->GetComponentsInChildren<ItemProgressElementUIBehaviour>(true)) {
            m_ItemsUI.emplace_back(line);
        }
    }
    const engine::Ref<DirigibleOrdersUIBehaviour> self(this);
    // The inner handler copies self and action, so it doesn't depend on this function's locals
    // once Initialize has returned.
    const auto wire = [&](engine::Event<>& event, void (DirigibleOrdersUIBehaviour::*action)()) {
        m_Subscriptions.push_back(event.Subscribe([self, action] {
            if (DirigibleOrdersUIBehaviour* owner = self.Get()) {
                (owner->*action)();
            }
        }));
    };
    if (engine::Button* button = cancelButton.Get()) {
        wire(button->onClick(), &DirigibleOrdersUIBehaviour::Cancel);
    }
    if (engine::Button* button = startButton.Get()) {
        wire(button->onClick(), &DirigibleOrdersUIBehaviour::OnStartButton);
    }
    wire(window.ShowAction, &DirigibleOrdersUIBehaviour::OnShow);
    wire(window.HideAction, &DirigibleOrdersUIBehaviour::OnHide);
    SetLocalizedText(titleText, "DIRIGIBLE_ORDERS_WINDOW_TITLE");
    SetLocalizedText(noteText, "DIRIGIBLE_ORDERS_WINDOW_EMPTY_TEXT");
    SetLocalizedText(startButtonText, "DIRIGIBLE_ORDERS_WINDOW_BUTTON_DELIVER");
}

void DirigibleOrdersUIBehaviour::OnShow() {
    // A window made while the airship was away still knows it.
    SetStartButtonInteractable(DirigibleBehaviour::Current() == nullptr || DirigibleBehaviour::hasArrived());
    // Follows the button's switch because selectedElement refreshes the deliver look only while
    // the button is interactable.
    UpdateAll();
}

void DirigibleOrdersUIBehaviour::OnHide() {
    // Resets the ruby approval of each row that has one, so none carries its state over to the
    // next opening.
    for (const auto& row : m_OrdersUI) {
        if (DirigibleOrdersElementUIBehaviour* element = row.Get();
            element != nullptr && element->rubyApproveBehaviour) {
            element->rubyApproveBehaviour->ResetState();
        }
    }
}

void DirigibleOrdersUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

// --- rows and selection ----------------------------------------------------------------

void DirigibleOrdersUIBehaviour::UpdateAll() {
    // Rows go first: the selection is picked by the deliverable and clickable states that
    // UpdateValues computes, and would otherwise follow the previous ones.
    UpdateOrders();
    UpdateSelectedElement();
}

// Leaves the selection alone, so a selected row whose order has just become unavailable stays
// selected until UpdateSelectedElement runs.
void DirigibleOrdersUIBehaviour::UpdateOrders() {
    for (const auto& row : m_OrdersUI) {
        if (DirigibleOrdersElementUIBehaviour* element = row.Get()) {
            element->UpdateValues();
        }
    }
}

void DirigibleOrdersUIBehaviour::UpdateSelectedElement() {
    selectedElement(FirstRowToSelect(m_OrdersUI));
}

void DirigibleOrdersUIBehaviour::selectedElement(DirigibleOrdersElementUIBehaviour* value) {
    // The old row is reset before the new one is marked, so selecting the same row again ends in
    // Selected and not in Normal.
    if (DirigibleOrdersElementUIBehaviour* previous = m_SelectedElement.Get();
        previous != nullptr && previous->targetUI) {
        previous->targetUI->SetState(TargetUIBehaviour::State::Normal);
    }
    if (value != nullptr) {
        if (value->targetUI) {
            value->targetUI->SetState(TargetUIBehaviour::State::Selected);
        }
        const auto found = DirigibleBehaviour::orders.find(value->orderId());
        // A slot without an order falls back to a default Order, whose empty goods list hides
        // every line.
        const DirigibleBehaviour::Order order = found != DirigibleBehaviour::orders.end() && found->second
                                                    ? *found->second
                                                    : DirigibleBehaviour::Order();
        for (std::size_t i = 0; i < m_ItemsUI.size(); ++i) {
            if (ItemProgressElementUIBehaviour* line = m_ItemsUI[i].Get()) {
                const bool needed = i < order.items.size();
                line->gameObject().SetActive(needed);
                line->SetItem(needed ? std::optional(order.items[i]) : std::nullopt);
            }
        }
    }
    ShowObject(goodsPanel, value != nullptr);
    ShowPart(noteText, value == nullptr);
    m_SelectedElement = value;
    // While the button is off it keeps the Normal look that SetStartButtonInteractable gave it,
    // whatever row is selected.
    if (startButtonInteractable()) {
        UpdateStartButton();
    }
}

// Changes the look and not whether the button takes taps: an order that can't be completed yet may
// still be started, which leads to the purchase window.
void DirigibleOrdersUIBehaviour::UpdateStartButton() {
    const DirigibleOrdersElementUIBehaviour* selected = m_SelectedElement.Get();
    if (TargetUIBehaviour* look = startButtonTarget.Get()) {
        look->SetState(selected != nullptr && selected->canBeCompleted() ? TargetUIBehaviour::State::Selected
                                                                         : TargetUIBehaviour::State::Normal);
    }
}

// Switching off also drops the Selected look. Switching on leaves the look as it was, so a caller
// has to follow with UpdateStartButton or a new selection.
void DirigibleOrdersUIBehaviour::SetStartButtonInteractable(bool interactable) {
    if (engine::Button* button = startButton.Get()) {
        button->SetInteractable(interactable);
    }
    if (TargetUIBehaviour* look = startButtonTarget.Get(); look != nullptr && !interactable) {
        look->SetState(TargetUIBehaviour::State::Normal);
    }
}

bool DirigibleOrdersUIBehaviour::startButtonInteractable() const {
    const engine::Button* button = startButton.Get();
    return button != nullptr && button->interactable();
}

// --- delivering, cancelling, speeding up ----------------------------------------------------

void DirigibleOrdersUIBehaviour::OnStartButton() {
    if (m_SelectedElement.Get() == nullptr || !IsShownAndNotHiding()) {
        return;
    }
    // The delivery is chained to the collection's callback, so it doesn't start if that callback
    // never runs. StartOrder reads the selection again at that point, so the row that leaves is
    // the one selected then, not necessarily the one at the tap.
    if (DirigibleBehaviour::canComplete()) {
        const engine::Ref<DirigibleOrdersUIBehaviour> self(this);
        DirigibleBehaviour::CompleteOrder([self] {
            if (DirigibleOrdersUIBehaviour* window = self.Get()) {
                window->StartOrder();
            }
        });
        return;
    }
    StartOrder();
}

void DirigibleOrdersUIBehaviour::StartOrder() {
    DirigibleOrdersElementUIBehaviour* row = m_SelectedElement.Get();
    DirigibleBehaviour* airship = DirigibleBehaviour::Current();
    if (row == nullptr || airship == nullptr) {
        return;
    }
    const int slot = row->orderId();
    // Looked up again by slot, since the order may have gone after the row was last drawn.
    const auto found = DirigibleBehaviour::orders.find(slot);
    if (found == DirigibleBehaviour::orders.end() || !found->second) {
        return;
    }
    // The goods are already held, so the airship leaves at once; false tells it that nothing was
    // bought for this delivery.
    if (found->second->canBeCompleted) {
        airship->StartOrder(slot, false);
        Hide();
        return;
    }
    // One entry per goods line, empty where nothing is short.
    std::vector<MainManager::Item> missing;
    for (const auto& line : m_ItemsUI) {
        const ItemProgressElementUIBehaviour* element = line.Get();
        missing.push_back(element != nullptr && element->item() && element->needItem ? *element->needItem
                                                                                     : MainManager::Item());
    }
    UIManager* ui = UIManager::Singleton();
    BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    // With no purchase window the shortage can't be settled here, so the window closes and no
    // delivery starts.
    if (buy == nullptr) {
        Hide();
        return;
    }
    // Blank entries stay in the list, so its size can't choose the text. With three lines of which
    // the first and third are short, the size is 3 and the count 2, which picks the key without
    // "_1".
    std::size_t entries = 0;
    for (const MainManager::Item& item : missing) {
        entries += item.name_id.empty() ? 0 : 1;
    }
    const engine::Ref<BaseUIBehaviour> window = baseUI;
    buy->Set(
        LocalizationManager::GetText("DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_TITLE"),
        LocalizationManager::GetText(entries == 1 ? "DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC_1"
                                                  : "DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC"),
        missing,
        [slot] {
            // The slot was fixed when the purchase window was filled, so a later change of
            // selection has no effect. The airship is looked up again because the farm may have
            // been rebuilt meanwhile; true marks the goods as bought.
            if (DirigibleBehaviour* current = DirigibleBehaviour::Current()) {
                current->StartOrder(slot, true);
            }
        },
        [window] {
            // Brings the orders window back by its object's name, and does nothing to it if the
            // manager or the window is gone by then.
            if (UIManager* registry = UIManager::Singleton(); registry != nullptr && window) {
                registry->Show(window->gameObject().name());
            }
            MainManager::block_curtain_hide = true;
        },
        true, "DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
    buy->Open();
    // Raised before Hide, as in SpeedUpOrder, so the flag is already set while this window closes
    // in favour of another.
    MainManager::block_curtain_hide = true;
    Hide();
}

void DirigibleOrdersUIBehaviour::Cancel() {
    const DirigibleOrdersElementUIBehaviour* row = m_SelectedElement.Get();
    DirigibleBehaviour* airship = DirigibleBehaviour::Current();
    if (row == nullptr || airship == nullptr) {
        return;
    }
    const engine::Ref<DirigibleOrdersUIBehaviour> self(this);
    // The cancelled slot's state has changed by now, so the rows are redrawn and a selection is
    // picked anew; the player's earlier choice is not kept.
    airship->CancellOrder(row->orderId(), [self] {
        if (DirigibleOrdersUIBehaviour* window = self.Get()) {
            window->UpdateAll();
        }
    });
}

void DirigibleOrdersUIBehaviour::SpeedUpOrder(DirigibleOrdersElementUIBehaviour& row) {
    DirigibleBehaviour* airship = DirigibleBehaviour::Current();
    const int slot = row.orderId();
    if (airship == nullptr || DirigibleBehaviour::orders.count(slot) == 0) {
        return;
    }
    // Without a settings record the price is 0, the same figure the row shows as its cost.
    const int price = DirigibleBehaviour::info ? DirigibleBehaviour::info->speed_up : 0;
    // Payment is the gate: the cooldown ends and the server is told only once the rubies have been
    // taken.
    if (ProfileManager::TryTakeItem("ruby", price, false)) {
        // The cooldown has to end before the row is redrawn, or the row would still come out as
        // cooling. The slot is passed on zero-based to the server call below.
        airship->UpdateOrder(slot);
        row.UpdateValues();
        selectedElement(&row);
        WWWManager::Singleton().SpeedUp_DirigibleOrders(slot);
        return;
    }
    // The rubies could not be taken, so the order stays as it is and the bank, if there is one,
    // opens on rubies in place of this window.
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->bankUI) {
        ui->bankUI->Show("ruby");
    }
    MainManager::block_curtain_hide = true;
    Hide();
}
