// The co-op event's routines on the farm the client opens against the
// stand-in, on the test clock: the co-op reloaded at set seconds after an
// event's end until a league change dated after it has come, the pier's
// timed task reload that gives up after its seconds and then checks the
// awaited answers, and the answer watchdogs, all run on the scene switcher.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/net/HttpClient.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TestEnv.h"

namespace {

using coop_event_test::kDay;
using coop_event_test::kHour;
using Event = CoopEventBehaviour;

// The world's running event "42" ends this long after the stand-in first needed it.
constexpr long long kUntilTheEnd = 6 * kDay + 18 * kHour;

class CoopEventWaits : public testsupport::OpenFarmFixture {
protected:
    CoopEventWaits() : OpenFarmFixture("coop-event-waits") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        coop = coop_test::Join(7);
        // The co-op as the client holds it after its start-up load; its
        // league last changed long before any event here ended.
        bool loaded = false;
        coop->CheckToLoadDataAndCallback([&loaded] { loaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&loaded] { return loaded; }, 600));
        coop->lastLeagueChanged = 0;
        pier = Event::Pier();
        ASSERT_NE(pier, nullptr);
        ASSERT_NE(ExpeditionSceneSwitcher::Singleton(), nullptr);
        ASSERT_TRUE(Quiet());
    }

    // No answer awaited and no transfer out: the co-op's reload and its
    // members' refresh can go out in the same frame, and the second must
    // have reached the stand-in before its requests are counted.
    static bool NothingOut() {
        const WWWRequestManager& requests = WWWRequestManager::Singleton();
        return requests.CountOfActiveWaitResponse() == 0 && requests.listActiveRequests.empty() &&
               engine::HttpClient::ActiveCount() == 0;
    }

    bool Quiet() { return StepUntil(NothingOut); }

    // The co-op's own reloads that skip the caches.
    std::size_t CoopReloads() const {
        const auto sent = server.RequestsTo("Coop/get_info");
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [](const auto& request) {
            return request.Param("coop_id").value_or("") == "7" && request.Param("nocache").value_or("") == "1";
        }));
    }

    // The co-op's calendar moved so that event 42 ends `endIn` seconds from
    // now, loaded by the pier as a tap would. The clocks stand while the
    // answer comes, so the moments stay where the case put them.
    void LoadEndingIn(long long endIn) {
        server.ShiftCoopEventClockFromNow(7, endIn - kUntilTheEnd);
        const double frame = harness->frameSeconds();
        harness->SetFrameSeconds(0);
        pier->LoadEventData(true);
        const bool quiet = Quiet();
        harness->SetFrameSeconds(frame);
        ASSERT_TRUE(quiet);
        ASSERT_TRUE(Event::data);
    }

    // The clock reaches `moment`: while no answer is on its way the time
    // passes in slices of a few seconds without frames between them (the
    // waits end by the clock then), and frame by frame otherwise, so an
    // answer comes within its own time however slow the machine.
    void Until(double moment) {
        for (int frame = 0; frame < 100000 && TimeManager::currentTime() < moment; ++frame) {
            const double left = moment - TimeManager::currentTime();
            if (left > 1.0 && NothingOut()) {
                harness->AdvanceRealtime(std::min(left - 0.5, 5.0));
            }
            // The client's clock waits for what is out: frames stepped while
            // the stand-in is slow to answer would spend the request's
            // timeout and send the reload a second time.
            ASSERT_TRUE(testsupport::StandInClient::AwaitTransfers()) << "the stand-in never answered";
            harness->Step();
        }
        ASSERT_GE(TimeManager::currentTime(), moment) << "the clock stands";
    }

    CoopHouseBehaviour::CoopDataPtr coop;
    Event* pier = nullptr;
};

// --- the co-op reloads after an event ---------------------------------------------------------

struct AfterEndCase {
    const char* name;
    long long endIn;                     // seconds from now to the end (negative: already ended)
    // The seconds the world's co-op settings give; none: the world's own (10, 40, 70).
    std::optional<std::vector<int>> list;
    std::optional<double> leagueChanged;  // the client's league change, seconds after the end
    // A league change that comes while the wait runs (by another load),
    // seconds after the end; the wait is not started anew for it.
    std::optional<double> leagueChangedWhileWaiting;
    bool leaguesMove;                    // the stand-in moves the race's co-ops to their new leagues
    std::vector<int> reloads;            // seconds after the end at which the co-op is reloaded
};

