/*
 * Small coroutines returning a Task are awaited, followed through Then, left behind by their
 * awaiter and cancelled, while the fixture steps the clock 0.25 s a frame. Timed waits move on
 * only as frames are stepped, so a test starts its task, steps a counted number of frames and then
 * reads IsDone and Result. Routines belong to the fixture's host component and stop with it; a
 * task does not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/CancellationSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/TaskSource.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "tests/support/FrameHarness.h"

using engine::Routine;
using engine::Task;
using engine::Time;
using testing::ElementsAre;

namespace {

Task<int> AnswerAfter(double seconds, int value) {
    co_await engine::WaitForSecondsRealtime(seconds);
    co_return value;
}

Task<int> AnswerNow(int value) {
    co_return value;
}

// Only the first await takes time: 0.5 s is two frames of 0.25 s. The second task is finished when
// awaited and costs no frame, so 2 + 3 = 5 is there in frame 2.
Task<int> Sum() {
    const int a = co_await AnswerAfter(0.5, 2);
    const int b = co_await AnswerNow(3);
    co_return a + b;
}

// The line is written before the task completes, so it stands ahead of anything its awaiter writes
// in the same frame.
Task<> Delay(double seconds, std::vector<std::string>* log) {
    co_await engine::WaitForSecondsRealtime(seconds);
    log->push_back("delay done " + std::to_string(Time::frameCount()));
}

class Host : public engine::Component {};

class Tasks : public testing::Test {
protected:
    testsupport::FrameHarness frames{0.25};
    Host* host = frames.scene().CreateObject("host")->AddComponent<Host>();
};

TEST_F(Tasks, ThenDeliversTheResultOnceItIsThere) {
    std::vector<int> got;
    AnswerNow(7).Then([&](int v) { got.push_back(v); });
    EXPECT_THAT(got, ElementsAre(7)) << "a finished task calls back at once";

    Task<int> later = Sum();
    later.Then([&](int v) { got.push_back(v); });
    EXPECT_FALSE(later.IsDone());
    frames.Step(1);
    EXPECT_FALSE(later.IsDone());
    frames.Step(1);
    ASSERT_TRUE(later.IsDone());
    EXPECT_EQ(*later.Result(), 5);
    EXPECT_THAT(got, ElementsAre(7, 5));
}

TEST_F(Tasks, RoutineAwaitingATaskResumesWhenItCompletes) {
    struct Awaiting {
        // The list comes in as a parameter because a coroutine keeps its parameters in its own
        // frame, whereas a lambda's captures go with the lambda.
        static Routine Run(std::vector<std::string>* log) {
            log->push_back("begin");
            const int v = co_await AnswerAfter(0.5, 42);
            log->push_back("got " + std::to_string(v) + " in frame " + std::to_string(Time::frameCount()));
            co_await Delay(0.25, log);
            log->push_back("after delay " + std::to_string(Time::frameCount()));
        }
    };
    std::vector<std::string> log;
    host->StartRoutine(Awaiting::Run(&log));
    frames.Step(4);
    // The 0.5 s wait ends in frame 2 and the 0.25 s one started there ends in frame 3. The routine
    // goes on in the very frame its task completes.
    EXPECT_THAT(log, ElementsAre("begin", "got 42 in frame 2", "delay done 3", "after delay 3"));
}

TEST_F(Tasks, TaskKeepsRunningWhenTheAwaitingRoutineIsStopped) {
    struct Awaiting {
        static Routine Run(bool* resumed, Task<int> task) {
            co_await task;
            *resumed = true;
        }
    };
    bool resumed = false;
    Task<int> task = AnswerAfter(0.5, 1);
    host->StartRoutine(Awaiting::Run(&resumed, task));
    engine::Object::Destroy(host);
    // The task is due in the second frame; the third gives a wrongly kept routine time to show
    // itself.
    frames.Step(3);
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(resumed);
}

TEST_F(Tasks, SourceBridgesCallbacksAndIgnoresASecondResult) {
    engine::TaskSource<std::string> source;
    struct Awaiting {
        static Routine Run(std::string* out, Task<std::string> task) { *out = co_await task; }
    };
    std::string out;
    host->StartRoutine(Awaiting::Run(&out, source.GetTask()));
    EXPECT_TRUE(source.SetResult("answer"));
    EXPECT_EQ(out, "answer") << "the awaiting routine resumes inside SetResult";
    EXPECT_FALSE(source.SetResult("late"));
    EXPECT_EQ(*source.GetTask().Result(), "answer");

    engine::TaskSource<> done;
    int calls = 0;
    done.GetTask().Then([&] { ++calls; });
    done.SetResult();
    done.SetResult();
    EXPECT_EQ(calls, 1);
}

TEST_F(Tasks, CancelledTaskEndsEarly) {
    struct Cancellable {
        static Task<bool> Run(engine::CancellationToken token) {
            // The wait yields false when the token is cancelled. Running out its 60 s would take
            // 240 frames, so an end after two can only come from Cancel.
            const bool elapsed = co_await engine::WaitForSecondsRealtime(60.0, token);
            co_return elapsed;
        }
    };
    engine::CancellationSource cancel;
    Task<bool> task = Cancellable::Run(cancel.Token());
    frames.Step();
    cancel.Cancel();
    frames.Step();
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(*task.Result());
}

}  // namespace
