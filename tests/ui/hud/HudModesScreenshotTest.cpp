// The HUD over the farm the client opens against the stand-in, drawn
// off-screen in more states: a shop-type window over it, the trade island
// mode, three toasts stacked and a rising text held under the top edge. Each
// element's rectangle is sampled where the layout put it, and the frames are
// kept as pictures.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using testsupport::OffscreenFrame;
using testsupport::Rgb;

// The colours of the HUD's pictures (the default world's icons), each read
// at a point of its rectangle clear of its rim and of the texts over it.
constexpr Rgb kCoins{255, 220, 90};    // the coin's face, left of its stamp
constexpr Rgb kRubies{200, 20, 60};    // the ruby's lower facet
constexpr Rgb kGreen{80, 170, 60};     // the shop's cart
constexpr Rgb kGear{150, 156, 170};    // the settings gear, below its hub
constexpr Rgb kBlue{90, 140, 200};     // the home's roof
// Fractions of a rectangle's width or height, counted from its lower left corner. kRubyY at 0.3 is
// therefore below the middle and kRoofY at 0.7 above it. Samples that use one leave the other axis
// at its middle, 0.5.
constexpr float kCoinX = 0.3f, kRubyY = 0.3f, kCartY = 0.45f, kGearY = 0.25f, kRoofY = 0.7f;

class HudModesScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // With no display named, nothing can open a window on one; the frames are drawn off-screen
        // only.
        unsetenv("DISPLAY");
        harness = std::make_unique<testsupport::FrameHarness>();
        // The data folder and the settings file are moved to the temporary folder before the
        // client is reset and started, so the test neither reads nor writes the player's own data.
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        // The screen is given the size of the captured frame, so a rectangle's screen coordinates
        // are pixel coordinates in the picture.
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
        ASSERT_TRUE(server.Start());
        // The server has to be running by now, because opening the farm loads it from there.
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        frames = std::make_unique<OffscreenFrame>();
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        // The friends' help bubbles would lie over the map, not the HUD.
        HudUIBehaviour::RemoveHelpUIBehaviours();
        hud->UpdateButtonsVisibility();
        // Gives the changed layout a few frames to reach the screen before a test captures it.
        harness->Step(3);
    }

    void TearDown() override {
        // The scene goes first, while the client's class-level state, the settings and the server
        // it worked with still exist. The engine is reset last.
        harness.reset();
        frames.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    // Reads the pixel at a fraction of the rectangle. Corner 0 is the lower left and corner 2 the
    // upper right, so a rectangle from x 100 to 200 read at 0.3 gives x 130. The clamps keep a
    // point outside the screen inside the frame: it reads an edge pixel and does not run past the
    // buffer.
    static Rgb Inside(const std::vector<std::uint8_t>& frame, const engine::RectTransform& rect, float fx, float fy) {
        const auto corners = rect.GetWorldCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * fx;
        const float y = corners[0].y + (corners[2].y - corners[0].y) * fy;
        const int px = std::clamp(static_cast<int>(x), 0, OffscreenFrame::kWidth - 1);
        // Screen heights grow upwards and picture rows downwards, so the row is turned over: y 0
        // is the last row, kHeight - 1.
        const int py =
            std::clamp(OffscreenFrame::kHeight - 1 - static_cast<int>(y), 0, OffscreenFrame::kHeight - 1);
        return OffscreenFrame::At(frame, px, py);
    }

    // Call it right after Capture: the readability check is given the frame object and not the
    // pixels passed here.
    void Keep(const std::vector<std::uint8_t>& frame, const std::string& name) {
        testsupport::Readability::ExpectReadable(*frames, name);
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, OffscreenFrame::kWidth,
                                                 OffscreenFrame::kHeight, frame));
        // Only the folder of this path is used; the file takes the test's own picture name, so one
        // setting keeps the pictures of every case. The temporary folder's copy is the one that
        // has to succeed.
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name,
                                         OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame);
        }
    }

    // The defaults read the middle of the element and expect its colour there.
    struct Sample {
        const char* element;
        const engine::RectTransform* rect;
        Rgb colour;
        bool drawn = true;  // false: the element is gone and its colour with it
        float fx = 0.5f;
        float fy = 0.5f;
    };
    // Drawn is compared with the outcome of the colour test, so a sample with false fails when the
    // colour is still there. Up to 8 in a channel counts as the same colour.
    void Check(const std::vector<std::uint8_t>& frame, const std::vector<Sample>& samples) {
        for (const Sample& sample : samples) {
            ASSERT_NE(sample.rect, nullptr) << sample.element;
            const Rgb at = Inside(frame, *sample.rect, sample.fx, sample.fy);
            EXPECT_EQ(at.Near(sample.colour, 8), sample.drawn)
                << sample.element << " drew " << at.r << "," << at.g << "," << at.b;
        }
    }
    static const engine::RectTransform* Of(const engine::Ref<engine::Button>& b) {
        return engine::RectTransform::Of(b->gameObject());
    }
    // The icon's rectangle and not the whole counter's, since the fractions are measured on the
    // picture.
    static const engine::RectTransform* Icon(const engine::Ref<CountUIBehaviour>& counter) {
        return counter->targetRectTransform.Get();
    }

    // Declared first and so destroyed last: the folder is still there while the server and the
    // harness go.
    testsupport::TempFolder folder{"hud-modes-screenshot"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<OffscreenFrame> frames;
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
};

