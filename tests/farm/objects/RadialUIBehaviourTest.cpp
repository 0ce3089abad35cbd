// The radial action menu in the farm scene as the client builds it, opened
// against the stand-in world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialLayoutsUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using engine::Vector3;

// Runs the menu inside the whole farm scene: a local test server supplies the world, OpenFarm
// loads it, and the menu under test is the one the HUD built. The helpers find objects of that
// world or place outer-map ones with the static data their kind reads. Tests then either call
// click with an object or feed touches, and look at the menu, the registry and the requests the
// server recorded. The members are public because the table rows reach them through a reference to
// this class, which protected access would not allow from a derived test.
class RadialMenuTest : public ::testing::Test {
public:
    void SetUp() override {
        // The harness comes first and the server last, because the farm is loaded by stepping
        // frames while the server answers. The data folder and the settings are set before that,
        // so what the client stores goes to the temporary folder.
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
        engine::Log::SetLevel(engine::LogLevel::Debug);
        engine::Screen::SetDpi(160.f);
        ASSERT_TRUE(server.Start());
        // The load has to finish before the lookups below: the HUD, the registry and the camera
        // are singletons of the opened scene. The fatal assertions keep a test from running with
        // one of them null.
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        menu = hud->radialUIBehaviour.Get();
        ASSERT_NE(menu, nullptr) << "the HUD builds its menu";
        registry = MapObjectsManager::Singleton();
        ASSERT_NE(registry, nullptr);
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        // The cold start sets the client's own log level.
        engine::Log::SetLevel(engine::LogLevel::Debug);
    }

    // The scene goes first, then the client's static state, and the server stops after both. The
    // settings are let go before the temporary folder, a member, is deleted along with the
    // fixture.
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    // The root of the first placed object whose name id starts so.
    // The root of the world's field with that server key.
    engine::GameObject* FieldOf(const std::string& serverKey) const {
        // The world names its fields by string keys, while the registry uses the client's numeric
        // ids, so the key is translated first. An unknown key or a field without its base
        // component gives null.
        MapObjectBehaviour* field =
            registry->GetMapObjectBehaviour(WWWManager::Singleton().GetClientMapId(serverKey));
        return field != nullptr && field->baseMapObjectBehaviour ? &field->baseMapObjectBehaviour->gameObject() : nullptr;
    }
    engine::GameObject* Placed(const std::string& prefix) const {
        // The match is by prefix and the first hit wins, so a test that needs one particular
        // object has to pass a prefix that singles it out.
        const std::vector<MapObjectBehaviour*> found = registry->GetMapObjects(prefix);
        if (found.empty() || !found.front()->baseMapObjectBehaviour) {
            return nullptr;
        }
        return &found.front()->baseMapObjectBehaviour->gameObject();
    }

    // An outer-map feature as its subsystem places one: a root with the base
    // component under the static objects, tagged "Outmap".
    template <typename Kind>
    Kind* PlaceOutmap(const std::string& name_id, std::uint64_t map_id, Vector3 at = {}) {
        // The base component with the name id and map id sits on the root, and the kind's own
        // component on a child. The caller gets the child's component and reaches the object to
        // tap through its parent.
        engine::GameObject* root = registry->static_objects->CreateChild(name_id);
        root->SetTag("Outmap");
        engine::Transform::Of(*root)->SetPosition(at);
        auto* base = root->AddComponent<BaseMapObjectBehaviour>();
        base->name_id(name_id);
        base->map_id = map_id;
        return root->CreateChild("MapObject")->AddComponent<Kind>();
    }

    OutmapMineBehaviour* PlaceMine() {
        auto* mine = PlaceOutmap<OutmapMineBehaviour>("outmap_mine", MapObjectsManager::GetMapId("outmap_mine"));
        // The menu asks the registry for the mine, so a newly placed one replaces the one from an
        // earlier row there.
        registry->mine = mine;
        return mine;
    }

    // A negative wait makes a spot that is ready, a positive one a spot still waiting. The lure
    // list is static and is written here on each call, so a test that needs other lures has to set
    // them after placing the spot.
    FishingSpotBehaviour* PlaceSpot(double wait) {
        const std::string name = "outmap_fishing_spot_small_1";
        const std::uint64_t id = MapObjectsManager::GetMapId(name);
        // If the world does not know the name, 9001 serves as the id. The component, the base and
        // the registry's key must all carry the same value.
        auto* spot = PlaceOutmap<FishingSpotBehaviour>(name, id != 0 ? id : 9001);
        spot->map_id = id != 0 ? id : 9001;
        spot->isUnlocked = true;
        spot->m_ts = TimeManager::currentTime() + wait;
        registry->fishingSpotBehaviours[spot->map_id] = spot;
        FishingSpotBehaviour::Info::lureSnameList = {"lure_worm", "lure_fly", "lure_spoon"};
        return spot;
    }

