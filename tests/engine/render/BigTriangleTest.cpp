// A picture drawn far bigger than the screen shows its own texels: the
// software rasteriser's int products wrap past a triangle that big (reading
// memory that is not the texture's, or crashing), so such triangles are cut
// before they reach it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/TriangleCutter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SortingLayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
// The camera's size 5 over 720 rows: 72 pixels a world unit, so a sprite of
// 72 pixels a unit shows a texel a pixel at scale 1.
constexpr float kPixelsPerUnit = 72.0f;

// Red counts columns and green rows of the texture (row 0 the picture's top),
// both modulo 256; blue and alpha as given.
std::shared_ptr<engine::Texture> Gradient(int w, int h, std::uint8_t alpha = 255) {
    auto t = std::make_shared<engine::Texture>("gradient", w, h);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            p[2] = 90;
            p[3] = alpha;
        }
    }
    t->pixels = std::move(px);
    return t;
}

struct BigCase {
    const char* name;
    int textureW;
    int textureH;
    // Pixels a texel, and the picture's centre from the frame's centre in
    // pixels (x right, y up).
    float scale;
    float centreX;
    float centreY;
};

class BigPicture : public ::testing::TestWithParam<BigCase> {
protected:
    void SetUp() override {
        engine::SortingLayer::ResetStaticParams();
        drawer = std::make_unique<engine::FrameDrawer>(engine::OffscreenTarget::Create(kW, kH));
        drawer->Install();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        engine::Transform::Of(*eye)->SetLocalPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->SetBackgroundColor({0, 0, 0, 1});
    }
    void TearDown() override {
        drawer.reset();
        engine::SortingLayer::ResetStaticParams();
    }

    std::vector<std::uint8_t> Draw(const BigCase& c, std::uint8_t alpha = 255) {
        auto texture = Gradient(c.textureW, c.textureH, alpha);
        auto sprite = std::make_shared<engine::Sprite>(
            "big", texture, engine::Rect{0, 0, static_cast<float>(c.textureW), static_cast<float>(c.textureH)});
        sprite->pixelsPerUnit = kPixelsPerUnit;
        engine::GameObject* o = engine::GameObject::Create("big");
        o->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
        engine::Transform::Of(*o)->SetLocalPosition({c.centreX / kPixelsPerUnit, c.centreY / kPixelsPerUnit, 0});
        engine::Transform::Of(*o)->SetLocalScale({c.scale, c.scale, 1});
        harness.Step();
        return drawer->CaptureFrame();
    }

    testsupport::FrameHarness harness;
    std::unique_ptr<engine::FrameDrawer> drawer;
};

TEST_P(BigPicture, ShowsItsOwnTexels) {
    const BigCase& c = GetParam();
    const std::vector<std::uint8_t> frame = Draw(c);
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(kW) * kH * 4);
    const double left = kW / 2.0 + c.centreX - c.textureW * c.scale / 2.0;
    const double top = kH / 2.0 - c.centreY - c.textureH * c.scale / 2.0;
    // SDL places a picture that crosses the frame's edge to half a texel
    // (and one smaller than a pixel to a texel or two): a texel either way
    // is its own. The other side of the texture, or its neighbour in
    // memory, is not.
    const int tolerance = c.scale >= 2.0f ? 1 : 2;
    int wrong = 0;
    int checked = 0;
    for (int y = 1; y < kH; y += 7) {
        for (int x = 1; x < kW; x += 11) {
            const double fx = (x + 0.5 - left) / c.scale;
            const double fy = (y + 0.5 - top) / c.scale;
            if (fx < 1 || fy < 1 || fx > c.textureW - 1 || fy > c.textureH - 1) {
                continue;
            }
            const int tx = static_cast<int>(fx) & 255;
            const int ty = static_cast<int>(fy) & 255;
            const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
            const auto off = [](int got, int want) {
                const int d = std::abs(got - want) % 256;
                return std::min(d, 256 - d);
            };
            ++checked;
            if (off(p[0], tx) > tolerance || off(p[1], ty) > tolerance || p[2] != 90) {
                if (wrong++ < 3) {
                    ADD_FAILURE() << "at " << x << "," << y << " texel " << int(p[0]) << "," << int(p[1]) << ","
                                  << int(p[2]) << " not " << tx << "," << ty;
                }
            }
        }
    }
    EXPECT_GT(checked, 200);
    EXPECT_EQ(wrong, 0) << " of " << checked;
}

