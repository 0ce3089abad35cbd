// Drops: what a gain credits (at once, before anything flies), which icons it
// makes and in which queue places, where an icon lands, how it waits for the
// answer, where it goes (its storage building or the HUD), the wait limit,
// and how a spent item's icon moves, all on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/PlacedMapObject.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/HudFlights.h"
#include "src/core/NotInClient.h"
#include "src/ui/CountUIBehaviour.h"
#include "tests/support/PassiveMainManager.h"

namespace {

using Item = MainManager::Item;
using DataList = MovingObjectBehaviour::DataList;
using Icons = std::vector<engine::Ref<MovingObjectBehaviour>>;

// Scene shared by the suites below: a frame harness of 1/16 s per step, a passive main manager,
// the map manager with its two parent objects, and a HUD. Tests make icons through the map
// manager, step the harness, and watch each icon through a reference that turns false once the
// icon is destroyed.
class MovingIcons : public ::testing::Test {
public:
    // The harness comes first because every object here is created in its scene. Settings and user
    // info are assigned after the static reset, so the reset cannot undo them. The step of 0.0625
    // s is exact in binary, so 16 steps add up to one second with no drift in the frame counts the
    // tests rely on.
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>(0.0625);
        ClientReset::ResetAll();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->is_new_coins_counter = false;
        // The visiting case expects this 3 to be credited and shown in place of the 10 xp its
        // batch asks for.
        MainManager::settings->neighbour.drop_xp = 3;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        main = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
        MainManager::SetIsOnMainScene(true);
        manager = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
        // New icons must become children of this object, which the batch test checks. The other
        // one is the parent for buildings such as the silo.
        manager->temp_objects = harness->scene().CreateObject("TempObjects");
        manager->player_objects = harness->scene().CreateObject("PlayerObjects");
        manager->ClearMapObjects();
        ui = harness->scene().CreateObject("UI")->AddComponent<UIManager>();
        hud = harness->scene().CreateObject("Hud")->AddComponent<HudUIBehaviour>();
        ui->hudUI = hud;
        // One frame runs before the test body, so the components added above have been through a
        // step when the first icon is made.
        harness->Step();
    }

    // The silo building on the farm, which silo goods fly to.
    engine::Vector3 PlaceSilo(engine::Vector3 at) {
        // Registration with the manager is what lets an icon find the building as its target. The
        // position is set before that, and handed back so a test can compare the flight's end with
        // it.
        PlacedMapObject silo = PlacedMapObject::Make("storage_silo", manager->player_objects.Get());
        engine::Transform::Of(*silo.root)->SetPosition(at);
        manager->RegisterMapObjectBehaviour(silo.mapObject, 9001);
        return at;
    }

    // Call this while every icon is alive, since the references are followed unchecked. The
    // numbers stay usable after the icons are gone: a release by an unknown id just reports false.
    static std::vector<std::uint64_t> Ids(const Icons& icons) {
        std::vector<std::uint64_t> ids;
        for (const auto& icon : icons) {
            ids.push_back(icon->InstanceId());
        }
        return ids;
    }
    // Counts the references that still lead to an icon; one whose icon was destroyed converts to
    // false and adds 0.
    static int Alive(const Icons& icons) {
        int alive = 0;
        for (const auto& icon : icons) {
            alive += icon ? 1 : 0;
        }
        return alive;
    }
    // Static state is reset while the scene still exists, then the harness goes, and the log is
    // restored last, so the quiet sink from SetUp still covers the teardown.
    void TearDown() override {
        ClientReset::ResetAll();
        harness.reset();
        engine::Log::ResetStaticParams();
    }

    // The four fields of an icon that the batch cases compare, copied by value so they do not
    // depend on the icon living on.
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

    // Steps frame by frame and keeps the description of every icon the HUD
    // starts meanwhile, in order.
    std::vector<MovingUIBehaviour::Data> StepCollectingHudFlights(int frames) {
        // A flight lasts over several frames and would be met again in each, so an icon is
        // recorded only when its id is new. Its description is copied, because the icon may be
        // gone by the time the caller reads the list.
        std::vector<MovingUIBehaviour::Data> seen;
        std::vector<std::uint64_t> ids;
        for (int i = 0; i < frames; ++i) {
            harness->Step();
            for (MovingUIBehaviour* icon : testsupport::FlyingIcons(*hud)) {
                if (std::find(ids.begin(), ids.end(), icon->InstanceId()) == ids.end()) {
                    ids.push_back(icon->InstanceId());
                    seen.push_back(icon->m_Data);
                }
            }
        }
        return seen;
    }
    // The raw pointers below lead to components in this harness's scene, so they must not be used
    // once TearDown has reset it.
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
};

