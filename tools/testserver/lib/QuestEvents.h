#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/PlayerState.h"
#include "tools/testserver/lib/WorldFarm.h"

namespace testserver {

// One thing a farm command did that a quest task may wait for: a kind
// ("plant", "addToSklad", ...), its target name id and how many.
struct QuestEvent {
    std::string target;
    std::string kind;
    long long count = 0;
};

// The server's count of quest progress. Each accepted farm command raises
// the events the client's local copy raises for it (the same kinds, targets
// and counts), and the events advance the tasks of the quests the player's
// open list shows, by the same rules: a kind's own rule for "have",
// "have_on_map" and "level_up", else the count added on; a task waits for a
// name id or for the group the name id belongs to. What moved is answered as
// "Events", so the two copies never tell the client different progress.
class QuestEvents {
public:
    // What the count needs of the player's state before the command ran.
    struct Before {
        std::map<std::string, long long> items;
        nlohmann::json map;
    };
    static Before Take(const std::string& command, const PlayerState& player);
    // The events of an accepted command, given its answer and the state
    // before it; none for a command that does nothing a task counts.
    static std::vector<QuestEvent> Raised(const std::string& command, const RuleContext& context,
                                          const Before& before, const nlohmann::json& answer);
    // Advances the player's open quests by the events, in order; the
    // answer's "Events" entries of the tasks that moved.
    // Storybook quests count while their story runs at `now`.
    static nlohmann::json Proceed(const std::vector<QuestEvent>& events, PlayerState& player, const WorldFarm& world,
                                  long long now);

    // --- the player's quests as the task list shows them -----------------
    // Every quest of the world's list (land zone quests aside), open and waiting.
    static std::vector<const nlohmann::json*> WorldQuests(const WorldFarm& world);
    // The quests the game settings hold beside the list (the fortune wheel's),
    // counted by the same events but never offered as the list's own.
    static std::vector<const nlohmann::json*> SideQuests(const WorldFarm& world);
    // The storybook's quests (rules.json's "storybook"): every story's, and
    // those of the story the player runs at `now`.
    static std::vector<const nlohmann::json*> StoryQuests(const WorldFarm& world);
    static std::vector<const nlohmann::json*> RunningStoryQuests(const WorldFarm& world, const PlayerState& player,
                                                                 long long now);
    // A quest of the list or of the storybook.
    static const nlohmann::json* FindQuest(const WorldFarm& world, long long id);
    // Open: neither waiting for its reward nor paid, and its parent paid.
    static bool Open(const PlayerState& player, const nlohmann::json& quest);
    // The task's progress as the player stands.
    static long long Progress(const PlayerState& player, const nlohmann::json& quest, const nlohmann::json& task);
    static bool AllTasksDone(const PlayerState& player, const nlohmann::json& quest);
    static long long IdOf(const nlohmann::json& quest);
    static std::string TaskIdOf(const nlohmann::json& task);
    // "group_agro", "group_tree", "group_animal", "group_animal_pet" or "" for a name id.
    static std::string GroupOf(const std::string& target);
    // Whether a task waiting for the group `group` counts the name id
    // `target`: for a crop, tree or animal the group GroupOf names for it
    // (none for "agro_plot"), for any other name id each "group_<head>"
    // whose head is the name or begins it up to one of its "_".
    static bool InGroup(const std::string& target, const std::string& group);
};

}  // namespace testserver
