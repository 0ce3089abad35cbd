// The island's walkers over frames: the band they keep free, how far and how
// often they walk, the animals' shared limits, and the guards that keep a
// walker idle where its configuration gives it no walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/core/Wait.h"
#include "src/core/ClientReset.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialRoutine.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarmFixture.h"
#include "src/ui/UIManager.h"

namespace {

using engine::Vector2Int;
using Grid = SanctuaryTerrainManager;
using Type = SanctuaryTileEntity::TileType;

// A walker's map object as the island's templates make it: the root with the
// visual component, its child "MapObject" with the grid component and the
// walker beside it.
template <typename Walker>
Walker* MakeWalker(const std::string& name) {
    // Builds the two objects by hand and sets both links itself: the grid component points at the
    // root's visual component, and the walker points at the grid component beside it. Tests reach
    // the root through mapObject()->baseMapObjectBehaviour, so both links must be in place before
    // the walker is used. The caller gets a plain pointer it does not delete; a walker is taken
    // down with Remove() on its map object or by destroying the root.
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<BaseMapObjectBehaviour>();
    engine::GameObject* child = engine::GameObject::Create("MapObject");
    child->SetParent(root);
    auto* mapObject = child->AddComponent<SanctuaryMapObjectBehaviour>();
    mapObject->baseMapObjectBehaviour = root->GetComponent<BaseMapObjectBehaviour>();
    auto* walker = child->AddComponent<Walker>();
    walker->mapObjectBehaviour = mapObject;
    return walker;
}

// Gives each test a reset client, a frame harness at a fixed time, a fresh grid and a manager that
// already reports the island as placed. Frames pass when a test steps the harness, so a test
// decides exactly when a walker may change state.
class SanctuaryWalkers : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset runs before the harness, the grid and the manager are made, so nothing left by
        // an earlier test mixes with them; TearDown resets again after the harness is gone.
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        harness->SetUnixTime(1'700'000'000);
        // A fixed seed makes the drawn idle times, directions and distances repeat from run to
        // run. Checks on the shortest and longest walk, or on the number of starts, rest on that.
        engine::Random::InitState(69);
        // The tests use the grid made here as walkable land and turn single tiles into Sea where
        // they need an obstacle.
        Grid::GenerateFromText(nullptr);
        engine::GameObject* holder = engine::GameObject::Create("SanctuaryMapObjectManager");
        manager = holder->AddComponent<SanctuaryMapObjectManager>();
        // Walkers leave Appear once this is true. It is set by hand because no island is loaded
        // here; a test that needs walkers to wait sets it back to false.
        manager->isMapObjectsPlaced = true;
    }
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
    }

    // A keeper from its configuration, placed on its start tile.
    OutmapLeoBehaviour* Keeper(const std::string& config) {
        // The record is handed over before InitState, so the start tile, border and speed are
        // known when the keeper enters Appear. A config without start_pos puts him on (0, 0).
        OutmapLeoBehaviour* keeper = MakeWalker<OutmapLeoBehaviour>("outmap_leo");
        keeper->info(OutmapLeoBehaviour::Info(engine::JSONNode::Parse(config)));
        keeper->InitState(OutmapLeoBehaviour::State::Appear, 0);
        return keeper;
    }

    // The extra text is pasted in just before the closing brace, so it must begin with a comma.
    // With start (-8, 0) and extra `, "speed": 0.3` the record ends in "start_pos": [-8,0],
    // "speed": 0.3}. The border starts at -40 and is 80 wide, so x and y run from -40 to 39.
    SanctuaryAnimalBehaviour* Animal(const std::string& name, Vector2Int start, const std::string& extra = "") {
        SanctuaryAnimalBehaviour* animal = MakeWalker<SanctuaryAnimalBehaviour>(name);
        const std::string config = R"({"available_tile_type": [1], "walk_border": [-40, -40, 80, 80], "start_pos": [)" +
                                   std::to_string(start.x) + "," + std::to_string(start.y) + "]" + extra + "}";
        // The record is set before InitState. For an animal InitState returns a task, which is
        // dropped here on purpose: these tests look at states and tiles and do not wait for the
        // figure.
        animal->info(SanctuaryAnimalBehaviour::Info(engine::JSONNode::Parse(config), name, 1.5f));
        (void)animal->InitState(SanctuaryAnimalBehaviour::State::Appear, 0);
        return animal;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    // Set in SetUp; tests use it to hold walkers in Appear and to read which animals occupy a
    // walking slot.
    SanctuaryMapObjectManager* manager = nullptr;
};

