// The achievements building: a fixed object of the outer map, made from its
// own template under the static objects whenever a farm is placed (own or
// visited), since every map load clears the registry it sits in.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManagerVocabulary.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

// On the road beside the farm, between where the chef leaves it and the
// order board, where nothing of the farm stands behind it.
constexpr engine::Vector2Int kAchievementsTile{25, -5};
constexpr engine::Vector2Int kAchievementsSize{2, 2};

}  // namespace

void MapObjectsManager::PlaceAchievementsObject() {
    if (!static_objects || (achievements && GetMapObjectBehaviour(MAP_ID_ACHIEVEMENTS) != nullptr)) {
        return;
    }
    const std::string name_id(MainManagerVocabulary::NAME_ID_ACHIEVEMENTS);
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(name_id);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", name_id, "; the object stays away");
        return;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
    auto* building = built.root != nullptr ? built.root->GetComponentInChildren<OutmapAchievementsBehaviour>(true) : nullptr;
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (building == nullptr || mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", name_id, " lacks its feature or its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(name_id);
    base.map_id = MAP_ID_ACHIEVEMENTS;
    mapObject->size(kAchievementsSize);
    mapObject->InitSortingOrderParams("outmap");
    RegisterMapObjectBehaviour(mapObject, MAP_ID_ACHIEVEMENTS);
    mapObject->bottomIndexes(kAchievementsTile);
    base.InitializeContent();
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(name_id));
    }
    building->baseMapObjectBehaviour = &base;
    achievements = building;
}
