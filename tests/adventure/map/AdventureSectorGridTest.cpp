// The fog grid of an adventure island: its cells, sectors, neighbours and
// fence links as the start-up builds them, and the questions the map asks it.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureMainManager;
using Adventures::AdventureObject;
using Adventures::AdventureSectorManager;
using adventuretest::Json;
using engine::Vector3;
using Cell = AdventureSectorManager::CellMech;
using Key = Adventures::AdventureTileManager::SubtileKey;

// The map's kinds of objects as the fog sees them: what stops its clearing,
// what lets a clear spread, and fences.
const char* const kTemplates = R"([
    {"id": "tree", "type": 1, "state": "tall",
     "states": {"tall": {"sprite": "s_tree", "next": "stump", "energy": 2}, "stump": {"sprite": "s_stump"}}},
    {"id": "chest", "type": 5, "state": "shut", "states": {"shut": {"sprite": "s_chest"}}},
    {"id": "tuft", "type": 6, "state": "idle", "tap_ignore": true, "states": {"idle": {"sprite": "s_tuft"}}},
    {"id": "stone", "type": 6, "state": "idle", "tap_ignore": true, "fog_ignore": true, "states": {"idle": {"sprite": "s_stone"}}},
    {"id": "fence", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_fence"}}}])";

// The fog manager beside the ground (7 x 7 cells around the origin, 196
// fogable sub-tiles) and the registry.
class AdventureSectorGrid : public adventuretest::AdventureMapScene {
protected:
    // Cells that a sector lists beyond the ground come on top of this number.
    static constexpr std::size_t kFogable = 7 * 7 * 4;

    void SetUp() override {
        // Comes first, because the harness and the scene used below are made there.
        AdventureMapScene::SetUp();
        // Its picture's line is what makes the fence a fence.
        AddFencePicture("s_fence");
        // Created without a grid. The cells appear only when a test generates them, after its
        // objects are built.
        fog = harness.scene().CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
    }

    // The map build of these objects, then the grid; the grid never waits.
    void Generate(const std::string& objects, const std::string& sectors,
                  const std::string& saveMap = R"({})") {
        // Objects come before the grid, because the cells, fence links and sector dependencies are
        // worked out from the objects on the map at that moment.
        BuildObjects(objects, saveMap);
        GenerateOnly(sectors);
    }
    void BuildObjects(const std::string& objects, const std::string& saveMap = R"({})") {
        engine::JSONNode map = Json(R"({"objects": )" + objects + "}");
        // Every map in this file shares the same templates, so a test lists just its objects.
        map.Add("templates", Json(kTemplates));
        Build(map, Json(saveMap));
    }
    void GenerateOnly(const std::string& sectors) {
        // An empty text becomes an empty node instead of going through the parser, which stands
        // for a map that brings no sectors.
        engine::Task<> built = fog->GenerateSectors(sectors.empty() ? engine::JSONNode() : Json(sectors));
        // The task has to be finished without a frame being stepped; the tests read the grid
        // straight after this call.
        EXPECT_TRUE(built.IsDone());
    }

    // Gives nullptr where there is no cell, so a test checks the result before reading from it.
    Cell* At(Vector3 p) const { return fog->FindCell(p); }
    // Returns the sector that holds the id now; with a repeated id that is the later one. The id
    // must be one that was generated.
    AdventureSectorManager::SectorStatic& Sector(const std::string& id) const {
        const auto found = fog->sectorsDict.find(id);
        EXPECT_NE(found, fog->sectorsDict.end()) << id;
        return *found->second;
    }

    // The island the start-up would be on.
    void OnIsland(const std::string& id, std::shared_ptr<Adventures::AdventureInfo> info) {
        // Has to run before the grid is generated, because the kind of island decides how fences
        // are linked.
        auto* main = harness.scene().CreateObject("AdventureMainManager")->AddComponent<AdventureMainManager>();
        main->currentAdventureId = id;
        main->currentAdventureInfo = std::move(info);
    }

    AdventureSectorManager* fog = nullptr;
};

// The sectors mix points on the ground, one out at sea, a repeated point and entries that are no
// points, to show which of them make cells.
TEST_F(AdventureSectorGrid, CellsStandOnFogableSubtilesAndOnEverySubtileASectorLists) {
    Generate("[]", R"([{"id": "s1", "label": "the editor's", "positions": [[0.4, 0.05], [0.5, 0], [20.5, 0]]},
                       {"id": "s2", "positions": []},
                       {"id": "s3", "positions": [[1], "a", null, [-0.5, 0]]}])");
    // One cell more than the ground has: the sector's sub-tile out at sea.
    EXPECT_EQ(fog->cellsMechDict.size(), kFogable + 1);
    EXPECT_EQ(fog->cellsInOrder.size(), kFogable + 1);
    // A cell stands on the centre of its sub-tile, so the key worked out from its position must be
    // the key it is stored under.
    for (const auto& [key, cell] : fog->cellsMechDict) {
        ASSERT_EQ(Key::Of(cell->position), key);
    }

    const auto& s1 = Sector("s1");
    ASSERT_EQ(s1.cellsInside.size(), 3u);
    // A position listed twice (once off the centre) is one cell, in the list twice.
    EXPECT_EQ(s1.cellsInside[0], At({0.5f, 0, 0}));
    EXPECT_EQ(s1.cellsInside[1], s1.cellsInside[0]);
    EXPECT_EQ(s1.cellsInside[2], At({20.5f, 0, 0}));
    // A sector without dependencies has nothing to count.
    EXPECT_EQ(s1.happenedClears, 0);
    EXPECT_TRUE(Sector("s2").cellsInside.empty());
    // What is not a point is left out, never a cell at the origin.
    ASSERT_EQ(Sector("s3").cellsInside.size(), 1u);
    EXPECT_EQ(Sector("s3").cellsInside.front(), At({-0.5f, 0, 0}));

    struct Row {
        Vector3 at;
        bool isStatic;
    };
    // The static mark belongs to cells named by a sector, on the ground or off it; the third point
    // is plain ground that no sector lists.
    for (const Row& row : {Row{{0.5f, 0, 0}, true}, Row{{20.5f, 0, 0}, true}, Row{{-1.5f, 0.5f, 0}, false}}) {
        const Cell* cell = At(row.at);
        ASSERT_NE(cell, nullptr) << row.at.x;
        EXPECT_TRUE(cell->isFog) << row.at.x;
        EXPECT_EQ(cell->isStatic, row.isStatic) << row.at.x;
        // The neighbours are not linked while the grid is built. They are worked out when a cell
        // is first asked for them.
        EXPECT_FALSE(cell->isEdge || cell->isFence || cell->initNeighbours) << row.at.x;
    }
}

