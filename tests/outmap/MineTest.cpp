// The mine on the farm the client opens against the stand-in's default
// world: a mining with the world's hammer, its answer before and after the
// mining clip, a reset of the map objects in the middle, a mine without its
// clip, the tools the menu offers ("-" skipped), the cool-down and its
// speed-up, "Crafting/mine" as the stand-in receives it, and a visit's yield
// going straight into the holdings. Whatever the order, a mining pays once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Mine = OutmapMineBehaviour;

constexpr const char* kMineCommand = "Crafting/mine";
constexpr const char* kTool = "recipe_hammer";
// What the world's hammer yields.
const std::map<std::string, int> kHammerYield = {{"material_silver_ore", 2}, {"material_iron", 1}};

class MineTest : public testsupport::OpenFarmFixture {
protected:
    MineTest() : OpenFarmFixture("outmap-mine") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] {
            const MapObjectsManager* map = MapObjectsManager::Singleton();
            return map != nullptr && map->mine.Get() != nullptr;
        }));
        ASSERT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_MINE)) << "the world's mine is built";
        // The skeletal child with its mining clip is in place.
        ASSERT_TRUE(StepUntil([] { return Base().GetClipLength(Mine::ANIMATION_CLIP_MINE) > 0.0f; }));
        // Enough hammers for every mining of a test, on both sides, and the
        // stand-in's mine without its cool-down (the client's interval was
        // read already): a test mines as often as it needs.
        server.SwitchGameSettingsSection("outmap_mine", R"({"unlock": {"lvl": 3}, "tools": ["recipe_hammer"], "interval": 0})");
        ProfileManager::AddItem(kTool, 10 - ProfileManager::ItemCount(kTool));
        server.SetPlayerItem(standinplayer::kUid, kTool, 10);
        Settle();
    }

    static Mine& TheMine() { return *MapObjectsManager::Singleton()->mine.Get(); }
    static BaseMapObjectBehaviour& Base() { return *TheMine().baseMapObjectBehaviour.Get(); }
    void Settle() {
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    }
    static std::map<std::string, int> Yield() {
        std::map<std::string, int> held;
        for (const auto& [name, count] : kHammerYield) {
            held[name] = ProfileManager::ItemCount(name);
        }
        return held;
    }
    // What the holdings gained since `before`, by the yield's items.
    static std::map<std::string, int> Gained(const std::map<std::string, int>& before) {
        std::map<std::string, int> gained;
        for (const auto& [name, count] : before) {
            gained[name] = ProfileManager::ItemCount(name) - count;
        }
        return gained;
    }
    static std::map<std::string, int> Times(int minings) {
        std::map<std::string, int> expected;
        for (const auto& [name, count] : kHammerYield) {
            expected[name] = count * minings;
        }
        return expected;
    }
    // The yield's icons flying from the mine.
    static std::size_t Flights() {
        std::size_t flying = 0;
        for (const MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
            flying += kHammerYield.count(icon->data().name_id);
        }
        return flying;
    }
    void NothingFlies() {
        ASSERT_TRUE(StepUntil([] { return Flights() == 0; }));
    }
    void StartMining() { TheMine().StartMine(MainManager::Item(kTool, 1)); }
    // Frames until the stand-in holds the mining's answer back.
    void HeldAtTheStandIn() {
        ASSERT_TRUE(StepUntilDelivered([this] { return server.WaitForHeld(kMineCommand, 1, 0); }));
    }
    void ClipOver() {
        ASSERT_TRUE(StepUntil([] { return TheMine().isMineAnimationEnd; }));
    }
};

