// The newspaper's kiosk: a fixed object of the outer map, made from its own
// template under the static objects whenever a farm is placed (own or
// visited), since every map load clears the registry it sits in. A tap on it
// opens the newspaper by its window name.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

// On the grass behind the market stand, clear of the road and the airship,
// where the offers are read before going to the stands.
constexpr engine::Vector2Int kNewspaperTile{40, -2};
constexpr engine::Vector2Int kNewspaperSize{2, 2};
constexpr const char* kNewspaper = "outmap_newspaper";

}  // namespace

void MapObjectsManager::PlaceNewspaperObject() {
    if (!static_objects || (newspaperKiosk && GetMapObjectBehaviour(MAP_ID_NEWSPAPER) != nullptr)) {
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kNewspaper);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", kNewspaper, "; the object stays away");
        return;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", kNewspaper, " lacks its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(kNewspaper);
    base.map_id = MAP_ID_NEWSPAPER;
    mapObject->size(kNewspaperSize);
    mapObject->InitSortingOrderParams("outmap");
    RegisterMapObjectBehaviour(mapObject, MAP_ID_NEWSPAPER);
    mapObject->bottomIndexes(kNewspaperTile);
    base.InitializeContent();
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kNewspaper));
    }
    newspaperKiosk = &base;
}
