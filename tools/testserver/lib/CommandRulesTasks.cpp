// Land zones opened by their quest: "Tasks/have_charge_batch" pays the
// quest's tasks with the player's level and items, "Tasks/buy_all" buys what
// is missing at the tasks' ruby prices and pays the rest. Either opens the
// zone for good: the farm answers list it among the territories from then on.
//
// The player's quests: "Tasks/get_data" is the world's task list with the
// player's progress. An open quest is listed while its parent's reward is
// unpaid no more; a quest the client names as "last_completed" whose tasks
// are all done moves to "reward_not_collected" and waits there for
// "Tasks/get_bonus", which pays its reward once. "Tasks/buy_task" finishes
// one task of an open quest for its "cost" in rubies a missing unit.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/QuestEvents.h"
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

// A quest of the list with each task's "progress" as the player stands;
// a waiting quest shows its tasks done.
Json Shown(const PlayerState& player, const Json& quest, bool waiting) {
    Json shown = quest;
    Json& tasks = shown["tasks"];
    if (!tasks.is_array()) return shown;
    const Json& defined = Member(quest, "tasks");
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const long long count = CountOf(Member(defined[i], "count"));
        const long long progress = QuestEvents::Progress(player, quest, defined[i]);
        tasks[i]["progress"] = waiting ? std::max(progress, count) : progress;
    }
    return shown;
}

// The quest records of the profile, with the wallet.
Json QuestProfile(const PlayerState& player) {
    Json rewarded = Json::object();
    for (const long long id : player.questsRewarded) rewarded[std::to_string(id)] = 1;
    Json completed = Json::array();
    for (const long long id : player.questsCompleted) completed.push_back(id);
    for (const long long id : player.questsRewarded) {
        if (player.questsCompleted.count(id) == 0) completed.push_back(id);
    }
    return {{"coins", player.coins}, {"ruby", player.ruby}, {"exp", player.exp},
            {"quests_reward", rewarded}, {"quests", completed}};
}

// The storybook quests (hero "storybook") of the player's current story not
// paid yet, into the list and the waiting list: those waiting for their
// reward whatever the time, the others while its time runs (the client
// plays them in their parents' order).
void AddStoryQuests(const RuleContext& context, Json& list, Json& waiting) {
    const PlayerState& player = context.player;
    const StorybookState& book = player.storybook;
    if (book.id.empty() || book.unlocked.count(book.id) != 0) return;
    const bool running = context.now < book.ts;
    for (const Json* quest : QuestEvents::StoryQuests(context.world)) {
        if (TextOf(Member(*quest, "storybook")) != book.id) continue;
        const long long id = QuestEvents::IdOf(*quest);
        if (player.questsRewarded.count(id) != 0) continue;
        if (player.questsCompleted.count(id) != 0) {
            waiting.push_back(Shown(player, *quest, true));
        } else if (running) {
            list.push_back(Shown(player, *quest, false));
        }
    }
}

// The storybook marks a story done once its last quest's reward is paid.
void MarkStoryDone(PlayerState& player, const WorldFarm& world, const Json& quest) {
    const Json& story = Member(quest, "storybook");
    if (story.is_null()) return;
    const std::string sid = TextOf(story);
    const Json& stories = Member(Member(world.rules, "storybook"), "stories");
    if (!stories.is_array()) return;
    for (const Json& entry : stories) {
        const Json& quests = Member(entry, "quests");
        if (TextOf(Member(entry, "sid")) == sid && quests.is_array() && !quests.empty() &&
            CountOf(quests.back()) == QuestEvents::IdOf(quest)) {
            player.storybook.unlocked.insert(sid);
        }
    }
}

RuleResult GetData(RuleContext& context) {
    // A world without a task list answers from its files.
    if (context.world.taskList.empty()) return RuleResult::Pass();
    PlayerState& player = context.player;
    // The client names the quest it saw complete: it waits for its reward from now on.
    if (const std::optional<long long> named = context.Number("last_completed"); named && *named != 0) {
        const Json* quest = QuestEvents::FindQuest(context.world, *named);
        if (quest != nullptr && QuestEvents::Open(player, *quest) && QuestEvents::AllTasksDone(player, *quest)) {
            player.questsCompleted.insert(*named);
        }
    }
    Json answer = context.world.taskList.is_object() ? context.world.taskList : Json::object();
    if (answer.contains("start_ms")) answer["start_ms"] = context.NowMs();
    Json list = Json::array();
    Json waiting = Json::array();
    for (const Json* quest : QuestEvents::WorldQuests(context.world)) {
        const long long id = QuestEvents::IdOf(*quest);
        if (QuestEvents::Open(player, *quest)) {
            list.push_back(Shown(player, *quest, false));
        } else if (player.questsCompleted.count(id) != 0 && player.questsRewarded.count(id) == 0) {
            waiting.push_back(Shown(player, *quest, true));
        }
    }
    AddStoryQuests(context, list, waiting);
    for (const Json& zone : context.world.zoneQuests) list.push_back(zone);
    answer["list"] = std::move(list);
    answer["reward_not_collected"] = std::move(waiting);
    answer["profile"] = QuestProfile(player);
    // The client's local copy takes its quests from this answer.
    answer["lsr"] = "quest_list";
    answer.erase("status");
    return RuleResult::Accept(std::move(answer));
}