// A keeper with plenty of room and short pauses. The border covers -20 to 19 on both axes, and as
// no walk distances are given the defaults 1 and 5 apply.
constexpr const char* kOpenKeeper =
    R"({"available_tile_type": [1], "speed": 3, "start_pos": [0, 0], "walk_border": [-20, -20, 40, 40],
        "idle_time_min": 1, "idle_time_max": 2})";

// --- the band ---------------------------------------------------------------------------------------

struct BandCase {
    // Shown by SCOPED_TRACE, so a failure inside the loop names its row of the table.
    const char* what;
    // One step along a single axis, handed to the check as its dx and dy.
    Vector2Int direction;
    // Relative to the tested cell I.
    Vector2Int other;
    // The expected answer when another object's id lies on that one cell and nowhere else near.
    bool blocked;
};

// For I = (5, 5) walking right, the band is x 5 to 6 by y 4 to 6, six cells. Walking up turns it:
// x 4 to 6 by y 5 to 6. Each row of the table marks one cell inside or just outside that block.
TEST_F(SanctuaryWalkers, TheBandIsTheCellTheOneAheadAndTheirSidesButNotTheRowBeyond) {
    // The keeper stands at (0, 0); the band is tested at I = (5, 5).
    const std::vector<BandCase> cases = {
        {"the cell itself, walking right", {1, 0}, {0, 0}, true},
        {"beside the cell, walking right", {1, 0}, {0, 1}, true},
        {"the other side, walking right", {1, 0}, {0, -1}, true},
        {"the cell ahead, walking right", {1, 0}, {1, 0}, true},
        {"ahead and beside, walking right", {1, 0}, {1, -1}, true},
        {"two ahead is outside the band", {1, 0}, {2, 0}, false},
        {"two ahead and beside is outside too", {1, 0}, {2, 1}, false},
        {"behind the cell is outside", {1, 0}, {-1, 0}, false},
        {"walking up the sides are along x", {0, 1}, {1, 1}, true},
        {"walking up, beside along y is outside", {0, 1}, {0, 2}, false},
        {"walking left", {-1, 0}, {-1, 1}, true},
        {"walking left, the far row", {-1, 0}, {-2, 0}, false},
        {"walking down", {0, -1}, {-1, -1}, true},
    };
    OutmapLeoBehaviour* keeper = Keeper(kOpenKeeper);
    // Far enough from the keeper's own tile at (0, 0) that his own mark plays no part in the
    // table's answers.
    const Vector2Int cell{5, 5};
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Turns the row's offset into a grid cell: {1, -1} becomes (6, 4).
        const Vector2Int at{cell.x + c.other.x, cell.y + c.other.y};
        // 999 stands for some other object. It has to differ from the keeper's own map id, since
        // his own id does not block him.
        Grid::MarkSanctuaryMapId(at, {1, 1}, 999);
        EXPECT_EQ(keeper->HaveOtherObjectsNear(cell.x, cell.y, c.direction.x, c.direction.y), c.blocked);
        // The mark is taken away again so that the next row is judged by its own cell alone.
        Grid::RemoveSanctuaryMapId(at, {1, 1}, 999);
    }
    // Also shows that the loop left no mark behind; otherwise the checks below could be blocked
    // for the wrong reason.
    EXPECT_FALSE(keeper->HaveOtherObjectsNear(cell.x, cell.y, 1, 0)) << "nothing near";
    // Puts the keeper's id on the cell straight ahead, where a foreign id was shown to block.
    Grid::MarkSanctuaryMapId({6, 5}, {1, 1}, keeper->mapId());
    EXPECT_FALSE(keeper->HaveOtherObjectsNear(cell.x, cell.y, 1, 0)) << "its own id never blocks it";
    // (6, 6) is ahead and to the side, so the tile type is checked across the band and not just on
    // the line of the walk.
    Grid::GetSanctuaryTile(6, 6).tileType = Type::Sea;
    EXPECT_TRUE(keeper->HaveOtherObjectsNear(cell.x, cell.y, 1, 0)) << "a tile it may not walk on";
    Grid::GetSanctuaryTile(6, 6).tileType = Type::Land;
    // The border is -20 plus 40 columns, so the last one is 19. From 19 the cell ahead would be
    // 20, which lies outside and blocks although nothing stands there.
    EXPECT_TRUE(keeper->HaveOtherObjectsNear(19, 0, 1, 0)) << "the border's last column x_min + width - 1 is 19";
    // From 18 walking left the cells in question are 18 and 17, both inside, so being near the
    // edge does not block by itself.
    EXPECT_FALSE(keeper->HaveOtherObjectsNear(18, 0, -1, 0)) << "walking back inside the border";
}

