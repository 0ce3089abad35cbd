/*
 * Keeps the map camera's zoom and position inside the areas of the present location (farm, island
 * or sanctuary), glides it to targets and turns pointer input into drags, clicks and selections.
 * The bounds depend on zoom, so a zoom change recomputes `m_Ranges`, and position() then clamps
 * against those ranges. A new glide first emits OnCameraChanged, whose subscription from
 * Initialize stops the running one, and only then stores its own `callback`. MapPointerInput
 * drives the pointer part from Update, with the state between frames held here.
 */
#include "src/farm/map/CameraManager.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "src/services/Tween.h"
#include "src/services/TweenLine.h"
#include "src/ui/UIManager.h"

namespace {

// A glide shorter than this is not worth a routine: it ends at once.
constexpr float kMinGlideDistance = 0.5f;

const CameraManager::Settings& CameraSettings() {
    static const CameraManager::Settings none{};
    return MainManager::settings ? MainManager::settings->camera : none;
}

// One axis of a clamp into the bounds. A view wider than its area has its
// minimum above its maximum; it then looks at the area's middle, which is
// the midpoint of the two bounds, rather than at a point outside the area.
float ClampAxis(float value, float lo, float hi) {
    // With lo 2 and hi 6, a value of 9 gives 6. With lo 24 and hi 16 the bounds are crossed and
    // the result is 20 whatever the value. The test also keeps std::clamp from being called with
    // its bounds reversed, which is undefined behaviour.
    if (lo <= hi) {
        return std::clamp(value, lo, hi);
    }
    return (lo + hi) * 0.5f;
}

float ScreenAspect() {
    const int h = engine::Screen::height();
    // A height of 0 gives a square view instead of a division by zero.
    return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.f;
}

}  // namespace

CameraManager* CameraManager::Singleton() { return state.singleton.Get(); }

// The first touch wins over the event system's pointer, which is used when no finger is down. The
// result is in screen pixels with z at 0, not a point of the map.
engine::Vector3 CameraManager::GetPointerPosition() {
    const engine::Vector2 p = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                              : engine::EventSystem::pointerPosition();
    return engine::Vector3{p.x, p.y, 0.0f};
}

// --- zoom and position ---

float CameraManager::minOrthographicSize() {
    // Half the screen height in world units is the size that shows the art at its own scale;
    // `zoom_min` scales it. The clamp leaves only 8.01 to 9.1, so screens of very different
    // heights still start from nearly the same zoom.
    const float size =
        static_cast<float>(engine::Screen::height()) * 0.5f / PIXELS_PER_UNIT * CameraSettings().zoom_min;
    return std::clamp(size, 8.01f, 9.1f);
}

float CameraManager::maxOrthographicSize() {
    // The limit is a multiple of the minimum, so it moves with the screen height too. A minimum of
    // 8.01 with a `zoom_max` of 1.5 gives 12.015, while a `zoom_max` of 2 gives 16.02 and is cut
    // to 15.
    return std::clamp(minOrthographicSize() * CameraSettings().zoom_max, 0.02f, 15.f);
}

float CameraManager::maxOrthographicSizeIsland() {
    // Same product as on the farm with a lower ceiling: 16.02 becomes 13.5 here instead of 15.
    return std::clamp(minOrthographicSize() * CameraSettings().zoom_max, 0.02f, 13.5f);
}

// The component is looked up on first use and kept; while none is found, the next call looks
// again. Callers must be ready for null. The screen size is compared on each call, so a resized
// window is picked up by whichever method needs the camera next.
engine::Camera* CameraManager::camera() {
    if (m_Camera.Get() == nullptr) {
        m_Camera = gameObject().GetComponent<engine::Camera>();
    }
    // Its screen conversions work on the screen the zoom limits and the
    // safe zone are measured on.
    if (engine::Camera* cam = m_Camera.Get();
        cam != nullptr &&
        (cam->pixelWidth() != engine::Screen::width() || cam->pixelHeight() != engine::Screen::height())) {
        cam->SetScreenSize(engine::Screen::width(), engine::Screen::height());
    }
    return m_Camera.Get();
}

float CameraManager::orthographicSize() const {
    const engine::Camera* cam = const_cast<CameraManager*>(this)->camera();
    return cam != nullptr ? cam->orthographicSize() : 0.f;
}

// Sets the zoom within the location's limits and then puts the camera back inside. Zooming out
// shrinks the range the centre may move in, so a centre that was valid at the old size can lie
// outside at the new one; hence the ranges are recomputed first and the position clamped after.
void CameraManager::orthographicSize(float value) {
    float lo = minOrthographicSize();
    float hi = cameraLocation == CameraLocation::Island ? maxOrthographicSizeIsland() : maxOrthographicSize();
    // A `zoom_max` below 1 puts the maximum under the minimum. The lower bound then gives way,
    // which keeps the bounds in the order std::clamp requires.
    lo = std::min(lo, hi);
    if (isIgnoreMaxSize) {
        hi = 100.f;
    }
    if (engine::Camera* cam = camera()) {
        cam->SetOrthographicSize(std::clamp(value, lo, hi));
    }
    CalculateCameraBounds();
    position(position());
}

