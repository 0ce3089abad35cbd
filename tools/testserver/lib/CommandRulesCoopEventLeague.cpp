// The end of a race for the player: the ranking reward of his co-op's place
// ("Regatta/rank_get"), paid once into his holdings.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/EventBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;

RuleResult RankGet(RuleContext& context) {
    Json paid;
    const std::string refusal =
        context.Events().CollectRankReward(context.Coops(), context.Text("uid"), context.Text("eid"), context.now, paid);
    if (!refusal.empty()) return RuleResult::Refuse(refusal);
    context.player.GiveAll(paid);
    return RuleResult::Accept({{"reward", paid}});
}

}  // namespace

void CommandRules::AddCoopEventLeagueRows(CommandRules& rules) { rules.Add("Regatta/rank_get", RankGet); }

}  // namespace testserver
