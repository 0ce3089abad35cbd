// Taps on the farm map as the client routes them: touches fed through the
// engine's input to the farm camera of the scene the client builds, opened
// against the stand-in server on 127.0.0.1; each kind's answer is what it
// did, the window it showed, or the exact request the stand-in received.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/CursorUIBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "engine/core/Object.h"
#include "src/core/TimeManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/farm/objects/SpeedUpUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalHouseUIBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/LocalizationManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Visiting = MainManager::Visiting;
using MapId = MapObjectsManager::MapId;

constexpr int kFinger = 5;

// Public: the tables' set-ups script the fixture.
class MapTapRouterTest : public testsupport::OpenFarmFixture {
public:
    MapTapRouterTest() : OpenFarmFixture("map-tap-router") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        registry = MapObjectsManager::Singleton();
        ASSERT_NE(registry, nullptr);
        ASSERT_TRUE(engine::EventSystem::RaycastAll(Centre()).empty());
        server.SetAnswer("Test/flush", R"({"status":true})");
    }


    Vector2 Centre() const {
        return {static_cast<float>(engine::Screen::width()) / 2.f, static_cast<float>(engine::Screen::height()) / 2.f};
    }
    Vector3 WorldOf(Vector2 screen) const { return camera->camera()->ScreenToWorldPoint({screen.x, screen.y, 0.f}); }

    // A map object as the category templates build it, at the middle of the
    // screen: the root with the base component and the kind's tag, the grid
    // component (and the kind's) on "MapObject", the tap area two levels down.
    struct Placed {
        engine::Ref<engine::GameObject> rootRef;
        engine::Ref<MapObjectBehaviour> mapObjectRef;
        engine::GameObject* root = nullptr;
        engine::GameObject* own = nullptr;
        BaseMapObjectBehaviour* base = nullptr;
        MapObjectBehaviour* mapObject = nullptr;
    };
    Placed Place(const std::string& name_id, const std::string& tag, MapId map_id) {
        Placed placed;
        placed.root = registry->player_objects->CreateChild(name_id);
        placed.root->SetTag(tag);
        engine::Transform::Of(*placed.root)->SetPosition(WorldOf(Centre()));
        placed.base = placed.root->AddComponent<BaseMapObjectBehaviour>();
        placed.base->name_id(name_id);
        placed.own = placed.root->CreateChild("MapObject");
        placed.mapObject = placed.own->AddComponent<MapObjectBehaviour>();
        placed.mapObject->baseMapObjectBehaviour = placed.base;
        engine::GameObject* tapArea = placed.root->CreateChild("TapAreaFrame")->CreateChild("TapArea");
        tapArea->AddComponent<engine::BoxCollider2D>()->SetSize({2.f, 2.f});
        registry->RegisterMapObjectBehaviour(placed.mapObject, map_id);
        placed.base->map_id = map_id;
        placed.rootRef = placed.root;
        placed.mapObjectRef = placed.mapObject;
        current = placed.root;
        return placed;
    }
    // Takes the object away unless its own answer already did.
    void Remove(const Placed& placed) {
        if (MapObjectBehaviour* mapObject = placed.mapObjectRef.Get()) {
            registry->UnregisterMapObjectBehaviour(mapObject);
        }
        if (engine::GameObject* root = placed.rootRef.Get()) {
            engine::GameObject::Destroy(root);
        }
        harness->Step();
    }

    // What of the interface lies over the middle of the screen.
    std::string Over() const {
        std::string names;
        for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(Centre())) {
            for (const engine::GameObject* at = hit.graphic ? &hit.graphic->gameObject() : nullptr; at != nullptr;
                 at = at->parent()) {
                names += at->name() + "<";
            }
            names += " ";
        }
        return names;
    }

    // Answers arriving late may start a camera glide: the tap stops it and
    // puts the object back under the finger first.
    void Tap() {
        EXPECT_EQ(Over(), "");
        camera->StopMove();
        camera->ResetVelocity();
        if (engine::GameObject* root = current.Get()) {
            engine::Transform::Of(*root)->SetPosition(WorldOf(Centre()));
        }
        engine::Input::FeedTouchDown(kFinger, Centre());
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, Centre());
        harness->Step(2);
    }

    // Every request sent so far has reached the stand-in: one more is sent
    // and awaited behind them.
    void Flush() {
        const std::size_t before = server.RequestsTo("Test/flush").size();
        WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                        {"uid", WWWRequestManager::myUID, "url_path", "Test/flush"});
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Test/flush").size() > before; }));
    }
    // The commands the stand-in received since `from`, the flushes left out.
    std::vector<testserver::RecordedRequest> CommandsSince(std::size_t from) const {
        std::vector<testserver::RecordedRequest> commands;
        const auto all = server.Requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            // The market stand polls its owner's stand on its own clock,
            // whatever is tapped; a placed object's pictures may come in a
            // bundle of their own (the island's walkers do), which is no command.
            if (all[i].command != "Test/flush" && all[i].command != "Market/get_list" &&
                all[i].path.rfind("/file_assets/", 0) != 0) {
                commands.push_back(all[i]);
            }
        }
        return commands;
    }

    static std::string Names(const std::vector<testserver::RecordedRequest>& sent) {
        std::string names;
        for (const auto& request : sent) {
            names += (request.command.empty() ? request.path : request.command) + " ";
        }
        return names;
    }

    void SetVisiting(Visiting visiting) { MainManager::Singleton()->visiting = visiting; }

    CameraManager* camera = nullptr;
    // The object the next tap is on.
    engine::Ref<engine::GameObject> current;
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    MapObjectsManager* registry = nullptr;
};

