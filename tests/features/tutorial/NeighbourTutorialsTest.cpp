// The neighbour and visitor lessons on the farm the client opens against the
// stand-in's default world: the virtual neighbour's balloon, the neighbours
// window's gift (locked while the gift lesson is still to come, free
// otherwise), the way to the virtual neighbour's farm and the first visitor.
// Each is started by the client's own trigger or guidance and played by taps
// through the real input up to the mark the stand-in received.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;

constexpr const char* kVov = "Vov";
constexpr int kGiftQuest = 51;
constexpr const char* kGiftMark = "friend_send_gift_tutorial";

class NeighbourTutorials : public testsupport::OpenFarmFixture {
protected:
    NeighbourTutorials() : OpenFarmFixture("neighbour-tutorials") {}

    void SetUp() override {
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
        ASSERT_NE(FriendGiftReceiveData::GetFriendGiftGO(kVov), nullptr) << "the virtual neighbour's balloon floats";
        server.ClearRequests();
    }

    // The tutorial window at rest, saying the world's text of `key`.
    bool Says(const std::string& key) {
        return StepUntil([&] { return tutorialtests::WindowSays(*window, key); });
    }
    bool Silent() const { return !window->baseUI->isActive(); }

    // A press and release on the screen point, through the real input.
    void TapAt(engine::Vector2 at) { tutorialtests::TapScreen(*harness, at); }
    void Tap(const engine::Component& control) { TapAt(testsupport::CentreOf(control)); }

    // The window's back button, once its guard against a too early tap is over.
    void TapTheWindowAway() {
        ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
        ASSERT_TRUE(window->baseUI->backButton);
        Tap(*window->baseUI->backButton);
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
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

    // A lesson's end: nothing runs, the controls answer, and the player's
    // record as the stand-in last received it holds the mark as `saved` says.
    void EndsWith(const std::string& mark, bool saved) {
        ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
        EXPECT_FALSE(TutorialManager::IsControlsLocked());
        harness->Step(5);
        const auto saves = server.RequestsTo("flag:save_settings");
        if (saved) {
            ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); }));
            const std::string record = server.RequestsTo("flag:save_settings").back().Param("settings").value_or("");
            EXPECT_NE(record.find("\"" + mark + "\":true"), std::string::npos) << record;
        } else {
            for (const auto& save : saves) {
                EXPECT_EQ(save.Param("settings").value_or("").find("\"" + mark + "\":true"), std::string::npos);
            }
        }
    }

    BaseUIBehaviour* SocialWindow() const { return ui->socialUI.Get(); }
    bool SocialOpen() const { return SocialWindow()->isActive() && !SocialWindow()->isInTransition(); }

    // The neighbour row shown at the top: the virtual neighbour's.
    SocialNeighborElementUIBehaviour* FirstRow() const {
        SocialUIBehaviour* social = SocialUIBehaviour::Current();
        ScrollRectUIBehaviour* list = social != nullptr ? social->neighboursScrollRect.Get() : nullptr;
        for (int i = 0; list != nullptr && i < list->poolSize(); ++i) {
            auto* row = dynamic_cast<SocialNeighborElementUIBehaviour*>(list->GetElement(i));
            if (row != nullptr && row->gameObject().activeInHierarchy() && row->realNumber() == 0) {
                return row;
            }
        }
        return nullptr;
    }

    static TaskEntity GiftTask(int questId) {
        TaskEntity::Info info;
        info.type = "friend_send_gift";
        info.string_value = "friend_help";
        info.questId = questId;
        return TaskEntity(std::move(info));
    }

    // The quest's own task, as its show button hands it to the guidance.
    static const TaskEntity& QuestTask(int questId) {
        const QuestsManager::QuestPtr quest = QuestsManager::FindQuestById(questId);
        EXPECT_NE(quest, nullptr);
        return quest->tasks.front();
    }

    // The lesson locks the controls: the social button takes the tap, the
    // window opens on its neighbours and the first row's gift button is
    // pointed at while the window's close does nothing.
    void OpenTheWindowAsTheHardLessonLeads() {
        ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }));
        EXPECT_TRUE(TutorialManager::IsControlsLocked());
        EXPECT_EQ(TutorialManager::currentTutorialType(), Type::FriendGiftTutorial);
        ASSERT_TRUE(PointsAt(hud->socialButton->gameObject()));
        Tap(*hud->socialButton);
        ASSERT_TRUE(StepUntil([&] { return SocialOpen(); }));
        SocialNeighborElementUIBehaviour* vov = FirstRow();
        ASSERT_NE(vov, nullptr);
        ASSERT_EQ(vov->userData()->uid(), kVov);
        EXPECT_EQ(SocialUIBehaviour::Current()->selectedTab(), SocialUIBehaviour::SelectedTab::Neighbors)
            << "opened on the neighbours though mail waits";
        ASSERT_TRUE(PointsAt(vov->sendGiftButton->gameObject()));
        harness->StepSeconds(0.5);
        Tap(*SocialWindow()->backButton);
        harness->StepSeconds(0.5);
        EXPECT_TRUE(SocialOpen()) << "only the gift button answers";
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
};