// --- distances and guards ---------------------------------------------------------------------------

// Every walk's length in tiles, seen from the frames.
std::vector<int> WalkLengths(testsupport::FrameHarness& harness, SanctuaryWalkBehaviour& walker, int frames) {
    // Compares the phase before and after each frame: a change into Walk notes the tile, a change
    // out of it records the distance from there. A walk still under way after the last frame is
    // not recorded, and one already running at the call is measured from the tile seen after the
    // first frame.
    std::vector<int> lengths;
    Vector2Int start = walker.mapObject()->bottomIndexes();
    bool walking = false;
    for (int frame = 0; frame < frames; ++frame) {
        harness.Step();
        const bool now = walker.phase() == SanctuaryWalkBehaviour::Phase::Walk;
        if (now && !walking) {
            start = walker.mapObject()->bottomIndexes();
        } else if (!now && walking) {
            const Vector2Int end = walker.mapObject()->bottomIndexes();
            // Walks are straight, so one of the two terms is 0 and the sum is the number of tiles:
            // from (2, 3) to (2, -1) gives 0 + 4 = 4.
            lengths.push_back(std::abs(end.x - start.x) + std::abs(end.y - start.y));
        }
        walking = now;
    }
    return lengths;
}

TEST_F(SanctuaryWalkers, AKeeperWalksOneToFourTilesStraightAndStaysInsideItsBorder) {
    OutmapLeoBehaviour* keeper = Keeper(kOpenKeeper);
    // Each step allows one change of state: the first frame takes the keeper from Appear to Idle,
    // the second from Idle to Walk.
    harness->Step();
    EXPECT_EQ(keeper->state(), OutmapLeoBehaviour::State::Idle) << "the island is placed";
    harness->Step();
    EXPECT_EQ(keeper->state(), OutmapLeoBehaviour::State::Walk) << "the first idle frame already tries a walk";
    // At 32 frames a second this is 240 seconds.
    const std::vector<int> lengths = WalkLengths(*harness, *keeper, 32 * 240);
    // Enough walks must be seen before the shortest and longest say anything; with a handful, a
    // missing 1 or 4 could be chance.
    ASSERT_GE(lengths.size(), 40u);
    EXPECT_EQ(*std::min_element(lengths.begin(), lengths.end()), 1);
    // The upper bound is exclusive: bounds 1 and 5 give lengths 1, 2, 3 and 4.
    EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), 4) << "walk_distance_max 5 is never reached";
    const Vector2Int at = keeper->mapObject()->bottomIndexes();
    // The same half-open range as the border: -20 is inside, 20 is not. This looks at the tile
    // where he stands after the last frame.
    EXPECT_TRUE(at.x >= -20 && at.x < 20 && at.y >= -20 && at.y < 20);
}

// The keeper wants 4 tiles to the right, the single length that bounds 4 and 5 allow. Entering (1,
// 0) needs columns 1 and 2 free, which they are. Entering (2, 0) needs 2 and 3, and the rock on
// (3, 0) blocks it, so he stops on (1, 0).
TEST_F(SanctuaryWalkers, AStepHoldsBothTilesAndAWalkStopsOneTileBeforeAnother) {
    // A rock of another object three tiles to the right along the keeper's row.
    Grid::MarkSanctuaryMapId({3, 0}, {1, 1}, 999);
    // Sea on the tiles above, below and to the left leaves right as the one direction. These tiles
    // lie in column 0 or -1, outside the band of a step to the right.
    for (const Vector2Int blocked : {Vector2Int{0, 1}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
        Grid::GetSanctuaryTile(blocked).tileType = Type::Sea;
    }
    OutmapLeoBehaviour* keeper = Keeper(
        R"({"available_tile_type": [1], "speed": 1.5, "start_pos": [0, 0], "walk_border": [-20, -20, 40, 40],
            "idle_time_min": 100, "idle_time_max": 100, "walk_distance_min": 4, "walk_distance_max": 5})");
    // Two frames: one out of Appear, one to start the walk. The idle time of 100 seconds does not
    // delay this first walk, but it keeps a second one from starting during the five seconds
    // below.
    harness->Step(2);
    ASSERT_EQ(keeper->state(), OutmapLeoBehaviour::State::Walk) << "right is the only way";
    // Returns a copy of the tile's ids, so every call shows the grid as it is at that moment.
    const auto ids = [](Vector2Int at) { return Grid::GetSanctuaryTile(at).m_MapIds; };
    EXPECT_EQ(ids({0, 0}).size(), 1u);
    // Both tiles carry a mark during the step, so no other walker can take the target tile before
    // the keeper arrives.
    EXPECT_EQ(ids({1, 0}).size(), 1u) << "the tile entered is reserved at once";
    harness->StepSeconds(5);
    EXPECT_EQ(keeper->state(), OutmapLeoBehaviour::State::Idle);
    EXPECT_EQ(keeper->mapObject()->bottomIndexes(), (Vector2Int{1, 0}))
        << "it stops with a free tile between itself and the other object";
    EXPECT_TRUE(ids({0, 0}).empty()) << "the tile left is free again";
}

