// Hidden-object areas: which hidden entries wait, and how the areas open at
// load and when a fog sector over them clears during play.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureSectorManager;
using adventuretest::Json;

using adventuretest::Right;

// `count` gems on the right sub-tiles of row y = `row`, cells x = 0, 1, ...
std::string Gems(const std::string& prefix, int row, int count) {
    // The loop counter is shifted by three, so Gems("a", 0, 2) names a0 at Right(-3, 0) and a1 at
    // Right(-2, 0). A test that needs the sub-tile of gem 0 writes Right(-3, row). The result has
    // commas between the entries but no brackets, so lists can be joined, and a count of 0 gives
    // an empty string.
    std::string out;
    for (int x = 0; x < count; ++x) {
        out += (out.empty() ? "" : ",") + std::string(R"({"id": ")") + prefix + std::to_string(x) +
               R"(", "template": "gem", "position": )" + Right(x - 3, row) + "}";
    }
    return out;
}

// Uses the same shift as Gems, so an area over Row(r, n) holds exactly the first n gems of that
// row. The caller adds the brackets.
std::string Row(int row, int count) {
    std::string out;
    for (int x = 0; x < count; ++x) {
        out += (out.empty() ? "" : ",") + Right(x - 3, row);
    }
    return out;
}

class AdventureMapAreas : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        fog = harness.scene().CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
        loading = harness.scene().CreateObject("Loading")->AddComponent<Adventures::AdventureLoadingScreen>();
        // The list belongs to the class and not to one manager, so it is set again before each
        // test. Only "gem" entries wait for an area; the rock and tree templates below are built
        // in the ordinary way.
        AdventureMapObjectsManager::hiddenMapObjectTemplateIDList = {"gem"};
    }

    // Reads the areas, builds the objects and the sectors, as the start-up does.
    void Load(const std::string& areas, const std::string& objects, const std::string& sectors) {
        // `areas` is spliced in as a whole JSON array, while `objects` is only the inside of one.
        // The rock differs from the gem in nothing but its id, which shows that the hidden list
        // alone decides who waits.
        const engine::JSONNode map = Json(R"({"templates": [{"id": "gem", "type": 0, "state": "idle", "states": {"idle": {"sprite": "s"}}},
                                                            {"id": "rock", "type": 0, "state": "idle", "states": {"idle": {"sprite": "s"}}},
                                                            {"id": "tree", "type": 1, "state": "up",
                                                             "states": {"up": {"sprite": "s", "next": "cut", "energy": 2},
                                                                        "cut": {"sprite": "s"}}}],
                                              "area_hidden_objects": )" + areas + R"(, "objects": [)" + objects + "]}");
        // The areas must be known before the build, since the build decides by them whether a
        // hidden entry is placed or queued.
        AdventureMapObjectsManager::InitMapAreas(map);
        Build(map);
        // The frame limit turns a task that never ends into a failure instead of a hang. The
        // assertion after it leaves only Load, so the calling test still runs on.
        engine::Task<> built = fog->GenerateSectors(Json(sectors));
        for (int i = 0; i < 100 && !built.IsDone(); ++i) {
            harness.Step();
        }
        ASSERT_TRUE(built.IsDone());
    }

    // Looks up the ids prefix0 up to prefix(count - 1), each adding 0 or 1. With a smaller count
    // it asks about the first gems only: Placed("a", 6) counts the safe ones in a row whose first
    // six sub-tiles are safe.
    int Placed(const std::string& prefix, int count) const {
        int n = 0;
        for (int i = 0; i < count; ++i) {
            n += Object(prefix + std::to_string(i)) != nullptr;
        }
        return n;
    }

    // An unknown id throws from at(). The reference is good until the next Load, which replaces
    // the areas, so tests that load in a loop ask for the area again each time.
    const AdventureMapObjectsManager::MapArea& Area(const std::string& id) const { return *manager->mapAreaDict.at(id); }

    AdventureSectorManager* fog = nullptr;
    Adventures::AdventureLoadingScreen* loading = nullptr;
};

