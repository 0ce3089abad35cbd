// Hurdles, chests and gift chests on the farm the client opens against the
// stand-in, whose server checks every clearing and opening by its own rules.
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestAnimatorController.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/CutDownBehaviour.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/objects/DropCountTextBehaviour.h"
#include "engine/ui/Text.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/core/Settings.h"
#include "src/ui/UIManager.h"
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
        bool underGrass = false;
    };
    // Nothing of these reaches the server.
    const std::vector<Case> refused = {
        {"a wrong tool", kStump, "material_wheat"},
        {"the bush's tool on the stump", kStump, "material_axe"},
        {"too few of the tool", kStone, "material_pickaxe", true},
        {"a kind no tool clears", kRock, "-"},
        {"nothing selected on the rock", kRock, ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Kind<HurdleBehaviour>(c.hurdle), nullptr);
        if (c.underGrass) {
            RouteOn(c.hurdle, c.selected);
        } else {
            UseOn(c.hurdle, c.selected);
        }
        EXPECT_TRUE(OnMap(c.hurdle));
        EXPECT_FALSE(MapObjectsManager::IsRemoved(c.hurdle));
        // A missing tool is offered in a window; closed, the map takes touches again.
        UIManager::Singleton()->Hide(0);
        harness->StepSeconds(1.0);
    }
    EXPECT_FALSE(Kind<HurdleBehaviour>(kRock)->RemoveItem()) << "the rock's kind names no tool";
    EXPECT_FALSE(MapObjectsManager::IsRemoved(kRock));
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("Map/clear_hurdles").empty());

    // The stump's axe: sent with the placement and the kind's number, the
    // axe taken, and the stump falls over before it goes.
    ASSERT_EQ(ProfileManager::ItemCount("recipe_axe"), 1);
    HurdleBehaviour* stump = Kind<HurdleBehaviour>(kStump);
    UseOn(kStump, "recipe_axe");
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
    // Taken in, the request may not have run yet on the stand-in.
    EXPECT_TRUE(StepUntilDelivered([&] { return Held("recipe_axe") == 0; })) << "the server took the axe too";

    // The bush goes at once, in a puff of smoke, with the bush kind's number 0.
    UseOn(kBush, "material_axe");
    EXPECT_TRUE(MapObjectsManager::IsRemoved(kBush));
    EXPECT_FALSE(OnMap(kBush));
    EXPECT_NE(engine::SceneManager::Find(BaseMapObjectBehaviour::SMOKE_EFFECT), nullptr);
    ASSERT_TRUE(StepUntil([&] { return server.Executed().size() > 0 && server.RequestsTo("Map/clear_hurdles").size() == 2; }));
    EXPECT_EQ(server.RequestsTo("Map/clear_hurdles")[1].Param("hurdles_map_id"), "1");
    EXPECT_EQ(server.RequestsTo("Map/clear_hurdles")[1].Param("hurdles_type_id"), "0");
}

TEST_F(SimpleKinds, ARefusedClearingResynchronisesAndTheServerKeepsItsState) {
    server.Script("Map/clear_hurdles", testserver::Behaviour{.refused = true});
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    const long long coins = Held("coins");
    UseOn(kStump, "recipe_axe");
    ASSERT_TRUE(MapObjectsManager::IsRemoved(kStump));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
    EXPECT_EQ(server.RequestsTo("Map/clear_hurdles").size(), 1u);
    EXPECT_EQ(Held("recipe_axe"), 1) << "no tool taken";
    EXPECT_EQ(Held("coins"), coins) << "no bonus kept";
}

TEST_F(SimpleKinds, TheWorldsChestsStandAsConfigured) {
    struct Case {
        MapId chest;
        bool balloon;
        bool rotated;
    };
    // Chest 1 was opened before; chest 2 hangs from a balloon in the balloon
    // zone and stands in the "left" corner.
    EXPECT_FALSE(OnMap(502));
    for (const Case& c : {Case{501, false, false}, Case{503, true, true}, Case{504, false, false}}) {
        SCOPED_TRACE(c.chest);
        ChestBehaviour* chest = Kind<ChestBehaviour>(c.chest);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->isBalloonChest, c.balloon);
        EXPECT_EQ(chest->mapObjectBehaviour->isRotated(), c.rotated);
        // A balloon chest shows its balloon, with its picture, in place of its own.
        ASSERT_NE(chest->ballonSprite.Get(), nullptr);
        EXPECT_EQ(chest->ballonSprite->gameObject().activeInHierarchy(), c.balloon);
        EXPECT_EQ(chest->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer->enabled(), !c.balloon);
        if (c.balloon) {
            EXPECT_NE(chest->ballonSprite->sprite(), nullptr);
        }
        ASSERT_NE(chest->animator.Get(), nullptr) << "the template's opening animator";
    }
}

