// A board task's requests and its completion against the stand-in: the
// task goes out as held, a repeat tap while one is pending is ignored, the
// completion is reported once with "Regatta/ping_event" and announced once
// to the co-op with the task_complete command line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {
namespace {

using Task = CoopEventBehaviour::EventTask;
using TaskPtr = std::shared_ptr<Task>;

class CoopEventTaskRequests : public OpenFarmFixture {
protected:
    CoopEventTaskRequests() : OpenFarmFixture("coop_event_task_requests") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop());
        coop_event_test::Event(coop_event_test::Phase::Active);
    }

    // A task of the board, read as the event's "tasks" gives it.
    static TaskPtr BoardTask(const std::string& record) {
        std::vector<TaskPtr>& board = CoopEventBehaviour::data->taskList;
        Task::ParserArray(engine::JSONNode::Parse(R"({"70001": )" + record + "}"), board, false);
        return CoopEventBehaviour::data->GetTaskById("70001");
    }

    // Every request sent so far has been answered: a task list asked for
    // after them came back.
    void Settle() {
        bool back = false;
        WWWManager::Singleton().CoopEvent_GetTasks([&back](const engine::JSONNode&) { back = true; }, false, false);
        ASSERT_TRUE(StepUntil([&] { return back; }));
    }

    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }

    std::vector<std::string> CompleteLines() const {
        std::vector<std::string> lines;
        for (const auto& request : server.RequestsTo("Coop/chat_send")) {
            const std::string message = request.Param("message").value_or("");
            if (message.find("task_complete") != std::string::npos) {
                lines.push_back(message);
            }
        }
        return lines;
    }
};

TEST_F(CoopEventTaskRequests, TakeCancelAndRemoveSendTheTaskAsHeldAndIgnoreARepeat) {
    struct Case {
        const char* route;
        void (Task::*send)(Task::Handler, const std::string&, Task::Handler);
        bool (Task::*pending)() const;
    };
    const std::vector<Case> cases = {
        {"Regatta/task_get", &Task::TakeTask, &Task::IsWaitResponse},
        {"Regatta/task_cancel", &Task::CancelTask, &Task::IsWaitRemoveOrCancelResponse},
        {"Regatta/task_remove", &Task::RemoveTask, &Task::IsWaitRemoveResponse},
    };
    for (const Case& c : cases) {
        const TaskPtr task = BoardTask(R"({"sname_1": "agro_corn", "count_1": 2, "sname_2": "boardorder_complete",
                                           "count_2": 1, "sname_3": "visitor_neighbors", "count_3": 1,
                                           "time": 0, "points": 120, "uid": "100003", "expire_ts": 5})");
        server.SetAnswer(c.route, R"({"status": true})");
        int answered = 0;
        TaskPtr handed;
        const Task::Handler onAnswer = [&](const engine::JSONNode&, const TaskPtr& t) {
            ++answered;
            handed = t;
        };
        ((*task).*c.send)(onAnswer, "42", nullptr);
        EXPECT_TRUE(((*task).*c.pending)()) << c.route;
        ((*task).*c.send)(onAnswer, "42", nullptr);  // a second tap at once
        ASSERT_TRUE(StepUntil([&] { return answered == 1; })) << c.route;
        Settle();
        const auto requests = server.RequestsTo(c.route);
        ASSERT_EQ(requests.size(), 1u) << c.route << ": the repeat was not sent";
        EXPECT_EQ(requests[0].Param("eid"), "42") << c.route;
        EXPECT_EQ(requests[0].Param("task_id"), "70001") << c.route;
        EXPECT_EQ(requests[0].Param("subtasks"), "agro_corn,boardorder_complete,visitor_neighbors") << c.route;
        EXPECT_EQ(requests[0].Param("task_points"), "120") << c.route;
        EXPECT_EQ(requests[0].Param("task_owner"), "100003") << c.route;
        EXPECT_EQ(handed, task) << c.route;
        EXPECT_FALSE(((*task).*c.pending)()) << c.route;
        server.ClearRequests();
    }
}

// An unanswered request blocks repeats for the wait only: after it a new
// tap sends again; a refusal reaches the failure handler.
TEST_F(CoopEventTaskRequests, AnUnansweredTakeBlocksForItsWaitOnly) {
    const TaskPtr task = BoardTask(R"({"sname": "agro_wheat", "count": 3, "time": 4, "points": 40})");
    server.Script("Regatta/task_get", testserver::Behaviour{.times = 1, .hold = true});
    task->TakeTask(nullptr, "42", nullptr);
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/task_get", 1, 0); }));
    PassSeconds(1);
    task->TakeTask(nullptr, "42", nullptr);
    EXPECT_TRUE(task->IsWaitResponse());
    PassSeconds(3);
    EXPECT_FALSE(task->IsWaitResponse()) << "the wait passed";
    server.Script("Regatta/task_get", testserver::Behaviour{.refused = true});
    int failed = 0;
    task->TakeTask(nullptr, "42", [&failed](const engine::JSONNode&, const TaskPtr&) { ++failed; });
    ASSERT_TRUE(StepUntil([&] { return failed == 1; }));
    EXPECT_FALSE(task->isWaitTakeTaskResponse);
    server.Release("Regatta/task_get");
    Settle();
    EXPECT_EQ(Sent("Regatta/task_get"), 2u);
}