// The looser setter used by glides that manage the position themselves: it leaves x and y where
// they are, even outside the ranges. It applies the general maximum at every location. With
// `recalculate` false, `m_Ranges` still belongs to the old size, so whoever runs a series of such
// steps must finish with a recalculation.
void CameraManager::SetOrthographicSize(float value, bool recalculate) {
    const float lo = minOrthographicSize();
    const float hi = isIgnoreMaxSize ? 100.f : maxOrthographicSize();
    if (engine::Camera* cam = camera()) {
        cam->SetOrthographicSize(std::clamp(value, std::min(lo, hi), hi));
    }
    if (recalculate) {
        CalculateCameraBounds();
    }
    const engine::Vector3 p = position();
    engine::Transform::Of(gameObject())->SetPosition({p.x, p.y, offsetZ});
}

engine::Vector3 CameraManager::position() const {
    return engine::Transform::Of(const_cast<CameraManager*>(this)->gameObject())->position();
}

// The z of the point is ignored; the camera stays at `offsetZ`. Besides moving, this copies the
// chosen area's range into minX to maxY, so those fields follow the camera when it crosses from
// one area into another.
void CameraManager::position(engine::Vector3 point) {
    std::size_t which = 0;
    const engine::Vector2 at = Nearest(m_Ranges, {point.x, point.y}, which);
    if (which < m_Ranges.size()) {
        const Range& range = m_Ranges[which];
        minX = range.minX;
        maxX = range.maxX;
        minY = range.minY;
        maxY = range.maxY;
    }
    engine::Transform::Of(gameObject())->SetPosition({at.x, at.y, offsetZ});
}

engine::Vector3 CameraManager::ClampPosition(engine::Vector3 point) const {
    std::size_t which = 0;
    const engine::Vector2 at = Nearest(m_Ranges, {point.x, point.y}, which);
    return {at.x, at.y, offsetZ};
}

// Clamps the point into each range and keeps the result that lies closest to it. For x ranges 0 to
// 10 and 20 to 30 and a point at x 14, with y inside both, the squared distances are 16 and 36, so
// the answer is x 10 in the first range. `which` equal to the number of ranges tells the caller
// that none was chosen. Squared distances are enough because they are only compared.
engine::Vector2 CameraManager::Nearest(const std::vector<Range>& ranges, engine::Vector2 point, std::size_t& which) {
    which = ranges.size();
    if (ranges.empty()) {
        // Nothing to keep the view in yet: the centre goes where it is sent.
        return point;
    }
    engine::Vector2 best{};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        const engine::Vector2 at{ClampAxis(point.x, r.minX, r.maxX), ClampAxis(point.y, r.minY, r.maxY)};
        const float dx = at.x - point.x;
        const float dy = at.y - point.y;
        const float distance = dx * dx + dy * dy;
        // The first of equally near areas: the farm's land comes first.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
            which = i;
        }
    }
    return best;
}

// The areas are in world units and describe what the view may show, not where its centre may be;
// RangesForSize does that conversion. An island without bounds yields an empty list, which Nearest
// and PickRange read as no limit.
std::vector<engine::Bounds> CameraManager::Areas() const {
    switch (cameraLocation) {
        case CameraLocation::Base: {
            // The widest view the farm's zoom allows: its pieces along the
            // road leave no view of only sea, however far out it is zoomed.
            const float widest = isIgnoreMaxSize ? std::max(maxOrthographicSize(), orthographicSize())
                                                 : maxOrthographicSize();
            return TerrainManager::CameraAreas({2.f * widest * ScreenAspect(), 2.f * widest});
        }
        case CameraLocation::Island:
            if (const std::optional<engine::Bounds> area = IslandContainerBehaviour::GetAreaBounds()) {
                return {*area};
            }
            return {};
        case CameraLocation::Sanctuary: {
            const SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
            if (sanctuary != nullptr && sanctuary->borders) {
                return {*sanctuary->borders};
            }
            // Without a box of its own the island's map bounds the view.
            return {SanctuaryTerrainManager::AreaBounds()};
        }
    }
    return {};
}

std::vector<CameraManager::Range> CameraManager::RangesForSize(float size) const {
    std::vector<Range> ranges;
    // The orthographic size is half the view's height, so half its width is that size times the
    // aspect. An area 40 wide and 30 high from the origin, seen at size 10 and aspect 1.6, leaves
    // the centre x 16 to 24 and y 10 to 20. At size 15 the x bounds become 24 and 16, the crossed
    // case that ClampAxis settles at 20. Crossed bounds are therefore stored as they are.
    const float halfWidth = size * ScreenAspect();
    for (const engine::Bounds& area : Areas()) {
        const engine::Vector3 lo = area.min();
        const engine::Vector3 hi = area.max();
        ranges.push_back(Range{lo.x + halfWidth, hi.x - halfWidth, lo.y + size, hi.y - size});
    }
    return ranges;
}

// `m_Ranges` is a cache for the present zoom, screen shape and location. It has to be refreshed
// when one of these changes, or position() goes on clamping against the old area.
void CameraManager::CalculateCameraBounds() {
    m_Ranges = RangesForSize(orthographicSize());
    PickRange(m_Ranges, minX, maxX, minY, maxY);
}

void CameraManager::CalculateCameraBoundsForSize(float size, float& outMinX, float& outMaxX, float& outMinY,
                                                 float& outMaxY) const {
    PickRange(RangesForSize(size), outMinX, outMaxX, outMinY, outMaxY);
}

