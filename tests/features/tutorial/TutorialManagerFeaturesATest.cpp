// The tutorials that introduce a feature the first time the player meets it,
// on the farm the client opens against the stand-in: the animal statue's,
// played by taps from the collection that turns an animal to stone to the
// mark the stand-in keeps; and the tutorials of features the client does not
// have yet, whose hand-in leaves the queue empty and stores no mark. The
// statue's steps are drawn off-screen and kept as pictures.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/tutorial/TutorialPointerColours.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInClient.h"

namespace {

using Type = TutorialManager::TutorialType;

constexpr int kTouchFinger = 3;
constexpr const char* kChicken = "m1301";    // two feedings used, its second product waiting
constexpr const char* kStatueCow = "m1302";  // a statue already when the farm loads
constexpr const char* kChickenFeed = "recipe_chicken_feed";
constexpr const char* kStatueText = "TUTORIAL_ANIMAL_STATUE_WINDOW_DESC";

using testsupport::OffscreenView;
using testsupport::Rgb;

using tutorialtests::kArrowOrange;

class FeatureTutorials : public testsupport::OffscreenFarmFixture {
public:
    FeatureTutorials() : OffscreenFarmFixture("feature-tutorials") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(MainManager::myUserInfo, nullptr);
        ASSERT_TRUE(Quiet());
        // The start-up saves the record once; what a test looks at comes after.
        savedAtStart = server.RequestsTo("flag:save_settings").size();
    }

protected:
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); });
    }
    static BaseAnimalBehaviour* Animal(const char* key) {
        return MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(
            WWWManager::Singleton().GetClientMapId(key));
    }
    // A finger down and up on a point of the screen, as the map's input reads it.
    void TouchAt(engine::Vector2 at) {
        engine::Input::FeedTouchDown(kTouchFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kTouchFinger, at);
        harness->Step(2);
    }
    engine::Vector2 ScreenOfWorld(engine::Vector3 world) const {
        const engine::Vector3 at = camera->camera()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    static bool OnScreen(engine::Vector2 at) {
        return at.x > 0.f && at.y > 0.f && at.x < static_cast<float>(engine::Screen::width()) &&
               at.y < static_cast<float>(engine::Screen::height());
    }
    // The records saved since the farm opened.
    std::vector<std::string> SavedSettings() const {
        std::vector<std::string> saved;
        const auto requests = server.RequestsTo("flag:save_settings");
        for (std::size_t i = savedAtStart; i < requests.size(); ++i) {
            saved.push_back(requests[i].Param("settings").value_or(""));
        }
        return saved;
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    std::size_t savedAtStart = 0;
};

// The chicken's last product collected turns it to stone: the tutorial
// glides to it, explains the statue, then points at it with every other
// statue deaf, and the statue's exchange stores the mark on the stand-in.
TEST_F(FeatureTutorials, TheAnimalStatueIsExplainedPointedAtAndItsExchangeStoresTheMark) {
    ASSERT_FALSE(MainManager::myUserInfo->animal_statue_tutorial) << "the world's player has not seen it";
    BaseAnimalBehaviour* chicken = Animal(kChicken);
    BaseAnimalBehaviour* cow = Animal(kStatueCow);
    ASSERT_NE(chicken, nullptr);
    ASSERT_NE(cow, nullptr);
    ASSERT_TRUE(cow->isStone());
    // Where a finger finds the other statue, taken while nothing locks it.
    farmtouches::LookAt(*camera, *harness, *farmtouches::Object(kStatueCow));
    const engine::Vector2 cowOnScreen = farmtouches::ScreenOf(*camera, *farmtouches::Object(kStatueCow));
    const engine::Vector3 cowWorld =
        camera->camera()->ScreenToWorldPoint({cowOnScreen.x, cowOnScreen.y, 0.f});

    // The second product, a last feeding, and its product: the collect that makes the statue.
    farmtouches::LookAt(*camera, *harness, *farmtouches::Object(kChicken));
    TouchAt(farmtouches::ScreenOf(*camera, *farmtouches::Object(kChicken)));
    ASSERT_TRUE(StepUntil(
        [&] { return server.RequestsTo("Animals/collect").size() == 1 && !chicken->isWaitResponse; }));
    hud->selectedNameId(std::string(kChickenFeed));
    MapTapRouter::ClickSelected(
        *hud, farmtouches::Object(kChicken)->baseMapObjectBehaviour->gameObject().FindChild("Sprite"));
    hud->selectedNameId(std::nullopt);
    ASSERT_TRUE(
        StepUntil([&] { return server.RequestsTo("Animals/feed").size() == 1 && !chicken->isWaitResponse; }));
    harness->StepSeconds(1.1);
    PassSeconds(300);
    ASSERT_TRUE(chicken->isReadyToCollect());
    farmtouches::LookAt(*camera, *harness, *farmtouches::Object(kChicken));
    TouchAt(farmtouches::ScreenOf(*camera, *farmtouches::Object(kChicken)));
    ASSERT_TRUE(chicken->isStone());
    ASSERT_EQ(TutorialManager::TutorialCoroutine().name(), "TutorialManager::AnimalStatueTutorial");

    // The player looks elsewhere; the tutorial glides back to the statue.
    camera->position({cowWorld.x, cowWorld.y, camera->position().z});
    MissingContent::ResetStaticParams();
    TutorialUIBehaviour* window = hud->tutorialUI.Get();
    ASSERT_NE(window, nullptr);
    BaseUIBehaviour* base = window->baseUI.Get();
    ASSERT_TRUE(StepUntil([&] {
        return TutorialManager::IsRunning(Type::AnimalStatueTutorial) && !camera->isMoving() &&
               base->isActive() && !base->isInTransition() && !window->isLayoutPending();
    }));
    EXPECT_TRUE(TutorialManager::IsControlsLocked());
    EXPECT_EQ(window->descriptionText->text(), LocalizationManager::GetText(kStatueText));
    EXPECT_NE(window->descriptionText->text(), kStatueText) << "the world has the text";
    const engine::Vector2 chickenOnScreen =
        ScreenOfWorld(engine::Transform::Of(chicken->gameObject())->position());
    EXPECT_TRUE(OnScreen(chickenOnScreen)) << "the camera is over the statue";
    view->Keep(view->Capture(), "animal_statue_text.png");

    // The player reads and closes the window with its back button.
    harness->AdvanceRealtime(1.0);
    harness->Step(2);
    const engine::Button* back = base->backButton.Get();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*back)), &back->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !base->isActive(); }));
    TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(StepUntil([&] { return arrow->gameObject().activeInHierarchy(); }));
    {
        // The arrow stands over the statue, drawn in its own colour.
        harness->StepSeconds(0.5);
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, "animal_statue_pointer.png");
        const engine::Vector3 at = engine::Transform::Of(arrow->arrowImage->gameObject())->position();
        const int x = static_cast<int>(at.x);
        const int y = kHeight - static_cast<int>(at.y);
        const engine::Vector2 statue =
            view->PixelOf(engine::Transform::Of(chicken->gameObject())->position());
        EXPECT_NEAR(x, static_cast<int>(statue.x), 40) << "above the statue";
        EXPECT_LT(y, static_cast<int>(statue.y));
        EXPECT_TRUE(OffscreenView::At(frame, x, y).Near(kArrowOrange, 12))
            << OffscreenView::Text(OffscreenView::At(frame, x, y));
    }

    // The other statue is deaf: its exchange neither happens nor ends the tutorial.
    camera->position({cowWorld.x, cowWorld.y, camera->position().z});
    harness->Step();
    TouchAt(ScreenOfWorld(cowWorld));
    harness->Step(10);
    EXPECT_FALSE(cow->isOnRemoveStatue);
    EXPECT_TRUE(TutorialManager::IsRunning(Type::AnimalStatueTutorial));
    EXPECT_TRUE(SavedSettings().empty());

    // Back at the chicken, a tap where the pointer points exchanges it.
    farmtouches::LookAt(*camera, *harness, *farmtouches::Object(kChicken));
    TouchAt(farmtouches::ScreenOf(*camera, *farmtouches::Object(kChicken)));
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::m_IsTutorial(); }));
    EXPECT_TRUE(MainManager::myUserInfo->animal_statue_tutorial);
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    EXPECT_FALSE(arrow->gameObject().activeInHierarchy());
    ASSERT_TRUE(StepUntil(
        [&] { return !SavedSettings().empty() && server.RequestsTo("Animals/exchange").size() == 1; }));
    ASSERT_TRUE(Quiet());
    const std::vector<std::string> saved = SavedSettings();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved.front().find("\"animal_statue_tutorial\":true"), std::string::npos) << saved.front();
    EXPECT_EQ(server.RequestsTo("Animals/exchange")[0].command, std::string("Animals/exchange/") + kChicken);
    EXPECT_TRUE(MissingContent::Texts().empty()) << MissingContent::Texts().front();
    EXPECT_TRUE(MissingContent::Pictures().empty()) << MissingContent::Pictures().front();
}

