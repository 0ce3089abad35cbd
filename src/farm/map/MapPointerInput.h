#pragma once

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}
class BaseMapObjectBehaviour;
class CameraManager;
class HudUIBehaviour;
class MapObjectBehaviour;
class ToolsUIBehaviour;
class UIManager;

// One frame of the farm camera's pointer input: what a press on the map
// means (a tap, a pan, a pinch, a long press that picks an object up, the
// drag of the object being placed or moved) and what follows from it. The
// state it reads and writes is the camera's; this is the frame's order of
// steps and the lookups from what the finger hit to the map object.
class MapPointerInput {
public:
    explicit MapPointerInput(CameraManager& camera) : m_Camera(camera) {}

    // The camera's per-frame hook once the farm has started, the HUD's
    // input step last.
    void Update();

    // The farm HUD, and its tools panel; none outside the farm scene.
    static HudUIBehaviour* Hud();
    static ToolsUIBehaviour* ToolsPanel();
    static void HideMoveArrow();
    // The point lies on one of the interface's safe-area blocking panels.
    static bool IsOnSafeAreaBlockPanel(const UIManager& ui, engine::Vector2 screenPoint);
    // What a hit object stands for: a tap area its map object's object.
    static engine::GameObject* ClickObjectOf(engine::GameObject& hit);
    // Kinds the finger never picks up or drags.
    static bool IsNeverDragged(const engine::GameObject& object);
    // The object a press highlights, from what it began on.
    static BaseMapObjectBehaviour* HighlightOf(engine::GameObject* candidate);
    // The first map object at or under each level upwards from the object,
    // stopping below the map's containers and the sanctuary.
    static MapObjectBehaviour* MapObjectAbove(engine::GameObject& object);

private:
    void ReadHits();
    // A held press that is neither a pan, a drag nor a swipe yet.
    void EvaluatePress();
    void PickUp(engine::GameObject& pressed, MapObjectBehaviour& mapObject);
    void ShowMoveArrowOver(const MapObjectBehaviour& mapObject);
    // One finger: the object being placed or moved follows it, or the camera does.
    void FollowPointer();
    void Pinch();
    // The camera slides on after a pan and slows down.
    void Inertia();
    // A swipe tool at work: what lies between the pointer's place in the
    // last frame and its place now is under the stroke too.
    void SwipeSincePreviousFrame();

    CameraManager& m_Camera;
    bool m_Moved = false;
};