void CameraManager::PickRange(const std::vector<Range>& ranges, float& outMinX, float& outMaxX, float& outMinY,
                              float& outMaxY) const {
    // The choice of range follows where the camera stands now, not a target, so a caller about to
    // jump elsewhere may get the bounds of the area it is leaving.
    const engine::Vector3 here = position();
    std::size_t which = 0;
    Nearest(ranges, {here.x, here.y}, which);
    if (which >= ranges.size()) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        outMinX = outMinY = -inf;
        outMaxX = outMaxY = inf;
        return;
    }
    // The range of the area the camera is in.
    outMinX = ranges[which].minX;
    outMaxX = ranges[which].maxX;
    outMinY = ranges[which].minY;
    outMaxY = ranges[which].maxY;
}

// Clamps a target for the zoom the camera will have on arrival, which may allow more or less room
// than the present one. A size of 0 or less means no zoom change and uses the present ranges, and
// this is tested before `force`. `force` keeps x and y untouched, for places outside the area.
engine::Vector3 CameraManager::ClampPositionForOrthographicSize(engine::Vector3 point, float endSize,
                                                                bool force) {
    if (endSize <= 0.f) {
        return ClampPosition(point);
    }
    if (force) {
        return {point.x, point.y, offsetZ};
    }
    std::size_t which = 0;
    const engine::Vector2 at = Nearest(RangesForSize(endSize), {point.x, point.y}, which);
    return {at.x, at.y, offsetZ};
}

// Writes the transform directly instead of through position(), since that would clamp a forced
// point back inside. The fields minX to maxY are not refreshed here.
void CameraManager::SetPositionForOrthographicSize(engine::Vector3 point, bool force) {
    engine::Transform::Of(gameObject())
        ->SetPosition(ClampPositionForOrthographicSize(point, orthographicSize(), force));
}

// --- glides ---

void CameraManager::StopRoutineOf(CameraManager& self, engine::RoutineHandle& handle) {
    if (handle.IsValid()) {
        self.StopRoutine(handle);
        handle = {};
    }
}

// A glide no longer than the frame runs to its end inside StartRoutine, so
// its end has already emptied its slot (or a follow-up glide has filled it)
// before the handle comes back: only a glide still under way is kept.
void CameraManager::KeepRoutineIn(engine::RoutineHandle& slot, engine::RoutineHandle started) {
    if (engine::RoutineScheduler::IsRunning(started)) {
        slot = started;
    }
}

// Takes the present place as the previous one, so that a jump or a new glide is not measured as
// movement and does not carry on an earlier slide.
void CameraManager::ResetVelocity() {
    m_Velocity = {};
    m_PrevPosition = position();
}

// Stops glides where they are without calling `callback`; only OnEndMove does that. The arrival
// glides have slots of their own and are stopped just when the camera is at the sanctuary and the
// zoom limit is in force.
void CameraManager::StopMove() {
    StopRoutineOf(*this, m_MoveRoutine);
    // A zoom made of SetOrthographicSize steps leaves the ranges at its starting size until its
    // end. Cutting it short skips that end, so the ranges are brought up to date here, before the
    // handle that tells of the zoom is cleared.
    if (m_SizeRoutine.IsValid() && cameraLocation == CameraLocation::Sanctuary) {
        CalculateCameraBounds();
    }
    StopRoutineOf(*this, m_SizeRoutine);
    if (cameraLocation == CameraLocation::Sanctuary && !isIgnoreMaxSize) {
        CalculateCameraBounds();
        StopRoutineOf(*this, m_ArrivalMoveRoutine);
        StopRoutineOf(*this, m_ArrivalSizeRoutine);
    }
}

void CameraManager::OnEndMove() {
    StopMove();
    // The callback is taken out of the member before it runs, because it may start another glide,
    // which stores its own callback there. Clearing after the call would wipe out the new one.
    Callback done = std::move(callback);
    callback = {};
    if (done) {
        done();
    }
}

