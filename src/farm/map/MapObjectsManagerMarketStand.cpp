// The market stand: a fixed object of the outer map, made from its own
// template under the static objects whenever a farm is placed (own or
// visited), since every map load clears the registry it sits in.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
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
    const FixedOutmapObject placed =
        PlaceFixedOutmapObject(kMarketStand, MAP_ID_MARKET_STAND, kMarketStandTile, kMarketStandSize);
    if (placed.base == nullptr) {
        return;
    }
    auto* stand = placed.root->GetComponentInChildren<MarketStandBehaviour>(true);
    if (stand == nullptr) {
        engine::Log::Warning("map load: the template ", kMarketStand, " lacks its feature");
        UnregisterMapObjectBehaviour(placed.root->GetComponentInChildren<MapObjectBehaviour>(true));
        engine::Object::Destroy(placed.root);
        return;
    }
    BaseMapObjectBehaviour& base = *placed.base;
    base.InitializeContent();
    // The parts stand on the counter, drawn over the stand itself.
    for (const auto& [part, picture] : {std::pair{"Fruits", "outmap_market_stand_fruits"},
                                        std::pair{"Bag", "outmap_market_stand_bag"},
                                        std::pair{"Scales", "outmap_market_stand_scales"}}) {
        engine::GameObject* child = placed.root->FindChild(part);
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
