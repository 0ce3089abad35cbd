// The wheel's spin and drag: the finger's angle, the drag step, the release
// speed and the stopping turn on tables of cases; the drag on a bare wheel;
// and in the window the client opens against the stand-in, a drag by real
// pointer events turning the wheel the drag's way, letting it spin and
// resting it with the prize's slot under the pointer, the idle turn of the
// world's "default_rotate", and a spin with nothing to land on ending at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/wheel/FortuneWheelDragUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelMath.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarmFixture.h"

namespace fortune_wheel_spin {

namespace M = FortuneWheelMath;
using Wheel = OutmapFortuneWheelBehaviour;
using State = FortuneWheelWindowPrefab::WindowState;
using engine::EventSystem;
using engine::Vector2;

// The angle's distance from the nearest whole turn.
float OffWholeTurn(float angle) {
    const float r = M::NormalizedAngle(angle);
    return std::fmin(r, 360.0f - r);
}

TEST(FortuneWheelSpinMath, FingerAngleAroundTheCentre) {
    struct Case {
        float dx, dy, angle;
    } cases[] = {
        {1, 0, 0},  {0, 1, 90},     {0, -1, -90}, {0, 0, 0},    {-1, 0, 180},
        {1, 1, 45}, {-1, -1, -135}, {0, 250, 90}, {-3, 3, 135},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(M::FingerAngle(c.dx, c.dy), c.angle, 1e-4) << c.dx << "," << c.dy;
    }
}

TEST(FortuneWheelSpinMath, ReleaseSpeedIsTheDragsAverageSignedByItsLastStep) {
    struct Case {
        float cumulate;
        double seconds;
        float lastAngle, prevLastAngle, speed;
    } cases[] = {
        {90, 1.0, 10, 20, 90},    // the last step turned clockwise (angle falling)
        {90, 0.5, 20, 10, -180},  // counter-clockwise
        {0, 0.0, 5, 5, 0},        // no movement: zero, taken as counter-clockwise by the spin
        {1, 0.0, 0, 1, 500},      // a drag within one instant counts as 2 ms
        {1, -4.0, 0, 1, 500},     // a clock that went back as well
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(M::ReleaseSpeed(c.cumulate, c.seconds, c.lastAngle, c.prevLastAngle), c.speed)
            << c.cumulate << " over " << c.seconds;
    }
}

TEST(FortuneWheelSpinMath, DragStepFollowsTheFingersTurnByItsTravel) {
    struct Case {
        const char* what;
        float lastAngle, lastFingerAngle, fingerAngle, move, eventFrom, eventMove;
        float wheelAngle, turn;
    } cases[] = {
        {"finger turning counter-clockwise", 30, 30, 40, 50, 30, 50, 40, 10},
        {"finger turning clockwise", 30, 30, 20, 50, 30, 50, 20, 10},
        {"across the left side, counter-clockwise", 0, 175, -175, 25, 175, 25, 5, 5},
        {"across the left side, clockwise", 0, -175, 175, 25, -175, 25, -5, 5},
        {"straight at the centre, came from a smaller angle", 30, 45, 45, 20, 44, 20, 34, 8},
        {"straight at the centre, came from a larger angle", 30, 45, 45, 20, 46, 20, 26, 8},
        {"no change at all", 30, 45, 45, 0, 45, 0, 30, 0},
    };
    for (const Case& c : cases) {
        const M::DragStep step = M::DragWheelStep(c.lastAngle, c.lastFingerAngle, c.fingerAngle, c.move,
                                                  c.eventFrom, c.eventMove, 0.2f);
        EXPECT_NEAR(step.wheelAngle, c.wheelAngle, 1e-4) << c.what;
        EXPECT_NEAR(step.turn, c.turn, 1e-4) << c.what;
    }
}

TEST(FortuneWheelSpinMath, StopTurnRunsOneToTwoTurnsInTheSpinsDirection) {
    struct Case {
        const char* what;
        float z, target, round, stopTime;
        float start, end, travel, time;
    } cases[] = {
        {"clockwise, 540 degrees at stop time 2", 180, 0, 360, 2, 180, -360, 540, 3},
        {"counter-clockwise, 540 degrees at stop time 2", 180, 360, -360, 2, -180, 360, 540, 3},
        {"clockwise, target a whole turn away", 0, 0, 360, 2, 0, -360, 360, 2},
        {"counter-clockwise, target a whole turn away", 0, 360, -360, 2, 0, 360, 360, 2},
        {"clockwise, target just behind", 10, -20, 360, 1, 10, -380, 390, 390.0f / 360},
        {"counter-clockwise, target just ahead", 350, 330, -360, 1, -370, 330, 700, 700.0f / 360},
        {"no target: one more turn", 100, -1500, 360, 2, 100, -260, 360, 2},
        {"no target, counter-clockwise", 100, -1500, -360, 2, 100, 460, 360, 2},
    };
    for (const Case& c : cases) {
        const M::StopTurn turn = M::SpiningWheelStop(c.z, c.target, c.round, c.stopTime);
        EXPECT_NEAR(turn.startAngle, c.start, 1e-3) << c.what;
        EXPECT_NEAR(turn.endAngle, c.end, 1e-3) << c.what;
        EXPECT_NEAR(turn.travel, c.travel, 1e-3) << c.what;
        EXPECT_NEAR(turn.time, c.time, 1e-4) << c.what;
    }
}

// For every start and every slot of twelve (and of seven, which does not
// divide 360), both ways: the slot rests under the pointer after one to two
// full turns, and the run goes the spin's way.
TEST(FortuneWheelSpinMath, StopTurnAlwaysRestsTheTargetSlotUnderThePointer) {
    for (int n : {12, 7}) {
        for (int slot = 0; slot < n; ++slot) {
            // The slot's own angle on the wheel, as the template turns it.
            const float theta = M::NormalizedAngle(-slot * 360.0f / n);
            for (float z = 0.0f; z < 360.0f; z += 7.5f) {
                for (float round : {360.0f, -360.0f}) {
                    const float target = round > 0 ? -theta : 360.0f - theta;
                    const M::StopTurn turn = M::SpiningWheelStop(z, target, round, 2.0f);
                    const float travel =
                        round > 0 ? turn.startAngle - turn.endAngle : turn.endAngle - turn.startAngle;
                    EXPECT_NEAR(travel, turn.travel, 1e-3);
                    EXPECT_GE(turn.travel, 360.0f - 1e-3)
                        << n << " slot " << slot << " z " << z << " " << round;
                    EXPECT_LE(turn.travel, 720.0f + 1e-3)
                        << n << " slot " << slot << " z " << z << " " << round;
                    EXPECT_NEAR(OffWholeTurn(turn.startAngle - z), 0.0f, 1e-3)
                        << "the start moves by whole turns";
                    EXPECT_NEAR(OffWholeTurn(turn.endAngle + theta), 0.0f, 1e-3)
                        << n << " slot " << slot << " z " << z << " " << round;
                    EXPECT_NEAR(turn.time, turn.travel / 360.0f * 2.0f, 1e-4);
                }
            }
        }
    }
}

TEST(FortuneWheelSpinMath, StopTurnOfAnImpossibleAngleEndsAfterOneTurn) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float target : {inf, -inf, nan}) {
        const M::StopTurn turn = M::SpiningWheelStop(90, target, 360, 2);
        EXPECT_TRUE(std::isfinite(turn.endAngle)) << target;
        EXPECT_TRUE(std::isfinite(turn.time)) << target;
        EXPECT_LE(turn.time, 4.0f + 1e-3) << target;
    }
}