// Shared by the move methods, which have already stopped the old glide, stored `callback` and
// clamped `end`. Move and zoom get one common duration so that they finish together. An `endSize`
// of 0 means no zoom.
void CameraManager::StartMoveAlongLine(engine::Vector3 end, float endSize, float minDuration,
                                       float speedFactor, bool easeInOut, float afterDuration,
                                       float afterSpeedFactor, bool endAtOnce) {
    const engine::Vector3 start = position();
    const auto line = std::make_shared<Tween::Line>(start, end);
    const float length = line->distance;
    const float speed = speedMove > 0.f ? speedMove : 1.f;
    // For a length of 20, a `speedMove` of 10 and a factor of 0.5 the glide takes 4 seconds. If
    // `afterDuration` is 1 and `afterSpeedFactor` 1, then 4 exceeds 1 and the whole glide is
    // retimed to 2 seconds. A length of 4 takes 0.8 seconds and keeps its slow pace. A zoom that
    // needs longer at `speedSize`, or a larger `minDuration`, stretches the result afterwards.
    float duration = speedFactor > 0.f ? length / speed / speedFactor : 0.f;
    if (afterDuration > 0.f && afterDuration < duration && afterSpeedFactor > 0.f) {
        duration = length / speed / afterSpeedFactor;
    }
    if (endSize != 0.f && speedSize > 0.f) {
        duration = std::max(duration, std::fabs(orthographicSize() - endSize) / speedSize);
    }
    duration = std::max(duration, minDuration);

    // The callback runs here, before the calling method returns. This has to come ahead of the
    // zoom below, because OnEndMove goes through StopMove, which would stop a zoom already begun.
    if (length <= kMinGlideDistance && endAtOnce) {
        OnEndMove();
    }
    engine::Ref<CameraManager> self{this};
    // The zoom starts first so that, ending in the same frame, its last step
    // runs before the move's end stops it.
    if (endSize != 0.f) {
        const float startSize = orthographicSize();
        KeepRoutineIn(m_SizeRoutine, StartRoutine(Tween::Base(
            duration,
            [self, startSize, endSize](float k) {
                if (CameraManager* cam = self.Get()) {
                    // This setter recomputes the ranges at each step, so the move's step is
                    // clamped against the zoom of the same moment rather than that of the start.
                    cam->orthographicSize(engine::Mathf::LerpUnclamped(startSize, endSize, k));
                }
            },
            easyingSize,
            [self] {
                if (CameraManager* cam = self.Get()) {
                    cam->m_SizeRoutine = {};
                }
            })));
    }
    if (length > kMinGlideDistance) {
        // The farm's area is no rectangle: the straight way between two of
        // its points may cross the sea, so each step is kept inside. A glide
        // from a place set outside the area on purpose (the sanctuary's
        // arrival) runs as it is.
        const engine::Vector3 kept = ClampPosition(start);
        const bool clampSteps = std::fabs(kept.x - start.x) < 1e-4f && std::fabs(kept.y - start.y) < 1e-4f;
        KeepRoutineIn(m_MoveRoutine, StartRoutine(Tween::Base(
            duration,
            [self, line, clampSteps](float k) {
                CameraManager* cam = self.Get();
                if (cam == nullptr) {
                    return;
                }
                const engine::Vector3 point = line->Calculate(k);
                if (clampSteps) {
                    cam->position(point);
                } else {
                    engine::Transform::Of(cam->gameObject())->SetPosition(point);
                }
            },
            easeInOut ? easyingMoveInOut : easyingMove, [self] {
                if (CameraManager* cam = self.Get()) {
                    // The slot is emptied first so that StopMove inside OnEndMove does not try to
                    // stop the routine that is just ending, and so that a glide started by the
                    // callback finds the slot free.
                    cam->m_MoveRoutine = {};
                    cam->OnEndMove();
                }
            })));
    }
}

// The order matters: emitting OnCameraChanged stops the old glide while its own callback is still
// stored, so the old glide can no longer end and call the new one. A replaced glide's callback is
// overwritten without being called.
void CameraManager::StartMove(engine::Vector3 target, Callback onEnd, float endSize, float minDuration,
                              float speedFactor, bool easeInOut, float afterDuration,
                              float afterSpeedFactor) {
    ResetVelocity();
    OnCameraChanged.Emit();
    callback = std::move(onEnd);
    StartMoveAlongLine(ClampPosition(target), endSize, minDuration, speedFactor, easeInOut, afterDuration,
                       afterSpeedFactor, true);
}

void CameraManager::StartMove(engine::GameObject& mapObject, Callback onEnd, float endSize, float minDuration,
                              float speedFactor, bool easeInOut) {
    engine::Vector3 target = engine::Transform::Of(mapObject)->position();
    if (const auto* sprite = mapObject.GetComponentInChildren<engine::SpriteRenderer>()) {
        // The centre of the picture is what the player looks at, and it may lie well away from the
        // object's own origin, which serves only when there is no sprite. The -1 passed on below
        // switches off the retiming of long glides.
        target = sprite->bounds().center;
    }
    StartMove(target, std::move(onEnd), endSize, minDuration, speedFactor, easeInOut, -1.f, 1.f);
}

void CameraManager::StartMoveAfterProductionWindow(engine::Vector3 target, Callback onEnd, float endSize,
                                                   float minDuration, float speedFactor, bool easeInOut,
                                                   float afterDuration, float afterSpeedFactor) {
    ResetVelocity();
    OnCameraChanged.Emit();
    callback = std::move(onEnd);
    // The end point is clamped for the zoom at the end, since a point allowed at the present size
    // may be out of range there, or the other way round.
    const engine::Vector3 end =
        endSize != 0.f ? ClampPositionForOrthographicSize(target, endSize, false) : ClampPosition(target);
    // With a zoom to run the glide ends with it, not at once.
    StartMoveAlongLine(end, endSize, minDuration, speedFactor, easeInOut, afterDuration, afterSpeedFactor,
                       endSize == 0.f);
}

// Nudges the camera part of the way to a target whose screen point lies near the edge. On a 1000
// by 800 screen with a coefficient of 1, x from 100 to 900 and y from 200 to 600 count as near
// enough. In that case nothing happens: a running glide goes on and `onEnd` is not called.
void CameraManager::BringCloser(engine::Vector3 target, engine::Vector3 screenPoint, float bottomCoefficient,
                                Callback onEnd, float endSize, float minDuration, float speedFactor,
                                bool easeInOut, float afterDuration, float afterSpeedFactor) {
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    const bool outX = !(screenPoint.x > sw * 0.1f && screenPoint.x < sw * 0.9f);
    const bool outY = !(screenPoint.y > sh * 0.25f * bottomCoefficient && screenPoint.y < sh * 0.75f);
    if (!outX && !outY) {
        return;
    }
    ResetVelocity();
    OnCameraChanged.Emit();
    callback = std::move(onEnd);
    const engine::Vector3 here = position();
    // The share of the vertical distance to cover. On a screen 800 high, a target 10 units below
    // the centre with a coefficient of 1.2 doubles 0.52 to 1.04, so the camera goes 10.4 units
    // down before clamping. Horizontally the share is a fixed quarter, and an axis already inside
    // its zone does not move.
    float f = sh >= 1000.f ? 0.42f : 0.52f;
    if (bottomCoefficient > 1.1f && target.y < here.y) {
        f *= 2.f;
    }
    engine::Vector3 centre = here;
    if (outX) {
        centre.x = here.x + (target.x - here.x) * 0.25f;
    }
    if (outY) {
        centre.y = here.y + f * (target.y - here.y);
    }
    StartMoveAlongLine(ClampPosition(centre), endSize, minDuration, speedFactor, easeInOut, afterDuration,
                       afterSpeedFactor, true);
}

