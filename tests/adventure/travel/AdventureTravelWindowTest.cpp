// The farm's travel window against the stand-in's default world: it comes up
// over the farm with the world's travel picture and its bar at 0.02 before
// the scene switches, covers the farm's rebuild on the way back with the bar
// on the travel record's scale, and is put away when the farm is ready. A
// farm without the window still sails. One frame of the trip out is kept as
// a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/adventure/competition/TravelAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MainManager.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"

namespace {

using Adventures::AdventureMainManager;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

class AdventureTravelWindow : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureTravelWindow() : AdventureOnTheFarm("adventure-travel-window") {}

    static bool OnTheFarm() { return MainManager::Singleton() != nullptr && AdventureMainManager::Singleton() == nullptr; }

    static TravelAdventureUIBehaviour& Window() {
        TravelAdventureUIBehaviour* travel = TravelAdventureUIBehaviour::Current();
        EXPECT_NE(travel, nullptr);
        return *travel;
    }

};

TEST_F(AdventureTravelWindow, TheTripOutShowsTheWindowWithItsPictureAndWaitsForItsShow) {
    ASSERT_TRUE(MainManager::TryTravelAdventure("campaign_1"));
    TravelAdventureUIBehaviour& travel = Window();
    ASSERT_TRUE(travel.baseUI && travel.background && travel.loadingProgressSlider && travel.loadingProgressText);
    EXPECT_TRUE(travel.baseUI->isActive());
    EXPECT_TRUE(TravelAdventureUIBehaviour::isShowing());
    EXPECT_FLOAT_EQ(travel.loadingProgressSlider->value(), 0.02f);
    EXPECT_TRUE(travel.loadingProgressSlider->gameObject().activeSelf());
    EXPECT_EQ(travel.loadingProgressText->text(), "");
    ASSERT_TRUE(travel.background->sprite());
    // Bundle names are kept lower-cased.
    EXPECT_EQ(travel.background->sprite()->name, "uitraveladventurebkg");
    EXPECT_FALSE(travel.baseUI->backButton && travel.baseUI->backButton->gameObject().activeSelf())
        << "nothing closes the travel but the travel";

    // The scene stays the farm's until the show has ended.
    int showingFrames = 0;
    bool leftWhileShowing = false;
    ASSERT_TRUE(StepUntilAnswered([&] {
        if (OnTheFarm() && TravelAdventureUIBehaviour::isShowing()) {
            ++showingFrames;
            leftWhileShowing = leftWhileShowing || !MainManager::isTravelingToAdventure;
        }
        return AdventureMainManager::Singleton() != nullptr;
    })) << "the island's scene loads";
    EXPECT_GT(showingFrames, 1);
    EXPECT_FALSE(leftWhileShowing);
}

TEST_F(AdventureTravelWindow, TheWayBackCoversTheRebuildOnTheTravelScaleAndEndsPutAway) {
    TravelFromTheFarm("campaign_1");
    PressHome();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<float> bar;
    float maxValue = 0.f;
    bool offDuringRebuild = false;
    ASSERT_TRUE(StepUntilAnswered([&] {
        const MainManager* farm = MainManager::Singleton();
        if (farm == nullptr) {
            return false;
        }
        if (MainManager::isLoadAfterAdventure && !farm->isInited) {
            const TravelAdventureUIBehaviour* travel = TravelAdventureUIBehaviour::Current();
            if (travel == nullptr || !travel->baseUI || !travel->loadingProgressSlider) {
                offDuringRebuild = true;
                return false;
            }
            offDuringRebuild = offDuringRebuild || !travel->baseUI->isActive() ||
                               !travel->loadingProgressSlider->gameObject().activeSelf();
            maxValue = travel->loadingProgressSlider->maxValue;
            if (bar.empty() || bar.back() != travel->loadingProgressSlider->value()) {
                bar.push_back(travel->loadingProgressSlider->value());
            }
        }
        return farm->isInited;
    })) << "the farm is back";
    EXPECT_FALSE(offDuringRebuild) << "the window and its bar stand through the rebuild";
    ASSERT_NE(MainManager::loaderScaleConfigAdventure, nullptr);
    EXPECT_FLOAT_EQ(maxValue, MainManager::loaderScaleConfigAdventure->Total()) << "the travel record's weights";
    // Full while the bundles are asked for, then it climbs the stages.
    ASSERT_GE(bar.size(), 4u) << testing::PrintToString(bar);
    EXPECT_GE(bar.front(), maxValue);
    EXPECT_LT(bar[1], bar.front());
    EXPECT_GT(bar.back(), bar[1]);
    EXPECT_LE(bar.back(), maxValue);
    const std::set<float> distinct(bar.begin(), bar.end());
    EXPECT_GE(distinct.size(), 4u) << "the bar moves during the rebuild";
    TravelAdventureUIBehaviour& travel = Window();
    ASSERT_TRUE(travel.baseUI);
    EXPECT_FALSE(travel.baseUI->isActive()) << "put away at the end";
}