TEST_F(HudModesScreenshot, AShopTypeWindowKeepsTheCountersAndTakesTheRest) {
    // The hide type is passed directly and no window is opened, so nothing covers the places where
    // the buttons were.
    hud->UpdateButtonsVisibility(HudUIBehaviour::ButtonsHideType::Shop);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "hud-shop-window.png");
    // The object's state and the picture are checked separately: a hidden button keeps its
    // rectangle, and the sample there shows that nothing of it is still drawn.
    EXPECT_FALSE(hud->settingsButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->shopButton->gameObject().activeInHierarchy());
    Check(frame, {
                     {"coins icon", Icon(hud->coinsCountUI), kCoins, true, kCoinX},
                     {"rubies icon", Icon(hud->rubiesCountUI), kRubies, true, 0.5f, kRubyY},
                     {"settings button", Of(hud->settingsButton), kGear, false, 0.5f, kGearY},
                     {"shop button", Of(hud->shopButton), kGreen, false, 0.5f, kCartY},
                 });
}

TEST_F(HudModesScreenshot, TheIslandModeShowsTheWayHomeInsteadOfTheFarmsButtons) {
    // Switches only the HUD to the island's layout; the farm behind it stays the one that was
    // opened.
    hud->UpdateHUDIsland(true);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "hud-island.png");
    // Fatal, because a hidden button would make its colour sample below fail for a less obvious
    // reason.
    ASSERT_TRUE(hud->homeButtonAtIsland->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->shopButton->gameObject().activeInHierarchy());
    Check(frame, {
                     {"home from the island", Of(hud->homeButtonAtIsland), kBlue, true, 0.5f, kRoofY},
                     {"coins icon", Icon(hud->coinsCountUI), kCoins, true, kCoinX},
                     {"settings button", Of(hud->settingsButton), kGear, true, 0.5f, kGearY},
                 });
}

TEST_F(HudModesScreenshot, ThreeToastsStackOneStepApart) {
    HudNotificationManager* toasts = ui->hudNotificationManager.Get();
    ASSERT_NE(toasts, nullptr);
    const auto coin = MainManagerSprites::LoadSpriteIcon("coins");
    ASSERT_NE(coin, nullptr);
    for (const char* line : {"First", "Second", "Third"}) {
        toasts->AddNotification(coin, line, nullptr);
        harness->Step(12);  // each older toast ends its step down
    }
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "hud-toasts.png");
    // Fatal, because the height comparisons below index three entries.
    ASSERT_EQ(toasts->visibleNotifications.size(), 3u);
    std::vector<Sample> samples;
    std::vector<float> heights;
    for (const auto& toast : toasts->visibleNotifications) {
        const engine::RectTransform* icon = engine::RectTransform::Of(toast->image->gameObject());
        samples.push_back({"toast icon", icon, {250, 210, 60}, true, 0.3f, 0.5f});
        // Taken from the icon's position on the screen, so the differences are in pixels and not
        // in canvas units.
        heights.push_back(icon->position().y);
    }
    // The farm mode's adventure button, made from its template, beside them.
    ASSERT_TRUE(hud->adventureButton);
    samples.push_back({"adventure button", Of(hud->adventureButton), {90, 160, 210}, true, 0.2f, 0.5f});
    // All four samples use the one captured frame, so the toasts and the button must be on the
    // screen together.
    Check(frame, samples);
    // Oldest lowest, one step of the stack apart.
    EXPECT_NEAR(heights[1] - heights[0], toasts->moveDownAnimationStepY * ui->canvas->scaleFactor(), 1.0f);
    // The step is in canvas units, and the scale factor turns it into pixels. The sign matters
    // too: the list runs from oldest to newest, so a positive difference puts the newer toast
    // higher.
    EXPECT_NEAR(heights[2] - heights[1], toasts->moveDownAnimationStepY * ui->canvas->scaleFactor(), 1.0f);
}

