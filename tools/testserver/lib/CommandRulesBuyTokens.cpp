// Pet tokens bought for rubies ("Material/buy_tokens" with "token_type" and
// "amount", each a comma list, one count per token kind): each token costs
// the rubies of the world's token prices; a kind without a price is not
// sold, and nothing is bought unless every kind is paid for.
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

RuleResult BuyTokens(RuleContext& context) {
    const Json& prices = Member(Member(context.world.rules, "materials"), "token_rubies");
    if (!prices.is_object()) return RuleResult::Pass();
    const std::vector<std::string> kinds = SplitList(context.Text("token_type"), EmptyParts::Keep);
    const std::vector<std::string> amounts = SplitList(context.Text("amount"), EmptyParts::Keep);
    if (kinds.empty() || kinds.size() != amounts.size()) return RuleResult::Refuse("token kinds and amounts differ");
    std::vector<std::pair<std::string, long long>> bought;
    long long rubies = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        long long count = 0;
        try {
            count = std::stoll(amounts[i]);
        } catch (...) {
            return RuleResult::Refuse("amount is no number");
        }
        if (kinds[i].empty()) return RuleResult::Refuse("nothing to buy");
        // A kind may come again in the list: the order's sum is held too.
        const RubyCost cost = RubiesFor(count, CountOf(Member(prices, kinds[i])), rubies);
        if (cost.refusal != nullptr) return RuleResult::Refuse(cost.refusal);
        rubies += cost.rubies;
        bought.emplace_back(kinds[i], count);
    }
    PlayerState& player = context.player;
    if (!player.Has("ruby", rubies)) return RuleResult::RefuseWith("not enought founds");
    player.Take("ruby", rubies);
    for (const auto& [kind, count] : bought) player.Give(kind, count);
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddBuyTokenRows(CommandRules& rules) { rules.Add("Material/buy_tokens", BuyTokens); }

}  // namespace testserver
