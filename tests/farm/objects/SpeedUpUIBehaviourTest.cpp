// The HUD's speed-up panel in the farm the client opens against the stand-in:
// a purchase through the ruby button's two taps, a purchase refused for want
// of rubies, and the panel closing itself when the wait runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/farm/objects/SpeedUpUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/BankWatch.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using engine::Vector2;

// Map id the spot is registered under in SetUp; the speed-up request is expected to name the spot
// "2", not by this number.
constexpr std::uint64_t kSpotMapId = 62;
constexpr int kPrice = 7;

// Each test starts from an opened farm with the panel closed, the server's request log empty and
// one fishing spot that costs kPrice to speed up. The spot's m_ts is left for the test to set
// before it opens the panel, since the panel takes its end time from it.
class SpeedUpPanel : public testsupport::OpenFarmFixture {
protected:
    SpeedUpPanel() : OpenFarmFixture("speed-up-panel") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal assertion inside OpenTheFarm only leaves that function, so without this check
        // the setup would run on against a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        panel = hud->speedUpUI.Get();
        ASSERT_NE(panel, nullptr) << "the HUD carries the panel";
        EXPECT_FALSE(panel->isOpen());
        // Drain what the opening sent, so only the panel's requests count.
        harness->Step(30);
        // Must come after the frames above: the tests count requests exactly, down to one purchase
        // or none.
        server.ClearRequests();

        // A spot in the middle of the camera's view.
        engine::GameObject* object = engine::GameObject::Create("outmap_fishing_spot_small_2");
        const engine::Vector3 centre = CameraManager::Singleton()->position();
        engine::Transform::Of(*object)->SetPosition({centre.x, centre.y, 0.0f});
        spot = object->AddComponent<FishingSpotBehaviour>();
        spot->info.name_id = "outmap_fishing_spot_small_2";
        spot->info.speedupCost = kPrice;
        spot->map_id = kSpotMapId;
        // The spot is built by hand here, so its map id is paired with its server name by hand as
        // well.
        WWWManager::Singleton().map_id_server_id[kSpotMapId] = "outmap_fishing_spot_small_2";
    }

    void TearDown() override {
        // Touch state is static and would outlive the fixture, so it is reset before the farm is
        // torn down.
        engine::Input::ResetStaticParams();
        OpenFarmFixture::TearDown();
    }

    // A tap on the ruby button by the device's pointer.
    void TapRubyButton() {
        // The button's position is used directly as the touch point, because the panel is laid out
        // in screen coordinates. It is read anew for each tap, as the panel may have moved.
        const engine::Vector3 at = engine::Transform::Of(panel->rubyApproveBehaviour->gameObject())->position();
        engine::Input::FeedTouchDown(0, {at.x, at.y});
        // Down and up are fed in separate frames, so one tap advances the game by two frames.
        harness->Step();
        engine::Input::FeedTouchUp(0, {at.x, at.y});
        harness->Step();
    }

    // Sets an exact count whatever the profile held: with 50 rubies, SetRubies(20) takes 50 and
    // then adds 20.
    void SetRubies(int count) {
        ProfileManager::TakeItems({MainManager::Item("ruby", ProfileManager::ItemCount("ruby"))});
        ProfileManager::AddItem("ruby", count);
        ASSERT_EQ(ProfileManager::ItemCount("ruby"), count);
    }

    // Borrowed pointers, filled in by SetUp once the farm is open; the fixture deletes none of
    // them.
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    SpeedUpUIBehaviour* panel = nullptr;
    FishingSpotBehaviour* spot = nullptr;
};

