// The market stand: a fixed object of the outer map, made from its own
// template under the static objects whenever a farm is placed (own or
// visited), since every map load clears the registry it sits in.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

// On the road beside the farm, between the truck and the airship, clear of
// the way the chef leaves by.
constexpr engine::Vector2Int kMarketStandTile{40, -5};
constexpr engine::Vector2Int kMarketStandSize{2, 2};
constexpr const char* kMarketStand = "outmap_market_stand";

}  // namespace

void MapObjectsManager::PlaceMarketStandObject() {
    if (!static_objects || (marketStandBehaviour && GetMapObjectBehaviour(MAP_ID_MARKET_STAND) != nullptr)) {
        return;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kMarketStand);
    if (!objectTemplate) {
        engine::Log::Warning("map load: no template ", kMarketStand, "; the object stays away");
        return;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
    auto* stand = built.root != nullptr ? built.root->GetComponentInChildren<MarketStandBehaviour>(true) : nullptr;
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    if (stand == nullptr || mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("map load: the template ", kMarketStand, " lacks its feature or its map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(kMarketStand);
    base.map_id = MAP_ID_MARKET_STAND;
    mapObject->size(kMarketStandSize);
    mapObject->InitSortingOrderParams("outmap");
    RegisterMapObjectBehaviour(mapObject, MAP_ID_MARKET_STAND);
    mapObject->bottomIndexes(kMarketStandTile);
    base.InitializeContent();
    if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
        base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kMarketStand));
    }
    // The parts stand on the counter, drawn over the stand itself.
    for (const auto& [part, picture] : {std::pair{"Fruits", "outmap_market_stand_fruits"},
                                        std::pair{"Bag", "outmap_market_stand_bag"},
                                        std::pair{"Scales", "outmap_market_stand_scales"}}) {
        engine::GameObject* child = built.root->FindChild(part);
        auto* renderer = child != nullptr ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (renderer == nullptr) {
            continue;
        }
        if (base.spriteRenderer) {
            renderer->CopySettingsFrom(*base.spriteRenderer);
            renderer->SetSortingOrder(base.spriteRenderer->sortingOrder() + 1);
        }
        renderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(picture));
    }
    stand->baseMapObjectBehaviour = &base;
    marketStandBehaviour = stand;
    stand->isUnlocked(true);
    stand->StopPseudoSocketCoroutine();
}