TEST_F(AdventureTravelWindow, AFarmWithoutTheWindowStillSails) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->travelAdventureUI);
    engine::Object::Destroy(&ui->travelAdventureUI->gameObject());
    harness->Step();
    ASSERT_FALSE(ui->travelAdventureUI);
    EXPECT_FALSE(TravelAdventureUIBehaviour::isShowing());
    EXPECT_TRUE(TravelAdventureUIBehaviour::isActive()) << "a missing window never holds the trip back";
    std::vector<std::string> told;
    const engine::LogLevel level = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::SetSink([&told](engine::LogLevel, std::string_view line) {
        if (line.find("travel window") != std::string_view::npos) {
            told.emplace_back(line);
        }
    });
    TravelFromTheFarm("campaign_1");
    engine::Log::SetSink({});
    engine::Log::SetLevel(level);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(MainManager::isTravelingToAdventure);
    EXPECT_EQ(told.size(), 1u) << "told once, not at every step: " << testing::PrintToString(told);
}

class AdventureTravelScreenshot : public AdventureTravelWindow {
protected:
    void BeforeTheFarm() override {
        unsetenv("DISPLAY");
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
    }
    void SetUp() override {
        AdventureTravelWindow::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        frames = std::make_unique<OffscreenFrame>();
    }
    void TearDown() override { frames.reset(); }

    std::unique_ptr<OffscreenFrame> frames;
};

TEST_F(AdventureTravelScreenshot, TheTravelWindowShowsTheShipAtSeaAndItsBar) {
    ASSERT_TRUE(MainManager::TryTravelAdventure("campaign_1"));
    // The last frame of the show, the window all but at rest over the farm.
    std::vector<std::uint8_t> frame;
    while (OnTheFarm() && MainManager::isTravelingToAdventure) {
        frame = frames->Capture(*harness);
        if (!TravelAdventureUIBehaviour::isShowing()) {
            break;
        }
    }
    ASSERT_FALSE(frame.empty());
    const std::filesystem::path shot = folder.Path() / "adventure-travel.png";
    ASSERT_TRUE(engine::Screenshot::WritePng(shot, OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame));
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "adventure-travel.png",
                                     OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame);
    }
    // The picture's sky at the top, its sea lower down, the bar's dark
    // track near the bottom: no farm shows through.
    const Rgb sky = OffscreenFrame::At(frame, OffscreenFrame::kWidth / 2 - 300, 60);
    EXPECT_GT(sky.b, 180);
    EXPECT_GT(sky.g, sky.r);
    const Rgb sea = OffscreenFrame::At(frame, 120, OffscreenFrame::kHeight / 2 + 120);
    EXPECT_GT(sea.b, sea.r + 60);
    const Rgb track = OffscreenFrame::At(frame, OffscreenFrame::kWidth / 2 + 300, OffscreenFrame::kHeight - 80);
    EXPECT_LT(track.r, 60);
    EXPECT_LT(track.g, 80);

    // On the way back the window stands over the rebuild at once, with its
    // bar, on its plain sea: the farm's bundles, its picture's, are still away.
    PressHome();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntilAnswered([] {
        const MainManager* farm = MainManager::Singleton();
        return farm != nullptr && MainManager::isLoadAfterAdventure && !farm->isInited;
    }));
    const std::vector<std::uint8_t> back = frames->Capture(*harness);
    const Rgb backdrop = OffscreenFrame::At(back, 120, 60);
    EXPECT_LT(backdrop.r, 60);
    EXPECT_GT(backdrop.b, backdrop.g);
    EXPECT_GT(backdrop.b, 100);
    const Rgb bar = OffscreenFrame::At(back, OffscreenFrame::kWidth / 2 + 300, OffscreenFrame::kHeight - 80);
    EXPECT_LT(bar.r, 60) << "the bar's track";
    EXPECT_LT(bar.b, backdrop.b);
    // Once the farm's bundles are back the picture is put on again, for the
    // rest of the rebuild.
    ASSERT_TRUE(StepUntilAnswered([] {
        const TravelAdventureUIBehaviour* travel = TravelAdventureUIBehaviour::Current();
        return travel != nullptr && travel->background && travel->background->sprite() != nullptr;
    })) << "the picture comes back with the bundles";
    EXPECT_FALSE(MainManager::Singleton()->isInited) << "while the window still covers the rebuild";
}

}  // namespace
