// The feature lessons on the farm the client opens against the stand-in's
// default world: each started by its own trigger, played by taps through the
// real input (the window's back button, the map object the pointer marks,
// the window element it points at) up to the mark saved in the player's
// settings record on the stand-in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/coop/team/CoopUserElementUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/NewPlayerFarmFixture.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// A race that began after the player's co-op had him, its greeting not yet
// shown: the pier greets it. Returns the race's record.
auto ArrangeAGreetedRace() {
    if (!CoopHouseBehaviour::data || !CoopHouseBehaviour::data->HasCoop()) {
        coop_test::Join(7, {"100003"}, "owner");
    }
    const auto record = coop_event_test::Event(coop_event_test::Phase::Active);
    record->active = true;
    record->introText = LocalizationManager::GetText("COOP_EVENT_GREETINGS_WINDOW_INTRO_TEXT");
    CoopEventBehaviour::m_Info->unlock->lvl = 1;
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->lastShowGreetingsId.clear();
    }
    return record;
}

using Type = TutorialManager::TutorialType;

using tutorialtests::kChefNoon;
// Ben's quest in the world's list.
constexpr int kBenQuestId = 100;

class TutorialFeaturesB : public testsupport::NewPlayerFarmFixture {
protected:
    explicit TutorialFeaturesB(bool newPlayer = false, bool quietStart = true)
        : NewPlayerFarmFixture("tutorial-features-b"), newPlayer_(newPlayer), quietStart_(quietStart) {}

    virtual void BeforeTheFarmOpens() {}

    void SetUp() override {
        server.SetTime(kChefNoon);
        BeforeTheFarmOpens();
        if (newPlayer_) {
            OpenTheNewPlayersFarm();
        } else {
            OpenTheFarmOnTheStandIn();
        }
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
        ASSERT_TRUE(newPlayer_ || !quietStart_ || !TutorialManager::TutorialCoroutine())
            << "the world's lessons are all seen";
        server.ClearRequests();
    }

    // The tutorial window at rest, saying the world's text of `key`.
    bool Says(const std::string& key) {
        return StepUntil([&] { return tutorialtests::WindowSays(*window, key); });
    }

    // A press and release on the screen point, through the real input.
    void TapAt(engine::Vector2 at) { tutorialtests::TapScreen(*harness, at); }

    // The window's back button, once its guard against a too early tap is over.
    void TapTheWindowAway() {
        ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
        ASSERT_TRUE(window->baseUI->backButton);
        TapAt(testsupport::CentreOf(*window->baseUI->backButton));
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    }

    // A point of the map object's tap areas on the screen that no other map
    // object covers (a walker may stand in front), once the camera stands.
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

    // The lesson's end: no tutorial left, and the mark saved on the stand-in.
    void EndsWithTheMarkSaved(const std::string& mark) {
        ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
        ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); }));
        const auto saves = server.RequestsTo("flag:save_settings");
        EXPECT_NE(saves.back().Param("settings").value_or("").find("\"" + mark + "\":true"), std::string::npos);
    }

    void FollowTheGuideToTheMatesFarm();

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;

private:
    bool newPlayer_;
    bool quietStart_;
};

// --- Ben's greeting ------------------------------------------------------------------------------

struct BenRow {
    const char* name;
    bool questListed;
    friend void PrintTo(const BenRow& row, std::ostream* os) { *os << row.name; }
};

class BenGreeting : public TutorialFeaturesB, public ::testing::WithParamInterface<BenRow> {};