TEST_F(SpeedUpPanel, TheSecondTapBuysTheSpotsWaitForItsRubies) {
    SetRubies(20);
    // Starting from a whole second makes the result predictable: the .75 is dropped, so estTime is
    // that second plus 125, where rounding would give 126.
    spot->m_ts = std::floor(TimeManager::time()) + 125.75;
    panel->fishingSpotBehaviour(spot);
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->speedupType, SpeedUpUIBehaviour::SpeedupType::Fishing);
    EXPECT_EQ(panel->speedupCost, kPrice);
    EXPECT_EQ(panel->estTime, static_cast<int>(std::floor(spot->m_ts)));
    EXPECT_EQ(panel->costText->text(), "7");
    // Over the spot's point on the screen, raised by 200/3 units.
    const engine::Vector3 screen =
        engine::Camera::main()->WorldToScreenPoint(engine::Transform::Of(spot->gameObject())->position());
    const engine::Vector3 at = engine::Transform::Of(panel->gameObject())->position();
    EXPECT_NEAR(at.x, screen.x, 1e-3);
    EXPECT_NEAR(at.y, screen.y + 200.0f / 3.0f, 1e-3);
    harness->Step();
    // About 125 seconds remain, shown as two minutes and up to five seconds. The seconds are left
    // out of the comparison because they depend on how much time has passed since the panel
    // opened.
    EXPECT_EQ(panel->timerText->text().substr(0, 5), "0:02:");

    TapRubyButton();
    EXPECT_TRUE(panel->isOpen()) << "the first tap only asks";
    EXPECT_TRUE(panel->rubyApproveBehaviour->isSecondClick());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 20);
    TapRubyButton();
    EXPECT_FALSE(panel->isOpen());
    // The rubies go down on the client at once, 20 to 13, before the request is waited for below.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 20 - kPrice);
    EXPECT_LE(spot->m_ts, TimeManager::time()) << "the wait is over";
    // The request may reach the server some frames after the tap, so frames are run until it shows
    // up.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Fishing/speedup/").empty(); }));
    const auto sent = server.RequestsTo("Fishing/speedup/");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("spot_id"), std::optional<std::string>("2"));
    const auto executed = server.Executed();
    EXPECT_TRUE(std::any_of(executed.begin(), executed.end(), [](const testserver::RecordedRequest& r) {
        // rfind with position 0 matches only at the start of the command, so this is a prefix
        // test.
        return r.command.rfind("Fishing/speedup", 0) == 0;
    })) << "answered as a purchase the server took";
    EXPECT_FALSE(testsupport::BankWindowOpened());
}

TEST_F(SpeedUpPanel, TooFewRubiesAskForTheBankAndBuyNothing) {
    // One ruby short, 6 against a price of 7, which is the nearest count that must be refused.
    SetRubies(kPrice - 1);
    spot->m_ts = TimeManager::time() + 600;
    panel->fishingSpotBehaviour(spot);
    TapRubyButton();
    TapRubyButton();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), kPrice - 1);
    EXPECT_TRUE(testsupport::BankWindowOpened()) << "the bank opens for the rubies";
    // A missing request cannot be waited for, so 60 frames give a wrongly sent one time to arrive
    // before the check.
    harness->Step(60);
    EXPECT_TRUE(server.RequestsTo("Fishing/speedup/").empty());
}

