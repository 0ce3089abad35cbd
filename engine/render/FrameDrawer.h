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
#include "engine/scene/Camera.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/Transform.h"

struct SDL_Color;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class Canvas;
class CanvasParticleSystem;
class DrawList;
class GameObject;
class Graphic;
class Mesh;
class MeshRenderer;
class ParticleSystemRenderer;
class SpriteRenderer;
class Text;
class TilemapRenderer;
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
// Texts draw the glyphs of their layout in the colours of their mesh;
// skeletal figures draw each quad with the texture of its own part.
//
// The camera and canvases read the target's size every frame, so a resized
// window relayouts at once. Installed as the Application's frame renderer,
// it draws after the frame's flush, so a destroyed object is never drawn.
//
// A frame is written down whole (a DrawList) before it is drawn, and only
// the pixels it can change from the frame before are drawn again: where a
// command was added, dropped or changed (a vertex, a colour, a clip), all
// that reaches there is drawn once more, clipped to it; the rest keeps last
// frame's pixels, which are the very ones drawing it again would give. An
// idle farm with one puff of smoke costs the puff. A target that keeps its
// pixels (memory) is drawn into as it is; a window's frame goes through a
// texture of its own, copied onto the window. A texture freed (its address
// may come back as another picture's) or a resize draws the frame whole.
class FrameDrawer : public FrameRenderer {
public:
    struct Stats {
        int sprites = 0;
        int meshes = 0;
        int particles = 0;
        // Cells of tile maps.
        int tiles = 0;
        int graphics = 0;
        int glyphs = 0;
        int batches = 0;
        // Commands of the frame's list, and the share of the frame's pixels
        // drawn (1 for a whole frame, 0 when nothing changed).
        int commands = 0;
        float redrawnShare = 1.0f;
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
    // the screen); empty before the first frame. A target that keeps its
    // pixels is read; a window read back every frame (SetKeepFrames) gives
    // the copy; else the scene is drawn once more without presenting (no
    // frame loop step comes between, so it is the last frame's picture) and
    // that is read: a single screenshot costs the frames before it nothing.
    std::vector<std::uint8_t> CaptureFrame();
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }
    // Off: each frame is only laid out (the screen, camera and canvas sizes
    // the game reads) and nothing is drawn until CaptureFrame, for a run
    // that only wants its last frame as a picture. On by default.
    void SetDrawsEveryFrame(bool every) { drawsEveryFrame_ = every; }
    // Off: every frame is drawn whole (nothing kept from the one before).
    void SetRedrawsOnlyChanges(bool only);

    Vector2Int screenSize() const { return target_->size(); }
    RenderTarget& target() const { return *target_; }
    TextureCache& textures() { return textures_; }
    GlyphCache& glyphs() { return glyphs_; }
    const Stats& lastFrameStats() const { return stats_; }
    // The last frame drawn, as its list of SDL calls.
    const DrawList& lastFrameList() const { return *last_; }
    std::int64_t framesDrawn() const { return frames_; }

private:
    struct SortLevel {
        int layer = 0;
        int order = 0;
        float distance = 0.0f;
        std::uint64_t id = 0;
    };
    static constexpr int kMaxSortLevels = Renderer::kMaxSortingGroups + 1;
    struct WorldItem {
        Renderer* renderer = nullptr;
        // Set for a sprite, drawn with the world map kept at worlds_[world].
        const SpriteRenderer* sprite = nullptr;
        std::uint32_t world = 0;
        std::array<SortLevel, kMaxSortLevels> levels{};
        int levelCount = 0;
    };
    // What LayOut found: the world camera and its pixel rect (rows from the
    // bottom, as the camera's rect counts them).
    struct Layout {
        Camera* camera = nullptr;
        int vx = 0;
        int vy = 0;
        int vw = 0;
        int vh = 0;
    };

    // The sizes the game reads (screen, camera, root canvases), set as the
    // target's size has them now.
    void LayOut(Vector2Int screen);
    // Writes the frame into list_.
    void WriteFrame();
    // Draws list_: whole, or only where it differs from the last frame's.
    void Submit();
    // Whether the frame goes through framePixels_ (made or remade at the
    // screen's size when it does).
    bool DrawsThroughFrameTexture(Vector2Int screen);
    std::uint64_t TexturesFreed() const;
    // The object's local points to world points (its kept local-to-world map).
    void ReadChain(const Transform& transform);
    Vector3 ToWorld(Vector3 local) const;

