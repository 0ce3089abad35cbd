/*
 * Places the tutorial's pointer beside a window element or a map object, moves it along with that
 * target and switches it off after a set number of bounces. ShowUI and ShowMap reduce their target
 * to a screen point and a distance for Show, which resets the old state, places the pointer and
 * starts the count, at once or after a delayed fade-in. The target is recorded only after Show,
 * because Show's reset forgets it. The fade, the count and the gliding hand are separate routines,
 * and Hide stops all three.
 */
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

// The order must match Side, whose number is the index: Side::Top is 2 and gives {0, 1, 0}.
const std::array<engine::Vector3, 4> TutorialArrowUIBehaviour::DIRECTIONS{
    engine::Vector3{-1.0f, 0.0f, 0.0f}, engine::Vector3{1.0f, 0.0f, 0.0f}, engine::Vector3{0.0f, 1.0f, 0.0f},
    engine::Vector3{0.0f, -1.0f, 0.0f}};

namespace {

// Dereferences without a check, so the object must have a transform.
engine::Transform& TransformOf(engine::GameObject& object) { return *engine::Transform::Of(object); }

// Guards the array lookups against a number cast to Side. For an unknown side, Angle gives 0 and
// Direction a zero vector, so the pointer stands unturned with no shift along any side.
bool IsKnown(TutorialArrowUIBehaviour::Side side) {
    const int i = static_cast<int>(side);
    return i >= 0 && i < 4;
}

bool IsAnimalTag(const engine::GameObject& object) {
    return object.CompareTag("Animal") || object.CompareTag("RareAnimal");
}

// The drawing a map object is seen by: its animated skeleton while that one
// shows, else its picture.
const engine::Renderer* DrawingOf(const engine::GameObject& target, const BaseMapObjectBehaviour* mapObject) {
    if (const engine::SkeletonAnimation* skeleton = target.GetComponentInChildren<engine::SkeletonAnimation>(false);
        skeleton != nullptr && skeleton->gameObject().activeSelf()) {
        // A skeleton without a renderer of its own falls through to the picture.
        if (const engine::Renderer* drawn = skeleton->gameObject().GetComponent<engine::Renderer>()) {
            return drawn;
        }
    }
    if (mapObject != nullptr && mapObject->spriteRenderer) {
        return mapObject->spriteRenderer.Get();
    }
    // Accepts a switched-off sprite too and may still give null, which ShowMap answers with empty
    // bounds at the object's position.
    return target.GetComponentInChildren<engine::SpriteRenderer>(true);
}

}  // namespace

float TutorialArrowUIBehaviour::Angle(Side side) {
    return IsKnown(side) ? ANGLES[static_cast<std::size_t>(side)] : 0.0f;
}

engine::Vector3 TutorialArrowUIBehaviour::Direction(Side side) {
    return IsKnown(side) ? DIRECTIONS[static_cast<std::size_t>(side)] : engine::Vector3{};
}

bool TutorialArrowUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void TutorialArrowUIBehaviour::isActive(bool value) { gameObject().SetActive(value); }

void TutorialArrowUIBehaviour::alpha(float value) {
    const float a = std::clamp(value, 0.0f, 1.0f);
    Tween::Alpha(arrowImage.Get(), a);
    Tween::Alpha(handImage.Get(), a);
}

// May give null; ShowMap then uses the world point unprojected, and TargetAnchor reports no
// anchor.
engine::Camera* TutorialArrowUIBehaviour::MapCamera() {
    if (engine::Camera* main = engine::Camera::main()) {
        return main;
    }
    CameraManager* cameras = CameraManager::Singleton();
    return cameras != nullptr ? cameras->camera() : nullptr;
}

