// A land zone opened on the farm the client opens against the stand-in: the
// tap on the zone's grass, the unlock window's button, the zone's quest paid
// on both sides, and the zone still open when the client starts again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using MapId = MapObjectsManager::MapId;
using standinplayer::kUid;
// Zone 5 ("Stone corner", quest 9005): level 2 and 3 wheat, beside the open zone 6.
constexpr int kZone = 5;
constexpr MapId kZoneId = 300 + kZone;

class LandUnlockOnTheStandIn : public testsupport::OpenFarmFixture {
protected:
    LandUnlockOnTheStandIn() : OpenFarmFixture("land-unlock-stand-in") {}

    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    // The zone's unlock window opened by a tap on its grass, and its button
    // pressed; true once the server was told.
    bool OpenTheZone(GrassBehaviour& grass, const std::function<void()>& beforeThePress = {}) {
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        engine::GameObject* sprite = grass.gameObject().FindChild("Sprite");
        MapTapRouter::ClickDefault(*hud, sprite != nullptr ? sprite : &grass.gameObject());
        BaseUIBehaviour* window = UIManager::Singleton()->unlockUI.Get();
        if (window == nullptr || !StepUntil([&] { return window->isActive() && !window->isInTransition(); })) {
            return false;
        }
        UnlockUIBehaviour* unlock = window->gameObject().GetComponent<UnlockUIBehaviour>();
        if (unlock == nullptr || unlock->unlockButton() == nullptr || !unlock->unlockButton()->interactable()) {
            return false;
        }
        if (beforeThePress) {
            beforeThePress();
        }
        server.ClearRequests();
        unlock->unlockButton()->Press();
        return StepUntil([&] { return !server.RequestsTo("Tasks/have_charge_batch").empty(); });
    }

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

TEST_F(LandUnlockOnTheStandIn, IslandAdventuresFetchTheTreasureIslandsPictures) {
    MainManager* main = MainManager::Singleton();
    ASSERT_NE(main, nullptr);
    // The world's player has the harbour open from the farm's record: its load fetches them.
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN));
    EXPECT_TRUE(StepUntil([&] { return main->IsBundleLoaded("treasure_islands"); }));
}

TEST_F(LandUnlockOnTheStandIn, WhatALevelBringsIsTheShopsThingsThenTheProducts) {
    // The default world's level 4: the pottery and the rabbits' house from the
    // shop, then the pot recipe; level 6 the toolbox and the beehive's mead.
    EXPECT_EQ(MapObjectsManager::GetUnlocked(4),
              (std::vector<std::string>{"production_pottery", "animalhouse_rabbit", "recipe_pot"}));
    EXPECT_EQ(MapObjectsManager::GetUnlocked(6), (std::vector<std::string>{"recipe_toolbox", "recipe_mead"}));
    EXPECT_TRUE(MapObjectsManager::GetUnlocked(99).empty());
}

// The farm of the default world with its workshop and a sheep standing on
// the locked "Stone corner": both wait under the grass until it opens.
class LandZoneHoldings : public LandUnlockOnTheStandIn {
protected:
    void SetUp() override {
        std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/flags/data.json");
        std::stringstream text;
        text << file.rdbuf();
        engine::JSONNode answer = engine::JSONNode::Parse(text.str());
        engine::JSONNode items = answer["map"]["main"];
        // Clear of the zone's hurdle and sign.
        items["building_workshop_1"]["x"] = engine::JSONNode(4);
        items["building_workshop_1"]["y"] = engine::JSONNode(0);
        engine::JSONNode sheep = engine::JSONNode::Parse(
            R"({"sname": "animal_sheep", "x": 1, "y": 6, "sub": 1, "ts": 1700000000, "plvl": 3, "collected": 1})");
        items.Add("m1900", sheep);
        // The farm the client opens with.
        server.SetAnswer("flag:data", answer.ToString());
        LandUnlockOnTheStandIn::SetUp();
    }

