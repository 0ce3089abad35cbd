/*
 * Puts a tab's title, tap action and ready count on its widgets.
 */
#include "src/features/quests/AchievementTabUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/BuiltInLook.h"

void AchievementTabUIBehaviour::Set(const std::string& text, std::function<void()> action) {
    BuiltInLook::SetText(titleText.Get(), text);
    // An empty action subscribes nothing. Each call with one adds a handler beside those already
    // held, so a tab is set once.
    if (engine::Button* control = button.Get(); control != nullptr && action) {
        m_Subscriptions.push_back(control->onClick().Subscribe(std::move(action)));
    }
}

void AchievementTabUIBehaviour::SetIndicatorText(int count) {
    BuiltInLook::SetText(indicatorText.Get(), count < 1 ? "0" : std::to_string(count));
    if (engine::GameObject* badge = indicator.Get()) {
        badge->SetActive(count >= 1);
    }
}
