#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {

class Sprite;

// One corner of a sprite's mesh in the renderer's local space, with its
// texture coordinate normalised to the texture (v up from the bottom row).
struct SpriteVertex {
    Vector2 position{};
    Vector2 uv{};
};

// The triangles a SpriteRenderer draws, in its local space: one quad for a
// simple sprite, nine for a sliced one (the border strips keep their size,
// shrunk only when the drawn size is smaller than the borders), and a grid
// of whole sprites cut at the far edges for a tiled one. Flips mirror the
// mesh about the pivot. Each quad is six points in the order bl, tl, tr,
// tr, br, bl (the drawer carries only its four corners to the screen).
class SpriteMesh {
public:
    static void Build(const Sprite& sprite, SpriteRenderer::DrawMode mode, Vector2 size, bool flipX, bool flipY,
                      std::vector<SpriteVertex>& triangles);
    // Tiles past this count are not drawn: a tiny sprite tiled over a huge
    // size must not stall the frame.
    static constexpr int kMaxTiles = 4096;
};

}  // namespace engine
