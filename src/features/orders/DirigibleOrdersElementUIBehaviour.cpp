/*
 * Ties one row of widgets to the slot number it was given and reads that slot's order afresh from
 * the class-level map at every refresh. Initialize must come first, since it stores the window and
 * the slot; UpdateValues then sets the whole look, and Update rewrites the countdown while the
 * cooldown part is active. The row changes no order itself: a tap or an approved speed-up is
 * handed to the window.
 */
#include "src/features/orders/DirigibleOrdersElementUIBehaviour.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using orders_helpers::ShowObject;

// Null stands both for a slot missing from the map and for one whose optional is empty. The
// pointer leads into the map's own entry, so fetch it anew and don't keep it across a change of
// the orders.
const DirigibleBehaviour::Order* OrderOf(int slot) {
    const auto found = DirigibleBehaviour::orders.find(slot);
    return found != DirigibleBehaviour::orders.end() && found->second ? &*found->second : nullptr;
}

}  // namespace

void DirigibleOrdersElementUIBehaviour::Initialize(DirigibleOrdersUIBehaviour& window, int orderId) {
    m_Window = &window;
    m_OrderId = orderId;
    if (TargetUIBehaviour* target = targetUI.Get()) {
        target->SetState(TargetUIBehaviour::State::Normal);
    }
    m_Elements.clear();
    for (ItemCountElementUIBehaviour* cell : gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_Elements.emplace_back(cell);
    }
    // Both handlers look up the row and its window again when they run, so a late call after
    // either is gone does nothing.
    const engine::Ref<DirigibleOrdersElementUIBehaviour> self(this);
    if (engine::Button* button = orderButton.Get()) {
        m_Click = button->onClick().Subscribe([self] {
            DirigibleOrdersElementUIBehaviour* row = self.Get();
            DirigibleOrdersUIBehaviour* owner = row != nullptr ? row->m_Window.Get() : nullptr;
            if (owner != nullptr && row->clickable()) {
                owner->selectedElement(row);
            }
        });
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            DirigibleOrdersElementUIBehaviour* row = self.Get();
            if (DirigibleOrdersUIBehaviour* owner = row != nullptr ? row->m_Window.Get() : nullptr) {
                owner->SpeedUpOrder(*row);
            }
        });
    }
}

bool DirigibleOrdersElementUIBehaviour::clickable() const {
    const engine::Button* button = orderButton.Get();
    return button != nullptr && button->interactable();
}

void DirigibleOrdersElementUIBehaviour::UpdateValues() {
    const bool hasSlot = DirigibleBehaviour::orders.count(m_OrderId) != 0;
    const DirigibleBehaviour::Order* order = OrderOf(m_OrderId);
    gameObject().SetActive(hasSlot && order != nullptr);
    // Cleared before the early return, so a row without an order reports neither deliverable nor
    // clickable.
    m_CanBeCompleted = false;
    if (engine::Button* button = orderButton.Get()) {
        button->SetInteractable(false);
    }
    if (order == nullptr) {
        return;
    }
    // Cell 0 gets the experience, cells 1 and 2 the first two price entries; a third price entry
    // has no cell, and further cells are emptied.
    const std::optional<MainManager::Item> cells[] = {
        MainManager::Item("xp", order->xp), order->price.empty() ? std::nullopt : std::optional(order->price[0]),
        order->price.size() > 1 ? std::optional(order->price[1]) : std::nullopt};
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = m_Elements[i].Get()) {
            widget->SetItem(i < std::size(cells) ? cells[i] : std::nullopt);
        }
    }
    // Delivery wins over cooldown: with progressId 2, the row of slot 2 shows its delivery part
    // even if that order still has cooldown left.
    const bool inDelivery = m_OrderId == DirigibleBehaviour::progressId;
    const bool cooling = order->leftTime() != 0;
    const bool available = !cooling && !inDelivery;
    if (engine::Button* button = orderButton.Get()) {
        button->SetInteractable(available);
    }
    m_CanBeCompleted = available && order->canBeCompleted;
    ShowObject(mark, m_CanBeCompleted);
    ShowObject(availablePart, available);
    ShowObject(cooldownPart, !inDelivery && cooling);
    ShowObject(inDeliveryPart, inDelivery);
    if (engine::Text* text = costText.Get()) {
        text->SetText(std::to_string(DirigibleBehaviour::info ? DirigibleBehaviour::info->speed_up : 0));
    }
    // Comes after the parts are switched, because Update returns at once while cooldownPart is
    // inactive.
    Update();
}

void DirigibleOrdersElementUIBehaviour::Update() {
    const engine::GameObject* cooling = cooldownPart.Get();
    if (cooling == nullptr || !cooling->activeSelf()) {
        return;
    }
    const DirigibleBehaviour::Order* order = OrderOf(m_OrderId);
    // Rounded up, so 0.2 seconds left still counts as 1. The result is whole: 3599 takes the MS
    // format, while 3599.4 becomes 3600 and takes HMS.
    const double left = order != nullptr ? std::ceil(order->leftTime()) : 0.0;
    if (engine::Text* text = timeText.Get()) {
        text->SetText(left > 3599 ? MainManager::SecondsToTimeLapseHMS(left) : MainManager::SecondsToTimeLapseMS(left));
    }
}
