/*
 * Runs the map character, which walks or fades to a tapped ground point, or visits queued objects
 * in turn and works at those with a work clip. A ground tap starts a walk only while no queue
 * runs; MoveOnQueue stops such a walk and starts UpdateQueue, which takes the character to one
 * side of each object, plays the work and calls OnPlayerApproached. The two routine handles tell
 * what is running, and objectList keeps an object from queueing until its visit ends. Set-up
 * happens once, on whichever of Singleton, Awake or InitializePosition comes first.
 */
#include "src/adventure/map/AdventurePlayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"

namespace Adventures {

namespace {

constexpr const char* kPlayerBombWindow = "bonus_bomb";
constexpr const char* kPlayerTriggerIdle = "idle";
constexpr const char* kPlayerTriggerWalkFront = "walkF";
constexpr const char* kPlayerTriggerWalkBack = "walkB";
// The work clips play at most this many times, however much energy is spent.
constexpr int kPlayerMaxWorkRepetitions = 3;

// Distances here ignore z, which the character keeps while it walks. Lengths are compared as
// squares, which spares a root.
engine::Vector3 PlayerFlat(engine::Vector3 v) { return engine::Vector3{v.x, v.y, 0.f}; }
float PlayerSqrFlat(engine::Vector3 v) { return v.x * v.x + v.y * v.y; }
engine::Vector3 PlayerNormalised(engine::Vector3 v) {
    const float length = std::sqrt(PlayerSqrFlat(v));
    // A zero length gives the zero vector instead of a division by zero, so a walk to the spot
    // already stood on has no direction and no NaN.
    return length > 0.f ? engine::Vector3{v.x / length, v.y / length, 0.f} : engine::Vector3{};
}

// Compares the text, not the pointers, because one side is a std::string.
bool PlayerHasWorkClip(const std::string& id) {
    return std::any_of(AdventurePlayer::animation_ids.begin(), AdventurePlayer::animation_ids.end(),
                       [&](const char* known) { return id == known; });
}

// The objects whose visit is paid as the character arrives: they hear of a
// cancelled visit and stop the queue when energy runs out.
bool PlayerIsEnergyPaidVisit(AdventureObject::Type type) {
    return type == AdventureObject::Type::EnergyClean || type == AdventureObject::Type::ResourceAndEnergy ||
           type == AdventureObject::Type::TeleportAndResourceAndTriggeredChangeState ||
           type == AdventureObject::Type::Autoproduction2;
}

// The cell and those it shares an edge with, across no height drop.
std::set<AdventureSectorManager::CellMech*> PlayerCellWithNeighbours(AdventureSectorManager::CellMech* cell) {
    // The cell itself is in the set, so a cell counts as its own neighbour in the tests below. The
    // cell must not be null; callers check that first.
    std::set<AdventureSectorManager::CellMech*> out{cell};
    for (AdventureSectorManager::CellMech* n : cell->GetNeighbours()) {
        if (n != nullptr) out.insert(n);
    }
    return out;
}

// A routine that ended as it started (a walk at speed 0, an empty queue)
// cleared its handle before it was stored: none is kept for it.
engine::RoutineHandle PlayerRunning(engine::RoutineHandle handle) {
    return engine::RoutineScheduler::IsRunning(handle) ? handle : engine::RoutineHandle{};
}

}  // namespace

// Initialises on access, so a caller that comes before Awake still gets a character with its
// renderer and animator in place.
AdventurePlayer* AdventurePlayer::Singleton() {
    AdventurePlayer* player = state.singleton.Get();
    if (player != nullptr) player->Initialize();
    return player;
}

void AdventurePlayer::Awake() { Initialize(); }

void AdventurePlayer::Start() {
    if (gameObject().GetComponent<engine::SpriteRenderer>() == nullptr) {
        gameObject().AddComponent<engine::SpriteRenderer>();
    }
    // The input manager may have come after the character.
    SubscribeGround();
}

void AdventurePlayer::OnDestroy() {
    // Ends the subscription with the character; the handler also holds a Ref, so a tap that still
    // arrives finds null and does nothing.
    m_GroundTap.Unsubscribe();
    StopWorkSound(m_SoundLooping);
}

// A looped sound does not depend on this object's routines to keep playing, so it has to be
// stopped by hand.
void AdventurePlayer::OnDisable() { StopWorkSound(m_SoundLooping); }

void AdventurePlayer::SubscribeGround() {
    // Called from both Initialize and Start; the test keeps a single tap from being handled twice.
    if (m_GroundTap.IsConnected()) return;
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        engine::Ref<AdventurePlayer> self(this);
        m_GroundTap = input->OnClickedOnGround.Subscribe([self](engine::Vector3 point) {
            if (AdventurePlayer* player = self.Get()) player->OnClickedOnGround(point);
        });
    }
}

