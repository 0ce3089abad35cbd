/*
 * Loads the default world through the client's own download and map setup, then checks the painted
 * ground against the layout in that world's files. The fixture starts a test server, merges the
 * island's bundles and builds the tile layer before a test body runs. The tests then read the tile
 * manager's static queries, which answer from the state SetUp left behind. That state is shared
 * across the process, so the fixture resets it both before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/services/Bundle.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Adventures::AdventureBundleManager;
using Adventures::AdventureTileManager;
using Bundle = MainManager::Bundle;
using engine::Vector3;
using engine::Vector3Int;

// An unreadable file is parsed as empty text and raises no failure here; SetUp's asserts on the
// bundle list and the "ground" key check what came back.
engine::JSONNode WorldFile(const std::string& relative) {
    const auto bytes = engine::ReadFileBytes(testsupport::SourceDir() / "tools/testserver/worlds/default" / relative);
    return engine::JSONNode::Parse(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
}

// The default world's island as the client gets it: the campaign island's
// bundles downloaded from the stand-in on loopback and merged, and the
// ground of the map the stand-in serves painted through the tile manager.
class WorldGround : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, but TearDown still runs, so
    // TearDown has to cope with a half-finished setup.
    void SetUp() override {
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path() / "data");
        ClientReset::ResetAll();
        ASSERT_TRUE(server.Start());
        testsupport::StandInClient::Connect(server);
        // Built from the running server's base URL, so it comes after Start.
        Bundle::bundlePackUrl = server.BaseUrl() + "/file_assets/test/platforms/Android/1";
        MainManager::settings = std::make_shared<MainManager::Settings>();

        AdventureBundleManager::BundleList list;
        const engine::JSONNode islands = WorldFile("endpoints/adventure_bundle_version.txt");
        for (const auto& [unused, entry] : islands["campaign_1"]["list"].Children()) {
            list.push_back(Bundle::GetBundleFromJSON(entry));
        }
        ASSERT_FALSE(list.empty());
        AdventureBundleManager::InitAdventureInfo(list);
        engine::Task<AdventureBundleManager::LoadOutcome> load = AdventureBundleManager::StartLoadAssetBundle(0.2f, 0.3f);
        // The load is a task that finishes over several frames, so frames are stepped until it is
        // done; its result is dereferenced only after that.
        ASSERT_TRUE(testsupport::StandInClient::StepUntil(*harness, [&] { return load.IsDone(); }, 3000));
        ASSERT_TRUE(load.Result()->Ok()) << load.Result()->ToString();

        // SetupTiles is static and is handed just the map, so the manager and its "Ground" child
        // with the tilemap are put in place first.
        engine::GameObject* root = engine::GameObject::Create("AdventureTileManager");
        root->AddComponent<AdventureTileManager>();
        engine::GameObject* layer = root->CreateChild("Ground");
        layer->AddComponent<engine::Tilemap>();
        layer->AddComponent<engine::TilemapRenderer>();
        map = WorldFile("rules.json")["adventure_maps"]["default"];
        ASSERT_TRUE(map.HasKey("ground"));
        engine::Task<void> setup = AdventureTileManager::SetupTiles(map);
        ASSERT_TRUE(testsupport::StandInClient::StepUntil(*harness, [&] { return setup.IsDone(); }, 3000));
    }

    // The harness goes before the client reset and the server stops after it. The data folder is
    // cleared last, while the temporary folder it pointed to still exists.
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::Paths::SetDataFolder({});
    }

    static Vector3 Center(Vector3Int cell) { return AdventureTileManager::GetTileCenterIndex(cell); }

    // Members are destroyed in reverse order, so this folder outlives the harness and the server.
    testsupport::TempFolder folder{"adventure-ground"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    engine::JSONNode map;
};

TEST_F(WorldGround, EveryTileOfTheIslandHasItsPictureAndItsPieceOfTheSet) {
    AdventureTileManager* manager = AdventureTileManager::Singleton();
    ASSERT_NE(manager, nullptr);
    // One entry is expected for each child of the map's "ground" node, so a tile type lost in
    // setup shows here.
    ASSERT_EQ(manager->groundTiles.size(), map["ground"].Count());
    std::size_t cells = 0;
    for (const auto& entry : manager->groundTiles) {
        ASSERT_NE(entry->tile, nullptr) << entry->type;
        EXPECT_NE(entry->tile->sprite(), nullptr) << entry->type;
        EXPECT_GT(entry->side, 0) << entry->type;
        cells += entry->coords.size();
    }
    // The entries' coordinates must add up to the whole island: 30 columns by 20 rows, 600 cells.
    EXPECT_EQ(cells, 30u * 20u);
    EXPECT_NE(AdventureBundleManager::GetTile("water")->sprite(), nullptr);
    // The island and the sea around it are painted; the sea has its picture.
    const engine::Tilemap& layer = *manager->GroundTilemap();
    EXPECT_GT(layer.cellCount(), cells);
    // x -16 is one column left of the island's edge at -15, so this cell is sea.
    EXPECT_EQ(layer.GetTile({-16, 0, 0}), AdventureBundleManager::GetTile("water"));
}

// Cells of the default island: x -15..14, y -10..9, the plateau x 3..10,
// y -7..0 with its front slopes at x 2 and y -8 and its ramp at y 1.
struct WorldCellCase {
    const char* name;
    Vector3Int cell;
    const char* type;
    bool walkable;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const WorldCellCase& c, std::ostream* out) { *out << c.name; }

// Each case gets a fresh fixture, so the whole download and setup runs again for each cell.
class WorldGroundCells : public WorldGround, public ::testing::WithParamInterface<WorldCellCase> {};

TEST_P(WorldGroundCells, AnswerTheirTileAndWalkability) {
    const WorldCellCase& c = GetParam();
    // The type is asked for by world position and the walkability by cell index, so the cell's
    // centre must map back to the same cell.
    EXPECT_EQ(AdventureTileManager::GetTileTypeFromWorldPos(Center(c.cell)), c.type);
    EXPECT_EQ(AdventureTileManager::IsTileWalkable(c.cell), c.walkable);
}

// Neighbouring cells pin the borders: surf at x -15 against sand at -14, the plateau's rim at x 3
// against its slope at 2. The ramp is a slope too, yet walkable. x 20 lies past the last column,
// 14, so the type is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldGroundCells,
    ::testing::Values(WorldCellCase{"WhereTheCharacterStarts", {0, 0, 0}, "grass", true},
                      WorldCellCase{"Surf", {-15, 0, 0}, "water_coast_bottom_left", false},
                      WorldCellCase{"Sand", {-14, 0, 0}, "coast_bottom_left", true},
                      WorldCellCase{"Pond", {-9, 4, 0}, "water_pond", false},
                      WorldCellCase{"PlateauTop", {6, -4, 0}, "high_grass", true},
                      WorldCellCase{"PlateauRim", {3, -7, 0}, "edge_grass_bottom", true},
                      WorldCellCase{"FrontSlope", {2, -4, 0}, "slope_grass_bottom_left", false},
                      WorldCellCase{"Ramp", {6, 1, 0}, "slope_edge_grass_top_left", true},
                      WorldCellCase{"Sea", {20, 0, 0}, "", false}));

TEST_F(WorldGround, TheGroundDropsOffThePlateausFrontCorner) {
    // A quarter unit below the centre, in the lower part of the corner tile. The expected drops
    // lie half a unit to either side, left first.
    const Vector3 bottom = Center({3, -7, 0}) + Vector3{0, -0.25f, 0};
    const std::vector<Vector3> drops = AdventureTileManager::GetZLevelNeighborDrops(bottom);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_FLOAT_EQ(drops[0].x, bottom.x - 0.5f);
    EXPECT_FLOAT_EQ(drops[1].x, bottom.x + 0.5f);
    // Inside the plateau nothing drops.
    EXPECT_TRUE(AdventureTileManager::GetZLevelNeighborDrops(Center({6, -4, 0}) + Vector3{0, -0.25f, 0}).empty());
    // The fog covers the walkable ground only: not the surf, pond or front slopes.
    const std::vector<Vector3> fogable = AdventureTileManager::GetAllFogableSubtiles();
    // Surf is the outer ring: two rows of 30 and two columns of 18, the corners counted once, 96
    // cells. The pond has 16. The front slopes have 17: eight along x 2, eight along y -8 and the
    // corner between them. That makes 129.
    const int notWalkable = 2 * 30 + 2 * 18 + 16 + 17;
    // Each walkable cell gives four subtiles: 600 - 129 = 471 cells, so 1884.
    EXPECT_EQ(fogable.size(), static_cast<std::size_t>(4 * (600 - notWalkable)));
}

}  // namespace