TEST_F(AdventureSectorGrid, WithoutSectorsTheCellsAreStillBuilt) {
    for (const char* sectors : {"", R"("")", "null", "[]"}) {
        SCOPED_TRACE(sectors);
        // Emptied by hand, so the count after each form of missing sectors comes from that round
        // alone.
        fog->cellsMechDict.clear();
        fog->cellsInOrder.clear();
        Generate("[]", sectors);
        EXPECT_TRUE(fog->sectorsDict.empty());
        EXPECT_EQ(fog->cellsMechDict.size(), kFogable);
    }
}

// The dictionary has room for one sector per id, but the dependency links hold the sectors
// themselves. The replaced sector therefore stays alive and goes on hearing from the tree.
TEST_F(AdventureSectorGrid, ALaterSectorOfTheSameIdTakesTheNameAndTheEarlierKeepsItsCellsAndLinks) {
    Generate(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]}])",
             R"([{"id": "s", "positions": [[-0.5, 0]], "depends": ["tree_1"]},
                 {"id": "s", "positions": [[1.5, 0.5]], "depends": ["tree_1"]}])");
    ASSERT_EQ(fog->sectorsDict.size(), 1u);
    EXPECT_EQ(Sector("s").cellsInside.front(), At({1.5f, 0.5f, 0}));
    ASSERT_EQ(fog->linkedSectorsClear["tree_1"].size(), 2u);
    // The links are kept in the order of the sectors' list, so the replaced one is in front.
    const auto& earlier = *fog->linkedSectorsClear["tree_1"].front();
    EXPECT_EQ(earlier.cellsInside.front(), At({-0.5f, 0, 0}));
    EXPECT_TRUE(At({-0.5f, 0, 0})->isStatic);
    // Both still listen to the tree.
    EXPECT_EQ(Object("tree_1")->OnUpdateDependSectorAndBlocker.HandlerCount(), 2u);
}

