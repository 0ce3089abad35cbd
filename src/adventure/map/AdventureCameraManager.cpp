/*
 * Moves and zooms the map camera, by timed flights and by the player's drag, glide and zoom.
 * Flights run as two routines, one for the position and one for the size, and a new flight, a drag
 * or disabling the camera stops both. The bounds depend on the zoom, the screen and the map, so a
 * change of size or screen recalculates them, and SetPosition then clamps the camera into them.
 * InitializeProperties has to run before the rest, as it finds the camera component and subscribes
 * to the input.
 */
#include "src/adventure/map/AdventureCameraManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"

namespace Adventures {

void AdventureCameraManager::Initialize(float x, float y) {
    AdventureCameraManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    // Comes before the position: it sets the size and with it the bounds that SetPosition clamps
    // to.
    manager->InitializeProperties();
    manager->SetPosition(engine::Vector2{x, y});
}

void AdventureCameraManager::InitStaticParams(const engine::JSONNode& meta) {
    const engine::JSONNode camera = meta["settings"]["camera"];
    // Without a camera block the current limits stay. With one, a limit that is not a number falls
    // back to its default, so giving only min_size still resets the maximum.
    if (!camera.IsObject()) {
        return;
    }
    const engine::JSONNode minSize = camera["min_size"];
    const engine::JSONNode maxSize = camera["max_size"];
    state.m_MinSize = minSize.IsNumber() ? minSize.AsFloat() : DEFAULT_MIN_SIZE;
    state.m_MaxSize = maxSize.IsNumber() ? maxSize.AsFloat() : DEFAULT_MAX_SIZE;
}

AdventureCameraManager::AdventureCameraManager()
    : easyingMove(engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f)),
      easyingMoveInOut(engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f)),
      easyingSize(engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f)) {}

void AdventureCameraManager::InitializeProperties() {
    m_Camera = gameObject().GetComponent<engine::Camera>();
    if (engine::Camera* camera = m_Camera.Get()) {
        // Screen points of the touches and of the camera agree before the first drawing.
        camera->SetScreenSize(std::max(engine::Screen::width(), 1), std::max(engine::Screen::height(), 1));
        camera->SetTransparencySortAxis(TRANSPARENT_SORT_AXIS_TILE);
    }
    // Update uses the inertia as the share of speed kept per second, so a value above 1 would make
    // the glide speed up. Without settings it is 0 and there is no glide.
    m_Inertia = MainManager::settings ? std::clamp(MainManager::settings->camera.inertia, 0.f, 1.f) : 0.f;
    // The island starts fully zoomed in.
    SetSize(state.m_MinSize);

    // Unsubscribed first: initialising again never doubles a handler.
    m_Handlers.clear();
    // The handlers hold a reference, so an event that outlives the camera manager is ignored.
    const engine::Ref<AdventureCameraManager> self(this);
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        m_Handlers.push_back(input->OnPointerDragStart.Subscribe([self](engine::Vector2 p) {
            if (self) {
                self->OnDragStart(p);
            }
        }));
        m_Handlers.push_back(input->OnPointerDrag.Subscribe([self](engine::Vector2 d) {
            if (self) {
                self->OnDrag(d);
            }
        }));
        m_Handlers.push_back(input->OnPointerDragEnd.Subscribe([self](engine::Vector2 p) {
            if (self) {
                self->OnDragEnd(p);
            }
        }));
        m_Handlers.push_back(input->OnZoom.Subscribe([self](float a) {
            if (self) {
                self->OnZoom(a);
            }
        }));
    }
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        m_Handlers.push_back(ui->OnShowAndStopMoveCamera.Subscribe([self] {
            if (self) {
                self->StopMove();
            }
        }));
    }
    // A drag takes the camera from any flight.
    m_Handlers.push_back(OnCameraChanged.Subscribe([self] {
        if (self) {
            self->StopMove();
        }
    }));
}

float AdventureCameraManager::Size() const { return m_Camera ? m_Camera->orthographicSize() : state.m_MinSize; }

