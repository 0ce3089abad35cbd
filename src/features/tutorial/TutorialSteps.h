#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace engine {
class GameObject;
}
class BaseUIBehaviour;
class TutorialArrowUIBehaviour;
class TutorialUIBehaviour;

// Steps the feature tutorials share: the tutorial window and the waits on
// the farm's state that do not belong to the engine's own waits, and the few
// constants more than one of their sources names.
namespace tutorial_steps {

// The map ids of the buildings that a lesson and its trigger both look at.
inline constexpr MapObjectsManager::MapId kMineId = 1;
inline constexpr MapObjectsManager::MapId kDirigibleId = 30;

// The smallest text the tutorial window may shrink to in the languages whose
// glyphs become unreadable below it.
inline constexpr int kCJKMinSize = 40;

// The HUD's tutorial window and its window component; none off the farm.
TutorialUIBehaviour* TutorialWindow();
BaseUIBehaviour* TutorialWindowBase();

// The HUD's pointer, which the guidance routines drive themselves.
TutorialArrowUIBehaviour* HudArrow();

// The object's world position, `y` world units higher: where a camera step
// looks so the object stands below the tutorial's text.
engine::Vector3 Raised(engine::GameObject& object, float y);

// Whether taps on the window's back curtain reach it (and close the window).
void SetBackCurtainTakesTaps(const engine::Ref<BaseUIBehaviour>& window, bool value);
// Which HUD buttons the tutorial window hides while it shows.
void SetTutorialWindowHidesHudButtons(HudUIBehaviour::ButtonsHideType type);
// The HUD's buttons laid out as for an ordinary window.
void ShowHudButtonsAsForAWindow();

// One frame at a time, at the end of each, while the farm loads.
engine::Routine WaitWhileLoading();
// Until a finger leaves the screen anywhere; a farm without its camera has
// no finger to wait for.
engine::Routine WaitPointerUp();
// The next frame in which a finger touches (down) or leaves the screen; a
// farm without its camera has no finger to wait for.
engine::Routine WaitPointer(bool down);
// The same, counting the frame it starts in.
engine::Routine WaitPointerFromNow(bool down);
// Until the window is up; a window destroyed meanwhile ends the wait.
engine::Routine WaitUntilOpen(engine::Ref<BaseUIBehaviour> window);
// While the window's show animation runs; a window destroyed meanwhile ends the wait.
engine::Routine WaitWhileShowing(engine::Ref<BaseUIBehaviour> window);

}  // namespace tutorial_steps
