/*
 * Sets up a sanctuary animal from its configuration and brings it onto the island, either by the
 * balloon landing or straight onto its tile. Info::ParseData() fills a class-wide table of
 * records; info() gives one record to an animal and starts loading its figure, and InitState()
 * then places the animal and waits for the landing preparation or the figure. Awake() ties the
 * animal to events of its map object and the inventory, and removal or destruction unties it.
 * Walking combines the animal's own record with settings and walk times shared by the whole class.
 */
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"

// --- configuration -----------------------------------------------------------------------------------

SanctuaryAnimalBehaviour::BalloonInfo::BalloonInfo(const engine::JSONNode& node) {
    if (const engine::JSONNode sprite = node["balloon_sprite"]; sprite.Exists() && !sprite.IsNull()) {
        balloonSpriteName = sprite.Value();
    }
    sortingOrderOffset = ReadInt(node["sorting_order_offset"], sortingOrderOffset);
    balloonPosition = ReadVector3(node["pos"], balloonPosition);
    balloonPositionEnd = ReadVector3(node["pos_end"], balloonPositionEnd);
    balloonRopeScale = ReadVector3(node["rope_scale"], balloonRopeScale);
    balloonRopeRotation = ReadVector3(node["rope_rotation"], balloonRopeRotation);
}

// The speed starts as the shared default and is then offered to ReadFloat as the fallback, so a
// record's own "speed" takes precedence over it.
SanctuaryAnimalBehaviour::Info::Info(const engine::JSONNode& node, std::string nameId, float defaultSpeed)
    : speed(defaultSpeed), name_id(std::move(nameId)) {
    availableWalkTileTypes = ReadTileTypes(node["available_tile_type"]);
    speed = ReadFloat(node["speed"], speed);
    startPosition = ReadVector2Int(node["start_pos"], startPosition);
    size = ReadVector2Int(node["size"], size);
    walkBorderRect = ReadRectInt(node["walk_border"], walkBorderRect);
    shieldPosition = ReadVector2(node["shield_pos"], shieldPosition);
    cameraOffset = ReadVector3FromXY(node["camera_offset"], cameraOffset);
    // The fallback is the cameraOffset read just above, not this member's own default, so these
    // two lines must stay in this order.
    cameraOffsetStart = ReadVector3FromXY(node["camera_offset_start"], cameraOffset);
    cameraMoveTime = ReadFloat(node["camera_move_time"], cameraMoveTime);
    // Read only when present, so an absent or null flag leaves the member's default.
    if (const engine::JSONNode water = node["place_on_water_animation"]; water.Exists() && !water.IsNull()) {
        isPlaceAnimationOnWater = water.AsBool();
    }
    placeToMapAnimationStartDelay = ReadFloat(node["place_start_delay"], placeToMapAnimationStartDelay);
    placeToMapAnimationPositionStart =
        ReadVector3FromXY(node["place_local_pos_start"], placeToMapAnimationPositionStart);
    placeToMapAnimationPositionBalloonsEnd =
        ReadVector3FromXY(node["place_local_pos_balloon_end"], placeToMapAnimationPositionBalloonsEnd);
    placeToMapAnimationTimeStep1 = ReadFloat(node["place_time_1"], placeToMapAnimationTimeStep1);
    placeToMapAnimationTimeStep2 = ReadFloat(node["place_time_2"], placeToMapAnimationTimeStep2);
    placeToMapAnimationTimeStep3 = ReadFloat(node["place_time_3"], placeToMapAnimationTimeStep3);
    placeToMapAnimationTimeStep4 = ReadFloat(node["place_time_4"], placeToMapAnimationTimeStep4);
    placeToMapAnimationTimeStep3_hud = ReadFloat(node["place_time_3_hud"], placeToMapAnimationTimeStep3_hud);
    shadowOffsetStart = ReadVector3FromXY(node["shadow_offset_start"], shadowOffsetStart);
    // Balloons are appended in the order of the list; anything but an array adds none.
    if (const engine::JSONNode list = node["balloons"]; list.IsArray()) {
        for (const auto& [key, balloon] : list.Children()) {
            balloons.emplace_back(balloon);
        }
    }
}