void AdventurePlayer::Initialize() {
    if (m_Initialized) return;
    // Set before the work, not after it: Singleton calls Initialize, so a call to it from within
    // the set-up would otherwise start the set-up again.
    m_Initialized = true;
    SubscribeGround();
    // The picture of the child "Visual" fades on a teleport; a character
    // without one fades its own.
    engine::GameObject* visual = gameObject().FindChild("Visual");
    engine::SpriteRenderer* renderer =
        visual != nullptr ? visual->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer == nullptr) renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    spriteRenderer = renderer;
    engine::Animator* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (animator == nullptr) animator = gameObject().AddComponent<engine::Animator>();
    anim = animator;
    // A controller that is already set is kept; only an animator without one gets the shared
    // default.
    if (animator != nullptr && !animator->runtimeAnimatorController()) {
        animator->SetRuntimeAnimatorController(Controller());
    }
    LoadClips();
}

void AdventurePlayer::LoadClips() {
    // The island's bundles come after the scene is made: the clips are
    // looked for again when the character is placed, until they are there.
    if (m_ClipsLoaded) return;
    for (const char* id : animation_ids) {
        // Looked up among the bundles' clips by name; a clip not there keeps the base one.
        if (auto clip = AdventureBundleManager::LoadAnimation(CHARACTER_DEFAULT_NAME, id)) {
            // Asked for only once a clip is found, so the override controller is not created for
            // the sake of clips that have not loaded.
            if (engine::AnimatorOverrideController* overrides = animatorOverrideController()) {
                overrides->Set(id, clip);
                m_ClipsLoaded = true;
            }
        }
    }
}

// Built once, on the first call, and shared by every character. Clips of the bundles therefore go
// into each character's own override controller and not into this one.
std::shared_ptr<engine::AnimatorController> AdventurePlayer::Controller() {
    static const std::shared_ptr<engine::AnimatorController> made = [] {
        auto controller = std::make_shared<engine::AnimatorController>();
        // Placeholder clips of a second that move nothing: the bundles' clips
        // take their slots by name.
        for (const char* id : animation_ids) {
            const std::string name = id;
            // Idling, breathing and walking last as long as they are needed and so loop; the other
            // clips do not.
            const bool loops = name == "idle" || name == "breathe" || name == "walkfront" || name == "walkback";
            controller->AddClip(name, 1.f, loops);
        }
        for (const char* trigger : {kPlayerTriggerIdle, kPlayerTriggerWalkFront, kPlayerTriggerWalkBack, CHARACTER_ANIMATION_AXE,
                                    CHARACTER_ANIMATION_PICK, CHARACTER_ANIMATION_SHOVEL}) {
            controller->AddParameter({trigger, engine::AnimatorController::ParameterType::Trigger});
        }
        engine::AnimatorController::Layer& layer = controller->AddLayer("Base Layer");
        // State and clip share the id, which lets an override set under that id show up in the
        // state of the same name.
        for (const char* id : animation_ids) layer.states.push_back({id, id, 1.f, {}});
        layer.defaultState = "idle";
        using Condition = engine::AnimatorController::Condition;
        // The empty source name stands for any state, so a trigger takes effect whatever is
        // playing. The trigger names differ from the state names for walking: "walkF" leads to
        // "walkfront".
        auto fromAny = [&](const char* trigger, const char* to) {
            layer.transitions.push_back({"", to, {Condition{engine::AnimatorController::ConditionMode::If, trigger}}});
        };
        fromAny(kPlayerTriggerIdle, "idle");
        fromAny(kPlayerTriggerWalkFront, "walkfront");
        fromAny(kPlayerTriggerWalkBack, "walkback");
        fromAny(CHARACTER_ANIMATION_AXE, "axe");
        fromAny(CHARACTER_ANIMATION_PICK, "pick");
        fromAny(CHARACTER_ANIMATION_SHOVEL, "shovel");
        // Standing, the character breathes now and then.
        layer.transitions.push_back({"idle", "breathe", {}, true, 3.f});
        layer.transitions.push_back({"breathe", "idle", {}, true, 1.f});
        return controller;
    }();
    return made;
}