TEST_F(SpeedUpPanel, AnIslandsTreasureIsBoughtOffUnderItsServerName) {
    // Fills the island table first, since the lookup on the next line is dereferenced straight
    // away.
    TreasureIslandBehaviour::InitIslandDatas();
    TreasureIslandBehaviour::Data& island = *TreasureIslandBehaviour::GetDataByMapId(251);
    island.serverIslandSname = "amber";
    island.treasureData.localeTitle = "ISLAND_TREASURE";
    island.treasureData.estTime = static_cast<int>(TimeManager::time()) + 3600;
    // The island's treasure on the map: the panel stands over its picture's top.
    engine::GameObject* containerObject = engine::GameObject::Create("IslandContainer");
    auto* container = containerObject->AddComponent<IslandContainerBehaviour>();
    engine::GameObject* treasure = containerObject->CreateChild("outmap_island_treasure");
    const engine::Vector3 centre = CameraManager::Singleton()->position();
    engine::Transform::Of(*treasure)->SetPosition({centre.x, centre.y, 0.0f});
    auto picture = std::make_shared<engine::Sprite>();
    // 100 by 200 pixels at 100 pixels per unit is 1 by 2 units. With the pivot at the bottom
    // centre, the picture's top lies 2 units above the treasure's position, hence centre.y + 2
    // below.
    picture->rect = engine::Rect{0.0f, 0.0f, 100.0f, 200.0f};
    picture->pivot = {0.5f, 0.0f};
    picture->pixelsPerUnit = 100.0f;
    treasure->AddComponent<engine::SpriteRenderer>()->SetSprite(picture);
    container->treasure = treasure;
    // The container with its picture is in place before IslandData opens the panel, which is
    // positioned by that picture.
    MainManager::Singleton()->islandContainer = container;
    panel->IslandData(&island);
    ASSERT_TRUE(panel->isOpen());
    const engine::Vector3 top = engine::Camera::main()->WorldToScreenPoint({centre.x, centre.y + 2.0f, 0.0f});
    const engine::Vector3 at = engine::Transform::Of(panel->gameObject())->position();
    EXPECT_NEAR(at.x, top.x, 1e-2);
    EXPECT_NEAR(at.y, top.y + 200.0f / 3.0f, 1e-2);
    EXPECT_EQ(panel->speedupType, SpeedUpUIBehaviour::SpeedupType::Treasure);
    EXPECT_EQ(panel->estTime, island.treasureData.estTime);
    TapRubyButton();
    TapRubyButton();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_LE(island.treasureData.estTime, TimeManager::time());
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Islands/treasure_speedup").empty(); }));
    EXPECT_EQ(server.RequestsTo("Islands/treasure_speedup")[0].Param("island_id"),
              std::optional<std::string>("amber"));
}

TEST_F(SpeedUpPanel, ThePanelClosesItselfInTheFrameTheWaitRunsOut) {
    SetRubies(20);
    const double now = std::floor(TimeManager::time());
    // The panel counts to now + 2, so less than the full 2.75 seconds is shown: a single-digit,
    // non-zero number of seconds after the first frame.
    spot->m_ts = now + 2.75;
    panel->fishingSpotBehaviour(spot);
    EXPECT_EQ(panel->estTime, static_cast<int>(now) + 2) << "the spot's end with its fraction dropped";
    harness->Step();
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->timerText->text().substr(0, 6), "0:00:0");
    EXPECT_NE(panel->timerText->text(), "0:00:00");
    int frames = 0;
    // The limit of 400 frames keeps a panel that never closes from hanging the test; the check
    // after the loop then fails instead.
    while (panel->isOpen() && frames < 400) {
        harness->Step();
        ++frames;
    }
    EXPECT_FALSE(panel->isOpen());
    EXPECT_GE(TimeManager::time(), panel->estTime) << "closed once no time was left, not before";
    EXPECT_EQ(panel->timerText->text(), "0:00:00");
    // Further frames show that running out of time does not send a purchase late or take rubies.
    harness->Step(30);
    EXPECT_TRUE(server.RequestsTo("Fishing/speedup/").empty());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 20);
}

TEST_F(SpeedUpPanel, AWindowShownOrACameraMoveClosesIt) {
    spot->m_ts = TimeManager::time() + 600;
    panel->fishingSpotBehaviour(spot);
    ASSERT_TRUE(panel->isOpen());
    // The signal is emitted directly, so no real window is needed. The panel is opened again
    // afterwards so that the camera's signal is tested on its own.
    ui->OnShow.Emit();
    EXPECT_FALSE(panel->isOpen());
    panel->fishingSpotBehaviour(spot);
    ASSERT_TRUE(panel->isOpen());
    CameraManager::Singleton()->OnCameraChanged.Emit();
    EXPECT_FALSE(panel->isOpen());
}

}  // namespace
