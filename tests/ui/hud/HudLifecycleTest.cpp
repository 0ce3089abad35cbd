// The HUD's lifecycle: its initialisation at start-up, after a
// re-synchronisation, on the return from a visit and after an adventure; the
// back key's close-game dialog; the quests button's idle hint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/ui/DialogFixture.h"
#include "tests/ui/hud/HudFixture.h"

namespace hudtest {
namespace {

// --- the back key ------------------------------------------------------------------------------

// What the map's pointer input does each frame after the camera's step.
class HudStep : public engine::Component {
public:
    // A reference that reads as null once the HUD is destroyed, so a frame run after that does
    // nothing.
    engine::Ref<HudUIBehaviour> hud;
    void Update() override {
        if (HudUIBehaviour* h = hud.Get()) {
            h->PostUpdate();
        }
    }
};

// The farm's whole interface, with the HUD and the message dialog of its
// window table.
class BackKey : public uitest::DialogFixture {
protected:
    // The base SetUp comes first because it provides the ui and harness used below. The quit
    // parameters are a new object for each test, so the row that sets NoQuit changes only its own.
    void SetUp() override {
        uitest::DialogFixture::SetUp();
        MainManager::quitParams = std::make_shared<MainManager::ApplicationQuitParams>();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        // The HUD's PostUpdate is driven from a component on a separate object, so each harness
        // step passes the frame on to it while PressBack holds the key down.
        harness->scene().CreateObject("Camera")->AddComponent<HudStep>()->hud = hud;
    }
    void TearDown() override {
        uitest::DialogFixture::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }
    // The key goes down and comes up again.
    void PressBack() {
        // The press must be fed before the step so that one frame sees the key go down. The
        // release follows the step, and Settle then lets a dialog that was asked for finish
        // opening.
        engine::Input::FeedKeyDown(engine::KeyCode::Escape);
        harness->Step();
        engine::Input::FeedKeyUp(engine::KeyCode::Escape);
        Settle();
    }
    // Compares the name of the window on show with the dialog's own object, so some other open
    // window counts as no dialog.
    bool DialogShown() const { return Showing() == ui->messageDialogUI->gameObject().name(); }
    HudUIBehaviour* hud = nullptr;
};

struct BackKeyRow {
    const char* name;
    // Takes the base fixture, because the table's parameter type has to be complete before
    // BackKeyConditions, which is built on it, can be declared.
    void (*setUp)(BackKey&);
    bool opens;
};

// The using-declarations make the inherited members public, so the table's lambdas, which stand
// outside the class, can reach them.
class BackKeyConditions : public BackKey, public ::testing::WithParamInterface<BackKeyRow> {
public:
    using BackKey::harness;
    using BackKey::ui;
    using BackKey::Settle;
};

TEST_P(BackKeyConditions, OpensTheCloseGameDialogOnlyWhenNothingElseTakesTheKey) {
    const BackKeyRow& row = GetParam();
    row.setUp(*this);
    // Kept only for the failure message, to tell a window that was already open from one the key
    // brought up.
    const std::string before = Showing();
    PressBack();
    EXPECT_EQ(DialogShown(), row.opens) << "showing " << Showing() << ", before " << before;
}

INSTANTIATE_TEST_SUITE_P(
    Hud, BackKeyConditions,
    ::testing::Values(
        BackKeyRow{"OnTheFarm", [](BackKey&) {}, true},
        BackKeyRow{"WithTheQuestsWindowOpen",
                   [](BackKey& f) {
                       // The cast is valid because TEST_P passes its own object, and that object's
                       // class derives from BackKeyConditions.
                       BackKeyConditions& c = static_cast<BackKeyConditions&>(f);
                       c.ui->Show(c.ui->questsUI->gameObject().name());
                       // The window has to be fully open before the key is pressed, or the row
                       // would test the farm with nothing over it.
                       c.Settle();
                   },
                   false},
        BackKeyRow{"DuringATutorial", [](BackKey&) { EXPECT_TRUE(testsupport::StubTutorial::Run()); }, false},
        BackKeyRow{"WhenTheGameMayNotQuit",
                   [](BackKey&) {
                       MainManager::quitParams->quitType = MainManager::ApplicationQuitParams::QuitType::NoQuit;
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel is tried first, while the quitting flag is still false; after OK the flag is set and
// could no longer show that cancel leaves it alone. Opening the dialog a second time also shows
// that cancel does not use the back key up.
TEST_F(BackKey, TheDialogsOkQuitsTheGameAndItsCancelOnlyCloses) {
    PressBack();
    ASSERT_TRUE(DialogShown());
    MessageDialogUIBehaviour& dialog = *ui->messageDialogUI;
    // In this dialog the second default button is the cancel and okButton is the one that quits.
    ASSERT_TRUE(dialog.defaultButton2);
    dialog.defaultButton2->onClick().Emit();
    Settle();
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(engine::Application::isQuitting());
    PressBack();
    ASSERT_TRUE(DialogShown());
    ASSERT_TRUE(dialog.okButton);
    dialog.okButton->onClick().Emit();
    // There is no Settle before this check: the click itself has to set the flag, not a later
    // frame.
    EXPECT_TRUE(engine::Application::isQuitting());
}

// --- the idle hint -------------------------------------------------------------------------------

TEST_F(HudFixture, IdleHintRepeatsOncePerIntervalWithoutATouch) {
    engine::GameObject* cameraObject = harness->scene().CreateObject("Camera");
    CameraManager* camera = cameraObject->AddComponent<CameraManager>();
    const double start = TimeManager::currentTime();
    camera->lastTouchTime = start;
    // An interval of zero or less turns the hint off. The last touch is put 1000 seconds back, so
    // a positive interval of ordinary length would have been due at once.
    for (const int interval : {0, -5}) {
        MainManager::settings->quest_button_sleep_user_animation_interval = interval;
        camera->lastTouchTime = start - 1000;
        hud->CheckIdleHint();
        EXPECT_FALSE(hud->lastPlayedQuestButtonAnimationName.has_value()) << "interval " << interval;
    }
    MainManager::settings->quest_button_sleep_user_animation_interval = 30;
    // Moves the last touch back up to the start; left 1000 seconds in the past, it would make the
    // first hint due on the first frame.
    camera->lastTouchTime = start;
    std::vector<double> hints;
    // A minute and a half of frames with no touch.
    for (int frame = 0; frame < 32 * 95; ++frame) {
        harness->Step();
        // Read after the step and just before the check, so only a play started by CheckIdleHint
        // is counted as a hint.
        const int played = hud->completeTaskAnimation->playCount();
        hud->CheckIdleHint();
        if (hud->completeTaskAnimation->playCount() != played) {
            hints.push_back(TimeManager::currentTime() - start);
        }
    }
    // Fatal, because a wrong number of hints makes the windows below meaningless.
    ASSERT_EQ(hints.size(), 3u);
    // The windows are 30 to 30.1, 60 to 60.1 and 90 to 90.1 seconds. A frame lasts 0.03125
    // seconds, so about three frames of lateness are allowed in total: a delay that added up from
    // hint to hint would soon leave its window.
    for (std::size_t i = 0; i < hints.size(); ++i) {
        EXPECT_GT(hints[i], 30.0 * static_cast<double>(i + 1));
        EXPECT_LT(hints[i], 30.0 * static_cast<double>(i + 1) + 0.1);
    }
    EXPECT_EQ(hud->lastPlayedQuestButtonAnimationName, HudUIBehaviour::SLEEP_USER_ANIM);
}

// --- initialisation --------------------------------------------------------------------------------

TEST_F(HudFixture, InitializeFromAVisitKeepsTheOwnFarmsTexts) {
    EveryFeatureReady();
    // Five candidates, of which two become helps. In the friend list the entry with an empty
    // object_id is dropped. On the map only the tree with help 43 counts: the tree whose help is 1
    // and the field with help 44 are passed over.
    engine::JSONNode data = engine::JSONNode::Parse(
        R"({"friend_help":[{"object_id":"7","key":"k","uid":"42"},{"object_id":"","uid":"1"}],)"
        R"("map":{"main":{"a":{"sname":"tree_apple","id":"9","help":"43"},"b":{"sname":"tree_apple","id":"10","help":"1"},)"
        R"("c":{"sname":"field","id":"11","help":"44"}}}})");
    hud->Initialize(data, false);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(HudUIBehaviour::helpData.size(), 2u);
    EXPECT_EQ(HudUIBehaviour::helpData[0].friend_uid, "42");
    // The flag tells the two sources apart: false for an entry of the friend list, true for a tree
    // found on the map. List entries come before map entries.
    EXPECT_FALSE(HudUIBehaviour::helpData[0].isChopTree);
    EXPECT_EQ(HudUIBehaviour::helpData[1].server_id, "9");
    EXPECT_TRUE(HudUIBehaviour::helpData[1].isChopTree);
    EXPECT_EQ(hud->initializeCount, 1);
    // The HUD's initialisation carries its bank offer icon along; both counts must still be 1
    // after the second call.
    EXPECT_EQ(hud->bankOfferIconUI->initializeCount, 1);
    EXPECT_TRUE(Shown("questsButton")) << "every element refreshed";

    // The return from a visit: bubbles and the completed-quest text only.
    hud->homeButtonText->SetText("changed");
    // The help store is replaced even on this short path, so an empty list from the server empties
    // it.
    hud->Initialize(engine::JSONNode::Parse(R"({"friend_help":[]})"), true);
    EXPECT_TRUE(HudUIBehaviour::helpData.empty());
    EXPECT_EQ(hud->homeButtonText->text(), "changed");
    EXPECT_EQ(hud->bankOfferIconUI->initializeCount, 1);
    EXPECT_EQ(hud->initializeCount, 1);
}

TEST_F(HudFixture, AfterAnAdventureTheClassLevelStoresAreKept) {
    // Put straight into the class-level store, as if left over from before the adventure, since
    // IniByStaticParams is given no data of its own.
    HudUIBehaviour::helpData.emplace_back(engine::JSONNode::Parse(R"({"object_id":"7","uid":"42"})"), false);
    hud->IniByStaticParams();
    EXPECT_EQ(HudUIBehaviour::helpData.size(), 1u);
    EXPECT_EQ(hud->buttonsHideType(), Type::None);
    // The stores are kept, but the bank offer icon is still initialised, as in a start from server
    // data.
    EXPECT_EQ(hud->bankOfferIconUI->initializeCount, 1);
}

// --- the client's own start-up --------------------------------------------------------------------

class HudOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    HudOnTheFarm() : OpenFarmFixture("hud-on-the-farm") {}
    void SetUp() override { OpenTheFarm(); }
};

TEST_F(HudOnTheFarm, TheFarmsStartUpInitialisesTheHudAndItsCounters) {
    if (HasFatalFailure()) {
        return;
    }
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    // Exactly one: a start-up that ran the initialisation twice would fail here even if the screen
    // looked right.
    EXPECT_EQ(hud->initializeCount, 1);
    EXPECT_EQ(hud->buttonsHideType(), Type::None);
    // Compared with the profile and not with fixed amounts, so the case holds whatever the world
    // gives the player.
    EXPECT_EQ(hud->coinsCountUI->value(), ProfileManager::coins());
    EXPECT_EQ(hud->rubiesCountUI->value(), ProfileManager::rubies());
    EXPECT_EQ(hud->levelText->text(), std::to_string(ProfileManager::level()));
    EXPECT_TRUE(hud->xpCountUI->gameObject().activeSelf());
    EXPECT_TRUE(hud->shopButton->gameObject().activeSelf());
    // The way home is hidden while the shop is shown, which is the state of the player's own farm.
    EXPECT_FALSE(hud->homeButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

// The farm on the stand-in alone, its start finished.
class HudResync : public testsupport::OpenFarmFixture {
protected:
    HudResync() : OpenFarmFixture("hud-resync") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // Set only after the farm is open, so the opening itself does not run with the flag
        // already raised.
        MainManager::m_Initialized = true;
    }
};

TEST_F(HudResync, AReSynchronisationInitialisesTheHudAgainFromTheServersData) {
    if (HasFatalFailure()) {
        return;
    }
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->initializeCount, 1);
    // A help the server does not know of: only this client's store has it.
    const HudUIBehaviour::SocketMessageHelp help("uid=" + WWWRequestManager::myUID + "&friend_id=100002");
    // Adding the record to the store makes no bubble; the call after it builds the bubbles from
    // the store, two from the server and this one.
    HudUIBehaviour::helpData.push_back(help.ObjectRecord("m1301", "k_chicken"));
    hud->InstantiateHelpUIBehaviours();
    ASSERT_EQ(hud->m_HelpUIBehaviours.size(), 3u);
    // Copies the references, not the bubbles. They do not keep the old objects alive, so each can
    // later show whether its bubble was destroyed.
    std::vector<engine::Ref<HelpUIBehaviour>> before = hud->m_HelpUIBehaviours;

    // A refused request re-synchronises the farm behind the error window.
    server.SetAnswer("Shop/buy", R"({"status":false})");
    WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                    {"uid", WWWRequestManager::myUID, "url_path", "Shop/buy"});
    // Waits for the synchronisation to begin before waiting for its end. The second wait alone
    // would be satisfied at once, before the refused answer had arrived.
    ASSERT_TRUE(StepUntil([&] { return ui->IsSyncActive(); }));
    ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive(); }));

