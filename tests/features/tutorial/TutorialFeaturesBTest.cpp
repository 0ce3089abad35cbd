// The feature lessons on the farm the client opens against the stand-in's
// default world: each started by its own trigger, played by taps through the
// real input (the window's back button, the map object the pointer marks,
// the window element it points at) up to the mark saved in the player's
// settings record on the stand-in; and the lessons whose features the farm
// does not have, which give nothing to queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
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
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/NewPlayerFarmFixture.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;

using tutorialtests::kChefNoon;
// Ben's quest in the world's list.
constexpr int kBenQuestId = 100;

class TutorialFeaturesB : public testsupport::NewPlayerFarmFixture {
protected:
    explicit TutorialFeaturesB(bool newPlayer = false)
        : NewPlayerFarmFixture("tutorial-features-b"), newPlayer_(newPlayer) {}

    void SetUp() override {
        server.SetTime(kChefNoon);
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
        ASSERT_TRUE(newPlayer_ || !TutorialManager::TutorialCoroutine()) << "the world's lessons are all seen";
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

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;

private:
    bool newPlayer_;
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

// --- what the farm does not have -----------------------------------------------------------------

struct AbsentRow {
    const char* name;
    std::function<TutorialRoutine()> build;
    friend void PrintTo(const AbsentRow& row, std::ostream* os) { *os << row.name; }
};

class AbsentFeatureLesson : public TutorialFeaturesB, public ::testing::WithParamInterface<AbsentRow> {};

TEST_P(AbsentFeatureLesson, GivesNothingAndQueuesNothing) {
    const TutorialRoutine routine = GetParam().build();
    EXPECT_FALSE(routine);
    TutorialManager::StartTutorial(routine);
    harness->Step(3);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
    EXPECT_TRUE(TutorialManager::QueuedTutorials().empty());
    EXPECT_FALSE(TutorialManager::isTutorial());
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, AbsentFeatureLesson,
    ::testing::Values(
        AbsentRow{"CoopHouse", [] { return TutorialManager::CoopTutorial(); }},
        AbsentRow{"FishingPier", [] { return TutorialManager::FishingTutorial(); }},
        AbsentRow{"IslandAdventures", [] { return TutorialManager::IslandAdventuresTutorial(); }},
        AbsentRow{"CoopEvent", [] { return TutorialManager::CoopEventTutorial(); }},
        AbsentRow{"StorybookStory",
                  [] { return TutorialManager::CompleteStorybookStory(OutmapStorybookBehaviour::StoryData{}); }},
        AbsentRow{"CoopJoinGuide", [] { return TutorialManager::CoopJoinShowButtonCoroutine(); }},
        AbsentRow{"CoopVisitGuide", [] { return TutorialManager::CoopMemberVisitShowButtonCoroutine(); }},
        AbsentRow{"CoopHelpGuide", [] { return TutorialManager::CoopMemberHelpShowButtonCoroutine(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
