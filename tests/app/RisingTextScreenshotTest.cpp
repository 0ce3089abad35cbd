// A rising text over a control at the top edge of the farm screen, as the
// farm opened against the stand-in draws it: pulled down inside the screen,
// fully visible while it waits to rise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using testsupport::Rgb;

constexpr int kWidth = testsupport::OffscreenFrame::kWidth;
constexpr int kHeight = testsupport::OffscreenFrame::kHeight;

class RisingTextScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        unsetenv("DISPLAY");  // an off-screen frame needs no display
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        engine::Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        frames = std::make_unique<testsupport::OffscreenFrame>();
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

    // Pixels near the colour in the rectangle of rows top..bottom (from the top).
    static int Count(const std::vector<std::uint8_t>& frame, int left, int top, int right, int bottom, Rgb colour) {
        int count = 0;
        for (int y = std::max(0, top); y < std::min(kHeight, bottom); ++y) {
            for (int x = std::max(0, left); x < std::min(kWidth, right); ++x) {
                count += testsupport::OffscreenFrame::At(frame, x, y).Near(colour, 12) ? 1 : 0;
            }
        }
        return count;
    }

    void Keep(const std::vector<std::uint8_t>& frame, const std::string& name) {
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, kWidth, kHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kWidth, kHeight, frame);
        }
    }

    testsupport::TempFolder folder{"rising-text-screenshot"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<testsupport::OffscreenFrame> frames;
};

TEST_F(RisingTextScreenshot, ATextAtTheTopEdgeIsPulledDownAndDrawnWhole) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    const float s = ui->canvas->scaleFactor();

    // A control hugging the top edge in the middle of the screen.
    engine::GameObject* pivot = hud->gameObject().CreateChild("TopControl");
    engine::RectTransform& rect = *engine::RectTransform::Of(*pivot);
    rect.SetAnchorMin(engine::Vector2{0.5f, 1.0f});
    rect.SetAnchorMax(engine::Vector2{0.5f, 1.0f});
    rect.SetPivot(engine::Vector2{0.5f, 0.5f});
    rect.SetSizeDelta(engine::Vector2{60.0f, 20.0f});
    rect.SetAnchoredPosition(engine::Vector2{0.0f, -6.0f});
    harness->Step();
    const std::vector<std::uint8_t> before = frames->Capture(*harness);

    // It waits three seconds before it rises: what the player reads first.
    FlyingTextBehaviour* text = hud->InstateFlying(
        "Production is full", pivot, engine::Vector2{0.0f, 0.0f}, FlyingTextBehaviour::defaultTextColor(),
        FlyingTextBehaviour::defaultOutlineColor(), engine::Vector2{2.0f, -2.0f}, 48, 2.0f, 3.0f, std::string());
    ASSERT_NE(text, nullptr);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "rising-text-top-edge.png");

    const engine::Vector3 at = engine::Transform::Of(text->gameObject())->position();
    const float clamped = static_cast<float>(kHeight) - (text->length + 48.0f) * s;
    EXPECT_NEAR(at.y, clamped, 0.5f) << "pulled down from the top edge";
    const int row = kHeight - static_cast<int>(at.y);  // from the top
    const int half = static_cast<int>(48.0f * s);
    const int centre = static_cast<int>(at.x);
    const Rgb brown{178, 78, 12};
    const Rgb white{255, 255, 255};

    // The message's brown letters with their white outline, where it was held.
    const int letters = Count(frame, centre - 260, row - half, centre + 260, row + half, brown) -
                        Count(before, centre - 260, row - half, centre + 260, row + half, brown);
    const int outline = Count(frame, centre - 260, row - half, centre + 260, row + half, white) -
                        Count(before, centre - 260, row - half, centre + 260, row + half, white);
    EXPECT_GT(letters, 400);
    EXPECT_GT(outline, 100);
    // Nothing of it between its place and the edge it came from.
    EXPECT_EQ(Count(frame, centre - 260, 0, centre + 260, row - half, brown),
              Count(before, centre - 260, 0, centre + 260, row - half, brown));
}

}  // namespace