// A return takes the keeper down wherever he is: mid-step, the tile he was
// stepping into is freed with the one he stood on.
TEST_F(SanctuaryWalkers, AKeeperTakenDownMidStepLeavesNoMarkOnTheGrid) {
    for (const Vector2Int blocked : {Vector2Int{0, 1}, Vector2Int{0, -1}, Vector2Int{-1, 0}}) {
        Grid::GetSanctuaryTile(blocked).tileType = Type::Sea;
    }
    // The low speed keeps the first step unfinished after two frames, so the removal below falls
    // between two tiles.
    OutmapLeoBehaviour* keeper = Keeper(
        R"({"available_tile_type": [1], "speed": 0.5, "start_pos": [0, 0], "walk_border": [-20, -20, 40, 40],
            "idle_time_min": 100, "idle_time_max": 100, "walk_distance_min": 4, "walk_distance_max": 5})");
    harness->Step(2);
    ASSERT_EQ(keeper->state(), OutmapLeoBehaviour::State::Walk);
    const auto ids = [](Vector2Int at) { return Grid::GetSanctuaryTile(at).m_MapIds; };
    // Without a mark on the target tile the last check would pass for nothing.
    ASSERT_FALSE(ids({1, 0}).empty());
    // Removal has to clear two tiles here, the one he stood on and the one reserved for the step.
    // A mark left on either would block other walkers there with no object to be seen.
    keeper->mapObject()->Remove();
    harness->Step();
    EXPECT_TRUE(ids({0, 0}).empty());
    EXPECT_TRUE(ids({1, 0}).empty()) << "the tile he was stepping into";
}

// Each case takes away one thing a walk needs: the speed falls back to 0, the border to an empty
// rectangle, the tile types to none, and bounds 3 and 3 leave no length to draw because the upper
// one is exclusive. The keeper must still get from Appear to Idle and then stay on (0, 0).
TEST_F(SanctuaryWalkers, NoSpeedNoBandAndEqualDistanceBoundsLeaveTheWalkerIdleOnItsTile) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no speed", R"({"available_tile_type": [1], "walk_border": [-20, -20, 40, 40]})"},
        {"no border", R"({"available_tile_type": [1], "speed": 3})"},
        {"no tile types", R"({"speed": 3, "walk_border": [-20, -20, 40, 40]})"},
        {"equal distance bounds",
         R"({"available_tile_type": [1], "speed": 3, "walk_border": [-20, -20, 40, 40],
             "walk_distance_min": 3, "walk_distance_max": 3})"},
    };
    for (const auto& [what, config] : cases) {
        SCOPED_TRACE(what);
        OutmapLeoBehaviour* keeper = Keeper(config);
        harness->StepSeconds(30);
        EXPECT_EQ(keeper->state(), OutmapLeoBehaviour::State::Idle);
        EXPECT_EQ(keeper->mapObject()->bottomIndexes(), (Vector2Int{0, 0}));
        // Destroying the root takes the child and its walker along. The grid is then made anew and
        // a frame is run, so the next keeper finds (0, 0) unmarked.
        engine::Object::Destroy(&keeper->mapObject()->baseMapObjectBehaviour->gameObject());
        Grid::GenerateFromText(nullptr);
        harness->Step();
    }
}

TEST_F(SanctuaryWalkers, TheKeeperWaitsInAppearUntilTheIslandIsPlacedAndStopBaseEndsAWalk) {
    // Must be set before the first frame, or the keeper would leave Appear at once.
    manager->isMapObjectsPlaced = false;
    OutmapLeoBehaviour* keeper = Keeper(kOpenKeeper);
    harness->StepSeconds(3);
    EXPECT_EQ(keeper->state(), OutmapLeoBehaviour::State::Appear);
    manager->isMapObjectsPlaced = true;
    // Nothing is made up for the time spent waiting: it again takes one frame to Idle and one to
    // Walk.
    harness->Step(2);
    ASSERT_EQ(keeper->state(), OutmapLeoBehaviour::State::Walk);
    // Takes effect within the call; the state is checked with no frame in between.
    keeper->StopBase();
    EXPECT_EQ(keeper->state(), OutmapLeoBehaviour::State::Idle);
}

