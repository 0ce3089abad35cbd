// The checks that the server confirmed the task progress a local answer
// already showed, on the farm the client opens: the cases of a server answer
// against the local one as a table, and the two waits' checks. A raised
// check brings the error window with the event's re-synchronisation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Event = CoopEventBehaviour;

struct ResponseCase {
    const char* name;
    // The running task's goals: counts, with suffixes for three goals.
    std::vector<int> counts;
    bool suffixed;
    bool hasTask;
    const char* local;   // the local answer's "coop_events"
    const char* server;  // the server answer's "coop_events"
    bool error;
    // The wait for the completion's confirmation ends.
    bool completionCleared;
};

const ResponseCase kResponseCases[] = {
    {"answered_without_progress", {5}, false, true, R"([{"result":{"sname":"agro_wheat","progress":5}}])",
     R"([{"result":{"completed":false}}])", false, false},
    {"both_completed", {5}, false, true, R"([{"result":{"sname":"agro_wheat","progress":5,"completed":true}}])",
     R"([{"result":{"sname":"agro_wheat","progress":5,"completed":true}}])", false, true},
    {"local_completed_server_only_progress", {5}, false, true,
     R"([{"result":{"sname":"agro_wheat","progress":5,"completed":true}}])",
     R"([{"result":{"sname":"agro_wheat","progress":5}}])", true, false},
    {"suffixed_server_behind", {5, 5, 5}, true, true, R"([{"result":{"sname_2":"agro_corn","progress_2":5}}])",
     R"([{"result":{"sname_2":"agro_corn","progress_2":4}}])", true, false},
    {"suffixed_server_caught_up", {5, 5, 5}, true, true, R"([{"result":{"sname_2":"agro_corn","progress_2":5}}])",
     R"([{"result":{"sname_2":"agro_corn","progress_2":5}}])", false, false},
    {"suffixed_server_reached_goal", {5, 4, 5}, true, true, R"([{"result":{"sname_2":"agro_corn","progress_2":5}}])",
     R"([{"result":{"sname_2":"agro_corn","progress_2":4}}])", false, false},
    {"largest_local_of_several", {5, 5, 5}, true, true,
     R"([{"result":{"progress_1":2}},{"result":{"progress_1":4}},{"result":{"progress_3":1}}])",
     R"([{"result":{"progress_1":3,"progress_3":1}}])", true, false},
    {"largest_server_of_several", {5, 5, 5}, true, true, R"([{"result":{"progress_1":4}}])",
     R"([{"result":{"progress_1":2}},{"result":{"progress_1":4}}])", false, false},
    {"no_task_progress_only", {}, false, false, R"([{"result":{"sname":"agro_wheat","progress":5}}])",
     R"([{"result":{"sname":"agro_wheat","progress":1}}])", false, false},
    {"no_task_local_completed", {}, false, false, R"([{"result":{"completed":true}}])",
     R"([{"result":{"progress":1}}])", true, false},
};

class CoopEventChecks : public testsupport::OpenFarmFixture {
protected:
    CoopEventChecks() : OpenFarmFixture("coop-event-checks") {}

    void SetUp() override {
        OpenTheFarm();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        coop_test::Join(7);
        coop_event_test::Event(coop_event_test::Phase::Active);
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
    }

    // The player's running task with goals of those counts.
    std::shared_ptr<Event::EventTask> Task(const std::vector<int>& counts, bool suffixed) {
        auto task = coop_event_test::OwnTask("task7");
        for (std::size_t i = 0; i < counts.size(); ++i) {
            Event::EventSubTask goal(i == 0 ? "agro_wheat" : i == 1 ? "agro_corn" : "agro_carrot");
            goal.count = counts[i];
            goal.paramSuffix = suffixed ? "_" + std::to_string(i + 1) : std::string();
            task->subtaskList.push_back(goal);
        }
        return task;
    }

    // The marks a locally answered step leaves.
    static void Awaiting(const std::string& taskId, bool completion) {
        Event::waitTaskId = taskId;
        Event::waitTaskDataRequestCount = 1;
        Event::isWaitCompleteTaskData = completion;
        Event::waitCompleteTaskId = completion ? taskId : std::string();
    }

    bool Raised() const { return ui->IsSyncActive() || (ui->errorUI && ui->errorUI->activeSelf()); }

    UIManager* ui = nullptr;
};

class CoopEventResponseChecks : public CoopEventChecks, public ::testing::WithParamInterface<ResponseCase> {};