// A bare wheel of 400 pixels centred at screen point (500, 400) on a canvas
// of 1000 x 800, with the drag on it, its releases recorded.
class WheelDrag : public ::testing::Test {
protected:
    WheelDrag() {
        ClientReset::ResetAll();
        engine::EventSystem::ResetStaticParams();
        OutmapFortuneWheelBehaviour::info(OutmapFortuneWheelBehaviour::Info());
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->SetScreenSize({1000.0f, 800.0f});
        engine::GameObject* object = canvas->CreateChild("wheelRectTransform");
        wheel = engine::RectTransform::Of(*object);
        wheel->SetSizeDelta({400, 400});
        wheel->SetPosition({500, 400, 0});
        object->AddComponent<engine::Image>();
        drag = object->AddComponent<FortuneWheelDragUIBehaviour>();
        drag->m_RectTransform = wheel;
        drag->canDrag = true;
        drag->RotationCallback = [this](float speed) { releases.push_back(speed); };
    }
    ~WheelDrag() override { engine::EventSystem::ResetStaticParams(); }

    static engine::Vector2 OnCircle(float degrees, float radius = 150) {
        const float r = degrees * 3.1415927f / 180.0f;
        return {500 + radius * std::cos(r), 400 + radius * std::sin(r)};
    }

