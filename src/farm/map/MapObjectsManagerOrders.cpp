// The order board and its truck: fixed objects of the outer map, made from
// their own templates under the static objects whenever a farm is placed
// (own or visited), since every map load clears the registry they sit in.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

using engine::Vector2Int;

constexpr const char* kBoard = "outmap_orders_board";
constexpr const char* kTruck = "outmap_truck";
// Where they stand: on the road beside the farm, past where the chef leaves
// it, the truck on the side its road runs off by. Nothing of the farm stands
// behind them, so their pictures cover none of its objects.
constexpr Vector2Int kBoardTile{28, -5};
constexpr Vector2Int kTruckTile{30, -5};
constexpr Vector2Int kSize{2, 2};

engine::SpriteRenderer* ChildSprite(engine::GameObject& root, const std::string& name) {
    for (engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (renderer->gameObject().name() == name) {
            return renderer;
        }
    }
    return nullptr;
}

template <typename Feature>
Feature* Build(MapObjectsManager& manager, const char* name_id, MapObjectsManager::MapId map_id, Vector2Int tile) {
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(name_id);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", name_id, "; the object stays away");
        return nullptr;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, manager.static_objects.Get());
    Feature* feature = built.root != nullptr ? built.root->GetComponentInChildren<Feature>(true) : nullptr;
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (feature == nullptr || mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", name_id, " lacks its feature or its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return nullptr;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(name_id);
    base.map_id = map_id;
    mapObject->size(kSize);
    mapObject->InitSortingOrderParams("outmap");
    manager.RegisterMapObjectBehaviour(mapObject, map_id);
    mapObject->bottomIndexes(tile);
    base.InitializeContent();
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(name_id));
    }
    feature->baseMapObjectBehaviour = &base;
    return feature;
}

}  // namespace

void MapObjectsManager::PlaceOrderObjects() {
    if (!static_objects) {
        return;
    }
    if (!orderBoardBehaviour || GetMapObjectBehaviour(MAP_ID_ORDERS_BOARD) == nullptr) {
        if (OrderBoardBehaviour* board = Build<OrderBoardBehaviour>(*this, kBoard, MAP_ID_ORDERS_BOARD, kBoardTile)) {
            orderBoardBehaviour = board;
            board->Setup();
        }
    }
    if (!truckBehaviour || GetMapObjectBehaviour(MAP_ID_TRUCK) == nullptr) {
        if (TruckBehaviour* truck = Build<TruckBehaviour>(*this, kTruck, MAP_ID_TRUCK, kTruckTile)) {
            engine::GameObject& root = truck->baseMapObjectBehaviour->gameObject();
            truck->gold = ChildSprite(root, "Gold");
            if (engine::SpriteRenderer* leaving = ChildSprite(root, "Leaved")) {
                leaving->SetSprite(MainManagerSprites::LoadSpriteOutmap("outmap_truck_leaved", true));
                truck->truckLeaved = &leaving->gameObject();
            }
            if (engine::SpriteRenderer* sprite = truck->baseMapObjectBehaviour->spriteRenderer.Get()) {
                truck->truckArrived = &sprite->gameObject();
            }
            if (engine::SpriteRenderer* gold = truck->gold.Get()) {
                gold->SetSprite(MainManagerSprites::LoadSpriteOutmap("outmap_truck_gold", true));
            }
            // At rest where the map put it.
            truck->defaultPosition = engine::Transform::Of(root)->position();
            truckBehaviour = truck;
        }
    }
}
