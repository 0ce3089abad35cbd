// The co-op chat: a member posts a line ("Coop/chat_send", its "message"
// escaped once more by the client, "system" "1" for a command line) and the
// server hands it, as a chat line object, to every client in the co-op's room
// on the web socket, the sender's own client among them. The line carries the
// sender's id as the request names it, so no line speaks for another player;
// a player in no co-op is refused. The co-ops and their members are the
// server's (CoopBook, seeded from "coop"."coops" of rules.json).
//
// A co-op's leaders (owners, deputies and elders) invite players
// ("Coop/invite") and take in those who asked to join ("wait_list";
// "Coop/join_accept", refused with "limit reached" once the co-op holds
// "member_max_count" members).
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/FormCodec.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

RuleResult ChatSend(RuleContext& context) {
    const std::string uid = context.Text("uid");
    const std::string coopId = context.Coops().CoopIdOf(uid);
    if (uid.empty() || coopId.empty()) return RuleResult::Refuse("not in a co-op");
    const std::string message = FormCodec::Decode(context.Text("message"));
    if (message.empty()) return RuleResult::Refuse("empty line");
    if (context.toCoopRoom) context.toCoopRoom(coopId, SocketTexts::ChatLine(uid, message, coopId, context.now));
    return RuleResult::Accept();
}

RuleResult Verdict(const CoopBook::Outcome& outcome) {
    if (outcome.done) return RuleResult::Accept();
    // The refusals the client tells apart are worded as the server words them.
    if (outcome.error == "already in a co-op" || outcome.error == "already invited" || outcome.error == "no request" ||
        outcome.error == "limit reached") {
        return RuleResult::RefuseWith(outcome.error);
    }
    return RuleResult::Refuse(outcome.error);
}

RuleResult Invite(RuleContext& context) {
    return Verdict(context.Coops().Invite(context.Text("uid"), CountOf(context.Text("coop_id")),
                                          context.Text("member_id")));
}

RuleResult JoinAccept(RuleContext& context) {
    return Verdict(context.Coops().AcceptJoin(context.Text("uid"), CountOf(context.Text("coop_id")),
                                              context.Text("member_id"), context.now));
}

}  // namespace

std::string CommandRules::CoopOf(RuleContext& context, const std::string& uid) { return context.Coops().CoopIdOf(uid); }

void CommandRules::AddCoopChatRows(CommandRules& rules) {
    rules.Add("Coop/chat_send", ChatSend);
    rules.Add("Coop/invite", Invite);
    rules.Add("Coop/join_accept", JoinAccept);
}

}  // namespace testserver