engine::AnimatorOverrideController* AdventurePlayer::animatorOverrideController() {
    engine::Animator* own = anim.Get();
    if (own == nullptr) return nullptr;
    // Made on first use around the controller the animator has at that moment, then put in its
    // place. Later calls return the same one, so clips already set are kept.
    if (!m_AnimatorOverrideController) {
        if (!own->runtimeAnimatorController()) own->SetRuntimeAnimatorController(Controller());
        m_AnimatorOverrideController =
            std::make_shared<engine::AnimatorOverrideController>(own->runtimeAnimatorController());
        own->SetRuntimeAnimatorController(m_AnimatorOverrideController);
    }
    return m_AnimatorOverrideController.get();
}

engine::Transform* AdventurePlayer::cachedTransform() {
    if (m_CachedTransform == nullptr) m_CachedTransform = engine::Transform::Of(gameObject());
    return m_CachedTransform;
}

void AdventurePlayer::TakePicture() {
    // Its picture from the island's bundles (there once they have loaded),
    // drawn among the map's objects and ordered by its depth like them.
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (renderer == nullptr) {
        renderer = gameObject().GetComponent<engine::SpriteRenderer>();
        if (renderer == nullptr) renderer = gameObject().AddComponent<engine::SpriteRenderer>();
        spriteRenderer = renderer;
    }
    // A picture already set is left alone. While the bundle has none, the sprite stays empty and
    // the next placement asks again.
    if (renderer != nullptr && !renderer->sprite()) {
        renderer->SetSprite(AdventureBundleManager::GetCharacterSprite(SPRITE_NAME));
    }
}

// Every change of position goes through here, because the drawing order depends on y: moving the
// transform directly would leave the character drawn in front of or behind the wrong objects.
void AdventurePlayer::StandAt(engine::Vector3 position) {
    engine::Transform* transform = cachedTransform();
    if (transform == nullptr) return;
    transform->SetPosition(position);
    if (auto* renderer = spriteRenderer.Get()) {
        renderer->SetSortingOrder(AdventureMapObjectsManager::SortingOrderAt(position.y));
    }
}

// Places the character and retries whatever the bundles could not supply earlier. The picture
// comes before StandAt, since TakePicture makes sure there is a renderer to receive the drawing
// order. Of the rotation values, 1 faces left, 2 faces right and any other keeps the current
// facing; z is kept as well.
void AdventurePlayer::InitializePosition(float x, float y, int isRotated) {
    Initialize();
    engine::Transform* transform = cachedTransform();
    if (transform == nullptr) return;
    TakePicture();
    LoadClips();
    const engine::Vector3 position = transform->position();
    StandAt(engine::Vector3{x, y, position.z});
    if (isRotated == 1) {
        transform->SetLocalScale(leftDirection);
    } else if (isRotated == 2) {
        transform->SetLocalScale(rightDirection);
    }
}

