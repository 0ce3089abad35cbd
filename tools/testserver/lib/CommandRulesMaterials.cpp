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

constexpr long long kMostUnits = 1000000;
// With the cap on units the product stays far inside 64 bits.
constexpr long long kMostRubiesPerUnit = 1000000000;

RuleResult BuyMaterial(RuleContext& context) {
    const Json& prices = Member(Member(context.world.rules, "materials"), "instant_rubies");
    // A world that lists no prices answers from its own files.
    if (!prices.is_object()) return RuleResult::Pass();
    const std::string& command = context.request.command;
    const std::size_t slash = command.find_last_of('/');
    const std::string name = slash == std::string::npos ? std::string() : command.substr(slash + 1);
    if (name.empty() || name == "buyforyourself") return RuleResult::Refuse("no material named");
    const long long count = context.Number("count").value_or(0);
    if (count <= 0) return RuleResult::Refuse("nothing to buy");
    // Held far below overflow: no purchase of goods is larger than this.
    if (count > kMostUnits) return RuleResult::Refuse("too many units");
    const long long unit = CountOf(Member(prices, name));
    if (unit <= 0) return RuleResult::Refuse("not sold for rubies");
    if (unit > kMostRubiesPerUnit) return RuleResult::Refuse("not sold for rubies");
    const std::int64_t rubies = static_cast<std::int64_t>(unit) * static_cast<std::int64_t>(count);
    PlayerState& player = context.player;
    if (!player.Has("ruby", rubies)) return RuleResult::RefuseWith("not enought founds");
    player.Take("ruby", rubies);
    player.Give(name, count);
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddMaterialRows(CommandRules& rules) { rules.Add("Material/buyforyourself", BuyMaterial); }

}  // namespace testserver