TEST_F(AdventureMapAreas, HiddenEntriesAreBuiltOnlyInAnOpenArea) {
    struct Case {
        const char* name;
        std::string areas;
        // Expected ids in the order in which the loop below asks for them, because the two vectors
        // are compared element by element.
        std::vector<std::string> built;
    };
    // a0 stands in the first area, b0 in the second, c0 in none; the rock is not hidden.
    const std::string objects = Gems("a", 0, 1) + "," + Gems("b", 1, 1) + "," + Gems("c", 2, 1) +
                                R"(, {"id": "rock_1", "template": "rock", "position": )" + Right(0, 3) + "}";
    const Case cases[] = {
        {"no areas: every hidden entry", "[]", {"a0", "b0", "c0", "rock_1"}},
        {"one area: it is open", "[{\"id\": \"one\", \"positions\": [" + Row(0, 1) + "]}]", {"a0", "rock_1"}},
        {"two areas: the second waits",
         "[{\"id\": \"one\", \"positions\": [" + Row(0, 1) + "]}, {\"id\": \"two\", \"positions\": [" + Row(1, 1) +
             "]}]",
         {"a0", "rock_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads over the one before, so the expectations also require the earlier
        // objects to be gone: c0 is built in the first case and must be missing in the second.
        Load(c.areas, objects, "[]");
        std::vector<std::string> built;
        for (const char* id : {"a0", "b0", "c0", "rock_1"}) {
            if (Object(id) != nullptr) {
                built.push_back(id);
            }
        }
        EXPECT_EQ(built, c.built);
    }
    // The areas of the last case are still loaded here. Of the three gems only b0 lies in "two",
    // so its queue holds one entry.
    EXPECT_EQ(Area("two").objectList.size(), 1u);
}

TEST_F(AdventureMapAreas, ASafePositionOutsideTheAreaHasNoEffect) {
    // The safe points: one of the area's own sub-tiles, one outside it, and
    // the first again.
    Load("[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "]}, {\"id\": \"shut\", \"positions\": [" + Row(0, 2) +
             "], \"safe_positions\": [" + Right(-3, 0) + "," + Right(-3, 2) + "," + Right(-3, 0) + "]}]",
         Gems("a", 0, 2) + "," + Gems("out", 2, 1), "[]");
    const auto& shut = Area("shut");
    // Three points are given and one is kept: Right(-3, 2) is not among the area's positions, and
    // the second Right(-3, 0) is a repeat.
    ASSERT_EQ(shut.safeAreaPositions.size(), 1u);
    EXPECT_TRUE(shut.IsPointInSafePositions(shut.positions[0]));
    // a0 stands on the safe point and a1 beside it, so only a0 is in the safe list. The full list
    // checked next holds both, which means that a safe entry is in two lists at once.
    ASSERT_EQ(shut.safeFogObjectList.size(), 1u);
    EXPECT_EQ(shut.safeFogObjectList[0]["id"].Value(), "a0");
    EXPECT_EQ(shut.objectList.size(), 2u) << "the entry outside stays in no list";
    // The two positions lie in two different ground cells, so each gives an index of its own.
    EXPECT_EQ(shut.tileIndexes.size(), 2u);
    // The area's ground cells, and no other.
    for (const engine::Vector3 p : shut.positions) {
        EXPECT_TRUE(shut.IsTileIndexInZone(Adventures::AdventureTileManager::GetTileIndexFromWorldPos(p)));
    }
    EXPECT_FALSE(shut.IsTileIndexInZone(Adventures::AdventureTileManager::GetTileIndexFromWorldPos(Area("open").positions[0])));
}

TEST_F(AdventureMapAreas, ARepeatedIdKeepsBothAreasInMapOrderAndTheLaterByItsId) {
    Load("[{\"id\": \"x\", \"positions\": [" + Row(0, 1) + "]}, {\"id\": \"x\", \"positions\": [" + Row(1, 2) +
             "]}]",
         Gems("a", 1, 1), "[]");
    ASSERT_EQ(manager->mapAreaList.size(), 2u);
    EXPECT_EQ(manager->mapAreaDict.size(), 1u);
    // The dictionary and the list hold the same area object, not two equal ones, so a change made
    // through one is seen through the other.
    EXPECT_EQ(manager->mapAreaDict.at("x"), manager->mapAreaList[1]);
    // Which area starts open follows from its place in the list. A lookup by id would reach the
    // second "x" and miss the open one.
    EXPECT_TRUE(manager->mapAreaList[0]->isUnlocked) << "the first read is the open one";
    EXPECT_EQ(Object("a0"), nullptr) << "waits in the later, closed area";
    // The next start replaces them all; a map without areas has none.
    Load("[]", "", "[]");
    EXPECT_TRUE(manager->mapAreaList.empty());
    EXPECT_TRUE(manager->mapAreaDict.empty());
}

TEST_F(AdventureMapAreas, AtLoadTheSavedProgressOpensTheAreasOfTheSectorsItMeets) {
    // Three closed areas of eight gems each behind an open one; a sector over
    // each of the first two, and one over the third that nothing meets. The
    // second sector's id sorts first: the areas open in the map's order.
    const std::string areas = "[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "]}," +
                              "{\"id\": \"A\", \"positions\": [" + Row(0, 8) + "]}," +
                              "{\"id\": \"B\", \"positions\": [" + Row(1, 8) + "]}," +
                              "{\"id\": \"C\", \"positions\": [" + Row(2, 8) + "]}]";
    // The gems of each row lie wholly in the area of that row, so a count of 0 or 8 tells whether
    // that area opened.
    const std::string objects = Gems("a", 0, 8) + "," + Gems("b", 1, 8) + "," + Gems("c", 2, 8);
    // Each sector covers just the first sub-tile of its area; meeting that one point is enough to
    // open all eight. The dependencies are what the saved data is matched with: tree_1 with a
    // removal, hut_9 with a delta, and far_1 with nothing.
    const std::string sectors = R"([{"id": "sA", "positions": [)" + Right(-3, 0) + R"(], "depends": ["tree_1"]},
                                    {"id": "s0", "positions": [)" + Right(-3, 1) + R"(], "depends": ["hut_9"]},
                                    {"id": "sC", "positions": [)" + Right(-3, 2) + R"(], "depends": ["far_1"]}])";
    struct Case {
        const char* name;
        const char* removed;
        const char* delta;
        const char* quest;
        std::vector<int> placed;  // of A, B and C
    };
    // A removal is stored as template and number, so {"tree": [1]} stands for the object tree_1.
    // The delta entry without an id must be passed over without harm. The quest case reaches s0
    // through its questId, which is set by hand below.
    const Case cases[] = {
        {"nothing saved", "{}", "[]", "{}", {0, 0, 0}},
        {"a removed object", R"({"tree": [1]})", "[]", "{}", {8, 0, 0}},
        {"a changed object", "{}", R"([{"id": "hut_9", "state": "x"}, {"state": "no id"}])", "{}", {0, 8, 0}},
        {"a completed quest", "{}", "[]", R"({"completed": ["q_1"]})", {0, 8, 0}},
        {"both", R"({"tree": [1]})", R"([{"id": "hut_9"}])", "{}", {8, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new loading screen, so a checkpoint reached in one case can't be taken
        // for progress in the next.
        engine::Object::Destroy(&loading->gameObject());
        harness.Step();
        loading = harness.scene().CreateObject("Loading")->AddComponent<Adventures::AdventureLoadingScreen>();
        Load(areas, objects, sectors);
        // The sector JSON of this test names no quest, so the id is set after the load and before
        // the opening. It is set in every case, but only the quest case has q_1 among the
        // completed ones.
        if (fog->sectorsDict.contains("s0")) {
            // As the scenario that completes the quest and clears the sector sets it.
            fog->sectorsDict.at("s0")->questId = "q_1";
        }
        // The call takes the delta before the removals, the reverse of the order of the fields in
        // Case.
        engine::Task<> opening = AdventureMapObjectsManager::CheckUnlockedMapAreaOnStart(
            Json(c.delta), Json(c.removed), Json(c.quest));
        std::vector<float> checkpoints;
        std::string openedFirst;
        for (int i = 0; i < 100 && !opening.IsDone(); ++i) {
            harness.Step();
            // Noted at the first frame that shows either area open and left alone afterwards, so
            // it can be compared with the map's order once the task is done.
            if (openedFirst.empty() && (Area("A").isUnlocked || Area("B").isUnlocked)) {
                openedFirst = Area("A").isUnlocked ? "A" : "B";
            }
            if (checkpoints.empty() || checkpoints.back() != loading->Checkpoint()) {
                checkpoints.push_back(loading->Checkpoint());
            }
        }
        ASSERT_TRUE(opening.IsDone());
        EXPECT_EQ((std::vector<int>{Placed("a", 8), Placed("b", 8), Placed("c", 8)}), c.placed);
        EXPECT_EQ(Area("A").isUnlocked, c.placed[0] == 8);
        EXPECT_EQ(Area("B").isUnlocked, c.placed[1] == 8);
        EXPECT_FALSE(Area("C").isUnlocked);
        if (c.placed[0] == 8 && c.placed[1] == 8) {
            EXPECT_EQ(openedFirst, "A");
        }
        if (c.placed != std::vector<int>{0, 0, 0}) {
            // Four areas: a quarter moves the bar to 0.5 + 0.025 / 4, half to 0.5 + 0.05 / 4.
            EXPECT_FLOAT_EQ(loading->Checkpoint(), 0.5125f);
            // The find compares floats exactly, unlike EXPECT_FLOAT_EQ, so the bar has to pass
            // through the very value 0.50625f. The final 0.5125 is the same whether one area opens
            // or two.
            EXPECT_NE(std::find(checkpoints.begin(), checkpoints.end(), 0.50625f), checkpoints.end());
        }
        if (c.placed[0] == 8) {
            // The opened area's fog cell knows the object placed on it.
            const AdventureSectorManager::CellMech* cell = fog->sectorsDict.at("sA")->cellsInside.at(0);
            // The sector's one cell is that of Right(-3, 0). Of the eight gems placed only a0
            // stands there, hence one object.
            EXPECT_EQ(cell->objects.size(), 1u);
        }
    }
}

TEST_F(AdventureMapAreas, DuringPlayASectorOpensItsAreasSafeEntriesFirstAndTheCallerGoesOnBeforeTheRest) {
    // Two closed areas under one sector: six safe gems each, and fourteen
    // and four others.
    const std::string areas = "[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "]}," +
                              "{\"id\": \"A\", \"positions\": [" + Row(0, 20) + "], \"safe_positions\": [" + Row(0, 6) +
                              "]}," + "{\"id\": \"B\", \"positions\": [" + Row(1, 10) + "], \"safe_positions\": [" +
                              Row(1, 6) + "]}]";
    // The sector covers one sub-tile of each area, and both areas must still open as a whole.
    Load(areas, Gems("a", 0, 20) + "," + Gems("b", 1, 10),
         R"([{"id": "s", "positions": [)" + Right(-3, 0) + "," + Right(-3, 1) + R"(], "depends": ["tree_1"]}])");
    ASSERT_TRUE(fog->sectorsDict.contains("s"));
    const auto& a = Area("A");
    const auto& b = Area("B");
    const int sizes[2] = {20, 10};
    const char* prefixes[2] = {"a", "b"};
    int before[2] = {0, 0};
    bool safeBefore[2] = {false, false};
    int doneWithARemaining = -1;
    // The call may place gems itself. The checks of frame 0 run before any Step and count from
    // zero, so that first batch is held to the limit of four as well.
    engine::Task<> opening = manager->UnlockAreaObjectsBySector(*fog->sectorsDict.at("s"), false);
    // Runs until both areas are open and not until the task is done, because the task ends earlier
    // and the remaining gems are placed after it.
    for (int frame = 0; frame < 100 && !(a.isUnlocked && b.isUnlocked); ++frame) {
        const bool safeNow[2] = {a.isSafeFogObjectsPlaced, b.isSafeFogObjectsPlaced};
        for (int i = 0; i < 2; ++i) {
            // The limit goes by the flag seen one frame earlier. In the frame where the flag
            // turns, safe entries may still have been placed, so that frame is allowed four. Six
            // safe gems take at least two frames at this rate, four and then two.
            const int now = Placed(prefixes[i], sizes[i]);
            // Four a frame while the safe entries go, two a frame after.
            EXPECT_LE(now - before[i], safeBefore[i] ? 2 : 4) << prefixes[i] << " frame " << frame;
            if (safeNow[i]) {
                EXPECT_EQ(Placed(prefixes[i], 6), 6) << "the safe ones stand";
            }
            before[i] = now;
            safeBefore[i] = safeNow[i];
        }
        if (Placed("b", 6) > 0) {
            EXPECT_TRUE(safeNow[0]) << "the second area's safe entries come after the first's";
        }
        // Recorded once, at the first frame that sees the task done. By then the safe entries of
        // both areas must stand, while A still has ordinary gems to come.
        if (opening.IsDone() && doneWithARemaining < 0) {
            doneWithARemaining = 20 - Placed("a", 20);
            EXPECT_TRUE(safeNow[1]);
        }
        harness.Step();
    }
    EXPECT_TRUE(opening.IsDone());
    // The start value -1 fails here too, so a task that didn't end while the areas were opening is
    // also caught.
    EXPECT_GT(doneWithARemaining, 0) << "the caller went on before the first area was full";
    EXPECT_EQ(Placed("a", 20), 20);
    EXPECT_EQ(Placed("b", 10), 10);
    EXPECT_TRUE(a.isSafeFogObjectsPlaced && b.isSafeFogObjectsPlaced);

    // Opened areas stay open; a second clear over them places nothing twice.
    const std::size_t count = manager->mapObjectsPerID.size();
    // With nothing left to open, the task is done on return, without a frame passing.
    engine::Task<> again = manager->UnlockAreaObjectsBySector(*fog->sectorsDict.at("s"), false);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(manager->mapObjectsPerID.size(), count);
}


