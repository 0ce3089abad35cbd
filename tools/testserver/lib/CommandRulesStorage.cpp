// Storages and the building shop: the silo's and the barn's upgrades by the
// catalogue's "silo_barn", purchases of every catalogue kind priced as the
// shop prices them, and objects leaving the map for the inventory or sold.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

using Cost = PlayerState::Cost;

// A price as the catalogue writes it: a list of {"name", "count"}, one such
// object, or an object of name -> count whose currencies (the pet token
// aside) are written in the plural.
std::vector<Cost> CostsOf(const Json& price) {
    std::vector<Cost> costs;
    const auto add = [&costs](const Json& entry) {
        const std::string name = TextOf(Member(entry, "name"));
        if (!name.empty() && name != "-") costs.push_back({PlayerState::Canonical(name), CountOf(Member(entry, "count"))});
    };
    if (price.is_array()) {
        for (const Json& entry : price) add(entry);
    } else if (price.is_object() && price.contains("name")) {
        add(price);
    } else if (price.is_object()) {
        for (const auto& [name, count] : price.items()) {
            std::string single = name;
            if (single != "pet_token" && !single.empty()) single.pop_back();
            costs.push_back({PlayerState::Canonical(single), CountOf(count)});
        }
    }
    return costs;
}

bool IsAutoBuildingCategory(const Json& product) {
    const std::string sub = TextOf(Member(product, "sub_category"));
    return sub == "AutoBuilding" || sub == "AutoBuildingRandom" || sub == "AutoBuildingMultiple";
}

bool IsOffered(const Json& product) {
    if (product.contains("hide")) return TextOf(Member(product, "hide")) == "no";
    return CountOf(Member(product, "visible")) != 0;
}

long long PlacedCount(const PlayerState& player, const std::string& sname) {
    long long placed = 0;
    if (!player.map.is_object()) return 0;
    for (const auto& [key, item] : player.map.items()) {
        if (item.is_object() && TextOf(Member(item, "sname")) == sname) ++placed;
    }
    return placed;
}

// The price steps of a production building ("cost" .. "cost5"), up to the first empty one.
std::vector<Json> BuildingSteps(const Json& product) {
    std::vector<Json> steps;
    for (const char* key : {"cost", "cost2", "cost3", "cost4", "cost5"}) {
        const Json& step = Member(product, key);
        if (step.is_null() || (step.is_object() && step.empty()) || (step.is_array() && step.empty())) break;
        steps.push_back(step);
    }
    return steps;
}

// The price of the next one and the level it needs.
std::pair<std::vector<Cost>, long long> PriceOf(const PlayerState& player, const Json& product) {
    const std::string sname = TextOf(Member(product, "sname"));
    if (TextOf(Member(product, "type")) == "buildings" && !IsAutoBuildingCategory(product)) {
        const std::vector<Json> steps = BuildingSteps(product);
        if (steps.empty()) return {{}, 1};
        const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(PlacedCount(player, sname)), steps.size() - 1);
        const Json& step = steps[at];
        return {CostsOf(step), CountOf(Member(step, "level"))};
    }
    return {CostsOf(Member(product, "cost")), CountOf(Member(product, "level"))};
}

std::string NewKey(const PlayerState& player, const std::string& tempId) {
    std::string key = "bought_" + (tempId.empty() ? std::string("0") : tempId);
    const std::string base = key;
    for (int n = 2; player.map.is_object() && player.map.contains(key); ++n) key = base + "_" + std::to_string(n);
    return key;
}

RuleResult BuyProduct(RuleContext& context) {
    const std::string sname = context.Text("sname");
    const Json* product = context.world.Product(sname);
    if (product == nullptr || sname == "building_mine") return RuleResult::Refuse("no such product");
    PlayerState& player = context.player;
    const bool fromInventory = context.Text("from_sklad") == "1";
    if (fromInventory) {
        if (!player.Take(sname, 1)) return RuleResult::Refuse("not in the inventory");
    } else {
        if (!IsOffered(*product)) return RuleResult::Refuse("not offered");
        const auto [price, level] = PriceOf(player, *product);
        if (player.level < level) return RuleResult::Refuse("level too low");
        if (!player.Pay(price)) return RuleResult::Refuse("price missing");
    }
    const std::string key = NewKey(player, context.Text("temp_id"));
    Json item = {{"sname", sname}, {"build_ts", context.now}};
    if (context.Number("x")) item["x"] = *context.Number("x");
    if (context.Number("y")) item["y"] = *context.Number("y");
    if (context.Text("corner") == "1") item["corner"] = 1;
    if (TextOf(Member(*product, "type")) == "buildings" && !IsAutoBuildingCategory(*product)) {
        item["build_complete"] = 0;
        item["queue"] = Json::array();
    }
    // An automatic building starts its first product as it is set down.
    if (IsAutoBuildingCategory(*product)) {
        item["ts"] = context.now + CountOf(Member(Member(*product, "settings"), "produce_time"));
    }
    if (!player.map.is_object()) player.map = Json::object();
    player.map[key] = item;
    // The placed product as the server now holds it, under its new key.
    Json placed = item;
    placed["id"] = key;
    return RuleResult::Accept({{"Product", std::move(placed)}});
}

