/*
 * Checks the game clock: server synchronisation, the tick per second, the restart after a long
 * pause and the singleton across scenes. The harness drives frames and real time, so hours pass
 * without waiting. The synchronised time is static while the component belongs to a scene; the
 * tests therefore reset the static part and may end up with a different component than the one
 * they began with.
 */
#include "src/core/TimeManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "tests/support/FrameHarness.h"

using engine::JSONNode;

namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    // The harness is a member and so exists before this runs; the static reset comes before the
    // component is created, so the new clock starts unsynchronised.
    void SetUp() override {
        TimeManager::ResetStaticParams();
        auto* object = engine::GameObject::Create("TimeManager");
        clock = object->AddComponent<TimeManager>();
    }
    void TearDown() override {
        TimeManager::ResetStaticParams();
        // The pause test installs shared settings, which must not reach later tests.
        MainManager::settings.reset();
    }

    testsupport::FrameHarness harness;
    // The scene owns the component. The pause test points this at the new clock whenever a restart
    // reloads the scene.
    TimeManager* clock = nullptr;
};

TEST_F(TimeManagerTest, ClockReadsStartupSecondsUntilFirstSync) {
    harness.StepSeconds(3);
    EXPECT_NEAR(TimeManager::currentTime(), 3.0, 0.1);
    // Before the first sync the clock reads about 3, so nearly the whole timestamp is still left.
    EXPECT_GT(clock->GetLeftTime(1'700'000'000), 1'699'999'000);

    clock->SyncTime(JSONNode::Parse(R"({"start_ms": 1700000000000})"));
    EXPECT_DOUBLE_EQ(TimeManager::currentTime(), 1'700'000'000.0);
    harness.StepSeconds(2);
    EXPECT_NEAR(TimeManager::currentTime(), 1'700'000'002.0, 0.1);
    // A moment already past gives 0, not a negative rest.
    EXPECT_EQ(clock->GetLeftTime(1'600'000'000), 0.0);
}

// The rows build on each other, since the clock keeps its last accepted time. start_ms is divided
// by 1000: 1000000000000 becomes 1e9 seconds. Zero, negative, missing or unreadable values leave
// the clock alone.
TEST_F(TimeManagerTest, SyncAcceptsOnlyLaterPositiveServerTimes) {
    struct Case {
        const char* answer;
        double expected;
    };
    clock->SyncTime(JSONNode::Parse(R"({"start_ms": 1000000000000})"));
    const Case cases[] = {
        {R"({"start_ms": 0})", 1e9},
        {R"({"start_ms": -5})", 1e9},
        {R"({"start_ms": "abc"})", 1e9},
        {R"({"other": 1})", 1e9},
        {"null", 1e9},
        {R"({"start_ms": 999999995000})", 1e9},        // 5 s earlier: ignored
        {R"({"start_ms": "1000000005000"})", 1e9 + 5},  // a numeric text counts
        {R"({"start_ms": 1000000010000})", 1e9 + 10},
    };
    for (const auto& c : cases) {
        clock->SyncTime(JSONNode::Parse(c.answer));
        EXPECT_DOUBLE_EQ(TimeManager::currentTime(), c.expected) << c.answer;
    }
}

TEST_F(TimeManagerTest, TickFiresEverySecondOfRealTimeStartingOneSecondAfterCreation) {
    int ticks = 0;
    // Steps of 0.9, 0.2 and 2.0 seconds add up to 3.1, hence no tick, then one, then three.
    auto token = clock->UpdatePerSecondAction.Subscribe([&] { ++ticks; });
    harness.StepSeconds(0.9);
    EXPECT_EQ(ticks, 0);
    harness.StepSeconds(0.2);
    EXPECT_EQ(ticks, 1);
    engine::Time::SetTimeScale(0);  // game speed does not matter
    harness.StepSeconds(2.0);
    EXPECT_EQ(ticks, 3);
}

// One pause: the limit from the settings, its real length, whether the server time was known, and
// whether a restart is due.
struct PauseCase {
    int pauseLimit;
    double pausedSeconds;
    bool synced;
    bool restarts;
};

TEST_F(TimeManagerTest, LongPauseRestartsOnlyPastAPositiveLimitAfterTheFirstSync) {
    // The unsynced case comes first: the rule looks at the clock reading, which
    // is seconds since start-up only until real time passes 10000 s.
    const PauseCase cases[] = {
        {60, 9000, false, false}, {3600, 3600, true, false}, {3600, 3601, true, true},
        {0, 99999, true, false},  {-1, 99999, true, false},
    };
    // A restart without a scene switcher reloads the farm scene, which brings its own clock.
    int restarts = 0;
    engine::SceneManager::RegisterScene("MainScene", [&](engine::Scene&) {
        ++restarts;
        clock = engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    });
    MainManager::settings = std::make_shared<MainManager::Settings>();
    for (const auto& c : cases) {
        // Drops the sync of the previous row, so the unsynced case really runs without a server
        // time.
        TimeManager::ResetStaticParams();
        restarts = 0;
        // A pause length cannot be negative, so -1 means that the action did not fire.
        double unpaused = -1;
        MainManager::settings->pause_limit = c.pauseLimit;
        // Subscribed anew in each round, because a restart in the round before has replaced the
        // clock.
        auto token = clock->ApplicationUnpausedAction.Subscribe([&](double s) { unpaused = s; });
        if (c.synced) {
            clock->SyncTime(JSONNode::Parse(R"({"start_ms": 1700000000000})"));
        }
        harness.Pause();
        harness.AdvanceRealtime(c.pausedSeconds);
        harness.Resume();
        EXPECT_EQ(restarts, c.restarts ? 1 : 0) << c.pauseLimit << " " << c.pausedSeconds << " synced " << c.synced;
        if (c.restarts) {
            EXPECT_EQ(unpaused, -1) << "no unpaused action after a restart";
        } else {
            EXPECT_NEAR(unpaused, c.pausedSeconds, 0.1);
        }
    }
}

TEST_F(TimeManagerTest, SingletonFollowsTheActiveScene) {
    EXPECT_EQ(TimeManager::Singleton(), clock);
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {
        engine::GameObject::Create("OtherClock")->AddComponent<TimeManager>();
    });
    // Synced on the old clock: the reading has to carry over to the component of the next scene,
    // which gets no sync of its own.
    clock->SyncTime(JSONNode::Parse(R"({"start_ms": 1700000000000})"));
    const double before = TimeManager::currentTime();
    ASSERT_EQ(engine::SceneManager::LoadScene("Other"), engine::SceneResult::Ok);
    harness.Step();
    TimeManager* next = TimeManager::Singleton();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().name(), "OtherClock");
    EXPECT_NEAR(TimeManager::currentTime(), before, 0.5);
}

}  // namespace
