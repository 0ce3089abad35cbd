/*
 * Checks what an image shows when a control's state, a sprite, a material, a mesh effect or an
 * animation clip acts on it. A shared fixture puts an Image and a Button on the canvas; the state
 * tests press, disable or hover the button and read the resulting tint through
 * canvasRendererColor(). harness.Step() moves the clock by 1/32 s a frame, so fades and clips are
 * measured in whole frames. Where the fade lasts zero seconds the tint is read straight after the
 * event, without a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/math/ColorUtility.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::ColorBlock;
using engine::ColorUtility;
using engine::EventSystem;
using engine::Selectable;

// Tints come out of float arithmetic such as 0.9 x 2, so they are compared with a tolerance, not
// bit for bit.
bool Near(Color a, Color b) {
    return ColorUtility::Approximately(a, b);
}

// The button's 100 x 100 rect is centred on (500, 400), so a pointer event there lands on it. The
// Image sits on the same object and is the button's target graphic, so the tests read the button's
// tint from it.
class StateLook : public UiFixture {
protected:
    StateLook() {
        engine::RectTransform* rt = AddRect(canvasObject, "button", {100, 100});
        rt->SetPosition({500, 400, 0});
        image = rt->gameObject().AddComponent<engine::Image>();
        button = rt->gameObject().AddComponent<engine::Button>();
        ColorBlock colors;
        // Four distinct tints let a reading tell which state set it; the disabled one has its own
        // alpha too, so a change in alpha also shows.
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.disabledColor = {0.25f, 0.25f, 0.25f, 0.5f};
        colors.colorMultiplier = 1.0f;
        colors.fadeDuration = 0.25f;  // eight frames of 1/32 s
        button->SetColors(colors);
        button->SetTargetGraphic(image);
        harness.Step();
    }
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(StateLook, APressFadesToThePressedTintOverTheFadeAndAReleaseFadesBack) {
    EXPECT_TRUE(Near(image->canvasRendererColor(), {1, 1, 1, 1}));
    EventSystem::PointerDown({500, 400});
    // The state switches at once; the tint follows over the next frames.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The fade runs on the frame clock: halfway after half the duration.
    harness.Step(4);
    // Four of eight frames is half the way from 1 to 0.5, which is 0.75; alpha is 1 at both ends
    // and stays there.
    EXPECT_TRUE(Near(image->canvasRendererColor(), {0.75f, 0.75f, 0.75f, 1}));
    harness.Step(4);
    EXPECT_TRUE(Near(image->canvasRendererColor(), {0.5f, 0.5f, 0.5f, 1}));
    // The graphic's own colour is never touched: the tint lies over it.
    EXPECT_TRUE(Near(image->color(), {1, 1, 1, 1}));

    // A finger lifted leaves the control: back to Normal, not Highlighted.
    EventSystem::PointerUp({500, 400});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    harness.Step(8);
    EXPECT_TRUE(Near(image->canvasRendererColor(), {1, 1, 1, 1}));
}

TEST_F(StateLook, TintFollowsStateMultiplierAndInteractability) {
    ColorBlock colors = button->colors();
    colors.fadeDuration = 0.0f;
    colors.colorMultiplier = 2.0f;
    button->SetColors(colors);
    // The multiplier scales all four channels, alpha included, with no clamp at 1: normal 1
    // becomes 2. With no fade the new colours show without a frame passing.
    EXPECT_TRUE(Near(image->canvasRendererColor(), {2, 2, 2, 2}));
    EventSystem::PointerDown({500, 400});
    EXPECT_TRUE(Near(image->canvasRendererColor(), {1, 1, 1, 2}));
    EventSystem::PointerUp({500, 400});

    button->SetInteractable(false);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    // 0.25 x 2 gives 0.5 for the colour, and 0.5 x 2 gives 1 for the alpha.
    EXPECT_TRUE(Near(image->canvasRendererColor(), {0.5f, 0.5f, 0.5f, 1}));
    // A press on a disabled control changes nothing.
    EventSystem::PointerDown({500, 400});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EventSystem::PointerUp({500, 400});

    button->SetInteractable(true);
    // Hover is given to the button directly, since a press and release through the event system
    // ends in Normal. The tint is 0.9 x 2 = 1.8.
    button->OnPointerEnter();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_TRUE(Near(image->canvasRendererColor(), {1.8f, 1.8f, 1.8f, 2}));
    button->OnPointerExit();
    EXPECT_TRUE(Near(image->canvasRendererColor(), {2, 2, 2, 2}));

    // Without the tint transition the look is left alone.
    button->SetTransition(Selectable::Transition::None);
    EventSystem::PointerDown({500, 400});
    // Under the tint transition this press would read {1, 1, 1, 2}; the tint from before it stands
    // instead.
    EXPECT_TRUE(Near(image->canvasRendererColor(), {2, 2, 2, 2}));
    EventSystem::PointerUp({500, 400});
}

TEST_F(StateLook, CrossFadeFlagsPickTheChannelsAndAnInactiveGraphicIsSetAtOnce) {
    // The fourth argument lets the alpha through and the fifth the colour; a channel left out
    // keeps its value. From white, a target of all zeros with the colour flag alone gives {0, 0,
    // 0, 1}.
    image->CrossFadeColor({0, 0, 0, 0}, 0.0f, true, false, true);
    EXPECT_TRUE(Near(image->canvasRendererColor(), {0, 0, 0, 1})) << "colour only";
    image->CrossFadeColor({1, 1, 1, 0.25f}, 0.0f, true, true, false);
    EXPECT_TRUE(Near(image->canvasRendererColor(), {0, 0, 0, 0.25f})) << "alpha only";
    image->CrossFadeColor({1, 1, 1, 1}, 1.0f, true, false, false);
    EXPECT_TRUE(Near(image->canvasRendererColor(), {0, 0, 0, 0.25f})) << "neither flag";

    image->gameObject().SetActive(false);
    // The duration is one second and no frame is stepped, yet the target colour stands: an
    // inactive graphic skips the fade.
    image->CrossFadeColor({1, 1, 1, 1}, 1.0f, true, true, true);
    EXPECT_TRUE(Near(image->canvasRendererColor(), {1, 1, 1, 1}));
}

TEST_F(StateLook, ASliderStillTakesItsPressAndShowsThePressedTint) {
    engine::RectTransform* rt = AddRect(canvasObject, "slider", {200, 20});
    rt->SetPosition({200, 100, 0});
    auto* track = rt->gameObject().AddComponent<engine::Image>();
    auto* slider = rt->gameObject().AddComponent<engine::Slider>();
    ColorBlock colors;
    colors.fadeDuration = 0.0f;
    slider->SetColors(colors);
    slider->SetTargetGraphic(track);
    EventSystem::PointerDown({250, 100});
    // The slider is 200 wide around x = 200, so it runs from 100 to 300 and a press at 250 lies
    // (250 - 100) / 200 = 0.75 along it.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_TRUE(Near(track->canvasRendererColor(), colors.pressedColor));
    EventSystem::PointerUp({250, 100});
    EXPECT_TRUE(Near(track->canvasRendererColor(), colors.normalColor));
}

TEST_F(StateLook, OverrideSpriteIsDrawnAndSizedInsteadOfTheSprite) {
    auto own = std::make_shared<engine::Sprite>();
    own->name = "own";
    own->rect = {0, 0, 10, 20};
    auto swap = std::make_shared<engine::Sprite>();
    swap->name = "swap";
    swap->rect = {0, 0, 30, 40};
    image->SetSprite(own);
    image->SetOverrideSprite(swap);
    EXPECT_EQ(image->activeSprite(), swap);
    EXPECT_EQ(image->preferredWidth(), 30.0f);
    image->SetNativeSize();
    // The native size comes from the override's 30 x 40 rect, so the height is 40 and not the own
    // sprite's 20.
    EXPECT_EQ(image->rectTransform().rect().height, 40.0f);
    image->SetOverrideSprite(nullptr);
    // The own sprite is kept beneath the override and returns when that is cleared.
    EXPECT_EQ(image->activeSprite(), own);
    EXPECT_EQ(image->preferredWidth(), 10.0f);
}

TEST_F(StateLook, MaterialFallsBackToTheDefault) {
    EXPECT_EQ(image->material(), engine::Material::DefaultUI());
    EXPECT_FALSE(image->hasOwnMaterial());
    auto glow = std::make_shared<const engine::Material>("glow");
    image->SetMaterial(glow);
    EXPECT_EQ(image->material()->name(), "glow");
    // Null drops the own material and brings the shared default back, so the image still has one
    // to draw with.
    image->SetMaterial(nullptr);
    EXPECT_EQ(image->material(), engine::Material::DefaultUI());
}

TEST_F(StateLook, ShadowAndOutlineDrawTintedCopiesUnderTheMeshWhileEnabled) {
    image->SetColor({1, 1, 1, 0.5f});
    // Kept as a copy, because the meshes with effects are compared with it vertex by vertex. Six
    // vertices are the two triangles of one quad.
    const std::vector<engine::UIVertex> plain = image->vertices();
    ASSERT_EQ(plain.size(), 6u);

    auto* shadow = image->gameObject().AddComponent<engine::Shadow>();
    shadow->SetEffectDistance({3, -2});
    const std::vector<engine::UIVertex> shadowed = image->vertices();
    ASSERT_EQ(shadowed.size(), 12u);
    EXPECT_EQ(shadowed[0].position.x, plain[0].position.x + 3);
    EXPECT_EQ(shadowed[0].position.y, plain[0].position.y - 2);
    EXPECT_TRUE(Near(shadowed[0].color, {0, 0, 0, 0.25f})) << "effect alpha times the graphic's";
    EXPECT_EQ(shadowed[6], plain[0]) << "the graphic is drawn last, over its shadow";

    shadow->SetEnabled(false);
    EXPECT_EQ(image->vertices().size(), 6u);
    // The shadow is taken off before the outline is added, so the next count comes from the
    // outline alone.
    engine::Object::Destroy(shadow);
    harness.Step();

    auto* outline = image->gameObject().AddComponent<engine::Outline>();
    outline->SetUseGraphicAlpha(false);
    const std::vector<engine::UIVertex> rim = image->vertices();
    // Four copies of six vertices lie under the graphic's own six: 4 x 6 + 6 = 30.
    ASSERT_EQ(rim.size(), 30u);
    const float dx[4] = {1, 1, -1, -1};
    const float dy[4] = {-1, 1, -1, 1};  // distance (1, -1): +y of it is -1
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rim[6 * k].position.x, plain[0].position.x + dx[k]) << k;
        EXPECT_EQ(rim[6 * k].position.y, plain[0].position.y + dy[k]) << k;
        // With the graphic's alpha left out the effect keeps its own 0.5; multiplied in, it would
        // be 0.25.
        EXPECT_TRUE(Near(rim[6 * k].color, {0, 0, 0, 0.5f})) << k;
    }
    outline->SetEnabled(false);
    EXPECT_EQ(image->vertices().size(), 6u);
}

TEST_F(StateLook, AnimationPlaysOnceOrLoopsOnTheFrameClock) {
    auto* animation = image->gameObject().AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("pulse");
    clip->length = 0.25f;
    animation->AddClip(clip, "pulse");
    EXPECT_FALSE(animation->Play("missing"));
    harness.Step();
    ASSERT_TRUE(animation->Play("pulse"));
    // The clip lasts 0.25 s, which is eight frames, so the ninth is past its end.
    harness.Step(9);
    EXPECT_FALSE(animation->isPlaying()) << "once: stopped at its end";
    animation->SetWrapMode(engine::Animation::WrapMode::Loop);
    animation->Play("pulse");
    harness.Step(9);
    EXPECT_TRUE(animation->IsPlaying("pulse"));
    // Nine frames are 9/32 s; less one full loop of 8/32 s, that leaves 1/32 s.
    EXPECT_NEAR(animation->time(), 1.0f / 32.0f, 1e-6f);
}

}  // namespace