// Compares all four fields, so an icon with the right amount in the wrong queue place still fails.
bool operator==(const MovingIcons::Shape& a, const MovingIcons::Shape& b) {
    return a.name_id == b.name_id && a.count == b.count && a.order == b.order && a.isQueue == b.isQueue;
}

// One gain and its expected result. The batch is a function, so the list is built inside the
// running test and not while the cases are being registered. The icons are listed in the order the
// manager returns them, and an item with an empty name skips the item check.
struct BatchCase {
    const char* name;
    std::function<DataList()> batch;
    bool visiting;
    std::vector<MovingIcons::Shape> icons;
    int coins;  // credited
    int xp;     // credited
    std::pair<std::string, int> item{};  // credited, when named
};

class MovingIconsBatch : public MovingIcons, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(MovingIconsBatch, CreditsAtOnceAndQueuesTheIcons) {
    const BatchCase& c = GetParam();
    if (c.visiting) {
        main->visiting = MainManager::Visiting::Player;
    }
    // Filled once per process: put back as found, a cold start keeps it.
    auto& drops = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::randomDropResourceList;
    // This is a copy although `drops` is a reference, so the assignment on the next line leaves
    // the kept list as it was.
    const auto keptDrops = drops;
    drops = std::vector<std::string>{"material_iron", "material_steel"};
    // Balances are taken before the gain and compared as differences, so the cases do not depend
    // on what the profile starts with.
    const int coins = ProfileManager::coins();
    const int xp = ProfileManager::xp();
    const int held = c.item.first.empty() ? 0 : ProfileManager::ItemCount(c.item.first);
    const Icons icons = MapObjectsManager::AddMovingIcons(c.batch());
    // No frame has been stepped since the gain was made, so a credit that waited for an icon to
    // land would show up here as a difference of 0.
    EXPECT_EQ(ProfileManager::coins() - coins, c.coins);
    EXPECT_EQ(ProfileManager::xp() - xp, c.xp);
    if (!c.item.first.empty()) {
        EXPECT_EQ(ProfileManager::ItemCount(c.item.first) - held, c.item.second) << c.item.first;
    }
    const auto shapes = ShapeOf(icons);
    // Stops the test on a different number of icons, since the loop below uses one index for both
    // lists.
    ASSERT_EQ(shapes.size(), c.icons.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_TRUE(shapes[i] == c.icons[i]) << i << ": " << shapes[i].name_id << " x" << shapes[i].count << " order "
                                             << shapes[i].order << " queue " << shapes[i].isQueue;
    }
    for (const auto& icon : icons) {
        EXPECT_EQ(icon->gameObject().parent(), manager->temp_objects.Get());
    }
    drops = keptDrops;
}

// Every gain starts at x = 4, y = 2. The landing checks further down measure the sideways distance
// from that 4.
DataList Batch(std::vector<Item> items, int exp) { return DataList({4.f, 2.f, 0.f}, exp, std::move(items)); }

