/*
 * Checks the arithmetic that turns loading stages into a bar position, and the fitting of the
 * preloader's background to the canvas. The fixture ties a root to a preloader and a default scale
 * config, and a table then drives that one bar through step and fraction updates. Further tests
 * change the weights through settings and divert progress to the travel bar with a static flag. No
 * frame is stepped; results are read straight after the calls.
 */
#include "src/core/LoaderScaleConfig.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

using Stage = MainManager::LoaderScaleType;

class LoadingProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* object = harness.scene().CreateObject("MainManager");
        root = object->AddComponent<MainManager>();
        root->startUI = object->AddComponent<PreloaderUIBehaviour>();
        // The config must exist before the next line, which takes the bar's maximum from its
        // total.
        root->loaderScaleConfig = std::make_shared<MainManager::LoaderScaleConfig>();
        root->startUI->maxValue = root->loaderScaleConfig->Total();
    }
    float Bar() const { return root->preloaderValue(); }

    testsupport::FrameHarness harness;
    MainManager* root = nullptr;
};

// One row: what is done to a fresh bar, and where it ends.
struct Row {
    const char* what;
    std::function<void(MainManager&)> act;
    float expected;
};

TEST_F(LoadingProgressTest, WeightsAndStepsGiveTheTabledValues) {
    // MAP_INIT covers 71 to 89, so one half gives 71 + 0.5 x 18 = 80.
    const std::vector<Row> rows = {
        {"one DATA_LOADING step", [](MainManager& m) { m.UpdateLoadingProgressByStep(Stage::DATA_LOADING); }, 10.f / 12.f},
        {"thirteen DATA_LOADING steps stop at the stage end",
         [](MainManager& m) {
             // Twelve steps fill the stage; without the cap the thirteenth would reach 10.83.
             for (int i = 0; i < 13; ++i) m.UpdateLoadingProgressByStep(Stage::DATA_LOADING);
         },
         10.f},
        {"a step of a stage without steps jumps to its end",
         [](MainManager& m) { m.UpdateLoadingProgressByStep(Stage::MAP_INIT); }, 89.f},
        {"the bundle stage counts no steps", [](MainManager& m) { m.UpdateLoadingProgressByStep(Stage::ASSET_BUNDLE_LOADING); }, 70.f},
        {"MAP_INIT at one half", [](MainManager& m) { m.UpdateLoadingProgressByProgress(Stage::MAP_INIT, 0.5f); }, 80.f},
        {"a fraction above 1 stays at the stage end",
         [](MainManager& m) { m.UpdateLoadingProgressByProgress(Stage::WINDOW_INIT, 3.f); }, 97.f},
        {"LAST_STEPS in two steps of 1.5",
         [](MainManager& m) {
             m.UpdateLoadingProgress(97.f);
             m.UpdateLoadingProgressByStep(Stage::LAST_STEPS);
         },
         98.5f},
    };
    for (const Row& row : rows) {
        // The rows share one root, so the bar goes back to 0 before each.
        root->UpdateLoadingProgress(0.f);
        row.act(*root);
        EXPECT_FLOAT_EQ(Bar(), row.expected) << row.what;
    }
}

TEST_F(LoadingProgressTest, SettingsChangeWeightsOnlyWithPositiveValues) {
    MainManager::LoaderScaleConfig config;
    // Zero and negative weights are passed over. Replacing map_init's 18 by 30 then lifts the
    // total from 100 to 112, while stepsCount1 keeps its 12 whatever the settings say.
    config.UpdateParams(engine::JSONNode::Parse(R"({"map_init":0,"window_init":-3})"));
    EXPECT_FLOAT_EQ(config.Total(), 100.f);
    config.UpdateParams(engine::JSONNode::Parse(R"({"map_init":30,"stepsCount1":99})"));
    EXPECT_FLOAT_EQ(config.Total(), 112.f);
    EXPECT_EQ(config.stepsCount1, 12);
}

TEST_F(LoadingProgressTest, TravelBarStartsFullAndRestartsAtTheBundleStage) {
    EXPECT_NEAR(MainManager::LoaderScaleConfig::Adventure().Total(), 1.091f, 1e-5f);
    // The flag is static and would divert the bar of later tests too, so it is cleared before the
    // end.
    MainManager::isLoadAfterAdventure = true;
    root->UpdateLoadingProgressByProgress(Stage::DATA_LOADING, 0.3f);
    EXPECT_FLOAT_EQ(root->travelProgressValue, 2.f);
    root->UpdateLoadingProgressByProgress(Stage::ASSET_BUNDLE_LOADING, 1.f);
    EXPECT_FLOAT_EQ(root->travelProgressValue, 0.02f);
    MainManager::isLoadAfterAdventure = false;
    EXPECT_FLOAT_EQ(Bar(), 0.f);  // the preloader bar was not touched
}

TEST(PreloaderUIBehaviour, BackgroundSizeFollowsTheCanvasHeight) {
    testsupport::FrameHarness harness;
    auto* preloader = harness.scene().CreateObject("Preloader")->AddComponent<PreloaderUIBehaviour>();
    // One object takes three heights in turn, so each result must come from the height passed
    // last. At 800 the expected height is about 1049.6, more than the canvas itself.
    preloader->UpdateBackgroundSize(950.f);
    EXPECT_FLOAT_EQ(preloader->backgroundPosition.y, -5.f);
    preloader->UpdateBackgroundSize(1240.f);
    EXPECT_FLOAT_EQ(preloader->backgroundSize.x, 1240.f * 1.5528846f);
    preloader->UpdateBackgroundSize(800.f);
    EXPECT_FLOAT_EQ(preloader->backgroundSize.y, 800.f * 1240.f / 955.f * 1.0104712f);
}

}  // namespace