void AdventureCameraManager::SetSize(float size) {
    // std::clamp needs its upper limit not to be below its lower one. Should the meta give a
    // minimum of 5 and a maximum of 3, both limits become 5.
    const float clamped = std::clamp(size, state.m_MinSize, std::max(state.m_MinSize, state.m_MaxSize));
    if (m_Camera) {
        m_Camera->SetOrthographicSize(clamped);
    }
    // The bounds shrink as the view grows. This does not move the camera: a caller that wants it
    // back inside calls SetPosition afterwards, as OnZoom does.
    RecalculateCameraBounds();
}

engine::Vector3 AdventureCameraManager::Position() const {
    const engine::Transform* transform = engine::Transform::Find(gameObject());
    return transform ? transform->position() : engine::Vector3{0.f, 0.f, offsetZ};
}

engine::Vector3 AdventureCameraManager::ClampPosition(engine::Vector3 position) const {
    // lo when below, else hi when above: a view wider than the map still
    // lands on one side, as the bounds say.
    const auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    // The given z is ignored; the camera keeps its own depth, offsetZ.
    return engine::Vector3{clamp(position.x, m_Bounds.min.x, m_Bounds.max.x),
                           clamp(position.y, m_Bounds.min.y, m_Bounds.max.y), offsetZ};
}

void AdventureCameraManager::SetPosition(engine::Vector3 position) {
    if (engine::Transform* transform = engine::Transform::Of(gameObject())) {
        transform->SetPosition(ClampPosition(position));
    }
}

engine::Vector3 AdventureCameraManager::ScreenCenterWorld() const {
    const engine::Camera* camera = m_Camera.Get();
    // Without a camera component the manager's own position stands in for the centre.
    return camera ? camera->ViewportToWorldPoint(engine::Vector3{0.5f, 0.5f, 100.f}) : Position();
}

bool AdventureCameraManager::IsPositionVisible(engine::Vector3 position, float border) const {
    const engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 v = camera->WorldToViewportPoint(position);
    // The border is a share of the view cut from each side: with 0.1 the point must lie strictly
    // between 0.1 and 0.9 on both axes.
    return v.x > border && v.x < 1.f - border && v.y > border && v.y < 1.f - border;
}

bool AdventureCameraManager::IsWorldPointVisible(engine::Vector3 position) const {
    const engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 v = camera->WorldToViewportPoint(position);
    // The left and bottom edges count as visible, the right and top ones do not.
    return v.x >= 0.f && v.x < 1.f && v.y >= 0.f && v.y < 1.f;
}

// --- flights ---------------------------------------------------------------------------------------

float AdventureCameraManager::FlightDuration(float dist, float startSize, float endSize, float minDuration,
                                             float defaultSpeedModifier, float specialDuration,
                                             float specialSpeedModifier, bool shortenLong) const {
    // A speed, modifier or size of 0 would divide by zero: such a flight
    // takes only its least time.
    const auto timeAt = [&](float modifier) {
        // A wider view travels faster. If speedMove times the modifier is 2 and the start size 5,
        // the rate is 10 and a distance of 10 takes 8 seconds.
        const float rate = speedMove * modifier * startSize;
        return rate > 0.f ? dist / rate * 8.f : 0.f;
    };
    float duration = timeAt(defaultSpeedModifier);
    // specialDuration is a threshold, not a cap: a longer flight is timed again with the other
    // modifier, whatever that gives. Zero turns the rule off.
    if (specialDuration > 0.f && duration > specialDuration) {
        duration = timeAt(specialSpeedModifier);
    }
    // An endSize of 0 means no zoom. Otherwise the flight lasts at least as long as the zoom needs
    // at speedSize.
    if (endSize != 0.f && speedSize > 0.f) {
        duration = std::max(duration, std::fabs(startSize - endSize) / speedSize);
    }
    duration = std::max(duration, minDuration);
    // Applied after the least time, so a long flight may end up shorter than minDuration. Ten
    // seconds over 20 units become 8.25 and then about 6.19.
    if (shortenLong && dist > 0.5f) {
        if (dist > 7.5f) {
            duration *= 0.825f;
        }
        if (dist > 15.f) {
            duration *= 0.75f;
        }
    }
    return duration;
}