// One default tap: what it is on, where, and what answers it.
struct TapCase {
    const char* name = nullptr;
    const char* name_id = nullptr;
    const char* tag = nullptr;
    MapId map_id = 0;
    // Adds the kind's component to the placed object, when it has one.
    std::function<void(MapTapRouterTest::Placed&)> kind = {};
    Visiting visiting = Visiting::None;
    // The tool panel holds an object being placed.
    bool busy = false;
    // The object carries a friend's help bubble.
    bool helpBubble = false;
    // What answers: a part of the client not built yet that was reached, or none.
    const char* reached = nullptr;
    // The command the stand-in received, with one of its parameters, or none.
    const char* command = nullptr;
    const char* param = nullptr;
    const char* value = nullptr;
    // What the tap changed in the client when no request or stub tells it.
    std::function<bool(MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t flyingBefore)> answered = {};
    // The radial menu was handed the tap after the router.
    bool menuTold = true;
};

template <typename T>
std::function<void(MapTapRouterTest::Placed&)> With() {
    return [](MapTapRouterTest::Placed& placed) { placed.own->AddComponent<T>(); };
}

// The animal-house window was filled for the tapped house and shown; it is
// closed again so the next tap reaches the map.
bool ShowsHouse(MapTapRouterTest::Placed& placed, HudUIBehaviour&, std::size_t) {
    BaseUIBehaviour* window = UIManager::Singleton()->animalHouseUI.Get();
    const auto* feature = window != nullptr ? window->gameObject().GetComponent<AnimalHouseUIBehaviour>() : nullptr;
    const bool shown = window != nullptr && window->gameObject().activeInHierarchy();
    if (shown) {
        window->gameObject().SetActive(false);
    }
    return shown && feature != nullptr &&
           feature->animalHouseBehaviour.Get() == placed.own->GetComponent<AnimalHouseBehaviour>();
}

// An automatic building whose product is ready (seconds < 0) or not yet;
// the stand-in knows it as the world's lemonade stand.
std::function<void(MapTapRouterTest::Placed&)> Producing(double seconds) {
    return [seconds](MapTapRouterTest::Placed& placed) {
        auto* building = placed.own->AddComponent<AutoBuildingBehaviour>();
        building->produceTs = TimeManager::currentTime() + seconds;
        WWWManager::Singleton().map_id_server_id[placed.base->map_id] = "m1010";
    };
}

// A production building with its queue beside it; its own object holds the
// spot its products show at, as the world's template has it.
std::function<void(MapTapRouterTest::Placed&)> WithProduction() {
    return [](MapTapRouterTest::Placed& placed) {
        placed.own->AddComponent<ProductionBehaviour>();
        placed.own->AddComponent<BaseProductionBehaviour>();
        placed.own->CreateChild("ProductsSpot");
    };
}

// The storage window opened on the silo's tab; closed again for the next case.
bool ShowsSiloStorage(MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t) {
    UIManager* ui = UIManager::Singleton();
    const StorageUIBehaviour* window = StorageUIBehaviour::Current();
    const bool shown = ui->storageUI->isActive() && window != nullptr &&
                       window->selectedTab() == StorageUIBehaviour::SelectedTab::Silo;
    // Gone at once: the next case's tap must find the map, not a window on its way out.
    ui->storageUI->SetIsActive(false);
    return shown;
}

// A visitor with an offer, as the map's queue binds one.
void AVisitor(MapTapRouterTest::Placed& placed) {
    auto* visitor = placed.own->AddComponent<VisitorBehaviour>();
    VisitorBehaviour::Data offer;
    offer.server_id = 1;
    offer.name_id = "visitor_anna";
    offer.product = MainManager::Item("material_wheat", 1);
    // One already standing on the farm, not one walking in: it takes taps now.
    visitor->isShowImmediately = true;
    visitor->data(offer);
}

// The visitor window opened on the tapped visitor once the storages came
// back; closed again for the next case.
bool ShowsVisitorWindow(MapTapRouterTest::Placed& placed, HudUIBehaviour&, std::size_t) {
    UIManager* ui = UIManager::Singleton();
    const VisitorUIBehaviour* window = VisitorUIBehaviour::Current();
    const bool shown = ui->visitorUI->isActive() && window != nullptr &&
                       window->visitorBehaviour() == placed.own->GetComponent<VisitorBehaviour>();
    ui->visitorUI->SetIsActive(false);
    return shown;
}

