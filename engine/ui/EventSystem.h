#pragma once

#include <vector>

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
// it, the last in hierarchy order (drawn last). Only the topmost hit
// receives the event; it goes to the nearest active and enabled component
// implementing the handler at or above the hit object.
//
// A click is a press and a release over the same click handler without a
// drag in between. Main thread only; one pointer.
class EventSystem {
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
    // Press at `from`, drag in `steps` equal moves to `to`, release there.
    // Returns the object whose drag handler took the drag, or null.
    static GameObject* Drag(Vector2 from, Vector2 to, int steps = 1);

    // Where the pointer was at its latest press, move or release: the
    // pointer position of a touch device between frames.
    static Vector2 pointerPosition();

    static void ResetStaticParams();
};

}  // namespace engine