// Changes the alpha alone, so a tint on the sprite survives the fades.
void AdventurePlayer::SetSpriteAlpha(float value) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        engine::Color color = renderer->color();
        color.a = value;
        renderer->SetColor(color);
    }
}

void AdventurePlayer::PlayAnim(const std::string& id) {
    engine::Animator* animator = anim.Get();
    if (animator == nullptr) return;
    // Restarted from its entry so the trigger plays from the clip's start.
    animator->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
    animator->Evaluate(0.f);
    animator->SetTrigger(engine::Animator::StringToHash(id));
}

// --- taps and the queue ---------------------------------------------------------------------------

void AdventurePlayer::OnClickedOnGround(engine::Vector3 point) {
    if (const AdventureWindowsManager* windows = AdventureWindowsManager::Singleton();
        windows != nullptr && windows->IsWindowStacked(kPlayerBombWindow)) {
        return;
    }
    // The tests from here on turn down a tap that hits no walkable tile, an object, a fence, fog
    // or a blocker. Fog and blocker managers that do not exist are passed over.
    if (!AdventureTileManager::IsTileAtPointWalkable(point)) return;
    if (!AdventureMapObjectsManager::IsClearFromObjects(point, 0.3f)) return;
    if (const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
        fog != nullptr && (!fog->IsClearFromFence(point) || !fog->IsClearToClick(point))) {
        return;
    }
    if (const AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton();
        blockers != nullptr && !blockers->IsClearToClick(point, true)) {
        return;
    }
    engine::Transform* transform = cachedTransform();
    // Visits to objects outrank walks: while the queue runs, ground taps are dropped, not
    // remembered.
    if (transform == nullptr || queueCoroutine.IsValid()) return;
    const engine::Vector3 offset = PlayerFlat(point - transform->position());
    if (PlayerSqrFlat(offset) <= minWalkDistance * minWalkDistance) return;
    // A new tap replaces the walk in progress.
    if (movingCoroutine.IsValid()) StopRoutine(movingCoroutine);
    movingCoroutine = {};
    // The stopped walk may have been in the middle of a fade, and nothing else would bring the
    // sprite back to full alpha.
    SetSpriteAlpha(1.f);
    movingCoroutine = PlayerRunning(StartRoutine(Move(point, true)));
}

// Adds the object to both containers. objectQueue holds what is still to be visited and loses an
// entry when its visit starts; objectList keeps the entry until the visit ends. A running queue
// picks the new object up by itself, so a second routine is not started.
void AdventurePlayer::MoveOnQueue(AdventureObject* target) {
    if (target == nullptr) return;
    objectQueue.emplace_back(target);
    objectList.emplace_back(target);
    if (queueCoroutine.IsValid()) return;
    if (movingCoroutine.IsValid()) StopRoutine(movingCoroutine);
    movingCoroutine = {};
    SetSpriteAlpha(1.f);
    queueCoroutine = PlayerRunning(StartRoutine(UpdateQueue()));
}

// Reads objectList rather than objectQueue, so the object being walked to or worked at counts as
// well as those waiting.
bool AdventurePlayer::IsObjInteracting(const AdventureObject& object) const {
    return std::any_of(objectList.begin(), objectList.end(),
                       [&](const engine::Ref<AdventureObject>& o) { return o.Get() == &object; });
}

void AdventurePlayer::ClearObjectQueue() {
    // Taken first: a cancelled object may queue or cancel again.
    std::deque<engine::Ref<AdventureObject>> queued = std::move(objectQueue);
    // A moved-from deque is in an unspecified state; clearing it makes it surely empty before the
    // cancelled objects are told.
    objectQueue.clear();
    objectList.clear();
    for (const auto& ref : queued) {
        if (AdventureObject* object = ref.Get(); object != nullptr && PlayerIsEnergyPaidVisit(object->ObjectType)) {
            object->OnPlayerCancel();
        }
    }
}

