// The co-op chat: a member posts a line ("Coop/chat_send", its "message"
// escaped once more by the client, "system" "1" for a command line) and the
// server hands it, as a chat line object, to every client in the co-op's room
// on the web socket, the sender's own client among them. The line carries the
// sender's id as the request names it, so no line speaks for another player;
// a player in no co-op is refused. The co-ops and their members are the
// world's ("coop"."coops" of rules.json: {"id", "members"}).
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
    const std::string coopId = CommandRules::CoopOf(context.world.rules, uid);
    if (uid.empty() || coopId.empty()) return RuleResult::Refuse("not in a co-op");
    const std::string message = FormCodec::Decode(context.Text("message"));
    if (message.empty()) return RuleResult::Refuse("empty line");
    if (context.toCoopRoom) context.toCoopRoom(coopId, SocketTexts::ChatLine(uid, message, coopId, context.now));
    return RuleResult::Accept();
}

}  // namespace

std::string CommandRules::CoopOf(const Json& worldRules, const std::string& uid) {
    const Json& coops = Member(Member(worldRules, "coop"), "coops");
    if (uid.empty() || !coops.is_array()) return {};
    for (const Json& coop : coops) {
        if (Lists(Member(coop, "members"), uid)) return TextOf(Member(coop, "id"));
    }
    return {};
}

void CommandRules::AddCoopChatRows(CommandRules& rules) { rules.Add("Coop/chat_send", ChatSend); }

}  // namespace testserver
