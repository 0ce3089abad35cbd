#include "engine/render/FrameDrawer.h"

#include <SDL.h>

#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/DrawList.h"
#include "engine/render/TriangleCutter.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SortingGroup.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Uint8 Channel(float value) {
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= 1.0f) {
        return 255;
    }
    return static_cast<Uint8>(std::lround(value * 255.0f));
}

SDL_Color ToSdl(Color c, float alpha) {
    return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)};
}

// The mesh shader's lightness is the alpha of its "_LightnessColor".
float MeshLightness(const Renderer& renderer) {
    static const int kLightnessColor = Material::PropertyToID("_LightnessColor");
    float lightness = 0.0f;
    for (const auto& material : renderer.sharedMaterials()) {
        if (material) {
            lightness = std::max(lightness, material->GetColor(kLightnessColor).a);
        }
    }
    return lightness;
}

Color Lightened(Color c, float lightness) {
    const float l = std::clamp(lightness, 0.0f, 1.0f);
    return Color{c.r + (1.0f - c.r) * l, c.g + (1.0f - c.g) * l, c.b + (1.0f - c.b) * l, c.a};
}

// The camera that draws the world: the main camera, else the first enabled
// camera on an active object.
Camera* WorldCamera() {
    if (Camera* main = Camera::main()) {
        return main;
    }
    const ComponentList& cameras = Camera::allCameras();
    const std::size_t n = cameras.Size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* camera = static_cast<Camera*>(cameras.At(i));
        if (camera != nullptr && !camera->IsDestroyed() && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

// Bilinear point of a quad given by its corners, at (u, v) of its box.
Vector3 QuadPoint(const Vector3& bl, const Vector3& br, const Vector3& tl, const Vector3& tr, float u, float v) {
    const Vector3 bottom = bl + (br - bl) * u;
    const Vector3 top = tl + (tr - tl) * u;
    return bottom + (top - bottom) * v;
}

}  // namespace

FrameDrawer::FrameDrawer(std::unique_ptr<RenderTarget> target)
    : target_(std::move(target)),
      textures_(target_->renderer()),
      glyphs_(target_->renderer()),
      list_(std::make_unique<DrawList>()),
      last_(std::make_unique<DrawList>()) {}

FrameDrawer::~FrameDrawer() {
    Application::ClearRenderer(this);
    if (framePixels_ != nullptr) {
        SDL_DestroyTexture(framePixels_);
    }
}

void FrameDrawer::Install() {
    Application::SetRenderer(this);
}

void FrameDrawer::SetRedrawsOnlyChanges(bool only) {
    keepsUnchanged_ = only;
    hasLastList_ = false;
}

void FrameDrawer::RenderFrame() {
    if (!drawsEveryFrame_) {
        LayOut(target_->size());
        ++framesLaidOut_;
        return;
    }
    DrawFrame();
    if (keepFrames_ && !target_->keepsLastFrame()) {
        kept_ = target_->ReadPixels();
    }
    target_->Present();
    textures_.Sweep();
    glyphs_.Sweep();
}

std::vector<std::uint8_t> FrameDrawer::CaptureFrame() {
    if (!drawsEveryFrame_) {
        if (frames_ == 0 && framesLaidOut_ == 0) {
            return {};
        }
        DrawFrame();
        return target_->ReadPixels();
    }
    if (frames_ == 0) {
        return {};
    }
    if (target_->keepsLastFrame()) {
        return target_->ReadPixels();
    }
    if (keepFrames_) {
        return kept_;
    }
    DrawFrame();
    return target_->ReadPixels();
}

void FrameDrawer::DrawFrame() {
    stats_ = Stats{};
    WriteFrame();
    Submit();
    ++frames_;
}

void FrameDrawer::LayOut(Vector2Int screen) {
    layout_ = Layout{};
    canvases_.clear();
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    // The game reads the size of the frame it is drawn into.
    Screen::SetSize(screen.x, screen.y);
    if (Camera* camera = WorldCamera()) {
        const Rect normalised = camera->rect();
        layout_.camera = camera;
        layout_.vx = static_cast<int>(std::lround(normalised.x * static_cast<float>(screen.x)));
        layout_.vy = static_cast<int>(std::lround(normalised.y * static_cast<float>(screen.y)));
        layout_.vw = std::max(1, static_cast<int>(std::lround(normalised.width * static_cast<float>(screen.x))));
        layout_.vh = std::max(1, static_cast<int>(std::lround(normalised.height * static_cast<float>(screen.y))));
        camera->SetScreenSize(layout_.vw, layout_.vh);
    }
    const ComponentList& all = Canvas::allCanvases();
    const std::size_t n = all.Size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* canvas = static_cast<Canvas*>(all.At(i));
        if (canvas == nullptr || canvas->IsDestroyed() || !canvas->isActiveAndEnabled()) {
            continue;
        }
        // A canvas inside another is drawn as part of it, unless it sorts
        // by its own order.
        if (!canvas->isSortingRoot()) {
            continue;
        }
        canvases_.push_back(canvas);
    }
    // Ids differ, so no two compare equal: a plain sort gives the one order
    // and, unlike a stable one, asks the heap for no buffer each frame.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) {
            return a->sortingOrder() < b->sortingOrder();
        }
        return a->InstanceId() < b->InstanceId();
    });
    const Vector2 size{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    for (Canvas* canvas : canvases_) {
        // A nested canvas keeps the rect its parent's layout gives it.
        const GameObject* parent = canvas->gameObject().parent();
        if ((parent == nullptr || Canvas::Of(*parent) == nullptr) && !(canvas->screenSize() == size)) {
            canvas->SetScreenSize(size);
        }
    }
}

