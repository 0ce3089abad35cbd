// Components waiting for a moment of the clock off the update list, woken
// before the update stage of the frame that reaches it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/support/FrameHarness.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// Logs its label on every Update. Told to sleep, it waits for its time and,
// woken, logs and sleeps for good when `once`.
class Sleeper : public engine::Component {
public:
    Sleeper(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
    void SleepUntil(double due) { engine::DueTimeQueue::WakeAt(this, due); }
    bool once = false;

protected:
    void Update() override {
        log_->push_back(label_);
        if (once) {
            SleepUntil(std::numeric_limits<double>::infinity());
        }
    }

private:
    std::vector<std::string>* log_;
    std::string label_;
};

// Turns ready in the first frame whose clock reached `due`, the way a map
// object's timer does: either by looking at the clock every frame, or by
// waiting off the update list and looking once woken.
class Timer : public engine::Component {
public:
    Timer(double due, bool waits) : due_(due), waits_(waits) {}
    std::int64_t readyFrame = 0;

protected:
    void Update() override {
        if (readyFrame == 0 && engine::DueTimeQueue::Now() >= due_) {
            readyFrame = engine::Time::frameCount();
        }
        if (waits_ && readyFrame == 0) {
            engine::DueTimeQueue::WakeAt(this, due_ - engine::DueTimeQueue::kEarly);
        }
    }

private:
    double due_;
    bool waits_;
};

// The frame harness's frames are 1/32 s long: frame k runs at real time k/32.
class DueTimeQueueTest : public testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* object = frames.scene().CreateObject("sleepers");
        for (const char* label : {"a", "b", "c"}) {
            s[label] = object->AddComponent<Sleeper>(&log, label);
        }
        frames.Step();
        log.clear();
    }
    // Runs frames for `seconds`; the labels updated in each frame that
    // updated any, by the frame's real time counted from `base`.
    std::map<double, std::vector<std::string>> RunFor(double base, double seconds) {
        std::map<double, std::vector<std::string>> updated;
        while (engine::Time::realtimeSinceStartup() < base + seconds) {
            frames.Step();
            if (!log.empty()) {
                updated[engine::Time::realtimeSinceStartup() - base] = std::exchange(log, {});
            }
        }
        return updated;
    }

    testsupport::FrameHarness frames;
    std::vector<std::string> log;
    std::map<std::string, Sleeper*> s;
};