void CameraManager::BringCloserTarget(engine::Vector3 target, Callback onEnd, float endSize,
                                      float minDuration, float speedFactor, bool easeInOut,
                                      float afterDuration, float afterSpeedFactor) {
    engine::Camera* cam = camera();
    if (cam == nullptr) {
        return;
    }
    BringCloser(target, cam->WorldToScreenPoint(target), 1.f, std::move(onEnd), endSize, minDuration,
                speedFactor, easeInOut, afterDuration, afterSpeedFactor);
}

void CameraManager::BringCloserWorld(engine::Vector3 target, float bottomCoefficient, Callback onEnd,
                                     float endSize, float minDuration, float speedFactor, bool easeInOut,
                                     float afterDuration, float afterSpeedFactor) {
    // The pointer's place on the screen, not the target's, decides here whether the camera has to
    // move.
    BringCloser(target, GetPointerPosition(), bottomCoefficient, std::move(onEnd), endSize, minDuration,
                speedFactor, easeInOut, afterDuration, afterSpeedFactor);
}

// Zooms about the present centre without moving it. The steps skip the recalculation, and the last
// one sets the exact end size and refreshes the ranges. `onEnd` travels with the routine rather
// than in `callback`, so it does not get mixed up with a move's callback, and with an `endSize` of
// 0 it is called at once.
void CameraManager::StartSize(Callback onEnd, float endSize, float minDuration, float sizeSpeed) {
    ResetVelocity();
    OnCameraChanged.Emit();
    if (endSize == 0.f) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    const float speed = sizeSpeed > 0.f ? sizeSpeed : (speedSize > 0.f ? speedSize : 1.f);
    const float startSize = orthographicSize();
    const float duration = std::max(minDuration, std::fabs(startSize - endSize) / speed);
    engine::Ref<CameraManager> self{this};
    KeepRoutineIn(m_SizeRoutine, StartRoutine(Tween::Base(
        duration,
        [self, startSize, endSize](float k) {
            if (CameraManager* c = self.Get()) {
                c->SetOrthographicSize(engine::Mathf::LerpUnclamped(startSize, endSize, k), false);
            }
        },
        easyingSize,
        [self, endSize, done = std::move(onEnd)] {
            if (CameraManager* c = self.Get()) {
                c->m_SizeRoutine = {};
                c->SetOrthographicSize(endSize, true);
                if (done) {
                    done();
                }
            }
        })));
}

void CameraManager::StartMoveAndSizeAfterVisit(bool isTutorial, Callback onEnd, float endSize,
                                               float minDuration, float speedFactor, bool easeInOut,
                                               float afterDuration, float afterSpeedFactor, float sizeSpeed) {
    ResetVelocity();
    OnCameraChanged.Emit();
    callback = std::move(onEnd);
    const engine::Vector3 target = GetStartPositionSanctuary(endSize);
    if (!isTutorial) {
        // The size comes first because it refreshes the ranges that position() clamps against.
        // OnEndMove then delivers the callback within this call, as there is no glide to wait for.
        SetOrthographicSize(endSize, true);
        position(target);
        OnEndMove();
        return;
    }
    // The arrival's own glides: a pan or a new glide does not cut them short
    // while the zoom limit is lifted for the arrival. With a zoom the arrival
    // is over when the zoom is, so the move's end calls nothing back.
    Callback afterZoom;
    if (endSize != 0.f) {
        afterZoom = std::move(callback);
        callback = {};
    }
    StartMoveAlongLine(ClampPosition(target), 0.f, minDuration, speedFactor, easeInOut, afterDuration,
                       afterSpeedFactor, true);
    // Moving the handle to the arrival slot takes it out of reach of the unconditional stop in
    // StopMove. If the distance was too short for a glide, the slot simply receives an empty
    // handle.
    m_ArrivalMoveRoutine = m_MoveRoutine;
    m_MoveRoutine = {};
    if (endSize != 0.f) {
        const float speed = sizeSpeed > 0.f ? sizeSpeed : (speedSize > 0.f ? speedSize : 1.f);
        const float startSize = orthographicSize();
        const float duration = std::max(minDuration, std::fabs(startSize - endSize) / speed);
        engine::Ref<CameraManager> self{this};
        KeepRoutineIn(m_ArrivalSizeRoutine, StartRoutine(Tween::Base(
            duration,
            [self, startSize, endSize](float k) {
                if (CameraManager* c = self.Get()) {
                    c->SetOrthographicSize(engine::Mathf::LerpUnclamped(startSize, endSize, k), false);
                }
            },
            easyingSize,
            [self, endSize, done = std::move(afterZoom)] {
                if (CameraManager* c = self.Get()) {
                    c->m_ArrivalSizeRoutine = {};
                    c->SetOrthographicSize(endSize, true);
                    if (done) {
                        done();
                    }
                }
            })));
    }
}

// --- locations ---