    void DrawWorld(Vector2Int screen);
    // A mesh or particles (sprites go to DrawSprite straight).
    void DrawItem(const Renderer& renderer, const Camera& camera, Vector2 viewport);
    // Draws with world_ set to the sprite's local-to-world map.
    void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, Vector2 viewport);
    void DrawMesh(const Mesh& mesh, const Transform& transform, Color color, const Camera& camera, Vector2 viewport);
    // The logo a mesh renderer's material puts on its cloth (see the .cpp).
    void DrawMeshLogo(const MeshRenderer& renderer, Vector2 viewport);
    // A mesh whose material samples a picture ("_Texture") over its texture
    // coordinates, tinted by the material's "_Color" when it has one; false
    // (nothing drawn) for a mesh without coordinates or a material without
    // a picture.
    bool DrawMeshTextured(const MeshRenderer& renderer, Color color, Vector2 viewport);
    void DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera, Vector2 viewport);
    // Every painted cell in the view, its tile's sprite with the pivot at
    // the cell's centre.
    void DrawTilemap(const TilemapRenderer& renderer, Vector2 viewport);
    void DrawCanvases(Vector2Int screen);
    // What an object's children take from it, so none walks its ancestors
    // again: its alpha under the canvas groups, the clip its own graphics
    // are drawn with, and whether it clips what is below it.
    struct UiFromParent {
        float alpha = 1.0f;
        const std::optional<Rect>* clip = nullptr;
        bool masks = false;
    };
    // `from` is null for a sorting root, whose ancestors are asked.
    void DrawUiObject(GameObject& object, Vector2Int screen, const UiFromParent* from);
    void DrawGraphic(Graphic& graphic, float alpha, Vector2Int screen);
    void DrawText(Text& text, float alpha, Vector2Int screen);
    void DrawCanvasParticles(const CanvasParticleSystem& system, float alpha, Vector2Int screen);
    static bool DrawsBefore(const WorldItem& a, const WorldItem& b);

    void SetClip(const std::optional<Rect>& worldClip, Vector2Int screen);
    void Emit(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
    // The mesh's valid triangles through the eye read last, in one colour;
    // mapped, by its texture coordinates.
    void EmitTriangles(const Mesh& mesh, SDL_Texture* texture, const SDL_Color& color, bool mapped, Vector2 viewport);
    void EmitQuad(SDL_Texture* texture, const SDL_Vertex* sixVertices);
    void EmitPiece(SDL_Texture* texture, const SDL_Vertex* sixVertices);

    // Declared first so the caches, which free their textures with its
    // renderer, go before it.
    std::unique_ptr<RenderTarget> target_;
    TextureCache textures_;
    GlyphCache glyphs_;

    bool keepFrames_ = false;
    bool drawsEveryFrame_ = true;
    bool keepsUnchanged_ = true;
    std::vector<std::uint8_t> kept_;
    Stats stats_;
    std::int64_t frames_ = 0;
    std::int64_t framesLaidOut_ = 0;

    Layout layout_;
    // The root canvases to draw, in their order.
    std::vector<Canvas*> canvases_;
    // This frame's list and the one before's (swapped each frame).
    std::unique_ptr<DrawList> list_;
    std::unique_ptr<DrawList> last_;
    Vector2Int lastSize_{};
    std::uint64_t lastFreed_ = 0;
    // last_ is there to compare with; its pixels are kept (in the target or
    // framePixels_); every pixel of it differed from the frame before's.
    bool hasLastList_ = false;
    bool hasLast_ = false;
    bool lastAllChanged_ = false;
    // The rectangles a frame redraws, kept from frame to frame for their storage.
    std::vector<SDL_Rect> changes_;
    // A window's frame, kept between frames.
    SDL_Texture* framePixels_ = nullptr;
    Vector2Int frameSize_{};
    bool noFrameTexture_ = false;
    // Triangles added now go as the additive pass of a lightened sprite.
    bool additive_ = false;
    // The size of what they are drawn into (the world's viewport, the screen).
    Vector2 area_{};

    std::vector<WorldItem> items_;
    // The renderers a frame looks at for the world.
    std::vector<Renderer*> candidates_;
    // What DrawUiObject visits, one level on top of the other.
    std::vector<Graphic*> uiGraphics_;
    std::vector<GameObject*> uiChildren_;
    std::vector<Transform::WorldMatrix> worlds_;
    std::vector<SpriteVertex> spriteMesh_;
    std::vector<SDL_Vertex> spriteQuads_;
    // The live particles' squares of the system being drawn, kept between
    // systems so that drawing them allocates nothing once warm.
    std::vector<std::array<Vector3, 4>> particleSquares_;
    std::vector<SDL_Vertex> pieces_;
    // The cells of the tile map being drawn, kept between frames.
    std::vector<Tilemap::DrawnCell> tileCells_;
    // The world box the camera sees this frame.
    float viewX0_ = 0.0f;
    float viewY0_ = 0.0f;
    float viewX1_ = 0.0f;
    float viewY1_ = 0.0f;
    Transform::WorldMatrix world_;
    Camera::ScreenMap eye_;
};

}  // namespace engine
