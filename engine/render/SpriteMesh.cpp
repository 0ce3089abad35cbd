/*
 * Builds the textured triangles of a sprite in local space, with the pivot at the origin. Build
 * works out the drawn size and the lower left corner, chooses the sliced, tiled or single-quad
 * layout, and gives each rectangle to AddQuad, which appends six vertices. New vertices go after
 * those already in the list and flips touch only the new ones, so several sprites can share one
 * list.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"

namespace engine {
namespace {

void AddQuad(std::vector<SpriteVertex>& out, Rect p, Rect uv) {
    const SpriteVertex bl{{p.x, p.y}, {uv.x, uv.y}};
    const SpriteVertex tl{{p.x, p.y + p.height}, {uv.x, uv.y + uv.height}};
    const SpriteVertex tr{{p.x + p.width, p.y + p.height}, {uv.x + uv.width, uv.y + uv.height}};
    const SpriteVertex br{{p.x + p.width, p.y}, {uv.x + uv.width, uv.y}};
    // Grown in place: an insert of a list of six goes the long way round
    // for every sprite of every frame.
    const std::size_t at = out.size();
    out.resize(at + 6);
    SpriteVertex* quad = out.data() + at;
    quad[0] = bl;
    quad[1] = tl;
    quad[2] = tr;
    quad[3] = tr;
    quad[4] = br;
    quad[5] = bl;
}

}  // namespace

void SpriteMesh::Build(const Sprite& sprite, SpriteRenderer::DrawMode mode, Vector2 size, bool flipX, bool flipY,
                       std::vector<SpriteVertex>& triangles) {
    const std::size_t first = triangles.size();
    // A value of zero or less falls back to 100, which keeps the divisions below finite; a sprite
    // 50 pixels wide is then 0.5 units wide.
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    const Sprite::Rect uvRect = sprite.UvRect();
    const Rect uv{uvRect.x, uvRect.y, uvRect.width, uvRect.height};
    float w = sprite.rect.width / ppu;
    float h = sprite.rect.height / ppu;
    if (mode != SpriteRenderer::DrawMode::Simple) {
        w = std::max(0.0f, size.x);
        h = std::max(0.0f, size.y);
    }
    // The pivot is a fraction of the size: with 0.5 and a width of 2 the mesh runs from -1 to 1.
    const float x0 = -sprite.pivot.x * w;
    const float y0 = -sprite.pivot.y * h;

    // A sliced or tiled sprite with an empty rect ends up as the single quad, because both layouts
    // divide by the rect's size.
    if (mode == SpriteRenderer::DrawMode::Sliced && sprite.rect.width > 0.0f && sprite.rect.height > 0.0f) {
        // Border widths in local units and in uv, per side.
        float bl = sprite.border[0] / ppu;
        // The border array runs left, bottom, right, top.
        float bb = sprite.border[1] / ppu;
        float br = sprite.border[2] / ppu;
        float bt = sprite.border[3] / ppu;
        // Borders of 1 and 3 in a width of 2 give k = 0.5, so they become 0.5 and 1.5 and the
        // middle column vanishes.
        if (bl + br > w && bl + br > 0.0f) {
            const float k = w / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > h && bb + bt > 0.0f) {
            const float k = h / (bb + bt);
            bb *= k;
            bt *= k;
        }
        // Taken from the full border, so a shrunk strip still shows its whole part of the picture.
        const float ul = uv.width * sprite.border[0] / sprite.rect.width;
        const float ur = uv.width * sprite.border[2] / sprite.rect.width;
        const float ub = uv.height * sprite.border[1] / sprite.rect.height;
        const float ut = uv.height * sprite.border[3] / sprite.rect.height;
        const float xs[4] = {x0, x0 + bl, x0 + w - br, x0 + w};
        const float ys[4] = {y0, y0 + bb, y0 + h - bt, y0 + h};
        const float us[4] = {uv.x, uv.x + ul, uv.x + uv.width - ur, uv.x + uv.width};
        const float vs[4] = {uv.y, uv.y + ub, uv.y + uv.height - ut, uv.y + uv.height};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Skips cells without area, such as those of a zero border or a squeezed-out
                // middle.
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) {
                    AddQuad(triangles, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                            Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
                }
            }
        }
    } else if (mode == SpriteRenderer::DrawMode::Tiled && sprite.rect.width > 0.0f && sprite.rect.height > 0.0f) {
        const float tw = sprite.rect.width / ppu;
        const float th = sprite.rect.height / ppu;
        // The slack keeps rounding from adding a sliver: 3.00005 tiles count as 3, while 3.5 count
        // as 4.
        const int nx = static_cast<int>(std::ceil(w / tw - 1e-4f));
        const int ny = static_cast<int>(std::ceil(h / th - 1e-4f));
        // Multiplied as long long because the product may not fit an int. Over the limit no tile
        // is added, not even part of the grid.
        if (nx > 0 && ny > 0 && static_cast<long long>(nx) * ny <= kMaxTiles) {
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    // With w = 2.5 and tw = 1 the third tile is 0.5 wide, and its uv is cut by the
                    // same share to show the left half.
                    const float cw = std::min(tw, w - tw * static_cast<float>(i));
                    const float ch = std::min(th, h - th * static_cast<float>(j));
                    AddQuad(triangles,
                            Rect{x0 + tw * static_cast<float>(i), y0 + th * static_cast<float>(j), cw, ch},
                            Rect{uv.x, uv.y, uv.width * cw / tw, uv.height * ch / th});
                }
            }
        }
    } else {
        AddQuad(triangles, Rect{x0, y0, w, h}, uv);
    }
    // The pivot is at the origin, so negating a coordinate mirrors about it. A single flip also
    // reverses the winding of the triangles.
    if (flipX || flipY) {
        for (std::size_t i = first; i < triangles.size(); ++i) {
            if (flipX) {
                triangles[i].position.x = -triangles[i].position.x;
            }
            if (flipY) {
                triangles[i].position.y = -triangles[i].position.y;
            }
        }
    }
}

}  // namespace engine