TEST_F(HudModesScreenshot, ARisingTextAtTheTopEdgeIsPulledDownAndDrawnWhole) {
    // A control whose middle is 6 pixels under the top of the screen.
    engine::GameObject* pivot = ui->canvas->gameObject().CreateChild("TopControl");
    // Anchored to the canvas's lower left corner with a centred pivot, so the anchored position is
    // the control's middle measured from that corner.
    engine::RectTransform& at = *engine::RectTransform::Of(*pivot);
    at.SetAnchorMin(engine::Vector2{0.0f, 0.0f});
    at.SetAnchorMax(engine::Vector2{0.0f, 0.0f});
    at.SetPivot(engine::Vector2{0.5f, 0.5f});
    at.SetSizeDelta(engine::Vector2{60.0f, 12.0f});
    const float s = ui->canvas->scaleFactor();
    // Pixels are divided by the scale to get canvas units. At a scale of 0.5, for example, 6
    // pixels under the top are 12 units.
    at.SetAnchoredPosition(
        engine::Vector2{OffscreenFrame::kWidth * 0.5f / s, (OffscreenFrame::kHeight - 6.0f) / s});
    // It stands still, fully drawn, for its start delay.
    FlyingTextBehaviour* text = hud->InstateFlying("Storage is full", pivot, engine::Vector2{0.0f, 0.0f},
                                                   FlyingTextBehaviour::defaultTextColor(),
                                                   FlyingTextBehaviour::defaultOutlineColor(),
                                                   FlyingTextBehaviour::defaultOutlineEffectDistance(), 40, 2.0f,
                                                   5.0f, std::string());
    ASSERT_NE(text, nullptr);
    // Four frames are an eighth of a second at the harness's default step. The text has not begun
    // to rise, so its start position is where it is drawn.
    harness->Step(4);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "hud-rising-text-top.png");

    // The text's length plus 40 is kept free under the top edge, in canvas units. With a length of
    // 200 and a scale of 0.5 the start lies (200 + 40) * 0.5 = 120 pixels below the top.
    const float top = OffscreenFrame::kHeight - (text->length + 40.0f) * s;
    EXPECT_FLOAT_EQ(text->startPosition.y, top) << "pulled down from the edge";
    const engine::RectTransform& box = *engine::RectTransform::Of(text->textUI->gameObject());
    const auto corners = box.GetWorldCorners();
    EXPECT_LE(corners[2].y, static_cast<float>(OffscreenFrame::kHeight)) << "the whole text is on the screen";
    EXPECT_GE(corners[0].y, 0.0f);
    // Its orange letters are drawn inside its box, and nowhere above it.
    const Rgb letters{178, 78, 12};
    // Counts the letter-coloured pixels across the box's width between two screen heights, the
    // lower included and the upper not. Both ranges are cut to the frame, so a box that reaches
    // past an edge reads no pixel outside it.
    const auto count = [&](float fromY, float toY) {
        int found = 0;
        for (int y = std::max(0, static_cast<int>(fromY));
             y < std::min(OffscreenFrame::kHeight, static_cast<int>(toY)); ++y) {
            for (int x = std::max(0, static_cast<int>(corners[0].x));
                 x < std::min(OffscreenFrame::kWidth, static_cast<int>(corners[2].x)); ++x) {
                // The row is turned over as in Inside. The tolerance of 24 is wider than the 8
                // used for icons, so letter pixels somewhat off the pure colour count too.
                found +=
                    OffscreenFrame::At(frame, x, OffscreenFrame::kHeight - 1 - y).Near(letters, 24) ? 1 : 0;
            }
        }
        return found;
    };
    // More than 20 pixels are asked for, so a few stray ones of a similar colour do not pass for
    // text.
    EXPECT_GT(count(corners[0].y, corners[2].y), 20) << "the letters are drawn";
    // Starts two pixels above the box, so an edge that falls between pixels is not taken for a
    // spill. If the box ends closer than that to the top, the range is empty and the count is 0.
    EXPECT_EQ(count(corners[2].y + 2.0f, static_cast<float>(OffscreenFrame::kHeight)), 0)
        << "nothing of it above its box";
}

}  // namespace
