// The fog's clearing: which cells one clear uncovers, the sectors it opens,
// a scenario taking a sector's clear, and the replay of the saved clears at
// load.
#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subscription.h"
#include "src/adventure/map/AdventureFogClear.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureFogClear;
using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureObject;
using Adventures::AdventureSectorManager;
using CellMech = AdventureSectorManager::CellMech;
using adventuretest::Json;

// The sub-tile lattice seen along its own axes: a column step is the
// up-right neighbour, a row step the down-right one, so a text picture of
// the grid reads as the neighbour structure the clear walks.
engine::Vector3 LatticeAt(int column, int row) {
    return {0.5f + 0.5f * static_cast<float>(column + row), 0.25f * static_cast<float>(column - row), 0.f};
}

// Blocking objects of the pictures below; a tree clears in one step.
const char* const kClearTemplates = R"([
    {"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_rock"}}},
    {"id": "tree", "type": 1, "state": "tall",
     "states": {"tall": {"sprite": "s_tree", "next": "stump", "energy": 1}, "stump": {"sprite": "s_stump"}}}])";

class FogScene : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        fog = harness.scene().CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
    }

    // Builds the map's objects, then a fog cell under every character of the
    // picture that is not a blank; the clear starts at '*' or '@', else at
    // the picture's middle:
    //   .  fog          o  cleared ground     F  fence cell    S  sector cell
    //   #  fog with a rock on it              *  the clear's starting cell
    //   @  the starting cell, a rock on it
    CellMech* Picture(const std::vector<std::string>& rows) {
        FindStart(rows);
        std::string objects;
        ForEach(rows, [&](char ch, int column, int row) {
            if (ch == '#' || ch == '@') {
                const engine::Vector3 p = LatticeAt(column, row);
                objects += (objects.empty() ? "" : ",") + std::string(R"({"id": "rock_)") +
                           std::to_string(objects.size()) + R"(", "template": "rock", "position": [)" +
                           std::to_string(p.x) + "," + std::to_string(p.y) + "]}";
            }
        });
        engine::JSONNode map = Json(R"({"templates": )" + std::string(kClearTemplates) + "}");
        map.Add("objects", Json("[" + objects + "]"));
        Build(map);
        ForEach(rows, [&](char ch, int column, int row) {
            const engine::Vector3 p = LatticeAt(column, row);
            auto& slot = fog->cellsMechDict[Adventures::AdventureTileManager::SubtileKey::Of(p)];
            slot = std::make_unique<CellMech>(*fog, p);
            slot->isFog = ch != 'o';
            slot->isFence = ch == 'F';
            slot->isStatic = ch == 'S';
        });
        return fog->FindCell(LatticeAt(0, 0));
    }

    // The picture of a worked-out clear: c cleared, e a new edge, . neither.
    std::vector<std::string> Outcome(const std::vector<std::string>& rows, const AdventureFogClear& clear) {
        const std::set<const CellMech*> cleared(clear.cellsClear().begin(), clear.cellsClear().end());
        const std::set<const CellMech*> edges(clear.cellsEdge().begin(), clear.cellsEdge().end());
        std::vector<std::string> out(rows.size(), std::string());
        for (std::size_t r = 0; r < rows.size(); ++r) out[r] = std::string(rows[r].size(), ' ');
        ForEach(rows, [&](char, int column, int row) {
            const CellMech* cell = fog->FindCell(LatticeAt(column, row));
            char& mark = out[static_cast<std::size_t>(row + startRow)][static_cast<std::size_t>(column + startColumn)];
            mark = cleared.count(cell) != 0 ? 'c' : (edges.count(cell) != 0 ? 'e' : '.');
        });
        return out;
    }

    template <typename F>
    void ForEach(const std::vector<std::string>& rows, F&& f) const {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] != ' ') {
                    f(rows[r][c], static_cast<int>(c) - startColumn, static_cast<int>(r) - startRow);
                }
            }
        }
    }

    void FindStart(const std::vector<std::string>& rows) {
        startRow = static_cast<int>(rows.size() / 2);
        startColumn = static_cast<int>(rows[rows.size() / 2].size() / 2);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::size_t c = rows[r].find_first_of("*@");
            if (c != std::string::npos) {
                startRow = static_cast<int>(r);
                startColumn = static_cast<int>(c);
            }
        }
    }

    AdventureSectorManager* fog = nullptr;
    int startRow = 0;
    int startColumn = 0;
};