    // A negative wait means the search is over and the treasure can be dug up; a positive one
    // means it is still running. The island's record is shared static data, so a second call
    // overwrites the values of the first.
    engine::GameObject* PlaceTreasure(double wait) {
        TreasureIslandBehaviour::InitIslandDatas();
        TreasureIslandBehaviour::Data& island = *TreasureIslandBehaviour::GetDataByMapId(251);
        island.serverIslandSname = "island_amber";
        island.treasureKeySname = "amber_key";
        island.treasureKeyLocaleName = "ISLAND_AMBER_KEY";
        island.treasureData.estTime = static_cast<int>(TimeManager::currentTime() + wait);
        island.treasureData.localeTitle = "ISLAND_AMBER_TREASURE";
        // The menu reads the timer and the key through this pointer and not through the placed
        // object, so without it there would be nothing to show.
        IslandContainerBehaviour::currentIslandData = &island;
        auto* base = PlaceOutmap<BaseMapObjectBehaviour>("outmap_island_treasure", 9100);
        // The root is returned, not the component, because the root is what the tests tap.
        return base->gameObject().parent();
    }

    // The menu offers a tool only if it has a product record, so a name listed on the mine without
    // a call to this helper counts as unknown.
    static void Tool(const std::string& name_id, int lvl, bool hidden) {
        ProductBehaviour::Info record;
        record.name_id = name_id;
        record.lvl = lvl;
        record.isHidden = hidden;
        MainManager::products_info[name_id] = record;
    }

    void SetVisiting(MainManager::Visiting visiting) { MainManager::Singleton()->visiting = visiting; }

    // The amount is joined to the name, as in "lure_wormx1", so that one comparison covers the
    // elements, their order and their amounts.
    std::vector<std::string> ItemNames() const {
        std::vector<std::string> names;
        for (const MainManager::Item& item : menu->items) {
            names.push_back(item.name_id + "x" + std::to_string(item.amount()));
        }
        return names;
    }

