#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's panel for a player with no event to show. Its
// texts by the player's part and its buttons come with their own feature;
// until then it says there is no event.
class CoopEventNoEventPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();

    engine::Ref<engine::Text> captionText;
};
