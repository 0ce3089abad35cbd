/*
 * Moves the island's walkers from tile to tile and keeps their figure in step. Update runs one
 * phase a frame: Appear waits for the island's objects, Idle counts a pause and then tries a walk,
 * Walk carries the root towards the target tile. A walk goes straight in one drawn direction, and
 * each tile is marked in SanctuaryTerrainManager before the walker sets out for it, so others find
 * it taken. PoseFigure answers an event of the map object and can therefore come in the middle of
 * a walk.
 */
#include "src/sanctuary/SanctuaryWalkBehaviour.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/SpineFSMBahaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"

using engine::Vector2Int;
using engine::Vector3;

namespace {


Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }

// The far sides are left out: x = -10 with width 20 takes -10 to 9. A width or height of zero or
// less takes no cell.
bool InsideBorder(const engine::RectInt& border, Vector2Int cell) {
    // Sums in 64 bits: the border comes from configuration.
    const long long x = cell.x;
    const long long y = cell.y;
    return border.x <= x && x < static_cast<long long>(border.x) + border.width && border.y <= y &&
           y < static_cast<long long>(border.y) + border.height;
}

// The rectangle's fourth side from configuration: [x_min, y_min, width, height].
bool HasFour(const engine::JSONNode& node) { return node.IsArray() && node.Count() >= 4; }

}  // namespace

// --- configuration readers ---------------------------------------------------------------------------

std::vector<SanctuaryWalkBehaviour::TileType> SanctuaryWalkBehaviour::ReadTileTypes(const engine::JSONNode& node) {
    // Anything but an array gives an empty list, which IsCanPlace reads as no terrain allowed,
    // unlike a null pointer. Values are cast unchecked, so a 7 here matches a 7 in the island's
    // map.
    std::vector<TileType> types;
    if (node.IsArray()) {
        for (const auto& [key, value] : node.Children()) {
            types.push_back(static_cast<TileType>(value.AsInt()));
        }
    }
    return types;
}

Vector2Int SanctuaryWalkBehaviour::ReadVector2Int(const engine::JSONNode& node, Vector2Int fallback) {
    if (!node.IsArray() || node.Count() < 2) {
        return fallback;
    }
    return {node[0].AsInt(), node[1].AsInt()};
}

engine::Vector2 SanctuaryWalkBehaviour::ReadVector2(const engine::JSONNode& node, engine::Vector2 fallback) {
    if (!node.IsArray() || node.Count() < 2) {
        return fallback;
    }
    return {node[0].AsFloat(), node[1].AsFloat()};
}

// Two entries are enough and z is 0 even when a third is given; ReadVector3 needs three.
Vector3 SanctuaryWalkBehaviour::ReadVector3FromXY(const engine::JSONNode& node, Vector3 fallback) {
    if (!node.IsArray() || node.Count() < 2) {
        return fallback;
    }
    return {node[0].AsFloat(), node[1].AsFloat(), 0.f};
}

Vector3 SanctuaryWalkBehaviour::ReadVector3(const engine::JSONNode& node, Vector3 fallback) {
    if (!node.IsArray() || node.Count() < 3) {
        return fallback;
    }
    return {node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat()};
}

engine::RectInt SanctuaryWalkBehaviour::ReadRectInt(const engine::JSONNode& node, engine::RectInt fallback) {
    if (!HasFour(node)) {
        return fallback;
    }
    return {node[0].AsInt(), node[1].AsInt(), node[2].AsInt(), node[3].AsInt()};
}

float SanctuaryWalkBehaviour::ReadFloat(const engine::JSONNode& node, float fallback) {
    return node.Exists() && !node.IsNull() ? node.AsFloat() : fallback;
}

int SanctuaryWalkBehaviour::ReadInt(const engine::JSONNode& node, int fallback) {
    return node.Exists() && !node.IsNull() ? node.AsInt() : fallback;
}

// --- the walk ----------------------------------------------------------------------------------------

std::uint64_t SanctuaryWalkBehaviour::mapId() const {
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        return 0;
    }
    return mapObject->baseMapObjectBehaviour->map_id;
}

engine::Transform* SanctuaryWalkBehaviour::cachedTransform() const { return m_Transform.Get(); }

Vector2Int SanctuaryWalkBehaviour::footprint() const {
    // Without a map object the walker counts as one tile, so the checks still have a footprint to
    // test.
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    return mapObject != nullptr ? mapObject->size() : Vector2Int{1, 1};
}

