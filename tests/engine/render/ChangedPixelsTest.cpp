// A frame drawn again only where it changed is the frame drawn whole, bit for
// bit; and the premise that makes it so holds for the SDL in use: a clip only
// decides which pixels a triangle colours, never what they become.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// A linear congruential generator with a fixed seed: every run draws the same sequence, so a
// failing round can be repeated. The unsigned state wraps by definition.
struct Lcg {
    std::uint32_t state;
    std::uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped and 24 remain.
        return state >> 8;
    }
    // Sixteen bits over 65535, so both 0 and 1 can come up.
    float Unit() { return static_cast<float>(Next() & 0xFFFF) / 65535.0f; }
    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Next()); }
};

// Viewport and clip are lifted first because a read without a rectangle covers just the viewport.
// They stay lifted, so a caller that wants a clip sets it again. RGBA32 gives the bytes in the
// order red, green, blue, alpha on any machine.
std::vector<std::uint8_t> Read(SDL_Renderer* r, int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    return px;
}

// Each round draws the same random triangles twice over the same ground, once freely and once
// clipped. Inside the clip the two must agree in every byte; outside it the ground must be
// untouched. Redrawing part of a frame relies on exactly this.
TEST(SdlSoftwareTriangles, AClipDecidesWhichPixelsAreDrawnAndNeverTheirColour) {
    constexpr int kW = 96;
    constexpr int kH = 64;
    auto target = engine::OffscreenTarget::Create(kW, kH);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* r = target->renderer();
    Lcg random{2024};
    std::vector<std::uint8_t> texels(13 * 7 * 4);
    for (auto& t : texels) {
        // Random texels make neighbours differ, so a sample taken one texel off is likely to show
        // as a wrong colour.
        t = random.Byte();
    }
    SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 13, 7);
    SDL_UpdateTexture(texture, nullptr, texels.data(), 13 * 4);
    for (int round = 0; round < 300; ++round) {
        // One to four triangles, so 3 to 12 vertices; without an index list SDL takes them three
        // at a time.
        std::vector<SDL_Vertex> triangles(static_cast<std::size_t>(3 * (1 + random.Below(4))));
        const bool uniform = random.Below(2) == 0;
        const SDL_Color one{random.Byte(), random.Byte(), random.Byte(), random.Byte()};
        for (SDL_Vertex& v : triangles) {
            // x runs from -20 to 120 on a frame 96 wide and y from -20 to 80 on one 64 high, so
            // triangles also cross the frame's edges. Braced initialisers are evaluated left to
            // right, which keeps the random sequence the same everywhere.
            v.position = SDL_FPoint{random.Unit() * 140.0f - 20.0f, random.Unit() * 100.0f - 20.0f};
            v.color = uniform ? one : SDL_Color{random.Byte(), random.Byte(), random.Byte(), random.Byte()};
            v.tex_coord = SDL_FPoint{random.Unit(), random.Unit()};
        }
        const SDL_BlendMode blend = random.Below(3) == 0 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        const SDL_Color ground{random.Byte(), random.Byte(), random.Byte(), 255};
        // At least one pixel wide and high, so never empty, and its corner is inside the frame. It
        // may reach past the far edge: x 90 with width 50 ends at 140, and the comparison looks
        // only at pixels of the frame.
        const SDL_Rect clip{random.Below(kW), random.Below(kH), 1 + random.Below(kW), 1 + random.Below(kH)};
        const auto draw = [&](const SDL_Rect* within) {
            // The ground is laid with no clip and no blending, so every pixel starts from the same
            // colour in both drawings. The clip goes on only for the triangles.
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, ground.r, ground.g, ground.b, ground.a);
            SDL_RenderClear(r);
            SDL_RenderSetClipRect(r, within);
            SDL_SetTextureBlendMode(texture, blend);
            SDL_RenderGeometry(r, texture, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
            return Read(r, kW, kH);
        };
        const std::vector<std::uint8_t> whole = draw(nullptr);
        const std::vector<std::uint8_t> clipped = draw(&clip);
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const std::size_t at = static_cast<std::size_t>((y * kW + x) * 4);
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                for (std::size_t k = 0; k < 4; ++k) {
                    // The ground's alpha is 255, hence the last channel.
                    const std::uint8_t outside = k == 0 ? ground.r : k == 1 ? ground.g : k == 2 ? ground.b : 255;
                    wrong += clipped[at + k] != (inside ? whole[at + k] : outside) ? 1 : 0;
                }
            }
        }
        // Stops at the first bad round; its number is enough to find it again, as the seed is
        // fixed.
        ASSERT_EQ(wrong, 0) << "round " << round;
    }
    SDL_DestroyTexture(texture);
}

