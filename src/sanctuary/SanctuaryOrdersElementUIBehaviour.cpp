/*
 * Fills and refreshes one slot of the orders window, as a ready order with its goods and rewards
 * or as a waiting one with a countdown and a ruby price. SetOrder binds the element to an order,
 * which it holds only weakly beside the slot number. UpdateValues later compares that order with
 * the one SanctuaryOrdersManager has in the slot and rebinds when they differ. Update refreshes
 * the countdown while the waiting view is visible. SpeedupOrder passes the request to the manager
 * and blocks a second one until the callback comes; it can close the window only if Initialize has
 * stored it.
 */
#include "src/sanctuary/SanctuaryOrdersElementUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

void SanctuaryOrdersElementUIBehaviour::Initialize(SanctuaryOrdersUIBehaviour& window) {
    ordersUI = &window;
    CollectParts(readyView.Get());
    BuiltInLook::SetText(costText.Get(), std::to_string(SanctuaryOrdersManager::speedUpRubies));
}

bool SanctuaryOrdersElementUIBehaviour::Shows(const SanctuaryOrdersManager::Order* order) const {
    // The weak pointer must still lock, so an order that has been destroyed matches nothing, not
    // even a null argument.
    const auto shown = m_Order.lock();
    return shown != nullptr && shown.get() == order;
}

