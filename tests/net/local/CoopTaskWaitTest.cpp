// The co-op event's waits for the server to confirm a locally answered task
// step: started by the local progress answer, restarted by the next step,
// ended by the configured seconds on either clock or once nothing is
// awaited, then checked.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RoutineScheduler.h"

#include "src/coop/event/CoopEventBehaviour.h"
#include "tests/support/CoopEventRecord.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/CoopMembership.h"

namespace {

constexpr const char* kTaskCheck = "CoopEventBehaviour::CheckWaitTask";
constexpr const char* kCompletionCheck = "CoopEventBehaviour::CheckWaitCompletedTask";

class CoopTaskWait : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
        MainManager::SetIsOnMainScene(true);
        CoopHouseBehaviour::data = std::make_shared<CoopHouseBehaviour::Data>();
        coop_test::Join(7);
        coop_event_test::Event(coop_event_test::Phase::Active);
        auto task = coop_event_test::OwnTask("task7");
        task->isUnlimitedTime = true;
        CoopEventBehaviour::EventSubTask wheat("agro_wheat");
        wheat.count = 10;
        wheat.progress = 2;
        task->subtaskList.push_back(wheat);
        NotInClient::ResetStaticParams();
    }
    void TearDown() override { ClientReset::ResetAll(); }

    // A harvest answered locally: a step of the own task; the waits it
    // (re)started are noted.
    void HarvestWheat(int count) {
        static_cast<void>(CoopEventBehaviour::GenerateRegattaTaskResponse({{"url_path", "Agrobatch/work"}},
                                                                          {{"agro_wheat", count}}));
        taskWait = CoopEventBehaviour::WaitTaskCoroutine;
        if (CoopEventBehaviour::WaitCompleteTaskCoroutine.IsValid()) {
            completionWait = CoopEventBehaviour::WaitCompleteTaskCoroutine;
        }
    }
    // A wait has come to its check: it ran and ended.
    bool Checked(const char* check) const {
        const engine::RoutineHandle& wait = std::string_view(check) == kTaskCheck ? taskWait : completionWait;
        return wait.IsValid() && !engine::RoutineScheduler::IsRunning(wait);
    }

    engine::RoutineHandle taskWait;
    engine::RoutineHandle completionWait;

    testsupport::FrameHarness harness;
};

TEST_F(CoopTaskWait, AStepWaitsItsSecondsAndTheNextStepStartsTheWaitAgain) {
    HarvestWheat(1);
    harness.StepSeconds(29.5);
    EXPECT_FALSE(Checked(kTaskCheck));
    harness.StepSeconds(1);
    EXPECT_TRUE(Checked(kTaskCheck));
    EXPECT_FALSE(Checked(kCompletionCheck));

    // Twenty seconds into a wait, another step: thirty more from there.
    HarvestWheat(1);
    harness.StepSeconds(20);
    HarvestWheat(1);
    harness.StepSeconds(29.5);
    EXPECT_FALSE(Checked(kTaskCheck));
    harness.StepSeconds(1);
    EXPECT_TRUE(Checked(kTaskCheck));
}

TEST_F(CoopTaskWait, TheWaitEndsOnTheServerClockOrWhenNothingIsAwaitedAnyMore) {
    // Paused in the background: no frame runs, the server clock goes on.
    HarvestWheat(1);
    harness.Pause();
    harness.AdvanceRealtime(40);
    harness.Resume();
    EXPECT_FALSE(Checked(kTaskCheck));
    harness.Step();
    EXPECT_TRUE(Checked(kTaskCheck));

    // A forced task refresh clears the count: the wait checks at once.
    HarvestWheat(1);
    harness.Step(3);
    CoopEventBehaviour::waitTaskDataRequestCount = 0;
    EXPECT_FALSE(Checked(kTaskCheck));
    harness.Step();
    EXPECT_TRUE(Checked(kTaskCheck));
}

TEST_F(CoopTaskWait, ACompletingStepAlsoWaitsForTheCompletionForTheConfiguredSeconds) {
    CoopEventBehaviour::m_Info->responseCompleteTaskWaitTime = 5.0f;
    HarvestWheat(8);
    ASSERT_TRUE(CoopEventBehaviour::isWaitCompleteTaskData);
    harness.StepSeconds(4.5);
    EXPECT_FALSE(Checked(kCompletionCheck));
    EXPECT_FALSE(Checked(kTaskCheck));
    harness.StepSeconds(1);
    EXPECT_TRUE(Checked(kCompletionCheck));
    EXPECT_TRUE(Checked(kTaskCheck));
}

TEST_F(CoopTaskWait, AResetStopsTheRunningWaits) {
    HarvestWheat(8);
    ASSERT_TRUE(engine::RoutineScheduler::IsRunning(taskWait));
    ASSERT_TRUE(engine::RoutineScheduler::IsRunning(completionWait));
    CoopEventBehaviour::ResetStaticParams();
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(taskWait));
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(completionWait));
}

}  // namespace