void AdventureCameraManager::StartMove(engine::Vector3 target, std::function<void()> onEnd, float endSize,
                                       float minDuration, float defaultSpeedModifier, bool isEaseInOut,
                                       float specialDuration, float specialSpeedModifier) {
    // Starts the flight and returns at once; unlike MoveToPosition it lets long flights be
    // shortened.
    BeginFlight(target, std::move(onEnd), endSize, minDuration, defaultSpeedModifier, isEaseInOut, specialDuration,
                specialSpeedModifier, true);
}

engine::Routine AdventureCameraManager::MoveToPosition(engine::Vector3 target, std::function<void()> onEnd,
                                                       float endSize, float minDuration, float defaultSpeedModifier,
                                                       bool isEaseInOut, float specialDuration,
                                                       float specialSpeedModifier) {
    // The caller's routine runs this; the camera may go before it ends.
    const engine::Ref<AdventureCameraManager> self(this);
    // False means the flight is already over and its callback has run, so there is nothing to wait
    // for.
    if (!self->BeginFlight(target, std::move(onEnd), endSize, minDuration, defaultSpeedModifier, isEaseInOut,
                           specialDuration, specialSpeedModifier, false)) {
        co_return;
    }
    // The travel runs on the camera, where a newer travel or a drag can stop
    // it; this routine ends with it however it ends.
    engine::Wait wait = engine::WaitForRoutine(self->moveCoroutine);
    co_await std::move(wait);
}

bool AdventureCameraManager::BeginFlight(engine::Vector3 target, std::function<void()> onEnd, float endSize,
                                         float minDuration, float defaultSpeedModifier, bool isEaseInOut,
                                         float specialDuration, float specialSpeedModifier, bool shortenLong) {
    // Drops the leftover speed of a drag; otherwise Update would go on gliding while the flight
    // sets the position.
    ResetVelocity();
    // Must come before the callback is stored, because StopMove clears it. The callback of the
    // flight it replaces is dropped without being called.
    StopMove();
    callback = std::move(onEnd);
    const engine::Vector3 from = Position();
    // Clamped to the bounds of the size at the start, so the distance and the time are those of
    // the way really flown.
    const engine::Vector3 to = ClampPosition(target);
    const float startSize = Size();
    const float dist = std::hypot(to.x - from.x, to.y - from.y);
    const float duration = FlightDuration(dist, startSize, endSize, minDuration, defaultSpeedModifier,
                                          specialDuration, specialSpeedModifier, shortenLong);
    // The zoom is started first, so in the flight's last frame it takes its
    // last step before the move's end stops it.
    const auto startZoom = [&] {
        if (endSize != 0.f) {
            sizeCoroutine = StartRoutine(SizeRoutine(startSize, endSize, duration));
        }
    };
    // Too near to be worth a flight: the camera stays where it is and the callback runs at once.
    // OnEndMove comes before the zoom because it calls StopMove, which would stop a zoom already
    // started.
    if (dist <= 0.5f) {
        OnEndMove();
        // The zoom runs its course even when there was no way to go.
        startZoom();
        return false;
    }
    startZoom();
    m_Moving = true;
    moveCoroutine = StartRoutine(MoveRoutine(from, to, duration, isEaseInOut));
    if (!moveCoroutine.IsValid()) {
        // An inactive camera flies nowhere: the flight ends at once.
        OnEndMove();
        return false;
    }
    return true;
}

engine::Routine AdventureCameraManager::MoveRoutine(engine::Vector3 from, engine::Vector3 to, float duration,
                                                    bool isEaseInOut) {
    const engine::AnimationCurve& curve = isEaseInOut ? easyingMoveInOut : easyingMove;
    float t = 0.f;
    while (t < duration) {
        // Waits before the first step, so the camera starts to move a frame after the call.
        co_await engine::Wait::Frames(1);
        t += static_cast<float>(engine::Time::deltaTime());
        // The time is capped at the full duration, so a last frame that overshoots still evaluates
        // the curve at exactly 1.
        const float k = curve.Evaluate(duration > 0.f ? std::min(t / duration, 1.f) : 1.f);
        // Along the line already clamped: the bounds hold at both ends.
        if (engine::Transform* transform = engine::Transform::Of(gameObject())) {
            transform->SetPosition(engine::Vector3{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, offsetZ});
        }
    }
    // Over: nothing left of this routine to stop.
    moveCoroutine = {};
    OnEndMove();
}

