// The tutorial engine on the farm the client opens against the stand-in:
// stub tutorials handed in as triggers hand theirs, started, queued, dropped,
// pre-empted and pruned by the priority list; the start gate held shut by
// each of its conditions; the triggers' delay; the error window's reset.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialRoutine.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;

// What the stub tutorials did, by name.
struct Journal {
    // Names in the order their bodies first ran. A tutorial that is queued or dropped leaves no
    // entry, so the list tells a real start from a mere request.
    std::vector<std::string> started;
    // Raised by the listener each queue case puts on OnEndTutorials, not by the stub bodies.
    int endsOfAll = 0;
};

// A tutorial that writes its type, notes its start and runs until its test
// ends it; `alive` expires once nothing holds its body any more.
engine::Routine StubBody(std::shared_ptr<Journal> journal, std::string name, Type type,
                         std::shared_ptr<int> /*alive*/) {
    // Written by the body rather than by the request, so a tutorial that only waits in the queue
    // does not touch the current type.
    TutorialManager::SetCurrentTutorialType(type);
    journal->started.push_back(name);
    // The stub never returns by itself. A test has to end it through the engine or stop it,
    // otherwise it would stay the running tutorial for good.
    for (;;) {
        co_await engine::NextFrame();
    }
}

// Opens the farm and waits until nothing on it could hold a tutorial back, so a test starts with
// an idle engine and an open gate. Each stub is made by Named and watched from two sides:
// `routines` keeps it usable, `tokens` tells when its body has been destroyed.
class TutorialEngine : public testsupport::OpenFarmFixture {
public:
    TutorialEngine() : OpenFarmFixture("tutorial-engine") {}

protected:
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A failed ASSERT inside the helper returns only from the helper. Without this check SetUp
        // would go on with a farm that never opened.
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        // A window left over from the opening would hold the gate shut, and stubs expected to
        // start at once would stay waiting.
        ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
        ASSERT_NE(TutorialManager::Singleton(), nullptr) << "the farm scene has its engine";
        // This and the next check are preconditions of the tests: a bonus that is not loaded shuts
        // the gate, and the start-up flag makes requests wait for the data.
        ASSERT_TRUE(DailyBonus5DayUIBehaviour::isDailyBonusInited());
        ASSERT_FALSE(TutorialManager::isWaitStartTutorialAtPreloader);
    }

    // The tutorial of that name: one object per name for the whole case.
    TutorialRoutine Named(const std::string& name, Type type) {
        // A second call with the same name returns the same routine and ignores its `type`. That
        // lets a case hand in one tutorial twice, as {a, a} does, while chef and chef2 are two
        // tutorials of one type.
        auto found = routines.find(name);
        if (found == routines.end()) {
            auto alive = std::make_shared<int>(0);
            // Only a weak pointer is kept. Once this function returns, the body's own parameter is
            // the sole owner of the int, so the token expires exactly when the body is destroyed.
            tokens[name] = alive;
            found = routines.emplace(name, TutorialRoutine(StubBody(journal, name, type, alive), name)).first;
        }
        return found->second;
    }

    // An empty routine reads as "-", which lets a table row state that no tutorial is current.
    std::string NameOf(const TutorialRoutine& routine) const { return routine ? routine.name() : std::string("-"); }

    // Names in queue order. The current tutorial is not among them: with first running and a and b
    // waiting, the result is {a, b}.
    std::vector<std::string> Queue() const {
        std::vector<std::string> names;
        for (const TutorialRoutine& r : TutorialManager::QueuedTutorials()) {
            names.push_back(NameOf(r));
        }
        return names;
    }

    // The farm still loading: the state the application core sets at the
    // start of a farm scene until its data has loaded.
    void AsAtStartUp() {
        // Both halves are needed to look like a loading farm. Requests made after this wait until
        // isInited is true again and TryStartTutorialsOnStart has been called.
        TutorialManager::isWaitStartTutorialAtPreloader = true;
        MainManager::Singleton()->isInited = false;
    }