const AfterEndCase kAfterEndCases[] = {
    {"TheEndStartsReloadsAtTenFortyAndSeventy", 3, std::nullopt, std::nullopt, std::nullopt, false, {10, 40, 70}},
    // Fourth of five in its league, the co-op goes down once the race is settled.
    {"TwentyFiveSecondsAfterTheEndTheNextIsAtForty", -25, std::nullopt, std::nullopt, std::nullopt, false, {40, 70}},
    {"EightySecondsAfterTheEndNothingIsScheduled", -80, std::nullopt, std::nullopt, std::nullopt, false, {}},
    {"ALeagueChangedASecondAfterTheEndIsNotReloaded", -25, std::nullopt, 1.0, std::nullopt, false, {}},
    {"ALeagueChangeDuringTheWaitEndsIt", -25, std::nullopt, std::nullopt, 32.0, false, {}},
    {"TheNewLeagueBroughtByTheFirstReloadEndsTheChain", 3, std::nullopt, std::nullopt, std::nullopt, true, {10}},
    {"TheConfiguredSecondsAreUsed", 3, std::vector<int>{8, 25}, std::nullopt, std::nullopt, false, {8, 25}},
    {"AnEmptyListReloadsNothing", 3, std::vector<int>{}, std::nullopt, std::nullopt, false, {}},
};

class CoopEventReloadAfterTheEnd : public CoopEventWaits, public ::testing::WithParamInterface<AfterEndCase> {
protected:
    // The world's co-op settings with the case's seconds, as the client
    // reads them when it opens the farm.
    void SetUp() override {
        if (const std::optional<std::vector<int>>& list = GetParam().list) {
            std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
            nlohmann::json section = nlohmann::json::parse(in, nullptr, false)["outmap_coop"];
            ASSERT_TRUE(section.is_object()) << "the world's co-op settings";
            section["coop_data_update_after_regatta_time_list"] = *list;
            server.SwitchGameSettingsSection("outmap_coop", section.dump());
        }
        CoopEventWaits::SetUp();
    }
};