// The animal's orders window, opened on the barns' counts as the server holds them.
bool ShowsAnimalOrdersWindow(MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t) {
    UIManager* ui = UIManager::Singleton();
    const bool shown = ui->sanctuaryAnimalOrdersUI->isActive();
    ui->sanctuaryAnimalOrdersUI->SetIsActive(false);
    return shown;
}

bool ShowsKeeperOrdersWindow(MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t) {
    UIManager* ui = UIManager::Singleton();
    const bool shown = ui->sanctuaryOrdersUI->isActive();
    ui->sanctuaryOrdersUI->SetIsActive(false);
    SanctuaryMapObjectManager::Singleton()->isMapObjectsPlaced = false;
    return shown;
}

TEST_F(MapTapRouterTest, EachTagAnswersItsDefaultTapOrNothing) {
    const std::vector<TapCase> cases = {
        {.name = "storage at home", .name_id = "storage_silo", .tag = "Storage", .map_id = 1201,
         .kind = With<StorageBehaviour>(), .answered = ShowsSiloStorage},
        {.name = "storage on a co-op member's farm", .name_id = "storage_silo", .tag = "Storage", .map_id = 1201,
         .kind = With<StorageBehaviour>(), .visiting = Visiting::Coop},
        {.name = "storage while the tool panel is busy", .name_id = "storage_silo", .tag = "Storage", .map_id = 1201,
         .kind = With<StorageBehaviour>(), .busy = true, .answered = ShowsSiloStorage, .menuTold = false},
        {.name = "chest at home", .name_id = "chest_7", .tag = "Chest", .map_id = 508, .kind = With<ChestBehaviour>(),
         .command = "Map/open_chest", .param = "chest_id", .value = "7"},
        {.name = "chest while the tool panel is busy", .name_id = "chest_8", .tag = "Chest", .map_id = 509,
         .kind = With<ChestBehaviour>(), .busy = true, .menuTold = false},
        {.name = "chest on a friend's farm", .name_id = "chest_9", .tag = "Chest", .map_id = 510,
         .kind = With<ChestBehaviour>(), .visiting = Visiting::Friend},
        {.name = "gift chest at home", .name_id = "chestgift_1", .tag = "ChestGift", .map_id = 1202,
         .kind =
             [](MapTapRouterTest::Placed& placed) {
                 placed.own->AddComponent<ChestGiftBehaviour>()->mapObjectBehaviour = placed.mapObject;
             },
         .answered = [](MapTapRouterTest::Placed& placed, HudUIBehaviour&,
                        std::size_t) { return placed.own->GetComponent<ChestGiftBehaviour>()->lastClickTime > 0; }},
        // Bound to no gift, the balloon has nothing to give and stays.
        {.name = "friend's gift on a friend's farm", .name_id = "friendgift_1", .tag = "FriendGift", .map_id = 1203,
         .kind = With<FriendGiftBehaviour>(), .visiting = Visiting::Friend,
         .answered = [](MapTapRouterTest::Placed& placed, HudUIBehaviour&,
                        std::size_t) { return placed.own->GetComponent<FriendGiftBehaviour>() != nullptr; }},
        {.name = "friend's gift while the tool panel is busy", .name_id = "friendgift_1", .tag = "FriendGift",
         .map_id = 1203, .kind = With<FriendGiftBehaviour>(), .busy = true, .menuTold = false},
        {.name = "hurdle without its tool: shown only", .name_id = "hurdle_rock_1", .tag = "Hurdle", .map_id = 709,
         .kind = With<HurdleBehaviour>()},
        {.name = "visitor: storages refreshed, then its window", .name_id = "visitor_anna", .tag = "Visitor",
         .map_id = 211, .kind = AVisitor, .command = "Sklad/get_sklad", .param = "uid", .value = "*",
         .answered = ShowsVisitorWindow},
        // The ship at the island before an arrival is over: no way home yet
        // (the way home itself: SanctuaryTravelTest).
        {.name = "sanctuary ship", .name_id = "outmap_sanctuary_ship_at_island", .tag = "Sanctuary", .map_id = 1204,
         .answered = [](MapTapRouterTest::Placed&, HudUIBehaviour&,
                        std::size_t) { return !UIManager::Singleton()->curtainVisit->isActive(); }},
        {.name = "sanctuary keeper on the island", .name_id = "outmap_leo", .tag = "Sanctuary", .map_id = 1205,
         .kind = [](MapTapRouterTest::Placed&) { SanctuaryMapObjectManager::Singleton()->isMapObjectsPlaced = true; },
         .command = "Sklad/get_sklad", .param = "uid", .value = "*", .answered = ShowsKeeperOrdersWindow},
        {.name = "wild animal placed on the island", .name_id = "wildanimal_fox", .tag = "Sanctuary", .map_id = 1206,
         .kind =
             [](MapTapRouterTest::Placed& placed) {
                 auto* animal = placed.own->AddComponent<SanctuaryAnimalBehaviour>();
                 animal->state(SanctuaryAnimalBehaviour::State::Idle);
                 animal->order_id = "order_3";
             },
         .command = "Sklad/get_sklad", .param = "uid", .value = "*", .answered = ShowsAnimalOrdersWindow},
        {.name = "wild animal still landing", .name_id = "wildanimal_fox", .tag = "Sanctuary", .map_id = 1206,
         .kind =
             [](MapTapRouterTest::Placed& placed) {
                 placed.own->AddComponent<SanctuaryAnimalBehaviour>()->state(
                     SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap);
             }},
        // Below its level: the outer-map reactions fly the level gate's text up.
        {.name = "outer-map feature", .name_id = "outmap_captains_club", .tag = "Outmap",
         .map_id = MapObjectsManager::MAP_ID_CAPTAINS_CLUB, .answered = [](MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t before) {
             return testsupport::RisingTexts().size() == before + 1;
         }},
        {.name = "outer-map feature while the tool panel is busy", .name_id = "outmap_captains_club", .tag = "Outmap",
         .map_id = MapObjectsManager::MAP_ID_CAPTAINS_CLUB, .busy = true, .answered = [](MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t before) {
             return testsupport::RisingTexts().size() == before + 1;
         }, .menuTold = false},
        {.name = "decoration: the radial menu's alone", .name_id = "decoration_bench", .tag = "Decoration",
         .map_id = 1207},
        // Animal houses: their window, also while the tool panel is busy.
        {.name = "animal house at home: its window", .name_id = "animalhouse_dog", .tag = "AnimalHouse",
         .map_id = 1208, .kind = With<AnimalHouseBehaviour>(), .answered = ShowsHouse},
        {.name = "animal house while the tool panel is busy", .name_id = "animalhouse_dog", .tag = "AnimalHouse",
         .map_id = 1208, .kind = With<AnimalHouseBehaviour>(), .busy = true, .answered = ShowsHouse, .menuTold = false},
        {.name = "animal house on a co-op member's farm", .name_id = "animalhouse_dog", .tag = "AnimalHouse",
         .map_id = 1208, .kind = With<AnimalHouseBehaviour>(), .visiting = Visiting::Coop,
         .answered = [](MapTapRouterTest::Placed& placed, HudUIBehaviour& hud, std::size_t before) {
             return !ShowsHouse(placed, hud, before);
         }},
        // Automatic buildings: a ready product is collected.
        {.name = "automatic building with its product ready", .name_id = "autobuilding_lemonade_stand",
         .tag = "AutoBuilding", .map_id = 1209, .kind = Producing(-5), .command = "Crafting/collectAutoProduce",
         .param = "building_id", .value = "m1010"},
        {.name = "automatic building while the tool panel is busy", .name_id = "autobuilding_lemonade_stand",
         .tag = "AutoBuilding", .map_id = 1209, .kind = Producing(-5), .busy = true, .menuTold = false},
        {.name = "object with a help bubble", .name_id = "chest_10", .tag = "Chest", .map_id = 511,
         .kind = With<ChestBehaviour>(), .helpBubble = true},
        {.name = "stranger's farm: a chest does nothing", .name_id = "chest_11", .tag = "Chest", .map_id = 512,
         .kind = With<ChestBehaviour>(), .visiting = Visiting::Player},
        // A construction whose time is over completes at the tap and stays selected for its bubble.
        {.name = "production building under construction at home", .name_id = "production_dairy",
         .tag = "Production", .map_id = 1208, .kind = WithProduction(),
         .answered = [](MapTapRouterTest::Placed& placed, HudUIBehaviour&, std::size_t) {
             auto* building = placed.own->GetComponent<ProductionBehaviour>();
             return building->isCompleted() &&
                    ProductionBuildProgressUIBehaviour::selectedProductionBehaviour().Get() == building;
         }},
        {.name = "production building on a co-op member's farm", .name_id = "production_dairy", .tag = "Production",
         .map_id = 1208, .kind = WithProduction(), .visiting = Visiting::Coop,
         .answered = [](MapTapRouterTest::Placed& placed, HudUIBehaviour&, std::size_t) {
             return !placed.own->GetComponent<ProductionBehaviour>()->isCompleted();
         }},
        {.name = "production building while the tool panel is busy", .name_id = "production_dairy",
         .tag = "Production", .map_id = 1208, .kind = WithProduction(), .busy = true,
         .answered = [](MapTapRouterTest::Placed& placed, HudUIBehaviour&, std::size_t) {
             return !placed.own->GetComponent<ProductionBehaviour>()->isCompleted();
         }, .menuTold = false},
        {.name = "stranger's farm: the co-op house answers", .name_id = "outmap_coop_house", .tag = "Outmap",
         .map_id = 16, .kind = With<CoopHouseBehaviour>(), .visiting = Visiting::Player},
        {.name = "empty field on a co-op member's farm: no shop", .name_id = "field", .tag = "Field", .map_id = 2191,
         .kind = With<FieldBehaviour>(), .visiting = Visiting::Coop,
         .answered = [](MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t) {
             return !UIManager::Singleton()->shopUI->isActive();
         }},
        {.name = "empty field with the tool panel busy: nothing", .name_id = "field", .tag = "Field", .map_id = 2192,
         .kind = With<FieldBehaviour>(), .busy = true,
         .answered = [](MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t) {
             return !UIManager::Singleton()->shopUI->isActive();
         },
         .menuTold = false},
        {.name = "empty field at home: the shop on seeds", .name_id = "field", .tag = "Field", .map_id = 2193,
         .kind = With<FieldBehaviour>(),
         .answered = [](MapTapRouterTest::Placed&, HudUIBehaviour&, std::size_t) {
             // The shop takes the search as it shows: the crops tab, the field card first.
             const ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
             const bool shown = UIManager::Singleton()->shopUI->isActive() && shop != nullptr &&
                                shop->selectedTab() == ShopUIBehaviour::SelectedTab::Plants &&
                                !ShopUIBehaviour::search_name_id.has_value();
             UIManager::Singleton()->Hide(0);
             return shown;
         }},
        // Last: the radial menu's panel then stays open over the middle of the screen.
        {.name = "automatic building still producing: the radial menu's alone", .name_id = "autobuilding_lemonade_stand",
         .tag = "AutoBuilding", .map_id = 1209, .kind = Producing(600)},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetAnswer("Map/open_chest", R"({"status":true})");
        Placed placed = Place(c.name_id, c.tag, c.map_id);
        if (c.kind) {
            c.kind(placed);
        }
        SetVisiting(c.visiting);
        ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
        // Held by the panel without opening it: its buttons stay off the tap.
        tools->m_MapObjectBehaviour = c.busy ? placed.mapObject : nullptr;
        hud->m_HelpMapIds = c.helpBubble ? std::vector<std::uint64_t>{c.map_id} : std::vector<std::uint64_t>{};
        Flush();
        const std::size_t from = server.Requests().size();
        NotInClient::ResetStaticParams();
        // The speed-up panel stands open over a spot, and the menu has not
        // seen this tap yet.
        engine::GameObject* spotObject = MapObjectsManager::Singleton()->temp_objects->CreateChild("Spot");
        FishingSpotBehaviour* spot = spotObject->AddComponent<FishingSpotBehaviour>();
        spot->m_ts = TimeManager::currentTime() + 600;
        hud->speedUpUI->fishingSpotBehaviour(spot);
        ASSERT_TRUE(hud->speedUpUI->isOpen());
        RadialUIBehaviour* menu = hud->radialUIBehaviour.Get();
        ASSERT_NE(menu, nullptr);
        menu->m_ClickPress = nullptr;
        const std::size_t flyingBefore = testsupport::RisingTexts().size();

        Tap();
        // Read at once: what the answers bring later (reward icons over
        // the middle of the screen) is no tap of this case.
        EXPECT_EQ(hud->lastRoutedTap.Get(), placed.own)
            << "the tap area stands for its map object; over the interface now: " << Over()
            << "; hits: " << camera->hits.size() << "; windows: " << ui->currentShowingBaseUIName().value_or("none");
        if (c.reached != nullptr && std::string(c.reached) == "VisitorUIBehaviour::visitorBehaviour") {
            ASSERT_TRUE(StepUntil([&] { return NotInClient::WasReached(c.reached); }));
        }
        // Requests travel on connections of their own: the expected one is
        // awaited itself, the flush then shows that nothing else followed.
        if (c.command != nullptr) {
            EXPECT_TRUE(StepUntil([&] { return !CommandsSince(from).empty(); })) << c.command;
        }
        Flush();

        for (const char* label : {"StorageUIBehaviour::Show",
                                  "VisitorUIBehaviour::visitorBehaviour",
                                  "CoopHouseBehaviour::HandleClick"}) {
            EXPECT_EQ(NotInClient::Count(label), c.reached != nullptr && std::string(c.reached) == label ? 1u : 0u)
                << label;
        }
        if (c.answered) {
            EXPECT_TRUE(c.answered(placed, *hud, flyingBefore));
        }
        // A stranger's farm keeps the menu shut before it looks at the tap.
        EXPECT_EQ(menu->m_ClickPress.Get() == placed.own, c.menuTold && c.visiting != Visiting::Player);
        // The speed-up panel closes at every tap that reaches the map, the
        // help bubble's too.
        EXPECT_FALSE(hud->speedUpUI->isOpen());
        engine::Object::Destroy(spotObject);
        const auto sent = CommandsSince(from);
        if (c.command == nullptr) {
            EXPECT_TRUE(sent.empty()) << Names(sent);
        } else {
            ASSERT_EQ(sent.size(), 1u) << Names(sent);
            EXPECT_EQ(sent[0].command, c.command);
            if (std::string(c.value) == "*") {
                EXPECT_TRUE(sent[0].Param(c.param).has_value());
            } else {
                EXPECT_EQ(sent[0].Param(c.param), std::optional<std::string>(c.value));
            }
        }
        EXPECT_EQ(MapTapRouter::UnroutedCount(c.tag), 0u) << "every kind of the table has its row";
        tools->m_MapObjectBehaviour = nullptr;
        hud->m_HelpMapIds.clear();
        SetVisiting(Visiting::None);
        Remove(placed);
    }
}

