// The co-op chat: a member posts a line ("Coop/chat_send", its "message"
// escaped once more by the client, "system" "1" for a command line) and the
// server hands it, as a chat line object ("type" "chat", or "system" for a
// system line), to every client in the co-op's room
// on the web socket, the sender's own client among them. The line carries the
// sender's id as the request names it, so no line speaks for another player;
// a player in no co-op is refused, but for one line: a player waiting on a
// co-op's answer ("wait_list") takes his request back by the system line
// "decline_request_to_join" naming himself and that co-op; it leaves the
// wait list and goes to that co-op's room. Every line is kept in the room's history
// ("Coop/chat_get", oldest first, the newest 50). The co-ops and their
// members are the server's (CoopBook, seeded from "coop"."coops" of rules.json).
//
// A co-op's leaders (owners, deputies and elders) invite players
// ("Coop/invite") and take in those who asked to join ("wait_list";
// "Coop/join_accept", refused with "limit reached" once the co-op holds
// "member_max_count" members).
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopCommandLine.h"
#include "tools/testserver/lib/FormCodec.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// How other members see the sender: the name and level of his farm where the
// world shows his farm to visitors, else the name the co-op knows him by,
// else the player's own profile; the level the co-op knows when it knows one.
struct Sender {
    std::string name;
    long long level = 0;
};
Sender SenderOf(RuleContext& context, const std::string& uid, const CoopBook::Member* member) {
    Sender sender;
    const Json& farmProfile = Member(Member(Member(Member(context.world.rules, "guest"), "farms"), uid), "FriendProfile");
    if (farmProfile.is_object()) {
        sender.name = TextOf(Member(farmProfile, "farm_name"));
        sender.level = CountOf(Member(farmProfile, "level"));
    } else if (member != nullptr && !member->name.empty()) {
        sender.name = member->name;
    } else {
        const Json& settings = Member(context.world.profile, "settings");
        const Json stored = settings.is_string() ? Json::parse(settings.get<std::string>(), nullptr, false) : settings;
        sender.name = TextOf(Member(stored, "farm_name"));
        sender.level = context.player.level > 0 ? context.player.level : CountOf(Member(context.world.profile, "level"));
    }
    if (member != nullptr && member->level > 0) sender.level = member->level;
    return sender;
}

constexpr std::size_t kHistoryLimit = CoopBook::kChatHistoryLimit;

// The co-op a player outside every co-op withdraws his request from: the
// system line "decline_request_to_join" with his own uid and the co-op whose
// answer he waits for, nothing else. Null for any other line, another
// player's uid or a co-op he does not wait on.
CoopBook::Coop* WithdrawnFrom(RuleContext& context, const std::string& uid, const std::string& message, bool system) {
    if (!system) return nullptr;
    const std::vector<std::string> parts = CoopCommandLine::Parts(message);
    if (parts.size() != 5 || !parts[0].empty() || parts[1] != "decline_request_to_join" || parts[2] != uid ||
        !parts[4].empty()) {
        return nullptr;
    }
    CoopBook::Coop* coop = context.Coops().Find(CountOf(parts[3]));
    if (coop == nullptr || std::to_string(coop->id) != parts[3] || !coop->Waits(uid)) return nullptr;
    return coop;
}

RuleResult ChatSend(RuleContext& context) {
    const std::string uid = context.Text("uid");
    const std::string message = FormCodec::Decode(context.Text("message"));
    // A command line the client marks as the system's goes out as the co-op's
    // own: every client applies it, no chat shows it as words.
    const bool system = context.Text("system") == "1";
    CoopBook::Coop* coop = uid.empty() ? nullptr : context.Coops().CoopOf(uid);
    bool withdrawal = false;
    if (coop == nullptr && !uid.empty()) {
        coop = WithdrawnFrom(context, uid, message, system);
        withdrawal = coop != nullptr;
    }
    if (coop == nullptr) return RuleResult::Refuse("not in a co-op");
    if (message.empty()) return RuleResult::Refuse("empty line");
    // The leaders see the request gone on their next read as the line says.
    if (withdrawal) context.Coops().Leave(uid, coop->id);
    // Every field but the text is the server's: the sender is the request's
    // player, whatever the text says.
    const CoopBook::Member* member = coop->FindMember(uid);
    const Sender sender = SenderOf(context, uid, member);
    Json line = {{"type", system ? "system" : "chat"},
                 {"uid", uid},
                 {"message", message},
                 {"coop_id", coop->id},
                 {"ts", context.now},
                 {"player_level", sender.level},
                 {"player_name", sender.name},
                 {"membership_type", member != nullptr ? member->role : std::string(withdrawal ? "waiting" : "member")}};
    const std::string text = line.dump();
    context.Coops().AddChat(coop->id, std::move(line), kHistoryLimit);
    if (context.toCoopRoom) context.toCoopRoom(std::to_string(coop->id), text);
    return RuleResult::Accept();
}

// The room's history, oldest first; a player in no co-op has an empty one.
RuleResult ChatGet(RuleContext& context) {
    const CoopBook::Coop* coop = context.Coops().CoopOf(context.Text("uid"));
    Json history = Json::array();
    if (coop != nullptr) {
        for (const Json& line : coop->chat) history.push_back(line);
    }
    return RuleResult::Accept({{"history", history}});
}

RuleResult ChatVerdict(const CoopBook::Outcome& outcome) {
    if (outcome.done) return RuleResult::Accept();
    // The refusals the client tells apart are worded as the server words them.
    if (outcome.error == "already in a co-op" || outcome.error == "already invited" || outcome.error == "no request" ||
        outcome.error == "limit reached") {
        return RuleResult::RefuseWith(outcome.error);
    }
    return RuleResult::Refuse(outcome.error);
}

RuleResult Invite(RuleContext& context) {
    return ChatVerdict(context.Coops().Invite(context.Text("uid"), CountOf(context.Text("coop_id")),
                                          context.Text("member_id")));
}

RuleResult JoinAccept(RuleContext& context) {
    return ChatVerdict(context.Coops().AcceptJoin(context.Text("uid"), CountOf(context.Text("coop_id")),
                                              context.Text("member_id"), context.now));
}

}  // namespace

std::string CommandRules::CoopOf(RuleContext& context, const std::string& uid) { return context.Coops().CoopIdOf(uid); }

void CommandRules::AddCoopChatRows(CommandRules& rules) {
    rules.Add("Coop/chat_send", ChatSend);
    rules.Add("Coop/chat_get", ChatGet);
    rules.Add("Coop/invite", Invite);
    rules.Add("Coop/join_accept", JoinAccept);
}

}  // namespace testserver
