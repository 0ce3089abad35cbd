/*
 * Checks the farm's tile grid through its static interface: projection between tile indexes and
 * world points, generation from zones and settings, occupancy marks, footprint checks and the
 * searches for a free place. The grid, zone list and settings are class-level state, so the
 * fixture resets them around each of its tests. Zones and settings are read during Initialize, so
 * they must be assigned before it, and a change to either needs another Initialize. Search tests
 * pass predicates that record candidates, or fill a known square of tiles, so that the order of
 * the search becomes visible in the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/TerrainManager.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using TM = TerrainManager;

std::string Str(Vector2Int v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// A land zone given as the settings write it: [x, y, w, h] in server
// coordinates; the client footprint is (h, w).
GrassBehaviour::GrassCoords Zone(int x, int y, int w, int h) {
    // The corner stays in server coordinates; only the size is turned. Settings [0, 0, 3, 5] would
    // give size (5, 3), because client X follows server Y. The fixture's 32 x 32 zone is square,
    // so the swap makes no difference there.
    GrassBehaviour::GrassCoords zone;
    zone.pos = {x, y};
    zone.size = {h, w};
    return zone;
}

// The whole 32 x 32 square of server coordinates is one zone, so the
// client square -16..15 is playable and everything else is border.
class TerrainManagerTest : public ::testing::Test {
protected:
    // The reset comes first because an earlier test in the same process may have left a grid, an
    // offset or settings behind. The zone is assigned after the reset and before a test calls
    // Initialize, which decides from it which tiles are playable.
    void SetUp() override {
        NotInClient::QuietScope quiet;
        ClientReset::ResetAll();
        GrassBehaviour::GrassCoords::grassCoords = {Zone(0, 0, 32, 32)};
    }
    void TearDown() override {
        NotInClient::QuietScope quiet;
        ClientReset::ResetAll();
    }
};

// ---- projection ----

TEST_F(TerrainManagerTest, ProjectionAndItsInverseAgreeOnEveryRow) {
    TM::Initialize();
    struct Row {
        Vector2Int indexes;
        Vector3 world;
    };
    // The rows follow world = (x - y, (x + y) / 2 + 0.5, 48 + x + y). For (3, 5) that is (-2, 4.5,
    // 56). The list includes core corners and (100, 100), which lies far outside the core, since
    // projection does not depend on a tile being stored.
    const Row rows[] = {
        {{0, 0}, {0.f, 0.5f, 48.f}},        {{1, -1}, {2.f, 0.5f, 48.f}},   {{1, 0}, {1.f, 1.f, 49.f}},
        {{0, 1}, {-1.f, 1.f, 49.f}},        {{3, 5}, {-2.f, 4.5f, 56.f}},   {{-24, -24}, {0.f, -23.5f, 0.f}},
        {{23, 23}, {0.f, 23.5f, 94.f}},     {{-16, 15}, {-31.f, 0.f, 47.f}}, {{100, 100}, {0.f, 100.5f, 248.f}},
    };
    for (const Row& row : rows) {
        const Vector3 p = TM::GetPosition(row.indexes);
        EXPECT_FLOAT_EQ(p.x, row.world.x) << Str(row.indexes);
        EXPECT_FLOAT_EQ(p.y, row.world.y) << Str(row.indexes);
        EXPECT_FLOAT_EQ(p.z, row.world.z) << Str(row.indexes);
        // The inverse needs only world x and y; z depends on x + y and adds nothing to the answer.
        EXPECT_EQ(TM::GetIndexes(row.world.x, row.world.y), row.indexes) << Str(row.indexes);
        EXPECT_EQ(TM::GetTile(row.indexes).position, p) << Str(row.indexes);
    }
    // Every tile centre of the core converts back to its own indexes.
    for (int x = TM::borderMinX; x <= TM::borderMaxX; ++x) {
        for (int y = TM::borderMinY; y <= TM::borderMaxY; ++y) {
            // ASSERT rather than EXPECT: one wrong offset would fail on tile after tile, and the
            // first failure says enough.
            ASSERT_EQ(TM::GetIndexes(TM::GetTile(Vector2Int{x, y}).position), (Vector2Int{x, y}));
        }
    }
}

TEST_F(TerrainManagerTest, PointsBetweenCentresRoundHalvesToTheEvenNeighbour) {
    TM::Initialize();
    struct Row {
        Vector2 world;
        Vector2Int indexes;
    };
    // The unrounded indexes are (wx / 2 + wy - 0.5, wy - 0.5 - wx / 2). World (1, 0.5) gives (0.5,
    // -0.5), which rounds to (0, 0), while (3, 0.5) gives (1.5, -1.5), which rounds to (2, -2).
    // Rounding halves away from zero would change the first and the last row.
    const Row rows[] = {
        {{1.f, 0.5f}, {0, 0}},    // halfway between (0, 0) and (1, -1)
        {{3.f, 0.5f}, {2, -2}},   // halfway between (1, -1) and (2, -2)
        {{0.4f, 0.6f}, {0, 0}},   // inside the tile's diamond
        {{0.f, 1.2f}, {1, 1}},    // nearer (1, 1) than (0, 0)
        {{-1.f, 0.5f}, {0, 0}},   // halfway between (0, 0) and (-1, 1)
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TM::GetIndexes(row.world.x, row.world.y), row.indexes) << row.world.x << ", " << row.world.y;
    }
}

TEST_F(TerrainManagerTest, OffsetIsZeroUntilInitializeAndIslandRunsTheOtherWay) {
    // Must run before Initialize. With no offset, tile (0, 0) sits at y 24; Initialize moves the
    // grid down by 23.5, which gives the 0.5 of the projection test. This also relies on the
    // fixture's reset clearing an offset left by an earlier test.
    EXPECT_EQ(TM::GetPosition(Vector2Int{0, 0}), (Vector3{0.f, 24.f, 48.f}));
    TM::Initialize();
    struct Row {
        Vector2Int indexes;
        Vector3 world;
    };
    // On the island a step in X lowers world x and a step in Y raises it, the reverse of the farm
    // grid: (1, 0) is at -6.4 and (0, 1) at -4.4 around the origin's -5.4. World y and z still
    // grow by 0.5 and 1 per step.
    for (const Row& row : {Row{{0, 0}, {-5.4f, -205.3f, 50.f}}, Row{{1, 0}, {-6.4f, -204.8f, 51.f}},
                           Row{{0, 1}, {-4.4f, -204.8f, 51.f}}}) {
        const Vector3 p = TM::GetIslandTile(row.indexes).position;
        // Compared with a tolerance because values such as -205.3 have no exact float form, and
        // the sums that lead to them round.
        EXPECT_NEAR(p.x, row.world.x, 1e-4f) << Str(row.indexes);
        EXPECT_NEAR(p.y, row.world.y, 1e-4f) << Str(row.indexes);
        EXPECT_NEAR(p.z, row.world.z, 1e-4f) << Str(row.indexes);
    }
}

TEST_F(TerrainManagerTest, FootprintGeometry) {
    TM::Initialize();
    // Tiles are listed with X as the outer loop and Y as the inner one, starting at the bottom
    // corner.
    EXPECT_EQ(TM::GetUpperIndexes({0, 0}, {2, 3}),
              (std::vector<Vector2Int>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    // The last tile is bottom + size - 1 on each axis: (2 + 4 - 1, 3 + 2 - 1) = (5, 4). The right
    // corner takes only the X step and the left corner only the Y step.
    EXPECT_EQ(TM::GetBasementTopIndexes({2, 3}, {4, 2}), (Vector2Int{5, 4}));
    EXPECT_EQ(TM::GetBasementRightIndexes({2, 3}, {4, 2}), (Vector2Int{5, 3}));
    EXPECT_EQ(TM::GetBasementLeftIndexes({2, 3}, {4, 2}), (Vector2Int{2, 4}));
    // This is the world step from the bottom tile to the top tile, not to the outer edge. A 4 x 2
    // footprint moves by (3, 1) tiles, so x is 3 - 1 = 2 and y is (3 + 1) / 2 = 2. A 1 x 1
    // footprint therefore has no offset.
    EXPECT_EQ(TM::GetLocalTop({4.f, 2.f}), (Vector2{2.f, 2.f}));
    EXPECT_EQ(TM::GetOffsetTop(1, 1), (Vector2{0.f, 0.f}));
    EXPECT_EQ(TM::LayerOffset(TM::DECORATION_TILES_LAYER_ID), (Vector3{0.f, 0.f, 96.f}));
    // The centre of a footprint gives back its bottom corner.
    for (const auto& [bottom, size] : {std::pair{Vector2Int{2, 3}, Vector2Int{2, 2}},
                                       std::pair{Vector2Int{-5, 7}, Vector2Int{3, 1}},
                                       std::pair{Vector2Int{0, 0}, Vector2Int{4, 4}}}) {
        const Vector3 b = TM::GetPosition(bottom);
        const Vector2 top = TM::GetLocalTop({static_cast<float>(size.x), static_cast<float>(size.y)});
        // Half of the step to the top tile is the middle of the footprint. For bottom (2, 3) and
        // size (2, 2), the corner is at (-1, 3), the step is (0, 1) and the centre is (-1, 3.5).
        const Vector3 centre{b.x + top.x * 0.5f, b.y + top.y * 0.5f, 0.f};
        EXPECT_EQ(TM::GetBottomIndexesClamp(centre, {static_cast<float>(size.x), static_cast<float>(size.y)}), bottom)
            << Str(bottom);
    }
    // A count of one leaves no gap to divide by and answers zero. A count of five has four gaps:
    // the world step from (0, 0) to (4, 0) is (4, 2), and a quarter of it is (1, 0.5).
    EXPECT_EQ(TM::CalculateOffset({0, 0}, {4, 0}, 1), (Vector2{}));
    EXPECT_EQ(TM::CalculateOffset({0, 0}, {4, 0}, 5), (Vector2{1.f, 0.5f}));
}

// ---- generation ----

TEST_F(TerrainManagerTest, GenerationMakesCoreStripsRoadAndIsland) {
    // The visitors' values shape the road and the traders' values shape the island. They have to
    // be in MainManager::settings before Initialize generates the tiles.
    auto settings = std::make_shared<MainManager::Settings>();
    settings->visitors.area_x_min = 20;
    settings->visitors.area_x_max = 30;
    settings->visitors.appear_y = -3;
    settings->visitors.disappear_y = 2;
    settings->islandTraders.area_x_min = 0;
    settings->islandTraders.area_x_max = 5;
    settings->islandTraders.area_y_min = 0;
    settings->islandTraders.area_y_max = 5;
    MainManager::settings = settings;
    TM::Initialize();

    // Core: playable inside the zone, border outside.
    EXPECT_TRUE(TM::GetTile(0, 0).isBorder);  // (-24, -24)
    // Both ends of the zone are playable: server 0..31 becomes client -16..15. One step further,
    // at 16 or -17, is border.
    EXPECT_FALSE(TM::GetTile(Vector2Int{-16, -16}).isBorder);
    EXPECT_FALSE(TM::GetTile(Vector2Int{15, 15}).isBorder);
    EXPECT_TRUE(TM::GetTile(Vector2Int{16, 15}).isBorder);
    EXPECT_TRUE(TM::GetTile(Vector2Int{-17, 0}).isBorder);
    // Strips, as server rectangles widened by 8: the balloon strip's first
    // server tile (-8, 24) and its last (39, 71); the top-left strip's (-45, -53).
    for (const Vector2Int server : {Vector2Int{-8, 24}, Vector2Int{39, 71}, Vector2Int{-45, -53},
                                    Vector2Int{-78, -2}, Vector2Int{39, -7}}) {
        // Server to client swaps the axes and flips one of them. Server (-8, 24) becomes client
        // (8, 23), and (39, 71) becomes (55, -24).
        const Vector2Int client{server.y - 16, 15 - server.x};
        // Looks in the map itself, because GetTile also answers with a border tile where nothing
        // is stored and so could not show that a strip was generated.
        EXPECT_TRUE(TM::m_Tiles.contains(client)) << Str(server);
    }
    // Server (40, 72) is client (56, -25), one step past the last tile on both axes.
    EXPECT_FALSE(TM::m_Tiles.contains(Vector2Int{72 - 16, 15 - 40}));  // one past the balloon strip
    // The visitors' road: X 20..90, Y -3..2.
    for (const Vector2Int road : {Vector2Int{20, -3}, Vector2Int{30, 2}, Vector2Int{90, 0}}) {
        // Both appear_y and disappear_y belong to the road. In X it starts at area_x_min but runs
        // on to 90, well beyond area_x_max, so 91 is the first tile missing.
        EXPECT_TRUE(TM::m_Tiles.contains(road)) << Str(road);
    }
    EXPECT_FALSE(TM::m_Tiles.contains(Vector2Int{91, 0}));
    EXPECT_FALSE(TM::m_Tiles.contains(Vector2Int{60, 3}));
    // Island: -1..8 x 0..12, border outside the traders' area.
    EXPECT_EQ(TM::m_TilesIsland.size(), 10u * 13u);
    // The upper bound of the traders' area is exclusive: with 0..5, tile X 4 is open and X 5 is
    // already border.
    EXPECT_FALSE(TM::GetIslandTile(Vector2Int{0, 0}).isBorder);
    EXPECT_TRUE(TM::GetIslandTile(Vector2Int{5, 0}).isBorder);
    EXPECT_TRUE(TM::GetIslandTile(Vector2Int{-1, 0}).isBorder);
    // Made on demand: outside the island area it is border.
    EXPECT_FALSE(TM::m_TilesIsland.contains(Vector2Int{-2, 0}));
    EXPECT_TRUE(TM::GetIslandTile(Vector2Int{-2, 0}).isBorder);
}

TEST_F(TerrainManagerTest, RoadTheSettingsStretchOffTheGridIsRefusedAndLogged) {
    std::vector<std::string> lines;
    // The sink gets a view, so the text is copied into an owned string. It also holds a reference
    // to the local list, which must outlive it.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto settings = std::make_shared<MainManager::Settings>();
    settings->visitors.area_x_min = 20;
    settings->visitors.area_x_max = 30;
    // From -2000000000 to 2000000000 there are 4000000001 rows, more than a 32-bit int can count.
    // The difference of the two ends does not fit an int either, and a loop over the rows would
    // not finish in useful time.
    settings->visitors.appear_y = -2000000000;
    settings->visitors.disappear_y = 2000000000;
    // An empty road (appear after disappear) for the count to compare with.
    auto noRoad = std::make_shared<MainManager::Settings>();
    noRoad->visitors.appear_y = 1;
    noRoad->visitors.disappear_y = 0;
    MainManager::settings = noRoad;
    TM::Initialize();
    // Size of core and strips alone. The second Initialize starts from a new grid, so equal sizes
    // mean that not a single road tile was added, not even a partial road.
    const std::size_t withoutRoad = TM::m_Tiles.size();
    MainManager::settings = settings;
    TM::Initialize();
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and the sink
    // would keep a reference to a destroyed list.
    engine::Log::SetSink(nullptr);
    EXPECT_FALSE(TM::m_Tiles.contains(Vector2Int{60, 0}));
    EXPECT_EQ(TM::m_Tiles.size(), withoutRoad);
    // One line for both runs: the empty road is legal and stays silent, and the refused road is
    // reported once rather than per row.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("visitors' road"), std::string::npos);
}

// ---- occupancy ----

TEST_F(TerrainManagerTest, MarkingKeepsOneEntryAndRemovalNeverMakesTiles) {
    TM::Initialize();
    // Marking the same id twice must leave one entry, or a single removal would leave the tile
    // occupied. Tile (1, 1) lies in both footprints and keeps its two ids in the order they were
    // marked.
    TM::MarkMapId({0, 0}, {2, 2}, 10001);
    TM::MarkMapId({0, 0}, {2, 2}, 10001);
    TM::MarkMapId({1, 1}, {1, 1}, 10002);
    EXPECT_EQ(TM::GetTile(Vector2Int{1, 1}).m_MapIds, (std::vector<std::uint64_t>{10001, 10002}));
    EXPECT_EQ(TM::GetTile(Vector2Int{0, 1}).m_MapIds, (std::vector<std::uint64_t>{10001}));
    // Removing an id that is not on the tiles changes nothing; 10001 is still counted afterwards.
    TM::RemoveMapId({0, 0}, {2, 2}, 999);
    EXPECT_EQ(TM::GetTile(Vector2Int{0, 0}).MapObjectsCount(), 1);
    TM::RemoveMapId({0, 0}, {2, 2}, 10001);
    EXPECT_TRUE(TM::GetTile(Vector2Int{0, 0}).IsEmpty());
    EXPECT_EQ(TM::GetTile(Vector2Int{1, 1}).m_MapIds, (std::vector<std::uint64_t>{10002}));

    // Tile (200, 200) is inside the index limit but not stored. Removing an id and setting or
    // clearing a decoration there must leave the map as it is; only MarkMapId may add the tile,
    // which the last count shows.
    const std::size_t before = TM::m_Tiles.size();
    TM::RemoveMapId({200, 200}, {2, 2}, 1);
    TM::MarkDecorationId({200, 200}, {2, 2}, 5);
    TM::ClearDecorationId({200, 200}, {2, 2});
    EXPECT_EQ(TM::m_Tiles.size(), before);
    TM::MarkMapId({200, 200}, {1, 1}, 7);
    EXPECT_EQ(TM::m_Tiles.size(), before + 1);

    // A decoration tile is kept apart from the occupant list, so an object can still be placed on
    // top of it. Size (1, 2) covers (3, 3) and (3, 4).
    TM::MarkDecorationId({3, 3}, {1, 2}, 10009);
    EXPECT_TRUE(TM::GetTile(Vector2Int{3, 4}).hasDecorationTile());
    EXPECT_TRUE(TM::GetTile(Vector2Int{3, 4}).IsEmpty());  // a decoration tile is no occupant
    TM::ClearDecorationId({3, 3}, {1, 2});
    EXPECT_FALSE(TM::GetTile(Vector2Int{3, 3}).hasDecorationTile());
}

TEST_F(TerrainManagerTest, FootprintsOutsideTheGridAreLoggedAndSkipped) {
    TM::Initialize();
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const std::size_t before = TM::m_Tiles.size();
    struct Row {
        Vector2Int bottom;
        Vector2Int size;
    };
    // Empty and negative sides, a side one over the maximum, a footprint whose second tile passes
    // the index limit, and values at the ends of int where bottom + size would overflow. The
    // lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Row rows[] = {
        {{0, 0}, {0, 1}},                    {{0, 0}, {-3, 2}},
        {{0, 0}, {TM::kMaxFootprintSide + 1, 1}},
        {{TM::kIndexLimit, 0}, {2, 1}},      {{2147483647, 2147483647}, {1, 1}},
        {{-2147483647 - 1, 0}, {1, 1}},      {{0, 0}, {2147483647, 2147483647}},
    };
    // Each row must be refused by the checks as well as by the marks: a check that looped over no
    // tiles for an empty footprint would call it free.
    for (const Row& row : rows) {
        TM::MarkMapId(row.bottom, row.size, 42);
        TM::MarkIslandMapId(row.bottom, row.size, 42);
        EXPECT_FALSE(TM::IsEmpty(row.bottom, row.size)) << Str(row.bottom) << Str(row.size);
        EXPECT_FALSE(TM::IsEmpty_ForBorder(row.bottom, row.size)) << Str(row.bottom) << Str(row.size);
        EXPECT_FALSE(TM::IsEmptyOrOwn_Island(row.bottom, row.size, 42, false)) << Str(row.bottom);
        EXPECT_FALSE(TM::IsEmpty_ForFences(row.bottom, row.size, "fence")) << Str(row.bottom);
        EXPECT_TRUE(TM::GetUpperIndexes(row.bottom, row.size).empty());
    }
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(TM::m_Tiles.size(), before);
    // Seven rows with two marking calls each give 14 lines. The checks and GetUpperIndexes refuse
    // the same footprints without logging.
    EXPECT_EQ(lines.size(), 2 * std::size(rows));
    // A lookup beyond the limit answers a border tile that is never stored.
    EXPECT_TRUE(TM::GetTile(Vector2Int{5000, 0}).isBorder);
    EXPECT_EQ(TM::m_Tiles.size(), before);
    // Converting 1e30 to int directly is undefined, so the value is clamped first. It lands one
    // past the limit, not on it, so the result is still recognised as outside the grid.
    EXPECT_EQ(TM::GetIndexes(1e30f, 0.f).x, TM::kIndexLimit + 1);
}

TEST(TerrainManagerScene, SingletonIsTheSceneComponentAndTheGridOutlivesIt) {
    NotInClient::QuietScope quiet;
    // This test does not use the fixture, so it does its own reset before and after; otherwise the
    // mark below would reach the next test.
    ClientReset::ResetAll();
    {
        // The inner block ends the scene while the test goes on. Singleton follows the component
        // and is null until one is added, whereas the tiles are static and are read again after
        // the block.
        testsupport::FrameHarness harness;
        EXPECT_EQ(TM::Singleton(), nullptr);
        auto* grid = engine::GameObject::Create("Terrain")->AddComponent<TerrainManager>();
        EXPECT_EQ(TM::Singleton(), grid);
        TM::Initialize();
        TM::MarkMapId({0, 0}, {1, 1}, 5);
    }
    // Class-level: a scene's end leaves the grid and its occupants.
    EXPECT_TRUE(TM::GetTile(Vector2Int{0, 0}).HasMapId(5));
    ClientReset::ResetAll();
}

TEST(TileEntity, OccupantListsAndSharing) {
    TileEntity a({}, {0, 0}, false);
    TileEntity b({}, {1, 0}, false);
    a.AddMapId(1);
    a.AddMapId(2);
    a.AddMapId(1);
    EXPECT_EQ(a.m_MapIds, (std::vector<std::uint64_t>{1, 2}));
    // Two tiles share an id only if it is in both lists; an empty list shares none. The optional
    // number is how many shared ids are needed: with {1, 2} and {2} one is met and two is not, and
    // after b gains 1 two is met, whatever the order of the ids.
    EXPECT_FALSE(a.HasMapId(b));
    b.AddMapId(2);
    EXPECT_TRUE(a.HasMapId(b));
    EXPECT_FALSE(a.HasMapId(b, 2));
    b.AddMapId(1);
    EXPECT_TRUE(a.HasMapId(b, 2));
    // Removing an id the tile does not hold is allowed and leaves the list alone.
    a.RemoveMapId(7);
    a.RemoveMapId(1);
    EXPECT_EQ(a.m_MapIds, (std::vector<std::uint64_t>{2}));
    a.ClearMapIds();
    EXPECT_TRUE(a.IsEmpty());
    // Ids that resolve to no placed object are skipped by the tag and name queries.
    EXPECT_EQ(b.GetTagsCount({"Grass", "Hurdle"}), 0);
    EXPECT_EQ(b.GetNameIdCount("fence"), 0);
    EXPECT_EQ(b.GetMapObject("Grass"), nullptr);
}

// ---- checks ----

// Fixture layout after Initialize (playable -16..15):
//   (0, 0)..(1, 1): object 10001; (5, 5): objects 10002 and 10003;
//   (8, 0): decoration tile 10010; (0, 11): object 10030;
//   island (1, 1): island 251.
void MarkScene() {
    // Builds a new grid, so it drops earlier marks, and it reads the settings, so a test that
    // needs a traders' area must assign them before calling this.
    TM::Initialize();
    // The ids are bare numbers with no placed object behind them. The fence checks cannot find a
    // fence name for them, so a fence end on such a tile is refused.
    TM::MarkMapId({0, 0}, {2, 2}, 10001);
    TM::MarkMapId({5, 5}, {1, 1}, 10002);
    TM::MarkMapId({5, 5}, {1, 1}, 10003);
    TM::MarkDecorationId({8, 0}, {1, 1}, 10010);
    TM::MarkMapId({0, 11}, {1, 1}, 10030);
    TM::MarkIslandMapId({1, 1}, {1, 1}, 251);
}

TEST_F(TerrainManagerTest, EveryFootprintCheck) {
    auto settings = std::make_shared<MainManager::Settings>();
    settings->islandTraders.area_x_min = 0;
    settings->islandTraders.area_x_max = 5;
    settings->islandTraders.area_y_min = 0;
    settings->islandTraders.area_y_max = 5;
    MainManager::settings = settings;
    MarkScene();
    using Check = bool (*)(Vector2Int, Vector2Int);
    struct Row {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. They bring
        // checks with extra arguments, such as an own id or a fence name, to one signature.
        Check check;
        Vector2Int bottom;
        Vector2Int size;
        bool expected;
    };
    // The rows run in order on one scene, and some mark tiles first. Worked cases: "touches
    // border" covers X 14..16, and 16 is border; "island off traders' area" covers X 4..5, and 5
    // is border. The footprint (5, 4) x (1, 3) has occupants in its middle: a new fence accepts
    // it, a moved fence does not.
    const Row rows[] = {
        {"free", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty(b, s); }, {2, 0}, {3, 3}, true},
        {"occupied", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty(b, s); }, {1, 1}, {2, 2}, false},
        {"touches border", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty(b, s); }, {14, 0}, {3, 1}, false},
        {"corner of playable", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty(b, s); }, {-16, -16}, {1, 1}, true},
        {"own", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn(b, s, 10001); }, {1, 1}, {2, 2}, true},
        {"other's", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn(b, s, 10002); }, {1, 1}, {2, 2}, false},
        {"own on border", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn(b, s, 10001); }, {15, 0}, {2, 1}, false},
        {"walker on border", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForBorder(b, s); }, {16, 0}, {3, 3}, true},
        {"walker in playable", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForBorder(b, s); }, {15, 0}, {2, 1}, false},
        {"walker own on border",
         [](Vector2Int b, Vector2Int s) {
             // This mark stays on the grid, and the next row depends on it: walker 217 is refused
             // at (20, 0) because 215 stands there. Moving or removing this row would change that
             // result.
             TM::MarkMapId({20, 0}, {1, 1}, 215);
             return TM::IsEmptyOrOwn_ForBorder(b, s, 215, false);
         },
         {20, 0}, {1, 2}, true},
        {"walker meets another",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForBorder(b, s, 217, false); }, {20, 0}, {1, 1}, false},
        {"from grass, other occupant", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyFromGrass(b, s); }, {5, 5}, {1, 1}, true},
        {"from grass on border", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyFromGrass(b, s); }, {16, 0}, {1, 1}, false},
        {"decoration tile free", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForDecorationTile(b, s); }, {9, 0}, {1, 1}, true},
        {"decoration tile taken", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForDecorationTile(b, s); }, {7, 0}, {2, 1}, false},
        {"decoration tile own",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForDecorationTile(b, s, 10010); }, {7, 0}, {2, 1}, true},
        {"decoration tile other's",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForDecorationTile(b, s, 10011); }, {8, 0}, {1, 1}, false},
        {"decoration tile on border",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForDecorationTile(b, s, 10010); }, {16, 0}, {1, 1}, false},
        {"island free", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_Island(b, s, 252, false); }, {2, 2}, {2, 2}, true},
        {"island other's", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_Island(b, s, 252, false); }, {1, 1}, {1, 1}, false},
        {"island own", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_Island(b, s, 251, false); }, {0, 0}, {2, 2}, true},
        {"island off traders' area", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_Island(b, s, 251, false); }, {4, 0}, {2, 1}, false},
        {"island made on demand", [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_Island(b, s, 251, false); }, {-2, 0}, {1, 1}, false},
        // Fences look at the two ends only.
        {"fence run, ends free", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForFences(b, s, "fence_wood"); }, {4, 4}, {1, 3}, true},
        {"fence run over middle object", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForFences(b, s, "fence_wood"); }, {5, 4}, {1, 3}, true},
        {"fence on one object", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForFences(b, s, "fence_wood"); }, {5, 5}, {1, 1}, false},
        {"fence end on other kind", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForFences(b, s, "fence_wood"); }, {5, 3}, {1, 3}, false},
        {"fence end on border", [](Vector2Int b, Vector2Int s) { return TM::IsEmpty_ForFences(b, s, "fence_wood"); }, {15, 0}, {2, 1}, false},
        {"moved fence's end on an unknown object",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForFences(b, s, "fence_wood", 10001); }, {0, 0}, {1, 1}, false},
        {"moved fence, middle own",
         [](Vector2Int b, Vector2Int s) {
             // Marks three tiles and then frees both ends, leaving the moved fence's own id only
             // on the middle tile (3, 13). The ends are therefore empty, and the row tests the
             // middle alone.
             TM::MarkMapId({3, 12}, {1, 3}, 10040);
             TM::RemoveMapId({3, 12}, {1, 1}, 10040);
             TM::RemoveMapId({3, 14}, {1, 1}, 10040);
             return TM::IsEmptyOrOwn_ForFences(b, s, "fence_wood", 10040);
         },
         {3, 12}, {1, 3}, true},
        {"moved fence, middle shared",
         [](Vector2Int b, Vector2Int s) {
             TM::MarkMapId({6, 12}, {1, 3}, 10050);
             TM::RemoveMapId({6, 12}, {1, 1}, 10050);
             TM::RemoveMapId({6, 14}, {1, 1}, 10050);
             // Same setup as the row above, but a second id joins the fence on its middle tile.
             // Holding the own id is not enough there; it must be the only one.
             TM::MarkMapId({6, 13}, {1, 1}, 10051);
             return TM::IsEmptyOrOwn_ForFences(b, s, "fence_wood", 10050);
         },
         {6, 12}, {1, 3}, false},
        {"moved fence, middle is another object",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForFences(b, s, "fence_wood", 10060); }, {5, 4}, {1, 3}, false},
        {"moved fence, end on border",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForFences(b, s, "fence_wood", 10020); }, {14, 3}, {3, 1}, false},
        {"moved fence, end on other kind",
         [](Vector2Int b, Vector2Int s) { return TM::IsEmptyOrOwn_ForFences(b, s, "fence_wood", 10020); }, {0, 11}, {1, 2}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.check(row.bottom, row.size), row.expected) << row.what;
    }
}

// ---- searches ----

// Marks the playable square -6..6 full except the given tiles.
void FillAround(const std::set<std::pair<int, int>>& freeTiles) {
    // Initialize gives a fresh grid, so marks from the previous call are gone and tiles occupied
    // then can be free now. The tiles beyond the filled square stay free up to the edge of the
    // playable area at -16 and 15.
    TM::Initialize();
    for (int x = -6; x <= 6; ++x) {
        for (int y = -6; y <= 6; ++y) {
            if (!freeTiles.contains({x, y})) {
                TM::MarkMapId({x, y}, {1, 1}, 9000);
            }
        }
    }
}

TEST_F(TerrainManagerTest, NearOrMaxTriesSidesThenRingsOutward) {
    struct Row {
        std::set<std::pair<int, int>> freeTiles;
        Vector2Int expected;
    };
    // Start (0, 0), size (1, 1).
    const Row rows[] = {
        {{{-1, 0}, {1, 0}}, {1, 0}},     // (x + w, y) first, though (x - w, y) is free too
        {{{-1, 0}, {0, -1}}, {-1, 0}},   // then (x - w, y)
        {{{0, 1}, {0, -1}}, {0, 1}},     // then (x, y + h)
        {{{0, -1}}, {0, -1}},            // then (x, y - h)
        {{{-1, 1}, {1, -1}}, {1, -1}},   // ring 0: the right column before the left
        {{{1, 1}, {1, -1}}, {1, 1}},     // the column from the top down
        {{{-1, -1}}, {-1, -1}},
        {{{-2, 2}, {0, 2}}, {-2, 2}},    // ring 1: the left column before the top row
        {{{0, 2}, {0, -2}}, {0, 2}},     // the top row before the bottom row
        {{}, {7, 7}},                    // ring 6 is the first past the filled square
    };
    for (const Row& row : rows) {
        FillAround(row.freeTiles);
        EXPECT_EQ(TM::FindEmptyNearOrMax({0, 0}, {1, 1}), row.expected) << Str(row.expected);
    }
    // Nothing playable at all: the untested fallback.
    GrassBehaviour::GrassCoords::grassCoords.clear();
    // Needed again because the zones are read at generation. Without a zone every tile is border
    // and no candidate can pass.
    TM::Initialize();
    // The fallback is start + size, (3 + 2, 4 + 3). It is returned without a check, so a caller
    // can receive a place that is not free.
    EXPECT_EQ(TM::FindEmptyNearOrMax({3, 4}, {2, 3}), (Vector2Int{5, 7}));
}

TEST_F(TerrainManagerTest, EightPointRingOrder) {
    const std::vector<Vector2Int> order = {{0, 2}, {2, 0}, {2, 2}, {0, -2}, {-2, 0}, {-2, -2}, {2, -2}, {-2, 2}};
    for (std::size_t free = 0; free < order.size(); ++free) {
        // Everything near is taken but the candidates from `free` on.
        std::set<std::pair<int, int>> freeTiles;
        // Candidates before `free` are taken and the rest are free, so the answer must be
        // order[free]. Over the eight runs this proves that each candidate comes before all the
        // later ones.
        for (std::size_t k = free; k < order.size(); ++k) {
            freeTiles.insert({order[k].x, order[k].y});
        }
        FillAround(freeTiles);
        Vector2Int indexes{0, 0};
        EXPECT_TRUE(TM::FindEmptyCircular(indexes, {1, 1}, 2));
        EXPECT_EQ(indexes, order[free]) << free;
    }
    FillAround({});
    // The start is an in-out argument: it is overwritten on success and must keep its value when
    // no candidate is free.
    Vector2Int unchanged{0, 0};
    EXPECT_FALSE(TM::FindEmptyCircular(unchanged, {1, 1}, 2));
    EXPECT_EQ(unchanged, (Vector2Int{0, 0}));
    // The outer form: a free start is the answer; else the nearest ring.
    FillAround({{0, 0}, {0, 1}});
    EXPECT_EQ(TM::FindEmptyCircular(Vector2Int{0, 0}, {1, 1}), (Vector2Int{0, 0}));
    FillAround({{1, 0}, {-1, 0}});
    // Of the free tiles (1, 0) and (-1, 0) at distance 1 the first in the ring order wins.
    EXPECT_EQ(TM::FindEmptyCircular(Vector2Int{0, 0}, {1, 1}), (Vector2Int{1, 0}));
    FillAround({});
    // Distances 1 to 6 are filled. Distance 7 is the first free ring, and its first candidate is
    // (0, +d).
    EXPECT_EQ(TM::FindEmptyCircular(Vector2Int{0, 0}, {1, 1}), (Vector2Int{0, 7}));
}

TEST_F(TerrainManagerTest, FullRingVisitsEachTileOfTheSquareRingOnce) {
    const auto visits = [](Vector2Int start, int d) {
        std::vector<Vector2Int> seen;
        Vector2Int indexes = start;
        // The predicate refuses each tile, so the search walks the whole ring and the list shows
        // its full order.
        const bool found = TM::FindEmptyCircularExtra(indexes, {1, 1}, d, [&](Vector2Int c, Vector2Int) {
            seen.push_back(c);
            return false;
        });
        EXPECT_FALSE(found);
        EXPECT_EQ(indexes, start);
        return seen;
    };
    // The four side middles come first, then the four corners, then the tiles between them. At
    // distance 1 there are none between, which leaves 8; at distance 2 there are 8 more, 16 in
    // all.
    EXPECT_EQ(visits({0, 0}, 1),
              (std::vector<Vector2Int>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}));
    EXPECT_EQ(visits({3, 4}, 2),
              (std::vector<Vector2Int>{{3, 6}, {5, 4}, {3, 2}, {1, 4}, {5, 6}, {5, 2}, {1, 2}, {1, 6},
                                       {4, 6}, {5, 3}, {2, 2}, {1, 5}, {5, 5}, {4, 2}, {1, 3}, {2, 6}}));
    EXPECT_TRUE(visits({0, 0}, 0).empty());
    for (int d : {3, 7}) {
        const std::vector<Vector2Int> seen = visits({0, 0}, d);
        std::set<std::pair<int, int>> unique;
        for (const Vector2Int& c : seen) {
            // The larger of the two coordinate distances is d exactly on the square ring. A ring
            // has (2d + 1)² - (2d - 1)² = 8d tiles: for d = 3, 49 - 25 = 24.
            EXPECT_EQ(std::max(std::abs(c.x), std::abs(c.y)), d);
            unique.insert({c.x, c.y});
        }
        EXPECT_EQ(unique.size(), static_cast<std::size_t>(8 * d));
    }
    // The outer form tests the start first, then rings outwards.
    TM::Initialize();
    const auto isEmpty = [](Vector2Int b, Vector2Int s) { return TM::IsEmpty(b, s); };
    EXPECT_EQ(TM::FindEmptyCircularExtra(Vector2Int{0, 0}, {1, 1}, isEmpty), (Vector2Int{0, 0}));
    FillAround({{-1, 1}, {1, -1}, {-3, 3}});
    // Both free tiles at distance 1 are corners, and (1, -1) is visited before (-1, 1). The free
    // tile at distance 3 is not reached.
    EXPECT_EQ(TM::FindEmptyCircularExtra(Vector2Int{0, 0}, {1, 1}, isEmpty), (Vector2Int{1, -1}));
}

TEST_F(TerrainManagerTest, FieldSearchTriesBlocksLargestFirstAndRetriesEarlierSpots) {
    std::vector<std::pair<Vector2Int, Vector2Int>> calls;
    // Records corner and block size and refuses, so the search runs through all its passes. It
    // never looks at tiles, so no grid is needed yet.
    const auto record = [&](Vector2Int c, Vector2Int s) {
        calls.emplace_back(c, s);
        return false;
    };
    Vector2Int indexes{0, 0};
    // Distance 0 has no ring and so no spot to try; the predicate is not called.
    EXPECT_FALSE(TM::FindEmptyPlaceForFieldCircular(indexes, {2, 2}, 0, record));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(TM::FindEmptyPlaceForFieldCircular(indexes, {2, 2}, 1, record));
    // Each of the five passes adds eight spots to the list and then tests the whole list, so pass
    // n makes 8n calls. The passes begin at calls 0, 8, 24, 48 and 80, and the total is 120.
    ASSERT_EQ(calls.size(), 8u + 16u + 24u + 32u + 40u);
    // The first pass: one 6 x 6 block beside each side of the ring.
    const std::vector<Vector2Int> firstPass = {{-4, -7}, {-3, -7}, {1, -4}, {1, -3}, {-7, -4}, {-7, -3}, {-4, 1}, {-3, 1}};
    for (std::size_t i = 0; i < firstPass.size(); ++i) {
        EXPECT_EQ(calls[i].first, firstPass[i]) << i;
        EXPECT_EQ(calls[i].second, (Vector2Int{6, 6})) << i;
    }
    // Each later pass walks the whole list again with its own block.
    struct Pass {
        std::size_t begin;
        Vector2Int block;
    };
    // For a 2 x 2 object the blocks are 3 x 3, 3 x 2, 3 x 1, 2 x 1 and 1 x 1 objects in size. Each
    // pass starts again at the first pass's first spot, so a place too small for a large block
    // gets another chance with a smaller one.
    for (const Pass pass : {Pass{8, {6, 4}}, Pass{24, {6, 2}}, Pass{48, {4, 2}}, Pass{80, {2, 2}}}) {
        EXPECT_EQ(calls[pass.begin].first, firstPass[0]) << pass.begin;
        EXPECT_EQ(calls[pass.begin].second, pass.block) << pass.begin;
    }
    // Integer division: a 1 x 1 object's blocks are 2 x 2, 2 x 2, 2 x 0, 2 x 0, 0 x 0.
    calls.clear();
    TM::FindEmptyPlaceForFieldCircular(indexes, {1, 1}, 1, record);
    // The same multiples rounded down to even: three becomes 2, two stays 2 and one becomes 0. The
    // first two blocks therefore come out equal, and the last ones have an empty side.
    EXPECT_EQ(calls[0].second, (Vector2Int{2, 2}));
    EXPECT_EQ(calls[8].second, (Vector2Int{2, 2}));
    EXPECT_EQ(calls[24].second, (Vector2Int{2, 0}));
    EXPECT_EQ(calls[80].second, (Vector2Int{0, 0}));

    // Found: the centre of the block; the outer form answers centre - size.
    const auto only = [](Vector2Int want, Vector2Int wantSize) {
        // Accepts exactly one corner and block size, which selects the call that succeeds. The
        // values are captured by copy, since the returned lambda outlives the parameters.
        return [=](Vector2Int c, Vector2Int s) { return c == want && s == wantSize; };
    };
    Vector2Int centre{0, 0};
    EXPECT_TRUE(TM::FindEmptyPlaceForFieldCircular(centre, {2, 2}, 1, only({1, -3}, {6, 6})));
    // Corner plus half the block: (1 + 3, -3 + 3) = (4, 0). The outer form then takes off the
    // object's size: (4 - 2, 0 - 2) = (2, -2).
    EXPECT_EQ(centre, (Vector2Int{4, 0}));
    EXPECT_EQ(TM::FindEmptyPlaceForFieldCircular(Vector2Int{0, 0}, {2, 2}, only({1, -3}, {6, 6})), (Vector2Int{2, -2}));
    // A smaller block on a larger block's spot, with its own centre.
    EXPECT_EQ(TM::FindEmptyPlaceForFieldCircular(Vector2Int{0, 0}, {2, 2}, only({-4, -7}, {4, 2})),
              (Vector2Int{-4 + 2 - 2, -7 + 1 - 2}));
    // A zero-sized block is no place: the real check refuses it.
    TM::Initialize();
    // This refusal matters to the field search: for a 1 x 1 object it offers blocks such as 2 x 0,
    // which would otherwise count as free because they contain no occupied tile.
    EXPECT_FALSE(TM::IsEmpty({0, 0}, {2, 0}));
    // Nothing found at any distance: the start comes back.
    EXPECT_EQ(TM::FindEmptyPlaceForFieldCircular(Vector2Int{3, 3}, {2, 2},
                                                 [](Vector2Int, Vector2Int) { return false; }),
              (Vector2Int{3, 3}));
}

TEST_F(TerrainManagerTest, LinearScansRowsOfTheServerSquare) {
    struct Row {
        Vector2Int start;
        std::vector<Vector2Int> firstTested;
        std::size_t tested;
    };
    // Only the first row begins at the start's X; later rows begin at -16, and the scan ends at
    // (15, 15). From (0, 0) that is 16 + 32 * 15 = 496 tiles. A start left of the square is not
    // moved in: from (-20, 15) the scan covers X -20..15, which is 36. A start above the last row
    // tests nothing.
    const Row rows[] = {
        {{0, 0}, {{0, 0}, {1, 0}}, 16 + 32 * 15},
        {{20, 0}, {{-16, 1}, {-15, 1}}, 32 * 15},   // the first row is skipped entirely
        {{14, 15}, {{14, 15}, {15, 15}}, 2},
        {{-20, 15}, {{-20, 15}, {-19, 15}}, 36},
        {{0, 16}, {}, 0},
    };
    for (const Row& row : rows) {
        std::vector<Vector2Int> told;
        std::vector<Vector2Int> tested;
        Vector2Int indexes = row.start;
        const bool found = TM::FindEmptyLinear(
            indexes, {1, 1},
            [&](Vector2Int c, Vector2Int) {
                // Told before tested.
                EXPECT_EQ(told.size(), tested.size() + 1);
                tested.push_back(c);
                return false;
            },
            [&](Vector2Int c) { told.push_back(c); });
        EXPECT_FALSE(found) << Str(row.start);
        EXPECT_EQ(indexes, row.start);
        ASSERT_EQ(tested.size(), row.tested) << Str(row.start);
        for (std::size_t i = 0; i < row.firstTested.size(); ++i) {
            EXPECT_EQ(tested[i], row.firstTested[i]) << Str(row.start);
        }
        if (!tested.empty()) {
            EXPECT_EQ(tested.back(), (Vector2Int{15, 15}));
        }
    }
    TM::Initialize();
    // Fills the whole playable row Y 0, so no 2 x 2 footprint fits there. The scan goes on to row
    // 1 and starts at its left end, X -16, not at the start's X 5. The second callback may be
    // null.
    TM::MarkMapId({-16, 0}, {32, 1}, 1);
    Vector2Int indexes{5, 0};
    EXPECT_TRUE(TM::FindEmptyLinear(indexes, {2, 2}, [](Vector2Int b, Vector2Int s) { return TM::IsEmpty(b, s); },
                                    nullptr));
    EXPECT_EQ(indexes, (Vector2Int{-16, 1}));
}

}  // namespace