void FrameDrawer::WriteFrame() {
    const Vector2Int screen = target_->size();
    list_->Clear(screen.x, screen.y);
    additive_ = false;
    LayOut(screen);
    if (screen.x > 0 && screen.y > 0) {
        DrawWorld(screen);
        DrawCanvases(screen);
    }
    stats_.batches = static_cast<int>(list_->batches());
    stats_.commands = static_cast<int>(list_->size());
}

std::uint64_t FrameDrawer::TexturesFreed() const {
    return textures_.destroyed() + glyphs_.destroyed();
}

bool FrameDrawer::DrawsThroughFrameTexture(Vector2Int screen) {
    if (target_->keepsLastFrame()) {
        return false;
    }
    SDL_Renderer* r = target_->renderer();
    if (framePixels_ != nullptr && frameSize_ == screen) {
        return true;
    }
    if (framePixels_ != nullptr) {
        SDL_DestroyTexture(framePixels_);
        framePixels_ = nullptr;
    }
    SDL_RendererInfo info{};
    if (noFrameTexture_ || SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
        noFrameTexture_ = true;
        return false;
    }
    // The target's own pixel format, so the copy onto it is a plain copy.
    framePixels_ = SDL_CreateTexture(r, target_->pixelFormat(), SDL_TEXTUREACCESS_TARGET, screen.x, screen.y);
    if (framePixels_ == nullptr) {
        noFrameTexture_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(framePixels_, SDL_BLENDMODE_NONE);
    frameSize_ = screen;
    hasLast_ = false;
    return true;
}

void FrameDrawer::Submit() {
    SDL_Renderer* r = target_->renderer();
    const Vector2Int screen = target_->size();
    list_->Finish();
    // A target that keeps its pixels is drawn into as it is; a window's
    // frame is drawn into a texture of its own that keeps them, then copied
    // onto the window.
    const bool throughTexture = DrawsThroughFrameTexture(screen);
    const bool direct = !throughTexture && target_->keepsLastFrame();
    const std::uint64_t freed = TexturesFreed();
    // A freed texture's address may come back as another picture's, so a
    // list from before it is not compared with one after.
    const bool comparable = keepsUnchanged_ && hasLastList_ && lastSize_ == screen && lastFreed_ == freed;
    std::vector<SDL_Rect>& changes = changes_;
    changes.clear();
    if (comparable) {
        DrawList::Changes(*list_, *last_, changes);
    }
    const bool allChanged = comparable && changes.size() == 1 && changes[0].x == 0 && changes[0].y == 0 &&
                            changes[0].w == screen.x && changes[0].h == screen.y;
    const bool whole = !comparable || allChanged || !hasLast_;
    // A window whose frames change whole one after the other (the camera
    // moving) is drawn straight onto it: keeping such a frame costs a copy
    // and saves nothing. The first frame after them is kept again.
    const bool keep = throughTexture && !(allChanged && lastAllChanged_);
    if (keep && SDL_SetRenderTarget(r, framePixels_) != 0) {
        SDL_DestroyTexture(framePixels_);
        framePixels_ = nullptr;
        noFrameTexture_ = true;
        hasLast_ = false;
        Submit();
        return;
    }
    const long long all = static_cast<long long>(screen.x) * static_cast<long long>(screen.y);
    if (whole) {
        list_->Replay(r);
        stats_.redrawnShare = 1.0f;
    } else {
        long long redrawn = 0;
        for (const SDL_Rect& area : changes) {
            list_->ReplayWithin(r, area);
            redrawn += static_cast<long long>(area.w) * static_cast<long long>(area.h);
        }
        stats_.redrawnShare = all > 0 ? static_cast<float>(static_cast<double>(redrawn) / static_cast<double>(all)) : 0.0f;
    }
    if (keep) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, framePixels_, nullptr, nullptr);
    }
    std::swap(list_, last_);
    lastSize_ = screen;
    lastFreed_ = freed;
    lastAllChanged_ = allChanged;
    hasLastList_ = true;
    hasLast_ = direct || keep;
}

void FrameDrawer::ReadChain(const Transform& transform) {
    world_ = transform.localToWorld();
}

Vector3 FrameDrawer::ToWorld(Vector3 local) const {
    return world_.Apply(local);
}

// --- world ---

bool FrameDrawer::DrawsBefore(const WorldItem& a, const WorldItem& b) {
    const int n = std::min(a.levelCount, b.levelCount);
    for (int i = 0; i < n; ++i) {
        const SortLevel& x = a.levels[static_cast<std::size_t>(i)];
        const SortLevel& y = b.levels[static_cast<std::size_t>(i)];
        if (x.layer != y.layer) {
            return x.layer < y.layer;
        }
        if (x.order != y.order) {
            return x.order < y.order;
        }
        if (x.distance != y.distance) {
            return x.distance > y.distance;  // farther is drawn first
        }
        if (x.id != y.id) {
            return x.id < y.id;
        }
    }
    return a.levelCount < b.levelCount;
}

