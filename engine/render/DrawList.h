#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A frame's drawing as the SDL calls it makes, written down before any is
// made: the viewport and clip changes, the viewport fills and the textured
// triangles, batched by texture as SDL is given them. Replaying it draws the
// frame. Comparing it with the frame before's tells which pixels can differ
// (Changes): a drawer that kept the last frame's pixels draws again only
// there.
//
// That holds because drawing is deterministic and local: a pixel's colour
// comes from the commands that reach it, in their order, and a clip only
// decides which pixels are drawn, never what they become (the triangle
// rasteriser works each pixel out from the triangle alone), which a test
// checks against the SDL in use.
class DrawList {
public:
    enum class Kind : std::uint8_t { Viewport, Clip, Fill, Triangles };

    struct Command {
        Kind kind = Kind::Triangles;
        // Triangles: drawn adding their colour (a lightened picture's second
        // pass) rather than blending it.
        bool additive = false;
        // Viewport and Clip: false to take it off.
        bool hasRect = false;
        SDL_Rect rect{};
        // Fill: the colour the viewport is filled with.
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        std::uint32_t first = 0;
        std::uint32_t count = 0;

        // Fill and Triangles: the viewport and clip they are drawn with and
        // the frame pixels they may colour (empty for none).
        bool hasViewport = false;
        SDL_Rect viewport{};
        bool hasClip = false;
        SDL_Rect clip{};
        SDL_Rect box{};
        // Triangles: some are too big for the software rasteriser and go in
        // pieces (see TriangleCutter).
        bool cut = false;
    };

    // Empties the list for a frame of that size.
    void Clear(int width, int height);

    // Null takes the viewport or clip off. A change to what is already in
    // force writes nothing.
    void SetViewport(const SDL_Rect* rect);
    void SetClip(const SDL_Rect* rect);
    // Fills the viewport (the whole frame without one) within the clip.
    void Fill(SDL_Color color);
    // Adds triangles, to the batch before them when that draws the same
    // texture the same way and nothing came between.
    void Add(SDL_Texture* texture, bool additive, const SDL_Vertex* vertices, std::size_t count);
    // Works out the pixels each command may colour; once written whole.
    void Finish();

    std::size_t size() const { return commands_.size(); }
    const Command& operator[](std::size_t i) const { return commands_[i]; }
    // Batches of triangles (the geometry calls a replay makes).
    std::size_t batches() const;
    const SDL_Vertex* vertices(const Command& c) const { return vertices_.data() + c.first; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The frame pixels that can differ between a frame drawn from `before`
    // and one drawn from `now` (both finished, of the same size), as a few
    // rectangles: those of the drawing commands one has and the other has
    // not, matched in order. Empty when the frames are the same.
    static std::vector<SDL_Rect> Changes(const DrawList& now, const DrawList& before);
    // The same into `rects` (cleared first), whose storage a drawer keeps.
    static void Changes(const DrawList& now, const DrawList& before, std::vector<SDL_Rect>& rects);

    // Draws the whole frame: the target cleared to opaque black, then every
    // command.
    void Replay(SDL_Renderer* renderer) const;
    // Draws the frame's pixels inside `area` only (cleared to opaque black
    // first), leaving the rest of the target as it is. Ends with no viewport
    // and no clip.
    void ReplayWithin(SDL_Renderer* renderer, const SDL_Rect& area) const;

private:
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    // The commands that draw (fills and triangles), by index, as Finish
    // found them.
    std::vector<std::uint32_t> drawing_;
    int width_ = 0;
    int height_ = 0;
    // What the commands so far leave in force.
    bool hasViewport_ = false;
    SDL_Rect viewport_{};
    bool hasClip_ = false;
    SDL_Rect clip_{};
    // The last command is a batch that more triangles may join.
    bool open_ = false;
};

}  // namespace engine
