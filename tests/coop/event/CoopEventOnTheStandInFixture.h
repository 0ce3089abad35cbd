#pragma once

// The farm on the stand-in with the player (100001, owner of co-op 7) and
// his co-op's members loaded, and the stand-in's running event ("42")
// loaded as the pier loads it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInEvent.h"

namespace task_board_test {

class CoopEventOnTheStandInFixture : public testsupport::OpenFarmFixture {
protected:
    explicit CoopEventOnTheStandInFixture(const char* folder) : OpenFarmFixture(folder) {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntilDelivered([&] {
            const auto coop = CoopHouseBehaviour::data ? CoopHouseBehaviour::data->CurrentCoop() : nullptr;
            return coop && coop->isMembersInited && AlsoReady();
        })) << "the profile's co-op is loaded";
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadStandInEvent(*harness, 600));
    }

    // What a test waits for beside the co-op's members before the event is
    // loaded (its room entered, say).
    virtual bool AlsoReady() const { return true; }

    static std::shared_ptr<CoopEventBehaviour::EventTask> OnBoard(const std::string& id) {
        return CoopEventBehaviour::data->GetTaskById(id);
    }
};

}  // namespace task_board_test
