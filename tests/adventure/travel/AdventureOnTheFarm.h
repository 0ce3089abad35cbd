#pragma once

#include <string>

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "engine/ui/Button.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace adventuretest {

// The farm the client opens against the stand-in's default world, ready to
// sail: its list of islands loaded.
class AdventureOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    explicit AdventureOnTheFarm(const char* folder) : OpenFarmFixture(folder) {}

    // Before the farm opens: a test that draws sets its screen first.
    virtual void BeforeTheFarm() {}

    void SetUp() override {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        BeforeTheFarm();
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::isListLoaded; }))
            << "the farm loads the adventure list";
        // And the backpacks it asks for after it.
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }

    // The farm's root rebuilt after a trip, or after a start-up that sent
    // the player home.
    static bool FarmIsBack() {
        const MainManager* farm = MainManager::Singleton();
        return farm != nullptr && farm->isInited;
    }

    // On the island, built: its HUD's home button pressed (the farm's
    // rebuild starts; the caller waits for what it checks).
    void PressHome() {
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::isInitialized; }));
        Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->homeButton);
        ASSERT_TRUE(ui->hudUI->homeButton->Press());
    }

    // Home from the island, until the farm is back.
    void SailHomeToTheFarm() {
        PressHome();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the farm is back";
    }

    // The farm's own travel to the island, until its scene is up.
    void TravelFromTheFarm(const std::string& id) {
        ASSERT_TRUE(MainManager::TryTravelAdventure(id));
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::Singleton() != nullptr; }))
            << "the adventure scene loads";
    }
};

}  // namespace adventuretest
