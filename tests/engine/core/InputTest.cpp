/*
 * Feeds touch and key events by hand, steps the harness one frame, and checks what Input reports
 * for that frame. Fed events show up at the next Step, and a finger that goes down and does more
 * within one frame has the rest reported a frame later, so that Began is not lost. One table
 * drives a single finger through its phases, while other tests follow several fingers, their
 * deltas and the back keys. The screen's dpi setting is tested here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <tuple>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// What each frame sees of finger 0 after the events fed before it.
struct PhaseCase {
    // Becomes the suffix of the test's name through the generator passed to the suite below, so it
    // must be unique among the cases and made of letters, digits and underscores.
    const char* name;
    // Per frame: events to feed ('d' down, 'm' move, 'u' up, 'c' cancel), then the
    // phase expected, or no touch ('-').
    std::vector<std::pair<const char*, char>> frames;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's contents.
void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.name; }

// Turns the frame's state into one letter to compare with the table. It looks at touch 0 alone,
// which is enough because the cases use a single finger, and tests the count first because with no
// touch there is no index 0 to ask for.
char PhaseLetter() {
    if (Input::touchCount() == 0) {
        return '-';
    }
    switch (Input::GetTouch(0).phase) {
    case TouchPhase::Began: return 'B';
    case TouchPhase::Moved: return 'M';
    case TouchPhase::Stationary: return 'S';
    case TouchPhase::Ended: return 'E';
    case TouchPhase::Canceled: return 'C';
    }
    // Reached only by a phase outside the ones listed; no case expects this letter, so the
    // comparison fails.
    return '?';
}

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFinger) {
    testsupport::FrameHarness harness;
    float x = 10.0f;
    int frame = 0;
    for (const auto& [events, expected] : GetParam().frames) {
        for (const char* e = events; *e != '\0'; ++e) {
            // Advances for each event so that a move always lands somewhere new and cannot pass
            // for a finger at rest. For "dmm" the down is at 15 and the moves at 20 and 25.
            x += 5.0f;
            if (*e == 'd') Input::FeedTouchDown(0, {x, 20});
            if (*e == 'm') Input::FeedTouchMove(0, {x, 20});
            if (*e == 'u') Input::FeedTouchUp(0, {x, 20});
            if (*e == 'c') Input::FeedTouchCancel(0);
        }
        // An empty string feeds nothing before this, which is how a case shows a held finger
        // turning Stationary or an ended touch disappearing.
        harness.Step();
        EXPECT_EQ(PhaseLetter(), expected) << "frame " << frame;
        ++frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    ::testing::Values(PhaseCase{"PressHoldMoveRelease", {{"d", 'B'}, {"", 'S'}, {"m", 'M'}, {"", 'S'}, {"u", 'E'}, {"", '-'}}},
                      PhaseCase{"TapInsideOneFrameIsNotLost", {{"du", 'B'}, {"", 'E'}, {"", '-'}}},
                      PhaseCase{"MovesFedWithTheDownComeTheFrameAfter", {{"dmm", 'B'}, {"", 'M'}, {"", 'S'}}},
                      PhaseCase{"MoveWithoutAFingerIsIgnored", {{"m", '-'}, {"u", '-'}}},
                      PhaseCase{"SecondTapAfterARelease", {{"d", 'B'}, {"u", 'E'}, {"d", 'B'}, {"u", 'E'}, {"", '-'}}},
                      PhaseCase{"CancelEndsAHeldFinger", {{"d", 'B'}, {"m", 'M'}, {"c", 'C'}, {"", '-'}}},
                      PhaseCase{"CancelOfATapInsideOneFrameComesNext", {{"dc", 'B'}, {"", 'C'}, {"", '-'}}},
                      PhaseCase{"UpAfterACancelIsIgnored", {{"d", 'B'}, {"c", 'C'}, {"u", '-'}, {"", '-'}}},
                      PhaseCase{"CancelWithoutAFingerIsIgnored", {{"c", '-'}, {"d", 'B'}}}),
    [](const ::testing::TestParamInfo<PhaseCase>& i) { return std::string(i.param.name); });

// A flick pressed and carried away within one frame begins where the
// finger came down: what it was pressed on is what it drags.
TEST(Input, APressMovedWithinItsFrameBeginsWhereItCameDown) {
    testsupport::FrameHarness harness;
    Input::FeedTouchDown(0, {10, 10});
    Input::FeedTouchMove(0, {40, 10});
    Input::FeedTouchMove(0, {90, 10});
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 10.0f);
    // Nothing is fed for this frame. It reports the two moves held back by Began, merged into one:
    // the position is the last, 90, and the delta runs from the press, 90 - 10 = 80.
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 90.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 80.0f);
}

TEST(Input, MovedTouchCarriesItsDelta) {
    testsupport::FrameHarness harness;
    Input::FeedTouchDown(0, {10, 10});
    harness.Step();
    Input::FeedTouchMove(0, {14, 7});
    harness.Step();
    const engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (engine::Vector2{4, -3}));
}

TEST(Input, TwoFingersKeepTheirOrderAndIds) {
    testsupport::FrameHarness harness;
    Input::FeedTouchDown(0, {10, 10});
    Input::FeedTouchDown(1, {50, 50});
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 2u);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::FeedTouchUp(0, {10, 10});
    harness.Step();
    // The first Step still lists finger 0, as Ended; this one drops it, and finger 1 moves down to
    // index 0 with its id unchanged.
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// Several fingers scripted frame by frame: each keeps its own id, phase and
// delta, whatever the others do in the same frame.
TEST(Input, FingersMoveEndAndCancelIndependently) {
    testsupport::FrameHarness harness;
    using engine::Vector2;
    struct Step {
        std::vector<std::tuple<char, int, Vector2>> feed;  // ('d'|'m'|'u'|'c', finger, position)
        std::vector<std::tuple<int, TouchPhase, Vector2, Vector2>> expected;  // finger, phase, position, delta
    };
    // In the third frame finger 7 moves twice, 120 to 121 to 125, and reports one delta of 5. In
    // the fourth the cancel carries no position of its own, so finger 9 keeps the 51, 49 of the
    // move before it. In the last, finger 3 comes back and is listed after 7: the order is that of
    // coming down, not of ids.
    const std::vector<Step> steps = {
        {{{'d', 3, {10, 10}}, {'d', 7, {100, 10}}},
         {{3, TouchPhase::Began, {10, 10}, {0, 0}}, {7, TouchPhase::Began, {100, 10}, {0, 0}}}},
        {{{'m', 3, {4, 10}}, {'m', 7, {120, 15}}, {'d', 9, {50, 50}}},
         {{3, TouchPhase::Moved, {4, 10}, {-6, 0}},
          {7, TouchPhase::Moved, {120, 15}, {20, 5}},
          {9, TouchPhase::Began, {50, 50}, {0, 0}}}},
        {{{'m', 7, {121, 15}}, {'m', 7, {125, 17}}, {'u', 3, {2, 10}}},
         {{3, TouchPhase::Ended, {2, 10}, {-2, 0}},
          {7, TouchPhase::Moved, {125, 17}, {5, 2}},
          {9, TouchPhase::Stationary, {50, 50}, {0, 0}}}},
        {{{'m', 9, {51, 49}}, {'c', 9, {}}},
         {{7, TouchPhase::Stationary, {125, 17}, {0, 0}}, {9, TouchPhase::Canceled, {51, 49}, {1, -1}}}},
        {{{'d', 3, {0, 0}}}, {{7, TouchPhase::Stationary, {125, 17}, {0, 0}}, {3, TouchPhase::Began, {0, 0}, {0, 0}}}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const auto& [kind, finger, position] : steps[i].feed) {
            if (kind == 'd') Input::FeedTouchDown(finger, position);
            if (kind == 'm') Input::FeedTouchMove(finger, position);
            if (kind == 'u') Input::FeedTouchUp(finger, position);
            if (kind == 'c') Input::FeedTouchCancel(finger);
        }
        harness.Step();
        // An ASSERT, so that a wrong count ends the test before GetTouch is asked for an index
        // that is not there.
        ASSERT_EQ(Input::touchCount(), steps[i].expected.size()) << "frame " << i;
        for (std::size_t k = 0; k < steps[i].expected.size(); ++k) {
            const auto& [finger, phase, position, delta] = steps[i].expected[k];
            const engine::Touch t = Input::GetTouch(k);
            EXPECT_EQ(t.fingerId, finger) << "frame " << i << " touch " << k;
            EXPECT_EQ(t.phase, phase) << "frame " << i << " finger " << finger;
            EXPECT_EQ(t.position, position) << "frame " << i << " finger " << finger;
            EXPECT_EQ(t.deltaPosition, delta) << "frame " << i << " finger " << finger;
        }
    }
}

TEST(Screen, DpiIsUnknownUntilSetAndTakesOnlyAPositiveValue) {
    testsupport::FrameHarness harness;
    EXPECT_EQ(engine::Screen::dpi(), 0.0f);
    EXPECT_TRUE(engine::Screen::SetDpi(326.0f));
    // A refused value must also leave the 326 set before it in place, which is checked after the
    // loop.
    for (float bad : {0.0f, -10.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_FALSE(engine::Screen::SetDpi(bad)) << bad;
    }
    EXPECT_EQ(engine::Screen::dpi(), 326.0f);
    engine::Screen::ResetStaticParams();
    EXPECT_EQ(engine::Screen::dpi(), 0.0f);
}

TEST(Input, BackKeyIsDownForOneFrame) {
    testsupport::FrameHarness harness;
    // Both keys count as cancel. Each is released at the end of its pass, so the second starts
    // with nothing held.
    for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Backspace}) {
        Input::FeedKeyDown(key);
        harness.Step();
        EXPECT_TRUE(Input::GetCancelDown());
        EXPECT_TRUE(Input::GetKey(key));
        harness.Step();
        EXPECT_FALSE(Input::GetCancelDown());
        EXPECT_TRUE(Input::GetKey(key)) << "still held";
        Input::FeedKeyUp(key);
        harness.Step();
        EXPECT_TRUE(Input::GetKeyUp(key));
        EXPECT_FALSE(Input::GetKey(key));
    }
}

}  // namespace