TEST_P(BenGreeting, AQuestReloadGreetsOnceAndOpensHisQuestWhenListed) {
    MainManager::myUserInfo->ben_greet = false;
    engine::Subscription registration;
    QuestsManager::LoadQuests(registration, {});
    ASSERT_TRUE(Says("GREETINGS_WINDOW_BEN_TEXT"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::BenGreetingsTutorial);
    EXPECT_TRUE(window->baseUI->hideEffect.alpha) << "his greeting fades out";
    if (!GetParam().questListed) {
        MainManager::settings->ben_quest_id = 999;
    }

    TapTheWindowAway();
    EndsWithTheMarkSaved("ben_greet");
    EXPECT_FALSE(window->baseUI->hideEffect.alpha);
    EXPECT_TRUE(MainManager::myUserInfo->ben_greet);
    QuestUIBehaviour* quest = QuestUIBehaviour::Current();
    ASSERT_NE(quest, nullptr);
    if (GetParam().questListed) {
        ASSERT_TRUE(StepUntil([&] { return quest->baseUI->isActive(); }));
        ASSERT_NE(quest->questEntity(), nullptr);
        EXPECT_EQ(quest->questEntity()->info().id, kBenQuestId);
    } else {
        harness->StepSeconds(1);
        EXPECT_FALSE(quest->baseUI->isActive());
    }

    // Greeted: the next reload greets no more.
    QuestsManager::LoadQuests(registration, {});
    harness->StepSeconds(3);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, BenGreeting,
                         ::testing::Values(BenRow{"HisQuestListed", true}, BenRow{"HisQuestMissing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the full barn -------------------------------------------------------------------------------

TEST_F(TutorialFeaturesB, AFullBarnLeadsToItsUpgradeButtonOnce) {
    MainManager::myUserInfo->barn_tutorial = false;
    const auto& barnStorage = StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER];
    ASSERT_NE(barnStorage, nullptr);
    StorageBehaviour* barn = barnStorage->storageBehaviour().Get();
    ASSERT_NE(barn, nullptr);
    barnStorage->capacity = 1;
    // The storage check before goods go to the barn.
    EXPECT_EQ(ProfileManager::HasPlacesType({MainManager::Item("material_plank", 5)}, true), -1);

    ASSERT_TRUE(Says("TUTORIAL_BARN_IS_FULL_WINDOW_DESC_1"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::BarnIsFullTutorial);
    TapTheWindowAway();

    ASSERT_TRUE(Says("TUTORIAL_BARN_IS_FULL_WINDOW_DESC_2"));
    ASSERT_TRUE(PointsAt(barn->gameObject()));
    TapOnTheMap(barn->gameObject());
    BaseUIBehaviour* storageUI = ui->storageUI.Get();
    ASSERT_TRUE(StepUntil([&] { return storageUI->isActive() && !storageUI->isInTransition(); }));

    ASSERT_TRUE(Says("TUTORIAL_BARN_IS_FULL_WINDOW_DESC_3"));
    StorageUIBehaviour* storage = StorageUIBehaviour::Current();
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(storage->upgradeButton);
    ASSERT_TRUE(PointsAt(storage->upgradeButton->gameObject()));
    EXPECT_TRUE(storageUI->ignoreTutorial);
    // The tap on the upgrade button is the finger the lesson waits for.
    TapAt(testsupport::CentreOf(*storage->upgradeButton));
    EndsWithTheMarkSaved("barn_tutorial");
    EXPECT_FALSE(storageUI->ignoreTutorial);
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_TRUE(StepUntil([&] { return ui->storageUpgradeUIBehaviour->isActive(); })) << "the upgrade opened";

    // Seen: a full barn now says so in its notice instead.
    barnStorage->capacity = 1;
    EXPECT_EQ(ProfileManager::HasPlacesType({MainManager::Item("material_plank", 5)}, false), 0);
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

// --- the chef ------------------------------------------------------------------------------------

TEST_F(TutorialFeaturesB, TheIdleChefsTapIntroducesHimThenOpensHisWindow) {
    ChefBehaviour* chef = ChefBehaviour::Instance();
    ASSERT_NE(chef, nullptr) << "the running client made the chef";
    ASSERT_TRUE(StepUntil([] { return ChefBehaviour::isIdle(); }));
    MainManager::myUserInfo->chef_tutorial = false;
    engine::GameObject& figure = chef->baseMapObjectBehaviour->gameObject();
    CameraManager::Singleton()->position(engine::Transform::Of(figure)->position());
    harness->Step();

    TapOnTheMap(figure);
    ASSERT_TRUE(Says("TUTORIAL_CHEF_WINDOW_DESC"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::ChefTutorial);
    EXPECT_FALSE(ui->chefUI->isActive()) << "his window waits for the lesson";
    TapTheWindowAway();

    ASSERT_TRUE(PointsAt(figure));
    TapOnTheMap(figure);
    ASSERT_TRUE(StepUntil([&] { return ui->chefUI->isActive(); }));
    EndsWithTheMarkSaved("chef_tutorial");
    EXPECT_FALSE(arrow->isActive());

    // Seen: his tap opens his window at once.
    ui->chefUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return !ui->chefUI->isActive(); }));
    TapOnTheMap(figure);
    EXPECT_TRUE(StepUntil([&] { return ui->chefUI->isActive(); }));
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

// --- the airship ---------------------------------------------------------------------------------

TEST_F(TutorialFeaturesB, TheAirshipAlreadyOpenStoresItsMarkWithoutAWord) {
    ASSERT_TRUE(MapObjectsManager::IsUnlocked(30)) << "the world's airship is open";
    MainManager::myUserInfo->dirigible_tutorial = false;
    TutorialManager::StartTutorial(TutorialManager::DirigibleTutorial());
    EndsWithTheMarkSaved("dirigible_tutorial");
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_FALSE(arrow->isActive());
}

// The new player's airship stands locked at its level: the lesson shows it,
// and the tap that opens it ends the lesson.
class NewPlayersAirship : public TutorialFeaturesB {
protected:
    NewPlayersAirship() : TutorialFeaturesB(true) {}
};

TEST_F(NewPlayersAirship, TheLessonPointsAtTheLockedAirshipUntilItsTapOpensIt) {
    ASSERT_FALSE(MapObjectsManager::IsUnlocked(30));
    // A new player's first run goes first and this lesson waits behind it;
    // the run is put aside here the way its own end leaves the engine.
    ASSERT_TRUE(StepUntil([] { return TutorialManager::TutorialCoroutine().name() == "MainTutorial"; }));
    TutorialRoutine firstRun = TutorialManager::TutorialCoroutine();
    firstRun.Stop();
    TutorialManager::SetIsMainTutorialInQue(false);
    TutorialManager::HideTutorialUI();
    TutorialManager::OnEndTutorial();
    ASSERT_TRUE(Says("TUTORIAL_DIRIGIBLE_WINDOW_TEXT"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::DirigibleTutorial);
    TapTheWindowAway();
    engine::GameObject* airship = MapObjectsManager::Singleton()->FindChild("outmap_dirigible");
    ASSERT_NE(airship, nullptr);
    ASSERT_TRUE(PointsAt(*airship));
    TapOnTheMap(*airship->parent());
    ASSERT_TRUE(StepUntil([&] { return ui->unlockUI->isActive(); })) << "its unlock window sells it";
    // The lesson has ended; the new player's next one (Ben's greeting) may follow.
    ASSERT_TRUE(StepUntil([] { return TutorialManager::TutorialCoroutine().name() != "TutorialManager::DirigibleTutorial"; }));
    EXPECT_TRUE(MainManager::myUserInfo->dirigible_tutorial);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); }));
    EXPECT_NE(server.RequestsTo("flag:save_settings").back().Param("settings").value_or("").find("\"dirigible_tutorial\":true"),
              std::string::npos);
}

// --- the fishing pier ---------------------------------------------------------------------------

// The world's ship dock is still locked: no lures to fish with yet, so the
// lesson shows the pier and ends without waiting for its window.
TEST_F(TutorialFeaturesB, ThePierLessonBeforeTheShipDockEndsRightAfterShowingThePier) {
    ASSERT_FALSE(MapObjectsManager::IsUnlocked(9)) << "the world's ship dock is locked";
    MainManager::myUserInfo->fishing_tutorial = false;
    TutorialManager::StartTutorial(TutorialManager::FishingTutorial());
    ASSERT_TRUE(Says("TUTORIAL_FISHING_WINDOW_TEXT"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::FishingTutorial);
    TapTheWindowAway();
    EndsWithTheMarkSaved("fishing_tutorial");
    EXPECT_TRUE(MainManager::myUserInfo->fishing_tutorial);
    EXPECT_FALSE(arrow->isActive()) << "no pointer left keeping the map deaf";
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_FALSE(ui->unlockUI->isActive());
}

// --- the built features' lessons, each from its trigger -------------------------------------------

// The world as a row needs it before the farm opens, and the state the row's
// trigger reads once it has.
struct LessonRow {
    const char* name;
    std::function<void(testserver::TestServer&)> beforeTheFarmOpens;
    // The state that lets the trigger fire: the mark unset, the feature there.
    std::function<void()> unseen;
    std::function<void()> fireTheTrigger;
    const char* text;
    std::function<engine::GameObject*()> pointedAt;
    // Tapped on the map (its placed object), else as a window element.
    bool onTheMap;
    // The window the tap opens, or none when any lifted finger ends the lesson.
    std::function<BaseUIBehaviour*()> opens;
    // What the settings record sent at the end holds.
    const char* saved;
    friend void PrintTo(const LessonRow& row, std::ostream* os) { *os << row.name; }
};

// The level-up window's close runs the level triggers.
void LevelUp() { TutorialManager::TryStartTutorialsOnLevelUp(); }

engine::GameObject* MapChild(const char* name) { return MapObjectsManager::Singleton()->FindChild(name); }

class BuiltFeatureLesson : public TutorialFeaturesB, public ::testing::WithParamInterface<LessonRow> {
protected:
    BuiltFeatureLesson() : TutorialFeaturesB(false, false) {}
    void BeforeTheFarmOpens() override {
        if (GetParam().beforeTheFarmOpens) {
            GetParam().beforeTheFarmOpens(server);
        }
    }
};

TEST_P(BuiltFeatureLesson, RunsFromItsTriggerToItsSavedMark) {
    const LessonRow& row = GetParam();
    if (row.unseen) {
        row.unseen();
    }
    row.fireTheTrigger();
    ASSERT_TRUE(Says(row.text));
    TapTheWindowAway();

    engine::GameObject* target = row.pointedAt();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(PointsAt(*target));
    if (row.onTheMap) {
        TapOnTheMap(target->parent() != nullptr ? *target->parent() : *target);
    } else {
        ASSERT_NE(engine::RectTransform::Of(*target), nullptr);
        TapAt(testsupport::CentreOf(*engine::RectTransform::Of(*target)));
    }
    if (row.opens) {
        BaseUIBehaviour* window = row.opens();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(StepUntil([&] { return window->isActive(); }));
    }
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); }));
    EXPECT_NE(server.RequestsTo("flag:save_settings").back().Param("settings").value_or("").find(row.saved),
              std::string::npos);
    EXPECT_FALSE(arrow->isActive());

    // Seen: its trigger finds the mark and queues nothing.
    row.fireTheTrigger();
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine()) << TutorialManager::TutorialCoroutine().name();
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, BuiltFeatureLesson,
    ::testing::Values(
        LessonRow{"CoopHouse", {}, [] { MainManager::myUserInfo->coop_tutorial = false; }, LevelUp,
                  "TUTORIAL_COOP_WINDOW_TEXT", [] { return MapChild("outmap_coop_house"); }, true,
                  [] { return UIManager::Singleton()->coopUnlockedUIBehaviour->baseUI.Get(); },
                  "\"coop_tutorial\":true"},
        // A player whose harbour is still locked; its tap shows the islands it opens to.
        LessonRow{"IslandHarbour",
                  [](testserver::TestServer& server) {
                      std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/flags/data.json");
                      nlohmann::json data = nlohmann::json::parse(in);
                      data["profile"]["unlocked_features"].erase("islands");
                      server.SetAnswer("flag:data", data.dump());
                  },
                  {}, LevelUp, "TUTORIAL_ISLAND_ADVENTURES_WINDOW_TEXT",
                  [] { return MapChild("outmap_island_adventures_main"); }, true,
                  [] { return UIManager::Singleton()->islandListUI.Get(); }, "\"island_adventures_tutorial\":true"},
        // A player at the pier's level whose ship dock is open and pier still locked; its tap
        // shows the pier's unlock window.
        LessonRow{"FishingPier",
                  [](testserver::TestServer& server) {
                      std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/flags/data.json");
                      nlohmann::json data = nlohmann::json::parse(in);
                      data["profile"]["unlocked_features"].erase("fishing");
                      server.SetAnswer("flag:data", data.dump());
                  },
                  [] {
                      MainManager::myUserInfo->fishing_tutorial = false;
                      ProfileManager::SetLevel(5);
                      MapObjectsManager::Unlock(9, false, false);
                  },
                  LevelUp, "TUTORIAL_FISHING_WINDOW_TEXT",
                  [] { return MapChild("outmap_fishing"); }, true,
                  [] { return UIManager::Singleton()->unlockUI.Get(); }, "\"fishing_tutorial\":true"},
        LessonRow{"AvatarChoice", {}, [] { MainManager::myUserInfo->avatar_tutorial = false; }, LevelUp,
                  "TUTORIAL_AVATAR_REACH_LEVEL_WINDOW_TEXT",
                  [] { return &HudUIBehaviour::Current()->userAvatarButton->gameObject(); }, false,
                  [] { return UIManager::Singleton()->chooseAvatarUI.Get(); }, "\"avatar_tutorial\":true"},
        // A race that began after the player's co-op had him: the pier greets it.
        LessonRow{"CoopEventPier", {},
                  [] { ArrangeAGreetedRace(); },
                  [] { CoopEventBehaviour::Data::TryStartTutorial(false); },
                  "COOP_EVENT_GREETINGS_WINDOW_INTRO_TEXT",
                  [] { return &CoopEventBehaviour::Pier()->gameObject(); }, true, {},
                  "\"coop_event_start_eid\":\"1\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A tap on the pier while the race's data reloads: the greeting holds the
// controls for the event's window, but no longer than the game setting's
// seconds after the tap, counted in whole seconds of the server clock.
TEST_F(TutorialFeaturesB, TheRaceGreetingWaitsForTheReloadAtMostTheSettingsSeconds) {
    const auto record = ArrangeAGreetedRace();
    CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
    ASSERT_NE(pier, nullptr);
    ASSERT_TRUE(MainManager::settings);
    const int maxWait = MainManager::settings->max_tutorial_wait;
    ASSERT_GE(maxWait, 1);

    CoopEventBehaviour::Data::TryStartTutorial(false);
    ASSERT_TRUE(Says("COOP_EVENT_GREETINGS_WINDOW_INTRO_TEXT"));
    TapTheWindowAway();
    ASSERT_TRUE(PointsAt(pier->gameObject()));

    // The race's data reloads, its answer held back on the stand-in: the
    // event window cannot come.
    for (const char* route : {"Regatta/get", "Regatta/get_tasks_only"}) {
        server.Script(route, {.hold = true});
    }
    WWWManager::Singleton().PreloadCoopEventData({}, true, false);
    ASSERT_TRUE(WWWManager::Singleton().IsCoopEventDataUpdating());
    ASSERT_NE(MainManager::myUserInfo->coop_event_start_eid, record->id);
    TapOnTheMap(pier->gameObject().parent() != nullptr ? *pier->gameObject().parent() : pier->gameObject());
    // The greeting stores the race as greeted at the tap and notes the time.
    ASSERT_TRUE(StepUntil([&] { return MainManager::myUserInfo->coop_event_start_eid == record->id; }));
    ASSERT_TRUE(TutorialManager::TutorialCoroutine());
    const auto wholeSeconds = [] { return static_cast<int>(std::floor(TimeManager::time())); };
    const int tappedAt = wholeSeconds();

    int waited = 0;
    for (int frame = 0; frame < 4000 && TutorialManager::TutorialCoroutine(); ++frame) {
        waited = wholeSeconds() - tappedAt;
        ASSERT_LT(waited, maxWait) << "still waiting " << waited << " whole seconds after the tap";
        harness->Step();
        waited = wholeSeconds() - tappedAt;
    }
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
    EXPECT_EQ(waited, maxWait) << "the greeting gave up as the setting's last second began";
    EXPECT_TRUE(WWWManager::Singleton().IsCoopEventDataUpdating()) << "the reload was still under way";
    EXPECT_FALSE(ui->coopEventUI && ui->coopEventUI->isActive());

    for (const char* route : {"Regatta/get", "Regatta/get_tasks_only"}) {
        server.Release(route, 4);
    }
    server.ClearScripts();
    EXPECT_TRUE(StepUntil([] { return !WWWManager::Singleton().IsCoopEventDataUpdating(); }, 600));
}

// --- the co-op guides ---------------------------------------------------------------------------

// The guide's walk from the co-op house through the first mate's row in the
// opened co-op window to the visit button of his actions; the player's taps
// on each lead him to the mate's farm.
void TutorialFeaturesB::FollowTheGuideToTheMatesFarm() {
    ASSERT_TRUE(CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop());
    CoopUnlockedUIBehaviour* coopWindow = ui->coopUnlockedUIBehaviour.Get();
    ASSERT_NE(coopWindow, nullptr);
    engine::GameObject* house = MapChild("outmap_coop_house");
    ASSERT_NE(house, nullptr);

    ASSERT_TRUE(PointsAt(*house));
    TapOnTheMap(house->parent() != nullptr ? *house->parent() : *house);
    ASSERT_TRUE(StepUntil([&] { return coopWindow->baseUI->isActive() && !coopWindow->baseUI->isInTransition(); }));
    ASSERT_EQ(coopWindow->selectedTab(), CoopUnlockedUIBehaviour::SelectedTab::MyCoop);
    const auto& members = coopWindow->myCoopPanel->mainScrollRectUserList();
    // The first of the list who is not the player himself.
    const auto mate = std::find_if(members.begin(), members.end(),
                                   [](const auto& user) { return user && user->uid != WWWRequestManager::myUID; });
    ASSERT_NE(mate, members.end());
    ScrollRectUIBehaviour* list = coopWindow->myCoopPanel->membersScrollRect.Get();
    ASSERT_NE(list, nullptr);
    ScrollRectElementUIBehaviour* row = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        row = list->GetElementByRealNumber(static_cast<int>(mate - members.begin()));
        return row != nullptr && arrow->isActive() && arrow->target.Get() == &row->gameObject();
    }));

    // The row's actions button opens the mate's actions.
    auto* element = row->gameObject().GetComponent<CoopUserElementUIBehaviour>();
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->userActionsButton);
    TapAt(testsupport::CentreOf(*element->userActionsButton));
    CoopUserActionsPopupUIBehaviour* popup = ui->coopUserActionsPopupUI.Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(StepUntil([&] { return popup->gameObject().activeInHierarchy() && popup->visitButton; }));
    ASSERT_TRUE(PointsAt(popup->visitButton->gameObject()));
    TapAt(testsupport::CentreOf(*popup->visitButton));
}

