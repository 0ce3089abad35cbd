#pragma once

#include <string>

#include "src/adventure/travel/AdventureMainManager.h"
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

    // The farm's own travel to the island, until its scene is up.
    void TravelFromTheFarm(const std::string& id) {
        ASSERT_TRUE(MainManager::TryTravelAdventure(id));
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::Singleton() != nullptr; }))
            << "the adventure scene loads";
    }
};

}  // namespace adventuretest
