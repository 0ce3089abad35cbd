#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's milestones tab: the reward slots of the points the
// co-op passed. It comes with its own feature; until then the tab shows its
// caption.
class CoopEventMilestonesPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();
    // The event's data changed while the window is open.
    void OnUpdateEventData();

    engine::Ref<engine::Text> captionText;
};
