// A co-op's ranks: a member moves another one rank up or down
// ("Coop/promote", "role" the rank asked for) or removes him
// ("Coop/discard", the co-op by "id"), by the co-op book's rank rules. A
// refusal changes nothing.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopBook.h"

namespace testserver {

namespace {

RuleResult RanksVerdict(const CoopBook::Outcome& outcome) {
    return outcome.done ? RuleResult::Accept() : RuleResult::RefuseWith(outcome.error);
}

RuleResult Promote(RuleContext& context) {
    return RanksVerdict(context.Coops().Promote(context.Text("uid"), context.Number("coop_id").value_or(0),
                                           context.Text("member_id"), context.Text("role")));
}

RuleResult CoopDiscard(RuleContext& context) {
    return RanksVerdict(
        context.Coops().Discard(context.Text("uid"), context.Number("id").value_or(0), context.Text("member_id")));
}

}  // namespace

void CommandRules::AddCoopRanksRows(CommandRules& rules) {
    rules.Add("Coop/promote", Promote);
    rules.Add("Coop/discard", CoopDiscard);
}

}  // namespace testserver
