#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameRenderer.h"
#include "engine/math/Vector.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/TextureCache.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class Mesh;
class ParticleSystemRenderer;
class Renderer;
class SpriteRenderer;
class Text;
class Transform;

// Draws the frame: the world through the main camera, then the UI.
//
// World: the camera's viewport is cleared to its background colour, then
// every scene Renderer that draws (active, enabled, with something to draw:
// sprites, meshes, particles alike) is drawn back to front: by sorting
// layer, then order in layer, then distance from the camera (farther first),
// then creation order. A SortingGroup takes the place of everything under
// it, sorted by its own layer, order and distance, and what is inside sorts
// among itself. Sprites are tinted by their colour, flipped, scaled and
// turned by their Transform chain, sliced or tiled; meshes draw their
// triangles flat in their renderer's colour, particles as squares in their
// system's start colour.
// UI images can be sliced or tiled the same way.
//
// UI: root canvases by sorting order (equal orders by creation), each as a
// screen-space overlay sized to the screen (its scaler, if set, follows the
// screen). A nested canvas that overrides sorting is taken out of its
// parent's drawing and sorted among the roots by its own order, keeping the
// rect its parent gives it. Under a canvas, objects are drawn in hierarchy order, parents
// before children; inactive objects and their children are skipped, alpha is
// multiplied by the canvas groups above, Mask and RectMask2D clip what is
// below them to their box, and a Mask that hides its graphic draws none.
// Texts draw the glyphs of their layout in the colours of their mesh.
//
// The camera and canvases read the target's size every frame, so a resized
// window relayouts at once. Installed as the Application's frame renderer,
// it draws after the frame's flush, so a destroyed object is never drawn.
class FrameDrawer : public FrameRenderer {
public:
    struct Stats {
        int sprites = 0;
        int meshes = 0;
        int particles = 0;
        int graphics = 0;
        int glyphs = 0;
        int batches = 0;
    };

    explicit FrameDrawer(std::unique_ptr<RenderTarget> target);
    ~FrameDrawer() override;
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Makes this the Application's frame renderer (until it is destroyed).
    void Install();

    // Draws, keeps the frame when asked, presents and frees what was released.
    void RenderFrame() override;
    // Draws the frame without presenting it.
    void DrawFrame();

    // The last frame's RGBA pixels, rows top to bottom (row 0 is the top of
    // the screen). A window keeps its frames only when SetKeepFrames is on.
    std::vector<std::uint8_t> CaptureFrame() const;
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }

    Vector2Int screenSize() const { return target_->size(); }
    RenderTarget& target() const { return *target_; }
    TextureCache& textures() { return textures_; }
    GlyphCache& glyphs() { return glyphs_; }
    const Stats& lastFrameStats() const { return stats_; }
    std::int64_t framesDrawn() const { return frames_; }

private:
    struct SortLevel {
        int layer = 0;
        int order = 0;
        float distance = 0.0f;
        std::uint64_t id = 0;
    };
    static constexpr int kMaxSortLevels = 4;
    struct WorldItem {
        Renderer* renderer = nullptr;
        std::array<SortLevel, kMaxSortLevels> levels{};
        int levelCount = 0;
    };

    void DrawWorld(Vector2Int screen);
    void DrawItem(const Renderer& renderer, const Camera& camera, Vector2 viewport);
    void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, Vector2 viewport);
    void DrawMesh(const Mesh& mesh, const Transform& transform, Color color, const Camera& camera, Vector2 viewport);
    void DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera, Vector2 viewport);
    void DrawCanvases(Vector2Int screen);
    void DrawUiObject(GameObject& object, Vector2Int screen, bool sortingRoot);
    void DrawGraphic(Graphic& graphic, float alpha, Vector2Int screen);
    void DrawText(Text& text, float alpha, Vector2Int screen);
    static bool DrawsBefore(const WorldItem& a, const WorldItem& b);

    void SetClip(const std::optional<Rect>& worldClip, Vector2Int screen);
    void Emit(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
    void EmitQuad(SDL_Texture* texture, const SDL_Vertex* sixVertices);
    void Flush();

    // Declared first so the caches, which free their textures with its
    // renderer, go before it.
    std::unique_ptr<RenderTarget> target_;
    TextureCache textures_;
    GlyphCache glyphs_;

    bool keepFrames_ = false;
    std::vector<std::uint8_t> kept_;
    Stats stats_;
    std::int64_t frames_ = 0;

    // The batch being built: consecutive triangles of one texture and clip.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batch_;
    std::vector<WorldItem> items_;
    std::vector<SpriteVertex> spriteMesh_;
};

}  // namespace engine
