// The post office: a fixed object of the outer map, made from its template
// under the static objects whenever a farm is placed, since every map load
// clears the registry it sits in. A tap opens the envelope window.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

// On the road past the airship's stars, clear of the visitors' path.
constexpr engine::Vector2Int kParcelTile{56, -5};
constexpr engine::Vector2Int kParcelSize{2, 2};
constexpr const char* kParcel = "outmap_parcel";

}  // namespace

void MapObjectsManager::PlaceParcelObject() {
    if (!static_objects || GetMapObjectBehaviour(MAP_ID_PARCEL) != nullptr) {
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kParcel);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", kParcel, "; the object stays away");
        return;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", kParcel, " lacks its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(kParcel);
    base.map_id = MAP_ID_PARCEL;
    mapObject->size(kParcelSize);
    mapObject->InitSortingOrderParams("outmap");
    RegisterMapObjectBehaviour(mapObject, MAP_ID_PARCEL);
    mapObject->bottomIndexes(kParcelTile);
    base.InitializeContent();
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kParcel));
    }
}
