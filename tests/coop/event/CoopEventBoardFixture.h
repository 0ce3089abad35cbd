#pragma once

// The farm the client opens against the stand-in, the player leading co-op
// 7, and the co-op event window opened as a player opens it: for the member
// ranking and the world leaderboard.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInEvent.h"

namespace board_test {

using Data = CoopEventBehaviour::Data;
using Tab = CoopEventUIBehaviour::SelectedTab;

inline CoopEventUIBehaviour* Window() { return CoopEventUIBehaviour::Current(); }

inline bool Tap(const engine::Component& control) {
    return engine::EventSystem::Click(testsupport::CentreOf(control)) != nullptr;
}

class CoopEventBoardFixture : public testsupport::OpenFarmFixture {
protected:
    explicit CoopEventBoardFixture(const char* folder) : OpenFarmFixture(folder) {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        coop = coop_test::Join(7, {"100003", "100011", "100012", "100013"}, "owner");
        if (!CoopEventBehaviour::m_Info) {
            CoopEventBehaviour::info(std::make_shared<CoopEventBehaviour::Info>());
        }
        if (!CoopEventBehaviour::m_Info->unlock) {
            CoopEventBehaviour::m_Info->unlock.emplace();
        }
        CoopEventBehaviour::m_Info->unlock->lvl = 1;
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        // The stand-in's own event reply, as the pier's load receives it.
        const std::optional<engine::JSONNode> answer = testsupport::StandInEventReply(*harness, 600);
        EXPECT_TRUE(answer.has_value());
        reply = answer.value_or(engine::JSONNode());
        // Records a test sets stay the ones shown: the pier's reloads get
        // answers that leave them alone.
        server.Script("Regatta/get", testserver::Behaviour{.body = std::string(R"({"status":true})")});
        CoopEventBehaviour::prevData = nullptr;
    }

    static double Now() { return TimeManager::currentTime(); }

    // A record of an event running from an hour ago for six hours.
    static std::shared_ptr<Data> Running(const std::string& id, int number) {
        auto record = std::make_shared<Data>();
        record->id = id;
        record->number = number;
        record->isInited = true;
        record->startTime = Now() - 3600;
        record->endTime = Now() + 6 * 3600;
        record->hideEventTime = Now() + 7 * 3600;
        record->participateEventId = id;
        record->isTasksInited = true;
        record->m_IsGroupInited = true;
        return record;
    }

    void OpenWindow(Tab tab = Tab::None) {
        CoopEventUIBehaviour::Show(tab);
        ASSERT_TRUE(StepUntil([] { return Window() != nullptr && testsupport::AtRest(Window()->baseUI.Get()); }, 600));
        harness->Step(2);
    }

    void CloseWindow(BaseUIBehaviour* window) {
        if (window != nullptr && window->isActive()) {
            window->Hide();
            ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }, 600));
            harness->Step(2);
        }
    }

    CoopHouseBehaviour::CoopDataPtr coop;
    engine::JSONNode reply;
};

}  // namespace board_test
