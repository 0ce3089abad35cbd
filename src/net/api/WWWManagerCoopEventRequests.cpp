// Co-op event requests and the event data refresh.

#include "src/net/api/WWWManager.h"

#include "src/services/PlatformUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/EncryptHelper.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/club/CaptainsClubManager.h"

using namespace WWWManagerHelpers;

// --- co-op event ------------------------------------------------------------------------------------

namespace {

// Sends the co-op event's requests, which go to the Regatta paths, and refreshes the event data. A
// request is a flat list of alternating keys and values; taking, cancelling and removing a task
// build theirs with one helper, so the task is described alike in all three. PreloadCoopEventData
// queues the caller's action and starts UpdateCoopEventDataCorutine unless a refresh is running.
// The coroutine asks for the full data or the tasks alone, waits on m_IsCoopEventDataUpdating,
// which the answer handlers lower, then runs or drops the queued actions. Flag and queue are
// shared, so one refresh serves all waiting callers.
WWWManager::Values TaskPairs(const std::string& eid, const CoopEventBehaviour::EventTask& task) {
    return {WWWManager::FIELD_EID,
            eid,
            WWWManager::FIELD_TASK_ID,
            task.id,
            "subtasks",
            task.GetRequestParamsSubtasks(),
            "task_points",
            std::to_string(task.rewardPoints),
            "task_owner",
            task.GetRequestParamsOwner()};
}

}  // namespace

void WWWManager::CoopEvent_Get(Callback callback) {
    CoroutineReloadable(std::move(callback), {.dontParseByLocalServer = true},
                        WithUid({FIELD_URL_PATH, "Regatta/get"}));
}

void WWWManager::CoopEvent_GetTasks(Callback callback, bool needGetGroup, bool needGetGroupFromTasks) {
    // Before m_Info is set this stays empty and counts as false below, so a caller that needs the
    // group then gets the full request.
    const std::optional<bool> groupInTasks =
        CoopEventBehaviour::m_Info ? std::optional<bool>(CoopEventBehaviour::m_Info->useGroupInTasksRequest) : std::nullopt;
    Values values;
    // With needGetGroup false the tasks-only path is used, and "group" is added only if
    // needGetGroupFromTasks is set. With needGetGroup true, useGroupInTasksRequest decides: true
    // gives tasks-only plus group=1, false gives Regatta/get, where needGetGroupFromTasks plays no
    // part.
    if (!needGetGroup || groupInTasks.value_or(false)) {
        values = WithUid({FIELD_URL_PATH, "Regatta/get_tasks_only"});
        if (needGetGroup || needGetGroupFromTasks) {
            values.insert(values.end(), {"group", "1"});
        }
    } else {
        values = WithUid({FIELD_URL_PATH, "Regatta/get"});
    }
    CoroutineReloadable(std::move(callback), {.dontParseByLocalServer = true}, std::move(values));
}

void WWWManager::CoopEvent_TakeTask(const std::string& eid, const CoopEventBehaviour::EventTask& task, Callback callback,
                                    Callback callbackFailure) {
    Values values = WithUid({});
    // Held in a local because begin() and end() must come from the same container; two calls to
    // TaskPairs would give iterators into two different ones.
    const Values pairs = TaskPairs(eid, task);
    values.insert(values.end(), pairs.begin(), pairs.end());
    values.insert(values.end(), {FIELD_URL_PATH, "Regatta/task_get"});
    // The callback is copied, not moved: NullTo(callback) reads it in the same call, and the order
    // in which arguments are evaluated is not fixed.
    Coroutine(callback,
              {.failure = std::move(callbackFailure), .repeatTrue = NullTo(callback), .ignoreBatching = true},
              std::move(values));
}

void WWWManager::CoopEvent_CancelTask(const std::string& eid, const CoopEventBehaviour::EventTask& task, Callback callback,
                                      Callback callbackFailure) {
    Values values = WithUid({});
    const Values pairs = TaskPairs(eid, task);
    values.insert(values.end(), pairs.begin(), pairs.end());
    values.insert(values.end(), {FIELD_URL_PATH, "Regatta/task_cancel"});
    Coroutine(callback, {.failure = std::move(callbackFailure), .repeatTrue = NullTo(callback)},
              std::move(values));
}

void WWWManager::CoopEvent_SpeedupCancelTime(Callback callback, Action refused) {
    // Speeding up and buying build their options with FailedThenSync, as the paid
    // Coop_RequestCreate does, so a refusal also brings the client's holdings back in line with
    // the server.
    CoroutineForRepeatTrue(std::move(callback), FailedThenSync(std::move(refused)),
                           WithUid({FIELD_URL_PATH, "Regatta/task_cancel_speedup"}));
}

void WWWManager::CoopEvent_RemoveTask(const std::string& eid, const CoopEventBehaviour::EventTask& task, Callback callback,
                                      Callback callbackFailure) {
    Values values = WithUid({});
    const Values pairs = TaskPairs(eid, task);
    values.insert(values.end(), pairs.begin(), pairs.end());
    values.insert(values.end(), {FIELD_URL_PATH, "Regatta/task_remove"});
    Coroutine(callback,
              {.failure = std::move(callbackFailure), .repeatTrue = NullTo(callback), .ignoreBatching = true},
              std::move(values));
}

