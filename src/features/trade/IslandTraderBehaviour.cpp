/*
 * Runs a two-state figure on the island grid: it idles for a random time, then walks a random
 * number of tiles in one direction. Set dresses it and puts it on its start tile. Update counts
 * the idle time and, once its own and the shared timers allow, picks a free neighbouring tile and
 * hands over to Walk. Walk moves the transform frame by frame and changes the object's tile only
 * on arrival, so the grid holds both the tile being left and the coming one during a step. Clips
 * and the shadow picture load in routines that Set does not wait for.
 */
#include "src/features/trade/IslandTraderBehaviour.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectShadow.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/TradeHelpers.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

using trade_helpers::kIslandsBundle;

// A range whose maximum is not above its minimum gives the minimum.
float Draw(float min, float max) { return max <= min ? min : engine::Random::Range(min, max); }

engine::Vector2Int Plus(engine::Vector2Int a, engine::Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
engine::Vector2Int Minus(engine::Vector2Int a, engine::Vector2Int b) { return {a.x - b.x, a.y - b.y}; }

const engine::Vector2Int kUp{0, 1};
const engine::Vector2Int kDown{0, -1};

// Built on the first call and shared afterwards: the states and the walkB transitions are the same
// for every character, and only the override controller laid over them differs.
std::shared_ptr<const engine::AnimatorController> TraderController() {
    using C = engine::AnimatorController;
    static const std::shared_ptr<const C> made = [] {
        auto controller = std::make_shared<C>();
        controller->AddParameter({"walkB", C::ParameterType::Bool, 0, false})
            .AddClip(IslandTraderBehaviour::IDLE, 1.0f, true)
            .AddClip(IslandTraderBehaviour::WALK, 1.0f, true);
        C::Layer& layer = controller->AddLayer("Base Layer");
        layer.defaultState = IslandTraderBehaviour::IDLE;
        layer.states.push_back({IslandTraderBehaviour::IDLE, IslandTraderBehaviour::IDLE, 1.0f, {}});
        layer.states.push_back({IslandTraderBehaviour::WALK, IslandTraderBehaviour::WALK, 1.0f, {}});
        layer.transitions.push_back(
            {IslandTraderBehaviour::IDLE, IslandTraderBehaviour::WALK, {{C::ConditionMode::If, "walkB", 0}}, false, 1.0f});
        layer.transitions.push_back(
            {IslandTraderBehaviour::WALK, IslandTraderBehaviour::IDLE, {{C::ConditionMode::IfNot, "walkB", 0}}, false,
             1.0f});
        return std::shared_ptr<const C>(std::move(controller));
    }();
    return made;
}

// Loads one clip after the other into the given slots. The shared pointer keeps the slots alive,
// so clips that arrive after the trader was dressed anew go into the earlier controller's slots
// and not into the new character's.
engine::Routine LoadClips(std::string name_id, std::shared_ptr<engine::AnimatorOverrideController::Slots> slots) {
    static constexpr std::array<const char*, 2> kClips = {IslandTraderBehaviour::IDLE, IslandTraderBehaviour::WALK};
    for (const char* clip : kClips) {
        std::function<void(MainManagerAssetLoaders::AssetPtr<engine::AnimationClip>)> put =
            [slots, name = std::string(clip)](MainManagerAssetLoaders::AssetPtr<engine::AnimationClip> loaded) {
                // A clip that came back null leaves its slot as it was.
                if (loaded) {
                    (*slots)[name] = std::move(loaded);
                }
            };
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(name_id, clip, put, kIslandsBundle);
        (void)co_await load;
    }
}

}  // namespace

const int IslandTraderBehaviour::m_AnimatorWalkB_ID = engine::Animator::StringToHash("walkB");

// The timers are static and outlive a trader, so they go back to zero here and not in Set.
void IslandTraderBehaviour::ResetStaticParams() { s = Shared{}; }

bool IslandTraderBehaviour::IsInTradersArea(int x, int y) {
    return MainManager::settings && MainManager::settings->islandTraders.IsInArea(x, y);
}

