#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class MessageDialogOrderUIBehaviour;

// The co-op event window's task list panel (co-op event); answers neutrally
// until that subsystem is built.
class CoopEventTaskListPanelUIBehaviour : public engine::Component {
public:
    // Takes the selected task: offers to buy an extra task when none is left,
    // otherwise sends the take request.
    void AcceptTakeCurrentTask();

    // The panel's task dialog.
    engine::Ref<MessageDialogOrderUIBehaviour> orderDialog;

    // Once, when the event window initialises; the board's rows come with
    // their own feature, until then the tab shows its caption.
    void Initialize();
    // Each time the tab is selected or refilled: the waits cleared, the
    // shown record taken, the rows rebuilt and the player's running task
    // (else the first) selected.
    void Set();
    // The board's rows and selection; they come with the board's own feature.
    void UpdateTaskList(bool dontScrollToStartOnReset, bool dontScrollToEndOnReset);
    void FindMyOrFirstTask();

    // Tasks shown as just removed, for 30 seconds after their removal.
    static inline std::vector<std::shared_ptr<CoopEventBehaviour::EventTask>> removedTasks;

    bool isWaitBuyNewTaskResponse = false;
    bool isWaitRemoveTaskResponse = false;
    bool isWaitSpeedupCancelTaskResponse = false;
    bool isWaitCancelTaskResponse = false;
    std::shared_ptr<CoopEventBehaviour::Data> currentEvent;
    engine::Ref<engine::Text> captionText;
};