engine::Routine AdventureCameraManager::SizeRoutine(float from, float to, float duration) {
    float t = 0.f;
    while (t < duration) {
        co_await engine::Wait::Frames(1);
        t += static_cast<float>(engine::Time::deltaTime());
        const float k = easyingSize.Evaluate(duration > 0.f ? std::min(t / duration, 1.f) : 1.f);
        SetSize(from + (to - from) * k);
    }
    // A duration of zero never enters the loop, so the size is set here in one step.
    if (duration <= 0.f) {
        SetSize(to);
    }
    sizeCoroutine = {};
}

void AdventureCameraManager::OnEndMove() {
    // Taken out first, since StopMove clears the member. It runs last, so a callback that starts
    // another flight finds the old one fully ended and its own flight is not stopped.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    StopMove();
    if (done) {
        done();
    }
}

void AdventureCameraManager::StopMove() {
    if (moveCoroutine.IsValid()) {
        StopRoutine(moveCoroutine);
        moveCoroutine = {};
    }
    if (sizeCoroutine.IsValid()) {
        StopRoutine(sizeCoroutine);
        sizeCoroutine = {};
    }
    m_Moving = false;
    // A stopped flight never arrives: what its callback holds (an object's
    // locks waiting for the camera) is let go now, not at the next flight.
    callback = nullptr;
}

void AdventureCameraManager::OnDisable() {
    // A disabled camera does not arrive: the callback is let go without being called.
    StopMove();
    callback = nullptr;
}

void AdventureCameraManager::ResetVelocity() {
    m_Velocity = engine::Vector3{};
    // The next speed is measured from here, so the jump to this place does not count as movement.
    m_PrevPosition = Position();
}

// --- drag, glide and zoom ----------------------------------------------------------------------------

void AdventureCameraManager::OnDragStart(engine::Vector2 /*point*/) {
    m_IsDrag = true;
    m_DragVelocity = engine::Vector2{};
    const engine::Vector3 here = Position();
    // The drag's goal starts at the camera's real place, so touching the map does not make it
    // jump.
    m_DestPosition = engine::Vector2{here.x, here.y};
    m_PrevPosition = here;
    // The handler subscribed in InitializeProperties answers with StopMove, which ends a flight
    // under way.
    OnCameraChanged.Emit();
}

void AdventureCameraManager::OnDrag(engine::Vector2 delta) {
    // At size 5 on a screen 1000 pixels high, a drag of 100 pixels moves the goal by 5 * 100 /
    // 1000 * 2 = 1 unit. It is subtracted because the camera goes against the finger.
    const float s = Size();
    const float h = static_cast<float>(std::max(engine::Screen::height(), 1));
    // One pixel moves the camera by the world height of one pixel: the map follows the finger.
    m_DestPosition.x -= s * delta.x / h * 2.f;
    m_DestPosition.y -= s * delta.y / h * 2.f;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    const engine::Vector3 here = Position();
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    // The camera trails the goal smoothly instead of jumping to it. m_DragVelocity is SmoothDamp's
    // own memory between calls, apart from m_Velocity, which feeds the glide.
    const float x = engine::Mathf::SmoothDamp(here.x, m_DestPosition.x, m_DragVelocity.x, DRAG_SMOOTH_TIME, kNoLimit, dt);
    const float y = engine::Mathf::SmoothDamp(here.y, m_DestPosition.y, m_DragVelocity.y, DRAG_SMOOTH_TIME, kNoLimit, dt);
    SetPosition(engine::Vector2{x, y});
    // Read back after the clamp, so the speed is that of the real movement and falls off when the
    // camera is held at the edge.
    const engine::Vector3 q = Position();
    if (dt > 0.f) {
        // Averages the speed over recent frames so that one uneven frame does not decide the
        // glide: a frame of 0.02 seconds moves it 20% towards the new value, one of 0.1 or more
        // replaces it.
        const float blend = std::clamp(dt * 10.f, 0.f, 1.f);
        m_Velocity.x += ((q.x - m_PrevPosition.x) / dt - m_Velocity.x) * blend;
        m_Velocity.y += ((q.y - m_PrevPosition.y) / dt - m_Velocity.y) * blend;
    }
    m_Velocity.z = 0.f;
    m_PrevPosition = q;
}

