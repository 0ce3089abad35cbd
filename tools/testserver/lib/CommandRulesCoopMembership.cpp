// Joining and leaving co-ops, as the server's co-ops (CoopBook) hold them: an
// open co-op takes the player in, a locked one puts him on its wait list
// ("waiting" in his profile), a private one, a level below the minimum or a
// player already in a co-op is refused, a full one answers "limit reached".
// A player leaves his co-op, or withdraws the request he is waiting on; the
// last owner's leaving removes the co-op, and the members left behind hear it
// ("remove_coop" in the co-op's chat room). The co-op event stance
// ("Regatta/optout") is the member's own or set by the owner.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopBook.h"
#include "tools/testserver/lib/CoopCommandLine.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using namespace rulejson;

RuleResult CoopJoin(RuleContext& context) {
    return CommandRules::MembershipVerdict(context.Coops().Join(
        context.Text("uid"), CountOf(context.Text("id")), context.player.level, context.now));
}

// A co-op that goes with its last owner's leaving tells the members it
// leaves behind, who would otherwise hold it until their next read.
RuleResult Leave(RuleContext& context) {
    const std::string uid = context.Text("uid");
    const long long id = CountOf(context.Text("id"));
    const CoopBook::Coop* before = context.Coops().Find(id);
    const bool othersStay = before != nullptr && before->FindMember(uid) != nullptr && before->members.size() > 1;
    const CoopBook::Outcome outcome = context.Coops().Leave(uid, id);
    if (outcome.done && othersStay && context.Coops().Find(id) == nullptr && context.toCoopRoom) {
        context.toCoopRoom(std::to_string(id),
                           context.Coops().ServerLine(id, uid, CoopCommandLine::Compose("remove_coop", {std::to_string(id)}),
                                                      true, context.now));
    }
    return CommandRules::MembershipVerdict(outcome);
}

RuleResult OptOut(RuleContext& context) {
    const std::string uid = context.Text("uid");
    const std::string member = context.Text("member_id").empty() ? uid : context.Text("member_id");
    return CommandRules::MembershipVerdict(
        context.Coops().OptOut(uid, CountOf(context.Text("coop_id")), member, true, context.now));
}

}  // namespace

RuleResult CommandRules::MembershipVerdict(const CoopBook::Outcome& outcome) {
    if (outcome.done) return RuleResult::Accept();
    if (outcome.error == "limit reached") return RuleResult::RefuseWith(outcome.error);
    return RuleResult::Refuse(outcome.error);
}

void CommandRules::AddCoopMembershipRows(CommandRules& rules) {
    rules.Add("Coop/join", CoopJoin);
    rules.Add("Coop/leave", Leave);
    rules.Add("Regatta/optout", OptOut);
}

}  // namespace testserver
