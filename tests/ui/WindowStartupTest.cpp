/*
 * Exercises the window registry's start-up and the windows that come out of it. The first tests
 * run InitializeByFrame as a routine and look at its state between frames, through the loading
 * bar, through small features that record how they were started and through the event system's
 * drag threshold. The next ones cover the per-frame window count chosen by device rules and the
 * level-up handler. The last group builds the farm interface from UIWindowTable and takes each
 * row's window through an opening and a closing. The device-rule cases touch only static state and
 * reset it after each case.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/net/DeviceInfo.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/NotInClient.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "engine/ui/Text.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIWindowTable.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/ui/WindowFixture.h"

// A printer for table rows, the parameter type of EveryWindow; it writes the window's name and
// none of the other fields.
void PrintTo(const UIWindowTable::Row& row, std::ostream* out) {
    *out << row.name;
}

namespace {

using uitest::WindowFixture;

// The farm root with its loading bar, so that the window stage can be read
// back from the bar.
class WindowStartup : public WindowFixture {
protected:
    // The base SetUp has to come first: it creates the harness, in whose scene the root and the
    // preloader are made.
    void SetUp() override {
        WindowFixture::SetUp();
        root = harness->scene().CreateObject("MainManager")->AddComponent<testsupport::PassiveMainManager>();
        root->loaderScaleConfig = std::make_shared<MainManager::LoaderScaleConfig>();
        root->startUI = harness->scene().CreateObject("Preloader")->AddComponent<PreloaderUIBehaviour>();
    }
    // Where the bar stands inside the window stage, 0 to 1.
    float WindowStage() const {
        // Undoes the bar's scaling: the stage's base is taken off and the rest divided by its
        // weight. With a base of 0.6 and a weight of 0.2, for instance, a bar at 0.7 would read as
        // 0.5, half the windows.
        const MainManager::LoaderScaleConfig& bar = *root->loaderScaleConfig;
        return (root->startUI->value - bar.Base(MainManager::LoaderScaleType::WINDOW_INIT)) /
               bar.Weight(MainManager::LoaderScaleType::WINDOW_INIT);
    }

    // Not owned here: it points at a component in the harness's scene and is of use only while the
    // harness lives.
    testsupport::PassiveMainManager* root = nullptr;
};

// Initialises itself over two frames and says when it is done.
class SlowWindow : public engine::Component, public BaseUIBehaviour::IInitializeByFrame {
public:
    // A coroutine that gives the frame back at each co_await, so done stays false until both waits
    // are over. A start-up that launched it without seeing it through would leave done unset.
    engine::Routine InitializeByFrame(BaseUIBehaviour& /*baseUI*/) override {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        done = true;
    }
    bool done = false;
};

// Counts calls of the plain initialise and pre-initialise hooks. Counters rather than flags let a
// test tell one start from two, and a window that was only prepared from one that was started.
class Counting : public engine::Component,
                 public BaseUIBehaviour::IInitialize,
                 public BaseUIBehaviour::IPreInitialize {
public:
    void Initialize(BaseUIBehaviour& /*baseUI*/) override { ++initialized; }
    void PreInitialize(BaseUIBehaviour& /*baseUI*/) override { ++preInitialized; }
    int initialized = 0;
    int preInitialized = 0;
};

// A list of three lines in one column below a window, switched off: lists
// that are not shown are started too.
ScrollRectUIBehaviour* AddList(BaseUIBehaviour& window, const std::string& name) {
    engine::GameObject* object = window.gameObject().CreateChild(name);
    object->SetActive(false);
    engine::RectTransform* content = engine::RectTransform::Of(*object->CreateChild("Content"));
    // The content is 300 high and each row below is 100 high, which matches the three lines in
    // elementsCount.
    content->SetSizeDelta(engine::Vector2{100.0f, 300.0f});
    auto* list = object->AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Vertical;
    list->elementsCount = engine::Vector2Int{1, 3};
    list->contentRectTransform = content;
    // The list's row factory: it makes the row below the parent it is handed, sizes it, gives it
    // the element component and returns it.
    list->elementPrefab = [](engine::GameObject& parent) {
        engine::GameObject* row = parent.CreateChild("Row");
        engine::RectTransform::Of(*row)->SetSizeDelta(engine::Vector2{100.0f, 100.0f});
        row->AddComponent<ScrollRectElementUIBehaviour>();
        return row;
    };
    return list;
}