    // A finger along the circle from one angle to another, a frame a step.
    void Arc(float from, float to, int steps) {
        engine::EventSystem::PointerDown(OnCircle(from));
        for (int i = 1; i <= steps; ++i) {
            harness.Step();
            engine::EventSystem::PointerMove(OnCircle(from + (to - from) * static_cast<float>(i) / steps));
        }
        engine::EventSystem::PointerUp(OnCircle(to));
    }

    testsupport::FrameHarness harness;
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* wheel = nullptr;
    FortuneWheelDragUIBehaviour* drag = nullptr;
    std::vector<float> releases;
};

// A template or a setting with turns of no time (or less) still turns the
// wheel a frame at a time: a turn that ended inside its own start would start
// the next one there, without end.
TEST(WheelTurns, OfNoTimeStillTurnFrameByFrame) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    engine::GameObject* object = engine::GameObject::Create("FortuneWheelWindowPrefab");
    object->AddComponent<engine::RectTransform>();
    auto* body = object->AddComponent<FortuneWheelWindowPrefab>();
    body->wheelRectTransform = engine::RectTransform::Of(*object->CreateChild("wheelRectTransform"));
    for (const float time : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        body->wheelAnimationDurationStep = time;
        const float before = body->wheelRectTransform->localEulerAngles().z;
        body->StepSpiningWheel();
        harness.Step(3);
        EXPECT_NE(body->wheelRectTransform->localEulerAngles().z, before) << "the wheel turns";
        EXPECT_TRUE(body->wheelRotateCoroutine.IsValid()) << "the next turn runs";
    }
    engine::GameObject::Destroy(object);
}

// The wheel follows the finger's way round by its travel (0.2 degrees a
// pixel) and lets go with the drag's average speed, signed by that way.
TEST_F(WheelDrag, TurnsTheFingersWayAndReleasesWithItsSignedSpeed) {
    struct Case {
        const char* what;
        float from, to;
        float sign;  // of the wheel's turn; the release speed has the other
    } cases[] = {
        {"counter-clockwise", 0, 90, 1},
        {"clockwise", 0, -90, -1},
        {"clockwise across the left side", 225, 135, -1},
        {"counter-clockwise across the left side", 135, 225, 1},
    };
    for (const Case& c : cases) {
        wheel->SetLocalEulerAngles({0, 0, 30});
        releases.clear();
        drag->canDrag = true;
        Arc(c.from, c.to, 8);
        const float turned = wheel->localEulerAngles().z - 30;
        EXPECT_GT(turned * c.sign, 0) << c.what;
        // An arc only ever turns one way, so the wheel turned by the whole drag.
        EXPECT_NEAR(std::fabs(turned), drag->cumulateAngle, 1e-3) << c.what;
        EXPECT_NEAR(drag->cumulateAngle, 0.2f * 150 * std::fabs(c.to - c.from) * 3.1415927f / 180, 1.0f)
            << c.what;
        ASSERT_EQ(releases.size(), 1u) << c.what;
        EXPECT_LT(releases[0] * c.sign, 0) << c.what;
        EXPECT_NEAR(std::fabs(releases[0]), drag->cumulateAngle / drag->lastDeltaTime, 1e-2) << c.what;
        EXPECT_FALSE(drag->canDrag) << "a drag ends the window's permission: " << c.what;
        EXPECT_EQ(drag->m_State, FortuneWheelDragUIBehaviour::State::None) << c.what;
    }
}

TEST_F(WheelDrag, StraightAtTheCentreStillTurnsByTheEventsOwnMovement) {
    engine::EventSystem::PointerDown({680, 400});
    harness.Step();
    engine::EventSystem::PointerMove({640, 400});
    harness.Step();
    engine::EventSystem::PointerMove({600, 400});
    engine::EventSystem::PointerUp({600, 400});
    // The events' own movements add up to the finger's whole travel; the
    // drag's total counts the finger's travel since the drag began besides.
    EXPECT_NEAR(std::fabs(wheel->localEulerAngles().z), 0.2f * 80, 1e-3);
    EXPECT_GT(drag->cumulateAngle, 0.2f * 80);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_NE(releases[0], 0.0f);
}