// Orders are queue places and count from 0. In RubiesFlyAsOne the 4 rubies stay a single icon at
// place 0, and 30 coins make the smallest shower of five at places 1 to 5, with the whole 30 on
// the last. In an unqueued shower the last icon has order 0, while in a queued one it keeps its
// place, 6 for 250 coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingIconsBatch,
    ::testing::Values(
        // 250 coins: 5 + 150 / 60 = 7 icons, unqueued, all the amount on the last.
        BatchCase{"CoinsAloneSpray", [] { return Batch({Item("coins", 250)}, 0); }, false,
                  {{"coins", 0, 0, false}, {"coins", 0, 1, false}, {"coins", 0, 2, false}, {"coins", 0, 3, false},
                   {"coins", 0, 4, false}, {"coins", 0, 5, false}, {"coins", 250, 0, false}},
                  250, 0},
        // With experience the queue stays on; the shower counts 1 towards the xp's order.
        BatchCase{"CoinsWithXpStayQueued", [] { return Batch({Item("coins", 250)}, 10); }, false,
                  {{"coins", 0, 0, true}, {"coins", 0, 1, true}, {"coins", 0, 2, true}, {"coins", 0, 3, true},
                   {"coins", 0, 4, true}, {"coins", 0, 5, true}, {"coins", 250, 6, true}, {"xp", 10, 2, true}},
                  250, 10},
        BatchCase{"SiloAndBarnGoodsOneIconEach",
                  [] { return Batch({Item("agro_wheat", 3), Item("material_nail", 2)}, 0); }, false,
                  {{"agro_wheat", 1, 0, true}, {"agro_wheat", 1, 1, true}, {"agro_wheat", 1, 2, true},
                   {"material_nail", 1, 3, true}, {"material_nail", 1, 4, true}},
                  0, 0, {"agro_wheat", 3}},
        // A huge count is shown by a capped number of icons; the whole count is credited.
        BatchCase{"IconsPerItemAreCapped", [] { return Batch({Item("material_plank", 50)}, 0); }, false,
                  [] {
                      // This lambda is called on the spot, so the field receives the finished
                      // list.
                      std::vector<MovingIcons::Shape> shapes;
                      for (int i = 0; i < MapObjectsManager::kMaxIconsPerItem; ++i) {
                          // Each icon takes an even share of 2 and the last also takes the
                          // remainder. These numbers make up the 50 planks only with a cap of 20,
                          // as 19 x 2 + 12 = 50, so a change of the cap needs new numbers here.
                          shapes.push_back({"material_plank", i + 1 < MapObjectsManager::kMaxIconsPerItem ? 2 : 12, i,
                                            true});
                      }
                      return shapes;
                  }(),
                  0, 0, {"material_plank", 50}},
        // Goods make one icon per unit, so none for a zero or a negative count (a
        // zero coin or ruby bonus still pops, as the chests show).
        BatchCase{"ZeroAndNegativeCountsMakeNoIcon",
                  [] { return Batch({Item("material_a", 0), Item("material_c", -3), Item("material_b", 1)}, 0); }, false,
                  {{"material_b", 1, 0, true}}, 0, 0, {"material_b", 1}},
        // Out of the total queue, random-drop materials share one count of their own.
        BatchCase{"RandomDropsCountTheirOwnQueue",
                  [] {
                      DataList batch =
                          Batch({Item("material_iron", 2), Item("material_a", 2), Item("material_steel", 1)}, 4);
                      // Iron and steel are on the random-drop list that the test body sets, so
                      // they count on together: iron takes 0 and 1, steel takes 2. The plain
                      // material between them starts again at 0, and the xp comes at 3.
                      batch.isTotalQueue = false;
                      return batch;
                  },
                  false,
                  {{"material_iron", 1, 0, true}, {"material_iron", 1, 1, true}, {"material_a", 1, 0, true},
                   {"material_a", 1, 1, true}, {"material_steel", 1, 2, true}, {"xp", 4, 3, true}},
                  0, 4, {"material_iron", 2}},
        BatchCase{"CoinsAsOneIcon",
                  [] {
                      DataList batch = Batch({Item("coins", 250)}, 0);
                      // Without the empty icons the shower shrinks to one icon that carries all
                      // 250 and stays queued.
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
                      // The two flags stop only the crediting. The icons are still made with their
                      // full counts, 50 coins at place 0 and 10 xp at place 1.
                      batch.noAddItems = true;
                      batch.noAddXp = true;
                      batch.noDisappearedIcons = true;
                      return batch;
                  },
                  false, {{"coins", 50, 0, true}, {"xp", 10, 1, true}}, 0, 0}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST_F(MovingIcons, QueuedIconsLeaveInTheirOrderAndAHeldIconWaitsForItsAnswer) {
    // Three units give three icons at places 0 to 2, and the xp icon follows at place 3, so index
    // 3 below is the xp.
    DataList batch = Batch({Item("material_a", 3)}, 5);
    batch.queueOrderDelay = 0.25f;
    Icons icons = MapObjectsManager::AddMovingIcons(batch);
    ASSERT_EQ(icons.size(), 4u);
    // The xp icon is held as a request that reported the gain would hold it.
    icons[3]->SetEndMove(false);
    // The id is kept apart from the reference because the last check needs it after the icon has
    // been destroyed.
    const std::uint64_t xpIcon = icons[3]->InstanceId();

    // -1 marks an icon not yet seen gone. Icons are looked at before each step, so a recorded
    // value is the number of steps run before the icon was missed.
    std::vector<int> leftAt(icons.size(), -1);
    // 80 frames are 5 s: long enough for all queue places, and only half of the wait limit of 10
    // s, so the held icon cannot have been removed by the limit.
    for (int frame = 0; frame < 80; ++frame) {
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // Barn goods without a barn go on to the HUD the moment they leave.
            if (leftAt[i] < 0 && !icons[i]) {
                leftAt[i] = frame;
            }
        }
        harness->Step();
    }
    // A queue place is 0.25 s: four frames.
    ASSERT_GE(leftAt[0], 0);
    // A delay ends on a whole frame, so the gap between two icons may be off by one.
    EXPECT_NEAR(leftAt[1] - leftAt[0], 4, 1);
    EXPECT_NEAR(leftAt[2] - leftAt[1], 4, 1);
    EXPECT_EQ(leftAt[3], -1);
    EXPECT_EQ(Alive(icons), 1);
    ASSERT_TRUE(icons[3]);
    EXPECT_EQ(icons[3]->phase(), MovingObjectBehaviour::Phase::Held);

    // The answer names its icons by id. The release is only noticed when a frame runs, hence the
    // steps before the icon is expected gone.
    WWWManager::CallbackMoving({xpIcon});
    harness->Step(2);
    EXPECT_FALSE(icons[3]) << "handed to the HUD";
    EXPECT_FALSE(MovingObjectBehaviour::SetEndMove(xpIcon, true)) << "an icon gone is not found";
}

