#pragma once

#include "engine/core/Component.h"

// The HUD's co-op event task icon (co-op event): the panel of the player's
// current task with its subtasks. The panel comes with the co-op event; until
// then it keeps the subtask count it was given and is never shown.
class CoopEventTaskIconUIBehaviour : public engine::Component {
public:
    void Initialize();
    // Shows or hides the task panel; reached before it is built.
    void CheckShowPanel();
    // How many subtasks the panel shows.
    int GetSubtaskCount() const { return subtaskCount; }
    int subtaskCount = 0;
};