// The plain window takes all its work in one go, while the window marked initByFrame spreads its
// lists out. Right after the start the plain list and First are ready; Second follows one Step
// later.
TEST_F(WindowStartup, AWindowStartsItsListsAndOneOverFramesStartsOneListPerFrame) {
    BaseUIBehaviour* plain = MakeWindow("default_plain");
    ScrollRectUIBehaviour* plainList = AddList(*plain, "List");
    BaseUIBehaviour* heavy = MakeWindow("default_heavy");
    heavy->initByFrame = true;
    ScrollRectUIBehaviour* first = AddList(*heavy, "First");
    ScrollRectUIBehaviour* second = AddList(*heavy, "Second");

    // The routine runs at once up to its first wait, which is why the checks below can read
    // results before any Step.
    ui->StartRoutine(ui->InitializeByFrame());
    EXPECT_TRUE(plainList->isInited());
    EXPECT_EQ(plainList->poolSize(), 5) << "three lines and a spare one on each side";
    EXPECT_TRUE(first->isInited());
    EXPECT_FALSE(second->isInited()) << "the next list waits for the next frame";
    harness->Step();
    EXPECT_TRUE(second->isInited());
    EXPECT_EQ(second->poolSize(), 5);
    // Bounded at ten frames, so a start-up that never finishes fails the check below instead of
    // hanging the run.
    for (int frame = 0; frame < 10 && !ui->isInitialized(); ++frame) {
        harness->Step();
    }
    EXPECT_TRUE(ui->isInitialized());
    EXPECT_TRUE(heavy->isInited());
}

struct DragThresholdCase {
    const char* name;
    float dpi;
    float centimetres;
    float pixels;
};

class DragThreshold : public WindowStartup, public ::testing::WithParamInterface<DragThresholdCase> {};

TEST_P(DragThreshold, TheEndOfStartUpGivesTheEventSystemTheSettingsThresholdInPixels) {
    const DragThresholdCase& c = GetParam();
    // The threshold is static, so without the reset a value set by an earlier case could pass for
    // this one's result.
    engine::EventSystem::ResetStaticParams();
    // Six windows at five a frame: the start-up spans a frame break.
    for (int i = 0; i < 6; ++i) {
        MakeWindow("default_w" + std::to_string(i));
    }
    engine::Screen::SetDpi(c.dpi);
    // A scale other than 1 shows where the canvas counts: it doubles the result for the screen
    // without a density and leaves the others alone.
    ui->canvas->SetScaleFactor(2.0f);
    MainManager::settings->camera.ui_drag_treshold = c.centimetres;
    // Remembered so that the check after the first part of the start-up can show that nothing has
    // been written yet.
    const float before = engine::EventSystem::pixelDragThreshold();
    ui->StartRoutine(ui->InitializeByFrame());
    EXPECT_FLOAT_EQ(engine::EventSystem::pixelDragThreshold(), before) << "set only at the end";
    for (int frame = 0; frame < 10 && !ui->isInitialized(); ++frame) {
        harness->Step();
    }
    ASSERT_TRUE(ui->isInitialized());
    EXPECT_FLOAT_EQ(engine::EventSystem::pixelDragThreshold(), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragThreshold,
    ::testing::Values(DragThresholdCase{"HalfACentimetreAt254Dpi", 254.0f, 0.5f, 50.0f},
                      DragThresholdCase{"RoundedUp", 160.0f, 0.3f, 19.0f},
                      DragThresholdCase{"NoDensityIsADesktopScreenScaledAsTheCanvas", 0.0f, 2.54f, 192.0f},
                      DragThresholdCase{"NoneInTheSettings", 160.0f, 0.0f, 0.0f}),
    [](const auto& info) { return info.param.name; });

// The start-up takes windows 1 to 5 at once, 6 to 10 after the first Step and the last two after
// the second. The bar is reported at each frame break, so it reads 5/12, then 10/12, and the final
// pair adds no report.
TEST_F(WindowStartup, TwelveWindowsAtFivePerFrameReportFiveAndTenTwelfths) {
    for (int i = 0; i < 12; ++i) {
        MakeWindow("default_w" + std::to_string(i));
    }
    std::vector<float> reports;
    const engine::RoutineHandle startup = ui->StartRoutine(ui->InitializeByFrame());
    // Taken before any Step: the first five windows are started inside StartRoutine itself.
    reports.push_back(WindowStage());
    EXPECT_TRUE(ui->queuesExist()) << "the queues exist from the first step";
    EXPECT_FALSE(ui->isInitialized());
    harness->Step();
    reports.push_back(WindowStage());
    EXPECT_FALSE(ui->isInitialized());
    harness->Step();
    // Two frame waits later: done, with no report at 12.
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(startup));
    EXPECT_TRUE(ui->isInitialized());
    // All twelve windows are started, yet the bar still stands at the second report, about 0.833.
    EXPECT_NEAR(WindowStage(), 10.0f / 12.0f, 1e-5);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[0], 5.0f / 12.0f, 1e-5);
    EXPECT_NEAR(reports[1], 10.0f / 12.0f, 1e-5);
    EXPECT_EQ(ui->registeredWindowCount(), 12u);
}

