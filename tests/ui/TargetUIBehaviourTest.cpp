/*
 * Checks how a state graphic turns the tints of its button, or a direct SetState call, into a look
 * for its targets, and what else hangs on a state: the click sound, the hold callback, the hint,
 * timed scales and animations. Most tests share one control with a single icon target whose
 * effects differ from state to state, so a wrong state shows in the sprite, outline, shadow or
 * scale. They press through the event system or set the state directly, then read the icon. Times
 * are counted in frames of 1/32 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/math/ColorUtility.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "src/services/LocalizationManager.h"
#include "src/services/PlatformUtilities.h"
#include "tests/ui/StateGraphicFixture.h"

namespace {

using engine::Color;
using engine::EventSystem;
using State = TargetUIBehaviour::State;

// The name is what the tests compare, as a sprite needs no picture here.
std::shared_ptr<const engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Builds one state's effect. The material is named after the sprite, so "icon_over" comes with
// "mat_icon_over", and an empty sprite name gives no sprite and "mat_own". The effect's time is
// left at its default; tests that want a tween set it themselves.
TargetUIBehaviour::Effect Look(Color color, const std::string& sprite, bool outline, bool shadow,
                               float scale) {
    TargetUIBehaviour::Effect e;
    e.mute = false;
    e.color = color;
    // No sprite in the effect means no override, so the icon shows its own sprite again.
    e.sprite = sprite.empty() ? nullptr : NamedSprite(sprite);
    e.material =
        std::make_shared<const engine::Material>("mat_" + (sprite.empty() ? std::string("own") : sprite));
    e.outline = outline;
    e.shadow = shadow;
    e.scaleX = scale;
    e.scaleY = scale;
    return e;
}

// One 100 x 100 control at {500, 400} with an 80 x 80 icon at the same point. The icon is the
// target, and the tests read their results from it.
class StateGraphic : public StateGraphicFixture {
protected:
    StateGraphic() {
        control = AddStateButton("tab", {500, 400, 0});
        engine::RectTransform* iconRect = AddRect(&control->gameObject(), "icon", {80, 80}, {500, 400, 0});
        icon = iconRect->gameObject().AddComponent<engine::Image>();
        // The icon lies over the middle of the control, so it must not take the taps meant for the
        // control.
        icon->SetRaycastTarget(false);
        icon->SetSprite(NamedSprite("icon"));
        outline = iconRect->gameObject().AddComponent<engine::Outline>();
        shadow = iconRect->gameObject().AddComponent<engine::Shadow>();
        TargetUIBehaviour::Target target;
        target.graphic = engine::Ref<engine::Graphic>(icon);
        // These flags name the properties this target takes from its effects; all are on, so each
        // state can be checked in full.
        target.hasColor = target.hasSprite = target.hasMaterial = true;
        target.hasOutline = target.hasShadow = true;
        target.hasScaleX = target.hasScaleY = true;
        target.normalEffect = Look({1, 1, 1, 1}, "", false, false, 1.0f);
        target.selectedEffect = Look({0, 1, 0, 1}, "icon_selected", true, false, 1.2f);
        target.highlightedEffect = Look({0, 0, 1, 1}, "icon_over", false, true, 1.1f);
        target.pressedEffect = Look({1, 0, 0, 0.8f}, "icon_pressed", true, true, 0.9f);
        target.disabledEffect = Look({0.5f, 0.5f, 0.5f, 0.5f}, "icon_off", false, false, 1.0f);
        // The target is copied in here, so tests that change an effect must go through
        // control->targets[0].
        control->targets.push_back(target);
        // Scale effects need the host, so it is in place before a test sets its first state.
        InstallAdventureHost();
        harness.StepSeconds(4.0);  // past the click-sound interval of the server clock's start
    }

    // An empty string stands for no override sprite.
    std::string OverrideName() const { return icon->overrideSprite() ? icon->overrideSprite()->name : ""; }

    TargetUIBehaviour* control = nullptr;
    engine::Image* icon = nullptr;
    engine::Outline* outline = nullptr;
    engine::Shadow* shadow = nullptr;
};

// The look expected in one state; an empty sprite means that the override is gone and the icon's
// own sprite shows.
struct StateRow {
    State state;
    Color color;
    std::string sprite;
    std::string material;
    bool outline;
    bool shadow;
    float scale;
};

TEST_F(StateGraphic, EachStateGivesEveryTargetItsLook) {
    const std::vector<StateRow> rows = {
        {State::Pressed, {1, 0, 0, 0.8f}, "icon_pressed", "mat_icon_pressed", true, true, 0.9f},
        {State::Highlighted, {0, 0, 1, 1}, "icon_over", "mat_icon_over", false, true, 1.1f},
        {State::Selected, {0, 1, 0, 1}, "icon_selected", "mat_icon_selected", true, false, 1.2f},
        {State::Disabled, {0.5f, 0.5f, 0.5f, 0.5f}, "icon_off", "mat_icon_off", false, false, 1.0f},
        {State::Normal, {1, 1, 1, 1}, "", "mat_own", false, false, 1.0f},
    };
    // The states follow each other on one control, so each look has to replace the one before.
    // Normal comes last and proves that the override from Disabled is taken off again.
    for (const StateRow& row : rows) {
        control->SetState(row.state);
        EXPECT_EQ(control->state(), row.state);
        EXPECT_TRUE(engine::ColorUtility::Approximately(icon->canvasRendererColor(), row.color))
            << static_cast<int>(row.state);
        EXPECT_EQ(OverrideName(), row.sprite) << static_cast<int>(row.state);
        EXPECT_EQ(icon->activeSprite()->name, row.sprite.empty() ? "icon" : row.sprite);
        EXPECT_EQ(icon->material()->name(), row.material);
        EXPECT_EQ(outline->enabled(), row.outline) << static_cast<int>(row.state);
        EXPECT_EQ(shadow->enabled(), row.shadow) << static_cast<int>(row.state);
        EXPECT_FLOAT_EQ(icon->rectTransform().localScale().x, row.scale);
        EXPECT_FLOAT_EQ(icon->rectTransform().localScale().y, row.scale);
    }
}

TEST_F(StateGraphic, ATapShowsThePressedLookAndTheReleaseTheNormalOne) {
    // No state is set by code here: the press changes the button's tint, and the control reads its
    // state from that.
    EventSystem::PointerDown({500, 400});
    EXPECT_EQ(control->state(), State::Pressed);
    EXPECT_EQ(OverrideName(), "icon_pressed");
    EXPECT_TRUE(outline->enabled());
    EventSystem::PointerUp({500, 400});
    EXPECT_EQ(control->state(), State::Normal);
    EXPECT_EQ(OverrideName(), "");

    auto* button = control->gameObject().GetComponent<engine::Button>();
    // Switching the button off is enough to change the look, again by way of its tint.
    button->SetInteractable(false);
    EXPECT_EQ(control->state(), State::Disabled);
    EXPECT_EQ(OverrideName(), "icon_off");
}

// While Selected was set by code, the tints of a press and a release do not replace it.
TEST_F(StateGraphic, SelectedByCodeSticksThroughTapsUntilCodeSetsNormal) {
    control->SetState(State::Selected);
    EventSystem::PointerDown({500, 400});
    EXPECT_EQ(control->state(), State::Selected);
    EventSystem::PointerUp({500, 400});
    EXPECT_EQ(control->state(), State::Selected);
    EXPECT_EQ(OverrideName(), "icon_selected");

    // Only this call frees the control; the same press that was ignored above now gives Pressed.
    control->SetState(State::Normal);
    EventSystem::PointerDown({500, 400});
    EXPECT_EQ(control->state(), State::Pressed);
    EventSystem::PointerUp({500, 400});
}

TEST_F(StateGraphic, TintsReadAsStatesWithHighlightedFirst) {
    auto* button = control->gameObject().GetComponent<engine::Button>();
    engine::ColorBlock colors = button->colors();
    EXPECT_EQ(control->GetState(colors.highlightedColor), State::Highlighted);
    EXPECT_EQ(control->GetState(colors.pressedColor), State::Pressed);
    EXPECT_EQ(control->GetState(colors.disabledColor), State::Disabled);
    EXPECT_EQ(control->GetState(colors.normalColor), State::Normal);
    // A colour that matches none of the button's tints reads as Normal.
    EXPECT_EQ(control->GetState(Color{0.1f, 0.2f, 0.3f, 1}), State::Normal);
    // Normal and highlighted alike: the normal tint reads as Highlighted.
    colors.highlightedColor = colors.normalColor;
    // Giving the button new colours already reaches the control: its state is Highlighted below
    // without a press or a SetState call.
    button->SetColors(colors);
    EXPECT_EQ(control->GetState(colors.normalColor), State::Highlighted);
    EXPECT_EQ(control->state(), State::Highlighted);
}

// The state still changes to Highlighted, but its muted effect is not applied, so the sprite and
// outline of Pressed stay.
TEST_F(StateGraphic, AMutedEffectKeepsTheLookTheTargetHad) {
    control->targets[0].highlightedEffect.mute = true;
    control->SetState(State::Pressed);
    control->SetState(State::Highlighted);
    EXPECT_EQ(OverrideName(), "icon_pressed");
    EXPECT_TRUE(outline->enabled());
}

TEST_F(StateGraphic, APressPlaysTheClickOnceUntilAnotherStateComesBetween) {
    // The press and the two calls after it enter Pressed three times in a row, which gives one
    // click.
    EventSystem::PointerDown({500, 400});
    control->SetState(State::Pressed);
    control->SetState(State::Pressed);
    harness.Step();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_GT(control->lastStartPressTime, 0.0);
    EventSystem::PointerUp({500, 400});
    // The release puts the time back to zero, so the second press clicks although no frame has
    // passed since the first was let go.
    EXPECT_EQ(control->lastStartPressTime, 0.0);
    EventSystem::PointerDown({500, 400});
    EventSystem::PointerUp({500, 400});
    harness.Step();
    EXPECT_EQ(Clicks(), 2) << "every state but Pressed clears the interval's start";
}

TEST_F(StateGraphic, TheHoldCallbackRunsEachFrameWithTheSecondsHeld) {
    std::vector<float> held;
    control->OnHoldAction = [&held](float seconds) { held.push_back(seconds); };
    EventSystem::PointerDown({500, 400});
    harness.Step(3);
    EventSystem::PointerUp({500, 400});
    harness.Step(3);
    // The press itself reports 0, then three frames report 1/32, 2/32 and 3/32 s, which makes
    // four. The three frames after the release add nothing.
    ASSERT_EQ(held.size(), 4u);
    const float frame = 1.0f / 32.0f;
    EXPECT_EQ(held[0], 0.0f);
    EXPECT_FLOAT_EQ(held[3], 3 * frame);
    EXPECT_FALSE(control->isHolding());
}

TEST_F(StateGraphic, TheWindowFadeScalesEachTargetsStateAlpha) {
    control->SetState(State::Pressed);  // alpha 0.8
    // The fade is limited to the range 0 to 1 and multiplied with the state's own alpha: 0.8 x 0.5
    // = 0.4, 7 counts as 1 and gives 0.8, and -1 counts as 0. Each call starts from the state's
    // alpha and not from the last result, or 0.8 could not come back after 0.4.
    control->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(icon->canvasRendererAlpha(), 0.4f);
    control->SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(icon->canvasRendererAlpha(), 0.8f);
    control->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(icon->canvasRendererAlpha(), 0.0f);
}

TEST_F(StateGraphic, ATimedScaleTweensOnTheHostEvenWhenTheControlIsSwitchedOff) {
    // A reference into the control's list of targets, so no target may be added while it is in
    // use.
    TargetUIBehaviour::Effect& pressed = control->targets[0].pressedEffect;
    pressed.time = 0.25f;
    pressed.easying = engine::AnimationCurve::Linear(0, 0, 1, 1);
    TargetUIBehaviour::Effect& normal = control->targets[0].normalEffect;
    normal.time = 0.25f;
    normal.easying = pressed.easying;
    // Eight frames of 1/32 s, the first one at once.
    control->SetState(State::Pressed);
    // The way from 1.0 to 0.9 in eight frames is 0.0125 a frame. The first step is made within
    // SetState: 1.0 - 0.0125 = 0.9875. Three more frames make four steps and 0.95, and the last
    // four reach 0.9.
    EXPECT_NEAR(icon->rectTransform().localScale().x, 0.9875f, 1e-4f);
    harness.Step(3);
    EXPECT_NEAR(icon->rectTransform().localScale().x, 0.95f, 1e-4f);
    harness.Step(4);
    EXPECT_NEAR(icon->rectTransform().localScale().x, 0.9f, 1e-4f);

    // Switching the control off shows its normal look, and that tween runs
    // to its end on the host.
    control->gameObject().SetActive(false);
    EXPECT_EQ(control->state(), State::Normal);
    // The way back starts at 0.9, with its first step taken when the control was switched off.
    // Three frames later half the way is done: 0.9 + 4 x 0.0125 = 0.95.
    harness.Step(3);
    EXPECT_NEAR(icon->rectTransform().localScale().x, 0.95f, 1e-4f);
    harness.Step(4);
    EXPECT_NEAR(icon->rectTransform().localScale().x, 1.0f, 1e-4f);

    // Without a host the scale is not touched at all.
    control->gameObject().SetActive(true);
    TargetUIBehaviour::objectForTargetCoroutines = nullptr;
    // The selected look has a scale of 1.2, but with no host the icon keeps 1.0 even after ten
    // frames.
    control->SetState(State::Selected);
    harness.Step(10);
    EXPECT_NEAR(icon->rectTransform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(StateGraphic, TheHostLosesItsHoldWhenItsSceneGoes) {
    Adventures::AdventureUIManager* host = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TargetUIBehaviour::objectForTargetCoroutines.Get(), host);
    // The shared reference is empty directly after this call, with no frame in between, so a state
    // set in the same frame already finds no host.
    engine::Object::Destroy(&host->gameObject());
    EXPECT_FALSE(TargetUIBehaviour::objectForTargetCoroutines);
    control->SetState(State::Pressed);  // no host: the scale effect is skipped
    EXPECT_FLOAT_EQ(icon->rectTransform().localScale().x, 1.0f);
}

TEST_F(StateGraphic, TheSelectedAnimationLoopsAndIsRewoundWhenSelectedEnds) {
    auto* animation = icon->gameObject().AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("glow");
    clip->length = 0.5f;
    animation->AddClip(clip, "glow");
    // The same clip under two names, so the tests can tell by name which state started it.
    animation->AddClip(clip, "press");
    TargetUIBehaviour::Target& target = control->targets[0];
    target.animation = engine::Ref<engine::Animation>(animation);
    target.loopSelected = true;
    target.selectedEffect.animation = "glow";
    target.pressedEffect.animation = "press";

    control->SetState(State::Selected);
    EXPECT_TRUE(animation->IsPlaying("glow"));
    EXPECT_EQ(animation->wrapMode(), engine::Animation::WrapMode::Loop);
    // 40 frames are 1.25 s, two and a half times the clip's 0.5 s, so the clip can only still be
    // playing because it loops.
    harness.Step(40);
    EXPECT_TRUE(animation->IsPlaying("glow")) << "loops past its length";

    control->SetState(State::Pressed);
    // Leaving Selected samples "glow" once more at time 0, which puts the icon back to the clip's
    // start before "press" takes over.
    EXPECT_EQ(animation->lastSampledClip(), "glow");
    EXPECT_EQ(animation->lastSampledTime(), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("press"));
}

// The hint event: after the game settings' delay with hintDelay -1, at once
// above -1; releasing first only closes.
struct HintRow {
    // -1 takes the delay from the game settings.
    float hintDelay;
    float settingsDelay;
    // 32 frames make one second; 0 means that the release follows the press within the same frame.
    int framesHeld;
    int shownExpected;
};

// Adds the row of delays to the shared control, so each row runs on a fresh one.
class StateGraphicHint : public StateGraphic, public ::testing::WithParamInterface<HintRow> {};

TEST_P(StateGraphicHint, HintComesAfterTheDelayAndAReleaseOnlyCloses) {
    const HintRow row = GetParam();
    MainManager::settings->hint.delay = row.settingsDelay;
    control->hintDelay = row.hintDelay;
    int shown = 0;
    int hidden = 0;
    control->OnHintShow = [&shown] { ++shown; };
    control->OnHintHide = [&hidden] { ++hidden; };
    EventSystem::PointerDown({500, 400});
    EXPECT_EQ(hidden, 1) << "a press first closes what was open";
    harness.Step(row.framesHeld);
    EventSystem::PointerUp({500, 400});
    // 40 frames are 1.25 s, longer than the 0.5 s delay, so a hint that the release had failed to
    // cancel would show up here and spoil the count.
    harness.Step(40);
    EXPECT_EQ(shown, row.shownExpected);
    // One from the press and one from the release, whether or not the hint was shown.
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(control->isHintPending());
}

// 17 frames are 0.53 s and just pass the delay, 8 frames stop halfway. The last row shows that a
// hintDelay of 2 is not waited for: the hint comes with no frame held.
INSTANTIATE_TEST_SUITE_P(Delays, StateGraphicHint,
                         ::testing::Values(HintRow{-1.0f, 0.5f, 17, 1},  // held past 0.5 s
                                           HintRow{-1.0f, 0.5f, 8, 0},   // released at 0.25 s
                                           HintRow{0.0f, 0.5f, 0, 1},    // at once on the press
                                           HintRow{2.0f, 0.5f, 0, 1}));

TEST_F(StateGraphic, TheEndOfAPressClosesTheScenesTooltip) {
    Adventures::AdventureUIManager* host = Adventures::AdventureUIManager::Singleton();
    HintUIBehaviour* hint = host->hintUI.Get();
    ASSERT_NE(hint, nullptr);
    control->OnHintShow = [] {};
    EventSystem::PointerDown({500, 400});
    // The panel is opened by hand, so the test does not depend on how a hint is shown, only on the
    // release closing it.
    hint->gameObject().SetActive(true);
    hint->frameDelayCounter = 0;
    EventSystem::PointerUp({500, 400});
    EXPECT_FALSE(hint->gameObject().activeSelf());
    // Closing also sets the counter from 0 to its maximum, so it is not left at the value the test
    // gave it.
    EXPECT_EQ(hint->frameDelayCounter, hint->frameDelayMax);
}

}  // namespace

namespace {

// On touch controls a Highlighted state is no release: the hold goes on and
// the pending hint stays; Normal ends both.
TEST_F(StateGraphic, OnTouchHighlightedDoesNotEndAPress) {
    // The rule holds for touch controls only, so the test must not go on under PC controls.
    ASSERT_FALSE(PlatformUtilities::IsPCControl());
    int hidden = 0;
    control->OnHoldAction = [](float) {};
    control->OnHintShow = [] {};
    control->OnHintHide = [&hidden] { ++hidden; };
    MainManager::settings->hint.delay = 1.0f;
    EventSystem::PointerDown({500, 400});
    ASSERT_TRUE(control->isHolding());
    ASSERT_TRUE(control->isHintPending());
    control->SetState(State::Highlighted);
    // The start time of the press is cleared by Highlighted although the hold goes on, so it
    // cannot be used to tell whether a hold is running.
    EXPECT_EQ(control->lastStartPressTime, 0.0);
    EXPECT_TRUE(control->isHolding());
    EXPECT_TRUE(control->isHintPending());
    // Still the one call from the press: Highlighted closes nothing, and the second call comes
    // with Normal.
    EXPECT_EQ(hidden, 1);
    control->SetState(State::Normal);
    EXPECT_FALSE(control->isHolding());
    EXPECT_FALSE(control->isHintPending());
    EXPECT_EQ(hidden, 2);
    EventSystem::PointerUp({500, 400});
}

}  // namespace