namespace {

// The state a chest's opening animator is in.
std::string OpeningState(const engine::Animator* animator) {
    return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).name : "no animator";
}

}  // namespace

TEST_F(SimpleKinds, AChestOpensOnceAndItsZeroBonusStillPops) {
    // Chest 0 (map id 501) holds nothing: a ruby and a shower of five coins,
    // all of 0, still fly. The game settings offer the rating window after a chest.
    MainManager::settings->show_rate_after_chest = true;
    ChestBehaviour* chest = Kind<ChestBehaviour>(501);
    ASSERT_NE(chest, nullptr);
    MapObjectsManager::Open(501, false);
    chest->Open();  // a second tap while the answer may still come sends nothing
    EXPECT_TRUE(MapObjectsManager::IsOpened(501));
    EXPECT_EQ(OpeningState(chest->animator.Get()), ChestAnimatorController::CLOSED_STATE);
    ASSERT_TRUE(StepUntil([&] { return chest->hasRemoveProcess(); }));
    harness->Step();
    EXPECT_EQ(OpeningState(chest->animator.Get()), ChestAnimatorController::OPEN_STATE) << "the trigger \"open\"";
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
    EXPECT_GT(TutorialManager::pauseLock(), 0) << "the rate-the-game question waits";
    harness->StepSeconds(1.1);
    EXPECT_FALSE(OnMap(501)) << "gone a second after the answer";
    EXPECT_FALSE(UIManager::Singleton()->rateTheGameUI->isActive());
    harness->StepSeconds(3.);
    EXPECT_TRUE(UIManager::Singleton()->rateTheGameUI->isActive()) << "asked four seconds after the opening";
    EXPECT_TRUE(RateTheGameUIBehaviour::isShown);
    EXPECT_EQ(TutorialManager::pauseLock(), 0);
}

TEST_F(SimpleKinds, TheFirstChestAsksTheRateTheGameWindowWithItsOwnTrigger) {
    struct Case {
        MapId chest;
        bool asked;  // the first chest's trigger alone is on
    };
    MainManager::settings->show_rate_after_chest = false;
    MainManager::settings->show_rate_after_first_chest = true;
    // Chest 1 was opened before; a new one stands in for it, answered as the
    // server answers an opening.
    server.SetAnswer("Map/open_chest", R"({"status":true,"bonus":{"ruby":1,"coins":25}})");
    MapObjectBehaviour* stand = MapObjectBehaviour::Instantiate("chest_1");
    ASSERT_NE(stand, nullptr);
    manager->RegisterMapObjectBehaviour(stand, 502);
    stand->bottomIndexes({-12, -10});
    for (const Case& c : {Case{504, false}, Case{502, true}}) {
        SCOPED_TRACE(c.chest);
        ASSERT_NE(Kind<ChestBehaviour>(c.chest), nullptr);
        MapObjectsManager::Open(c.chest, false);
        ASSERT_TRUE(StepUntil([&] { return !OnMap(c.chest); }));
        harness->StepSeconds(4.1);
        EXPECT_EQ(UIManager::Singleton()->rateTheGameUI->isActive(), c.asked);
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
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Map/open_chest").size() >= c.sent; }));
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
    const int coinsBefore = ProfileManager::ItemCount("coins");
    const int cornBefore = ProfileManager::ItemCount("material_corn");
    golden->Open();
    mystery->Open();
    // Both answers in before a frame: the golden lid's start delay runs on
    // frames, which must not pass while the second answer travels.
    ASSERT_TRUE(StepUntilAnswered([&] { return golden->isOnRemove && mystery->isOnRemove; }));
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
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coinsBefore + 250) << "credited as they fly";
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), cornBefore + 3) << "the answer's drop is credited";
    const auto sent = server.RequestsTo("Map/open_chest_gift");
    ASSERT_EQ(sent.size(), 2u);
    // They reach the server in the order the taps built them.
    std::vector<std::string> keys;
    for (const auto& request : sent) keys.push_back(request.Param("map_id").value_or(""));
    EXPECT_EQ(keys, (std::vector<std::string>{"m1036", "m1037"}));
    // The lid opens after the drop's queue and the start delay.
    EXPECT_EQ(OpeningState(golden->animator.Get()), ChestAnimatorController::CLOSED_STATE);
    ASSERT_TRUE(StepUntil([&] { return OpeningState(golden->animator.Get()) == ChestAnimatorController::OPEN_STATE; }));
    ASSERT_TRUE(StepUntil([&] { return manager->GetMapObjectByName<ChestGiftBehaviour>("chestgift_golden") == nullptr; }));
}

}  // namespace

