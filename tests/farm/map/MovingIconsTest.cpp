// Drops: what a batch credits (at once, before anything flies), which icons it
// makes and in which queue places, and how an icon and a spent item's icon fly
// on the test clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"

namespace {

using Item = MainManager::Item;
using DataList = MovingObjectBehaviour::DataList;
using Icons = std::vector<engine::Ref<MovingObjectBehaviour>>;

class MovingIcons : public ::testing::Test {
public:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>(0.0625);
        ClientReset::ResetAll();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->is_new_coins_counter = false;
        MainManager::settings->neighbour.drop_xp = 3;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        main = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
        MainManager::SetIsOnMainScene(true);
        manager = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
        manager->temp_objects = harness->scene().CreateObject("TempObjects");
        harness->Step();
    }
    void TearDown() override {
        ClientReset::ResetAll();
        harness.reset();
        engine::Log::ResetStaticParams();
    }

    struct Shape {
        std::string name_id;
        int count;
        int order;
        bool isQueue;
    };
    static std::vector<Shape> ShapeOf(const Icons& icons) {
        std::vector<Shape> shapes;
        for (const auto& icon : icons) {
            const auto& d = icon->data();
            shapes.push_back({d.name_id, d.count, d.order, d.isQueue});
        }
        return shapes;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
};

bool operator==(const MovingIcons::Shape& a, const MovingIcons::Shape& b) {
    return a.name_id == b.name_id && a.count == b.count && a.order == b.order && a.isQueue == b.isQueue;
}

struct BatchCase {
    const char* name;
    std::function<DataList()> batch;
    bool visiting;
    std::vector<MovingIcons::Shape> icons;
    int coins;  // credited
    int xp;     // credited
};

class MovingIconsBatch : public MovingIcons, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(MovingIconsBatch, CreditsAtOnceAndQueuesTheIcons) {
    const BatchCase& c = GetParam();
    if (c.visiting) {
        main->visiting = MainManager::Visiting::Player;
    }
    const int coins = ProfileManager::coins();
    const int xp = ProfileManager::xp();
    const Icons icons = MapObjectsManager::AddMovingIcons(c.batch());
    EXPECT_EQ(ProfileManager::coins() - coins, c.coins);
    EXPECT_EQ(ProfileManager::xp() - xp, c.xp);
    const auto shapes = ShapeOf(icons);
    ASSERT_EQ(shapes.size(), c.icons.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_TRUE(shapes[i] == c.icons[i]) << i << ": " << shapes[i].name_id << " x" << shapes[i].count << " order "
                                             << shapes[i].order << " queue " << shapes[i].isQueue;
    }
    for (const auto& icon : icons) {
        EXPECT_EQ(icon->gameObject().parent(), manager->temp_objects.Get());
    }
}

DataList Batch(std::vector<Item> items, int exp) { return DataList({4.f, 2.f, 0.f}, exp, std::move(items)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingIconsBatch,
    ::testing::Values(
        // 250 coins: 5 + 150 / 60 = 7 icons, unqueued, all the amount on the last.
        BatchCase{"CoinsAloneSpray", [] { return Batch({Item("coins", 250)}, 0); }, false,
                  {{"coins", 0, 0, false}, {"coins", 0, 1, false}, {"coins", 0, 2, false}, {"coins", 0, 3, false},
                   {"coins", 0, 4, false}, {"coins", 0, 5, false}, {"coins", 250, 0, false}},
                  250, 0},
        BatchCase{"CoinsAsOneIcon",
                  [] {
                      DataList batch = Batch({Item("coins", 250)}, 0);
                      batch.noDisappearedIcons = true;
                      return batch;
                  },
                  false, {{"coins", 250, 0, true}}, 250, 0},
        BatchCase{"GoodsThenXpInOneQueue",
                  [] { return Batch({Item("material_a", 1), Item("material_b", 2), Item("material_c", 1)}, 10); },
                  false,
                  {{"material_a", 1, 0, true}, {"material_b", 1, 1, true}, {"material_b", 1, 2, true},
                   {"material_c", 1, 3, true}, {"xp", 10, 4, true}},
                  0, 10},
        BatchCase{"RubiesFlyAsOne", [] { return Batch({Item("ruby", 4), Item("coins", 30)}, 0); }, false,
                  {{"ruby", 4, 0, true}, {"coins", 0, 1, true}, {"coins", 0, 2, true}, {"coins", 0, 3, true},
                   {"coins", 0, 4, true}, {"coins", 30, 5, true}},
                  30, 0},
        BatchCase{"VisitingFliesOnlyTheNeighbourXp", [] { return Batch({Item("coins", 50)}, 10); }, true,
                  {{"xp", 3, 0, true}}, 0, 3},
        BatchCase{"NothingCreditedWhenAsked",
                  [] {
                      DataList batch = Batch({Item("coins", 50)}, 10);
                      batch.noAddItems = true;
                      batch.noAddXp = true;
                      batch.noDisappearedIcons = true;
                      return batch;
                  },
                  false, {{"coins", 50, 0, true}, {"xp", 10, 1, true}}, 0, 0}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST_F(MovingIcons, QueuedIconsFlyInTheirOrderAndAHeldIconWaitsForItsAnswer) {
    DataList batch = Batch({Item("material_a", 3)}, 5);
    batch.queueOrderDelay = 0.25f;
    int landed = 0;
    batch.endCallback = [&] { ++landed; };
    Icons icons = MapObjectsManager::AddMovingIcons(batch);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0]->text(), "+1");
    // The xp icon is held as a request that took it would hold it.
    icons[3]->endMove = false;
    const std::uint64_t xpIcon = icons[3]->InstanceId();

    std::vector<int> startedAt(icons.size(), -1);
    for (int frame = 0; frame < 60; ++frame) {
        for (std::size_t i = 0; i < icons.size(); ++i) {
            if (startedAt[i] < 0 && icons[i] && icons[i]->phase() == MovingObjectBehaviour::Phase::Flight) {
                startedAt[i] = frame;
            }
        }
        harness->Step();
    }
    // Pop 4 frames, wait 0.3 s plus order x 0.25 s: a queue place is 4 frames.
    ASSERT_GE(startedAt[0], 0);
    EXPECT_EQ(startedAt[1] - startedAt[0], 4);
    EXPECT_EQ(startedAt[2] - startedAt[1], 4);
    EXPECT_FALSE(icons[0]) << "landed and gone";
    EXPECT_EQ(landed, 3) << "each item icon calls back; the xp icon does not";
    ASSERT_TRUE(icons[3]);
    EXPECT_EQ(icons[3]->phase(), MovingObjectBehaviour::Phase::Held);

    EXPECT_TRUE(MovingObjectBehaviour::SetEndMove(xpIcon, true));
    harness->Step(12);
    EXPECT_FALSE(icons[3]);
    EXPECT_FALSE(MovingObjectBehaviour::SetEndMove(xpIcon, true)) << "an icon gone is not found";
}

TEST_F(MovingIcons, ASpentItemsIconMovesFadingAfterItsOrderAndReportsOnce) {
    std::vector<std::pair<std::string, int>> reports;
    auto drop = MapObjectsManager::InstateAnimatedDrop(
        "material_a", 3, {0.f, 0.f}, {6.f, 0.f}, 1, 0.f,
        [&](const std::string& name_id, int count) { reports.emplace_back(name_id, count); });
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->text(), "-3");
    harness->Step(3);  // its order: 0.15 s
    EXPECT_FLOAT_EQ(drop->alpha(), 1.f);
    EXPECT_FLOAT_EQ(engine::Transform::Of(drop->gameObject())->position().x, 0.f);
    harness->Step(5);
    ASSERT_TRUE(drop);
    EXPECT_LT(drop->alpha(), 1.f);
    EXPECT_GT(engine::Transform::Of(drop->gameObject())->position().x, 0.f);
    harness->Step(10);
    EXPECT_FALSE(drop);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::pair<std::string, int>{"material_a", 3}));
}

TEST_F(MovingIcons, TheResynchronisationTakesEveryIconAway) {
    Icons icons = MapObjectsManager::AddMovingIcons(Batch({Item("material_a", 2)}, 1));
    ASSERT_EQ(icons.size(), 3u);
    MovingObjectBehaviour::DestroyAllImmediate();
    for (const auto& icon : icons) {
        EXPECT_FALSE(icon);
    }
}

}  // namespace
