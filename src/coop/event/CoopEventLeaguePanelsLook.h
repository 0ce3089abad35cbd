#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}
class CoopEventLadderRewardPanelUIBehaviour;
class CoopEventLeagueStatusPanelUIBehaviour;

// The co-op event window's two league panels when the scene brings no art:
// the league status (a picture of the four leagues, their marks, the
// co-op's logo and boat, the league's title) and the ranking reward (the
// place with its cup, five reward slots and the collect button).
class CoopEventLeaguePanelsLook : public BuiltInLook {
public:
    static constexpr float kContentY = -114.0f;
    static constexpr engine::Vector2 kCardSize{1300.0f, 560.0f};
    static constexpr int kRewardSlots = 5;

    static CoopEventLeagueStatusPanelUIBehaviour* BuildLeagueStatus(engine::GameObject& panel);
    static CoopEventLadderRewardPanelUIBehaviour* BuildLadderReward(engine::GameObject& panel);
};
