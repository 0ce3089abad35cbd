/*
 * Runs the map loading routines of MapObjectsManager frame by frame in a small scene. Helpers
 * build a farm answer, MapObjectsManager::Data reads it, and the routine made from that data is
 * started on the passive core and stepped by the frame harness. A load is either plain or split
 * into a visible part followed by an invisible one, which the core holds in
 * PlaceMapObjectsCoroutine while it runs. The tests watch the shared placement counter, the
 * loading bar, the placed objects and the id counter, above all where one load interrupts another.
 * The budget per frame is static, so a test sets it before starting its routine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/core/ClientReset.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::JSONNode;
using Stage = MainManager::LoaderScaleType;
using MapId = MapObjectsManager::MapId;

// A category template as the stand-in world ships them: the kind's component
// beside the grid component.
std::string KindTemplateOf(const std::string& type, const std::string& kind) {
    // With an empty kind the MapObject child carries the grid component alone. The animal house's
    // template is made this way, as its record is all that its placement needs.
    const std::string components = kind.empty() ? R"(["MapObjectBehaviour"])"
                                                : R"(["MapObjectBehaviour", ")" + kind + R"("])";
    return R"({"name": ")" + type + R"(", "components": ["BaseMapObjectBehaviour"],
      "children": [
        {"name": "MapObject", "components": )" + components + R"(},
        {"name": "Sprite", "components": ["SpriteRenderer"]},
        {"name": "Shadow", "components": ["SpriteRenderer"]},
        {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
        {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

// One map item in server form.
struct ServerItem {
    std::string key;
    std::string sname;
    int x = 0;
    int y = 0;
    std::string extra;  // more members, JSON text without braces
};

// An answer carrying a farm: the own farm's keys, or a visited farm's.
JSONNode FarmAnswer(const std::vector<ServerItem>& items, bool visited = false) {
    // Items are joined in list order because counted ids follow the answer's order, and tests
    // expect the first counted item at 10001. The text goes in unescaped, so keys, names and extra
    // members must already be valid inside JSON.
    std::string main;
    for (const ServerItem& item : items) {
        if (!main.empty()) {
            main += ",";
        }
        main += "\"" + item.key + "\": {\"sname\": \"" + item.sname + "\", \"x\": " + std::to_string(item.x) +
                ", \"y\": " + std::to_string(item.y) + (item.extra.empty() ? "" : ", " + item.extra) + "}";
    }
    // Both names change together, and the flag must match the visited flag given to
    // MapObjectsManager::Data: a visited farm is read from UserData, not from "map".
    const std::string mapKey = visited ? "UserData" : "map";
    const std::string profileKey = visited ? "FriendProfile" : "profile";
    return JSONNode::Parse("{\"" + mapKey + "\": {\"main\": {" + main + "}}, \"" + profileKey + "\": {}}");
}

// n fields on separate 2 x 2 spots of the server square, in rows.
std::vector<ServerItem> Fields(int n, const std::string& prefix = "f", int firstRow = 0) {
    std::vector<ServerItem> items;
    for (int i = 0; i < n; ++i) {
        // Eight fields fill a row: number 11 stands at x = 2 * (11 % 8) = 6 and y = 2 * (firstRow
        // + 1).
        items.push_back({prefix + std::to_string(i), "field", 2 * (i % 8), 2 * (firstRow + i / 8),
                         "\"seed_sname\": \"agro_wheat\""});
    }
    return items;
}

// Builds the smallest world in which a load can run: one template per kind in a temporary folder,
// one open zone, a core with a loading bar, and the manager with its two parent objects. Both root
// and manager are plain pointers to components in the harness's scene and are valid as long as the
// harness is.
class MapLoading : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // The sink writes into this fixture's log and captures this, so TearDown has to remove it
        // before the fixture goes away.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        // A template is found by the part of an item's name before the underscore, so tree_apple
        // uses Prefabs/tree.prefab. Rare animals, fences and gift chests have templates of their
        // own but share a component with another kind.
        const std::map<std::string, std::string> kinds = {
            {"field", "FieldBehaviour"},        {"tree", "TreeBehaviour"},
            {"animal", "BaseAnimalBehaviour"},  {"rareanimal", "BaseAnimalBehaviour"},
            {"production", "ProductionBehaviour"}, {"decoration", "DecorationBehaviour"},
            {"fence", "DecorationBehaviour"},   {"chestgift", "DecorationBehaviour"},
            {"storage", "StorageBehaviour"},    {"animalhouse", ""},
            {"autobuilding", "AutoBuildingBehaviour"}};
        for (const auto& [type, kind] : kinds) {
            Write("Prefabs/" + type + ".prefab", KindTemplateOf(type, kind));
        }
        engine::Resources::SetRoot(folder.Path());
        // One zone over the server's 32 x 32 square: the client square -16..15 is playable.
        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        // This follows the zone's setup, so that the terrain starts from the square defined just
        // above.
        TerrainManager::Initialize();

        engine::Scene& scene = harness.scene();
        auto* rootObject = scene.CreateObject("MainManager");
        root = rootObject->AddComponent<testsupport::PassiveMainManager>();
        root->startUI = rootObject->AddComponent<PreloaderUIBehaviour>();
        root->loaderScaleConfig = std::make_shared<MainManager::LoaderScaleConfig>();
        // The bar's maximum is the sum of all stages, in the same units as the Base and Weight
        // values that the bar test compares with Bar().
        root->startUI->maxValue = root->loaderScaleConfig->Total();
        manager = scene.CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
        manager->player_objects = scene.CreateObject("PlayerObjects");
        manager->static_objects = scene.CreateObject("StaticObjects");
        MainManager::placedObjectByFrameCountInFrame = 5;
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }

    void Write(const std::string& inner, const std::string& text) {
        const auto path = folder.Path() / inner;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Starts the routine on the farm root and steps frames until it ends;
    // gives the objects counted at its start and after each frame.
    std::vector<int> RunCounting(engine::Routine routine, int maxFrames = 400) {
        // StartRoutine already runs the routine up to its first wait, so a count is taken before
        // the first step: 12 objects with a budget of 5 read 5, 10, 12. The frame limit turns a
        // load that never finishes into a failed expectation instead of a hanging test.
        std::vector<int> counts;
        const engine::RoutineHandle handle = root->StartRoutine(std::move(routine));
        counts.push_back(manager->placedObjectByFrameCounter);
        for (int i = 0; i < maxFrames && engine::RoutineScheduler::IsRunning(handle); ++i) {
            harness.Step();
            counts.push_back(manager->placedObjectByFrameCounter);
        }
        EXPECT_FALSE(engine::RoutineScheduler::IsRunning(handle)) << "the load ends";
        return counts;
    }
    // Turns running counts into steps and leaves out frames in which nothing was counted: {5, 10,
    // 12, 12} becomes {5, 5, 2}. The first step is measured from 0, so a load that did not restart
    // the counter would show up as a first step that is too large.
    static std::vector<int> PerFrame(const std::vector<int>& counts) {
        std::vector<int> deltas;
        int last = 0;
        for (const int count : counts) {
            if (count != last) {
                deltas.push_back(count - last);
            }
            last = count;
        }
        return deltas;
    }
    float Bar() const { return root->preloaderValue(); }
    std::set<std::string> PlacedNames() const {
        // A set folds many objects of one name into one entry; where the number matters, tests use
        // Placed() as well.
        std::set<std::string> names;
        for (MapObjectBehaviour* object : manager->GetMapObjects("")) {
            names.insert(object->baseMapObjectBehaviour->name_id());
        }
        return names;
    }
    std::size_t Placed() const { return manager->GetMapObjects("").size(); }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order: the log goes first, then the harness with its scene,
    // and the folder last. The templates therefore outlive the scene, and nothing may write to the
    // log while the scene is taken down.
    testsupport::TempFolder folder{"map-loading"};
    testsupport::FrameHarness harness;
    testsupport::PassiveMainManager* root = nullptr;
    MapObjectsManager* manager = nullptr;
    std::vector<std::string> log;
};

// The rows run one after another on the same manager, so each also checks that the load before it
// was cleared: 12 objects remain, not 24. Twelve fields with a budget of 5 need three frames of 5,
// 5 and 2, and a budget of 40 finishes in the first one. Zero and negative budgets must still
// place one object per frame, or the load would never end.
TEST_F(MapLoading, ThePlainLoadPlacesAtMostTheBudgetPerFrameABudgetBelowOneCountingAsOne) {
    struct Row {
        int budget;
        std::vector<int> perFrame;
    };
    const std::vector<Row> rows = {
        {5, {5, 5, 2}},
        {1, std::vector<int>(12, 1)},
        {0, std::vector<int>(12, 1)},
        {-3, std::vector<int>(12, 1)},
        {40, {12}},
    };
    for (const Row& row : rows) {
        MainManager::placedObjectByFrameCountInFrame = row.budget;
        const std::vector<int> counts =
            RunCounting(manager->PlaceMapObjects(MapObjectsManager::Data(FarmAnswer(Fields(12)), false, false)));
        EXPECT_EQ(PerFrame(counts), row.perFrame) << "budget " << row.budget;
        EXPECT_EQ(Placed(), 12u) << "budget " << row.budget << ": a new load replaces the last one's objects";
    }
}

// The stage starts at its base and grows by weight * counter / total. The first five objects are
// placed while the routine is being started, so the bar stands at 5/12 before any step.
TEST_F(MapLoading, TheBarsMapStageFollowsTheCounterAndEndsFullAtTheLoadsEnd) {
    const float base = root->loaderScaleConfig->Base(Stage::MAP_INIT);
    const float weight = root->loaderScaleConfig->Weight(Stage::MAP_INIT);
    root->StartRoutine(manager->PlaceMapObjects(MapObjectsManager::Data(FarmAnswer(Fields(12)), false, false)));
    EXPECT_EQ(manager->placedObjectByFrameTotal, 12.f);
    EXPECT_FLOAT_EQ(Bar(), base + weight * 5.f / 12.f);
    harness.Step();
    EXPECT_FLOAT_EQ(Bar(), base + weight * 10.f / 12.f);
    harness.Step();
    EXPECT_FLOAT_EQ(Bar(), base + weight) << "the last two objects leave the stage full";
    EXPECT_FALSE(manager->isPlacingMapObjects());

    // An empty map fills the stage at once.
    root->UpdateLoadingProgress(0.f);
    root->StartRoutine(manager->PlaceMapObjects(MapObjectsManager::Data(FarmAnswer({}), false, false)));
    EXPECT_FLOAT_EQ(Bar(), base + weight);
}

// Twelve items of different kinds go through one load, and each is then looked up through the
// component that should have taken its record. Two of them have no template, which must cost their
// own placement and nothing else.
TEST_F(MapLoading, EveryKindTakesItsRecordThroughItsComponentAndAMissingTemplateSkipsItsItem) {
    // The files go before the load starts, so that the fence and the tree are already missing when
    // their items come up.
    std::filesystem::remove(folder.Path() / "Prefabs/fence.prefab");
    std::filesystem::remove(folder.Path() / "Prefabs/tree.prefab");
    const std::vector<ServerItem> items = {
        {"i_plot_1", "field", 0, 0, "\"seed_sname\": \"agro_tomato\""},
        {"t1", "tree_apple", 4, 0, "\"sub\": 3"},
        {"a1", "animal_cow", 8, 0, "\"collected\": 2"},
        {"r1", "rareanimal_panda", 12, 0, ""},
        {"p1", "production_bakery", 0, 6, "\"build_complete\": 1"},
        {"p2", "production_dairy", 6, 6, ""},
        {"d1", "decoration_bench", 12, 6, "\"build_ts\": 77"},
        {"g1", "fence_wood", 16, 6, ""},
        {"c1", "chestgift_red", 20, 6, ""},
        {"i_silo", "storage_silo", 0, 12, "\"conf\": {\"level\": 3}"},
        {"h1", "animalhouse_panda", 6, 12, ""},
        {"o1", "autobuilding_mill", 12, 12, "\"build_ts\": 5"},
    };
    // A field keeps a crop the catalogue knows.
    StoreManager::plants_info["agro_tomato"].name_id = "agro_tomato";
    const std::vector<int> counts =
        RunCounting(manager->PlaceMapObjects(MapObjectsManager::Data(FarmAnswer(items), false, false)));
    // The total is fixed from the records before any template is looked up, so it still counts the
    // two items that are skipped later.
    EXPECT_EQ(manager->placedObjectByFrameTotal, 12.f);
    EXPECT_EQ(counts.back(), 10) << "the two items without a template take no step";
    EXPECT_EQ(Placed(), 10u);
    EXPECT_TRUE(Logged("tree_apple")) << "a skipped item is named";
    EXPECT_TRUE(Logged("fence_wood"));

    // Counted ids follow the answer's order; fixed keys keep theirs.
    const FieldBehaviour* field = manager->GetMapObject<FieldBehaviour>(2101);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->data().plant_name_id, "agro_tomato");
    const BaseAnimalBehaviour* cow = manager->GetMapObjectByName<BaseAnimalBehaviour>("animal_cow");
    ASSERT_NE(cow, nullptr);
    EXPECT_FALSE(cow->isCollected) << "a \"collected\" of 2 is not collected";
    EXPECT_NE(manager->GetMapObjectByName<BaseAnimalBehaviour>("rareanimal_panda"), nullptr);
    const StorageBehaviour* silo = manager->GetMapObject<StorageBehaviour>(MapObjectsManager::MAP_ID_SILO);
    ASSERT_NE(silo, nullptr);
    // The level in the answer's conf is 3 and the record holds it minus 1.
    EXPECT_EQ(silo->data().lvl, 2);
    EXPECT_EQ(silo->name_id, "storage_silo");
    EXPECT_EQ(manager->GetMapObjectByName<DecorationBehaviour>("decoration_bench")->data().build_ts, 77);
    EXPECT_NE(manager->GetMapObjectByName<DecorationBehaviour>("chestgift_red"), nullptr)
        << "a gift chest takes its record";
    EXPECT_FALSE(manager->GetMapObjects("animalhouse_panda").empty()) << "placed by its record alone";
    // The record's tile is the spot the object took.
    const MapObjectBehaviour* bakery = manager->GetMapObjects("production_bakery").front();
    EXPECT_EQ(manager->GetMapObjectByName<ProductionBehaviour>("production_bakery")->data().tile, bakery->data());
    // Only the built production joins the list of built ones.
    ASSERT_EQ(manager->sortedBaseProductionBehaviours.size(), 1u);
    EXPECT_EQ(manager->sortedBaseProductionBehaviours.front()->data().tile.name_id, "production_bakery");
    // The counter and the server keys are the map's.
    EXPECT_EQ(manager->map_id_counter, 10001u + 10u);
    EXPECT_EQ(WWWManager::Singleton().map_id_server_id.at(2101), "i_plot_1");
}

// The total covers more than the player's objects: 3 fields, 8 - 4 - 1 = 3 closed zones, 2 - 1 = 1
// hurdle and 2 - 1 = 1 chest make 8. Whatever is unlocked, removed or opened already is not placed
// and must not be in the total, or the bar's stage would be measured against too much.
TEST_F(MapLoading, TheTotalCountsClosedZonesRemainingHurdlesAndUnopenedChests) {
    // Eight zones, four of them default, one unlocked; two hurdles, one
    // removed; two chests, one opened.
    GrassBehaviour::GrassCoords zone;
    zone.pos = {0, 0};
    zone.size = {4, 4};
    GrassBehaviour::GrassCoords::grassCoords.assign(8, zone);
    MainManager::hurdlesLocation = JSONNode::Parse(R"([{"name_id": "hurdle_stone"}, {"name_id": "hurdle_stone"}])");
    MainManager::chestsLocation = JSONNode::Parse(R"([{"index": 0}, {"index": 3}])");
    JSONNode answer = FarmAnswer(Fields(3));
    answer["Territories"] = JSONNode::Parse("[5]");
    answer["profile"]["removed_hurdles"] = JSONNode::Parse(R"({"hurdle_1": 1})");
    answer["profile"]["opened_chest"] = JSONNode::Parse(R"({"chest_3": 1})");
    // No frame is stepped here, since the total and the three lists are set before the routine
    // first waits.
    root->StartRoutine(manager->PlaceMapObjects(MapObjectsManager::Data(answer, false, false)));
    EXPECT_EQ(manager->placedObjectByFrameTotal, 3.f + 3.f + 1.f + 1.f);
    EXPECT_EQ(manager->m_UnlockedLands, (std::vector<MapId>{305}));
    EXPECT_EQ(manager->m_RemovedHurdles, (std::vector<MapId>{702}));
    EXPECT_EQ(manager->m_OpenedChests, (std::vector<MapId>{504}));
}

// A split map: fields near the corner lie in the camera's start area, those
// far along the diagonal do not.
std::vector<ServerItem> SplitFarm(const std::string& prefix, int visible, int invisible) {
    // The trees start at (18, 18), where x + y is 36 and so beyond the start area's limit of 33;
    // the fields stay near the origin for the small numbers used here. The prefix is part of the
    // keys and of the trees' names, so a test can tell which farm an object or a key came from.
    std::vector<ServerItem> items = Fields(visible, prefix + "v");
    for (int i = 0; i < invisible; ++i) {
        items.push_back({prefix + "i" + std::to_string(i), "tree_" + prefix, 18 + 2 * (i % 6), 18 + 2 * (i / 6), ""});
    }
    return items;
}

// One Data object feeds both routines, and the visible one has to run first: it replaces the map,
// while the invisible one adds to it.
TEST_F(MapLoading, ASplitMapPlacesTheCameraAreaFirstThenTheRestWhileTheCoreHoldsIt) {
    const MapObjectsManager::Data data(FarmAnswer(SplitFarm("own", 6, 8)), false, true);
    ASSERT_EQ(data.player_objects_visible->fields.size(), 6u);
    ASSERT_EQ(data.player_objects_invisible->trees.size(), 8u);

    RunCounting(manager->PlaceMapObjectsVisible(data));
    EXPECT_EQ(Placed(), 6u) << "only the camera's area";
    EXPECT_EQ(PlacedNames(), (std::set<std::string>{"field"}));
    // Six fields and eight trees are numbered when the answer is read, so the counter is at 10015
    // after the visible part. Were it at 10007, an object the player adds in the meantime would
    // take the id of a tree still waiting.
    EXPECT_EQ(manager->map_id_counter, 10001u + 14u) << "a new object never takes an id still to be placed";

    MainManager::placedObjectByFrameCountInFrame = 1;
    // The first tree is placed inside StartRoutine, which is why the flag is already set and seven
    // objects stand before any frame is stepped.
    root->PlaceMapObjectsCoroutine = root->StartRoutine(manager->PlaceMapObjectsInvisible(data));
    EXPECT_TRUE(MapObjectsManager::isPlaceInvisibleMapObjects());
    std::vector<std::size_t> placed{Placed()};
    // The loop watches the handle that the core holds, not the number of objects, because the
    // routine itself has to clear it; the limit of 50 ends the loop if it does not.
    while (root->PlaceMapObjectsCoroutine.IsValid() && placed.size() < 50) {
        harness.Step();
        placed.push_back(Placed());
    }
    // 14 appears twice because the routine waits a frame after its last object and finishes in the
    // next one.
    EXPECT_EQ(placed, (std::vector<std::size_t>{7, 8, 9, 10, 11, 12, 13, 14, 14}));
    EXPECT_FALSE(MapObjectsManager::isPlaceInvisibleMapObjects());
    EXPECT_FALSE(root->PlaceMapObjectsCoroutine.IsValid()) << "the core's running placement is cleared at its end";
    EXPECT_EQ(manager->map_id_counter, 10001u + 14u);
    EXPECT_EQ(manager->placedObjectByFrameCounter, 14) << "the invisible part counts on";
}

// An invisible load spreads over many frames, so a newer load can begin while records of the old
// map are still waiting. Each of the three loads must stop it first, or old objects would appear
// on the new map or on ids that have been given out again.
TEST_F(MapLoading, EveryLoadStopsARunningInvisibleLoadAndClearsItsFlag) {
    MainManager::placedObjectByFrameCountInFrame = 1;
    const MapObjectsManager::Data split(FarmAnswer(SplitFarm("old", 2, 10)), false, true);
    using Start = std::function<engine::Routine()>;
    // The loads are kept as functions so that each routine is created when the old invisible load
    // is already running.
    const std::vector<std::pair<const char*, Start>> loads = {
        {"plain", [&] { return manager->PlaceMapObjects(MapObjectsManager::Data(FarmAnswer(Fields(3, "n")), false, false)); }},
        {"visible", [&] {
             return manager->PlaceMapObjectsVisible(MapObjectsManager::Data(FarmAnswer(Fields(3, "n")), false, true));
         }},
        {"refresh", [] { return MapObjectsManager::UpdatePlacedObjects(JSONNode::Parse("{}")); }},
    };
    for (const auto& [what, start] : loads) {
        // A large budget places the visible part at once, then a budget of 1 stretches the ten
        // trees over as many frames. After the start and three steps four trees stand and six are
        // waiting.
        MainManager::placedObjectByFrameCountInFrame = 40;
        RunCounting(manager->PlaceMapObjectsVisible(split));
        MainManager::placedObjectByFrameCountInFrame = 1;
        root->PlaceMapObjectsCoroutine = root->StartRoutine(manager->PlaceMapObjectsInvisible(split));
        harness.Step(3);
        ASSERT_TRUE(MapObjectsManager::isPlaceInvisibleMapObjects()) << what;
        // The refresh gets an empty answer and so has nothing to apply; it must stop the running
        // load and still leave the objects placed so far.
        const std::set<std::string> before = PlacedNames();
        RunCounting(start());
        EXPECT_FALSE(MapObjectsManager::isPlaceInvisibleMapObjects()) << what;
        EXPECT_FALSE(root->PlaceMapObjectsCoroutine.IsValid()) << what;
        const std::size_t after = Placed();
        // Twenty frames are more than the six waiting trees would need at one per frame, so a load
        // that was still alive would change the count.
        harness.Step(20);
        EXPECT_EQ(Placed(), after) << what << ": nothing of the stopped load arrives later";
        if (std::string(what) == "refresh") {
            EXPECT_EQ(PlacedNames(), before);
        } else {
            EXPECT_EQ(PlacedNames(), (std::set<std::string>{"field"})) << what;
        }
    }
}

// Both farms number their items from 10001, so ids alone cannot tell them apart. The names
// tree_friend and tree_own and the prefixes in the keys do.
TEST_F(MapLoading, AVisitAndTheWayBackReplaceTheMapWithTheOwnFarmWhole) {
    MainManager::placedObjectByFrameCountInFrame = 2;
    // The visit: the visited farm's visible part, then its invisible part,
    // still running when the player goes home.
    const MapObjectsManager::Data visited(FarmAnswer(SplitFarm("friend", 4, 10), true), true, true);
    RunCounting(manager->PlaceMapObjectsVisible(visited));
    root->PlaceMapObjectsCoroutine = root->StartRoutine(manager->PlaceMapObjectsInvisible(visited));
    // With a budget of 2 the start and two steps place six of the ten trees, so the visit is left
    // with four still waiting.
    harness.Step(2);
    ASSERT_TRUE(MapObjectsManager::isPlaceInvisibleMapObjects());
    EXPECT_FALSE(manager->GetMapObjects("tree_friend").empty());

    // The way back: the visit's end stops the running part, then the own
    // farm is placed split as well.
    MapObjectsManager::StopPlaceMapObjectsInvisible();
    EXPECT_FALSE(MapObjectsManager::isPlaceInvisibleMapObjects());
    const MapObjectsManager::Data own(FarmAnswer(SplitFarm("own", 5, 7)), false, true);
    RunCounting(manager->PlaceMapObjectsVisible(own));
    root->PlaceMapObjectsCoroutine = root->StartRoutine(manager->PlaceMapObjectsInvisible(own));
    for (int i = 0; i < 50 && root->PlaceMapObjectsCoroutine.IsValid(); ++i) {
        harness.Step();
    }
    // Five fields and seven trees of the own farm make the whole map; a tree left from the visit
    // would add a third name and raise the count above 12.
    EXPECT_EQ(PlacedNames(), (std::set<std::string>{"field", "tree_own"}));
    EXPECT_EQ(Placed(), 12u);
    EXPECT_EQ(manager->map_id_counter, 10001u + 12u);
    EXPECT_FALSE(MapObjectsManager::isPlaceInvisibleMapObjects());
    // The facade's keys are the own farm's.
    for (const auto& [id, key] : WWWManager::Singleton().map_id_server_id) {
        EXPECT_EQ(key.find("friend"), std::string::npos) << id;
    }
}

// A refresh looks up the object behind each server key and hands it the new record. It never
// creates anything: f_unknown and t_gone match no placed object and are passed over without taking
// a step.
TEST_F(MapLoading, ARefreshReappliesTheAnswersRecordsToPlacedObjectsOnly) {
    for (const char* crop : {"agro_wheat", "agro_corn", "agro_tomato"}) {
        StoreManager::plants_info[crop].name_id = crop;
    }
    MainManager::placedObjectByFrameCountInFrame = 40;
    RunCounting(manager->PlaceMapObjects(MapObjectsManager::Data(
        FarmAnswer({{"f_a", "field", 0, 0, "\"seed_sname\": \"agro_wheat\""},
                    {"i_plot_2", "field", 4, 0, ""},
                    {"t_a", "tree_apple", 8, 0, "\"sub\": 1"}}),
        false, false)));
    ASSERT_EQ(Placed(), 3u);
    // The plot has its fixed id 2102, so the field f_a and the tree are the first two counted
    // items.
    const MapId fieldId = 10001;
    const MapId treeId = 10002;
    // A budget of 1 makes every applied record show up as a frame of its own.
    MainManager::placedObjectByFrameCountInFrame = 1;
    const JSONNode answer = JSONNode::Parse(R"({
        "fields": {"f_a": {"sname": "field", "x": 0, "y": 6, "seed_sname": "agro_tomato"},
                   "i_plot_2": {"sname": "field", "x": 4, "y": 0, "seed_sname": "agro_corn"},
                   "f_unknown": {"sname": "field", "x": 10, "y": 10, "seed_sname": "agro_corn"}},
        "map_items": {"t_a": {"sname": "tree_apple", "x": 8, "y": 0, "sub": 4},
                      "t_gone": {"sname": "tree_apple", "x": 12, "y": 0, "sub": 4}}})");
    // The load before left the counter at 3. Steps of 1, 1, 1 measured from 0 show that the
    // refresh counts from the start again.
    const std::vector<int> counts = RunCounting(MapObjectsManager::UpdatePlacedObjects(answer));
    EXPECT_EQ(PerFrame(counts), (std::vector<int>{1, 1, 1})) << "one step per record, a frame end after each";
    EXPECT_EQ(Placed(), 3u) << "nothing created or removed";
    const FieldBehaviour* field = manager->GetMapObject<FieldBehaviour>(fieldId);
    EXPECT_EQ(field->data().plant_name_id, "agro_tomato");
    EXPECT_EQ(manager->GetMapObjectBehaviour(fieldId)->data(),
              MapObjectBehaviour::Data(fieldId, "field", WWWManager::GetCoordinates_Client(0, 6, "field", false).x,
                                       WWWManager::GetCoordinates_Client(0, 6, "field", false).y, false))
        << "the server's position, kept even where the search would move it";
    EXPECT_EQ(manager->GetMapObject<FieldBehaviour>(2102)->data().plant_name_id, "agro_corn");
    EXPECT_EQ(manager->GetMapObject<TreeBehaviour>(treeId)->data().harvests, 4);
}

// While an invisible load runs, part of the farm exists as records only, so a snapshot made from
// the placed objects alone would lose the rest. AppendUnplacedInvisibleRecords fills that
// difference.
TEST_F(MapLoading, ASnapshotDuringAnInvisibleLoadKeepsTheRecordsNotPlacedYet) {
    MainManager::placedObjectByFrameCountInFrame = 40;
    const MapObjectsManager::Data data(FarmAnswer(SplitFarm("own", 2, 9)), false, true);
    RunCounting(manager->PlaceMapObjectsVisible(data));
    MainManager::placedObjectByFrameCountInFrame = 2;
    root->PlaceMapObjectsCoroutine = root->StartRoutine(manager->PlaceMapObjectsInvisible(data));
    // Two trees are placed at the start and two in this frame, which leaves five of the nine as
    // records.
    harness.Step();

    MapObjectsManager::PlayerObjects unplaced;
    manager->AppendUnplacedInvisibleRecords(unplaced);
    // Ids of both groups go into one set. Nine distinct ids from four placed and five waiting
    // trees mean that no tree is missing and none is reported twice.
    std::set<MapId> ids;
    for (const TreeBehaviour::Data& tree : unplaced.trees) {
        EXPECT_EQ(manager->GetMapObjectBehaviour(tree.tile.map_id), nullptr) << "not placed yet";
        ids.insert(tree.tile.map_id);
    }
    // Searching for "tree" finds the objects named tree_own, so part of the name is enough here.
    for (MapObjectBehaviour* tree : manager->GetMapObjects("tree")) {
        ids.insert(tree->baseMapObjectBehaviour->map_id);
    }
    EXPECT_EQ(unplaced.trees.size(), 5u);
    EXPECT_EQ(ids.size(), 9u) << "placed and unplaced together are the whole invisible part";

    for (int i = 0; i < 20 && root->PlaceMapObjectsCoroutine.IsValid(); ++i) {
        harness.Step();
    }
    // A new, empty list is used because the call adds to the list it is given and does not clear
    // it.
    MapObjectsManager::PlayerObjects after;
    manager->AppendUnplacedInvisibleRecords(after);
    EXPECT_TRUE(after.trees.empty()) << "nothing left once the load ended";
}

// PreInitialize is static and still empties the lists of the manager in the scene, so ids from an
// earlier session cannot carry over into the next load.
TEST_F(MapLoading, PreInitializeStartsTheListsEmpty) {
    manager->m_WalkingVisitors = {211};
    manager->m_OpenedChests = {501};
    manager->m_UnlockedLands = {305};
    MapObjectsManager::PreInitialize();
    EXPECT_TRUE(manager->m_WalkingVisitors.empty());
    EXPECT_TRUE(manager->m_OpenedChests.empty());
    EXPECT_TRUE(manager->m_UnlockedLands.empty());
}

}  // namespace

namespace {

// Gift objects come after the map's own objects: at the end of a plain load, and for a split one
// after the invisible part. A waiting gift shows whether this happened, as it has no position
// until its balloon is placed. On a visited farm the gift must stay without one.
TEST_F(MapLoading, TheOwnFarmPlacesItsGiftObjectsOnceAtTheEndAVisitedOneNever) {
    MainManager::placedObjectByFrameCountInFrame = 40;
    struct Row {
        const char* what;
        MainManager::Visiting visiting;
        bool split;
        int gifts;
    };
    const std::vector<Row> rows = {
        {"own farm, plain", MainManager::Visiting::None, false, 1},
        {"own farm, split", MainManager::Visiting::None, true, 1},
        {"a friend's farm, split", MainManager::Visiting::Friend, true, 0},
        {"a player's farm, plain", MainManager::Visiting::Player, false, 0},
    };
    for (const Row& row : rows) {
        // Static state is reset for each row, because a gift given its tile by one row would
        // otherwise make the next one pass or fail wrongly.
        NotInClient::ResetStaticParams();
        // A gift waiting for its tile: the placing of the balloons gives it one.
        FriendGiftReceiveData::ResetParams();
        FriendGiftReceiveData::UpdateFromProfile(engine::JSONNode::Parse(
            R"({"profile":{"gifts":{"list":[{"from":"100002","sname":"material_wheat","count":1}]}}})"));
        ASSERT_EQ(FriendGiftReceiveData::balloonUidList().size(), 1u);
        // The visit is stated twice and both must agree: the core's member says whose farm is
        // shown, and the flag given to FarmAnswer and Data selects the keys that are written and
        // read.
        root->visiting = row.visiting;
        const bool visited = row.visiting != MainManager::Visiting::None;
        const MapObjectsManager::Data data(FarmAnswer(SplitFarm("x", 2, 3), visited), visited, row.split);
        if (row.split) {
            RunCounting(manager->PlaceMapObjectsVisible(data));
            RunCounting(manager->PlaceMapObjectsInvisible(data));
        } else {
            RunCounting(manager->PlaceMapObjects(data));
        }
        // Two fields and three trees make five in all rows, so the gift objects are not among the
        // map objects counted here.
        EXPECT_EQ(Placed(), 5u) << row.what;
        EXPECT_EQ(FriendGiftReceiveData::balloonUidList().front().second->isPositionInited, row.gifts == 1) << row.what;
    }
}

}  // namespace