    // Members are destroyed in reverse order, so the folder outlives the server and the harness
    // declared after it.
    testsupport::TempFolder folder{"radial-menu"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    HudUIBehaviour* hud = nullptr;
    RadialUIBehaviour* menu = nullptr;
    MapObjectsManager* registry = nullptr;
    CameraManager* camera = nullptr;
    std::vector<std::string> logs;
};

TEST_F(RadialMenuTest, OpeningsByKindAndState) {
    // The defaults describe a menu with elements and no panel. The items are empty for a tap that
    // opens nothing, and also where just the panel shows.
    struct Row {
        const char* name;
        // Prepares the farm and gives the object tapped.
        std::function<engine::GameObject*(RadialMenuTest&)> setUp;
        bool open;
        std::vector<std::string> items;
        bool panel = false;
        bool speedup = false;
        bool removalTimer = false;
        std::string desc = {};
        bool invert = true;
    };
    // All rows share one loaded farm, and what a row changes in the static data stays for the
    // later ones. A row therefore sets for itself the state that its result depends on.
    const std::vector<Row> rows = {
        {"a stone shows its pickaxe",
         [](RadialMenuTest& t) { return t.Placed("hurdle_stone"); }, true, {"material_pickaxex1"}},
        {"a bush shows its axe",
         [](RadialMenuTest& t) { return t.Placed("hurdle_bush"); }, true, {"material_axex1"}},
        {"a hurdle on a co-op member's farm opens nothing",
         [](RadialMenuTest& t) {
             // The loop sets the visiting mode back before each row, so this does not leak into
             // the next one.
             t.SetVisiting(MainManager::Visiting::Coop);
             return t.Placed("hurdle_stone");
         },
         false, {}},
        {"a decoration with an ability shows it on the panel",
         [](RadialMenuTest& t) {
             StoreManager::decorations_info["decoration_bench"].abilityDescription = "Crops grow 5% faster";
             return t.Placed("decoration_bench");
         },
         true, {}, true, false, false, "Crops grow 5% faster"},
        {"a limited-life decoration adds its removal timer",
         [](RadialMenuTest& t) {
             engine::GameObject* placed = t.Placed("decorationlifetime_scarecrow");
             // The limited-life scarecrow may be placed under either name, so the second is tried
             // when the first finds nothing.
             placed = placed != nullptr ? placed : t.Placed("decoration_scarecrow");
             // The record is taken by the name id of the object found, since that is the one the
             // menu will look up, whichever name matched.
             DecorationBehaviour::Info& info =
                 StoreManager::decorations_info[placed->GetComponent<BaseMapObjectBehaviour>()->name_id()];
             info.abilityDescription = "Keeps the crows away";
             info.lifeTime = 86400;
             return placed;
         },
         true, {}, true, false, true, "Keeps the crows away"},
        {"a decoration without an ability text opens nothing",
         [](RadialMenuTest& t) { return t.Placed("decoration_flowerbed"); }, false, {}},
        {"the mine after its cool-down: the tools the level allows, in order",
         [](RadialMenuTest& t) {
             // The lock is checked before the cool-down, so the mine has to be unlocked for its
             // tools or its timer to matter.
             MapObjectsManager::Unlock(MapObjectsManager::GetMapId("outmap_mine"), true, false);
             OutmapMineBehaviour* mine = t.PlaceMine();
             // A cool-down that ended ten seconds ago: the tools are offered and the panel stays
             // away.
             OutmapMineBehaviour::lastMineTime = static_cast<int>(TimeManager::currentTime()) - 10;
             Tool("material_mine_pick", 1, false);
             // Level 999 is above the player's, so the drill drops out. The hidden tool drops out
             // by its flag and the unknown one for lack of a record, which leaves the pick and the
             // dynamite in the order of the mine's list.
             Tool("material_mine_drill", 999, false);
             Tool("material_mine_hidden", 1, true);
             Tool("material_mine_dynamite", 1, false);
             OutmapMineBehaviour::info.tools = {"material_mine_pick", "material_mine_drill", "material_mine_unknown",
                                                "material_mine_hidden", "material_mine_dynamite"};
             return mine->gameObject().parent();
         },
         true, {"material_mine_pickx1", "material_mine_dynamitex1"}},
        {"the mine in its cool-down: only the panel with the speed-up",
         [](RadialMenuTest& t) {
             MapObjectsManager::Unlock(MapObjectsManager::GetMapId("outmap_mine"), true, false);
             OutmapMineBehaviour* mine = t.PlaceMine();
             // The same unlocked mine with ten minutes to wait: the pick is allowed by its level
             // but is not offered, and the panel with the speed-up takes its place.
             OutmapMineBehaviour::lastMineTime = static_cast<int>(TimeManager::currentTime()) + 600;
             Tool("material_mine_pick", 1, false);
             OutmapMineBehaviour::info.tools = {"material_mine_pick"};
             return mine->gameObject().parent();
         },
         true, {}, true, true},
        {"a locked mine opens nothing",
         [](RadialMenuTest& t) {
             // Earlier rows unlocked the mine, and the unlocked list outlives them, so its id is
             // taken out again.
             std::erase(t.registry->m_UnlockedBuildings, MapObjectsManager::GetMapId("outmap_mine"));
             return t.PlaceMine()->gameObject().parent();
         },
         false, {}},
        {"a mine still animating opens nothing",
         [](RadialMenuTest& t) {
             MapObjectsManager::Unlock(MapObjectsManager::GetMapId("outmap_mine"), true, false);
             OutmapMineBehaviour* mine = t.PlaceMine();
             // The mine is unlocked again, so this flag is the one thing left that keeps the menu
             // shut.
             mine->isMineAnimationEnd = false;
             return mine->gameObject().parent();
         },
         false, {}},
        {"a ready fishing spot lists its lures from the left",
         [](RadialMenuTest& t) { return t.PlaceSpot(-5)->gameObject().parent(); }, true,
         {"lure_wormx1", "lure_flyx1", "lure_spoonx1"}, true, false, false, "", false},
        {"a waiting fishing spot shows the panel with the speed-up",
         [](RadialMenuTest& t) { return t.PlaceSpot(300)->gameObject().parent(); }, true, {}, true, true, false, "",
         false},
        {"a locked fishing spot opens nothing",
         [](RadialMenuTest& t) {
             FishingSpotBehaviour* spot = t.PlaceSpot(-5);
             // The helper unlocks every spot it places. This one is ready to fish, so the closed
             // menu can come just from the lock.
             spot->isUnlocked = false;
             return spot->gameObject().parent();
         },
         false, {}},
        {"the treasure ready to dig shows its key and the panel",
         [](RadialMenuTest& t) { return t.PlaceTreasure(-5); }, true, {"amber_keyx1"}, true},
        {"the treasure while digging shows only the panel with the speed-up",
         [](RadialMenuTest& t) { return t.PlaceTreasure(900); }, true, {}, true, true},
        {"a random automatic building still producing: the panel, no removal timer",
         [](RadialMenuTest& t) {
             engine::GameObject* well = t.Placed("autobuilding_wishing_well");
             if (well != nullptr) {
                 // The component sits below the tapped root, and the argument true makes the
                 // search include inactive children. Five minutes of production are left, so the
                 // panel has something to count down.
                 well->GetComponentInChildren<AutoBuildingBehaviour>(true)->produceTs = TimeManager::currentTime() + 300;
             }
             return well;
         },
         true, {}, true},
        {"an automatic building with its product ready leaves the tap to the router",
         [](RadialMenuTest& t) {
             engine::GameObject* well = t.Placed("autobuilding_wishing_well");
             if (well != nullptr) {
                 // Five seconds past the end there is a product to collect, which is not the
                 // menu's business, so the tap opens nothing.
                 well->GetComponentInChildren<AutoBuildingBehaviour>(true)->produceTs = TimeManager::currentTime() - 5;
             }
             return well;
         },
         false, {}},
        {"an automatic building on a co-op member's farm opens nothing",
         [](RadialMenuTest& t) {
             t.SetVisiting(MainManager::Visiting::Coop);
             engine::GameObject* well = t.Placed("autobuilding_wishing_well");
             if (well != nullptr) {
                 // The product is still being made, as in the row that opens the panel, so the
                 // visit alone makes the difference.
                 well->GetComponentInChildren<AutoBuildingBehaviour>(true)->produceTs = TimeManager::currentTime() + 300;
             }
             return well;
         },
         false, {}},
        {"an animal house answers through its window alone",
         [](RadialMenuTest& t) { return t.Placed("animalhouse_dog"); }, false, {}},
        {"a grown crop shows only the harvest",
         [](RadialMenuTest& t) { return t.FieldOf("i_plot_1"); }, true, {"harvestx1"}},
        {"a growing crop shows the panel with the speed-up",
         [](RadialMenuTest& t) { return t.FieldOf("m1204"); }, true, {}, true, true},
        {"an empty field is the router's", [](RadialMenuTest& t) { return t.FieldOf("m1201"); }, false, {}},
        {"a growing crop on a visited farm opens nothing",
         [](RadialMenuTest& t) {
             t.SetVisiting(MainManager::Visiting::Coop);
             // The same field opens the panel on the player's own farm in an earlier row.
             return t.FieldOf("m1204");
         },
         false, {}},
        {"the bare ground closes the menu",
         [](RadialMenuTest&) { return &TerrainManager::Singleton()->floor->gameObject(); }, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Closing first makes a row's tap a fresh opening; otherwise a menu left open on the same
        // object would just be kept as it is.
        menu->click(nullptr);
        SetVisiting(MainManager::Visiting::None);
        // The setup runs after the visiting mode was reset, because some rows set it themselves.
        engine::GameObject* tapped = row.setUp(*this);
        ASSERT_NE(tapped, nullptr);
        menu->click(tapped);
        EXPECT_EQ(menu->click() != nullptr, row.open);
        EXPECT_EQ(menu->gameObject().activeSelf(), row.open);
        // Also checked for taps that open nothing, where the list must be empty: elements of an
        // earlier row may not survive.
        EXPECT_EQ(ItemNames(), row.items);
        EXPECT_EQ(menu->isPanelShown, row.panel);
        EXPECT_EQ(menu->speedupPanel->gameObject().activeSelf(), row.panel);
        EXPECT_EQ(menu->panel.isSpeedup, row.speedup);
        EXPECT_EQ(menu->speedupButton->gameObject().activeSelf(), row.speedup);
        EXPECT_EQ(menu->panel.isTimer2Remove, row.removalTimer);
        EXPECT_EQ(menu->panel.desc, row.desc);
        // The arc's background belongs to the elements, so it is hidden when the panel stands
        // alone.
        EXPECT_EQ(menu->topBackground->gameObject().activeSelf(), !row.items.empty());
        // The direction is set when the arc is laid out, so after a refused tap it would still be
        // that of an earlier row. Fishing spots are the rows that expect false, which puts the
        // first lure on the left.
        if (row.open) {
            EXPECT_EQ(menu->radialLayoutsUIBehaviour->invert, row.invert);
        }
        // The end of a cool-down closes a menu with a speed-up; the end of
        // a decoration's life does not.
        if (row.open) {
            EXPECT_EQ(menu->isStopUpdate, !row.speedup);
        }
    }
    // A kind without a row is told, not silently refused; the kinds the
    // router alone answers close the menu quietly.
    menu->click(nullptr);
    SetVisiting(MainManager::Visiting::None);
    // The test looks for the message text with the tag in quotes, so a line about another tag does
    // not count.
    const auto told = [&](const char* tag) {
        return std::any_of(logs.begin(), logs.end(), [tag](const std::string& line) {
            return line.find("no element row for tag \"" + std::string(tag) + "\"") != std::string::npos;
        });
    };
    engine::GameObject* pond = Placed("tree");
    ASSERT_NE(pond, nullptr);
    // A real object with a made-up tag: the tag alone decides which element row is used, and there
    // is none for this one.
    pond->SetTag("Pond");
    menu->click(pond);
    EXPECT_TRUE(told("Pond"));
    menu->click(nullptr);
    menu->click(Placed("storage_silo"));
    EXPECT_FALSE(told("Storage"));
}

TEST_F(RadialMenuTest, ATapOnItsObjectLeavesTheMenuAndTheGroundClosesItUnlessATutorialHoldsIt) {
    engine::GameObject* hurdle = Placed("hurdle_stone");
    ASSERT_NE(hurdle, nullptr);
    engine::GameObject* ground = &TerrainManager::Singleton()->floor->gameObject();
    using Type = TutorialManager::TutorialType;
    // An empty tutorial means that none is running. Three kinds hold the menu open against a tap
    // on the ground; the mine tutorial stands for a running one that does not.
    struct Row {
        const char* name;
        std::optional<Type> tutorial;
        bool stays;
    };
    for (const Row row : {Row{"no tutorial", std::nullopt, false}, Row{"the main tutorial", Type::MainTutorial, true},
                          Row{"the statue tutorial", Type::AnimalStatueTutorial, true},
                          Row{"the withered-tree tutorial", Type::TreeWitheredChopTutorial, true},
                          Row{"another tutorial", Type::MineTutorial, false}}) {
        SCOPED_TRACE(row.name);
        // The running state and the type are set together, and NoType fills in where the row has
        // no tutorial.
        EXPECT_TRUE(testsupport::StubTutorial::Set(row.tutorial.has_value(), row.tutorial.value_or(TutorialManager::TutorialType::NoType)));
        menu->click(nullptr);
        menu->click(hurdle);
        ASSERT_EQ(menu->click(), hurdle);
        // A rebuild would clear the hint flag; the re-tap leaves it.
        menu->m_IsHelpTreeHint = true;
        // The second tap goes to the object the menu is already open on. The flag serves as a
        // marker: the menu would drop it if it were built anew.
        menu->click(hurdle);
        EXPECT_TRUE(menu->m_IsHelpTreeHint);
        EXPECT_EQ(menu->click(), hurdle);
        menu->click(ground);
        // The comparison is with the hurdle and not with null, so a stay counts just when the menu
        // is still on the same object.
        EXPECT_EQ(menu->click() == hurdle, row.stays);
    }
    testsupport::StubTutorial::EndRunning();
}

TEST_F(RadialMenuTest, ARealTapOnAHurdleOpensItThroughTheHud) {
    // A bush as the hurdle template builds one, in the middle of the screen.
    const engine::Vector2 centre{static_cast<float>(engine::Screen::width()) / 2.f,
                                 static_cast<float>(engine::Screen::height()) / 2.f};
    engine::GameObject* root = registry->static_objects->CreateChild("hurdle_bush");
    root->SetTag("Hurdle");
    // The root is placed at the world point under the middle of the screen, which is where the
    // finger goes down later.
    engine::Transform::Of(*root)->SetPosition(camera->camera()->ScreenToWorldPoint({centre.x, centre.y, 0.f}));
    root->AddComponent<BaseMapObjectBehaviour>()->name_id("hurdle_bush");
    engine::GameObject* own = root->CreateChild("MapObject");
    own->AddComponent<MapObjectBehaviour>();
    // The collider that takes the touch is a grandchild of the root, two world units on each side,
    // so the point in the middle is well inside it.
    root->CreateChild("TapAreaFrame")->CreateChild("TapArea")->AddComponent<engine::BoxCollider2D>()->SetSize({2.f, 2.f});
    // One frame passes before the touch, so the new object is part of the scene when the tap is
    // looked up.
    harness->Step();
    engine::Input::FeedTouchDown(3, centre);
    harness->Step();
    // Down and up are one frame apart at the same point, which makes a tap and not a drag. Two
    // more frames let it be routed.
    engine::Input::FeedTouchUp(3, centre);
    harness->Step(2);
    // The router passes on the child that carries the map object component, not the root. The menu
    // therefore holds the child here, while the tests that call click themselves hold the root.
    ASSERT_EQ(hud->lastRoutedTap.Get(), own);
    EXPECT_EQ(menu->click(), own);
    // The name id is set on the root's base component, so finding it shows that the menu got from
    // the tapped child to its root.
    EXPECT_EQ(menu->pressNameId, std::optional<std::string>("hurdle_bush"));
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"material_axex1"});
    EXPECT_TRUE(menu->gameObject().activeInHierarchy());
}