// A scene with what changes between frames on a farm: sprites over a tiled
// ground, one turned, a panel whose mask clips its content, a label.
class RedrawnOnlyWhereChanged : public RenderTest {
public:
    // The changes of the table below reach the scene through these.
    using RenderTest::AddSprite;
    using RenderTest::camera;

protected:
    void SetUp() override {
        RenderTest::SetUp();
        ground = AddSprite("Ground", {60, 120, 40, 255}, {0, 0, 1}, 8);
        ground->SetDrawMode(engine::SpriteRenderer::DrawMode::Tiled);
        ground->SetSize({18.f, 8.f});
        a = AddSprite("A", {200, 40, 40, 200}, {-4, 1, 0});
        b = AddSprite("B", {40, 40, 220, 255}, {-3, 0.5f, 0});
        // A is half-clear and B sorts at 1, so a case that gives A order 2 turns the pair over and
        // changes the colours where they overlap.
        b->SetSortingOrder(1);
        turned = AddSprite("Turned", {230, 230, 60, 180}, {5, -2, 0}, 30);
        engine::Transform::Of(turned->gameObject())->SetLocalEulerAngles({0, 0, 25});
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        panel = AddImage(canvas->gameObject(), "Panel", {150, 60}, {60, 40}, {0.2f, 0.2f, 0.3f, 1});
        panel->gameObject().AddComponent<engine::RectMask2D>();
        // At 90 the content is wider than its panel of 60, so the mask has something to cut off.
        AddImage(panel->gameObject(), "Content", {10, 0}, {90, 20}, {0.9f, 0.5f, 0.1f, 1});
        engine::GameObject* o = canvas->gameObject().CreateChild("Label");
        auto* rt = engine::RectTransform::Of(*o);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition({50, 80});
        rt->SetSizeDelta({90, 24});
        label = o->AddComponent<engine::Text>();
        label->SetFontSize(16);
        label->SetText("Coins 120");
    }

    engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size, engine::Color colour) {
        engine::GameObject* o = parent.CreateChild(name);
        auto* rt = engine::RectTransform::Of(*o);
        // Both anchors sit at one point, so the size given is the image's size and does not
        // stretch with its parent.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor(colour);
        return image;
    }

    // The scene as a drawer that has seen no frame before draws it.
    std::vector<std::uint8_t> DrawnWhole() {
        // A new drawer has no last frame to draw over, so it has to draw everything. It is called
        // directly, without a harness step, so the scene is the very one the fixture's renderer
        // has just shown.
        engine::FrameDrawer fresh(engine::OffscreenTarget::Create(kWidth, kHeight));
        fresh.DrawFrame();
        return fresh.CaptureFrame();
    }

public:
    engine::SpriteRenderer* ground = nullptr;
    engine::SpriteRenderer* a = nullptr;
    engine::SpriteRenderer* b = nullptr;
    engine::SpriteRenderer* turned = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;
};

