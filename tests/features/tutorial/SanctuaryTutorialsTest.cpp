// The sanctuary's lessons on the farm the client opens against the stand-in:
// the ship reached by level up to its unlock window, the first visit from the
// ship's unlock to the keeper placed, the first animal ready to unlock, the
// boat with a ready order, the first pinecones with the way home onto their
// land, and the guidance to an animal of the book.
//
// The island itself comes with the sanctuary: each test sets out its least
// state (the island's manager and ship, the windows' parts the lessons point
// at) and plays the island's own parts the lessons wait for (the travel's
// end, a delivery, a window the island opens), everything else through real
// taps on real widgets and colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersShortElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;
using Side = TutorialArrowUIBehaviour::Side;

using tutorialtests::kUid;

// A ready keeper order asking for `items`.
SanctuaryOrdersManager::OrderPtr TestOrder(int slot, std::vector<MainManager::Item> items) {
    auto order = std::make_shared<SanctuaryOrdersManager::Order>();
    order->order_id = slot;
    order->items = std::move(items);
    return order;
}

constexpr MapObjectsManager::MapId kShipId = 36;
constexpr MapObjectsManager::MapId kBoatId = 39;
// A map id no object of the world's farm uses: the island's ship back.
constexpr MapObjectsManager::MapId kIslandShipId = 9036;

class SanctuaryTutorials : public testsupport::OpenFarmFixture {
protected:
    SanctuaryTutorials() : OpenFarmFixture("sanctuary-tutorials") {}

    void SetUp() override {
        server.SetPlayerItem(kUid, "coins", 5000);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        window = hud->tutorialUI.Get();
        arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        ASSERT_FALSE(TutorialManager::TutorialCoroutine()) << "the world's lessons are all seen";
        ASSERT_FALSE(MapObjectsManager::IsUnlocked(kShipId)) << "the world's sanctuary ship is still to be bought";
        server.ClearRequests();
    }

    // --- the island's least state ------------------------------------------------

    // The island's manager with its ship back to the farm: the farm's ship
    // template placed again, under the island's kind and name. The farm's own
    // manager when the scene has one; its object switches off on the farm.
    SanctuaryMapObjectManager& PlaceIsland() {
        auto* island = engine::SceneManager::FindObjectOfType<SanctuaryMapObjectManager>(true);
        if (island == nullptr) {
            engine::GameObject* root = engine::GameObject::Create("SanctuaryIsland");
            root->AddComponent<SanctuaryManager>();
            island = root->CreateChild("SanctuaryMapObjects")->AddComponent<SanctuaryMapObjectManager>();
        }
        if (!island->ship) {
            MapObjectsManager::FixedOutmapObject ship = MapObjectsManager::Singleton()->PlaceFixedOutmapObject(
                "outmap_sanctuary_ship", kIslandShipId, {30, -7}, {2, 2});
            EXPECT_NE(ship.root, nullptr);
            if (ship.root != nullptr) {
                ship.root->SetName("outmap_sanctuary_ship_at_island");
                ship.root->SetTag("Sanctuary");
                ship.base->name_id("outmap_sanctuary_ship_at_island");
                // Moored where the camera looks on arrival.
                CameraManager* camera = CameraManager::Singleton();
                const engine::Vector3 view = camera->GetStartPositionSanctuary(CameraManager::minOrthographicSize());
                engine::Transform::Of(*ship.root)->SetPosition({view.x, view.y, 0.f});
                island->ship = ship.root;
            }
        }
        // The island's objects stand: its book opens from the HUD.
        island->isMapObjectsPlaced = true;
        return *island;
    }

    // A tappable button in the window's body, where the island's window
    // would have it.
    engine::Button* AddButton(BaseUIBehaviour& owner, const char* name, engine::Vector2 at) {
        engine::GameObject* body = owner.gameObject().FindChild("Body");
        engine::GameObject* object = (body != nullptr ? body : &owner.gameObject())->CreateChild(name);
        engine::RectTransform* rect = engine::RectTransform::Of(*object);
        rect->SetSizeDelta({160.f, 90.f});
        rect->SetPosition({at.x, at.y, 0.f});
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }

    // The travel to the island run to its end, the sanctuary's state as
    // loaded (the tests set the collections themselves).
    void ArriveOnTheIsland(SanctuaryMapObjectManager& island) {
        SanctuaryManager::isDataInited = true;
        if (CameraManager::Singleton()->cameraLocation != CameraManager::CameraLocation::Sanctuary) {
            // Not there yet: the travel places the island's objects itself.
            island.isMapObjectsPlaced = false;
            SanctuaryMapObjectManager::VisitSanctuary();
        }
        ASSERT_TRUE(StepUntil([&] { return island.isMapObjectsPlaced; }));
        EXPECT_EQ(CameraManager::Singleton()->cameraLocation, CameraManager::CameraLocation::Sanctuary);
    }