TEST_F(RadialMenuTest, FollowsItsObjectOnScreenAndPlacesFishingSpotsApart) {
    MapObjectsManager::Unlock(MapObjectsManager::GetMapId("outmap_mine"), true, false);
    OutmapMineBehaviour* mine = PlaceMine();
    engine::GameObject* mineRoot = mine->gameObject().parent();
    // The offset is added in world units before the projection, so its size on the screen follows
    // the camera's zoom. The pixel offsets of a fishing spot are added after it instead.
    const auto screenOf = [this](engine::GameObject& object, Vector3 offset = {}) {
        return camera->camera()->WorldToScreenPoint(engine::Transform::Of(object)->position() + offset);
    };
    // The mine shifts its tool arc and its speed-up panel by its own offsets.
    ASSERT_NE(mine->radialOffsetTop, Vector3{});
    // With offsets of zero the checks below would hold even if the menu ignored them.
    ASSERT_NE(mine->radialOffsetSpeedup, Vector3{});
    menu->click(mineRoot);
    ASSERT_EQ(menu->click(), mineRoot);
    const auto menuAt = [this] { return engine::Transform::Of(menu->gameObject())->position(); };
    EXPECT_NEAR(menuAt().x, screenOf(*mineRoot, mine->radialOffsetTop).x, 1e-3f);
    EXPECT_NEAR(menuAt().y, screenOf(*mineRoot, mine->radialOffsetTop).y, 1e-3f);
    // Without bounds the panel's anchor is 0.8 below the object's point.
    const Vector3 panel = mine->radialOffsetSpeedup - Vector3{0, 0.8f, 0};
    EXPECT_NEAR(menu->speedupPanel->position().x, screenOf(*mineRoot, panel).x, 1e-2f);
    EXPECT_NEAR(menu->speedupPanel->position().y, screenOf(*mineRoot, panel).y, 1e-2f);
    // The object moves on the screen: the menu follows in the next frame.
    engine::Transform::Of(*mineRoot)->SetPosition(engine::Transform::Of(*mineRoot)->position() + Vector3{2, 1, 0});
    harness->Step();
    EXPECT_NEAR(menuAt().x, screenOf(*mineRoot, mine->radialOffsetTop).x, 1e-3f);
    EXPECT_NEAR(menuAt().y, screenOf(*mineRoot, mine->radialOffsetTop).y, 1e-3f);
    // The drop area's normal height, as a reference for the 40 of a fishing spot.
    EXPECT_FLOAT_EQ(menu->dropArea->anchoredPosition().y, 0);

    // A fishing spot: the arc 30 px higher, the panel lower, the drop area raised.
    FishingSpotBehaviour* spot = PlaceSpot(-5);
    engine::GameObject* spotRoot = spot->gameObject().parent();
    menu->click(spotRoot);
    ASSERT_EQ(menu->click(), spotRoot);
    EXPECT_NEAR(menuAt().y, screenOf(*spotRoot).y + 30, 1e-3f);
    EXPECT_FLOAT_EQ(menu->dropArea->anchoredPosition().y, 40);
    // Without bounds the panel's anchor is 0.8 below the object's point; a
    // spot raises it by as much and hangs the panel 45 px lower.
    EXPECT_NEAR(menu->speedupPanel->position().y, screenOf(*spotRoot).y - 45, 1e-2f);

    // The object goes away: the menu stays where it was and nothing breaks.
    engine::GameObject::Destroy(spotRoot);
    // The menu's hold on the object turns null with the object, so click() gives null although
    // nobody closed the menu. The frames are there to run its following code without a target.
    harness->Step(3);
    EXPECT_EQ(menu->click(), nullptr);
}

