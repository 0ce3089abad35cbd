// The mine ("Crafting/mine", "Crafting/mine_speedup"), per player on the
// server's clock. The game settings' "outmap_mine" gives the tools that mine
// ("tools"; empty names and "-" mine nothing) and the cool-down after each
// mining ("interval", seconds), the same section the client reads; the
// settings' "speedup"."mine" the ruby price of the time left, by the rows the
// client prices it with. What a tool yields is rules.json's
// "mine"."drops"."<tool>" (else "mine"."drop"): the server pays it and
// answers it as "Drop", each entry naming its item under "material". The
// mine is built ("Crafting/complete_build", or "Crafting/buy_and_build" with
// what is missing bought) under its server key "i_outmap_mine" once the
// player's level reaches the section's "unlock".
#include <algorithm>
#include <string>
#include <utility>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace minerules {

using Json = nlohmann::json;
using namespace rulejson;

bool IsTool(const RuleContext& context, const std::string& tool) {
    return !tool.empty() && tool != "-" && Lists(Member(context.world.mine, "tools"), tool);
}

const Json& DropOf(const RuleContext& context, const std::string& tool) {
    const Json& rules = Member(context.world.rules, "mine");
    const Json& own = Member(Member(rules, "drops"), tool);
    return own.is_array() ? own : Member(rules, "drop");
}

// The price of `left` seconds: the row the minutes left fall in, as the
// client's speed-up panel reads the same rows.
long long SpeedupPrice(const RuleContext& context, long long left) {
    const Json& rows = Member(context.world.speedup, "mine");
    if (!rows.is_array()) return 0;
    const long long minutes = left / 60;
    long long best = 0;
    long long cost = 0;
    for (const Json& row : rows) {
        const long long from = CountOf(Member(row, "from"));
        const long long to = CountOf(Member(row, "to"));
        const long long value = CountOf(Member(row, "value"));
        if (from <= minutes) {
            if (minutes < to) {
                best = to;
                cost = value;
            }
            if (best <= from) {
                best = from;
                cost = value;
            }
        }
        if (to <= minutes && best <= to) {
            best = to;
            cost = value;
        }
    }
    return cost;
}

RuleResult Mine(RuleContext& context) {
    const std::string tool = context.Text("tool");
    if (!IsTool(context, tool)) return RuleResult::Refuse("not a mining tool");
    if (context.now < context.player.mineTs) return RuleResult::Refuse("the mine is cooling down");
    if (!context.player.Take(tool, 1)) return RuleResult::Refuse("tool not held");
    context.player.mineTs = context.now + CountOf(Member(context.world.mine, "interval"));
    const Json& drop = DropOf(context, tool);
    Json answered = Json::array();
    if (drop.is_array()) {
        context.player.GiveAll(drop);
        for (const Json& entry : drop) {
            answered.push_back({{"material", TextOf(Member(entry, "name"))}, {"count", CountOf(Member(entry, "count"))}});
        }
    }
    return RuleResult::Accept({{"Drop", answered}, {"profile", {{"mine_ts", context.player.mineTs}}}});
}

RuleResult SpeedUp(RuleContext& context) {
    const long long left = context.player.mineTs - context.now;
    if (left <= 0) return RuleResult::Refuse("nothing to speed up");
    if (!context.player.Take("ruby", SpeedupPrice(context, left))) return RuleResult::Refuse("rubies");
    context.player.mineTs = context.now;
    return RuleResult::Accept({{"profile", {{"mine_ts", context.player.mineTs}}}});
}

constexpr const char* kMineKey = "i_outmap_mine";

// The mine's own build; any other building goes to the rule before it.
RuleResult Build(RuleContext& context, const CommandRules::Rule& other, bool bought) {
    if (context.Text("building_id") != kMineKey) return other(context);
    Json& map = context.player.map;
    if (!map.is_object()) map = Json::object();
    // Built already (a build sent once more): nothing is taken again.
    if (map.contains(kMineKey) && CountOf(Member(map[kMineKey], "build_complete")) == 1) {
        return RuleResult::Accept();
    }
    const Json& unlock = Member(context.world.mine, "unlock");
    if (context.player.level < NumberOr(unlock, "lvl", 0)) return RuleResult::Refuse("level too low");
    std::vector<PlayerState::Cost> costs = PlayerState::CostsOfItems(Member(unlock, "items"));
    // Bought: what the player lacks was paid for with rubies.
    if (bought) {
        for (PlayerState::Cost& cost : costs) cost.count = std::min(cost.count, context.player.Count(cost.name));
    }
    if (!context.player.Pay(costs)) return RuleResult::Refuse("items missing");
    map[kMineKey] = {{"sname", "building_mine"}, {"build_complete", 1}};
    return RuleResult::Accept();
}

}  // namespace minerules
}  // namespace

void CommandRules::AddMineRows(CommandRules& rules) {
    rules.Add("Crafting/mine", minerules::Mine);
    rules.Add("Crafting/mine_speedup", minerules::SpeedUp);
    const std::pair<const char*, bool> builds[] = {{"Crafting/complete_build", false}, {"Crafting/buy_and_build", true}};
    for (const auto& [command, bought] : builds) {
        const Rule* own = rules.Find(command);
        const Rule other = own != nullptr ? *own : Rule([](RuleContext&) { return RuleResult::Pass(); });
        const bool isBought = bought;
        rules.Add(command, [other, isBought](RuleContext& context) { return minerules::Build(context, other, isBought); });
    }
}

}  // namespace testserver
