// The HUD over the farm as the client opens it against the stand-in, drawn
// off-screen at two canvas heights: each element's rectangle is sampled
// where the layout put it, and the frames are kept as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/Readability.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using testsupport::OffscreenFrame;
using testsupport::Rgb;

class HudScreenshot : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        unsetenv("DISPLAY");
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        frames = std::make_unique<OffscreenFrame>();
    }

    void TearDown() override {
        harness.reset();
        frames.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    // The frame's pixel at a point of the rectangle, as fractions of it
    // from its bottom-left corner (rows from the top).
    static Rgb Inside(const std::vector<std::uint8_t>& frame, const engine::RectTransform& rect, float fx, float fy) {
        const auto corners = rect.GetWorldCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * fx;
        const float y = corners[0].y + (corners[2].y - corners[0].y) * fy;
        const int px = std::clamp(static_cast<int>(x), 0, OffscreenFrame::kWidth - 1);
        const int py =
            std::clamp(OffscreenFrame::kHeight - 1 - static_cast<int>(y), 0, OffscreenFrame::kHeight - 1);
        return OffscreenFrame::At(frame, px, py);
    }

    void Keep(const std::vector<std::uint8_t>& frame, const std::string& name) {
        testsupport::Readability::ExpectReadable(*frames, name);
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, OffscreenFrame::kWidth,
                                                 OffscreenFrame::kHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name,
                                         OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame);
        }
    }

    testsupport::TempFolder folder{"hud-screenshot"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<OffscreenFrame> frames;
};

TEST_P(HudScreenshot, TheFarmModeElementsAreDrawnWhereTheLayoutPutThem) {
    const float canvasHeight = GetParam();
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    // A canvas that many units tall on this screen.
    ASSERT_TRUE(ui->canvas->SetReferenceResolution(engine::Vector2{canvasHeight * 16.0f / 9.0f, canvasHeight}, 1.0f));
    harness->Step();
    ASSERT_NEAR(ui->canvasRectTransform->rect().height, canvasHeight, 0.5f);
    hud->UpdateButtonsVisibility();
    harness->Step(5);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "hud-farm-" + std::to_string(static_cast<int>(canvasHeight)) + ".png");

    struct Sample {
        const char* element;
        const engine::RectTransform* rect;
        Rgb colour;
        // Where in it, as fractions from its bottom-left corner.
        float fx = 0.5f;
        float fy = 0.5f;
    };
    const auto icon = [](const engine::Ref<CountUIBehaviour>& counter) { return counter->targetRectTransform.Get(); };
    const auto button = [](const engine::Ref<engine::Button>& b) {
        return static_cast<const engine::RectTransform*>(engine::RectTransform::Of(b->gameObject()));
    };
    const std::vector<Sample> samples = {
        // Each picture's own colour, read clear of its rim and of the number over it.
        {"coins icon", icon(hud->coinsCountUI), {255, 220, 90}, 0.3f},
        {"rubies icon", icon(hud->rubiesCountUI), {200, 20, 60}, 0.5f, 0.3f},
        {"level star", icon(hud->xpCountUI), {250, 200, 50}, 0.5f, 0.75f},
        {"shop button", button(hud->shopButton), {80, 170, 60}, 0.5f, 0.45f},
        {"settings button", button(hud->settingsButton), {150, 156, 170}, 0.5f, 0.25f},
        {"inventory button", button(hud->inventoryButton), {170, 110, 50}, 0.3f, 0.25f},
    };
    for (const Sample& sample : samples) {
        ASSERT_NE(sample.rect, nullptr) << sample.element;
        const Rgb at = Inside(frame, *sample.rect, sample.fx, sample.fy);
        EXPECT_TRUE(at.Near(sample.colour, 8))
            << sample.element << " drew " << at.r << "," << at.g << "," << at.b << " at canvas height " << canvasHeight;
    }
    // The quests button is there only with a quest; the home button only on a visit.
    EXPECT_FALSE(hud->homeButton->gameObject().activeInHierarchy());
    // Every number and label of the HUD reads against what it lies on.
    const auto unreadable = testsupport::Readability::Unreadable(*frames, hud->gameObject());
    EXPECT_TRUE(unreadable.empty()) << testsupport::Readability::Describe(unreadable);
}

INSTANTIATE_TEST_SUITE_P(Hud, HudScreenshot, ::testing::Values(1080.0f, 800.0f),
                         [](const auto& info) { return "CanvasHeight" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
