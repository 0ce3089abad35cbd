// The locked-feature info window as the off-screen frame shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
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
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/TempFolder.h"

namespace {

using AppTestShared::kHeight;
using AppTestShared::kWidth;
using AppTestShared::World;
using testsupport::Rgb;

class UnlockInfoScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // The start bundle's pictures and texts, laid out as built-in resources.
        std::filesystem::copy(World() / "bundle-src/farm_start", folder_.Path() / "resources",
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(folder_.Path() / "resources");
        unsetenv("DISPLAY");  // an off-screen frame needs no display
        harness = std::make_unique<testsupport::FrameHarness>();
        frames = std::make_unique<testsupport::OffscreenFrame>();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        engine::Scene& scene = harness->scene();
        scene.CreateObject("TextUtil")->AddComponent<TextUtil>();
        clock = scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
        ui = scene.CreateObject("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        std::ifstream locale(World() / "commands/Settings/locale.json");
        const engine::JSONNode answer =
            engine::JSONNode::Parse(std::string(std::istreambuf_iterator<char>(locale), {}));
        LocalizationManager::Initialize(answer["locale"]);
        UnlockInfoUIBehaviour::InitData();
        UnlockInfoUIBehaviour::CharacterPosition::InitParams();
    }

    void TearDown() override {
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
    // Pixels of the box (top-left corner, size) that pass the test.
    template <typename Test>
    static int Count(const std::vector<std::uint8_t>& frame, int x0, int y0, int w, int h, Test test) {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                count += test(At(frame, x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    void Keep(const std::vector<std::uint8_t>& frame, const char* name) {
        testsupport::Readability::ExpectReadable(*frames, name);
        ASSERT_TRUE(engine::Screenshot::WritePng(folder_.Path() / name, kWidth, kHeight, frame));
        if (const char* keep = std::getenv("UNLOCK_INFO_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::string(keep) + "-" + name, kWidth, kHeight, frame);
        }
    }

    testsupport::TempFolder folder_{"unlock-info-screenshot"};
    std::unique_ptr<testsupport::OffscreenFrame> frames;
    std::unique_ptr<testsupport::FrameHarness> harness;
    UIManager* ui = nullptr;
    TimeManager* clock = nullptr;
};

TEST_F(UnlockInfoScreenshot, TheFeaturesPictureCharacterTextsAndRequirementAreDrawn) {
    const auto sky = [](Rgb c) { return c.r > 110 && c.r < 140 && c.g > 180 && c.g < 205 && c.b > 225; };
    const auto dress = [](Rgb c) { return c.r > 185 && c.g < 80 && c.b > 125 && c.b < 155; };
    const auto ribbon = [](Rgb c) { return c.r > 130 && c.g < 70 && c.b < 60; };
    const auto white = [](Rgb c) { return c.r > 235 && c.g > 225 && c.b > 200; };
    const auto ink = [](Rgb c) { return c.r > 40 && c.r < 120 && c.g < 90 && c.b < 60; };
    const auto parchment = [](Rgb c) { return c.r > 240 && c.g > 225 && c.b > 185 && c.b < 215; };
    harness->StepSeconds(3.2);
    ASSERT_EQ(Count(Frame(), 300, 140, 680, 360, sky), 0);
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow(
        "outmap_fishing", LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 8), {}, true));
    // The show is over and the still picture still covers the figure.
    harness->StepSeconds(0.3);
    const std::vector<std::uint8_t> shown = Frame();
    Keep(shown, "unlock-info.png");

    // The feature's picture fills the panel (1100 by 750 reference units in
    // the middle of the 1920 by 1080 canvas): its sky over the upper part.
    EXPECT_GT(Count(shown, 680, 160, 120, 160, sky), 120 * 160 * 9 / 10);
    // Mary stands where her placement puts her, left of the middle.
    EXPECT_GT(Count(shown, 380, 330, 80, 60, dress), 80 * 60 * 3 / 4);
    EXPECT_EQ(Count(shown, 820, 330, 80, 60, dress), 0);
    // The title on its ribbon above the panel, the requirement on the one
    // across the character's foot: white letters on red.
    EXPECT_GT(Count(shown, 380, 80, 520, 20, ribbon), 520 * 20 * 3 / 4);
    EXPECT_GT(Count(shown, 480, 85, 320, 50, white), 400);
    EXPECT_GT(Count(shown, 440, 416, 400, 8, ribbon), 400 * 8 * 3 / 4);
    EXPECT_GT(Count(shown, 520, 420, 240, 36, white), 300);
    // The description: dark brown letters on the parchment below.
    EXPECT_GT(Count(shown, 300, 510, 680, 76, parchment), 680 * 76 / 2);
    EXPECT_GT(Count(shown, 340, 515, 600, 70, ink), 1000);

    // A moment later the figure takes over from the still picture (drawn by
    // its own runtime, which the off-screen frame does not have).
    harness->StepSeconds(0.2);
    const std::vector<std::uint8_t> later = Frame();
    EXPECT_EQ(Count(later, 380, 330, 80, 60, dress), 0);
    EXPECT_GT(Count(later, 680, 160, 120, 160, sky), 120 * 160 * 9 / 10);

    // Closed, nothing of it stays on the screen.
    ASSERT_TRUE(ui->unlockInfoUI->baseUI->PressBackButton());
    harness->Step(24);
    const std::vector<std::uint8_t> closed = Frame();
    EXPECT_EQ(Count(closed, 300, 140, 680, 360, sky), 0);
    EXPECT_EQ(Count(closed, 300, 510, 680, 76, parchment), 0);
}

}  // namespace
