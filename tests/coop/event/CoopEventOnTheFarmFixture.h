#pragma once

// The drawn farm opened against the stand-in with the world's player leading
// co-op 7 and the stand-in's running event read into the shown record, as
// the pier reads it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace coop_test {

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
        engine::JSONNode answer;
        bool answered = false;
        WWWManager::Singleton().CoopEvent_Get([&](const engine::JSONNode& reply) {
            answer = reply;
            answered = true;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }, 600));
        CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>(answer, false);
    }
};

}  // namespace coop_test
