// The outer map's fishing spots, each with its wait on the server clock.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// The configured spot a request names by "spot_id", or null.
const Json* SpotOf(const RuleContext& context, std::string& key) {
    // The key is written before the lookup, so a caller gets it filled even when null comes back
    // for an unconfigured spot. Id 3 gives "spot_3", and the rules, the player's unlocked spots
    // and the wait times all use that same key.
    const std::optional<long long> id = context.Number("spot_id");
    if (!id) return nullptr;
    key = "spot_" + std::to_string(*id);
    const Json& spot = Member(Member(Member(context.world.rules, "fishing"), "spots"), key);
    return spot.is_object() ? &spot : nullptr;
}

// The lure is taken as the last check, so a refusal for a locked spot, a running wait or a wrong
// lure costs the player nothing.
RuleResult Fish(RuleContext& context) {
    std::string key;
    const Json* spot = SpotOf(context, key);
    if (spot == nullptr) return RuleResult::Refuse("no such spot");
    if (!context.player.fishingUnlocked.count(key)) return RuleResult::Refuse("spot locked");
    // Held by reference, so the new time set below lands in the player's state.
    long long& ts = context.player.fishingTs[key];
    if (context.now < ts) return RuleResult::Refuse("the spot is cooling down");
    const Json& fishing = Member(context.world.rules, "fishing");
    const std::string lure = context.Text("lure_id");
    if (!Lists(Member(fishing, "lures"), lure)) return RuleResult::Refuse("not a lure");
    if (!context.player.Take(lure, 1)) return RuleResult::Refuse("lure not held");
    // With now at 1000 and a duration of 600 the spot refuses until 1600 and accepts again at 1600
    // itself.
    ts = context.now + CountOf(Member(*spot, "duration"));
    const Json& drop = Member(fishing, "catch");
    context.player.GiveAll(drop);
    return RuleResult::Accept({{"spot", {{"id", key}, {"ts", ts}}}, {"drop", drop.is_array() ? drop : Json::array()}});
}

// The price is the spot's fixed "speedup_cost", however much of the wait is left. Setting the time
// to now lets Fish accept in the same second.
RuleResult SpeedUpFishing(RuleContext& context) {
    std::string key;
    const Json* spot = SpotOf(context, key);
    if (spot == nullptr || !context.player.fishingUnlocked.count(key)) return RuleResult::Refuse("no open spot");
    long long& ts = context.player.fishingTs[key];
    if (context.now >= ts) return RuleResult::Refuse("nothing to speed up");
    if (!context.player.Take("ruby", CountOf(Member(*spot, "speedup_cost")))) return RuleResult::Refuse("rubies");
    ts = context.now;
    return RuleResult::Accept({{"spot", {{"id", key}, {"ts", ts}}}});
}

// The insert both records the spot and tells whether it was new; no price is taken.
RuleResult UnlockSpot(RuleContext& context) {
    std::string key;
    if (SpotOf(context, key) == nullptr) return RuleResult::Refuse("no such spot");
    if (!context.player.fishingUnlocked.insert(key).second) return RuleResult::Refuse("open already");
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddOutmapRows(CommandRules& rules) {
    rules.Add("Fishing/catch", Fish);
    rules.Add("Fishing/speedup", SpeedUpFishing);
    rules.Add("Fishing/clear", UnlockSpot);
}

}  // namespace testserver