// Drops everything at once, including the visit in progress. Unlike ClearObjectQueue it does not
// call OnPlayerCancel; it only takes back the waiting mark of the queued objects and the current
// one.
void AdventurePlayer::StopAllQueues() {
    for (const auto& ref : objectQueue) {
        if (AdventureObject* object = ref.Get()) object->isWaitingForPlayer = false;
    }
    if (AdventureObject* object = currentObject.Get()) object->isWaitingForPlayer = false;
    objectQueue.clear();
    objectList.clear();
    currentObject.Reset();
    StopWorkSound(currentAnim);
    StopWorkSound(m_SoundLooping);
    currentAnim.clear();
    // Stopped routines do not reach their last lines, so the handles, the alpha and the animation
    // are reset here by hand. A handle left valid would make later taps be ignored.
    StopAllRoutines();
    queueCoroutine = {};
    movingCoroutine = {};
    SetSpriteAlpha(1.f);
    PlayAnim(kPlayerTriggerIdle);
}

void AdventurePlayer::StopWorkSound(const std::string& id) {
    // Does nothing unless this very sound is looping, so it may be called after a visit without
    // work or twice in a row.
    if (id.empty() || m_SoundLooping != id) return;
    // Named before it is forgotten: the id may be the looping one itself.
    const std::string sound = "anim_" + id;
    m_SoundLooping.clear();
    if (AudioManager* audio = AudioManager::Singleton()) audio->StopLooped(sound);
}

// Visits the objects in the order they were queued. The loop looks at the queue afresh each round,
// so objects added during a visit are served by the same routine.
engine::Routine AdventurePlayer::UpdateQueue() {
    while (!objectQueue.empty()) {
        engine::Ref<AdventureObject> target = objectQueue.front();
        objectQueue.pop_front();
        AdventureObject* object = target.Get();
        if (object == nullptr) continue;  // gone while it waited
        currentObject = target;
        // Read before the wait, because the object may be gone when the visit is over.
        const AdventureObject::Type type = object->ObjectType;
        co_await Move(target);
        // With less than 1 energy left, further paid visits are pointless. After an EnergyClean
        // the queue is dropped outright; after the other paid types only if the object still
        // exists and still asks for at least 1 energy.
        if (ProfileManager::AdventureEnergy() < 1) {
            AdventureObject* after = target.Get();
            if (type == AdventureObject::Type::EnergyClean) {
                ClearObjectQueue();
            } else if (PlayerIsEnergyPaidVisit(type) && after != nullptr && after->GetEnergy() >= 1) {
                ClearObjectQueue();
            }
        }
    }
    // An empty handle is what lets ground taps through again and makes the next MoveOnQueue start
    // a new routine.
    queueCoroutine = {};
}

// --- walking ----------------------------------------------------------------------------------------

int AdventurePlayer::PathSamples(float dx, float dy) {
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    const float n = (ax > 2.f * ay ? ax / 0.2f : ay / 0.1f) + 1.f;
    // A goal at a non-finite distance is looked at once, where the character stands.
    return std::isfinite(n) ? std::max(1, static_cast<int>(n)) : 1;
}