TEST_F(MapTapRouterTest, TheGroundAndTagsWithoutARowAnswerNothingAndOnlyTheLatterAreLogged) {
    std::vector<std::string> warnings;
    // The client's start sets its own level; the router's line is a warning.
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning && line.find("MapTapRouter") != std::string_view::npos) {
            warnings.emplace_back(line);
        }
    });
    // A tap beside every object lands on the ground: the view goes where
    // the middle of the screen finds nothing but the floor (and no friend's
    // help bubble floats there).
    HudUIBehaviour::RemoveHelpUIBehaviours();
    camera->StopMove();
    camera->ResetVelocity();
    const auto bare = [&] {
        const Vector3 at = WorldOf(Centre() + Vector2{1.f, 1.f});
        const auto hits = engine::Physics2D::OverlapPointAll({at.x, at.y});
        return hits.size() == 1 && hits.front()->gameObject().tag() == "Floor";
    };
    // The camera keeps over the island and its road, so the search walks
    // over where it may go rather than out to sea.
    const Vector3 from = camera->position();
    for (float dy = -40.f; dy < 60.f && !bare(); dy += 0.5f) {
        for (float dx = -60.f; dx < 120.f && !bare(); dx += 0.5f) {
            camera->position({from.x + dx, from.y + dy, from.z});
        }
    }
    ASSERT_TRUE(bare());
    engine::Input::FeedTouchDown(kFinger, Centre() + Vector2{1.f, 1.f});
    harness->Step();
    engine::Input::FeedTouchUp(kFinger, Centre() + Vector2{1.f, 1.f});
    harness->Step(2);
    ASSERT_NE(hud->lastRoutedTap.Get(), nullptr);
    EXPECT_EQ(hud->lastRoutedTap->tag(), "Floor");
    EXPECT_TRUE(warnings.empty());

    // A tag no kind has rows for: its taps are logged once and counted,
    // never answered.
    Placed field = Place("outmap_zone_sign", "Sign", 2101);
    Tap();
    Tap();
    EXPECT_EQ(MapTapRouter::UnroutedCount("Sign"), 2u);
    EXPECT_EQ(warnings.size(), 1u);
    Remove(field);
}

