#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// A tab button of the achievements window, with the badge that counts the
// tab's achievements ready to collect.
class AchievementTabUIBehaviour : public engine::Component {
public:
    // The title, and the action a tap runs.
    void Set(const std::string& text, std::function<void()> action);
    // Below 1: "0" and no badge; else the number on the badge.
    void SetIndicatorText(int count);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> button;
    engine::Ref<TargetUIBehaviour> buttonTarget;
    engine::Ref<engine::Text> indicatorText;
    engine::Ref<engine::GameObject> indicator;

private:
    std::vector<engine::Subscription> m_Subscriptions;
};
