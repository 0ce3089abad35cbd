// Hurdles, chests and gift chests on the farm the client opens against the
// stand-in, whose server checks every clearing and opening by its own rules.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/CutDownBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "tests/farm/objects/SimpleKindsFixture.h"
#include "tools/testserver/lib/ScriptBook.h"

namespace {

using simplekinds::SimpleKinds;
using MapId = MapObjectsManager::MapId;

// The world's hurdles: placement n has map id 701 + n.
constexpr MapId kStone = 701;   // takes a pickaxe, which the player lacks; on locked land
constexpr MapId kBush = 702;    // takes a "material_axe"; removed at once
constexpr MapId kStump = 705;   // takes a "recipe_axe"; felled
constexpr MapId kRock = 706;    // no tool clears it

int IconsOf(const std::string& name_id) {
    int count = 0;
    for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
        count += icon->data().name_id == name_id ? 1 : 0;
    }
    return count;
}

TEST_F(SimpleKinds, OnlyAHurdlesOwnToolInHandClearsIt) {
    struct Case {
        const char* what;
        MapId hurdle;
        std::string selected;
    };
    // Nothing of these reaches the server.
    const std::vector<Case> refused = {
        {"a wrong tool", kStump, "material_wheat"},
        {"the bush's tool on the stump", kStump, "material_axe"},
        {"too few of the tool", kStone, "material_pickaxe"},
        {"a kind no tool clears", kRock, "-"},
        {"nothing selected on the rock", kRock, ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        HurdleBehaviour* hurdle = Kind<HurdleBehaviour>(c.hurdle);
        ASSERT_NE(hurdle, nullptr);
        EXPECT_FALSE(hurdle->TryClearWith(c.selected));
        EXPECT_TRUE(OnMap(c.hurdle));
    }
    EXPECT_FALSE(Kind<HurdleBehaviour>(kRock)->RemoveItem()) << "the rock's kind names no tool";
    EXPECT_FALSE(MapObjectsManager::IsRemoved(kRock));
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("Map/clear_hurdles").empty());

    // The stump's axe: sent with the placement and the kind's number, the
    // axe taken, and the stump falls over before it goes.
    ASSERT_EQ(ProfileManager::ItemCount("recipe_axe"), 1);
    HurdleBehaviour* stump = Kind<HurdleBehaviour>(kStump);
    ASSERT_TRUE(stump->TryClearWith("recipe_axe"));
    EXPECT_EQ(ProfileManager::ItemCount("recipe_axe"), 0);
    EXPECT_TRUE(MapObjectsManager::IsRemoved(kStump));
    ASSERT_NE(stump->cutDownBehaviour.Get(), nullptr);
    EXPECT_TRUE(stump->cutDownBehaviour->isChopping());
    EXPECT_TRUE(stump->mapObjectBehaviour->inRemove);
    EXPECT_TRUE(OnMap(kStump)) << "still falling";
    EXPECT_EQ(IconsOf("coins"), 5) << "the bonus of 15 coins flies as a shower";
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Map/clear_hurdles").empty() && !OnMap(kStump); }));
    const auto sent = server.RequestsTo("Map/clear_hurdles");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("hurdles_map_id"), "4");
    EXPECT_EQ(sent[0].Param("hurdles_type_id"), "2");
    EXPECT_EQ(Held("recipe_axe"), 0) << "the server took the axe too";

    // The bush goes at once, in a puff of smoke, with the bush kind's number 0.
    ASSERT_TRUE(Kind<HurdleBehaviour>(kBush)->TryClearWith("material_axe"));
    EXPECT_FALSE(OnMap(kBush));
    EXPECT_NE(manager->temp_objects->FindChild(BaseMapObjectBehaviour::CHOKE_UP_EFFECT_NAME), nullptr);
    ASSERT_TRUE(StepUntil([&] { return server.Executed().size() > 0 && server.RequestsTo("Map/clear_hurdles").size() == 2; }));
    EXPECT_EQ(server.RequestsTo("Map/clear_hurdles")[1].Param("hurdles_map_id"), "1");
    EXPECT_EQ(server.RequestsTo("Map/clear_hurdles")[1].Param("hurdles_type_id"), "0");
}

TEST_F(SimpleKinds, ARefusedClearingResynchronisesAndTheServerKeepsItsState) {
    server.Script("Map/clear_hurdles", testserver::Behaviour{.refused = true});
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    const long long coins = Held("coins");
    ASSERT_TRUE(Kind<HurdleBehaviour>(kStump)->TryClearWith("recipe_axe"));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
    EXPECT_EQ(server.RequestsTo("Map/clear_hurdles").size(), 1u);
    EXPECT_EQ(Held("recipe_axe"), 1) << "no tool taken";
    EXPECT_EQ(Held("coins"), coins) << "no bonus kept";
}

TEST_F(SimpleKinds, AChestOpensOnceAndItsZeroBonusStillPops) {
    // Chest 0 (map id 501) holds nothing: a ruby and a shower of five coins,
    // all of 0, still fly.
    ChestBehaviour* chest = Kind<ChestBehaviour>(501);
    ASSERT_NE(chest, nullptr);
    MapObjectsManager::Open(501, false);
    chest->Open();  // a second tap while the answer may still come sends nothing
    EXPECT_TRUE(MapObjectsManager::IsOpened(501));
    ASSERT_TRUE(StepUntil([&] { return chest->hasRemoveProcess(); }));
    const auto sent = server.RequestsTo("Map/open_chest");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("chest_id"), "0");
    ASSERT_EQ(chest->drop.size(), 2u);
    EXPECT_EQ(chest->drop[0].name_id, "ruby");
    EXPECT_EQ(chest->drop[0].amount(), 0);
    EXPECT_EQ(chest->drop[1].name_id, "coins");
    EXPECT_EQ(chest->drop[1].amount(), 0);
    EXPECT_EQ(IconsOf("ruby"), 1);
    EXPECT_EQ(IconsOf("coins"), 5);
    EXPECT_GT(TutorialManager::pauseLock, 0) << "the rate-the-game question waits";
    harness->StepSeconds(1.1);
    EXPECT_FALSE(OnMap(501)) << "gone a second after the answer";
    harness->StepSeconds(3.);
    EXPECT_EQ(RateTheGameUIBehaviour::lastCheckedTrigger, RateTheGameUIBehaviour::TriggerType::AfterChest);
    EXPECT_EQ(TutorialManager::pauseLock, 0);
}