// The answer and the clip's end meet in either order, a reset may come
// between them: the yield is paid once, when both the answer is in and the
// mining is over, and flies from the mine.
TEST_F(MineTest, AMiningPaysOnceWhateverTheOrderOfAnswerClipAndReset) {
    enum class Order { AnswerFirst, ClipFirst, ResetWithAnswer, ResetBeforeAnswer };
    struct Case {
        const char* what;
        Order order;
    };
    const std::vector<Case> cases = {
        {"the answer before the clip ends: paid at its end", Order::AnswerFirst},
        {"the answer after the clip: paid on arrival", Order::ClipFirst},
        {"a reset with the answer in: paid at the reset", Order::ResetWithAnswer},
        {"a reset before the answer: paid on arrival", Order::ResetBeforeAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mine::lastMineTime = 0;
        const bool held = c.order == Order::ClipFirst || c.order == Order::ResetBeforeAnswer;
        if (held) {
            server.Script(kMineCommand, {.times = 1, .hold = true});
        }
        const std::map<std::string, int> before = Yield();
        const int tools = ProfileManager::ItemCount(kTool);
        NothingFlies();
        StartMining();
        EXPECT_EQ(ProfileManager::ItemCount(kTool), tools - 1) << "the tool is used up at once";
        EXPECT_FALSE(TheMine().isMineAnimationEnd);
        if (held) {
            HeldAtTheStandIn();
        } else {
            ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
            EXPECT_FALSE(TheMine().isMineAnimationEnd) << "the answer came while the clip runs";
            EXPECT_EQ(Gained(before), Times(0)) << "nothing is paid before the mining is over";
        }
        switch (c.order) {
            case Order::AnswerFirst:
                ClipOver();
                break;
            case Order::ClipFirst:
                ClipOver();
                EXPECT_EQ(Gained(before), Times(0)) << "the clip's end waits for the answer";
                break;
            case Order::ResetWithAnswer:
            case Order::ResetBeforeAnswer:
                MapObjectsManager::ResetMapObjectStates(false);
                EXPECT_TRUE(TheMine().isMineAnimationEnd);
                break;
        }
        if (held) {
            EXPECT_EQ(Gained(before), Times(0));
            server.Release(kMineCommand);
            ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
        }
        harness->Step();
        EXPECT_EQ(Gained(before), Times(1));
        EXPECT_GT(Flights(), 0u) << "the yield flies out of the mine";
        // Whatever comes after pays nothing more.
        MapObjectsManager::ResetMapObjectStates(false);
        harness->Step(30);
        EXPECT_EQ(Gained(before), Times(1));
        EXPECT_FALSE(TheMine().isWaitBonusGet);
        Settle();
    }
    EXPECT_EQ(server.PlayerHoldings(standinplayer::kUid).Count("material_silver_ore"),
              ProfileManager::ItemCount("material_silver_ore"))
        << "the client holds what the stand-in paid";
}

// With the cool-down switched off, a mining started while an earlier one's
// answer is still out (a reset ended its clip) keeps its own yield: each
// answer pays its own mining once.
TEST_F(MineTest, AnEarlierMiningsLateAnswerPaysItsOwnYieldBesideTheNext) {
    Mine::info.interval = 0;
    Mine::lastMineTime = 0;
    const std::map<std::string, int> before = Yield();
    server.Script(kMineCommand, {.times = 1, .hold = true});
    StartMining();
    HeldAtTheStandIn();
    MapObjectsManager::ResetMapObjectStates(false);
    StartMining();
    ASSERT_EQ(ProfileManager::ItemCount(kTool), 8) << "two hammers went";
    server.Release(kMineCommand);
    ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
    ClipOver();
    harness->Step();
    Settle();
    EXPECT_EQ(Gained(before), Times(2));
}

// A mine whose mining clip is missing mines as well: the clip lasts nothing
// and the mining ends in the next frames, paying on the answer.
TEST_F(MineTest, WithoutItsClipTheMiningEndsAtOnce) {
    Base().RemoveAnimationContent();
    ASSERT_EQ(Base().GetClipLength(Mine::ANIMATION_CLIP_MINE), 0.0f);
    Mine::lastMineTime = 0;
    const std::map<std::string, int> before = Yield();
    StartMining();
    EXPECT_EQ(TheMine().mineAnimationDuration, 0.0f);
    harness->Step(2);
    EXPECT_TRUE(TheMine().isMineAnimationEnd);
    ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
    harness->Step();
    EXPECT_EQ(Gained(before), Times(1));
}

// The world's tools are read from its settings with the empty slot "-"
// skipped; the menu offers those the player's level reaches (the toolbox
// opens at level 6), and after a mining the speed-up until the cool-down is
// over. The stand-in receives the tool by its name.
TEST_F(MineTest, TheMenuOffersTheToolsThenTheSpeedUpUntilTheCoolDownEnds) {
    EXPECT_EQ(Mine::info.tools, (std::vector<std::string>{"recipe_hammer", "recipe_toolbox"}));
    EXPECT_EQ(Mine::info.interval, 600);
    // The stand-in cools down as the world says here.
    server.SwitchGameSettingsSection("outmap_mine", std::nullopt);
    Mine::lastMineTime = 0;
    RadialUIBehaviour* menu = RadialUIBehaviour::Current();
    ASSERT_NE(menu, nullptr);
    engine::GameObject* root = &Base().gameObject();
    const auto names = [menu] {
        std::vector<std::string> list;
        for (const MainManager::Item& item : menu->items) {
            list.push_back(item.name_id);
        }
        return list;
    };
    menu->click(root);
    ASSERT_EQ(menu->click(), root);
    EXPECT_EQ(names(), std::vector<std::string>{kTool});
    menu->click(nullptr);

    server.ClearRequests();
    StartMining();
    const double started = TimeManager::currentTime();
    EXPECT_EQ(Mine::lastMineTime, static_cast<int>(std::floor(started)) + 600);
    ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
    const auto sent = server.RequestsTo(kMineCommand);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("tool"), std::optional<std::string>(kTool));
    ClipOver();
    Settle();
    // The clip's start follows the skeleton's track only until the mine
    // has seen its first entry; later minings keep the clock's start.
    const double firstRebase = TheMine().mineAnimationStartTimeD;

    menu->click(root);
    ASSERT_EQ(menu->click(), root);
    EXPECT_TRUE(menu->items.empty()) << "in the cool-down only the speed-up shows";
    menu->click(nullptr);
    // Ending it at once: the stand-in takes its price and lets the next mining go.
    const long long rubies = server.PlayerHoldings(standinplayer::kUid).ruby;
    TheMine().SpeedupMineTimer();
    EXPECT_LE(Mine::lastMineTime, TimeManager::currentTime());
    Settle();
    EXPECT_EQ(server.PlayerHoldings(standinplayer::kUid).ruby, rubies - 3) << "nine minutes left cost 3";
    menu->click(root);
    ASSERT_EQ(menu->click(), root);
    EXPECT_EQ(names(), std::vector<std::string>{kTool});
    menu->click(nullptr);
    // And after the interval without rubies.
    StartMining();
    ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
    ClipOver();
    Settle();
    EXPECT_EQ(TheMine().mineAnimationStartTimeD, firstRebase);
    PassSeconds(601);
    menu->click(root);
    ASSERT_EQ(menu->click(), root);
    EXPECT_EQ(names(), std::vector<std::string>{kTool});
}

