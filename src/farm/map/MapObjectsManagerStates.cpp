// What the map fixes about its objects' looks after a load: the outer-map
// features' shown states, the stage lag of freshly placed storages and the
// skeletal culling decision.
#include "engine/core/GameObject.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"

namespace {

constexpr float kOffScreenShift = 100000.f;

void Shift(engine::GameObject& object, float dx) {
    engine::Transform* transform = engine::Transform::Of(object);
    engine::Vector3 position = transform->position();
    position.x += dx;
    transform->SetPosition(position);
}

// Every renderer under the object counts: a skeleton or a baked template
// draws through the renderers of its own pieces.
void NoteRenderers(const engine::GameObject* object, bool& visible, bool& known) {
    if (object == nullptr) {
        return;
    }
    for (const engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true)) {
        known = true;
        visible = visible || renderer->isVisible();
    }
}

}  // namespace

void MapObjectsManager::ResetMapObjectStates(bool secondPhase) {
    const MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    const auto reset = [&](MapId map_id) {
        if (BaseMapObjectBehaviour* base = GetMapObject<BaseMapObjectBehaviour>(map_id)) {
            base->ResetMapObjectState();
        }
    };
    if (!secondPhase) {
        reset(MAP_ID_MARKET_STAND);
        if (MarketStandBehaviour* stand = manager->marketStandBehaviour.Get()) {
            stand->ResetMapObjectState();
        }
    }
    for (const MapId map_id : {MAP_ID_ORDERS_BOARD, MAP_ID_TRUCK, MAP_ID_COOP_EVENT, MAP_ID_MINE, MAP_ID_DIRIGIBLE}) {
        reset(map_id);
    }
    // The board redraws its papers; the truck rests, and a trip a visit
    // interrupted comes back by itself.
    if (OrderBoardBehaviour* board = manager->orderBoardBehaviour.Get()) {
        board->ResetMapObjectState();
    }
    if (TruckBehaviour* truck = manager->truckBehaviour.Get()) {
        truck->ResetMapObjectState(true);
    }
    DirigibleBehaviour::ResetMapObjectState();
    if (OutmapMineBehaviour* mine = manager->mine.Get()) {
        mine->ResetMapObjectState();
    }
    // The co-op event pier takes its look for the event's state anew.
    if (manager->coopEventBehaviour) {
        CoopEventBehaviour::ResetMapObjectState();
    }
    // The ship is a scene object of its own.
    ShipBehaviour::ResetMapObjectState();
    // Back home the own flag flies again; a visit shows its owner's once its
    // answer is read, after this first phase.
    if (!secondPhase) {
        OutmapAdventureCollections::UpdateFlagIcon();
    }
    for (MapId map_id = MAP_ID_FISHING_SPOT_SMALL_1; map_id <= MAP_ID_FISHING_SPOT_BIG_3; ++map_id) {
        reset(map_id);
    }
    for (const auto& [id, held] : manager->fishingSpotBehaviours) {
        if (FishingSpotBehaviour* spot = held.Get()) {
            spot->ResetMapObjectState();
        }
    }
}

void MapObjectsManager::FixStageLagOffset(MapObjectBehaviour& mapObject) {
    if (!mapObject.baseMapObjectBehaviour) {
        return;
    }
    engine::Ref<engine::GameObject> object = &mapObject.baseMapObjectBehaviour->gameObject();
    Shift(*object, kOffScreenShift);
    // The baked animators' culling override comes with the map objects'
    // animations; the object comes back on screen after five frame ends either way.
    mapObject.StartRoutine(MainManager::DelayedInvoke(
        [object] {
            if (object) {
                Shift(*object, -kOffScreenShift);
            }
        },
        5));
}

void MapObjectsManager::FixSkeletonCullingMapObject(BaseMapObjectBehaviour* mapObject) {
    if (mapObject == nullptr) {
        return;
    }
    auto* culling = mapObject->gameObject().GetComponentInChildren<SkeletonCullingBehaviour>(true);
    if (culling == nullptr || culling->cullState() != SkeletonCullingBehaviour::CullState::Undefined) {
        return;
    }
    // The still sprite may be hidden by the skeleton it stands in for, so
    // any of the three looks in view makes the object visible.
    bool visible = false;
    bool known = false;
    if (const engine::SpriteRenderer* sprite = mapObject->spriteRenderer.Get()) {
        visible = sprite->isVisible();
        known = true;
    }
    if (const engine::SkeletonAnimation* skeleton = mapObject->skeletonAnimation.Get()) {
        NoteRenderers(&skeleton->gameObject(), visible, known);
    }
    NoteRenderers(mapObject->bakedSpineAnimation.Get(), visible, known);
    if (known) {
        culling->SetCullingState(visible ? SkeletonCullingBehaviour::CullState::Visible
                                         : SkeletonCullingBehaviour::CullState::Invisible);
    }
}
