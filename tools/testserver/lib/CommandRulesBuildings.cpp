// Production buildings under construction: finished on time for nothing,
// early for rubies by the started hours left. And a recipe started with
// what is missing of its ingredients bought for rubies first.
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
    if (!building.contains("build_complete")) return RuleResult::Refuse("not a production building");
    if (CountOf(Member(building, "build_complete")) == 1) return RuleResult::Refuse("built already");
    const long long ends = CountOf(Member(building, "build_complete_ts"));
    const long long cost = EarlyCost(ends - context.now, CountOf(Member(Member(context.world.rules, "buildings"), "hour_cost")));
    if (!context.player.Take("ruby", cost)) return RuleResult::Refuse("not enough rubies");
    building["build_complete"] = 1;
    if (ends > context.now) building["build_complete_ts"] = context.now;
    return RuleResult::Accept({{"building", building}});
}

// Buys what the player lacks of the recipe's ingredients (each missing unit
// at its price in "buildings"."missing_unit_rubies", 1 ruby for others),
// then starts it as a plain start does; a refused start changes nothing.
RuleResult BuyAndStart(RuleContext& context, const CommandRules::Rule& start) {
    const Json* recipe = context.world.Recipe(context.Text("recipe_sname"));
    if (recipe == nullptr) return RuleResult::Refuse("no such recipe");
    const Json& prices = Member(Member(context.world.rules, "buildings"), "missing_unit_rubies");
    const PlayerState before = context.player;
    long long rubies = 0;
    Json bought = Json::array();
    const Json& ingredients = Member(*recipe, "recipe");
    if (ingredients.is_array()) {
        for (const Json& entry : ingredients) {
            const std::string name = TextOf(Member(entry, "name"));
            const long long missing = CountOf(Member(entry, "count")) - context.player.Count(name);
            if (missing <= 0) continue;
            const Json& price = Member(prices, name);
            rubies += missing * (price.is_null() ? 1 : CountOf(price));
            bought.push_back({{"name", name}, {"count", missing}});
        }
    }
    if (bought.empty()) return RuleResult::Refuse("nothing is missing");
    if (!context.player.Take("ruby", rubies)) return RuleResult::Refuse("not enough rubies");
    context.player.GiveAll(bought);
    RuleResult result = start(context);
    if (result.refused) {
        context.player = before;
        return result;
    }
    result.answer["bought"] = bought;
    return result;
}

}  // namespace

void CommandRules::AddBuildingRows(CommandRules& rules) {
    rules.Add("Crafting/complete_build", CompleteBuild);
    // Bought with what the unlock asks: the building completes as above.
    rules.Add("Crafting/buy_and_build", CompleteBuild);
    // The plain start's own rule, once the queues' rows are in.
    if (const Rule* start = rules.Find("Crafting/add_to_queue")) {
        rules.Add("Crafting/buy_and_start", [start = *start](RuleContext& context) { return BuyAndStart(context, start); });
    }
}

}  // namespace testserver