// Who lets a held icon go, and when: the icon leaves in the routine stage of
// the first frame that begins after the release (the stage follows Update and
// comes before LateUpdate and the end of the frame, where answers are read),
// and only if it is still released when that stage reaches it.
class Releaser : public engine::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void Update() override { Fire(onUpdate); }
    void LateUpdate() override { Fire(onLateUpdate); }

private:
    // Runs a callback once. The slot is emptied before the call, so a callback may set a new one
    // for the next frame without having it wiped afterwards.
    static void Fire(std::function<void()>& once) {
        if (once) {
            std::function<void()> call = std::move(once);
            once = nullptr;
            call();
        }
    }
};

// The result for each id is ignored, so an icon that has already gone is simply passed over.
void ReleaseAll(const std::vector<std::uint64_t>& ids, bool endMove) {
    for (const std::uint64_t id : ids) {
        MovingObjectBehaviour::SetEndMove(id, endMove);
    }
}

// Lets the icons go after the wait; held again in the next Update when `holdAgain` is given.
engine::Routine ReleaseAfter(engine::Wait wait, std::vector<std::uint64_t> ids, Releaser* holdAgain = nullptr) {
    // The ids are a by-value parameter, so the routine keeps its own copy across this wait, after
    // the caller's list may be gone.
    co_await std::move(wait);
    ReleaseAll(ids, true);
    if (holdAgain != nullptr) {
        // Set only after the release, so it fires in the next Update. That comes before the
        // routine stage, which then finds the icons held again.
        holdAgain->onUpdate = [ids] { ReleaseAll(ids, false); };
    }
}

// A way to change the hold and the frame in which the icons should leave because of it.
struct ReleaseCase {
    const char* name;
    // Done between two frames, once every icon is held; `ids` in start order.
    std::function<void(Releaser&, const std::vector<std::uint64_t>& ids)> release;
    // The frame the icons leave in, counted from the first frame after the
    // release was set up; 0 when they stay held.
    int leavesIn;
};

