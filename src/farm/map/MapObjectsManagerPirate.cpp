// The pirate who takes the islands' goods for keys: a fixed object of the
// outer map, made from its own template under the static objects whenever a
// farm is placed (own or visited), since every map load clears the registry
// it sits in.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr const char* kPirate = "outmap_pirate_drake";
// On the shore in front of the achievements building, clear of the chef's
// road behind it, where nothing of the farm stands behind him.
constexpr engine::Vector2Int kPirateTile{22, -7};
constexpr engine::Vector2Int kPirateSize{2, 2};

}  // namespace

void MapObjectsManager::PlacePirateDrake() {
    if (!static_objects || (pirateDrake && GetMapObjectBehaviour(MAP_ID_PIRATE_DRAKE) != nullptr)) {
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kPirate);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", kPirate, "; the pirate stays away");
        return;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", kPirate, " lacks its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(kPirate);
    base.map_id = MAP_ID_PIRATE_DRAKE;
    mapObject->size(kPirateSize);
    mapObject->InitSortingOrderParams("outmap");
    RegisterMapObjectBehaviour(mapObject, MAP_ID_PIRATE_DRAKE);
    mapObject->bottomIndexes(kPirateTile);
    base.InitializeContent();
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kPirate));
    }
    pirateDrake = &base;
}
