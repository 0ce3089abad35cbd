// The sanctuary island's tile grid: the map asset read through the content
// loader, lookups that make tiles, footprints, marks and the generation's
// waiters; then the default world's own island on the farm the client opens.
#include "src/sanctuary/SanctuaryTerrainManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Grid = SanctuaryTerrainManager;
using Type = SanctuaryTileEntity::TileType;
using engine::Vector2Int;

// Bounds of a small grid, X 0..2 and Y 0..5, with diagonals that cut nothing.
constexpr const char* kSmallBounds =
    R"("x_min": 0, "x_max": 3, "y_min": 0, "y_max": 6, "border_bottom": -100, "border_top": 100,
       "border_right": -100, "border_left": 100)";

// Runs the grid against a temporary resource folder instead of the client's own assets. The tile
// grid is static, so the client's statics are reset both before and after each test; counts such
// as the six tiles in the footprint test hold only on a grid that starts empty.
class SanctuaryGrid : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        std::filesystem::create_directories(resources.Path() / "TextAssets");
        engine::Resources::SetRoot(resources.Path());
    }
    // Undoes SetUp in reverse: the harness goes first, while the resource root is still set, and
    // the client's statics are cleared last.
    void TearDown() override {
        harness.reset();
        engine::Resources::ResetStaticParams();
        ClientReset::ResetAll();
    }

    // The map asset as the client's built-in resource; none when nullopt.
    void WriteAsset(const std::optional<std::string>& text) {
        const auto file = resources.Path() / "TextAssets/sanctuary_map_tiles.txt";
        // Removed even when a new text follows, so that nullopt really means no asset and not the
        // text of the row before.
        std::filesystem::remove(file);
        if (text) {
            std::ofstream(file, std::ios::binary) << *text;
        }
        // Rows write to the same path in turn, so a text still held from an earlier load must not
        // answer the next one.
        engine::Resources::UnloadUnusedAssets();
    }

    // A generation from that asset, run to its end.
    void Generate(const std::optional<std::string>& text) {
        WriteAsset(text);
        Grid::GenerateTiles();
        // The generation advances with the frames. The limit of 100 turns one that hangs into a
        // failed assertion below instead of an endless test.
        for (int frame = 0; frame < 100 && Grid::IsGenerating(); ++frame) {
            harness->Step();
        }
        // A fatal assertion in a helper leaves only the helper; the calling test carries on after
        // it.
        ASSERT_TRUE(Grid::IsGenerated());
    }

    testsupport::TempFolder resources{"sanctuary-grid"};
    std::unique_ptr<testsupport::FrameHarness> harness;
};

// One map text with the grid expected from it. The keys of types are (x, y), where x is the text's
// row and y the column within it; only the tiles listed are compared.
struct MapCase {
    const char* label;
    std::optional<std::string> asset;
    std::size_t tiles;
    std::map<std::pair<int, int>, int> types;
};

// The upper bounds are exclusive: x 0..2 by y 0..5 gives 18 tiles. Text "0124\n3" sets (0, 0) to
// (0, 3) and (1, 0), and the rest stay Land (1). The diagonals are inclusive: in the 3 by 3 case x
// + y must lie in 1..3 and x - y in -1..1, which drops the four corners and leaves 5. Unusable
// bounds leave the default grid of 15680.
TEST_F(SanctuaryGrid, TheMapAssetGivesEachGeneratedTileItsType) {
    const std::vector<MapCase> cases = {
        {"a first row of 0, 1, 2, 4; a short row stays Land",
         std::string(R"({"map": "0124\n3", )") + kSmallBounds + "}",
         18,
         {{{0, 0}, 0}, {{0, 1}, 1}, {{0, 2}, 2}, {{0, 3}, 4}, {{0, 4}, 1}, {{1, 0}, 3}, {{1, 1}, 1}, {{2, 0}, 1}}},
        {"a carriage return ends a row with one Block",
         std::string(R"({"map": "12\r\n34", )") + kSmallBounds + "}",
         18,
         {{{0, 0}, 1}, {{0, 1}, 2}, {{0, 2}, 0}, {{0, 3}, 1}, {{1, 0}, 3}, {{1, 1}, 4}, {{1, 2}, 1}}},
        {"digits past the named types are kept, letters are Block",
         std::string(R"({"map": "59a", )") + kSmallBounds + "}",
         18,
         {{{0, 0}, 5}, {{0, 1}, 9}, {{0, 2}, 0}}},
        {"the diagonals cut the scanned square",
         R"({"map": "111\n111\n111", "x_min": 0, "x_max": 3, "y_min": 0, "y_max": 3, "border_bottom": 1,
             "border_top": 3, "border_right": -1, "border_left": 1})",
         5,
         {{{0, 1}, 1}, {{1, 0}, 1}, {{1, 1}, 1}, {{1, 2}, 1}, {{2, 1}, 1}}},
        {"no asset: the default bounds, all Land", std::nullopt, 15680, {{{0, 0}, 1}, {{-57, -57}, 1}}},
        {"no JSON: all Land", "not json at all", 15680, {{{0, 0}, 1}}},
        {"a bound that is no number is kept", R"({"x_min": "0", "y_min": null})", 15680, {{{-90, -24}, 1}}},
        {"a range too wide to build is kept", R"({"x_min": -100000, "x_max": 100000})", 15680, {}},
    };
    for (const MapCase& row : cases) {
        SCOPED_TRACE(row.label);
        // Tiles and bounds of the row before must not carry over, or a row that expects the
        // defaults could pass or fail on its neighbour's values.
        ClientReset::ResetAll();
        Generate(row.asset);
        EXPECT_EQ(Grid::m_TilesSanctuary.size(), row.tiles);
        for (const auto& [indexes, type] : row.types) {
            const Vector2Int at{indexes.first, indexes.second};
            // Checked first because at() throws on a missing key. A failure here ends the whole
            // test, not just this row.
            ASSERT_TRUE(Grid::m_TilesSanctuary.contains(at)) << at.x << ", " << at.y;
            // Compared as numbers, since a digit such as 9 is kept although no enumerator names
            // it.
            EXPECT_EQ(static_cast<int>(Grid::m_TilesSanctuary.at(at).tileType), type) << at.x << ", " << at.y;
        }
    }
}

