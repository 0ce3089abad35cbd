/*
 * Drives the engine's frame loop by hand and checks the order of stages, pausing, the scaled and
 * real clocks, the runner's stopping rules and the refusal of nested frames. Watcher components, a
 * subscribed callback and a routine append to one log, which Take returns and empties, so a test
 * empties it just before the step it measures. The fixture gives each test its own harness with a
 * simulated clock; the system time source is tested without it, against the machine's clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SystemTimeSource.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "tests/engine/core/Watcher.h"
#include "tests/support/FrameHarness.h"

using engine::Application;
using engine::Time;
using testing::ElementsAre;

namespace {

class Frames : public testing::Test {
protected:
    // A quarter second is exact in binary, so summed steps compare without rounding: four make
    // 1.0.
    testsupport::FrameHarness frames{0.25};
    std::vector<std::string> log;
};

engine::Routine Mark(std::vector<std::string>* log) {
    co_await engine::NextFrame();
    log->push_back("routine");
    co_await engine::EndOfFrame();
    log->push_back("end of frame");
}

TEST_F(Frames, OneFrameRunsItsStagesInOrder) {
    auto* watcher = frames.scene().CreateObject("w")->AddComponent<Watcher>(&log, "w");
    auto input = Application::BeforeUpdate().Subscribe([&] { log.push_back("input"); });
    watcher->StartRoutine(Mark(&log));
    watcher->onUpdate = [&] {
        engine::MainThread::Post([&] { log.push_back("posted"); });
        // Asked for during Update, the destroy takes effect only after the posted callback has
        // run, and before the routine could log anything.
        engine::Object::Destroy(watcher);
    };
    Take(log);
    frames.Step();
    EXPECT_THAT(Take(log),
                ElementsAre("input", "w.Start", "w.Update", "posted", "w.OnDisable", "w.OnDestroy"))
        << "the destroy also stopped the watcher's routine";

    auto* other = frames.scene().CreateObject("o")->AddComponent<Watcher>(&log, "o");
    // This frame uses up Start, so the measured one shows only what recurs. The routine, started
    // between frames, then resumes between Update and LateUpdate.
    frames.Step();
    other->StartRoutine(Mark(&log));
    Take(log);
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("input", "o.Update", "routine", "o.LateUpdate", "end of frame"));
}

TEST_F(Frames, PauseRaisesOnApplicationPauseAndStopsFrames) {
    frames.scene().CreateObject("a")->AddComponent<Watcher>(&log, "a");
    frames.scene().CreateObject("b")->AddComponent<Watcher>(&log, "b");
    frames.Step();
    Take(log);
    frames.Pause();
    frames.Pause();  // already paused: nothing more
    EXPECT_THAT(Take(log), ElementsAre("a.Pause(true)", "b.Pause(true)"));
    EXPECT_FALSE(Application::RunFrame());
    frames.Resume();
    EXPECT_THAT(Take(log), ElementsAre("a.Pause(false)", "b.Pause(false)"));
    EXPECT_TRUE(Application::RunFrame());
}

TEST_F(Frames, RealtimeKeepsCountingWhilePausedAndScaledTimeDoesNot) {
    frames.Step(4);
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
    frames.Pause();
    frames.AdvanceRealtime(100.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 101.0);
    frames.Resume();
    frames.Step();
    // The 100 paused seconds stay in real time (101 + 0.25), while scaled time goes from 1.0 to
    // 1.25 as if no pause had happened.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 101.25);
    EXPECT_DOUBLE_EQ(Time::time(), 1.25);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.25);
    EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(Frames, TimeScaleScalesDeltaAndLongFramesAreCapped) {
    Time::SetTimeScale(2.0);
    frames.Step();
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.25);
    Time::SetTimeScale(0.0);
    frames.Step();
    // At scale 0 the frame adds nothing, so time stays at the 0.5 the doubled first frame gave.
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    Time::SetTimeScale(1.0);
    frames.AdvanceRealtime(10.0);  // a hitch
    frames.Step();
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
}

TEST_F(Frames, ClockReadsTheInstalledSource) {
    frames.SetUnixTime(1700000000.5);
    frames.SetLocalOffset(3 * 3600.0);
    EXPECT_DOUBLE_EQ(engine::Clock::UnixNow(), 1700000000.5);
    EXPECT_DOUBLE_EQ(engine::Clock::LocalOffsetSeconds(), 10800.0);
    frames.Step(2);
    EXPECT_DOUBLE_EQ(engine::Clock::UnixNow(), 1700000001.0) << "the wall clock moves with real time";
}

TEST(SystemTimeSource, FollowsTheMachineClockAndTimeZone) {
    engine::SystemTimeSource source;
    // std::time drops the fraction of the second, so the source can't read below it; the five
    // seconds allow for a slow machine.
    const double before = static_cast<double>(std::time(nullptr));
    EXPECT_GE(source.UnixSeconds(), before);
    EXPECT_LT(source.UnixSeconds(), before + 5.0);
    EXPECT_GE(source.SecondsSinceStart(), 0.0);

    const char* oldTz = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned. TZ belongs to the whole
    // process, so it is put back for later tests.
    const std::string saved = oldTz ? oldTz : "";
    // POSIX rule text needs no time-zone database: UTC-5, no daylight saving.
    setenv("TZ", "XST5", 1);
    tzset();
    EXPECT_DOUBLE_EQ(source.LocalOffsetSeconds(), -5 * 3600.0);
    if (oldTz) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(Frames, RunnerStopsOnQuitAndAfterTheFrameLimit) {
    Application::SetTargetFrameRate(0);  // uncapped: the test never sleeps
    auto* watcher = frames.scene().CreateObject("w")->AddComponent<Watcher>(&log, "w");
    EXPECT_EQ(Application::RunFor(3), 3);
    watcher->onUpdate = [] {
        // The first run ended at frame 3, so this one runs frames 4 and 5; the frame that asks to
        // quit still counts, giving 2.
        if (Time::frameCount() == 5)
            Application::Quit();
    };
    EXPECT_EQ(Application::RunFor(), 2);
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(Frames, FrameCannotRunInsideAFrame) {
    auto* watcher = frames.scene().CreateObject("w")->AddComponent<Watcher>(&log, "w");
    // Starts true, so the false expected below also proves that the update ran.
    bool nested = true;
    watcher->onUpdate = [&] { nested = Application::RunFrame(); };
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    frames.Step();
    engine::Log::SetSink({});
    EXPECT_FALSE(nested);
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
