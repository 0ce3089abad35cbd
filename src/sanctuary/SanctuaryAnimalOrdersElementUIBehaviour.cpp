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
    m_ItemsUI.clear();
    m_RewardElements.clear();
    m_TargetsUI.clear();
    m_CanvasRenderers.clear();
    for (ItemCountElementUIBehaviour* reward : gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_RewardElements.emplace_back(reward);
    }
    if (engine::GameObject* open = openOrderPanel.Get()) {
        for (ItemProgressElementUIBehaviour* item : open->GetComponentsInChildren<ItemProgressElementUIBehaviour>(true)) {
            m_ItemsUI.emplace_back(item);
        }
    }
    for (TargetUIBehaviour* target : gameObject().GetComponentsInChildren<TargetUIBehaviour>(true)) {
        m_TargetsUI.emplace_back(target);
    }
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        if (dynamic_cast<TargetUIBehaviour*>(graphic) == nullptr) {
            m_CanvasRenderers.emplace_back(graphic);
        }
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        const engine::Ref<SanctuaryAnimalOrdersElementUIBehaviour> self(this);
        approve->Initialize([self] {
            if (SanctuaryAnimalOrdersElementUIBehaviour* element = self.Get()) {
                element->SpeedupOrder();
            }
        });
    }
    BuiltInLook::SetText(waitText.Get(), LocalizationManager::GetText("SANCTUARY_ORDERS_WINDOW_WAIT_TEXT"));
    BuiltInLook::SetText(rewardPanelText.Get(), LocalizationManager::GetText("WINDOW_REWARD_PANEL_TEXT"));
    BuiltInLook::SetText(speedupText.Get(), LocalizationManager::GetText("ORDER_SHIP_SPEEDUP_WINDOW_SPEEDUP_BUTTON_TEXT"));
}

void SanctuaryAnimalOrdersElementUIBehaviour::SetOrder(const SanctuaryAnimalOrdersManager::Order* order) {
    if (order == nullptr) {
        gameObject().SetActive(false);
        m_OrderId.clear();
        return;
    }
    gameObject().SetActive(true);
    m_OrderId = order->order_id;
    OnUpdateTextSize();
    StartRoutine(RefitNextFrame());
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
    const bool waiting = order->hasTimer();
    if (engine::GameObject* open = openOrderPanel.Get()) {
        open->SetActive(!waiting);
    }
    if (engine::GameObject* wait = waitingOrderPanel.Get()) {
        wait->SetActive(waiting);
    }
    const SanctuaryAnimalOrdersManager* manager = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>();
    const bool animated = manager != nullptr && manager->getBonusAnimatedOrderId == m_OrderId;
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
    if (text == lastOrderTimeText) {
        return;
    }
    lastOrderTimeText = text;
    BuiltInLook::SetText(timeText.Get(), text);
    if (engine::GameObject* line = timerSecondLine.Get()) {
        if (auto* group = line->GetComponent<engine::HorizontalLayoutGroup>()) {
            group->SetEnabled(false);
            group->SetEnabled(true);
        }
    }
}

void SanctuaryAnimalOrdersElementUIBehaviour::Update() {
    if (engine::GameObject* wait = waitingOrderPanel.Get(); wait != nullptr && wait->activeInHierarchy()) {
        UpdateTimerText();
    }
}

void SanctuaryAnimalOrdersElementUIBehaviour::SpeedupOrder() {
    if (m_OrderId.empty() || SanctuaryAnimalOrdersManager::GetOrder(m_OrderId) == nullptr) {
        return;
    }
    if (SanctuaryAnimalOrdersManager* manager = SanctuaryAnimalOrdersManager::Singleton()) {
        manager->SpeedupOrder(m_OrderId);
    }
}

ItemCountElementUIBehaviour* SanctuaryAnimalOrdersElementUIBehaviour::GetElement(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_RewardElements.size()) {
        return nullptr;
    }
    return m_RewardElements[static_cast<std::size_t>(index)].Get();
}

void SanctuaryAnimalOrdersElementUIBehaviour::SetAlpha(float value) {
    m_Alpha = std::clamp(value, 0.0f, 1.0f);
    for (const auto& graphic : m_CanvasRenderers) {
        if (engine::Graphic* g = graphic.Get()) {
            g->SetCanvasRendererAlpha(m_Alpha);
        }
    }
    for (const auto& target : m_TargetsUI) {
        if (TargetUIBehaviour* t = target.Get()) {
            t->SetAlpha(m_Alpha);
        }
    }
}

void SanctuaryAnimalOrdersElementUIBehaviour::AnimateShow(float duration) {
    gameObject().SetActive(true);
    StopRoutine(m_Transition);
    m_Transition = StartRoutine(Fade(duration, true));
}

void SanctuaryAnimalOrdersElementUIBehaviour::AnimateHide(float duration) {
    gameObject().SetActive(true);
    StopRoutine(m_Transition);
    m_Transition = StartRoutine(Fade(duration, false));
}

engine::Routine SanctuaryAnimalOrdersElementUIBehaviour::Fade(float duration, bool show) {
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress = duration > 0.0f ? std::min(1.0f, progress + static_cast<float>(engine::Time::deltaTime()) / duration)
                                   : 1.0f;
        SetAlpha(show ? progress : 1.0f - progress);
        if (progress < 1.0f) {
            co_await engine::NextFrame();
        }
    }
    gameObject().SetActive(show);
}

engine::Routine SanctuaryAnimalOrdersElementUIBehaviour::RefitNextFrame() {
    co_await engine::NextFrame();
    OnUpdateTextSize();
}

void SanctuaryAnimalOrdersElementUIBehaviour::OnUpdateTextSize() {
    for (engine::GameObject* panel : {rewardPanel.Get(), rewardItemsPanel.Get()}) {
        if (panel == nullptr) {
            continue;
        }
        for (auto* group : panel->GetComponentsInChildren<engine::LayoutGroup>(true)) {
            group->SetEnabled(false);
            group->SetEnabled(true);
        }
    }
}