// The expected positions follow one rule from the origin (-5.4, -405.3, 50): x grows by (y - x), y
// by half of (x + y), z by (x + y). Tile (-2, 3) is thus moved by 5 and 0.5, and tile (1000, 1000)
// by 0 and 1000, with z at 2050.
TEST_F(SanctuaryGrid, TilesLieOnTheIslandsDiamondAndALookupOutsideMakesALandTileThatStays) {
    Generate(std::nullopt);
    const SanctuaryTileEntity& origin = Grid::m_TilesSanctuary.at({0, 0});
    EXPECT_FLOAT_EQ(origin.position.x, -5.4f);
    EXPECT_FLOAT_EQ(origin.position.y, -405.3f);
    EXPECT_FLOAT_EQ(origin.position.z, 50.f);
    EXPECT_TRUE(origin.isBorder);
    const SanctuaryTileEntity& right = Grid::m_TilesSanctuary.at({-2, 3});
    EXPECT_FLOAT_EQ(right.position.x, -5.4f + 5.f);
    EXPECT_FLOAT_EQ(right.position.y, -405.3f + 0.5f);

    ASSERT_FALSE(Grid::m_TilesSanctuary.contains({1000, 1000}));
    // The lookup returns a reference to the stored tile, so the id added through it below is found
    // by the second lookup, which adds no further tile.
    SanctuaryTileEntity& far = Grid::GetSanctuaryTile(1000, 1000);
    EXPECT_EQ(far.tileType, Type::Land);
    EXPECT_EQ(far.indexes, (Vector2Int{1000, 1000}));
    EXPECT_FLOAT_EQ(far.position.x, -5.4f);
    EXPECT_FLOAT_EQ(far.position.y, -405.3f + 1000.f);
    EXPECT_FLOAT_EQ(far.position.z, 2050.f);
    far.AddMapId(9);
    EXPECT_EQ(Grid::m_TilesSanctuary.size(), 15681u);
    EXPECT_TRUE(Grid::GetSanctuaryTile({1000, 1000}).HasMapId(9)) << "the same tile again";
}