// A dependency that is already cleared when the map loads will send no event any more, so it is
// counted at once. One still to clear is listened to instead, and an id the map never knew does
// neither.
TEST_F(AdventureSectorGrid, DependenciesAreCountedOrListenedToAtLoad) {
    struct Row {
        const char* name;
        const char* depends;
        // The ids the sector still holds after loading: null elements are dropped, while an
        // unknown id such as ghost stays in the list.
        std::vector<std::string> kept;
        int happenedClears;
    };
    const Row rows[] = {
        {"an object still to clear is listened to", R"(["tree_1"])", {"tree_1"}, 0},
        {"one already in its last state counts", R"(["tree_done"])", {"tree_done"}, 1},
        {"one whose clear event fired counts", R"(["tree_fired"])", {"tree_fired"}, 1},
        {"one gone from the map counts", R"(["tree_gone"])", {"tree_gone"}, 1},
        {"an id the map never had is ignored", R"(["ghost"])", {"ghost"}, 0},
        {"null elements are skipped", R"([null, "tree_done", null])", {"tree_done"}, 1},
        {"each listed id counts", R"(["tree_done", "tree_gone", "tree_1"])", {"tree_done", "tree_gone", "tree_1"}, 2},
    };
    // Four trees in four conditions: untouched, in its last state through the save, with its clear
    // event marked as fired, and destroyed. The last two are brought about just below.
    BuildObjects(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]},
                     {"id": "tree_done", "template": "tree", "position": [1.5, 0.5]},
                     {"id": "tree_fired", "template": "tree", "position": [-1.5, 0.5]},
                     {"id": "tree_gone", "template": "tree", "position": [-0.5, 0]}])",
                 R"({"objects_delta": [{"id": "tree_done", "state": "stump"}]})");
    Object("tree_fired")->isSectorClearEventTriggered = true;
    // Destroyed and stepped before the sectors are generated, so the tree is known to the map but
    // no longer on it.
    engine::Object::Destroy(&Object("tree_gone")->gameObject());
    harness.Step();

    std::string sectors = "[";
    // Each row becomes a sector named after its index, and all of them are generated together, so
    // the handler counts below are sums over the rows.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        sectors += (i ? "," : "") + std::string(R"({"id": "s)") + std::to_string(i) + R"(", "depends": )" +
                   rows[i].depends + "}";
    }
    GenerateOnly(sectors + "]");

    std::size_t listeningToTree = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const auto& sector = Sector("s" + std::to_string(i));
        EXPECT_EQ(sector.depends, rows[i].kept);
        EXPECT_EQ(sector.happenedClears, rows[i].happenedClears);
        for (const std::string& id : rows[i].kept) {
            const auto& linked = fog->linkedSectorsClear[id];
            // Compared by address, because the link has to lead to this very sector and not to
            // another with equal contents.
            EXPECT_NE(std::find_if(linked.begin(), linked.end(), [&](const auto& s) { return s.get() == &sector; }),
                      linked.end());
        }
        // Two rows name tree_1, the first and the last, so two handlers are expected on it.
        listeningToTree += std::count(rows[i].kept.begin(), rows[i].kept.end(), "tree_1");
    }
    // Only the object still to clear is listened to: once per sector on
    // each of its three events, and a re-link keeps it once.
    EXPECT_EQ(Object("tree_1")->OnUpdateDependSectorAndBlocker.HandlerCount(), listeningToTree);
    EXPECT_EQ(Object("tree_1")->OnClear.HandlerCount(), listeningToTree + 1);  // and the registry
    EXPECT_EQ(Object("tree_done")->OnUpdateDependSectorAndBlocker.HandlerCount(), 0u);
    EXPECT_EQ(Object("tree_fired")->OnUpdateDependSectorAndBlocker.HandlerCount(), 0u);
    // Linking again must change nothing. Handlers added twice would make a single clear count
    // twice for the sector.
    for (const auto& [id, sector] : fog->sectorsDict) {
        sector->UpdateDependObjects();
        sector->UpdateDependObjects();
    }
    EXPECT_EQ(Object("tree_1")->OnUpdateDependSectorAndBlocker.HandlerCount(), listeningToTree);
    EXPECT_EQ(fog->linkedSectorsClear["tree_1"].size(), listeningToTree);
    // The tree still stands, so linking again must not have counted it either.
    EXPECT_EQ(Sector("s0").happenedClears, 0);
}