// --- the animals' shared limits -----------------------------------------------------------------------

struct WalkLog {
    // Times in seconds on the harness's clock, in rising order because they are added as the
    // frames pass.
    std::vector<double> starts;
    std::vector<double> ends;
    // The largest number of animals seen in Walk after any single frame.
    int mostAtOnce = 0;
};

// Looks at the animals once after each frame, so a time can be late by up to one frame, and the
// tests on spacing allow for that. An animal already walking at the call is logged as starting in
// the first frame watched.
WalkLog Watch(testsupport::FrameHarness& harness, const std::vector<SanctuaryAnimalBehaviour*>& animals,
              double seconds) {
    WalkLog log;
    std::vector<bool> walking(animals.size(), false);
    const int frames = static_cast<int>(seconds / harness.frameSeconds());
    for (int frame = 0; frame < frames; ++frame) {
        harness.Step();
        const double now = harness.frame() * harness.frameSeconds();
        int atOnce = 0;
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const bool is = animals[i]->state() == SanctuaryAnimalBehaviour::State::Walk;
            if (is && !walking[i]) {
                log.starts.push_back(now);
            } else if (!is && walking[i]) {
                log.ends.push_back(now);
            }
            // Remembers this frame's state per animal, so that a long walk yields one start and
            // one end.
            walking[i] = is;
            atOnce += is ? 1 : 0;
        }
        log.mostAtOnce = std::max(log.mostAtOnce, atOnce);
    }
    return log;
}

// This test sets no wildAnimalSettings of its own, so it checks the spacing that applies by
// default. Both limits are shared: the starts and ends of all six animals go into one log,
// whichever animal they belong to.
TEST_F(SanctuaryWalkers, AnimalWalksStartFiveSecondsApartAndNeverWithinTenSecondsOfAnEnd) {
    std::vector<SanctuaryAnimalBehaviour*> animals;
    for (int i = 0; i < 6; ++i) {
        // Columns -30, -20 and so on to 20, ten tiles apart, so the animals start well clear of
        // one another.
        animals.push_back(Animal("wildanimal_" + std::to_string(i), {-30 + 10 * i, 0}));
    }
    const WalkLog log = Watch(*harness, animals, 240);
    // Makes sure the loops below have something to compare; an empty log would pass them.
    ASSERT_GE(log.starts.size(), 10u);
    const double frame = harness->frameSeconds();
    for (std::size_t i = 1; i < log.starts.size(); ++i) {
        // One frame of slack for the sampling: at 32 frames a second the least gap accepted is 5 -
        // 0.03125 = 4.96875 seconds.
        EXPECT_GE(log.starts[i] - log.starts[i - 1], 5.0 - frame) << "start " << i;
    }
    for (const double start : log.starts) {
        for (const double end : log.ends) {
            // Every start is held against every end, and pairs where the start came first are
            // passed over. An end at 20 and a start at 27 would fail with 7 seconds between them;
            // a start at 31 is fine.
            EXPECT_FALSE(start > end && start - end < 10.0 - frame) << "a start " << start << " after an end " << end;
        }
    }
}

TEST_F(SanctuaryWalkers, AtMostTheWalkingLimitOfAnimalsWalkAtOnce) {
    // With both waiting times at 0 the number of slots is what holds walks back. Short pauses and
    // slow animals make the walks overlap, so the limit is really reached.
    SanctuaryMapObjectManager::wildAnimalSettings = SanctuaryAnimalBehaviour::Settings{
        .speed = 1, .idle_time_min = 0.5f, .idle_time_max = 1, .walk_start_time_min = 0, .walk_end_time_min = 0,
        .walk_distance_min = 3, .walk_distance_max = 5, .walking_limit = 5};
    std::vector<SanctuaryAnimalBehaviour*> animals;
    for (int i = 0; i < 9; ++i) {
        animals.push_back(Animal("wildanimal_" + std::to_string(i), {-32 + 8 * i, 0}, R"(, "speed": 0.3)"));
    }
    const WalkLog log = Watch(*harness, animals, 60);
    // Equality checks both sides: five do walk together, and none of the other four joins them.
    EXPECT_EQ(log.mostAtOnce, 5);
}