void CameraManager::Initialize() {
    // Zoom before position, since the ranges for the start point come from the zoom. The
    // subscription to OnCameraChanged is what makes a new glide replace the old one. If there is
    // no UIManager at this moment, showing a window will not stop glides.
    orthographicSize(minOrthographicSize());
    position({START_POSITION.x, START_POSITION.y, offsetZ});
    m_StopOnCameraChanged = OnCameraChanged.Subscribe([this] { StopMove(); });
    if (UIManager* ui = UIManager::Singleton()) {
        m_StopOnWindowShown = ui->OnShow.Subscribe([this] { StopMove(); });
    }
}

void CameraManager::SetToStartPosition() {
    position({START_POSITION.x, START_POSITION.y, offsetZ});
}

void CameraManager::SetToVirtualNeighborMapPosition() {
    position({positionOnKevinMap.x, positionOnKevinMap.y, offsetZ});
}

void CameraManager::SetIslandPosition() {
    // A glide or a slide begun on the farm writes farm coordinates: it must
    // not go on at the island, nor one begun there at home.
    StopMove();
    ResetVelocity();
    // The farm position and zoom must both be read before the calls that set the island's zoom,
    // because that setter also clamps the camera into the island's area and would overwrite them.
    const engine::Vector3 leftFrom = position();
    lastSavedFarmPosition = engine::Vector2{leftFrom.x, leftFrom.y};
    cameraLocation = CameraLocation::Island;
    lastSavedFarmOrthographicSize = orthographicSize();
    // Asks for the general maximum, but the location is already Island, so the setter cuts it to
    // the island's ceiling: 15 becomes 13.5.
    orthographicSize(maxOrthographicSize());
    position({ON_ISLAND_POSITION.x, ON_ISLAND_POSITION.y, offsetZ});
    // Called a second time because the jump itself has moved the camera; the previous position
    // must be the one on the island.
    ResetVelocity();
}

void CameraManager::ReturnFromIsland() {
    StopMove();
    // The location changes before zoom and position are restored, so that both are limited by the
    // farm's rules. The saved position serves one return and is then dropped; without one the
    // fixed return point is used.
    cameraLocation = CameraLocation::Base;
    orthographicSize(lastSavedFarmOrthographicSize);
    const engine::Vector2 back = lastSavedFarmPosition.value_or(RETURN_FROM_ISLAND_POSITION);
    lastSavedFarmPosition.reset();
    position({back.x, back.y, offsetZ});
    ResetVelocity();
    OnReturnFromIslandActions.Emit();
    // These actions are for a single return: they run once the camera is back in place and are
    // then cleared.
    OnReturnFromIslandActions.Clear();
}

void CameraManager::SetSanctuaryPosition() {
    StopMove();
    ResetVelocity();
    cameraLocation = CameraLocation::Sanctuary;
    lastSavedFarmOrthographicSize = orthographicSize();
    // Lifts the ceiling to 100 while the arrival view is set up, so the sanctuary's own maximum is
    // not cut to the general one. The tutorial view is placed with `force` and may lie outside the
    // area; the ordinary one is clamped. The flag goes back at the end, or later zooms would stay
    // unlimited.
    isIgnoreMaxSize = true;
    if (TutorialManager::currentTutorialType() ==
        TutorialManager::TutorialType::WildSanctuaryUnlockTutorial) {
        SetOrthographicSize(maxOrthographicSizeSanctuary(), true);
        SetPositionForOrthographicSize({ON_SANCTUARY_POSITION.x, ON_SANCTUARY_POSITION.y, offsetZ}, true);
    } else {
        const float size = minOrthographicSize();
        SetOrthographicSize(size, true);
        SetPositionForOrthographicSize(GetStartPositionSanctuary(size), false);
    }
    isIgnoreMaxSize = false;
}

void CameraManager::ReturnFromSanctuary() {
    // The flag has to be cleared before StopMove, and the location changed after it: StopMove ends
    // the arrival glides only at the sanctuary with the limit in force. Otherwise they would go on
    // moving the camera on the farm.
    isIgnoreMaxSize = false;
    StopMove();
    ResetVelocity();
    cameraLocation = CameraLocation::Base;
    orthographicSize(lastSavedFarmOrthographicSize);
    const engine::Vector2 to = TutorialManager::isWaitReturnFromSanctuaryAtTutorial
                                   ? RETURN_FROM_SANCTUARY_PINECONE_POSITION
                                   : RETURN_FROM_SANCTUARY_POSITION;
    position({to.x, to.y, offsetZ});
    OnReturnFromSanctuaryActions.Emit();
    OnReturnFromSanctuaryActions.Clear();
}

// Finds the centre at which the pivot point of the map appears at the pivot pixel of the screen.
// At size 9 and height 900 one pixel is 0.02 units. On a screen 1600 wide, a pivot pixel at x 200
// is 600 pixels left of the middle, so the centre lies 12 units right of the map pivot. The z
// worked out here is replaced by `offsetZ` in the clamp.
engine::Vector3 CameraManager::GetStartPositionSanctuary(float endSize) {
    const int sw = engine::Screen::width();
    const int sh = engine::Screen::height();
    const float u = sh > 0 ? 2.f * endSize / static_cast<float>(sh) : 0.f;
    const engine::Vector3 point{ON_SANCTUARY_POSITION_PIVOT_MAP.x - u * ON_SANCTUARY_POSITION_PIVOT_SCREEN.x +
                                    u * static_cast<float>(sw / 2),
                                ON_SANCTUARY_POSITION_PIVOT_MAP.y - u * ON_SANCTUARY_POSITION_PIVOT_SCREEN.y +
                                    u * static_cast<float>(sh / 2),
                                -100.f * u};
    return ClampPositionForOrthographicSize(point, endSize, false);
}

