/*
 * Drives a counter and a fill bar frame by frame and compares them with hand-worked numbers. The
 * counter turns a new target into a transition run by a shared routine host, takes its first step
 * inside SetTarget, and shows its progress in a label and in a slider or fill bar. The fill bar
 * turns a value into a fraction of its range and cuts the mask to that share, at once or by
 * easing. The expected figures rest on 32 frames a second, so another frame length would change
 * them.
 */
#include "src/ui/CountUIBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Slider.h"
#include "src/core/Item.h"
#include "tests/support/TempFolder.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/FillUIBehaviour.h"
#include "tests/ui/UiTestEnv.h"

namespace {

// The routine host the farm scene installs is a component on an object of
// its own, so the counter's object can be switched off under it.
class HostBehaviour : public engine::Component {};

class CountUIBehaviourTest : public UiTestEnv {
protected:
    CountUIBehaviourTest() {
        host = engine::GameObject::Create("Host")->AddComponent<HostBehaviour>();
        // The host is set on the class, not on one counter, so replacing it later in a test also
        // affects a counter that already exists.
        CountUIBehaviour::SetRoutineHost(host);
        counterObject = engine::GameObject::Create("Counter");
        counter = counterObject->AddComponent<CountUIBehaviour>();
        label = MakeText(counterObject, "Text");
        counter->text = label;
        counter->dontUseTextUtil = true;
    }
    engine::Slider* AddSlider(float max) {
        auto* slider = counterObject->CreateChild("Slider")->AddComponent<engine::Slider>();
        slider->SetMaxValue(max);
        counter->slider = slider;
        return slider;
    }

    HostBehaviour* host = nullptr;
    engine::GameObject* counterObject = nullptr;
    CountUIBehaviour* counter = nullptr;
    engine::Text* label = nullptr;
};

// One checkpoint. The frame count is a running total, so the loop steps by the difference from the
// previous row and the rows must be in rising order.
struct Frame {
    int frames;  // stepped since the target was set
    int value;
};

// The speed is the distance to the target per second. Rounding away from zero moves the number by
// at least 1 a frame, so a small change finishes early instead of stalling.
TEST_F(CountUIBehaviourTest, DefaultModeCountsUpAndDownInWholeStepsInAboutASecond) {
    // 100 per second at 32 frames per second: ceil(3.125) = 4 each frame, the
    // first at once.
    counter->SetTarget(100);
    // After n further frames the value is 4 * (n + 1): frame 10 gives 44 and frame 24 gives 100.
    // Frame 30 shows that it holds there.
    const Frame up[] = {{0, 4}, {1, 8}, {10, 44}, {23, 96}, {24, 100}, {30, 100}};
    int stepped = 0;
    for (const Frame& f : up) {
        harness.Step(f.frames - stepped);
        stepped = f.frames;
        SCOPED_TRACE(f.frames);
        EXPECT_EQ(counter->value(), f.value);
        EXPECT_EQ(label->text(), std::to_string(f.value));
    }
    EXPECT_FALSE(counter->hasTransition());
    // Down: floor(-3.125) = -4 each frame.
    counter->SetTarget(0);
    EXPECT_EQ(counter->value(), 96);
    harness.Step(24);
    EXPECT_EQ(counter->value(), 0);
    EXPECT_EQ(counter->sliderValue(), 0.0);
}

TEST_F(CountUIBehaviourTest, NewTargetDuringATransitionChangesItsSpeedOnly) {
    counter->SetTarget(100);
    harness.Step(10);
    ASSERT_EQ(counter->value(), 44);
    const std::size_t routines = engine::RoutineScheduler::RunningCount();
    counter->SetTarget(0);
    EXPECT_EQ(counter->speed(), -44.0f);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), routines) << "no second transition";
    EXPECT_EQ(counter->value(), 44) << "the running one takes the next step";
    // floor(-44 / 32) = -2 a frame.
    harness.Step(1);
    EXPECT_EQ(counter->value(), 42);
    // 44 at 2 a frame takes 22 frames: the one above and these 21.
    harness.Step(21);
    EXPECT_EQ(counter->value(), 0);
    EXPECT_FALSE(counter->hasTransition());
}

// SetValue moves the target as well. Otherwise the 10 further frames would carry on from 7 towards
// 100.
TEST_F(CountUIBehaviourTest, ValueStopsATransitionAndShowsAtOnce) {
    counter->SetTarget(100);
    harness.Step(3);
    counter->SetValue(7);
    EXPECT_EQ(label->text(), "7");
    harness.Step(10);
    EXPECT_EQ(counter->value(), 7);
    EXPECT_EQ(counter->target(), 7);
    EXPECT_FALSE(counter->hasTransition());
}

