/*
 * Drives a BaseUIBehaviour window through Show and Hide on a harness that moves time one fixed
 * frame at a time, and checks position, scale, alpha and input against exact values.
 * WindowTransitions tests set up the effect first, build the window with it, then call Show, which
 * takes the first step itself, so N further frames bring a transition to step N + 1. Callback
 * tests subscribe before the call under test, because a transition may step or even end inside
 * that call. The parameterised BackPress tests send Escape or a click through the input system and
 * count what reaches the back button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "tests/support/client/StubTutorial.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/ui/WindowFixture.h"

namespace {

using uitest::WindowFixture;
using Side = BaseUIBehaviour::Effect::Side;

// The canvas covers the 1280 x 720 screen at scale 1: a window at the
// canvas centre rests at (640, 360); one 400 wide is out of the screen on
// the left at x = -200.
constexpr float kHomeX = 640.0f;
constexpr float kHomeY = 360.0f;

class WindowTransitions : public WindowFixture {
protected:
    // Builds the window with its show effect and a child image, and only then runs
    // ui->Initialize(), so that whatever initialization gathers from the window finds both in
    // place. A test that needs other children calls MakeWindow itself and initializes after adding
    // them.
    BaseUIBehaviour* Window(BaseUIBehaviour::Effect show) {
        BaseUIBehaviour* window = MakeWindow("default_w");
        window->showEffect = std::move(show);
        body = window->gameObject().CreateChild("Body")->AddComponent<engine::Image>();
        ui->Initialize();
        return window;
    }
    engine::Vector3 WorldPosition(const BaseUIBehaviour& window) const {
        return window.rectTransform()->position();
    }

    // Set by Window() and replaced on each call; it stays null in a test that builds its window
    // with MakeWindow alone.
    engine::Image* body = nullptr;
};

TEST_F(WindowTransitions, SlideFromTheLeftFadesInAndTakesInputOnlyAtTheEnd) {
    BaseUIBehaviour::Effect show;
    show.alpha = true;
    show.movement = Side::Left;
    show.duration = 0.5f;
    show.easyingScale = engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    BaseUIBehaviour* window = Window(show);
    ASSERT_FLOAT_EQ(window->position().x, kHomeX);
    ASSERT_FLOAT_EQ(window->outLeft(), -200.0f);

    window->Show();
    // 16 frames of 1/32 s; the first step is taken in the call itself.
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // At k = 8, t is 0.5: x is -200 + 840 * 0.5 = 220, the alpha 0.5 and the horizontal scale
        // 0.75.
        const float t = static_cast<float>(k) / 16.0f;
        EXPECT_FLOAT_EQ(WorldPosition(*window).x, -200.0f + (kHomeX + 200.0f) * t);
        EXPECT_FLOAT_EQ(WorldPosition(*window).y, kHomeY);
        EXPECT_FLOAT_EQ(body->canvasAlpha(), t);
        // The fade goes through the canvas alpha; the image's own colour must keep its alpha.
        EXPECT_FLOAT_EQ(body->color().a, 1.0f);
        // Only the horizontal axis follows the scale curve.
        EXPECT_FLOAT_EQ(window->rectTransform()->localScale().x, 0.5f + 0.5f * t);
        EXPECT_FLOAT_EQ(window->rectTransform()->localScale().y, 1.0f);
        // Input opens in the same step that ends the show, not a frame later.
        EXPECT_EQ(window->isInteractable(), k == 16);
        EXPECT_EQ(window->isShowing(), k < 16);
        // No frame follows the sixteenth check, so the end state is seen at the very step that
        // reaches it.
        if (k < 16) {
            harness->Step();
        }
    }
}

TEST_F(WindowTransitions, CentreScalesBothAxesAndFadesTheCurtainUnlessItIsHeld) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "curtain held" : "curtain fades");
        // A fresh scene for each round.
        TearDown();
        // The framework has already run SetUp once, so each round tears down the scene at hand and
        // builds another; the last one is left for the framework's own TearDown.
        SetUp();
        BaseUIBehaviour::Effect show;
        show.movement = Side::Center;
        show.duration = 4 * kFrame;
        show.easyingScale = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        BaseUIBehaviour* window = Window(show);
        // A static flag that the end of a show clears, so it has to be set anew in each round and
        // before Show. Held, the curtain is at full alpha from the first step; otherwise it
        // follows t through 0.25, 0.5, 0.75 and 1.
        MainManager::block_curtain_hide = held;
        window->Show();
        for (int k = 1; k <= 4; ++k) {
            const float t = static_cast<float>(k) / 4.0f;
            EXPECT_FLOAT_EQ(window->rectTransform()->localScale().x, t);
            EXPECT_FLOAT_EQ(window->rectTransform()->localScale().y, t);
            EXPECT_FLOAT_EQ(window->curtainImage->canvasAlpha(), held ? 1.0f : t);
            EXPECT_TRUE(window->curtainImage->enabled());
            if (k < 4) {
                harness->Step();
            }
        }
        // The show's end lets the curtain drop again for the next switch.
        EXPECT_FALSE(MainManager::block_curtain_hide);
    }
}

// A zero or negative duration gives exactly one step, with t = 1, inside Show() itself: the window
// takes input without a single harness frame.
TEST_F(WindowTransitions, NoLengthEndsInOneStep) {
    for (float duration : {0.0f, -1.0f}) {
        // A fresh scene for each round.
        TearDown();
        SetUp();
        BaseUIBehaviour::Effect show;
        show.alpha = true;
        show.duration = duration;
        BaseUIBehaviour* window = Window(show);
        std::vector<float> steps;
        const engine::Subscription watch =
            window->ShowIteration.Subscribe([&steps](float t) { steps.push_back(t); });
        window->Show();
        EXPECT_EQ(steps, std::vector<float>{1.0f});
        EXPECT_TRUE(window->isInteractable());
        EXPECT_FALSE(window->isInTransition());
        EXPECT_FLOAT_EQ(body->canvasAlpha(), 1.0f);
    }
}

TEST_F(WindowTransitions, ShowDuringAHideStartsTheShowFromItsBeginning) {
    BaseUIBehaviour::Effect show;
    show.alpha = true;
    show.duration = 4 * kFrame;
    BaseUIBehaviour* window = Window(show);
    window->hideEffect.alpha = true;
    window->hideEffect.duration = 8 * kFrame;
    window->Show();
    // Show took step 1 of 4, so three of these frames finish it and one is to spare.
    harness->Step(4);
    window->Hide();
    harness->Step(3);
    EXPECT_TRUE(window->isHiding());
    // Hide took its first step in the call and three frames followed: 4 of 8 steps, alpha 0.5. The
    // show below begins again at 1/4 instead of going on from that 0.5.
    EXPECT_FLOAT_EQ(body->canvasAlpha(), 1.0f - 4.0f / 8.0f);
    int hidden = 0;
    const engine::Subscription watch = window->HideCallback.Subscribe([&hidden]() { ++hidden; });
    window->Show();
    EXPECT_TRUE(window->isShowing());
    EXPECT_FLOAT_EQ(body->canvasAlpha(), 1.0f / 4.0f);
    // The stopped hide had 4 steps left, so ten frames would be enough for it to end and be
    // counted if it were still running.
    harness->Step(10);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(window->isActive());
}

// With 4 steps, t is 0.25 inside Show() and 0.5 on the next frame, where the subscriber calls Hide
// in the middle of the show's own step. The show must stop there without its ShowCallback, while
// the hide runs to its end once.
TEST_F(WindowTransitions, HideFromAShowStepEndsTheShowThere) {
    BaseUIBehaviour::Effect show;
    show.alpha = true;
    show.duration = 4 * kFrame;
    BaseUIBehaviour* window = Window(show);
    window->hideEffect.duration = 2 * kFrame;
    int shown = 0;
    int hidden = 0;
    const engine::Subscription a = window->ShowCallback.Subscribe([&shown]() { ++shown; });
    const engine::Subscription b = window->HideCallback.Subscribe([&hidden]() { ++hidden; });
    const engine::Subscription c = window->ShowIteration.Subscribe([window](float t) {
        // The isHiding check keeps a further iteration from calling Hide again while the first
        // hide is running.
        if (t >= 0.5f && !window->isHiding()) {
            window->Hide();
        }
    });
    window->Show();
    harness->Step(10);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(window->isActive());
    EXPECT_FALSE(window->isInTransition());
}

// The show ends inside Show(), so ShowCallback starts a hide before that call has returned. What
// is left of Show() must not lose hold of the new hide, or the next Show() could not stop it.
TEST_F(WindowTransitions, ShowFromTheEndOfANoLengthShowKeepsTheNewTransitionInHand) {
    BaseUIBehaviour::Effect show;
    show.duration = 0.0f;
    BaseUIBehaviour* window = Window(show);
    window->hideEffect.duration = 4 * kFrame;
    bool once = false;
    const engine::Subscription c = window->ShowCallback.Subscribe([window, &once]() {
        // Limits the hide to the first show; without it the second Show() would start another hide
        // and the count below would not stay at 0.
        if (!once) {
            once = true;
            window->Hide();
        }
    });
    window->Show();
    EXPECT_TRUE(window->isHiding());
    // A show now must stop that hide: no hide ends afterwards.
    int hidden = 0;
    const engine::Subscription b = window->HideCallback.Subscribe([&hidden]() { ++hidden; });
    window->Show();
    harness->Step(10);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(window->isActive());
}

// The window has not been shown, so Hide must neither start a transition nor report an end later;
// the 40 frames give a delayed callback time to appear.
TEST_F(WindowTransitions, HideOfAnInactiveWindowLeavesNoTrace) {
    BaseUIBehaviour* window = Window({});
    int hidden = 0;
    const engine::Subscription watch = window->HideCallback.Subscribe([&hidden]() { ++hidden; });
    window->Hide();
    harness->Step(40);
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(window->isInTransition());
}

TEST_F(WindowTransitions, HidesTheHudButtonsWhileUpAndGivesThemBackAfter) {
    ui->hudUI = registryObject->AddComponent<HudUIBehaviour>();
    BaseUIBehaviour* window = Window({});
    window->hudButtonsHideType = HudUIBehaviour::ButtonsHideType::Shop;
    // With no length the hide completes inside Hide(), so the checks after it need no frame.
    window->hideEffect.duration = 0.0f;
    window->Show();
    EXPECT_EQ(ui->hudUI->buttonsHideType(), HudUIBehaviour::ButtonsHideType::Shop);
    window->Hide();
    EXPECT_EQ(ui->hudUI->buttonsHideType(), HudUIBehaviour::ButtonsHideType::None);
    EXPECT_FALSE(window->isActive());
    EXPECT_FALSE(window->curtainImage->enabled());
}

// Toggle 0 is on and toggle 1 is off. SetAlpha(0.25) reaches the first check and the curtain,
// while the second check keeps its 1, as its canvas alpha belongs to the toggle's state. A value
// above the range is clamped: 7 reads as 1.
TEST_F(WindowTransitions, AlphaLeavesTheCheckGraphicOfAToggleThatIsOffAlone) {
    BaseUIBehaviour* window = MakeWindow("default_w");
    engine::Image* checks[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* row = window->gameObject().CreateChild("Toggle" + std::to_string(i));
        auto* toggle = row->AddComponent<engine::Toggle>();
        checks[i] = row->CreateChild("Check")->AddComponent<engine::Image>();
        toggle->SetGraphic(checks[i]);
        toggle->SetIsOn(i == 0);
    }
    ui->Initialize();
    window->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(checks[0]->canvasAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(checks[1]->canvasAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(window->curtainImage->canvasAlpha(), 0.25f);
    window->SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(checks[0]->canvasAlpha(), 1.0f);
}

// The window counts as showing during the wait, though its body is held at alpha 0. Three frames
// make 0.09375 s and four make 0.125 s. This show has no fade, so the body goes straight to 1 when
// the wait is over.
TEST_F(WindowTransitions, RandomOfferFillsWhileTransparentAndStartsItsShowAMomentLater) {
    BaseUIBehaviour::Effect show;
    show.duration = 2 * kFrame;
    BaseUIBehaviour* window = Window(show);
    ui->offerRandomUI = window;
    window->Show();
    EXPECT_FLOAT_EQ(body->canvasAlpha(), 0.0f);
    EXPECT_TRUE(window->isShowing());
    // 0.1 s: three frames of 1/32 s are not enough, the fourth is.
    harness->Step(3);
    EXPECT_FLOAT_EQ(body->canvasAlpha(), 0.0f);
    harness->Step(1);
    EXPECT_FLOAT_EQ(body->canvasAlpha(), 1.0f);
    harness->Step(2);
    EXPECT_TRUE(window->isInteractable());
}

TEST_F(WindowTransitions, ShopOpenedToFindAnItemWaitsAtItsOutPositionFirst) {
    BaseUIBehaviour::Effect show;
    show.movement = Side::Right;
    show.duration = 2 * kFrame;
    BaseUIBehaviour* window = Window(show);
    ui->shopUI = window;
    // A non-empty search name together with being ui->shopUI is what this case sets up; it must be
    // in place before Show, which then holds the window at its out position.
    ShopUIBehaviour::search_name_id = "tree_apple";
    window->Show();
    const float out = window->outRight();
    EXPECT_FLOAT_EQ(WorldPosition(*window).x, out);
    harness->Step(2);
    EXPECT_FLOAT_EQ(WorldPosition(*window).x, out) << "0.09 s have not passed";
    // Three frames are 0.09375 s, just past the 0.09 s wait. The first of the two show steps has
    // then moved the window left from its out position.
    harness->Step(1);
    EXPECT_LT(WorldPosition(*window).x, out);
    harness->Step(2);
    EXPECT_FLOAT_EQ(WorldPosition(*window).x, kHomeX);
    EXPECT_TRUE(window->isInteractable());
}

// The back key and the tap on the curtain press the back button only on a
// window at rest that takes input.
struct BackCase {
    // Also used as the test's name suffix, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    std::string name;
    bool byKey;
    bool tutorial = false;
    bool ignoreTutorial = false;
    bool midTransition = false;
    bool backButton = true;
    bool pressed = false;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const BackCase& c) {
    return out << c.name;
}

class BackPress : public WindowFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackPress, PressesTheBackButtonOnlyOnAWindowAtRest) {
    const BackCase& c = GetParam();
    BaseUIBehaviour* window = MakeWindow("default_w", 8 * kFrame, c.backButton);
    window->ignoreTutorial = c.ignoreTutorial;
    if (c.backButton) {
        // Out of the way of the curtain in the middle of the screen.
        engine::RectTransform::Of(window->backButton->gameObject())
            ->SetAnchoredPosition(engine::Vector2{300.0f, 300.0f});
    }
    ui->Initialize();
    int presses = 0;
    const engine::Subscription counted =
        c.backButton ? window->backButton->onClick().Subscribe([&presses]() { ++presses; })
                     : engine::Subscription{};
    EXPECT_TRUE(testsupport::StubTutorial::Set(c.tutorial));
    ui->Show("default_w");
    // Show took step 1 of 8: two more frames leave the window in mid-transition, ten carry it past
    // the end. The assertion below stops the case if it is not in the state it is meant to test.
    harness->Step(c.midTransition ? 2 : 10);
    ASSERT_EQ(window->isInTransition(), c.midTransition);
    if (c.byKey) {
        // The key goes down and up with a frame after each, so that a frame's update sees each
        // change.
        engine::Input::FeedKeyDown(engine::KeyCode::Escape);
        harness->Step();
        engine::Input::FeedKeyUp(engine::KeyCode::Escape);
        harness->Step();
    } else {
        // The click must hit something even where no press is expected; otherwise a click that
        // missed would pass for one that was refused.
        EXPECT_NE(engine::EventSystem::Click(engine::Vector2{kHomeX, kHomeY}), nullptr);
    }
    EXPECT_EQ(presses, c.pressed ? 1 : 0);
    if (c.pressed) {
        // A press that counts also has to close the window, and ten frames outlast the 8-frame
        // hide.
        harness->Step(10);
        EXPECT_FALSE(window->isActive());
        EXPECT_TRUE(ui->emptyAndNotShowing());
    }
}

// Each situation comes once by key and once by curtain. A tutorial hold blocks the press unless
// the window ignores tutorials, and the last pair checks that a window without a back button takes
// both inputs without a press.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackPress,
    ::testing::Values(BackCase{"KeyAtRest", true, false, false, false, true, true},
                      BackCase{"CurtainAtRest", false, false, false, false, true, true},
                      BackCase{"KeyMidTransition", true, false, false, true, true, false},
                      BackCase{"CurtainMidTransition", false, false, false, true, true, false},
                      BackCase{"KeyInATutorialHold", true, true, false, false, true, false},
                      BackCase{"CurtainInATutorialHold", false, true, false, false, true, false},
                      BackCase{"KeyInATutorialOnAWindowThatIgnoresIt", true, true, true, false, true, true},
                      BackCase{"CurtainInATutorialOnAWindowThatIgnoresIt", false, true, true, false, true,
                               true},
                      BackCase{"KeyWithoutBackButton", true, false, false, false, false, false},
                      BackCase{"CurtainWithoutBackButton", false, false, false, false, false, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