// Turns the character, starts the walk clip and picks the way to travel: a fade if the point is
// out of walking range or a slope lies on the path, otherwise a straight walk. With dropIdle false
// the walk clip is not replaced at the end, because a work clip is to follow.
engine::Routine AdventurePlayer::Move(engine::Vector3 point, bool dropIdle) {
    engine::Transform* transform = cachedTransform();
    if (transform != nullptr) {
        const engine::Vector3 from = transform->position();
        const float dx = point.x - from.x;
        const float dy = point.y - from.y;
        bool left = false;
        const char* trigger = kPlayerTriggerWalkBack;
        // Going down the screen shows the front, going up or level shows the back. The back is
        // mirrored the other way round: a move up and to the right takes leftDirection.
        if (dy < 0.f) {
            left = dx < 0.f;
            trigger = kPlayerTriggerWalkFront;
        } else {
            left = dx > 0.f;
        }
        transform->SetLocalScale(left ? leftDirection : rightDirection);
        PlayAnim(trigger);
        if (IsOutsideWalkRange(point)) {
            co_await TeleportToPoint(point);
        } else {
            const int n = PathSamples(dx, dy);
            bool slope = false;
            for (int i = 0; i < n && !slope; ++i) {
                // The samples start at the character and stop short of the goal: with 11 of them
                // they lie at 0/11 to 10/11 of the path. The first slope ends the search.
                const float k = static_cast<float>(i) / static_cast<float>(n);
                const std::string type =
                    AdventureTileManager::GetTileTypeFromWorldPos(from + engine::Vector3{dx * k, dy * k, 0.f});
                slope = type.find("slope") != std::string::npos;
            }
            if (slope) {
                co_await TeleportToPoint(point);
            } else {
                co_await MoveToPointStraight(point);
            }
        }
    }
    if (dropIdle) PlayAnim(kPlayerTriggerIdle);
    movingCoroutine = {};
}

engine::Routine AdventurePlayer::MoveToPointStraight(engine::Vector3 point) {
    engine::Transform* transform = cachedTransform();
    if (transform == nullptr) co_return;
    // Keeps the character's own z, so the remaining distance can shrink to nothing on the plane.
    const engine::Vector3 goal{point.x, point.y, transform->position().z};
    const engine::Vector3 direction = PlayerNormalised(goal - transform->position());
    // A character that cannot move is put on the point: a walk at speed 0 would never end.
    while (moveSpeed > 0.f) {
        const float step = moveSpeed * static_cast<float>(engine::Time::deltaTime());
        // Ends once the rest is no longer than one step, and StandAt(goal) covers it exactly, so
        // the character does not overshoot and turn back. At speed 2 and a frame of 0.05 s the
        // step is 0.1, and a rest of 0.08 ends the walk. Written with a negation so that a NaN
        // distance ends it as well.
        if (!(PlayerSqrFlat(goal - transform->position()) > step * step)) break;
        StandAt(transform->position() + direction * step);
        co_await engine::NextFrame();
    }
    StandAt(goal);
}

// Walks a short way while fading out, jumps while invisible, and walks the last stretch while
// fading in. With a distance of 2 inside teleportDistance, each stretch is 0.4: it walks from 0 to
// 0.4, jumps to 1.6 and walks on to 2.
engine::Routine AdventurePlayer::TeleportToPoint(engine::Vector3 point) {
    engine::Transform* transform = cachedTransform();
    if (transform == nullptr) co_return;
    const float z = transform->position().z;
    const engine::Vector3 target{point.x, point.y, z};
    const engine::Vector3 offset = PlayerFlat(target - transform->position());
    const engine::Vector3 direction = PlayerNormalised(offset);
    const float distance = std::sqrt(PlayerSqrFlat(offset));
    // A fifth of the distance, capped at a fifth of teleportDistance, so a far goal does not make
    // the fades longer.
    const float h = distance > teleportDistance ? teleportDistance / 5.f : distance / 5.f;
    engine::Vector3 goal = transform->position() + direction * h;
    const float fade = std::sqrt(PlayerSqrFlat(goal - transform->position()));
    // Share of the stretch still ahead: 0.1 left of 0.4 gives 0.25. A stretch of zero length gives
    // 0 and avoids the division.
    auto alphaOf = [fade](float remaining) { return fade > 0.f ? std::clamp(remaining / fade, 0.f, 1.f) : 0.f; };
    while (moveSpeed > 0.f) {
        const float step = moveSpeed * static_cast<float>(engine::Time::deltaTime());
        if (!(PlayerSqrFlat(goal - transform->position()) > step * step)) break;
        StandAt(transform->position() + direction * step);
        SetSpriteAlpha(alphaOf(std::sqrt(PlayerSqrFlat(goal - transform->position()))));
        co_await engine::NextFrame();
    }
    // Full transparency comes before the jump; the other way round, the character would be seen
    // leaping across the map.
    SetSpriteAlpha(0.f);
    StandAt(target - direction * h);
    goal = target;
    while (moveSpeed > 0.f) {
        const float step = moveSpeed * static_cast<float>(engine::Time::deltaTime());
        if (!(PlayerSqrFlat(goal - transform->position()) > step * step)) break;
        StandAt(transform->position() + direction * step);
        // The same share turned round: with 0.1 of 0.4 left the alpha is 0.75.
        SetSpriteAlpha(1.f - alphaOf(std::sqrt(PlayerSqrFlat(goal - transform->position()))));
        co_await engine::NextFrame();
    }
    // The loop ends a step short of the target, so alpha and position are set to their final
    // values here.
    SetSpriteAlpha(1.f);
    StandAt(target);
}