TEST_F(SanctuaryWalkers, AnAnimalLiftedWhileItWalksGivesItsSlotBack) {
    SanctuaryMapObjectManager::wildAnimalSettings = SanctuaryAnimalBehaviour::Settings{
        .speed = 1, .idle_time_min = 0.5f, .idle_time_max = 1, .walk_start_time_min = 0, .walk_end_time_min = 0,
        .walk_distance_min = 3, .walk_distance_max = 5, .walking_limit = 1};
    SanctuaryAnimalBehaviour* lifted = Animal("wildanimal_zebra", {-8, 0}, R"(, "speed": 0.3)");
    // Steps for at most ten seconds' worth of frames and stops at the first walking frame; the
    // check after the loop tells a start from a timeout.
    for (int frame = 0; frame < 32 * 10 && lifted->state() != SanctuaryAnimalBehaviour::State::Walk; ++frame) {
        harness->Step();
    }
    ASSERT_EQ(lifted->state(), SanctuaryAnimalBehaviour::State::Walk);
    ASSERT_EQ(manager->m_WalkingAnimals.size(), 1u);
    // The slot must come back within the call. If it stayed taken, a limit of 1 would keep every
    // other animal from walking.
    lifted->mapObject()->Remove();
    EXPECT_TRUE(manager->m_WalkingAnimals.empty());
    // The one slot is free for another animal.
    SanctuaryAnimalBehaviour* other = Animal("wildanimal_giraffe", {8, 0}, R"(, "speed": 0.3)");
    const WalkLog log = Watch(*harness, {other}, 10);
    EXPECT_FALSE(log.starts.empty());
}

// --- tutorials -------------------------------------------------------------------------------------------

using tutorialtests::HeldTutorial;

// The farm the client opens, whose tutorial engine and island objects run.
class SanctuaryWalkersOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    SanctuaryWalkersOnTheFarm() : OpenFarmFixture("sanctuary-walkers") {}
    void SetUp() override {
        OpenTheFarm();
        // A fatal failure inside OpenTheFarm returns from that helper alone, so it has to be asked
        // for here to stop the set-up.
        ASSERT_FALSE(HasFatalFailure());
        // Waits until the interface shows nothing and has nothing queued before the tests begin.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
        // Here the manager is the client's own, unlike in the fixture above, which makes one.
        island = SanctuaryMapObjectManager::Singleton();
        ASSERT_NE(island, nullptr);
        island->isMapObjectsPlaced = true;
        // Seeded after the farm is open, so the random draws made while opening do not shift the
        // walks under test.
        engine::Random::InitState(69);
    }
    SanctuaryMapObjectManager* island = nullptr;
};

TEST_F(SanctuaryWalkersOnTheFarm, NoWalkStartsWhileATutorialRunsAndOneUnderWayGoesOn) {
    // Speed 0.5 over 4 tiles makes a long walk, so it is still going on when the tutorial starts.
    OutmapLeoBehaviour* keeper = MakeWalker<OutmapLeoBehaviour>("outmap_leo");
    keeper->info(OutmapLeoBehaviour::Info(engine::JSONNode::Parse(
        R"({"available_tile_type": [1], "speed": 0.5, "start_pos": [0, 0], "walk_border": [-20, -20, 40, 40],
            "idle_time_min": 1, "idle_time_max": 2, "walk_distance_min": 4, "walk_distance_max": 5})")));
    keeper->InitState(OutmapLeoBehaviour::State::Appear, 0);
    SanctuaryAnimalBehaviour* animal = MakeWalker<SanctuaryAnimalBehaviour>("wildanimal_a");
    animal->info(SanctuaryAnimalBehaviour::Info(
        engine::JSONNode::Parse(R"({"available_tile_type": [1], "walk_border": [-40, -40, 80, 80], "start_pos": [-20, -20]})"),
        "wildanimal_a", 1.f));
    (void)animal->InitState(SanctuaryAnimalBehaviour::State::Appear, 0);
    ASSERT_TRUE(StepUntil([&] { return keeper->state() == OutmapLeoBehaviour::State::Walk; }, 10));
    // Shared with the held tutorial, which keeps running until the test sets the flag to true.
    auto done = std::make_shared<bool>(false);
    TutorialManager::StartTutorial(TutorialRoutine(HeldTutorial(done), "held"));
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }, 200));
    EXPECT_EQ(keeper->state(), OutmapLeoBehaviour::State::Walk) << "the walk under way goes on";
    int starts = 0;
    // Starts as true because the keeper is walking already; his walk going on is then not counted
    // as a start. What counts is a change from neither walking to one of them walking.
    bool walking = true;
    for (int frame = 0; frame < 32 * 60; ++frame) {
        harness->Step();
        const bool now = keeper->state() == OutmapLeoBehaviour::State::Walk ||
                         animal->state() == SanctuaryAnimalBehaviour::State::Walk;
        starts += now && !walking ? 1 : 0;
        walking = now;
    }
    EXPECT_EQ(starts, 0) << "a minute of idle periods, none of them a walk";
    // Shows that the keeper's walk came to its end during the minute, so idle periods did follow
    // it.
    EXPECT_FALSE(walking);
    // An entry in this set means a slot taken, not a walk in progress: one entry remains here
    // while neither walker moves. Do not read its size as the number of walking animals.
    EXPECT_EQ(island->m_WalkingAnimals.size(), 1u) << "the animal took its slot before it saw the tutorial";
    *done = true;
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::isTutorial(); }, 200));
    // Up to 30 seconds' worth of frames, far more than the keeper's longest pause of 2 seconds.
    EXPECT_TRUE(StepUntil([&] { return keeper->state() == OutmapLeoBehaviour::State::Walk; }, 32 * 30))
        << "walks again once it ends";
}