// The transition runs on the host's object, so switching off the counter's own object does not
// halt it. ceil(40 / 32) = 2 a frame needs 20 steps to reach 40, and the first is taken inside
// SetTarget.
TEST_F(CountUIBehaviourTest, KeepsCountingWhileItsObjectIsOffAndWaitsWithoutAHost) {
    counter->SetTarget(40);
    counterObject->SetActive(false);
    harness.Step(20);
    EXPECT_EQ(counter->value(), 40);

    CountUIBehaviour::SetRoutineHost(nullptr);
    counter->SetTarget(80);
    EXPECT_TRUE(counter->hasTransition());
    harness.Step(40);
    EXPECT_EQ(counter->value(), 40) << "made, not started, without a host";
    counter->SetValue(3);
    EXPECT_EQ(counter->value(), 3);
    EXPECT_FALSE(counter->hasTransition());
}

// A destroyed host cannot finish its routine. If the counter still took that transition for a
// running one, the new target would merely change its speed and nothing would step it to 10.
TEST_F(CountUIBehaviourTest, ATransitionWhoseHostWentAwayIsOverForTheNextTarget) {
    counter->SetTarget(100);
    engine::Object::Destroy(&host->gameObject());
    harness.Step(2);
    const int stopped = counter->value();
    auto* second = engine::GameObject::Create("Host2")->AddComponent<HostBehaviour>();
    CountUIBehaviour::SetRoutineHost(second);
    counter->SetTarget(10);
    harness.Step(40);
    EXPECT_EQ(counter->value(), 10);
    EXPECT_GT(stopped, 0);
}

// The bar and the inner value share one rate, the bar's maximum over the duration, but stop at
// different places: the slider is held at its maximum of 50 while the value runs on to 80.
// Completion is reported when the value arrives, not when the bar is full.
TEST_F(CountUIBehaviourTest, ProgressByTimeShowsTheCappedNumberAtOnceAndFillsTheBarOverTime) {
    engine::Slider* slider = AddSlider(50);
    int completed = 0;
    counter->OnCompleteFillAnimation = [&] { ++completed; };
    counter->isProgressByTime = true;
    counter->SetTarget(80);
    // 50 / 2 s = 25 per second: 25/32 each frame, the first at once.
    EXPECT_EQ(label->text(), "50");
    // Frame n has taken n + 1 steps of 0.78125, and the value drops the fraction: 32 steps give
    // 25, 102 steps give 79.6875, read as 79, and the 103rd passes 80 and is cut to it.
    const struct {
        int frames;
        float slider;
        int value;
        int completed;
    } rows[] = {
        {0, 25.0f / 32, 0, 0},
        {31, 25.0f, 25, 0},
        {63, 50.0f, 50, 0},  // the bar is full in 2 s
        {101, 50.0f, 79, 0},
        {102, 50.0f, 80, 1},
        {140, 50.0f, 80, 1},
    };
    int stepped = 0;
    for (const auto& row : rows) {
        harness.Step(row.frames - stepped);
        stepped = row.frames;
        SCOPED_TRACE(row.frames);
        EXPECT_NEAR(slider->value(), row.slider, 1e-4);
        EXPECT_EQ(counter->value(), row.value);
        EXPECT_EQ(label->text(), "50");
        EXPECT_EQ(completed, row.completed);
    }
}