// Cut pieces meet without a seam: a half-clear picture blended once
// everywhere gives one colour.
TEST_P(BigPicture, PiecesMeetWithoutOverlapOrGap) {
    const BigCase& c = GetParam();
    const std::vector<std::uint8_t> frame = Draw(c, 128);
    const double left = kW / 2.0 + c.centreX - c.textureW * c.scale / 2.0;
    const double top = kH / 2.0 - c.centreY - c.textureH * c.scale / 2.0;
    const double right = left + c.textureW * c.scale;
    const double bottom = top + c.textureH * c.scale;
    int odd = 0;
    int inside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (x < left + 2 || x > right - 2 || y < top + 2 || y > bottom - 2) {
                continue;
            }
            ++inside;
            // 90 blue at half alpha over black.
            odd += std::abs(frame[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4 + 2] - 45) > 1;
        }
    }
    EXPECT_GT(inside, 10000);
    EXPECT_EQ(odd, 0) << " of " << inside;
}

INSTANTIATE_TEST_SUITE_P(Cases, BigPicture,
                         ::testing::Values(
                             // The barn with the camera zoomed in: mostly above and left of the frame.
                             BigCase{"ZoomedInPicture", 192, 246, 8.125f, -160.0f, 675.0f},
                             // A large texture over most of the frame.
                             BigCase{"LargeTextureOnScreen", 1024, 1024, 0.9f, 0.0f, 0.0f},
                             BigCase{"SmallUncut", 32, 32, 8.125f, -160.0f, 0.0f},
                             // Sizes where lines moved to whole texels make some pieces longer.
                             BigCase{"AwkwardZoom", 192, 246, 18.76f, -100.0f, 900.0f},
                             BigCase{"AwkwardZoomFurther", 192, 246, 37.49f, 200.0f, -1500.0f},
                             // Far past every edge.
                             BigCase{"HugeAllAround", 256, 256, 170.0f, 333.0f, -777.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every piece a quad is cut into is small enough and can be seen, whatever
// the quad's size, turn and flip.
TEST(TriangleCutter, QuadPiecesAreSmallAndSeen) {
    struct Turn {
        float scale;
        float degrees;
        bool flipU;
        bool flipV;
    };
    const Turn turns[] = {{8.125f, 0, false, false},  {18.76f, 0, false, false}, {37.49f, 0, true, false},
                          {18.8f, 180, false, true},  {105.35f, 90, false, true}, {40.0f, 30, false, false},
                          {300.0f, 45, true, true},   {3000.0f, 270, false, false}};
    const SDL_FRect visible{0, 0, kW, kH};
    for (const Turn& t : turns) {
        SCOPED_TRACE(::testing::Message() << "scale " << t.scale << " turned " << t.degrees);
        const double a = t.degrees * 3.14159265358979 / 180.0;
        const auto at = [&](double x, double y) {
            // The texture's corner (x, y) in texels, about the frame's centre.
            const double px = (x - 96.0) * t.scale;
            const double py = (y - 123.0) * t.scale;
            return SDL_FPoint{static_cast<float>(640.0 + px * std::cos(a) - py * std::sin(a)),
                              static_cast<float>(360.0 + px * std::sin(a) + py * std::cos(a))};
        };
        const SDL_Color white{255, 255, 255, 255};
        const auto v = [&](double x, double y) {
            const float u = static_cast<float>(x / 192.0);
            const float w = static_cast<float>(y / 246.0);
            return SDL_Vertex{at(x, y), white, {t.flipU ? 1.0f - u : u, t.flipV ? 1.0f - w : w}};
        };
        const std::vector<SDL_Vertex> quad{v(0, 246), v(0, 0), v(192, 0), v(192, 0), v(192, 246), v(0, 246)};
        std::vector<SDL_Vertex> pieces;
        ASSERT_TRUE(engine::TriangleCutter::CutQuad(quad.data(), 192, 246, visible, pieces));
        ASSERT_FALSE(pieces.empty());
        EXPECT_LT(pieces.size(), 6u * 4096u);
        for (std::size_t i = 0; i < pieces.size(); i += 6) {
            ASSERT_FALSE(engine::TriangleCutter::NeedsCut(pieces.data() + i, 6, 192, 246)) << "piece " << i / 6;
            float x0 = pieces[i].position.x;
            float x1 = x0;
            float y0 = pieces[i].position.y;
            float y1 = y0;
            for (std::size_t k = i; k < i + 6; ++k) {
                x0 = std::min(x0, pieces[k].position.x);
                x1 = std::max(x1, pieces[k].position.x);
                y0 = std::min(y0, pieces[k].position.y);
                y1 = std::max(y1, pieces[k].position.y);
            }
            EXPECT_TRUE(x1 >= -1 && x0 <= kW + 1 && y1 >= -1 && y0 <= kH + 1) << "piece " << i / 6 << " unseen";
        }
    }

    // Six vertices not laid out as a quad, and a sliver whose grid would
    // hold too many pieces, are left to the triangles' way.
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Vertex> scrambled{{{0, 2000}, white, {0, 1}},     {{0, 0}, white, {0, 0}},
                                      {{2000, 0}, white, {1, 0}},     {{0, 2000}, white, {0, 1}},
                                      {{2000, 2000}, white, {1, 1}},  {{2000, 0}, white, {1, 0}}};
    std::vector<SDL_Vertex> pieces;
    EXPECT_FALSE(engine::TriangleCutter::CutQuad(scrambled.data(), 1024, 1024, visible, pieces));
    // Two long sides nearly along each other: every piece of its grid lies
    // within reach of the screen's corners.
    const std::vector<SDL_Vertex> sliver{{{4.0e8f, 363.0f}, white, {0, 1}},  {{-4.0e8f, 360.0f}, white, {0, 0}},
                                         {{4.0e8f, 360.0f}, white, {1, 0}},  {{4.0e8f, 360.0f}, white, {1, 0}},
                                         {{1.2e9f, 363.0f}, white, {1, 1}},  {{4.0e8f, 363.0f}, white, {0, 1}}};
    EXPECT_FALSE(engine::TriangleCutter::CutQuad(sliver.data(), 1024, 1024, visible, pieces));
    EXPECT_TRUE(pieces.empty());
}

// Triangles that are not quads (a mesh's) are clipped to the frame and
// quartered: drawn, from their own texture, and nothing outside them.
TEST(TriangleCutter, ALoneBigTriangleIsDrawnWithinItsEdges) {
    auto target = engine::OffscreenTarget::Create(kW, kH);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* r = target->renderer();
    SDL_Texture* texture = nullptr;
    {
        auto gradient = Gradient(192, 246);
        texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 192, 246);
        ASSERT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, gradient->pixels->data(), 192 * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color white{255, 255, 255, 255};
    // Left edge x = -310, top y = -1368.75, the diagonal to (1250, 630).
    const std::vector<SDL_Vertex> triangle{{{-310.0f, 630.0f}, white, {0, 1}},
                                           {{-310.0f, -1368.75f}, white, {0, 0}},
                                           {{1250.0f, -1368.75f}, white, {1, 0}}};
    ASSERT_TRUE(engine::TriangleCutter::NeedsCut(triangle.data(), 3, 192, 246));
    engine::DrawList list;
    list.Clear(kW, kH);
    list.Add(texture, false, triangle.data(), triangle.size());
    list.Finish();
    list.Replay(r);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kW) * kH * 4);
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, frame.data(), kW * 4), 0);
    int wrong = 0;
    for (int y = 0; y < kH; y += 5) {
        for (int x = 0; x < kW; x += 5) {
            const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
            // Above the diagonal is the triangle; below it nothing.
            const double along = (x + 310.0) / 1560.0 + (y + 1368.75) / 1998.75;
            if (std::fabs(along - 1.0) < 0.01) {
                continue;
            }
            const bool in = along < 1.0;
            const int tx = static_cast<int>((x + 0.5 + 310.0) / 1560.0 * 192);
            const int ty = static_cast<int>((y + 0.5 + 1368.75) / 1998.75 * 246) & 255;
            const bool right = in ? (p[2] == 90 && std::abs(p[0] - tx) <= 3 && std::abs(p[1] - ty) <= 3)
                                  : (p[0] == 0 && p[1] == 0 && p[2] == 0);
            wrong += right ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);

    // One reaching far past every edge, half clear over black: blended
    // once everywhere, so quartered pieces neither overlap nor leave gaps.
    {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Color half{255, 255, 255, 128};
        const std::vector<SDL_Vertex> vast{{{-1.0e5f, 2.0e5f}, half, {0, 1}},
                                           {{-1.0e5f, -1.0e5f}, half, {0, 0}},
                                           {{2.0e5f, -1.0e5f}, half, {1, 0}}};
        ASSERT_TRUE(engine::TriangleCutter::NeedsCut(vast.data(), 3, 192, 246));
        engine::DrawList once;
        once.Clear(kW, kH);
        once.Add(texture, false, vast.data(), vast.size());
        once.Finish();
        once.Replay(r);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, frame.data(), kW * 4), 0);
        int odd = 0;
        for (std::size_t i = 0; i < frame.size(); i += 4) {
            // 90 blue at half alpha over black.
            odd += std::abs(frame[i + 2] - 45) > 1 ? 1 : 0;
        }
        EXPECT_EQ(odd, 0);
    }
    SDL_DestroyTexture(texture);

    // Small triangles go as they are.
    const std::vector<SDL_Vertex> small{{{10, 60}, white, {0, 1}}, {{10, 10}, white, {0, 0}}, {{60, 10}, white, {1, 0}}};
    std::vector<SDL_Vertex> cut;
    EXPECT_FALSE(engine::TriangleCutter::Cut(small.data(), 3, 192, 246, SDL_FRect{0, 0, kW, kH}, cut));
}

}  // namespace