TEST_F(MapTapRouterTest, ALandZoneOffersItsUnlockOrIsRefusedAsUnavailable) {
    LocalizationManager::Initialize(engine::JSONNode::Parse(R"({"UNAVAILABLE_TERRITORY_TITLE": "Not yet",
        "UNLOCK_TERRITORY_DESC": "Open the land", "UNLOCK_TERRITORY_BUTTON": "Open"})"));
    struct Case {
        const char* name;
        bool canUnlock;
        bool hasRecord;
        Visiting visiting;
        bool unlockShown;
        bool refusedShown;
    };
    const Case cases[] = {
        {"a zone that may be offered", true, true, Visiting::None, true, false},
        {"a zone that may not be offered yet", false, true, Visiting::None, false, true},
        {"a zone without its land record", true, false, Visiting::None, false, true},
        {"a visited farm's zone", true, true, Visiting::Coop, false, false},
    };
    // Zone index 11: the last zones lie off the first row of the right shore.
    constexpr int kZone = 11;
    const MapId M = MapObjectsManager::MAP_ID_GRASS + kZone;
    BaseUIBehaviour* unlockWindow = ui->unlockUI.Get();
    BaseUIBehaviour* dialog = ui->messageDialogOverUI->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(unlockWindow, nullptr);
    ASSERT_NE(dialog, nullptr);
    const auto saved = MainManager::lands_info;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(GrassBehaviour::CheckFirstRowRightShoreZone(kZone + 1), 0);
        MainManager::lands_info.erase(kZone);
        if (c.hasRecord) {
            GrassBehaviour::Info record;
            record.title = "North meadow";
            record.unlock = std::make_shared<UnlockUIBehaviour::Info>();
            MainManager::lands_info.emplace(kZone, record);
        }
        Placed grass = Place("grass_12", "Grass", M);
        auto* zone = grass.own->AddComponent<GrassBehaviour>();
        zone->mapObjectBehaviour = grass.mapObject;
        zone->canUnlock(c.canUnlock);
        SetVisiting(c.visiting);
        Flush();
        const std::size_t from = server.Requests().size();

        Tap();
        harness->Step(3);

        EXPECT_EQ(unlockWindow->isActive(), c.unlockShown);
        EXPECT_EQ(dialog->isActive(), c.refusedShown);
        if (c.unlockShown) {
            auto* unlock = unlockWindow->gameObject().GetComponent<UnlockUIBehaviour>();
            EXPECT_EQ(unlock->grassBehaviour.Get(), zone);
        }
        Flush();
        EXPECT_TRUE(CommandsSince(from).empty()) << Names(CommandsSince(from));
        SetVisiting(Visiting::None);
        ui->Hide(0);
        if (dialog->isActive()) {
            dialog->Hide();
        }
        harness->StepSeconds(1.0);
        Remove(grass);
    }
    MainManager::lands_info = saved;
}