// Four ways through one start-up: a plain window is initialised, one marked dontInitOnStart is
// only pre-initialised, one marked initByFrame runs its routine, and one with a taken name is
// initialised but can't be found by that name.
TEST_F(WindowStartup, EachWindowIsStartedTheWayItIsMarked) {
    BaseUIBehaviour* plain = MakeWindow("default_plain");
    auto* plainFeature = plain->gameObject().AddComponent<Counting>();
    BaseUIBehaviour* late = MakeWindow("default_late");
    late->dontInitOnStart = true;
    // This feature sits on a child, so the check also covers hooks found below the window's own
    // object.
    auto* lateFeature = late->gameObject().CreateChild("Body")->AddComponent<Counting>();
    BaseUIBehaviour* slow = MakeWindow("default_slow");
    slow->initByFrame = true;
    auto* slowFeature = slow->gameObject().AddComponent<SlowWindow>();
    // Sits beside SlowWindow on the same object to show that a by-frame window does not call the
    // plain hook as well.
    auto* slowPlain = slow->gameObject().AddComponent<Counting>();
    // A second window of a taken name is started, never registered.
    BaseUIBehaviour* twin = MakeWindow("default_plain");

    const engine::RoutineHandle startup = ui->StartRoutine(ui->InitializeByFrame());
    int frames = 0;
    // Waits on the routine itself, with a limit of 20 frames so that a stuck start-up ends in the
    // failed assertion below.
    while (engine::RoutineScheduler::IsRunning(startup) && frames < 20) {
        harness->Step();
        ++frames;
    }
    ASSERT_TRUE(ui->isInitialized());
    EXPECT_EQ(plainFeature->initialized, 1);
    EXPECT_TRUE(plain->isInited());
    EXPECT_EQ(lateFeature->preInitialized, 1);
    EXPECT_EQ(lateFeature->initialized, 0);
    EXPECT_FALSE(late->isInited());
    EXPECT_TRUE(slowFeature->done);
    EXPECT_EQ(slowPlain->initialized, 0) << "the by-frame form replaces the plain one";
    EXPECT_TRUE(slow->isInited());
    EXPECT_TRUE(twin->isInited());
    // The name keeps leading to the window that took it first; the twin does not replace it.
    EXPECT_EQ(ui->GetBaseUI("default_plain"), plain);
    // The late window initialises on its first show.
    ui->Show("default_late");
    EXPECT_EQ(lateFeature->initialized, 1);
}

// "window_init_by_frame_params" against the device.
struct DeviceCase {
    std::string name;
    std::string params;
    // "n/a" stands for a device without an available identifier, for which the rules are not
    // applied.
    std::string uniqueId;
    std::string model;
    int memoryMB;
    // The windows started per frame; 5 is the default that stays when no rule applies.
    int perFrame;
};

