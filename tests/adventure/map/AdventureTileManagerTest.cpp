/*
 * Checks how an adventure map's ground is laid out over frames and what the static queries of
 * AdventureTileManager then answer about it. Most cases share one fixture, which builds the
 * manager, its ground layer and the tile records, turns a short list of entries into map JSON and
 * steps frames until the set-up task ends. The queries take no manager argument and work on the
 * one in the scene, so state is reset on both sides of a case. Parameterised suites cover tables
 * of names, offsets and cell counts; the last tests ask the same questions with no manager in the
 * scene.
 */
#include <gtest/gtest.h>

#include "src/services/MissingContent.h"

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

namespace {

using Adventures::AdventureBundleManager;
using Adventures::AdventureTileManager;
using engine::Vector3;
using engine::Vector3Int;
using TilePosition = ::AdventureAssetDataScriptable::TilePosition;

// The adventure scene's ground as the start-up finds it: the tile manager
// with its ground layer below it, the loading screen, and tile records for
// the names the cases use (a name's side is its record's piece + 1).
class AdventureGround : public ::testing::Test {
protected:
    // The reset comes first because the managers and the tile records are reached through statics,
    // so leftovers of an earlier test would answer this one's queries. The layer is attached after
    // the manager, so the manager cannot pick it up while it is being added.
    void SetUp() override {
        ClientReset::ResetAll();
        std::map<std::string, AdventureBundleManager::TilesData> records;
        // The number is the side as the walkability and drop cases speak of it: 2 bottom, 4 left,
        // 5 centre, 6 right, 7 an upper edge, 8 top. A new name used by a case needs a row here,
        // unless the case is about a name without a record.
        for (const auto& [name, side] : std::map<std::string, int>{{"grass", 5},
                                                                   {"grass2", 5},
                                                                   {"water", 5},
                                                                   {"water_pond", 5},
                                                                   {"water_edge", 7},
                                                                   {"edge_grass_bottom", 2},
                                                                   {"edge_grass_left", 4},
                                                                   {"edge_grass_top", 8},
                                                                   {"edge_grass_center", 5},
                                                                   {"slope_grass_top", 8},
                                                                   {"slope_edge_grass_top", 8},
                                                                   {"slope_edge_grass_right", 6}}) {
            AdventureBundleManager::TilesData record;
            record.id = name;
            record.name = name;
            record.atlas_name = "adventure_tiles";
            // The enum counts from 0 and the sides from 1, so "edge_grass_bottom" with side 2 is
            // stored as piece 1.
            record.tilePosition = static_cast<TilePosition>(side - 1);
            records[name] = record;
        }
        AdventureBundleManager::tilesDataDict = records;
        engine::GameObject* root = engine::GameObject::Create("AdventureTileManager");
        manager = root->AddComponent<AdventureTileManager>();
        engine::GameObject* layer = root->CreateChild("Ground");
        layer->AddComponent<engine::Tilemap>();
        layer->AddComponent<engine::TilemapRenderer>();
        screen = engine::GameObject::Create("LoadingScreen")->AddComponent<Adventures::AdventureLoadingScreen>();
    }
    void TearDown() override {
        // Sinks set by the tests capture local vectors by reference, and those are gone by now.
        // The sink is dropped before the reset so that a line logged while resetting cannot reach
        // them.
        engine::Log::SetSink({});
        ClientReset::ResetAll();
    }

