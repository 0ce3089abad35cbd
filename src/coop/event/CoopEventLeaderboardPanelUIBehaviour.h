#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's world leaderboard of the top league. It comes
// with its own feature; until then the tab shows its caption.
class CoopEventLeaderboardPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();

    engine::Ref<engine::Text> captionText;
};