TEST_F(RadialMenuTest, TheDelayedLayoutPassEndsWithTheMenu) {
    StoreManager::decorations_info["decoration_bench"].abilityDescription = "Crops grow 5% faster";
    engine::GameObject* bench = Placed("decoration_bench");
    ASSERT_NE(bench, nullptr);
    // The opening schedules a second layout pass for later, so destroying the menu right after it
    // leaves that pass without its object.
    menu->click(bench);
    ASSERT_EQ(menu->click(), bench);
    // The menu goes in the frame its second pass was scheduled for.
    engine::GameObject::Destroy(&menu->gameObject());
    // Enough frames for the pass to come due. The test is passed if nothing touches the destroyed
    // menu.
    harness->Step(3);
    EXPECT_EQ(hud->radialUIBehaviour.Get(), nullptr);
    // Closing through the HUD's reach is then a no-op.
    RadialUIBehaviour::ClearClick();
    EXPECT_FALSE(RadialUIBehaviour::isDraging());
}

// Drops by the device's pointer: the finger takes the element on the arc
// and carries it onto the object's drop area.
class RadialMenuDropTest : public RadialMenuTest {
public:
    engine::Vector2 ScreenAt(const engine::GameObject& object) const {
        // The position of a widget is used directly as a point on the screen, without the camera,
        // so it can be fed to the touch input. The cast is needed because Transform::Of takes a
        // mutable object; nothing is changed.
        const Vector3 p = engine::Transform::Of(const_cast<engine::GameObject&>(object))->position();
        return {p.x, p.y};
    }
    // Drags slot `number`'s element to `to` in ten steps and lets go.
    void DragElement(int number, engine::Vector2 to, const std::function<void()>& beforeRelease = {}) {
        // The element must exist and be on the arc. A failed assertion here leaves just this
        // helper and not the calling test, which then fails on its own checks.
        DragDropElementUIBehaviour* element = menu->GetElementByNumber(number);
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->gameObject().activeInHierarchy());
        engine::Vector2 finger = ScreenAt(element->gameObject());
        engine::Input::FeedTouchDown(5, finger);
        harness->Step();
        // The way is split into ten equal moves with a frame after each, so the element sees a
        // drag in progress and not a jump. From x = 100 to 300 a move is 20 pixels.
        const engine::Vector2 step{(to.x - finger.x) / 10.f, (to.y - finger.y) / 10.f};
        for (int i = 0; i < 10; ++i) {
            finger = finger + step;
            engine::Input::FeedTouchMove(5, finger);
            harness->Step();
        }
        // Called with the finger still down over the target, for state that the release ends, such
        // as the drag flag or the tool on the cursor.
        if (beforeRelease) {
            beforeRelease();
        }
        engine::Input::FeedTouchUp(5, finger);
        // Two frames after the release, so the drop has been handled when the helper returns.
        harness->Step(2);
    }
    // The middle of the drop area, which hangs from the object's top down over it.
    engine::Vector2 DropPoint() const {
        // Corners 0 and 2 lie opposite each other, so their mean is the middle. It is read when
        // needed, because the area moves with the object and is raised for fishing spots.
        const auto corners = menu->dropArea->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Steps frames until the stand-in has the command, bounded.
    std::vector<testserver::RecordedRequest> WaitFor(const std::string& command) {
        // The wait ends after 600 steps at the latest, and the result may then be empty. Callers
        // compare the number of requests before they look at the first one.
        testsupport::StandInClient::StepUntil(*harness, [&] { return !server.RequestsTo(command).empty(); }, 600);
        return server.RequestsTo(command);
    }
    engine::Vector2 MapMiddle() const {
        return {static_cast<float>(engine::Screen::width()) / 2.f, static_cast<float>(engine::Screen::height()) / 2.f};
    }
    // An outer-map object in the middle of the screen, so the menu over it is on the screen.
    void Centre(engine::GameObject& root) const {
        const engine::Vector2 middle = MapMiddle();
        // Placed 100 pixels below the middle, which leaves room above the object for the arc.
        engine::Transform::Of(root)->SetPosition(camera->camera()->ScreenToWorldPoint({middle.x, middle.y - 100.f, 0.f}));
    }
};