void FrameDrawer::DrawWorld(Vector2Int screen) {
    Camera* camera = layout_.camera;
    if (camera == nullptr) {
        return;
    }
    const int vw = layout_.vw;
    const int vh = layout_.vh;
    // SDL counts rows from the top.
    const SDL_Rect viewport{layout_.vx, screen.y - layout_.vy - vh, vw, vh};
    list_->SetViewport(&viewport);
    area_ = Vector2{static_cast<float>(vw), static_cast<float>(vh)};
    const Color bg = camera->backgroundColor();
    list_->Fill(SDL_Color{Channel(bg.r), Channel(bg.g), Channel(bg.b), 255});
    eye_ = camera->screenMap();

    const Vector3 eyePos = camera->transform().position();
    const Vector3 sortAxis = camera->transparencySortAxis();
    // Distance along the camera's sort axis: depth by default, or height on
    // the screen for a map whose lower things stand in front.
    const auto along = [&](Vector3 p) {
        return (p.x - eyePos.x) * sortAxis.x + (p.y - eyePos.y) * sortAxis.y + (p.z - eyePos.z) * sortAxis.z;
    };
    // A sprite wholly outside the view costs its quads and no pixel: it is
    // left out (a large tiled ground holds thousands of quads).
    const Vector3 viewA = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vector3 viewB = camera->ScreenToWorldPoint({static_cast<float>(vw), static_cast<float>(vh), 0.0f});
    // The sprite's box in the world, from its corners through the map its
    // transform keeps (the one it is drawn with).
    const float viewX0 = std::min(viewA.x, viewB.x);
    const float viewX1 = std::max(viewA.x, viewB.x);
    const float viewY0 = std::min(viewA.y, viewB.y);
    const float viewY1 = std::max(viewA.y, viewB.y);
    viewX0_ = viewX0;
    viewY0_ = viewY0;
    viewX1_ = viewX1;
    viewY1_ = viewY1;
    const auto outsideView = [&](const SpriteRenderer& sprite, const Transform::WorldMatrix& world) {
        const Rect r = sprite.localRect();
        // A skewed sprite's top and bottom edges move sideways by their height.
        const float skew = sprite.horizontalSkew();
        const float bottom = skew * r.y;
        const float top = skew * (r.y + r.height);
        const std::array<Vector3, 4> corners{world.Apply({r.x + bottom, r.y, 0.0f}),
                                             world.Apply({r.x + top, r.y + r.height, 0.0f}),
                                             world.Apply({r.x + r.width + top, r.y + r.height, 0.0f}),
                                             world.Apply({r.x + r.width + bottom, r.y, 0.0f})};
        float x0 = corners[0].x;
        float x1 = x0;
        float y0 = corners[0].y;
        float y1 = y0;
        for (const Vector3& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        return x1 < viewX0 || x0 > viewX1 || y1 < viewY0 || y0 > viewY1;
    };
    items_.clear();
    worlds_.clear();
    // Only what may lie in the view is looked at: the renderers whose boxes
    // the last visibility pass kept there and all it could not keep. The
    // view is widened a little so a box read through another path of the
    // same numbers is never lost at its edge; the test below is exact.
    candidates_.clear();
    constexpr float kMargin = 0.01f;
    if (!Renderer::CollectMaybeIn(viewX0 - kMargin, viewY0 - kMargin, viewX1 + kMargin, viewY1 + kMargin,
                                  candidates_)) {
        const ComponentList& renderers = Renderer::allRenderers();
        const std::size_t n = renderers.Size();
        for (std::size_t i = 0; i < n; ++i) {
            if (auto* r = static_cast<Renderer*>(renderers.At(i))) {
                candidates_.push_back(r);
            }
        }
    }
    for (Renderer* drawn : candidates_) {
        if (!drawn->IsDrawn()) {
            continue;
        }
        // Read once here and kept for the drawing: no game code runs
        // between the two, so the transform cannot change.
        const auto* sprite = ComponentCast::To<SpriteRenderer>(static_cast<const Component*>(drawn));
        const Transform::WorldMatrix& world = drawn->transform().localToWorld();
        if (sprite != nullptr && outsideView(*sprite, world)) {
            continue;
        }
        WorldItem item;
        item.renderer = drawn;
        item.sprite = sprite;
        item.world = static_cast<std::uint32_t>(worlds_.size());
        worlds_.push_back(world);
        // The groups above, outermost first; the renderer last.
        const Renderer::SortingGroups& groups = drawn->sortingGroups();
        for (int k = 0; k < groups.count; ++k) {
            const SortingGroup* g = groups.outermostFirst[static_cast<std::size_t>(k)];
            item.levels[static_cast<std::size_t>(item.levelCount++)] =
                SortLevel{g->sortingLayerValue(), g->sortingOrder(),
                          along(Transform::Of(g->gameObject())->position()), g->InstanceId()};
        }
        item.levels[static_cast<std::size_t>(item.levelCount++)] =
            SortLevel{drawn->sortingLayerValue(), drawn->sortingOrder(),
                      along(world.origin), drawn->InstanceId()};
        items_.push_back(item);
    }
    // Every item's last level holds its own id, so no two compare equal and
    // the order does not depend on the order they were found in: a plain
    // sort gives it and, unlike a stable one, takes no buffer from the heap
    // each frame. A distance that is not a number compares neither way, and
    // only the stable sort keeps to an order then.
    const bool ordered = std::all_of(items_.begin(), items_.end(), [](const WorldItem& item) {
        for (int i = 0; i < item.levelCount; ++i) {
            if (std::isnan(item.levels[static_cast<std::size_t>(i)].distance)) {
                return false;
            }
        }
        return true;
    });
    if (ordered) {
        std::sort(items_.begin(), items_.end(), DrawsBefore);
    } else {
        std::stable_sort(items_.begin(), items_.end(), DrawsBefore);
    }
    const Vector2 size{static_cast<float>(vw), static_cast<float>(vh)};
    for (const WorldItem& item : items_) {
        if (item.sprite != nullptr) {
            world_ = worlds_[item.world];
            DrawSprite(*item.sprite, *camera, size);
        } else {
            DrawItem(*item.renderer, *camera, size);
        }
    }
    list_->SetViewport(nullptr);
}

void FrameDrawer::DrawItem(const Renderer& renderer, const Camera& camera, Vector2 viewport) {
    const Component* drawn = &renderer;
    if (const auto* mesh = ComponentCast::To<MeshRenderer>(drawn)) {
        const Color color = Lightened(mesh->color(), MeshLightness(*mesh));
        if (!DrawMeshTextured(*mesh, color, viewport)) {
            DrawMesh(*mesh->mesh(), mesh->transform(), color, camera, viewport);
        }
        DrawMeshLogo(*mesh, viewport);
    } else if (const auto* skinned = ComponentCast::To<SkinnedMeshRenderer>(drawn)) {
        DrawMesh(*skinned->sharedMesh(), skinned->transform(), Lightened(skinned->color(), MeshLightness(*skinned)),
                 camera, viewport);
    } else if (const auto* particles = ComponentCast::To<ParticleSystemRenderer>(drawn)) {
        DrawParticles(*particles, camera, viewport);
    } else if (const auto* tiles = ComponentCast::To<TilemapRenderer>(drawn)) {
        DrawTilemap(*tiles, viewport);
    }
}

void FrameDrawer::DrawTilemap(const TilemapRenderer& renderer, Vector2 viewport) {
    const Tilemap* map = renderer.tilemap();
    if (map == nullptr) {
        return;
    }
    map->CollectInView(viewX0_, viewY0_, viewX1_, viewY1_, tileCells_);
    const Color tint = renderer.color();
    for (const Tilemap::DrawnCell& cell : tileCells_) {
        if (cell.tile == nullptr || cell.tile->sprite() == nullptr) {
            continue;
        }
        const Sprite& sprite = *cell.tile->sprite();
        SDL_Texture* texture = textures_.GetOrPlaceholder(sprite.texture);
        spriteMesh_.clear();
        SpriteMesh::Build(sprite, SpriteRenderer::DrawMode::Simple, Vector2{1.0f, 1.0f}, false, false, spriteMesh_);
        const Color own = cell.tile->color();
        const SDL_Color color =
            ToSdl(Color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a}, 1.0f);
        const bool placeholder = texture == textures_.placeholder();
        std::array<SDL_Vertex, 6> quad{};
        for (std::size_t i = 0; i + 6 <= spriteMesh_.size(); i += 6) {
            for (const std::size_t k : {0u, 1u, 2u, 4u}) {
                const SpriteVertex& v = spriteMesh_[i + k];
                const Vector3 screen =
                    eye_.Apply(Vector3{cell.center.x + v.position.x, cell.center.y + v.position.y, cell.center.z});
                Vector2 uv = v.uv;
                if (placeholder) {
                    uv = Vector2{k == 2 || k == 4 ? 1.0f : 0.0f, k == 1 || k == 2 ? 1.0f : 0.0f};
                }
                quad[k] = SDL_Vertex{SDL_FPoint{screen.x, viewport.y - screen.y}, color, SDL_FPoint{uv.x, 1.0f - uv.y}};
            }
            quad[3] = quad[2];
            quad[5] = quad[0];
            EmitQuad(texture, quad.data());
        }
        ++stats_.tiles;
    }
}

