// The catalogue tables of MainManager and their installation.
#include <optional>

#include "engine/core/Log.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/core/BaseItem.h"
#include "src/core/CatalogueInfo.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/core/Config.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/SpeedupDataMapObjects.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

MainManager::Info::Info(const engine::JSONNode& config, const engine::JSONNode& info, const engine::JSONNode& data,
                        const engine::JSONNode& quests, const engine::JSONNode& achievementsAnswer) {
    limits = LimitsManager::Info::ParseJson(config["limits"]);
    outmap_unlocks = OutmapUnlocks::ParseArray(config["outmap_unlocks"]);
    for (const auto& section : kFeatureSections) {
        const engine::JSONNode node = config[section[1]];
        // An owner always receives an object, empty when the section is missing.
        featureInfos[section[0]] = node.IsObject() ? node.Clone() : engine::JSONNode::Object();
    }
    audios_info = config["audios_info"].Clone();
    currency_instant = Item::ParserFieldValue(config["currency_instant"]);
    fence_groups = config["settings"]["fence_groups"].Clone();
    store = info["ShopProducts"].Clone();
    storages = info["silo_barn"].Clone();
    products = ProductBehaviour::Info::ParseArray(info["recipes"]);
    materials = MaterialInfo::ParseArray(info["materials"]);
    products_hidden = ProductBehaviour::Info::ParseArrayFromMaterials(info["materials"], products);
    // Hurdle kinds and placements come keyed by name id; a missing list is empty.
    const engine::JSONNode chests = data["chests_and_hurdles"];
    const auto list = [](const engine::JSONNode& node) {
        return node.IsObject() || node.IsArray() ? node.Clone() : engine::JSONNode::Array();
    };
    hurdles_info = list(chests["conf_hurdles"]);
    hurdles_location = list(chests["conf_hurdlespositions"]);
    hurdle_kinds = list(config["hurdleposition_hurdle"]);
    chests_location = list(chests["conf_positions"]);
    lands_info = GrassBehaviour::Info::ParseArray(quests["list"]);
    achievements = achievementsAnswer["list"].Clone();
    catalogueAnswer = info.Clone();
}

void MainManager::AddMaterialObject(const std::string& material_name_id, const std::string& source_name_id) {
    if (material_name_id.empty()) {
        engine::Log::Warning("materials_objects: a drop without a name id from ", source_name_id);
        return;
    }
    materials_objects.try_emplace(material_name_id, source_name_id);
}

