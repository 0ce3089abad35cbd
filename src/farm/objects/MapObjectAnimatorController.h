#pragma once

#include <memory>

#include "engine/scene/AnimatorController.h"

// The controller a map object's animator plays when its template brings no
// other: "idle" looping, "hover" once on the trigger "hoverT" and back,
// a state per stage on the integer "stageI" (its clips in the slots
// "idle_<n>" and "hover_<n>"), and "resetT" back to idle. The object's
// override fills the slots with the clips loaded for its name id.
//
// Every map object's animator plays the one controller: it is never changed
// once built (an object's clips go into its own override, its playback state
// is its animator's), so a load builds it once, not once per object, and
// its compiled form is shared too.
class MapObjectAnimatorController {
public:
    // Stages 1 to this have their own states; higher stages stay in the last.
    static constexpr int kStages = 4;
    static const std::shared_ptr<engine::AnimatorController>& Shared();

private:
    static std::shared_ptr<engine::AnimatorController> Build();
};