// A frame of a swipe with a tool selected over a hurdle: the router takes
// the tool and clears the hurdle, or does nothing.
TEST_F(MapTapRouterTest, AHurdleTakesItsOwnToolInItsCountAndNothingElse) {
    struct Case {
        const char* name;
        const char* selection;
        int held;
        bool clears;
        // The tool panel holds an object: a selection then reaches no one.
        bool busy = false;
    };
    const Case cases[] = {
        {"its tool", "material_pickaxe", 1, true},
        {"its tool, none held", "material_pickaxe", 0, false},
        {"another tool", "material_axe", 3, false},
        {"its tool while the tool panel is busy", "material_pickaxe", 1, false, true},
    };
    server.SetAnswer("Map/clear_hurdles", R"({"status":true})");
    MainManager::hurdles_info["hurdle_rock_2"] =
        engine::JSONNode::Parse(R"({"remove_item": {"name": "material_pickaxe", "count": 1}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Placed hurdle = Place("hurdle_rock_2", "Hurdle", 712);
        hurdle.own->AddComponent<HurdleBehaviour>()->info(
            HurdleBehaviour::Info("hurdle_rock_2", MainManager::hurdles_info["hurdle_rock_2"]));
        hud->toolsUIBehaviour->m_MapObjectBehaviour = c.busy ? hurdle.mapObject : nullptr;
        StoragesManager::RemoveItem(c.selection, StoragesManager::ItemCount(c.selection));
        StoragesManager::AddItem(c.selection, c.held);
        Flush();
        const std::size_t from = server.Requests().size();

        camera->StopMove();
        camera->ResetVelocity();
        engine::Transform::Of(*hurdle.root)->SetPosition(WorldOf(Centre()));
        engine::Input::FeedTouchDown(kFinger, Centre());
        harness->Step();
        hud->selectedNameId(c.selection);
        camera->slice(HudUIBehaviour::Slice::SpeedUp);
        engine::Input::FeedTouchMove(kFinger, Centre() + Vector2{0.5f, 0.f});
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, Centre());
        harness->Step(2);
        if (c.clears) {
            EXPECT_TRUE(StepUntil([&] { return !CommandsSince(from).empty(); }));
        }
        Flush();

        const auto sent = CommandsSince(from);
        if (c.clears) {
            ASSERT_EQ(sent.size(), 1u) << Names(sent);
            EXPECT_EQ(sent[0].command, "Map/clear_hurdles");
            EXPECT_EQ(sent[0].Param("hurdles_map_id"), std::optional<std::string>("11"));
            EXPECT_EQ(sent[0].Param("hurdles_type_id"), std::optional<std::string>("2"));
            EXPECT_EQ(StoragesManager::ItemCount(c.selection), 0);
        } else {
            EXPECT_TRUE(sent.empty()) << Names(sent);
            EXPECT_EQ(StoragesManager::ItemCount(c.selection), c.held);
        }
        Remove(hurdle);
        EXPECT_FALSE(hud->selectedNameId().has_value()) << "the release ends the selection";
        hud->toolsUIBehaviour->m_MapObjectBehaviour = nullptr;
        harness->StepSeconds(2.0);
    }
}