TEST_F(AdventureSectorGrid, SectorQueriesReadTheirDependenciesAndTheQuest) {
    Generate(R"([{"id": "tree_1", "template": "tree", "position": [1.5, 0.5]}])",
             R"([{"id": "s", "positions": [[0.5, 0], [-2.5, 0.5]], "depends": ["ghost", "tree_1"]},
                 {"id": "lone", "depends": ["ghost"]}])");
    auto& s = Sector("s");
    // Set by hand, as the sectors in this test bring no quest.
    s.questId = "quest_7";
    struct Row {
        std::vector<std::string> ids;
        bool inList;
    };
    // One match is enough: "other" is unknown, but "ghost" beside it is a dependency. It matches
    // by id although no such object is on the map.
    for (const Row& row : {Row{{"tree_1"}, true}, Row{{"quest_7"}, true}, Row{{"other", "ghost"}, true},
                           Row{{"other"}, false}, Row{{}, false}}) {
        EXPECT_EQ(s.IsDependInList(row.ids), row.inList) << row.ids.size();
        if (row.ids.size() == 1) {
            EXPECT_EQ(s.IsDepends(row.ids.front()), row.inList) << row.ids.front();
        }
    }
    EXPECT_FALSE(Sector("lone").IsDepends(""));
    // The first dependency that is on the map gives the position.
    EXPECT_EQ(s.GetAnyDependPos({9, 9, 0}), (Vector3{1.5f, 0.5f, 0}));
    // With no dependency on the map, the position passed in comes back unchanged.
    EXPECT_EQ(Sector("lone").GetAnyDependPos({9, 9, 0}), (Vector3{9, 9, 0}));
}