    // A map node with one "ground" entry per (name, cells).
    static engine::JSONNode Map(const std::vector<std::pair<std::string, std::vector<Vector3Int>>>& entries) {
        // Builds the JSON as text in the order given, keeping repeated cells, since the order of
        // entries decides who owns a shared cell. One "grass" entry with cell (1, 0, 0) becomes
        // {"ground": [{"type": "grass", "coords": [[1,0,0]]}]}. Names go in unescaped, so they
        // must hold no quotes or backslashes; an empty list gives an empty "ground" array.
        std::string text = R"({"ground": [)";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            text += (i ? "," : "") + std::string(R"({"type": ")") + entries[i].first + R"(", "coords": [)";
            for (std::size_t k = 0; k < entries[i].second.size(); ++k) {
                const Vector3Int& c = entries[i].second[k];
                text += (k ? "," : "") + std::string("[") + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
                        std::to_string(c.z) + "]";
            }
            text += "]}";
        }
        return engine::JSONNode::Parse(text + "]}");
    }
    // Cells along x from the origin: Row(3) is (0,0,0), (1,0,0), (2,0,0). No cell repeats, so the
    // count equals the number of cells to be set.
    static std::vector<Vector3Int> Row(int count) {
        std::vector<Vector3Int> cells;
        for (int i = 0; i < count; ++i) {
            cells.push_back({i, 0, 0});
        }
        return cells;
    }
    // Runs the set-up to its end (it spans frames).
    void Setup(const engine::JSONNode& map) {
        engine::Task<void> setup = AdventureTileManager::SetupTiles(map);
        // The cap turns a set-up that never finishes into a failed assertion instead of a hang. A
        // fatal assertion leaves just this helper, so the calling test still runs on after it.
        for (int i = 0; i < 10000 && !setup.IsDone(); ++i) {
            harness.Step();
        }
        ASSERT_TRUE(setup.IsDone());
    }
    // Looked up through the manager on each call and dereferenced unchecked, so it needs the child
    // layer that the fixture makes.
    engine::Tilemap& Layer() { return *manager->GroundTilemap(); }
    // How many of the cells show their entry's tile (not the sea's).
    int CellsSet(const std::vector<Vector3Int>& cells) {
        int n = 0;
        for (const Vector3Int& c : cells) {
            // Compares with the "grass" tile itself, so the count is meaningful just for maps
            // whose entries are all "grass". It relies on GetTile handing out the same tile for
            // the same name each time.
            n += Layer().GetTile(c) == AdventureBundleManager::GetTile("grass") ? 1 : 0;
        }
        return n;
    }

    testsupport::FrameHarness harness;
    // Both pointers are borrowed from the game objects made in SetUp; the fixture never deletes
    // them.
    AdventureTileManager* manager = nullptr;
    Adventures::AdventureLoadingScreen* screen = nullptr;
};

// The loading bar is raised at the cell numbered total / 4 and, if not that
// one, total / 2; cells are set 24 in the first frame and 25 in each after.
struct CheckpointCase {
    const char* name;
    int cells;
    // Frames stepped after the call that starts the set-up. 0 means the work done inside that
    // call, which is the first frame's share.
    int frames;
    float checkpoint;
    int cellsSet;
};

// GoogleTest finds this overload by the argument's type and prints the case's name; without it a
// parameter is shown as raw bytes.
void PrintTo(const CheckpointCase& c, std::ostream* out) { *out << c.name; }

class GroundCheckpoints : public AdventureGround, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(GroundCheckpoints, RaiseTheBarAtAQuarterAndAtHalfOfTheCells) {
    const CheckpointCase& c = GetParam();
    const std::vector<Vector3Int> cells = Row(c.cells);
    // The task is held here rather than run through Setup, because the case looks at the ground
    // while the set-up may be part way through.
    engine::Task<void> setup = AdventureTileManager::SetupTiles(Map({{"grass", cells}}));
    harness.Step(c.frames);
    EXPECT_FLOAT_EQ(screen->Checkpoint(), c.checkpoint);
    EXPECT_EQ(CellsSet(cells), c.cellsSet);
    // The set-up has to be finished in the same frame that sets the last cell, and not before.
    EXPECT_EQ(setup.IsDone(), c.cellsSet == c.cells);
}

// The quarter mark puts the bar at 0.325 and the half mark at 0.35. With 100 cells the marks are
// cells 25 and 50. The first frame sets 24 and the second brings it to 49, yet each already shows
// the next mark, because the bar is raised before the frame is given up. Three more frames bring
// 74, 99 and 100, hence 4 steps for the whole map. With one cell both divisions give 0, so the bar
// stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundCheckpoints,
    ::testing::Values(CheckpointCase{"OneCellRaisesNone", 1, 0, 0.0f, 1},
                      // 3 / 4 is 0: no quarter mark; 3 / 2 is 1: half at the first cell.
                      CheckpointCase{"ThreeCellsRaiseHalfAtTheFirst", 3, 0, 0.35f, 3},
                      CheckpointCase{"FourCells", 4, 0, 0.35f, 4},
                      // Cell 25 is the quarter; the frame ends before it is set.
                      CheckpointCase{"HundredCellsFirstFrame", 100, 0, 0.325f, 24},
                      CheckpointCase{"HundredCellsSecondFrame", 100, 1, 0.35f, 49},
                      CheckpointCase{"HundredCellsDone", 100, 4, 0.35f, 100}));