void FrameDrawer::DrawMesh(const Mesh& mesh, const Transform& transform, Color color, const Camera& /*camera*/,
                           Vector2 viewport) {
    const SDL_Color tint = ToSdl(color, 1.0f);
    ReadChain(transform);
    EmitTriangles(mesh, textures_.white(), tint, false, viewport);
    ++stats_.meshes;
}

void FrameDrawer::EmitTriangles(const Mesh& mesh, SDL_Texture* texture, const SDL_Color& color, bool mapped,
                                Vector2 viewport) {
    const std::vector<int>& triangles = mesh.triangles();
    std::array<SDL_Vertex, 3> corners{};
    for (std::size_t i = 0; i + 3 <= triangles.size(); i += 3) {
        if (!mesh.IsValidTriangle(i)) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const auto index = static_cast<std::size_t>(triangles[i + k]);
            const Vector3 screen = eye_.Apply(ToWorld(mesh.vertices()[index]));
            // Texture rows run downwards; an unmapped mesh samples the middle of a plain texture.
            const SDL_FPoint uv = mapped ? SDL_FPoint{mesh.uv()[index].x, 1.0f - mesh.uv()[index].y}
                                         : SDL_FPoint{0.5f, 0.5f};
            corners[k] = SDL_Vertex{SDL_FPoint{screen.x, viewport.y - screen.y}, color, uv};
        }
        Emit(texture, corners.data(), corners.size());
    }
}

bool FrameDrawer::DrawMeshTextured(const MeshRenderer& renderer, Color color, Vector2 viewport) {
    static const int kTexture = Material::PropertyToID("_Texture");
    static const int kColor = Material::PropertyToID("_Color");
    const std::shared_ptr<const Material>& material = renderer.sharedMaterial();
    const Mesh& mesh = *renderer.mesh();
    if (!material || !mesh.HasUV()) {
        return false;
    }
    const std::shared_ptr<const Texture> picture = material->GetTexture(kTexture);
    if (!picture) {
        return false;
    }
    if (const std::optional<Color> tint = material->FindColor(kColor)) {
        color = Color{color.r * tint->r, color.g * tint->g, color.b * tint->b, color.a * tint->a};
    }
    SDL_Texture* texture = textures_.GetOrPlaceholder(picture);
    const SDL_Color sdlColor = ToSdl(color, 1.0f);
    ReadChain(renderer.transform());
    EmitTriangles(mesh, texture, sdlColor, true, viewport);
    ++stats_.meshes;
    return true;
}