// --- the quarter-and-ray rule ------------------------------------------------------------------------------

struct RuleCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> expected;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class FogClearRule : public FogScene, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(FogClearRule, UncoversAsFarAsTheViewReachesAndEdgesWhatBordersIt) {
    const RuleCase& c = GetParam();
    CellMech* start = Picture(c.picture);
    ASSERT_NE(start, nullptr);
    AdventureFogClear clear;
    clear.AlgoHandler(start);
    clear.RemoveClearedFromEdges();
    const std::vector<std::string> outcome = Outcome(c.picture, clear);
    EXPECT_EQ(outcome, c.expected);
    // Whatever the ground: every edge is fog, none is also cleared, and no
    // sector cell clears by spreading.
    for (const CellMech* edge : clear.cellsEdge()) {
        EXPECT_TRUE(edge->isFog);
        EXPECT_EQ(std::count(clear.cellsClear().begin(), clear.cellsClear().end(), edge), 0);
    }
    for (const CellMech* cleared : clear.cellsClear()) {
        EXPECT_FALSE(cleared->isStatic);
        EXPECT_EQ(std::count(clear.cellsClear().begin(), clear.cellsClear().end(), cleared), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FogClearRule,
    ::testing::Values(
        RuleCase{"OpenFogClearsWhole",
                 {".........", ".........", ".........", ".........", "....*....", ".........", ".........",
                  ".........", "........."},
                 {"ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc",
                  "ccccccccc", "ccccccccc"}},
        RuleCase{"AnObjectOnTheStartClearsItAlone",
                 {".....", ".....", "..@..", ".....", "....."},
                 {".....", "..e..", ".ece.", "..e..", "....."}},
        RuleCase{"NothingStartsOnSectorFog", {"...", ".S.", "..."}, {"...", "...", "..."}},
        RuleCase{"NothingStartsOnAFence", {"...", ".F.", "..."}, {"...", "...", "..."}},
        // A lane without sides is a corridor into fog: one step each way.
        RuleCase{"ALaneIntoFogOpensOneStep", {"...*..."}, {".eccce."}},
        // A ray past a rock shadows the ground beside its later cells.
        RuleCase{"TheGroundBehindARockStaysFogged",
                 {".........", ".........", ".........", ".........", "....*.#..", ".........", ".........",
                  ".........", "........."},
                 {"ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.",
                  "ccccccce.", "ccccccce."}},
        // A row of rocks: the view stops there, the rocks in sight uncover.
        RuleCase{"ARowOfRocksStopsTheView",
                 {".........", ".........", ".........", ".........", "....*....", ".........", "#########",
                  ".........", "........."},
                 {"ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "eecccccee", "..eccce..",
                  "...eee...", "........."}},
        // Sector fog is never spread into; it borders the clear as edges.
        RuleCase{"SectorFogStopsTheFlood",
                 {".........", ".........", "....*....", ".........", "SSSSSSSSS", "........."},
                 {"ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "eeeeeeeee", "........."}},
        // A quarter whose corner is sector fog is skipped whole: the rays
        // beside it and the quarters beyond them open the rest.
        RuleCase{"ASectorOnTheDiagonalShutsItsQuarter",
                 {".........", ".........", ".........", ".....SSSS", "....*SSSS", ".........", ".........",
                  ".........", "........."},
                 {"ccccce...", "ccccce...", "ccccce...", "ccccce...", "ccccceeee", "ccccccccc", "ccccccccc",
                  "ccccccccc", "ccccccccc"}},
        // A rock in a quarter's second wave ends that quarter there; the
        // rays beside it still run on through the fog.
        RuleCase{"ARockEndsItsQuarterAtItsWave",
                 {".......", ".......", ".....#.", "...*...", ".......", ".......", "......."},
                 {"cccce..", "ccccce.", "cccccce", "ccccccc", "ccccccc", "ccccccc", "ccccccc"}},
        // Through fog a quarter runs on; from its first wave of cleared
        // ground it takes that wave and two more, so the fog beyond a wide
        // cleared ring stays. A ray stops a step short, where fog opens on
        // both its sides.
        RuleCase{"ClearedGroundEndsTheViewThreeWavesIn",
                 {".............", "......o......", ".....ooo.....", "....ooooo....", "...ooo.ooo...",
                  "..ooo...ooo..", ".ooo..*..ooo.", "..ooo...ooo..", "...ooo.ooo...", "....ooooo....",
                  ".....ooo.....", "......o......", "............."},
                 {".............", ".....e.e.....", "....eccce....", "...eccccce...", "..eccccccce..",
                  ".eccccccccce.", "..ccccccccc..", ".eccccccccce.", "..eccccccce..", "...eccccce...",
                  "....eccce....", ".....e.e.....", "............."}},
        // A fence row is uncovered where the view meets it, nothing past it.
        RuleCase{"AFenceRowIsSeenButNotSeenPast",
                 {".........", ".........", "....*....", ".........", "FFFFFFFFF", ".........", "........."},
                 {"ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "ccccccccc", "eeeeeeeee", "........."}},
        // Fence on one side, nothing on the other: a corridor, one step each way.
        RuleCase{"ALaneAlongAFenceOpensOneStep", {"FFFFFFF", "...*..."}, {".eccce.", ".eccce."}},
        // A fence on the ray shadows the ground behind it as a rock does.
        RuleCase{"TheGroundBehindAFenceStaysFogged",
                 {".........", ".........", ".........", ".........", "....*.F..", ".........", ".........",
                  ".........", "........."},
                 {"ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.", "ccccccce.",
                  "ccccccce.", "ccccccce."}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// --- the plain flood kept beside it ------------------------------------------------------------------------

class FogClearOld : public FogScene, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(FogClearOld, FloodsEveryFogCellTheObjectsLetItReach) {
    const RuleCase& c = GetParam();
    CellMech* start = Picture(c.picture);
    ASSERT_NE(start, nullptr);
    AdventureFogClear clear;
    clear.PrepareClearOld(start);
    clear.RemoveClearedFromEdges();
    EXPECT_EQ(Outcome(c.picture, clear), c.expected);
    for (const CellMech* cell : clear.cellsClear()) {
        EXPECT_TRUE(cell->isClearNow);
        EXPECT_EQ(std::count(clear.cellsClear().begin(), clear.cellsClear().end(), cell), 1);
    }
    for (const CellMech* cell : clear.cellsEdge()) EXPECT_TRUE(cell->isEdgeNow);
    // The render step lifts the marks.
    fog->PushChangesToRender(clear.cellsClear(), clear.cellsEdge());
    for (const auto& [key, cell] : fog->cellsMechDict) {
        EXPECT_FALSE(cell->isClearNow);
        EXPECT_FALSE(cell->isEdgeNow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FogClearOld,
    ::testing::Values(
        RuleCase{"OpenFogClearsWhole", {".....", ".....", "..*..", ".....", "....."},
                 {"ccccc", "ccccc", "ccccc", "ccccc", "ccccc"}},
        // Unlike the quarters, it clears every rock it reaches, and edges the fog behind them.
        RuleCase{"RocksClearAndEdgeWhatIsBehind", {".......", "...*...", ".......", "#######", "......."},
                 {"ccccccc", "ccccccc", "ccccccc", "ccccccc", "eeeeeee"}},
        RuleCase{"AFenceRowClearsAndEndsIt", {".......", "...*...", ".......", "FFFFFFF", "......."},
                 {"ccccccc", "ccccccc", "ccccccc", "ccccccc", "......."}},
        RuleCase{"SectorFogIsEdged", {".......", "...*...", "SSSSSSS", "......."},
                 {"ccccccc", "ccccccc", "eeeeeee", "......."}},
        RuleCase{"AnObjectOnTheStartClearsItAlone", {".....", "..@..", "....."}, {"..e..", ".ece.", "..e.."}},
        RuleCase{"ClearedGroundIsNotSpreadOver", {"..o..", ".o*o.", "..o.."}, {".....", "..c..", "....."}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(FogScene, ObjectsOnClearedGroundShowWholeAndOnItsEdgeHalf) {
    CellMech* start = Picture({".........", ".........", "....*....", ".........", "#########", "........."});
    const auto rockAt = [this](int column) -> AdventureObject* {
        CellMech* cell = fog->FindCell(LatticeAt(column, 2));
        return cell != nullptr && !cell->objects.empty() ? cell->objects.front().Get() : nullptr;
    };
    AdventureObject* seen = rockAt(0);
    AdventureObject* edge = rockAt(2);
    AdventureObject* far = rockAt(4);
    ASSERT_TRUE(seen != nullptr && edge != nullptr && far != nullptr);
    const float before = far->lastAlpha;
    ASSERT_LT(before, 0.5f);
    fog->ClearHandler(start);
    EXPECT_FALSE(fog->FindCell(LatticeAt(0, 2))->isFog);
    EXPECT_TRUE(fog->FindCell(LatticeAt(2, 2))->isEdge);
    EXPECT_FLOAT_EQ(seen->lastAlpha, 1.f);
    EXPECT_FLOAT_EQ(edge->lastAlpha, 0.5f);
    EXPECT_FLOAT_EQ(far->lastAlpha, before);
    EXPECT_EQ(fog->lastClearPos, start->position);
}

// --- sectors and the load replay -----------------------------------------------------------------------------

// The ground's own fog with two trees and a sector waiting for each, and a
// character standing on open ground.
class FogSectors : public FogScene {
protected:
    void SetUp() override {
        FogScene::SetUp();
        main = harness.scene().CreateObject("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
        loading = harness.scene().CreateObject("Loading")->AddComponent<Adventures::AdventureLoadingScreen>();
        player = harness.scene().CreateObject("Player")->AddComponent<Adventures::AdventurePlayer>();
        player->InitializePosition(LatticeAt(-2, -2).x, LatticeAt(-2, -2).y, 0);
        cleared = fog->onSectorClear.Subscribe(
            [this](AdventureSectorManager::SectorStatic& sector) { clears.push_back(sector.id); });
    }

    // The trees (tree_1 under sector_a's dependency, tree_2 under sector_8's),
    // the rocks named, then the fog grid and its sectors (and the further
    // entries given, each led by a comma).
    void BuildIsland(const engine::JSONNode& saveMap, int rocks = 0, const std::string& moreSectors = "") {
        std::string objects = R"([{"id": "tree_1", "template": "tree", "position": [)" + Position(2, 2) +
                              R"(]}, {"id": "tree_2", "template": "tree", "position": [)" + Position(-2, 2) + "]}";
        for (int i = 0; i < rocks; ++i) {
            objects += R"(, {"id": "rock_)" + std::to_string(i) + R"(", "template": "rock", "position": [)" +
                       Position(i % 6 - 3, i / 6 - 2) + "]}";
        }
        engine::JSONNode map = Json(R"({"templates": )" + std::string(kClearTemplates) + "}");
        map.Add("objects", Json(objects + "]"));
        Build(map, saveMap);
        engine::Task<> sectors = fog->GenerateSectors(Json(R"([
            {"id": "sector_a", "positions": [[)" + Position(4, 4) + "], [" + Position(4, 5) +
                                                          R"(]], "depends": ["tree_1"]},
            {"id": "sector_8", "positions": [[)" + Position(-4, 4) + R"(]], "depends": ["tree_2", null]})" + moreSectors + "]"));
        ASSERT_TRUE(sectors.IsDone());
    }

    static std::string Position(int column, int row) {
        const engine::Vector3 p = LatticeAt(column, row);
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }

    // Runs the replay to its end; the frames it waited.
    int Replay(const engine::JSONNode& delta, const engine::JSONNode& removed, int version) {
        engine::Task<> replay = fog->PrepareFog(delta, removed, version);
        int frames = 0;
        while (!replay.IsDone() && frames < 100) {
            checkpoints.push_back(loading->Checkpoint());
            harness.Step();
            ++frames;
        }
        EXPECT_TRUE(replay.IsDone());
        EXPECT_FALSE(fog->ignoreTime);
        return frames;
    }

    AdventureSectorManager::SectorStatic& Sector(const std::string& id) { return *fog->sectorsDict.at(id); }

    Adventures::AdventureMainManager* main = nullptr;
    Adventures::AdventureLoadingScreen* loading = nullptr;
    Adventures::AdventurePlayer* player = nullptr;
    engine::Subscription cleared;
    std::vector<std::string> clears;
    std::vector<float> checkpoints;
};

TEST_F(FogSectors, ASectorClearsOnceAtTheFirstOfItsDependenciesEvents) {
    BuildIsland(Json("{}"));
    AdventureObject* tree = Object("tree_1");
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(Sector("sector_a").cellsInside.front()->isStatic);
    // The tree fires its sector event, then reaches its last state.
    tree->OnUpdateDependSectorAndBlocker.Emit(*tree);
    tree->OnLastState.Emit(*tree);
    tree->OnClear.Emit(*tree);
    EXPECT_EQ(clears, std::vector<std::string>{"sector_a"});
    EXPECT_TRUE(Sector("sector_a").cleared);
    EXPECT_EQ(Sector("sector_a").happenedClears, 1);
    for (const CellMech* cell : Sector("sector_a").cellsInside) {
        EXPECT_FALSE(cell->isStatic);
        EXPECT_FALSE(cell->isFog);
    }
    EXPECT_FALSE(fog->IsSectorExists("sector_a"));
    EXPECT_TRUE(fog->IsSectorExists("sector_8"));
}

TEST_F(FogSectors, ASectorOfTwoDependenciesClearsOnceWhenBothClear) {
    BuildIsland(Json("{}"), 0,
                R"(, {"id": "sector_both", "positions": [[)" + Position(0, 5) + R"(]], "depends": ["tree_1", "tree_2"]})");
    for (const char* id : {"tree_1", "tree_2"}) {
        AdventureObject* tree = Object(id);
        ASSERT_NE(tree, nullptr) << id;
        tree->OnLastState.Emit(*tree);
        tree->OnClear.Emit(*tree);
    }
    EXPECT_EQ(std::count(clears.begin(), clears.end(), "sector_both"), 1);
    EXPECT_EQ(Sector("sector_both").happenedClears, 1);
    EXPECT_FALSE(Sector("sector_both").cellsInside.front()->isFog);
}

TEST_F(FogSectors, TheFirstPictureCoversTheCellsOfASectorWhoseIdALaterEntryTook) {
    // Both off the ground: only the sectors list these cells.
    BuildIsland(Json("{}"), 0,
                R"(, {"id": "twin", "positions": [[)" + Position(20, 0) + R"(]]}, {"id": "twin", "positions": [[)" +
                    Position(22, 0) + "]]}");
    CellMech* earlier = fog->GetCell(LatticeAt(20, 0));
    CellMech* later = fog->GetCell(LatticeAt(22, 0));
    ASSERT_TRUE(earlier != nullptr && later != nullptr);
    ASSERT_NE(Sector("twin").cellsInside.front(), earlier);
    Replay(Json("null"), Json("null"), 2);
    ASSERT_TRUE(fog->initialized);
    for (const CellMech* cell : {earlier, later}) {
        EXPECT_TRUE(cell->isFog);
        EXPECT_NE(cell->cellOver, nullptr) << "a fogged cell always shows its fog";
    }
}

TEST_F(FogSectors, AScenarioTakesTheClearLocksTheInputAndClearsItAtItsStep) {
    BuildIsland(Json("{}"));
    Adventures::AdventureScenarioManager::InitData(
        Json(R"({"scenario": [[{"type": "quest_complete", "id": "q1"}, {"type": "clear_sector", "id": "sector_a"}]]})"));
    EXPECT_EQ(Sector("sector_a").questId, "q1");
    // The load finds the quest still open: the scenario waits as active.
    Adventures::AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1", "parent_id": "0"}])"));
    Adventures::AdventureScenarioManager::SetActiveAfterLoad(true);
    AdventureObject* tree = Object("tree_1");
    tree->OnLastState.Emit(*tree);
    // Fog stays: the scenario's step clears it. The input waits for the
    // farthest cell's delay (none yet) and a second in all.
    EXPECT_TRUE(clears.empty());
    const std::vector<CellMech*> sectorCells = Sector("sector_a").cellsInside;
    EXPECT_TRUE(sectorCells.front()->isFog);
    EXPECT_TRUE(Sector("sector_a").usedByScenario);
    EXPECT_EQ(Sector("sector_a").happenedClears, 2);
    EXPECT_EQ(input->LockInput(), 1);
    EXPECT_TRUE(Adventures::AdventureScenarioManager::isScenarioActive());
    harness.StepSeconds(0.9);
    EXPECT_EQ(input->LockInput(), 1);
    harness.StepSeconds(0.2);
    EXPECT_EQ(input->LockInput(), 0);

    bool ended = false;
    const auto step = [this, &ended]() -> engine::Routine {
        engine::Routine clear = fog->ClearSectorById("sector_a", 5.f, false);
        co_await std::move(clear);
        ended = true;
    };
    fog->StartRoutine(step());
    EXPECT_TRUE(clears.empty());
    harness.Step();
    EXPECT_EQ(clears, std::vector<std::string>{"sector_a"});
    EXPECT_FALSE(sectorCells.front()->isFog);
    EXPECT_EQ(fog->sectorsDict.count("sector_a"), 0U);
    EXPECT_FALSE(ended);
    harness.StepSeconds(Adventures::AdventureScenarioManager::afterSectorClearDelayTime + 0.1);
    EXPECT_TRUE(ended);
    // The scenario's last step goes on one frame after it starts; the clear
    // runs on without it.
    bool lastEnded = false;
    const auto last = [this, &lastEnded]() -> engine::Routine {
        engine::Routine clear = fog->ClearSectorById("sector_8", 5.f, true);
        co_await std::move(clear);
        lastEnded = true;
    };
    fog->StartRoutine(last());
    EXPECT_FALSE(lastEnded);
    harness.Step();
    EXPECT_TRUE(lastEnded);
    EXPECT_EQ(fog->sectorsDict.count("sector_8"), 0U);

    // A step for a sector no longer held ends at once.
    engine::Routine again = fog->ClearSectorById("sector_a", 0.f, true);
    const engine::RoutineHandle handle = fog->StartRoutine(std::move(again));
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(handle));
}

TEST_F(FogSectors, AScenarioLockEndsWithItsSceneAndLeavesTheNextIslandsFlag) {
    BuildIsland(Json("{}"));
    Adventures::AdventureScenarioManager::LockInput(1.f);
    EXPECT_EQ(input->LockInput(), 1);
    // Home before the lock ends; the next island starts fresh and raises its own flag.
    engine::Object::Destroy(&input->gameObject());
    input = nullptr;
    harness.Step();
    Adventures::AdventureInputManager::ResetStaticParams();
    Adventures::AdventureScenarioManager::ResetStaticParams();
    Adventures::AdventureScenarioManager::forceScenarioActive = true;
    harness.StepSeconds(2.0);
    EXPECT_TRUE(Adventures::AdventureScenarioManager::isScenarioActive());
    EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), 0);
}

TEST_F(FogSectors, AScenarioStepReplayedAtLoadClearsItsSectorAtOnce) {
    BuildIsland(Json("{}"));
    fog->ClearSectorByIdOnStart("sector_none");
    fog->ClearSectorByIdOnStart("sector_a");
    EXPECT_EQ(clears, std::vector<std::string>{"sector_a"});
    EXPECT_EQ(fog->sectorsDict.count("sector_a"), 0U);
    EXPECT_TRUE(fog->IsSectorExists("sector_8"));
    // The clear rippled out from the tree it waited for.
    EXPECT_EQ(Adventures::AdventureTileManager::SubtileKey::Of(fog->lastClearPos),
              Adventures::AdventureTileManager::SubtileKey::Of(LatticeAt(2, 2)));
}

struct ReplayCase {
    const char* name;
    const char* adventureId;
    const char* saveMap;  // what the objects were built with
    const char* delta;
    const char* removed;
    int version;
    std::vector<std::string> sectors;  // cleared, in order
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class FogReplay : public FogSectors, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(FogReplay, OpensTheSavedGroundAndItsSectors) {
    const ReplayCase& c = GetParam();
    main->currentAdventureId = c.adventureId;
    main->currentAdventureConfig = Json(R"({"progress": {"quest": {"completed": ["quest_1619006992"]}}})");
    BuildIsland(Json(c.saveMap));
    Replay(Json(c.delta), Json(c.removed), c.version);
    EXPECT_EQ(clears, c.sectors);
    for (const std::string& id : c.sectors) EXPECT_TRUE(Sector(id).clearOnStart);
    // The character's ground is open in every case; a sector's cells only
    // when the save opened it.
    EXPECT_FALSE(fog->GetCell(LatticeAt(-2, -2))->isFog);
    for (const auto& [id, sector] : fog->sectorsDict) {
        const bool opened = std::count(c.sectors.begin(), c.sectors.end(), id) != 0;
        for (const CellMech* cell : sector->cellsInside) EXPECT_EQ(cell->isFog, !opened) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FogReplay,
    ::testing::Values(
        ReplayCase{"NoSave", "campaign_1", "{}", "null", "null", 2, {}},
        ReplayCase{"OlderSaveClearsNoSector", "campaign_1", "{}", R"(["tree_2"])", R"(["tree_1", "tree_1"])", 0, {}},
        ReplayCase{"ANameRemovedTwiceClearsItsSectorOnce", "campaign_1", "{}", "[]", R"({"tree": [1, 1], "gone": [3]})",
                   2, {"sector_a"}},
        ReplayCase{"ALastStateDeltaClearsItsSector", "campaign_1",
                   R"({"objects_delta": [{"id": "tree_1", "state": "stump"}, {"id": "tree_2", "state": "tall"}]})",
                   R"([{"id": "tree_1", "state": "stump"}, {"id": "tree_2", "state": "tall"}, {"state": "x"}])",
                   "{}", 2, {"sector_a"}},
        ReplayCase{"TheQuestCountsTheSectorsDependenciesAsCleared", "campaign_6",
                   R"({"objects_delta": [{"id": "tree_2", "state": "tall"}]})", R"([{"id": "tree_2", "state": "tall"}])",
                   "{}", 2, {"sector_8"}},
        ReplayCase{"TheQuestCountsOnItsOwnIslandOnly", "campaign_1",
                   R"({"objects_delta": [{"id": "tree_2", "state": "tall"}]})", R"([{"id": "tree_2", "state": "tall"}])",
                   "{}", 2, {}}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

TEST_F(FogSectors, TheSavedRecordsAreJudgedAfterTheRemovedNamesHaveCleared) {
    const char* const records = R"([{"id": "tree_2", "state": "tall"}])";
    BuildIsland(Json(std::string(R"({"objects_delta": )") + records + "}"));
    // What a reaction to sector_a's clear would do: tree_2 fires its own
    // sector event, so its record counts as cleared when its turn comes.
    engine::Subscription reaction = fog->onSectorClear.Subscribe([this](AdventureSectorManager::SectorStatic& sector) {
        AdventureObject* tree = Object("tree_2");
        if (sector.id == "sector_a" && tree != nullptr) tree->isSectorClearEventTriggered = true;
    });
    Replay(Json(records), Json(R"({"tree": [1]})"), 2);
    EXPECT_EQ(clears, (std::vector<std::string>{"sector_a", "sector_8"}));
}

TEST_F(FogSectors, TheReplayClearsTenAFrameAndMovesTheBarAtAThirdAndTwoThirds) {
    BuildIsland(Json("{}"), 30);
    std::string names;
    for (int i = 0; i < 30; ++i) names += (i == 0 ? "" : ",") + std::to_string(i);
    // The character's cell and 30 rocks: ten clears, a wait, and so on.
    EXPECT_EQ(Replay(Json("[]"), Json(R"({"rock": [)" + names + "]}"), 2), 3);
    EXPECT_EQ(checkpoints, (std::vector<float>{0.75f, 0.9f, 0.9f}));
    EXPECT_TRUE(clears.empty());
}

}  // namespace