// One row of the table. Where local is false the change touches most of the frame, so how much is
// drawn again is not limited and only the picture is compared.
struct Change {
    const char* name;
    std::function<void(RedrawnOnlyWhereChanged&)> apply;
    bool local;  // a small part of the frame is drawn again
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Change. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter to the existing fixture, which leaves the fixture itself
// usable by plain TEST_F tests.
class AfterAChange : public RedrawnOnlyWhereChanged, public ::testing::WithParamInterface<Change> {};

TEST_P(AfterAChange, TheFrameEqualsTheFrameDrawnWhole) {
    // Gives the renderer an earlier frame to draw over; without one the change would be tested on
    // a frame drawn whole anyway.
    harness.Step(2);
    GetParam().apply(*this);
    harness.Step();
    const std::vector<std::uint8_t> shown = renderer->CaptureFrame();
    // Read before the next step, which replaces the numbers with those of its own frame.
    const float share = renderer->lastFrameStats().redrawnShare;
    const std::vector<std::uint8_t> whole = DrawnWhole();
    ASSERT_EQ(shown.size(), whole.size());
    EXPECT_TRUE(shown == whole) << "the frame drawn over the last one differs from the frame drawn whole";
    if (GetParam().local) {
        EXPECT_LT(share, 0.5f) << "only the changed part is drawn again";
    }
    // The frame after it, with nothing changed, draws nothing and still shows it.
    harness.Step();
    // Exactly zero: a drawer that compared against the wrong earlier frame would find a difference
    // here and draw again.
    EXPECT_EQ(renderer->lastFrameStats().redrawnShare, 0.0f);
    EXPECT_TRUE(renderer->CaptureFrame() == whole);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterAChange,
    ::testing::Values(
        Change{"Nothing", [](RedrawnOnlyWhereChanged&) {}, true},
        Change{"SpriteMoved",
               [](RedrawnOnlyWhereChanged& t) { engine::Transform::Of(t.a->gameObject())->SetLocalPosition({-3.7f, 1.2f, 0}); },
               true},
        Change{"SpriteRecoloured", [](RedrawnOnlyWhereChanged& t) { t.b->SetColor({1, 1, 1, 0.5f}); }, true},
        Change{"SpriteHidden", [](RedrawnOnlyWhereChanged& t) { t.a->gameObject().SetActive(false); }, true},
        Change{"OverlappingSpritesSwapped", [](RedrawnOnlyWhereChanged& t) { t.a->SetSortingOrder(2); }, true},
        Change{"TurnedSpriteTurnedFurther",
               [](RedrawnOnlyWhereChanged& t) {
                   engine::Transform::Of(t.turned->gameObject())->SetLocalEulerAngles({0, 0, 31});
               },
               true},
        Change{"SpriteAdded",
               [](RedrawnOnlyWhereChanged& t) { t.AddSprite("New", {250, 250, 250, 128}, {2, 2, 0}, 12); }, true},
        Change{"TextChanged", [](RedrawnOnlyWhereChanged& t) { t.label->SetText("Coins 1250"); }, true},
        Change{"MaskMoved",
               [](RedrawnOnlyWhereChanged& t) {
                   // The panel moves 4 left and 3 down and takes its child along, so the clip and
                   // the clipped content change in the same frame.
                   engine::RectTransform::Of(t.panel->gameObject())->SetAnchoredPosition({146, 57});
               },
               true},
        Change{"CameraMoved",
               [](RedrawnOnlyWhereChanged& t) {
                   engine::Transform::Of(t.camera->gameObject())->SetLocalPosition({0.35f, 0.1f, -10});
               },
               false},
        Change{"CameraBackgroundChanged",
               [](RedrawnOnlyWhereChanged& t) { t.camera->SetBackgroundColor({0.3f, 0.1f, 0.1f, 1}); }, false}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(RedrawnOnlyWhereChanged, SwitchedOffEveryFrameIsDrawnWhole) {
    harness.Step(2);
    // The same still scene costs nothing here and a whole frame after the switch, so the
    // difference comes from the switch alone.
    EXPECT_EQ(renderer->lastFrameStats().redrawnShare, 0.0f);
    renderer->SetRedrawsOnlyChanges(false);
    harness.Step();
    EXPECT_EQ(renderer->lastFrameStats().redrawnShare, 1.0f) << "switched off, every frame is drawn whole";
    EXPECT_TRUE(renderer->CaptureFrame() == DrawnWhole());
}

TEST_F(RedrawnOnlyWhereChanged, FramesOnlyLaidOutAreDrawnOnceWhenCaptured) {
    renderer->SetDrawsEveryFrame(false);
    // A size set by hand, which the steps must replace with the frame's own even though they draw
    // nothing.
    camera->SetScreenSize(640, 480);
    harness.Step(3);
    EXPECT_EQ(renderer->framesDrawn(), 0) << "nothing is drawn frame by frame";
    EXPECT_EQ(camera->pixelWidth(), kWidth) << "the camera still follows the frame's size";
    EXPECT_EQ(canvas->screenSize(), (engine::Vector2{kWidth, kHeight}));
    const std::vector<std::uint8_t> captured = renderer->CaptureFrame();
    // The capture itself makes the one drawing, of the scene as the last step left it.
    EXPECT_EQ(renderer->framesDrawn(), 1);
    EXPECT_TRUE(captured == DrawnWhole());
}

TEST(DrawListChanges, AreTheBoxesOfTheDrawingsOneFrameHasAndTheOtherHasNot) {
    SDL_Texture* t = nullptr;  // plain colour triangles need no texture to compare
    // Three vertices: a right triangle with its corner at (x, y), whose box is a square of the
    // given side.
    const auto quad = [](float x, float y, float side) {
        const SDL_Color c{255, 255, 255, 255};
        return std::vector<SDL_Vertex>{{{x, y}, c, {0, 0}},
                                       {{x + side, y}, c, {1, 0}},
                                       {{x, y + side}, c, {0, 1}}};
    };
    const auto list = [&](const std::vector<std::vector<SDL_Vertex>>& shapes) {
        engine::DrawList l;
        l.Clear(100, 100);
        l.Fill({0, 0, 0, 255});
        // It covers the whole list, so it cuts nothing off, yet it counts as a different clip from
        // none.
        const SDL_Rect frame{0, 0, 100, 100};
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            // A clip change between them keeps each shape a batch of its own.
            l.SetClip(k % 2 == 1 ? &frame : nullptr);
            l.Add(t, false, shapes[k].data(), shapes[k].size());
        }
        l.Finish();
        return l;
    };
    const auto a = quad(10, 10, 5);
    const auto b = quad(60, 60, 5);
    const auto moved = quad(62, 60, 5);
    EXPECT_TRUE(engine::DrawList::Changes(list({a, b}), list({a, b})).empty());
    const auto changed = engine::DrawList::Changes(list({a, moved}), list({a, b}));
    ASSERT_EQ(changed.size(), 1u);
    // The shape covered 60 to 65 and now covers 62 to 67. One box has to hold both places with a
    // pixel to spare on each side, so it starts at 59 or before and ends at 68 or after.
    EXPECT_LE(changed[0].x, 59);
    EXPECT_GE(changed[0].x + changed[0].w, 68);
    EXPECT_GT(changed[0].x, 30) << "the unchanged shape is not drawn again";
    // A shape added in between leaves those around it matched.
    const auto c = quad(30, 30, 4);
    const auto added = engine::DrawList::Changes(list({a, c, b}), list({a, b}));
    // Clips go by position. With c in between, b moves from second place, clipped to the frame, to
    // third, with no clip, so it counts as changed although its vertices are the same; a stays
    // first and matches.
    ASSERT_EQ(added.size(), 2u) << "the added shape, and the one whose clip it changed";
}

}  // namespace