    EXPECT_EQ(hud->initializeCount, 2) << "initialised again from the new data";
    EXPECT_EQ(HudUIBehaviour::helpData.size(), 2u) << "the store is the server's again";
    EXPECT_EQ(hud->m_HelpUIBehaviours.size(), 2u);
    // Applies to the two server bubbles as well: their records come back, but the objects on the
    // screen must be new ones.
    for (const engine::Ref<HelpUIBehaviour>& old : before) {
        EXPECT_EQ(old.Get(), nullptr) << "the bubbles were made anew";
    }
    // The local help's object has no bubble any more, looked up by the client's id for the
    // server's m1301.
    EXPECT_EQ(hud->GetHelpUIBehaviour(WWWManager::Singleton().GetClientMapId("m1301")), nullptr);
    EXPECT_EQ(hud->buttonsHideType(), Type::None);
    EXPECT_EQ(hud->coinsCountUI->value(), ProfileManager::coins());
}

TEST_F(HudOnTheFarm, StoredItemsLandOnTheirStorageBuildingOnTheScreen) {
    if (HasFatalFailure()) {
        return;
    }
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    const engine::GameObject* silo = StoragesManager::TryGetTarget("material_wheat");
    ASSERT_NE(silo, nullptr) << "the default world has its silo";
    // For a stored item the HUD hands out its own temp2, placed over the building, and not a
    // rectangle made for the call.
    engine::RectTransform* target = hud->GetTarget("material_wheat");
    ASSERT_EQ(target, hud->temp2.Get());
    // The cast is needed because Transform::Of takes a non-const object; the position is only
    // read. The building stands in the world, so the camera has to project it before it can be
    // compared with a rectangle on the screen.
    const engine::Vector3 expected =
        engine::Camera::main()->WorldToScreenPoint(engine::Transform::Of(const_cast<engine::GameObject&>(*silo))->position());
    EXPECT_NEAR(target->position().x, expected.x, 0.5f);
    EXPECT_NEAR(target->position().y, expected.y, 0.5f);
    // A decoration goes to the inventory button instead.
    EXPECT_EQ(hud->GetTarget("decoration_bench"), engine::RectTransform::Of(hud->inventoryButton->gameObject()));
}

}  // namespace
}  // namespace hudtest
