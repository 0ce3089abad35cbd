// The chef's window as the farm opened against the stand-in draws it: the
// orders, the selected one with its item and rewards, the complete button
// and the bonus with its day track.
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
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/production/ChefUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using testsupport::Rgb;

constexpr int kWidth = testsupport::OffscreenFrame::kWidth;
constexpr int kHeight = testsupport::OffscreenFrame::kHeight;
constexpr long long kNoon = 1798675200 + 43200;

class ChefWindowScreenshot : public ::testing::Test {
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
        server.SetTime(kNoon);
        server.SetPlayerItem("100001", "material_wheat", 5);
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

    template <typename Test>
    static int Count(const std::vector<std::uint8_t>& frame, Test test) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                count += test(testsupport::OffscreenFrame::At(frame, x, y)) ? 1 : 0;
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

    testsupport::TempFolder folder{"chef-window-screenshot"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<testsupport::OffscreenFrame> frames;
};

TEST_F(ChefWindowScreenshot, TheOrdersTheSelectedOneAndTheBonusAreDrawn) {
    ChefBehaviour* chef = ChefBehaviour::Instance();
    ASSERT_NE(chef, nullptr);
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    MainManager::myUserInfo->chef_tutorial = true;
    BaseMapObjectBehaviour* base = chef->baseMapObjectBehaviour.Get();
    MapTapContext context;
    context.hud = ui->hudUI;
    context.mapObject = base;
    context.hit = &base->gameObject();
    context.root = &base->gameObject();
    context.name_id = "outmap_chef";
    context.map_id = base->map_id;
    context.tag = std::string("Outmap");
    OutmapTapReactions::Click(context);
    BaseUIBehaviour* window = ui->chefUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness, [&] { return window->isActive() && !window->isInTransition(); }, 3000));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "chef-window.png");

    // The selected order's card, the cards' paper, the complete button's green
    // and the day marks' orange; no ruby price for an order whose item is held.
    const int selected = Count(frame, [](Rgb p) { return p.Near({255, 219, 107}, 10); });
    const int paper = Count(frame, [](Rgb p) { return p.Near({237, 214, 168}, 10); });
    const int dayMarks = Count(frame, [](Rgb p) { return p.Near({242, 158, 26}, 12); });
    const int ruby = Count(frame, [](Rgb p) { return p.Near({219, 41, 77}, 10); });
    EXPECT_GT(selected, 2000) << "the first order is selected";
    EXPECT_GT(paper, 20000);
    EXPECT_GT(dayMarks, 50) << "day 1 of the bonus track is marked";
    EXPECT_EQ(ruby, 0);
}

}  // namespace