TEST_F(AdventureMapAreas, ASectorClearedThroughItsDependencyOpensItsAreaBeforeItsFogGoes) {
    // A closed area of ten gems, six of them safe (more than one frame's
    // four), under a sector that waits for tree_1.
    const std::string areas = "[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "]}," + "{\"id\": \"A\", \"positions\": [" +
                              Row(0, 10) + "], \"safe_positions\": [" + Row(0, 6) + "]}]";
    // Here tree_1 is a real object. Its template isn't hidden, so it is built at load, and it
    // stands outside the sector.
    Load(areas, Gems("a", 0, 10) + R"(, {"id": "tree_1", "template": "tree", "position": )" + Right(0, 3) + "}",
         R"([{"id": "s", "positions": [)" + Right(-3, 0) + R"(], "depends": ["tree_1"]}])");
    ASSERT_EQ(Placed("a", 10), 0);
    AdventureSectorManager::SectorStatic& sector = *fog->sectorsDict.at("s");
    const AdventureSectorManager::CellMech* cell = sector.cellsInside.at(0);
    int safeAtClear = -1;
    bool fogAtClear = false;
    // The handler writes to locals by reference. They are declared before the subscription, so
    // they are destroyed after it.
    engine::Subscription watch = fog->onSectorClear.Subscribe([&](AdventureSectorManager::SectorStatic& cleared) {
        if (cleared.id == "s") {
            safeAtClear = Placed("a", 6);
            fogAtClear = cell->isFog;
        }
    });
    // Emitting the event stands in for cutting the tree; no energy is spent and no state changes
    // through play.
    Adventures::AdventureObject* tree = Object("tree_1");
    ASSERT_NE(tree, nullptr);
    tree->OnLastState.Emit(*tree);
    EXPECT_FALSE(sector.cleared) << "waits for the area's safe entries";
    for (int i = 0; i < 100 && !Area("A").isUnlocked; ++i) {
        harness.Step();
    }
    EXPECT_TRUE(sector.cleared);
    // With at most four gems a frame, a sector that cleared at once would have seen four or fewer
    // of the six. The order held here is safe entries, clear event, fog gone, then the rest of the
    // area.
    EXPECT_EQ(safeAtClear, 6) << "the safe entries stood when the sector cleared";
    EXPECT_TRUE(fogAtClear) << "and its fog was still there";
    EXPECT_FALSE(cell->isFog);
    EXPECT_TRUE(Area("A").isUnlocked);
    EXPECT_EQ(Placed("a", 10), 10);
}