TEST_F(RadialMenuDropTest, DroppingAMineToolMinesWithIt) {
    // The answer is set before the drop, so the request meets a success and the client's changes
    // are kept.
    server.SetAnswer("Crafting/mine", R"({"status":true})");
    MapObjectsManager::Unlock(MapObjectsManager::GetMapId("outmap_mine"), true, false);
    OutmapMineBehaviour* mine = PlaceMine();
    Centre(*mine->gameObject().parent());
    // Zero lies long in the past, so there is no cool-down and the tool is offered.
    OutmapMineBehaviour::lastMineTime = 0;
    OutmapMineBehaviour::info.interval = 3600;
    Tool("material_mine_pick", 1, false);
    OutmapMineBehaviour::info.tools = {"material_mine_pick"};
    ProfileManager::AddItem("material_mine_pick", 2);
    menu->click(mine->gameObject().parent());
    ASSERT_NE(menu->click(), nullptr);
    // Whatever loading and opening sent is dropped, so the count below covers the drop alone.
    server.ClearRequests();
    DragElement(0, DropPoint());
    const auto sent = WaitFor("Crafting/mine");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("tool"), std::optional<std::string>("material_mine_pick"));
    EXPECT_EQ(menu->click(), nullptr) << "the drop closes the menu";
    // One of the two picks is used up.
    EXPECT_EQ(ProfileManager::ItemCount("material_mine_pick"), 1);
    // The new end is an hour, 3600 seconds, after the drop. The clock ran on while the request was
    // awaited, so up to ten seconds less are accepted.
    EXPECT_GE(OutmapMineBehaviour::lastMineTime, static_cast<int>(TimeManager::currentTime()) + 3590);
}

