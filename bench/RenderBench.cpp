/*
 * Draws one deterministic picture of sprites and UI rectangles in two ways and times both. Layout
 * makes the picture as plain data; EngineScene builds it from game objects for the engine's
 * FrameDrawer, and the floor turns the same data into vertices for SDL's software renderer.
 * Because both read one Layout, the floor can end by comparing its pixels with the engine's.
 * Layout's number sequence, its draw order and the two camera places therefore have to stay the
 * same on both sides. A last row leaves speed aside and reads how much the heap grows with more
 * sprites.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameSize.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FrameHarness.h"

namespace {

using benchsupport::kHeight;
using benchsupport::kWidth;
// At most 256: the texture's index is written as a byte into its red channel, and 255 minus it
// into the green one.
constexpr int kTextures = 256;
constexpr int kTextureSide = 16;
constexpr int kUiElements = 200;
constexpr float kPixelsPerUnit = 100.0f;  // camera size 3.6 shows 100 pixels per unit
constexpr float kSpriteScale = 2.0f;      // 32 x 32 pixels on the screen

// The frame both loops draw, made from one deterministic sequence: sprite
// positions, textures and orders, then the UI's rectangles.
struct Layout {
    // The sizes are full widths and heights, not halves. Y points up in both uses, so the floor
    // has to flip it for SDL.
    struct Quad {
        float x, y;  // centre, world units (sprites) or canvas pixels (UI)
        float w, h;
        int texture;
        int order;
        std::uint8_t r, g, b, a;
    };
    std::vector<Quad> sprites;
    std::vector<Quad> ui;
    std::vector<std::vector<std::uint8_t>> pixels;

    explicit Layout(int spriteCount) {
        std::uint32_t state = 12345;
        // Unsigned arithmetic wraps at 32 bits, and the low 8 bits, the least random ones of such
        // a generator, are dropped. From 12345 the state becomes 87628868, so the first number is
        // 87628868 >> 8 = 342300.
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) & 0xFFFFFF;
        };
        // From 0 to 1, both ends included. The first number, 342300, gives about 0.0204, which
        // puts the first sprite at x = 0.0204 * 12.8 - 6.4, about -6.14.
        auto unit = [&next] { return static_cast<float>(next()) / static_cast<float>(0xFFFFFF); };
        for (int t = 0; t < kTextures; ++t) {
            std::vector<std::uint8_t> px(kTextureSide * kTextureSide * 4);
            for (std::size_t i = 0; i < px.size(); i += 4) {
                px[i] = static_cast<std::uint8_t>(t);
                px[i + 1] = static_cast<std::uint8_t>(255 - t);
                px[i + 2] = static_cast<std::uint8_t>((t * 37) & 0xFF);
                // Every seventh pixel is half clear, so neither renderer can treat a texture as
                // opaque and skip blending.
                px[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
            }
            pixels.push_back(std::move(px));
        }
        for (int i = 0; i < spriteCount; ++i) {
            // 16 / 100 * 2 = 0.32 units, or 32 pixels. Only the floor reads this size; the
            // engine's sprites get theirs from the texture and the scale.
            const float side = kTextureSide / kPixelsPerUnit * kSpriteScale;
            // The calls inside the braces run from left to right by the language's rule, so the
            // sequence is spent the same way under any compiler. With parentheses the order would
            // be open.
            sprites.push_back(Quad{unit() * 12.8f - 6.4f, unit() * 7.2f - 3.6f, side, side,
                                   static_cast<int>(next() % kTextures), static_cast<int>(next() % 10), 255, 255, 255,
                                   255});
        }
        for (int i = 0; i < kUiElements; ++i) {
            // Rectangles of 40 to 120 by 20 to 60 pixels. Alpha 230 lets the sprites beneath show
            // through, so these blend as well.
            ui.push_back(Quad{unit() * kWidth, unit() * kHeight, 40 + unit() * 80, 20 + unit() * 40,
                              static_cast<int>(next() % kTextures), 0, 255, 255, 255, 230});
        }
    }

    // Back to front as the engine sorts them: order, then creation.
    std::vector<std::size_t> DrawOrder() const {
        std::vector<std::size_t> order(sprites.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // The sort must be stable: with only ten order values most sprites tie, and ties have to
        // keep their creation order. Orders 3, 1, 3 give the indexes 1, 0, 2.
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t a, std::size_t b) { return sprites[a].order < sprites[b].order; });
        return order;
    }
};

// The engine's scene of the layout.
struct EngineScene {
    // Declared first, so it is set up before any object is created and torn down after the
    // renderer.
    testsupport::FrameHarness harness;
    std::unique_ptr<engine::FrameDrawer> renderer;
    engine::Transform* eye = nullptr;

    explicit EngineScene(const Layout& layout) {
        renderer = std::make_unique<engine::FrameDrawer>(engine::OffscreenTarget::Create(kWidth, kHeight));
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->SetTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
        eye = engine::Transform::Of(*camera);
        eye->SetLocalPosition({0, 0, -10});
        std::vector<std::shared_ptr<const engine::Sprite>> sprites;
        // One texture and one sprite for each index, shared by all the objects that show it, so
        // neighbours in the draw order can share a batch.
        for (int t = 0; t < kTextures; ++t) {
            auto texture = std::make_shared<engine::Texture>("t" + std::to_string(t), kTextureSide, kTextureSide);
            texture->pixels = layout.pixels[static_cast<std::size_t>(t)];
            auto sprite = std::make_shared<engine::Sprite>(texture->name, texture,
                                                           engine::Rect{0, 0, kTextureSide, kTextureSide});
            sprites.push_back(sprite);
        }
        // Objects are created in the layout's order, because creation breaks ties between equal
        // sorting orders and DrawOrder counts on the same rule.
        for (const Layout::Quad& q : layout.sprites) {
            engine::GameObject* o = engine::GameObject::Create("s");
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(sprites[static_cast<std::size_t>(q.texture)]);
            r->SetSortingOrder(q.order);
            engine::Transform::Of(*o)->SetLocalPosition({q.x, q.y, 0});
            engine::Transform::Of(*o)->SetLocalScale({kSpriteScale, kSpriteScale, 1});
        }
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (const Layout::Quad& q : layout.ui) {
            engine::GameObject* o = canvas->CreateChild("ui");
            auto* rt = engine::RectTransform::Of(*o);
            // With both anchors in the canvas's lower left corner, the position counts from that
            // corner and the size delta is the whole size, which is how the floor reads the same
            // numbers.
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetAnchoredPosition({q.x, q.y});
            rt->SetSizeDelta({q.w, q.h});
            auto* image = o->AddComponent<engine::Image>();
            image->SetSprite(sprites[static_cast<std::size_t>(q.texture)]);
            image->SetColor({1, 1, 1, q.a / 255.0f});
        }
        renderer->RenderFrame();  // decodes every texture outside the measured frames
    }

    // The camera `pixels` to the right of the layout's centre.
    void Look(int pixels) { eye->SetLocalPosition({static_cast<float>(pixels) / kPixelsPerUnit, 0, -10}); }
};

// The stats are those of the last frame alone, while the items cover the whole run: with 5000
// sprites each iteration counts 5200. The row's first argument must therefore be its sprite count.
void DrawCounters(benchmark::State& state, const engine::FrameDrawer& renderer) {
    state.counters["batches"] = renderer.lastFrameStats().batches;
    state.counters["sprites"] = renderer.lastFrameStats().sprites;
    state.counters["redrawn_share"] = renderer.lastFrameStats().redrawnShare;
    state.SetItemsProcessed(state.iterations() * (state.range(0) + kUiElements));
}

// The engine's frame with the camera one pixel to the side of the last
// frame's, back and forth: every sprite's pixels change, so the frame is
// drawn whole, as the floor draws it, through the path a panning camera takes.
void BM_EngineFrame(benchmark::State& state) {
    const Layout layout(static_cast<int>(state.range(0)));
    EngineScene scene(layout);
    int frame = 0;
    for (auto _ : state) {
        // Goes 1, 0, 1 and so on. The scene's constructor drew its frame at 0, so even the first
        // measured frame sees the camera move.
        scene.Look(++frame % 2);
        scene.renderer->RenderFrame();
    }
    DrawCounters(state, *scene.renderer);
}
BENCHMARK(BM_EngineFrame)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same scene with nothing changing: only what changed is drawn again,
// which is nothing.
void BM_EngineFrameIdle(benchmark::State& state) {
    const Layout layout(static_cast<int>(state.range(0)));
    EngineScene scene(layout);
    // The constructor has already drawn this picture once, so the first measured frame finds
    // nothing new either.
    for (auto _ : state) {
        scene.renderer->RenderFrame();
    }
    DrawCounters(state, *scene.renderer);
}
BENCHMARK(BM_EngineFrameIdle)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The floor: the same quads in the same order through SDL's software
// renderer, with the engine nowhere: vertices made once for each of the two
// camera places, batched by texture the same way, one SDL_RenderGeometry per
// batch. After the measured frames its picture is compared with the
// engine's (pixels_unlike_engine: 0 when both draw the same).
void BM_BareSdlFloor(benchmark::State& state) {
    const Layout layout(static_cast<int>(state.range(0)));
    // The renderer draws straight into this surface's memory, so the comparison below can read the
    // pixels without copying them back. RGBA32 means the bytes lie as red, green, blue, alpha on
    // any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> textures;
    for (const auto& px : layout.pixels) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTextureSide,
                                           kTextureSide);
        SDL_UpdateTexture(t, nullptr, px.data(), kTextureSide * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
    };
    using Frame = std::vector<Batch>;
    // Only the last batch may grow. Reopening an earlier one with the same texture would break the
    // back-to-front order. Textures 5, 5, 9, 5 make three batches of 12, 6 and 6 vertices.
    auto add = [](Frame& batches, SDL_Texture* t, float x0, float y0, float x1, float y1, SDL_Color c) {
        if (batches.empty() || batches.back().texture != t) {
            batches.push_back(Batch{t, {}});
        }
        const SDL_Vertex bl{{x0, y1}, c, {0, 1}};
        const SDL_Vertex tl{{x0, y0}, c, {0, 0}};
        const SDL_Vertex tr{{x1, y0}, c, {1, 0}};
        const SDL_Vertex br{{x1, y1}, c, {1, 1}};
        // Two triangles written out in full, since the draw call below passes no index list.
        batches.back().vertices.insert(batches.back().vertices.end(), {bl, tl, tr, tr, br, bl});
    };
    const auto make = [&](int look) {
        Frame batches;
        for (std::size_t i : layout.DrawOrder()) {
            const Layout::Quad& q = layout.sprites[i];
            // World to pixels: with the camera one pixel to the right, a sprite at x = 1 lands 99
            // pixels right of the middle instead of 100. Y is flipped, as SDL counts rows from the
            // top.
            const float cx = (q.x - static_cast<float>(look) / kPixelsPerUnit) * kPixelsPerUnit + kWidth / 2.0f;
            const float cy = kHeight / 2.0f - q.y * kPixelsPerUnit;
            const float half = q.w * kPixelsPerUnit / 2.0f;
            add(batches, textures[static_cast<std::size_t>(q.texture)], cx - half, cy - half, cx + half, cy + half,
                SDL_Color{q.r, q.g, q.b, q.a});
        }
        // Added after the sprites, so the UI lies on top, and without `look`, since the canvas
        // does not move with the camera.
        for (const Layout::Quad& q : layout.ui) {
            add(batches, textures[static_cast<std::size_t>(q.texture)], q.x - q.w / 2, kHeight - q.y - q.h / 2,
                q.x + q.w / 2, kHeight - q.y + q.h / 2, SDL_Color{q.r, q.g, q.b, q.a});
        }
        return batches;
    };
    const Frame frames[2] = {make(0), make(1)};
    const auto draw = [&](const Frame& batches) {
        // Pixels that nothing covers are compared too, so this must be the colour the engine's
        // camera clears to if the count is to be 0.
        SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
        SDL_RenderClear(renderer);
        for (const Batch& b : batches) {
            SDL_RenderGeometry(renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()), nullptr, 0);
        }
        // SDL may queue draw commands until now; presenting carries them out, which keeps their
        // cost inside the measured frame and leaves the surface complete.
        SDL_RenderPresent(renderer);
    };
    int frame = 0;
    for (auto _ : state) {
        draw(frames[++frame % 2]);
    }
    // Either frame would do: the camera's place changes positions, not the order or the textures
    // that split batches.
    state.counters["batches"] = static_cast<double>(frames[0].size());
    state.SetItemsProcessed(state.iterations() * (state.range(0) + kUiElements));

    // Both camera places, each against the engine's frame there.
    double unlike = 0;
    {
        // Built after the measured loop, so the engine's scene adds nothing to the floor's time.
        EngineScene scene(layout);
        for (int look = 0; look < 2; ++look) {
            // Drawn again for each place, because the surface still holds whichever frame came
            // last.
            draw(frames[look]);
            scene.Look(look);
            scene.renderer->RenderFrame();
            const std::vector<std::uint8_t> engine = scene.renderer->CaptureFrame();
            const auto* floor = static_cast<const std::uint8_t*>(surface->pixels);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const std::size_t e = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                    // The surface's rows may be padded, so they are stepped by its pitch; the
                    // captured frame is indexed as tightly packed.
                    const std::size_t f = static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch) +
                                          static_cast<std::size_t>(x) * 4;
                    // Compares red, green and blue and leaves alpha out. The count adds up both
                    // camera places.
                    unlike += std::memcmp(engine.data() + e, floor + f, 3) != 0 ? 1 : 0;
                }
            }
        }
    }
    state.counters["pixels_unlike_engine"] = unlike;
    // Textures go before the renderer that made them, and the surface last, as the renderer draws
    // into it.
    for (SDL_Texture* t : textures) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlFloor)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Heap bytes that 1,000 more drawn sprites take: their objects, components
// and the renderer's per-frame lists, measured after a frame has drawn them.
void BM_MemoryPerThousandSprites(benchmark::State& state) {
    double perThousand = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Layout base(5000);
        EngineScene scene(base);
        // Read after the base scene has drawn its 5000 sprites, so what that frame allocated is
        // not counted. The extra texture and sprite are, once for all 1000 objects.
        const std::size_t before = mallinfo2().uordblks;
        auto texture = std::make_shared<engine::Texture>("extra", kTextureSide, kTextureSide);
        texture->pixels = base.pixels[0];
        auto sprite = std::make_shared<engine::Sprite>("extra", texture, engine::Rect{0, 0, kTextureSide, kTextureSide});
        for (int i = 0; i < 1000; ++i) {
            auto* r = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(sprite);
        }
        scene.renderer->RenderFrame();
        perThousand = static_cast<double>(mallinfo2().uordblks - before);
        // The scene is destroyed after this point, so the row's time is mostly that teardown; its
        // result is the counter.
        state.ResumeTiming();
    }
    state.counters["bytes_per_1000_sprites"] = perThousand;
}
BENCHMARK(BM_MemoryPerThousandSprites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