namespace {

TEST_F(SimpleKinds, AFelledHurdleFallsWithItsClipThenLeaves) {
    // The stump's template gets a fall clip of 3 s: the axe is heard, 0.9 s
    // later the clip starts, 1.75 s into it the shadow goes, at its end the
    // stump leaves the map.
    HurdleBehaviour* stump = Kind<HurdleBehaviour>(kStump);
    ASSERT_NE(stump, nullptr);
    auto* clips = stump->gameObject().AddComponent<engine::Animation>();
    clips->AddClip(CutDownBehaviour::ANIMATION_FALL_NAME, 3.f);
    stump->cutDownBehaviour->fallAnimation = clips;
    engine::SpriteRenderer* shadow = stump->mapObjectBehaviour->shadow.Get();
    ASSERT_NE(shadow, nullptr);
    BaseMapObjectBehaviour* base = stump->mapObjectBehaviour->baseMapObjectBehaviour.Get();
    UseOn(kStump, "recipe_axe");
    ASSERT_TRUE(MapObjectsManager::IsRemoved(kStump));
    for (const engine::Collider2D* collider : base->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
        EXPECT_FALSE(collider->enabled()) << "taps stop at once";
    }
    // Each look a few frames away from the moment it changes.
    harness->StepSeconds(0.7);
    EXPECT_FALSE(clips->IsPlaying(CutDownBehaviour::ANIMATION_FALL_NAME));
    harness->StepSeconds(0.4);  // 1.1 s
    EXPECT_TRUE(clips->IsPlaying(CutDownBehaviour::ANIMATION_FALL_NAME));
    harness->StepSeconds(1.35);  // 2.45 s
    EXPECT_TRUE(shadow->gameObject().activeSelf());
    harness->StepSeconds(0.4);  // 2.85 s
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    EXPECT_TRUE(OnMap(kStump));
    harness->StepSeconds(0.85);  // 3.7 s
    EXPECT_TRUE(OnMap(kStump)) << "the clip still runs";
    harness->StepSeconds(0.4);  // 4.1 s
    EXPECT_FALSE(OnMap(kStump));
}

TEST_F(SimpleKinds, AwayFromTheOwnFarmAGiftChestCreditsAtOnce) {
    ChestGiftBehaviour* golden = manager->GetMapObjectByName<ChestGiftBehaviour>("chestgift_golden");
    ASSERT_NE(golden, nullptr);
    const int coins = ProfileManager::ItemCount("coins");
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    golden->OpenHandler(engine::JSONNode::Parse(R"({"status":true})"));
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
    EXPECT_EQ(IconsOf("coins"), 0) << "nothing flies";
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 250);
    EXPECT_TRUE(golden->hasRemoveProcess());
    // No drop to wait for: the two configured delays (0.5 s and 1 s).
    harness->StepSeconds(1.4);
    EXPECT_NE(manager->GetMapObjectByName<ChestGiftBehaviour>("chestgift_golden"), nullptr);
    harness->StepSeconds(0.2);
    EXPECT_EQ(manager->GetMapObjectByName<ChestGiftBehaviour>("chestgift_golden"), nullptr);
}

TEST_F(SimpleKinds, AChestGoneBeforeItsAnswerStillCreditsItsDrop) {
    server.Script("Map/open_chest", testserver::Behaviour{.delayMs = 200, .times = 1});
    const int coins = ProfileManager::ItemCount("coins");
    MapObjectsManager::Open(504, false);
    manager->GetMapObjectBehaviour(504)->Remove();
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("coins") == coins + 25; }));
    EXPECT_EQ(server.RequestsTo("Map/open_chest").size(), 1u);
}