RuleResult TasksGetBonus(RuleContext& context) {
    const std::optional<long long> id = context.Number("quest_id");
    if (!id) return RuleResult::Refuse("no quest named");
    const Json* quest = QuestEvents::FindQuest(context.world, *id);
    if (quest == nullptr) return RuleResult::Refuse("no such quest");
    PlayerState& player = context.player;
    if (player.questsRewarded.count(*id) != 0) return RuleResult::Refuse("the reward was paid");
    const bool waiting = player.questsCompleted.count(*id) != 0;
    if (!waiting && !(QuestEvents::Open(player, *quest) && QuestEvents::AllTasksDone(player, *quest))) {
        return RuleResult::Refuse("the quest is open");
    }
    const Json& reward = Member(*quest, "reward");
    const auto pay = [&player](const Json& item) {
        const std::string name = TextOf(Member(item, "name"));
        if (!name.empty() && name != "-") player.Give(name, CountOf(Member(item, "count")));
    };
    if (reward.is_array()) {
        for (const Json& item : reward) pay(item);
    } else if (reward.is_object()) {
        for (const auto& [key, item] : reward.items()) pay(item);
    }
    player.questsCompleted.erase(*id);
    player.questsRewarded.insert(*id);
    MarkStoryDone(player, context.world, *quest);
    // The whole profile: the reward may be experience and goods as well as the wallet.
    Json farm = {{"profile", context.world.profile.is_object() ? context.world.profile : Json::object()}};
    player.ApplyToFarmAnswer(farm);
    Json profile = farm["profile"];
    profile.update(QuestProfile(player));
    return RuleResult::Accept({{"profile", profile}});
}

RuleResult BuyTask(RuleContext& context) {
    const std::optional<long long> id = context.Number("quest_id");
    const Json* quest = id ? QuestEvents::FindQuest(context.world, *id) : nullptr;
    if (quest == nullptr) return RuleResult::Refuse("no such quest");
    PlayerState& player = context.player;
    if (!QuestEvents::Open(player, *quest)) return RuleResult::Refuse("the quest is not open");
    const std::string taskId = context.Text("task_id");
    const Json& tasks = Member(*quest, "tasks");
    const Json* task = nullptr;
    if (tasks.is_array()) {
        for (const Json& each : tasks) {
            if (!taskId.empty() && QuestEvents::TaskIdOf(each) == taskId) task = &each;
        }
    }
    if (task == nullptr) return RuleResult::Refuse("no such task");
    const long long count = CountOf(Member(*task, "count"));
    const long long missing = count - QuestEvents::Progress(player, *quest, *task);
    if (missing <= 0) return RuleResult::Refuse("the task is done");
    const long long cost = std::max<long long>(0, CountOf(Member(*task, "cost")));
    if (cost <= 0) return RuleResult::Refuse("the task is not for sale");
    if (!player.Take("ruby", cost * missing)) return RuleResult::Refuse("too few rubies");
    player.quests[std::to_string(*id)][taskId] = count;
    const std::string questId = TextOf(Member(*task, "quest_id"));
    Json events = Json::array();
    events.push_back({{"quest_id", questId.empty() ? std::to_string(*id) : questId},
                      {"task_id", taskId},
                      {"current_progress", count}});
    return RuleResult::Accept({{"Events", events}, {"profile", QuestProfile(player)}});
}

}  // namespace

void CommandRules::AddQuestRows(CommandRules& rules) {
    rules.Add("Tasks/get_data", GetData);
    rules.Add("Tasks/get_bonus", TasksGetBonus);
    rules.Add("Tasks/buy_task", BuyTask);
}

void CommandRules::AddTasksRows(CommandRules& rules) {
    rules.Add("Tasks/have_charge_batch", WithItems);
    rules.Add("Tasks/buy_all", Bought);
}

}  // namespace testserver