void SanctuaryAnimalBehaviour::Info::ParseData(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    // The shared speed is copied into the records here, so the settings have to be filled before
    // this runs; a later change to them does not alter records already made.
    const float defaultSpeed = settings().speed;
    for (const auto& [key, value] : node.Children()) {
        // Reading again replaces the record under the same key, while keys missing from the new
        // data keep their old records.
        statics.infoDict.insert_or_assign(key, Info(value, key, defaultSpeed));
    }
}

const SanctuaryAnimalBehaviour::Settings& SanctuaryAnimalBehaviour::settings() {
    return SanctuaryMapObjectManager::wildAnimalSettings;
}

// The limits are put together anew on each call, so a change to the shared idle times or walk
// distances shows at the next one. The result refers to the animal's own m_Limits, which the next
// call overwrites; a caller that needs the old values must copy them.
const SanctuaryWalkBehaviour::Limits& SanctuaryAnimalBehaviour::walkLimits() const {
    const Settings& shared = settings();
    m_Limits.availableWalkTileTypes = m_Info.availableWalkTileTypes;
    m_Limits.walkBorderRect = m_Info.walkBorderRect;
    m_Limits.speed = m_Info.speed;
    m_Limits.idle_time_min = shared.idle_time_min;
    m_Limits.idle_time_max = shared.idle_time_max;
    m_Limits.walk_distance_min = shared.walk_distance_min;
    m_Limits.walk_distance_max = shared.walk_distance_max;
    return m_Limits;
}

// --- placing -------------------------------------------------------------------------------------------

void SanctuaryAnimalBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<SanctuaryMapObjectBehaviour>();
    }
    m_Transform = engine::Transform::Of(gameObject());
    if (SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        // The handlers capture a Ref and check it instead of capturing the bare pointer, so an
        // event that arrives after the animal is gone does nothing.
        engine::Ref<SanctuaryAnimalBehaviour> self = this;
        m_Subscriptions.push_back(mapObject->OnRemove.Subscribe([self] {
            if (SanctuaryAnimalBehaviour* animal = self.Get()) {
                animal->OnRemove();
            }
        }));
        m_Subscriptions.push_back(mapObject->OnRotationAction.Subscribe([self](bool rotated) {
            if (SanctuaryAnimalBehaviour* animal = self.Get()) {
                animal->OnRotation(rotated);
            }
        }));
        // The island sorts again whenever one of its walkers steps onto a
        // tile, spreading the object's run over every picture under it: the
        // rig puts its own places back, so the balloons draw the same
        // whether the figure's load ends before or after such a step.
        m_Subscriptions.push_back(mapObject->OnUpdateSortingOrder.Subscribe([self] {
            if (SanctuaryAnimalBehaviour* animal = self.Get(); animal != nullptr && animal->landingObject) {
                animal->SortLanding();
            }
        }));
    }
    // Without a main manager at this moment the animal gets no inventory events, as the
    // subscription is not tried again here.
    if (MainManager* main = MainManager::Singleton()) {
        engine::Ref<SanctuaryAnimalBehaviour> self = this;
        m_Subscriptions.push_back(main->OnInventoryTaken.Subscribe([self](const std::string& name_id, int count) {
            if (SanctuaryAnimalBehaviour* animal = self.Get()) {
                animal->CheckReady(name_id, count);
            }
        }));
    }
}

void SanctuaryAnimalBehaviour::OnDestroy() {
    m_Subscriptions.clear();
    RemoveLandingComponents();
    RemoveShield();
}

// The same steps as OnDestroy(). An animal taken off the map and destroyed later can pass through
// both, so each step has to bear being run a second time.
void SanctuaryAnimalBehaviour::OnRemove() {
    m_Subscriptions.clear();
    RemoveLandingComponents();
    RemoveShield();
}

void SanctuaryAnimalBehaviour::info(const Info& value) {
    // Stored before the check below, so an animal without a map object still has its record for
    // walkLimits().
    m_Info = value;
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        return;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(value.name_id);
    if (engine::Transform* own = engine::Transform::Of(gameObject())) {
        const engine::Vector2 centre = mapObject->localCenter();
        own->SetLocalPosition({centre.x, centre.y, 0.f});
    }
    // The shadow is chosen and shaped by the animal's name id, known only now;
    // it is shaped again once the figure's collider is reset.
    mapObject->SetShadows();
    mapObject->UpdateShadowScale();
    // The skeleton (or a baked animation) under the name id, its mask
    // picture and its "idle": InitState waits for them.
    WatchFigure();
    (void)base.InitializeContent();
}

