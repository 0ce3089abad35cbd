// The sanctuary's animal book ("WildSanctuary/unlock_animal"), per player:
// an animal is taken once the player's cards of it ("wildsanctuary"."cards")
// reach its cost in rules.json's "sanctuary"."animals_cost"; the answer's
// profile lists it under "unlocked". Taking an animal again is answered as
// done; a card the world does not know, or too few cards, is refused.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

// Named apart: the folder's sources compile in batches.
namespace sanctuary_collection {

using Json = nlohmann::json;
using namespace rulejson;

Json WithSanctuary(const RuleContext& context) {
    Json profile = Profile(context);
    profile["pinecone"] = context.player.Count("pinecone");
    profile["wildsanctuary"] = context.player.sanctuary;
    return profile;
}

RuleResult UnlockAnimal(RuleContext& context) {
    PlayerState& player = context.player;
    if (!player.sanctuaryUnlocked) return RuleResult::Refuse("the sanctuary is locked");
    const std::string card = context.Text("sname");
    const Json& costs = Member(Member(context.world.rules, "sanctuary"), "animals_cost");
    if (card.empty() || !costs.is_object() || !costs.contains(card)) return RuleResult::Refuse("no such animal");
    Json& unlocked = player.sanctuary["unlocked"];
    if (!unlocked.is_object()) unlocked = Json::object();
    if (CountOf(Member(unlocked, card)) == 1) return RuleResult::Accept({{"profile", WithSanctuary(context)}});
    if (CountOf(Member(Member(player.sanctuary, "cards"), card)) < CountOf(costs[card])) {
        return RuleResult::Refuse("too few cards of the animal");
    }
    unlocked[card] = 1;
    return RuleResult::Accept({{"profile", WithSanctuary(context)}});
}

}  // namespace sanctuary_collection

}  // namespace

void CommandRules::AddSanctuaryCollectionRows(CommandRules& rules) {
    rules.Add("WildSanctuary/unlock_animal", sanctuary_collection::UnlockAnimal);
}

}  // namespace testserver