TEST_F(SimpleKinds, AGiftChestGoneBeforeItsAnswerStillCreditsItsContents) {
    server.Script("Map/open_chest_gift", testserver::Behaviour{.delayMs = 200, .times = 1});
    ChestGiftBehaviour* golden = manager->GetMapObjectByName<ChestGiftBehaviour>("chestgift_golden");
    ASSERT_NE(golden, nullptr);
    const int coins = ProfileManager::ItemCount("coins");
    TapOn(*golden->mapObjectBehaviour);
    golden->mapObjectBehaviour->Remove();
    harness->Step();
    ASSERT_EQ(manager->GetMapObjectByName<ChestGiftBehaviour>("chestgift_golden"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("coins") == coins + 250; }));
    EXPECT_EQ(server.RequestsTo("Map/open_chest_gift").size(), 1u);
    EXPECT_EQ(IconsOf("coins"), 0) << "nothing is left to fly from";
}

// What the frame draws over a drop icon: the text component on its own
// canvas, active while the icon shows.
std::string DrawnCount(const engine::GameObject& icon) {
    const auto* count = icon.GetComponent<DropCountTextBehaviour>();
    const engine::Text* text = count != nullptr ? count->text() : nullptr;
    return text != nullptr && text->gameObject().activeInHierarchy() ? text->text() : std::string();
}

TEST_F(SimpleKinds, DropIconsDrawTheirCounts) {
    // A chest's 25 coins: the icon carrying them says so; the empty ones of
    // the shower draw nothing.
    MapObjectsManager::Open(504, false);
    ASSERT_TRUE(StepUntil([&] { return IconsOf("coins") > 0; }));
    harness->Step(2);
    int carriers = 0;
    for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
        if (icon->data().name_id != "coins") {
            continue;
        }
        if (icon->data().count == 25) {
            ++carriers;
            EXPECT_EQ(DrawnCount(icon->gameObject()), "+25");
        } else {
            EXPECT_EQ(DrawnCount(icon->gameObject()), "");
        }
    }
    EXPECT_EQ(carriers, 1);

    // Goods leaving the player say how many.
    auto drop = MapObjectsManager::InstateAnimatedDrop("material_wheat", 2, {0.f, 0.f}, {3.f, 0.f}, 0, 0.f, nullptr);
    ASSERT_TRUE(drop);
    harness->Step();
    EXPECT_EQ(DrawnCount(drop->gameObject()), "-2");
}

TEST(ChestGiftConfig, ALaterNodeChangesOnlyTheKeysItHolds) {
    ChestGiftBehaviour::ResetStaticParams();
    EXPECT_FLOAT_EQ(ChestGiftBehaviour::GetConfig().dropRadius, 6.f) << "the defaults when none was read";
    ChestGiftBehaviour::InitConfig(engine::JSONNode::Parse(R"({"drop_order_delay": 0.3, "drop_show_text": true})"));
    ChestGiftBehaviour::InitConfig(engine::JSONNode::Parse(R"({"drop_radius": 2.5})"));
    const ChestGiftBehaviour::Config& config = ChestGiftBehaviour::GetConfig();
    EXPECT_FLOAT_EQ(config.dropRadius, 2.5f);
    EXPECT_FLOAT_EQ(config.dropQueueOrderDelay, 0.3f);
    EXPECT_TRUE(config.dropShowText);
    EXPECT_FLOAT_EQ(config.removeChestEndDelay, 1.f);
    ChestGiftBehaviour::InitConfig(engine::JSONNode());
    EXPECT_FLOAT_EQ(ChestGiftBehaviour::GetConfig().dropRadius, 2.5f) << "a missing node changes nothing";
    ChestGiftBehaviour::ResetStaticParams();
}

TEST(HurdleInfo, AKindWithoutARemovalItemNamesNoTool) {
    const auto kinds = HurdleBehaviour::Info::ParserArray(engine::JSONNode::Parse(
        R"({"hurdle_a_1": {"remove_item": {"name": "recipe_axe", "count": 2}, "bonus": {"name": "coins", "count": 5}},
            "hurdle_b_2": {"remove_item": {"name": "-", "count": 1}},
            "hurdle_c_3": {}})"));
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0].name_id, "hurdle_a_1");
    ASSERT_EQ(kinds[0].remove_items.size(), 1u);
    EXPECT_EQ(kinds[0].remove_items[0].amount(), 2);
    EXPECT_EQ(kinds[0].drop_items.size(), 1u);
    EXPECT_TRUE(kinds[1].remove_items.empty());
    EXPECT_TRUE(kinds[2].remove_items.empty());
    EXPECT_TRUE(kinds[2].drop_items.empty());
    EXPECT_TRUE(HurdleBehaviour::Info::ParserArray(engine::JSONNode::Parse("[1, 2]")).empty());
}

}  // namespace
