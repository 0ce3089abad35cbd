/*
 * Draws one slot of the order window from the class-level state of OrderBoardBehaviour and passes
 * taps on to the window. Initialize has to run first, since it stores the slot, the window and the
 * reward cells that the other methods read. UpdateValues then picks one look for the slot, and
 * Update keeps the cooldown text current between those calls. The row changes no order itself: a
 * tap goes to the window's selectedElement, and a confirmed speed-up goes to its SpeedUpOrder.
 */
#include "src/features/orders/OrderBoardElementUIBehaviour.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using orders_helpers::IsShown;
using orders_helpers::ShowObject;

// True only if the video order's state exists, is offered and sits on this slot. Its index alone
// is not enough, as it says nothing about the offer.
bool VideoOrderAt(int slot) {
    const auto& video = OrderBoardBehaviour::staticData;
    return video && video->adOrderActive && video->adIndex == slot;
}

}  // namespace

void OrderBoardElementUIBehaviour::Initialize(OrderBoardUIBehaviour& window, int slot) {
    m_Window = &window;
    m_OrderId = slot;
    if (TargetUIBehaviour* target = targetUI.Get()) {
        target->SetState(TargetUIBehaviour::State::Normal);
    }
    m_Elements.clear();
    for (ItemCountElementUIBehaviour* cell :
         gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_Elements.emplace_back(cell);
    }
    // The callbacks hold a Ref and look the row up at call time, so a tap or an approval that
    // comes after the row is gone does nothing.
    const engine::Ref<OrderBoardElementUIBehaviour> self(this);
    if (engine::Button* button = orderButton.Get()) {
        m_Click = button->onClick().Subscribe([self] {
            OrderBoardElementUIBehaviour* row = self.Get();
            OrderBoardUIBehaviour* owner = row != nullptr ? row->m_Window.Get() : nullptr;
            if (owner != nullptr && row->clickable()) {
                owner->selectedElement(row);
            }
        });
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (OrderBoardElementUIBehaviour* row = self.Get()) {
                row->SpeedUp();
            }
        });
    }
}

bool OrderBoardElementUIBehaviour::clickable() const {
    const engine::Button* button = orderButton.Get();
    return button != nullptr && button->interactable();
}

void OrderBoardElementUIBehaviour::SetClickable(bool value) {
    if (engine::Button* button = orderButton.Get()) {
        button->SetInteractable(value);
    }
}

void OrderBoardElementUIBehaviour::UpdateValues() {
    // The video order is tested before the orders map, so it takes the slot's look even if an
    // order is stored under the same number.
    m_IsVideo = VideoOrderAt(m_OrderId);
    if (m_IsVideo) {
        gameObject().SetActive(true);
        m_CanBeCompleted = false;
        SetClickable(true);
        for (const auto& cell : m_Elements) {
            if (ItemCountElementUIBehaviour* widget = cell.Get()) {
                widget->SetItem(std::nullopt);
            }
        }
        ShowObject(mark, false);
        ShowObject(availableLook, true);
        ShowObject(cooldownLook, false);
        ShowObject(inDeliveryLook, false);
        ShowObject(videoLook, true);
        return;
    }
    const auto found = OrderBoardBehaviour::orders.find(m_OrderId);
    const bool hasOrder = m_OrderId >= 0 && found != OrderBoardBehaviour::orders.end();
    gameObject().SetActive(hasOrder);
    ShowObject(videoLook, false);
    // Both are reset before the early return, so an empty slot keeps neither the ready mark's
    // value nor the taps of the order it showed before.
    m_CanBeCompleted = false;
    SetClickable(false);
    if (!hasOrder) {
        return;
    }
    const OrderBoardBehaviour::Order& order = found->second;
    const bool inDelivery = m_OrderId == OrderBoardBehaviour::progressId;
    const bool cooling = order.leftTime() != 0;
    // The cells have fixed places: experience, price[0], price[1]. The last one also needs the
    // running event, so a price of two items drawn after the event fills only the first two cells.
    const std::optional<MainManager::Item> cells[kRewardCells] = {
        MainManager::Item("xp", order.xp), order.price.empty() ? std::nullopt : std::optional(order.price[0]),
        order.price.size() > 1 && OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected()
            ? std::optional(order.price[1])
            : std::nullopt};
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = m_Elements[i].Get()) {
            // The index check guards the array: with four widgets, the one at index 3 is emptied
            // instead of reading past the three cells.
            widget->SetItem(i < kRewardCells ? cells[i] : std::nullopt);
        }
    }
    const bool available = !cooling && !inDelivery;
    SetClickable(available);
    m_CanBeCompleted = available && order.canBeCompleted;
    ShowObject(mark, m_CanBeCompleted);
    ShowObject(availableLook, available);
    // Delivery wins over cooldown: a slot that is both shows only the delivery look.
    ShowObject(cooldownLook, !inDelivery && cooling);
    ShowObject(inDeliveryLook, inDelivery);
    if (engine::Text* text = costText.Get()) {
        text->SetText(std::to_string(OrderBoardBehaviour::speedUpRubies));
    }
    // Writes the time at once, so the cooldown look does not appear with an old text.
    Update();
}

void OrderBoardElementUIBehaviour::Update() {
    if (!IsShown(cooldownLook)) {
        return;
    }
    const auto found = OrderBoardBehaviour::orders.find(m_OrderId);
    const double left = found != OrderBoardBehaviour::orders.end() ? found->second.leftTime() : 0.0;
    if (engine::Text* text = timeText.Get()) {
        // At 3600 seconds the text has hours; at 3599 it has minutes and seconds only.
        text->SetText(left > 3599 ? MainManager::SecondsToTimeLapseHMS(left)
                                  : MainManager::SecondsToTimeLapseMS(left));
    }
}

void OrderBoardElementUIBehaviour::SpeedUp() {
    if (OrderBoardUIBehaviour* owner = m_Window.Get()) {
        owner->SpeedUpOrder(*this);
    }
}
