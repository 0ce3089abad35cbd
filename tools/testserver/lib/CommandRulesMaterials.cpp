// Materials bought for rubies ("Material/buyforyourself/<name>" with
// "count"): each unit costs the rubies of the material's instant price, as
// the world's rules list them; a material without a ruby price is not sold.
// Worlds without such a list answer the command from their own files.
#include <cstdint>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

RuleResult BuyMaterial(RuleContext& context) {
    const Json& prices = Member(Member(context.world.rules, "materials"), "instant_rubies");
    // A world that lists no prices answers from its own files.
    if (!prices.is_object()) return RuleResult::Pass();
    const std::string& command = context.request.command;
    const std::size_t slash = command.find_last_of('/');
    const std::string name = slash == std::string::npos ? std::string() : command.substr(slash + 1);
    if (name.empty() || name == "buyforyourself") return RuleResult::Refuse("no material named");
    const long long count = context.Number("count").value_or(0);
    const RubyCost cost = RubiesFor(count, CountOf(Member(prices, name)));
    if (cost.refusal != nullptr) return RuleResult::Refuse(cost.refusal);
    const std::int64_t rubies = cost.rubies;
    PlayerState& player = context.player;
    if (!player.Has("ruby", rubies)) return RuleResult::RefuseWith("not enought founds");
    player.Take("ruby", rubies);
    player.Give(name, count);
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddMaterialRows(CommandRules& rules) { rules.Add("Material/buyforyourself", BuyMaterial); }

}  // namespace testserver
