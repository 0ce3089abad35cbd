#include "src/net/local/ShopController.h"

#include "src/core/NotInClient.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

namespace {

// A price as the catalogue writes it: one {"name", "count"} object, or a
// list of them whose first entry is the price (the world's trees and
// buildings list theirs).
int PriceOf(const engine::JSONNode& cost) {
    const engine::JSONNode price = cost.IsArray() ? cost[0] : cost;
    return JSONUtilities::GetIntFromJson(price, "count", 0);
}

void ReadDrops(const engine::JSONNode& list, std::vector<ShopItemDropResourceNameCount>& into) {
    if (!list.IsArray()) {
        return;
    }
    for (const auto& [unused, entry] : list.Children()) {
        if (entry.HasKey("name") && entry.HasKey("count") && entry["name"].Value() != "-") {
            into.push_back({entry["name"].Value(), JSONUtilities::GetIntFromJson(entry, "count", 0)});
        }
    }
}

}  // namespace

engine::JSONNode ShopController::buy_plots(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("ShopController::buy_plots");
    return engine::JSONNode();
}

engine::JSONNode ShopController::buy_seeds(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("ShopController::buy_seeds");
    return engine::JSONNode();
}

engine::JSONNode ShopController::buy_product(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("ShopController::buy_product");
    return engine::JSONNode();
}

void ShopController::ResetStaticParams() {}

ShopItem ShopController::getShopItem(const std::string& sname) {
    const engine::JSONNode* found = LocalServer::shop ? LocalServer::shop->items.Find(sname) : nullptr;
    if (found == nullptr) {
        return ShopItem("", 0, 0, "crops", 0, "-", 0, 0, "");
    }
    const engine::JSONNode& entry = *found;
    const std::string type = entry["type"].Value();
    const auto integer = [&entry](const char* key) { return JSONUtilities::GetIntFromJson(entry, key, 0); };
    if (type == "trees") {
        ShopItem item(sname, PriceOf(entry["cost"]), integer("time"), type, integer("exp_reward"), "-", 0, 0, "");
        item.collect_count = integer("collect_count");
        item.time = integer("time");
        item.remove_tree_exp = integer("remove_tree_exp");
        return item;
    }
    if (type == "animals" || type == "rareanimals") {
        const int cost = type == "animals" ? PriceOf(entry["cost"]) : JSONUtilities::GetIntFromJson(entry["cost"], "tokens", 0);
        ShopItem item(sname, cost, integer("normal_feed_interval"), type, integer("give_exp"), "-", 0, 0,
                      entry["normal_food"].Value());
        item.normal_max_feeds = integer("normal_max_feeds");
        item.give_exp = integer("give_exp");
        ReadDrops(entry["drop_resource"], item.drop_resource);
        ReadDrops(entry["statue_drop_resource"], item.statue_drop_resource);
        return item;
    }
    if (type == "buildings") {
        ShopItem item(sname, PriceOf(entry["cost"]), 0, type, 0, "-", 0, 0, "");
        for (const auto& [unused, seconds] : entry["construction_time"].Children()) {
            item.construction_time.push_back(seconds.AsInt());
        }
        if (entry.HasKey("cost2")) {
            item.cost2 = PriceOf(entry["cost2"]);
        }
        if (entry.HasKey("cost3")) {
            item.cost3 = PriceOf(entry["cost3"]);
        }
        return item;
    }
    return ShopItem(sname, PriceOf(entry["cost"]), integer("time_period"), type, integer("exp_reward"), "-", 0, 0, "");
}
