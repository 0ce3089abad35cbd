#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/core/MainManager.h"
#include "tests/support/FrameHarness.h"

namespace {

// Notes its LateUpdate in a shared log, so a test can tell whether an action
// ran before or after the end of a frame; can start a deferred call from its
// first Update.
class Host : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    int startFramesInUpdate = -1;

protected:
    void Update() override {
        if (startFramesInUpdate >= 0) {
            StartRoutine(MainManager::DelayedInvoke([this] { log->push_back("action"); }, startFramesInUpdate));
            startFramesInUpdate = -1;
        }
    }
    void LateUpdate() override {
        if (log) {
            log->push_back("late");
        }
    }
};

class DeferredCallTest : public ::testing::Test {
protected:
    testsupport::FrameHarness harness{0.25};
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::int64_t> ranAtFrame;

    std::function<void()> Record() {
        return [this] { ranAtFrame.push_back(harness.frame()); };
    }
};

TEST_F(DeferredCallTest, ZeroFramesRunsWhileTheRoutineStarts) {
    host->StartRoutine(MainManager::DelayedInvoke(Record(), 0));
    EXPECT_EQ(ranAtFrame.size(), 1u);
    harness.Step(3);
    EXPECT_EQ(ranAtFrame.size(), 1u);
}

TEST_F(DeferredCallTest, FramesFormRunsAtTheNthFrameEndAfterTheStart) {
    std::vector<std::string> log;
    host->log = &log;
    host->StartRoutine(MainManager::DelayedInvoke([&log] { log.push_back("action"); }, 5));
    // Started between frames: the first wait ends with the next frame.
    harness.Step(4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "action"), 0);
    harness.Step();
    // In the fifth frame, after LateUpdate: at the frame's end.
    const std::vector<std::string> expected = {"late", "late", "late", "late", "late", "action"};
    EXPECT_EQ(log, expected);
    harness.Step(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "action"), 1);
}

TEST_F(DeferredCallTest, FramesFormStartedInAFrameCountsThatFramesEnd) {
    std::vector<std::string> log;
    host->log = &log;
    host->startFramesInUpdate = 1;
    harness.Step();
    const std::vector<std::string> expected = {"late", "action"};
    EXPECT_EQ(log, expected);
}

TEST_F(DeferredCallTest, SecondsFormsWaitGameTimeAndFollowTheTimeScale) {
    host->StartRoutine(MainManager::DelayedInvoke(Record(), 1.0f));
    host->StartRoutine(MainManager::DelayedInvokeByTime(Record(), 1.0f));
    harness.Step(3);
    EXPECT_TRUE(ranAtFrame.empty());
    harness.Step();
    EXPECT_EQ(ranAtFrame.size(), 2u);

    ranAtFrame.clear();
    host->StartRoutine(MainManager::DelayedInvoke(Record(), 0.5f));
    engine::Time::SetTimeScale(0.0f);
    harness.Step(20);
    EXPECT_TRUE(ranAtFrame.empty());
    engine::Time::SetTimeScale(1.0f);
    harness.Step(2);
    EXPECT_EQ(ranAtFrame.size(), 1u);
}

TEST_F(DeferredCallTest, CallWhoseComponentIsGoneNeverRuns) {
    host->StartRoutine(MainManager::DelayedInvoke(Record(), 2));
    host->StartRoutine(MainManager::DelayedInvoke(Record(), 0.5f));
    harness.Step();
    engine::Object::Destroy(host);
    // Nothing starts on a destroyed component either (asked before the
    // end-of-frame flush frees it).
    EXPECT_FALSE(host->StartRoutine(MainManager::DelayedInvoke(Record(), 0)).IsValid());
    harness.Step(10);
    EXPECT_TRUE(ranAtFrame.empty());
}

TEST_F(DeferredCallTest, EmptyActionIsHarmless) {
    host->StartRoutine(MainManager::DelayedInvoke(std::function<void()>(), 1));
    host->StartRoutine(MainManager::DelayedInvoke(std::function<void()>(), 0.1f));
    harness.Step(3);
    SUCCEED();
}

}  // namespace
