#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/ImageDecoder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// The renderer's copies of pictures. A texture is decoded when it is first
// drawn (its RGBA pixels when the asset has them, else its encoded file),
// kept while its asset lives and freed at the next Sweep once the asset is
// released or destroyed by a bundle unload. A picture that does not decode
// (missing bytes, corrupt, too large) draws the placeholder, and that is
// logged once for the asset's life, never per frame. An atlas whose
// rectangles are cut into pictures of their own is decoded once: its pixels
// are kept while it lives and every cut (and the atlas itself) is made from
// them.
//
// Owned by one renderer and used with its SDL renderer only; every SDL
// texture is destroyed exactly once, by Sweep or by the cache's destructor.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The drawable copy; the placeholder when the picture does not decode.
    // Null texture: null (the caller draws a plain quad).
    SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
    // The magenta and black checker of a missing picture.
    SDL_Texture* placeholder() const { return placeholder_; }
    // The picture's texture, or the placeholder for one that does not draw.
    SDL_Texture* GetOrPlaceholder(const std::shared_ptr<const Texture>& texture) {
        SDL_Texture* drawn = Get(texture);
        return drawn != nullptr ? drawn : placeholder_;
    }
    // A white pixel, for plain coloured quads.
    SDL_Texture* white() const { return white_; }

    // Frees the copies of assets that were released or destroyed.
    void Sweep();

    std::size_t size() const { return entries_.size(); }
    // SDL textures made and destroyed so far (placeholder and white included).
    std::uint64_t created() const { return created_; }
    std::uint64_t destroyed() const { return destroyed_; }
    // Decodes that failed, each logged once.
    std::uint64_t failures() const { return failures_; }
    // Encoded files decoded so far.
    std::uint64_t decodes() const { return decodes_; }

private:
    struct Entry {
        std::weak_ptr<const Texture> asset;
        SDL_Texture* texture = nullptr;  // null when the picture failed
    };

    // The decoded file of an atlas that pictures are cut from; null when
    // it does not decode.
    struct Source {
        std::weak_ptr<const Texture> asset;
        std::shared_ptr<const DecodedImage> image;
    };

    SDL_Texture* Make(const Texture& texture);
    // A texture cut from another (Texture::cutFrom), from that one's pixels or file.
    SDL_Texture* MakeCut(const Texture& texture);
    // The source's pixels decoded from its file, decoding it the first time.
    std::shared_ptr<const DecodedImage> SourcePixels(const std::shared_ptr<const Texture>& source);
    ImageDecodeResult Decode(const Texture& texture);
    SDL_Texture* FromRgba(int width, int height, const std::uint8_t* rgba);
    void Destroy(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    SDL_Texture* placeholder_ = nullptr;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<const Texture*, Entry> entries_;
    std::unordered_map<const Texture*, Source> sources_;
    // The entry the last Get found: a frame draws the sprites of one atlas
    // one after another, so most lookups ask for the one before's. An entry
    // stays where it is until erased, and every erase forgets it.
    const Texture* lastKey_ = nullptr;
    Entry* lastEntry_ = nullptr;
    std::uint64_t created_ = 0;
    std::uint64_t destroyed_ = 0;
    std::uint64_t failures_ = 0;
    std::uint64_t decodes_ = 0;
};

}  // namespace engine
