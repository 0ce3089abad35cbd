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
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

using engine::Vector2Int;

constexpr const char* kBoard = "outmap_orders_board";
constexpr const char* kTruck = "outmap_truck";
// Where they stand: on the road beside the farm, past where the chef leaves
// it, the truck on the side its road runs off by, far enough along it that
// neither the board nor what stands near hides any of it. Nothing of the
// farm stands behind them, so their pictures cover none of its objects.
constexpr Vector2Int kBoardTile{28, -5};
constexpr Vector2Int kTruckTile{33, -5};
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
Feature* Build(MapObjectsManager& manager, const char* name_id, MapObjectsManager::MapId map_id, Vector2Int tile,
               Vector2Int size = kSize) {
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
    mapObject->size(size);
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

// --- the airship ---------------------------------------------------------------------

namespace {

constexpr const char* kAirship = "outmap_dirigible";
constexpr const char* kAirshipShadow = "outmap_dirigible_shadow";
constexpr const char* kAirshipStars = "outmap_dirigible_stars";
// Along the road past the truck, clear of the chef's way off the farm and of
// the board's and the truck's pictures, with its star stand beside it.
constexpr Vector2Int kAirshipTile{46, -6};
constexpr Vector2Int kAirshipSize{3, 3};
constexpr Vector2Int kAirshipStarsTile{52, -5};

engine::GameObject* Child(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* transform : root.GetComponentsInChildren<engine::Transform>(true)) {
        if (transform->gameObject().name() == name) {
            return &transform->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

void MapObjectsManager::PlaceDirigible() {
    if (!static_objects) {
        return;
    }
    MapObjectBehaviour* stars = nullptr;
    if (GetMapObjectBehaviour(MAP_ID_DIRIGIBLE_STARS) == nullptr) {
        stars = Build<MapObjectBehaviour>(*this, kAirshipStars, MAP_ID_DIRIGIBLE_STARS, kAirshipStarsTile);
    }
    if (dirigible && GetMapObjectBehaviour(MAP_ID_DIRIGIBLE) != nullptr) {
        return;
    }
    DirigibleBehaviour* airship = Build<DirigibleBehaviour>(*this, kAirship, MAP_ID_DIRIGIBLE, kAirshipTile, kAirshipSize);
    if (airship == nullptr) {
        return;
    }
    engine::GameObject& root = airship->baseMapObjectBehaviour->gameObject();
    if (engine::SpriteRenderer* sprite = airship->baseMapObjectBehaviour->spriteRenderer.Get()) {
        airship->body = &sprite->gameObject();
        airship->dirigibleDefaultPosition = engine::Transform::Of(sprite->gameObject())->position();
    }
    airship->boxAnchor = Child(root, "BoxAnchor");
    airship->starAnchor = Child(root, "StarAnchor");
    airship->shadow = Child(root, "Shadow");
    // The shadow lies on the ground under the airship; the flight's clips
    // shrink it as the airship climbs away and the rest puts it back.
    if (engine::GameObject* under = airship->shadow.Get()) {
        if (auto* picture = under->GetComponent<engine::SpriteRenderer>()) {
            picture->SetSortingLayerName("Shadows");
            picture->SetSprite(MainManagerSprites::LoadSpriteOutmap(kAirshipShadow, true));
        }
        engine::Transform::Of(*under)->SetLocalScale(airship->shadowDefaultScale);
    }
    if (stars == nullptr) {
        if (BaseMapObjectBehaviour* kept = GetMapObject<BaseMapObjectBehaviour>(MAP_ID_DIRIGIBLE_STARS)) {
            airship->starsObject = &kept->gameObject();
        }
    } else if (stars->baseMapObjectBehaviour) {
        airship->starsObject = &stars->baseMapObjectBehaviour->gameObject();
    }
    dirigible = airship;
    airship->Setup();
}
