#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BaseUIBehaviour;
class TutorialUIBehaviour;

// Steps the feature tutorials share: the tutorial window and the waits on
// the farm's state that do not belong to the engine's own waits.
namespace tutorial_steps {

// The HUD's tutorial window and its window component; none off the farm.
TutorialUIBehaviour* TutorialWindow();
BaseUIBehaviour* TutorialWindowBase();

// One frame at a time, at the end of each, while the farm loads.
engine::Routine WaitWhileLoading();
// Until a finger leaves the screen anywhere; a farm without its camera has
// no finger to wait for.
engine::Routine WaitPointerUp();
// Until the window is up; a window destroyed meanwhile ends the wait.
engine::Routine WaitUntilOpen(engine::Ref<BaseUIBehaviour> window);

}  // namespace tutorial_steps