bool SanctuaryWalkBehaviour::HaveOtherObjectsNear(int x, int y, int dx, int dy) const {
    const Limits& limits = walkLimits();
    const Vector2Int cell{x, y};
    const Vector2Int direction{dx, dy};
    const Vector2Int size = footprint();
    const std::uint64_t id = mapId();
    // The 3 x 3 block around cell + direction without its far row: the
    // cells beside the walker where it stands and where it steps.
    for (const Vector2Int offset : offsets) {
        // The dot product is positive for offsets that lead ahead. From (10, 10) with direction
        // (1, 0), offset (0, 1) tests (11, 11) and (-1, 1) tests (10, 11), while (1, 1) is passed
        // over.
        if (offset.x * dx + offset.y * dy > 0) {
            continue;
        }
        const Vector2Int band = cell + direction + offset;
        // The band is the bottom corner of a whole footprint, so a wide one can overlap the
        // walker's own tiles; passing its id keeps those from counting as obstacles. The border is
        // held against that corner.
        if (!SanctuaryTerrainManager::IsCanPlace(band, size, id, &limits.availableWalkTileTypes, false) ||
            !InsideBorder(limits.walkBorderRect, band)) {
            return true;
        }
    }
    return false;
}

// Each draw writes both outputs, so after a failed search they hold a rejected direction and must
// not be used.
bool SanctuaryWalkBehaviour::HasNearEmptyBottomTileRandomly(Vector2Int& tile, Vector2Int& direction,
                                                            std::uint64_t map_id) const {
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return false;
    }
    const Limits& limits = walkLimits();
    const Vector2Int bottom = mapObject->bottomIndexes();
    const Vector2Int size = footprint();
    std::vector<Vector2Int> candidates(std::begin(walkIndexesOffsets), std::end(walkIndexesOffsets));
    for (int draw = 0; draw < kMaxDirectionDraws && !candidates.empty(); ++draw) {
        const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
        direction = candidates[static_cast<std::size_t>(index)];
        candidates.erase(candidates.begin() + index);
        tile = bottom + direction;
        // The tile itself must fit, and HaveOtherObjectsNear, given the tile as its cell, looks
        // one step further on: a walk does not begin towards a spot that is blocked just behind.
        if (SanctuaryTerrainManager::IsCanPlace(tile, size, map_id, &limits.availableWalkTileTypes, false) &&
            !HaveOtherObjectsNear(tile.x, tile.y, direction.x, direction.y)) {
            return true;
        }
    }
    return false;
}

const std::shared_ptr<engine::AnimatorController>& SanctuaryWalkBehaviour::WalkerAnimatorController() {
    // Built from constants alone and never changed, so every walker shares it.
    static const std::shared_ptr<engine::AnimatorController> shared = [] {
        using C = engine::AnimatorController;
        auto controller = std::make_shared<C>();
        controller->AddParameter({"walkB", C::ParameterType::Bool, 0, false})
            .AddParameter({"swayB", C::ParameterType::Bool, 0, false})
            .AddClip("idle", 1.0f, true)
            .AddClip("walk", 1.0f, true)
            .AddClip("sway", 1.0f, true);
        C::Layer& layer = controller->AddLayer("Base Layer");
        layer.defaultState = "idle";
        for (const char* name : {"idle", "walk", "sway"}) {
            layer.states.push_back({name, name, 1.0f, {}});
        }
        // Idle is the hub: walk and sway are reached only from it, so going from one to the other
        // passes through idle, with the first flag cleared and the second set.
        layer.transitions.push_back({"idle", "walk", {{C::ConditionMode::If, "walkB", 0}}, false, 1.0f});
        layer.transitions.push_back({"walk", "idle", {{C::ConditionMode::IfNot, "walkB", 0}}, false, 1.0f});
        layer.transitions.push_back({"idle", "sway", {{C::ConditionMode::If, "swayB", 0}}, false, 1.0f});
        layer.transitions.push_back({"sway", "idle", {{C::ConditionMode::IfNot, "swayB", 0}}, false, 1.0f});
        // Each state needs a behaviour of its own because the animation name differs; the states
        // must already be in the layer for this loop to reach them.
        for (C::State& state : layer.states) {
            auto start = std::make_shared<SpineFSMBahaviour>();
            start->animationName = state.name;
            start->animationLoop = true;
            state.behaviours.push_back(std::move(start));
        }
        return controller;
    }();
    return shared;
}