void SanctuaryOrdersElementUIBehaviour::SetOrder(const SanctuaryOrdersManager::OrderPtr& order) {
    m_Order = order;
    if (order == nullptr) {
        m_OrderId = -1;
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    m_OrderId = order->order_id;
    // -1 stands for no second shown yet, so the next UpdateTimerText writes its text even if the
    // new order has the same whole seconds left as the old one.
    lastOrderTime = -1;
    // The card the order pays, face down, with its count.
    BuiltInLook::SetShown(pictureImage.Get(), order->cards > 0);
    BuiltInLook::SetText(nameText.Get(), order->cards > 0 ? "x" + std::to_string(order->cards) : std::string());
    if (engine::Image* picture = pictureImage.Get(); picture != nullptr && order->cards > 0 &&
                                                     !MainManagerSprites::IsRealSprite(picture->sprite())) {
        (void)MainManagerSprites::LoadSpriteBaseAsync(SanctuaryOrdersManager::NAME_ID_UNKNOWN_ANIMAL_CARD,
                                                      SanctuaryManager::sanctuaryIconSpriteDir,
                                                      engine::Ref<engine::Image>(picture), "sanctuary_island", false);
    }
    // The card shows as the card back with its count until it is delivered.
    for (std::size_t i = 0; i < m_RewardElements.size() && i < static_cast<std::size_t>(kRewardWidgets); ++i) {
        if (ItemCountElementUIBehaviour* widget = m_RewardElements[i].Get()) {
            widget->SetItem(i < order->visibleBonuses.size() ? std::optional<MainManager::Item>(order->visibleBonuses[i])
                                                             : std::nullopt);
        }
    }
    // Widgets beyond the order's goods get nullopt: with two goods and three widgets, the third is
    // emptied and keeps nothing of the slot's previous order.
    for (std::size_t i = 0; i < m_ItemsUI.size(); ++i) {
        if (ItemProgressElementUIBehaviour* widget = m_ItemsUI[i].Get()) {
            widget->SetItem(i < order->items.size() ? std::optional<MainManager::Item>(order->items[i]) : std::nullopt);
        }
    }
    OnUpdateTextSize();
    StartRoutine(RefitNextFrame());
}

void SanctuaryOrdersElementUIBehaviour::UpdateValues(bool checkOrderInProgress) {
    const SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Find();
    const bool delivering = manager != nullptr && m_OrderId >= 0 && manager->getBonusAnimatedOrderId == m_OrderId;
    if (delivering && checkOrderInProgress) {
        return;
    }
    // A slot whose order was taken by a delivery keeps its key with a null order. The element then
    // stays active with its old content, because the refresh below needs a non-null order; only a
    // slot with no key at all hides it.
    const bool exists = SanctuaryOrdersManager::orders.contains(m_OrderId);
    gameObject().SetActive(exists);
    const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(m_OrderId);
    if (order != nullptr && !Shows(order)) {
        // The slot holds its next order (a delivery's answer, a cancel, a
        // reload): its rewards, card and goods all change.
        SetOrder(SanctuaryOrdersManager::orders.at(m_OrderId));
    }
    if (order != nullptr) {
        // The goods are set again even for an unchanged order, since the player's holdings may
        // have changed while the order did not.
        for (std::size_t i = 0; i < m_ItemsUI.size(); ++i) {
            if (ItemProgressElementUIBehaviour* widget = m_ItemsUI[i].Get()) {
                widget->SetItem(i < order->items.size() ? std::optional<MainManager::Item>(order->items[i])
                                                        : std::nullopt);
            }
        }
        const bool waiting = order->hasTimer();
        if (engine::GameObject* ready = readyView.Get()) {
            ready->SetActive(!waiting);
        }
        if (engine::GameObject* wait = waitingView.Get()) {
            wait->SetActive(waiting);
        }
        if (waiting) {
            UpdateTimerText();
        }
    }
    for (const auto& item : m_ItemsUI) {
        if (ItemProgressElementUIBehaviour* widget = item.Get()) {
            // Reached during a delivery only when checkOrderInProgress is false; the counts are
            // hidden then and come back with the first refresh after it.
            BuiltInLook::SetShown(widget->countText.Get(), !delivering);
        }
    }
    // A newly loaded set can change the shared price, so the text from Initialize is not enough.
    BuiltInLook::SetText(costText.Get(), std::to_string(SanctuaryOrdersManager::speedUpRubies));
}

void SanctuaryOrdersElementUIBehaviour::UpdateTimerText() {
    const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(m_OrderId);
    if (order == nullptr) {
        return;
    }
    const double left = order->leftTime();
    const int seconds = static_cast<int>(left);
    // Update calls this every frame, but the text changes once per whole second: 12.9 and 12.1
    // seconds left both give 12, and the second call stops here.
    if (seconds == lastOrderTime) {
        return;
    }
    // A wait running out shows its last second until the tick makes the order ready.
    if (seconds == 0 && lastOrderTime != 1 && lastOrderTime != -1) {
        // Hit when the count jumps to 0, for example from 37 because a speed-up set available_ts
        // to 0: the old text stays. Coming from 1, a remainder of 0.4 is still written.
        return;
    }
    lastOrderTime = seconds;
    BuiltInLook::SetText(timeText.Get(), MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    if (engine::GameObject* line = timerSecondLine.Get()) {
        // Each group ends enabled, whatever its state was before the text changed.
        for (auto* group : line->GetComponentsInChildren<engine::LayoutGroup>(true)) {
            group->SetEnabled(false);
            group->SetEnabled(true);
        }
    }
}

void SanctuaryOrdersElementUIBehaviour::Update() {
    if (engine::GameObject* wait = waitingView.Get();
        wait != nullptr && wait->activeInHierarchy() && SanctuaryOrdersManager::orders.contains(m_OrderId)) {
        UpdateTimerText();
    }
}

void SanctuaryOrdersElementUIBehaviour::SpeedupOrder() {
    if (waitingServerRuby || SanctuaryOrdersManager::GetOrder(m_OrderId) == nullptr) {
        return;
    }
    SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Singleton();
    if (manager == nullptr) {
        return;
    }
    // Too few rubies send no request: the bank opens on rubies and the orders window closes.
    if (!ProfileManager::HasItem("ruby", SanctuaryOrdersManager::speedUpRubies)) {
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->bankUI) {
            ui->bankUI->Show("ruby");
        }
        MainManager::block_curtain_hide = true;
        if (SanctuaryOrdersUIBehaviour* window = ordersUI.Get()) {
            window->Hide();
        }
        return;
    }
    // Set before the call, because SpeedUpOrder runs the callback at once when the rubies cannot
    // be taken; set afterwards, the flag would stay on and block later tries.
    waitingServerRuby = true;
    // The answer can come after the element is destroyed, so the callback holds a Ref and tests it
    // rather than using this.
    const engine::Ref<SanctuaryOrdersElementUIBehaviour> self(this);
    manager->SpeedUpOrder(m_OrderId, [self](bool) {
        if (SanctuaryOrdersElementUIBehaviour* element = self.Get()) {
            element->waitingServerRuby = false;
        }
    });
}