// --- the tutorials whose features the client does not have ------------------------------------

struct AbsentFeatureRow {
    const char* builder;
    std::function<TutorialRoutine()> build;
    Type queueType;
    // The mark the tutorial would store, read off the user record.
    std::function<bool(const MainManager::UserInfo&)> marked;
};

TEST_F(FeatureTutorials, ThoseOfFeaturesNotInTheClientQueueNothingAndStoreNoMark) {
    using User = MainManager::UserInfo;
    const std::vector<AbsentFeatureRow> rows = {
        {"TutorialManager::AdventureCollectionsTutorial", &TutorialManager::AdventureCollectionsTutorial,
         Type::AdventureCollectionsTutorial,
         [](const User& u) { return u.adventure_collections_flags_tutorial; }},
        {"TutorialManager::AdventureCompetitionStartTutorial",
         &TutorialManager::AdventureCompetitionStartTutorial, Type::CoopEventTutorial,
         [](const User& u) { return !u.adventure_competition_start_eid.empty(); }},
        {"TutorialManager::AdventureCompetitionTutorial", &TutorialManager::AdventureCompetitionTutorial,
         Type::AdventureCompetitionReachTutorial,
         [](const User& u) { return u.adventure_competition_tutorial; }},
    };
    for (const AbsentFeatureRow& row : rows) {
        SCOPED_TRACE(row.builder);
        NotInClient::ResetStaticParams();
        ASSERT_FALSE(row.marked(*MainManager::myUserInfo));
        // Handed in as its trigger hands it in.
        TutorialManager::StartTutorial(row.build(), row.queueType);
        harness->StepSeconds(1.0);
        EXPECT_TRUE(NotInClient::WasReached(row.builder));
        EXPECT_FALSE(TutorialManager::TutorialCoroutine());
        EXPECT_TRUE(TutorialManager::QueuedTutorials().empty());
        EXPECT_FALSE(TutorialManager::m_IsTutorial());
        EXPECT_FALSE(TutorialManager::IsControlsLocked());
        EXPECT_FALSE(row.marked(*MainManager::myUserInfo));
    }
    ASSERT_TRUE(Quiet());
    EXPECT_TRUE(SavedSettings().empty());
}

}  // namespace