    // --- taps -------------------------------------------------------------------

    // The tutorial window at rest, saying the world's text of `key`, with the
    // character named.
    bool Says(const std::string& key) {
        return StepUntil([&] { return tutorialtests::WindowSays(*window, key); });
    }

    void TapAt(engine::Vector2 at) { tutorialtests::TapScreen(*harness, at); }

    void TapTheWindowAway() {
        ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
        ASSERT_TRUE(window->baseUI->backButton);
        TapAt(testsupport::CentreOf(*window->baseUI->backButton));
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    }

    // A tap on a widget through the real hit test: it must be what the
    // pointer made tappable under the lock.
    void TapTheWidget(const engine::Component& widget) {
        harness->StepSeconds(0.2);
        TapAt(testsupport::CentreOf(widget));
    }

    // A point of the map object's tap areas that no other map object covers,
    // once the camera stands.
    void TapOnTheMap(engine::GameObject& object) {
        CameraManager* camera = CameraManager::Singleton();
        ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        const std::optional<engine::Vector2> at = farmtouches::ClearScreenPoint(*camera, object);
        ASSERT_TRUE(at.has_value()) << object.name() << " has no tap area clear of others";
        TapAt(*at);
    }

    bool PointsAt(const engine::GameObject& target) {
        return StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &target; });
    }

    bool Opens(const engine::Ref<BaseUIBehaviour>& base) {
        return StepUntil([&] { return base && base->isActive() && !base->isInTransition(); });
    }

    bool TutorialEnded() {
        return StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); });
    }

    // The mark as the stand-in received it in the player's record.
    bool Saved(const std::string& mark) {
        if (!StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); })) {
            return false;
        }
        const auto saves = server.RequestsTo("flag:save_settings");
        return saves.back().Param("settings").value_or("").find("\"" + mark + "\":true") != std::string::npos;
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
};

// --- the ship reached by level, then bought: the first visit follows -----------------------------