std::ostream& operator<<(std::ostream& out, const DeviceCase& c) {
    return out << c.name;
}

// The entries are tried in order and a device name matches as a prefix. "Tab" therefore also
// catches "Tablet X", and the second entry is not reached for it. The third entry has no name and
// matches no device; if it did, its limit of 99999 would let in the phone with 3073 MB.
constexpr const char* kRules = R"({"check":1,"window_init_count":3,
    "device_list":[{"device_name":"Tab","system_memory_size":2048},{"device_name":"Tablet X","system_memory_size":8192},
                   {"system_memory_size":99999}],
    "other_device":{"system_memory_size":3072}})";

// A rule applies when the memory is at or below its limit: 2048 against 2048 switches to 3, while
// 3073 against 3072 keeps 5. Once a listed name matches, that entry decides alone, so "Tablet X"
// with 3000 MB stays at 5 although other_device would accept it. When a rule applies, a count that
// is absent or below 2 becomes 1.
const std::vector<DeviceCase> kDeviceCases = {
    {"FirstListedPrefixWithinItsMemorySwitches", kRules, "id", "Tab 7", 2048, 3},
    {"FirstListedPrefixDecidesAloneEvenOverOther", kRules, "id", "Tablet X", 3000, 5},
    {"UnlistedDeviceAtOtherDevicesMemorySwitches", kRules, "id", "Phone", 3072, 3},
    {"UnlistedDeviceAboveOtherDevicesMemoryKeepsFive", kRules, "id", "Phone", 3073, 5},
    {"UnavailableDeviceIdentifierNeverApplies", kRules, "n/a", "Tab 7", 512, 5},
    {"WithoutCheckNothingApplies", R"({"window_init_count":3,"other_device":{"system_memory_size":99999}})",
     "id", "Phone", 1, 5},
    {"CheckOtherThanOneIsOff", R"({"check":2,"other_device":{"system_memory_size":99999}})", "id", "Phone", 1,
     5},
    {"MatchedWithoutCountGetsOne", R"({"check":1,"other_device":{"system_memory_size":99999}})", "id",
     "Phone", 1, 1},
    {"MatchedWithCountBelowTwoGetsOne",
     R"({"check":1,"window_init_count":0,"other_device":{"system_memory_size":99999}})", "id", "Phone", 1, 1},
    {"MissingNodeKeepsTheDefaults", "", "id", "Phone", 1, 5},
};

// Needs no scene or registry object, since the rules work on static state; the device overrides
// and the count are put back so that later tests see the defaults.
class WindowsPerFrame : public ::testing::TestWithParam<DeviceCase> {
protected:
    void TearDown() override {
        engine::DeviceInfo::ResetStaticParams();
        UIManager::ResetStaticParams();
    }
};

