/*
 * Shows a single animal order and keeps it current. The window hands an order to SetOrder, which
 * stores its id and fills the name, picture, rewards, goods and price. Later refreshes go through
 * UpdateValues, which looks the order up again by that id, since the manager may have replaced or
 * dropped the object meanwhile. While the waiting panel is visible, Update rewrites the countdown,
 * and SpeedupOrder passes the id on to the manager.
 */
#include "src/sanctuary/SanctuaryAnimalOrdersElementUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {
namespace animal_orders_element {

// The bundle that carries the island's pictures.
constexpr const char* kSanctuaryBundle = "sanctuary_island";

}  // namespace animal_orders_element
}  // namespace
using namespace animal_orders_element;

void SanctuaryAnimalOrdersElementUIBehaviour::Initialize(SanctuaryAnimalOrdersUIBehaviour& window) {
    ordersUI = &window;
    CollectParts(openOrderPanel.Get());
}

// Keeps the id and not the pointer: orders are shared objects that the manager swaps out, so a
// stored pointer could outlive its order.
void SanctuaryAnimalOrdersElementUIBehaviour::SetOrder(const SanctuaryAnimalOrdersManager::Order* order) {
    if (order == nullptr) {
        gameObject().SetActive(false);
        // With the id cleared, SpeedupOrder returns early for a widget that shows nothing.
        m_OrderId.clear();
        return;
    }
    gameObject().SetActive(true);
    m_OrderId = order->order_id;
    OnUpdateTextSize();
    StartRoutine(RefitNextFrame());
    // An order's id doubles as the key of its collection. An id without a collection leaves the
    // name and picture as they were.
    if (const auto found = SanctuaryManager::collectionDict.find(order->order_id);
        found != SanctuaryManager::collectionDict.end()) {
        const SanctuaryManager::Collection& collection = found->second;
        BuiltInLook::SetText(animalNameText.Get(), LocalizationManager::GetTextByNameId(collection.animalSname));
        if (engine::Image* image = animalImage.Get()) {
            (void)MainManagerSprites::LoadSpriteBaseAsync(collection.animalOrderImageName,
                                                          SanctuaryManager::sanctuaryIconSpriteDir,
                                                          engine::Ref<engine::Image>(image), kSanctuaryBundle, true);
        }
    }
    // Bounded by both the widgets present and kRewardWidgets. Widgets past the last bonus get
    // nullopt, so nothing stays from an earlier order: with two bonuses, indexes 0 and 1 are
    // filled and index 2 is emptied.
    for (std::size_t i = 0; i < m_RewardElements.size() && i < static_cast<std::size_t>(kRewardWidgets); ++i) {
        if (ItemCountElementUIBehaviour* widget = m_RewardElements[i].Get()) {
            widget->SetItem(i < order->bonuses.size() ? std::optional<MainManager::Item>(order->bonuses[i]) : std::nullopt);
        }
    }
    for (std::size_t i = 0; i < m_ItemsUI.size(); ++i) {
        if (ItemProgressElementUIBehaviour* widget = m_ItemsUI[i].Get()) {
            widget->SetItem(i < order->items.size() ? std::optional<MainManager::Item>(order->items[i]) : std::nullopt);
        }
    }
    BuiltInLook::SetText(costText.Get(), std::to_string(order->orderSpeedupPrice));
}

// Pass updateItems as false to refresh the panels and the timer without setting the goods again.
void SanctuaryAnimalOrdersElementUIBehaviour::UpdateValues(bool updateItems) {
    const SanctuaryAnimalOrdersManager::Order* order = SanctuaryAnimalOrdersManager::GetOrder(m_OrderId);
    gameObject().SetActive(order != nullptr);
    if (order == nullptr) {
        return;
    }
    if (updateItems) {
        for (std::size_t i = 0; i < m_ItemsUI.size(); ++i) {
            if (ItemProgressElementUIBehaviour* widget = m_ItemsUI[i].Get()) {
                widget->SetItem(i < order->items.size() ? std::optional<MainManager::Item>(order->items[i])
                                                        : std::nullopt);
            }
        }
    }
    // The two panels exclude each other: a running timer shows the waiting one, otherwise the open
    // one shows.
    const bool waiting = order->hasTimer();
    if (engine::GameObject* open = openOrderPanel.Get()) {
        open->SetActive(!waiting);
    }
    if (engine::GameObject* wait = waitingOrderPanel.Get()) {
        wait->SetActive(waiting);
    }
    // Looks for an existing manager instead of calling Singleton(), which could add one to the
    // scene during a mere refresh. With no manager, no order counts as animated.
    const SanctuaryAnimalOrdersManager* manager = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>();
    const bool animated = manager != nullptr && manager->getBonusAnimatedOrderId == m_OrderId;
    // The counts stay hidden while this order's rewards are flying, because its goods have been
    // taken by then and the counts would show them as missing.
    for (const auto& item : m_ItemsUI) {
        if (ItemProgressElementUIBehaviour* widget = item.Get()) {
            BuiltInLook::SetShown(widget->countText.Get(), !animated);
        }
    }
    if (waiting) {
        UpdateTimerText();
    }
}

void SanctuaryAnimalOrdersElementUIBehaviour::UpdateTimerText() {
    const SanctuaryAnimalOrdersManager::Order* order = SanctuaryAnimalOrdersManager::GetOrder(m_OrderId);
    if (order == nullptr) {
        return;
    }
    const std::string text = MainManager::SecondsAuto2MaxNoLeadingZeroes(order->leftTime());
    // Update calls this each frame, but the text changes far less often, so an equal text ends
    // here before any layout work.
    if (text == lastOrderTimeText) {
        return;
    }
    lastOrderTimeText = text;
    BuiltInLook::SetText(timeText.Get(), text);
    if (engine::GameObject* line = timerSecondLine.Get()) {
        if (auto* group = line->GetComponent<engine::HorizontalLayoutGroup>()) {
            // Switched off and on so that the line is laid out again for a text of a different
            // width.
            group->SetEnabled(false);
            group->SetEnabled(true);
        }
    }
}

void SanctuaryAnimalOrdersElementUIBehaviour::Update() {
    // activeInHierarchy also covers the parents, so a hidden window costs no timer work.
    if (engine::GameObject* wait = waitingOrderPanel.Get(); wait != nullptr && wait->activeInHierarchy()) {
        UpdateTimerText();
    }
}

void SanctuaryAnimalOrdersElementUIBehaviour::SpeedupOrder() {
    // The order can vanish between drawing the button and the press, so the id is checked against
    // the current orders first.
    if (m_OrderId.empty() || SanctuaryAnimalOrdersManager::GetOrder(m_OrderId) == nullptr) {
        return;
    }
    if (SanctuaryAnimalOrdersManager* manager = SanctuaryAnimalOrdersManager::Singleton()) {
        manager->SpeedupOrder(m_OrderId);
    }
}