float TutorialArrowUIBehaviour::CanvasScale() {
    const UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    // A scale of 1 without a canvas leaves distances unchanged and keeps ShowUI's division by the
    // scale valid.
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

// The result is in the rectangle's own units, so Show multiplies it by the canvas scale. With a
// centred pivot, an unturned 80 by 120 rectangle gives -40 along x for Left and 60 along y for
// Top.
engine::Vector3 TutorialArrowUIBehaviour::GetOffset(const engine::RectTransform& rect, Side side) {
    const engine::Vector2 size = MainManager::GetSize(rect);
    const engine::Vector2 pivot = rect.pivot();
    float z = std::fmod(rect.eulerAngles().z, 360.0f);
    // fmod keeps the sign of its input, so -90 has to become 270 before the range tests below.
    if (z < 0.0f) {
        z += 360.0f;
    }
    // A rectangle turned a quarter lies across: its height runs sideways.
    const bool across = (z > 45.0f && z < 135.0f) || (z > 225.0f && z < 315.0f);
    const float horizontal = across ? size.y : size.x;
    const float vertical = across ? size.x : size.y;
    switch (side) {
        case Side::Left:
            return {-horizontal * pivot.x, 0.0f, 0.0f};
        case Side::Right:
            return {horizontal * (1.0f - pivot.x), 0.0f, 0.0f};
        case Side::Top:
            return {0.0f, vertical * (1.0f - pivot.y), 0.0f};
        case Side::Bottom:
            return {0.0f, -vertical * pivot.y, 0.0f};
    }
    return {};
}

// Works in world units and leaves the scaling to ShowMap, which multiplies the result to choose
// how near the edge the point lies.
engine::Vector3 TutorialArrowUIBehaviour::GetOffset(const engine::Bounds& bounds, Side side) {
    const engine::Vector3 extents = bounds.size * 0.5f;
    switch (side) {
        case Side::Left:
        case Side::Right:
            return Direction(side) * (extents.x * 0.5f);
        case Side::Top:
        case Side::Bottom:
            return Direction(side) * (extents.y * 0.5f);
    }
    return {};
}

// Runs from Show, so the UI and camera managers must exist by the first show for their events to
// hide the pointer; later calls return at once.
void TutorialArrowUIBehaviour::Initialize() {
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    if (engine::Image* hand = handImage.Get()) {
        // Must be read before Show first turns the pointer, or the hand's resting angle would
        // include that side's turn.
        m_HandDefaultAngle = TransformOf(hand->gameObject()).eulerAngles();
    }
    // A clip that was assigned beforehand is kept; the search only fills an empty reference.
    if (!m_ArrowAnimation && arrowImage) {
        m_ArrowAnimation = arrowImage->gameObject().GetComponentInChildren<engine::Animation>(true);
    }
    if (!m_HandAnimation && handImage) {
        m_HandAnimation = handImage->gameObject().GetComponentInChildren<engine::Animation>(true);
    }
    const engine::Ref<TutorialArrowUIBehaviour> self(this);
    // The handler looks the pointer up again on each event, so an event raised after the pointer
    // is gone does nothing.
    const auto hide = [self] {
        if (TutorialArrowUIBehaviour* pointer = self.Get()) {
            pointer->Hide();
        }
    };
    if (UIManager* ui = UIManager::Singleton()) {
        m_Subscriptions.push_back(ui->OnShow.Subscribe(hide));
    }
    if (CameraManager* camera = CameraManager::Singleton()) {
        m_Subscriptions.push_back(camera->OnCameraChanged.Subscribe(hide));
        // Raised only for taps outside the interface while no tutorial runs.
        m_Subscriptions.push_back(camera->OnClick.Subscribe(hide));
    }
}

void TutorialArrowUIBehaviour::OnDestroy() { m_Subscriptions.clear(); }

void TutorialArrowUIBehaviour::Hide() {
    StopRoutine(m_TransitionAlphaRoutine);
    StopRoutine(m_TransitionRoutine);
    StopRoutine(m_HandSpecialRoutine);
    m_TransitionAlphaRoutine = {};
    m_TransitionRoutine = {};
    m_HandSpecialRoutine = {};
    // A count whose fade-in was cut short has not started yet; dropping it leaves StartTransition
    // nothing to launch.
    m_PendingTransition.reset();
    isActive(false);
    // Hiding in the middle of a fade would otherwise leave the arrow and the hand half
    // transparent.
    alpha(1.0f);
    target = nullptr;
    // Without an anchor LateUpdate returns at once, so a hidden pointer follows nothing.
    m_LastAnchor.reset();
}

void TutorialArrowUIBehaviour::Show(engine::Vector3 position, float offset, Side side, int repeats, Pointer pointer,
                                    float delay) {
    // Initialize comes first because it reads the hand's angle, which the turn below would change.
    Initialize();
    Hide();
    // The pictures come with the start content, after the HUD was built; an
    // image that shows its picture already keeps it.
    BuiltInLook::SetIcon(arrowImage.Get(), ARROW_PICTURE);
    BuiltInLook::SetIcon(handImage.Get(), HAND_PICTURE);
    BuiltInLook::SetIcon(handSpecialImage.Get(), HAND_PICTURE);
    const float scale = CanvasScale();
    engine::Transform& own = TransformOf(gameObject());
    own.SetEulerAngles({0.0f, 0.0f, Angle(side)});
    // The position is taken as screen units and only the offset is scaled: from x = 500 on
    // Side::Left, an offset of 30 at scale 2 gives x = 440.
    own.SetPosition(position + Direction(side) * (offset * scale));
    if (pointer == Pointer::Arrow) {
        // The arrow's tip, not its centre, stands at the distance.
        if (const engine::Image* arrow = arrowImage.Get()) {
            if (const engine::RectTransform* rect = engine::RectTransform::Find(arrow->gameObject())) {
                // Relies on the turn made above, since GetOffset reads the arrow's angle. On
                // Side::Left that is 90 degrees if the arrow adds no turn of its own, so the
                // height of an 80 by 120 arrow with a centred pivot counts sideways and moves it
                // 60 units left, times the scale.
                own.SetPosition(own.position() + GetOffset(*rect, side) * scale);
            }
        }
    }
    // Has to precede the glide and the clips, which both check that their objects are active and
    // would not start otherwise.
    isActive(true);
    if (engine::Image* arrow = arrowImage.Get()) {
        arrow->gameObject().SetActive(pointer == Pointer::Arrow);
    }
    if (engine::Image* hand = handImage.Get()) {
        hand->gameObject().SetActive(pointer == Pointer::Hand);
    }
    if (engine::Image* glide = handSpecialImage.Get()) {
        glide->gameObject().SetActive(pointer == Pointer::HandSpecial);
    }
    if (pointer == Pointer::HandSpecial) {
        // The glide runs between these two points, whatever position Show was given.
        handSpecialImageAnimationPath = std::make_shared<const Tween::Line>(handSpecialStartPos, handSpecialEndPos);
        HandSpecialStartAnimation();
    }
    for (engine::Image* hand : {handImage.Get(), handSpecialImage.Get()}) {
        if (hand != nullptr) {
            // Done after the pointer itself was turned, as that turn would otherwise carry over to
            // the hands.
            TransformOf(hand->gameObject()).SetEulerAngles(m_HandDefaultAngle);
        }
    }
    for (engine::Animation* clip : {m_ArrowAnimation.Get(), m_HandAnimation.Get()}) {
        // Only the clip under the picture just switched on passes this test, so the other one
        // stays still.
        if (clip != nullptr && clip->gameObject().activeInHierarchy()) {
            clip->Play();
        }
    }
    // Kept back instead of started, so that the delay and the fade-in use up none of the repeats.
    m_PendingTransition.emplace(Transition(repeats, pointer));
    if (delay > 0.0f) {
        // The pointer is already active during the delay but cannot be seen.
        alpha(0.0f);
        const engine::Ref<TutorialArrowUIBehaviour> self(this);
        m_TransitionAlphaRoutine = StartRoutine(TransitionAlpha(
            FADE_IN_SECONDS, delay,
            [self] {
                if (TutorialArrowUIBehaviour* pointer = self.Get()) {
                    // The fade's handle is emptied before the count starts, so isFadingIn and
                    // isCounting are not true together.
                    pointer->m_TransitionAlphaRoutine = {};
                    pointer->StartTransition();
                }
            },
            std::nullopt, 0.0f, {}));
    } else {
        alpha(1.0f);
        StartTransition();
    }
}

void TutorialArrowUIBehaviour::StartTransition() {
    if (!m_PendingTransition) {
        return;
    }
    engine::Routine count = std::move(*m_PendingTransition);
    // Moving the routine out leaves the optional engaged, so it needs this reset; otherwise a
    // second call would start an emptied routine.
    m_PendingTransition.reset();
    m_TransitionRoutine = StartRoutine(std::move(count));
}

void TutorialArrowUIBehaviour::ShowUI(engine::GameObject* pointed, Side side, int repeats, Pointer pointer,
                                      float delay) {
    ShowUI(pointed, side, engine::Vector3{}, repeats, pointer, delay);
}

void TutorialArrowUIBehaviour::ShowUI(engine::GameObject* pointed, Side side, engine::Vector3 extra, int repeats,
                                      Pointer pointer, float delay) {
    // Takes the first rectangle found on the object or below it; without one there is no edge to
    // measure from.
    const engine::RectTransform* rect =
        pointed != nullptr ? pointed->GetComponentInChildren<engine::RectTransform>(true) : nullptr;
    if (rect == nullptr) {
        // Nothing to stand beside: the old pointer must not stay on a stale target.
        Hide();
        return;
    }
    if (pointer == Pointer::Hand) {
        // The hand never turns with the side and its picture points down: at
        // the distance outside it would touch whatever lies beside the target
        // (the next card of a list), so its fingertip rests on the target,
        // that far in from the side's edge (at most to its middle).
        const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        const engine::Vector3 half = (corners[2] - corners[0]) * 0.5f;
        const engine::Vector3 out = Direction(side);
        const float reach = std::fabs(out.x) * half.x + std::fabs(out.y) * half.y;
        // For a target 200 wide on Side::Right, reach is 100; at scale 2 the fingertip goes
        // min(60, 100) = 60 inside the edge. A target 80 wide has a reach of 40, so the tip stops
        // at its middle.
        const float inside = std::min(OFFSET * CanvasScale(), reach);
        const engine::Vector3 edge = middle + out * reach + extra * CanvasScale();
        // The negative offset moves the hand inwards from the edge. Dividing by the scale cancels
        // the multiplication in Show, as inside is already in screen units.
        Show(edge, -inside / CanvasScale(), side, repeats, pointer, delay);
    } else {
        // Beyond the middle of the side's edge: a rectangle pivoted at a
        // corner (the HUD's corner buttons) would otherwise have the arrow
        // stand over that corner, pointing past the button.
        const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        const engine::Vector3 half = (corners[2] - corners[0]) * 0.5f;
        const engine::Vector3 out = Direction(side);
        const float reach = std::fabs(out.x * half.x) + std::fabs(out.y * half.y);
        // A button 200 by 100 centred on (400, 300) has a reach of 50 on Side::Top, so the base
        // point is (400, 350) before extra. Show then adds OFFSET and the arrow's own length to
        // its tip; extra is scaled here because Show does not scale the position.
        Show(middle + out * reach + extra * CanvasScale(), OFFSET, side, repeats, pointer, delay);
    }
    Follow(pointed, false);
}

void TutorialArrowUIBehaviour::ShowMap(engine::GameObject* pointed, Side side, bool center, int repeats,
                                       Pointer pointer, float delay) {
    if (pointed == nullptr) {
        Hide();
        return;
    }
    BaseMapObjectBehaviour* mapObject = pointed->GetComponentInChildren<BaseMapObjectBehaviour>(true);
    const std::string nameId = mapObject != nullptr ? mapObject->name_id() : std::string();
    const engine::Renderer* drawing = DrawingOf(*pointed, mapObject);
    // Empty bounds make the side offset zero, so the point is the object's own position.
    const engine::Bounds bounds =
        drawing != nullptr ? drawing->bounds() : engine::Bounds{TransformOf(*pointed).position(), {}};
    engine::Vector3 q = bounds.center;
    if (!center) {
        const bool mainTutorial = TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial) &&
                                  mapObject != nullptr && nameId != "outmap_truck";
        // GetOffset covers half the way from the centre to the edge, so a factor of 2 lands on the
        // edge and 1.5 three quarters of the way out. For bounds 4 wide on Side::Right that is 2
        // or 1.5 units from the centre.
        q = q + GetOffset(bounds, side) * (IsAnimalTag(*pointed) || mainTutorial ? 2.0f : 1.5f);
    }
    if (pointed->CompareTag("Grass")) {
        if (const GrassBehaviour* zone = pointed->GetComponentInChildren<GrassBehaviour>(true)) {
            // A zone of 8 by 8 needs no shift. Extra size along x moves the point right and up,
            // along y left and up: a 12 by 8 zone has a = 4 and b = 0, which adds (2, 1) when
            // centred and (4, 2) otherwise.
            const int a = zone->grassCoords.size.x - 8;
            const int b = zone->grassCoords.size.y - 8;
            if (a != 0 || b != 0) {
                // Integer halves and quarters, rounded toward zero, as world units.
                if (center) {
                    q.x += static_cast<float>((a - b) / 2);
                    q.y += static_cast<float>((a + b) / 4);
                } else {
                    q.x += static_cast<float>(a - b);
                    q.y += static_cast<float>((a + b) / 2);
                }
            }
        }
    }
    const engine::Vector3 origin = TransformOf(*pointed).position();
    // For these three objects a fixed point replaces everything worked out above, so center has no
    // effect on them; the side still decides the turn and the direction of the distance.
    if (nameId == "outmap_coop_event") {
        q = origin + engine::Vector3{3.0f, 5.0f, 0.0f};
    } else if (nameId == "outmap_sanctuary_ship") {
        q = origin + engine::Vector3{1.0f, 1.0f, 0.0f};
    } else if (nameId == "outmap_island_adventures_main") {
        q = origin + engine::Vector3{1.5f, 3.0f, 0.0f};
    }
    const engine::Camera* camera = MapCamera();
    engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(q) : q;
    // Depth is dropped here as in TargetAnchor, since the pointer is placed on the flat screen.
    screen.z = 0.0f;
    float distance = OFFSET;
    if (pointed->CompareTag("Visitor")) {
        // A visitor walking away would leave the pointer behind.
        if (VisitorBehaviour* visitor = pointed->GetComponentInChildren<VisitorBehaviour>(true)) {
            visitor->Stop();
        }
        distance = OFFSET_VISITORS;
    } else if (IsAnimalTag(*pointed)) {
        if (const BaseAnimalBehaviour* animal = pointed->GetComponentInChildren<BaseAnimalBehaviour>(true)) {
            // An animal turned to stone keeps the ordinary distance, as does a tagged object
            // without the animal component.
            distance = animal->isStone() ? OFFSET : OFFSET_ANIMALS;
        }
    }
    // Names are tested after tags, so a distance set here overrides one chosen by tag.
    if (nameId == "outmap_ship_orders") {
        // A negative distance, here and for the mine, draws the pointer back towards the object
        // instead of away from it.
        distance = OFFSET_SHIP_ORDER;
    } else if (nameId == "outmap_dirigible") {
        distance = OFFSET_DIRIGIBLE;
    } else if (nameId == "outmap_mine") {
        distance = OFFSET_MINE;
        screen.x -= MINE_SHIFT_LEFT;
    } else if (nameId == "outmap_postman") {
        distance = OFFSET_POSTMAN;
    }
    Show(screen, distance, side, repeats, pointer, delay);
    Follow(pointed, true);
}