TEST_F(MapTapRouterTest, ASelectionFollowsTheCursorOrBecomesTheObjectPlaced) {
    CursorUIBehaviour* cursor = hud->cursorUIBehaviour.Get();
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->gameObject().activeSelf());

    hud->selectedNameId(std::string("agro_wheat"));
    EXPECT_EQ(hud->selectedNameType(), std::optional<std::string>("agro"));
    EXPECT_TRUE(cursor->gameObject().activeSelf());
    EXPECT_EQ(cursor->selectedNameId(), std::optional<std::string>("agro_wheat"));
    EXPECT_EQ(registry->newMapObjectBehaviour(), nullptr);
    // The cursor stands under the finger.
    engine::Input::FeedTouchDown(kFinger, Centre() + Vector2{40.f, -20.f});
    harness->Step(2);
    const Vector3 at = engine::RectTransform::Of(cursor->gameObject())->position();
    EXPECT_FLOAT_EQ(at.x, Centre().x + 40.f);
    EXPECT_FLOAT_EQ(at.y, Centre().y - 20.f);
    engine::Input::FeedTouchUp(kFinger, Centre() + Vector2{40.f, -20.f});
    harness->Step(2);
    EXPECT_FALSE(hud->selectedNameId().has_value()) << "the release ends an item's selection";
    EXPECT_FALSE(cursor->gameObject().activeSelf());

    hud->selectedNameId(std::string("decoration_bench"));
    EXPECT_TRUE(HudUIBehaviour::SelectedBuilding(hud->selectedNameType()));
    EXPECT_FALSE(cursor->gameObject().activeSelf()) << "a building follows the finger itself";
    EXPECT_NE(registry->newMapObjectBehaviour(), nullptr);
    hud->selectedNameId(std::string("harvest"));
    EXPECT_EQ(registry->newMapObjectBehaviour(), nullptr) << "a new selection drops the building being placed";
    EXPECT_TRUE(cursor->gameObject().activeSelf());
    hud->selectedNameId(std::nullopt);
    EXPECT_FALSE(cursor->gameObject().activeSelf());
    EXPECT_FALSE(hud->selectedNameType().has_value());

    for (const char* type : {"agro", "material", "recipe", "action", "harvest", ""}) {
        EXPECT_FALSE(HudUIBehaviour::SelectedBuilding(std::string(type))) << type;
    }
    EXPECT_FALSE(HudUIBehaviour::SelectedBuilding(std::nullopt));
    EXPECT_TRUE(HudUIBehaviour::SelectedBuilding(std::string("production")));
}