// The cloth shader's logo: the material's "_TextureLogo" over the square of
// the mesh's texture coordinates centred at 0.5 + ("_LogoOffsetX",
// "_LogoOffsetY") with the side "_LogoSize", the picture's bottom-left corner
// at the square's. Each triangle is cut to that square in its texture
// coordinates (positions follow them linearly inside a triangle), so the
// logo lies on the cloth however finely the cloth is split and never spills
// past the square. No logo without a picture, coordinates or a size above 0.
void FrameDrawer::DrawMeshLogo(const MeshRenderer& renderer, Vector2 viewport) {
    static const int kTexture = Material::PropertyToID("_TextureLogo");
    static const int kOffsetX = Material::PropertyToID("_LogoOffsetX");
    static const int kOffsetY = Material::PropertyToID("_LogoOffsetY");
    static const int kSize = Material::PropertyToID("_LogoSize");
    const std::shared_ptr<const Material>& material = renderer.sharedMaterial();
    const Mesh& mesh = *renderer.mesh();
    if (!material || !mesh.HasUV()) {
        return;
    }
    const std::shared_ptr<const Texture> picture = material->GetTexture(kTexture);
    const float side = material->GetFloat(kSize);
    if (!picture || !(side > 0.0f) || !std::isfinite(side)) {
        return;
    }
    SDL_Texture* texture = textures_.GetOrPlaceholder(picture);
    const float u0 = 0.5f + material->GetFloat(kOffsetX) - side * 0.5f;
    const float v0 = 0.5f + material->GetFloat(kOffsetY) - side * 0.5f;
    const float u1 = u0 + side;
    const float v1 = v0 + side;
    if (!std::isfinite(u0) || !std::isfinite(v0)) {
        return;
    }
    const SDL_Color tint = ToSdl(Lightened(Color{1.0f, 1.0f, 1.0f, renderer.color().a}, MeshLightness(renderer)), 1.0f);
    struct Corner {
        Vector3 local;
        Vector2 uv;
    };
    // One side of the square: keeps the part of the polygon where
    // sign * (coordinate - edge) >= 0.
    const auto cut = [](const std::vector<Corner>& in, bool alongU, float edge, float sign, std::vector<Corner>& out) {
        out.clear();
        const std::size_t n = in.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Corner& a = in[i];
            const Corner& b = in[(i + 1) % n];
            const float da = sign * ((alongU ? a.uv.x : a.uv.y) - edge);
            const float db = sign * ((alongU ? b.uv.x : b.uv.y) - edge);
            if (da >= 0.0f) {
                out.push_back(a);
            }
            if ((da >= 0.0f) != (db >= 0.0f)) {
                const float t = da / (da - db);
                out.push_back(Corner{a.local + (b.local - a.local) * t, a.uv + (b.uv - a.uv) * t});
            }
        }
    };
    ReadChain(renderer.transform());
    const std::vector<int>& triangles = mesh.triangles();
    std::vector<Corner> polygon;
    std::vector<Corner> scratch;
    for (std::size_t i = 0; i + 3 <= triangles.size(); i += 3) {
        if (!mesh.IsValidTriangle(i)) {
            continue;
        }
        polygon.clear();
        for (std::size_t k = 0; k < 3; ++k) {
            const auto index = static_cast<std::size_t>(triangles[i + k]);
            polygon.push_back(Corner{mesh.vertices()[index], mesh.uv()[index]});
        }
        cut(polygon, true, u0, 1.0f, scratch);
        cut(scratch, true, u1, -1.0f, polygon);
        cut(polygon, false, v0, 1.0f, scratch);
        cut(scratch, false, v1, -1.0f, polygon);
        if (polygon.size() < 3) {
            continue;
        }
        std::array<SDL_Vertex, 3> corners{};
        const auto vertex = [&](const Corner& c) {
            const Vector3 screen = eye_.Apply(ToWorld(c.local));
            return SDL_Vertex{SDL_FPoint{screen.x, viewport.y - screen.y}, tint,
                              SDL_FPoint{(c.uv.x - u0) / side, 1.0f - (c.uv.y - v0) / side}};
        };
        corners[0] = vertex(polygon[0]);
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            corners[1] = vertex(polygon[k]);
            corners[2] = vertex(polygon[k + 1]);
            Emit(texture, corners.data(), corners.size());
        }
    }
}

void FrameDrawer::DrawParticles(const ParticleSystemRenderer& renderer, const Camera& /*camera*/, Vector2 viewport) {
    const ParticleSystem* system = renderer.system();
    const SDL_Color tint = ToSdl(system->startColor(), 1.0f);
    std::array<SDL_Vertex, 6> quad{};
    renderer.WorldSquares(particleSquares_);
    for (const std::array<Vector3, 4>& c : particleSquares_) {  // bl, tl, tr, br
        const std::array<std::size_t, 6> order{0, 1, 2, 2, 3, 0};
        for (std::size_t k = 0; k < 6; ++k) {
            const Vector3 screen = eye_.Apply(c[order[k]]);
            quad[k] = SDL_Vertex{SDL_FPoint{screen.x, viewport.y - screen.y}, tint, SDL_FPoint{0.5f, 0.5f}};
        }
        EmitQuad(textures_.white(), quad.data());
    }
    ++stats_.particles;
}