void MainManager::SetInfo(const Info& value) {
    // 1. Sound table: kept, and handed to the sound service, whose delays,
    // volumes and ducking come from it.
    audiosInfo = value.audios_info;
    AudioManager::SetInfo(audiosInfo);
    // 2. Land zones by territory id, first wins.
    lands_info.clear();
    for (const auto& land : value.lands_info) {
        lands_info.try_emplace(land.territory_id, land);
    }
    // 3. Shop and achievements: kept for their owners.
    storeInfo = value.store;
    StoreManager::info(storeInfo);
    achievementsInfo = value.achievements;
    AchievementsManager::info(AchievementEntity::Info::ParseArray(achievementsInfo));
    // 4. Storages, products and hidden products by name id.
    storages_info.clear();
    for (const auto& [key, storage] : value.storages.Children()) {
        storages_info.try_emplace(key, storage);
    }
    products_info = ToDictionaryByNameId(value.products);
    products_info_hidden = ToDictionaryByNameId(value.products_hidden);
    productsOrder = ToNameIds(value.products);
    // 5. Limits and the feature sections.
    LimitsManager::SetLimitsInfo(value.limits);
    featureInfos = value.featureInfos;
    // A feature's section, or none when the configuration lacks it.
    const auto section = [&value](const char* key) -> std::optional<engine::JSONNode> {
        const auto found = value.featureInfos.find(key);
        return found != value.featureInfos.end() ? std::optional(found->second) : std::nullopt;
    };
    // The airship keeps its own record of its section.
    DirigibleBehaviour::SetInfo(section("outmap_dirigible").value_or(engine::JSONNode::Object()));
    // The envelopes' record is kept across readings: a key the section lacks
    // keeps the value it had.
    if (!ParcelOpenUIBehaviour::info) {
        ParcelOpenUIBehaviour::info = std::make_shared<ParcelOpenUIBehaviour::Info>();
    }
    if (const auto parcel = section("outmap_parcel")) {
        ParcelOpenUIBehaviour::info->UpdateParams(*parcel);
    }
    MarketStandBehaviour::info(
        MarketStandBehaviour::Info(section("outmap_market_stand").value_or(engine::JSONNode::Object())));
    NewspaperUIBehaviour::Info newspaper;
    if (const auto paper = section("outmap_newspaper")) {
        newspaper.UpdateFromJson(*paper);
    }
    NewspaperUIBehaviour::info(newspaper);
    OutmapMineBehaviour::SetInfo(section("outmap_mine").value_or(engine::JSONNode()));
    // The wheel's record from its section; without one, from its text asset.
    OutmapFortuneWheelBehaviour::info(
        OutmapFortuneWheelBehaviour::Info(section("outmap_fortune_wheel").value_or(engine::JSONNode())));
    // The co-op settings from their section; installing them asks the server
    // for the player's own ("Coop/get").
    CoopHouseBehaviour::info(
        std::make_shared<CoopHouseBehaviour::Info>(section("outmap_coop_house").value_or(engine::JSONNode())));
    // The event settings from theirs; per-event settings that came first
    // are applied to them as they are installed.
    CoopEventBehaviour::info(
        std::make_shared<CoopEventBehaviour::Info>(section("outmap_coop_event").value_or(engine::JSONNode())));
    // 6. Hurdles by name id, hurdle and chest positions as given.
    hurdles_info.clear();
    for (const auto& [key, hurdle] : value.hurdles_info.Children()) {
        const std::string id = Item::ToClientNameId(key.empty() ? hurdle["sname"].Value() : key);
        if (!id.empty() && !hurdles_info.try_emplace(id, hurdle).second) {
            LogDuplicateNameId(id);
        }
    }
    hurdlesLocation = value.hurdles_location;
    hurdleKinds = value.hurdle_kinds;
    chestsLocation = value.chests_location;
    // 7. Materials by name id.
    materials_info = ToDictionaryByNameId(value.materials);
    // 8. Where materials come from: the shop's animal foods join through
    //    AddMaterialObject when the shop installs; then the fixed sources.
    for (const auto& [material, source] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {NAME_ID_MATERIAL_WOOD, "group_trees"},
             {NAME_ID_SEASON_EVENT_FROM_BOARD_ORDERS_CURRENCY, NAME_ID_ORDERS_BOARD},
             {NAME_ID_SEASON_EVENT_FROM_TREES_CURRENCY, TYPE_TREE},
             {NAME_ID_BALLOON_SELLER_CURRENCY, NAME_ID_ORDERS_BOARD},
             {NAME_ID_POSTMAN_CURRENCY, NAME_ID_POSTMAN_CURRENCY}}) {
        // The fixed entries take precedence over a drop with the same id.
        materials_objects.insert_or_assign(std::string(material), std::string(source));
    }
    // 9. The fishing pier reads its text asset anew.
    FishingBehaviour::SetInitialized(false);
    FishingBehaviour::InitializeFromBundleLoad();
    // 10. Outer-map unlock requirements, first wins.
    outmap_unlocks_info.clear();
    for (const auto& record : value.outmap_unlocks) {
        outmap_unlocks_info.try_emplace(record.name_id, record.unlock.value_or(UnlockUIBehaviour::Info{}));
    }
    // 11. Recipe lists per building and per ingredient.
    buildings_products.clear();
    buildings_products_hidden.clear();
    consume_products.clear();
    for (const auto& product : value.products) {
        if (product.name_id.empty() || product.building_name_id.empty()) {
            continue;
        }
        if (product.isHidden) {
            buildings_products_hidden[product.building_name_id].push_back(product.name_id);
            continue;
        }
        buildings_products[product.building_name_id].push_back(product.name_id);
        for (const auto& item : product.consume) {
            consume_products[item.name_id].push_back(product.name_id);
        }
    }
    // 12. Prices to buy currencies at once, first wins.
    currency_instant.clear();
    for (const auto& item : value.currency_instant) {
        currency_instant.try_emplace(item.name_id, std::vector<Item>{Item(NAME_ID_RUBY, item.amount())});
    }
    // 13. Land zone geometry.
    lands_location = value.lands_location;
    lands_neighbors.clear();
    for (const auto& land : value.lands_neighbors) {
        lands_neighbors.push_back(land.indexes);
    }
    signs_location = value.signs_location;
    fenceGroups = value.fence_groups;
    FenceBehaviour::fence_groups = FenceBehaviour::Group::ParseArray(fenceGroups);
    // 14. The co-op add-request items finish from the catalogue answer.
    coopAddRequestCatalogue = value.catalogueAnswer;
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::InitFromJson(coopAddRequestCatalogue);
    isCatalogueInstalled = true;
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::PostInitFromJson();
}

void MainManager::SetConfig(const Config& value) {
    m_Sizes.clear();
    for (const auto& size : value.sizes) {
        m_Sizes.try_emplace(size.name_id, size.value);
    }
    shadowsConfig = value.shadows;
    speedupCostConfig = std::make_shared<SpeedupDataMapObjects>(value.speedup);
    MapObjectBehaviour::Shadows::Reparse(shadowsConfig);
    isConfigInstalled = true;
}

void MainManager::ResetCatalogue() {
    state.catalogue = State::Catalogue{};
    BaseItem::ResetStaticParams();
    LimitsManager::ResetStaticParams();
    GrassBehaviour::ResetStaticParams();
    settings = std::make_shared<Settings>();
    myUserInfo = std::make_shared<UserInfo>();
}