TEST_F(WheelDrag, ADragWithoutMovementReleasesAtSpeedZero) {
    wheel->SetLocalEulerAngles({0, 0, 45});
    engine::EventSystem::Drag({650, 450}, {650, 450});
    ASSERT_EQ(releases.size(), 1u) << "however short, a drag ends in a spin";
    EXPECT_EQ(releases[0], 0.0f);
    EXPECT_NEAR(wheel->localEulerAngles().z, 45, 1e-4) << "no jump at the start";
}

TEST_F(WheelDrag, OnlyTheWindowsPermissionStartsADrag) {
    drag->canDrag = false;
    engine::EventSystem::Drag(OnCircle(0), OnCircle(60), 4);
    EXPECT_TRUE(releases.empty());
    EXPECT_EQ(wheel->localEulerAngles().z, 0.0f);
    drag->canDrag = true;
    engine::EventSystem::Drag(OnCircle(0), OnCircle(60), 4);
    engine::EventSystem::Drag(OnCircle(0), OnCircle(60), 4);
    EXPECT_EQ(releases.size(), 1u) << "the second drag needs the permission again";
}

class WheelSpin : public testsupport::OpenFarmFixture {
protected:
    WheelSpin() : OpenFarmFixture("fortune_wheel_spin") {}

    // The farm opened, the cycle fetched and the window opened by a tap on
    // the wheel building, standing in WaitStartVideo.
    void Open() {
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        EventSystem::ResetStaticParams();
        ASSERT_TRUE(StepUntilAnswered([] { return Wheel::data().GetCurrentSpinData() != nullptr; }))
            << "the cycle comes with the farm";
        MapObjectsManager* map = MapObjectsManager::Singleton();
        ASSERT_TRUE(map != nullptr && map->fortuneWheel);
        map->fortuneWheel->HandleClick();
        ASSERT_TRUE(StepUntil([] {
            FortuneWheelUIBehaviour* window = FortuneWheelUIBehaviour::Current();
            return window != nullptr && window->mainPrefabWindow() != nullptr && window->baseUI &&
                   window->baseUI->isActive() && !window->baseUI->isInTransition();
        })) << "the tap opens the wheel's window";
        ASSERT_EQ(Body().windowState, State::WaitStartVideo);
    }

    static FortuneWheelWindowPrefab& Body() {
        return *FortuneWheelUIBehaviour::Current()->mainPrefabWindow();
    }
    static engine::RectTransform& WheelRT() { return *Body().wheelRectTransform; }
    static float WheelZ() { return WheelRT().localEulerAngles().z; }
    static Vector2 Centre() {
        const engine::Vector3 p = WheelRT().position();
        return {p.x, p.y};
    }
    static Vector2 OnCircle(float degrees, float radius = 200) {
        const float r = degrees * 3.1415927f / 180.0f;
        const Vector2 c = Centre();
        return {c.x + radius * std::cos(r), c.y + radius * std::sin(r)};
    }

    // A video earned, as the video's success reports it: the window waits
    // for the drag.
    void EarnASpin() {
        Wheel::data().OnWatchVideo();
        Body().UpdateUIElements(false);
        ASSERT_EQ(Body().windowState, State::WaitSpin);
        ASSERT_TRUE(Body().wheelDragUI && Body().wheelDragUI->canDrag);
    }

    // A finger pressed at `from`, moved to each point a frame apart, lifted
    // at the last; the wheel's angle just before the lift.
    float Stroke(Vector2 from, const std::vector<Vector2>& points) {
        EventSystem::PointerDown(from);
        for (const Vector2& p : points) {
            harness->Step();
            EventSystem::PointerMove(p);
        }
        const float underTheFinger = WheelZ();
        EventSystem::PointerUp(points.empty() ? from : points.back());
        return underTheFinger;
    }