TEST_F(SanctuaryTutorials, TheLevelCheckShowsTheShipAndBuyingItLeadsThroughTheFirstVisit) {
    MainManager::myUserInfo->wild_sanctuary_reach_level_tutorial = false;
    SanctuaryMapObjectManager& island = PlaceIsland();
    const HudUIBehaviour::ButtonsHideType hideType = window->baseUI->hudButtonsHideType;
    TutorialManager::TryStartTutorialsOnLevelUp(false);

    // Ben points the ship out; its tap opens the unlock window, and the mark goes.
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_REACH_LEVEL_WINDOW_TEXT"));
    EXPECT_EQ(window->characterName, "ben");
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::WildSanctuaryReachLevelTutorial);
    TapTheWindowAway();
    engine::GameObject* ship = MapObjectsManager::Singleton()->FindChild("outmap_sanctuary_ship");
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(PointsAt(*ship));
    TapOnTheMap(*ship->parent());
    const engine::Ref<BaseUIBehaviour> unlockUI = ui->unlockUI;
    ASSERT_TRUE(Opens(unlockUI)) << "its unlock window sells it";
    ASSERT_TRUE(StepUntil([] { return MainManager::myUserInfo->wild_sanctuary_reach_level_tutorial; }));
    EXPECT_TRUE(Saved("wild_sanctuary_reach_level_tutorial"));
    ASSERT_TRUE(TutorialEnded());

    // Buying the ship hands the first visit in.
    server.ClearRequests();
    UnlockUIBehaviour* unlock = unlockUI->gameObject().GetComponent<UnlockUIBehaviour>();
    ASSERT_NE(unlock, nullptr);
    ASSERT_NE(unlock->unlockButton(), nullptr);
    TapTheWidget(*unlock->unlockButton());
    ASSERT_TRUE(StepUntil([] { return MapObjectsManager::IsUnlocked(kShipId); }));
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_1"));
    EXPECT_EQ(window->characterName, "leo");
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::WildSanctuaryUnlockTutorial);
    TapTheWindowAway();
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_2"));
    ship = MapObjectsManager::Singleton()->FindChild("outmap_sanctuary_ship");
    ASSERT_TRUE(PointsAt(*ship));

    // The ship's tap starts the visit; the lesson waits for the arrival.
    TapOnTheMap(*ship->parent());
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isWaitVisitSanctuaryAtTutorial; }));
    ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    harness->Step(10);
    EXPECT_FALSE(window->baseUI->isActive()) << "nothing is said while the travel runs";
    // Once the curtain lifts on the island the camera glides in from the
    // lesson's wide view to the closest zoom: (25 - 9) / 8 zoom a second.
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_TRUE(StepUntil([&] {
        return camera->cameraLocation == CameraManager::CameraLocation::Sanctuary && !ui->curtainVisit->isActive();
    }));
    EXPECT_FALSE(island.isMapObjectsPlaced) << "the glide is still part of the arrival";
    EXPECT_GT(camera->orthographicSize(), 20.f);
    const double glideFrom = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return island.isMapObjectsPlaced; }));
    EXPECT_GE(engine::Time::time() - glideFrom, 2.0 - 0.1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), CameraManager::minOrthographicSize());
    EXPECT_FALSE(island.isLeoShown()) << "the first visit brings the keeper in itself";

    // The keeper's orders, from the HUD.
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_3"));
    BaseEventIconUIBehaviour* ordersButton = hud->sanctuaryOrdersButton.Get();
    ASSERT_TRUE(PointsAt(ordersButton->gameObject()));
    const engine::Ref<BaseUIBehaviour> ordersUI = ui->sanctuaryOrdersUI;
    ASSERT_TRUE(ordersUI);
    auto* orders = ordersUI->gameObject().GetComponent<SanctuaryOrdersUIBehaviour>();
    ASSERT_NE(orders, nullptr);
    // The island's objects stand: the keeper's window opens from the HUD.
    island.isMapObjectsPlaced = true;
    TapTheWidget(*ordersButton->button.Get());
    ASSERT_TRUE(Opens(ordersUI)) << "the HUD's button was tapped";

    // The deliver button starts a delivery; the mark goes once its request is on its way.
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_4"));
    ASSERT_TRUE(PointsAt(orders->deliverButton->gameObject()));
    int deliveries = 0;
    const engine::Subscription delivery = orders->deliverButton->onClick().Subscribe([&deliveries] {
        ++deliveries;
        SanctuaryOrdersManager::isOnDeliverOrder = true;
        SanctuaryOrdersManager::isWaitStartRequestCompleteOrder = true;
    });
    server.ClearRequests();
    TapTheWidget(*orders->deliverButton.Get());
    ASSERT_EQ(deliveries, 1);
    harness->Step(5);
    EXPECT_FALSE(MainManager::myUserInfo->wild_sanctuary_unlock_tutorial) << "not before the request is sent";
    SanctuaryOrdersManager::isWaitStartRequestCompleteOrder = false;
    ASSERT_TRUE(StepUntil([] { return MainManager::myUserInfo->wild_sanctuary_unlock_tutorial; }));
    EXPECT_TRUE(Saved("wild_sanctuary_unlock_tutorial"));
    harness->Step(5);
    EXPECT_TRUE(ordersUI->isActive()) << "the window stays while the delivery runs";
    SanctuaryOrdersManager::isOnDeliverOrder = false;
    ASSERT_TRUE(StepUntil([&] { return !ordersUI->isActive(); }));

    // The collection book, from the HUD; the keeper comes at the end.
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_5"));
    BaseEventIconUIBehaviour* bookButton = hud->sanctuaryCollectionsButton.Get();
    ASSERT_TRUE(PointsAt(bookButton->gameObject()));
    TapTheWidget(*bookButton->button.Get());
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_6"));
    EXPECT_FALSE(island.isLeoShown());
    TapTheWindowAway();
    ASSERT_TRUE(TutorialEnded());
    EXPECT_TRUE(StepUntil([&] { return island.isLeoShown(); })) << "the keeper comes in at the lesson's end";
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    EXPECT_EQ(window->baseUI->hudButtonsHideType, hideType) << "the window lays the HUD out as before";
}

// The lesson's visit never gets the sanctuary's state and lands back on the
// farm: the lesson ends there without its mark instead of waiting for an
// arrival that is not coming.
TEST_F(SanctuaryTutorials, AVisitLandingBackOnTheFarmEndsTheFirstVisitWithoutItsMark) {
    constexpr const char* kGet = "WildSanctuary/get";
    PlaceIsland();
    MapObjectsManager::Unlock(kShipId, false, true);
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_1"));
    TapTheWindowAway();
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_2"));
    // The state is lost and every new try goes unanswered.
    server.Script(kGet, testserver::Behaviour{.drop = true});
    SanctuaryManager::isDataInited = false;
    engine::GameObject* ship = MapObjectsManager::Singleton()->FindChild("outmap_sanctuary_ship");
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(PointsAt(*ship));
    TapOnTheMap(*ship->parent());
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isWaitVisitSanctuaryAtTutorial; }));
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_TRUE(StepUntil([&] { return camera->cameraLocation == CameraManager::CameraLocation::Sanctuary; }));
    ASSERT_TRUE(StepUntil([&] { return camera->cameraLocation == CameraManager::CameraLocation::Base; }, 60 * 60));
    ASSERT_FALSE(SanctuaryManager::isDataInited);
    EXPECT_TRUE(TutorialEnded());
    EXPECT_FALSE(TutorialManager::isWaitVisitSanctuaryAtTutorial);
    EXPECT_FALSE(MainManager::myUserInfo->wild_sanctuary_unlock_tutorial);
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    server.Release(kGet, 1000);
}

