// The islands' configurations ("Adventures/adventure", "AdventuresEvents/
// adventure", "AdventuresCompetitions/adventure"), per player. rules.json's
// "adventure_islands" names each island with the controller that serves it
// and the level it opens at; "adventure_maps" holds each island's map (the
// default adventure's "default" for an island without one of its own). An
// island the world does not name, one asked of another controller, and one
// above the player's level are refused. "adventure_story" holds each
// island's story beside its map ("quests", "dialogues", "actions" and
// "scenario"; the default adventure's "default" for an island without one of
// its own). The answer's "progress" is the player's kept progress of the
// island, absent before the first save.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace adventureconfig {

using Json = nlohmann::json;
using namespace rulejson;

RuleResult Config(RuleContext& context, const std::string& controller) {
    const std::string id = context.Text("adventure_id");
    const Json& island = Member(Member(context.world.rules, "adventure_islands"), id);
    if (id.empty() || !island.is_object()) return RuleResult::Refuse("no such island");
    if (TextOf(Member(island, "controller")) != controller) return RuleResult::Refuse("not an island of " + controller);
    if (context.player.level < NumberOr(island, "level", 1)) return RuleResult::Refuse("level too low");
    const Json& maps = Member(context.world.rules, "adventure_maps");
    const Json& own = Member(maps, id);
    const Json& stories = Member(context.world.rules, "adventure_story");
    const Json& ownStory = Member(stories, id);
    const Json& story = ownStory.is_object() ? ownStory : Member(stories, "default");
    const auto list = [&story](const char* key) {
        const Json& value = Member(story, key);
        return value.is_array() ? value : Json::array();
    };
    Json data = {{"id", id},
                 {"map", own.is_object() ? own : Member(maps, "default")},
                 {"quests", list("quests")},
                 {"dialogues", list("dialogues")},
                 {"actions", list("actions")},
                 {"drop_pool", Json::array()}};
    if (const Json& scenario = Member(story, "scenario"); scenario.is_array()) data["scenario"] = scenario;
    if (const Json& progress = Member(context.player.adventureProgress, id); !progress.is_null()) {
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