public:
    // Public because the gate cases reach the windows through a plain TutorialEngine reference,
    // from lambdas that are not members.
    UIManager* ui = nullptr;

protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Holds a copy of each routine and so keeps its body alive. Erase the entry before expecting
    // its token to expire.
    std::map<std::string, TutorialRoutine> routines;
    std::map<std::string, std::weak_ptr<int>> tokens;
};

struct Request {
    std::string name;
    Type type;
};

// One row: requests made in order, then the state expected after a single frame. `current` is the
// chosen tutorial, "-" for none, and `queue` holds those behind it.
struct QueueCase {
    const char* what;
    bool atStartUp;
    std::vector<Request> requests;
    // Then, for start-up cases, the farm's data loads.
    std::string current;
    std::vector<std::string> queue;
    std::vector<std::string> started;
    // Dropped, pruned or stopped: nothing of the engine holds them.
    std::vector<std::string> forgotten;
    // Ends expected before the test itself finishes the tutorials that are left. It is 1 just for
    // the row where start-up finds nothing to run.
    int endsOfAll = 0;
};

// Runs every row on the same farm, so each pass must leave the engine empty for the next. A pass
// makes the requests, checks the outcome, checks that rejected tutorials were released, then ends
// the rest one by one.
TEST_F(TutorialEngine, RequestsStartQueueDropPreemptAndPruneByPriority) {
    // Together the rows rank coop above chef, chef above avatar, and coop above ben; NoType is on
    // no list. In the longest row avatar starts, first takes its place, coop waits because first
    // is unlisted, and chef is dropped because coop outranks it. That leaves first running, {coop}
    // queued, and avatar and chef released.
    const std::vector<QueueCase> cases = {
        {"an idle farm starts a request at once whatever its rank",
         false, {{"chef", Type::ChefTutorial}}, "chef", {}, {"chef"}, {}},
        {"at start-up an unlisted tutorial stands before a listed one",
         true, {{"chef", Type::ChefTutorial}, {"any", Type::NoType}}, "any", {"chef"}, {"any"}, {}},
        {"at start-up a lower priority waiting behind a higher one is dropped",
         true, {{"coop", Type::CoopEventTutorial}, {"ben", Type::BenGreetingsTutorial}}, "coop", {}, {"coop"},
         {"ben"}},
        {"at start-up a higher priority prunes a lower one and takes its place",
         true, {{"ben", Type::BenGreetingsTutorial}, {"coop", Type::CoopEventTutorial}}, "coop", {}, {"coop"},
         {"ben"}},
        {"a higher priority stops the running one and starts through the gate",
         false, {{"avatar", Type::AvatarTutorial}, {"coop", Type::CoopEventTutorial}}, "coop", {},
         {"avatar", "coop"}, {"avatar"}},
        {"the same type as the running one is dropped",
         false, {{"chef", Type::ChefTutorial}, {"chef2", Type::ChefTutorial}}, "chef", {}, {"chef"}, {"chef2"}},
        {"two unlisted tutorials both queue",
         false, {{"first", Type::NoType}, {"a", Type::NoType}, {"b", Type::NoType}}, "first", {"a", "b"},
         {"first"}, {}},
        {"the same tutorial handed in twice queues once",
         false, {{"first", Type::NoType}, {"a", Type::NoType}, {"a", Type::NoType}}, "first", {"a"}, {"first"}, {}},
        {"a lower priority than the running one is dropped",
         false, {{"coop", Type::CoopEventTutorial}, {"avatar", Type::AvatarTutorial}}, "coop", {}, {"coop"},
         {"avatar"}},
        {"one per type waits: a second of the type is dropped",
         false, {{"first", Type::NoType}, {"ship", Type::ShipOrdersTutorial}, {"ship2", Type::ShipOrdersTutorial}},
         "first", {"ship"}, {"first"}, {"ship2"}},
        {"a listed request behind an unlisted tutorial prunes lower ones",
         false, {{"first", Type::NoType}, {"avatar", Type::AvatarTutorial}, {"chef", Type::ChefTutorial}}, "first",
         {"chef"}, {"first"}, {"avatar"}},
        {"a listed request blocked by a higher one waiting is dropped",
         false, {{"first", Type::NoType}, {"coop", Type::CoopEventTutorial}, {"chef", Type::ChefTutorial}}, "first",
         {"coop"}, {"first"}, {"chef"}},
        {"a pre-empting tutorial waits behind an unlisted one and blocks a lower one",
         false, {{"avatar", Type::AvatarTutorial}, {"first", Type::NoType}, {"coop", Type::CoopEventTutorial},
                 {"chef", Type::ChefTutorial}},
         "first", {"coop"}, {"avatar", "first"}, {"avatar", "chef"}},
        {"at start-up nothing queued ends the tutorials once the data has loaded",
         true, {}, "-", {}, {}, {}, 1},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Bodies and listeners hold the journal they were given, so a fresh one keeps a late write
        // from an earlier row out of this row's counts.
        journal = std::make_shared<Journal>();
        // A stopped body cannot be run again, and several rows reuse names such as "first" and
        // "coop", so each row needs newly made routines.
        routines.clear();
        tokens.clear();
        engine::Subscription ends;
        const auto listen = [&] {
            // Captures the pointer by value, so the count goes to this row's journal even after
            // the member is pointed at another.
            ends = TutorialManager::OnEndTutorials.Subscribe([j = journal] { ++j->endsOfAll; });
        };
        if (c.atStartUp) {
            // Has to come before the requests: on a loaded, idle farm the first one would start at
            // once and there would be no start-up queue to order.
            AsAtStartUp();
        }
        listen();
        for (const Request& r : c.requests) {
            TutorialManager::StartTutorial(Named(r.name, r.type), r.type);
        }
        if (c.atStartUp) {
            // The data must count as loaded before the start-up call, which then picks the front
            // of the queue, or fires the common end when the queue is empty.
            MainManager::Singleton()->isInited = true;
            TutorialManager::TryStartTutorialsOnStart();
        }
        harness->Step();
        EXPECT_EQ(NameOf(TutorialManager::TutorialCoroutine()), c.current);
        EXPECT_EQ(Queue(), c.queue);
        EXPECT_EQ(journal->started, c.started);
        EXPECT_EQ(journal->endsOfAll, c.endsOfAll) << "the tutorials' end fires only once none is left";
        // True here because the gate is open and the chosen tutorial has started. While the gate
        // holds one, a current routine exists and this is still false, as the gate test shows.
        EXPECT_EQ(TutorialManager::m_IsTutorial(), c.current != "-");
        for (const std::string& name : c.forgotten) {
            // The map's own copy goes first, since it would keep the body alive by itself. If the
            // token has not expired after one more frame, the engine is the one still holding on.
            routines.erase(name);
            harness->Step();
            EXPECT_TRUE(tokens[name].expired()) << name << " is still held";
        }
        // Every tutorial ends in turn; the last end fires the callbacks.
        int guard = 0;
        // The guard allows nine rounds, well above the three that the fullest row needs (first, a,
        // b), so an engine that never empties fails the checks below instead of hanging.
        while (TutorialManager::TutorialCoroutine() && ++guard < 10) {
            // Copied before the end is reported, because OnEndTutorial moves the engine on to the
            // next tutorial. Asking afterwards would stop the wrong one.
            TutorialRoutine running = TutorialManager::TutorialCoroutine();
            TutorialManager::OnEndTutorial();
            running.Stop();
        }
        // However many tutorials were ended, the common end fires once: first, a and b take three
        // rounds and still give 1. The row with no tutorial skips the loop and keeps the 1 it
        // already had.
        EXPECT_EQ(journal->endsOfAll, c.current == "-" ? c.endsOfAll : 1);
        routines.clear();
        harness->Step();
        // Covers every name the row made, including tutorials that were dropped or stopped before
        // the others ended.
        for (const auto& [name, token] : tokens) {
            EXPECT_TRUE(token.expired()) << name << " is kept after the tutorials ended";
        }
    }
}