// A footprint fits when its tiles hold no id but the tested one and their types are in the list. A
// null list allows any type, an empty list none. With a zero or negative side there is no tile to
// refuse, so even the empty list passes, while a side of 65 is refused before types or ids could
// matter.
TEST_F(SanctuaryGrid, PlacementCountsOnlyOtherIdsAndTheAllowedTypes) {
    // Digit 2 makes (0, 2) the only Sea tile; the footprint from (0, 1) with size (1, 2) reaches
    // it.
    Generate(std::string(R"({"map": "1121\n1111\n1111", )") + kSmallBounds + "}");
    const std::vector<Type> land = {Type::Land};
    const std::vector<Type> landOrSea = {Type::Land, Type::Sea};
    const std::vector<Type> none;
    struct Case {
        const char* label;
        Vector2Int bottom, size;
        std::uint64_t tested;
        const std::vector<Type>* types;
        bool fits;
    };
    Grid::MarkSanctuaryMapId({1, 0}, {1, 1}, 7);  // tile (1, 0) holds object 7
    const std::vector<Case> cases = {
        {"another object's id on one tile", {0, 0}, {2, 2}, 8, &land, false},
        {"only the tested id", {0, 0}, {2, 2}, 7, &land, true},
        {"any type", {0, 0}, {2, 2}, 7, nullptr, true},
        {"a Sea tile where only Land may stand", {0, 1}, {1, 2}, 7, &land, false},
        {"Sea allowed as well", {0, 1}, {1, 2}, 7, &landOrSea, true},
        {"no type allowed", {0, 0}, {1, 1}, 7, &none, false},
        {"an empty footprint", {0, 0}, {0, 3}, 8, &none, true},
        {"a negative side", {0, 0}, {-2, 2}, 8, &land, true},
        {"a side beyond any object's", {0, 0}, {65, 1}, 8, nullptr, false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(Grid::IsCanPlace(row.bottom, row.size, row.tested, row.types, false), row.fits) << row.label;
    }
    const std::size_t before = Grid::m_TilesSanctuary.size();
    // Asking is not free of effects: the check looks up tiles (50, 50) to (51, 51), and the four
    // that were missing join the grid.
    EXPECT_TRUE(Grid::IsCanPlace({50, 50}, {2, 2}, 1, &land, false)) << "tiles made as Land";
    EXPECT_EQ(Grid::m_TilesSanctuary.size(), before + 4);
}

TEST_F(SanctuaryGrid, FootprintsMarkEachIdOnceAndRemoveOnlyFromTilesThereAre) {
    // The top corner is inclusive: 3 + 2 - 1 = 4 and 4 + 3 - 1 = 6.
    EXPECT_EQ(Grid::GetBasementTopIndexes({3, 4}, {2, 3}), (Vector2Int{4, 6}));
    // The order matters to this comparison: x is the outer step and y the inner one.
    EXPECT_EQ(Grid::GetUpperIndexes({3, 4}, {2, 2}),
              (std::vector<Vector2Int>{{3, 4}, {3, 5}, {4, 4}, {4, 5}}));
    EXPECT_TRUE(Grid::GetUpperIndexes({3, 4}, {0, 2}).empty());

    Grid::MarkSanctuaryMapId({3, 4}, {2, 3}, 5);
    Grid::MarkSanctuaryMapId({3, 4}, {2, 3}, 5);
    // Tile (4, 6) is the top corner of the footprint above, so it carries both ids, in the order
    // they were marked, and the count stays at 2 * 3 = 6.
    Grid::MarkSanctuaryMapId({4, 6}, {1, 1}, 6);
    EXPECT_EQ(Grid::m_TilesSanctuary.size(), 6u) << "marking made the footprint's tiles";
    EXPECT_EQ(Grid::GetSanctuaryTile(4, 6).m_MapIds, (std::vector<std::uint64_t>{5, 6}));
    Grid::RemoveSanctuaryMapId({3, 4}, {2, 3}, 5);
    for (const Vector2Int& at : Grid::GetUpperIndexes({3, 4}, {2, 3})) {
        // This lookup could make tiles too, but the footprint's are all there already, so the
        // count of six below still tells only about the removal.
        EXPECT_EQ(Grid::GetSanctuaryTile(at).HasMapId(5), false) << at.x << ", " << at.y;
    }
    EXPECT_EQ(Grid::GetSanctuaryTile(4, 6).m_MapIds, (std::vector<std::uint64_t>{6}));
    Grid::RemoveSanctuaryMapId({-20, -20}, {3, 3}, 6);
    EXPECT_EQ(Grid::m_TilesSanctuary.size(), 6u) << "removing makes no tiles";
}

TEST_F(SanctuaryGrid, AGenerationReplacesTilesAndMarksMadeBeforeItAndAResetLetsItsWaitersGo) {
    Grid::MarkSanctuaryMapId({0, 0}, {1, 1}, 3);
    Generate(std::nullopt);
    EXPECT_TRUE(Grid::GetSanctuaryTile(0, 0).IsEmpty()) << "a mark made before the generation is gone";
    EXPECT_FALSE(Grid::IsGenerating());
    EXPECT_TRUE(Grid::WaitForGeneration().IsDone()) << "nothing under way: no wait";

    // A generation still waiting for the island's bundle when the client
    // resets: its waiter goes on, and it builds nothing once the load ends.
    Grid::ResetStaticParams();
    engine::JSONNode entry = engine::JSONNode::Object();
    entry["sname"] = Grid::kBundle;
    // The test keeps the shared record so that it can end the load later by clearing
    // inLoadProgress. While that flag is set, the generation waits.
    const MainManager::BundlePtr record = MainManager::Bundle::GetBundleFromJSON(entry);
    record->isPartition = true;
    record->inLoadProgress = true;
    MainManager::m_StaticAssetBundlePartitionList = {record};
    // The lambda captures nothing, so the coroutine can go on after the temporary closure is gone.
    const engine::Task<> waiting = []() -> engine::Task<> {
        Grid::GenerateTiles();
        co_await Grid::WaitForGeneration();
    }();
    harness->Step(3);
    ASSERT_TRUE(Grid::IsGenerating());
    EXPECT_FALSE(waiting.IsDone());
    Grid::ResetStaticParams();
    EXPECT_FALSE(waiting.IsDone()) << "nothing runs inside the reset";
    // The reset only releases the waiter; it resumes with the next frame, outside the reset's own
    // call.
    harness->Step();
    EXPECT_TRUE(waiting.IsDone());
    record->inLoadProgress = false;
    // Frames for the abandoned generation to notice that its bundle is ready. It must not fill the
    // grid that the reset emptied.
    harness->Step(3);
    EXPECT_FALSE(Grid::IsGenerated());
    EXPECT_TRUE(Grid::m_TilesSanctuary.empty());
    // The list is static, and the hand-made record must not take part in the generation below.
    MainManager::m_StaticAssetBundlePartitionList.clear();

    // Through the sanctuary's own reset, as a cold start calls it.
    Generate(std::nullopt);
    SanctuaryManager::ResetStaticParams();
    EXPECT_FALSE(Grid::IsGenerated());
    EXPECT_TRUE(Grid::m_TilesSanctuary.empty());
}

// --- the default world's island, loaded as the client loads it ----------------------------

class SanctuaryIslandOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    SanctuaryIslandOnTheFarm() : OpenFarmFixture("sanctuary-island") {}
    void SetUp() override { OpenTheFarm(); }
};