void TutorialArrowUIBehaviour::Follow(engine::GameObject* pointed, bool onMap) {
    target = pointed;
    m_FollowMap = onMap;
    // Comes last because TargetAnchor reads both target and m_FollowMap.
    m_LastAnchor = TargetAnchor();
}

std::optional<engine::Vector3> TutorialArrowUIBehaviour::TargetAnchor() const {
    engine::GameObject* pointed = target.Get();
    if (pointed == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 at = TransformOf(*pointed).position();
    if (!m_FollowMap) {
        // A window element's position already serves as a screen position; only map objects go
        // through the camera.
        return at;
    }
    const engine::Camera* camera = MapCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    engine::Vector3 screen = camera->WorldToScreenPoint(at);
    screen.z = 0.0f;
    return screen;
}

void TutorialArrowUIBehaviour::LateUpdate() {
    // There is also no anchor after a direct call to Show, and such a pointer stays where it was
    // put.
    if (!m_LastAnchor) {
        return;
    }
    if (!target) {
        // Pointing at nothing would send the player looking for it. A
        // target switched off stays pointed at: a window's element is
        // pointed at while its window waits its turn to open.
        Hide();
        return;
    }
    const std::optional<engine::Vector3> now = TargetAnchor();
    // If the camera is missing for a while the old anchor is kept, so the pointer makes up the
    // whole distance once the camera is back.
    if (!now || *now == *m_LastAnchor) {
        return;
    }
    engine::Transform& own = TransformOf(gameObject());
    // Adding the difference keeps the side, distance and tip offset chosen at the show: an anchor
    // going from (300, 200) to (300, 260) lifts the pointer by 60.
    own.SetPosition(own.position() + (*now - *m_LastAnchor));
    m_LastAnchor = now;
}

void TutorialArrowUIBehaviour::HandSpecialStartAnimation() {
    engine::Image* glide = handSpecialImage.Get();
    // Ends the chain of glides: once the count or Hide has switched the pointer off, the next
    // glide does not start.
    if (!isActive() || glide == nullptr || !glide->gameObject().activeInHierarchy() || !handSpecialImageAnimationPath) {
        return;
    }
    engine::Transform& moved = TransformOf(glide->gameObject());
    // Each glide begins with a jump back to the start point, so the hand always travels in the
    // same direction.
    moved.SetPosition(handSpecialImageAnimationPath->Calculate(0.0f));
    const engine::Ref<TutorialArrowUIBehaviour> self(this);
    // Every glide replaces the handle, so Hide stops the one now running.
    m_HandSpecialRoutine = StartRoutine(Tween::Move(
        HAND_SPECIAL_GLIDE_SECONDS, engine::Ref<engine::Transform>(&moved), handSpecialImageAnimationPath,
        std::nullopt, [self] {
            if (TutorialArrowUIBehaviour* pointer = self.Get()) {
                pointer->HandSpecialStartAnimation();
            }
        }));
}

engine::Routine TutorialArrowUIBehaviour::Transition(int repeats, Pointer pointer) {
    // The gliding hand is timed by the ordinary hand's clip as well.
    const engine::Animation* clip =
        pointer == Pointer::Arrow ? m_ArrowAnimation.Get() : m_HandAnimation.Get();
    float cycle = 0.0f;
    if (clip != nullptr) {
        cycle = clip->ClipLength(clip->clip());
    }
    // Three repeats of a 0.8 second clip last 2.4 seconds. Zero or fewer switch the pointer off
    // straight away, and kEndless is simply a very large count: at one second a repeat it would
    // take about 68 years.
    while (repeats >= 1) {
        if (cycle > 0.0f) {
            co_await engine::WaitForSecondsRealtime(cycle);
        } else {
            // A picture without its clip still counts, a frame a repeat.
            co_await engine::NextFrame();
        }
        --repeats;
    }
    // Emptied by the routine itself as it ends, so the handle does not outlive the count.
    m_TransitionRoutine = {};
    isActive(false);
}

engine::Routine TutorialArrowUIBehaviour::TransitionAlpha(float duration, float startDelay,
                                                          std::function<void()> callback, Tween::Easing easing,
                                                          float endDelay, std::function<bool()> /*endCondition*/) {
    // This wait and the fade use game time, unlike the real time of the count, so while game time
    // stands still the fade-in waits too.
    if (startDelay > 0.0f) {
        co_await engine::WaitForSeconds(startDelay);
    }
    float t = 0.0f;
    for (;;) {
        // A duration of zero finishes in one step instead of dividing by zero. With 0.2 seconds
        // and frames of 0.05, t rises by 0.25 a frame; the cap at 1 keeps alpha from overshooting.
        t = duration > 0.0f ? std::min(t + static_cast<float>(engine::Time::deltaTime()) / duration, 1.0f) : 1.0f;
        // Without an easing alpha rises evenly, which is how Show fades the pointer in.
        alpha(easing ? easing->Evaluate(t) : t);
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (endDelay > 0.0f) {
        co_await engine::WaitForSeconds(endDelay);
    }
    if (callback) {
        callback();
    }
}

bool TutorialArrowUIBehaviour::isFadingIn() const {
    // Hide and the fade's own callback leave an empty handle, so validity is checked before the
    // scheduler is asked.
    return m_TransitionAlphaRoutine.IsValid() && engine::RoutineScheduler::IsRunning(m_TransitionAlphaRoutine);
}

bool TutorialArrowUIBehaviour::isCounting() const {
    return m_TransitionRoutine.IsValid() && engine::RoutineScheduler::IsRunning(m_TransitionRoutine);
}
