#include "src/net/local/TreeController.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/net/local/AgroController.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/ShopController.h"
#include "src/services/JSONUtilities.h"

namespace {

// Harvests after which a tree counts as withering for the quests.
constexpr int kWitherAfter = 5;
// A tree whose catalogue names no fruit drop gives this many of its fruit.
constexpr int kDefaultFruitCount = 3;

engine::JSONNode Status() {
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    return answer;
}

// The record of a request's "id", none (logged) when the parameter or the tree is missing.
std::optional<LocalPlayerMapItem> TreeOfRequest(const TreeController::Params& params) {
    const auto id = params.find("id");
    if (id == params.end()) {
        return std::nullopt;
    }
    LocalServer::init();
    std::optional<LocalPlayerMapItem> tree = LocalServer::map->Item(id->second);
    if (!tree) {
        engine::Log::Warning("TREE ", id->second, " not found");
    }
    return tree;
}

}  // namespace

TreeController::Fruit TreeController::FruitOfHarvest(const std::string& treeSname, int harvestsBefore) {
    const ShopItem item = ShopController::getShopItem(treeSname);
    Fruit fruit{item.fruit_sname, kDefaultFruitCount};
    const engine::JSONNode* entry = LocalServer::shop ? LocalServer::shop->items.Find(treeSname) : nullptr;
    if (entry == nullptr) {
        return fruit;
    }
    // The catalogue's own fruit and drop, as the server hands them out: the
    // count on every harvest whose number of harvests before is a multiple
    // of the interval (every harvest for an interval of 0 or less).
    if ((*entry)["fruit_sname"].IsString() && !(*entry)["fruit_sname"].Value().empty()) {
        fruit.sname = (*entry)["fruit_sname"].Value();
    }
    const engine::JSONNode drops = (*entry)["drop_resource"];
    if (drops.IsArray() && drops.Count() > 0) {
        const int interval = JSONUtilities::GetIntFromJson(drops[0], "interval", 0);
        const bool due = interval <= 0 || harvestsBefore % interval == 0;
        fruit.count = due ? JSONUtilities::GetIntFromJson(drops[0], "count", 0) : 0;
    }
    return fruit;
}

engine::JSONNode TreeController::collect(const Params& params) {
    const auto ids = params.find("ids");
    if (ids == params.end()) {
        return engine::JSONNode::Object();
    }
    LocalServer::init();
    LocalPlayerMap& map = *LocalServer::map;
    const std::vector<std::string> batch = AgroController::SplitIds(ids->second);
    // The whole batch is looked up before anything changes: a batch naming a
    // tree the copy lacks leaves every tree of it as it was, as the server
    // takes a batch whole or not at all.
    std::vector<LocalPlayerMapItem> trees;
    for (const std::string& id : batch) {
        std::optional<LocalPlayerMapItem> tree = map.Item(id);
        if (!tree) {
            engine::Log::Warning("TREE ", id, " not found");
            return engine::JSONNode::Object();
        }
        trees.push_back(*tree);
    }
    const int now = LocalServer::getCurrentTimestamp();
    for (LocalPlayerMapItem& tree : trees) {
        const ShopItem item = ShopController::getShopItem(tree.sname);
        LocalServer::changePlayerXP(item.exp_reward);
        const Fruit fruit = FruitOfHarvest(tree.sname, tree.sub);
        if (!fruit.sname.empty() && fruit.count > 0) {
            LocalServer::inventory->change(fruit.sname, fruit.count);
        }
        const int harvests = tree.sub + 1;
        if (harvests > kWitherAfter) {
            LocalServer::addEvent(tree.sname, "turn_to_withered", 1);
        }
        tree.sub = harvests;
        tree.ts = now + item.time_period;
        map.changeItem(tree.id, tree);
        LocalServer::addEvent(tree.sname, "collect_times", 1);
        LocalServer::addEvent(tree.sname, "collect_fruits", fruit.count);
        LocalServer::addAchievementEvent<int>(tree.sname, "collect", 1);
        AgroController::CountForPostman(AgroController::TodaysPostmanTask(params), tree.sname);
    }
    // A running season event pays its tree material for every tree harvested,
    // as many a tree as the running event names (one when it names none); a
    // harvest sent for another event than the one held earns nothing.
    if (params.contains("season_event")) {
        const auto eid = params.find("eid");
        const engine::JSONNode& held = LocalServer::player->season1_event;
        const bool sameEvent = eid == params.end() || !held.IsObject() || held["eid"].Value() == eid->second;
        const auto& running = OutmapSeasonEventType1Behaviour::m_Data;
        const bool ownRecord = running && (eid == params.end() || running->eid == eid->second);
        const int perTree =
            ownRecord && running->material_from_trees_count > 0 ? running->material_from_trees_count : 1;
        if (sameEvent) {
            LocalServer::changeEventPointsChange("season1_event", "drop2", static_cast<int>(trees.size()) * perTree);
        }
    }
    return Status();
}

engine::JSONNode TreeController::chopdown(const Params& params) {
    std::optional<LocalPlayerMapItem> tree = TreeOfRequest(params);
    if (!tree) {
        return engine::JSONNode::Object();
    }
    const bool helped = tree->help == 1;
    if (!helped) {
        LocalServer::inventory->change("recipe_axe", -1);
    }
    LocalServer::inventory->change("material_wood", 1);
    const int exp = ShopController::getShopItem(tree->sname).remove_tree_exp;
    LocalServer::changePlayerXP(exp);
    LocalServer::map->removeMapItem(tree->id);
    LocalServer::addEvent(tree->sname, "cutdown", 1);
    if (helped) {
        LocalServer::addEvent(tree->sname, "cutdownfriends", 1);
    }
    engine::JSONNode drops = engine::JSONNode::Array();
    engine::JSONNode experience = engine::JSONNode::Object();
    experience.Add("type", "exp");
    experience.Add("count", exp);
    drops.Add(experience);
    engine::JSONNode wood = engine::JSONNode::Object();
    wood.Add("material", "material_wood");
    wood.Add("count", 1);
    drops.Add(wood);
    engine::JSONNode answer = Status();
    answer.Add("Drop", drops);
    return answer;
}

engine::JSONNode TreeController::askChopDown(const Params& params) {
    std::optional<LocalPlayerMapItem> tree = TreeOfRequest(params);
    if (!tree) {
        return engine::JSONNode::Object();
    }
    tree->help = 1;
    LocalServer::map->changeItem(tree->id, *tree);
    LocalServer::addEvent(tree->sname, "ask_help", 1);
    return Status();
}

engine::JSONNode TreeController::helpChopDown(const Params& /*params*/) {
    LocalServer::addEvent("group_tree", "help_remove", 1);
    return Status();
}
