/*
 * Checks the registry that ties map ids to placed objects: how ids turn into names and back, how
 * objects enter and leave, and in what order lookups return them. The fixture clears the scene's
 * static state and the client state around each test, so the id counter starts at 10001, which the
 * literal ids below rely on. Place builds an object under player_objects and registers it, and the
 * tests then query the manager. Tests outside the fixture cover the plain id functions and the
 * cases with no registry or no manager, and the latter do their own clearing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using MapId = MapObjectsManager::MapId;

class MapObjectsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetStaticParams();
        ClientReset::ResetAll();
        manager = MakeMapObjectsManager();
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::SceneManager::ResetStaticParams();
    }

    // Id 0 asks the manager for the next counted id; another number is used as it stands and takes
    // the id over from an object already holding it.
    PlacedMapObject Place(const std::string& name_id, MapId id) {
        PlacedMapObject placed = PlacedMapObject::Make(name_id, manager->player_objects.Get());
        manager->RegisterMapObjectBehaviour(placed.mapObject, id);
        return placed;
    }

    MapObjectsManager* manager = nullptr;
};

TEST(MapObjectsManagerIds, OuterMapNamesAndIdsBothWays) {
    // An empty name means the id has no outer-map name.
    struct Row {
        MapId id;
        std::optional<std::string> name;
    };
    const Row rows[] = {
        {1, "outmap_mine"},
        {9, "outmap_ship_orders"},
        {14, "outmap_coop_event"},
        {15, "outmap_fishing_spot_small_1"},
        {20, "outmap_fishing_spot_medium_3"},
        {23, "outmap_fishing_spot_big_3"},
        {26, "outmap_storybook"},
        {32, "outmap_season_event_type_1"},
        {42, "outmap_fortune_wheel"},
        {43, "outmap_adventure_perk_store"},
        {251, "island_amber"},
        {256, "island_opal"},
        {258, "outmap_island_treasure"},
        {8, std::nullopt},
        {259, std::nullopt},
        {0, std::nullopt},
        {44, "outmap_adventure_competition_trophy_stand"},
        {45, std::nullopt},
        {10001, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MapObjectsManager::GetOutmapNameId(row.id), row.name) << row.id;
        // Id 14 is left out of the way back because its name leads to 25, as checked below.
        if (row.name && row.id != 14) {
            EXPECT_EQ(MapObjectsManager::GetMapId(*row.name), row.id) << *row.name;
        }
    }
    // Two ids share the co-op event's name; the first in the table wins.
    EXPECT_EQ(MapObjectsManager::GetMapId("outmap_coop_event"), 25u);
    // A name that is not in the table gives 0, and so does one that differs only in case.
    EXPECT_EQ(MapObjectsManager::GetMapId("outmap_railway_station"), 0u);
    EXPECT_EQ(MapObjectsManager::GetMapId("Outmap_mine"), 0u);
    // Pins the size of the table, so adding or dropping an entry means changing this count too.
    EXPECT_EQ(MapObjectsManager::MAP_ID_NAME_ID().size(), 51u);
}

TEST(MapObjectsManagerIds, GrassRangeAndServerNumbersStayInTheirRanges) {
    // Both ends belong to the grass range: 301 and 500 are in, 300 and 501 are out.
    for (const auto& [id, grass] : std::vector<std::pair<MapId, bool>>{
             {300, false}, {301, true}, {401, true}, {500, true}, {501, false}, {0, false}}) {
        EXPECT_EQ(MapObjectsManager::IsGrassMapId(id), grass) << id;
    }
    // The number after the last underscore is added to base, and last is the highest id the kind
    // may take. An empty id means the text is refused.
    struct Row {
        std::string text;
        MapId base;
        MapId last;
        std::optional<MapId> id;
    };
    // Worked through: chest_3 gives 501 + 3 = 504, and chest_199 gives 501 + 199 = 700, the last
    // one allowed. Text without a number gives the base itself, 501. Negative numbers and numbers
    // too long to hold are refused, so they neither slip below the base nor wrap round into
    // another kind's range.
    const Row rows[] = {
        {"chest_3", 501, 700, 504},
        {"chest_x", 501, 700, 501},
        {"chest", 501, 700, 501},
        {"chest_199", 501, 700, 700},
        // One more would be hurdle 701's id: registering it would remove
        // that hurdle.
        {"chest_200", 501, 700, std::nullopt},
        {"chest_-1", 501, 700, std::nullopt},
        {"hurdle_1299", 701, 2000, 2000},
        {"hurdle_1300", 701, 2000, std::nullopt},
        {"i_plot_2", 2100, 10000, 2102},
        {"i_plot_7900", 2100, 10000, 10000},
        {"i_plot_7901", 2100, 10000, std::nullopt},
        {"i_plot_99999999999999999999999", 2100, 10000, std::nullopt},
        {"i_plot_-2100", 2100, 10000, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MapObjectsManager::MapIdFromServerNumber(row.text, row.base, row.last), row.id) << row.text;
    }
}

TEST_F(MapObjectsManagerTest, CountedIdsAreTakenInTurnAndTheCounterMovesOnlyForThem) {
    const PlacedMapObject a = Place("field_1", 0);
    const PlacedMapObject b = Place("field_1", 0);
    // A fixed id leaves the counter alone: two counted fields take 10001 and 10002, the silo takes
    // 201, and the counter then stands at 10003, the next id to give out.
    const PlacedMapObject fixed = Place("storage_silo", MapObjectsManager::MAP_ID_SILO);
    EXPECT_EQ(a.base->map_id, 10001u);
    EXPECT_EQ(b.base->map_id, 10002u);
    EXPECT_EQ(fixed.base->map_id, 201u);
    EXPECT_EQ(manager->map_id_counter, 10003u);
    EXPECT_EQ(manager->GetMapObjectBehaviour(10002), b.mapObject);
    EXPECT_EQ(MapObjectsManager::GetPlacedMapObject(201), fixed.own);
    EXPECT_EQ(MapObjectsManager::GetMapIdsByNamePrefix("field"), (std::vector<std::uint64_t>{10001, 10002}));
}

TEST_F(MapObjectsManagerTest, AnIdTakenOverRemovesItsHolderAndReRegisteringAddsNoDuplicate) {
    const PlacedMapObject a = Place("decoration_bench", 10005);
    // The reference is taken while the object still exists, because it turns false once the object
    // is destroyed. Other tests here watch for destruction in the same way.
    engine::Ref<engine::GameObject> aRoot = a.root;
    const PlacedMapObject b = Place("decoration_lamp", 10005);
    EXPECT_EQ(manager->GetMapObjectBehaviour(10005), b.mapObject);
    EXPECT_FALSE(aRoot) << "the replaced object is destroyed";
    EXPECT_TRUE(manager->GetMapObjects("decoration_bench").empty());

    // Registering the same object again under its own id must not count as a takeover, which would
    // destroy it, and must not list it twice.
    manager->RegisterMapObjectBehaviour(b.mapObject, 10005);
    EXPECT_EQ(manager->GetMapObjects("decoration").size(), 1u);
    EXPECT_EQ(manager->GetMapObjectsByName<MapObjectBehaviour>("decoration_lamp").size(), 1u);

    // Unregistering takes the object out of the id and name lookups and sets its id to 0, but does
    // not itself remove the object from the scene.
    manager->UnregisterMapObjectBehaviour(b.mapObject);
    EXPECT_EQ(b.base->map_id, 0u);
    EXPECT_EQ(manager->GetMapObjectBehaviour(10005), nullptr);
    EXPECT_TRUE(manager->GetMapObjects("decoration").empty());
    // Unregistering again (id 0) changes nothing.
    manager->UnregisterMapObjectBehaviour(b.mapObject);
    EXPECT_EQ(manager->GetMapObjectBehaviour(10005), nullptr);
}

TEST_F(MapObjectsManagerTest, RemoveLeavesTheRegistryAndClearRemovesEveryObject) {
    PlacedMapObject a = Place("tree_apple", 0);
    const PlacedMapObject b = Place("tree_apple", 0);
    bool raised = false;
    // The subscription is kept in a local so that it is still held when Remove raises the event.
    const engine::Subscription told = a.mapObject->OnRemove.Subscribe([&] { raised = true; });
    engine::Ref<engine::GameObject> aRoot = a.root;
    a.mapObject->Remove();
    EXPECT_TRUE(raised);
    EXPECT_FALSE(aRoot);
    EXPECT_EQ(manager->GetMapObjectBehaviour(10001), nullptr);
    // The other apple tree has the same name id and must stay listed when its twin goes.
    EXPECT_EQ(manager->GetMapObjects("tree").size(), 1u);

    // An object whose components share one object under the container:
    // removing it leaves the container standing.
    engine::GameObject* single = manager->player_objects->CreateChild("decoration_bench");
    auto* singleBase = single->AddComponent<BaseMapObjectBehaviour>();
    singleBase->name_id("decoration_bench");
    auto* singleMap = single->AddComponent<MapObjectBehaviour>();
    singleMap->baseMapObjectBehaviour = singleBase;
    manager->RegisterMapObjectBehaviour(singleMap, 0);
    engine::Ref<engine::GameObject> singleRef = single;
    singleMap->Remove();
    EXPECT_FALSE(singleRef);
    // The container is the parent of the removed object, so removing one level too high would take
    // every placed object with it.
    EXPECT_TRUE(manager->player_objects);

    engine::Ref<engine::GameObject> bRoot = b.root;
    // Clearing destroys the objects themselves as well as emptying the lists.
    manager->ClearMapObjects();
    EXPECT_FALSE(bRoot);
    EXPECT_TRUE(manager->GetMapObjects("").empty());
    EXPECT_EQ(b.base->map_id, 0u);
}

TEST(MapObjectsManagerRegistry, NothingRegistersBeforeTheFirstLoad) {
    engine::SceneManager::ResetStaticParams();
    ClientReset::ResetAll();
    // The component is added directly instead of through MakeMapObjectsManager, so there is no
    // registry yet.
    auto* manager = engine::GameObject::Create("MapObjectsManager")->AddComponent<MapObjectsManager>();
    const PlacedMapObject a = PlacedMapObject::Make("field_1");
    // Without a registry the call changes nothing: the object keeps id 0 and the counter does not
    // move on from 10001.
    manager->RegisterMapObjectBehaviour(a.mapObject, 0);
    EXPECT_FALSE(manager->registryExists());
    EXPECT_EQ(a.base->map_id, 0u);
    EXPECT_EQ(manager->map_id_counter, 10001u);
    ClientReset::ResetAll();
    engine::SceneManager::ResetStaticParams();
}

TEST_F(MapObjectsManagerTest, LookupsByIdNameAndPrefix) {
    // A tree without its kind component comes first: the prefix lookup stops
    // at it, the by-name search goes on to a tree that has one.
    Place("tree_apple", 10001);
    const PlacedMapObject pear = Place("tree_pear", 10002);
    // The tree component is added after the object was registered, so a lookup has to ask the
    // object for it at the time of the call.
    auto* pearTree = pear.own->AddComponent<TreeBehaviour>();
    const PlacedMapObject apple2 = Place("tree_apple", 10003);
    auto* appleTree = apple2.own->AddComponent<TreeBehaviour>();
    Place("field_1", 10004);

    EXPECT_EQ(MapObjectsManager::GetMapObject<TreeBehaviour>(10002), pearTree);
    // An object without the wanted component and an id nobody holds both give null.
    EXPECT_EQ(MapObjectsManager::GetMapObject<TreeBehaviour>(10001), nullptr);
    EXPECT_EQ(MapObjectsManager::GetMapObject<TreeBehaviour>(99999), nullptr);
    EXPECT_EQ(MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(10004)->name_id(), "field_1");

    // The first object whose name starts with "tree" is 10001, which has no TreeBehaviour, so the
    // answer is null although later trees have one. The prefix "tree_p" passes over the apples and
    // reaches the pear.
    EXPECT_EQ(manager->GetMapObjectByPrefix<TreeBehaviour>("tree"), nullptr);
    EXPECT_EQ(manager->GetMapObjectByPrefix<TreeBehaviour>("tree_p"), pearTree);
    // Name ids in the order they entered: tree_apple, then tree_pear.
    EXPECT_EQ(manager->GetMapObjectStartsByName<TreeBehaviour>("tree"), appleTree);
    // The by-name lookup needs the whole name: "tree_apple" skips the bare 10001 and finds 10003,
    // while "tree" matches nothing.
    EXPECT_EQ(manager->GetMapObjectByName<TreeBehaviour>("tree_apple"), appleTree);
    EXPECT_EQ(manager->GetMapObjectByName<TreeBehaviour>("tree"), nullptr);
    // The result is grouped by name id, so the apple 10003 comes before the pear 10002. The plain
    // GetMapObjects below goes by registration instead and returns the pear first.
    EXPECT_EQ(manager->GetMapObjectsStartsByName<TreeBehaviour>("tree"),
              (std::vector<TreeBehaviour*>{appleTree, pearTree}));
    // Registration order over all objects.
    EXPECT_EQ(manager->GetMapObjects<TreeBehaviour>("tree"), (std::vector<TreeBehaviour*>{pearTree, appleTree}));
    // Without a component type the bare tree counts as well, which makes three. Prefixes are
    // case-sensitive.
    EXPECT_EQ(manager->GetMapObjects("tree").size(), 3u);
    EXPECT_EQ(manager->GetMapObjects("Tree").size(), 0u);
    EXPECT_TRUE(manager->GetMapObjectsByName<TreeBehaviour>("tree_plum").empty());
}

TEST_F(MapObjectsManagerTest, FirstMapObjectIsTheHeadOfTheGatheredListThroughARenameAndARemoval) {
    const PlacedMapObject silo = Place("storage_silo", 0);
    const PlacedMapObject barn = Place("storage_barn", 0);
    const PlacedMapObject field = Place("field_1", 0);
    const PlacedMapObject silo2 = Place("storage_silo_2", 0);
    const PlacedMapObject bench = Place("decoration_bench", 0);
    // Covers the empty prefix, whole names, a name that is itself the start of another, a prefix
    // longer than the names it resembles, and one in the wrong case.
    const std::vector<std::string> prefixes = {"",        "storage",        "storage_silo", "storage_silo_2",
                                               "storage_barn", "field",     "decoration",   "tree",
                                               "storage_silo_23", "Storage"};
    // FirstMapObject must give the same answer as gathering the whole list and taking its head, or
    // null when the list is empty. The step names the stage in a failure message.
    const auto agrees = [&](const char* step) {
        for (const std::string& prefix : prefixes) {
            const std::vector<MapObjectBehaviour*> gathered = manager->GetMapObjects(prefix);
            EXPECT_EQ(manager->FirstMapObject(prefix), gathered.empty() ? nullptr : gathered.front())
                << step << ", prefix \"" << prefix << "\"";
        }
    };
    agrees("as placed");
    EXPECT_EQ(manager->FirstMapObject("storage_silo"), silo.mapObject);
    EXPECT_EQ(manager->FirstMapObject(""), silo.mapObject);

    // Renamed, the first silo no longer answers; the later one does, ahead of
    // nothing registered after it.
    silo.base->name_id("decoration_fountain");
    agrees("after the rename");
    EXPECT_EQ(manager->FirstMapObject("storage_silo"), silo2.mapObject);
    // The renamed silo was registered before the bench, so it leads its new prefix too: a rename
    // changes which prefixes match, not the place in the order.
    EXPECT_EQ(manager->FirstMapObject("decoration"), silo.mapObject);
    EXPECT_EQ(manager->FirstMapObject("storage"), barn.mapObject);

    silo2.mapObject->Remove();
    agrees("after the removal");
    // One silo is renamed and the other is gone, so nothing answers to this prefix any more.
    EXPECT_EQ(manager->FirstMapObject("storage_silo"), nullptr);
    EXPECT_EQ(manager->FirstMapObject("field"), field.mapObject);

    // Named back, it answers again from its place in the registration order.
    silo.base->name_id("storage_silo");
    agrees("after the name came back");
    EXPECT_EQ(manager->FirstMapObject("storage"), silo.mapObject);
    EXPECT_EQ(manager->FirstMapObject("decoration"), bench.mapObject);
}

TEST_F(MapObjectsManagerTest, ByNameListsKeepRegistrationOrderThroughManyRemovals) {
    // Enough removals that the list closes up the places they left.
    std::vector<PlacedMapObject> benches;
    for (int i = 0; i < 40; ++i) {
        benches.push_back(Place("decoration_bench", 0));
    }
    std::vector<MapObjectBehaviour*> expected;
    for (std::size_t i = 0; i < benches.size(); ++i) {
        // Takes away the even positions, which leaves twenty benches, beginning with benches[1]
        // and benches[3].
        if (i % 2 == 0) {
            benches[i].mapObject->Remove();
        } else {
            expected.push_back(benches[i].mapObject);
        }
    }
    EXPECT_EQ(manager->GetMapObjectsByName<MapObjectBehaviour>("decoration_bench"), expected);
    EXPECT_EQ(manager->GetMapObjectsStartsByName<MapObjectBehaviour>("decoration"), expected);

    // Registered again, a listed object keeps its place; a new one comes last.
    manager->RegisterMapObjectBehaviour(benches[1].mapObject, benches[1].base->map_id);
    const PlacedMapObject last = Place("decoration_bench", 0);
    expected.push_back(last.mapObject);
    EXPECT_EQ(manager->GetMapObjectsByName<MapObjectBehaviour>("decoration_bench"), expected);
    // The bench registered again is still the first, not moved behind the others.
    EXPECT_EQ(manager->GetMapObjectByName<MapObjectBehaviour>("decoration_bench"), benches[1].mapObject);

    // Taking over an id moves the object from its old name's list to the new one's.
    const PlacedMapObject lamp = Place("decoration_lamp", benches[3].base->map_id);
    // The lamp took the id of benches[3], which removed that bench. It stood second in the
    // expected list, after benches[1], hence the offset of one.
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(manager->GetMapObjectsByName<MapObjectBehaviour>("decoration_bench"), expected);
    EXPECT_EQ(manager->GetMapObjectsByName<MapObjectBehaviour>("decoration_lamp"),
              (std::vector<MapObjectBehaviour*>{lamp.mapObject}));
}

// The three sources of a name: the outer-map table for ids it knows, the placed object's own name
// id, and for a field with a plant the plant's name id.
TEST_F(MapObjectsManagerTest, NameOfAnIdIsTheOuterMapNameOrTheObjectsOrItsCrop) {
    const PlacedMapObject empty = Place("field_1", 2101);
    empty.own->SetTag("Field");
    empty.own->AddComponent<FieldBehaviour>();
    const PlacedMapObject sown = Place("field_1", 2102);
    sown.own->SetTag("Field");
    auto* field = sown.own->AddComponent<FieldBehaviour>();
    auto* wheat = sown.own->CreateChild("plant")->AddComponent<PlantBehaviour>();
    wheat->info.name_id = "agro_wheat";
    // This link is what sets the two fields apart: 2102 answers with its crop, while 2101 has no
    // plant and keeps the name field_1.
    field->plant = wheat;

    EXPECT_EQ(manager->GetNameId(2101), "field_1");
    EXPECT_EQ(manager->GetNameId(2102), "agro_wheat");
    // Nothing is registered under 12 here, so the name comes from the table. Id 5000 is in neither
    // place and gives no name.
    EXPECT_EQ(manager->GetNameId(12), "outmap_fishing");
    EXPECT_EQ(manager->GetNameId(5000), std::nullopt);
}

TEST_F(MapObjectsManagerTest, FindChildLooksIntoThePlayerObjectsThenTheStaticOnes) {
    const PlacedMapObject field = Place("field_1", 0);
    // The chest is made under static_objects but not registered, so the search has to walk the
    // scene objects and not the registry.
    const PlacedMapObject chest = PlacedMapObject::Make("chest_2", manager->static_objects.Get());
    // Part of the name is enough, and what comes back is the object's own node, not the root above
    // it.
    EXPECT_EQ(manager->FindChild("field"), field.own);
    EXPECT_EQ(manager->FindChild("chest"), chest.own);
    EXPECT_EQ(manager->FindChild("island"), nullptr);
}

TEST_F(MapObjectsManagerTest, WalkersAreLimitedPerTag) {
    MainManager::settings = std::make_shared<MainManager::Settings>();
    // With a limit of two, the third visitor below is turned away.
    MainManager::settings->visitors.walking_limit = 2;
    EXPECT_TRUE(manager->RegisterWalking(211, "Visitor"));
    EXPECT_TRUE(manager->RegisterWalking(212, "Visitor"));
    EXPECT_FALSE(manager->RegisterWalking(213, "Visitor"));
    // An id already walking is accepted again even though the list is full, and it is not listed
    // twice.
    EXPECT_TRUE(manager->RegisterWalking(211, "Visitor"));
    EXPECT_EQ(manager->m_WalkingVisitors, (std::vector<MapId>{211, 212}));
    manager->UnregisterWalking(211, "Visitor");
    // Once 211 has left there is room for 213, which joins behind 212.
    EXPECT_TRUE(manager->RegisterWalking(213, "Visitor"));
    EXPECT_EQ(manager->m_WalkingVisitors, (std::vector<MapId>{212, 213}));

    // A tag with no walking list has the limit -1, and that does not mean unlimited: registering
    // under it is refused.
    EXPECT_EQ(manager->GetWalkingList("Animal"), nullptr);
    EXPECT_EQ(MapObjectsManager::GetWalkingLimit("Animal"), -1);
    EXPECT_FALSE(manager->RegisterWalking(214, "Animal"));
}

TEST(MapObjectsManagerRegistry, LookupsOutsideTheFarmSceneFindNothing) {
    engine::SceneManager::ResetStaticParams();
    ClientReset::ResetAll();
    // No manager exists here, and the static lookups must cope with that by returning null or an
    // empty list.
    EXPECT_EQ(MapObjectsManager::Singleton(), nullptr);
    EXPECT_EQ(MapObjectsManager::GetPlacedMapObject(201), nullptr);
    EXPECT_EQ(MapObjectsManager::GetMapObject<TreeBehaviour>(10001), nullptr);
    EXPECT_TRUE(MapObjectsManager::GetMapIdsByNamePrefix("").empty());
    // An object removed without a registry still loses its id and its root.
    const PlacedMapObject a = PlacedMapObject::Make("field_1");
    // The id is set by hand because there is no manager to register the object with.
    a.base->map_id = 2101;
    engine::Ref<engine::GameObject> root = a.root;
    a.mapObject->Remove();
    EXPECT_EQ(a.base->map_id, 0u);
    EXPECT_FALSE(root);
    engine::SceneManager::ResetStaticParams();
}

}  // namespace
