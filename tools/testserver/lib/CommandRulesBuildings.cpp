// Production buildings under construction: finished on time for nothing,
// early for rubies by the started hours left.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// The rubies an early completion costs: the hour cost for every started hour.
long long EarlyCost(long long left, long long hourCost) {
    if (left <= 0 || hourCost <= 0) return 0;
    return (left + 3599) / 3600 * hourCost;
}

RuleResult CompleteBuild(RuleContext& context) {
    const std::string key = context.Text("building_id");
    Json& map = context.player.map;
    if (key.empty() || !map.is_object() || !map.contains(key)) return RuleResult::Refuse("no such building");
    Json& building = map[key];
    // The mine's unlock goes by the same command; it is the outer map's.
    if (TextOf(Member(building, "sname")) == "building_mine") return RuleResult::Accept();
    if (!building.contains("build_complete")) return RuleResult::Refuse("not a production building");
    if (CountOf(Member(building, "build_complete")) == 1) return RuleResult::Refuse("built already");
    const long long ends = CountOf(Member(building, "build_complete_ts"));
    const long long cost = EarlyCost(ends - context.now, CountOf(Member(Member(context.world.rules, "buildings"), "hour_cost")));
    if (!context.player.Take("ruby", cost)) return RuleResult::Refuse("not enough rubies");
    building["build_complete"] = 1;
    if (ends > context.now) building["build_complete_ts"] = context.now;
    return RuleResult::Accept({{"building", building}});
}

}  // namespace

void CommandRules::AddBuildingRows(CommandRules& rules) {
    rules.Add("Crafting/complete_build", CompleteBuild);
    // Bought with what the unlock asks: the building completes as above.
    rules.Add("Crafting/buy_and_build", CompleteBuild);
}

}  // namespace testserver
