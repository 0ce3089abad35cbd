#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AnimatorController.h"

// The controller a visitor's animator plays: "idle" looping, "walk" looping
// while "walkB" holds, a greeting once on the trigger "greetT" and back to
// idle, and "deal" once on "dealT" and back. Each greeting of the visitor's
// record has a state of its own, its clip in the slot of the greeting's name;
// "greetTypeI" picks it (1-based, 0 the first), so a visitor with two
// greetings plays either. Every state also starts the skeletal animation of
// its clip's name, so a skeletal visitor follows the animator state by state.
class VisitorAnimatorController {
public:
    static constexpr const char* IDLE = "idle";
    static constexpr const char* WALK = "walk";
    static constexpr const char* GREET = "greet";
    static constexpr const char* DEAL = "deal";

    // `greetings`: the clip names of the visitor's greetings in the order
    // of its record; none gives the one "greet".
    static std::shared_ptr<engine::AnimatorController> Create(const std::vector<std::string>& greetings);
    // The greeting clips a controller made for `greetings` plays.
    static std::vector<std::string> GreetingClips(const std::vector<std::string>& greetings);
};