const IslandTraderBehaviour::Settings& IslandTraderBehaviour::settings() {
    // Serves while no settings are loaded: its zeros give a speed of 0 and an area without tiles,
    // so no walk begins.
    static const Settings none;
    return MainManager::settings ? MainManager::settings->islandTraders : none;
}

void IslandTraderBehaviour::Awake() {
    if (!islandObjectBehaviour) {
        islandObjectBehaviour = gameObject().GetComponent<IslandObjectBehaviour>();
    }
}

std::uint64_t IslandTraderBehaviour::mapId() const {
    return islandObjectBehaviour ? islandObjectBehaviour->mapId() : 0;
}

void IslandTraderBehaviour::DrawIdleTime() { m_IdleTime = Draw(settings().idle_time_min, settings().idle_time_max); }

// The order matters: CreateAnimation reads the name_id written just before it, and StopBase comes
// after it so that walkB is cleared on the new controller.
void IslandTraderBehaviour::Set(const std::string& characterSname, engine::Vector2Int startPosition) {
    DrawIdleTime();
    m_IdleTimer = 0.f;
    IslandObjectBehaviour* object = islandObjectBehaviour.Get();
    if (object != nullptr && object->baseMapObjectBehaviour) {
        object->baseMapObjectBehaviour->name_id(characterSname);
    }
    SetComponentsActive(true);
    CreateAnimation();
    if (object != nullptr) {
        object->bottomIndexes(startPosition);
    }
    m_State = State::Idle;
    m_TargetTile = startPosition;
    StopBase();
}

engine::Animator* IslandTraderBehaviour::animator() const {
    return const_cast<engine::GameObject&>(gameObject()).GetComponent<engine::Animator>();
}

// m_Walking is recorded even without an animator, so walking() does not depend on the animation
// being there.
void IslandTraderBehaviour::SetWalking(bool walking) {
    m_Walking = walking;
    if (engine::Animator* own = animator()) {
        own->SetBool(m_AnimatorWalkB_ID, walking);
    }
}

void IslandTraderBehaviour::CreateAnimation() {
    const IslandObjectBehaviour* object = islandObjectBehaviour.Get();
    if (object == nullptr || !object->baseMapObjectBehaviour) {
        return;
    }
    // The animator survives SetComponentsActive(false), which only takes its controller away, so
    // it is added once and then reused.
    engine::Animator* own = animator();
    if (own == nullptr) {
        own = gameObject().AddComponent<engine::Animator>();
    }
    // Every island dresses the trader as another character: its own clips,
    // none of the last island's.
    auto over = std::make_shared<engine::AnimatorOverrideController>(TraderController());
    own->SetRuntimeAnimatorController(over);
    StartRoutine(LoadClips(object->baseMapObjectBehaviour->name_id(), over->slots()));
}

void IslandTraderBehaviour::SetComponentsActive(bool active) {
    if (engine::GameObject* shown = picture.Get()) {
        shown->SetActive(active);
    }
    // LoadShadow reads this after its wait, so a picture that arrives once the trader has been put
    // away builds nothing.
    m_ShadowWanted = active;
    if (!active) {
        if (engine::Animator* own = animator()) {
            own->SetRuntimeAnimatorController(nullptr);
        }
        if (engine::GameObject* shadow = shadowObject.Get()) {
            engine::Object::Destroy(shadow);
        }
        // Cleared at once, so that the next CreateShadow does not take the destroyed shadow for
        // one still in use.
        shadowObject = nullptr;
        return;
    }
    CreateShadow();
}

void IslandTraderBehaviour::CreateShadow() {
    // One shadow however often the trader is dressed, and none beside a
    // shadow the object already draws.
    const IslandObjectBehaviour* object = islandObjectBehaviour.Get();
    if (shadowObject || m_ShadowLoading || (object != nullptr && object->m_HasShadow())) {
        return;
    }
    // Set before the start because LoadShadow itself clears it. Set afterwards, it would stay true
    // if the routine ran through at once, and no later call could load.
    m_ShadowLoading = true;
    // A routine that did not start cannot clear the flag, so it is cleared here and a later call
    // may try again.
    if (!StartRoutine(LoadShadow()).IsValid()) {
        m_ShadowLoading = false;
    }
}

