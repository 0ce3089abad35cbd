// Friends' gifts and help. A player sends at most "send_limit" gifts (the
// rules' "gifts") in a period of "send_interval_time" seconds, one to
// each friend ("Gifts/send"); the period starts with its first gift. Each
// gift the world's profile lists under "gifts" -> "list" ({"sname", "count",
// "from"}) is taken once ("Gifts/take" names it by sender, item and count)
// and then leaves the list. A friend's pending help of the player data's
// "friend_help" ({"object_id", "uid", "key"}) is declined once
// ("Guest/remove_help") and then leaves the list too. A friend gifted may
// send envelopes back (see ThankWithEnvelopes).
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kSendLimit = 5;
constexpr long long kSendIntervalTime = 86400;

const Json& GiftRules(const RuleContext& context) { return Member(context.world.rules, "gifts"); }

// A friend thanks for a gift with envelopes ("parcel" -> "thanks_for_gift"),
// which wait until the player accepts them at the next start; envelopes
// still waiting are added to.
void ThankWithEnvelopes(RuleContext& context, const std::string& friendId) {
    const long long thanks = NumberOr(Member(context.world.rules, "parcel"), "thanks_for_gift", 0);
    if (thanks <= 0) return;
    ParcelState& parcel = context.player.parcel;
    parcel.waiting = (parcel.accepted ? 0 : parcel.waiting) + thanks;
    parcel.accepted = false;
    parcel.from = friendId;
}

RuleResult Send(RuleContext& context) {
    const std::string friendId = context.Text("friend_id");
    if (friendId.empty()) return RuleResult::Refuse("no friend");
    GiftsState& gifts = context.player.gifts;
    const long long interval = NumberOr(GiftRules(context), "send_interval_time", kSendIntervalTime);
    if (!gifts.started || context.now >= gifts.reset + interval) {
        gifts.started = true;
        gifts.reset = context.now;
        gifts.left = NumberOr(GiftRules(context), "send_limit", kSendLimit);
        gifts.sent.clear();
    }
    if (gifts.sent.count(friendId)) return RuleResult::Refuse("already gifted in this period");
    if (gifts.left <= 0) return RuleResult::Refuse("no gift left in this period");
    gifts.sent.insert(friendId);
    --gifts.left;
    if (friendId == kVirtualNeighbour) {
        gifts.vov = true;
    } else {
        ThankWithEnvelopes(context, friendId);
    }
    return RuleResult::Accept({{"profile", Profile(context)}});
}

RuleResult Take(RuleContext& context) {
    const std::string from = context.Text("friend_id");
    const std::string sname = context.Text("sname");
    const std::optional<long long> count = context.Number("count");
    GiftsState& gifts = context.player.gifts;
    const std::string key = from + "/" + sname;
    if (from.empty() || sname.empty() || !count) return RuleResult::Refuse("no such gift");
    if (gifts.taken.count(key)) return RuleResult::Refuse("gift already taken");
    const Json& list = Member(Member(context.world.profile, "gifts"), "list");
    const bool listed = list.is_array() && std::any_of(list.begin(), list.end(), [&](const Json& gift) {
        return TextOf(Member(gift, "from")) == from && TextOf(Member(gift, "sname")) == sname &&
               CountOf(Member(gift, "count")) == *count;
    });
    if (!listed) return RuleResult::Refuse("no such gift");
    gifts.taken.insert(key);
    context.player.Give(sname, *count);
    Json counts = {{sname, context.player.Count(sname)}};
    return RuleResult::Accept({{"inventory_upd", counts}, {"profile", Profile(context)}});
}

// The pending help of the request's key ("object_id") from its friend
// ("friend_id"); `objectId` also names its object when not empty.
bool HelpPending(const RuleContext& context, const std::string& objectId) {
    const std::string key = context.Text("object_id");
    const Json& helps = context.world.friendHelp;
    return !key.empty() && !context.player.helpsGone.count(key) && helps.is_array() &&
           std::any_of(helps.begin(), helps.end(), [&](const Json& help) {
               return TextOf(Member(help, "key")) == key && TextOf(Member(help, "uid")) == context.Text("friend_id") &&
                      (objectId.empty() || TextOf(Member(help, "object_id")) == objectId);
           });
}

RuleResult RemoveHelp(RuleContext& context) {
    if (context.Text("id").empty() || !HelpPending(context, context.Text("id"))) {
        return RuleResult::Refuse("no such help");
    }
    context.player.helpsGone.insert(context.Text("object_id"));
    return RuleResult::Accept({{"profile", Profile(context)}});
}

}  // namespace

bool RuleContext::TakeFriendHelp() {
    if (Text("use_friend_help") != "1" || !HelpPending(*this, "")) return false;
    player.helpsGone.insert(Text("object_id"));
    return true;
}

void CommandRules::AddGiftsRows(CommandRules& rules) {
    rules.Add("Gifts/send", Send);
    rules.Add("Gifts/take", Take);
    rules.Add("Guest/remove_help", RemoveHelp);
}

}  // namespace testserver