// m_Velocity is left as it is; Update carries the camera on with it.
void AdventureCameraManager::OnDragEnd(engine::Vector2 /*point*/) { m_IsDrag = false; }

void AdventureCameraManager::OnZoom(float amount) {
    const float sensitivity = MainManager::settings ? MainManager::settings->camera.zoom_sensitivity : 0.f;
    const float s = Size();
    // The step grows with the size, so zooming feels even at each level: with a sensitivity and an
    // amount of 1, size 8 becomes 9 and size 4 becomes 4.5. SetSize keeps the result within the
    // limits.
    SetSize(s + sensitivity * amount * s * 0.125f);
    // The same place under the new bounds.
    SetPosition(Position());
}

void AdventureCameraManager::Update() {
    // Catches a resized or turned screen. RecalculateCameraBounds stores the new size, so this
    // runs once for each change.
    if (engine::Screen::width() != m_BoundsScreenWidth || engine::Screen::height() != m_BoundsScreenHeight) {
        if (engine::Camera* camera = m_Camera.Get()) {
            camera->SetScreenSize(std::max(engine::Screen::width(), 1), std::max(engine::Screen::height(), 1));
        }
        RecalculateCameraBounds();
        SetPosition(Position());
    }
    if (m_IsDrag) {
        return;
    }
    const float speedSqr = m_Velocity.x * m_Velocity.x + m_Velocity.y * m_Velocity.y;
    // The glide ends below one unit per second, as decay by a factor alone would never quite reach
    // zero.
    if (speedSqr <= 1.f) {
        return;
    }
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // Raising the inertia to the frame's time makes the decay independent of the frame rate: with
    // 0.25, half the speed is left after half a second and a quarter after a whole one, however
    // many frames that took.
    const float keep = std::pow(m_Inertia, dt);
    m_Velocity.x *= keep;
    m_Velocity.y *= keep;
    const engine::Vector3 here = Position();
    SetPosition(engine::Vector2{here.x + m_Velocity.x * dt, here.y + m_Velocity.y * dt});
}

void AdventureCameraManager::RecalculateCameraBounds() {
    m_BoundsScreenWidth = engine::Screen::width();
    m_BoundsScreenHeight = engine::Screen::height();
    const AdventureMainManager* main = AdventureMainManager::Singleton();
    if (main == nullptr) {
        // Outside a start-up the camera goes where it is put.
        constexpr float kOpen = 1.0e9f;
        m_Bounds = CameraBounds(-kOpen, -kOpen, kOpen, kOpen);
        return;
    }
    const AdventureTileManager::AdventureMapBounds& map = main->MapBounds;
    const float s = Size();
    const float aspect = engine::Screen::height() > 0
                             ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                             : 1.f;
    // The orthographic size is half the view's height, so this is half its width. For a map 40 by
    // 40 centred on 0, size 5 and aspect 2 give an hv of 10: x runs from -10 to 10 and y from -5
    // to 9.
    const float hv = s * aspect;
    // The view's edges stay within half the span of the cell centres around
    // the map's centre, with four units more at the top.
    m_Bounds = CameraBounds(hv - map.width * 0.5f + map.center.x, s - map.height * 0.25f + map.center.y,
                            map.width * 0.5f - hv + map.center.x, map.height * 0.25f - s + map.center.y + 4.f);
}

}  // namespace Adventures

namespace Adventures {

// Gives the main camera when there is no manager, or when the manager has no camera yet.
engine::Camera* AdventureCameraManager::MapCamera() {
    if (const AdventureCameraManager* cameras = Singleton()) {
        if (engine::Camera* camera = cameras->Camera()) {
            return camera;
        }
    }
    return engine::Camera::main();
}

}  // namespace Adventures
