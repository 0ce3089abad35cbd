// Land zones opened by their quest: "Tasks/have_charge_batch" pays the
// quest's tasks with the player's level and items, "Tasks/buy_all" buys what
// is missing at the tasks' ruby prices and pays the rest. Either opens the
// zone for good: the farm answers list it among the territories from then on.
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// One task of a zone quest: the level ("level_up", count the level) or an
// item to hand over, and its ruby price (0: it cannot be bought).
struct Task {
    std::string name;
    long long count = 0;
    long long price = 0;
    bool level = false;
};

std::vector<Task> TasksOf(const Json& quest) {
    std::vector<Task> tasks;
    const Json& list = Member(quest, "tasks");
    const auto read = [&tasks](const Json& entry) {
        const std::string name = TextOf(Member(entry, "attached_to"));
        if (name.empty()) return;
        tasks.push_back({name, CountOf(Member(entry, "count")), CountOf(Member(entry, "total_cost")), name == "level_up"});
    };
    if (list.is_array()) {
        for (const Json& entry : list) read(entry);
    } else if (list.is_object()) {
        for (const auto& [key, entry] : list.items()) read(entry);
    }
    return tasks;
}

bool Met(const RuleContext& context, const Task& task) {
    return task.level ? context.player.level >= task.count : context.player.Has(task.name, task.count);
}

// The quest the request names, with the zone it opens; refuses an unknown
// quest and a zone already open.
struct Zone {
    const Json* quest = nullptr;
    long long territory = 0;
    std::string refusal;
};

Zone ZoneOf(const RuleContext& context) {
    const Json* quest = context.world.ZoneQuest(context.Text("quest_id"));
    if (quest == nullptr) return {nullptr, 0, "no such land zone quest"};
    const long long territory = CountOf(Member(*quest, "open_territory"));
    if (territory <= 0) return {nullptr, 0, "the quest opens no zone"};
    if (context.player.territories.count(territory) != 0) return {nullptr, 0, "the zone is open already"};
    return {quest, territory, {}};
}

// Hands over the items of the tasks in `paid` (the level is never taken).
void Pay(RuleContext& context, const std::vector<Task>& paid) {
    for (const Task& task : paid) {
        if (!task.level) context.player.Take(task.name, task.count);
    }
}

RuleResult WithItems(RuleContext& context) {
    const Zone zone = ZoneOf(context);
    if (zone.quest == nullptr) return RuleResult::Refuse(zone.refusal);
    const std::vector<Task> tasks = TasksOf(*zone.quest);
    for (const Task& task : tasks) {
        if (!Met(context, task)) return RuleResult::Refuse("a task is not met: " + task.name);
    }
    Pay(context, tasks);
    context.player.territories.insert(zone.territory);
    return RuleResult::Accept();
}

// A task not met is bought outright at its price, which gives the whole
// count of its item and hands it over again: what the player held of it
// stays his. The tasks that are met are paid as with the items.
RuleResult Bought(RuleContext& context) {
    const Zone zone = ZoneOf(context);
    if (zone.quest == nullptr) return RuleResult::Refuse(zone.refusal);
    long long rubies = 0;
    std::vector<Task> paid;
    for (const Task& task : TasksOf(*zone.quest)) {
        if (Met(context, task)) {
            paid.push_back(task);
        } else if (task.price > 0) {
            rubies += task.price;
        } else {
            return RuleResult::Refuse("a task is neither met nor for sale: " + task.name);
        }
    }
    if (rubies <= 0) return RuleResult::Refuse("nothing to buy");
    if (!context.player.Take("ruby", rubies)) return RuleResult::Refuse("too few rubies");
    Pay(context, paid);
    context.player.territories.insert(zone.territory);
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddTasksRows(CommandRules& rules) {
    rules.Add("Tasks/have_charge_batch", WithItems);
    rules.Add("Tasks/buy_all", Bought);
}

}  // namespace testserver
