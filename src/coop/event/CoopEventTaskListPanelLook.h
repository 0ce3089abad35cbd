#pragma once

#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopEventTaskListPanelUIBehaviour;

// The built-in look of the event window's task board: the counters over the
// list of task cells on the left, the selected task's card on the right (its
// goals, time, points and buttons, the block of each moving up for the
// player's own task), the cancel wait's prompt and paid skip, the daily
// counter with its hint bubble, and the take dialog over the whole tab.
class CoopEventTaskListPanelLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kListView{660.0f, 690.0f};
    static constexpr engine::Vector2 kCardSize{760.0f, 700.0f};

    // Built on the panel object the window made for the tab.
    static CoopEventTaskListPanelUIBehaviour* Build(engine::GameObject& panel);
};