// True means the way is to be faded, not walked. That holds beyond teleportDistance, for a point
// without a fog cell, and for cells that are neither the same, nor neighbours, nor joined by a
// common neighbour. Without a fog manager only the distance counts.
bool AdventurePlayer::IsOutsideWalkRange(engine::Vector3 destination) const {
    const engine::Transform* transform = engine::Transform::Find(gameObject());
    const engine::Vector3 from = transform != nullptr ? transform->position() : engine::Vector3{};
    if (PlayerSqrFlat(destination - from) > teleportDistance * teleportDistance) return true;
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    if (fog == nullptr) return false;
    AdventureSectorManager::CellMech* a = fog->GetCell(from);
    AdventureSectorManager::CellMech* b = fog->GetCell(destination);
    if (a == nullptr || b == nullptr) return true;
    if (a == b) return false;
    const auto na = PlayerCellWithNeighbours(a);
    const auto nb = PlayerCellWithNeighbours(b);
    // Both directions are asked, so a link that only one of the two cells lists does not count.
    if (na.count(b) != 0 && nb.count(a) != 0) return false;
    // Linked through a cell next to both.
    for (AdventureSectorManager::CellMech* member : na) {
        for (AdventureSectorManager::CellMech* y : member->GetNeighbours()) {
            if (y == nullptr || na.count(y) == 0 || nb.count(y) == 0) continue;
            const auto ny = PlayerCellWithNeighbours(y);
            // The cell in between must list both ends itself as well, for the same reason.
            if (ny.count(a) != 0 && ny.count(b) != 0) return false;
        }
    }
    return true;
}

// True for the same cell or for two cells that list each other. A missing fog manager or cell
// gives false, the opposite of what a click test does without fog.
bool AdventurePlayer::IsSameGroundZLevel(engine::Vector3 destPos, engine::Vector3 targetPos) {
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    if (fog == nullptr) return false;
    AdventureSectorManager::CellMech* a = fog->GetCell(destPos);
    AdventureSectorManager::CellMech* b = fog->GetCell(targetPos);
    if (a == nullptr || b == nullptr) return false;
    if (a == b) return true;
    return PlayerCellWithNeighbours(a).count(b) != 0 && PlayerCellWithNeighbours(b).count(a) != 0;
}

// --- working at an object ------------------------------------------------------------------------------

