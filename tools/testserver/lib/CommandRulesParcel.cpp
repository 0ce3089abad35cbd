// Envelopes. The world's profile says how many the player holds
// ("parcel_points") and how many a friend sent that wait
// ("parcel_points_wait", from "parcel_points_from"), and a test may set the
// waiting ones on the player; accepting adds the player's waiting ones once. An opening spends the game settings' "outmap_parcel"
// -> "envelopes_to_open"; with "by_ruby" the envelopes short of that are
// bought at "currency_instant" -> "envelop" rubies each. The bonus is the
// rules' "parcel" -> "bonus" list drawn by its "seed" and the openings
// paid so far, so a test knows each one in advance.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kEnvelopesToOpen = 5;
constexpr long long kRubiesPerEnvelope = 3;

RuleResult AcceptPoints(RuleContext& context) {
    ParcelState& parcel = context.player.parcel;
    // The player's own waiting envelopes: a test sets them after the world
    // was read, so the world's profile does not know them.
    if (parcel.accepted || parcel.waiting <= 0) return RuleResult::Refuse("no envelopes wait");
    parcel.accepted = true;
    parcel.envelopes += parcel.waiting;
    return RuleResult::Accept({{"profile", Profile(context)}});
}

RuleResult ParcelGetBonus(RuleContext& context) {
    const Json& bonuses = Member(Member(context.world.rules, "parcel"), "bonus");
    if (!bonuses.is_array() || bonuses.empty()) return RuleResult::Refuse("no bonus configured");
    ParcelState& parcel = context.player.parcel;
    const long long toOpen = std::max<long long>(
        1, NumberOr(context.world.parcelConfig, "envelopes_to_open", kEnvelopesToOpen));
    const bool byRuby = context.Text("by_ruby") == "1";
    const long long missing = std::max<long long>(0, toOpen - parcel.envelopes);
    if (missing > 0 && !byRuby) return RuleResult::Refuse("not enough envelopes");
    const long long price = missing * NumberOr(context.world.currencyInstant, "envelop", kRubiesPerEnvelope);
    if (price > 0 && !context.player.Take("ruby", price)) return RuleResult::Refuse("not enough rubies");
    parcel.envelopes = std::max<long long>(0, parcel.envelopes - toOpen);
    const long long seed = NumberOr(Member(context.world.rules, "parcel"), "seed", 0);
    const long long size = static_cast<long long>(bonuses.size());
    const Json& drawn = bonuses[static_cast<std::size_t>(((seed + parcel.opened) % size + size) % size)];
    ++parcel.opened;
    const std::string sname = TextOf(Member(drawn, "sname"));
    const long long count = CountOf(Member(drawn, "count"));
    context.player.Give(sname, count);
    return RuleResult::Accept({{"bonus", {{"sname", sname}, {"count", count}}},
                               {"inventory_upd", {{sname, context.player.Count(sname)}}},
                               {"profile", Profile(context)}});
}

// The profile asked for again (a client re-synchronising after a refusal):
// the player's profile as the farm answer shows it, envelopes included.
RuleResult ProfileBox(RuleContext& context) { return RuleResult::Accept({{"profile", Profile(context)}}); }

}  // namespace

void CommandRules::AddParcelRows(CommandRules& rules) {
    rules.Add("Parcel/accept_points", AcceptPoints);
    rules.Add("Parcel/get_bonus", ParcelGetBonus);
    rules.Add("flag:get_user_box", ProfileBox);
}

}  // namespace testserver