// The tool panel opened from closed waits off screen for two refreshes so its
// layout settles; switching objects while open follows at once.
TEST_F(MapTapRouterTest, TheToolPanelParksForTwoRefreshesOnlyWhenOpenedFromClosed) {
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    Placed first = Place("decoration_bench", "Decoration", 1301);
    Placed second = Place("decoration_bench", "Decoration", 1302);
    engine::Transform::Of(*second.root)->SetPosition(WorldOf(Centre() + Vector2{-200.f, 0.f}));
    const auto panelAt = [&] { return engine::RectTransform::Of(tools->gameObject())->position(); };
    const auto parked = [&] {
        const Vector3 at = panelAt();
        return at.x == -5000.f && at.y == -5000.f && at.z == 0.f;
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool parked;
    };
    const Step steps[] = {
        {"opened: the opening refresh", [&] { tools->mapObjectBehaviour(first.mapObject); }, true},
        {"the first frame", [&] { harness->Step(); }, true},
        {"the second frame follows the object", [&] { harness->Step(); }, false},
        {"switched while open: at once", [&] { tools->mapObjectBehaviour(second.mapObject); }, false},
        {"closed", [&] { tools->mapObjectBehaviour(nullptr); }, false},
        {"opened again: parked again", [&] { tools->mapObjectBehaviour(first.mapObject); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        if (tools->mapObjectBehaviour() != nullptr) {
            EXPECT_EQ(parked(), step.parked);
        }
    }
    // Following means standing at the object's tools anchor on the screen.
    harness->Step(2);
    const Vector3 shown = first.mapObject->baseMapObjectBehaviour->toolsPositionTransform();
    EXPECT_FLOAT_EQ(panelAt().x, shown.x);
    EXPECT_FLOAT_EQ(panelAt().y, shown.y);
    tools->mapObjectBehaviour(nullptr);
    EXPECT_FALSE(tools->gameObject().activeSelf());
    Remove(first);
    Remove(second);
}

// The buttons' row gets left padding when its object stands beyond the
// map's left limit for that many buttons.
TEST_F(MapTapRouterTest, TheToolPanelsLeftPaddingGrowsTwoKPerWorldUnitBeyondTheLimit) {
    ASSERT_TRUE(engine::Screen::SetSize(1600, 900));
    camera->orthographicSize(10.f);
    ASSERT_FLOAT_EQ(camera->orthographicSize(), 10.f);
    // k = 960 / 10 / (16 / 9) = 54 layout units per world unit.
    struct Case {
        const char* name;
        int buttons;
        float margin;
        // World units right of the limit (negative: left of it).
        float offset;
        int padding;
    };
    const Case cases[] = {
        {"five buttons, just right of the limit", 5, -575.f, 0.001f, 5},
        {"five buttons, right of it", 5, -575.f, 3.f, 5},
        {"five buttons, a unit left", 5, -575.f, -1.001f, 113},
        {"five buttons, two and a half left", 5, -575.f, -2.501f, 275},
        {"four buttons, a unit left", 4, -652.f, -1.001f, 113},
        {"four buttons, at the five-button limit", 4, -652.f, -575.f / 54.f - (-652.f / 54.f), 5},
        {"three buttons, half a unit left", 3, -730.f, -0.501f, 59},
        {"two buttons use the three-button margin", 2, -730.f, -1.001f, 113},
    };
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    Placed placed = Place("decoration_bench", "Decoration", 1303);
    tools->mapObjectBehaviour(placed.mapObject);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Button* buttons[] = {tools->applyButton.Get(), tools->rotateButton.Get(), tools->sellButton.Get(),
                                     tools->toInventoryButton.Get(), tools->cancelButton.Get()};
        for (int i = 0; i < 5; ++i) {
            buttons[i]->gameObject().SetActive(i < c.buttons);
        }
        ASSERT_EQ(tools->_activeButtonsCount(), c.buttons);
        const float limit = camera->minX + c.margin / 54.f;
        const Vector3 root = engine::Transform::Of(*placed.root)->position();
        engine::Transform::Of(*placed.root)->SetPosition({limit + c.offset, root.y, root.z});
        tools->ignoreFirstPosition = 0;
        tools->Refresh();
        EXPECT_EQ(static_cast<int>(tools->_horizontalLayoutGroup->padding().left), c.padding);
    }
    tools->mapObjectBehaviour(nullptr);
    Remove(placed);
}

}  // namespace