// A reply that rebuilt the record while the request was out: the answer
// reaches the caller with the task of the same id on the new record, or
// through the failure handler when the new record has no such task.
TEST_F(CoopEventTaskRequests, AnAnswerAfterTheRecordWasRebuiltStillReachesTheCaller) {
    struct Case {
        const char* route;
        void (Task::*send)(Task::Handler, const std::string&, Task::Handler);
        bool taskStays;
    };
    const std::vector<Case> cases = {
        {"Regatta/task_get", &Task::TakeTask, true},
        {"Regatta/task_cancel", &Task::CancelTask, true},
        {"Regatta/task_remove", &Task::RemoveTask, false},
    };
    for (const Case& c : cases) {
        CoopEventBehaviour::data->taskList.clear();
        TaskPtr old = BoardTask(R"({"sname": "agro_wheat", "count": 3, "time": 4, "points": 40})");
        server.SetAnswer(c.route, R"({"status": true})");
        server.Script(c.route, testserver::Behaviour{.times = 1, .hold = true});
        int answered = 0;
        int failed = 0;
        TaskPtr handed;
        ((*old).*c.send)([&](const engine::JSONNode&, const TaskPtr& t) { ++answered; handed = t; }, "42",
                         [&](const engine::JSONNode&, const TaskPtr& t) { ++failed; handed = t; });
        ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld(c.route, 1, 0); })) << c.route;
        coop_event_test::Event(coop_event_test::Phase::Active);
        const TaskPtr renewed =
            c.taskStays ? BoardTask(R"({"sname": "agro_wheat", "count": 3, "time": 4, "points": 40})") : nullptr;
        ASSERT_NE(renewed, old);
        const std::weak_ptr<Task> gone = old;
        old.reset();
        ASSERT_TRUE(gone.expired()) << c.route << ": the old record's task is gone";
        server.Release(c.route);
        ASSERT_TRUE(StepUntil([&] { return answered + failed == 1; })) << c.route;
        EXPECT_EQ(answered, c.taskStays ? 1 : 0) << c.route;
        EXPECT_EQ(failed, c.taskStays ? 0 : 1) << c.route;
        EXPECT_EQ(handed, renewed) << c.route;
        Settle();
        server.ClearRequests();
    }
}

// Goals reached: "Regatta/ping_event" once; the server's "completed": the
// command line once, none when the configuration says so, the ping still.
TEST_F(CoopEventTaskRequests, ACompletionIsReportedOnceAndAnnouncedOnce) {
    for (const bool announce : {true, false}) {
        server.ClearRequests();
        CoopEventBehaviour::info()->sendMessageCompleteTask = announce;
        // The stand-in's answers of the round before named its own running
        // event, newer than the record's: each round takes a record afresh.
        coop_event_test::Event(coop_event_test::Phase::Active);
        const TaskPtr task = BoardTask(R"({"sname": "agro_wheat", "count": 3, "progress": 1, "time": 4,
                                           "points": 40, "uid": ")" + WWWRequestManager::myUID +
                                       R"(", "expire_ts": )" + std::to_string(static_cast<int>(TimeManager::currentTime()) + 3600) + "}");
        ASSERT_EQ(CoopEventBehaviour::data->currentUserTask(), task);
        const auto result = engine::JSONNode::Parse(R"({"sname": "agro_wheat", "progress": 3, "completed": false})");
        CoopEventBehaviour::data->OnGetTaskProgressNew(result, false);
        CoopEventBehaviour::data->OnGetTaskProgressNew(result, false);
        const auto done = engine::JSONNode::Parse(R"({"sname": "agro_wheat", "progress": 3, "completed": true})");
        CoopEventBehaviour::data->OnGetTaskProgressNew(done, false);
        CoopEventBehaviour::data->OnGetTaskProgressNew(done, false);
        // The ping and the line may go out in the frame of a later request:
        // they are waited for, then a settled server shows no second one.
        ASSERT_TRUE(StepUntil([&] { return Sent("Regatta/ping_event") >= 1 && (!announce || !CompleteLines().empty()); }));
        Settle();
        EXPECT_EQ(Sent("Regatta/ping_event"), 1u) << "announce " << announce;
        const std::string separator = CoopHouseBehaviour::MESSAGE_SEPARATOR;
        const std::string line = separator + "task_complete" + separator + WWWRequestManager::myUID + separator +
                                 "70001" + separator + std::to_string(task->completedTime) + separator + "40" +
                                 separator;
        EXPECT_EQ(CompleteLines(), announce ? std::vector<std::string>{line} : std::vector<std::string>{})
            << "announce " << announce;
        EXPECT_GT(task->completedTime, 0);
        ASSERT_EQ(CoopEventBehaviour::data->completedTaskList.size(), 1u);
        const auto mine = CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(
            CoopEventBehaviour::data->userRankingList, WWWRequestManager::myUID);
        EXPECT_EQ(mine->completedTaskCount, 1) << "counted once";
        EXPECT_EQ(mine->points, 40);
        CoopEventBehaviour::data->completedTaskList.clear();
        CoopEventBehaviour::data->userRankingList.clear();
    }
}

}  // namespace
}  // namespace testsupport