TEST_F(DueTimeQueueTest, WaitersWakeInTheFrameTheirTimeCameAndUpdateInTheOrderAdded) {
    using Updates = std::map<double, std::vector<std::string>>;
    struct Row {
        const char* what;
        std::vector<std::pair<const char*, double>> asks;  // in this order, before the frames
        Updates updated;                                   // frames of the next 2 s
    };
    constexpr double kNext = 1.0 / 32;
    const std::vector<Row> rows = {
        {"on a frame's time exactly", {{"a", 0.5}}, {{0.5, {"a"}}}},
        {"between two frames: the later one", {{"a", 0.51}}, {{0.53125, {"a"}}}},
        {"a time already past: the next frame", {{"a", -3}}, {{kNext, {"a"}}}},
        {"several on one frame update in the order added, whatever the order asked",
         {{"c", 1}, {"a", 1}, {"b", 1}},
         {{1, {"a", "b", "c"}}}},
        {"each at its own time", {{"c", 0.25}, {"a", 1.5}, {"b", 1}}, {{0.25, {"c"}}, {1, {"b"}}, {1.5, {"a"}}}},
        {"asking again replaces the entry, later", {{"a", 0.5}, {"a", 1.25}}, {{1.25, {"a"}}}},
        {"asking again replaces the entry, sooner", {{"a", 1.25}, {"a", 0.5}}, {{0.5, {"a"}}}},
        {"never", {{"b", std::numeric_limits<double>::infinity()}}, {}},
        {"an impossible time is now", {{"b", std::numeric_limits<double>::quiet_NaN()}}, {{kNext, {"b"}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Everyone asleep for good but those the row wakes; times from now.
        const double base = engine::Time::realtimeSinceStartup();
        for (auto& [label, sleeper] : s) {
            sleeper->once = true;
            sleeper->SleepUntil(std::numeric_limits<double>::infinity());
        }
        for (const auto& [label, due] : row.asks) {
            s[label]->SleepUntil(base + due);
        }
        log.clear();
        EXPECT_THAT(RunFor(base, 2), ElementsAreArray(row.updated));
    }
}

TEST_F(DueTimeQueueTest, AClockThatJumpedWakesEverythingDueInOneFrame) {
    struct Row {
        const char* what;
        void (*jump)(testsupport::FrameHarness&);
    };
    const std::vector<Row> rows = {
        {"real time moved between two frames", [](testsupport::FrameHarness& f) { f.AdvanceRealtime(10); }},
        {"paused meanwhile",
         [](testsupport::FrameHarness& f) {
             f.Pause();
             f.AdvanceRealtime(10);
             f.Resume();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const double now = engine::Time::realtimeSinceStartup();
        s["a"]->SleepUntil(now + 7);
        s["b"]->SleepUntil(now + 3);
        s["c"]->SleepUntil(now + 30);
        frames.Step();
        EXPECT_THAT(log, IsEmpty());
        row.jump(frames);
        frames.Step();
        EXPECT_THAT(std::exchange(log, {}), ElementsAre("a", "b"));
        EXPECT_TRUE(engine::DueTimeQueue::IsWaiting(s["c"]));
        // Woken ones are back on the list for good.
        frames.Step();
        EXPECT_THAT(std::exchange(log, {}), ElementsAre("a", "b"));
        s["a"]->SleepUntil(std::numeric_limits<double>::infinity());
        s["b"]->SleepUntil(std::numeric_limits<double>::infinity());
    }
}

double g_offset = 0;
double ShiftedClock() { return g_offset + engine::Time::realtimeSinceStartup(); }

TEST_F(DueTimeQueueTest, DueTimesAreReadOnTheInstalledClockEvenWhenItIsReBased) {
    g_offset = 1000;
    engine::DueTimeQueue::SetClock(&ShiftedClock);
    const double now = engine::DueTimeQueue::Now();
    EXPECT_EQ(now, 1000 + engine::Time::realtimeSinceStartup());
    s["a"]->SleepUntil(now + 60);
    s["b"]->SleepUntil(now + 120);
    s["c"]->SleepUntil(now + 0.5);
    frames.Step();
    EXPECT_THAT(std::exchange(log, {}), IsEmpty());
    // The game's clock learns it was a minute behind.
    g_offset += 60;
    frames.Step();
    EXPECT_THAT(std::exchange(log, {}), ElementsAre("a", "c"));
    engine::DueTimeQueue::SetClock(nullptr);
    EXPECT_EQ(engine::DueTimeQueue::Now(), engine::Time::realtimeSinceStartup());
}

TEST_F(DueTimeQueueTest, DestroyingOrSwitchingOffAWaiterDropsItsEntry) {
    struct Row {
        const char* what;
        void (*off)(Sleeper&);
        void (*on)(Sleeper&);  // null: gone for good
    };
    const std::vector<Row> rows = {
        {"destroyed", [](Sleeper& b) { engine::Object::Destroy(&b); }, nullptr},
        {"disabled", [](Sleeper& b) { b.SetEnabled(false); }, [](Sleeper& b) { b.SetEnabled(true); }},
        {"its object switched off",
         [](Sleeper& b) { b.gameObject().SetActive(false); },
         [](Sleeper& b) { b.gameObject().SetActive(true); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::GameObject* object = frames.scene().CreateObject("b's own");
        Sleeper* b = object->AddComponent<Sleeper>(&log, "x");
        frames.Step();
        log.clear();
        const std::size_t before = engine::DueTimeQueue::Size();
        b->SleepUntil(engine::Time::realtimeSinceStartup() + 1);
        EXPECT_TRUE(engine::DueTimeQueue::IsWaiting(b));
        row.off(*b);
        EXPECT_EQ(engine::DueTimeQueue::Size(), before);
        EXPECT_FALSE(engine::DueTimeQueue::IsWaiting(b));
        frames.StepSeconds(2);
        EXPECT_THAT(log, testing::Each(testing::Ne("x")));
        log.clear();
        if (row.on != nullptr) {
            // Back on, it looks at the clock itself at once.
            row.on(*b);
            frames.Step();
            EXPECT_THAT(log, testing::Contains("x"));
            engine::Object::Destroy(object);
        } else {
            engine::Object::Destroy(object);
        }
        frames.Step();
        log.clear();
    }
}

TEST_F(DueTimeQueueTest, AWaitingTimerTurnsReadyInTheSameFrameAsOneLookingEveryFrame) {
    const double frame = testsupport::FrameHarness::kDefaultFrameSeconds;
    const double start = engine::Time::realtimeSinceStartup();
    const std::vector<double> dues = {0,        frame / 3, frame,     2 * frame,      2 * frame + 1e-9,
                                      0.5,      0.5 - 1e-9, 1.0 / 3,  1.0 + frame / 2, 3.0};
    engine::GameObject* object = frames.scene().CreateObject("timers");
    std::vector<std::pair<Timer*, Timer*>> pairs;
    for (const double due : dues) {
        pairs.emplace_back(object->AddComponent<Timer>(start + due, false), object->AddComponent<Timer>(start + due, true));
    }
    frames.StepSeconds(4);
    for (std::size_t i = 0; i < dues.size(); ++i) {
        SCOPED_TRACE(dues[i]);
        EXPECT_NE(pairs[i].first->readyFrame, 0);
        EXPECT_EQ(pairs[i].second->readyFrame, pairs[i].first->readyFrame);
    }
    EXPECT_EQ(engine::DueTimeQueue::Size(), 0u);
}

}  // namespace