// The silo's or barn's map item and its catalogue levels.
Json* StorageBuilding(RuleContext& context, const std::string& type) {
    if (!context.player.map.is_object()) return nullptr;
    for (auto& [key, item] : context.player.map.items()) {
        if (item.is_object() && TextOf(Member(item, "sname")) == "building_" + type) return &item;
    }
    return nullptr;
}

RuleResult UpgradeStorage(RuleContext& context, bool buyMissing) {
    const std::string type = context.Text("storage_type");
    if (type != "silo" && type != "barn") return RuleResult::Refuse("no such storage");
    Json* building = StorageBuilding(context, type);
    if (building == nullptr) return RuleResult::Refuse("no such building");
    // The map item's level counts from 1; the catalogue's levels from 0.
    const long long level = std::max<long long>(1, CountOf(Member(Member(*building, "conf"), "level")));
    const Json& levels = Member(context.world.siloBarn, type);
    if (!levels.is_object() || static_cast<long long>(levels.size()) <= level) return RuleResult::Refuse("last level");
    auto it = levels.begin();
    std::advance(it, level);
    std::vector<Cost> costs;
    for (int n = 1; n <= 3; ++n) {
        const std::string name = TextOf(Member(*it, "material_" + std::to_string(n)));
        if (name.empty() || name == "-") break;
        costs.push_back({name, CountOf(Member(*it, "count_" + std::to_string(n)))});
    }
    PlayerState& player = context.player;
    if (buyMissing) {
        const long long unit = std::max<long long>(1, CountOf(Member(Member(context.world.rules, "storage"), "missing_unit_rubies")));
        long long rubies = 0;
        for (Cost& cost : costs) {
            const long long missing = std::max<long long>(0, cost.count - player.Count(cost.name));
            rubies += missing * unit;
            cost.count -= missing;
        }
        if (!player.Has("ruby", rubies)) return RuleResult::Refuse("rubies missing");
        player.Take("ruby", rubies);
    }
    if (!player.Pay(costs)) return RuleResult::Refuse("materials missing");
    (*building)["conf"]["level"] = level + 1;
    return RuleResult::Accept();
}

// A timed decoration whose life is over leaves the farm for nothing: the
// client removes it as a sale and credits no coins, so neither does the server.
bool LifeOver(const Json& product, const Json& item, long long now) {
    const long long lifetime = CountOf(Member(product, "decoration_lifetime"));
    return lifetime > 0 && now >= CountOf(Member(item, "build_ts")) + lifetime;
}

}  // namespace

bool CommandRules::RemoveIntoInventoryOrSell(RuleContext& context, const std::string& key) {
    Json& map = context.player.map;
    if (!map.is_object() || !map.contains(key) || !map[key].is_object()) return false;
    const std::string sname = TextOf(Member(map[key], "sname"));
    const Json* product = context.world.Product(sname);
    if (context.Text("sell_item") == "0") {
        context.player.Give(sname, 1);
        context.player.addedTs[sname] = context.now;
    } else if (product != nullptr && !LifeOver(*product, map[key], context.now)) {
        // A fifth of the first price, rounded up: the one this object was bought at as the server knows it.
        const std::vector<Json> steps = BuildingSteps(*product);
        const std::vector<Cost> price =
            TextOf(Member(*product, "type")) == "buildings" && !steps.empty() ? CostsOf(steps.front()) : CostsOf(Member(*product, "cost"));
        for (const Cost& cost : price) context.player.Give(cost.name, (cost.count + 4) / 5);
    }
    map.erase(key);
    return true;
}

void CommandRules::AddStorageRows(CommandRules& rules) {
    rules.Add("Shop/buy_product", BuyProduct);
    rules.Add("Sklad/upgrade", [](RuleContext& context) { return UpgradeStorage(context, false); });
    rules.Add("Sklad/buy_and_upgrade", [](RuleContext& context) { return UpgradeStorage(context, true); });
}

}  // namespace testserver
