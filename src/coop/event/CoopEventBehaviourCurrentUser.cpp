// The player's own part in one event, read from the "coop" part of his
// profile: participation, task counters, collected milestone slots and the
// start of the current daily task period.
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/JSONUtilities.h"

namespace {

bool HasCoop() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && membership->HasCoop();
}

// One collected slot: a number of at least 0 (a null is no slot).
void StoreSlot(std::map<int, int>& slots, int key, const engine::JSONNode& value) {
    if (key >= 1 && !value.IsNull()) {
        slots[key] = JSONUtilities::IntReading(value, 0);
    }
}

// A whole object key of at least 1, else 0.
int MilestoneKey(const std::string& key) {
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(key);
}

}  // namespace

void CoopEventBehaviour::CurrentUserEventData::UpdateFromProfile(const engine::JSONNode& jsonNode,
                                                                 bool /*force*/) {
    if (jsonNode.IsObject()) {
        participateEventId = JSONUtilities::GetStringFromJson(jsonNode, "eid", participateEventId);
        participateEventIdPrevious =
            JSONUtilities::GetStringFromJson(jsonNode, "last_eid", participateEventIdPrevious);
        startTaskEid = JSONUtilities::GetStringFromJson(jsonNode, "task_eid", startTaskEid);

        // A 0 only counts for this event's own counters: the profile of a
        // player who has not started this event's tasks yet says nothing.
        const int left = JSONUtilities::GetIntFromJson(jsonNode, "task_left", leftTaskCount);
        if (left > 0) {
            leftTaskCount = left;
        } else if (startTaskEid == participateEventId) {
            leftTaskCount = 0;
        }

        cancelTaskTime = JSONUtilities::GetIntFromJson(jsonNode, "cancel_task_time", 0);
        extraTaskCount = JSONUtilities::GetIntFromJson(jsonNode, "extra_task_used", extraTaskCount);
        if (!isCollectedEventReward) {
            isCollectedEventReward = JSONUtilities::GetIntFromJson(jsonNode, "rank_reward", 0) > 0;
        }

        const engine::JSONNode milestones = jsonNode["milestones"];
        if (milestones.IsArray()) {
            for (std::size_t k = 1; k < milestones.Count(); ++k) {
                StoreSlot(collectedMilestoneSlotsDict, static_cast<int>(k), milestones[k]);
            }
        } else if (milestones.IsObject()) {
            for (const auto& [key, value] : milestones.Children()) {
                StoreSlot(collectedMilestoneSlotsDict, MilestoneKey(key), value);
            }
        }

        const double before = resetDailyTasksLastTime;
        const double reset = JSONUtilities::GetDoubleFromJson(jsonNode, "task_reset", 0);
        if (reset < startTime) {
            resetDailyTasksLastTime = startTime;
        }
        const float period =
            CoopEventBehaviour::m_Info ? CoopEventBehaviour::m_Info->dailyTaskPeriod : 86400.0f;
        if (period > 1) {
            const double now = TimeManager::currentTime();
            const double base = now > endTime && reset < endTime ? endTime : reset;
            const double periods = (base - startTime) / period;
            const int n = periods > 0 ? static_cast<int>(std::min(periods, 2147483647.0)) : 0;
            // The server computes the period start in single precision.
            resetDailyTasksLastTime = startTime + static_cast<double>(period * static_cast<float>(n));
            resetDailyTasksResponseGetTime = now;
        }

        MainManager* main = MainManager::Singleton();
        CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        CoopEventTaskListPanelUIBehaviour* board = window != nullptr ? window->taskListPanel.Get() : nullptr;
        if (HasCoop() && main != nullptr && main->isInited && board != nullptr &&
            resetDailyTasksLastTime != before) {
            board->UpdateTaskList(true, true);
        }

        if (const auto me = CoopHouseBehaviour::User::GetUser(WWWRequestManager::myUID)) {
            if (!me->participation) {
                me->participation =
                    std::make_shared<CoopHouseBehaviour::UserEventParticipation>(WWWRequestManager::myUID);
            }
            me->participation->eventId = participateEventId;
        }
    }
}
