#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// What each frame sees of finger 0 after the events fed before it.
struct PhaseCase {
    const char* name;
    // Per frame: events to feed ('d' down, 'm' move, 'u' up), then the
    // phase expected, or no touch ('-').
    std::vector<std::pair<const char*, char>> frames;
};

void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.name; }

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
    return '?';
}

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFinger) {
    testsupport::FrameHarness harness;
    float x = 10.0f;
    int frame = 0;
    for (const auto& [events, expected] : GetParam().frames) {
        for (const char* e = events; *e != '\0'; ++e) {
            x += 5.0f;
            if (*e == 'd') Input::FeedTouchDown(0, {x, 20});
            if (*e == 'm') Input::FeedTouchMove(0, {x, 20});
            if (*e == 'u') Input::FeedTouchUp(0, {x, 20});
        }
        harness.Step();
        EXPECT_EQ(PhaseLetter(), expected) << "frame " << frame;
        ++frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    ::testing::Values(PhaseCase{"PressHoldMoveRelease", {{"d", 'B'}, {"", 'S'}, {"m", 'M'}, {"", 'S'}, {"u", 'E'}, {"", '-'}}},
                      PhaseCase{"TapInsideOneFrameIsNotLost", {{"du", 'B'}, {"", 'E'}, {"", '-'}}},
                      PhaseCase{"MovesBeforeTheFirstFrameStayBegan", {{"dmm", 'B'}, {"", 'S'}}},
                      PhaseCase{"MoveWithoutAFingerIsIgnored", {{"m", '-'}, {"u", '-'}}},
                      PhaseCase{"SecondTapAfterARelease", {{"d", 'B'}, {"u", 'E'}, {"d", 'B'}, {"u", 'E'}, {"", '-'}}}),
    [](const ::testing::TestParamInfo<PhaseCase>& i) { return std::string(i.param.name); });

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
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST(Input, BackKeyIsDownForOneFrame) {
    testsupport::FrameHarness harness;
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
