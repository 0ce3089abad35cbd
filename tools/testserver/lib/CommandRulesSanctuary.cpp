// The sanctuary ("WildSanctuary/*"), per player. The ship is bought at its
// entry of the game settings' "outmap_unlocks" (level and items, or
// "by_ruby" at a ruby a missing unit); later loads list it in
// "unlocked_features". "WildSanctuary/get" answers rules.json's
// "sanctuary": the animals' card costs ("animals_cost"), their settings and
// the keeper's, with the player's cards and taken animals and pinecones.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

// Named apart: the folder's sources compile in batches.
namespace sanctuary {

using Json = nlohmann::json;
using namespace rulejson;

const Json& Rules(const RuleContext& context) { return Member(context.world.rules, "sanctuary"); }

const Json& ShipUnlock(const RuleContext& context) {
    for (const Json& entry : context.world.outmapUnlocks) {
        if (TextOf(Member(entry, "name_id")) == "outmap_sanctuary_ship") return Member(entry, "unlock");
    }
    static const Json none = Json::object();
    return none;
}

Json SanctuaryProfile(const RuleContext& context) {
    Json profile = Profile(context);
    profile["pinecone"] = context.player.Count("pinecone");
    profile["wildsanctuary"] = context.player.sanctuary;
    profile["wildsanctuary"].erase("animal_orders");
    return profile;
}

RuleResult Unlock(RuleContext& context) {
    PlayerState& player = context.player;
    if (player.sanctuaryUnlocked) return RuleResult::Accept({{"profile", Profile(context)}});
    const Json& unlock = ShipUnlock(context);
    if (player.level < NumberOr(unlock, "lvl", 0)) return RuleResult::Refuse("below the ship's level");
    std::vector<PlayerState::Cost> costs = PlayerState::CostsOfItems(Member(unlock, "items"));
    if (context.Text("by_ruby") == "1") {
        long long rubies = 0;
        constexpr long long kCap = std::numeric_limits<std::int32_t>::max();
        for (PlayerState::Cost& cost : costs) {
            const long long missing = std::max<long long>(0, cost.count - player.Count(cost.name));
            rubies = std::min(kCap, rubies + std::min(kCap, missing));
            cost.count = std::min(cost.count, player.Count(cost.name));
        }
        costs.push_back({"ruby", rubies});
    }
    if (!player.Pay(costs)) return RuleResult::Refuse("the ship's price is short");
    player.sanctuaryUnlocked = true;
    return RuleResult::Accept({{"profile", Profile(context)}});
}

RuleResult Get(RuleContext& context) {
    if (!context.player.sanctuaryUnlocked) return RuleResult::Refuse("the sanctuary is locked");
    const Json& rules = Rules(context);
    Json costs = Member(rules, "animals_cost");
    // The taken animals' current orders.
    Json animals = SanctuaryAnimalOrders(context);
    return RuleResult::Accept({{"settings", {{"animals_cost", costs.is_object() ? costs : Json::object()}}},
                               {"animals_settings", Member(rules, "animals_settings")},
                               {"leo_settings", Member(rules, "leo_settings")},
                               {"leo", CommandRules::SanctuaryLeoSlots(context)},
                               {"animals", animals},
                               {"profile", SanctuaryProfile(context)}});
}

}  // namespace sanctuary

}  // namespace

void CommandRules::AddSanctuaryRows(CommandRules& rules) {
    rules.Add("WildSanctuary/unlock", sanctuary::Unlock);
    rules.Add("WildSanctuary/get", sanctuary::Get);
}

}  // namespace testserver