void WWWManager::CoopEvent_SpeedupTask(const std::string& eid, const std::string& taskId, Callback callback,
                                       Action refused) {
    // The options come from the helper first and the batching flag is added after, which keeps the
    // failure path the helper filled in.
    SendOptions options = FailedThenSync(std::move(refused));
    options.ignoreBatching = true;
    CoroutineForRepeatTrue(std::move(callback), std::move(options),
                           WithUid({FIELD_EID, eid, FIELD_TASK_ID, taskId, FIELD_URL_PATH, "Regatta/task_speedup"}));
}

void WWWManager::CoopEvent_BuyNewTask(const std::string& eid, Callback callback, Action refused) {
    CoroutineForRepeatTrue(std::move(callback), FailedThenSync(std::move(refused)),
                           WithUid({FIELD_EID, eid, FIELD_URL_PATH, "Regatta/buy_extra_task"}));
}

void WWWManager::CoopEvent_MilestoneGet(const std::string& eid, int milestoneIndex, int itemIndex, Callback action,
                                        Action refused) {
    // Both positions travel as decimal text: milestone 2, item 1 sends milestone_index "2" and
    // milestone_slot "1". CoopEvent_MilestoneGetOld uses the same path but sends several slots
    // under milestone_slots.
    CoroutineForRepeatTrue(ActionThenCommon(std::move(action)), FailedThenSync(std::move(refused)),
                           WithUid({FIELD_EID, eid, "milestone_index", std::to_string(milestoneIndex),
                                    "milestone_slot", std::to_string(itemIndex), FIELD_URL_PATH,
                                    "Regatta/milestone_get"}));
}

// The two indexes are unnamed because neither is sent; apart from what WithUid adds, the server
// gets only the event id.
void WWWManager::CoopEvent_MilestoneShuffle(const std::string& eid, int /*milestoneIndex*/, int /*itemIndex*/,
                                            Callback action, Action refused) {
    CoroutineForRepeatTrue(ActionThenCommon(std::move(action)), FailedThenSync(std::move(refused)),
                           WithUid({FIELD_EID, eid, FIELD_URL_PATH, "Regatta/shuffle_milestones"}));
}

void WWWManager::CoopEvent_MilestoneGetOld(const std::string& eid, int index, const std::vector<std::string>& itemList,
                                           Callback action) {
    // One wrapper serves both the plain answer and the repeated one, so the caller's action goes
    // through ActionThenCommon on either path.
    Callback wrapper = ActionThenCommon(std::move(action));
    Coroutine(wrapper, {.repeatTrue = NullTo(wrapper)},
              WithUid({FIELD_EID, eid, "milestone_index", std::to_string(index), "milestone_slots",
                       JoinWith(itemList, ","), FIELD_URL_PATH, "Regatta/milestone_get"}));
}

void WWWManager::CoopEvent_EventRankingRewardGet(const std::string& eid, Callback action, Callback failure) {
    // Wrapped once and used twice, as in CoopEvent_MilestoneGetOld; here the caller's failure
    // handler is passed on unwrapped.
    Callback wrapper = ActionThenCommon(std::move(action));
    Coroutine(wrapper, {.failure = std::move(failure), .repeatTrue = NullTo(wrapper)},
              WithUid({FIELD_EID, eid, FIELD_URL_PATH, "Regatta/rank_get"}));
}

// The event id is a number here, while the task and milestone calls take it as text, so it is
// converted before sending.
void WWWManager::CoopEvent_GetStats(int eid, Callback callback, Callback refused) {
    CoroutineReloadable(
        std::move(callback), {.dontParseByLocalServer = true, .failure = std::move(refused)},
        WithUid({FIELD_EID, std::to_string(eid), FIELD_URL_PATH, "Regatta/leaderboard_stats"}));
}

void WWWManager::CoopEvent_CheckTask() {
    // No caller waits for this one: the answer goes to CallbackBase alone.
    CoroutineReloadable(&WWWManager::CallbackBase, {.dontParseByLocalServer = true},
                        WithUid({FIELD_URL_PATH, "Regatta/ping_event"}));
}

void WWWManager::PreloadCoopEventData(Action callback, bool needGetGroup, bool needGetGroupFromTasks) {
    // A call during a refresh is not lost: its callback waits with the running one's.
    if (callback) {
        // Empty actions are kept out of the list because CallCoopEventRefreshCallbacks calls each
        // entry without a check, and calling an empty function throws.
        m_CoopEventRefreshCallbacks.push_back(std::move(callback));
    }
    if (m_IsCoopEventDataUpdating) {
        return;
    }
    // The flags of the call that starts a refresh choose its request; those of a call that only
    // joins the queue are not looked at.
    engine::RoutineScheduler::Start(UpdateCoopEventDataCorutine(needGetGroup, needGetGroupFromTasks));
}

