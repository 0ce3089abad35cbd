// The outer map's mine, with its wait on the server clock.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& MineRules(const RuleContext& context) { return Member(context.world.rules, "mine"); }

RuleResult StartMine(RuleContext& context) {
    const Json& mine = MineRules(context);
    const std::string tool = context.Text("tool");
    if (!Lists(Member(mine, "tools"), tool)) return RuleResult::Refuse("not a mining tool");
    if (context.now < context.player.mineTs) return RuleResult::Refuse("the mine is cooling down");
    if (!context.player.Take(tool, 1)) return RuleResult::Refuse("tool not held");
    context.player.mineTs = context.now + CountOf(Member(mine, "interval"));
    const Json& drop = Member(mine, "drop");
    context.player.GiveAll(drop);
    return RuleResult::Accept({{"mine_ts", context.player.mineTs}, {"drop", drop.is_array() ? drop : Json::array()}});
}

RuleResult SpeedUpMine(RuleContext& context) {
    if (context.now >= context.player.mineTs) return RuleResult::Refuse("nothing to speed up");
    if (!context.player.Take("ruby", CountOf(Member(MineRules(context), "speedup_cost")))) {
        return RuleResult::Refuse("rubies");
    }
    context.player.mineTs = context.now;
    return RuleResult::Accept({{"mine_ts", context.player.mineTs}});
}

}  // namespace

void CommandRules::AddOutmapRows(CommandRules& rules) {
    rules.Add("Crafting/mine", StartMine);
    rules.Add("Crafting/mine_speedup", SpeedUpMine);
}

}  // namespace testserver
