/*
 * Drives a frame-rate meter with frames of a fixed length and checks when a measuring window
 * closes, what it reads and how closed windows average. The harness supplies the frames, and the
 * tests read the meter's counters after a chosen number of them.
 */
#include "src/core/FPSCounterMain.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/FrameHarness.h"

namespace {

class FPSCounterMainTest : public ::testing::Test {
protected:
    // Steps frames until one more window has closed.
    void StepWindow() {
        // The 1000-frame cap ends the loop even if no window closes, so a stuck meter fails the
        // later checks instead of hanging the run.
        const int closed = meter->avgCount();
        for (int i = 0; i < 1000 && meter->avgCount() == closed; ++i) {
            harness.Step();
        }
    }

    testsupport::FrameHarness harness;  // 1/32 s frames
    FPSCounterMain* meter = engine::GameObject::Create("Meter")->AddComponent<FPSCounterMain>();
};

TEST_F(FPSCounterMainTest, WindowReachingExactlyAQuarterSecondStaysOpenUntilTheNextFrame) {
    EXPECT_FALSE(meter->isStarted());
    EXPECT_EQ(meter->currentFps, 0.0f);
    harness.Step(8);  // 8 / 32 = 0.25 s exactly
    EXPECT_TRUE(meter->isStarted());
    EXPECT_EQ(meter->avgCount(), 0);
    EXPECT_EQ(meter->frameCount(), 8);
    harness.Step();
    EXPECT_EQ(meter->avgCount(), 1);
    EXPECT_FLOAT_EQ(meter->currentFps, 32.0f);  // 9 frames in 0.28125 s
    EXPECT_EQ(meter->frameCount(), 0);
    EXPECT_EQ(meter->totalFrameCount(), 9);
}

TEST_F(FPSCounterMainTest, MeanOfWindowsSixtyThirtyThirtyIsForty) {
    harness.SetFrameSeconds(1.0 / 60.0);
    StepWindow();
    EXPECT_NEAR(meter->currentFps, 60.0f, 0.05f);
    harness.SetFrameSeconds(1.0 / 30.0);
    StepWindow();
    StepWindow();
    EXPECT_NEAR(meter->currentFps, 30.0f, 0.05f);
    EXPECT_EQ(meter->avgCount(), 3);
    // The windows average as (60 + 30 + 30) / 3 = 40.
    EXPECT_NEAR(meter->avgFPS(), 40.0f, 0.05f);
}

TEST_F(FPSCounterMainTest, GameSpeedDoesNotChangeTheReading) {
    // At scale zero scaled time stands still and no window could close, so a reading of 32 shows
    // that unscaled time is measured.
    engine::Time::SetTimeScale(0.0);
    harness.Step(9);
    EXPECT_FLOAT_EQ(meter->currentFps, 32.0f);
}

}  // namespace
