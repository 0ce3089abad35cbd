// Visits of other farms. "Guest/visit_friend" shows the farm of a world
// player ("guest"."farms" of rules.json: a co-op member, a friend, a
// stranger), the world's own neighbour, or only the profile for the virtual
// neighbour ("Vov", whose farm the client brings itself). Every visit answer
// tells the visitor's helps of the current period ("profile"."fhelp"."all")
// and the visit reward ("bonus"). "Guest/save_friend_help" is taken on a
// co-op member's farm alone and counts one unit per object helped against
// "energy_max" of the game settings' "neighbour"; the period starts at its first help and
// ends "delay" seconds later; helps beyond the counter are refused, and the
// help that spends the last unit pays the reward, once a period.
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& GuestRules(const RuleContext& context) { return Member(context.world.rules, "guest"); }

long long Setting(const RuleContext& context, const char* key) {
    return CountOf(Member(Member(context.world.gameSettings, "neighbour"), key));
}

// The period in force now; an ended one is forgotten.
void CurrentPeriod(RuleContext& context) {
    PlayerState& player = context.player;
    if (player.friendHelpStart > 0 && player.friendHelpStart + Setting(context, "delay") <= context.now) {
        player.friendHelpStart = 0;
        player.friendHelpCount = 0;
        player.friendHelpBonusPaid = false;
    }
}

Json RewardOf(const RuleContext& context, const std::string& owner) {
    const Json& farm = Member(Member(GuestRules(context), "farms"), owner);
    const Json& own = Member(farm, "bonus");
    return own.is_array() ? own : Member(GuestRules(context), "bonus");
}

RuleResult GuestVisitFriend(RuleContext& context, const CommandRules::Rule& worldFriend) {
    const std::string owner = context.Text("friend_id");
    if (owner.empty()) return RuleResult::Refuse("no friend");
    Json answer = Json::object();
    if (owner == kVirtualNeighbour) {
        if (context.Text("virtual_friend") != "-2") return RuleResult::Refuse("the virtual neighbour is asked as such");
    } else if (const Json& farm = Member(Member(GuestRules(context), "farms"), owner); farm.is_object()) {
        answer["UserData"] = Member(farm, "UserData");
        answer["FriendProfile"] = Member(farm, "FriendProfile");
    } else {
        RuleResult result = worldFriend ? worldFriend(context) : RuleResult::Pass();
        if (result.refused) return result;
        // The world's own neighbour, as its visit file writes it; another of
        // the world's players shows that farm at its own level, as its public
        // record gives it, whichever rule wrote the farm.
        const Json& record = Member(Member(Member(context.world.rules, "social"), "players"), owner);
        if (result.passed) {
            const bool known = owner == context.world.friendUid || record.is_object();
            if (!known || !context.world.visitAnswer.is_object()) return result;
            answer = context.world.visitAnswer;
            if (answer.contains("start_ms")) answer["start_ms"] = context.NowMs();
            answer.erase("status");
        } else {
            answer = std::move(result.answer);
        }
        if (owner != context.world.friendUid && record.contains("level") && answer["FriendProfile"].is_object()) {
            answer["FriendProfile"]["level"] = record["level"];
            answer["FriendProfile"].erase("last_level_get");
        }
    }
    CurrentPeriod(context);
    const PlayerState& player = context.player;
    // "profile" is the visitor's own, as in every answer: a client rebuilds
    // its received gifts and counters from it, so a bare one would lose them.
    if (!answer["profile"].is_object()) answer["profile"] = Json::object();
    answer["profile"].update(Profile(context), true);
    answer["profile"]["fhelp"]["all"] = {{"count", player.friendHelpCount}, {"start_ts", player.friendHelpStart}};
    answer["bonus"] = RewardOf(context, owner);
    return RuleResult::Accept(std::move(answer));
}

RuleResult SaveFriendHelp(RuleContext& context, const CommandRules::Rule& before) {
    const std::string owner = context.Text("friend_id");
    const std::string uid = context.Text("uid");
    const std::string coop = CommandRules::CoopOf(context, uid);
    const bool coopMate = !coop.empty() && owner != uid && CommandRules::CoopOf(context, owner) == coop;
    // The client helps only on a co-op mate's farm; a friend's withered tree
    // goes through the tree's own removal, not through here.
    if (!coopMate) return RuleResult::Refuse("not a co-op mate's farm");
    CurrentPeriod(context);
    PlayerState& player = context.player;
    const std::string ids = context.Text("object_ids").empty() ? context.Text("ids") : context.Text("object_ids");
    long long units = 1;
    for (const char c : ids) units += c == ',' ? 1 : 0;
    const long long energyMax = Setting(context, "energy_max");
    if (player.friendHelpCount + units > energyMax) return RuleResult::Refuse("no visit energy left");
    RuleResult result = before ? before(context) : RuleResult::Accept();
    if (result.refused) return result;
    if (result.passed) result = RuleResult::Accept();
    if (player.friendHelpStart == 0) player.friendHelpStart = context.now;
    player.friendHelpCount += units;
    if (player.friendHelpCount == energyMax && !player.friendHelpBonusPaid) {
        player.friendHelpBonusPaid = true;
        const Json reward = RewardOf(context, owner);
        // Entry 0 is the item, entry 1 carries the experience; a shorter list pays what it holds.
        if (reward.is_array() && !reward.empty()) {
            player.Give(TextOf(Member(reward[0], "sname")), CountOf(Member(reward[0], "count")));
        }
        if (reward.is_array() && reward.size() > 1) player.Give("exp", CountOf(Member(reward[1], "count")));
        result.answer["bonus_paid"] = reward;
    }
    result.answer["profile"]["fhelp"]["all"] = {{"count", player.friendHelpCount}, {"start_ts", player.friendHelpStart}};
    return result;
}

}  // namespace

void CommandRules::AddGuestRows(CommandRules& rules) {
    const Rule* visit = rules.Find("Guest/visit_friend");
    rules.Add("Guest/visit_friend", [worldFriend = visit ? *visit : Rule()](RuleContext& context) {
        return GuestVisitFriend(context, worldFriend);
    });
    const Rule* help = rules.Find("Guest/save_friend_help");
    rules.Add("Guest/save_friend_help", [before = help ? *help : Rule()](RuleContext& context) {
        return SaveFriendHelp(context, before);
    });
}

}  // namespace testserver
