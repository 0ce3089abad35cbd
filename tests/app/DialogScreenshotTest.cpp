#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/ColdStartView.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/JSONNode.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Screenshot.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

using AppTestShared::kHeight;
using AppTestShared::kWidth;
using testsupport::Rgb;


// The farm view's pictures as the start bundles carry them, laid out as one
// folder of built-in resources.
void GatherFarmPictures(const std::filesystem::path& to) {
    const std::filesystem::path worlds = testsupport::SourceDir() / "tools/testserver/worlds/default/bundle-src";
    for (const char* bundle : {"farm_start", "farm_objects", "farm_icons", "wildanimal_zebra"}) {
        std::filesystem::copy(worlds / bundle, to,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
}

class DialogScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        GatherFarmPictures(folder_.Path() / "resources");
        engine::Resources::SetRoot(folder_.Path() / "resources");
        unsetenv("DISPLAY");  // an off-screen frame needs no display
        harness = std::make_unique<testsupport::FrameHarness>();
        frames = std::make_unique<testsupport::OffscreenFrame>();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        engine::Scene& scene = harness->scene();
        scene.CreateObject("TextUtil")->AddComponent<TextUtil>();
        clock = scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
        // The farm as the client draws it while it starts: ground, path,
        // barn, silo, fields, grass and the zebra.
        scene.CreateObject("ColdStartView")->AddComponent<ColdStartView>(engine::Ref<PreloaderUIBehaviour>());
        ui = scene.CreateObject("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        LocalizationManager::Initialize(engine::JSONNode::Parse("{}"));
    }

    void TearDown() override {
        // The clock forgets itself when it is destroyed, not when its scene is dropped.
        engine::Object::Destroy(&clock->gameObject());
        harness->Step();
        harness.reset();
        frames.reset();
        ClientReset::ResetAll();
        engine::Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    std::vector<std::uint8_t> Frame() { return frames->Capture(*harness); }

    // (x, y) from the top-left corner.
    static Rgb At(const std::vector<std::uint8_t>& frame, int x, int y) {
        return testsupport::OffscreenFrame::At(frame, x, y);
    }

    testsupport::TempFolder folder_{"dialog-screenshot"};
    std::unique_ptr<testsupport::OffscreenFrame> frames;
    std::unique_ptr<testsupport::FrameHarness> harness;
    UIManager* ui = nullptr;
    TimeManager* clock = nullptr;
};

TEST_F(DialogScreenshot, TheDialogStandsOverTheFarmBehindItsCurtain) {
    // The reward windows' start-up preparation is over after three seconds.
    harness->StepSeconds(3.2);
    const std::vector<std::uint8_t> farm = Frame();

    MessageDialogUIBehaviour& dialog = *ui->messageDialogUI;
    dialog.Set("The barn is full", "There is no room for the harvest.\nUpgrade the barn to store more goods.",
               "Upgrade", "Later");
    ASSERT_TRUE(ui->Show("default_message_dialog"));
    harness->Step(24);
    const std::vector<std::uint8_t> shown = Frame();
    const std::filesystem::path png = folder_.Path() / "dialog.png";
    testsupport::Readability::ExpectReadable(*frames, png.filename().string());
    ASSERT_TRUE(engine::Screenshot::WritePng(png, kWidth, kHeight, shown));
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / png.filename(), kWidth, kHeight, shown);
    }

    // Around the panel the farm is still there, darkened by the curtain.
    int darkened = 0;
    int samples = 0;
    for (int y = 20; y < kHeight; y += 60) {
        for (const int x : {30, 150, 1130, 1250}) {
            const Rgb before = At(farm, x, y);
            const Rgb after = At(shown, x, y);
            ++samples;
            const int lumaBefore = before.r + before.g + before.b;
            const int lumaAfter = after.r + after.g + after.b;
            if (lumaBefore > 60 && lumaAfter * 10 < lumaBefore * 5 && lumaAfter * 10 > lumaBefore * 2) {
                ++darkened;
            }
        }
    }
    EXPECT_GT(darkened, samples * 3 / 4) << darkened << " of " << samples;

    // The panel: bright parchment in the middle band, left of the texts.
    const Rgb panel = At(shown, 270, 300);
    EXPECT_GT(panel.r, 170);
    EXPECT_GT(panel.r, panel.b);

    // Both buttons on the panel's bottom row: green ok right of the orange alternative.
    const Rgb ok = At(shown, 640 + 123 + 60, 520);
    EXPECT_GT(ok.g, ok.r);
    EXPECT_GT(ok.g, ok.b + 40);
    const Rgb later = At(shown, 640 - 123 - 60, 520);
    EXPECT_GT(later.r, later.b + 80);

    // The header's and the description's letters: dark pixels on the parchment.
    int ink = 0;
    for (int y = 160; y < 330; ++y) {
        for (int x = 300; x < 980; ++x) {
            const Rgb c = At(shown, x, y);
            ink += (c.r < 140 && c.g < 110) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 800);
    // The button labels: white letters on the buttons.
    int white = 0;
    for (int y = 495; y < 545; ++y) {
        for (int x = 640 + 20; x < 640 + 230; ++x) {
            const Rgb c = At(shown, x, y);
            white += (c.r > 235 && c.g > 235 && c.b > 235) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 80);

    // Closed, the farm shows as before.
    ASSERT_TRUE(ui->messageDialogUI->baseUI->PressBackButton());
    harness->Step(24);
    const std::vector<std::uint8_t> closed = Frame();
    const Rgb corner = At(closed, 30, 20);
    const Rgb cornerBefore = At(farm, 30, 20);
    EXPECT_NEAR(corner.g, cornerBefore.g, 3);
}

}  // namespace