// The delay is clearDelay plus a fifth of a second for each unit of distance beyond the first.
// From (0, 0) to (3, 4) the distance is 5, which gives 0.3 + 4 / 5 = 1.1 seconds.
TEST_F(AdventureSectorGrid, DistanceDelaysRippleOnlyOnceTheIslandAndItsFogRun) {
    Generate("[]", R"([{"id": "s", "positions": [[0.5, 0], [-2.5, 0.5]]}, {"id": "empty"}])");
    fog->clearDelay = 0.3f;
    fog->lastClearPos = {0.5f, 0, 0};
    struct Row {
        const char* name;
        bool islandReady;
        bool initialized;
        bool ignoreTime;
        float delay;  // from (0, 0) to (3, 4)
    };
    // Each of the other rows turns one condition the wrong way, and the whole delay then falls to
    // 0, clearDelay included.
    const Row rows[] = {
        {"running", true, true, false, 0.3f + 4.f / 5.f},
        {"island still starting", false, true, false, 0.f},
        {"fog not drawn yet", true, false, false, 0.f},
        {"during the load replay", true, true, true, 0.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdventureMainManager::isInitialized = row.islandReady;
        fog->initialized = row.initialized;
        fog->ignoreTime = row.ignoreTime;
        EXPECT_FLOAT_EQ(fog->GetDistanceTimeModif({0, 0, 0}, {3, 4, 0}), row.delay);
        // The one-point form starts from the last clear.
        EXPECT_FLOAT_EQ(fog->GetDistanceTimeModif({3.5f, 4, 0}), row.delay);
        // A sector's clear takes its farthest cell's delay; none without cells.
        EXPECT_FLOAT_EQ(Sector("s").GetClearTime({0.5f, 0, 0}),
                        row.delay == 0.f ? 0.f : 0.3f + (std::sqrt(9.25f) - 1.f) / 5.f);
        // Stays 0 even in the running row: a sector without cells does not take clearDelay either.
        EXPECT_FLOAT_EQ(Sector("empty").GetClearTime({0.5f, 0, 0}), 0.f);
    }
}

// Neighbours lie half a unit across and a quarter up or down. A difference in height cuts the link
// from both sides, and the far neighbour, two steps on, exists only for a fence cell whose near
// one does.
TEST_F(AdventureSectorGrid, NeighboursSkipHeightStepsAndFarOnesNeedTheNearOne) {
    // The cell at the origin is a bottom edge: its bottom quarter drops off
    // to the two lower sides.
    tiles->zLevelFences[Key::Of({0, 0, 0})] = 2;
    Generate(R"([{"id": "fence_1", "template": "fence", "position": [0, -0.25]}])", "");
    // An empty neighbour or far field means that the cell must have nothing on that side.
    struct Row {
        Vector3 cell;
        int direction;
        std::optional<Vector3> neighbour;
        std::optional<Vector3> far;
    };
    const Row rows[] = {
        // The fence cell above the step: no link down either side, and so no far one.
        {{0, -0.25f, 0}, AdventureSectorManager::DownLeft, std::nullopt, std::nullopt},
        {{0, -0.25f, 0}, AdventureSectorManager::DownRight, std::nullopt, std::nullopt},
        {{0, -0.25f, 0}, AdventureSectorManager::UpLeft, Vector3{-0.5f, 0, 0}, Vector3{-1, 0.25f, 0}},
        {{0, -0.25f, 0}, AdventureSectorManager::UpRight, Vector3{0.5f, 0, 0}, Vector3{1, 0.25f, 0}},
        // Below the step the drop is the other cell's: still no link.
        {{-0.5f, -0.5f, 0}, AdventureSectorManager::UpRight, std::nullopt, std::nullopt},
        // Not a fence cell: no far neighbours.
        {{-0.5f, 0, 0}, AdventureSectorManager::UpLeft, Vector3{-1, 0.25f, 0}, std::nullopt},
        // The ground's corner: the sea has no cells.
        {{-6.5f, 0, 0}, AdventureSectorManager::UpLeft, std::nullopt, std::nullopt},
        {{-6.5f, 0, 0}, AdventureSectorManager::DownRight, Vector3{-6, -0.25f, 0}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.cell.x << "," << row.cell.y << " dir " << row.direction);
        Cell* cell = At(row.cell);
        ASSERT_NE(cell, nullptr);
        const Cell* near = cell->GetNeighbours()[static_cast<std::size_t>(row.direction)];
        // Two steps in the same direction: from (0, -0.25) up and left, the near cell is (-0.5, 0)
        // and the far one (-1, 0.25).
        const Cell* far = cell->GetNeighboursFar()[static_cast<std::size_t>(row.direction)];
        EXPECT_EQ(near, row.neighbour ? At(*row.neighbour) : nullptr);
        EXPECT_EQ(far, row.far ? At(*row.far) : nullptr);
        // At gives nullptr for a point without a cell, so two missing cells would pass as equal.
        // Where a neighbour is expected it must also exist.
        if (row.neighbour) {
            EXPECT_NE(near, nullptr);
        }
        EXPECT_TRUE(cell->initNeighbours);
    }
    // Built once: the same lists on every call.
    Cell* fence = At({0, -0.25f, 0});
    // The same address twice shows that the list is kept in the cell and not made anew for each
    // call.
    EXPECT_EQ(&fence->GetNeighbours(), &fence->GetNeighbours());
    // The two lower sides that fall away at the step are recorded on the cell.
    EXPECT_EQ(fence->drop.size(), 2u);
}

// The two questions have different answers for some objects: a chest holds back the fog on its own
// cell but lets a clear pass on to others, while a tree stops both.
TEST_F(AdventureSectorGrid, CellsKnowWhatStopsTheFogAndWhatLetsAClearSpread) {
    Generate(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]},
                 {"id": "chest_1", "template": "chest", "position": [1.5, 0.5]},
                 {"id": "tuft_1", "template": "tuft", "position": [-0.5, 0]},
                 {"id": "stone_1", "template": "stone", "position": [-1.5, 0.5]},
                 {"id": "fence_1", "template": "fence", "position": [2.5, 1]}])",
             "");
    struct Row {
        const char* name;
        Vector3 at;
        // Counts the objects list alone; a fence is held in a list of its own, so its cell counts
        // 0 here.
        std::size_t objects;
        bool isEmpty;     // nothing stops fog clearing
        bool isEmptyObj;  // nothing blocks a spreading clear
        bool isFence;
    };
    const Row rows[] = {
        {"a tree", {0.5f, 0, 0}, 1, false, false, false},
        {"a chest stops the fog but lets the clear spread", {1.5f, 0.5f, 0}, 1, false, true, false},
        {"a tap-ignored tuft", {-0.5f, 0, 0}, 1, true, true, false},
        {"a tap-ignored stone that stops the fog", {-1.5f, 0.5f, 0}, 1, false, false, false},
        {"a fence is kept apart from the objects", {2.5f, 1, 0}, 0, false, true, true},
        {"bare ground", {0, 0.25f, 0}, 0, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Cell* cell = At(row.at);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->objects.size(), row.objects);
        EXPECT_EQ(cell->IsEmpty(), row.isEmpty);
        EXPECT_EQ(cell->IsEmptyObj(), row.isEmptyObj);
        EXPECT_EQ(cell->isFence, row.isFence);
        // The manager's answer by position has to agree with the mark on the cell.
        EXPECT_EQ(fog->IsClearFromFence(row.at), !row.isFence);
    }

    // The lists follow the registry: a removed tree leaves the cell, an
    // object placed later joins it when the cell looks again.
    engine::Object::Destroy(&Object("tree_1")->gameObject());
    harness.Step();
    // The cell is not told to update here; the destroyed tree simply no longer counts.
    EXPECT_TRUE(At({0.5f, 0, 0})->IsEmptyObj());
    EXPECT_TRUE(At({0.5f, 0, 0})->objects.empty());
    ASSERT_TRUE(manager->PlaceObjectByJson(Json(R"({"id": "fence_2", "template": "fence", "position": [0, 0.25]})")));
    Cell* bare = At({0, 0.25f, 0});
    // Going over the objects the cell already knows does not find the new fence. Only
    // UpdateObjects looks at the map again.
    bare->RevalidateObjects();
    EXPECT_FALSE(bare->isFence);
    bare->UpdateObjects();
    EXPECT_TRUE(bare->isFence);
    EXPECT_TRUE(bare->objects.empty());
    ASSERT_EQ(bare->fences.size(), 1u);
    // The manager's own list of fence cells has to learn of the cell too, and not just the cell's
    // mark.
    EXPECT_NE(std::find(fog->cellsFence.begin(), fog->cellsFence.end(), bare), fog->cellsFence.end());
}