engine::Task<void> SanctuaryAnimalBehaviour::InitState(State value, std::uint64_t map_id) {
    // Taken before the first wait, because the animal may be destroyed while this coroutine is
    // suspended. After a co_await, members may be reached only through a fresh self.Get().
    engine::Ref<SanctuaryAnimalBehaviour> self = this;
    state(value);
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        co_return;
    }
    mapObject->PlaceWalker(map_id, m_Info.name_id, m_Info.startPosition, m_Info.size);
    // The order id comes from the animal's collection card. It has to be set before
    // ShowOnIsland(), where CurrentOrder() looks the order up by it; with no card found, order_id
    // stays as it was.
    if (const auto found = SanctuaryManager::animalToCollectionDict.find(m_Info.name_id);
        found != SanctuaryManager::animalToCollectionDict.end() && found->second != nullptr) {
        order_id = found->second->cardSname;
    }
    // The landing branch ends without ShowOnIsland(), so this method neither enables the shadow
    // nor updates the order for a landing animal.
    if (value == State::WaitEndAnimationPlaceToMap) {
        co_await PrepareLanding();
        co_return;
    }
    {
        engine::Task<void> loaded = FigureLoaded();
        co_await std::move(loaded);
    }
    if (SanctuaryAnimalBehaviour* animal = self.Get()) {
        animal->ShowOnIsland();
    }
}

engine::Task<void> SanctuaryAnimalBehaviour::FigureLoaded() {
    // Loads answer on later frames; one that never does gives up after a while.
    const engine::Ref<SanctuaryAnimalBehaviour> self = this;
    const double since = engine::Time::time();
    // The wait ends when the figure is ready, when the animal is gone or when the time runs out,
    // and the caller is not told which. That is why InitState() checks the animal again; after a
    // timeout it is shown even though its figure is not ready.
    auto ready = engine::WaitUntil([self, since] {
        const SanctuaryAnimalBehaviour* animal = self.Get();
        return animal == nullptr || animal->figureReady() || engine::Time::time() - since > kFigureWaitSeconds;
    });
    co_await std::move(ready);
}

void SanctuaryAnimalBehaviour::ShowOnIsland() {
    if (SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        // A shadow renderer without a picture is left as it is.
        if (engine::SpriteRenderer* shadow = mapObject->shadow.Get(); shadow != nullptr && shadow->sprite()) {
            shadow->SetEnabled(true);
        }
    }
    if (const SanctuaryAnimalOrdersManager::Order* order = CurrentOrder()) {
        UpdateOrder(order);
    }
}

// Gives null both for an unknown id and for an entry that holds no order. The order table owns the
// result, so do not keep the pointer beyond a change to the table.
const SanctuaryAnimalOrdersManager::Order* SanctuaryAnimalBehaviour::CurrentOrder() const {
    const auto found = SanctuaryAnimalOrdersManager::orders.find(order_id);
    return found != SanctuaryAnimalOrdersManager::orders.end() ? found->second.get() : nullptr;
}

// --- walking -------------------------------------------------------------------------------------------

bool SanctuaryAnimalBehaviour::MayTryWalk() const {
    // Both gaps are measured from class-wide times, so a walk recorded there holds back the other
    // animals too. With minimums of 5 after a start and 3 after an end, a walk started at 100 and
    // ended at 104 still blocks at 106, since only 2 have passed since its end, and allows a new
    // try at 107.
    const Settings& shared = settings();
    const double now = TimeManager::currentTime();
    return now - statics.walkTimes.m_WalkStartTime >= shared.walk_start_time_min &&
           now - statics.walkTimes.m_WalkEndTime >= shared.walk_end_time_min;
}

bool SanctuaryAnimalBehaviour::ClaimWalk() {
    SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton();
    // No manager means the claim is refused. The claim is made under the map id, and ReleaseWalk()
    // gives it back under the same id, so the id must not change during a walk.
    return manager != nullptr && manager->RegisterWalking(mapId());
}

void SanctuaryAnimalBehaviour::ReleaseWalk() {
    if (SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton()) {
        manager->UnregisterWalking(mapId());
    }
}

// Runs the base version unchanged. The class name in front is needed: a plain StopBase() would
// call this method again without end.
void SanctuaryAnimalBehaviour::StopBase() { SanctuaryWalkBehaviour::StopBase(); }