// --- the figures -----------------------------------------------------------------------------------------

// The world's skeletal figures: an animal and the keeper from the island's
// templates, with the skeletons, clips and pictures of the world's bundle.
TEST_F(SanctuaryWalkersOnTheFarm, AWalkersFigureIdlesOnceReadyAndWalkBSwitchesItToWalk) {
    for (const std::string name : {"wildanimal_giraffe", "outmap_leo"}) {
        SCOPED_TRACE(name);
        // The walker waits in Appear while its figure loads.
        island->isMapObjectsPlaced = false;
        // The common base type lets the checks in the second half run unchanged for the keeper and
        // the animal.
        SanctuaryWalkBehaviour* walker = nullptr;
        if (name == "outmap_leo") {
            // The shared record must be filled before PlaceLeoToMap, which takes no configuration
            // of its own.
            OutmapLeoBehaviour::infoData() = OutmapLeoBehaviour::Info(engine::JSONNode::Parse(
                R"({"available_tile_type": [1], "speed": 1, "start_pos": [20, 20], "walk_border": [-40, -40, 80, 80]})"));
            island->PlaceLeoToMap();
            // The call returns nothing to wait on here, so the test polls; the first half of the
            // condition guards the second while the keeper does not exist yet.
            ASSERT_TRUE(StepUntil([&] { return island->leo && island->leo->figureReady(); }));
            walker = island->leo.Get();
        } else {
            // The record is stored under the same name that Instantiate is given, and before that
            // call.
            SanctuaryAnimalBehaviour::infoDict()[name] = SanctuaryAnimalBehaviour::Info(
                engine::JSONNode::Parse(R"({"available_tile_type": [1], "walk_border": [-40, -40, 80, 80],
                                            "start_pos": [-20, -20], "speed": 1})"),
                name, 1.f);
            auto made = SanctuaryMapObjectBehaviour::Instantiate(name);
            ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }));
            SanctuaryMapObjectBehaviour* mapObject = made.Result()->Get();
            ASSERT_NE(mapObject, nullptr) << "the island's template is built";
            auto* animal = mapObject->gameObject().GetComponent<SanctuaryAnimalBehaviour>();
            ASSERT_NE(animal, nullptr);
            walker = animal;
            // The task is kept this time, because its completion is what the next lines check.
            engine::Task<void> ready = animal->InitState(SanctuaryAnimalBehaviour::State::Appear, 0);
            ASSERT_TRUE(StepUntil([&] { return ready.IsDone(); }));
            EXPECT_TRUE(animal->figureReady()) << "InitState completes once the figure is in";
        }
        BaseMapObjectBehaviour* base = walker->mapObject()->baseMapObjectBehaviour.Get();
        engine::SkeletonAnimation* skeleton = base->skeletonAnimation.Get();
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(skeleton->skeletonDataAsset(), nullptr) << "the world's skeleton under the name id";
        // Asserted, not just expected, since the following lines read through this pointer.
        ASSERT_NE(skeleton->GetCurrent(0), nullptr);
        EXPECT_EQ(skeleton->GetCurrent(0)->animation, "idle");
        EXPECT_TRUE(skeleton->GetCurrent(0)->loop);
        // The skeleton draws nothing on the map: its picture shows the figure.
        const auto* picture = skeleton->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sprite(), nullptr);
        EXPECT_FALSE(base->spriteRenderer->enabled()) << "the mask picture stays hidden";

        // Released only after the idle checks; earlier, a walk could already have replaced the
        // idle animation.
        island->isMapObjectsPlaced = true;
        ASSERT_TRUE(StepUntil([&] { return walker->phase() == SanctuaryWalkBehaviour::Phase::Walk; }, 32 * 30));
        // The phase is seen first and the animation may follow some frames later, hence a second,
        // short wait.
        ASSERT_TRUE(StepUntil([&] { return skeleton->GetCurrent(0)->animation == "walk"; }, 10))
            << "walkB puts the walk on the figure";
        walker->StopBase();
        ASSERT_TRUE(StepUntil([&] { return skeleton->GetCurrent(0)->animation == "idle"; }, 10))
            << "and its end the idle again";
    }
}