// While visiting another farm (or on the way to an adventure) the yield is
// not flown: it goes straight into the player's holdings.
// The mine destroyed with the answer in and its clip still running (the farm
// rebuilt under it) pays the yield into the holdings, once.
TEST_F(MineTest, AMineDestroyedBeforeItsClipEndsStillPaysItsYield) {
    Mine::lastMineTime = 0;
    const std::map<std::string, int> before = Yield();
    StartMining();
    ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
    ASSERT_FALSE(TheMine().isMineAnimationEnd);
    engine::Object::Destroy(&TheMine().gameObject());
    harness->Step(2);
    ASSERT_EQ(MapObjectsManager::Singleton()->mine.Get(), nullptr);
    EXPECT_EQ(Gained(before), Times(1));
}

TEST_F(MineTest, OffTheOwnFarmTheYieldGoesStraightIntoTheHoldings) {
    Mine::lastMineTime = 0;
    server.Script(kMineCommand, {.times = 1, .hold = true});
    const std::map<std::string, int> before = Yield();
    StartMining();
    HeldAtTheStandIn();
    ClipOver();
    NothingFlies();
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    server.Release(kMineCommand);
    ASSERT_TRUE(StepUntilAnswered([] { return TheMine().isMineResponseGot; }));
    EXPECT_EQ(Gained(before), Times(1));
    EXPECT_EQ(Flights(), 0u) << "nothing flies on a visit";
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
}

}  // namespace