// A dropped season-event request gives the season's icons back.
TEST_F(TutorialEngine, ADroppedSeasonEventRequestShowsTheSeasonIconsAgain) {
    TutorialManager::StartTutorial(Named("coop", Type::CoopEventTutorial), Type::CoopEventTutorial);
    // Set after coop is already running, so it can only be the dropped season request that clears
    // it.
    SeasonEventManager::canHideIcons = true;
    TutorialManager::StartTutorial(Named("season", Type::SeasonEventTutorial), Type::SeasonEventTutorial);
    EXPECT_FALSE(SeasonEventManager::canHideIcons);
    EXPECT_EQ(NameOf(TutorialManager::TutorialCoroutine()), "coop");
}

// A season tutorial's start mark holds the other pop-ups back only while a
// season tutorial waits or runs: each way one goes gives it up, unless another
// season tutorial still waits or runs.
TEST_F(TutorialEngine, ASeasonRequestThatGoesGivesUpItsStartMark) {
    // The mark and the icons are separate expectations because they can differ. When season2 is
    // dropped behind a running season, the drop shows the icons again, yet the mark stays since
    // the first season tutorial still runs.
    struct Row {
        const char* what;
        std::vector<Request> requests;
        bool errorReset;
        bool markAfter;
        // The season's icons stay hidden only while its request may still run.
        bool iconsHidden;
        std::string current;
    };
    const Request season{"season", Type::SeasonEventTutorial};
    const Request coop{"coop", Type::CoopEventTutorial};
    const Request avatar{"avatar", Type::AvatarTutorial};
    const Request unlisted{"first", Type::NoType};
    const Row rows[] = {
        {"dropped below a higher one that runs", {coop, season}, false, false, false, "coop"},
        {"dropped behind a higher one that waits", {unlisted, coop, season}, false, false, false, "first"},
        {"pruned from the queue by a higher one", {unlisted, season, coop}, false, false, false, "first"},
        {"stopped by a higher one while it runs", {season, coop}, false, false, false, "coop"},
        {"a lower one than it is dropped: it keeps running", {season, avatar}, false, true, true, "season"},
        {"a second season request dropped while one runs", {season, {"season2", Type::SeasonEventTutorial}}, false,
         true, false, "season"},
        {"waiting in the queue", {unlisted, season}, false, true, true, "first"},
        {"stopped by the error window's reset", {season}, true, false, false, "-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Gives each row new bodies, as the reset at the end of the previous row ended the old
        // ones.
        routines.clear();
        // As the season manager leaves them when it schedules its tutorial.
        SeasonEventManager::isStartTutorial = true;
        SeasonEventManager::canHideIcons = true;
        for (const Request& r : row.requests) {
            TutorialManager::StartTutorial(Named(r.name, r.type), r.type);
        }
        if (row.errorReset) {
            // Stands in for the error window by calling its reset directly, so no window is left
            // open to shut the gate for later rows.
            TutorialManager::ResetTutorialsWhenError();
        }
        harness->Step();
        EXPECT_EQ(NameOf(TutorialManager::TutorialCoroutine()), row.current);
        EXPECT_EQ(SeasonEventManager::isStartTutorial, row.markAfter);
        EXPECT_EQ(SeasonEventManager::canHideIcons, row.iconsHidden);
        // Empties the engine for the next row, and also checks the rows whose mark was still up:
        // season running or waiting must give it up here.
        TutorialManager::ResetTutorialsWhenError();
        EXPECT_FALSE(SeasonEventManager::isStartTutorial) << "nothing of the season left after the reset";
        harness->Step();
    }
    // These flags are static and outlive the fixture, so they would otherwise carry over into the
    // next test.
    SeasonEventManager::ResetStaticParams();
}

// One condition of the start gate: `close` brings it about before the request and `open` clears
// it. `startsWhileClosed` marks a type that the condition does not hold.
struct GateCase {
    const char* what;
    std::function<void(TutorialEngine&)> close;
    std::function<void(TutorialEngine&)> open;
    Type type = Type::NoType;
    bool startsWhileClosed = false;
};

class TutorialGate : public TutorialEngine {};

TEST_F(TutorialGate, EachConditionHoldsTheTutorialUntilItClears) {
    // Shared by the two lambdas of the pause row. The lock lasts as long as this pointer is held,
    // so it has to live outside the lambdas.
    std::shared_ptr<void> hold;
    const std::vector<GateCase> cases = {
        {"a window is shown",
         [](TutorialEngine& f) { f.ui->Show(f.ui->questsUI->gameObject().name()); },
         [](TutorialEngine& f) { f.ui->questsUI->Hide(); }},
        {"the arrived ship's tutorial passes a shown window",
         [](TutorialEngine& f) { f.ui->Show(f.ui->questsUI->gameObject().name()); },
         [](TutorialEngine& f) { f.ui->questsUI->Hide(); }, Type::ShipOrderCompleteTutorial, true},
        {"the daily bonus is not loaded",
         [](TutorialEngine&) { DailyBonus5DayUIBehaviour::SetDailyBonusInited(false); },
         [](TutorialEngine&) { DailyBonus5DayUIBehaviour::SetDailyBonusInited(true); }},
        {"an animation holds the pause",
         [&hold](TutorialEngine&) { hold = TutorialManager::RaisePauseLock(); },
         [&hold](TutorialEngine&) { hold.reset(); }},
        {"the player visits another farm",
         [](TutorialEngine&) { MainManager::Singleton()->visiting = MainManager::Visiting::Friend; },
         [](TutorialEngine&) { MainManager::Singleton()->visiting = MainManager::Visiting::None; }},
        {"the error window is up",
         [](TutorialEngine& f) {
             // Nothing closes this window by hand. The matching `open` steps frames until it has
             // gone by itself.
             f.ui->ShowErroUI(UIManager::ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt,
                              UIManager::SyncType::Default);
         },
         [](TutorialEngine& f) { EXPECT_TRUE(f.StepUntil([&f] { return !f.ui->errorUI->activeSelf(); })); }},
        {"an update reward is still to be taken",
         [](TutorialEngine&) {
             // All three values make the reward pending. Opening lowers just the last one, so that
             // flag alone is what frees the gate.
             MainManager::myUserInfo->main_tutorial = true;
             MainManager::settings->release_version = MainManager::VERSION_CODE;
             MainManager::settings->release_update_reward = true;
         },
         [](TutorialEngine&) { MainManager::settings->release_update_reward = false; }},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        journal = std::make_shared<Journal>();
        routines.clear();
        // The gate must be shut before the request, because an idle farm starts a tutorial at
        // once.
        c.close(*this);
        harness->Step(2);
        TutorialManager::StartTutorial(Named("held", c.type), c.type);
        harness->Step(3);
        // A shown window holds a NoType tutorial, giving 0 starts, but lets
        // ShipOrderCompleteTutorial through, giving 1.
        EXPECT_EQ(journal->started.size(), c.startsWhileClosed ? 1u : 0u);
        // Being chosen and being started are different states: a held tutorial is already the
        // current routine while this still reads false.
        EXPECT_EQ(TutorialManager::m_IsTutorial(), c.startsWhileClosed);
        EXPECT_EQ(NameOf(TutorialManager::TutorialCoroutine()), "held") << "chosen while it waits";
        c.open(*this);
        // In the row that starts while closed, the journal already has its entry and the condition
        // holds from the outset.
        ASSERT_TRUE(StepUntil([&] { return !journal->started.empty(); }, 300));
        EXPECT_TRUE(TutorialManager::m_IsTutorial());
        EXPECT_TRUE(TutorialManager::IsControlsLocked()) << "the gate locks as it starts the tutorial";
        TutorialManager::OnEndTutorial();
        EXPECT_FALSE(TutorialManager::IsControlsLocked());
        // A window still fading out would hold the next row's tutorial too and hide whether that
        // row's own condition works.
        ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
    }
}

TEST_F(TutorialEngine, TriggersWaitNothingBeforeTheDataHasLoadedThenAFifthOfASecond) {
    AsAtStartUp();
    EXPECT_EQ(TutorialManager::GetTutorialDelay(), 0.0f);
    // Undoes both parts of the loading state in the order the start-up rows use: data first, then
    // the start-up call.
    MainManager::Singleton()->isInited = true;
    TutorialManager::TryStartTutorialsOnStart();
    // An exact comparison of floats, so the delay has to be this very constant and not a value
    // computed near it.
    EXPECT_EQ(TutorialManager::GetTutorialDelay(), 0.2f);
}

// Goes through the error window itself instead of calling the reset. The first half expects
// everything to be ended and forgotten; the second repeats it with the main tutorial current and
// expects nothing to change.
TEST_F(TutorialEngine, TheErrorWindowsResetEndsEveryTutorialButTheFirstRun) {
    TutorialManager::StartTutorial(Named("chef", Type::ChefTutorial), Type::ChefTutorial);
    TutorialManager::StartTutorial(Named("ship", Type::ShipOrdersTutorial), Type::ShipOrdersTutorial);
    ASSERT_TRUE(TutorialManager::m_IsTutorial());
    int ends = 0;
    auto listen = TutorialManager::OnEndTutorials.Subscribe([&ends] { ++ends; });
    // Showing the window is what triggers the reset; the test makes no other call to end the
    // tutorials.
    ui->ShowErroUI(UIManager::ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt,
                   UIManager::SyncType::Default);
    harness->Step();
    EXPECT_FALSE(TutorialManager::m_IsTutorial());
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
    EXPECT_TRUE(TutorialManager::QueuedTutorials().empty());
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    // One common end for the whole reset, not one for each tutorial it removed.
    EXPECT_EQ(ends, 1);
    // The test's own copies must go before the tokens can show whether the engine let go as well.
    routines.clear();
    harness->Step();
    EXPECT_TRUE(tokens["chef"].expired() && tokens["ship"].expired()) << "forgotten with the queue";
    // The type entries went with the queue: the same kind is taken again.
    ui->errorUI->SetActive(false);
    TutorialManager::StartTutorial(Named("first", Type::NoType), Type::NoType);
    // A new name gives a new body, while the type is the one requested before the reset. A
    // leftover entry for that type would get this request dropped.
    TutorialManager::StartTutorial(Named("ship again", Type::ShipOrdersTutorial), Type::ShipOrdersTutorial);
    EXPECT_EQ(Queue(), std::vector<std::string>{"ship again"});
    // Two ends for two tutorials: the first lets "ship again" take over from "first", the second
    // leaves the engine empty for the main tutorial.
    TutorialManager::OnEndTutorial();
    TutorialManager::OnEndTutorial();

    // The first run is spared: it resumes after the reload.
    TutorialManager::StartTutorial(Named("main", Type::MainTutorial), Type::MainTutorial);
    TutorialManager::StartTutorial(Named("after", Type::NoType), Type::NoType);
    // The sparing is only put to the test if the main tutorial is the one running when the window
    // appears.
    ASSERT_EQ(journal->started.back(), "main");
    ui->ShowErroUI(UIManager::ErrorCode::Internet, std::nullopt, std::nullopt, std::nullopt,
                   UIManager::SyncType::Default);
    harness->Step();
    EXPECT_TRUE(TutorialManager::m_IsTutorial());
    EXPECT_EQ(NameOf(TutorialManager::TutorialCoroutine()), "main");
    // The queue is spared along with the running tutorial, so "after" still has its place behind
    // it.
    EXPECT_EQ(Queue(), std::vector<std::string>{"after"});
    EXPECT_TRUE(TutorialManager::IsControlsLocked());
}

}  // namespace
