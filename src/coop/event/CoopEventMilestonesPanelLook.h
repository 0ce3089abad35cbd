#pragma once

#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopEventMilestonesPanelUIBehaviour;

// The built-in look of the milestones tab: the state text over a row of
// milestone columns (the points on a flag, the reward slots under it) and
// the shuffle button with its ruby price.
class CoopEventMilestonesPanelLook : public BuiltInLook {
public:
    static constexpr int kSlots = 3;
    static constexpr engine::Vector2 kListView{1520.0f, 560.0f};
    static constexpr engine::Vector2 kColumn{280.0f, 540.0f};
    static constexpr engine::Vector2 kSlot{236.0f, 130.0f};

    // Built on the panel object the window made for the tab.
    static CoopEventMilestonesPanelUIBehaviour* Build(engine::GameObject& panel);
};