TEST_P(CoopEventReloadAfterTheEnd, TheCoopIsReloadedAtTheListedSecondsUntilItsLeagueChanged) {
    const AfterEndCase& c = GetParam();
    const auto& settings = CoopHouseBehaviour::info();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->coopDataUpdateTimeAfterRegattaList, c.list.value_or(std::vector<int>{10, 40, 70}));
    server.MoveCoopLeagues(c.leaguesMove);
    const long long leagueBefore = server.CoopLeague(7);
    LoadEndingIn(c.endIn);
    const double end = TimeManager::currentTime() + static_cast<double>(c.endIn);
    if (c.leagueChanged) {
        coop->lastLeagueChanged = end + *c.leagueChanged;
        // As after any load of the event: the pier starts the wait anew.
        Event::CheckUpdateCoopDataAfterRegatta();
    }
    // The pier's own end reload is behind us before the counting starts.
    Until(std::max(end + 5, TimeManager::currentTime()));
    ASSERT_TRUE(Quiet());
    if (c.endIn > 0 && !c.reloads.empty()) {
        ASSERT_TRUE(Event::WaitCoopUpdateCoroutine.IsValid());
        EXPECT_TRUE(engine::RoutineScheduler::IsOwnedBy(Event::WaitCoopUpdateCoroutine,
                                                        ExpeditionSceneSwitcher::Singleton()))
            << "the wait outlives the farm scene";
    }
    std::size_t count = CoopReloads();
    if (c.leagueChangedWhileWaiting) {
        Until(end + *c.leagueChangedWhileWaiting);
        ASSERT_TRUE(engine::RoutineScheduler::IsRunning(Event::WaitCoopUpdateCoroutine));
        coop->lastLeagueChanged = TimeManager::currentTime();
    }
    for (const int at : c.reloads) {
        // The co-op's own refresh of its members may come a little ahead of
        // a listed moment; the chain's own reload does not come earlier.
        Until(end + at - 5);
        EXPECT_EQ(CoopReloads(), count) << "not before " << at << " s";
        Until(end + at + 1);
        ASSERT_TRUE(Quiet());
        EXPECT_EQ(CoopReloads(), count + 1) << "at " << at << " s";
        count = CoopReloads();
        // The farm's objects shown anew (back from a visit, a reward
        // taken) leave the chain running.
        MapObjectsManager::ResetMapObjectStates(false);
    }
    if (c.leaguesMove) {
        EXPECT_NE(server.CoopLeague(7), leagueBefore);
        EXPECT_GT(coop->lastLeagueChanged, end) << "the reload brought the new league";
    }
    Until(end + 100);
    ASSERT_TRUE(Quiet());
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(Event::WaitCoopUpdateCoroutine)) << "the chain ended";
    // Past the last listed moment the co-op's own refresh of its members
    // may load it again; without any listed moment nothing loads it.
    if (c.reloads.empty()) {
        EXPECT_EQ(CoopReloads(), count) << "nothing is reloaded";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoopEventReloadAfterTheEnd, ::testing::ValuesIn(kAfterEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the timed task reload of a tap -------------------------------------------------------------

struct TimedReloadCase {
    const char* name;
    bool answered;          // the stand-in answers the task list
    bool completionAwaited;  // a completed task's confirmation is still missing
    bool errorWindow;
};

const TimedReloadCase kTimedReloadCases[] = {
    {"AnAnswerEndsTheWaitAndOpensTheWindow", true, false, false},
    {"WithoutAnAnswerItGivesUpAfterThreeSecondsAndOpensTheWindow", false, false, false},
    {"WithoutAnAnswerAMissingCompletionRaisesTheErrorWindow", false, true, true},
};

class CoopEventTimedReload : public CoopEventWaits, public ::testing::WithParamInterface<TimedReloadCase> {};

TEST_P(CoopEventTimedReload, ATapWhileTaskAnswersAreAwaitedReloadsTheTasksThenChecks) {
    const TimedReloadCase& c = GetParam();
    // A record of the client's own, kept while the reload's answer applies to it.
    auto record = coop_event_test::Event(coop_event_test::Phase::Active);
    Event::getDataTime = TimeManager::currentTime() - 1;
    Event::ResetMapObjectState();
    ASSERT_EQ(Event::m_Info->responseTaskListWaitTime, 3.0f);
    auto task = coop_event_test::OwnTask("task7");
    if (c.completionAwaited) {
        task->completedTime = TimeManager::currentTime();
        record->completedTaskList.push_back(task);
        Event::isWaitCompleteTaskData = true;
        Event::waitCompleteTaskId = "task7";
    }
    Event::waitTaskId = "task7";
    Event::waitTaskDataRequestCount = 1;
    if (!c.answered) {
        server.Script("Regatta/get_tasks_only", testserver::Behaviour{.hold = true});
        server.Script("Regatta/get", testserver::Behaviour{.hold = true});
    }
    const std::size_t asked = server.RequestsTo("Regatta/get_tasks_only").size() + server.RequestsTo("Regatta/get").size();
    pier->HandleClick();
    ASSERT_TRUE(pier->m_IsCoopEventDataUpdating);
    // A second tap within the wait starts nothing more.
    pier->HandleClick();
    UIManager* ui = UIManager::Singleton();
    const auto windowUp = [] {
        const CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return window != nullptr && window->baseUI && window->baseUI->isActive();
    };
    const auto errorUp = [ui] { return ui->IsSyncActive() || (ui->errorUI && ui->errorUI->activeSelf()); };
    if (c.answered) {
        ASSERT_TRUE(StepUntil([&] { return !pier->m_IsCoopEventDataUpdating; }, 600));
    } else {
        harness->StepSeconds(2.9);
        EXPECT_TRUE(pier->m_IsCoopEventDataUpdating) << "still waiting for the answer";
        EXPECT_FALSE(windowUp());
        EXPECT_FALSE(errorUp());
        harness->StepSeconds(0.2);
        EXPECT_FALSE(pier->m_IsCoopEventDataUpdating) << "the wait gave up";
    }
    // One request, however late a loaded machine delivers it.
    const auto sent = [&] {
        return server.RequestsTo("Regatta/get_tasks_only").size() + server.RequestsTo("Regatta/get").size();
    };
    EXPECT_EQ(errorUp(), c.errorWindow);
    EXPECT_TRUE(StepUntil([&] { return sent() >= asked + 1; }, 600));
    EXPECT_EQ(sent(), asked + 1);
    if (!c.errorWindow) {
        EXPECT_TRUE(StepUntil(windowUp, 600)) << "the event window opens with no tab chosen";
    }
    if (!c.answered) {
        server.Script("Regatta/get_tasks_only", testserver::Behaviour{});
        server.Script("Regatta/get", testserver::Behaviour{});
        server.Release("Regatta/get_tasks_only", 10);
        server.Release("Regatta/get", 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoopEventTimedReload, ::testing::ValuesIn(kTimedReloadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the answer watchdogs ---------------------------------------------------------------------------

struct WatchdogCase {
    const char* name;
    bool completion;                // the completed-task watchdog, else the progress one
    std::optional<double> clearAt;  // seconds after which an answer clears the mark
    bool errorWindow;
};

const WatchdogCase kWatchdogCases[] = {
    {"AnAnswerAfterTwoSecondsEndsTheCompletionWatchdogQuietly", true, 2.0, false},
    {"AMissingCompletionRaisesTheErrorWindowAfterItsSeconds", true, std::nullopt, true},
    {"AnAnswerAfterTwoSecondsEndsTheProgressWatchdogQuietly", false, 2.0, false},
    {"AMissingProgressAnswerRaisesTheErrorWindowAfterItsSeconds", false, std::nullopt, true},
};

class CoopEventWatchdogs : public CoopEventWaits, public ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(CoopEventWatchdogs, TheWatchdogEndsWithItsAnswerOrRaisesTheErrorWindow) {
    const WatchdogCase& c = GetParam();
    auto record = coop_event_test::Event(coop_event_test::Phase::Active);
    Event::getDataTime = TimeManager::currentTime() - 1;
    Event::ResetMapObjectState();
    auto task = coop_event_test::OwnTask("task7");
    Event::EventSubTask wheat("agro_wheat");
    wheat.count = 10;
    wheat.progressFromLocal = 3;
    wheat.progressFromRemote = 2;
    task->subtaskList.push_back(wheat);
    if (c.completion) {
        task->completedTime = TimeManager::currentTime();
        record->completedTaskList.push_back(task);
        Event::isWaitCompleteTaskData = true;
        Event::waitCompleteTaskId = "task7";
        Event::StartWaitCompletedTaskResponse();
    } else {
        Event::waitTaskId = "task7";
        Event::waitTaskDataRequestCount = 1;
        Event::StartWaitTaskResponse();
    }
    const engine::RoutineHandle watchdog = c.completion ? Event::WaitCompleteTaskCoroutine : Event::WaitTaskCoroutine;
    ASSERT_TRUE(engine::RoutineScheduler::IsRunning(watchdog));
    EXPECT_TRUE(engine::RoutineScheduler::IsOwnedBy(watchdog, ExpeditionSceneSwitcher::Singleton()));
    UIManager* ui = UIManager::Singleton();
    const auto errorUp = [ui] { return ui->IsSyncActive() || (ui->errorUI && ui->errorUI->activeSelf()); };
    const double wait = Event::m_Info->responseCompleteTaskWaitTime;
    ASSERT_EQ(wait, 30.0);
    if (c.clearAt) {
        harness->StepSeconds(*c.clearAt);
        if (c.completion) {
            Event::isWaitCompleteTaskData = false;
        } else {
            Event::waitTaskDataRequestCount = 0;
        }
        harness->Step();
        EXPECT_FALSE(engine::RoutineScheduler::IsRunning(watchdog)) << "it ends at once";
        EXPECT_FALSE(errorUp());
        harness->StepSeconds(wait);
        EXPECT_FALSE(errorUp());
        return;
    }
    harness->StepSeconds(wait - 0.5);
    EXPECT_TRUE(engine::RoutineScheduler::IsRunning(watchdog));
    EXPECT_FALSE(errorUp());
    bool raised = false;
    for (int frame = 0; frame < 120 && !raised; ++frame) {
        harness->Step();
        raised = errorUp();
    }
    EXPECT_TRUE(raised);
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(watchdog));
    if (!c.completion) {
        EXPECT_FALSE(Event::WaitTaskCoroutine.IsValid()) << "the pier forgets the ended watchdog";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoopEventWatchdogs, ::testing::ValuesIn(kWatchdogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoopEventWaits, AWatchdogStartedWhileTheSwitcherIsInactiveStillRuns) {
    ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
    switcher->gameObject().SetActive(false);
    Event::isWaitCompleteTaskData = true;
    Event::StartWaitCompletedTaskResponse();
    const engine::RoutineHandle watchdog = Event::WaitCompleteTaskCoroutine;
    switcher->gameObject().SetActive(true);
    EXPECT_TRUE(engine::RoutineScheduler::IsRunning(watchdog)) << "the start is not dropped";
    EXPECT_FALSE(engine::RoutineScheduler::IsOwnedBy(watchdog, switcher));
    Event::isWaitCompleteTaskData = false;
    harness->Step();
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(watchdog));
}

}  // namespace