// The ship taken away while the lesson points at it: the pointer goes and
// the lesson ends without its mark, the controls free.
TEST_F(SanctuaryTutorials, TheShipGoneWhilePointedAtEndsTheLessonWithoutItsMark) {
    MainManager::myUserInfo->wild_sanctuary_reach_level_tutorial = false;
    TutorialManager::StartTutorial(TutorialManager::WildSanctuaryReachLevelTutorial());
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_REACH_LEVEL_WINDOW_TEXT"));
    TapTheWindowAway();
    engine::GameObject* ship = MapObjectsManager::Singleton()->FindChild("outmap_sanctuary_ship");
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(PointsAt(*ship));
    engine::Object::Destroy(ship->parent());
    ASSERT_TRUE(TutorialEnded());
    EXPECT_FALSE(MainManager::myUserInfo->wild_sanctuary_reach_level_tutorial);
    EXPECT_FALSE(arrow->isActive());
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
}

TEST_F(SanctuaryTutorials, TheShipBoughtMeanwhileStoresTheReachMarkWithoutAWord) {
    // The sanctuary's data already in, as after a trip: the unlock asks for nothing.
    SanctuaryManager::isDataInited = true;
    MapObjectsManager::Unlock(kShipId, true, true);
    TutorialManager::StartTutorial(TutorialManager::WildSanctuaryReachLevelTutorial());
    ASSERT_TRUE(TutorialEnded());
    EXPECT_TRUE(Saved("wild_sanctuary_reach_level_tutorial"));
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_FALSE(arrow->isActive());
}

// Today's farm has no island to sail to: the first visit's lesson ends at
// once, without its mark, and leaves the controls free.
TEST_F(SanctuaryTutorials, WithoutAnIslandTheFirstVisitWaitsForOne) {
    // A farm whose island has gone.
    engine::Object::Destroy(&SanctuaryMapObjectManager::Singleton()->gameObject());
    harness->Step();
    ASSERT_EQ(SanctuaryMapObjectManager::Singleton(), nullptr);
    std::vector<Type> kinds;
    const engine::Subscription watch = TutorialManager::OnTutorialStateChanged.Subscribe([&kinds] {
        if (const auto kind = TutorialManager::currentTutorialType()) {
            kinds.push_back(*kind);
        }
    });
    // This farm's island taken away.
    if (SanctuaryMapObjectManager* farmIsland = SanctuaryMapObjectManager::Singleton()) {
        engine::Object::Destroy(&farmIsland->gameObject());
        harness->Step();
    }
    MapObjectsManager::Unlock(kShipId, false, false);
    ASSERT_TRUE(TutorialEnded());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), Type::WildSanctuaryUnlockTutorial), kinds.end())
        << "the ship's unlock hands the first visit in";
    EXPECT_FALSE(MainManager::myUserInfo->wild_sanctuary_unlock_tutorial);
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
}

// --- the text size of the languages that need one --------------------------------------------------

struct SizeRow {
    const char* name;
    const char* language;  // none: the world's own
    bool animal;  // the animal unlock's text, else the ship's
    int shownSize;
    friend void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }
};

