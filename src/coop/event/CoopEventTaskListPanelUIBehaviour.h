#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    // Each time the tab is selected or refilled.
    void Set();
    engine::Ref<engine::Text> captionText;
};
