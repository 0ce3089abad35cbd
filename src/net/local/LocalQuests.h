#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalQuest.h"
#include "src/net/local/LocalQuestEvent.h"
#include "src/net/local/LocalQuestTaskItem.h"

// The local quest engine: a copy of the player's open quests whose tasks the
// events of one local answer advance, and the answer's "Events" section in
// the server's shape. Its state is class-level; the object the router makes
// carries none of its own.
class LocalQuests {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<LocalQuest> questList;
        std::vector<LocalQuestEvent> events;
    };
    static State state;

public:
    // Event kinds with a rule of their own; every other kind adds its count.
    static constexpr const char* HAVE_ON_INVENTORY = "have";
    static constexpr const char* HAVE_ON_MAP = "have_on_map";
    static constexpr const char* LEVEL_UP = "level_up";

    // The mirrored quests, in the order of the last quest list answer.
    static inline std::vector<LocalQuest>& questList = state.questList;
    // The events raised during the current routing, in the order raised.
    static inline std::vector<LocalQuestEvent>& events = state.events;

    // The answer's "Events" array: one entry per task an event advanced, in
    // the order the events were raised. The event list is left as it is.
    static engine::JSONNode fireEvents();
    // One node per task of every quest, in quest and task order; an empty
    // object where the event left the task alone.
    static engine::JSONNode proceedEvent(const LocalQuestEvent& oEvent);
    // The entry of one task, an empty object when the event does not advance it.
    static engine::JSONNode proceedTask(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem,
                                        const LocalQuest& questItem);
    // Each gives a copy of the task with the progress its rule yields.
    static LocalQuestTaskItem inventoryTaskCompare(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem);
    static LocalQuestTaskItem mapTaskCompare(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem);
    static LocalQuestTaskItem levelTaskCompare(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem);
    static LocalQuestTaskItem simpleTaskCompare(const LocalQuestEvent& oEvent, const LocalQuestTaskItem& taskItem);
    // Writes a task's progress into the copy and into the profile's progress
    // table, so it outlives the next quest list until the server catches up.
    static void applyTaskProgress(const std::string& quest_id, const std::string& task_id, int progress);
    // Every task of the quest back to 0 (a story starts over).
    static void ResetQuestProgress(const std::string& quest_id);
    // The group a name id belongs to for tasks ("group_agro", ...), "" for none.
    static std::string getGroupByTarget(const std::string& target);

    static void ResetStaticParams() { state = State{}; }
};
