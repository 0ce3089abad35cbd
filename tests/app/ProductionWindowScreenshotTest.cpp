// The production window as the farm opened against the stand-in draws it,
// with the ingredient train held by the finger over the building: the
// recipe panel, the train on its way, the building in the middle and the
// queue slots with the next one to unlock.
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
#include "engine/core/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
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

class ProductionWindowScreenshot : public ::testing::Test {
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
        server.SetPlayerItem("100001", "material_corn", 5);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        frames = std::make_unique<testsupport::OffscreenFrame>();
    }

    void TearDown() override {
        engine::Input::ResetStaticParams();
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

    testsupport::TempFolder folder{"production-window-screenshot"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<testsupport::OffscreenFrame> frames;
};

TEST_F(ProductionWindowScreenshot, TheTrainHeldOverTheBuildingGrowsTheFreeSlot) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    auto* workshop = MapObjectsManager::GetMapObject<ProductionBehaviour>(
        WWWManager::Singleton().GetClientMapId("building_workshop_1"));
    ASSERT_NE(workshop, nullptr);
    MapTapRouter::ClickDefault(*ui->hudUI, &workshop->gameObject());
    ProductionUIBehaviour* window = ProductionUIBehaviour::Registered();
    ASSERT_NE(window, nullptr);
    BaseUIBehaviour* base = window->baseUI.Get();
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness, [&] { return base->isActive() && !base->isInTransition() && window->product(); }, 3000));
    harness->Step(30);
    // The finger takes the first ingredient and holds it over the building.
    const engine::Vector3 from3 = engine::Transform::Of(window->GetElementByNumber(0)->gameObject())->position();
    const engine::Vector3 to3 = window->dropArea->position();
    const engine::Vector2 from{from3.x, from3.y};
    const engine::Vector2 to{to3.x, to3.y};
    engine::Input::FeedTouchDown(0, from);
    harness->Step();
    for (int s = 1; s <= 20; ++s) {
        engine::Input::FeedTouchMove(0, from + (to - from) * (static_cast<float>(s) / 20.0f));
        harness->Step();
    }
    harness->Step(10);
    ASSERT_TRUE(window->GetElementByNumber(0)->canDrop());
    EXPECT_EQ(window->emptySlot(), 0);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "production-window.png");
    engine::Input::FeedTouchUp(0, to);
    harness->Step();

    // The recipe panel's parchment, the slots' paper, the lock of the third
    // slot, the arrow that says the train may go, and the corn on its way
    // near the building, not at home.
    const int parchment = Count(frame, [](Rgb p) { return p.Near({250, 235, 199}, 10); });
    const int slotPaper = Count(frame, [](Rgb p) { return p.Near({219, 189, 133}, 10); });
    const int lock = Count(frame, [](Rgb p) { return p.Near({124, 106, 85}, 10); });
    const int arrow = Count(frame, [](Rgb p) { return p.Near({242, 158, 26}, 12); });
    EXPECT_GT(parchment, 20000);
    EXPECT_GT(slotPaper, 5000) << "the two open slots and the locked one";
    EXPECT_GT(lock, 1500) << "the third slot is offered locked";
    EXPECT_GT(arrow, 300);
}

}  // namespace