// A duration of 0 has no rate to divide out and a speed of 0 would never arrive, so both go to the
// target inside SetTarget and leave no transition behind.
TEST_F(CountUIBehaviourTest, ZeroDurationsAndSpeedsEndInOneStep) {
    AddSlider(50);
    int completed = 0;
    counter->OnCompleteFillAnimation = [&] { ++completed; };
    counter->isProgressByTime = true;
    counter->progressByTimeMax = 0;
    counter->SetTarget(60);
    EXPECT_EQ(counter->value(), 60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(counter->hasTransition());

    counter->isProgressByTime = false;
    counter->isProgressTextByTime = true;
    counter->progressSpeed = 0;
    counter->SetTarget(5);
    EXPECT_EQ(counter->value(), 5);
    EXPECT_FALSE(counter->hasTransition());
}

// progressSpeed is in units per second whatever the distance: 64 / 32 = 2 a frame. The values run
// 2, 4, 6, 8, and the fifth step is cut from 10 to 9.
TEST_F(CountUIBehaviourTest, TextCountsAtAFixedRate) {
    counter->isProgressTextByTime = true;
    counter->progressSpeed = 64;  // two a frame
    counter->SetTarget(9);
    EXPECT_EQ(counter->value(), 2);
    harness.Step(3);
    EXPECT_EQ(label->text(), "8");
    harness.Step(1);
    EXPECT_EQ(label->text(), "9");
    EXPECT_FALSE(counter->hasTransition());
}

// The flags combine: split groups the digits in threes with a space, percent is appended to both
// numbers, and the "/maximum" part needs both progress and a bar.
TEST_F(CountUIBehaviourTest, TextFormatTable) {
    const struct {
        const char* name;
        bool hasX, progress, split, percent;
        float max;  // bar maximum; 0 = no bar
        int value;
        const char* text;
    } rows[] = {
        {"plain", false, false, false, false, 0, 1500, "1500"},
        {"split", false, false, true, false, 0, 1234567, "1 234 567"},
        {"plus", true, false, false, false, 0, 5, "+5"},
        {"percent", false, false, false, true, 0, 40, "40%"},
        {"progress without bar is the number", false, true, false, false, 0, 7, "7"},
        {"progress over maximum", false, true, false, false, 2000, 1500, "1500/2000"},
        {"fractional maximum", false, true, false, false, 2.5f, 1, "1/2.5"},
        {"progress split percent", false, true, true, true, 2000, 1500, "1 500%/2 000%"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        counter->hasX = row.hasX;
        counter->progress = row.progress;
        counter->split = row.split;
        counter->percent = row.percent;
        counter->slider = nullptr;
        if (row.max > 0) {
            AddSlider(row.max);
        }
        counter->SetValue(row.value);
        EXPECT_EQ(label->text(), row.text);
    }
    // A key formats the whole text.
    LocalizationManager::Initialize(engine::JSONNode::Parse(R"({"COUNT_HAVE":"have {0}"})"));
    // The last row's flags and slider still apply, so {0} receives the finished "1 500%/2 000%"
    // and not the bare number.
    counter->key = "COUNT_HAVE";
    counter->SetValue(1500);
    EXPECT_EQ(label->text(), "have 1 500%/2 000%");
}

TEST_F(CountUIBehaviourTest, RisingValuesPlayTheIconAndRangeEndsShowInTheirTexts) {
    auto* icon = counterObject->CreateChild("Icon")->AddComponent<engine::Animation>();
    icon->AddClip("pulse", 0.5f);
    auto* sparks = counterObject->CreateChild("Sparks")->AddComponent<engine::CanvasParticleSystem>();
    sparks->Stop(true);
    counter->iconObject = icon;
    counter->iconAnimation = sparks;
    const int plays = sparks->playCount();
    counter->SetTarget(10);
    EXPECT_EQ(icon->playCount(), 1);
    EXPECT_EQ(sparks->playCount(), plays + 1);
    // The rise takes ten steps of 1, yet the icon's count is still 1 below, so it plays once for a
    // target and not once for a step.
    harness.Step(40);
    counter->SetTarget(2);
    EXPECT_EQ(icon->playCount(), 1) << "falling values play nothing";

    counter->minText = MakeText(counterObject, "Min");
    counter->maxText = MakeText(counterObject, "Max");
    engine::Slider* slider = AddSlider(10);
    counter->SetMax(300);
    EXPECT_EQ(slider->maxValue(), 300.0f);
    EXPECT_EQ(counter->GetMax(), 300);
    EXPECT_EQ(counter->maxText->text(), "300");
    counter->SetMin(20);
    EXPECT_EQ(slider->minValue(), 20.0f);
    EXPECT_EQ(counter->minText->text(), "20");
    counter->slider = nullptr;
    EXPECT_FALSE(counter->hasSlider());
    EXPECT_EQ(counter->sliderMaxValue(), 0.0f);
}

// SetItemValue acts like SetValue: it cancels the count towards 50 that is under way, and three
// more frames must not move the number off 25.
TEST_F(CountUIBehaviourTest, AnItemShowsItsIconAndItsAmountAtOnce) {
    testsupport::TempFolder resources;
    WriteFile(resources.Path() / "Images/Icons/wheat.png", Png(16, 16));
    engine::Resources::SetRoot(resources.Path());
    counter->itemImage = counterObject->CreateChild("Icon")->AddComponent<engine::Image>();
    counter->SetTarget(50);
    counter->SetItemValue(MainManager::Item("wheat", 25));
    EXPECT_EQ(counter->value(), 25);
    EXPECT_FALSE(counter->hasTransition());
    harness.Step(3);
    EXPECT_EQ(label->text(), "25");
    ASSERT_NE(counter->itemImage->sprite(), nullptr);
    EXPECT_EQ(counter->itemImage->spriteName(), "wheat");
}

TEST_F(CountUIBehaviourTest, ThroughTheTextFitterTheNumberIsWrittenToo) {
    counter->dontUseTextUtil = false;
    counter->SetValue(321);
    EXPECT_EQ(label->text(), "321");
}

// --- the fill bar -------------------------------------------------------------

class FillUIBehaviourTest : public UiTestEnv {
protected:
    // The fill sits inside the mask and the mask inside the bar. With a length of 200 and a
    // maximum of 200, one unit of value is one unit of width.
    FillUIBehaviourTest() {
        barObject = engine::GameObject::Create("Bar");
        engine::RectTransform::Of(*barObject)->SetSizeDelta({200, 20});
        auto* maskObject = barObject->CreateChild("Mask");
        mask = engine::RectTransform::Of(*maskObject);
        mask->SetSizeDelta({200, 20});
        fillRect = engine::RectTransform::Of(*maskObject->CreateChild("Fill"));
        fillRect->SetSizeDelta({0, 20});
        bar = barObject->AddComponent<FillUIBehaviour>();
        bar->mask = mask;
        bar->fill = fillRect;
        bar->maxValue = 200;
    }
    float MaskWidth() const { return mask->rect().width; }

    engine::GameObject* barObject = nullptr;
    engine::RectTransform* mask = nullptr;
    engine::RectTransform* fillRect = nullptr;
    FillUIBehaviour* bar = nullptr;
};

// The fraction is (value - min) / (max - min), held between 0 and 1, times the mask length
// measured by Initialize. (250 - 100) / (300 - 100) = 0.75 gives 150 of 200. Equal ends have no
// span and count as empty instead of dividing by zero.
TEST_F(FillUIBehaviourTest, ValuesUncoverTheirShareOfTheMaskTable) {
    bar->Initialize();
    EXPECT_EQ(bar->maskLength(), 200.0f);
    EXPECT_EQ(MaskWidth(), 0.0f) << "initialised empty";
    const struct {
        const char* name;
        float min, max, value;
        bool checkMin;
        float minWidth;
        float maskWidth;
    } rows[] = {
        {"a quarter", 0, 200, 50, false, -1, 50},
        {"beyond the maximum is full", 0, 200, 300, false, -1, 200},
        {"below the minimum is empty", 100, 200, 50, false, -1, 0},
        {"equal ends show empty", 100, 100, 100, false, -1, 0},
        {"offset range", 100, 300, 250, false, -1, 150},
        {"minimum mask width holds", 0, 200, 0, true, 20, 20},
        {"minimum below the value does nothing", 0, 200, 100, true, 20, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bar->minValue = row.min;
        bar->maxValue = row.max;
        bar->isCheckMinMaskWidth = row.checkMin;
        bar->minMaskWidth = row.minWidth;
        bar->SetValue(row.value);
        EXPECT_FLOAT_EQ(MaskWidth(), row.maskWidth);
        // The fill grows by what the mask loses.
        EXPECT_FLOAT_EQ(fillRect->sizeDelta().x, -row.maskWidth);
    }
}

// With stretched anchors the size delta is the difference from the parent's width, not the width
// itself: 150 wide inside a bar of 200 is a delta of -50. The mask's length therefore has to come
// from its rectangle, as its delta is 0 at the start. The empty state drawn by Initialize is
// lifted to the minimum of 20.
TEST_F(FillUIBehaviourTest, AMaskStretchedOverTheBarKeepsItsMinimumLengthToo) {
    mask->SetAnchorMin({0, 0});
    mask->SetAnchorMax({1, 1});
    mask->SetSizeDelta({0, 0});
    bar->isCheckMinMaskWidth = true;
    bar->minMaskWidth = 20;
    bar->Initialize();
    EXPECT_EQ(bar->maskDelta(), 0.0f);
    EXPECT_FLOAT_EQ(MaskWidth(), 20.0f);
    bar->SetValue(150);
    EXPECT_FLOAT_EQ(MaskWidth(), 150.0f);
    EXPECT_FLOAT_EQ(mask->sizeDelta().x, -50.0f);
    EXPECT_FLOAT_EQ(fillRect->sizeDelta().x, 50.0f);
}

TEST_F(FillUIBehaviourTest, VerticalBarsAndResizeOfTheMaskAlone) {
    mask->SetSizeDelta({20, 200});
    bar->vertical = true;
    bar->ignoreResizeFill = true;
    bar->Initialize();
    bar->SetValueNorm(0.75f);
    EXPECT_FLOAT_EQ(mask->rect().height, 150.0f);
    EXPECT_EQ(mask->sizeDelta().x, 20.0f) << "the other axis stays";
    EXPECT_EQ(fillRect->sizeDelta(), (engine::Vector2{0, 20})) << "fill left alone";
    bar->SetValueNorm(7.0f);
    EXPECT_EQ(bar->valueNorm(), 1.0f);
}

// A new fraction during an animation replaces the goal of the running routine. A second routine
// would leave two of them writing the same mask width.
TEST_F(FillUIBehaviourTest, AnimationEasesAndARunningOneFollowsTheNewFraction) {
    bar->useAnimation = true;
    bar->Initialize();
    bar->SetValueNorm(1.0f);
    EXPECT_TRUE(bar->isAnimating());
    EXPECT_EQ(MaskWidth(), 0.0f) << "the first frame draws where it is";
    float previous = 0.0f;
    for (int i = 0; i < 3; ++i) {
        harness.Step();
        EXPECT_GT(MaskWidth(), previous);
        previous = MaskWidth();
    }
    const std::size_t routines = engine::RoutineScheduler::RunningCount();
    bar->SetValueNorm(0.5f);
    EXPECT_EQ(engine::RoutineScheduler::RunningCount(), routines) << "no second animation";
    // The cap of 200 frames turns an animation that never ends into a failed check instead of a
    // hang.
    int frames = 0;
    while (bar->isAnimating() && frames < 200) {
        harness.Step();
        ++frames;
    }
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_LT(frames, 200);
    EXPECT_FLOAT_EQ(MaskWidth(), 100.0f);
}

TEST_F(FillUIBehaviourTest, EasingStepsTable) {
    // animSpeed 5 at 32 frames a second: each frame closes 5/32 of what is
    // left, and snaps once what is left is below that.
    bar->useAnimation = true;
    bar->Initialize();
    bar->SetValueNorm(1.0f);
    // What is left after n frames is 0.84375 to the power n: 0.183 at frame 10, still above 5/32 =
    // 0.156, but 0.154 at frame 11, so the width jumps to 200 there.
    const struct {
        int frame;
        float width;
        bool running;
    } rows[] = {
        {0, 0.0f, true},        {1, 31.25f, true},     {2, 57.617f, true}, {3, 79.865f, true},
        {10, 163.426f, true},   {11, 200.0f, false},   {12, 200.0f, false},
    };
    int stepped = 0;
    for (const auto& row : rows) {
        harness.Step(row.frame - stepped);
        stepped = row.frame;
        SCOPED_TRACE(row.frame);
        EXPECT_NEAR(MaskWidth(), row.width, 0.01);
        EXPECT_EQ(bar->isAnimating(), row.running);
    }
}

// Easing makes no headway at a rate of 0, and a bar that is switched off does not wait for frames,
// so both draw the new fraction inside SetValueNorm.
TEST_F(FillUIBehaviourTest, NoEasingRateOrASwitchedOffBarDrawsAtOnce) {
    bar->useAnimation = true;
    bar->animSpeed = 0;
    bar->Initialize();
    bar->SetValueNorm(0.5f);
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_FLOAT_EQ(MaskWidth(), 100.0f);
    bar->animSpeed = 5;
    barObject->SetActive(false);
    bar->SetValueNorm(0.25f);
    EXPECT_FLOAT_EQ(MaskWidth(), 50.0f);
    // A zero-length mask gives no fraction to start from, not a NaN.
    mask->SetSizeDelta({0, 20});
    bar->Initialize();
    barObject->SetActive(true);
    bar->SetValueNorm(1.0f);
    harness.Step(3);
    EXPECT_EQ(MaskWidth(), 0.0f);
}

// The counter treats a fill bar as its slider: the maximum is read from the bar's own field and
// the minimum is written to it.
TEST_F(FillUIBehaviourTest, ACounterDrivesItsFillBarWhenItHasNoSlider) {
    bar->Initialize();
    auto* counter = barObject->AddComponent<CountUIBehaviour>();
    counter->fill = bar;
    EXPECT_TRUE(counter->hasSlider());
    EXPECT_EQ(counter->GetMax(), 200);
    counter->SetValue(100);
    EXPECT_FLOAT_EQ(MaskWidth(), 100.0f);
    counter->SetSliderMinValue(100);
    EXPECT_EQ(bar->minValue, 100.0f);
}

}  // namespace
