// The islands' configurations ("Adventures/adventure", "AdventuresEvents/
// adventure", "AdventuresCompetitions/adventure"), per player. rules.json's
// "adventure_islands" names each island with the controller that serves it
// and the level it opens at; "adventure_maps" holds each island's map (the
// default adventure's "default" for an island without one of its own). An
// island the world does not name, one asked of another controller, and one
// above the player's level are refused. "adventure_story" gives the root's
// other parts ("quests", "dialogues", "actions", "drop_pool", "scenario"),
// the same way by island (AdventureIsland). The answer's "progress" is the
// player's kept progress of the island, absent before the first save.
#include <string>

#include "tools/testserver/lib/AdventureIsland.h"
#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace adventureconfig {

using Json = nlohmann::json;
using namespace rulejson;

RuleResult Config(RuleContext& context, const std::string& controller) {
    const AdventureIsland island(context.world.rules, context.Text("adventure_id"));
    if (island.Id().empty() || !island.Known()) return RuleResult::Refuse("no such island");
    if (island.Controller() != controller) return RuleResult::Refuse("not an island of " + controller);
    if (context.player.level < island.Level()) return RuleResult::Refuse("level too low");
    Json data = island.Config();
    if (const Json& progress = Member(context.player.adventureProgress, island.Id()); !progress.is_null()) {
        data["progress"] = progress;
    }
    return RuleResult::Accept({{"data", std::move(data)}});
}

}  // namespace adventureconfig
}  // namespace

void CommandRules::AddAdventureConfigRows(CommandRules& rules) {
    for (const char* controller : {"Adventures", "AdventuresEvents", "AdventuresCompetitions"}) {
        rules.Add(std::string(controller) + "/adventure", [controller = std::string(controller)](RuleContext& context) {
            return adventureconfig::Config(context, controller);
        });
    }
}

}  // namespace testserver
