/*
 * Checks coroutine routines against a simulated frame clock: when each wait resumes, in what order
 * routines wake, and what ends them early. Routines write the frame they resume on into a Resumed
 * or a string log, and the tests step a FrameHarness and compare. Starting a routine runs it at
 * once up to its first suspension, so whatever it does before that happens on the frame of the
 * start. FrameGuard objects inside the coroutines count freed frames, which tells a routine that
 * was destroyed from one merely left suspended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/CancellationSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "tests/support/FrameHarness.h"

using engine::FrameStage;
using engine::Routine;
using engine::Time;
using engine::Wait;
using testing::ElementsAre;

namespace {

// A frame of -1 means the routine has not resumed. Frame 0 is a real result: the wait ended before
// the first step without suspending.
struct Resumed {
    std::int64_t frame = -1;
    FrameStage stage = FrameStage::Idle;
    bool value = false;
};

// The factory is called inside the routine, so the wait is made on the frame the routine runs and
// not when the test table is built. It is taken by value and lives in the coroutine frame; out is
// a bare pointer and must outlive the routine.
Routine WaitOnce(std::function<Wait()> make, Resumed* out) {
    out->value = co_await make();
    out->frame = Time::frameCount();
    out->stage = engine::Application::CurrentStage();
}

// Starts a routine from inside Update of a chosen frame.
class Starter : public engine::Component {
public:
    std::int64_t atFrame = 1;
    std::function<void(Starter&)> start;

protected:
    void Update() override {
        // Without a start callback this does nothing, so tests also use the component as a plain
        // owner and call StartRoutine on it directly.
        if (Time::frameCount() == atFrame && start) {
            start(*this);
        }
    }
};

// Records its own destruction: shows a routine's frame was freed.
struct FrameGuard {
    int* destroyed;
    // Runs both when a coroutine finishes and when it is destroyed while suspended, so the counter
    // covers either way of ending. The counter must outlive the routine.
    ~FrameGuard() { ++*destroyed; }
};

class Routines : public testing::Test {
protected:
    // Frame times of 1/4 s: frame k begins at time k/4.
    testsupport::FrameHarness frames{0.25};
    // Initialised from the harness, so it has to stay declared after it.
    engine::GameObject* host = frames.scene().CreateObject("host");
};

struct WaitCase {
    const char* name;
    bool startInUpdate;  // else between frames, before frame 1
    std::function<Wait()> make;
    std::int64_t frame;
    FrameStage stage;
};

TEST(RoutineWaits, EveryWaitResumesOnItsFrameAndStage) {
    // Started between frames, a routine begins at frame 0 and time 0, so WaitForSeconds(1) is due
    // at 1.0, where frame 4 begins. Started in Update of frame 1, at time 0.25,
    // WaitForSeconds(0.5) is due at 0.75, which is frame 3. Rows expecting Idle or Update are
    // waits already satisfied, which go on without suspending; WaitForSeconds(0) is not one of
    // them and still resumes on the next frame.
    const std::vector<WaitCase> cases = {
        {"NextFrame", false, [] { return engine::NextFrame(); }, 1, FrameStage::Routines},
        {"NextFrame in Update", true, [] { return engine::NextFrame(); }, 2, FrameStage::Routines},
        {"WaitFrames(3)", false, [] { return engine::WaitFrames(3); }, 3, FrameStage::Routines},
        {"WaitFrames(2) in Update", true, [] { return engine::WaitFrames(2); }, 3, FrameStage::Routines},
        {"WaitFrames(0)", false, [] { return engine::WaitFrames(0); }, 0, FrameStage::Idle},
        {"WaitForSeconds(1)", false, [] { return engine::WaitForSeconds(1.0); }, 4, FrameStage::Routines},
        {"WaitForSeconds(0.5) in Update", true, [] { return engine::WaitForSeconds(0.5); }, 3,
         FrameStage::Routines},
        {"WaitForSeconds(0)", false, [] { return engine::WaitForSeconds(0.0); }, 1, FrameStage::Routines},
        {"WaitForSecondsRealtime(1)", false, [] { return engine::WaitForSecondsRealtime(1.0); }, 4,
         FrameStage::Routines},
        {"EndOfFrame", false, [] { return engine::EndOfFrame(); }, 1, FrameStage::EndOfFrame},
        {"EndOfFrame in Update", true, [] { return engine::EndOfFrame(); }, 1, FrameStage::EndOfFrame},
        {"WaitUntil(frame >= 3)", false,
         [] { return engine::WaitUntil([] { return Time::frameCount() >= 3; }); }, 3, FrameStage::Routines},
        {"WaitUntil(true)", false, [] { return engine::WaitUntil([] { return true; }); }, 0,
         FrameStage::Idle},
        {"WaitUntil(true) in Update", true, [] { return engine::WaitUntil([] { return true; }); }, 1,
         FrameStage::Update},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FrameHarness fresh(0.25);  // frame k begins at time k/4
        engine::GameObject* object = fresh.scene().CreateObject("host");
        Resumed resumed;
        if (c.startInUpdate) {
            auto* starter = object->AddComponent<Starter>();
            // The callback refers to the case and the result by reference; both are still alive
            // when Step below reaches frame 1 and calls it.
            starter->start = [&](Starter& self) { self.StartRoutine(WaitOnce(c.make, &resumed)); };
        } else {
            object->AddComponent<Starter>()->StartRoutine(WaitOnce(c.make, &resumed));
        }
        // Six frames go past the latest expected resume, frame 4, so a wait that ends late shows
        // up as a wrong frame number.
        fresh.Step(6);
        EXPECT_EQ(resumed.frame, c.frame);
        EXPECT_EQ(resumed.stage, c.stage);
        // True means the wait ran to its end; a cancelled one gives false.
        EXPECT_TRUE(resumed.value);
    }
}

TEST_F(Routines, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    Time::SetTimeScale(0.5);
    Resumed scaled, real;
    auto* starter = host->AddComponent<Starter>();
    starter->StartRoutine(WaitOnce([] { return engine::WaitForSeconds(1.0); }, &scaled));
    starter->StartRoutine(WaitOnce([] { return engine::WaitForSecondsRealtime(1.0); }, &real));
    frames.Step(10);
    // Each frame adds 0.25 s of real time but only 0.125 s of game time, so one second is reached
    // after 4 frames in the first and after 8 in the second.
    EXPECT_EQ(real.frame, 4);
    EXPECT_EQ(scaled.frame, 8);
}

TEST_F(Routines, PausedTimeCountsForRealtimeWaitsOnly) {
    Resumed scaled, real;
    auto* starter = host->AddComponent<Starter>();
    starter->StartRoutine(WaitOnce([] { return engine::WaitForSeconds(10.0); }, &scaled));
    starter->StartRoutine(WaitOnce([] { return engine::WaitForSecondsRealtime(10.0); }, &real));
    frames.Step();
    frames.Pause();
    frames.AdvanceRealtime(60.0);
    // The frame count stays at 1 through these steps, although 60 s of real time have gone by.
    frames.Step(3);  // no frames while paused
    EXPECT_EQ(Time::frameCount(), 1);
    frames.Resume();
    frames.Step();
    // The 60 s cover the 10 s realtime wait, but it can resume only when a frame runs again, which
    // is frame 2. Game time is then 2 * 0.25 = 0.5, far from the 10 s the scaled wait needs.
    EXPECT_EQ(real.frame, 2);
    EXPECT_EQ(scaled.frame, -1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5) << "the pause added nothing to game time";
}

TEST_F(Routines, CancelledRealtimeWaitResumesWithFalse) {
    engine::CancellationSource cancel;
    Resumed waiting, already;
    auto* starter = host->AddComponent<Starter>();
    starter->StartRoutine(
        WaitOnce([&] { return engine::WaitForSecondsRealtime(100.0, cancel.Token()); }, &waiting));
    frames.Step(2);
    EXPECT_EQ(waiting.frame, -1);
    cancel.Cancel();
    frames.Step();
    // Cancelling between frames does not resume the routine inside Cancel; it continues on the
    // next frame, long before its 100 s are up.
    EXPECT_EQ(waiting.frame, 3);
    EXPECT_FALSE(waiting.value);

    starter->StartRoutine(
        WaitOnce([&] { return engine::WaitForSecondsRealtime(1.0, cancel.Token()); }, &already));
    EXPECT_EQ(already.frame, 3) << "an already cancelled token does not suspend";
    EXPECT_FALSE(already.value);
}

Routine Child(std::vector<std::string>* log, int* freed) {
    // Held as a local so that its destructor runs when the coroutine's frame goes, even if the
    // last line is never reached.
    FrameGuard guard{freed};
    log->push_back("child begins " + std::to_string(Time::frameCount()));
    co_await engine::WaitFrames(2);
    log->push_back("child ends " + std::to_string(Time::frameCount()));
}

Routine Parent(std::vector<std::string>* log, int* freed) {
    log->push_back("parent begins");
    // The child is started by the co_await and belongs to the parent; no handle to it exists
    // outside.
    co_await Child(log, freed);
    log->push_back("parent continues " + std::to_string(Time::frameCount()));
    co_await engine::NextFrame();
    log->push_back("parent ends " + std::to_string(Time::frameCount()));
}

TEST_F(Routines, AwaitedRoutineRunsInlineAndItsParentContinuesWhenItEnds) {
    std::vector<std::string> log;
    int freed = 0;
    auto* starter = host->AddComponent<Starter>();
    const auto handle = starter->StartRoutine(Parent(&log, &freed));
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins 0"));
    // The child waits two frames from frame 0 and ends in frame 2. The parent goes on within that
    // same frame, then its own NextFrame takes it to frame 3.
    frames.Step(4);
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins 0", "child ends 2", "parent continues 2",
                                 "parent ends 3"));
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(handle));
}

TEST_F(Routines, StoppingAParentFreesTheRoutineItAwaits) {
    std::vector<std::string> log;
    int freed = 0;
    auto* starter = host->AddComponent<Starter>();
    const auto handle = starter->StartRoutine(Parent(&log, &freed));
    frames.Step();
    // After one step the child still waits for frame 2 and the parent waits for the child. The
    // handle names only the parent, yet the child's guard must run within this call.
    starter->StopRoutine(handle);
    EXPECT_EQ(freed, 1);
    frames.Step(4);
    EXPECT_THAT(log, ElementsAre("parent begins", "child begins 0"));
}

// Never ends by itself, so its guard runs only when something stops it. It suspends before the
// first increment, so the count equals the number of frames it was resumed on.
Routine Counter(int* count, int* freed) {
    FrameGuard guard{freed};
    for (;;) {
        co_await engine::NextFrame();
        ++*count;
    }
}

TEST_F(Routines, RoutinesDieWithTheirComponentAndOthersCarryOn) {
    int doomedCount = 0, keptCount = 0, freed = 0;
    auto* doomed = host->AddComponent<Starter>();
    auto* kept = host->AddComponent<Starter>();
    doomed->StartRoutine(Counter(&doomedCount, &freed));
    kept->StartRoutine(Counter(&keptCount, &freed));
    engine::GameObject* child = host->CreateChild("child");
    int childCount = 0;
    child->AddComponent<Starter>()->StartRoutine(Counter(&childCount, &freed));
    frames.Step(2);
    engine::Object::Destroy(doomed);
    EXPECT_EQ(freed, 1) << "the frame is freed at the Destroy call, not left suspended";
    frames.Step(2);
    // The doomed counter saw frames 1 and 2 only, while the kept one also saw 3 and 4.
    EXPECT_EQ(doomedCount, 2);
    EXPECT_EQ(keptCount, 4);

    engine::Object::Destroy(host);
    // One frame was freed with the doomed component; the kept counter and the child's make three.
    EXPECT_EQ(freed, 3) << "destroying an object stops the routines of its whole subtree";
    frames.Step();
    EXPECT_EQ(childCount, 4);
}

// Deactivation stops what the owner still runs, however its other routines
// ended before (one by itself, one by its handle), and nothing of another
// component's; a routine the owner starts once active again is stopped by
// the next deactivation.
TEST_F(Routines, DeactivationStopsWhatTheOwnerStillRunsWhateverEndedBefore) {
    int freed = 0, runningCount = 0, stoppedCount = 0, laterCount = 0, otherCount = 0;
    engine::GameObject* ownerObject = host->CreateChild("owner");
    auto* owner = ownerObject->AddComponent<Starter>();
    auto* other = host->AddComponent<Starter>();
    Resumed finished;
    owner->StartRoutine(WaitOnce([] { return engine::NextFrame(); }, &finished));
    const engine::RoutineHandle stopped = owner->StartRoutine(Counter(&stoppedCount, &freed));
    owner->StartRoutine(Counter(&runningCount, &freed));
    other->StartRoutine(Counter(&otherCount, &freed));
    // The NextFrame routine ends in frame 1, and each of the three counters reaches 2.
    frames.Step(2);
    owner->StopRoutine(stopped);
    EXPECT_EQ(freed, 1);
    ASSERT_GE(finished.frame, 0) << "the one-frame routine ended by itself";

    ownerObject->SetActive(false);
    EXPECT_EQ(freed, 2) << "only the routine still running is stopped";
    ownerObject->SetActive(true);
    owner->StartRoutine(Counter(&laterCount, &freed));
    // No frame is stepped between this start and the deactivation, so laterCount stays 0. The
    // routine had already run to its first wait and built its guard, which is why freed still goes
    // up.
    ownerObject->SetActive(false);
    EXPECT_EQ(freed, 3) << "the routine started once active again is its owner's too";
    ownerObject->SetActive(true);
    frames.Step(2);
    EXPECT_EQ(runningCount, 2);
    EXPECT_EQ(stoppedCount, 2);
    EXPECT_EQ(laterCount, 0);
    EXPECT_EQ(otherCount, 4) << "another component's routines carry on";
}

TEST_F(Routines, StopFromInsideTheRoutineTakesEffectAtItsNextSuspension) {
    int count = 0, freed = 0;
    auto* starter = host->AddComponent<Starter>();
    struct SelfStopping {
        static Routine Run(Starter* self, int* count) {
            for (;;) {
                ++*count;
                if (*count == 2) {
                    // The running coroutine cannot be destroyed in the middle of its own code, so
                    // it carries on to the co_await below and is not resumed from there. The
                    // owner's other routines are freed.
                    self->StopAllRoutines();
                }
                co_await engine::NextFrame();
            }
        }
    };
    starter->StartRoutine(SelfStopping::Run(starter, &count));
    starter->StartRoutine(Counter(&count, &freed));
    // Both routines share count. The start makes it 1; in frame 1 the first routine makes it 2 and
    // stops everything before the second gets its turn, so it stays 2. The single freed guard is
    // the Counter's, as the self-stopping routine has none.
    frames.Step(3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0u);
}

TEST_F(Routines, WaitForRoutineResumesOnceTheOtherHasFinished) {
    int count = 0, freed = 0;
    auto* starter = host->AddComponent<Starter>();
    const auto counter = starter->StartRoutine(Counter(&count, &freed));
    Resumed resumed;
    starter->StartRoutine(WaitOnce([counter] { return engine::WaitForRoutine(counter); }, &resumed));
    frames.Step(2);
    // The counter loops forever, so being stopped is what finishes it for the waiter. The stop
    // comes after frame 2, and the waiter resumes on frame 3.
    starter->StopRoutine(counter);
    frames.Step();
    EXPECT_EQ(resumed.frame, 3);
}

TEST_F(Routines, GlobalRoutineRunsWithoutAComponentUntilStopped) {
    int count = 0, freed = 0;
    // Started on the scheduler itself, the routine has no owning component, so destroying the host
    // leaves it running.
    const auto handle = engine::RoutineScheduler::Start(Counter(&count, &freed));
    engine::Object::Destroy(host);
    frames.Step(3);
    EXPECT_EQ(count, 3);
    engine::RoutineScheduler::Stop(handle);
    engine::RoutineScheduler::Stop(handle);  // a second stop is harmless
    frames.Step();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(freed, 1);
}

TEST_F(Routines, ExceptionStopsTheRoutineAndIsLogged) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    struct Throwing {
        static Routine Inner() {
            co_await engine::NextFrame();
            // Thrown after a suspension, so the exception arises while the scheduler resumes the
            // routine, not inside StartRoutine. It must also end the outer routine at its
            // co_await, and both together give one error line.
            throw std::runtime_error("broken data");
        }
        static Routine Outer(bool* continued) {
            co_await Inner();
            *continued = true;
        }
    };
    bool continued = false;
    host->AddComponent<Starter>()->StartRoutine(Throwing::Outer(&continued));
    frames.Step(2);
    // The sink refers to a local vector, so it is replaced before the ASSERT below, which could
    // leave the test early.
    engine::Log::SetSink({});
    EXPECT_FALSE(continued);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken data"), std::string::npos);
}

// Name and factory are taken by value because the coroutine frame outlives the call and its
// temporaries; the log is shared by pointer and must outlive the routine.
Routine Logged(std::string name, std::function<Wait()> make, std::vector<std::string>* log) {
    co_await make();
    log->push_back(name + "@" + std::to_string(Time::frameCount()));
}

struct WakeOrderCase {
    const char* name;
    std::vector<std::pair<std::string, std::function<Wait()>>> routines;  // in start order
    std::vector<std::string> resumed;                                      // "name@frame", in resume order
};

// Routines waking in one frame resume in the order they were started, whatever
// they wait for and whenever their time came; frames keep their own order.
TEST(RoutineWaits, RoutinesWakingInOneFrameResumeInStartOrder) {
    // Gives a factory and not a finished wait, so the time counts from the moment the routine
    // calls it. The duration is captured by value, since the outer call has returned by then.
    const auto seconds = [](double s) { return [s] { return engine::WaitForSeconds(s); }; };
    // A time between two frames takes effect on the later one: 0.26, 0.3, 0.45 and 0.5 all lie
    // after frame 1 at 0.25 and no later than frame 2 at 0.5, so they wake together on frame 2.
    // Due times that run against the start order tell a resume by start order from one by due
    // time, and the mixed rows do the same across the kinds of wait.
    const std::vector<WakeOrderCase> cases = {
        {"the same due time", {{"a", seconds(0.5)}, {"b", seconds(0.5)}, {"c", seconds(0.5)}}, {"a@2", "b@2", "c@2"}},
        {"an earlier due time started later",
         {{"a", seconds(0.45)}, {"b", seconds(0.3)}, {"c", seconds(0.26)}},
         {"a@2", "b@2", "c@2"}},
        {"different times in their own frames",
         {{"a", seconds(1.0)}, {"b", seconds(0.25)}, {"c", seconds(0.5)}, {"d", seconds(0.5)}},
         {"b@1", "c@2", "d@2", "a@4"}},
        {"timed and checked waits of one frame",
         {{"a", [] { return engine::WaitUntil([] { return Time::frameCount() >= 2; }); }},
          {"b", seconds(0.5)},
          {"c", [] { return engine::WaitFrames(2); }},
          {"d", [] { return engine::WaitForSecondsRealtime(0.5); }},
          {"e", seconds(0.4)}},
         {"a@2", "b@2", "c@2", "d@2", "e@2"}},
        {"every kind of wait interleaved, the times due in reverse",
         {{"a", seconds(0.5)},
          {"b", [] { return engine::WaitFrames(2); }},
          {"c", seconds(0.3)},
          {"d", [] { return engine::WaitUntil([] { return Time::frameCount() >= 2; }); }},
          {"e", [] { return engine::WaitFrames(2); }},
          {"f", seconds(0.26)}},
         {"a@2", "b@2", "c@2", "d@2", "e@2", "f@2"}},
        {"timed and checked waits, none on frames",
         {{"a", [] { return engine::WaitUntil([] { return Time::frameCount() >= 2; }); }},
          {"b", seconds(0.5)},
          {"c", [] { return engine::WaitUntil([] { return Time::frameCount() >= 2; }); }},
          {"d", seconds(0.3)}},
         {"a@2", "b@2", "c@2", "d@2"}},
        {"frames and seconds",
         {{"a", [] { return engine::WaitFrames(3); }},
          {"b", seconds(0.75)},
          {"c", [] { return engine::NextFrame(); }},
          {"d", seconds(0.0)}},
         {"c@1", "d@1", "a@3", "b@3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FrameHarness fresh(0.25);  // frame k begins at time k/4
        auto* starter = fresh.scene().CreateObject("host")->AddComponent<Starter>();
        std::vector<std::string> log;
        for (const auto& [name, make] : c.routines) {
            starter->StartRoutine(Logged(name, make, &log));
        }
        fresh.Step(6);
        // The whole log is compared, so a missing, repeated or swapped resume fails the case.
        EXPECT_EQ(log, c.resumed);
    }
}

// A routine resumed at a frame and waiting again, and one stopped while it
// waited, leave the others' order and frames as they were.
TEST_F(Routines, RewaitingAndStoppedRoutinesKeepTheOthersOrder) {
    std::vector<std::string> log;
    auto* starter = host->AddComponent<Starter>();
    struct Twice {
        static Routine Run(std::vector<std::string>* log) {
            co_await engine::WaitForSeconds(0.25);
            log->push_back("twice@" + std::to_string(Time::frameCount()));
            // This wait is recorded during frame 1, after the one of "late", and both are due at
            // 0.5. The routine is still logged first on frame 2, because its place comes from when
            // it was started, not from when it last began to wait.
            co_await engine::WaitForSeconds(0.25);
            log->push_back("twice@" + std::to_string(Time::frameCount()));
        }
    };
    starter->StartRoutine(Twice::Run(&log));
    const auto stopped = starter->StartRoutine(Logged("stopped", [] { return engine::WaitForSeconds(0.5); }, &log));
    starter->StartRoutine(Logged("late", [] { return engine::WaitForSeconds(0.5); }, &log));
    frames.Step();
    // Stopped after frame 1, before its wait is due on frame 2, so it must log nothing.
    starter->StopRoutine(stopped);
    frames.Step(4);
    EXPECT_THAT(log, ElementsAre("twice@1", "twice@2", "late@2"));
}

// Many routines stopped while waiting leave their queue entries behind until
// a later wait sweeps them away: the wait being recorded at that moment, and
// those of routines still waiting, end as they would have.
TEST_F(Routines, WaitsRecordedWhileStoppedOnesAreSweptStillEnd) {
    std::vector<std::string> log;
    auto* starter = host->AddComponent<Starter>();
    // Recorded before the 200 others and still pending while they are stopped, so it shows that
    // older live waits survive.
    starter->StartRoutine(Logged("kept", [] { return engine::WaitForSeconds(1.0); }, &log));
    std::vector<engine::RoutineHandle> stopped;
    for (int i = 0; i < 200; ++i) {
        stopped.push_back(starter->StartRoutine(Logged("stopped", [] { return engine::WaitForSeconds(10.0); }, &log)));
    }
    for (const auto& handle : stopped) {
        starter->StopRoutine(handle);
    }
    // No frame is stepped between the stops and these two starts, so the new waits are recorded
    // right after 200 others were abandoned.
    starter->StartRoutine(Logged("seconds", [] { return engine::WaitForSeconds(0.5); }, &log));
    starter->StartRoutine(Logged("frames", [] { return engine::WaitFrames(3); }, &log));
    // Six frames reach 1.5 s, enough for the waits of 0.5 s, 3 frames and 1 s, which end on frames
    // 2, 3 and 4.
    frames.Step(6);
    EXPECT_THAT(log, ElementsAre("seconds@2", "frames@3", "kept@4"));
}

}  // namespace