TEST_F(AdventureGround, ACellListedTwiceBelongsToTheLaterEntryButCountsForEachWalkableOne) {
    Setup(Map({{"grass", {{0, 0, 0}, {1, 0, 0}}}, {"grass2", {{0, 0, 0}}}, {"water_pond", {{1, 0, 0}}}}));
    // The centres are taken from the manager rather than written out, so the checks do not depend
    // on how the grid is placed in the world.
    const Vector3 c00 = AdventureTileManager::GetTileCenterIndex({0, 0, 0});
    const Vector3 c10 = AdventureTileManager::GetTileCenterIndex({1, 0, 0});
    EXPECT_EQ(Layer().GetTile({0, 0, 0}), AdventureBundleManager::GetTile("grass2"));
    EXPECT_EQ(AdventureTileManager::GetTileTypeFromWorldPos(c00), "grass2");
    EXPECT_EQ(AdventureTileManager::GetTileTypeFromWorldPos(c10), "water_pond");
    EXPECT_FALSE(AdventureTileManager::IsTileAtPointWalkable(c10));
    // grass lists both cells, grass2 the first again; the pond is not walkable.
    const std::vector<Vector3> fogable = AdventureTileManager::GetAllFogableSubtiles();
    // Four quarters for each listing of a walkable entry: two cells of grass and one of grass2
    // make 3 * 4 = 12, and the pond adds none. A cell's quarters come in the order left, right,
    // top, bottom, and cells follow the order of the map.
    ASSERT_EQ(fogable.size(), 12u);
    EXPECT_EQ(fogable[0], (c00 + Vector3{-0.5f, 0, 0}));
    EXPECT_EQ(fogable[1], (c00 + Vector3{0.5f, 0, 0}));
    EXPECT_EQ(fogable[2], (c00 + Vector3{0, 0.25f, 0}));
    EXPECT_EQ(fogable[3], (c00 + Vector3{0, -0.25f, 0}));
    // The second cell of grass is still listed although the pond has taken it over and the cell
    // itself is not walkable: the list follows the entries, not the final owner of a cell.
    EXPECT_EQ(fogable[4], (c10 + Vector3{-0.5f, 0, 0}));
    // The first quarter of grass2 equals element 0, so repeated cells are not merged. Code that
    // uses this list has to expect duplicates.
    EXPECT_EQ(fogable[8], (c00 + Vector3{-0.5f, 0, 0}));
}

struct WalkCase {
    const char* type;
    bool walkable;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.type; }

class GroundWalkability : public AdventureGround, public ::testing::WithParamInterface<WalkCase> {};

// Walkability is asked by cell and by a world point. The point lies off the centre, so it also
// checks that a position inside the diamond is brought back to its cell.
TEST_P(GroundWalkability, FollowsTheTileNameAndItsSide) {
    const WalkCase& c = GetParam();
    Setup(Map({{c.type, {{2, 3, 0}}}}));
    const Vector3 at = AdventureTileManager::GetTileCenterIndex({2, 3, 0});
    EXPECT_EQ(AdventureTileManager::IsTileWalkable({2, 3, 0}), c.walkable);
    EXPECT_EQ(AdventureTileManager::IsTileAtPointWalkable(at + Vector3{0.4f, 0.1f, 0}), c.walkable);
    // Any entry is ground, even one named water; a cell without one is sea.
    EXPECT_FALSE(AdventureTileManager::IsTileWater({2, 3, 0}));
    // The neighbour (2, 4) has no entry. It is filled by the sea and must be neither ground nor
    // walkable.
    EXPECT_TRUE(AdventureTileManager::IsTileWater({2, 4, 0}));
    EXPECT_FALSE(AdventureTileManager::IsTileWalkable({2, 4, 0}));
    // The name is kept as the map wrote it, for entries that cannot be walked on and for a name
    // with no tile record too.
    EXPECT_EQ(AdventureTileManager::GetTileTypeFromWorldPos(at), c.type);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundWalkability,
                         ::testing::Values(WalkCase{"grass", true}, WalkCase{"water_pond", false},
                                           // An edge without water or slope whatever its side.
                                           WalkCase{"edge_grass_bottom", true},
                                           // A slope without edge, even on a top side.
                                           WalkCase{"slope_grass_top", false},
                                           WalkCase{"slope_edge_grass_top", true},
                                           WalkCase{"slope_edge_grass_right", false},
                                           // Water on an upper edge counts as walkable.
                                           WalkCase{"water_edge", true},
                                           // Not in the tile data: side 0.
                                           WalkCase{"slope_edge_unknown", false}));

