// The co-op chat: a member posts a line ("Coop/chat_send", its "message"
// escaped once more by the client, "system" "1" for a command line) and the
// server hands it, as a chat line object, to every client in the co-op's room
// on the web socket, the sender's own client among them. The line carries the
// sender's id as the request names it, so no line speaks for another player;
// a player in no co-op is refused. The co-ops and their members are the
// world's ("coop"."coops" of rules.json: {"id", "members"}).
//
// A co-op's leaders ("roles" of the co-op: uid to "owner", "deputy" or
// "elder") invite players ("Coop/invite") and take in those who asked to join
// ("wait_list"; "Coop/join_accept", refused with "limit reached" once the
// co-op holds "member_max_count" members). "Coop/get_info" gives the co-op's
// record as the player's own changes left it.
#include <algorithm>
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

const Json* CoopById(const Json& worldRules, const std::string& id) {
    const Json& coops = Member(Member(worldRules, "coop"), "coops");
    if (!coops.is_array()) return nullptr;
    for (const Json& coop : coops) {
        if (TextOf(Member(coop, "id")) == id) return &coop;
    }
    return nullptr;
}

// The co-op the request names, when the requesting player leads it.
const Json* LedCoop(RuleContext& context, std::string& why) {
    const std::string uid = context.Text("uid");
    const Json* coop = CoopById(context.world.rules, context.Text("coop_id"));
    if (coop == nullptr || !Lists(Member(*coop, "members"), uid)) {
        why = "not in this co-op";
        return nullptr;
    }
    const std::string role = TextOf(Member(Member(*coop, "roles"), uid));
    if (role != "owner" && role != "deputy" && role != "elder") {
        why = "no right to invite";
        return nullptr;
    }
    return coop;
}

long long MemberCount(const Json& coop, const PlayerState& player) {
    const Json& members = Member(coop, "members");
    return (members.is_array() ? static_cast<long long>(members.size()) : 0) +
           static_cast<long long>(player.coop.joined.size());
}

RuleResult Invite(RuleContext& context) {
    std::string why;
    const Json* coop = LedCoop(context, why);
    if (coop == nullptr) return RuleResult::Refuse(why);
    const std::string member = context.Text("member_id");
    if (member.empty()) return RuleResult::Refuse("no player");
    if (!CommandRules::CoopOf(context.world.rules, member).empty() || context.player.coop.joined.contains(member)) {
        return RuleResult::RefuseWith("already in a co-op");
    }
    if (Lists(Member(*coop, "invites"), member) || context.player.coop.invited.contains(member)) {
        return RuleResult::RefuseWith("already invited");
    }
    context.player.coop.invited.insert(member);
    return RuleResult::Accept();
}

RuleResult JoinAccept(RuleContext& context) {
    std::string why;
    const Json* coop = LedCoop(context, why);
    if (coop == nullptr) return RuleResult::Refuse(why);
    const std::string member = context.Text("member_id");
    if (member.empty() || !Lists(Member(*coop, "wait_list"), member) || context.player.coop.joined.contains(member)) {
        return RuleResult::RefuseWith("no request");
    }
    const Json& limit = Member(*coop, "member_max_count");
    const long long most = limit.is_null() ? 30 : CountOf(limit);
    if (MemberCount(*coop, context.player) >= most) return RuleResult::RefuseWith("limit reached");
    context.player.coop.joined.insert(member);
    return RuleResult::Accept();
}

RuleResult GetInfo(RuleContext& context) {
    const Json* coop = CoopById(context.world.rules, context.Text("coop_id"));
    if (coop == nullptr) return RuleResult::RefuseWith("no such co-op");
    const PlayerState& player = context.player;
    Json members = Json::array();
    const auto add = [&](const std::string& uid) {
        const std::string role = TextOf(Member(Member(*coop, "roles"), uid));
        members.push_back({{"uid", uid}, {"role", role.empty() ? "member" : role}});
    };
    if (const Json& listed = Member(*coop, "members"); listed.is_array()) {
        for (const Json& uid : listed) add(TextOf(uid));
    }
    for (const std::string& uid : player.coop.joined) add(uid);
    Json waiting = Json::array();
    if (const Json& listed = Member(*coop, "wait_list"); listed.is_array()) {
        for (const Json& uid : listed) {
            if (!player.coop.joined.contains(TextOf(uid))) waiting.push_back(TextOf(uid));
        }
    }
    Json invites = Json::array();
    if (const Json& listed = Member(*coop, "invites"); listed.is_array()) {
        for (const Json& uid : listed) invites.push_back(TextOf(uid));
    }
    for (const std::string& uid : player.coop.invited) invites.push_back(uid);
    Json record = {{"id", CountOf(Member(*coop, "id"))}, {"members", members}, {"wait_list", waiting},
                   {"invites", invites}, {"members_count", members.size()}};
    return RuleResult::Accept({{"coop", record}});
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

void CommandRules::AddCoopChatRows(CommandRules& rules) {
    rules.Add("Coop/chat_send", ChatSend);
    rules.Add("Coop/invite", Invite);
    rules.Add("Coop/join_accept", JoinAccept);
    rules.Add("Coop/get_info", GetInfo);
}

}  // namespace testserver