TEST_F(SimpleKinds, TheFirstChestAsksTheRateTheGameWindowWithItsOwnTrigger) {
    struct Case {
        MapId chest;
        RateTheGameUIBehaviour::TriggerType trigger;
    };
    // Chest 1 was opened before; a new one stands in for it, answered as the
    // server answers an opening.
    server.SetAnswer("Map/open_chest", R"({"status":true,"bonus":{"ruby":1,"coins":25}})");
    MapObjectBehaviour* stand = MapObjectBehaviour::Instantiate("chest_1");
    ASSERT_NE(stand, nullptr);
    manager->RegisterMapObjectBehaviour(stand, 502);
    stand->bottomIndexes({-12, -10});
    for (const Case& c : {Case{504, RateTheGameUIBehaviour::TriggerType::AfterChest},
                          Case{502, RateTheGameUIBehaviour::TriggerType::AfterFirstChest}}) {
        SCOPED_TRACE(c.chest);
        ASSERT_NE(Kind<ChestBehaviour>(c.chest), nullptr);
        RateTheGameUIBehaviour::lastCheckedTrigger = RateTheGameUIBehaviour::TriggerType::None;
        MapObjectsManager::Open(c.chest, false);
        ASSERT_TRUE(StepUntil([&] { return !OnMap(c.chest); }));
        harness->StepSeconds(4.1);
        EXPECT_EQ(RateTheGameUIBehaviour::lastCheckedTrigger, c.trigger);
    }
    EXPECT_EQ(server.RequestsTo("Map/open_chest")[1].Param("chest_id"), "1");
}

TEST_F(SimpleKinds, AChestIsOpenedOncePerAnswerWait) {
    // Chest 3 (map id 504); the server is slow to answer.
    server.Script("Map/open_chest", testserver::Behaviour{.delayMs = 300, .times = 1});
    ChestBehaviour* chest = Kind<ChestBehaviour>(504);
    ASSERT_NE(chest, nullptr);
    // The answer wait: 30 s unless the settings say otherwise (the world's say 10).
    const double wait = WWWRequestManager::GetResponseMaxWaitTime();
    EXPECT_EQ(wait, 10.);
    struct Case {
        const char* what;
        double lastTapAgo;  // seconds of server time; 0: none yet
        std::size_t sent;
    };
    const std::vector<Case> cases = {
        {"the first tap", 0, 1},
        {"a tap while the answer may still come", wait - 1, 1},
        {"a tap after the answer wait", wait + 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lastTapAgo > 0) {
            chest->lastClickTime = TimeManager::currentTime() - c.lastTapAgo;
        }
        chest->Open();
        harness->Step(3);
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Map/open_chest").size() >= c.sent; }, 200));
        EXPECT_EQ(server.RequestsTo("Map/open_chest").size(), c.sent);
    }
    ASSERT_TRUE(StepUntil([&] { return !OnMap(504); }));
    EXPECT_EQ(server.RequestsTo("Map/open_chest")[0].Param("chest_id"), "3");
}

TEST_F(SimpleKinds, GiftChestsGiveTheirRecordOrTheServersDrop) {
    const auto gift = [&](const char* key) {
        return manager->GetMapObjectByName<ChestGiftBehaviour>(key == std::string("m1036") ? "chestgift_golden"
                                                                                            : "chestgift_mystery");
    };
    ChestGiftBehaviour* golden = gift("m1036");
    ChestGiftBehaviour* mystery = gift("m1037");
    ASSERT_NE(golden, nullptr);
    ASSERT_NE(mystery, nullptr);
    ASSERT_EQ(golden->info().productItems.size(), 1u);
    golden->Open();
    mystery->Open();
    ASSERT_TRUE(StepUntil([&] { return golden->isOnRemove && mystery->isOnRemove; }));
    // 250 coins: seven icons, six of 35 and one of 40.
    std::vector<int> coins;
    for (const auto& item : golden->drop) {
        EXPECT_EQ(item.name_id, "coins");
        coins.push_back(item.amount());
    }
    EXPECT_EQ(coins, (std::vector<int>{35, 35, 35, 35, 35, 35, 40}));
    EXPECT_EQ(IconsOf("coins"), 7) << "each coin item is one icon";
    // The mystery chest's record holds nothing: the answer's drop counts.
    ASSERT_EQ(mystery->drop.size(), 1u);
    EXPECT_EQ(mystery->drop[0].name_id, "material_corn");
    EXPECT_EQ(mystery->drop[0].amount(), 3);
    const auto sent = server.RequestsTo("Map/open_chest_gift");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Param("map_id"), "m1036");
    EXPECT_EQ(sent[1].Param("map_id"), "m1037");
    ASSERT_TRUE(StepUntil([&] { return manager->GetMapObjectByName<ChestGiftBehaviour>("chestgift_golden") == nullptr; }));
}

}  // namespace
