/*
 * Drives the window registry through scripted sequences and checks, after each action, what its
 * three queues hold and what is on screen. Most scenarios are rows of a table: a parameterised
 * test builds the same windows for each row, performs the row's acts in order and compares text
 * snapshots. The tests after it cover what a row cannot express, such as the moment a callback
 * runs, a request made before setup, and a routine that closes windows over several frames.
 * Windows have to be made before the registry is initialised, and time moves only when the harness
 * steps, so an expectation with no step before it describes an effect inside the call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/ui/SlideUIBehaviour.h"
#include "tests/ui/WindowFixture.h"

namespace {

using uitest::WindowFixture;

// One thing done to the registry, then how its three queues stand
// ("default | note | event", see WindowFixture::Describe) and which windows
// are on screen. Transitions last two frames; the frame wait between two
// windows is the settings' (2 unless the case says otherwise).
struct Act {
    // Show expects acceptance and Refused expects rejection. Back presses the window's own back
    // button, while Deactivate and Destroy take the window away without a hide.
    enum Op { Show, Refused, Back, Steps, Remove, Clear, Deactivate, Destroy };
    Op op;
    // The window name; left empty for Steps and Clear, which do not read it.
    std::string arg;
    // Within one queue the name before "+" is its current window and the names after it wait,
    // oldest first. "?" marks a window chosen but not up yet, whose request is still among the
    // waiting ones, so "default_b?+default_b" is one request and not two. "!" marks a queue held
    // back by an event window, and "-" stands for nothing.
    std::string queues;
    // Empty means the screen is not compared for this act; to demand an empty screen a row has to
    // say "-".
    std::string onScreen = {};
    // Read by Steps alone. Rows are filled by position, so one that gives a frame count must give
    // onScreen as well.
    int frames = 1;
};

struct QueueCase {
    std::string name;
    std::vector<Act> acts;
    int waitFrames = 2;
    // With clearing on, the level-up case steps 40 frames, about twice the 19.2 frame pause, so a
    // window that wrongly came up after the pause would be seen.
    bool clearAfterLevelUp = true;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the struct
// would be dumped as raw bytes.
std::ostream& operator<<(std::ostream& out, const QueueCase& c) {
    return out << c.name;
}

constexpr const char* kIdle = "- | - | -";

// The frame wait counts frame ends. After a back press the hide ends inside a step, whose own
// frame end already counts, so one more step shows the next window. After Deactivate, which
// happens between steps, the same wait of 2 takes two full steps. The wait reserves the queue
// rather than a fixed window: when default_b is removed during it, "default_b?+default_c" becomes
// "default_c", the oldest request left at the end.
const std::vector<QueueCase> kCases = {
    {"OrderAndFrameWait",
     {{Act::Show, "default_a", "default_a | - | -", "default_a"},
      {Act::Show, "default_b", "default_a+default_b | - | -", "default_a"},
      {Act::Back, "default_a", "default_a+default_b | - | -", "default_a"},
      // The hide ends: the next window is chosen at once, shown after two frame ends.
      {Act::Steps, "", "default_b?+default_b | - | -", "-"},
      {Act::Steps, "", "default_b | - | -", "default_b"}}},
    {"NoFrameWaitWhenTheSettingIsZero",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Back, "default_a", "default_a+default_b | - | -"},
      {Act::Steps, "", "default_b | - | -", "default_b"}},
     0},
    {"RefusedNames",
     {{Act::Refused, "shop", kIdle},
      {Act::Refused, "popup_shop", kIdle},
      {Act::Refused, "default_missing", kIdle},
      {Act::Refused, "Default_a", kIdle},
      // A name that is a queue's name alone goes to that queue.
      {Act::Show, "note", "- | note | -", "note"}}},
    {"SameWindowTwiceShowsItAgain",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_a", "default_a+default_a | - | -"},
      {Act::Back, "default_a", "default_a+default_a | - | -"},
      {Act::Steps, "", "default_a?+default_a | - | -", "-"},
      {Act::Steps, "", "default_a | - | -", "default_a"}}},
    {"EventWindowClosesTheOthersAndHoldsThemUntilItRunsDry",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "note_n", "default_a | note_n | -"},
      {Act::Show, "default_b", "default_a+default_b | note_n | -"},
      {Act::Show, "event_e", "default_a+default_b! | note_n! | event_e", "default_a note_n event_e"},
      {Act::Show, "event_f", "default_a+default_b! | note_n! | event_e+event_f"},
      {Act::Show, "note_m", "default_a+default_b! | note_n+note_m! | event_e+event_f"},
      // Both back buttons were pressed: their windows are gone, their queues wait.
      {Act::Steps, "", "-+default_b! | -+note_m! | event_e+event_f", "event_e"},
      {Act::Back, "event_e", "-+default_b! | -+note_m! | event_e+event_f"},
      {Act::Steps, "", "-+default_b! | -+note_m! | event_f?+event_f", "-"},
      {Act::Steps, "", "-+default_b! | -+note_m! | event_f", "event_f"},
      {Act::Back, "event_f", "-+default_b! | -+note_m! | event_f"},
      // The "event" queue ran dry: the others resume with their oldest request.
      {Act::Steps, "", "default_b | note_m | -", "default_b note_m"}}},
    {"EventWindowBesideAnIdleDefaultQueue",
     {{Act::Show, "event_e", "- | - | event_e", "event_e"},
      {Act::Show, "default_a", "default_a | - | event_e", "default_a event_e"}}},
    {"EventWindowHoldsAQueueDuringItsFrameWait",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Back, "default_a", "default_a+default_b | - | -"},
      {Act::Steps, "", "default_b?+default_b | - | -"},
      {Act::Show, "event_e", "default_b?+default_b! | - | event_e"},
      // The reserved window is not shown beside the event window.
      {Act::Steps, "", "-+default_b! | - | event_e", "event_e", 3},
      {Act::Back, "event_e", "-+default_b! | - | event_e"},
      {Act::Steps, "", "default_b | - | -", "default_b"}}},
    {"RemoveWindowTakesEveryWaitingCopyButNotTheShownWindow",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Show, "default_c", "default_a+default_b+default_c | - | -"},
      {Act::Show, "default_b", "default_a+default_b+default_c+default_b | - | -"},
      {Act::Remove, "default_b", "default_a+default_c | - | -"},
      {Act::Remove, "default_a", "default_a+default_c | - | -", "default_a"}}},
    {"RemoveWindowDuringTheFrameWaitShowsTheNextRequest",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Show, "default_c", "default_a+default_b+default_c | - | -"},
      {Act::Back, "default_a", "default_a+default_b+default_c | - | -"},
      {Act::Steps, "", "default_b?+default_b+default_c | - | -"},
      {Act::Remove, "default_b", "default_b?+default_c | - | -"},
      {Act::Steps, "", "default_c | - | -", "default_c"}}},
    {"ClearQueLeavesTheShownWindows",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Show, "note_n", "default_a+default_b | note_n | -"},
      {Act::Show, "note_m", "default_a+default_b | note_n+note_m | -"},
      {Act::Clear, "", "default_a | note_n | -", "default_a note_n"},
      {Act::Back, "default_a", "default_a | note_n | -"},
      {Act::Steps, "", "- | note_n | -", "note_n"}}},
    {"ClearQueDuringTheFrameWaitLeavesTheQueueIdle",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Back, "default_a", "default_a+default_b | - | -"},
      {Act::Steps, "", "default_b?+default_b | - | -"},
      {Act::Clear, "", "default_b? | - | -"},
      {Act::Steps, "", kIdle, "-"},
      // Idle, not reserved: the next request shows at once.
      {Act::Show, "default_c", "default_c | - | -", "default_c"}}},
    {"ShownWindowSwitchedOffFreesItsQueue",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Steps, "", "default_a+default_b | - | -", "default_a", 2},
      {Act::Deactivate, "default_a", "default_b?+default_b | - | -", "-"},
      {Act::Steps, "", "default_b | - | -", "default_b", 2}}},
    {"ShownWindowDestroyedFreesItsQueue",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Destroy, "default_a", "-+default_b | - | -"},
      // Its end arrives with the end-of-frame flush.
      {Act::Steps, "", "default_b?+default_b | - | -"},
      {Act::Steps, "", "default_b | - | -", "default_b", 2}}},
    {"EventWindowSwitchedOffReleasesTheHeldQueues",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "event_e", "default_a! | - | event_e"},
      {Act::Show, "default_b", "default_a+default_b! | - | event_e"},
      // The held queue is let go; its window still hiding keeps it until it ends.
      {Act::Deactivate, "event_e", "default_a+default_b | - | -"},
      {Act::Steps, "", "default_b | - | -", "default_b", 2}}},
    {"SecondSlideComesUpOverTheShownWindow",
     {{Act::Show, "default_a", "default_a | - | -"},
      {Act::Show, "default_b", "default_a+default_b | - | -"},
      {Act::Show, "default_slide2", "default_slide2+default_b | - | -", "default_a default_slide2"},
      // The first window closing does not free the queue: it names the slide.
      {Act::Back, "default_a", "default_slide2+default_b | - | -"},
      {Act::Steps, "", "default_slide2+default_b | - | -", "default_slide2", 3},
      {Act::Back, "default_slide2", "default_slide2+default_b | - | -"},
      {Act::Steps, "", "default_b | - | -", "default_b", 2}}},
    {"LevelUpWindowWithClearingStartsNoNextWindow",
     {{Act::Show, "default_level_up", "default_level_up | - | -"},
      {Act::Show, "default_a", "default_level_up+default_a | - | -"},
      // Closing it drops the waiting windows.
      {Act::Back, "default_level_up", "default_level_up | - | -"},
      {Act::Steps, "", "- | - | -", "-", 40}}},
    {"LevelUpWindowWithoutClearingShowsTheNextAfterAPause",
     {{Act::Show, "default_level_up", "default_level_up | - | -"},
      {Act::Show, "default_a", "default_level_up+default_a | - | -"},
      {Act::Back, "default_level_up", "default_level_up+default_a | - | -"},
      {Act::Steps, "", "-+default_a | - | -", "-"},
      // 0.6 seconds are 19.2 frames of 1/32 s.
      {Act::Steps, "", "-+default_a | - | -", "-", 19},
      {Act::Steps, "", "default_a | - | -", "default_a"}},
     2,
     false},
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WindowQueues : public WindowFixture, public ::testing::WithParamInterface<QueueCase> {};

// Runs one row. The settings, the windows and the two special behaviours are all in place before
// Initialize, and the queues are compared after every act, also after those that should change
// nothing.
TEST_P(WindowQueues, StandAsExpectedAfterEachStep) {
    const QueueCase& c = GetParam();
    MainManager::settings->wait_frame_count_between_two_windows = c.waitFrames;
    MainManager::settings->is_clear_window_queue_after_level_up = c.clearAfterLevelUp;
    // Each row gets the same ten windows. A row that shows another name needs it added here, or
    // the request is refused as "default_missing" is.
    for (const char* name : {"default_a", "default_b", "default_c", "note", "note_n", "note_m", "event_e",
                             "event_f", "default_slide2", "default_level_up"}) {
        MakeWindow(name);
    }
    // The registry knows the slide and the level-up window through these two fields, not by name
    // alone. Both names must be in the list above, since the result of FindChild is used at once.
    ui->slideUI2 = ui->canvas->gameObject().FindChild("default_slide2")->AddComponent<SlideUIBehaviour>();
    ui->levelUpUI = ui->canvas->gameObject().FindChild("default_level_up")->AddComponent<LevelUpUIBehaviour>();
    ui->Initialize();
    harness->Step();
    int shows = 0;
    // The callback writes to shows by reference, so shows is declared first and is destroyed after
    // the subscription.
    const engine::Subscription counted = ui->OnShow.Subscribe([&shows]() { ++shows; });

    for (std::size_t i = 0; i < c.acts.size(); ++i) {
        const Act& act = c.acts[i];
        // Adds the act's index and argument to any failure in this pass, for example "act 3
        // default_b", as the rows share the same check lines.
        SCOPED_TRACE("act " + std::to_string(i) + " " + act.arg);
        switch (act.op) {
            case Act::Show: {
                const int before = shows;
                const engine::GameObject* levelUp = ui->canvas->gameObject().FindChild("default_level_up");
                // Has to be read before Show, which may switch the window on in the same call.
                const bool levelUpWasUp = levelUp->activeSelf();
                EXPECT_TRUE(ui->Show(act.arg));
                // Every request is told once; the level-up window tells again
                // when it really comes up (here in the same call, its queue idle).
                const bool levelUpCameUp = !levelUpWasUp && levelUp->activeSelf();
                // In the level-up rows the first Show raises the count from 0 to 2, as the window
                // comes up at once; the following default_a only has to wait and raises it from 2
                // to 3.
                EXPECT_EQ(shows, before + 1 + (levelUpCameUp ? 1 : 0));
                break;
            }
            case Act::Refused: {
                const int before = shows;
                // Compared as a difference, so warnings logged during setup do not matter.
                const std::size_t logged = warnings.size();
                EXPECT_FALSE(ui->Show(act.arg));
                EXPECT_EQ(shows, before);
                EXPECT_EQ(warnings.size(), logged + 1);
                // Asked again: counted, not logged again.
                EXPECT_FALSE(ui->Show(act.arg));
                EXPECT_EQ(warnings.size(), logged + 1);
                // The count is kept per name and expected to be exactly 2, so a row can refuse the
                // same name only once.
                EXPECT_EQ(ui->refusedShowCount(act.arg), 2);
                break;
            }
            case Act::Back:
                // Fatal, because the acts that follow make no sense if the window did not take the
                // back press.
                ASSERT_TRUE(ui->GetBaseUI(act.arg)->PressBackButton());
                break;
            case Act::Steps:
                harness->Step(act.frames);
                break;
            case Act::Remove:
                ui->RemoveWindow(act.arg);
                break;
            case Act::Clear:
                ui->ClearQue();
                break;
            case Act::Deactivate:
                // Takes effect inside the call: the row expects the next window to be reserved
                // already, before any step.
                ui->GetBaseUI(act.arg)->gameObject().SetActive(false);
                break;
            case Act::Destroy:
                // Destruction is completed at the end of the frame. Right after this call the
                // queue has lost its window but has not moved on ("-+default_b"); the next step
                // starts the wait.
                engine::Object::Destroy(&ui->GetBaseUI(act.arg)->gameObject());
                break;
        }
        // Not fatal, so a row that goes wrong still reports how the later acts stand.
        EXPECT_EQ(Queues(), act.queues);
        if (!act.onScreen.empty()) {
            EXPECT_EQ(OnScreen(), act.onScreen);
        }
    }
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WindowQueues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The window exists here but Initialize has not run, which shows that making a window is not
// enough for a request to be accepted.
TEST_F(WindowFixture, ShowBeforeTheQueuesExistIsRefusedAndStallsNothing) {
    MakeWindow("default_a");
    EXPECT_FALSE(ui->Show("default_a"));
    // False although nothing is shown: without queues the registry does not report itself as
    // empty.
    EXPECT_FALSE(ui->emptyAndNotShowing());
    EXPECT_EQ(ui->currentShowingBaseUIName(), std::nullopt);
    ASSERT_FALSE(warnings.empty());
    // Once the windows are set up the same request goes through.
    ui->Initialize();
    EXPECT_TRUE(ui->emptyAndNotShowing());
    EXPECT_TRUE(ui->Show("default_a"));
    EXPECT_EQ(ui->currentShowingBaseUIName(), std::optional<std::string>("default_a"));
}

TEST_F(WindowFixture, WindowIsShownInTheSameCallBeforeOnShowIsRaised) {
    MakeWindow("default_a");
    ui->Initialize();
    // Starts false, so the test also fails if OnShow is never raised.
    bool shownWhenRaised = false;
    const engine::Subscription watch = ui->OnShow.Subscribe(
        [this, &shownWhenRaised]() { shownWhenRaised = ui->GetBaseUI("default_a")->isActive(); });
    ui->Show("default_a");
    EXPECT_TRUE(shownWhenRaised);
}

// The callback takes a snapshot of the queues when it runs, which proves the order: the next
// window is already reserved by then.
TEST_F(WindowFixture, HideThroughTheRegistryRunsTheCallbackAfterTheQueueMovedOn) {
    MakeWindow("default_a");
    MakeWindow("default_b");
    ui->Initialize();
    ui->Show("default_a");
    ui->Show("default_b");
    harness->Step(2);
    std::vector<std::string> seen;
    // The first argument is a queue's id as GetTypeId gives it, so 0 is "default" and 1, used
    // below, is "note".
    ui->Hide(0, [this, &seen]() { seen.push_back(Queues()); });
    EXPECT_TRUE(seen.empty());
    harness->Step(1);
    EXPECT_EQ(seen, std::vector<std::string>{"default_b?+default_b | - | -"});

    // Nothing to hide: the callback runs at once.
    ui->Hide(1, [&seen]() { seen.push_back("at once"); });
    EXPECT_EQ(seen.back(), "at once");
}

// During the frame wait the queue names default_b, but that window is not up, so there is nothing
// to hide and the callback must not be left waiting for it.
TEST_F(WindowFixture, HideOfAWindowNotUpYetRunsTheCallbackAtOnceAndHidesNothing) {
    MakeWindow("default_a");
    BaseUIBehaviour* b = MakeWindow("default_b");
    ui->Initialize();
    ui->Show("default_a");
    ui->Show("default_b");
    ui->GetBaseUI("default_a")->PressBackButton();
    harness->Step();
    // Fatal, since the rest tests nothing unless default_b is reserved and not yet shown.
    ASSERT_EQ(Queues(), "default_b?+default_b | - | -");
    int hides = 0;
    const engine::Subscription watch = b->HideAction.Subscribe([&hides]() { ++hides; });
    // Tries both values of Hide's last argument; neither may delay the callback or touch the
    // reserved window.
    for (bool check : {true, false}) {
        bool ran = false;
        ui->Hide(
            0, [&ran]() { ran = true; }, check);
        EXPECT_TRUE(ran);
    }
    EXPECT_EQ(hides, 0);
    // The reserved window still comes up.
    harness->Step();
    EXPECT_EQ(Queues(), "default_b | - | -");
}

TEST_F(WindowFixture, HideCallbackRunsWhenTheWindowIsSwitchedOffInsteadOfHiding) {
    // A transition of 8 frames leaves room to interrupt the hide; with the usual two it could be
    // over after a single step.
    BaseUIBehaviour* a = MakeWindow("default_a", 8 * kFrame);
    ui->Initialize();
    ui->Show("default_a");
    harness->Step(8);
    bool ran = false;
    ui->Hide(0, [&ran]() { ran = true; });
    // One frame into an 8 frame hide, so the callback must still be pending.
    harness->Step(1);
    EXPECT_FALSE(ran);
    // No step follows: switching the window off ends the hide and has to run the callback within
    // this call.
    a->gameObject().SetActive(false);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui->emptyAndNotShowing());
}

// Three requests in one queue make the routine close windows that were still waiting when it
// started, while the note window stays up throughout.
TEST_F(WindowFixture, CloseAllWindowsClosesTheDefaultQueueAsItsWindowsComeUpAndLeavesTheNoteQueue) {
    for (const char* name : {"default_a", "default_b", "default_c", "note_n"}) {
        MakeWindow(name);
    }
    ui->Initialize();
    ui->Show("default_a");
    ui->Show("default_b");
    ui->Show("default_c");
    ui->Show("note_n");
    harness->Step(2);
    const engine::RoutineHandle closing = ui->StartRoutine(ui->CloseAllWindows(false));
    int frames = 0;
    // The limit of 100 frames turns a routine that never ends into a failed check below instead of
    // a hanging test.
    while (engine::RoutineScheduler::IsRunning(closing) && frames < 100) {
        harness->Step();
        ++frames;
    }
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(closing));
    EXPECT_EQ(Queues(), "- | note_n | -");
    EXPECT_EQ(OnScreen(), "note_n");
}

// The routine waits for a hide that will never finish by itself once the window is off; it has to
// notice that and end within two frames.
TEST_F(WindowFixture, CloseAllWindowsEndsWhenAShownWindowIsSwitchedOffMidHide) {
    BaseUIBehaviour* a = MakeWindow("default_a", 16 * kFrame);
    ui->Initialize();
    ui->Show("default_a");
    harness->Step(16);
    const engine::RoutineHandle closing = ui->StartRoutine(ui->CloseAllWindows(false));
    // Two frames into a 16 frame hide, so the window is still on its way out when it is switched
    // off.
    harness->Step(2);
    a->gameObject().SetActive(false);
    harness->Step(2);
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(closing));
    EXPECT_TRUE(ui->emptyAndNotShowing());
}

// The flag is only ever set to false here, so the first true answer relies on the fixture's
// settings having it on.
TEST_F(WindowFixture, CurrentWindowIsLevelUpOnlyWhileTheQueuesAreToBeClearedAfterIt) {
    MakeWindow("default_level_up");
    ui->levelUpUI =
        ui->canvas->gameObject().FindChild("default_level_up")->AddComponent<LevelUpUIBehaviour>();
    ui->Initialize();
    EXPECT_FALSE(UIManager::IsCurrentWindowLevelUp());
    ui->Show("default_level_up");
    EXPECT_TRUE(UIManager::IsCurrentWindowLevelUp());
    // The window stays up and only the setting changes, so the answer must be worked out at each
    // call and not remembered from when the window was shown.
    MainManager::settings->is_clear_window_queue_after_level_up = false;
    EXPECT_FALSE(UIManager::IsCurrentWindowLevelUp());
}

// These functions are static and need no registry, hence no fixture. The ids follow the order of
// the columns in the queue snapshots.
TEST(WindowNames, TypeNameIsThePartBeforeTheFirstSeparator) {
    EXPECT_EQ(UIManager::GetTypeName("default_shop_main"), "default");
    EXPECT_EQ(UIManager::GetTypeName("note"), "note");
    // A leading separator gives an empty type, which has the id -1 below, so such a name belongs
    // to no queue.
    EXPECT_EQ(UIManager::GetTypeName("_x"), "");
    EXPECT_EQ(UIManager::GetTypeId("default"), 0);
    EXPECT_EQ(UIManager::GetTypeId("note"), 1);
    EXPECT_EQ(UIManager::GetTypeId("event"), 2);
    // Matching is case-sensitive, in line with the table's refusal of "Default_a".
    EXPECT_EQ(UIManager::GetTypeId("Event"), -1);
    EXPECT_EQ(UIManager::GetTypeId(""), -1);
}

}  // namespace
