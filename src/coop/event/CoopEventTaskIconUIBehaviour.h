#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The HUD's co-op event task icon: the player's running task with its first
// goal's picture and its progress; a tap opens the guidance for that goal, or
// the event's guidance once the task is done or its time is over.
class CoopEventTaskIconUIBehaviour : public engine::Component {
public:
    void Initialize();
    // The task the icon follows; hides the icon without a showable task.
    void Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task);
    // Shows or hides the icon by the HUD's mode and the task's state.
    void CheckShowPanel();
    void OnClick();
    // How many subtasks the shown task has (the HUD makes room for more than two).
    int GetSubtaskCount() const { return subtaskCount; }
    // Puts a goal's icon on an image, replacing the icon of a goal shown before;
    // an unknown icon leaves the image as it was.
    static bool ShowGoalIcon(engine::Image* image, const std::string& sprite);
    // Whether the HUD has room for a task icon now: active, its buttons
    // shown or only the production ones hidden, and the player at home.
    static bool HudShowsTaskIcons();

    int subtaskCount = 0;
    engine::Ref<engine::Image> taskImage;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> markImage;
    engine::Ref<engine::Button> mainButton;
    std::shared_ptr<CoopEventBehaviour::EventTask> currentTask;

private:
    bool TaskShowable() const;

    engine::Subscription m_Click;
};
