// The answers of the production buildings' commands in the shapes the
// client's local copy reads back: a bought production building is named by
// its name id and the lowest free number (as the client names it before the
// answer comes), and every accepted purchase, start, collect, speed-up and
// construction carries the building as it now stands ("map_id",
// "map_item" or "Product"), beside the wallet every answer carries. The rows
// wrap the commands' own rules; what those accept or refuse is unchanged.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

bool IsProductionBuilding(const Json& row) {
    return TextOf(Member(row, "type")) == "buildings" && !Member(row, "sub_category").is_string() &&
           TextOf(Member(row, "sname")) != "building_mine";
}

long long Placed(const Json& map, const std::string& sname) {
    long long placed = 0;
    if (!map.is_object()) return 0;
    for (const auto& [key, item] : map.items()) {
        if (item.is_object() && TextOf(Member(item, "sname")) == sname) ++placed;
    }
    return placed;
}

std::string FreeKey(const Json& map, const std::string& sname) {
    for (long long n = 1;; ++n) {
        std::string key = sname + "_" + std::to_string(n);
        if (!map.is_object() || !map.contains(key)) return key;
    }
}

RuleResult BuyBuilding(RuleContext& context, const CommandRules::Rule& buy) {
    const std::string sname = context.Text("sname");
    const Json* row = context.world.Product(sname);
    if (row == nullptr || !IsProductionBuilding(*row)) return buy(context);
    const long long copies = Placed(context.player.map, sname);
    RuleResult result = buy(context);
    if (result.refused) return result;
    Json& map = context.player.map;
    const std::string bought = TextOf(Member(Member(result.answer, "Product"), "id"));
    if (!map.contains(bought)) return result;
    Json item = map[bought];
    map.erase(bought);
    // The first copy builds in the first construction time, every later one in the second.
    const Json& times = Member(*row, "construction_time");
    const std::size_t which = copies == 0 ? 0 : 1;
    const long long construction = times.is_array() && times.size() > which ? CountOf(times[which]) : 0;
    item["build_complete_ts"] = context.now + construction;
    // The building's own production cycle starts with it (500 seconds unless its settings say).
    const Json& produce = Member(Member(*row, "settings"), "produce_time");
    item["ts"] = context.now + (produce.is_number() ? CountOf(produce) : 500);
    const std::string key = FreeKey(map, sname);
    map[key] = item;
    Json product = item;
    product["id"] = key;
    result.answer["Product"] = product;
    return result;
}

// The building the request names as it stands after the command.
RuleResult WithBuilding(RuleContext& context, const CommandRules::Rule& rule) {
    RuleResult result = rule(context);
    if (result.refused) return result;
    const std::string key = context.Text("building_id");
    const Json& map = context.player.map;
    if (map.is_object() && map.contains(key)) {
        Json item = map.at(key);
        // The client reads a queue as an object of slots.
        if (!Member(item, "queue").is_object()) item["queue"] = Json::object();
        result.answer["map_id"] = key;
        result.answer["map_item"] = item;
    }
    return result;
}

Json MaterialDrop(const std::string& sname, long long count) { return {{"material", sname}, {"count", count}}; }

long long ProductCount(const Json& recipe) { return std::max<long long>(1, CountOf(Member(recipe, "product_count"))); }

// The queue's slots in slot order ("q2" before "q10").
std::vector<std::pair<long long, Json>> SlotsOf(const Json& queue) {
    std::vector<std::pair<long long, Json>> slots;
    if (!queue.is_object()) return slots;
    for (const auto& [key, slot] : queue.items()) {
        if (key.size() > 1 && key[0] == 'q' && std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; }) && key.size() < 6) {
            slots.emplace_back(std::stoll(key.substr(1)), slot);
        }
    }
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return slots;
}

Json QueueOfRequested(const RuleContext& context) {
    const Json& map = context.player.map;
    const std::string key = context.Text("building_id");
    return map.is_object() && map.contains(key) ? Member(map.at(key), "queue") : Json();
}

// A collect's drops: for every run it took, in slot order, the experience and the products.
RuleResult CollectWithDrops(RuleContext& context, const CommandRules::Rule& rule) {
    const Json before = QueueOfRequested(context);
    RuleResult result = WithBuilding(context, rule);
    if (result.refused) return result;
    const Json after = QueueOfRequested(context);
    Json drops = Json::array();
    for (const auto& [slot, run] : SlotsOf(before)) {
        if (after.is_object() && after.contains("q" + std::to_string(slot))) continue;
        const Json* recipe = context.world.Recipe(TextOf(Member(run, "sname")));
        if (recipe == nullptr) continue;
        drops.push_back({{"type", "drop_1"}, {"count", CountOf(Member(*recipe, "exp_reward"))}});
        drops.push_back(MaterialDrop(TextOf(Member(run, "sname")), ProductCount(*recipe)));
    }
    result.answer["Drop"] = drops;
    return result;
}

// A speed-up's drop: the products of the run it finished, collected or not.
RuleResult SpeedUpWithDrop(RuleContext& context, const CommandRules::Rule& rule) {
    const Json run = Member(QueueOfRequested(context), context.Text("slot_id"));
    RuleResult result = WithBuilding(context, rule);
    if (result.refused) return result;
    Json drops = Json::array();
    if (const Json* recipe = context.world.Recipe(TextOf(Member(run, "sname")))) {
        drops.push_back(MaterialDrop(TextOf(Member(run, "sname")), ProductCount(*recipe)));
    }
    result.answer["Drop"] = drops;
    return result;
}

void Wrap(CommandRules& rules, const std::string& command,
          RuleResult (*wrapper)(RuleContext&, const CommandRules::Rule&)) {
    const CommandRules::Rule* own = rules.Find(command);
    if (own == nullptr) return;
    rules.Add(command, [own = *own, wrapper](RuleContext& context) { return wrapper(context, own); });
}

}  // namespace

void CommandRules::AddBuildingShopRows(CommandRules& rules) {
    Wrap(rules, "Shop/buy_product", BuyBuilding);
    for (const char* command : {"Crafting/add_to_queue", "Crafting/buy_and_start", "Crafting/complete_build",
                                "Crafting/buy_and_build"}) {
        Wrap(rules, command, WithBuilding);
    }
    Wrap(rules, "Crafting/collect", CollectWithDrops);
    Wrap(rules, "Crafting/speedup_recipe", SpeedUpWithDrop);
}

}  // namespace testserver
