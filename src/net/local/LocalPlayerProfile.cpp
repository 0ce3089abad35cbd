#include "src/net/local/LocalPlayerProfile.h"

#include <cstdint>

#include "src/core/NotInClient.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"
#include "src/net/WWWRequestManager.h"

LocalPlayerProfile::LocalPlayerProfile()
    : uid(WWWRequestManager::myUID),
      coins(ProfileManager::coins()),
      ruby(ProfileManager::rubies()),
      level(ProfileManager::level()),
      exp(ProfileManager::xp()),
      exp_max(ProfileManager::cap),
      rank_points(ProfileManager::trophies),
      pet_token(ProfileManager::petTokens),
      parcel_points(ProfileManager::envelopes),
      abilities(engine::JSONNode::Parse(
          R"({"decrease_crop_time":0,"decrease_tree_time":0,"decrease_animal_time":0})")) {}

namespace {

std::int64_t StartMs(const engine::JSONNode& data) {
    return data["start_ms"].Exists() ? data["start_ms"].AsLong() : 0;
}

// Takes an integer of the section only when the section has it: a partial
// profile never zeroes the wallet or the level.
void TakeIfPresent(const engine::JSONNode& section, const char* key, int& field) {
    if (section.HasKey(key)) {
        field = JSONUtilities::GetIntFromJson(section, key, 0);
    }
}

}  // namespace

void LocalPlayerProfile::dataUpdate(const engine::JSONNode& data) {
    if (!data.IsObject()) {
        return;
    }
    ++updateCount_;
    for (const auto& [key, section] : data.Children()) {
        // A copy: the answer's document belongs to the request's callbacks.
        sections_[key] = section.Clone();
    }
    LocalServer::init();
    const std::string lsr = data["lsr"].Exists() ? data["lsr"].Value() : std::string();
    if (lsr == "ignore") {
        return;
    }
    if (lsr == "quest_list") {
        NotInClient::Reached("LocalPlayerProfile::updateQuestsData");
        return;
    }
    LocalPlayerInventory& inventory = *LocalServer::inventory;
    const std::int64_t startMs = StartMs(data);
    if (data.HasKey("map_remove_id")) {
        LocalServer::map->removeMapItem(data["map_remove_id"].Value());
        if (data.HasKey("inventory_upd")) {
            inventory.UpdateAddedTime(data["inventory_upd"]);
            inventory.updateDataSingle(data["inventory_upd"], startMs);
        }
        return;
    }
    LocalPlayerMap& map = *LocalServer::map;
    if (data["map"]["main"].Exists()) {
        map.updateData(data["map"]["main"]);
    }
    if (data.HasKey("map_id") && data.HasKey("map_item")) {
        map.updateItem(data["map_id"].Value(), data["map_item"]);
    }
    if (data["Product"].HasKey("id")) {
        map.updateItem(data["Product"]["id"].Value(), data["Product"]);
    }
    if (data.HasKey("pool") && (data.HasKey("new_order") || data.HasKey("list"))) {
        LocalOrderDesk::orderDeskDataUpdate(data);
        return;
    }
    if (data.HasKey("inventory_upd")) {
        inventory.CheckAddedTime(data["inventory_upd"]);
        inventory.updateDataSingle(data["inventory_upd"], startMs);
        return;
    }
    if (lsr == "get_sklad") {
        if (data["items"].IsObject()) {
            inventory.updateData(data["items"], startMs);
            return;
        }
        if (data["ts_list"].IsObject()) {
            inventory.UpdateAddedTimes(data["ts_list"]);
            return;
        }
    }
    if (data.HasKey("ShopProducts")) {
        const engine::JSONNode products = data["ShopProducts"];
        const engine::JSONNode recipeList = data["recipes"];
        LocalServer::shop->updateData(products.IsArray() ? products : engine::JSONNode::Array());
        LocalServer::recipes->updateRecipes(recipeList.IsArray() ? recipeList : engine::JSONNode::Array());
    }
    if (data.HasKey("drop_ids")) {
        const engine::JSONNode drops = data["drop_ids"];
        map.updatePlotDrops(drops.IsArray() ? drops : engine::JSONNode::Array());
    }
    const engine::JSONNode profile = data["profile"];
    if (!profile.Exists() || data.HasKey("registered") || profile.Count() == 0) {
        return;
    }
    if (!TutorialManager::IsWaitEndSilentMainTutorial()) {
        TakeIfPresent(profile, "coins", coins);
        TakeIfPresent(profile, "ruby", ruby);
        TakeIfPresent(profile, "level", level);
        TakeIfPresent(profile, "exp", exp);
        TakeIfPresent(profile, "exp_max", exp_max);
        TakeIfPresent(profile, "exp_max_next", exp_max_next);
    }
    rank_points = JSONUtilities::GetIntFromJson(profile, "rank_points", 0);
    TakeIfPresent(profile, "pet_token", pet_token);
    TakeIfPresent(profile, "parcel_points", parcel_points);
    if (profile.HasKey("abilities")) {
        abilities = profile["abilities"];
    }
}

engine::JSONNode LocalPlayerProfile::toJSON() const {
    engine::JSONNode profile = engine::JSONNode::Object();
    profile.Add("uid", uid);
    profile.Add("coins", coins);
    profile.Add("ruby", ruby);
    profile.Add("level", level);
    profile.Add("exp", exp);
    profile.Add("exp_max", exp_max);
    profile.Add("exp_max_next", exp_max_next);
    profile.Add("rank_points", rank_points);
    profile.Add("pet_token", pet_token);
    profile.Add("parcel_points", parcel_points);
    profile.Add("abilities", abilities);
    return profile;
}

engine::JSONNode LocalPlayerProfile::Section(const std::string& key) const {
    const auto it = sections_.find(key);
    return it == sections_.end() ? engine::JSONNode() : it->second;
}