class TextSize : public SanctuaryTutorials, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(TextSize, TheLanguagesThatNeedItReadTheTextNoSmallerThanTheirMinimum) {
    const SizeRow& row = GetParam();
    engine::Text& text = *window->descriptionText.Get();
    text.SetResizeTextMinSize(22);
    const std::string language = LocalizationManager::m_LangSname;
    if (row.language != nullptr) {
        LocalizationManager::m_LangSname = row.language;
    }
    const engine::Ref<BaseUIBehaviour> bookUI = ui->sanctuaryCollectionUI;
    if (row.animal) {
        PlaceIsland();
        hud->UpdateHUDSanctuary(true);
        SanctuaryManager::collectionDict["giraffe"].cardsToBuy = 1;
        SanctuaryManager::collectionDict["giraffe"].cardsCollected = 1;
        ASSERT_TRUE(SanctuaryManager::TryStartAnimalUnlockTutorial(nullptr));
        ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1"));
    } else {
        MainManager::myUserInfo->wild_sanctuary_reach_level_tutorial = false;
        TutorialManager::StartTutorial(TutorialManager::WildSanctuaryReachLevelTutorial());
        ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_REACH_LEVEL_WINDOW_TEXT"));
    }
    EXPECT_EQ(text.resizeTextMinSize(), row.shownSize);
    if (row.animal) {
        TapTheWidget(*hud->sanctuaryCollectionsButton->button.Get());
        ASSERT_TRUE(Opens(bookUI));
    } else {
        TapTheWindowAway();
    }
    EXPECT_TRUE(StepUntil([&] { return text.resizeTextMinSize() == 22; })) << "the window's own minimum comes back";
    LocalizationManager::m_LangSname = language;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextSize,
                         ::testing::Values(SizeRow{"ShipInJapanese", "JAPANESE", false, 40},
                                           SizeRow{"ShipInTheWorldsLanguage", nullptr, false, 22},
                                           SizeRow{"AnimalInKorean", "KOREAN", true, 40},
                                           SizeRow{"AnimalInTheWorldsLanguage", nullptr, true, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the first animal ready to unlock ----------------------------------------------------------

struct AnimalRow {
    const char* name;
    bool firstCan;
    bool secondCan;
    bool pointed;  // a page can be unlocked: the lesson ends with its mark
    Side side;
    friend void PrintTo(const AnimalRow& row, std::ostream* os) { *os << row.name; }
};

class AnimalUnlock : public SanctuaryTutorials, public ::testing::WithParamInterface<AnimalRow> {};

TEST_P(AnimalUnlock, TheArrivalWithAnAnimalReadyLeadsToItsPage) {
    const AnimalRow& row = GetParam();
    SanctuaryMapObjectManager& island = PlaceIsland();
    auto& collections = SanctuaryManager::collectionDict;
    // The giraffe is ready in every case, so the arrival hands the lesson in.
    collections["giraffe"].cardsToBuy = 3;
    collections["giraffe"].cardsCollected = 3;
    collections["zebra"].cardsToBuy = 4;
    collections["zebra"].cardsCollected = row.secondCan ? 4 : 1;
    collections["fox"].cardsToBuy = 2;
    collections["fox"].cardsCollected = row.firstCan ? 2 : 0;

    const engine::Ref<BaseUIBehaviour> bookUI = ui->sanctuaryCollectionUI;
    ASSERT_TRUE(bookUI);
    auto* book = bookUI->gameObject().GetComponent<SanctuaryCollectionUIBehaviour>();
    ASSERT_NE(book, nullptr);
    for (const char* card : {"fox", "zebra", "giraffe"}) {
        collections[card].cardSname = card;
        collections[card].animalSname = std::string("wildanimal_") + card;
    }
    // The book's order: the two pages of its first spread, the giraffe after them.
    SanctuaryManager::collectionList = {&collections["fox"], &collections["zebra"], &collections["giraffe"]};
    engine::Button* collectButtons[2] = {AddButton(*bookUI.Get(), "Collect1", {500.f, 300.f}),
                                         AddButton(*bookUI.Get(), "Collect2", {1300.f, 300.f})};
    const char* pages[2] = {"fox", "zebra"};
    for (int i = 0; i < 2; ++i) {
        auto* page = collectButtons[i]->gameObject().parent()->CreateChild(std::string("Page") + pages[i])
                         ->AddComponent<SanctuaryCollectionElementUIBehaviour>();
        page->collectButton = collectButtons[i];
        (i == 0 ? book->currentCollectionElementUI1 : book->currentCollectionElementUI2) = page;
    }

    int lessons = 0;
    const engine::Subscription watch = TutorialManager::OnTutorialStateChanged.Subscribe([&lessons] {
        lessons += TutorialManager::isTutorial() &&
                   TutorialManager::currentTutorialType() == Type::WildSanctuaryAnimalUnlockTutorial;
    });
    ArriveOnTheIsland(island);
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1"));
    EXPECT_FALSE(SanctuaryOrdersManager::isWaitStartTutorialAnimalUnlock);
    EXPECT_FALSE(island.isLeoShown()) << "the keeper talks from the window";
    BaseEventIconUIBehaviour* bookButton = hud->sanctuaryCollectionsButton.Get();
    ASSERT_TRUE(PointsAt(bookButton->gameObject()));
    if (!row.pointed) {
        // The giraffe's cards are spent elsewhere before the book opens: no page can be taken.
        collections["giraffe"].cardsCollected = 0;
    }
    TapTheWidget(*bookButton->button.Get());
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_2"));

    if (!row.pointed) {
        ASSERT_TRUE(TutorialEnded());
        EXPECT_FALSE(MainManager::myUserInfo->wild_sanctuary_animal_unlock_tutorial);
        EXPECT_TRUE(island.isLeoShown());
        EXPECT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
        return;
    }
    engine::Button* collect = collectButtons[row.side == Side::Left ? 0 : 1];
    ASSERT_TRUE(PointsAt(collect->gameObject()));
    // The page's take closes the book.
    TapTheWidget(*collect);
    ASSERT_TRUE(TutorialEnded());
    EXPECT_TRUE(Saved("wild_sanctuary_animal_unlock_tutorial"));
    EXPECT_TRUE(island.isLeoShown());

    // Home and back with the giraffe still ready: the lesson is not given twice.
    const int given = lessons;
    EXPECT_GE(given, 1);
    // The island is left once the taken animal has landed: a return asked
    // meanwhile is refused, so the landing neither pulls the farm's camera
    // nor leaves the animal behind.
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_TRUE(island.isLandingRunning());
    SanctuaryMapObjectManager::ReturnToFarm();
    harness->Step(30);
    EXPECT_EQ(camera->cameraLocation, CameraManager::CameraLocation::Sanctuary) << "no return during the landing";
    ASSERT_TRUE(StepUntil([&] { return !island.isLandingRunning(); }));
    SanctuaryMapObjectManager::ReturnToFarm();
    ASSERT_TRUE(StepUntil([&] {
        return camera->cameraLocation == CameraManager::CameraLocation::Base && !ui->curtainVisit->isActive() &&
               !island.gameObject().activeSelf();
    }));
    ArriveOnTheIsland(island);
    harness->Step(30);
    EXPECT_FALSE(TutorialManager::isTutorial());
    EXPECT_EQ(lessons, given);
    EXPECT_FALSE(window->baseUI->isActive());
}

INSTANTIATE_TEST_SUITE_P(Pages, AnimalUnlock,
                         ::testing::Values(AnimalRow{"FirstPageReady", true, false, true, Side::Left},
                                           AnimalRow{"SecondPageReady", false, true, true, Side::Right},
                                           AnimalRow{"BothReadyTakesTheFirst", true, true, true, Side::Left},
                                           AnimalRow{"NeitherPageReady", false, false, false, Side::Left}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SanctuaryTutorials, ADeliveryRunningInTheOrdersWindowFinishesBeforeTheBook) {
    PlaceIsland();
    SanctuaryManager::collectionDict["giraffe"].cardsToBuy = 1;
    SanctuaryManager::collectionDict["giraffe"].cardsCollected = 1;
    // The island's orders window stands on its own, outside the window queue
    // that holds the lessons back.
    const engine::Ref<BaseUIBehaviour> ordersUI = ui->sanctuaryOrdersUI;
    ordersUI->Show();
    ASSERT_TRUE(Opens(ordersUI));
    SanctuaryOrdersManager::isOnDeliverOrder = true;
    const std::string giraffe = "giraffe";
    ASSERT_TRUE(SanctuaryManager::TryStartAnimalUnlockTutorial(&giraffe));
    harness->StepSeconds(1.0);
    EXPECT_TRUE(ordersUI->isActive()) << "the delivery runs on";
    EXPECT_FALSE(window->baseUI->isActive()) << window->descriptionText->text() << " " << TutorialManager::TutorialCoroutine().name();
    SanctuaryOrdersManager::isOnDeliverOrder = false;
    ASSERT_TRUE(StepUntil([&] { return !ordersUI->isActive(); }));
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1"));
}

// --- the boat with a ready order ------------------------------------------------------------------

struct BoatRow {
    const char* name;
    CameraManager::CameraLocation location;
    bool visiting;
    int cards;
    bool handedIn;
    friend void PrintTo(const BoatRow& row, std::ostream* os) { *os << row.name; }
};

class BoatTrigger : public SanctuaryTutorials, public ::testing::WithParamInterface<BoatRow> {};

TEST_P(BoatTrigger, AReadyOrderShowsTheBoatOnlyAtTheFarmWithTheFirstCard) {
    const BoatRow& row = GetParam();
    PlaceIsland();
    SanctuaryManager::collectionDict["giraffe"].cardsCollected = row.cards;
    SanctuaryOrdersManager::orders[1] = TestOrder(1, {MainManager::Item("coins", 1)});
    CameraManager::Singleton()->cameraLocation = row.location;
    MainManager::Singleton()->visiting = row.visiting ? MainManager::Visiting::Friend : MainManager::Visiting::None;
    SanctuaryOrdersManager::CheckOrdersToComplete("coins", 1);
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
    const TutorialRoutine handed = TutorialManager::TutorialCoroutine();
    EXPECT_EQ(handed && handed.name() == "TutorialManager::WildSanctuaryBoatTutorial", row.handedIn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoatTrigger,
    ::testing::Values(BoatRow{"AtTheFarmWithOneCard", CameraManager::CameraLocation::Base, false, 1, true},
                      BoatRow{"OnTheIsland", CameraManager::CameraLocation::Sanctuary, false, 1, false},
                      BoatRow{"VisitingAFriend", CameraManager::CameraLocation::Base, true, 1, false},
                      BoatRow{"WithASecondCard", CameraManager::CameraLocation::Base, false, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SanctuaryTutorials, TheBoatLeadsToTheReadyOrderUntilItsWindowCloses) {
    SanctuaryManager::isDataInited = true;
    MapObjectsManager::Unlock(kShipId, true, true);
    ASSERT_TRUE(MapObjectsManager::IsUnlocked(kBoatId)) << "the boat opens with the ship";
    PlaceIsland();
    SanctuaryManager::collectionDict["giraffe"].cardsCollected = 1;
    // The boat on the farm's shore, beside its ship.
    const OutmapSanctuaryBoatBehaviour* boat = MapObjectsManager::Singleton()->sanctuaryBoat.Get();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(boat->baseMapObjectBehaviour);
    engine::GameObject& boatObject = boat->baseMapObjectBehaviour->gameObject();
    const engine::Ref<BaseUIBehaviour> shortUI = ui->sanctuaryOrdersShortUI;
    ASSERT_TRUE(shortUI);
    auto* orders = shortUI->gameObject().GetComponent<SanctuaryOrdersShortUIBehaviour>();
    ASSERT_NE(orders, nullptr);
    SanctuaryOrdersManager::orders[0] = TestOrder(0, {MainManager::Item("coins", 999999)});
    SanctuaryOrdersManager::orders[1] = TestOrder(1, {MainManager::Item("coins", 1)});

    SanctuaryOrdersManager::CheckOrdersToComplete("coins", 1);
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_BOAT_WINDOW_DESC"));
    EXPECT_EQ(window->characterName, "leo");
    TapTheWindowAway();
    engine::GameObject* target = MapObjectsManager::Singleton()->FindChild("outmap_sanctuary_boat");
    ASSERT_TRUE(PointsAt(*target));
    NotInClient::ResetStaticParams();
    TapOnTheMap(boatObject);
    ASSERT_TRUE(StepUntil([&] { return shortUI->isActive(); })) << "the boat's tap opens the short window";
    ASSERT_GE(orders->m_OrdersUI.size(), 2u);
    engine::Button* ready = orders->m_OrdersUI[1]->orderButton.Get();
    ASSERT_TRUE(PointsAt(ready->gameObject())) << "the first order that is ready";
    // The row's tap points at the boat and closes the window.
    TapTheWidget(*ready);
    ASSERT_TRUE(TutorialEnded());
    EXPECT_TRUE(Saved("wild_sanctuary_boat_tutorial"));
    EXPECT_FALSE(shortUI->isActive());
}

// --- the first pinecones ----------------------------------------------------------------------

TEST_F(SanctuaryTutorials, TheFirstPineconesLeadHomeOntoTheirLand) {
    SanctuaryMapObjectManager& island = PlaceIsland();
    ArriveOnTheIsland(island);
    // The world's land zone bought with pinecones, still locked.
    GrassBehaviour* land = MapObjectsManager::GetPineconeGrass();
    ASSERT_NE(land, nullptr) << "the world has a pinecone land zone";
    ASSERT_TRUE(SanctuaryManager::CheckPineconeTerritoriesForTutorial()) << "none of them open";

    SanctuaryAnimalOrdersManager::OnAnimalOrderDelivered(3);
    harness->Step(5);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine()) << "pinecones held before: not the first";

    SanctuaryAnimalOrdersManager::OnAnimalOrderDelivered(0);
    ASSERT_TRUE(Says("TUTORIAL_WILD_SANCTUARY_PINECONE_WINDOW_DESC"));
    EXPECT_FALSE(island.isLeoShown());
    TapTheWindowAway();
    ASSERT_TRUE(PointsAt(*island.ship.Get()));
    TapOnTheMap(*island.ship.Get());
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isWaitReturnFromSanctuaryAtTutorial; }));
    EXPECT_FALSE(arrow->isActive());
    // The travel home clears the mark once the curtain has lifted on the farm.
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::isWaitReturnFromSanctuaryAtTutorial; }));
    EXPECT_FALSE(ui->curtainVisit->isActive());
    EXPECT_FALSE(island.gameObject().activeSelf()) << "the island goes with the travel";