TEST_F(RadialMenuDropTest, ATreasureKeyDigsOnlyWhenHeld) {
    struct Row {
        const char* name;
        int keys;
        bool digs;
    };
    // The key is on the arc in both rows, since the menu shows it whether or not the player has
    // one. The difference appears just when it is dropped.
    for (const Row row : {Row{"without a key the buy-key dialog shows", 0, false}, Row{"with a key it digs", 1, true}}) {
        SCOPED_TRACE(row.name);
        server.SetAnswer("Islands/treasure_find", R"({"status":true})");
        engine::GameObject* treasure = PlaceTreasure(-5);
        Centre(*treasure);
        // Adding the difference sets the count to exactly the row's number, whatever the player
        // held before; the amount added can be zero or negative.
        ProfileManager::AddItem("amber_key", row.keys - ProfileManager::ItemCount("amber_key"));
        menu->click(nullptr);
        menu->click(treasure);
        ASSERT_EQ(menu->click(), treasure);
        server.ClearRequests();
        DragElement(0, DropPoint());
        // The drop closes the menu in both rows, also when it leads to the dialog.
        EXPECT_EQ(menu->click(), nullptr);
        if (row.digs) {
            const auto sent = WaitFor("Islands/treasure_find");
            ASSERT_EQ(sent.size(), 1u);
            // The request names the island by its server name, not by the map id 251.
            EXPECT_EQ(sent[0].Param("island_id"), std::optional<std::string>("island_amber"));
            EXPECT_EQ(ProfileManager::ItemCount("amber_key"), 0);
        } else {
            // An absent request cannot be waited for, so a fixed number of frames gives a wrong
            // one the time to show up.
            harness->Step(30);
            EXPECT_TRUE(server.RequestsTo("Islands/treasure_find").empty());
            const MessageDialogUIBehaviour* dialog = UIManager::Singleton()->messageDialogUI.Get();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
        }
        // The dialog of the first row is put away and given time to go, so that it does not cover
        // the arc when the second row drags.
        UIManager::Singleton()->Hide(0, {}, false);
        harness->Step(30);
        engine::GameObject::Destroy(treasure);
    }
}

TEST_F(RadialMenuDropTest, ALureDroppedOnASpotFishesWithIt) {
    server.SetAnswer("Fishing/catch", R"({"status":true})");
    FishingSpotBehaviour* spot = PlaceSpot(-5);
    Centre(*spot->gameObject().parent());
    // Just the second lure is held, though the arc shows all three, so the item spent must be the
    // one dragged.
    ProfileManager::AddItem("lure_fly", 1);
    menu->click(spot->gameObject().parent());
    ASSERT_NE(menu->click(), nullptr);
    server.ClearRequests();
    // Slot 1 holds the second lure.
    DragElement(1, DropPoint());
    const auto sent = WaitFor("Fishing/catch");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("lure_id"), std::optional<std::string>("lure_fly"));
    EXPECT_EQ(sent[0].Param("spot_id"), std::optional<std::string>("1")) << "the first small spot";
    EXPECT_EQ(ProfileManager::ItemCount("lure_fly"), 0);
    EXPECT_EQ(menu->click(), nullptr);
}