class MovingIconsRelease : public MovingIcons, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MovingIconsRelease, AHeldIconLeavesInTheFrameItsReleaseReachesTheRoutineStage) {
    const ReleaseCase& c = GetParam();
    // With a silo on the map the icons fly there and stay alive in the Flight phase. With no
    // building to fly to they would be handed to the HUD on leaving, and their references would be
    // empty in the loop below.
    PlaceSilo({10.f, 6.f, 0.f});
    Icons icons = MapObjectsManager::AddMovingIcons(Batch({Item("agro_wheat", 3)}, 0));
    ASSERT_EQ(icons.size(), 3u);
    for (const auto& icon : icons) {
        // The hold is set before the first step, so no icon can leave ahead of it.
        ASSERT_TRUE(MovingObjectBehaviour::SetEndMove(icon->InstanceId(), false));
    }
    // 3 s, enough for all three to drop, land and wait, and well short of the 10 s limit.
    harness->Step(48);
    for (const auto& icon : icons) {
        ASSERT_EQ(icon->phase(), MovingObjectBehaviour::Phase::Held);
    }
    Releaser* releaser = harness->scene().CreateObject("Releaser")->AddComponent<Releaser>();
    // The releaser gets a frame of its own before the count starts, so its Update and LateUpdate
    // are already running in frame 1.
    harness->Step();
    c.release(*releaser, Ids(icons));
    std::vector<int> leftIn(icons.size(), 0);
    // Six frames go past the latest expected departure, frame 2, yet are few enough that a flight
    // begun in frame 1 has not ended and the icon can still be asked for its phase.
    for (int frame = 1; frame <= 6; ++frame) {
        harness->Step();
        for (std::size_t i = 0; i < icons.size(); ++i) {
            ASSERT_TRUE(icons[i]);
            // Only the first frame outside the hold is kept; 0 means the icon never left.
            if (leftIn[i] == 0 && icons[i]->phase() != MovingObjectBehaviour::Phase::Held) {
                leftIn[i] = frame;
            }
        }
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(leftIn[i], c.leavesIn) << "icon " << i;
        EXPECT_EQ(icons[i]->phase(), c.leavesIn == 0 ? MovingObjectBehaviour::Phase::Held
                                                     : MovingObjectBehaviour::Phase::Flight);
    }
    // The rest is for the cases that end in a hold. It shows that a withdrawn release does not
    // leave an icon stuck.
    if (c.leavesIn != 0) {
        return;
    }
    // Held again, each still goes once it is let go for good.
    for (const std::uint64_t id : Ids(icons)) {
        MovingObjectBehaviour::SetEndMove(id, true);
    }
    // One step is enough, since a release made between frames is seen in the very next routine
    // stage.
    harness->Step();
    for (const auto& icon : icons) {
        EXPECT_EQ(icon->phase(), MovingObjectBehaviour::Phase::Flight);
    }
}