// --- the virtual neighbour's balloon ------------------------------------------------------------

struct BalloonRow {
    const char* name;
    bool taken;  // the player takes the balloon before the lesson's turn
    friend void PrintTo(const BalloonRow& row, std::ostream* os) { *os << row.name; }
};

class VirtualNeighboursBalloon : public NeighbourTutorials, public ::testing::WithParamInterface<BalloonRow> {};

TEST_P(VirtualNeighboursBalloon, ItsPlacingQueuesTheLessonThatATouchAnywhereCloses) {
    MainManager::myUserInfo->friend_send_gift_tutorial = false;
    {
        // The gate stays shut while a pause holds it: the lesson waits its turn.
        const TutorialManager::PauseHold hold = TutorialManager::RaisePauseLock();
        FriendGiftReceiveData::PlaceGiftObjectsOnMap();
        FriendGiftBehaviour* balloon = FriendGiftReceiveData::GetFriendGiftGO(kVov);
        ASSERT_NE(balloon, nullptr);
        harness->Step(3);
        ASSERT_EQ(TutorialManager::TutorialCoroutine().name(), "TutorialManager::ShowNeighborGiftCoroutine");
        EXPECT_FALSE(TutorialManager::isTutorial()) << "held at the gate";
        if (GetParam().taken) {
            CameraManager::Singleton()->position(engine::Transform::Of(balloon->gameObject())->position());
            harness->Step();
            // The balloon floats over the locked land: the nearest under the finger.
            CameraManager* camera = CameraManager::Singleton();
            ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
            const std::optional<engine::Vector2> at = farmtouches::NearestScreenPoint(*camera, balloon->gameObject());
            ASSERT_TRUE(at.has_value()) << "the balloon is under no point of its own tap area";
            TapAt(*at);
            ASSERT_TRUE(StepUntil([] { return FriendGiftReceiveData::GetFriendGiftGO(kVov) == nullptr; }));
            ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Gifts/take").empty(); }));
        }
    }
    if (GetParam().taken) {
        EndsWith(kGiftMark, false);
        EXPECT_TRUE(Silent());
        return;
    }
    ASSERT_TRUE(Says("TUTORIAL_FRIEND_GIFT_WINDOW_TEXT"));
    EXPECT_TRUE(TutorialManager::IsControlsLocked());
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::FriendGiftTutorial);
    const engine::Vector3 at = CameraManager::Singleton()->position();
    // The camera goes to the balloon's picture, not its foot.
    const FriendGiftBehaviour* gift = FriendGiftReceiveData::GetFriendGiftGO(kVov);
    ASSERT_FALSE(gift->sortedGraphics.empty());
    const engine::Vector3 balloon = gift->sortedGraphics.front()->bounds().center;
    EXPECT_NEAR(at.x, balloon.x, 0.5f) << "the camera went to the balloon";
    EXPECT_NEAR(at.y, balloon.y, 0.5f);
    // A touch far from everything the lesson could show.
    TapAt({40.f, 40.f});
    EndsWith(kGiftMark, true);
    EXPECT_TRUE(StepUntil([&] { return Silent(); }));
    EXPECT_NE(FriendGiftReceiveData::GetFriendGiftGO(kVov), nullptr) << "the balloon stays for the player";

    // Seen: the next placing teaches nothing.
    FriendGiftReceiveData::PlaceGiftObjectsOnMap();
    harness->Step(5);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, VirtualNeighboursBalloon,
                         ::testing::Values(BalloonRow{"Floating", false}, BalloonRow{"TakenFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the neighbours window, locked --------------------------------------------------------------

struct HardRow {
    const char* name;
    bool refused;  // the stand-in turns the gift down
    friend void PrintTo(const HardRow& row, std::ostream* os) { *os << row.name; }
};

class NeighboursWindowLesson : public NeighbourTutorials, public ::testing::WithParamInterface<HardRow> {
protected:
    void SetUp() override {
        NeighbourTutorials::SetUp();
        if (HasFatalFailure()) return;
        MainManager::myUserInfo->friend_send_gift_tutorial = false;
        ASSERT_FALSE(FriendGiftSendData::IsTutorialCompleted()) << "the gift quest waits for its gift";
    }
};

TEST_P(NeighboursWindowLesson, TheGiftQuestsHelpLeadsToTheVirtualNeighboursGiftThenItsAnswer) {
    if (GetParam().refused) {
        testserver::Behaviour refuse;
        refuse.refused = true;
        server.Script("Gifts/send", refuse);
    }
    TutorialManager::ShowHelp(QuestTask(kGiftQuest));
    OpenTheWindowAsTheHardLessonLeads();
    ASSERT_FALSE(HasFatalFailure());

    Tap(*FirstRow()->sendGiftButton);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Gifts/send").empty(); }));
    EXPECT_EQ(server.RequestsTo("Gifts/send").front().Param("friend_id").value_or(""), kVov);
    // The window is the player's again, to close.
    EXPECT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
    EXPECT_TRUE(SocialWindow()->ignoreTutorial);
    Tap(*SocialWindow()->backButton);
    ASSERT_TRUE(StepUntil([&] { return !SocialWindow()->isActive(); }));
    EXPECT_TRUE(StepUntil([&] { return !SocialWindow()->ignoreTutorial; })) << "given back for that close only";

    if (GetParam().refused) {
        // The refusal ends the wait at once: no confirmation, the controls back.
        ASSERT_TRUE(StepUntil([] { return !TutorialManager::isTutorial() && !TutorialManager::TutorialCoroutine(); }));
        EXPECT_FALSE(TutorialManager::IsControlsLocked());
        EXPECT_FALSE(FriendGiftSendData::IsGiftSentResponse(kVov));
        EXPECT_TRUE(Silent());
        // The re-synchronisation after the refusal places the balloons again,
        // and the balloon's lesson comes as from any placing.
        ASSERT_TRUE(Says("TUTORIAL_FRIEND_GIFT_WINDOW_TEXT"));
        TapAt({40.f, 40.f});
        EndsWith(kGiftMark, true);
        EXPECT_FALSE(FriendGiftSendData::IsGiftSentResponse(kVov));
        Tap(*hud->socialButton);
        EXPECT_TRUE(StepUntil([&] { return SocialWindow()->isActive(); })) << "the button answers the player";
        return;
    }
    ASSERT_TRUE(Says("TUTORIAL_FRIEND_GIFT_WINDOW_TEXT"));
    EXPECT_TRUE(FriendGiftSendData::IsGiftSentResponse(kVov));
    EXPECT_TRUE(TutorialManager::IsControlsLocked());
    TapAt({40.f, 40.f});
    EndsWith(kGiftMark, true);
    EXPECT_TRUE(FriendGiftSendData::IsTutorialCompleted());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, NeighboursWindowLesson,
                         ::testing::Values(HardRow{"Confirmed", false}, HardRow{"Refused", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first visitor arrives while the gift lesson the neighbours window led
// into is on screen: her tutorial waits at the gate, and the gift lesson's end
// leaves it there to run next.
TEST_F(NeighbourTutorials, AFirstVisitorArrivedDuringTheGiftLessonIsTaughtAfterIt) {
    MainManager::myUserInfo->friend_send_gift_tutorial = false;
    TutorialManager::ShowHelp(QuestTask(kGiftQuest));
    OpenTheWindowAsTheHardLessonLeads();
    ASSERT_FALSE(HasFatalFailure());
    Tap(*FirstRow()->sendGiftButton);
    ASSERT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
    Tap(*SocialWindow()->backButton);
    ASSERT_TRUE(StepUntil([&] { return !SocialWindow()->isActive(); }));
    ASSERT_TRUE(Says("TUTORIAL_FRIEND_GIFT_WINDOW_TEXT"));
    ASSERT_FALSE(TutorialManager::TutorialCoroutine()) << "the gift lesson goes on from the guidance";

    VisitorBehaviour* maria = MapObjectsManager::GetMapObject<VisitorBehaviour>(MapObjectsManager::MAP_ID_VISITORS + 1);
    ASSERT_NE(maria, nullptr);
    MainManager::myUserInfo->visitor_tutorial = false;
    {
        const TutorialManager::PauseHold hold = TutorialManager::RaisePauseLock();
        TutorialManager::StartTutorial(TutorialManager::VisitorTutorial(*maria), Type::NoType);
        harness->Step(3);
        ASSERT_EQ(TutorialManager::TutorialCoroutine().name(), "TutorialManager::VisitorTutorial");
        TapAt({40.f, 40.f});
        ASSERT_TRUE(StepUntil([&] { return Silent(); }));
        ASSERT_TRUE(StepUntil([&] {
            const auto saves = server.RequestsTo("flag:save_settings");
            return !saves.empty() &&
                   saves.back().Param("settings").value_or("").find(std::string("\"") + kGiftMark + "\":true") !=
                       std::string::npos;
        }));
        harness->Step(5);
        EXPECT_EQ(TutorialManager::TutorialCoroutine().name(), "TutorialManager::VisitorTutorial")
            << "the gift lesson's end keeps the visitor's tutorial";
    }
    ASSERT_TRUE(Says("TUTORIAL_VISITOR_START_WINDOW"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::VisitorTutorial);
    EXPECT_TRUE(TutorialManager::IsControlsLocked());
}

// A window of the queue still open when the guidance starts keeps the
// controls: the lesson locks them once the player has closed it.
TEST_F(NeighbourTutorials, TheLockedLessonWaitsForTheWindowQueueBeforeItLocks) {
    MainManager::myUserInfo->friend_send_gift_tutorial = false;
    BaseUIBehaviour* settings = ui->settingsUI.Get();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(ui->Show(settings->gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return settings->isActive() && !settings->isInTransition(); }));
    TutorialManager::ShowHelp(QuestTask(kGiftQuest));
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    EXPECT_FALSE(arrow->isActive());
    ASSERT_TRUE(settings->backButton);
    Tap(*settings->backButton);
    ASSERT_TRUE(StepUntil([&] { return !settings->isActive(); })) << "its close answers the player";
    OpenTheWindowAsTheHardLessonLeads();
}

// The gift sent, the player visits the virtual neighbour from the window
// before the answer: the balloon's lesson waits for the own farm.
TEST_F(NeighbourTutorials, AGiftConfirmedDuringAVisitIsTaughtBackHome) {
    MainManager::myUserInfo->friend_send_gift_tutorial = false;
    testserver::Behaviour held;
    held.hold = true;
    server.Script("Gifts/send", held);
    TutorialManager::ShowHelp(QuestTask(kGiftQuest));
    OpenTheWindowAsTheHardLessonLeads();
    ASSERT_FALSE(HasFatalFailure());
    Tap(*FirstRow()->sendGiftButton);
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Gifts/send", 1, 0); }));
    ASSERT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
    Tap(*FirstRow()->visitButton);
    MainManager& main = *MainManager::Singleton();
    ASSERT_TRUE(StepUntil([&] { return main.visitingSomebody() && !main.isLoading && !main.isVisitRunning(); }));
    server.Release("Gifts/send");
    ASSERT_TRUE(StepUntil([] { return FriendGiftSendData::IsGiftSentResponse(kVov); }));
    harness->StepSeconds(2);
    EXPECT_TRUE(Silent()) << "no lesson on the neighbour's farm";
    EXPECT_FALSE(TutorialManager::isTutorial());

    ASSERT_TRUE(hud->homeButton);
    Tap(*hud->homeButton);
    ASSERT_TRUE(StepUntil([&] { return !main.visitingSomebody() && !main.isLoading && !main.isVisitRunning(); }));
    ASSERT_TRUE(Says("TUTORIAL_FRIEND_GIFT_WINDOW_TEXT"));
    TapAt({40.f, 40.f});
    EndsWith(kGiftMark, true);
    // Taught once, however many copies were queued.
    harness->StepSeconds(2);
    EXPECT_TRUE(Silent());
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

// --- the neighbours window, free ----------------------------------------------------------------

struct SoftRow {
    const char* name;
    int questId;
    bool lessonSeen;
    friend void PrintTo(const SoftRow& row, std::ostream* os) { *os << row.name; }
};

class NeighboursWindowPointer : public NeighbourTutorials, public ::testing::WithParamInterface<SoftRow> {};

TEST_P(NeighboursWindowPointer, OnlyPointsAtTheButtonWhichStaysThePlayers) {
    MainManager::myUserInfo->friend_send_gift_tutorial = GetParam().lessonSeen;
    TutorialManager::ShowHelp(GiftTask(GetParam().questId));
    ASSERT_TRUE(PointsAt(hud->socialButton->gameObject()));
    EXPECT_FALSE(TutorialManager::isTutorial());
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    Tap(*hud->socialButton);
    ASSERT_TRUE(StepUntil([&] { return SocialOpen(); }));
    EXPECT_EQ(SocialUIBehaviour::Current()->selectedTab(), SocialUIBehaviour::SelectedTab::Neighbors);
    EndsWith(kGiftMark, false);
    EXPECT_FALSE(arrow->isActive());
    harness->StepSeconds(0.5);
    Tap(*SocialWindow()->backButton);
    ASSERT_TRUE(StepUntil([&] { return !SocialWindow()->isActive(); }));

    // The pointer gone, the button still opens the window.
    Tap(*hud->socialButton);
    EXPECT_TRUE(StepUntil([&] { return SocialWindow()->isActive(); }));
    EXPECT_TRUE(server.RequestsTo("Gifts/send").empty());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, NeighboursWindowPointer,
                         ::testing::Values(SoftRow{"AnotherQuest", 77, false}, SoftRow{"LessonSeen", kGiftQuest, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the way to the virtual neighbour -----------------------------------------------------------

TEST_F(NeighbourTutorials, TheVisitHintWaitsForTheQuestWindowThenLeadsToTheFirstVisitButton) {
    TaskEntity::Info info;
    info.type = "friend_visit";
    info.string_value = "friend_help";
    const TaskEntity task{std::move(info)};
    BaseUIBehaviour* quest = ui->questUI.Get();
    ASSERT_NE(quest, nullptr);
    quest->Show();
    ASSERT_TRUE(StepUntil([&] { return quest->isActive() && !quest->isInTransition(); }));
    TutorialManager::ShowHelp(task);
    harness->StepSeconds(1);
    EXPECT_FALSE(arrow->isActive()) << "the quest window is still open";

    quest->Hide();
    ASSERT_TRUE(PointsAt(hud->socialButton->gameObject()));
    EXPECT_FALSE(TutorialManager::isTutorial());
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    Tap(*hud->socialButton);
    ASSERT_TRUE(StepUntil([&] { return SocialOpen(); }));
    SocialNeighborElementUIBehaviour* vov = FirstRow();
    ASSERT_NE(vov, nullptr);
    EXPECT_EQ(vov->userData()->uid(), kVov);
    ASSERT_TRUE(PointsAt(vov->visitButton->gameObject()));

    // The first touch ends the hint; the visit is the player's.
    engine::Input::FeedTouchDown(0, {40.f, 40.f});
    harness->Step();
    EXPECT_FALSE(arrow->isActive());
    engine::Input::FeedTouchUp(0, {40.f, 40.f});
    harness->Step(3);
    EXPECT_FALSE(MainManager::Singleton()->visitingSomebody());
    EXPECT_FALSE(arrow->isActive());
}

// --- the first visitor ----------------------------------------------------------------------------

TEST_F(NeighbourTutorials, TheFirstVisitorsDealIsTaughtAndItsClosingWordsComeASecondAfterIt) {
    // Maria stands on the farm already; the own farm placed again after a
    // trip to the neighbour brings her as the first visitor.
    MainManager& main = *MainManager::Singleton();
    const auto settled = [&main] { return !main.isLoading && !main.isVisitRunning(); };
    main.StartVisitingPlayer(kVov, true);
    ASSERT_TRUE(StepUntil([&] { return main.visitingSomebody() && settled(); }));
    MainManager::myUserInfo->visitor_tutorial = false;
    harness->StepSeconds(1);
    Tap(*hud->homeButton);
    ASSERT_TRUE(StepUntil([&] { return !main.visitingSomebody() && settled(); }));
    ASSERT_TRUE(Says("TUTORIAL_VISITOR_START_WINDOW"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::VisitorTutorial);
    EXPECT_TRUE(TutorialManager::IsControlsLocked());
    VisitorBehaviour* maria =
        MapObjectsManager::GetMapObject<VisitorBehaviour>(MapObjectsManager::MAP_ID_VISITORS + 1);
    ASSERT_NE(maria, nullptr);
    TapTheWindowAway();

    engine::GameObject& figure = maria->mapObjectBehaviour()->gameObject();
    ASSERT_TRUE(PointsAt(figure));
    TapOnTheMap(figure);
    BaseUIBehaviour* offer = ui->visitorUI.Get();
    ASSERT_TRUE(StepUntil([&] { return offer->isActive() && !offer->isInTransition(); }));
    VisitorUIBehaviour* deal = VisitorUIBehaviour::Current();
    ASSERT_TRUE(PointsAt(deal->dealButton->gameObject()));
    Tap(*deal->dealButton);
    ASSERT_TRUE(StepUntil([&] { return !offer->isActive(); }));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); }));
    EXPECT_NE(server.RequestsTo("flag:save_settings").back().Param("settings").value_or("").find(
                  "\"visitor_tutorial\":true"),
              std::string::npos)
        << "stored before the closing words";

    ASSERT_TRUE(StepUntil([&] { return maria->isDealing(); }));
    ASSERT_TRUE(StepUntil([&] { return !maria->isDealing(); }));
    harness->StepSeconds(0.9);
    EXPECT_TRUE(Silent());
    ASSERT_TRUE(Says("TUTORIAL_VISITOR_FINISH_WINDOW"));
    EXPECT_FALSE(server.RequestsTo("Neighbors/accept_offer").empty());
    TapTheWindowAway();
    EndsWith("visitor_tutorial", true);
}

}  // namespace
