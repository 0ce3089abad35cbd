#pragma once

// The drawn farm opened against the stand-in with the world's player leading
// co-op 7 and the stand-in's running event read into the shown record, as
// the pier reads it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/StandInEvent.h"

namespace coop_test {

// One goal of a task: its picture and how far it is.
struct TaskGoal {
    const char* sprite;
    int progress;
    int count;
};

class CoopEventOnTheFarmFixture : public testsupport::OffscreenFarmFixture {
protected:
    explicit CoopEventOnTheFarmFixture(const char* folderName) : OffscreenFarmFixture(folderName) {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        if (!CoopHouseBehaviour::data->HasCoop()) {
            Join(7, {"100003", "100011"}, "owner");
        }
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadStandInEvent(*harness, 600));
    }

    using Goal = TaskGoal;

    // A task begun a minute ago with `secondsLeft` to go; each goal aims at
    // `target` (a map object) when given, else at its own picture's id.
    static std::shared_ptr<CoopEventBehaviour::EventTask> NewTask(const std::string& id,
                                                                  std::initializer_list<Goal> goals,
                                                                  int secondsLeft, const char* target = nullptr) {
        auto task = std::make_shared<CoopEventBehaviour::EventTask>();
        task->id = id;
        const int now = static_cast<int>(TimeManager::currentTime());
        task->startTime = now - 60;
        task->endTime = now + secondsLeft;
        for (const Goal& g : goals) {
            CoopEventBehaviour::EventSubTask goal(target != nullptr ? target : g.sprite);
            goal.spriteName = g.sprite;
            goal.progress = g.progress;
            goal.count = g.count;
            task->subtaskList.push_back(goal);
        }
        return task;
    }
};

}  // namespace coop_test