TEST_F(RadialMenuDropTest, AHurdleToolGoesToTheCursorAndOntoTheHurdle) {
    engine::GameObject* hurdle = Placed("hurdle_stone");
    ASSERT_NE(hurdle, nullptr);
    // The hurdle is moved from its place on the farm so that both the arc and the drop area can be
    // reached by the finger.
    Centre(*hurdle);
    menu->click(hurdle);
    ASSERT_EQ(menu->click(), hurdle);
    // Let go away from the object: it glides home, the menu stays.
    bool draggingSeen = false;
    // A point 400 right and 250 up from the middle, well off the hurdle. The flag is read before
    // the finger lifts, since the release clears it.
    DragElement(0, MapMiddle() + engine::Vector2{400.f, 250.f}, [&] { draggingSeen = RadialUIBehaviour::isDraging(); });
    EXPECT_TRUE(draggingSeen) << "the camera leaves the map alone while an element is dragged";
    EXPECT_FALSE(RadialUIBehaviour::isDraging());
    EXPECT_EQ(menu->click(), hurdle);
    // Nothing was dropped on the hurdle, so nothing may be sent. This also means the request
    // counted at the end belongs to the second drag.
    EXPECT_TRUE(server.RequestsTo("Map/clear_hurdles").empty());
    // The element needs time to glide back to its slot, and the second drag must not start while
    // it is still moving.
    harness->StepSeconds(1.0);
    ASSERT_TRUE(menu->GetElementByNumber(0)->isIdle()) << "home again";
    // Over the object the tool is on the cursor while the finger is down
    // (the release ends the selection) and applied to the hurdle once.
    if (ProfileManager::ItemCount("material_pickaxe") < 1) {
        ProfileManager::AddItem("material_pickaxe", 1);
    }
    std::optional<std::string> carried;
    // Read while the finger is down, because the selection is gone once the drag has ended.
    DragElement(0, DropPoint(), [&] { carried = hud->selectedNameId(); });
    EXPECT_EQ(carried, std::optional<std::string>("material_pickaxe"));
    // The router clears it with the tool.
    EXPECT_EQ(WaitFor("Map/clear_hurdles").size(), 1u);
    EXPECT_EQ(menu->click(), nullptr);
}

TEST_F(RadialMenuDropTest, MoreItemsThanSlotsShowTheFirstOnes) {
    FishingSpotBehaviour* spot = PlaceSpot(-5);
    Centre(*spot->gameObject().parent());
    // Set after the spot is placed, since placing it writes the usual three lures. The menu reads
    // the list when it opens.
    FishingSpotBehaviour::Info::lureSnameList = {"lure_1", "lure_2", "lure_3", "lure_4", "lure_5", "lure_6", "lure_7"};
    menu->click(spot->gameObject().parent());
    ASSERT_NE(menu->click(), nullptr);
    // The list keeps all seven lures; it is the arc that shows as many as it has slots.
    EXPECT_EQ(menu->items.size(), 7u);
    int shown = 0;
    for (int i = 0; i < RadialUIBehaviour::kElementSlots; ++i) {
        shown += menu->GetElementByNumber(i)->gameObject().activeInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, RadialUIBehaviour::kElementSlots);
    // Slots count from zero, so the number of slots is itself the first index out of range and
    // gives null.
    EXPECT_EQ(menu->GetElementByNumber(RadialUIBehaviour::kElementSlots), nullptr);
    // Slot 1 carries the second lure. A search by name goes through the slots shown, not through
    // the whole list, so the sixth lure is not found.
    EXPECT_EQ(menu->GetElementByNameId("lure_2"), menu->GetElementByNumber(1));
    EXPECT_EQ(menu->GetElementByNameId("lure_6"), nullptr) << "not on the arc";
    // Lures read from the left: the first one is the leftmost.
    const float first = ScreenAt(menu->GetElementByNumber(0)->gameObject()).x;
    const float last = ScreenAt(menu->GetElementByNumber(4)->gameObject()).x;
    EXPECT_LT(first, last);
    // Two lures later: three slots go, the tight arc carries the two.
    menu->click(nullptr);
    FishingSpotBehaviour::Info::lureSnameList = {"lure_1", "lure_2"};
    menu->click(spot->gameObject().parent());
    EXPECT_TRUE(menu->GetElementByNumber(1)->gameObject().activeInHierarchy());
    // Slots are reused from one opening to the next, so those that are no longer needed have to be
    // switched off.
    EXPECT_FALSE(menu->GetElementByNumber(2)->gameObject().activeInHierarchy());
}

TEST_F(RadialMenuDropTest, ATreasureNearTheRightEdgeMovesTheCameraSoItsPanelFits) {
    engine::GameObject* treasure = PlaceTreasure(-5);
    // Twenty pixels from the right edge, so the panel around the treasure would reach past it.
    const float right = static_cast<float>(engine::Screen::width()) - 20.f;
    engine::Transform::Of(*treasure)->SetPosition(camera->camera()->ScreenToWorldPoint(
        {right, static_cast<float>(engine::Screen::height()) / 2.f, 0.f}));
    const Vector3 before = camera->position();
    // The position was stored just before, because the tap itself starts the camera's move.
    menu->click(treasure);
    ASSERT_EQ(menu->click(), treasure) << "the camera's move does not close the menu it makes room for";
    // The camera glides, so it is given two seconds to arrive before its place is compared.
    harness->StepSeconds(2.0);
    // Moving the camera to the right brings the treasure further left on the screen. The height
    // must not change, as the panel was short of room at the side alone.
    EXPECT_GT(camera->position().x, before.x);
    EXPECT_NEAR(camera->position().y, before.y, 1e-3f);
    EXPECT_EQ(menu->click(), treasure);
}

}  // namespace