engine::Routine IslandTraderBehaviour::LoadShadow() {
    // The shadow's picture is the islands' bundle's, a partition bundle the
    // synchronous look-up of the start and main bundles never reaches.
    auto load = MainManagerSprites::LoadSpriteBaseAsync(shadowParam.shadow_name, "Shadows", kIslandsBundle, true);
    MainManagerSprites::SpritePtr sprite = co_await load;
    // Cleared ahead of the checks, so that leaving early still allows another load.
    m_ShadowLoading = false;
    // The way home may have come while the picture loaded.
    if (!m_ShadowWanted || shadowObject || !MainManagerSprites::IsRealSprite(sprite)) {
        co_return;
    }
    engine::GameObject* shadow = BuildMapObjectShadow(gameObject(), shadowPrefab, std::move(sprite), shadowParam,
                                                      "TraderShadow");
    // A template names components only: on the shadows' layer every picture
    // of the trader is drawn over it.
    engine::SpriteRenderer* renderer = shadow->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (renderer != nullptr && renderer->sortingLayerName() == engine::SpriteRenderer::kDefaultSortingLayer) {
        renderer->SetSortingLayerName("Shadows");
    }
    shadowObject = shadow;
}

void IslandTraderBehaviour::StopBase() {
    m_State = State::Idle;
    SetWalking(false);
}

// Tries up to four random neighbours and accepts the first that lies in the area, fits the
// footprint and has nobody near in that direction. A tile refused inside the area is struck off
// the candidates. On false, tile and offset may hold a refused try, so they count only when the
// result is true.
bool IslandTraderBehaviour::HasNearEmptyBottomTileRandomly(engine::Vector2Int& tile, engine::Vector2Int& offset,
                                                           std::uint64_t buildingID) const {
    const IslandObjectBehaviour* object = islandObjectBehaviour.Get();
    if (object == nullptr) {
        return false;
    }
    std::vector<engine::Vector2Int> candidates = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int attempt = 0; attempt < 4 && !candidates.empty(); ++attempt) {
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        offset = candidates[static_cast<std::size_t>(pick)];
        const engine::Vector2Int next = Plus(object->bottomIndexes(), offset);
        // Outside the area the try is spent and the direction may come again.
        if (!IsInTradersArea(next.x, next.y)) {
            continue;
        }
        tile = next;
        if (TerrainManager::IsEmptyOrOwn_Island(next, object->size(), buildingID, false) &&
            !HaveOtherVisitorsNear(next, offset)) {
            return true;
        }
        candidates.erase(candidates.begin() + pick);
    }
    return false;
}

// Tests the given tile and the next one in the walking direction, each with its two side
// neighbours. For indexes {5, 5} and offset {0, 1}, c is {5, 6}: the row y = 7 is ignored, and x
// from 4 to 6 is tested at y = 5 and y = 6. Passing mapId() lets the trader's own marks be told
// from those of others.
bool IslandTraderBehaviour::HaveOtherVisitorsNear(engine::Vector2Int indexes, engine::Vector2Int offset) const {
    const engine::Vector2Int size = islandObjectBehaviour ? islandObjectBehaviour->size() : engine::Vector2Int{1, 1};
    const engine::Vector2Int c = Plus(indexes, offset);
    const engine::Vector2Int far = Plus(c, offset);
    const bool vertical = offset == kUp || offset == kDown;
    const engine::Vector2Int side = vertical ? engine::Vector2Int{1, 0} : engine::Vector2Int{0, 1};
    const std::array<engine::Vector2Int, 3> ignored = {far, Plus(far, side), Minus(far, side)};
    static constexpr std::array<engine::Vector2Int, 9> kAround = {
        engine::Vector2Int{0, 0},  {0, 1},   {1, 0},  {1, 1}, {0, -1},
        engine::Vector2Int{-1, 0}, {-1, -1}, {1, -1}, {-1, 1}};
    for (const engine::Vector2Int& d : kAround) {
        const engine::Vector2Int at = Plus(c, d);
        if (std::find(ignored.begin(), ignored.end(), at) != ignored.end()) {
            continue;
        }
        if (!TerrainManager::IsEmptyOrOwn_Island(at, size, mapId(), true)) {
            return true;
        }
    }
    return false;
}