TEST_P(CoopEventResponseChecks, TheServerAnswerAgainstTheLocalOne) {
    const ResponseCase& c = GetParam();
    if (c.hasTask) {
        Task(c.counts, c.suffixed);
        ASSERT_NE(Event::data->currentUserTask(), nullptr);
    }
    Awaiting("task7", true);
    engine::JSONNode local = engine::JSONNode::Object();
    local.Add("coop_events", engine::JSONNode::Parse(c.local));
    engine::JSONNode server = engine::JSONNode::Object();
    server.Add("coop_events", engine::JSONNode::Parse(c.server));
    Event::CheckTaskResponse(server, local, false);
    EXPECT_EQ(Raised(), c.error);
    EXPECT_EQ(!Event::isWaitCompleteTaskData, c.completionCleared);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoopEventResponseChecks, ::testing::ValuesIn(kResponseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoopEventChecks, GeneratedResultsInTheRootAreTheLocalSide) {
    Task({5}, false);
    Awaiting("task7", false);
    const engine::JSONNode local = engine::JSONNode::Parse(R"([{"result":{"sname":"agro_wheat","progress":3}}])");
    engine::JSONNode server = engine::JSONNode::Object();
    server.Add("coop_events", engine::JSONNode::Parse(R"([{"result":{"sname":"agro_wheat","progress":2}}])"));
    Event::CheckTaskResponse(server, local, true);
    EXPECT_TRUE(Raised());
}

TEST_F(CoopEventChecks, NothingIsComparedWhileNoStepIsAwaited) {
    Task({5}, false);
    const engine::JSONNode local = engine::JSONNode::Parse(R"([{"result":{"completed":true}}])");
    Event::CheckTaskResponse(engine::JSONNode::Object(), local, true);
    EXPECT_FALSE(Raised());
}

// The waits' checks: a step the server fell behind on, and a completion
// it never confirmed, raise the window; anything else does not.
TEST_F(CoopEventChecks, TheWaitsChecksRaiseOnlyWhatTheServerLeftUnconfirmed) {
    auto task = Task({5}, false);
    Awaiting("task7", false);
    task->subtaskList[0].progressFromLocal = 3;
    task->subtaskList[0].progressFromRemote = 3;
    EXPECT_FALSE(Event::CheckWaitTask()) << "the server caught up";
    EXPECT_FALSE(Event::CheckWaitCompletedTask()) << "no completion awaited";
    task->subtaskList[0].progressFromRemote = 2;
    EXPECT_TRUE(Event::CheckWaitTask());
    EXPECT_TRUE(Raised());
}

TEST_F(CoopEventChecks, ACompletionNeverConfirmedRaisesTheWindowOnce) {
    auto task = Task({5}, false);
    Awaiting("task7", true);
    EXPECT_FALSE(Event::CheckWaitCompletedTask()) << "not completed yet";
    task->completedTime = static_cast<int>(TimeManager::currentTime());
    Event::data->completedTaskList.push_back(task);
    EXPECT_FALSE(Event::CheckWaitTask()) << "a completed task has no progress to wait for";
    EXPECT_TRUE(Event::CheckWaitCompletedTask());
    EXPECT_TRUE(Raised());
    // A second check while the re-synchronisation runs opens nothing new.
    EXPECT_TRUE(Event::CheckWaitCompletedTask());
}

// A harvest on the farm the client opens against the stand-in, with the
// event and the player's wheat task as the server gives them: the local
// answer moves the task at once, the server's own count clears the wait,
// and a server that acknowledges without counting raises no error window,
// neither at its answer nor when the wait runs out.
class CoopEventChecksOnTheStandIn : public testsupport::OpenFarmFixture {
protected:
    CoopEventChecksOnTheStandIn() : OpenFarmFixture("coop-event-checks-road") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        Load();
        ASSERT_TRUE(Event::data);
        const std::shared_ptr<Event::EventTask> wheat = Event::data->GetTaskById("70001");
        ASSERT_NE(wheat, nullptr);
        bool taken = false;
        wheat->TakeTask([&taken](const engine::JSONNode&, const std::shared_ptr<Event::EventTask>&) { taken = true; },
                        Event::data->id, nullptr);
        ASSERT_TRUE(StepUntil([&] { return taken; }));
        Load();
        task = Event::data->currentUserTask();
        ASSERT_NE(task, nullptr);
        ASSERT_EQ(task->id, "70001");
        ASSERT_EQ(task->subtaskList.size(), 1u);
        ASSERT_EQ(task->subtaskList[0].attachedTo, "agro_wheat");
    }

    // The event as the pier loads it.
    void Load() {
        Event* pier = Event::Pier();
        ASSERT_NE(pier, nullptr);
        bool loaded = false;
        pier->LoadEventDataWithCallback([&loaded](const engine::JSONNode&) { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
    }

    // One field harvested as a stroke over it sends it, until the server's
    // answer came back.
    void Harvest(const std::string& field) {
        const std::size_t sent = server.RequestsTo("Agrobatch/work").size();
        WWWManager& www = WWWManager::Singleton();
        www.Collect_Field(www.GetClientMapId(field), {}, std::nullopt, false);
        www.SliceHandler();
        ASSERT_TRUE(StepUntil([&] {
            return server.RequestsTo("Agrobatch/work").size() > sent &&
                   WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
        }));
    }

    bool Raised() const { return ui->IsSyncActive() || (ui->errorUI && ui->errorUI->activeSelf()); }

    UIManager* ui = nullptr;
    std::shared_ptr<Event::EventTask> task;
};

TEST_F(CoopEventChecksOnTheStandIn, TheServersCountClearsTheWaitAndAnAnswerWithoutCountIsAnAnswer) {
    Harvest("m1001");
    EXPECT_EQ(task->subtaskList[0].progress, 1) << "the local answer moved the task";
    EXPECT_EQ(task->subtaskList[0].progressFromRemote, 1) << "the server counted it";
    harness->StepSeconds(31);
    EXPECT_FALSE(Raised()) << "the server's answer cleared the wait";

    // The server acknowledges the harvest without counting it yet
    // ("completed" false, no progress): that is an answer, now and when the
    // wait runs out.
    server.HoldCoopEventCount(true);
    Harvest("m1206");  // its extra drop is wheat
    EXPECT_EQ(task->subtaskList[0].progress, 2) << "shown at once";
    EXPECT_EQ(task->subtaskList[0].progressFromRemote, 2) << "the local answer's report; the server's named no goal";
    EXPECT_FALSE(Raised()) << "an answer without progress is an answer";
    const std::size_t syncs = server.RequestsTo("Sync/start").size();
    for (int frame = 0; frame < 3 * 32 && !Raised(); ++frame) {
        harness->StepSeconds(1);
    }
    EXPECT_FALSE(Raised()) << "the wait ran out with nothing left unconfirmed";
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(Event::WaitTaskCoroutine)) << "the wait ran out";
    EXPECT_EQ(server.RequestsTo("Sync/start").size(), syncs);
}

}  // namespace