void WWWManager::CallCoopEventRefreshCallbacks() {
    // The list is taken out before it is walked. A callback may call PreloadCoopEventData, which
    // appends to the member list; walking that list directly would leave the loop with invalid
    // iterators.
    auto callbacks = std::move(m_CoopEventRefreshCallbacks);
    m_CoopEventRefreshCallbacks.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

engine::Routine WWWManager::UpdateCoopEventDataCorutine(bool needGetGroup, bool needGetGroupFromTasks) {
    double timer = 0;
    // Raised before the request goes out, since a handler may lower it at any point after that;
    // raised later, it could hide an answer that had already come.
    m_IsCoopEventDataUpdating = true;
    MapObjectsManager* mapObjects = MapObjectsManager::Singleton();
    CoopEventBehaviour* building = mapObjects != nullptr ? mapObjects->coopEventBehaviour.Get() : nullptr;
    const std::shared_ptr<CoopEventBehaviour::Data> data = CoopEventBehaviour::data;
    const Callback handler = [](const engine::JSONNode& answer) {
        WWWManager::Singleton().UpdateCoopEventDataHandler(answer);
    };
    // With no event record yet, the building loads the data itself, and the handler passed here
    // only ends the wait and updates the club. With neither record nor building, the branch below
    // runs with no task and no sleep mark.
    if (!data && building != nullptr) {
        building->LoadEventDataWithCallback(
            [](const engine::JSONNode& answer) { WWWManager::Singleton().UpdateCoopEventDataHandlerFromCallback(answer); });
    } else {
        // The player's task finished but its points were not yet animated.
        const auto task = data ? data->currentUserTask() : nullptr;
        const bool taskAwaitsPoints = task && task->completedTime > 0 && !task->isAnimatedAddPoints;
        // Reads and clears the sleep mark in one step, ahead of the condition. Inside the || chain
        // it could be skipped, and the mark would then force another full request next time.
        const bool slept = building != nullptr && std::exchange(building->wasOnSleepMode, false);
        if (taskAwaitsPoints || needGetGroup || slept) {
            CoopEvent_Get(handler);
        } else {
            // needGetGroup is false whenever this is reached, so this is always the tasks-only
            // request, and needGetGroupFromTasks alone decides whether the group comes too.
            CoopEvent_GetTasks(handler, needGetGroup, needGetGroupFromTasks);
        }
    }
    while (m_IsCoopEventDataUpdating) {
        // Without needGetGroup the wait is bounded: at 0.5 a frame the checks see 0, 0.5, 1.0 and
        // then 1.5, so it stops after three frames. The queued callbacks then run on the data at
        // hand, and a later answer is still applied by its handler. With needGetGroup only the
        // flag ends the loop.
        if (timer >= 1.5 && !needGetGroup) {
            break;
        }
        timer += engine::Time::deltaTime();
        // A level-up window cancels a refresh that does not need the group: the queued callbacks
        // are dropped, not postponed.
        if (!needGetGroup && IsLevelUpWindowCurrent()) {
            m_IsCoopEventDataUpdating = false;
            m_CoopEventRefreshCallbacks.clear();
            co_return;
        }
        co_await engine::EndOfFrame();
    }
    m_IsCoopEventDataUpdating = false;
    // Checked again because the window may have opened during the last awaited frame, when the
    // loop ended on the flag without reaching its own check.
    if (needGetGroup || !IsLevelUpWindowCurrent()) {
        CallCoopEventRefreshCallbacks();
    } else {
        m_CoopEventRefreshCallbacks.clear();
    }
}

void WWWManager::UpdateCoopEventDataHandler(const engine::JSONNode& answer) {
    // Lowered before anything else so that a null answer, which returns early, also ends the
    // coroutine's wait.
    m_IsCoopEventDataUpdating = false;
    if (answer.IsNull()) {
        return;
    }
    const std::shared_ptr<CoopEventBehaviour::Data> data = CoopEventBehaviour::RecordForReply(answer);
    const int ts = JSONUtilities::GetIntFromJson(answer, "current_ts", 0);
    // An answer without current_ts reads as 0 and is accepted unchecked; from 1 up, CheckTimestamp
    // decides whether its tasks are applied.
    if (data && (ts < 1 || data->CheckTimestamp(ts))) {
        data->OnGetCoopEventTasks(answer, false);
    }
    if (data) {
        // Outside the timestamp check: the group is updated even when the tasks of the same answer
        // were turned down.
        data->UpdateGroupMembersData(answer["group"]);
    }
    CaptainsClubManager::UpdateDataFromProfile(answer);
}

// Serves the load made through the building. It reads no tasks, timestamp or group from the
// answer, unlike UpdateCoopEventDataHandler.
void WWWManager::UpdateCoopEventDataHandlerFromCallback(const engine::JSONNode& answer) {
    m_IsCoopEventDataUpdating = false;
    CaptainsClubManager::UpdateDataFromProfile(answer);
}
