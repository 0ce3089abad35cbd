// The fishing pier and its nine spots ("Fishing/*"), per player on the
// server's clock. The prices, rests and rewards are the world's
// "Fishing/get" configuration ("config"."fishings_spots_unlock", keyed
// "spot_<n>": "level", "material_rake", "period" in hours, "speed_up",
// "xp"), the very record the client reads; the pier's own unlock is its
// entry of the game settings' "outmap_unlocks". rules.json's "fishing" gives
// what only the server knows: the lures it accepts ("lures"), the catches
// drawn ("catches": [{"fish", "material", "count"}]) and the draw's "seed".
// The pier is open when the player's "spot_1" is: the two open together.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace fishing {

using Json = nlohmann::json;
using namespace rulejson;

constexpr const char* kPier = "spot_1";

const Json& Rules(const RuleContext& context) { return Member(context.world.rules, "fishing"); }

// The configured spot a request names by "spot_id", or null.
const Json* SpotOf(const RuleContext& context, std::string& key) {
    const std::optional<long long> id = context.Number("spot_id");
    if (!id) return nullptr;
    key = "spot_" + std::to_string(*id);
    const Json& spot = Member(Member(context.world.fishingConfig, "fishings_spots_unlock"), key);
    return spot.is_object() ? &spot : nullptr;
}

bool PierOpen(const RuleContext& context) { return context.player.fishingUnlocked.count(kPier) > 0; }

Json Answer(RuleContext& context, Json body = Json::object()) {
    body["profile"] = Profile(context);
    return body;
}

RuleResult Get(RuleContext& context) {
    return RuleResult::Accept(Answer(context, {{"config", context.world.fishingConfig}}));
}

// The pier's entry of the game settings' "outmap_unlocks": {"lvl", "items", "instant"}.
const Json& PierUnlock(const RuleContext& context) {
    for (const Json& entry : context.world.outmapUnlocks) {
        if (TextOf(Member(entry, "name_id")) == "outmap_fishing") return Member(entry, "unlock");
    }
    static const Json none = Json::object();
    return none;
}

// At its level, with its items or, "by_ruby", their instant prices in
// rubies (a unit each unless the entry names one), summed without overflow.
// Opening an open pier changes nothing and is answered as opening it.
RuleResult Unlock(RuleContext& context) {
    if (PierOpen(context)) return RuleResult::Accept(Answer(context));
    const Json& unlock = PierUnlock(context);
    if (context.player.level < NumberOr(unlock, "lvl", 0)) return RuleResult::Refuse("below the pier's level");
    std::vector<PlayerState::Cost> costs = PlayerState::CostsOfItems(Member(unlock, "items"));
    if (context.Text("by_ruby") == "1") {
        long long rubies = 0;
        constexpr long long kCap = std::numeric_limits<std::int32_t>::max();
        for (const PlayerState::Cost& cost : costs) {
            const long long unit = std::max<long long>(1, NumberOr(Member(unlock, "instant"), cost.name, 1));
            const long long missing = std::max<long long>(0, cost.count - context.player.Count(cost.name));
            rubies = std::min(kCap, rubies + std::min(kCap, unit * std::min(missing, kCap)));
        }
        // What is held is paid in kind, the rest in rubies.
        for (PlayerState::Cost& cost : costs) cost.count = std::min(cost.count, context.player.Count(cost.name));
        costs.push_back({"ruby", rubies});
    }
    if (!context.player.Pay(costs)) return RuleResult::Refuse("the pier's price is short");
    context.player.fishingUnlocked.insert(kPier);
    return RuleResult::Accept(Answer(context));
}