void SanctuaryWalkBehaviour::SetWalkerAnimatorBool(engine::Animator* animator, int id, bool value) {
    if (animator == nullptr) {
        return;
    }
    const auto& current = animator->runtimeAnimatorController();
    // A missing controller, or one without this parameter, first gives way to the shared one. That
    // one has walkB and swayB alone, so another id needs a controller that already knows it.
    if (!current || current->controller().FindParameter(id) == nullptr) {
        animator->SetRuntimeAnimatorController(WalkerAnimatorController());
    }
    animator->SetBool(id, value);
}

void SanctuaryWalkBehaviour::SetWalkerAnimatorBool(BaseMapObjectBehaviour& base, int id, bool value) {
    SetWalkerAnimatorBool(base.animator.Get(), id, value);
    if (base.bakedSpineAnimationAnimator.Get() != base.animator.Get()) {
        SetWalkerAnimatorBool(base.bakedSpineAnimationAnimator.Get(), id, value);
    }
}

void SanctuaryWalkBehaviour::SetAnimatorBool(const char* parameter, bool value) const {
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject != nullptr && mapObject->baseMapObjectBehaviour) {
        SetWalkerAnimatorBool(*mapObject->baseMapObjectBehaviour, engine::Animator::StringToHash(parameter), value);
    }
}

void SanctuaryWalkBehaviour::WatchFigure() {
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        // With nothing to watch no event will come, so the figure counts as settled at once
        // instead of being waited for.
        m_FigureSettled = true;
        return;
    }
    // The handlers hold a Ref and ask it on each call: a walker gone by then gives null, where a
    // plain this would dangle.
    const engine::Ref<SanctuaryWalkBehaviour> self(this);
    m_FigureShown = base->OnUpdateSkeletonAnimator.Subscribe([self] {
        if (SanctuaryWalkBehaviour* walker = self.Get()) {
            walker->PoseFigure();
        }
    });
    m_FigureSettledSubscription = base->OnResetColliderAfterUpdateAnimationsAction.Subscribe([self] {
        if (SanctuaryWalkBehaviour* walker = self.Get()) {
            walker->m_FigureSettled = true;
        }
    });
}

bool SanctuaryWalkBehaviour::HasSkeletonData() const {
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    const engine::SkeletonAnimation* skeleton = base != nullptr ? base->skeletonAnimation.Get() : nullptr;
    return skeleton != nullptr && skeleton->skeletonDataAsset() != nullptr;
}

void SanctuaryWalkBehaviour::PoseFigure() {
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    engine::SkeletonAnimation* skeleton = base != nullptr ? base->skeletonAnimation.Get() : nullptr;
    // Leaving before m_FigurePosed is set keeps the first pose for a later call, when the skeleton
    // has its data.
    if (skeleton == nullptr || !skeleton->skeletonDataAsset()) {
        return;
    }
    // The mask picture may come again (a later content pass): only the
    // picture follows it, the clip and the place stay as the walk or the
    // landing has them by then.
    const bool first = !m_FigurePosed;
    m_FigurePosed = true;
    if (first) {
        static const int walkB_ID = engine::Animator::StringToHash("walkB");
        // The walk may have begun before the figure was there, so the flag and the clip follow the
        // current phase and are not assumed idle.
        SetWalkerAnimatorBool(*base, walkB_ID, m_Phase == Phase::Walk);
        skeleton->SetAnimation(0, FigureClip(m_Phase), true);
        skeleton->Advance(0.0f);
    }
    // The skeletal child's picture shows the mask picture where it stands.
    const engine::SpriteRenderer* mask = base->spriteRenderer.Get();
    const auto pictures = skeleton->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    if (mask == nullptr || pictures.empty()) {
        return;
    }
    pictures.front()->SetSprite(mask->sprite());
    if (engine::Transform* at = engine::Transform::Of(skeleton->gameObject()); at != nullptr && first) {
        at->SetLocalPosition(mask->transform().localPosition());
    }
}

// Ends a walk, with the phase Idle again before ReleaseWalk runs. After a walk begun by UpdateIdle
// the timer stands at zero, so the pause drawn then runs in full.
void SanctuaryWalkBehaviour::StopBase() {
    m_Phase = Phase::Idle;
    SetAnimatorBool("walkB", false);
    ReleaseWalk();
}

void SanctuaryWalkBehaviour::Update() {
    const float deltaTime = static_cast<float>(engine::Time::deltaTime());
    switch (m_Phase) {
        case Phase::Appear:
            if (IslandPlaced()) {
                m_Phase = Phase::Idle;
            }
            break;
        case Phase::Idle:
            UpdateIdle(deltaTime);
            break;
        case Phase::Walk:
            UpdateWalk(deltaTime);
            break;
        case Phase::Landing:
            break;
    }
}