int CameraManager::Settings::ToPixels(float centimetres) {
    float dpi = engine::Screen::dpi();
    if (dpi <= 0.0f) {
        // A screen that reports no density is taken as a plain desktop one,
        // scaled as the interface is: a density of 1 would make every
        // finger's slip of two pixels a drag.
        constexpr float kUnreportedDpi = 96.0f;
        const UIManager* ui = UIManager::Singleton();
        const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
        const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        dpi = kUnreportedDpi * scale;
    }
    // Rounded up, so a positive distance never becomes 0 pixels: 0.5 cm at 96 dots per inch is
    // 18.9, giving 19.
    return static_cast<int>(std::ceil(centimetres / 2.54f * dpi));
}

// --- the map's pointer input ---

void CameraManager::Update() {
    const MainManager* main = MainManager::Singleton();
    if (main == nullptr || !main->isInited) {
        return;
    }
    // The helper is built anew each frame, so what has to last from press to release belongs in
    // this class's fields. Input is ignored until the game has finished initializing.
    MapPointerInput{*this}.Update();
}

// Only the first accepted touch can begin a press, and only while no finger is held; a second
// finger laid down during a hold is not a new press.
bool CameraManager::isPointerDownNow() const {
    return !isPointerHoldNow() && !currentFrameTouches.empty() &&
           currentFrameTouches.front().phase == engine::TouchPhase::Began;
}

// An empty touch list also ends a hold, which covers a finger that vanished without an Ended or
// Canceled phase being seen.
bool CameraManager::isPointerUpNow() const {
    return isPointerHoldNow() &&
           (m_Touch.phase == engine::TouchPhase::Ended || m_Touch.phase == engine::TouchPhase::Canceled ||
            currentFrameTouches.empty());
}

// When the held finger is not among this frame's touches, the last stored touch is returned, so
// callers still have a position and phase to work with at release.
engine::Touch CameraManager::GetTouch() const {
    for (const engine::Touch& touch : currentFrameTouches) {
        if (touch.fingerId == m_FingerId) {
            return touch;
        }
    }
    return m_Touch;
}

void CameraManager::InitTouches() {
    currentFrameTouches.clear();
    const UIManager* ui = UIManager::Singleton();
    for (const engine::Touch& touch : engine::Input::touches()) {
        // Touches on the blocked panel are left out, so the press and release tests do not see
        // them. If a held finger slides onto it and no other touch remains, the list is empty and
        // the hold counts as released.
        if (ui == nullptr || !MapPointerInput::IsOnSafeAreaBlockPanel(*ui, touch.position)) {
            currentFrameTouches.push_back(touch);
        }
    }
}

bool CameraManager::IsOverUI(engine::Vector3 screenPoint) const {
    // A press on the tools' blocker belongs to the object being edited on the map, so it is
    // reported as not over the interface. This must precede the raycast, which could otherwise
    // find an interface element under the finger. A drag of the radial menu counts as interface
    // wherever the finger is.
    if (const ToolsUIBehaviour* tools = MapPointerInput::ToolsPanel()) {
        if (const RaycastBlockerUIBehaviour* blocker = tools->raycastBlockerUIBehaviour.Get();
            blocker != nullptr && blocker->isPointerDown) {
            return false;
        }
    }
    if (RadialUIBehaviour::isDraging()) {
        return true;
    }
    return engine::EventSystem::RaycastTop(engine::Vector2{screenPoint.x, screenPoint.y}) != nullptr;
}

engine::GameObject* CameraManager::hitGameObject() const {
    const engine::Collider2D* first = hits.empty() ? nullptr : hits.front().Get();
    return first != nullptr ? MapPointerInput::ClickObjectOf(first->gameObject()) : nullptr;
}

engine::GameObject* CameraManager::dragGameObject() const {
    engine::GameObject* hit = hitGameObject();
    return hit != nullptr && !MapPointerInput::IsNeverDragged(*hit) ? hit : nullptr;
}

bool CameraManager::IsHitGameObjectContains(const engine::GameObject* object) const {
    // Needed for the last line of the method: with no hits hitGameObject() is null as well, and a
    // null object would seem to be hit.
    if (object == nullptr) {
        return false;
    }
    for (const engine::Ref<engine::Collider2D>& hit : hits) {
        for (const engine::GameObject* at = hit ? &hit->gameObject() : nullptr; at != nullptr; at = at->parent()) {
            if (at == object) {
                return true;
            }
        }
    }
    return hitGameObject() == object;
}

MapObjectBehaviour* CameraManager::GetMapObjectFromClickObject(engine::GameObject* object) const {
    return object != nullptr ? MapPointerInput::MapObjectAbove(*object) : nullptr;
}

void CameraManager::isClick(bool value) {
    // Listeners run before `m_IsClick` changes, so they still read the old value. Over the
    // interface or in a tutorial the event is withheld, but the flag is set all the same.
    if (value && !isPointerOverUI && !TutorialManager::m_IsTutorial()) {
        OnClick.Emit();
    }
    m_IsClick = value;
}

void CameraManager::slice(HudUIBehaviour::Slice value) {
    m_Slice = value;
    if (value == HudUIBehaviour::Slice::None) {
        // Emitted before the tag is cleared, so listeners can still read which slice has ended.
        // There is no check for a change: PointerUpHandler sets None at each release, and the
        // event fires even if no slice was under way.
        OnSliceEnded.Emit();
        sliceTag.reset();
    }
}

