#pragma once

#include <functional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Adventures {

// The adventure scene's orthographic camera. The player pans it by dragging
// (it follows the finger with a short smoothing and glides on after the
// release, slowing by the settings' inertia) and zooms it by pinching, always
// within bounds made from the island's extent and the zoom. Other parts fly
// it to a point, possibly zooming on the way, and ask what is on screen.
class AdventureCameraManager : public engine::Component {
public:
    // The allowed range of the camera's x and y.
    struct CameraBounds {
        engine::Vector2 min{0.f, 0.f};
        engine::Vector2 max{0.f, 0.f};
        CameraBounds() = default;
        CameraBounds(float minX, float minY, float maxX, float maxY) : min{minX, minY}, max{maxX, maxY} {}
        CameraBounds(engine::Vector2 min_, engine::Vector2 max_) : min(min_), max(max_) {}
    };

    static constexpr float DEFAULT_MIN_SIZE = 2.5f;
    static constexpr float DEFAULT_MAX_SIZE = 6.f;
    // Sprites of equal sorting order are ordered by their y, lower in front.
    static constexpr engine::Vector3 TRANSPARENT_SORT_AXIS_TILE{0.f, 1.f, 0.f};
    // The drag's smoothing time.
    static constexpr float DRAG_SMOOTH_TIME = 0.05f;

    AdventureCameraManager();

    // The adventure scene's camera manager, or null outside it.
    static AdventureCameraManager* Singleton() { return state.singleton.Get(); }

    // With a camera manager in the scene: takes its camera, zooms fully in
    // and places the camera at (x, y), clamped to the bounds.
    static void Initialize(float x, float y);
    // The meta's "settings"."camera" "min_size" and "max_size".
    static void InitStaticParams(const engine::JSONNode& meta);
    static void ResetStaticParams() { state = State{}; }
    static float MinSize() { return state.m_MinSize; }
    static float MaxSize() { return state.m_MaxSize; }
    float MinOrthographicSize() const { return state.m_MinSize; }

    float Size() const;
    // Clamped to [min, max] size; the bounds follow.
    void SetSize(float size);
    engine::Vector3 Position() const;
    // Clamped to the bounds; z stays offsetZ.
    void SetPosition(engine::Vector3 position);
    void SetPosition(engine::Vector2 position) { SetPosition(engine::Vector3{position.x, position.y, offsetZ}); }
    engine::Vector3 ClampPosition(engine::Vector3 position) const;
    const CameraBounds& Bounds() const { return m_Bounds; }
    engine::Camera* Camera() const { return m_Camera.Get(); }
    // The island's camera, else the scene's main camera (null without either):
    // where the interface finds the screen point of a map position.
    static engine::Camera* MapCamera();

    // The world point at the viewport's centre.
    engine::Vector3 ScreenCenterWorld() const;
    // The point's viewport x and y lie strictly between border and 1 - border.
    bool IsPositionVisible(engine::Vector3 position, float border) const;
    // The point's viewport x and y lie in [0, 1).
    bool IsWorldPointVisible(engine::Vector3 position) const;

    // Starts a flight to the target and returns at once; callback runs once
    // when it ends (not when it is stopped). endSize 0 keeps the zoom.
    void StartMove(engine::Vector3 target, std::function<void()> callback, float endSize, float minDuration,
                   float defaultSpeedModifier, bool isEaseInOut, float specialDuration, float specialSpeedModifier);
    // The same flight without the shortening of long flights, as a routine
    // for the caller to run: it ends when the camera has arrived, at once
    // for a way of 0.5 or less (a zoom asked for still runs), and also when
    // the flight ends otherwise (a newer flight, a drag, the camera gone),
    // so that a scripted step waiting for it always goes on.
    engine::Routine MoveToPosition(engine::Vector3 target, std::function<void()> callback, float endSize,
                                   float minDuration, float defaultSpeedModifier, bool isEaseInOut,
                                   float specialDuration, float specialSpeedModifier);
    // Ends the flight in progress without its callback.
    void StopMove();
    bool IsMoving() const { return m_Moving; }
    void ResetVelocity();
    engine::Vector3 Velocity() const { return m_Velocity; }
    bool IsDrag() const { return m_IsDrag; }

    // The duration a flight of that length at that size would take.
    float FlightDuration(float dist, float startSize, float endSize, float minDuration, float defaultSpeedModifier,
                         float specialDuration, float specialSpeedModifier, bool shortenLong) const;

    // Raised when a drag starts; stops any flight.
    engine::Event<> OnCameraChanged;

    // Scene settings.
    float offsetZ = -10.f;
    float speedMove = 16.f;
    float speedSize = 4.f;
    engine::AnimationCurve easyingMove;
    engine::AnimationCurve easyingMoveInOut;
    engine::AnimationCurve easyingSize;

protected:
    void Update() override;
    // Switched off, the camera's travel and zoom end with its routines: it
    // is not moving when it comes back, and the travel never calls back.
    void OnDisable() override;

private:
    void InitializeProperties();
    void RecalculateCameraBounds();
    void OnDragStart(engine::Vector2 point);
    void OnDrag(engine::Vector2 delta);
    void OnDragEnd(engine::Vector2 point);
    void OnZoom(float amount);
    void OnEndMove();
    // Starts the move (and size) routines; false when the flight is too short to move.
    bool BeginFlight(engine::Vector3 target, std::function<void()> callback, float endSize, float minDuration,
                     float defaultSpeedModifier, bool isEaseInOut, float specialDuration,
                     float specialSpeedModifier, bool shortenLong);
    engine::Routine MoveRoutine(engine::Vector3 from, engine::Vector3 to, float duration, bool isEaseInOut);
    engine::Routine SizeRoutine(float from, float to, float duration);

    engine::Ref<engine::Camera> m_Camera;
    CameraBounds m_Bounds;
    // The screen the bounds were worked out for: a resized window widens or
    // narrows the view, and the bounds follow.
    int m_BoundsScreenWidth = 0;
    int m_BoundsScreenHeight = 0;
    engine::Vector3 m_Velocity{};
    engine::Vector3 m_PrevPosition{};
    engine::Vector2 m_DragVelocity{};
    engine::Vector2 m_DestPosition{};
    float m_Inertia = 0.f;
    bool m_IsDrag = false;
    bool m_Moving = false;
    // The running travel and zoom, or none.
    engine::RoutineHandle moveCoroutine;
    engine::RoutineHandle sizeCoroutine;
    // Called once when the travel ends; a travel stopped by another never calls it.
    std::function<void()> callback;
    std::vector<engine::Subscription> m_Handlers;

    struct State {
        float m_MinSize = DEFAULT_MIN_SIZE;
        float m_MaxSize = DEFAULT_MAX_SIZE;
        engine::SceneSingleton<AdventureCameraManager> singleton;
    };
    static State state;
};
inline AdventureCameraManager::State AdventureCameraManager::state;

}  // namespace Adventures
