// A co-op mate's farm as the visit shows it, drawn off-screen: the visited
// farm, the home button and the visit energy with its restore timer.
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"
#include "tests/support/CoopMembership.h"

namespace {

using testsupport::OffscreenFrame;
using testsupport::Rgb;

// Drives one visit from a cold client to a captured frame, then checks the widgets' own values as
// well as the colours of the pixels they were drawn to. The fixture opens the player's farm on a
// screen of exactly the frame's size, which lets a position in the interface be turned straight
// into a pixel. The test then joins a co-op, visits a mate and spends one help, in that order,
// before it captures. Engine and client state is static, so the fixture resets it both before and
// after.
constexpr int kWidth = OffscreenFrame::kWidth;
constexpr int kHeight = OffscreenFrame::kHeight;

class VisitScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // Static engine state may remain from a test that ran earlier in the same process, so it
        // is cleared before the harness is built.
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // With the variable gone, nothing that looks it up can find an X display to draw on.
        unsetenv("DISPLAY");
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        // Inside() takes interface units for pixels, which holds only while the screen and the
        // captured frame have the same size.
        engine::Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        frames = std::make_unique<OffscreenFrame>();
    }

    // The scene goes first, while the client's state and the server are still there, and the
    // server stops only once the client is reset. The data folder is unset before the temporary
    // folder is destroyed with the fixture.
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

    // Gives the frame's colour at a fraction of the rectangle, counted from its lower left corner:
    // 0.5, 0.5 is the middle. Fractions outside 0 to 1 are allowed and reach beside it.
    static Rgb Inside(const std::vector<std::uint8_t>& frame, const engine::RectTransform& rect, float fx, float fy) {
        const auto corners = rect.GetWorldCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * fx;
        const float y = corners[0].y + (corners[2].y - corners[0].y) * fy;
        // A point off the screen reads the nearest edge pixel instead of running past the frame's
        // data.
        const int px = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        // The interface counts y upwards and the frame counts its rows from the top, so y 0
        // becomes row kHeight - 1.
        const int py = std::clamp(kHeight - 1 - static_cast<int>(y), 0, kHeight - 1);
        return OffscreenFrame::At(frame, px, py);
    }

    // Declared first and so destroyed last, after the members that may still use files in it.
    testsupport::TempFolder folder{"visit-screenshot"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<OffscreenFrame> frames;
};

TEST_F(VisitScreenshot, ACoopMatesFarmShowsTheHomeButtonAndTheVisitEnergy) {
    // The player's co-op as its membership answer would give it.
    coop_test::Join(7, {"100001", "100003"});
    MainManager& main = *MainManager::Singleton();
    // The visit runs over many frames, so the wait below needs both the loading and the visit's
    // own start to have ended.
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness, [&] { return !main.isLoading && !main.isVisitRunning(); }, 3000));
    harness->Step(40);
    // One help spent: the period's timer runs.
    ASSERT_TRUE(MainManager::TryUse(nullptr, false));
    harness->Step(3);

    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    testsupport::Readability::ExpectReadable(*frames, "visit-coop.png");
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "visit-coop.png", kWidth, kHeight, frame));
    // Only the folder of the variable's path is used: out/farm.png keeps the picture as
    // out/visit-coop.png. Without the variable, only the copy in the temporary folder is written.
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "visit-coop.png", kWidth, kHeight,
                                     frame);
    }
    // One help of five was spent above, which leaves 4.
    EXPECT_EQ(hud->visitEnergyText->text(), "4/5");
    ASSERT_TRUE(hud->visitEnergyTimerPanel->activeInHierarchy());
    EXPECT_FALSE(hud->visitEnergyTimerText->text().empty());
    const engine::RectTransform* panel = engine::RectTransform::Of(*hud->visitEnergyPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sizeDelta().y, 100.f) << "the panel grows for its timer";
    // The panel's green, beside its texts: dark enough for their white.
    EXPECT_TRUE(Inside(frame, *panel, 0.04f, 0.5f).Near(Rgb{61, 148, 51}, 12));
    // The energy's own picture at the panel's left: a white bolt on a gold disc.
    engine::GameObject* icon = hud->visitEnergyPanel->FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    const engine::RectTransform* iconRect = engine::RectTransform::Of(*icon);
    int gold = 0;
    int white = 0;
    // Samples a grid of 19 by 19 points, 361 in all, at steps of a twentieth and clear of the
    // edges. More than 60 gold ones, about a sixth, and more than 15 white ones are needed, so a
    // few stray pixels do not pass for the picture.
    for (int i = 1; i < 20; ++i) {
        for (int j = 1; j < 20; ++j) {
            const Rgb c = Inside(frame, *iconRect, static_cast<float>(i) / 20.f, static_cast<float>(j) / 20.f);
            gold += c.Near(Rgb{250, 196, 50}, 12) ? 1 : 0;
            white += c.Near(Rgb{255, 255, 255}, 12) ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 60) << "the disc";
    EXPECT_GT(white, 15) << "the bolt";
    // The button's centre is compared with a point three tenths of its width to the left of it;
    // nearly equal colours would mean that only the map was drawn there.
    const engine::RectTransform* home = engine::RectTransform::Of(hud->homeButton->gameObject());
    ASSERT_TRUE(hud->homeButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(Inside(frame, *home, 0.5f, 0.5f).Near(Inside(frame, *home, -0.3f, 0.5f), 4))
        << "the home button is drawn over the map";
}

}  // namespace