// The world's player is in co-op 7 with mates: the visit task's guide marks
// the co-op house, then the first mate's row in the opened co-op window,
// then the visit button of his actions; the player's taps on each lead him
// to the mate's farm.
TEST_F(TutorialFeaturesB, TheVisitGuideLeadsFromTheHouseThroughTheMatesRowToHisFarm) {
    TaskEntity::Info info;
    info.type = std::string("coop_member_visit");
    TutorialManager::ShowHelp(TaskEntity(std::move(info)));
    FollowTheGuideToTheMatesFarm();
    ASSERT_FALSE(HasFatalFailure());
    MainManager& main = *MainManager::Singleton();
    EXPECT_TRUE(StepUntil([&] { return main.visiting == MainManager::Visiting::Coop && !main.isLoading; }));
    EXPECT_FALSE(arrow->isActive());
    EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty()) << "a guide stores nothing";
}

// The mate's farm is placed in two passes: what the camera sees first, the
// rest after the loading is over. With the co-op quest's fruit trees all off
// screen, the help guide still finds them once the second pass has placed
// them, and marks the first.
TEST_F(TutorialFeaturesB, TheHelpGuideMarksATargetThatTheSecondPassPlaces) {
    // The world's mate (100003) as the stand-in shows him, his ripe apple
    // trees moved far from where the visit's camera starts.
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/rules.json");
    nlohmann::json farm = nlohmann::json::parse(in)["guest"]["farms"]["100003"];
    std::vector<std::pair<int, int>> moved;
    int x = 40;
    for (auto& [key, item] : farm["UserData"]["main"].items()) {
        if (item["sname"] == "tree_apple") {
            item["x"] = x;
            item["y"] = 44;
            moved.emplace_back(x, 44);
            x += 2;
        }
    }
    ASSERT_FALSE(moved.empty());
    farm["status"] = true;
    server.SetAnswer("Guest/visit_friend", farm.dump());
    // The co-op quest helps fruit trees first.
    const auto& coopInfo = CoopHouseBehaviour::info();
    ASSERT_TRUE(coopInfo);
    coopInfo->questData = std::make_shared<CoopHouseBehaviour::CoopQuest>();
    coopInfo->questData->InitStaticData(engine::JSONNode::Parse(R"({"quest": {"id": 7001, "order": ["tree"],
        "tasks": [{"id": "1", "attach_event": "coop_member_help", "attached_to": "coop", "count": 3}]}})"));
    ASSERT_TRUE(coopInfo->questData->quest);

    TutorialManager::ShowHelp(coopInfo->questData->quest->tasks[0]);
    FollowTheGuideToTheMatesFarm();
    ASSERT_FALSE(HasFatalFailure());
    MainManager& main = *MainManager::Singleton();
    ASSERT_TRUE(StepUntil([&] { return main.visiting == MainManager::Visiting::Coop && !main.isVisitRunning(); }));
    for (const auto& [tx, ty] : moved) {
        EXPECT_FALSE(MapObjectsManager::IsMapObjectInCameraArea(tx, ty, MainManager::GetSize("tree_apple"),
                                                                MapObjectsManager::cameraAreaTopRightPos(),
                                                                MapObjectsManager::cameraAreaBottomLeftPos()))
            << "the tree at " << tx << ", " << ty << " comes with the second pass";
    }
    engine::Transform* target = coopInfo->questData->GetMapObject();
    ASSERT_NE(target, nullptr) << "a ripe tree stands on the mate's farm";
    ASSERT_TRUE(PointsAt(target->gameObject())) << "the guide marks the tree to help";

    // The player's tap on it ends the guide.
    TapOnTheMap(target->gameObject());
    EXPECT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
}

// Started while the player visits a farm, the help guide ends at once.
TEST_F(TutorialFeaturesB, TheHelpGuideStartedWhileVisitingEndsAtOnce) {
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    TutorialRoutine guide = TutorialManager::CoopMemberHelpShowButtonCoroutine();
    ASSERT_TRUE(guide);
    guide.Start(TutorialManager::Singleton());
    harness->Step(2);
    EXPECT_TRUE(guide.IsEnded());
    EXPECT_FALSE(arrow->isActive());
}

}  // namespace