// The expected frame follows from where the hold changes. InAnUpdate acts in frame 1 ahead of the
// routine stage, so the icons leave in frame 1. InALateUpdate acts in frame 1 behind that stage,
// so they leave in frame 2. A 0 means the hold was back before the stage came round.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingIconsRelease,
    ::testing::Values(
        ReleaseCase{"BetweenFrames", [](Releaser&, const auto& ids) { ReleaseAll(ids, true); }, 1},
        // The latest icon first: each still leaves in its own place of the stage.
        ReleaseCase{"BetweenFramesLastIconFirst",
                    [](Releaser&, const auto& ids) { ReleaseAll({ids.rbegin(), ids.rend()}, true); }, 1},
        ReleaseCase{"TwiceBetweenFrames",
                    [](Releaser&, const auto& ids) {
                        ReleaseAll(ids, true);
                        // Releasing an icon that is already released must neither delay it nor
                        // move it on twice.
                        ReleaseAll(ids, true);
                    },
                    1},
        ReleaseCase{"InAnUpdate",
                    [](Releaser& r, const auto& ids) { r.onUpdate = [ids] { ReleaseAll(ids, true); }; }, 1},
        ReleaseCase{"InALateUpdate",
                    [](Releaser& r, const auto& ids) { r.onLateUpdate = [ids] { ReleaseAll(ids, true); }; }, 2},
        // As an answer is read: at the end of a frame.
        ReleaseCase{"AtTheEndOfAFrame",
                    [](Releaser&, const auto& ids) { engine::RoutineScheduler::Start(ReleaseAfter(engine::EndOfFrame(), ids)); },
                    2},
        // A routine started after the icons runs after theirs in the stage.
        ReleaseCase{"InTheRoutineStageByALaterRoutine",
                    [](Releaser&, const auto& ids) { engine::RoutineScheduler::Start(ReleaseAfter(engine::NextFrame(), ids)); },
                    2},
        ReleaseCase{"ReleasedAndHeldAgainBetweenFrames",
                    [](Releaser&, const auto& ids) {
                        // A release is not remembered by itself: the stage sees only the last
                        // value, which is held.
                        ReleaseAll(ids, true);
                        ReleaseAll(ids, false);
                    },
                    0},
        ReleaseCase{"ReleasedBetweenFramesAndHeldAgainInTheNextUpdate",
                    [](Releaser& r, const auto& ids) {
                        ReleaseAll(ids, true);
                        // Update of frame 1 runs ahead of the stage, so the hold is back before
                        // any icon looks.
                        r.onUpdate = [ids] { ReleaseAll(ids, false); };
                    },
                    0},
        // Gone in the stage before the hold comes back.
        ReleaseCase{"ReleasedInAnUpdateAndHeldAgainInItsLateUpdate",
                    [](Releaser& r, const auto& ids) {
                        r.onUpdate = [ids] { ReleaseAll(ids, true); };
                        r.onLateUpdate = [ids] { ReleaseAll(ids, false); };
                    },
                    1},
        ReleaseCase{"ReleasedAtTheEndOfAFrameAndHeldAgainInTheNextUpdate",
                    [](Releaser& r, const auto& ids) {
                        // Released at the end of frame 1, held again in the Update of frame 2: the
                        // stage of frame 2 finds the icons held, so none leaves.
                        engine::RoutineScheduler::Start(ReleaseAfter(engine::EndOfFrame(), ids, &r));
                    },
                    0}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(MovingIcons, SiloGoodsLandWaitForTheAnswerThenFlyToTheSiloAndMoveTheCounterOnArrival) {
    const engine::Vector3 silo = PlaceSilo({10.f, 6.f, 0.f});
    // Set before the gain, as the icons note the shown level when they are made; it is read back
    // from them below.
    ProfileManager::SetLevelShow(7);
    DataList batch = Batch({Item("agro_wheat", 2)}, 0);
    int arrived = 0;
    // Called once for each icon that arrives, so two units of wheat must give 2. It captures a
    // local, which is why the icons have to be gone before the test ends.
    batch.endCallback = [&] { ++arrived; };
    Icons icons = MapObjectsManager::AddMovingIcons(batch);
    ASSERT_EQ(icons.size(), 2u);
    for (const auto& icon : icons) {
        EXPECT_FALSE(icon->textVisible()) << "silo goods show no count";
        icon->SetEndMove(false);
    }
    harness->Step(48);  // 3 s: dropped and landed long since
    for (const auto& icon : icons) {
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->phase(), MovingObjectBehaviour::Phase::Held);
        const engine::Vector3 at = engine::Transform::Of(icon->gameObject())->position();
        EXPECT_FLOAT_EQ(at.x, icon->landingPoint().x);
        EXPECT_FLOAT_EQ(at.y, icon->landingPoint().y);
        // A queued icon lands 0.7 to 1.1 radii to its order's side.
        const float dx = at.x - 4.f;
        // The small margin only absorbs float rounding at the ends of the range.
        EXPECT_GE(std::abs(dx), 0.7f * icon->radiusMin - 1e-4f);
        EXPECT_LE(std::abs(dx), 1.1f * icon->radiusMax + 1e-4f);
        // Even orders land to the right of the drop point and odd ones to the left, so the first
        // icon lies right of x = 4 and the second left of it.
        EXPECT_EQ(dx > 0.f, icon->data().order % 2 == 0);
    }
    for (const auto& icon : icons) {
        EXPECT_EQ(icon->createAtLevel, 7) << "the level shown when the gain was made";
    }
    EXPECT_EQ(arrived, 0);

    WWWManager::CallbackMoving(Ids(icons));
    harness->Step(2);
    EXPECT_EQ(icons[0]->phase(), MovingObjectBehaviour::Phase::Flight);
    EXPECT_FLOAT_EQ(icons[0]->endPosition().x, silo.x);
    // The flight ends one unit above the building's own position, at y = 7 for a silo at y = 6.
    EXPECT_FLOAT_EQ(icons[0]->endPosition().y, silo.y + 1.f);
    // One more second finishes both flights, and only then are the arrivals counted.
    harness->Step(16);
    EXPECT_EQ(Alive(icons), 0);
    EXPECT_EQ(arrived, 2);
    EXPECT_TRUE(testsupport::FlyingIcons(*hud).empty()) << "nothing went through the HUD";
}

