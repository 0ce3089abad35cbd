#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

// SDL's software rasteriser works out each pixel's texel from an int product
// of the triangle's size on screen and the texture's size. Past about 2^31 it
// wraps, and the texel it reads lies outside the texture: a picture drawn
// far bigger than the screen (the camera zoomed in on the barn), or a large
// texture over a large window, reads memory that is not its own or crashes.
// Triangles that big are cut into pieces small enough, keeping only the
// pieces that can be seen.
class TriangleCutter {
public:
    // False when a quad whose corners span that box needs no cut whatever
    // its texture, so the texture need not be looked up.
    static bool MayNeedCut(float width, float height);
    // Whether any of the triangles is that big for a texture of that size
    // (none: 0 by 0).
    static bool NeedsCut(const SDL_Vertex* vertices, std::size_t count, int textureWidth, int textureHeight);

    // A quad laid out bottom-left, top-left, top-right, top-right,
    // bottom-right, bottom-left, cut along a grid whose lines fall on whole
    // texels, so each piece's corners have exact texture coordinates and
    // the picture is the one drawn whole. The pieces that meet `visible`
    // (the area drawn into, in the quad's coordinates) are added to `out` in
    // the same layout; they share their corners exactly, so they meet
    // without a seam. False, adding nothing, for a quad that is not a
    // parallelogram in position, texture and colour alike, or one so thin
    // across the screen that its grid would hold too many pieces.
    static bool CutQuad(const SDL_Vertex* quad, int textureWidth, int textureHeight, const SDL_FRect& visible,
                        std::vector<SDL_Vertex>& out);

    // Any triangles: those too big are clipped to `visible` and quartered,
    // the others kept. False, leaving `out` alone, when none needs cutting.
    static bool Cut(const SDL_Vertex* vertices, std::size_t count, int textureWidth, int textureHeight,
                    const SDL_FRect& visible, std::vector<SDL_Vertex>& out);

    // A piece whose bounding box's area times the texture's larger side (at
    // least 256, for the colours) reaches this is cut: an eighth of where
    // the products wrap.
    static constexpr double kMaxProduct = static_cast<double>(1u << 28);
    // The software renderer's largest texture side.
    static constexpr double kMaxTextureSide = 16384.0;
};

}  // namespace engine