void FrameDrawer::DrawSprite(const SpriteRenderer& renderer, const Camera& /*camera*/, Vector2 viewport) {
    const Sprite& sprite = *renderer.sprite();
    SDL_Texture* texture = textures_.GetOrPlaceholder(sprite.texture);
    spriteMesh_.clear();
    SpriteMesh::Build(sprite, renderer.drawMode(), renderer.size(), renderer.flipX(), renderer.flipY(), spriteMesh_);
    if (spriteMesh_.empty()) {
        return;
    }
    const SDL_Color color = ToSdl(renderer.color(), 1.0f);
    const bool placeholder = texture == textures_.placeholder();
    // The sprite shader leans the picture by its skew (see horizontalSkew).
    const float skew = renderer.horizontalSkew();
    // Carried to the screen once and kept for the lightened pass below.
    spriteQuads_.resize(spriteMesh_.size() / 6 * 6);
    for (std::size_t i = 0; i + 6 <= spriteMesh_.size(); i += 6) {
        SDL_Vertex* quad = spriteQuads_.data() + i;
        // A quad's six points are its four corners (bl, tl, tr, tr, br, bl),
        // so each corner is carried to the screen once.
        for (const std::size_t k : {0u, 1u, 2u, 4u}) {
            const SpriteVertex& v = spriteMesh_[i + k];
            const Vector3 screen = eye_.Apply(ToWorld({v.position.x + skew * v.position.y, v.position.y, 0.0f}));
            Vector2 uv = v.uv;
            if (placeholder) {
                uv = Vector2{k == 2 || k == 4 ? 1.0f : 0.0f, k == 1 || k == 2 ? 1.0f : 0.0f};
            }
            quad[k] = SDL_Vertex{SDL_FPoint{screen.x, viewport.y - screen.y}, color, SDL_FPoint{uv.x, 1.0f - uv.y}};
        }
        quad[3] = quad[2];
        quad[5] = quad[0];
        EmitQuad(texture, quad);
    }
    // The sprite shader's lightness adds that share of the picture's own
    // colour on top, so a pressed object brightens without washing out.
    const std::shared_ptr<const Material>& material = renderer.sharedMaterial();
    static const int kLightness = Material::PropertyToID("_Lightness");
    const float lightness = material ? material->GetFloat(kLightness) : 0.0f;
    if (lightness > 0.0f) {
        const auto add = static_cast<Uint8>(std::clamp(lightness, 0.0f, 1.0f) * 255.0f + 0.5f);
        additive_ = true;
        for (std::size_t i = 0; i + 6 <= spriteQuads_.size(); i += 6) {
            SDL_Vertex* quad = spriteQuads_.data() + i;
            for (std::size_t k = 0; k < 6; ++k) {
                quad[k].color = SDL_Color{add, add, add, color.a};
            }
            EmitQuad(texture, quad);
        }
        additive_ = false;
    }
    ++stats_.sprites;
}

// --- UI ---

void FrameDrawer::DrawCanvases(Vector2Int screen) {
    area_ = Vector2{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    for (Canvas* canvas : canvases_) {
        DrawUiObject(canvas->gameObject(), screen, nullptr);
    }
    list_->SetClip(nullptr);
}

void FrameDrawer::DrawUiObject(GameObject& object, Vector2Int screen, const UiFromParent* from) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return;
    }
    if (from != nullptr) {
        // A nested canvas with its own order is drawn in its own place.
        const Canvas* nested = object.GetComponent<Canvas>();
        if (nested != nullptr && nested->isActiveAndEnabled() && nested->overrideSorting()) {
            return;
        }
    }
    // Without a group of its own an object has its parent's alpha, the very
    // product the groups above give; without a mask on the parent, the
    // parent's clip. Either found the long way otherwise.
    const float alpha = from != nullptr && object.GetComponent<CanvasGroup>() == nullptr
                            ? from->alpha
                            : CanvasGroup::EffectiveAlpha(object);
    std::optional<Rect> ownClip;
    const std::optional<Rect>* clip = nullptr;
    if (from != nullptr && !from->masks) {
        clip = from->clip;
    } else {
        ownClip = RectMask2D::ClipRectFor(object);
        clip = &ownClip;
    }
    const Mask* mask = object.GetComponent<Mask>();
    const bool maskOn = mask != nullptr && mask->isActiveAndEnabled();
    const bool hidesGraphic = maskOn && !mask->showMaskGraphic();
    // The graphics and children are listed first (on stacks kept from frame
    // to frame, so a frame allocates nothing for them): what a graphic's
    // drawing calls out to may change the object.
    if (alpha > 0.0f && !hidesGraphic) {
        const std::size_t graphicsFrom = uiGraphics_.size();
        object.ForEachComponent<Graphic>([this](Graphic& g) { uiGraphics_.push_back(&g); });
        const std::size_t graphicsTo = uiGraphics_.size();
        if (graphicsTo > graphicsFrom) {
            SetClip(*clip, screen);
            for (std::size_t i = graphicsFrom; i < graphicsTo; ++i) {
                Graphic* g = uiGraphics_[i];
                if (g->isActiveAndEnabled()) {
                    DrawGraphic(*g, alpha, screen);
                }
            }
        }
        uiGraphics_.resize(graphicsFrom);
        // The object's particles over its own graphics, under its children.
        if (const CanvasParticleSystem* particles = object.GetComponent<CanvasParticleSystem>();
            particles != nullptr && particles->isActiveAndEnabled() && particles->particleCount() > 0) {
            SetClip(*clip, screen);
            DrawCanvasParticles(*particles, alpha, screen);
        }
    }
    const std::size_t childrenFrom = uiChildren_.size();
    object.ForEachChild([this](GameObject& child) { uiChildren_.push_back(&child); });
    const std::size_t childrenTo = uiChildren_.size();
    if (childrenTo > childrenFrom) {
        UiFromParent mine;
        mine.alpha = alpha;
        mine.clip = clip;
        const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
        mine.masks = maskOn || (rectMask != nullptr && rectMask->isActiveAndEnabled());
        for (std::size_t i = childrenFrom; i < childrenTo; ++i) {
            DrawUiObject(*uiChildren_[i], screen, &mine);
        }
    }
    uiChildren_.resize(childrenFrom);
}

