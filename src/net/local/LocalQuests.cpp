#include "src/net/local/LocalQuests.h"

#include <string_view>

#include "src/net/local/LocalServer.h"

LocalQuests::State LocalQuests::state;

namespace {

// A task waits for this event's target: the same name id, or the group the
// name id belongs to.
bool TargetMatches(const LocalQuestEvent& event, const LocalQuestTaskItem& task) {
    return task.attached_to == event.attached_to || task.attached_to == LocalQuests::getGroupByTarget(event.attached_to);
}

// The progress table entry of a task.
void StoreProgress(const std::string& quest_id, const std::string& task_id, int progress) {
    LocalServer::init();
    LocalServer::player->taskProgress[quest_id + "_" + task_id] = progress;
}

}  // namespace

engine::JSONNode LocalQuests::fireEvents() {
    engine::JSONNode entries = engine::JSONNode::Array();
    // A copy: nothing a rule does may change the list being walked.
    const std::vector<LocalQuestEvent> raised = events;
    for (const LocalQuestEvent& event : raised) {
        for (const auto& [unused, node] : proceedEvent(event).Children()) {
            if (!node["quest_id"].IsNull()) {
                entries.Add(node);
            }
        }
    }
    return entries;
}

engine::JSONNode LocalQuests::proceedEvent(const LocalQuestEvent& oEvent) {
    engine::JSONNode nodes = engine::JSONNode::Array();
    const std::vector<LocalQuest> quests = questList;
    for (const LocalQuest& quest : quests) {
        // The tasks as they stand now: a task an earlier event advanced is
        // advanced from there.
        const std::vector<LocalQuestTaskItem> tasks = *quest.tasks;
        for (const LocalQuestTaskItem& task : tasks) {
            nodes.Add(proceedTask(oEvent, task, quest));
        }
    }
    return nodes;
}

engine::JSONNode LocalQuests::proceedTask(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem,
                                          const LocalQuest& questItem) {
    if (oEvent.attach_event != taskItem.attach_event) {
        return engine::JSONNode::Object();
    }
    LocalQuestTaskItem advanced;
    if (oEvent.attach_event == HAVE_ON_INVENTORY) {
        advanced = inventoryTaskCompare(oEvent, taskItem);
    } else if (oEvent.attach_event == HAVE_ON_MAP) {
        advanced = mapTaskCompare(oEvent, taskItem);
    } else if (oEvent.attach_event == LEVEL_UP) {
        advanced = levelTaskCompare(oEvent, taskItem);
    } else {
        advanced = simpleTaskCompare(oEvent, taskItem);
    }
    const int progress = advanced.progress;
    if (progress == taskItem.progress) {
        return engine::JSONNode::Object();
    }
    applyTaskProgress(taskItem.quest_id, taskItem.id, progress);

    int otherComplete = 0;
    for (const LocalQuestTaskItem& other : *questItem.tasks) {
        if (other.id != taskItem.id && other.IsComplete()) {
            ++otherComplete;
        }
    }
    const bool taskCompleted = progress >= taskItem.count;
    const auto taskCount = static_cast<int>(questItem.tasks->size());
    engine::JSONNode entry = engine::JSONNode::Object();
    entry.Add("quest_id", taskItem.quest_id);
    entry.Add("task_id", taskItem.id);
    entry.Add("current_progress", progress);
    entry.Add("questCompleted", taskCompleted && otherComplete + 1 == taskCount);
    entry.Add("tasksCompletedAmount", otherComplete);
    entry.Add("taskCompleted", taskCompleted);
    return entry;
}

LocalQuestTaskItem LocalQuests::inventoryTaskCompare(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem) {
    LocalQuestTaskItem task = taskItem;
    if (TargetMatches(oEvent, taskItem)) {
        task.changeProgress(LocalServer::inventory ? LocalServer::inventory->getCount(oEvent.attached_to) : 0);
    }
    return task;
}

LocalQuestTaskItem LocalQuests::mapTaskCompare(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem) {
    LocalQuestTaskItem task = taskItem;
    if (TargetMatches(oEvent, taskItem)) {
        task.changeProgress(LocalServer::map ? LocalServer::map->countSameItems(oEvent.attached_to, true) : 0);
    }
    return task;
}

LocalQuestTaskItem LocalQuests::levelTaskCompare(const LocalQuestEvent& /*oEvent*/, const LocalQuestTaskItem& taskItem) {
    LocalQuestTaskItem task = taskItem;
    task.changeProgress(LocalServer::getPlayerLevel());
    return task;
}

LocalQuestTaskItem LocalQuests::simpleTaskCompare(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem) {
    LocalQuestTaskItem task = taskItem;
    if (TargetMatches(oEvent, taskItem)) {
        // No cap: the server counts on past the goal too.
        task.changeProgress(taskItem.progress + oEvent.count);
    }
    return task;
}

void LocalQuests::applyTaskProgress(const std::string& quest_id, const std::string& task_id, int progress) {
    for (const LocalQuest& quest : questList) {
        if (quest.id != quest_id) {
            continue;
        }
        std::vector<LocalQuestTaskItem>& tasks = *quest.tasks;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            if (tasks[i].id != task_id) {
                continue;
            }
            LocalQuestTaskItem task = tasks[i];
            task.changeProgress(progress);
            tasks[i] = task;
            StoreProgress(quest_id, task_id, progress);
        }
    }
}

void LocalQuests::ResetQuestProgress(const std::string& quest_id) {
    for (const LocalQuest& quest : questList) {
        if (quest.id != quest_id) {
            continue;
        }
        std::vector<LocalQuestTaskItem>& tasks = *quest.tasks;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            LocalQuestTaskItem task = tasks[i];
            task.changeProgress(0);
            tasks[i] = task;
            StoreProgress(quest_id, task.id, 0);
        }
    }
}

std::string LocalQuests::getGroupByTarget(const std::string& target) {
    const std::string_view name(target);
    const auto first = name.find('_');
    const std::string_view kind = name.substr(0, first);
    if (kind == "animal") {
        if (first != std::string_view::npos) {
            const std::string_view rest = name.substr(first + 1);
            if (rest.substr(0, rest.find('_')) == "pet") {
                return "group_animal_pet";
            }
        }
        return "group_animal";
    }
    if (kind == "agro") {
        return target == "agro_plot" ? std::string() : std::string("group_agro");
    }
    if (kind == "tree") {
        return "group_tree";
    }
    return {};
}