// Quarters of the cell centred at c: the diamond's sides rise by 1 (by 0.5 on
// a timed island), so c + (0.3, 0.2) is in the right quarter here.
struct SubtileCase {
    const char* name;
    Vector3 offset;
    Vector3 subtile;
};

void PrintTo(const SubtileCase& c, std::ostream* out) { *out << c.name; }

class GroundSubtiles : public AdventureGround, public ::testing::WithParamInterface<SubtileCase> {};

// No main manager exists in these cases, and the quarters then get the campaign slope of 1. A
// point is in the top quarter when it is strictly above both lines through the centre, and on a
// line the side quarter wins. So (0.25, 0.25) is right and (-0.25, 0.25) is left, while the centre
// itself falls to the bottom.
TEST_P(GroundSubtiles, APointFallsInTheQuarterAroundIt) {
    const SubtileCase& c = GetParam();
    Setup(Map({{"grass", {{4, -2, 0}}}}));
    const Vector3 center = AdventureTileManager::GetTileCenterIndex({4, -2, 0});
    const Vector3 got = AdventureTileManager::GetSubtile(center + c.offset);
    // Keys are compared instead of raw vectors, because the centre plus an offset may differ from
    // the returned sub-tile by a rounding error.
    EXPECT_EQ(AdventureTileManager::SubtileKey::Of(got), AdventureTileManager::SubtileKey::Of(center + c.subtile))
        << got.x << "," << got.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundSubtiles,
                         ::testing::Values(SubtileCase{"Left", {-0.3f, 0.1f, 0}, {-0.5f, 0, 0}},
                                           SubtileCase{"Right", {0.3f, -0.1f, 0}, {0.5f, 0, 0}},
                                           SubtileCase{"Top", {0.05f, 0.3f, 0}, {0, 0.25f, 0}},
                                           SubtileCase{"Bottom", {-0.05f, -0.3f, 0}, {0, -0.25f, 0}},
                                           SubtileCase{"SteepOffsetIsRightOnACampaignIsland", {0.3f, 0.2f, 0},
                                                       {0.5f, 0, 0}},
                                           // The centre and the lines between quarters belong below.
                                           SubtileCase{"CentreIsBottom", {0, 0, 0}, {0, -0.25f, 0}},
                                           SubtileCase{"RisingLineIsRight", {0.25f, 0.25f, 0}, {0.5f, 0, 0}},
                                           SubtileCase{"FallingLineIsLeft", {-0.25f, 0.25f, 0}, {-0.5f, 0, 0}}));

// On a timed island the quarters' sides rise by 0.5: c + (0.3, 0.2) is in the
// top quarter there, in the right one on a campaign island.
struct TimedCase {
    const char* name;
    bool timed;
    Vector3 offset;
    Vector3 subtile;
};

void PrintTo(const TimedCase& c, std::ostream* out) { *out << c.name; }