    // The way home lands on the pinecones' land (as near as the farm's edges
    // let the view come), not on the usual place, and the arrow stays on it.
    CameraManager* camera = CameraManager::Singleton();
    const engine::Vector3 at = engine::Transform::Of(land->gameObject())->position();
    const engine::Vector3 expected = camera->ClampPosition(at);
    const engine::Vector3 usual = camera->ClampPosition(
        {camera->RETURN_FROM_SANCTUARY_POSITION.x, camera->RETURN_FROM_SANCTUARY_POSITION.y, 0.f});
    ASSERT_GT(std::abs(expected.x - usual.x) + std::abs(expected.y - usual.y), 0.5f) << "two places to tell apart";
    EXPECT_NEAR(camera->position().x, expected.x, 0.01f);
    EXPECT_NEAR(camera->position().y, expected.y, 0.01f);
    EXPECT_EQ(camera->cameraLocation, CameraManager::CameraLocation::Base);
    ASSERT_TRUE(TutorialEnded());
    EXPECT_TRUE(Saved("wild_sanctuary_pinecone_tutorial"));
    ASSERT_TRUE(PointsAt(land->gameObject()));
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
}

// --- the way to an animal of the book -------------------------------------------------------------

TEST_F(SanctuaryTutorials, TheGuidancePointsAtTheBookAndTurnsToTheAnimal) {
    PlaceIsland();
    hud->UpdateHUDSanctuary(true);
    SanctuaryManager::collectionDict["giraffe"].cardsToBuy = 3;
    const engine::Ref<BaseUIBehaviour> bookUI = ui->sanctuaryCollectionUI;
    auto& collections = SanctuaryManager::collectionDict;
    for (const char* card : {"zebra", "fox", "giraffe", "panda"}) {
        collections[card].cardSname = card;
    }
    SanctuaryManager::collectionList = {&collections["zebra"], &collections["fox"], &collections["giraffe"],
                                        &collections["panda"]};
    TaskEntity::Info info;
    info.type = "collect";
    info.string_value = "giraffe";
    TutorialManager::ShowHelp(TaskEntity(std::move(info)));
    BaseEventIconUIBehaviour* bookButton = hud->sanctuaryCollectionsButton.Get();
    ASSERT_TRUE(PointsAt(bookButton->gameObject()));
    EXPECT_FALSE(TutorialManager::isTutorial()) << "guidance locks nothing";

    TapTheWidget(*bookButton->button.Get());
    const SanctuaryCollectionUIBehaviour* book = SanctuaryCollectionUIBehaviour::Current();
    ASSERT_NE(book, nullptr);
    // The giraffe is the third animal: the second spread.
    ASSERT_TRUE(StepUntil([&] { return book->currentPageGroup == 1 && book->lastPageGroup == 1; }));
    ASSERT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
    EXPECT_TRUE(bookUI->isActive());
}

