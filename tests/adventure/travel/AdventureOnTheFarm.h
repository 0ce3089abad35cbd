#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/OffscreenFrame.h"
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

// The same farm drawn into an off-screen frame of the screen's size.
class AdventureOnTheFarmDrawn : public AdventureOnTheFarm {
protected:
    using AdventureOnTheFarm::AdventureOnTheFarm;

    void BeforeTheFarm() override {
        unsetenv("DISPLAY");
        engine::Screen::SetSize(testsupport::OffscreenFrame::kWidth, testsupport::OffscreenFrame::kHeight);
    }
    void SetUp() override {
        AdventureOnTheFarm::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        frames = std::make_unique<testsupport::OffscreenFrame>();
    }
    void TearDown() override { frames.reset(); }

    // A frame written into the test's folder and, with FARM_SCREENSHOT set,
    // beside that file under the same name.
    void Keep(const std::vector<std::uint8_t>& frame, const char* name) {
        using testsupport::OffscreenFrame;
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, OffscreenFrame::kWidth,
                                                 OffscreenFrame::kHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, OffscreenFrame::kWidth,
                                         OffscreenFrame::kHeight, frame);
        }
    }

    std::unique_ptr<testsupport::OffscreenFrame> frames;
};

}  // namespace adventuretest