TEST_P(WindowsPerFrame, FollowTheDeviceRules) {
    const DeviceCase& c = GetParam();
    // Cases expecting 5 rely on the default being in place, as a call that finds no matching rule
    // leaves the count as it was.
    UIManager::ResetStaticParams();
    engine::DeviceInfoOverrides device;
    device.uniqueId = c.uniqueId;
    device.model = c.model;
    device.memoryMB = c.memoryMB;
    engine::DeviceInfo::SetOverrides(device);
    UIManager::CheckIsChangeWindowCreateByFrame(engine::JSONNode::Parse(c.params));
    EXPECT_EQ(UIManager::windowInitByFrameCount(), c.perFrame);
    // The flag goes up only when a rule applied. Comparing with 5 is enough here because no
    // matching case asks for a count of 5.
    EXPECT_EQ(UIManager::isNeedCreateByFrame(), c.perFrame != 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsPerFrame, ::testing::ValuesIn(kDeviceCases),
                         [](const auto& info) { return info.param.name; });

TEST(WindowsPerFrameParams, ReadEveryKeyAndKeepTheLists) {
    // Position 1 is just behind the opening brace, so the new key becomes the first in the object
    // and its trailing comma joins it to "check".
    const UIManager::WindowCreateByFrameParams params = UIManager::WindowCreateByFrameParams::Parse(
        engine::JSONNode::Parse(std::string(kRules).insert(1, R"("window_list_startup":["a","b"],)")));
    EXPECT_TRUE(params.isNeedCheck);
    EXPECT_EQ(params.windowInitByFrameCount, 3);
    ASSERT_EQ(params.deviceList.size(), 3u);
    EXPECT_EQ(params.deviceList[0].deviceName, std::optional<std::string>("Tab"));
    // An entry without a name is kept, with an empty optional, rather than dropped from the list.
    EXPECT_EQ(params.deviceList[2].deviceName, std::nullopt);
    EXPECT_EQ(params.deviceList[2].systemMemorySize, 99999);
    ASSERT_TRUE(params.otherDevices.has_value());
    EXPECT_EQ(params.otherDevices->systemMemorySize, 3072);
    EXPECT_EQ(params.windowListAtStartup, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(params.windowListRuntime.empty());
}

// The registry's level-up handler, added at the end of the start-up.
struct LevelUpCase {
    std::string name;
    bool mainTutorialQueued;
    bool tutorialRuns;
    // How many level-up reports are counted after the two level-ups, one for each when nothing
    // holds them back.
    int shownAtOnce;
    // 1 when the end of the tutorials must put the window on screen, otherwise 0.
    int shownAfterTutorials;
};

std::ostream& operator<<(std::ostream& out, const LevelUpCase& c) {
    return out << c.name;
}

class LevelUpHandler : public WindowStartup, public ::testing::WithParamInterface<LevelUpCase> {};

// Two level-ups arrive before any frame passes. Without a tutorial both ask for the window; with
// the main tutorial queued neither does, then or later; with another tutorial running, both come
// down to a single opening when it ends.
TEST_P(LevelUpHandler, OpensTheLevelUpWindowOrWaitsForTheTutorials) {
    const LevelUpCase& c = GetParam();
    BaseUIBehaviour* window = MakeWindow("default_level_up");
    ui->levelUpUI = window->gameObject().AddComponent<LevelUpUIBehaviour>();
    ui->Initialize();
    EXPECT_TRUE(testsupport::StubTutorial::Set(c.tutorialRuns));
    TutorialManager::SetIsMainTutorialInQue(c.mainTutorialQueued);
    root->OnLeveledUp.Emit(7);
    root->OnLeveledUp.Emit(8);
    EXPECT_EQ(ui->levelUpUI->lvl(), 8) << "filled for the newer level";
    // Asking for the window after its delay reports the level-up.
    EXPECT_EQ(NotInClient::Count("GameAnalytics::LevelUp"), static_cast<std::size_t>(c.shownAtOnce));
    testsupport::StubTutorial::EndRunning();
    TutorialManager::OnEndTutorial();
    TutorialManager::OnEndTutorial();
    // No frame is stepped in this test, so a window asked for with a delay is not showing yet.
    // That is why the case without a tutorial expects 0 here although it reported twice.
    const bool shownNow = ui->currentShowingBaseUIName() == std::optional<std::string>("default_level_up");
    EXPECT_EQ(shownNow, c.shownAfterTutorials == 1) << "the tutorials' end opens it at once, once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUpHandler,
    ::testing::Values(LevelUpCase{"NoTutorialShowsItAtOnce", false, false, 2, 0},
                      LevelUpCase{"FirstRunTutorialQueuedShowsNothing", true, true, 0, 0},
                      LevelUpCase{"OtherTutorialShowsItOnceWhenTheyEnd", false, true, 0, 1}),
    [](const auto& info) { return info.param.name; });

// The farm scene's interface as the client builds it: one window per row.
class FarmInterface : public WindowFixture {
protected:
    // The windows have to be built before Initialize, which registers and starts the ones it finds
    // below the canvas.
    void SetUp() override {
        WindowFixture::SetUp();
        ui->BuildFarmInterface();
        ui->Initialize();
    }
};

TEST_F(FarmInterface, TheTooltipIsTheRegistrysAndTheRegistryClosesIt) {
    HintUIBehaviour* hint = ui->hintUI.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "hidden until an item is held";
    EXPECT_EQ(hint->gameObject().parent(), &ui->canvas->gameObject());
    EXPECT_EQ(hint->rectTransform.Get(), engine::RectTransform::Of(hint->gameObject()));
    // The order matters: the title text comes first and the description second.
    ASSERT_EQ(hint->textUIs.size(), 2u);
    EXPECT_EQ(hint->textUIs[0]->gameObject().name(), UIWindowTable::kHintTitle);
    EXPECT_EQ(hint->textUIs[1]->gameObject().name(), UIWindowTable::kHintDescription);
    EXPECT_EQ(ui->GetBaseUI(std::string(UIWindowTable::kHint)), nullptr) << "no queued window";
    ASSERT_NE(ui->grayscaleMaterial, nullptr);

    TargetUIBehaviour::ITargetUI& host = *ui;
    EXPECT_EQ(host.GetCoroutineHost(), ui);
    hint->gameObject().SetActive(true);
    // Set to zero so that the last check shows HideHint refilling the counter, not a value that
    // was there from the start.
    hint->frameDelayCounter = 0;
    host.HideHint();
    EXPECT_FALSE(hint->gameObject().activeSelf());
    EXPECT_EQ(hint->frameDelayCounter, hint->frameDelayMax);
}

TEST_F(FarmInterface, TableNamesEveryWindowOnceWithItsQueueFieldAndOwner) {
    const auto rows = UIWindowTable::Rows();
    EXPECT_GE(rows.size(), 120u);
    std::set<std::string_view> names;
    std::set<std::string_view> fields;
    for (const UIWindowTable::Row& row : rows) {
        // insert().second is false for a value already in the set, so a repeated name or field
        // fails with the row named.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(fields.insert(row.field).second) << row.field;
        // Every name has to lead to a queue type, or the window could not be opened through a
        // queue.
        EXPECT_GE(UIManager::GetTypeId(UIManager::GetTypeName(row.name)), 0) << row.name;
        EXPECT_FALSE(row.owner.empty()) << row.name;
    }
    // The table's windows, the visit curtain, the HUD's toast slots and its capacity bar.
    EXPECT_EQ(ui->registeredWindowCount(), rows.size() + 1 + UIWindowTable::HudNotificationSlotCount + 1);
    EXPECT_TRUE(ui->hudUI);
    EXPECT_TRUE(ui->hudNotificationManager);
    EXPECT_TRUE(ui->canvas);
    EXPECT_TRUE(ui->canvasRectTransform);
    EXPECT_TRUE(ui->curtainBottom && ui->curtainTop && ui->curtainSlide && ui->curtainDebug);
    EXPECT_TRUE(ui->curtainVisit);
    EXPECT_TRUE(ui->errorUI);
    EXPECT_TRUE(ui->levelUpUI);
    // The connectivity and maintenance windows' components are the client's.
    EXPECT_TRUE(ui->noInternetUI);
    EXPECT_TRUE(ui->maintenanceUI);
    EXPECT_FLOAT_EQ(ui->safeAreaWidth, 1920.0f);
    // The bank window carries its neutral component, so a call reaches it.
    EXPECT_TRUE(ui->bankUI);
}

// One case per table row, each with a freshly built interface, so windows can't disturb one
// another across cases.
class EveryWindow : public FarmInterface, public ::testing::WithParamInterface<UIWindowTable::Row> {};

// Waits until start-up has settled, opens the window by name, checks that it became its queue's
// shown window, closes it the way a player would where it has a back button, and expects an idle
// queue. The branches hold the windows that close themselves, ignore an early press or hand on to
// another window.
TEST_P(EveryWindow, IsRegisteredAndOpensAndClosesThroughItsQueue) {
    const UIWindowTable::Row& row = GetParam();
    const std::string name(row.name);
    BaseUIBehaviour* window = ui->GetBaseUI(name);
    ASSERT_NE(window, nullptr);
    // The received-items windows stay up a moment after start-up to prepare
    // their bodies (3 s), then hide; a window that initialises over frames
    // is done by then.
    harness->Step(static_cast<int>(4.0 / harness->frameSeconds()));
    EXPECT_TRUE(window->isInited());
    EXPECT_FALSE(window->isActive());
    if (!row.holder.empty()) {
        // A connectivity window lives in a holder its own component switches
        // on when its check calls for it.
        window->gameObject().parent()->SetActive(true);
    }
    ASSERT_TRUE(ui->Show(name));
    const int typeId = UIManager::GetTypeId(UIManager::GetTypeName(name));
    // Checked before any frame passes: an idle queue takes the window within the Show call.
    EXPECT_EQ(ui->GetUIQue(typeId)->showingBaseUI.Get(), window);
    // The random offer starts its show a moment late.
    harness->Step(20);
    const DelayedPaymentCompleteUIBehaviour* complete = ui->delayedPaymentCompleteUI.Get();
    // Compares the objects, not the components, because the purchase component and the window
    // behaviour are two components on one object.
    if (complete != nullptr && &window->gameObject() == &complete->gameObject()) {
        // The purchase-complete window opened with no purchase to show closes itself.
        harness->Step(static_cast<int>(1.5 / harness->frameSeconds()));
        EXPECT_FALSE(window->isActive());
        return;
    }
    // By now the show is over: 20 frames are 0.625 seconds at 32 frames a second.
    EXPECT_TRUE(window->isInteractable());
    EXPECT_TRUE(window->curtainImage->enabled());
    if (window == ui->updateRewardInfoBehaviour.Get()) {
        // The update window's close button opens the store page and leaves it up.
        ASSERT_TRUE(window->PressBackButton());
        harness->Step(20);
        EXPECT_TRUE(window->isActive());
        // The press left the window up, so it is closed through its queue to let the common checks
        // below hold.
        ui->Hide(typeId);
    } else if (ui->hudUI && ui->hudUI->tutorialUI && window == ui->hudUI->tutorialUI->baseUI.Get()) {
        // The tutorial window ignores its back button for half a second after its show.
        harness->Step(static_cast<int>(0.5 / harness->frameSeconds()));
        ASSERT_TRUE(window->PressBackButton());
    } else if (window->backButton) {
        // The animated hint's continue button comes once its demonstration has played.
        for (int frame = 0; frame < 600 && !window->backButton->interactable(); ++frame) {
            // Up to 600 frames, nearly 19 seconds at 32 a second; a button that is interactable
            // already costs none.
            harness->Step();
        }
        ASSERT_TRUE(window->PressBackButton());
    } else {
        // The connectivity windows have no back button: only their checks close them.
        ui->Hide(typeId);
    }
    // The received-items windows close a second after their button.
    harness->Step(static_cast<int>(1.5 / harness->frameSeconds()));
    EXPECT_FALSE(window->isActive());
    if (window == ui->tutorialShowUI.Get()) {
        // The animated hint opens on its planting tab, whose button goes on to the shop.
        EXPECT_EQ(ui->GetUIQue(typeId)->showingBaseUI.Get(), ui->shopUI.Get());
        // Returns early, like the cases below, because a queue that shows a follow-up window is
        // not idle.
        return;
    }
    if (window == ui->aboutTheGameUIBehaviour.Get() || window == ui->farmNameUIBehaviour.Get()) {
        // The about and farm-name windows go back to the settings window they are opened from.
        EXPECT_EQ(ui->GetUIQue(typeId)->showingBaseUI.Get(), ui->settingsUI.Get());
        return;
    }
    if (window == ui->coopChangeLeagueUI.Get()) {
        // The league greeting hands on to the event window behind it.
        const BaseUIBehaviour* next = ui->GetUIQue(typeId)->showingBaseUI.Get();
        EXPECT_EQ(next, ui->coopEventUI.Get());
        return;
    }
    // With no follow-up, the queue must have let go of the window and hold no further request.
    EXPECT_TRUE(ui->GetUIQue(typeId)->isIdle());
}

// The field serves as the case name because it is unique in the table, as the table test checks,
// and GoogleTest needs unique names.
INSTANTIATE_TEST_SUITE_P(Table, EveryWindow,
                         ::testing::ValuesIn(UIWindowTable::Rows().begin(), UIWindowTable::Rows().end()),
                         [](const auto& info) { return std::string(info.param.field); });

}  // namespace
