#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "src/events/competitions/BalloonSellerCompetitionUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace competitions_test {

// The event windows' rows, by the names their queue knows them by.
inline constexpr const char* kTaskEventWindow = "default_balloon_seller_task_event";
inline constexpr const char* kPostmanWindow = "default_postman_competition";
inline constexpr const char* kCompetitionWindow = "default_balloon_seller_competition";
inline constexpr const char* kFinishWindow = "default_competition_event_finish";

inline BaseUIBehaviour* Window(const char* name) {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->GetBaseUI(name) : nullptr;
}

// The farm the client opens against the stand-in's default world, with
// nothing in flight, the windows' queue idle.
class EventWindowsFixture : public testsupport::OpenFarmFixture {
protected:
    explicit EventWindowsFixture(const char* folder) : OpenFarmFixture(folder) {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NE(UIManager::Singleton(), nullptr);
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    }

    // Opens a window through its queue, as a tap on its character does, and
    // steps until it is up and at rest.
    void Open(const char* name) {
        ASSERT_TRUE(UIManager::Singleton()->Show(name)) << name;
        ASSERT_TRUE(StepUntil([name] { return testsupport::AtRest(Window(name)); })) << name;
    }

    void StepUntilClosed(const char* name) {
        ASSERT_TRUE(StepUntil([name] {
            const BaseUIBehaviour* window = Window(name);
            return window != nullptr && !window->isActive();
        })) << name;
    }
};

}  // namespace competitions_test