// --- configuration ------------------------------------------------------------------------------------

TEST_F(SanctuaryWalkers, RecordsKeepTheirDefaultsForMissingOrShortValues) {
    const OutmapLeoBehaviour::Info keeper(engine::JSONNode::Parse(
        R"({"available_tile_type": [1, 4], "start_pos": [3], "walk_border": [1, 2, 3],
            "shadow": {"shadow_name": "leo", "scale_x": 2}, "idle_time_max": 7})"));
    EXPECT_EQ(keeper.availableWalkTileTypes, (std::vector<Type>{Type::Land, Type::Shore}));
    EXPECT_EQ(keeper.speed, 0.f) << "a keeper without speed";
    EXPECT_EQ(keeper.startPosition, (Vector2Int{0, 0})) << "one number is no position";
    EXPECT_EQ(keeper.walkBorderRect, (engine::RectInt{0, 0, 0, 0})) << "three numbers are no border";
    EXPECT_EQ(keeper.name_id, "outmap_leo");
    EXPECT_EQ(keeper.shadowParam.shadow_name, "leo");
    EXPECT_EQ(keeper.shadowParam.scale_x, 2.f);
    // Each field falls back by itself: the given maximum of 7 does not touch the minimum, which
    // stays at 5.
    EXPECT_EQ(keeper.idle_time_min, 5.f);
    EXPECT_EQ(keeper.idle_time_max, 7.f);
    EXPECT_EQ(keeper.walk_distance_min, 1);
    EXPECT_EQ(keeper.walk_distance_max, 5);

    SanctuaryAnimalBehaviour::Info::ParseData(engine::JSONNode::Parse(R"({
        "wildanimal_a": {"camera_offset": [1, 2], "shield_pos": [0.5, 1.5], "place_local_pos_start": [0, 5, 9],
                         "balloons": [{"balloon_sprite": "b", "pos": [1, 2], "pos_end": [1, 2, 3]}]},
        "wildanimal_b": {"speed": 3, "camera_offset_start": [4, 4], "place_on_water_animation": true}})"));
    // A second call adds to the shared records instead of clearing them: wildanimal_a from the
    // first call is still there afterwards.
    SanctuaryAnimalBehaviour::Info::ParseData(engine::JSONNode::Parse(R"({"wildanimal_b": {"speed": 2}})"));
    const auto& infos = SanctuaryAnimalBehaviour::infoDict();
    ASSERT_EQ(infos.size(), 2u);
    const SanctuaryAnimalBehaviour::Info& a = infos.at("wildanimal_a");
    EXPECT_EQ(a.name_id, "wildanimal_a");
    EXPECT_EQ(a.speed, 1.f) << "the walk settings' speed";
    // The record has no camera_offset_start, so [1, 2] from camera_offset is used, with depth 0.
    EXPECT_EQ(a.cameraOffsetStart, (engine::Vector3{1, 2, 0})) << "the camera offset's value";
    // The third number given, 9, is dropped.
    EXPECT_EQ(a.placeToMapAnimationPositionStart, (engine::Vector3{0, 5, 0})) << "depth is always 0";
    EXPECT_EQ(a.placeToMapAnimationTimeStep1, 2.f);
    EXPECT_EQ(a.placeToMapAnimationStartDelay, 2.f);
    ASSERT_EQ(a.balloons.size(), 1u);
    // A balloon place needs three numbers, while a camera offset is content with two.
    EXPECT_EQ(a.balloons[0].balloonPosition, (engine::Vector3{0, 0, 0})) << "two numbers are no balloon place";
    EXPECT_EQ(a.balloons[0].balloonPositionEnd, (engine::Vector3{1, 2, 3}));
    const SanctuaryAnimalBehaviour::Info& b = infos.at("wildanimal_b");
    EXPECT_EQ(b.speed, 2.f) << "a later record replaces the earlier one whole";
    // The first record had this set to true and the second leaves it out, so the default shows
    // that the two are not merged.
    EXPECT_FALSE(b.isPlaceAnimationOnWater);
}

}  // namespace