TEST_F(MovingIcons, CoinsWithoutAMapTargetFadeAndTheCarrierIsHandedToTheHud) {
    // 250 coins make seven icons, with the whole amount on index 6, and the xp icon is index 7.
    Icons icons = MapObjectsManager::AddMovingIcons(Batch({Item("coins", 250)}, 10));
    ASSERT_EQ(icons.size(), 8u);
    EXPECT_FALSE(icons[0]->textVisible());
    EXPECT_TRUE(icons[6]->textVisible()) << "coins are kept in no storage: the count shows";
    EXPECT_EQ(icons[6]->text(), "+250");
    // Both are read after the gain was credited, yet the end of the test still expects 250 and 10
    // more. Crediting leaves the shown values alone; the landing in the HUD moves them.
    const int coinsShown = hud->coinsCountUI->target();
    const int xpShown = ProfileManager::xpShow();
    // 5 s of frames cover the whole queue and also the HUD flights that follow, so no icon is
    // still flying when the counters are checked.
    const std::vector<MovingUIBehaviour::Data> handedOver = StepCollectingHudFlights(80);
    EXPECT_EQ(Alive(icons), 0);
    // The xp icon (order 2) leaves before the coin carrier (order 6).
    ASSERT_EQ(handedOver.size(), 2u) << "the xp icon and the coin carrier";
    // The list is in the order the flights began, so this also checks that the xp left first.
    EXPECT_EQ(handedOver[0].name_id, "xp");
    EXPECT_EQ(handedOver[0].resourceCount, 10);
    EXPECT_FALSE(handedOver[0].isAbove) << "map drops fly on below the windows";
    const auto& coins = handedOver[1];
    EXPECT_EQ(coins.name_id, "coins");
    EXPECT_EQ(coins.resourceCount, 250);
    EXPECT_TRUE(coins.withCountText);
    EXPECT_EQ(coins.flyText, "+250");
    // The shower's empty icons move no counter; the HUD's landing does, once each.
    ASSERT_TRUE(testsupport::FlyingIcons(*hud).empty());
    EXPECT_EQ(hud->coinsCountUI->target(), coinsShown + 250);
    EXPECT_EQ(ProfileManager::xpShow(), xpShown + 10);
}

TEST_F(MovingIcons, TheWaitLimitRemovesAHeldIconAtTenSecondsAndItsCounterStillMoves) {
    // The frame counts below are worked out for a limit of 10 s, so a different setting stops the
    // test here.
    ASSERT_FLOAT_EQ(MainManager::settings->drop_icons_wait_interval, 10.f);
    Icons icons = MapObjectsManager::AddMovingIcons(Batch({Item("material_a", 2)}, 3));
    ASSERT_EQ(icons.size(), 3u);
    for (const auto& icon : icons) {
        icon->SetEndMove(false);
    }
    const int xpShown = ProfileManager::xpShow();
    // 159 x 0.0625 s = 9.9375 s, the last stretch in which all three icons must still be waiting.
    harness->Step(159);  // 9.94 s
    EXPECT_EQ(Alive(icons), 3);
    EXPECT_EQ(ProfileManager::xpShow(), xpShown);
    // Two more frames make 161 x 0.0625 s = 10.0625 s, just past the limit.
    harness->Step(2);
    EXPECT_EQ(Alive(icons), 0);
    // The release never came, so this change can only stem from the removal by the limit.
    EXPECT_EQ(ProfileManager::xpShow(), xpShown + 3);
    EXPECT_EQ(MovingObjectBehaviour::LiveCount(), 0u);
}

// One item, the flags changed on its batch, and whether the icon's count should be seen.
struct LookCase {
    const char* name;
    std::function<void(DataList&)> adjust;
    std::vector<Item> items;
    bool textShown;
};

class MovingIconsLook : public MovingIcons, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MovingIconsLook, TheCountTextShowsByStorageAndFlags) {
    const LookCase& c = GetParam();
    DataList batch = Batch(c.items, 0);
    // Makes coins a single icon too, so each case has exactly one icon to look at. The case's own
    // change is applied after it.
    batch.noDisappearedIcons = true;
    c.adjust(batch);
    Icons icons = MapObjectsManager::AddMovingIcons(batch);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->textVisible(), c.textShown);
}