void SanctuaryWalkBehaviour::UpdateIdle(float deltaTime) {
    m_IdleTimer += deltaTime;
    // The pause must be exceeded, not just reached: with 2 s and frames of 0.5 s the try comes at
    // 2.5 s. The surplus is dropped.
    if (!(m_IdleTime < m_IdleTimer)) {
        return;
    }
    m_IdleTimer = 0.f;
    const Limits& limits = walkLimits();
    // Drawn before the try, so a failed one waits out a full new pause rather than trying again on
    // the next frame.
    m_IdleTime = engine::Random::Range(limits.idle_time_min, limits.idle_time_max);
    TryStartWalk();
}

bool SanctuaryWalkBehaviour::TryStartWalk() {
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return false;
    }
    // The speed test below is written as a negation so that NaN, which is not greater than zero
    // either, is refused as well.
    const Limits& limits = walkLimits();
    // A walk that could never end (no speed) or a distance draw from nothing
    // is no walk: the walker keeps idling where it stands.
    if (!(limits.speed > 0.f) || !std::isfinite(limits.speed) ||
        limits.walk_distance_min >= limits.walk_distance_max) {
        return false;
    }
    if (!MayTryWalk()) {
        return false;
    }
    Vector2Int tile{};
    Vector2Int direction{};
    if (!HasNearEmptyBottomTileRandomly(tile, direction, mapId())) {
        return false;
    }
    if (!ClaimWalk() || TutorialManager::isTutorial()) {
        return false;
    }
    // Counts the steps after the first, which m_TargetTile holds: a draw of 3 stores 2 and walks
    // three tiles if the way stays free. A draw of 1 or less still walks one.
    m_RandomWalkDistance = engine::Random::Range(limits.walk_distance_min, limits.walk_distance_max) - 1;
    m_RandomWalkOffset = direction;
    m_TargetTile = tile;
    mapObject->isRotated(MapObjectBehaviour::Rotation(direction));
    // Marked before the first move, so the tile does not pass IsCanPlace for another walker while
    // this one is on its way.
    SanctuaryTerrainManager::MarkSanctuaryMapId(tile, footprint(), mapId());
    m_Phase = Phase::Walk;
    walkTimes().m_WalkStartTime = TimeManager::currentTime();
    SetAnimatorBool("walkB", true);
    return true;
}

void SanctuaryWalkBehaviour::UpdateWalk(float deltaTime) {
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        return;
    }
    engine::Transform* root = engine::Transform::Of(mapObject->baseMapObjectBehaviour->gameObject());
    if (root == nullptr) {
        return;
    }
    const Vector3 target = SanctuaryTerrainManager::GetPosition(m_TargetTile);
    // MoveTowards stops on the target, dropping what is left of the frame's distance. Z counts
    // towards the length: a step of one in X moves (-1, 0.5, 1), which is 1.5 long and takes two
    // seconds at a speed of 0.75.
    const Vector3 position = Vector3::MoveTowards(root->position(), target, walkLimits().speed * deltaTime);
    root->SetPosition(position);
    // Compares the computed position, not one read back from the transform, so exact equality
    // holds on arrival.
    if (!(position == target)) {
        return;
    }
    // The map object's place moves on at arrival, before the next target is chosen; during the
    // step it still names the tile being left.
    mapObject->bottomIndexes(m_TargetTile);
    const Vector2Int next = m_TargetTile + m_RandomWalkOffset;
    // Another step needs both a remaining count and clear ground. The cells HaveOtherObjectsNear
    // tests include next itself: the spot ahead of it, taken one step back against the direction.
    if (m_RandomWalkDistance > 0 &&
        !HaveOtherObjectsNear(next.x, next.y, m_RandomWalkOffset.x, m_RandomWalkOffset.y)) {
        m_TargetTile = next;
        --m_RandomWalkDistance;
        SanctuaryTerrainManager::MarkSanctuaryMapId(next, footprint(), mapId());
        return;
    }
    walkTimes().m_WalkEndTime = TimeManager::currentTime();
    StopBase();
}

bool SanctuaryWalkBehaviour::IslandPlaced() {
    // No manager counts as not placed, which keeps the walker in Appear.
    const SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton();
    return manager != nullptr && manager->isMapObjectsPlaced;
}
