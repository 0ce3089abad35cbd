/*
 * Gives rendering tests a small known scene and a way to ask what colour landed on a pixel. SetUp
 * installs a drawer on an off-screen target and creates the tagged camera; a test then adds
 * objects, advances the harness and reads pixels back. Frame steps once and then reads, while
 * PixelAt only reads, so several PixelAt calls after one step look at the same picture. Sorting
 * layers and the log sink are shared beyond one fixture object, so TearDown resets them for the
 * next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SortingLayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace rendertest {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Alpha is left out of the comparison, so colours that differ only in alpha count as equal. With
// the default tolerance 126 matches 128, but 125 does not.
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A solid picture whose pixels are already decoded.
inline std::shared_ptr<engine::Texture> SolidTexture(std::string name, int w, int h, Rgba c) {
    auto t = std::make_shared<engine::Texture>(std::move(name), w, h);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(c.r);
        px[i + 1] = static_cast<std::uint8_t>(c.g);
        px[i + 2] = static_cast<std::uint8_t>(c.b);
        px[i + 3] = static_cast<std::uint8_t>(c.a);
    }
    t->pixels = std::move(px);
    return t;
}

// The whole texture as one sprite, pixelsPerUnit 10.
inline std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture>& t) {
    auto s = std::make_shared<engine::Sprite>(t->name, t,
                                              engine::Rect{0, 0, static_cast<float>(t->width),
                                                           static_cast<float>(t->height)});
    // Equal to the camera's 10 pixels per world unit, so an unscaled 20-pixel picture is 2 units
    // wide and covers 20 screen pixels.
    s->pixelsPerUnit = 10.0f;
    return s;
}

// A 200 x 100 off-screen frame with a main camera of size 5 at the origin
// (10 pixels per world unit, world x in -10..10, y in -5..5) clearing to black.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override {
        engine::SortingLayer::ResetStaticParams();
        renderer = std::make_unique<engine::FrameDrawer>(engine::OffscreenTarget::Create(kWidth, kHeight));
        renderer->Install();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        camera = eye->AddComponent<engine::Camera>();
        engine::Transform::Of(*eye)->SetLocalPosition({0, 0, -10});
        camera->SetBackgroundColor({0, 0, 0, 1});
    }

    void TearDown() override {
        renderer.reset();
        engine::SortingLayer::ResetStaticParams();
        engine::Log::SetSink({});
    }

    // The position is local: with a parent it is an offset from that parent, without one it is a
    // world position.
    engine::SpriteRenderer* AddSprite(const std::string& name, Rgba colour, engine::Vector3 position,
                                      int sidePixels = 20, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = parent ? parent->CreateChild(name) : engine::GameObject::Create(name);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(WholeSprite(SolidTexture(name, sidePixels, sidePixels, colour)));
        engine::Transform::Of(*o)->SetLocalPosition(position);
        return r;
    }

    // Runs one frame and reads the pixel at screen point (x, y), counted
    // from the bottom-left corner like the camera's screen points.
    Rgba Frame(int x, int y) {
        harness.Step();
        return PixelAt(x, y);
    }

    Rgba PixelAt(int x, int y) {
        // Captures at most once per drawn frame; the initial -1 makes the first read capture. A
        // scene change made without a step is not seen here, because the frame count has not
        // moved.
        if (frame_ != renderer->framesDrawn()) {
            pixels_ = renderer->CaptureFrame();
            frame_ = renderer->framesDrawn();
        }
        // Captured rows run from the top, so y is flipped: (102, 50) gives row 49 and byte offset
        // (49 * 200 + 102) * 4 = 39608. Callers must keep x in 0..199 and y in 0..99.
        const std::size_t row = static_cast<std::size_t>(kHeight - 1 - y);
        const std::size_t at = (row * kWidth + static_cast<std::size_t>(x)) * 4;
        return Rgba{pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
    }

    testsupport::FrameHarness harness;
    std::unique_ptr<engine::FrameDrawer> renderer;
    engine::Camera* camera = nullptr;

private:
    std::vector<std::uint8_t> pixels_;
    std::int64_t frame_ = -1;
};

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

}  // namespace rendertest