    static std::vector<Vector2> Arc(float from, float to, int steps) {
        std::vector<Vector2> points;
        for (int i = 1; i <= steps; ++i) {
            points.push_back(
                OnCircle(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
        }
        return points;
    }

    // What the wheel did from the release until the window stood still.
    struct Run {
        float turned = 0;      // signed, counter-clockwise positive
        float stopTravel = 0;  // signed, over the stopping turn alone
        bool ended = false;
    };
    Run WatchTheSpin() {
        Run run;
        float z = WheelZ();
        bool stopping = Body().isWaitWheelAnimationFinish;
        run.ended = StepUntil(
            [&] {
                const float now = WheelZ();
                const float step = M::AngleDifference(now, z);
                z = now;
                run.turned += step;
                if (stopping) {
                    run.stopTravel += step;
                }
                stopping = Body().isWaitWheelAnimationFinish;
                return !Body().isWaitSpinWheelCoroutine;
            },
            1200);
        return run;
    }
};

// Each way of letting go: the wheel turns the drag's way under the finger,
// spins that way, runs one to two full turns to stop and rests with the
// prize's slot under the pointer; the spin is stamped.
struct DragCase {
    enum Kind { Arc, Still, Radial };
    const char* what;
    Kind kind;
    float way;  // +1 counter-clockwise, -1 clockwise
};

class WheelSpinByDrag : public WheelSpin, public ::testing::WithParamInterface<DragCase> {};

TEST_P(WheelSpinByDrag, SpinsTheDragsWayAndRestsThePrizeUnderThePointer) {
    const DragCase& c = GetParam();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EarnASpin();
    ASSERT_FALSE(HasFatalFailure());
    const Wheel::SpinPtr spin = Wheel::data().GetCurrentSpinData();
    ASSERT_TRUE(spin && spin->rewardItem);
    const double spinStampBefore = MainManager::myUserInfo->fortune_wheel_last_spin_ts;

    const float before = WheelZ();
    switch (c.kind) {
        case DragCase::Arc: {
            const float from = c.way > 0 ? -30 : 60;
            const float lifted = Stroke(OnCircle(from), Arc(from, c.way > 0 ? 60 : -30, 8));
            EXPECT_GT(M::AngleDifference(lifted, before) * c.way, 0)
                << c.what << ": the wheel follows the finger";
            break;
        }
        case DragCase::Still:
            EventSystem::Drag(OnCircle(20), OnCircle(20));
            EXPECT_EQ(Body().wheelDragUI->cumulateAngle, 0) << c.what;
            break;
        case DragCase::Radial: {
            // Along the line through the centre to the right: the finger's
            // angle stays 0 all the way in.
            std::vector<Vector2> points;
            for (float radius = 180; radius >= 60; radius -= 20) {
                points.push_back(OnCircle(0, radius));
            }
            const float lifted = Stroke(OnCircle(0, 200), points);
            EXPECT_NE(M::AngleDifference(lifted, before), 0)
                << c.what << ": the event's own movement turns it";
            break;
        }
    }
    ASSERT_TRUE(Body().isWaitSpinWheelCoroutine) << c.what << ": the release starts the spin";
    EXPECT_EQ(Body().windowState, State::OnSpin);
    EXPECT_FALSE(Body().wheelDragUI->canDrag);
    EXPECT_EQ(Body().wheelRotationRoundAngle, c.way > 0 ? -360.0f : 360.0f) << c.what;
    if (c.kind == DragCase::Still) {
        EXPECT_EQ(Body().wheelRotationSpeed, 0.0f);
        const auto& first = Wheel::info().wheelRotationSteps.front();
        EXPECT_EQ(Body().wheelAnimationDurationStep, first.wheelRotationRotateTime)
            << "speed 0 takes the first profile";
        EXPECT_EQ(Body().wheelAnimationDurationStepFinish, first.wheelRotationStopTime);
    }

    const Run run = WatchTheSpin();
    ASSERT_TRUE(run.ended) << c.what;
    EXPECT_GT(run.turned * c.way, 360) << c.what << ": it spins the drag's way";
    EXPECT_GE(run.stopTravel * c.way, 360 - 1) << c.what;
    EXPECT_LE(run.stopTravel * c.way, 720 + 1) << c.what;

    EXPECT_EQ(Body().windowState, State::WaitCollectReward) << c.what;
    ASSERT_GE(Body().prizeSlot, 0);
    const FortuneWheelElementUIBehaviour& slot =
        *Body().wheelElements[static_cast<std::size_t>(Body().prizeSlot)];
    EXPECT_EQ(slot.lastItem->name_id, spin->rewardItem->name_id);
    EXPECT_EQ(slot.lastItem->amount(), spin->rewardItem->amount());
    EXPECT_NEAR(OffWholeTurn(WheelZ() + slot.rectTransform->localEulerAngles().z), 0, 1e-2)
        << c.what << ": the prize's slot rests under the pointer";
    EXPECT_GT(MainManager::myUserInfo->fortune_wheel_last_spin_ts, spinStampBefore) << "the spin is stamped";
    EXPECT_EQ(Body().animatedBonusElementStartPosition.Get(), slot.itemImageRT.Get());
}

INSTANTIATE_TEST_SUITE_P(Ways, WheelSpinByDrag,
                         ::testing::Values(DragCase{"counter-clockwise", DragCase::Arc, 1},
                                           DragCase{"clockwise", DragCase::Arc, -1},
                                           DragCase{"without movement: counter-clockwise", DragCase::Still,
                                                    1},
                                           DragCase{"straight at the centre", DragCase::Radial, -1}));

// The world turns the wheel slowly while nothing happens: clockwise before
// any spin, never while the wheel waits for the drag or for its prize to be
// taken, and the last spin's way after it.
TEST_F(WheelSpin, IdleTurnGoesTheLastSpinsWayAndHoldsWhileWaiting) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Wheel::info().defaultRotate);
    const auto turnOverASecond = [this] {
        const float before = WheelZ();
        harness->StepSeconds(1.0);
        return M::AngleDifference(WheelZ(), before);
    };
    EXPECT_LT(turnOverASecond(), 0) << "WaitStartVideo, before any spin: clockwise";

