#pragma once

#include <memory>

#include "engine/scene/AnimatorController.h"

// The controller a map object's animator plays when its template brings no
// other: "idle" looping, "hover" once on the trigger "hoverT" and back,
// a state per stage on the integer "stageI" (its clips in the slots
// "idle_<n>" and "hover_<n>"), and "resetT" back to idle. The object's
// override fills the slots with the clips loaded for its name id.
class MapObjectAnimatorController {
public:
    // Stages 1 to this have their own states; higher stages stay in the last.
    static constexpr int kStages = 4;
    static std::shared_ptr<engine::AnimatorController> Create();
};