void CameraManager::CheckPointerDownDrag() {
    OnDown.Emit();
    const MapObjectsManager* objects = MapObjectsManager::Singleton();
    const ToolsUIBehaviour* tools = MapPointerInput::ToolsPanel();
    // Editing means that an object is being newly placed or moved. Outside editing, a press only
    // remembers what could be dragged later and leaves `drag` as it is.
    const bool editing = objects != nullptr && (objects->newMapObjectBehaviour() != nullptr ||
                                                objects->movingMapObjectBehaviour() != nullptr);
    engine::GameObject* toolsObject = nullptr;
    bool blockerPressed = false;
    if (tools != nullptr) {
        if (MapObjectBehaviour* shown = tools->mapObjectBehaviour()) {
            toolsObject = &shown->gameObject();
        }
        blockerPressed = tools->raycastBlockerUIBehaviour && tools->raycastBlockerUIBehaviour->isPointerDown;
    }
    // A press on the object being placed or moved (or on its blocker) takes
    // it along at once, without the long press.
    if (editing && (blockerPressed || IsHitGameObjectContains(toolsObject))) {
        drag = Drag::MapObject;
        m_DownDragGameObject = toolsObject;
    } else {
        m_DownDragGameObject = dragGameObject();
    }
}

void CameraManager::SelectBaseMapObjectBehaviour() {
    // The old selection is left first, so its OnTouchExit comes before the next OnTouchEnter. A
    // press that began over the interface therefore ends with nothing selected.
    DeselectBaseMapObjectBehaviour();
    if (m_DownOverUI) {
        return;
    }
    engine::GameObject* candidate = m_DownDragGameObject.Get();
    if (candidate == nullptr) {
        candidate = hitGameObject();
    }
    BaseMapObjectBehaviour* found = MapPointerInput::HighlightOf(candidate);
    selectedBaseMapObjectBehaviour = found;
    if (found != nullptr) {
        found->OnTouchEnter();
    }
}

void CameraManager::DeselectBaseMapObjectBehaviour() {
    if (BaseMapObjectBehaviour* selected = selectedBaseMapObjectBehaviour.Get()) {
        selected->OnTouchExit();
    }
    selectedBaseMapObjectBehaviour.Reset();
}

// Finishes a press. The click test and the centring of a dropped object read `drag`, `m_Slice` and
// `m_DownOverUI`, so they have to come before the resets. OnUp is emitted last, when listeners
// find the state already cleared.
void CameraManager::PointerUpHandler() {
    MapPointerInput::HideMoveArrow();
    if (!m_DownOverUI && m_Slice == HudUIBehaviour::Slice::None && m_Touch.phase != engine::TouchPhase::Canceled &&
        drag == Drag::None) {
        isClick(true);
    }
    m_UpPosition = pointerPosition();
    ToolsUIBehaviour* tools = MapPointerInput::ToolsPanel();
    if (MapObjectBehaviour* placed = tools != nullptr ? tools->mapObjectBehaviour() : nullptr;
        placed != nullptr && drag == Drag::MapObject) {
        const engine::Vector3 at = engine::Transform::Of(placed->gameObject())->position();
        // Aims 3 units above the object's origin and moves only if that point is near the screen's
        // edge.
        BringCloserTarget({at.x, at.y + 3.f, at.z}, {}, 0.f, 0.5f, 0.5f, true, 1.f, 1.f);
    }
    drag = Drag::None;
    slice(HudUIBehaviour::Slice::None);
    m_DownOverUI = false;
    m_FingerId = DEFAULT_FINGER_ID;
    const MapObjectsManager* objects = MapObjectsManager::Singleton();
    // While a new object is still being placed, the HUD keeps its selected item, since a release
    // is only one step of the placement.
    if (objects == nullptr || objects->newMapObjectBehaviour() == nullptr) {
        if (HudUIBehaviour* hud = MapPointerInput::Hud()) {
            hud->selectedNameId(std::nullopt);
        }
    }
    DeselectBaseMapObjectBehaviour();
    isPointerUpFrame = true;
    if (tools != nullptr && tools->raycastBlockerUIBehaviour) {
        tools->raycastBlockerUIBehaviour->isPointerDown = false;
    }
    OnUp.Emit();
}

void CameraManager::OnDragCamera(engine::Vector2 delta) {
    const int height = engine::Screen::height();
    if (height <= 0) {
        return;
    }
    // One screen height spans twice the zoom in world units: the ground
    // stays under the finger.
    const float k = sensitivityCorrector * orthographicSize() / static_cast<float>(height) * 2.f;
    m_DestPosition.x -= delta.x * k;
    m_DestPosition.y -= delta.y * k;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    constexpr float noLimit = std::numeric_limits<float>::infinity();
    m_CurrentPosition.x = engine::Mathf::SmoothDamp(m_CurrentPosition.x, m_DestPosition.x, m_DragVelocity.x,
                                                    cameraSmoothDragTime, noLimit, dt);
    m_CurrentPosition.y = engine::Mathf::SmoothDamp(m_CurrentPosition.y, m_DestPosition.y, m_DragVelocity.y,
                                                    cameraSmoothDragTime, noLimit, dt);
    position(m_CurrentPosition);
}

// Has to run before a new drag: the destination and smoothed position must start where the camera
// stands now, or the first step would pull it toward the place where the previous drag ended.
void CameraManager::ResetDragParams() {
    m_DragVelocity = {};
    m_DestPosition = position();
    m_CurrentPosition = m_DestPosition;
}
