// The answers to a co-op's inbox: a player without a co-op takes up or
// turns down an invitation ("Coop/invite_accept", "Coop/invite_discard",
// his mailbox entry gone either way; a full co-op answers "limit reached"),
// and a leader with the invite right takes in or turns away a player who
// asked to join ("Coop/join_accept" with the chat's rules,
// "Coop/join_discard": the applicant leaves "wait_list").
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using namespace rulejson;

RuleResult InviteAccept(RuleContext& context) {
    return CommandRules::MembershipVerdict(context.Coops().AcceptInvite(
        context.Text("uid"), CountOf(context.Text("coop_id")), context.player.level, context.now));
}

RuleResult InviteDiscard(RuleContext& context) {
    return CommandRules::MembershipVerdict(
        context.Coops().DeclineInvite(context.Text("uid"), CountOf(context.Text("coop_id"))));
}

RuleResult JoinDiscard(RuleContext& context) {
    return CommandRules::MembershipVerdict(context.Coops().DeclineJoin(
        context.Text("uid"), CountOf(context.Text("coop_id")), context.Text("member_id")));
}

}  // namespace

void CommandRules::AddCoopInboxRows(CommandRules& rules) {
    rules.Add("Coop/invite_accept", InviteAccept);
    rules.Add("Coop/invite_discard", InviteDiscard);
    rules.Add("Coop/join_discard", JoinDiscard);
}

}  // namespace testserver