void FrameDrawer::SetClip(const std::optional<Rect>& worldClip, Vector2Int screen) {
    if (!worldClip) {
        list_->SetClip(nullptr);
        return;
    }
    // The clip keeps only the pixels the mask's own picture covers, so
    // nothing under it shows on a pixel the picture leaves bare when its
    // edges fall between pixels. A renderer on the graphics card fills the
    // pixels whose centres are inside; the software one cuts the corner and
    // the size down to whole pixels each. Both are kept to: the pixels of
    // the clip are covered either way.
    const Rect c = *worldClip;
    const float top = static_cast<float>(screen.y) - (c.y + c.height);
    auto span = [](float from, float length) {
        const int cutFrom = static_cast<int>(from);
        const int cutTo = cutFrom + static_cast<int>(length);
        const int start = std::max(cutFrom, static_cast<int>(std::lround(from)));
        const int end = std::min(cutTo, static_cast<int>(std::lround(from + length)));
        return std::pair<int, int>{start, std::max(0, end - start)};
    };
    const auto [x, w] = span(c.x, c.width);
    const auto [y, h] = span(top, c.height);
    // An empty clip hides everything: a 0-sized SDL clip would mean none.
    SDL_Rect rect{x, y, w, h};
    if (rect.w == 0 || rect.h == 0) {
        rect = SDL_Rect{-2, -2, 1, 1};
    }
    list_->SetClip(&rect);
}

void FrameDrawer::DrawGraphic(Graphic& graphic, float alpha, Vector2Int screen) {
    if (auto* text = ComponentCast::To<Text>(static_cast<Component*>(&graphic))) {
        DrawText(*text, alpha, screen);
        return;
    }
    SDL_Texture* texture = textures_.white();
    bool placeholder = false;
    const RawImage* withoutTexture = nullptr;
    if (auto* image = ComponentCast::To<Image>(static_cast<Component*>(&graphic))) {
        if (image->activeSprite()) {
            texture = textures_.GetOrPlaceholder(image->activeSprite()->texture);
        }
    } else if (auto* raw = ComponentCast::To<RawImage>(static_cast<Component*>(&graphic))) {
        if (raw->texture()) {
            texture = textures_.Get(raw->texture());
        } else {
            withoutTexture = raw;
        }
    }
    placeholder = texture == textures_.placeholder();
    // A figure's quads each show a part of its own, which may lie in a
    // picture of its own.
    const std::vector<std::shared_ptr<const Texture>>* quadTextures = nullptr;
    if (auto* figure = ComponentCast::To<SkeletonGraphic>(static_cast<Component*>(&graphic))) {
        quadTextures = &figure->quadTextures();
    }
    const std::vector<UIVertex>& mesh = graphic.vertices();
    if (mesh.empty()) {
        return;
    }
    ReadChain(graphic.rectTransform());
    const float h = static_cast<float>(screen.y);
    const Color tint = graphic.canvasRendererColor();
    // Meshes are quads as two triangles (bl, tl, tr, tr, br, bl) unless a
    // modifier made something else, which goes as plain triangles.
    const bool quads = mesh.size() % 6 == 0;
    const std::size_t step = quads ? 6 : 3;
    std::array<SDL_Vertex, 6> vertices{};
    const bool perQuad = quadTextures != nullptr && quads && quadTextures->size() * 6 == mesh.size();
    for (std::size_t i = 0; i + step <= mesh.size(); i += step) {
        if (perQuad) {
            texture = textures_.GetOrPlaceholder((*quadTextures)[i / 6]);
            placeholder = texture == textures_.placeholder();
        }
        for (std::size_t k = 0; k < step; ++k) {
            const UIVertex& v = mesh[i + k];
            const Vector3 p = ToWorld(v.position);
            Vector2 uv = v.uv;
            if (placeholder) {
                uv = Vector2{std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)};
            }
            const SDL_Color color = ToSdl(ColorUtility::Multiply(v.color, tint), alpha);
            vertices[k] = SDL_Vertex{SDL_FPoint{p.x, h - p.y}, color, SDL_FPoint{uv.x, 1.0f - uv.y}};
        }
        if (quads) {
            EmitQuad(texture, vertices.data());
        } else {
            Emit(texture, vertices.data(), step);
        }
    }
    ++stats_.graphics;
    // A clear one is a hit area, not a picture left out.
    if (withoutTexture != nullptr && alpha * tint.a * graphic.color().a > 0.0f) {
        RawImage::DrawnWithoutTexture().Emit(*withoutTexture);
    }
}

void FrameDrawer::DrawText(Text& text, float alpha, Vector2Int screen) {
    const std::vector<UIVertex>& mesh = text.vertices();
    const std::vector<TextGlyph>& glyphs = text.glyphs();
    if (mesh.empty() || glyphs.empty()) {
        return;
    }
    ReadChain(text.rectTransform());
    const float h = static_cast<float>(screen.y);
    const Color tint = text.canvasRendererColor();
    const std::size_t quads = mesh.size() / 6;
    std::array<SDL_Vertex, 6> quad{};
    for (std::size_t q = 0; q < quads; ++q) {
        const TextGlyph& g = glyphs[q % glyphs.size()];
        const GlyphCache::Glyph& bitmap = glyphs_.Get(g.font, g.codePoint, g.pixelSize);
        if (bitmap.texture == nullptr) {
            continue;
        }
        // Corners of the quad as the mesh (and its modifiers) left it.
        const Vector3& tl = mesh[q * 6 + 1].position;
        const Vector3& tr = mesh[q * 6 + 2].position;
        const Vector3& br = mesh[q * 6 + 4].position;
        const Vector3& blp = mesh[q * 6].position;
        // The bitmap's box in the glyph's layout box, as fractions of it.
        const float bw = g.box.width > 0.0f ? g.box.width : 1.0f;
        const float bh = g.box.height > 0.0f ? g.box.height : 1.0f;
        const float gx0 = g.box.x + static_cast<float>(bitmap.left);
        const float gy1 = g.baseline + static_cast<float>(bitmap.top);
        const float u0 = (gx0 - g.box.x) / bw;
        const float u1 = (gx0 + static_cast<float>(bitmap.width) - g.box.x) / bw;
        const float v1 = (gy1 - g.box.y) / bh;
        const float v0 = (gy1 - static_cast<float>(bitmap.height) - g.box.y) / bh;
        const SDL_Color color = ToSdl(ColorUtility::Multiply(mesh[q * 6].color, tint), alpha);
        auto corner = [&](float u, float v, float tu, float tv) {
            const Vector3 local = QuadPoint(blp, br, tl, tr, u, v);
            const Vector3 p = ToWorld(local);
            return SDL_Vertex{SDL_FPoint{p.x, h - p.y}, color, SDL_FPoint{tu, tv}};
        };
        const SDL_Vertex cbl = corner(u0, v0, 0.0f, 1.0f);
        const SDL_Vertex ctl = corner(u0, v1, 0.0f, 0.0f);
        const SDL_Vertex ctr = corner(u1, v1, 1.0f, 0.0f);
        const SDL_Vertex cbr = corner(u1, v0, 1.0f, 1.0f);
        quad = {cbl, ctl, ctr, ctr, cbr, cbl};
        EmitQuad(bitmap.texture, quad.data());
        ++stats_.glyphs;
    }
    ++stats_.graphics;
}

