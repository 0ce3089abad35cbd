// The fixed objects of the outer map (the pirate, the harbour, the newspaper's
// kiosk, the post office): each made from its own template under the static objects whenever
// a farm is placed (own or visited), since every map load clears the
// registry they sit in.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

MapObjectsManager::FixedOutmapObject MapObjectsManager::PlaceFixedOutmapObject(const char* nameId,
                                                                               MapId mapId,
                                                                               engine::Vector2Int tile,
                                                                               engine::Vector2Int size) {
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(nameId);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", nameId, "; the object stays away");
        return {};
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", nameId, " lacks its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return {};
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(nameId);
    base.map_id = mapId;
    mapObject->size(size);
    mapObject->InitSortingOrderParams("outmap");
    RegisterMapObjectBehaviour(mapObject, mapId);
    mapObject->bottomIndexes(tile);
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(nameId));
    }
    return {built.root, &base};
}
