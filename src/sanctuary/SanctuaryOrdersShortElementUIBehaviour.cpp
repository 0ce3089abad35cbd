/*
 * Drives one row of the short window from the class-wide orders in SanctuaryOrdersManager.
 * Initialize gathers the goods widgets and binds the tap, so it has to run before SetOrder, which
 * chooses between the goods and the timer panel. Update then keeps the time left current while the
 * timer panel is visible. The row stores a slot id rather than an order and looks the order up
 * again on each use.
 */
#include "src/sanctuary/SanctuaryOrdersShortElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

void SanctuaryOrdersShortElementUIBehaviour::Initialize(std::function<void()> onClick) {
    BuiltInLook::SetText(waitText.Get(), LocalizationManager::GetText("SANCTUARY_ORDERS_WINDOW_WAIT_TEXT"));
    m_ItemsUI.clear();
    if (engine::GameObject* panel = detailItemsPanel.Get()) {
        for (ItemProgressElementUIBehaviour* item : panel->GetComponentsInChildren<ItemProgressElementUIBehaviour>(true)) {
            m_ItemsUI.emplace_back(item);
        }
    }
    if (engine::Button* button = orderButton.Get(); button != nullptr && onClick) {
        m_Click = button->onClick().Subscribe(std::move(onClick));
    }
}

void SanctuaryOrdersShortElementUIBehaviour::SetOrder(int order_id) {
    const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(order_id);
    if (order == nullptr) {
        // With -1 a hidden row matches no slot when the window compares orderId() in
        // GetReadyOrder.
        m_OrderId = -1;
        gameObject().SetActive(false);
        return;
    }
    m_OrderId = order_id;
    gameObject().SetActive(true);
    const bool waiting = order->hasTimer();
    if (engine::GameObject* goods = detailItemsPanel.Get()) {
        goods->SetActive(!waiting);
    }
    if (engine::GameObject* timer = timerPanel.Get()) {
        timer->SetActive(waiting);
    }
    for (std::size_t i = 0; i < m_ItemsUI.size(); ++i) {
        if (ItemProgressElementUIBehaviour* widget = m_ItemsUI[i].Get()) {
            // Widgets past the order's goods are cleared: with three widgets and two goods the
            // third gets nullopt. A waiting order clears all of them.
            widget->SetItem(!waiting && i < order->items.size() ? std::optional<MainManager::Item>(order->items[i])
                                                                : std::nullopt);
        }
    }
    if (TargetUIBehaviour* target = orderButtonTarget.Get()) {
        target->SetState(!waiting && ProfileManager::HasItems(order->items) ? TargetUIBehaviour::State::Selected
                                                                            : TargetUIBehaviour::State::Normal);
    }
    // Emptied so that the next Update writes the label and lays out its line again, even if the
    // new order's time reads the same.
    lastShowTimeText.clear();
}

void SanctuaryOrdersShortElementUIBehaviour::Update() {
    engine::GameObject* timer = timerPanel.Get();
    const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(m_OrderId);
    if (timer == nullptr || !timer->activeInHierarchy() || order == nullptr) {
        return;
    }
    const std::string text = MainManager::SecondsAuto2MaxNoLeadingZeroes(order->leftTime());
    if (text == lastShowTimeText) {
        return;
    }
    lastShowTimeText = text;
    BuiltInLook::SetText(timeText.Get(), text);
    if (engine::GameObject* line = timerSecondLine.Get()) {
        for (auto* group : line->GetComponentsInChildren<engine::LayoutGroup>(true)) {
            // Toggled after the text is set, so that the groups arrange the line around the new
            // text.
            group->SetEnabled(false);
            group->SetEnabled(true);
        }
    }
}