// A locked spot opens behind the pier, at its level, for its rakes.
RuleResult Clear(RuleContext& context) {
    std::string key;
    const Json* spot = SpotOf(context, key);
    if (spot == nullptr) return RuleResult::Refuse("no such spot");
    if (!PierOpen(context)) return RuleResult::Refuse("the pier is locked");
    if (context.player.fishingUnlocked.count(key)) return RuleResult::Refuse("open already");
    if (context.player.level < NumberOr(*spot, "level", 0)) return RuleResult::Refuse("below the spot's level");
    if (!context.player.Take("recipe_rake", std::max<long long>(0, NumberOr(*spot, "material_rake", 0)))) {
        return RuleResult::Refuse("rakes short");
    }
    context.player.fishingUnlocked.insert(key);
    return RuleResult::Accept(Answer(context));
}

std::uint64_t Mix(std::uint64_t hash, const std::string& text) {
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The catch of this cast: the seed, the player, the spot and the second
// choose it, so a test that holds these gets the same fish again.
const Json* Draw(const RuleContext& context, const std::string& key) {
    const Json& catches = Member(Rules(context), "catches");
    if (!catches.is_array() || catches.empty()) return nullptr;
    std::uint64_t hash = 1469598103934665603ull;
    hash = Mix(hash, std::to_string(NumberOr(Rules(context), "seed", 0)));
    hash = Mix(hash, context.request.Param("uid").value_or(""));
    hash = Mix(hash, key);
    hash = Mix(hash, std::to_string(context.now));
    const Json& drawn = catches[static_cast<std::size_t>(hash % catches.size())];
    return drawn.is_object() ? &drawn : nullptr;
}

RuleResult Catch(RuleContext& context) {
    std::string key;
    const Json* spot = SpotOf(context, key);
    if (spot == nullptr) return RuleResult::Refuse("no such spot");
    if (!context.player.fishingUnlocked.count(key)) return RuleResult::Refuse("spot locked");
    long long& ts = context.player.fishingTs[key];
    if (context.now < ts) return RuleResult::Refuse("the spot is resting");
    const std::string lure = context.Text("lure_id");
    if (!Lists(Member(Rules(context), "lures"), lure)) return RuleResult::Refuse("not a lure");
    const Json* drawn = Draw(context, key);
    if (drawn == nullptr) return RuleResult::Refuse("the world has no catches");
    if (!context.player.Take(lure, 1)) return RuleResult::Refuse("lure not held");
    ts = context.now + std::max<long long>(0, NumberOr(*spot, "period", 0)) * 3600;
    const std::string material = TextOf(Member(*drawn, "material"));
    const long long count = std::max<long long>(0, NumberOr(*drawn, "count", 1));
    const long long xp = std::max<long long>(0, NumberOr(*spot, "xp", 0));
    context.player.Give(material, count);
    context.player.Give("exp", xp);
    return RuleResult::Accept(Answer(context, {{"Drop", Json::array({{{"material", material}, {"count", count}},
                                                                     {{"count", xp}}})},
                                               {"fish", TextOf(Member(*drawn, "fish"))}}));
}

RuleResult SpeedUp(RuleContext& context) {
    std::string key;
    const Json* spot = SpotOf(context, key);
    if (spot == nullptr || !context.player.fishingUnlocked.count(key)) return RuleResult::Refuse("no open spot");
    long long& ts = context.player.fishingTs[key];
    if (context.now >= ts) return RuleResult::Refuse("nothing to speed up");
    if (!context.player.Take("ruby", std::max<long long>(0, NumberOr(*spot, "speed_up", 0)))) {
        return RuleResult::Refuse("rubies");
    }
    ts = context.now;
    return RuleResult::Accept(Answer(context));
}

}  // namespace fishing
}  // namespace

void CommandRules::AddFishingRows(CommandRules& rules) {
    rules.Add("Fishing/get", fishing::Get);
    rules.Add("Fishing/unlock", fishing::Unlock);
    rules.Add("Fishing/clear", fishing::Clear);
    rules.Add("Fishing/catch", fishing::Catch);
    rules.Add("Fishing/speedup", fishing::SpeedUp);
}

}  // namespace testserver
