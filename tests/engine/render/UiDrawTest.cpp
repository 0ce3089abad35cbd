/*
 * Draws small canvas scenes through the engine and checks single pixels or pixel counts of the
 * resulting frames: drawing order, alpha, masks, particles, image types, text and canvas scaling.
 * A test builds its scene with AddCanvas and AddImage, takes a frame, and compares the colour at
 * probe points whose coordinates count from the bottom-left of the screen. Frame is called after a
 * change to the scene, and the PixelAt calls that follow probe that same scene. Probe positions
 * follow from centre and size, so moving or resizing an image means working its probes out again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// Fixture that puts canvases and solid images at known pixel positions, and counts lit pixels for
// pictures where it matters more where they end than what they look like.
class UiDraw : public RenderTest {
protected:
    // Each call makes a separate root object, so the canvas is ordered against the other roots by
    // its sorting order. CanvasOrder pins down what happens on a tie.
    engine::Canvas* AddCanvas(const std::string& name, int order) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* canvas = o->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }

    // An image of `size` pixels centred at canvas point (x, y), bottom-left origin.
    engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Vector2 centre,
                            engine::Vector2 size, engine::Color colour) {
        engine::GameObject* o = parent.CreateChild(name);
        auto* rt = engine::RectTransform::Of(*o);
        // On the canvas, centre counts from its bottom-left corner; under an
        // image, from the image's centre.
        const float anchor = parent.GetComponent<engine::Canvas>() != nullptr ? 0.0f : 0.5f;
        // Both anchors on one point make the size delta the image's size, and the anchored
        // position the offset of its centre. A centre of {100, 50} with size {40, 40} on a canvas
        // thus covers x 80 to 120 and y 30 to 70.
        rt->SetAnchorMin({anchor, anchor});
        rt->SetAnchorMax({anchor, anchor});
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor(colour);
        return image;
    }

    // Counts the lit pixels inside or outside a box, as `inside` says, with y counted up from the
    // bottom. It expects a whole frame of kWidth by kHeight pixels at four bytes each, drawn on a
    // black background, since a lit background would be counted too.
    static int CountLit(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1, bool inside) {
        int lit = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The far edges are left out, so a box from 94 to 106 holds exactly 12 columns.
                const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                if (in != inside) {
                    continue;
                }
                // Captured rows run from the top, so y is turned over: with a height of 100, y 0
                // is row 99 and y 50 is row 49.
                const std::size_t at = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
                // One colour channel above 40 is enough. Alpha is not looked at, and fainter
                // traces, such as the thin edge of a glyph, are not counted.
                if (px[at] > 40 || px[at + 1] > 40 || px[at + 2] > 40) {
                    ++lit;
                }
            }
        }
        return lit;
    }
};

TEST_F(UiDraw, UiCoversTheWorld) {
    AddSprite("World", kRed, {0, 0, 0});
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    // The panel covers x 95 to 105, so the probe at x 108 lies just past its edge, where the
    // sprite behind must still show.
    AddImage(canvas->gameObject(), "Panel", {100, 50}, {10, 10}, {0, 1, 0, 1});
    EXPECT_TRUE(Near(Frame(100, 50), kGreen));
    EXPECT_TRUE(Near(PixelAt(108, 50), kRed)) << "the world shows beside the panel";
}

// A pair of sorting orders, given in creation order, and the colour that ends up in front where
// the two canvases overlap.
struct CanvasOrderCase {
    const char* name;
    int firstOrder;
    int secondOrder;
    Rgba front;  // the first canvas is red, the second blue
};

// gtest finds PrintTo through the parameter's type when it prints a case; without it the struct
// would be shown as raw bytes. The other case types have one for the same reason.
void PrintTo(const CanvasOrderCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes in through WithParamInterface because UiDraw is already a test fixture;
// TestWithParam would bring in a second ::testing::Test base.
class CanvasOrder : public UiDraw, public ::testing::WithParamInterface<CanvasOrderCase> {};

// Both images cover the same square, so the probe at its middle shows whichever canvas was drawn
// last.
TEST_P(CanvasOrder, HigherSortingOrderDrawsOver) {
    const CanvasOrderCase& c = GetParam();
    engine::Canvas* first = AddCanvas("First", c.firstOrder);
    AddImage(first->gameObject(), "Red", {100, 50}, {40, 40}, {1, 0, 0, 1});
    engine::Canvas* second = AddCanvas("Second", c.secondOrder);
    AddImage(second->gameObject(), "Blue", {100, 50}, {40, 40}, {0, 0, 1, 1});
    EXPECT_TRUE(Near(Frame(100, 50), c.front));
}

// Tries the earlier canvas on top, the later one on top across a negative order, and a tie, where
// 3 against 3 leaves the later-made blue one in front. The last argument names the tests after
// their cases, so the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasOrder,
                         ::testing::Values(CanvasOrderCase{"HigherFirst", 5, 1, kRed},
                                           CanvasOrderCase{"HigherSecond", -1, 0, kBlue},
                                           CanvasOrderCase{"EqualLaterCreatedOver", 3, 3, kBlue}),
                         [](const ::testing::TestParamInfo<CanvasOrderCase>& i) { return std::string(i.param.name); });

// A root canvas (order 0) with a red image on the left and, nested in it, a
// canvas with a blue bar across the screen; a later root canvas (order 5)
// with a green image on the right. The bar shows where the nested canvas
// falls among them.
struct NestedCanvasCase {
    const char* name;
    // When this is false nestedOrder must have no effect; the first case sets it to 10 to prove
    // that.
    bool overrideSorting;
    int nestedOrder;
    // Expected at (60, 50) and, for the next field, at (140, 50), where the bar crosses the red
    // and the green image.
    Rgba left;
    Rgba right;
};

void PrintTo(const NestedCanvasCase& c, std::ostream* out) { *out << c.name; }

class NestedCanvas : public UiDraw, public ::testing::WithParamInterface<NestedCanvasCase> {};

// The bar covers x 40 to 160 and y 45 to 55. The red image covers x 50 to 70 and the green one x
// 130 to 150, both from y 40 to 60. Probes at y 50 lie on the crossings and show which was drawn
// last, probes at y 58 lie above the bar, and (100, 50) is on the bar alone.
TEST_P(NestedCanvas, IsDrawnByItsOwnOrderOnlyWhenItOverridesSorting) {
    const NestedCanvasCase& c = GetParam();
    engine::Canvas* root = AddCanvas("Root", 0);
    AddImage(root->gameObject(), "Red", {60, 50}, {20, 20}, {1, 0, 0, 1});
    engine::GameObject* nestedObject = root->gameObject().CreateChild("Nested");
    auto* nested = nestedObject->AddComponent<engine::Canvas>();
    nested->SetSortingOrder(c.nestedOrder);
    nested->SetOverrideSorting(c.overrideSorting);
    auto* rt = engine::RectTransform::Of(*nestedObject);
    // Anchors at the parent's corners with a zero size delta make the nested canvas fill its
    // parent, so positions inside it count from the same corner as in the root.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetLocalScale({1, 1, 1});
    // The nested object carries a Canvas, so AddImage counts the bar's centre from its bottom-left
    // corner.
    AddImage(*nestedObject, "Blue", {100, 50}, {120, 10}, {0, 0, 1, 1});
    engine::Canvas* later = AddCanvas("Later", 5);
    AddImage(later->gameObject(), "Green", {140, 50}, {20, 20}, {0, 1, 0, 1});
    EXPECT_TRUE(Near(Frame(60, 50), c.left)) << Frame(60, 50);
    EXPECT_TRUE(Near(PixelAt(140, 50), c.right)) << PixelAt(140, 50);
    // Off the bar, each root canvas still shows its own image.
    EXPECT_TRUE(Near(PixelAt(60, 58), kRed));
    EXPECT_TRUE(Near(PixelAt(140, 58), kGreen));
    EXPECT_TRUE(Near(PixelAt(100, 50), kBlue)) << "the bar is drawn once, in either case";
}

// The roots have orders 0 and 5. Without the override the nested canvas is drawn in its place in
// Root, after Red and under Later, and its 10 is ignored. With it, 10 puts the bar over both
// roots, 3 puts it over red but under green, and -1 puts it under both.
INSTANTIATE_TEST_SUITE_P(
    Cases, NestedCanvas,
    ::testing::Values(NestedCanvasCase{"WithoutOverridePartOfItsParent", false, 10, kBlue, kGreen},
                      NestedCanvasCase{"OverrideAboveEverything", true, 10, kBlue, kBlue},
                      NestedCanvasCase{"OverrideBetweenTheRoots", true, 3, kBlue, kGreen},
                      NestedCanvasCase{"OverrideUnderItsParent", true, -1, kRed, kGreen}),
    [](const ::testing::TestParamInfo<NestedCanvasCase>& i) { return std::string(i.param.name); });

// The nested canvas sorts by itself, yet takes its rect, alpha and active state from Holder.
// Holder's own colour is fully transparent and the white image still shows, so a graphic's colour
// alpha is not handed down to its children, while a CanvasGroup's alpha is.
TEST_F(UiDraw, NestedCanvasWithItsOwnOrderStillFollowsItsParentsActiveStateAndAlpha) {
    engine::Canvas* root = AddCanvas("Root", 0);
    engine::Image* holder = AddImage(root->gameObject(), "Holder", {100, 50}, {40, 40}, {0, 0, 0, 0});
    engine::GameObject* nestedObject = holder->gameObject().CreateChild("Nested");
    auto* nested = nestedObject->AddComponent<engine::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    auto* rt = engine::RectTransform::Of(*nestedObject);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetLocalScale({1, 1, 1});
    // The nested canvas has its corner at (80, 30), so {20, 20} is its middle, screen point (100,
    // 50).
    AddImage(*nestedObject, "White", {20, 20}, {40, 40}, {1, 1, 1, 1});
    EXPECT_TRUE(Near(Frame(100, 50), kWhite)) << "laid out in its parent's rect";
    // Half of white over black is 127.5, read as 128. The fade is checked before Holder is
    // switched off, after which the pixel is black whatever the alpha.
    holder->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_TRUE(Near(Frame(100, 50), {128, 128, 128, 255})) << Frame(100, 50);
    holder->gameObject().SetActive(false);
    EXPECT_TRUE(Near(Frame(100, 50), kBlack));
}

// Parent covers x 70 to 130, Child x 90 to 110 and Sibling x 115 to 135. So x 100 lies on parent
// and child, 120 on parent and sibling, and 80 on the parent alone.
TEST_F(UiDraw, HierarchyOrderChildrenOverParents) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* parent = AddImage(canvas->gameObject(), "Parent", {100, 50}, {60, 60}, {1, 0, 0, 1});
    AddImage(parent->gameObject(), "Child", {0, 0}, {20, 20}, {0, 0, 1, 1});
    AddImage(canvas->gameObject(), "Sibling", {125, 50}, {20, 20}, {0, 1, 0, 1});
    EXPECT_TRUE(Near(Frame(100, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(120, 50), kGreen)) << "a later sibling covers the parent";
    EXPECT_TRUE(Near(PixelAt(80, 50), kRed));
}

// The images overlap from x 90 to 120, and the probe at 105 lies in between. With two children,
// index 1 is the last place and so the one drawn on top; moving Second there again puts First back
// under it.
TEST_F(UiDraw, ASiblingMovedInTheOrderIsDrawnInItsNewPlace) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* first = AddImage(canvas->gameObject(), "First", {100, 50}, {40, 40}, {1, 0, 0, 1});
    engine::Image* second = AddImage(canvas->gameObject(), "Second", {110, 50}, {40, 40}, {0, 1, 0, 1});
    EXPECT_TRUE(Near(Frame(105, 50), kGreen));
    first->gameObject().SetSiblingIndex(1);
    EXPECT_TRUE(Near(Frame(105, 50), kRed)) << "moved after its sibling, it covers it";
    second->gameObject().SetSiblingIndex(1);
    EXPECT_TRUE(Near(Frame(105, 50), kGreen));
}

struct HiddenCase {
    const char* name;
    int what;  // 0 inactive object, 1 disabled image, 2 zero alpha, 3 canvas group alpha 0, 4 inactive parent
};

void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

class HiddenUi : public UiDraw, public ::testing::WithParamInterface<HiddenCase> {};

// Hides the child by a different route in each case. The parent's colour alpha is zero from the
// start, so the parent adds nothing to the pixel, and black means that the child is gone.
TEST_P(HiddenUi, DrawsNothing) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* parent = AddImage(canvas->gameObject(), "Parent", {100, 50}, {40, 40}, {1, 1, 1, 0});
    engine::Image* image = AddImage(parent->gameObject(), "Image", {0, 0}, {40, 40}, {1, 1, 1, 1});
    switch (GetParam().what) {
    case 0: image->gameObject().SetActive(false); break;
    case 1: image->SetEnabled(false); break;
    case 2: image->SetAlpha(0.0f); break;
    // Set on the parent, so the zero has to reach the child from above, as the inactive state does
    // in the next case.
    case 3: parent->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f); break;
    case 4: parent->gameObject().SetActive(false); break;
    // Canvas alpha is a factor beside the colour's alpha, which stays 1 here.
    case 5: image->SetCanvasAlpha(0.0f); break;
    }
    EXPECT_TRUE(Near(Frame(100, 50), kBlack));
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenUi,
                         ::testing::Values(HiddenCase{"InactiveObject", 0}, HiddenCase{"DisabledImage", 1},
                                           HiddenCase{"ZeroAlpha", 2}, HiddenCase{"CanvasGroupAlphaZero", 3},
                                           HiddenCase{"InactiveParent", 4}, HiddenCase{"CanvasAlphaZero", 5}),
                         [](const ::testing::TestParamInfo<HiddenCase>& i) { return std::string(i.param.name); });

// The two alphas multiply: 0.5 * 0.5 is 0.25, and 0.25 of 255 over black is 63.75, read as 64.
// Either one alone would give 128.
TEST_F(UiDraw, CanvasGroupAlphaMultipliesTheGraphicsAlpha) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* image = AddImage(canvas->gameObject(), "Image", {100, 50}, {40, 40}, {1, 1, 1, 0.5f});
    image->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    const Rgba got = Frame(100, 50);
    EXPECT_TRUE(Near(got, {64, 64, 64, 255})) << got;
}

// The same numbers by way of the graphic's own canvas alpha. Reading the colour back checks that
// the fade is applied in drawing and not written into the colour, where repeated fades would pile
// up.
TEST_F(UiDraw, CanvasAlphaFadesTheGraphicAndLeavesItsColourAlone) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* image = AddImage(canvas->gameObject(), "Image", {100, 50}, {40, 40}, {1, 1, 1, 0.5f});
    image->SetCanvasAlpha(0.5f);
    const Rgba got = Frame(100, 50);
    EXPECT_TRUE(Near(got, {64, 64, 64, 255})) << got;
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
}

struct MaskCase {
    const char* name;
    bool rectMask;
};

void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

class MaskedChild : public UiDraw, public ::testing::WithParamInterface<MaskCase> {};

// The mask covers x 80 to 120 and y 30 to 70. The child, 120 by 80 about the same centre, would
// reach x 40 to 160 and y 10 to 90 uncut, so it would light each of the outside probes if the mask
// did not cut it.
TEST_P(MaskedChild, IsCutAtItsMask) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* window = AddImage(canvas->gameObject(), "Mask", {100, 50}, {40, 40}, {0, 0, 1, 1});
    if (GetParam().rectMask) {
        window->gameObject().AddComponent<engine::RectMask2D>();
    } else {
        // Hiding the mask's own picture must not stop it from cutting its children.
        window->gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    }
    AddImage(window->gameObject(), "Child", {0, 0}, {120, 80}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(Frame(100, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(81, 31), kRed)) << "inside the mask's corner";
    EXPECT_TRUE(Near(PixelAt(78, 50), kBlack)) << "cut left of the mask";
    EXPECT_TRUE(Near(PixelAt(122, 50), kBlack)) << "cut right of the mask";
    EXPECT_TRUE(Near(PixelAt(100, 72), kBlack)) << "cut above the mask";
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskedChild, ::testing::Values(MaskCase{"RectMask2D", true}, MaskCase{"Mask", false}),
                         [](const ::testing::TestParamInfo<MaskCase>& i) { return std::string(i.param.name); });

// A canvas particle is its picture as a square of its size about it, in its
// object's space: the object's scale makes the whole effect bigger, and
// its colour is the system's start colour early in its life.
struct ParticleLookCase {
    const char* name;
    float scale;
    float size;
    // The side of the drawn square in pixels, size times scale. It has to be even, as the test
    // takes half of it to either side of the centre.
    int side;
};

void PrintTo(const ParticleLookCase& c, std::ostream* out) { *out << c.name; }

class CanvasParticleLook : public UiDraw, public ::testing::WithParamInterface<ParticleLookCase> {};

TEST_P(CanvasParticleLook, DrawsASquareOfItsSizeScaledWithItsObject) {
    const ParticleLookCase& c = GetParam();
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    // The transparent holder places the particles' origin at (100, 50) without lighting pixels
    // that CountLit would count.
    engine::Image* holder = AddImage(canvas->gameObject(), "Holder", {100, 50}, {4, 4}, {0, 0, 0, 0});
    engine::GameObject* object = holder->gameObject().CreateChild("Sparkles");
    engine::RectTransform::Of(*object)->SetLocalScale({c.scale, c.scale, 1.0f});
    auto* system = object->AddComponent<engine::CanvasParticleSystem>();
    // With no steady emission and no velocity, the single particle from Emit stays at the centre.
    // Its long lifetime and equal start and end colours keep its look fixed, which is what allows
    // an exact pixel count.
    system->SetEmissionRate(0.0f);
    system->SetStartVelocity({0.0f, 0.0f});
    system->SetStartLifetime(100.0f);
    system->SetSizes(c.size, c.size);
    system->SetColors({0, 1, 0, 1}, {0, 1, 0, 1});
    system->Emit(1);
    harness.Step();
    const std::vector<std::uint8_t> px = renderer->CaptureFrame();
    const int half = c.side / 2;
    // For ScaledUp, 4 * 3 gives a side of 12: the box runs from 94 to 106 and from 44 to 56, and
    // must hold 144 lit pixels with none outside it.
    EXPECT_EQ(CountLit(px, 100 - half, 50 - half, 100 + half, 50 + half, true), c.side * c.side);
    EXPECT_EQ(CountLit(px, 100 - half, 50 - half, 100 + half, 50 + half, false), 0) << "nothing past its square";
    EXPECT_TRUE(Near(PixelAt(100, 50), kGreen)) << PixelAt(100, 50);
    EXPECT_EQ(renderer->lastFrameStats().particles, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasParticleLook,
                         ::testing::Values(ParticleLookCase{"AtItsSize", 1.0f, 10.0f, 10},
                                           ParticleLookCase{"ScaledUp", 3.0f, 4.0f, 12},
                                           ParticleLookCase{"ScaledDown", 0.5f, 40.0f, 20}),
                         [](const ::testing::TestParamInfo<ParticleLookCase>& i) { return std::string(i.param.name); });

// Its particles fade from the start colour to the end colour over their
// life, and a hidden system leaves nothing behind.
TEST_F(UiDraw, CanvasParticlesFadeOverTheirLifeAndGoWhenHidden) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* holder = AddImage(canvas->gameObject(), "Holder", {100, 50}, {4, 4}, {0, 0, 0, 0});
    engine::GameObject* object = holder->gameObject().CreateChild("Sparkles");
    engine::RectTransform::Of(*object);
    auto* system = object->AddComponent<engine::CanvasParticleSystem>();
    system->SetEmissionRate(0.0f);
    system->SetStartVelocity({0.0f, 0.0f});
    system->SetSizes(10.0f, 10.0f);
    system->SetColors({1, 1, 1, 1}, {1, 1, 1, 0});
    // Long against a single step: fading by 3 of 255 levels would take about 12 of the 1000, so
    // the first frame stays within the tolerance of 3.
    system->SetStartLifetime(1000.0f);
    system->Emit(1);
    harness.Step();
    EXPECT_TRUE(Near(PixelAt(100, 50), kWhite, 3)) << "young: the start colour";
    // A particle made by hand lets ColorOf be checked at chosen ages without running frames. An
    // age of 0.5 in a life of 1 gives alpha 0.5, and an age of 2 is held at the end colour's 0
    // instead of running on below it.
    engine::CanvasParticle halfway;
    halfway.age = 0.5f;
    halfway.lifetime = 1.0f;
    EXPECT_FLOAT_EQ(system->ColorOf(halfway).a, 0.5f) << "half its life: half faded";
    halfway.age = 2.0f;
    EXPECT_FLOAT_EQ(system->ColorOf(halfway).a, 0.0f) << "past its life: the end colour";
    // Switched on again before the check, because the zero emission rate refills nothing: a count
    // of 0 then shows that the particle was dropped and not just hidden.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(Near(Frame(100, 50), kBlack)) << PixelAt(100, 50);
}

// A mask whose edges fall between pixels cuts what is under it where its
// own picture ends: a label or a picture half outside it shows nothing on a
// pixel the mask's picture leaves bare, on no side.
struct MaskEdgeCase {
    const char* name;
    bool text;
    bool rectMask;
    // Fractions here push the mask's edges off the pixel grid. A centre x of 100.3 with the width
    // of 80.6 puts the right edge at 140.6.
    engine::Vector2 centre;
};

void PrintTo(const MaskEdgeCase& c, std::ostream* out) { *out << c.name; }

class MaskEdge : public UiDraw, public ::testing::WithParamInterface<MaskEdgeCase> {};

// Draws the scene twice, without the child and with it. The first frame tells which pixels the
// mask's picture covers and the second where the child's red lands, so the check holds whichever
// way the edges are rounded.
TEST_P(MaskEdge, ShowsNothingOfAChildPastItsOwnPicture) {
    const MaskEdgeCase& c = GetParam();
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    // The same blue as the window's colour below, and the two must change together. It has no red
    // in it, so red in the second frame comes from the child.
    const Rgba shade{0, 0, 128, 255};
    engine::Image* window = AddImage(canvas->gameObject(), "Mask", c.centre, {80.6f, 30.4f}, {0, 0, 128.0f / 255.0f, 1});
    if (c.rectMask) {
        window->gameObject().AddComponent<engine::RectMask2D>();
    } else {
        // Unlike in MaskedChild the mask's picture is left visible, because the bare frame is read
        // from it.
        window->gameObject().AddComponent<engine::Mask>();
    }
    // The child straddles the mask's foot and its right edge.
    engine::GameObject* child = window->gameObject().CreateChild("Child");
    auto* rt = engine::RectTransform::Of(*child);
    // Counted from the mask's centre, the child runs from x -30 to 90 and y -40 to 10, while the
    // mask ends at x 40.3 and y -15.2.
    rt->SetAnchoredPosition({30, -15});
    rt->SetSizeDelta({120, 50});
    if (c.text) {
        auto* text = child->AddComponent<engine::Text>();
        text->SetFontSize(30);
        text->SetColor({1, 0, 0, 1});
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetText("HHHH");
    } else {
        child->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    }
    child->SetActive(false);
    harness.Step();
    const std::vector<std::uint8_t> bare = renderer->CaptureFrame();
    child->SetActive(true);
    harness.Step();
    const std::vector<std::uint8_t> shown = renderer->CaptureFrame();
    ASSERT_EQ(bare.size(), shown.size());
    int inside = 0;
    int outside = 0;
    for (std::size_t i = 0; i < shown.size(); i += 4) {
        // A pixel off the shade by more than 8, such as one blended at an edge, counts as outside
        // the mask and so may hold no red above 60.
        const bool covered = Near(Rgba{bare[i], bare[i + 1], bare[i + 2], bare[i + 3]}, shade, 8);
        const bool red = shown[i] > 60;
        (covered ? inside : outside) += red ? 1 : 0;
    }
    // Without this a child that is not drawn at all would pass the check below.
    EXPECT_GT(inside, 40) << "the child shows inside the mask";
    EXPECT_EQ(outside, 0) << "pixels of the child past the mask's picture";
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskEdge,
                         ::testing::Values(MaskEdgeCase{"TextUnderRectMask2D", true, true, {100.3f, 50.3f}},
                                           MaskEdgeCase{"TextUnderMask", true, false, {100.7f, 50.7f}},
                                           MaskEdgeCase{"TextOnHalfPixels", true, true, {100.5f, 50.5f}},
                                           MaskEdgeCase{"ImageUnderRectMask2D", false, true, {100.2f, 50.8f}},
                                           MaskEdgeCase{"ImageUnderMask", false, false, {100.6f, 50.4f}}),
                         [](const ::testing::TestParamInfo<MaskEdgeCase>& i) { return std::string(i.param.name); });

// What the groups and masks above give reaches every level below them, not
// only their own children: a picture two levels under a faded, clipping
// object is faded and cut, and one under a second mask is cut to both.
TEST_F(UiDraw, GroupsAndMasksReachEveryLevelBelow) {
    // Outer covers x 80 to 120 and y 30 to 70, Inner x 105 to 125 and y 40 to 60, so the two masks
    // together leave the red x 105 to 120.
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::Image* outer = AddImage(canvas->gameObject(), "Outer", {100, 50}, {40, 40}, {0, 0, 0, 0});
    outer->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    outer->gameObject().AddComponent<engine::RectMask2D>();
    // An object with a rect but no graphic, group or mask, so Outer's fade and cut have to pass
    // through it.
    engine::GameObject* plain = outer->gameObject().CreateChild("Plain");
    auto* rt = engine::RectTransform::Of(*plain);
    rt->SetSizeDelta({10, 10});
    AddImage(*plain, "Picture", {0, 0}, {120, 80}, {1, 1, 1, 1});
    // A second mask, right of the first's middle, holding a picture too.
    engine::Image* inner = AddImage(*plain, "Inner", {15, 0}, {20, 20}, {0, 0, 0, 0});
    inner->gameObject().AddComponent<engine::RectMask2D>();
    engine::GameObject* below = inner->gameObject().CreateChild("Below");
    engine::RectTransform::Of(*below);
    AddImage(*below, "Red", {0, 0}, {120, 80}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(Frame(90, 50), {128, 128, 128, 255})) << PixelAt(90, 50);
    EXPECT_TRUE(Near(PixelAt(78, 50), kBlack)) << "cut left of the outer mask";
    EXPECT_TRUE(Near(PixelAt(100, 72), kBlack)) << "cut above the outer mask";
    // Red at half alpha over white already drawn at half: the red channel is 0.5 * 255 + 0.5 *
    // 128, about 191, and the others 0.5 * 128, which is 64. Each picture is faded by itself;
    // fading the finished group as one would give {128, 0, 0}.
    EXPECT_TRUE(Near(PixelAt(115, 50), {191, 64, 64, 255})) << PixelAt(115, 50);
    EXPECT_TRUE(Near(PixelAt(115, 63), {128, 128, 128, 255})) << "the red is cut above the inner mask";
    // This point is inside Inner, which reaches 125, but past Outer's edge at 120, so an inner
    // mask must narrow the outer one and not replace it.
    EXPECT_TRUE(Near(PixelAt(122, 50), kBlack)) << "both cut right of the outer mask";
}

// A 10 px picture in quadrants: red bottom-left, blue bottom-right, green
// top-left, white top-right; an image of it from (87, 42).
struct ImageTypeCase {
    const char* name;
    engine::Image::Type type;
    engine::Vector2 size;
    std::vector<std::pair<engine::Vector2Int, Rgba>> probes;
};

void PrintTo(const ImageTypeCase& c, std::ostream* out) { *out << c.name; }

class ImageType : public UiDraw, public ::testing::WithParamInterface<ImageTypeCase> {};

TEST_P(ImageType, CoversItsRectAsItsTypeSays) {
    const ImageTypeCase& c = GetParam();
    auto texture = SolidTexture("Quadrants", 10, 10, kRed);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Rows run from the top of the picture.
            const Rgba colour = y < 5 ? (x < 5 ? kGreen : kWhite) : (x < 5 ? kRed : kBlue);
            // The fourth byte, alpha, keeps the value that SolidTexture gave it.
            std::uint8_t* p = texture->pixels->data() + (y * 10 + x) * 4;
            p[0] = static_cast<std::uint8_t>(colour.r);
            p[1] = static_cast<std::uint8_t>(colour.g);
            p[2] = static_cast<std::uint8_t>(colour.b);
        }
    }
    auto sprite = WholeSprite(texture);
    // Borders of 5 split the 10 px picture into its four quadrants with no middle left over, so
    // Sliced keeps each quadrant as a 5 px corner. The Simple and Tiled cases get the same border
    // and still expect the whole picture.
    sprite->border = {5, 5, 5, 5};
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    // Keeps the bottom-left corner at (87, 42) for each size: {28, 18} gives the centre {101, 51}.
    const engine::Vector2 centre{87 + c.size.x / 2, 42 + c.size.y / 2};
    engine::Image* image = AddImage(canvas->gameObject(), "Image", centre, c.size, {1, 1, 1, 1});
    image->SetSprite(sprite);
    image->SetType(c.type);
    harness.Step();
    for (const auto& [at, colour] : c.probes) {
        const Rgba got = PixelAt(at.x, at.y);
        EXPECT_TRUE(Near(got, colour)) << "at " << at.x << "," << at.y << ": " << got;
    }
}

// A size of {28, 18} covers x 87 to 115 and y 42 to 60. Simple changes from red to blue at the
// middle, x 101, so 95 is red, while in Tiled it is 8 px into the first tile and blue. The Sliced
// probes lie in the 5 px corners, x 87 to 92 and 110 to 115. The last case would need 100 by 100
// tiles, and its probes lie inside the rect, so black there means that no tile was drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageType,
    ::testing::Values(
        ImageTypeCase{"SimpleStretches",
                      engine::Image::Type::Simple,
                      {28, 18},
                      {{{95, 44}, kRed}, {{107, 44}, kBlue}, {{89, 47}, kRed}, {{89, 55}, kGreen}}},
        ImageTypeCase{"SlicedKeepsItsCorners",
                      engine::Image::Type::Sliced,
                      {28, 18},
                      {{{89, 44}, kRed}, {{112, 44}, kBlue}, {{89, 57}, kGreen}, {{112, 57}, kWhite}}},
        // Tiles from the bottom-left corner, 10 px each; the last column
        // (107..115) and row (52..60) are cut at the rect.
        ImageTypeCase{"TiledRepeatsAtThePicturesSize",
                      engine::Image::Type::Tiled,
                      {28, 18},
                      {{{89, 44}, kRed},
                       {{95, 44}, kBlue},
                       {{99, 44}, kRed},
                       {{105, 44}, kBlue},
                       {{108, 44}, kRed},
                       {{113, 44}, kBlue},
                       {{116, 44}, kBlack},
                       {{89, 50}, kGreen},
                       {{89, 54}, kRed},
                       {{89, 58}, kGreen},
                       {{113, 58}, kWhite},
                       {{89, 61}, kBlack}}},
        ImageTypeCase{"TiledSmallerThanOneTileIsCut",
                      engine::Image::Type::Tiled,
                      {4, 4},
                      {{{88, 43}, kRed}, {{90, 45}, kRed}, {{91, 43}, kBlack}, {{88, 46}, kBlack}}},
        ImageTypeCase{"TiledPastTheTileCapDrawsNothing",
                      engine::Image::Type::Tiled,
                      {1000, 1000},
                      {{{100, 50}, kBlack}, {{89, 44}, kBlack}}}),
    [](const ::testing::TestParamInfo<ImageTypeCase>& i) { return std::string(i.param.name); });

TEST_F(UiDraw, RawImageShowsItsUvRect) {
    auto texture = SolidTexture("Halves", 2, 1, kRed);
    // At four bytes a pixel the second one starts at byte 4: its red is cleared here and its blue,
    // byte 6, filled below.
    texture->pixels->at(4) = 0;
    texture->pixels->at(6) = 255;  // right pixel blue
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::GameObject* o = canvas->gameObject().CreateChild("Raw");
    auto* rt = engine::RectTransform::Of(*o);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({100, 50});
    rt->SetSizeDelta({40, 40});
    auto* raw = o->AddComponent<engine::RawImage>();
    raw->SetTexture(texture);
    // Starts halfway across and is half as wide, so it picks the blue pixel alone. With the whole
    // texture shown, the probe at x 85 would be red.
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    EXPECT_TRUE(Near(Frame(85, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(115, 50), kBlue));
}

// The label covers x 40 to 160 and y 30 to 70, which is the box given to CountLit.
TEST_F(UiDraw, TextGlyphsFallInsideTheirRect) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::GameObject* o = canvas->gameObject().CreateChild("Label");
    auto* rt = engine::RectTransform::Of(*o);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({100, 50});
    rt->SetSizeDelta({120, 40});
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText("Hello");
    harness.Step();
    const std::vector<std::uint8_t> px = renderer->CaptureFrame();
    EXPECT_GT(CountLit(px, 40, 30, 160, 70, true), 60) << "the glyphs are drawn";
    EXPECT_EQ(CountLit(px, 40, 30, 160, 70, false), 0) << "nothing falls outside the rect";
    EXPECT_GE(renderer->lastFrameStats().glyphs, 5);
}

// The text colour is blue and the tag red. Multiplied together they would give black, so the pure
// red asked for here means that the tag's colour takes the place of the text's. The thresholds
// accept nearly full colours and leave out blended glyph edges.
TEST_F(UiDraw, RichTextColoursAndTheTextColourTintTheGlyphs) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    engine::GameObject* o = canvas->gameObject().CreateChild("Label");
    auto* rt = engine::RectTransform::Of(*o);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({100, 50});
    rt->SetSizeDelta({180, 60});
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor({0, 0, 1, 1});
    text->SetText("<color=#ff0000>MM</color>MM");
    harness.Step();
    const std::vector<std::uint8_t> px = renderer->CaptureFrame();
    int red = 0;
    int blue = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        red += px[i] > 200 && px[i + 2] < 50 ? 1 : 0;
        blue += px[i + 2] > 200 && px[i] < 50 ? 1 : 0;
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
}

// The screen is half the reference both ways, 200 / 400 and 100 / 200, so the factor is 0.5. The
// 40 px panel at {200, 100} then covers x 90 to 110 on the screen, with 109 inside it and 112 past
// it.
TEST_F(UiDraw, CanvasScalerFollowsTheScreen) {
    engine::Canvas* canvas = AddCanvas("Canvas", 0);
    ASSERT_TRUE(canvas->SetReferenceResolution({400, 200}, 0.5f));
    // Made for 400 x 200: on the 200 x 100 screen everything is half size.
    AddImage(canvas->gameObject(), "Panel", {200, 100}, {40, 40}, {1, 1, 1, 1});
    EXPECT_TRUE(Near(Frame(100, 50), kWhite));
    EXPECT_TRUE(Near(PixelAt(109, 50), kWhite));
    EXPECT_TRUE(Near(PixelAt(112, 50), kBlack));
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

}  // namespace
