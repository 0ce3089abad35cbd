/*
 * Records a frame's drawing as a list of commands, compares two such lists for the pixels that may
 * differ, and draws a list through SDL in full or within one rectangle. Viewport and clip changes
 * are kept as commands and also copied into every fill and batch, so a drawing command can be
 * compared or redrawn on its own. Recording starts with Clear and ends with Finish, which fills in
 * the boxes, the cut flags and the index of drawing commands. Changes reads the boxes and that
 * index, ReplayWithin the boxes and the flags, and Replay just the flags.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/TriangleCutter.h"

namespace engine {
namespace {

// Vertices compare by their bits: a point that moved by the least float
// step is drawn anew.
static_assert(sizeof(SDL_Vertex) == 20, "SDL_Vertex holds no padding to compare");

// Past this many changed places they go as the one rectangle around them.
constexpr std::size_t kMaxChangedRects = 12;
// Commands looked past on each side to find the two lists in step again.
constexpr std::size_t kLookAhead = 24;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Rectangles that don't overlap give a size clamped to zero, not a negative one: spans 0 to 10 and
// 15 to 20 give x 15 and width 0.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An empty rectangle still pulls the result towards its corner, so callers pass rectangles that
// hold pixels.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Overlapping or side by side.
bool Meet(const SDL_Rect& a, const SDL_Rect& b) {
    // The comparisons include equality, so x 0 with width 10 meets x 10, and neighbours merge into
    // one rectangle.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// 64 bits wide, as callers add areas up and multiply them by ten.
long long Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<long long>(r.w) * static_cast<long long>(r.h);
}

// A float pixel edge as an int, kept in a range where sums cannot overflow.
int Edge(float v, bool up) {
    const float clamped = std::clamp(v, -1.0e7f, 1.0e7f);
    return static_cast<int>(up ? std::ceil(clamped) : std::floor(clamped));
}

// Viewport and clip commands colour no pixel themselves; their effect is in the copies the drawing
// commands carry.
bool Draws(const DrawList::Command& c) {
    return c.kind == DrawList::Kind::Fill || c.kind == DrawList::Kind::Triangles;
}

// Equal commands draw the same pixels, given the same texture contents: textures compare by
// pointer. The place of the vertices in their list may differ, so first is left out, while box and
// cut follow from what is compared and from the frame size.
bool SameDrawing(const DrawList& a, const DrawList::Command& x, const DrawList& b, const DrawList::Command& y) {
    if (x.kind != y.kind || x.texture != y.texture || x.additive != y.additive ||
        x.count != y.count || x.hasViewport != y.hasViewport || x.hasClip != y.hasClip) {
        return false;
    }
    if ((x.hasViewport && !SameRect(x.viewport, y.viewport)) || (x.hasClip && !SameRect(x.clip, y.clip))) {
        return false;
    }
    if (x.kind == DrawList::Kind::Fill) {
        return x.color.r == y.color.r && x.color.g == y.color.g && x.color.b == y.color.b && x.color.a == y.color.a;
    }
    // Counts were found equal above, so both ranges hold this many bytes.
    return std::memcmp(a.vertices(x), b.vertices(y), sizeof(SDL_Vertex) * x.count) == 0;
}

// Stays 0 by 0 for a batch without a texture.
std::pair<int, int> TextureSize(SDL_Texture* texture) {
    int w = 0;
    int h = 0;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    return {w, h};
}

// Where a command's triangles can colour, in their own (viewport) coordinates.
SDL_FRect Visible(const DrawList& list, const DrawList::Command& c) {
    // SDL takes the clip relative to the viewport, so the area starts at 0,0 and the clip needs no
    // shift here.
    SDL_Rect area{0, 0, c.hasViewport ? c.viewport.w : list.width(), c.hasViewport ? c.viewport.h : list.height()};
    if (c.hasClip) {
        area = Intersect(area, c.clip);
    }
    return SDL_FRect{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                     static_cast<float>(area.h)};
}

// Relies on the caller having set the viewport and clip that the command was recorded with.
void DrawOne(SDL_Renderer* renderer, const DrawList& list, const DrawList::Command& c) {
    if (c.kind == DrawList::Kind::Fill) {
        // Without blending the fill replaces what is there, alpha included. The null rectangle
        // stands for the whole current viewport.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer, nullptr);
        return;
    }
    const SDL_Vertex* vertices = list.vertices(c);
    std::size_t count = c.count;
    // Declared outside the branch because vertices may point into it until the geometry call is
    // made.
    std::vector<SDL_Vertex> cut;
    if (c.cut) {
        const auto [textureWidth, textureHeight] = TextureSize(c.texture);
        // When this returns false the recorded vertices are drawn as they are.
        if (TriangleCutter::Cut(vertices, count, textureWidth, textureHeight, Visible(list, c), cut)) {
            vertices = cut.data();
            count = cut.size();
        }
    }
    if (c.additive) {
        // The blend mode belongs to the texture, which other batches may share, so it is put back
        // after the call.
        SDL_BlendMode before = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(c.texture, &before);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer, c.texture, vertices, static_cast<int>(count), nullptr, 0);
        SDL_SetTextureBlendMode(c.texture, before);
        return;
    }
    SDL_RenderGeometry(renderer, c.texture, vertices, static_cast<int>(count), nullptr, 0);
}

// Sets the blend mode and colour but draws nothing: Replay follows it with a clear, ReplayWithin
// with a fill.
void ClearTarget(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
}

}  // namespace

// The viewport and clip flags go off to match the state a replay starts from, so a first
// SetViewport(nullptr) rightly writes nothing. The old rectangles may stay, as they count only
// while their flag is set.
void DrawList::Clear(int width, int height) {
    commands_.clear();
    vertices_.clear();
    drawing_.clear();
    width_ = width;
    height_ = height;
    hasViewport_ = false;
    hasClip_ = false;
    open_ = false;
}

void DrawList::SetViewport(const SDL_Rect* rect) {
    // Returning early also leaves open_ alone, so triangles on either side of a needless change
    // still share a batch.
    if (rect == nullptr ? !hasViewport_ : hasViewport_ && SameRect(viewport_, *rect)) {
        return;
    }
    hasViewport_ = rect != nullptr;
    viewport_ = rect != nullptr ? *rect : SDL_Rect{};
    Command c;
    c.kind = Kind::Viewport;
    c.hasRect = hasViewport_;
    c.rect = viewport_;
    commands_.push_back(c);
    open_ = false;
}

void DrawList::SetClip(const SDL_Rect* rect) {
    if (rect == nullptr ? !hasClip_ : hasClip_ && SameRect(clip_, *rect)) {
        return;
    }
    hasClip_ = rect != nullptr;
    clip_ = rect != nullptr ? *rect : SDL_Rect{};
    Command c;
    c.kind = Kind::Clip;
    c.hasRect = hasClip_;
    c.rect = clip_;
    commands_.push_back(c);
    open_ = false;
}

void DrawList::Fill(SDL_Color color) {
    Command c;
    c.kind = Kind::Fill;
    c.color = color;
    c.hasViewport = hasViewport_;
    c.viewport = viewport_;
    c.hasClip = hasClip_;
    c.clip = clip_;
    commands_.push_back(c);
    open_ = false;
}

// Vertices are appended here and nowhere else, so the open batch's range stays contiguous at the
// end of the list. Two calls of 6 vertices with the same texture and mode give one command with
// count 12; with a fill between them, the second call starts a command with first 6.
void DrawList::Add(SDL_Texture* texture, bool additive, const SDL_Vertex* vertices, std::size_t count) {
    if (count == 0) {
        return;
    }
    const bool joins = open_ && !commands_.empty() && commands_.back().texture == texture &&
                       commands_.back().additive == additive;
    if (!joins) {
        Command c;
        c.kind = Kind::Triangles;
        c.additive = additive;
        c.texture = texture;
        // An index rather than a pointer, since the vertex list may move when it grows.
        c.first = static_cast<std::uint32_t>(vertices_.size());
        c.hasViewport = hasViewport_;
        c.viewport = viewport_;
        c.hasClip = hasClip_;
        c.clip = clip_;
        commands_.push_back(c);
        open_ = true;
    }
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    commands_.back().count += static_cast<std::uint32_t>(count);
}

// Call it after the last command, as boxes and flags are worked out from whole batches. Running it
// again starts the index afresh.
void DrawList::Finish() {
    const SDL_Rect frame{0, 0, width_, height_};
    drawing_.clear();
    for (std::size_t at = 0; at < commands_.size(); ++at) {
        Command& c = commands_[at];
        if (!Draws(c)) {
            continue;
        }
        drawing_.push_back(static_cast<std::uint32_t>(at));
        // Where SDL lets it draw: the viewport, and the clip inside it.
        const SDL_Rect view = c.hasViewport ? c.viewport : frame;
        SDL_Rect reach = Intersect(view, frame);
        if (c.hasClip) {
            // The clip is relative to the viewport and the box is in frame pixels: a viewport at
            // 100,50 with a clip at 10,10 starts at 110,60.
            reach = Intersect(reach, SDL_Rect{view.x + c.clip.x, view.y + c.clip.y, c.clip.w, c.clip.h});
        }
        if (c.kind == Kind::Fill) {
            c.box = reach;
            continue;
        }
        const SDL_Vertex* v = vertices(c);
        // Reading the first vertex is in range because Add records no empty batch.
        float x0 = v[0].position.x;
        float x1 = x0;
        float y0 = v[0].position.y;
        float y1 = y0;
        bool finite = true;
        for (std::uint32_t i = 0; i < c.count; ++i) {
            const float x = v[i].position.x;
            const float y = v[i].position.y;
            // Comparisons with NaN make the minimum and maximum unreliable, so one such position
            // gives the batch its full reach as its box.
            finite = finite && std::isfinite(x) && std::isfinite(y);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        if (finite) {
            // A pixel of room on each side: SDL cuts vertex positions
            // towards zero before it fills the pixels whose centres are in.
            const int left = Edge(x0, false) - 1;
            const int top = Edge(y0, false) - 1;
            const int right = Edge(x1, true) + 1;
            const int bottom = Edge(y1, true) + 1;
            // With x from 10.5 to 20.2, left is 9 and right is 22; in a viewport at x 100 the box
            // starts at 109 and is 13 wide, before the reach trims it.
            c.box = Intersect(reach, SDL_Rect{view.x + left, view.y + top, right - left, bottom - top});
        } else {
            c.box = reach;
        }
        // No triangle's box is bigger than the batch's: most batches are far
        // too small to need the texture looked up.
        c.cut = false;
        if (!finite || TriangleCutter::MayNeedCut(x1 - x0, y1 - y0)) {
            const auto [textureWidth, textureHeight] = TextureSize(c.texture);
            c.cut = TriangleCutter::NeedsCut(v, c.count, textureWidth, textureHeight);
        }
    }
}

std::size_t DrawList::batches() const {
    return static_cast<std::size_t>(
        std::count_if(commands_.begin(), commands_.end(), [](const Command& c) { return c.kind == Kind::Triangles; }));
}

// Both lists must be finished and share one coordinate frame; a change of size gives the whole new
// frame. Commands found in one list alone have their boxes noted, those from the older list too,
// since the pixels they coloured must be drawn again.
void DrawList::Changes(const DrawList& now, const DrawList& before, std::vector<SDL_Rect>& rects) {
    rects.clear();
    const SDL_Rect frame{0, 0, now.width_, now.height_};
    if (now.width_ != before.width_ || now.height_ != before.height_) {
        rects.push_back(frame);
        return;
    }
    const std::vector<std::uint32_t>& a = now.drawing_;
    const std::vector<std::uint32_t>& b = before.drawing_;
    // A few rectangles: each box noted is merged with those it meets, and
    // past kMaxChangedRects they go as the one around them all.
    const long long frameArea = Area(frame);
    // Set once one rectangle covers most of the frame: every later merge
    // keeps a rectangle around it, so the answer is the whole frame and the
    // commands left need no matching.
    bool mostOfFrame = false;
    // Keeps the rectangles from touching one another, which lets the areas be summed later without
    // counting a pixel twice.
    const auto note = [&](const Command& c) {
        if (Empty(c.box) || mostOfFrame) {
            return;
        }
        SDL_Rect grown = c.box;
        // A merged rectangle is bigger and may now meet one already passed, so the scan restarts.
        // It ends because each merge removes one rectangle.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t k = 0; k < rects.size(); ++k) {
                if (Meet(rects[k], grown)) {
                    grown = Union(rects[k], grown);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
                    merged = true;
                    break;
                }
            }
        }
        rects.push_back(grown);
        if (rects.size() > kMaxChangedRects) {
            SDL_Rect all = rects.front();
            for (const SDL_Rect& r : rects) {
                all = Union(all, r);
            }
            rects.assign(1, all);
            grown = all;
        }
        // Integer form of more than 60 percent. In a 1280 by 720 frame, a rectangle 1280 wide
        // passes at 433 rows but not at 432.
        mostOfFrame = Area(grown) * 10 > frameArea * 6;
    };
    const auto same = [&](std::size_t i, std::size_t j) {
        return SameDrawing(now, now.commands_[a[i]], before, before.commands_[b[j]]);
    };
    // Matched in order: a pixel that no unmatched command reaches is reached
    // by the same commands in the same order in both frames.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size() && !mostOfFrame) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // The nearest place where the two are in step again.
        std::size_t skipA = 0;
        std::size_t skipB = 0;
        bool found = false;
        // Tries the fewest skipped commands first. With now A B C and before A X B C, B meets X;
        // skipping one command of the older list finds B again, so X alone is noted.
        for (std::size_t sum = 1; sum <= 2 * kLookAhead && !found; ++sum) {
            for (std::size_t da = 0; da <= sum && !found; ++da) {
                const std::size_t db = sum - da;
                // Keeps both positions inside their lists, so the noting loops below can't run
                // past the end.
                if (da > kLookAhead || db > kLookAhead || i + da >= a.size() || j + db >= b.size()) {
                    continue;
                }
                if (same(i + da, j + db)) {
                    skipA = da;
                    skipB = db;
                    found = true;
                }
            }
        }
        // Nothing in step nearby: one command from each list counts as changed, which also
        // guarantees progress.
        if (!found) {
            skipA = 1;
            skipB = 1;
        }
        for (std::size_t k = 0; k < skipA; ++k) {
            note(now.commands_[a[i + k]]);
        }
        for (std::size_t k = 0; k < skipB; ++k) {
            note(before.commands_[b[j + k]]);
        }
        i += skipA;
        j += skipB;
    }
    // What is left over in either list has no partner, so its boxes count as changed.
    for (; i < a.size() && !mostOfFrame; ++i) {
        note(now.commands_[a[i]]);
    }
    for (; j < b.size() && !mostOfFrame; ++j) {
        note(before.commands_[b[j]]);
    }
    if (mostOfFrame) {
        rects.assign(1, frame);
        return;
    }
    long long area = 0;
    for (const SDL_Rect& r : rects) {
        area += Area(r);
    }
    // Most of the frame changed: one pass over it all is cheaper.
    if (area * 10 > frameArea * 6) {
        rects.assign(1, frame);
    }
}

std::vector<SDL_Rect> DrawList::Changes(const DrawList& now, const DrawList& before) {
    std::vector<SDL_Rect> rects;
    Changes(now, before, rects);
    return rects;
}

// Follows the recorded viewport and clip commands in order and doesn't use the boxes.
void DrawList::Replay(SDL_Renderer* renderer) const {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    ClearTarget(renderer);
    SDL_RenderClear(renderer);
    for (const Command& c : commands_) {
        switch (c.kind) {
        case Kind::Viewport:
            SDL_RenderSetViewport(renderer, c.hasRect ? &c.rect : nullptr);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(renderer, c.hasRect ? &c.rect : nullptr);
            break;
        case Kind::Fill:
        case Kind::Triangles:
            DrawOne(renderer, *this, c);
            break;
        }
    }
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Needs the boxes from Finish. Recorded viewport and clip commands are skipped; each drawing
// command's own copies are used, so leaving some commands out can't disturb the state of later
// ones.
void DrawList::ReplayWithin(SDL_Renderer* renderer, const SDL_Rect& area) const {
    if (Empty(area)) {
        return;
    }
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, &area);
    // What a clear of the whole frame leaves there.
    ClearTarget(renderer);
    // A fill rather than SDL_RenderClear, which ignores the clip and would wipe the pixels outside
    // the area.
    SDL_RenderFillRect(renderer, nullptr);
    bool viewportSet = false;
    bool hasViewport = false;
    SDL_Rect viewport{};
    SDL_Rect clip = area;
    for (const Command& c : commands_) {
        if (!Draws(c) || Empty(Intersect(c.box, area))) {
            continue;
        }
        // The command's own clip, cut to the area, inside its viewport.
        const int ox = c.hasViewport ? c.viewport.x : 0;
        const int oy = c.hasViewport ? c.viewport.y : 0;
        // Moves the area from frame to viewport coordinates: area x 120 with a viewport at x 100
        // becomes 20.
        SDL_Rect within{area.x - ox, area.y - oy, area.w, area.h};
        if (c.hasClip) {
            within = Intersect(within, c.clip);
        }
        if (Empty(within)) {
            continue;
        }
        // The first command drawn sets its viewport whatever it is; later ones do so on a change.
        if (!viewportSet || hasViewport != c.hasViewport || (hasViewport && !SameRect(viewport, c.viewport))) {
            SDL_RenderSetViewport(renderer, c.hasViewport ? &c.viewport : nullptr);
            viewportSet = true;
            hasViewport = c.hasViewport;
            viewport = c.viewport;
            // Forgets the clip, because the same numbers mean other pixels under a new viewport.
            // The empty rectangle can't equal within, which holds pixels here, so the clip is set
            // again.
            clip = SDL_Rect{};
        }
        if (!SameRect(clip, within)) {
            SDL_RenderSetClipRect(renderer, &within);
            clip = within;
        }
        DrawOne(renderer, *this, c);
    }
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