TEST_F(AdventureMapAreas, AnOpeningEndsWhenTheManagerStopsAndTheAreaOpensOnALaterClear) {
    const std::string areas = "[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "]}," + "{\"id\": \"A\", \"positions\": [" +
                              Row(0, 10) + "], \"safe_positions\": [" + Row(0, 10) + "]}]";
    Load(areas, Gems("a", 0, 10), R"([{"id": "s", "positions": [)" + Right(-3, 0) + R"(], "depends": ["tree_1"]}])");
    // All ten gems are safe and go at most four a frame. The call and one Step can place eight at
    // most, so the opening is surely unfinished when the manager is switched off.
    engine::Task<> opening = manager->UnlockAreaObjectsBySector(*fog->sectorsDict.at("s"), false);
    harness.Step();
    ASSERT_FALSE(opening.IsDone());
    // Switched off, the manager's routines stop: the area's flags never come.
    manager->gameObject().SetActive(false);
    // The waiting task has to notice that the manager stopped; if it waited for the safe flag
    // alone it would never end.
    for (int i = 0; i < 5 && !opening.IsDone(); ++i) {
        harness.Step();
    }
    EXPECT_TRUE(opening.IsDone());
    EXPECT_FALSE(Area("A").isUnlocked);
    EXPECT_LT(Placed("a", 10), 10);
    manager->gameObject().SetActive(true);
    // The area was left closed and partly filled. The new opening has to add the missing gems to
    // those already standing and reach ten.
    engine::Task<> again = manager->UnlockAreaObjectsBySector(*fog->sectorsDict.at("s"), false);
    for (int i = 0; i < 100 && !Area("A").isUnlocked; ++i) {
        harness.Step();
    }
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(Placed("a", 10), 10);
}

