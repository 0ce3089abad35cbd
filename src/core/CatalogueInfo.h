#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/core/Land.h"
#include "src/core/LimitsManager.h"
#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/core/OutmapUnlocks.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"

// The static catalogue built at start-up from five answers (game settings,
// catalogue, player data, quests, achievements) and installed into
// MainManager's tables by MainManager::SetInfo. Sections whose records belong
// to subsystems not built in the core are kept as their JSON for the owner.
class MainManager::Info {
public:
    Info() = default;
    Info(const engine::JSONNode& config, const engine::JSONNode& info, const engine::JSONNode& data,
         const engine::JSONNode& quests, const engine::JSONNode& achievementsAnswer);

    // The feature sections handed to their owners, by field name.
    static constexpr const char* kFeatureSections[][2] = {
        {"outmap_market_stand", "outmap_market_stand"}, {"outmap_newspaper", "outmap_newspaper"},
        {"outmap_mine", "outmap_mine"},                 {"outmap_parcel", "outmap_parcel"},
        {"outmap_ship_orders", "outmap_ship_orders"},   {"outmap_coop_house", "outmap_coop"},
        {"outmap_coop_event", "outmap_coop_event"},     {"outmap_dirigible", "outmap_dirigible"},
        {"outmap_fortune_wheel", "outmap_fortune_wheel"}};

    LimitsManager::Info limits;
    std::vector<OutmapUnlocks> outmap_unlocks;
    std::map<std::string, engine::JSONNode> featureInfos;
    engine::JSONNode audios_info;
    std::vector<Item> currency_instant;
    std::vector<engine::Vector2Int> lands_location;
    std::vector<Land> lands_neighbors;
    std::vector<engine::Vector2Int> signs_location;
    engine::JSONNode fence_groups;
    engine::JSONNode store;
    engine::JSONNode storages;
    std::vector<ProductBehaviour::Info> products;
    std::vector<ProductBehaviour::Info> products_hidden;
    std::vector<MaterialInfo> materials;
    engine::JSONNode hurdles_info;
    engine::JSONNode hurdles_location;
    // The settings' kind of each hurdle placement: kept with the catalogue,
    // since the settings answer is let go once the farm stands and every
    // later farm (a visit's, the way home's) places its hurdles again.
    engine::JSONNode hurdle_kinds;
    engine::JSONNode chests_location;
    std::vector<GrassBehaviour::Info> lands_info;
    engine::JSONNode achievements;
    // The whole catalogue answer, for the co-op add-request items.
    engine::JSONNode catalogueAnswer;
};