// Plays the arrival: start the generation, wait, then mark. Marking after the wait is what keeps
// id 41, since a generation replaces earlier tiles. The results go out through pointers, so the
// flags must outlive the routine. Tile (-1, 3) is the far corner of the 2 by 2 footprint at (-2,
// 2).
engine::Routine ArriveOnTheIsland(bool* generated, bool* markKept) {
    Grid::GenerateTiles();
    co_await Grid::WaitForGeneration();
    *generated = Grid::IsGenerated();
    Grid::MarkSanctuaryMapId({-2, 2}, {2, 2}, 41);
    *markKept = Grid::GetSanctuaryTile(-1, 3).HasMapId(41);
}

TEST_F(SanctuaryIslandOnTheFarm, TheFirstVisitsGenerationLoadsTheIslandsBundleAndItsArrivalAwaitsIt) {
    ASSERT_FALSE(HasFatalFailure());
    MainManager* main = MainManager::Singleton();
    ASSERT_NE(main, nullptr);
    // An object marked before the grid is there loses its mark.
    Grid::MarkSanctuaryMapId({0, 0}, {1, 1}, 40);
    bool generated = false;
    bool markKept = false;
    const engine::RoutineHandle arrival = main->StartRoutine(ArriveOnTheIsland(&generated, &markKept));
    // No frame has been stepped yet: StartRoutine has already run the routine up to its first
    // wait.
    EXPECT_TRUE(Grid::IsGenerating()) << "the island's bundle is loaded on demand";
    ASSERT_TRUE(StepUntil([&] { return !engine::RoutineScheduler::IsRunning(arrival); }));
    EXPECT_TRUE(generated);
    EXPECT_TRUE(markKept);
    EXPECT_FALSE(Grid::GetSanctuaryTile(0, 0).HasMapId(40));

    // The marks and lookups before this touched tiles inside the grid; one outside it would have
    // raised the count.
    EXPECT_EQ(Grid::m_TilesSanctuary.size(), 15680u);
    // The tiles the world's script names (sanctuary_content.py).
    const std::vector<std::pair<Vector2Int, Type>> named = {
        {{-2, 2}, Type::Land},  {{1, 19}, Type::Lake},  {{3, -15}, Type::Block},
        {{-24, 24}, Type::Shore}, {{-90, -24}, Type::Sea}, {{94, 37}, Type::Sea},
    };
    for (const auto& [at, type] : named) {
        ASSERT_TRUE(Grid::m_TilesSanctuary.contains(at)) << at.x << ", " << at.y;
        EXPECT_EQ(Grid::m_TilesSanctuary.at(at).tileType, type) << at.x << ", " << at.y;
    }
    std::map<Type, int> counts;
    for (const auto& [at, tile] : Grid::m_TilesSanctuary) {
        ++counts[tile.tileType];
    }
    // Must come before the lines below, because counts[...] inserts a zero entry for a type that
    // is absent and would raise the size.
    EXPECT_EQ(counts.size(), 5u) << "every terrain on the island";
    EXPECT_GT(counts[Type::Sea], counts[Type::Land]) << "sea around the island";
    EXPECT_EQ(counts[Type::Block], 6);
}

}  // namespace