// Storage decides first: silo goods hide the count and coins show it. The force and hide flags
// override that in either direction, and the third flag hides only a count of 1, so one ruby loses
// its text while three keep it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingIconsLook,
    ::testing::Values(LookCase{"SiloGoodHidden", [](DataList&) {}, {Item("agro_wheat", 1)}, false},
                      LookCase{"SiloGoodForced", [](DataList& b) { b.forceText = true; }, {Item("agro_wheat", 1)}, true},
                      LookCase{"CoinsShown", [](DataList&) {}, {Item("coins", 40)}, true},
                      LookCase{"CoinsHidden", [](DataList& b) { b.hideText = true; }, {Item("coins", 40)}, false},
                      LookCase{"OneHiddenByHide1", [](DataList& b) { b.hide1Text = true; }, {Item("ruby", 1)}, false},
                      LookCase{"ManyNotHiddenByHide1", [](DataList& b) { b.hide1Text = true; }, {Item("ruby", 3)},
                               true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(MovingIcons, ADropCircleOfNoRadiusTakesTheTemplatesAndATinyQueueGapKeepsTheTemplatesGap) {
    DataList circle = Batch({Item("material_a", 1)}, 0);
    // The radius is left unset on purpose, so the icon has to fall back on its own largest radius.
    circle.isDropCircle = true;
    Icons icons = MapObjectsManager::AddMovingIcons(circle);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_FLOAT_EQ(icons[0]->data().dropCircleRadius, icons[0]->radiusMax);
    // A circle drop may land close to the starting point, so there is only an upper bound here,
    // unlike the queued icons with their least distance.
    EXPECT_LE(std::abs(icons[0]->landingPoint().x - 4.f), 0.6f * icons[0]->radiusMax + 1e-4f);

    DataList queue = Batch({Item("material_a", 2)}, 0);
    // A gap this small is not taken over. The icon keeps the delay that a freshly constructed one
    // has, which is what it is compared with.
    queue.queueOrderDelay = 0.001f;
    icons = MapObjectsManager::AddMovingIcons(queue);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FLOAT_EQ(icons[1]->startOrderDelay, MovingObjectBehaviour().startOrderDelay);
    // A later queue place waits out of sight.
    EXPECT_FLOAT_EQ(engine::Transform::Of(icons[1]->gameObject())->position().x, -1000.f);
}

// Follows one icon by running time: 2 frames (0.125 s) are still inside its wait of 0.15 s, 7
// frames (0.4375 s) find it on its way and fading, and 27 frames (1.6875 s) find it at the end, x
// = 6, held there.
TEST_F(MovingIcons, ASpentItemsIconMovesFadingAfterItsOrderWaitsToGoAndReportsItsOrder) {
    std::vector<std::pair<std::string, int>> reports;
    auto drop = MapObjectsManager::InstateAnimatedDrop(
        "material_a", 3, {0.f, 0.f}, {6.f, 0.f}, 1, 0.f,
        [&](const std::string& name_id, int order) { reports.emplace_back(name_id, order); });
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->text(), "-3");
    // The hold does not stop the movement, only the departure at its end, so the icon still
    // travels to x = 6.
    drop->endMove = false;
    harness->Step(2);  // its order: 0.15 s
    EXPECT_FLOAT_EQ(drop->alpha(), 1.f);
    EXPECT_FLOAT_EQ(engine::Transform::Of(drop->gameObject())->position().x, 0.f);
    harness->Step(5);
    ASSERT_TRUE(drop);
    EXPECT_LT(drop->alpha(), 1.f);
    EXPECT_GT(engine::Transform::Of(drop->gameObject())->position().x, 0.f);
    harness->Step(20);
    ASSERT_TRUE(drop) << "held until it may go";
    EXPECT_FLOAT_EQ(engine::Transform::Of(drop->gameObject())->position().x, 6.f);
    // Reaching the end point is not yet the report; that comes when the icon is let go.
    EXPECT_TRUE(reports.empty());
    drop->endMove = true;
    harness->Step(2);
    EXPECT_FALSE(drop);
    // Exactly one report, carrying the item's name and the order it was created with.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::pair<std::string, int>{"material_a", 1}));
}

TEST_F(MovingIcons, TheResynchronisationTakesEveryIconAway) {
    Icons icons = MapObjectsManager::AddMovingIcons(Batch({Item("material_a", 2)}, 1));
    ASSERT_EQ(icons.size(), 3u);
    // The icons are checked with no step in between, so they must be gone when this call returns
    // and not at the end of a frame.
    MovingObjectBehaviour::DestroyAllImmediate();
    for (const auto& icon : icons) {
        EXPECT_FALSE(icon);
    }
}

}  // namespace