    EarnASpin();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(turnOverASecond(), 0) << "WaitSpin";

    Stroke(OnCircle(-30), Arc(-30, 60, 8));  // counter-clockwise
    ASSERT_TRUE(WatchTheSpin().ended);
    ASSERT_EQ(Body().windowState, State::WaitCollectReward);
    EXPECT_EQ(turnOverASecond(), 0) << "WaitCollectReward";

    // The prize taken, as its collection reports it: the next spin waits for a video.
    Wheel::data().OnCollectReward(Wheel::data().GetCurrentSpinData(), false);
    Body().UpdateUIElements(false);
    ASSERT_EQ(Body().windowState, State::WaitStartVideo);
    EXPECT_GT(turnOverASecond(), 0) << "after a counter-clockwise spin: counter-clockwise";
}

// A prize no slot shows, or none at all: the release ends the spin at once,
// the wheel stays where the finger left it, nothing is stamped and the wheel
// can be dragged again.
TEST_F(WheelSpin, WithNothingToLandOnTheSpinEndsAtOnce) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EarnASpin();
    ASSERT_FALSE(HasFatalFailure());
    const Wheel::SpinPtr spin = Wheel::data().GetCurrentSpinData();
    ASSERT_TRUE(spin);
    struct Case {
        const char* what;
        Wheel::Stack prize;
    } cases[] = {
        {"a prize on no slot", std::make_shared<MainManager::Item>("material_wheat", 987)},
        {"no prize", nullptr},
    };
    const double spinStamp = MainManager::myUserInfo->fortune_wheel_last_spin_ts;
    for (const Case& c : cases) {
        spin->rewardItem = c.prize;
        Body().collectedWheelItem = nullptr;
        ASSERT_TRUE(Body().wheelDragUI->canDrag) << c.what;
        Stroke(OnCircle(-30), Arc(-30, 60, 8));
        const float left = WheelZ();
        EXPECT_FALSE(Body().isWaitSpinWheelCoroutine) << c.what;
        harness->Step(30);
        EXPECT_EQ(WheelZ(), left) << c.what << ": the wheel does not move";
        EXPECT_EQ(Body().windowState, State::WaitSpin) << c.what;
        EXPECT_TRUE(Body().wheelDragUI->canDrag) << c.what;
        EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_last_spin_ts, spinStamp) << c.what;
    }
}

}  // namespace fortune_wheel_spin
