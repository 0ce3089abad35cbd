#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Font;

// The bitmaps of drawn characters as white textures whose alpha is the
// glyph's coverage, so a vertex colour tints them. Keyed by font, code point
// and pixel size; a font that is released drops its glyphs at the next
// Sweep, and the cache empties itself past kMaxGlyphs so a long run that
// shows ever new texts stays flat.
class GlyphCache {
public:
    static constexpr std::size_t kMaxGlyphs = 4096;

    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for blanks
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };

    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const Glyph& Get(const std::shared_ptr<const Font>& font, char32_t codePoint, int pixelSize);
    void Sweep();
    std::size_t size() const { return glyphs_.size(); }
    // Glyph textures destroyed so far.
    std::uint64_t destroyed() const { return destroyed_; }

private:
    using Key = std::tuple<const Font*, char32_t, int>;
    struct Entry {
        std::weak_ptr<const Font> font;
        Glyph glyph;
    };
    void Clear();
    void Destroy(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> glyphs_;
    std::uint64_t destroyed_ = 0;
};

}  // namespace engine
