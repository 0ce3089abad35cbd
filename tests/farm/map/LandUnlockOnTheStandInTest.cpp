// A land zone opened on the farm the client opens against the stand-in: the
// tap on the zone's grass, the unlock window's button, the zone's quest paid
// on both sides, and the zone still open when the client starts again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using MapId = MapObjectsManager::MapId;
constexpr const char* kUid = "100001";
// Zone 5 ("Stone corner", quest 9005): level 2 and 3 wheat, beside the open zone 6.
constexpr int kZone = 5;
constexpr MapId kZoneId = 300 + kZone;

class LandUnlockOnTheStandIn : public testsupport::OpenFarmFixture {
protected:
    LandUnlockOnTheStandIn() : OpenFarmFixture("land-unlock-stand-in") {}

    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    // The client closed and started again on the same device.
    void Restart() {
        harness.reset();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        testsupport::StandInClient::Connect(server);
    }

    static GrassBehaviour* Grass(MapId id) {
        const MapObjectBehaviour* object = MapObjectsManager::Singleton()->GetMapObjectBehaviour(id);
        const BaseMapObjectBehaviour* base = object != nullptr ? object->baseMapObjectBehaviour.Get() : nullptr;
        return base != nullptr ? base->gameObject().GetComponentInChildren<GrassBehaviour>(true) : nullptr;
    }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }
};

TEST_F(LandUnlockOnTheStandIn, AZoneOpenedWithItsItemsStaysOpenAfterARestart) {
    GrassBehaviour* grass = Grass(kZoneId);
    ASSERT_NE(grass, nullptr) << "the zone is closed as the world starts";
    ASSERT_TRUE(grass->canUnlock()) << "its sign shows beside the open zone";
    EXPECT_FALSE(MapObjectsManager::IsUnlocked(kZoneId));
    const int wheat = ProfileManager::ItemCount("material_wheat");
    ASSERT_GE(wheat, 3);
    ASSERT_EQ(Held("material_wheat"), wheat);

    // A tap on the grass offers the zone; its requirement is met, so the
    // button opens it with the items.
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    MapTapRouter::ClickDefault(*hud, grass->gameObject().FindChild("Sprite") != nullptr
                                         ? grass->gameObject().FindChild("Sprite")
                                         : &grass->gameObject());
    BaseUIBehaviour* window = UIManager::Singleton()->unlockUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); }));
    UnlockUIBehaviour* unlock = window->gameObject().GetComponent<UnlockUIBehaviour>();
    ASSERT_NE(unlock, nullptr);
    ASSERT_NE(unlock->unlockButton(), nullptr);
    ASSERT_TRUE(unlock->unlockButton()->interactable());
    unlock->unlockButton()->Press();
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Tasks/have_charge_batch").empty(); }));
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(kZoneId));
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 3);
    EXPECT_EQ(server.RequestsTo("Tasks/have_charge_batch")[0].Param("quest_id"), std::optional<std::string>("9005"));
    // The stand-in took the quest's wheat by its own rules and keeps the zone.
    ASSERT_TRUE(StepUntil([&] { return Held("material_wheat") == wheat - 3; }));
    EXPECT_TRUE(server.RequestsTo("Tasks/buy_all").empty());
    harness->StepSeconds(2.0);
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, 0) << "the server agreed: no re-synchronisation";

    Restart();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(kZoneId)) << "the zone came back open";
    EXPECT_EQ(Grass(kZoneId), nullptr) << "no grass covers it";
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 3);
}

}  // namespace
