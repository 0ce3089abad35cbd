#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Turns pointer input (from the input layer, or tests) into UI events.
//
// The raycast looks at every Graphic on an active object under a Canvas of
// a loaded scene and keeps those Graphic::Raycast accepts (raycastTarget on,
// no CanvasGroup above that stops raycasts, inside every mask above); the
// topmost is the one on the canvas with the highest sortingOrder and, within
// it, the last in hierarchy order (drawn last). The cast walks the
// graphics a ray can hit (Graphic::raycastCandidates: enabled, ray targets),
// so its cost follows the interface on the screen, not the scene's object
// count nor the graphics of closed windows. Only the topmost hit
// receives the event; it goes to the nearest active and enabled component
// implementing the handler at or above the hit object.
//
// A press also tells the nearest drag handler's object that a drag may
// follow (potential drag). The press becomes a drag once the pointer has
// moved pixelDragThreshold pixels from where it went down: drag begin, then
// a drag event for every move. A release sends pointer up, then the click
// (only without a drag), then drag end. Moving the pointer onto an object
// sends pointer enter to it and its ancestors that were not already under the
// pointer, and pointer exit to those it left, each from the hit upwards.
//
// A click is a press and a release over the same click handler without a
// drag in between. Main thread only; one pointer.
//
// As a component on a scene object it is the scene's event system: each
// frame it feeds the device's pointer (Input's touches, in screen pixels)
// through the entry points below, so taps, drags and moves reach the
// interface in the running client as they do in a test calling them. The
// pointer is the first finger that went down while none was tracked; other
// fingers (a pinch's second one) are not the interface's. However many event
// systems are loaded, one feeds the pointer: the first to run its frame,
// until it is destroyed or switched off.
class EventSystem : public Component {
public:
    // Every hit, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost hit object, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);

    // Press then release at the point. Returns the object whose click
    // handler ran, or null when the tap reached none.
    static GameObject* Click(Vector2 screenPoint);
    // Returns the object whose down handler ran (null for none); the press
    // is remembered for the release either way.
    static GameObject* PointerDown(Vector2 screenPoint);
    // Releases the press: up handler of the pressed object, then its click
    // handler when released over it without a drag. Returns the object whose
    // click handler ran, or null.
    static GameObject* PointerUp(Vector2 screenPoint);
    // Moves the pointer, pressed or not: enter and exit, and while pressed
    // the drag begin (past the threshold) and the drag event.
    static void PointerMove(Vector2 screenPoint);
    // Press at `from`, drag in `steps` equal moves to `to`, release there.
    // The drag begins at once, whatever the threshold (a scripted drag).
    // Returns the object whose drag handler took the drag, or null.
    static GameObject* Drag(Vector2 from, Vector2 to, int steps = 1);

    // A turn of the mouse wheel over the point, in notches (y above 0 away
    // from the user): the nearest scroll handler at or above the topmost hit
    // takes it. Returns the object whose handler took it, or null when
    // nothing there scrolls.
    static GameObject* Scroll(Vector2 screenPoint, Vector2 delta);
    // Whether a wheel's turn over the point would be taken (Scroll).
    static bool TakesScroll(Vector2 screenPoint);

    // Where the pointer was at its latest press, move or release: the
    // pointer position of a touch device between frames.
    static Vector2 pointerPosition();

    // Distance in pixels a press must move before it becomes a drag; 10 at
    // first, negative values are taken as 0.
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    // One frame of the device's pointer: a finger put down presses, its
    // moves move, its lift releases where it was lifted (after a move there
    // when it travelled since the last frame, so a quick flick still drags).
    // A tracked finger that vanished without lifting is released where it
    // was last seen. The current event system runs it once a frame.
    static void ProcessInput();
    // This one feeds the pointer.
    bool isCurrent() const;

    static void ResetStaticParams();

protected:
    void Update() override;
};

}  // namespace engine