engine::Vector3 AdventurePlayer::ChooseSpot(const AdventureObject& target) const {
    const engine::Vector3 l = target.GetLeftPlayerPosition();
    const engine::Vector3 r = target.GetRightPlayerPosition();
    const engine::Vector3 at = target.GetPosition();
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    const bool clearL = fog == nullptr || fog->IsClearToClick(l);
    const bool clearR = fog == nullptr || fog->IsClearToClick(r);
    // Tested slightly outwards from the object on either side, not at the standing place itself.
    const bool sameL = IsSameGroundZLevel(l - engine::Vector3{0.1f, 0.f, 0.f}, at);
    const bool sameR = IsSameGroundZLevel(r + engine::Vector3{0.1f, 0.f, 0.f}, at);
    if (sameL != sameR) return sameL ? l : r;
    if (clearL != clearR) return clearL ? l : r;
    const std::string& side = target.characterWorkPosition;
    // A flipped object swaps its sides: "R" on a flipped object means the left place.
    if ((side == "R" && !target.flip) || (side == "L" && target.flip)) return r;
    if ((side == "L" && !target.flip) || (side == "R" && target.flip)) return l;
    const engine::Transform* transform = engine::Transform::Find(gameObject());
    const float x = transform != nullptr ? transform->position().x : 0.f;
    // With the character at x 5 and the object at 3, the right place is taken, so it need not walk
    // round the object.
    return at.x < x ? r : l;
}

// Rounds the energy up in portions of animEnergyModif: with 10, an energy of 15 gives 2 and 25
// gives 3, which is also the ceiling. Energy 0 gives 0, so there is no wait at the object. A
// divisor that is not positive gives the maximum instead of dividing by it.
int AdventurePlayer::WorkRepetitions(int energy) const {
    if (!(animEnergyModif > 0.f)) return kPlayerMaxWorkRepetitions;
    const float k = std::ceil(static_cast<float>(energy) / animEnergyModif);
    return std::clamp(static_cast<int>(k), 0, kPlayerMaxWorkRepetitions);
}

// One whole visit: walk to the chosen side, work there if a clip exists, then report the arrival.
// The object may vanish at any wait, so the Ref is resolved anew after each one.
engine::Routine AdventurePlayer::Move(engine::Ref<AdventureObject> target) {
    AdventureObject* object = target.Get();
    if (object == nullptr) co_return;
    currentAnim = object->GetCharacterAnimation();
    const bool hasWork = PlayerHasWorkClip(currentAnim);
    const engine::Vector3 spot = ChooseSpot(*object);
    co_await Move(spot, !hasWork);

    // A copy of its own, so starting and stopping the sound below use the same id whatever happens
    // to currentAnim.
    const std::string work = currentAnim;
    if (hasWork && m_AnimatorOverrideController && m_AnimatorOverrideController->Get(work)) {
        const auto clip = m_AnimatorOverrideController->Get(work);
        PlayAnim(work);
        if (engine::Transform* transform = cachedTransform()) {
            // Turns towards the object: right only if it still exists and lies at a greater x.
            const bool right = (object = target.Get()) != nullptr && object->GetPosition().x > transform->position().x;
            transform->SetLocalScale(right ? rightDirection : leftDirection);
        }
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->PlayLooped("anim_" + work);
            // Remembered so that StopAllQueues, OnDisable and OnDestroy can silence the loop if
            // the visit is cut short.
            m_SoundLooping = work;
        }
        object = target.Get();
        // An object that is gone counts as one repetition. With 2 repetitions and a clip of 1.5 s
        // the wait is 3 s.
        const int k = object != nullptr ? WorkRepetitions(object->GetEnergy()) : 1;
        co_await engine::WaitForSeconds(static_cast<double>(k) * static_cast<double>(clip->length));
    }
    // Before the arrival is reported, so the sound of the work does not run on into what the
    // object does next.
    StopWorkSound(work);
    if (AdventureObject* arrived = target.Get()) {
        arrived->OnPlayerApproached();
        // Entries leave the list only after the call, so the object still counts as interacting
        // while it reacts. The call may destroy it; its entry then reads as null, and the second
        // test removes it.
        std::erase_if(objectList, [&](const engine::Ref<AdventureObject>& o) { return o.Get() == arrived || !o; });
    } else {
        std::erase_if(objectList, [](const engine::Ref<AdventureObject>& o) { return !o; });
    }
    currentAnim.clear();
    currentObject.Reset();
}

}  // namespace Adventures
