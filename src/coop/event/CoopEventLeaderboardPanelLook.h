#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopEventLeaderboardPanelUIBehaviour;

// What the world leaderboard tab builds its look from when the scene brings
// no art: the list of co-op rows, the text of an empty board, the loading
// card, and under the list the player's own co-op with the stats button.
class CoopEventLeaderboardPanelLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1600.0f, 1040.0f};
    static constexpr engine::Vector2 kListView{1320.0f, 520.0f};
    static constexpr engine::Vector2 kRowSize{1320.0f, 104.0f};
    static constexpr engine::Color kOwnRow{0.99f, 0.90f, 0.58f, 1.0f};
    static constexpr engine::Color kStats{0.24f, 0.52f, 0.84f, 1.0f};

    // The panel under `parent`, hidden until its tab is selected.
    static CoopEventLeaderboardPanelUIBehaviour* Build(engine::GameObject& parent);
};