    static BaseMapObjectBehaviour* Base(MapId id) {
        const MapObjectBehaviour* object = MapObjectsManager::Singleton()->GetMapObjectBehaviour(id);
        return object != nullptr ? object->baseMapObjectBehaviour.Get() : nullptr;
    }
    // The sheep standing on the zone, found by its server key.
    static BaseMapObjectBehaviour* Sheep() { return Base(WWWManager::Singleton().GetClientMapId("m1900")); }
    static bool Working(const ProductionBehaviour* production) {
        const auto& list = MapObjectsManager::Singleton()->sortedBaseProductionBehaviours;
        return std::any_of(list.begin(), list.end(), [production](const auto& ref) { return ref.Get() == production; });
    }
};

TEST_F(LandZoneHoldings, OpeningTheZoneFinishesTheWorkshopAndFreesTheSheep) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "during a tutorial" : "no tutorial");
        if (tutorial) {
            server.ResetPlayers();
            Restart();
            ASSERT_FALSE(HasFatalFailure());
        }
        GrassBehaviour* grass = Grass(kZoneId);
        ASSERT_NE(grass, nullptr);
        BaseMapObjectBehaviour* workshop = Base(MapObjectsManager::MAP_ID_WORKSHOP);
        ASSERT_NE(workshop, nullptr);
        auto* production = workshop->gameObject().GetComponentInChildren<ProductionBehaviour>(true);
        ASSERT_NE(production, nullptr);
        ASSERT_EQ(workshop->parentGrass.Get(), grass) << "the workshop stands on the locked zone";
        EXPECT_FALSE(Working(production)) << "not built while the grass covers it";
        BaseMapObjectBehaviour* sheepBase = Sheep();
        ASSERT_NE(sheepBase, nullptr);
        ASSERT_EQ(sheepBase->parentGrass.Get(), grass);
        auto* sheep = sheepBase->gameObject().GetComponentInChildren<BaseAnimalBehaviour>(true);
        ASSERT_NE(sheep, nullptr);
        EXPECT_TRUE(sheep->onGrass());
        EXPECT_FALSE(workshop->isInteractable()) << "nothing on locked land takes taps";
        EXPECT_FALSE(sheepBase->isInteractable());

        // A tutorial that runs opens the zone.
        ASSERT_TRUE(testsupport::StubTutorial::Set(tutorial));
        ASSERT_TRUE(OpenTheZone(*grass));
        testsupport::StubTutorial::EndRunning();

        EXPECT_FALSE(workshop->parentGrass);
        EXPECT_EQ(workshop->gameObject().parent(), MapObjectsManager::Singleton()->player_objects.Get());
        EXPECT_TRUE(production->isCompleted());
        EXPECT_TRUE(Working(production)) << "the workshop works without a new load";
        EXPECT_FALSE(sheep->onGrass());
        EXPECT_FALSE(sheepBase->parentGrass);
        // A running tutorial enables what it frees itself.
        EXPECT_EQ(workshop->isInteractable(), !tutorial);
        EXPECT_EQ(sheepBase->isInteractable(), !tutorial);
    }
}

TEST_F(LandUnlockOnTheStandIn, AReSynchronisationKeepsTheOpenedZonesOpenAndEverySignInItsPlace) {
    // Territories 6 and 10 of the default world are open; zone 8 asks for
    // pinecones and has a sign of its own.
    constexpr MapId kOpened[] = {306, 310};
    constexpr MapId kPineconeZone = 308;
    const auto check = [&](const char* when) {
        for (const MapId id : kOpened) {
            EXPECT_TRUE(MapObjectsManager::IsUnlocked(id)) << when << ": zone " << id;
            EXPECT_EQ(Grass(id), nullptr) << when << ": no grass over zone " << id;
        }
        GrassBehaviour* pinecones = Grass(kPineconeZone);
        ASSERT_NE(pinecones, nullptr) << when;
        EXPECT_TRUE(pinecones->isUnlockByPinecone) << when;
        ASSERT_TRUE(pinecones->signMapObjectBehaviour) << when << ": the pinecone zone has its sign";
        EXPECT_EQ(MapObjectsManager::Singleton()->GetMapObjectBehaviour(kPineconeZone + 100),
                  pinecones->signMapObjectBehaviour.Get())
            << when;
    };
    check("opened");
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
    ASSERT_GT(WWWRequestManager::synchronizeRequests, synchronisations);
    engine::GameObject* error = UIManager::Singleton()->errorUI.Get();
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !error->activeSelf() && !MapObjectsManager::Singleton()->isPlacingMapObjects(); }));
    check("re-synchronised");
}

}  // namespace
