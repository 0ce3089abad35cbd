// The harbour the islands are sailed to from: a fixed object of the outer
// map, made from its own template under the static objects whenever a farm
// is placed (own or visited), since every map load clears the registry it
// sits in. Its lock shows as its stage, set with the other outer-map stages.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr const char* kHarbour = "outmap_island_adventures_main";
// On the shore just past the pirate, on the last row before the water, so
// the jetty and its boat lie out over the sea without covering him; the
// visitors' road (x 17..19) stays clear for the visitors who walk it.
constexpr engine::Vector2Int kHarbourTile{24, -7};
constexpr engine::Vector2Int kHarbourSize{2, 2};

}  // namespace

void MapObjectsManager::PlaceIslandHarbour() {
    if (!static_objects || (islandHarbour && GetMapObjectBehaviour(MAP_ID_ISLAND_ADVENTURES_MAIN) != nullptr)) {
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kHarbour);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", kHarbour, "; the harbour stays away");
        return;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", kHarbour, " lacks its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(kHarbour);
    base.map_id = MAP_ID_ISLAND_ADVENTURES_MAIN;
    mapObject->size(kHarbourSize);
    mapObject->InitSortingOrderParams("outmap");
    RegisterMapObjectBehaviour(mapObject, MAP_ID_ISLAND_ADVENTURES_MAIN);
    mapObject->bottomIndexes(kHarbourTile);
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kHarbour));
    }
    // Closed and open are two looks of the harbour, pictures of their own.
    base.isStageAnimation = true;
    base.isStageSeparateAnimation = true;
    base.stage(IsUnlocked(MAP_ID_ISLAND_ADVENTURES_MAIN) ? 1 : 0);
    base.InitializeContent();
    islandHarbour = &base;
}