TEST_F(AdventureMapAreas, AClearedHiddenObjectIsNeverPlacedAgain) {
    // g_0 stands on the first right sub-tile of row 0; the sector covers it.
    enum class Way { OverlappingOpenArea, SecondOpeningWhileTheFirstRuns, RemovedInTheSave };
    struct Case {
        const char* name;
        Way way;
        std::string areas;
    };
    // Twelve gems, six of them safe, need several frames. That leaves time to clear g_0 while the
    // opening still runs.
    const std::string shut = "{\"id\": \"A\", \"positions\": [" + Row(0, 12) + "], \"safe_positions\": [" + Row(0, 6) + "]}";
    const Case cases[] = {
        // Built at once in the open area and queued in the closed one too.
        {"an open area over the same sub-tile", Way::OverlappingOpenArea,
         "[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "," + Row(0, 1) + "]}," + shut + "]"},
        // Cleared once the first opening placed it, before that opening ends.
        {"a second opening while the first runs", Way::SecondOpeningWhileTheFirstRuns,
         "[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "]}," + shut + "]"},
        {"removed in the save after the load", Way::RemovedInTheSave,
         "[{\"id\": \"open\", \"positions\": [" + Row(3, 1) + "]}," + shut + "]"},
    };
    auto* save = harness.scene().CreateObject("AdventureSaveManager")->AddComponent<Adventures::AdventureSaveManager>();
    ASSERT_EQ(Adventures::AdventureSaveManager::Singleton(), save);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so no removal noted earlier decides the outcome of the next.
        save->dictRemoval.clear();
        Load(c.areas, Gems("g_", 0, 12), R"([{"id": "s", "positions": [)" + Right(-3, 0) + R"(], "depends": ["tree_1"]}])");
        // Clears the gem by its own event, as play would, and checks that the registry has let it
        // go. A failed assertion leaves only this lambda, not the test.
        const auto clear = [&] {
            Adventures::AdventureObject* gem = Object("g_0");
            ASSERT_NE(gem, nullptr);
            gem->OnClear.Emit(*gem);
            ASSERT_EQ(Object("g_0"), nullptr);
        };
        std::vector<engine::Task<>> openings;
        // In the first and third cases g_0 is gone before the area opens, so the queue entry is
        // already out of date when its turn comes. In the second it is cleared in the middle of an
        // opening.
        if (c.way == Way::OverlappingOpenArea) {
            clear();
        } else if (c.way == Way::RemovedInTheSave) {
            // The id g_0 is stored as template "g" and number "0". Nothing clears the object here,
            // so the saved removal alone must keep it away.
            save->dictRemoval["g"] = {"0"};
        }
        openings.push_back(manager->UnlockAreaObjectsBySector(*fog->sectorsDict.at("s"), false));
        if (c.way == Way::SecondOpeningWhileTheFirstRuns) {
            for (int i = 0; i < 100 && Object("g_0") == nullptr; ++i) {
                harness.Step();
            }
            // Makes sure that the first opening is unfinished; otherwise the second call would
            // find an open area and prove nothing.
            ASSERT_FALSE(Area("A").isUnlocked);
            clear();
            openings.push_back(manager->UnlockAreaObjectsBySector(*fog->sectorsDict.at("s"), false));
        }
        for (int i = 0; i < 100 && !Area("A").isUnlocked; ++i) {
            harness.Step();
        }
        EXPECT_TRUE(Area("A").isUnlocked);
        EXPECT_EQ(Object("g_0"), nullptr);
        // Twelve entries less g_0. A count of 11 also shows that dropping the one entry did not
        // stop the rest.
        EXPECT_EQ(Placed("g_", 12), 11) << "the others stand";
    }
}
}  // namespace
