#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

class BaseUIBehaviour;
class CoopChangeLeagueUIBehaviour;

// What the league-change window is made of when the scene brings no art: a
// parchment card with the league's emblem over the message and an OK button.
class CoopChangeLeagueWindowLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{900.0f, 760.0f};

    static void Build(BaseUIBehaviour& window, CoopChangeLeagueUIBehaviour& change);
};
