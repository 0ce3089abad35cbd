#include "src/net/local/LocalPlayerProfile.h"

#include <cstdint>
#include <string>
#include <utility>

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

// A ship order section: the bonus entry, then the slots numbered 1 to 11.
void ReadBoatOrder(const engine::JSONNode& section, LocalDictionary<BoatOrderItem>& order) {
    order.clear();
    const engine::JSONNode bonus = section["bonus"];
    order.Set("bonus", BoatOrderItem("", 0, 0, 0, JSONUtilities::GetIntFromJson(bonus, "xp", 0),
                                     JSONUtilities::GetIntFromJson(bonus, "pet_token", 0)));
    for (int n = 1; n <= 11; ++n) {
        const std::string key = "slot_" + std::to_string(n);
        const engine::JSONNode slot = section[key];
        if (!slot.IsObject()) {
            continue;
        }
        order.Set(key, BoatOrderItem(slot["sname"].Value(), JSONUtilities::GetIntFromJson(slot, "amount", 0),
                                     JSONUtilities::GetIntFromJson(slot, "fhelp", 0),
                                     JSONUtilities::GetIntFromJson(slot["sub_cost"], "coins", 0),
                                     JSONUtilities::GetIntFromJson(slot["sub_cost"], "xp", 0), 0));
    }
}

}  // namespace

void LocalPlayerProfile::UpdateNeighbors(const engine::JSONNode& dataProfile) {
    if (!dataProfile.HasKey("neighbors")) {
        return;
    }
    neighbors.clear();
    const engine::JSONNode section = dataProfile["neighbors"];
    for (int n = 1; n <= 4; ++n) {
        const std::string key = "n" + std::to_string(n);
        if (!section.HasKey(key)) {
            continue;
        }
        const engine::JSONNode offer = section[key];
        neighbors.Set(key, NeighborsOrder(offer["sname"].Value(), JSONUtilities::GetIntFromJson(offer, "amount", 0),
                                          JSONUtilities::GetIntFromJson(offer, "offer_cost", 0),
                                          JSONUtilities::GetIntFromJson(offer, "offer_exp", 0),
                                          JSONUtilities::GetIntFromJson(offer, "ts", 0)));
    }
}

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
        LocalServer::orders->orderDeskDataUpdate(data);
        return;
    }
    if (data.HasKey("inventory_upd")) {
        inventory.CheckAddedTime(data["inventory_upd"]);
        inventory.updateDataSingle(data["inventory_upd"], startMs);
        UpdateNeighbors(data["profile"]);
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
    UpdateNeighbors(profile);
    if (profile["boat_order"].IsObject()) {
        boat_timer = JSONUtilities::GetIntFromJson(profile, "boat_timer", 0);
        boat_order_timer = JSONUtilities::GetIntFromJson(profile, "boat_order_timer", 0);
        ReadBoatOrder(profile["boat_order"], boat_order);
    }
    if (profile.HasKey("boat_order_pool")) {
        ReadBoatOrder(profile["boat_order_pool"], boat_order_pool);
    }
    if (profile.HasKey("boat_order_next_bonus")) {
        const engine::JSONNode bonus = profile["boat_order_next_bonus"];
        BoatOrderNextBonus next;
        next.pet_tokens = JSONUtilities::GetIntFromJson(bonus, "pet_tokens", 0);
        if (bonus["lures"].IsArray()) {
            for (const auto& [unused, lure] : bonus["lures"].Children()) {
                next.lures.push_back({lure["sname"].Value(), JSONUtilities::GetIntFromJson(lure, "count", 0)});
            }
        }
        boat_order_next_bonus = std::move(next);
    }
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
    engine::JSONNode offers = engine::JSONNode::Object();
    for (const char* key : {"n1", "n2", "n3", "n4"}) {
        if (const NeighborsOrder* offer = neighbors.Find(key)) {
            offers.Add(key, offer->toJSON());
        }
    }
    profile.Add("neighbors", offers);
    profile.Add("boat_timer", boat_timer);
    profile.Add("boat_order_timer", boat_order_timer);
    const auto orderJson = [](const LocalDictionary<BoatOrderItem>& order) {
        engine::JSONNode node = engine::JSONNode::Object();
        for (const auto& [key, item] : order) {
            node.Add(key, item.toJSON());
        }
        return node;
    };
    profile.Add("boat_order", orderJson(boat_order));
    profile.Add("boat_order_pool", orderJson(boat_order_pool));
    profile.Add("boat_order_next_bonus", boat_order_next_bonus.toJSON());
    profile.Add("abilities", abilities);
    return profile;
}

engine::JSONNode LocalPlayerProfile::Section(const std::string& key) const {
    const auto it = sections_.find(key);
    return it == sections_.end() ? engine::JSONNode() : it->second;
}
