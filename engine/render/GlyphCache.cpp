/*
 * Turns a font's glyphs into SDL textures on first request and hands them out again by font, code
 * point and pixel size. Entries watch their fonts without keeping them alive, and Sweep drops
 * those whose font is gone. Textures are freed through the SDL renderer that made them, so it must
 * outlive the cache.
 */
#include "engine/render/GlyphCache.h"

#include <SDL.h>

#include <vector>

#include "engine/text/Font.h"

namespace engine {

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {}

GlyphCache::~GlyphCache() {
    Clear();
}

void GlyphCache::Clear() {
    for (auto& [key, entry] : glyphs_) {
        (void)key;
        Destroy(entry.glyph.texture);
    }
    glyphs_.clear();
}

void GlyphCache::Destroy(SDL_Texture* texture) {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        ++destroyed_;
    }
}

const GlyphCache::Glyph& GlyphCache::Get(const std::shared_ptr<const Font>& font, char32_t codePoint, int pixelSize) {
    static const Glyph kNone{};
    if (!font) {
        return kNone;
    }
    const Key key{font.get(), codePoint, pixelSize};
    auto it = glyphs_.find(key);
    // The key holds only the font's address, which a new font can get once the old one is freed.
    if (it != glyphs_.end() && it->second.font.expired()) {
        Destroy(it->second.glyph.texture);
        glyphs_.erase(it);
        it = glyphs_.end();
    }
    if (it != glyphs_.end()) {
        return it->second.glyph;
    }
    // A full cache is emptied whole, which ends the glyphs returned by earlier calls.
    if (glyphs_.size() >= kMaxGlyphs) {
        Clear();
    }
    Entry entry{font, {}};
    const GlyphBitmap bitmap = font->RasterizeGlyph(codePoint, pixelSize);
    if (bitmap.width > 0 && bitmap.height > 0) {
        std::vector<std::uint8_t> rgba(bitmap.coverage.size() * 4, 255);
        for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) {
            // Texels stay white so that vertex colours can tint them: coverage 128 gives 255, 255,
            // 255, 128.
            rgba[i * 4 + 3] = bitmap.coverage[i];
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 bitmap.width, bitmap.height);
        if (texture != nullptr) {
            SDL_UpdateTexture(texture, nullptr, rgba.data(), bitmap.width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            entry.glyph = Glyph{texture, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
        }
    }
    // Blank or failed glyphs are kept too, so they are not rasterized at each request.
    return glyphs_.emplace(key, std::move(entry)).first->second.glyph;
}

void GlyphCache::Sweep() {
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if (it->second.font.expired()) {
            Destroy(it->second.glyph.texture);
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
