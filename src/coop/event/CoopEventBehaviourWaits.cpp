// The co-op event's routines that outlive the farm scene: the co-op's
// reloads after an event ended, until its league change has come, and the
// two watchdogs that raise the error window when the server has not
// confirmed a completed task or a task's progress in time. They run on the
// scene switcher, so a visit or an adventure does not cut them short; each
// start stops the copy that runs.
#include <optional>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/TimeManager.h"

namespace {

CoopHouseBehaviour::CoopDataPtr CurrentCoop() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership ? membership->CurrentCoop() : nullptr;
}

double AnswerWaitSeconds() {
    return CoopEventBehaviour::m_Info ? CoopEventBehaviour::m_Info->responseCompleteTaskWaitTime : 30.0;
}

// The end of the event whose league change the co-op's reload waits for;
// one such wait runs at a time.
double waitedLeagueEventEnd = 0;

// The co-op's league has not changed since that end: a change brought by
// any load while the wait runs makes the reload needless.
bool LeagueUnchangedSinceWaitedEnd() {
    const auto coop = CurrentCoop();
    return coop && coop->lastLeagueChanged <= waitedLeagueEventEnd;
}

// What the watchdogs wait on.
bool TaskDataAwaited() { return CoopEventBehaviour::waitTaskDataRequestCount > 0; }
bool CompletedTaskDataAwaited() { return CoopEventBehaviour::isWaitCompleteTaskData; }

}  // namespace

engine::Routine CoopEventBehaviour::WaitByEitherClock(double seconds, bool (*awaited)()) {
    const double startTime = TimeManager::currentTime();
    double elapsedTime = 0.0;
    while (elapsedTime < seconds && startTime + seconds > TimeManager::currentTime() &&
           (awaited == nullptr || awaited())) {
        co_await engine::Wait::Frames(1);
        elapsedTime += engine::Time::deltaTime();
    }
}

// --- the reloads after an event --------------------------------------------------------------

void CoopEventBehaviour::CheckUpdateCoopDataAfterRegatta() {
    if (!CurrentCoop()) {
        return;
    }
    engine::RoutineScheduler::Stop(WaitCoopUpdateCoroutine);
    WaitCoopUpdateCoroutine = ExpeditionSceneSwitcher::StartKeptRoutine(StartWaitUpdateCoopDataAfterRegatta());
}

engine::Routine CoopEventBehaviour::StartWaitUpdateCoopDataAfterRegatta() {
    const double now = TimeManager::currentTime();
    // The event that ended: the next one first, for its end is the latest.
    // A record never read (no end yet) has not ended.
    DataPtr finished;
    for (const DataPtr& record : {nextData, prevData, data}) {
        if (record && record->endTime > 0 && now >= record->endTime) {
            finished = record;
            break;
        }
    }
    if (!finished) {
        co_return;
    }
    const auto& settings = CoopHouseBehaviour::info();
    const auto coop = CurrentCoop();
    if (!settings || settings->coopDataUpdateTimeAfterRegattaList.empty() || !coop) {
        co_return;
    }
    const double endTime = finished->endTime;
    waitedLeagueEventEnd = endTime;
    // The league this event decided has arrived: nothing more to reload.
    if (!LeagueUnchangedSinceWaitedEnd()) {
        co_return;
    }
    double needTime = 0;
    for (const int offset : settings->coopDataUpdateTimeAfterRegattaList) {
        if (endTime + offset > now) {
            needTime = endTime + offset;
            break;
        }
    }
    if (needTime < 1) {
        co_return;
    }
    co_await WaitByEitherClock(needTime - now, LeagueUnchangedSinceWaitedEnd);
    if (!LeagueUnchangedSinceWaitedEnd()) {
        co_return;
    }
    // The reload's answer starts the wait for the next moment of the list.
    if (const auto member = CurrentCoop()) {
        member->CheckToLoadDataAndCallback([] { CheckUpdateCoopDataAfterRegatta(); }, true, true);
    }
}

// --- the answer watchdogs --------------------------------------------------------------------

void CoopEventBehaviour::StopWaits() {
    engine::RoutineScheduler::Stop(state.WaitTaskCoroutine);
    engine::RoutineScheduler::Stop(state.WaitCompleteTaskCoroutine);
}

void CoopEventBehaviour::StartWaitTaskResponse() {
    engine::RoutineScheduler::Stop(WaitTaskCoroutine);
    WaitTaskCoroutine = ExpeditionSceneSwitcher::StartKeptRoutine(WaitTaskResponse());
}

void CoopEventBehaviour::StartWaitCompletedTaskResponse() {
    engine::RoutineScheduler::Stop(WaitCompleteTaskCoroutine);
    WaitCompleteTaskCoroutine = ExpeditionSceneSwitcher::StartKeptRoutine(WaitCompletedTaskResponse());
}

engine::Routine CoopEventBehaviour::WaitTaskResponse() {
    co_await WaitByEitherClock(AnswerWaitSeconds(), TaskDataAwaited);
    CheckWaitTask();
    WaitTaskCoroutine = {};
}

engine::Routine CoopEventBehaviour::WaitCompletedTaskResponse() {
    co_await WaitByEitherClock(AnswerWaitSeconds(), CompletedTaskDataAwaited);
    CheckWaitCompletedTask();
}