using Type = Adventures::AdventureType;

// One island situation and the fence rule it must lead to. The optional fields keep something that
// is missing apart from something that is there but empty, such as a competition's configuration
// with no islands in it.
struct IslandKind {
    const char* name;
    std::optional<std::string> island;  // none: no island manager
    std::optional<Type> type;           // none: no adventure info
    const char* eventIsland;
    std::optional<std::vector<std::string>> oldFence;  // none: no competition configuration
    bool newRule;
};

// GoogleTest prints the parameter through this, so a failure names the island kind instead of
// showing its bytes.
void PrintTo(const IslandKind& kind, std::ostream* out) { *out << kind.name; }

// Runs each fence test once per island kind, with the surroundings ready before the test builds
// its map and grid.
class AdventureFenceRule : public AdventureSectorGrid, public ::testing::WithParamInterface<IslandKind> {
protected:
    void SetUp() override {
        AdventureSectorGrid::SetUp();
        const IslandKind& kind = GetParam();
        if (kind.island) {
            // Stays null when the kind has no type, which gives an island manager that knows its
            // id but has no adventure info.
            std::shared_ptr<Adventures::AdventureInfo> info;
            if (kind.type) {
                info = std::make_shared<Adventures::AdventureInfo>(*kind.island, false,
                                                                   std::vector<MainManager::BundlePtr>{}, *kind.type);
                // Made for every kind that has info, whatever its type, so event data alone cannot
                // be what selects the new rule.
                info->eventData = std::make_shared<Adventures::AdventureCompetitionEventManager::EventData>();
                info->eventData->islandId = kind.eventIsland;
            }
            OnIsland(*kind.island, info);
        }
        if (kind.oldFence) {
            auto config = std::make_shared<Adventures::AdventureCompetitionEventManager::Info>();
            config->oldFence = *kind.oldFence;
            // The configuration is static and is set before the grid is generated, because the
            // links are made during that step.
            Adventures::AdventureCompetitionEventManager::info = config;
        }
    }
};