class GroundTimedSubtiles : public AdventureGround, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(GroundTimedSubtiles, TheIslandsKindSetsTheQuartersSlope) {
    const TimedCase& c = GetParam();
    auto* main = engine::GameObject::Create("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
    // The island's kind is set before the set-up and the query, so both see the same slope.
    main->isLimitedAdventure = c.timed;
    Setup(Map({{"grass", {{0, 0, 0}}}}));
    const Vector3 center = AdventureTileManager::GetTileCenterIndex({0, 0, 0});
    const Vector3 got = AdventureTileManager::GetSubtile(center + c.offset);
    EXPECT_EQ(AdventureTileManager::SubtileKey::Of(got), AdventureTileManager::SubtileKey::Of(center + c.subtile))
        << got.x << "," << got.y;
}

// The side line's height at a point is |x| times the slope. For (0.3, 0.2) that is 0.3 on a
// campaign island, above 0.2, so the point is right; on a timed one it is 0.15, below 0.2, so the
// point is top. For (-0.4, 0.1) the timed line is at 0.2, still above 0.1, and the point stays
// left.
INSTANTIATE_TEST_SUITE_P(Cases, GroundTimedSubtiles,
                         ::testing::Values(TimedCase{"CampaignRight", false, {0.3f, 0.2f, 0}, {0.5f, 0, 0}},
                                           TimedCase{"TimedTop", true, {0.3f, 0.2f, 0}, {0, 0.25f, 0}},
                                           TimedCase{"TimedLeftStaysLeft", true, {-0.4f, 0.1f, 0}, {-0.5f, 0, 0}},
                                           TimedCase{"TimedBottom", true, {0.3f, -0.2f, 0}, {0, -0.25f, 0}},
                                           TimedCase{"CampaignShallowBelowIsRight", false, {0.3f, -0.2f, 0},
                                                     {0.5f, 0, 0}}));

TEST(AdventureSubtileKey, SnapsNearPointsAndBothZerosToOneKey) {
    using Key = AdventureTileManager::SubtileKey;
    // Both zeros compare equal as floats but differ in their bits. A key or a hash built from the
    // bits would file one sub-tile under two entries, so the keys and the hashes both have to
    // agree.
    EXPECT_EQ(Key::Of({-0.0f, -0.0f, -0.0f}), Key::Of({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(AdventureTileManager::SubtileKeyHash{}(Key::Of({-0.0f, 0.25f, 0})),
              AdventureTileManager::SubtileKeyHash{}(Key::Of({0.0f, 0.25f, 0})));
    EXPECT_EQ(Key::Of({0.1f + 0.2f, 0.25f, 0}), Key::Of({0.3f, 0.25f, 0}));
    // Snapping must absorb an error of 1e-4 even a thousand units from the origin, and still keep
    // apart centres that are 0.25 from each other, the smallest distance checked below.
    EXPECT_EQ(Key::Of({1000.5f, -250.25f, 0}), Key::Of({1000.5f + 1e-4f, -250.25f - 1e-4f, 0}));
    // Neighbouring sub-tile centres stay apart.
    EXPECT_NE(Key::Of({0.5f, 0, 0}), Key::Of({0, 0, 0}));
    EXPECT_NE(Key::Of({0, 0.25f, 0}), Key::Of({0, 0, 0}));
    EXPECT_NE(Key::Of({0, 0, 1}), Key::Of({0, 0, 0}));
    // Numbers no sub-tile has are held, never undefined.
    EXPECT_EQ(Key::Of({std::nanf(""), INFINITY, -INFINITY}).x, 0);
    // Stores under one zero and looks up under the other, so key equality and hash are tried
    // together in the container that uses them.
    AdventureTileManager::SubtileIndex<int> index;
    index[Key::Of({-0.0f, 0.5f, 0})] = 7;
    EXPECT_EQ(index.count(Key::Of({0.0f, 0.5f, 0})), 1u);
}

// Over which diagonal neighbours the ground drops from a sub-tile of an edge
// cell, by the edge's side.
struct DropCase {
    const char* name;
    const char* type;
    Vector3 subtile;  // from the cell's centre
    std::vector<Vector3> drops;  // from the sub-tile
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class GroundDrops : public AdventureGround, public ::testing::WithParamInterface<DropCase> {};

// Steps from a sub-tile to its diagonal neighbours, then the quarters' offsets from the cell's
// centre. A step may stay inside the cell: kLeft + kDR is (0, -0.25), which is kBottom.
constexpr Vector3 kDL{-0.5f, -0.25f, 0};
constexpr Vector3 kDR{0.5f, -0.25f, 0};
constexpr Vector3 kUL{-0.5f, 0.25f, 0};
constexpr Vector3 kUR{0.5f, 0.25f, 0};
constexpr Vector3 kLeft{-0.5f, 0, 0};
constexpr Vector3 kRight{0.5f, 0, 0};
constexpr Vector3 kTop{0, 0.25f, 0};
constexpr Vector3 kBottom{0, -0.25f, 0};

TEST_P(GroundDrops, FollowTheEdgesSide) {
    const DropCase& c = GetParam();
    Setup(Map({{c.type, {{1, 1, 0}}}, {"grass", {{2, 1, 0}}}}));
    // The query takes the centre of a sub-tile, so the quarter's offset is added to the cell's
    // centre first.
    const Vector3 s = AdventureTileManager::GetTileCenterIndex({1, 1, 0}) + c.subtile;
    const std::vector<Vector3> drops = AdventureTileManager::GetZLevelNeighborDrops(s);
    ASSERT_EQ(drops.size(), c.drops.size());
    // Compared index by index, so the order of the neighbours is checked as well as their number:
    // the left one comes before the right one, and the lower before the upper.
    for (std::size_t i = 0; i < drops.size(); ++i) {
        const Vector3 want = s + c.drops[i];
        EXPECT_FLOAT_EQ(drops[i].x, want.x) << i;
        EXPECT_FLOAT_EQ(drops[i].y, want.y) << i;
        EXPECT_FLOAT_EQ(drops[i].z, 0.0f) << i;
    }
}

// A neighbour counts as a drop when the step leaves the cell over the edge's side. On a bottom
// edge the left quarter drops down-left alone, since down-right leads to the cell's own bottom
// quarter. Its top quarter has none, as both downward steps end in the left and right quarters of
// the same cell. On a left edge the top quarter drops up-left but not up-right, which leaves over
// the other side.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundDrops,
    ::testing::Values(DropCase{"BottomEdgeBottomQuarterDropsBothWays", "edge_grass_bottom", kBottom, {kDL, kDR}},
                      DropCase{"BottomEdgeTopQuarterNone", "edge_grass_bottom", kTop, {}},
                      DropCase{"BottomEdgeLeftQuarter", "edge_grass_bottom", kLeft, {kDL}},
                      DropCase{"LeftEdgeLeftQuarter", "edge_grass_left", kLeft, {kDL, kUL}},
                      DropCase{"LeftEdgeTopQuarter", "edge_grass_left", kTop, {kUL}},
                      DropCase{"LeftEdgeRightQuarterNone", "edge_grass_left", kRight, {}},
                      DropCase{"TopEdgeTopQuarter", "edge_grass_top", kTop, {kUL, kUR}},
                      DropCase{"TopEdgeBottomQuarterNone", "edge_grass_top", kBottom, {}},
                      DropCase{"CentreEdgeNone", "edge_grass_center", kBottom, {}},
                      DropCase{"NotAnEdgeNone", "grass", kBottom, {}}));

TEST_F(AdventureGround, TheFencesAreEmptiedAtEverySetUp) {
    Setup(Map({{"edge_grass_bottom", {{1, 1, 0}}}}));
    EXPECT_EQ(manager->zLevelFences.size(), 1u);
    // The same cell is set up again as plain grass. A fence left from the first map would still
    // report drops here, which the query on the bottom quarter would show.
    Setup(Map({{"grass", {{1, 1, 0}}}}));
    EXPECT_TRUE(manager->zLevelFences.empty());
    const Vector3 s = AdventureTileManager::GetTileCenterIndex({1, 1, 0}) + kBottom;
    EXPECT_TRUE(AdventureTileManager::GetZLevelNeighborDrops(s).empty());
}

TEST_F(AdventureGround, TheSeaCoversWhatTheCameraCanShowAroundTheIslandAndStops) {
    // The bounds the start-up keeps for a ground whose cell centres span
    // x -10..30 and y -5..15 (twice the span, centred on it).
    auto* main = engine::GameObject::Create("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
    // Width and height are full sizes and the last two numbers are the centre, so these bounds run
    // over x -30..50 and y -15..25.
    main->MapBounds = AdventureTileManager::AdventureMapBounds(80, 40, 10, 5);
    Setup(Map({{"grass", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}}));
    const auto water = AdventureBundleManager::GetTile("water");
    engine::Tilemap& layer = Layer();
    // Past the bounds (10 + 40 on the right) by more than the widest view
    // of the most zoomed-out camera, and the seeds 15 out.
    EXPECT_EQ(layer.GetTile(layer.WorldToCell({10 + 40 + 15.5f, 5, 0})), water);
    EXPECT_EQ(layer.GetTile(layer.WorldToCell({10 - 40 - 15.5f, 5, 0})), water);
    EXPECT_EQ(layer.GetTile(layer.WorldToCell({10, 5 + 20 + 15.5f, 0})), water);
    EXPECT_EQ(layer.GetTile(layer.WorldToCell({10, 5 - 20 - 15.5f, 0})), water);
    // At x 250 nothing may be set: the fill has to end even though no ground stands in its way.
    EXPECT_FALSE(layer.HasTile(layer.WorldToCell({10 + 40 + 200.0f, 5, 0})));
}

TEST_F(AdventureGround, WithoutAStartUpTheSeaCoversTheDefaultBoundsAndStops) {
    Setup(Map({{"grass", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}}));
    const auto water = AdventureBundleManager::GetTile("water");
    engine::Tilemap& layer = Layer();
    // The sea fills around the island and must leave the cells of the ground as they were.
    EXPECT_EQ(layer.GetTile({0, 0, 0}), AdventureBundleManager::GetTile("grass"));
    // A hole beside the island is sea; so is where the seeds start.
    EXPECT_EQ(layer.GetTile({-1, 0, 0}), water);
    EXPECT_EQ(layer.GetTile(layer.WorldToCell({-25.0f, 0, 0})), water);
    EXPECT_EQ(layer.GetTile(layer.WorldToCell({0, 20.0f, 0})), water);
    // Bounded: a few thousand cells, not a fill without end.
    EXPECT_GT(layer.cellCount(), 1000u);
    EXPECT_LT(layer.cellCount(), 100000u);
    EXPECT_FALSE(layer.HasTile(layer.WorldToCell({400.0f, 0, 0})));
}

TEST_F(AdventureGround, AStrayFarCellLeavesTheSeaToTheCameraInsteadOfMillionsOfCells) {
    // One mistyped coordinate: the bounds cover twice the cells' spread.
    auto* main = engine::GameObject::Create("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
    // Takes the list of entries itself, not the object with "ground" that Setup is given. It runs
    // before the set-up, which reads the bounds to decide how far the sea goes.
    main->GenerateMapBounds(engine::JSONNode::Parse(R"([{"type": "grass", "coords": [[0, 0, 0], [3000, 0, 0]]}])"));
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        // Other warnings may be logged during the set-up, so the sink keeps just those that speak
        // of the sea; the count below is then exact.
        if (level == engine::LogLevel::Warning && line.find("sea") != std::string_view::npos) {
            warnings.emplace_back(line);
        }
    });
    Setup(Map({{"grass", {{0, 0, 0}, {3000, 0, 0}}}}));
    engine::Tilemap& layer = Layer();
    // Both grass cells are set and no sea cell is, not even beside the island: an oversized area
    // is skipped as a whole rather than filled in part.
    EXPECT_EQ(layer.cellCount(), 2u) << "the ground only";
    EXPECT_EQ(warnings.size(), 1u) << "said once";
}

TEST_F(AdventureGround, AMapWithoutGroundLeavesEverythingSeaAndNothingWalkable) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    Setup(engine::JSONNode::Parse(R"({"objects": []})"));
    // Stops here when nothing was logged, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Переданный JSON Map не содержит \"ground\""), std::string::npos) << errors.front();
    // The set-up still runs to its end after the error. With no entries each cell counts as sea,
    // and the queries answer without failing.
    EXPECT_TRUE(manager->groundTiles.empty());
    EXPECT_TRUE(AdventureTileManager::IsTileWater({0, 0, 0}));
    EXPECT_FALSE(AdventureTileManager::IsTileWalkable({0, 0, 0}));
    EXPECT_TRUE(AdventureTileManager::GetAllFogableSubtiles().empty());
}

// A tile whose picture is not in the atlases yet is set anyway; its entry
// asks again every reloadSpriteWaitTime seconds and redraws its cells once
// the picture is there.
TEST_F(AdventureGround, ATileWithoutItsPictureIsSetAndGetsItWhenTheAtlasHasIt) {
    Setup(Map({{"grass", Row(60)}}));
    const std::shared_ptr<engine::Tile> grass = AdventureBundleManager::GetTile("grass");
    ASSERT_EQ(grass->sprite(), nullptr);
    EXPECT_EQ(Layer().GetTile({59, 0, 0}), grass);
    EXPECT_TRUE(MissingContent::WasReported(MissingContent::Kind::Picture, "grass")) << "the run's report names it";
    // The picture is found by two names: the atlas must be called what the tile record gives as
    // its atlas_name, and the sprite what the tile itself is called.
    auto atlas = std::make_shared<engine::SpriteAtlas>("adventure_tiles");
    atlas->sprites.push_back(std::make_shared<engine::Sprite>("grass", nullptr, engine::Rect{0, 0, 64, 32}));
    AdventureBundleManager::atlasDataDict = std::map<std::string, AdventureBundleManager::AtlasData>{
        {"adventure_tiles", AdventureBundleManager::AtlasData{"adventure_tiles", atlas}}};
    harness.StepSeconds(AdventureTileManager::AdventureGroundTile::reloadSpriteWaitTime() * 0.5);
    EXPECT_EQ(grass->sprite(), nullptr);
    // Read before the retry falls due, so that the redraws are counted wherever they land, in the
    // stepping that reaches the retry or in the frames after it.
    const std::uint64_t before = Layer().changes();
    // 0.5 and 0.6 of the wait make 1.1, just past the first retry and well short of a second one.
    harness.StepSeconds(AdventureTileManager::AdventureGroundTile::reloadSpriteWaitTime() * 0.6);
    ASSERT_NE(grass->sprite(), nullptr);
    EXPECT_EQ(grass->sprite()->name, "grass");
    // Its 60 cells are redrawn over three frames (24, 25, then 11).
    harness.Step(3);
    // Exactly one change for each cell: the redraw touches none twice and the sea not at all.
    EXPECT_EQ(Layer().changes() - before, 60u);
}

// The width field holds half of what is passed while the height field holds the whole: 20 by 10
// gives 10 and 10. The corners still span the full size on both axes, so code that reads the two
// fields must not treat them alike.
TEST(AdventureMapBounds, HalvesTheWidthItIsGiven) {
    const AdventureTileManager::AdventureMapBounds b(20, 10, 0, 0);
    EXPECT_FLOAT_EQ(b.width, 10);
    EXPECT_FLOAT_EQ(b.height, 10);
    EXPECT_EQ(b.min, (engine::Vector2{-10, -5}));
    EXPECT_EQ(b.max, (engine::Vector2{10, 5}));
    EXPECT_EQ(AdventureTileManager::AdventureMapBounds(4, 2, 3, -1).center, (engine::Vector2{3, -1}));
}

TEST(AdventureGroundWithoutManager, AnswersZeroAndSaysSo) {
    testsupport::FrameHarness harness;
    ClientReset::ResetAll();
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine::Task<void> setup = AdventureTileManager::SetupTiles(engine::JSONNode::Parse(R"({"ground": []})"));
    // No frame has been stepped, so without a manager the task has to finish inside the call
    // itself.
    EXPECT_TRUE(setup.IsDone());
    EXPECT_EQ(AdventureTileManager::GetTileCenterWorldPosition({3, 3, 0}), (Vector3{}));
    // The answer is false even for two equal points, since without a manager there is no grid to
    // place them on.
    EXPECT_FALSE(AdventureTileManager::IsSameTile({0, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(AdventureTileManager::GetTileIndexFromWorldPos({3, 3, 0}), (Vector3Int{}));
    EXPECT_TRUE(AdventureTileManager::GetTileTypeFromWorldPos({3, 3, 0}).empty());
    engine::Log::SetSink({});
    // The three checked lines come in the order of the calls above. Later calls may log as well,
    // so the number is a lower bound.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Вызван SetupTiles, но на сцене нет AdventureTileManager!"), std::string::npos);
    EXPECT_NE(lines[1].find("Вызван GetTileCenterWorldPosition, но на сцене нет AdventureTileManager"),
              std::string::npos);
    EXPECT_NE(lines[2].find("Вызван IsSameTile, но на сцене нет AdventureTileManager"), std::string::npos);
    ClientReset::ResetAll();
}

TEST(AdventureGroundWithoutManager, ARepeatedQuestionIsLoggedAtEveryTenfoldCount) {
    testsupport::FrameHarness harness;
    ClientReset::ResetAll();
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // 150 calls pass the counts 1, 10 and 100 and stop short of 1000, which makes three lines. The
    // count has to start from zero here, hence the reset above.
    for (int i = 0; i < 150; ++i) {
        AdventureTileManager::GetSubtile({0.3f, 0.1f, 0});
    }
    engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 3u);
    // Checks that the repeat count closes the line: "(10 " must begin exactly as many bytes before
    // the end as the whole suffix is long. Both sizes are in bytes, so the Cyrillic letters do not
    // upset the sum.
    EXPECT_EQ(lines[1].find("(10 "), lines[1].size() - std::string("(10 раз)").size()) << lines[1];
    EXPECT_NE(lines[2].find("(100 "), std::string::npos) << lines[2];
    ClientReset::ResetAll();
}

}  // namespace