// Needs m_TargetTile and m_RandomWalkOffset as HasNearEmptyBottomTileRandomly chose them.
// m_RandomWalkDistance counts the tiles after the first one: a draw of 3 stores 2.
void IslandTraderBehaviour::StartWalk() {
    const Settings& tuned = settings();
    m_RandomWalkDistance = engine::Random::Range(tuned.walk_distance_min, tuned.walk_distance_max) - 1;
    IslandObjectBehaviour* object = islandObjectBehaviour.Get();
    object->isRotated(MapObjectBehaviour::Rotation(m_RandomWalkOffset));
    // The target is marked before the first step, so that others find it taken. The tile being
    // left stays marked until bottomIndexes runs on arrival.
    TerrainManager::MarkIslandMapId(m_TargetTile, object->size(), mapId());
    m_State = State::Walk;
    s.m_WalkStartTime = 0.f;
    SetWalking(true);
}

void IslandTraderBehaviour::Update() {
    if (!MainManager::isInitialized() || !islandObjectBehaviour) {
        return;
    }
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // Neither the idle timer nor the shared ones advance here during a walk, so the configured
    // minimums are measured in standing time.
    if (m_State == State::Walk) {
        Walk(dt);
        return;
    }
    m_IdleTimer += dt;
    s.m_WalkStartTime += dt;
    s.m_WalkEndTime += dt;
    if (m_IdleTimer <= m_IdleTime) {
        return;
    }
    // Reset before the walk is decided: a refused try waits out a newly drawn idle time instead of
    // searching again on the next frame.
    m_IdleTimer = 0.f;
    DrawIdleTime();
    const Settings& tuned = settings();
    // The search stands behind the timer checks, so its random draws are made only when a walk is
    // due.
    if (s.m_WalkStartTime >= tuned.walk_start_time_min && s.m_WalkEndTime >= tuned.walk_end_time_min &&
        HasNearEmptyBottomTileRandomly(m_TargetTile, m_RandomWalkOffset, mapId()) && !TutorialManager::isTutorial()) {
        StartWalk();
    }
}

void IslandTraderBehaviour::Walk(float dt) {
    IslandObjectBehaviour* object = islandObjectBehaviour.Get();
    engine::GameObject* root =
        object->baseMapObjectBehaviour ? &object->baseMapObjectBehaviour->gameObject() : &object->gameObject();
    engine::Transform* transform = engine::Transform::Find(*root);
    if (transform == nullptr) {
        return;
    }
    const engine::Vector3 target = TerrainManager::GetIslandTile(m_TargetTile).position;
    // A speed of 2 over a frame of 0.05 s gives a step of 0.1. A negative speed counts as 0, since
    // a negative step would not approach the target.
    const float step = std::max(0.f, settings().speed) * dt;
    const engine::Vector3 moved = engine::Vector3::MoveTowards(transform->position(), target, step);
    transform->SetPosition(moved);
    if (!(moved == target)) {
        return;
    }
    // The object's tile changes only now that the target is reached: this frees the tile left
    // behind, marks the reached one and re-sorts the island.
    object->bottomIndexes(m_TargetTile);
    // The walk ends when the count is used up or Stop() has zeroed it, and earlier if the next
    // tile is outside the area or somebody is near. Starting from 2, the arrivals find 2, 1 and 0,
    // so the third tile is the last.
    if (m_RandomWalkDistance != 0) {
        const engine::Vector2Int next = Plus(object->bottomIndexes(), m_RandomWalkOffset);
        if (IsInTradersArea(next.x, next.y) && !HaveOtherVisitorsNear(next, m_RandomWalkOffset)) {
            m_TargetTile = next;
            --m_RandomWalkDistance;
            // Taken ahead as in StartWalk. State and animation stay as they are, so the trader
            // walks on without a pause.
            TerrainManager::MarkIslandMapId(next, object->size(), mapId());
            return;
        }
    }
    // Restarted at the end of a walk and not in StopBase, which Set calls too: dressing the trader
    // leaves this timer running.
    s.m_WalkEndTime = 0.f;
    StopBase();
}