// --- what the player sees ---------------------------------------------------------------------------

class SanctuaryShipScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    SanctuaryShipScreenshot() : OffscreenFarmFixture("sanctuary-ship-screenshot") {}
};

// Ben's text over the outer map, the ship on the shore, the arrow over it.
TEST_F(SanctuaryShipScreenshot, BenPointsAtTheShipOnTheShore) {
    MainManager::myUserInfo->wild_sanctuary_reach_level_tutorial = false;
    TutorialManager::StartTutorial(TutorialManager::WildSanctuaryReachLevelTutorial());
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    TutorialUIBehaviour* window = hud->tutorialUI.Get();
    TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
    ASSERT_TRUE(StepUntil([&] { return window->baseUI->isActive() && !window->baseUI->isInTransition(); }));
    const std::vector<std::uint8_t> talking = view->Capture();
    view->Keep(talking, "sanctuary-ship-text.png");
    ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
    engine::EventSystem::Click(testsupport::CentreOf(*window->baseUI->backButton));
    engine::GameObject* ship = MapObjectsManager::Singleton()->FindChild("outmap_sanctuary_ship");
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(StepUntil([&] { return arrow->isActive() && arrow->target.Get() == ship && !camera->isMoving(); }));
    harness->StepSeconds(0.5);
    const std::vector<std::uint8_t> frame = view->Capture();

    // The ship's own picture, its green hull on the screen.
    const BaseMapObjectBehaviour* base = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(kShipId);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->spriteRenderer);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(base->spriteRenderer->sprite()));
    EXPECT_GT(view->CountNear(frame, base->spriteRenderer->bounds(), {50, 120, 70}, 12), 200) << "its hull shows";
    for (const std::string& missing : MissingContent::Pictures()) {
        EXPECT_EQ(missing.find("sanctuary"), std::string::npos) << missing;
        EXPECT_EQ(missing.find("ben"), std::string::npos) << missing;
    }
    view->Keep(frame, "sanctuary-ship.png");
}

}  // namespace
