/*
 * Keeps one order card in step with the chef's class-level data and turns a tap on it into a
 * selection. UpdateValues copies the order at the card's number, and the tap handler and the
 * window's getters then work from that copy, so it must run again whenever the data changes.
 */
#include "src/farm/production/ChefElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/farm/production/ChefUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

void ChefElementUIBehaviour::Initialize(int number) {
    m_Number = number;
    if (TargetUIBehaviour* target = targetUI.Get()) {
        target->SetState(TargetUIBehaviour::State::Normal);
    }
    if (engine::Button* control = button.Get()) {
        const engine::Ref<ChefElementUIBehaviour> self(this);
        // The handler tests its Ref before use, so a tap after the element is gone does nothing.
        m_Click = control->onClick().Subscribe([self] {
            ChefElementUIBehaviour* element = self.Get();
            if (element == nullptr || !element->isOpen()) {
                return;
            }
            if (ChefUIBehaviour* owner = element->window.Get()) {
                owner->selectedElement(element);
            }
        });
    }
}

void ChefElementUIBehaviour::UpdateValues() {
    const std::vector<ChefBehaviour::Order>& orders = ChefBehaviour::m_Data().orders;
    // With two orders, numbers 0 and 1 have one; number 2 gets a default Order, which m_HasOrder
    // keeps from counting as open.
    m_HasOrder = m_Number >= 0 && static_cast<std::size_t>(m_Number) < orders.size();
    m_Order = m_HasOrder ? orders[static_cast<std::size_t>(m_Number)] : ChefBehaviour::Order{};
    const bool open = isOpen();
    const MainManager::Item* wanted = m_HasOrder && !m_Order.items.empty() ? &m_Order.items.front() : nullptr;
    if (ItemCountElementUIBehaviour* widget = itemCountUIBehaviour.Get()) {
        widget->SetItem(open && wanted != nullptr ? std::optional(*wanted) : std::nullopt);
    }
    if (engine::GameObject* overlay = doneOverlay.Get()) {
        overlay->SetActive(m_HasOrder && m_Order.isCompleted);
    }
    // This also holds for a completed order whose item is still owned, so UpdateSelectedElement
    // tests isOpen() first.
    m_CanBeCompleted = wanted != nullptr && ProfileManager::HasItem(*wanted);
    const bool ready = open && wanted != nullptr && StoragesManager::ItemCount(wanted->name_id) >= wanted->amount();
    if (engine::Image* image = itemReadyImage.Get()) {
        image->gameObject().SetActive(ready);
    }
}