TEST_P(AdventureFenceRule, LinksTheFencesCells) {
    // A fence drawn to the left on (0.5, 0), its line from (-0.5, 0.5) to
    // (1.5, -0.5). The old rule links the cells beside its own nearest the
    // line's ends; the new one the cells at the ends.
    BuildObjects(R"([{"id": "fence_left_1", "template": "fence", "position": [0.5, 0]}])");
    AdventureObject* fence = Object("fence_left_1");
    ASSERT_NE(fence, nullptr);
    // Replaced after the build and before the grid, as the links are worked out from these points
    // when the grid is generated.
    fence->fencePoints = {{-0.5f, 0.5f, 0}, {1.5f, -0.5f, 0}};
    GenerateOnly("");

    // The fence's own cell is linked under both rules. The old one adds its direct neighbours (0,
    // 0.25) and (1, -0.25), half way along the line, where the new one goes out to the ends.
    const std::vector<Vector3> expected = GetParam().newRule
                                              ? std::vector<Vector3>{{0.5f, 0, 0}, {-0.5f, 0.5f, 0}, {1.5f, -0.5f, 0}}
                                              : std::vector<Vector3>{{0.5f, 0, 0}, {0, 0.25f, 0}, {1, -0.25f, 0}};
    const auto* linked = fog->FenceCellsOf(*fence);
    ASSERT_NE(linked, nullptr);
    ASSERT_EQ(linked->size(), expected.size());
    EXPECT_EQ(fog->cellsFence.size(), expected.size());
    for (const Vector3 p : expected) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        Cell* cell = At(p);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isFence);
        // Counted, not just found: a cell entered twice for one fence would be wrong in either
        // list.
        EXPECT_EQ(std::count(linked->begin(), linked->end(), cell), 1);
        EXPECT_EQ(std::count(fog->cellsFence.begin(), fog->cellsFence.end(), cell), 1);
        ASSERT_EQ(cell->fences.size(), 1u);
        EXPECT_EQ(cell->fences.front().Get(), fence);
    }
    EXPECT_TRUE(fence->validatedFence);
}

TEST_P(AdventureFenceRule, TwoFencesOnOneCellShareItOnlyUnderTheNewRule) {
    // Fences whose line shrinks to their own point: only their own cell to link.
    AddFencePicture("s_fence", {0.f, 0.f}, {0.f, 0.f});
    Generate(R"([{"id": "fence_a", "template": "fence", "position": [0.5, 0]},
                 {"id": "fence_b", "template": "fence", "position": [0.5, 0]}])",
             "");
    const bool newRule = GetParam().newRule;
    Cell* cell = At({0.5f, 0, 0});
    ASSERT_NE(cell, nullptr);
    // Under both rules the cell knows both fences standing on it; what differs is whether the
    // second fence gets the cell as its own link.
    EXPECT_EQ(cell->fences.size(), 2u);
    EXPECT_TRUE(cell->objects.empty());
    ASSERT_NE(fog->FenceCellsOf(*Object("fence_a")), nullptr);
    EXPECT_EQ(fog->FenceCellsOf(*Object("fence_a"))->size(), 1u);
    // The first fence has taken the cell. By the old rule the second is left with no link list at
    // all, not with an empty one.
    EXPECT_EQ(fog->FenceCellsOf(*Object("fence_b")) != nullptr, newRule);
    // A fence drawn to neither side links nothing by the old rule.
    EXPECT_EQ(Object("fence_b")->validatedFence, newRule);
    // The shared cell is listed once, however many fences stand on it.
    EXPECT_EQ(fog->cellsFence.size(), 1u);
}

// Nine kinds for two tests make eighteen runs. The new rule is expected for a timed id whatever
// its type, for a timed type, and for a competition whose island is missing from the old fence
// list. The kind's name becomes part of the test's name, so it may hold letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    IslandKinds, AdventureFenceRule,
    ::testing::Values(
        IslandKind{"OutsideAnIsland", std::nullopt, std::nullopt, "", std::nullopt, false},
        IslandKind{"IslandWithoutInfo", "campaign_1", std::nullopt, "", std::nullopt, false},
        IslandKind{"Campaign", "campaign_1", Type::Default, "", std::nullopt, false},
        IslandKind{"TimedIdWhateverItsType", "limited_3", Type::Default, "", std::nullopt, true},
        IslandKind{"TimedAdventure", "spring", Type::TimeLimited, "", std::nullopt, true},
        IslandKind{"CompetitionWithoutConfiguration", "cmp_1", Type::Competition, "isl_a", std::nullopt, false},
        IslandKind{"CompetitionOnTheNewFence", "cmp_1", Type::Competition, "isl_a",
                   std::vector<std::string>{"isl_b"}, true},
        IslandKind{"CompetitionKeptOnTheOldFence", "cmp_1", Type::Competition, "isl_a",
                   std::vector<std::string>{"isl_b", "isl_a"}, false},
        IslandKind{"CompetitionWithoutItsIsland", "cmp_1", Type::Competition, "", std::vector<std::string>{}, false}),
    [](const ::testing::TestParamInfo<IslandKind>& info) { return std::string(info.param.name); });