void FrameDrawer::DrawCanvasParticles(const CanvasParticleSystem& system, float alpha, Vector2Int screen) {
    SDL_Texture* texture = textures_.white();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (const std::shared_ptr<const Sprite>& sprite = system.sprite()) {
        texture = textures_.Get(sprite->texture);
        if (texture == nullptr) {
            texture = textures_.placeholder();
        } else {
            uv = sprite->UvRect();
        }
    }
    ReadChain(*Transform::Of(const_cast<GameObject&>(system.gameObject())));
    const float h = static_cast<float>(screen.y);
    std::array<SDL_Vertex, 6> quad{};
    for (const CanvasParticle& p : system.particles()) {
        const float half = system.SizeOf(p) * 0.5f;
        if (half <= 0.0f) {
            continue;
        }
        const SDL_Color color = ToSdl(system.ColorOf(p), alpha);
        if (color.a == 0) {
            continue;
        }
        auto corner = [&](float dx, float dy, float u, float v) {
            const Vector3 at = ToWorld(Vector3{p.position.x + dx, p.position.y + dy, 0.0f});
            return SDL_Vertex{SDL_FPoint{at.x, h - at.y}, color, SDL_FPoint{u, 1.0f - v}};
        };
        const float u0 = uv.x;
        const float u1 = uv.x + uv.width;
        const float v0 = uv.y;
        const float v1 = uv.y + uv.height;
        const SDL_Vertex bl = corner(-half, -half, u0, v0);
        const SDL_Vertex tl = corner(-half, half, u0, v1);
        const SDL_Vertex tr = corner(half, half, u1, v1);
        const SDL_Vertex br = corner(half, -half, u1, v0);
        quad = {bl, tl, tr, tr, br, bl};
        EmitQuad(texture, quad.data());
    }
    ++stats_.particles;
}

// --- batching ---

void FrameDrawer::EmitQuad(SDL_Texture* texture, const SDL_Vertex* q) {
    // q holds bl, tl, tr, tr, br, bl. One too big for the software
    // rasteriser goes as the pieces of it that can be seen.
    const float w = std::max({q[0].position.x, q[1].position.x, q[2].position.x, q[4].position.x}) -
                    std::min({q[0].position.x, q[1].position.x, q[2].position.x, q[4].position.x});
    const float h = std::max({q[0].position.y, q[1].position.y, q[2].position.y, q[4].position.y}) -
                    std::min({q[0].position.y, q[1].position.y, q[2].position.y, q[4].position.y});
    if (TriangleCutter::MayNeedCut(w, h)) {
        int tw = 0;
        int th = 0;
        if (texture != nullptr) {
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        }
        pieces_.clear();
        if (TriangleCutter::NeedsCut(q, 6, tw, th) &&
            TriangleCutter::CutQuad(q, tw, th, SDL_FRect{0.0f, 0.0f, area_.x, area_.y}, pieces_)) {
            for (std::size_t i = 0; i + 6 <= pieces_.size(); i += 6) {
                EmitPiece(texture, pieces_.data() + i);
            }
            return;
        }
    }
    EmitPiece(texture, q);
}

void FrameDrawer::EmitPiece(SDL_Texture* texture, const SDL_Vertex* q) {
    // SDL's software renderer draws a pair
    // of triangles that make an axis-aligned rectangle as a (possibly
    // flipped) copy of the texture, which cannot turn it a quarter; a quad
    // whose texture runs up or down the screen goes as a fan about its
    // centre instead, which it draws as the triangles they are.
    const float dx = q[4].position.x - q[0].position.x;
    const float dy = q[4].position.y - q[0].position.y;
    if (std::fabs(dx) >= std::fabs(dy)) {
        Emit(texture, q, 6);
        return;
    }
    SDL_Vertex centre = q[0];
    centre.position = SDL_FPoint{(q[0].position.x + q[2].position.x) * 0.5f, (q[0].position.y + q[2].position.y) * 0.5f};
    centre.tex_coord = SDL_FPoint{(q[0].tex_coord.x + q[2].tex_coord.x) * 0.5f,
                                  (q[0].tex_coord.y + q[2].tex_coord.y) * 0.5f};
    const SDL_Vertex fan[12] = {q[0], q[1], centre, q[1], q[2], centre, q[2], q[4], centre, q[4], q[0], centre};
    Emit(texture, fan, 12);
}

void FrameDrawer::Emit(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count) {
    // Triangles wholly a pixel or more beyond a side of the area drawn into
    // colour nothing, and a moving particle out there would make every
    // frame differ from the one before: they are left out.
    float x0 = vertices[0].position.x;
    float x1 = x0;
    float y0 = vertices[0].position.y;
    float y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    if (x1 <= -1.0f || y1 <= -1.0f || x0 >= area_.x + 1.0f || y0 >= area_.y + 1.0f) {
        return;
    }
    list_->Add(texture, additive_, vertices, count);
}

}  // namespace engine
