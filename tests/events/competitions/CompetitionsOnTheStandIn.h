#pragma once

// The farm opened against the stand-in, whose default world runs the balloon
// seller's task event and the postman contest; the event nodes are asked of
// it as the client's start asks them, on its clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace competitions_test {

constexpr const char* kUid = "100001";

class CompetitionsOnTheStandIn : public testsupport::OpenFarmFixture {
protected:
    explicit CompetitionsOnTheStandIn(const char* folderName) : OpenFarmFixture(folderName) {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    }

    // An event node as the server answers it now.
    engine::JSONNode Ask(void (WWWManager::*load)(WWWManager::Callback, int)) {
        engine::JSONNode node;
        bool answered = false;
        (WWWManager::Singleton().*load)(
            [&](const engine::JSONNode& answer) {
                node = answer.Clone();
                answered = true;
            },
            0);
        EXPECT_TRUE(StepUntil([&] { return answered; }, 3000));
        return node;
    }
    engine::JSONNode PostmanNode() { return Ask(&WWWManager::LoadPostman); }
    engine::JSONNode BalloonSellerNode() { return Ask(&WWWManager::LoadBalloonSeller); }

    // Lets the requests in flight be answered.
    void Settle() {
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    }

    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }
    static double Now() { return TimeManager::currentTime(); }
    // The player's time-zone group as the requests send it.
    static std::string Zone() { return std::to_string(TimezoneConfig::ZonePositiveOrZero()); }
};

}  // namespace competitions_test
