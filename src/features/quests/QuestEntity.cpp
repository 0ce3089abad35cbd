/*
 * Turns the server's quest lists into definitions and keeps live quests in step with them. Parsing
 * filters entries by character and marks those whose reward is still waiting. Storing a definition
 * copies its tasks into live ones, and from then on progress lives in the live tasks, not in the
 * stored definition. Completion is a latch: updates can set it, and only a progress reset clears
 * it.
 */
#include "src/features/quests/QuestEntity.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "src/core/Settings.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/services/JSONUtilities.h"

namespace {

// Keeps only entries whose hero is one of `heroes`, in the order sent, with the open quests ahead
// of those awaiting collection. An entry for "storybook" is dropped when the main characters are
// asked for, so one answer can be parsed once per group.
std::vector<QuestEntity::Info> Parse(const engine::JSONNode& jsonNode, std::initializer_list<std::string> heroes,
                                     bool isStorybook) {
    std::vector<QuestEntity::Info> quests;
    if (!jsonNode.IsObject()) {
        return quests;
    }
    for (const auto& [key, completed] : {std::pair{"list", false}, std::pair{"reward_not_collected", true}}) {
        const engine::JSONNode list = jsonNode[key];
        if (!list.IsArray()) {
            // A missing or malformed list is passed over, and the other one is still read.
            continue;
        }
        for (const auto& [unused, entry] : list.Children()) {
            if (!entry.IsObject() || !entry["hero"].IsString()) {
                continue;
            }
            const std::string hero = entry["hero"].Value();
            if (std::find(heroes.begin(), heroes.end(), hero) != heroes.end()) {
                quests.emplace_back(entry, completed, isStorybook);
            }
        }
    }
    return quests;
}

int Rank(const MainManager::Item& item) {
    if (item.name_id == "coins") {
        return 0;
    }
    return item.name_id == "xp" ? 1 : 2;
}

}  // namespace

QuestEntity::Info::Info(const engine::JSONNode& jsonNode, bool completed, bool isStorybook) {
    id = JSONUtilities::GetIntFromJson(jsonNode, "id", 0);
    if (jsonNode.HasKey("hero")) {
        npc = jsonNode["hero"].Value();
    }
    // The waiting reward is recorded only through the tasks: the definition has no flag of its
    // own, and the live quest derives its state from them.
    tasks = TaskEntity::Info::ParseArray(jsonNode["tasks"], completed, isStorybook);
    // Only a negative result counts as "goes before", so items of equal rank are equivalent in
    // both directions, as a sort requires.
    rewards = MainManager::Item::ParserArray(
        jsonNode["reward"], MainManager::Item::DEFAULT_N, MainManager::Item::DEFAULT_C,
        [](const MainManager::Item& a, const MainManager::Item& b) { return CompareRewardItems(a, b) < 0; });
    parent_id = JSONUtilities::GetIntFromJson(jsonNode, "parent_id", 0);
    if (jsonNode.HasKey("name")) {
        title = jsonNode["name"].Value();
    }
    storybookIndex = JSONUtilities::GetIntFromJson(jsonNode, "storybook", 0);
}

std::vector<QuestEntity::Info> QuestEntity::Info::ParseArray(const engine::JSONNode& jsonNode) {
    return Parse(jsonNode, {"ben", "olivia"}, false);
}

std::vector<QuestEntity::Info> QuestEntity::Info::ParseStorybookArray(const engine::JSONNode& jsonNode) {
    return Parse(jsonNode, {"storybook"}, true);
}

std::vector<QuestEntity::Info> QuestEntity::Info::ParseSeasonEventArray(const engine::JSONNode& jsonNode) {
    // Read at each call, so the character asked for is that of the event configured at that
    // moment.
    const auto& event = SeasonEventManager::eventType3Data;
    if (!event) {
        return {};
    }
    return Parse(jsonNode, {event->questCharacterName}, false);
}

// For xp against coins the ranks give 1 - 0 = 1, so coins go first. Two items that are neither
// give 2 - 2 = 0.
int QuestEntity::Info::CompareRewardItems(const MainManager::Item& item1, const MainManager::Item& item2) {
    if (item1.name_id == item2.name_id) {
        return 0;
    }
    const int order = Rank(item1) - Rank(item2);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Rebuilds the task vector, so pointers and references to earlier tasks become invalid.
// isCompleted isn't cleared here: a quest already complete stays so under a new definition.
void QuestEntity::info(Info value) {
    m_Info = std::move(value);
    tasks.clear();
    tasks.reserve(m_Info.tasks.size());
    for (const TaskEntity::Info& task : m_Info.tasks) {
        tasks.emplace_back(task);
    }
    UpdateCompletion();
}

void QuestEntity::UpdateCompletion() {
    // all_of is true for an empty range; without the first test a quest with no tasks would
    // complete itself.
    if (!tasks.empty() && std::all_of(tasks.begin(), tasks.end(), [](const TaskEntity& t) { return t.isCompleted(); })) {
        isCompleted = true;
    }
}

// Tasks already complete keep their progress. The flag is set directly, so this also completes a
// quest without tasks.
void QuestEntity::SetCompleted() {
    for (TaskEntity& task : tasks) {
        if (!task.isCompleted()) {
            task.info().progress = task.info().int_value;
        }
    }
    isCompleted = true;
}

void QuestEntity::ResetProgress() {
    for (TaskEntity& task : tasks) {
        task.ResetProgress();
    }
    isCompleted = false;
}

std::shared_ptr<QuestEntity>& QuestEntity::Keep(std::map<int, std::shared_ptr<QuestEntity>>& quests, Info value) {
    // Indexing inserts an empty pointer for an unknown id, which is how a new quest is told from a
    // known one. A known quest keeps its object, so others sharing it see the update. The returned
    // reference is the map's own slot and ends with that entry.
    std::shared_ptr<QuestEntity>& quest = quests[value.id];
    if (quest != nullptr) {
        quest->UpdateInfo(value);
    } else {
        quest = std::make_shared<QuestEntity>(std::move(value));
    }
    return quest;
}

// Tasks are paired by position, not by id. With three live tasks and two in the new definition,
// the first two are updated and the third stays as it is. Title, rewards and the rest of the
// stored definition don't change.
void QuestEntity::UpdateInfo(const Info& value) {
    for (std::size_t i = 0; i < tasks.size() && i < value.tasks.size(); ++i) {
        tasks[i].info().UpdateInfo(value.tasks[i]);
    }
    UpdateCompletion();
}

int QuestEntity::FindTaskIndex(const std::string& name_id) const {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // A task without an id never equals a string, so it is never found; of two equal ids the
        // first wins.
        if (tasks[i].info().name_id == name_id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A completed quest with uiIndex 9 goes before an open one with uiIndex 1, because uiIndex counts
// only between quests equal in the first two tests.
int QuestEntity::Compare(const QuestEntity& q_1, const QuestEntity& q_2) {
    if (q_1.isCompleted != q_2.isCompleted) {
        return q_1.isCompleted ? -1 : 1;
    }
    const int ben = MainManager::settings ? MainManager::settings->ben_quest_id : 0;
    const bool ben1 = q_1.info().id == ben;
    const bool ben2 = q_2.info().id == ben;
    if (ben1 != ben2) {
        return ben1 ? -1 : 1;
    }
    return q_1.uiIndex < q_2.uiIndex ? -1 : (q_1.uiIndex == q_2.uiIndex ? 0 : 1);
}