// The record gives offsets from the object's position, and a rotated object has them mirrored left
// to right. No grid is generated, so the points come from the map build alone.
TEST_F(AdventureSectorGrid, AFencesLineComesFromItsPicturesRecordMirroredWithIt) {
    AddFencePicture("s_fence", {-1.f, 0.5f}, {1.f, -0.5f});
    BuildObjects(R"([{"id": "fence_1", "template": "fence", "position": [0.5, 0]},
                     {"id": "fence_2", "template": "fence", "position": [2.5, 1], "rotation": true},
                     {"id": "tree_1", "template": "tree", "position": [-0.5, 0]}])");
    struct Row {
        const char* id;
        std::vector<Vector3> points;
    };
    // For fence_1 at (0.5, 0) the offset (-1, 0.5) gives (-0.5, 0.5). For the rotated fence_2 at
    // (2.5, 1) it turns into (1, 0.5) and gives (3.5, 1.5). Two more points lie between the ends,
    // and the tree, whose picture has no such record, has none.
    const Row rows[] = {
        {"fence_1", {{-0.5f, 0.5f, 0}, {0, 0.25f, 0}, {1, -0.25f, 0}, {1.5f, -0.5f, 0}}},
        {"fence_2", {{3.5f, 1.5f, 0}, {3, 1.25f, 0}, {2, 0.75f, 0}, {1.5f, 0.5f, 0}}},
        {"tree_1", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const AdventureObject* object = Object(row.id);
        ASSERT_NE(object, nullptr);
        // Compared exactly, which works because all these coordinates are multiples of a quarter
        // and have no rounding error as floats.
        EXPECT_EQ(object->fencePoints, row.points);
    }
}

TEST_F(AdventureSectorGrid, TheMapsQuestionsReadTheCellAtThePointsSubtile) {
    Generate(R"([{"id": "fence_1", "template": "fence", "position": [2.5, 1]}])",
             R"([{"id": "s", "positions": [[0.5, 0]]}, {"id": "done", "positions": [[1.5, 0.5]]}])");
    // The fog is lifted by hand on one cell, so the answers can differ between cells that are
    // otherwise alike.
    At({-0.5f, 0, 0})->isFog = false;
    Sector("done").cleared = true;
    struct Row {
        const char* name;
        Vector3 point;
        bool clearToClick;
        bool clearFromFence;
    };
    // A click needs a cell that exists and has no fog, so the sea refuses it. A place without a
    // cell has no fence either, so there the second answer is yes.
    const Row rows[] = {
        {"a cleared cell, off its centre", {-0.45f, 0.04f, 0}, true, true},
        {"a fogged cell", {0.5f, 0, 0}, false, true},
        {"no cell out at sea", {30.5f, 0, 0}, false, true},
        {"a fence cell", {2.5f, 1, 0}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fog->IsClearToClick(row.point), row.clearToClick);
        EXPECT_EQ(fog->IsClearFromFence(row.point), row.clearFromFence);
    }
    // The point is brought to the centre of its sub-tile, the same way the first row above finds
    // its cell from slightly off the centre.
    EXPECT_EQ(fog->GetSubtile({-0.45f, 0.04f, 0}), (Vector3{-0.5f, 0, 0}));
    EXPECT_TRUE(fog->IsSectorExists("s"));
    // A cleared sector no longer counts as existing, although it is still in the dictionary.
    EXPECT_FALSE(fog->IsSectorExists("done"));
    EXPECT_FALSE(fog->IsSectorExists("never"));

    // The fence-side order: missing cells first, then the nearest, equals kept.
    AdventureSectorManager::CellList cells{At({2.5f, 1, 0}), nullptr, At({0.5f, 0, 0}), At({-0.5f, 0, 0}),
                                           nullptr};
    // The cells at (0.5, 0) and (-0.5, 0) are equally far from the origin, so their order shows
    // that the sort is stable. Without that, the choice between equal cells could change from run
    // to run.
    AdventureSectorManager::SortByDistance(cells, {0, 0, 0});
    const AdventureSectorManager::CellList sorted{nullptr, nullptr, At({0.5f, 0, 0}), At({-0.5f, 0, 0}),
                                                  At({2.5f, 1, 0})};
    EXPECT_EQ(cells, sorted);
}

}  // namespace
