/*
 * Keeps an SDL texture for each drawn Texture asset, keyed by address and watched through a weak
 * pointer, so the cache does not keep assets alive. Get tries the last entry, then the map, and
 * calls Make on a miss; Make tries raw pixels, then a cut from another picture, then the encoded
 * file. A failure is stored as a null entry and answered with the placeholder, not tried again. An
 * address can be reused after a release, so an entry counts only while its weak pointer has not
 * expired.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <span>

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    constexpr int kChecker = 8;
    std::array<std::uint8_t, kChecker * kChecker * 4> checker{};
    for (int y = 0; y < kChecker; ++y) {
        for (int x = 0; x < kChecker; ++x) {
            // Makes squares of 4 by 4 pixels: (0, 0) is magenta, (4, 0) black and (4, 4) magenta
            // again.
            const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            std::uint8_t* p = checker.data() + (y * kChecker + x) * 4;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    placeholder_ = FromRgba(kChecker, kChecker, checker.data());
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = FromRgba(1, 1, white.data());
}

// Must run while the SDL renderer still exists, since destroying that renderer frees its textures
// too.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        (void)key;
        Destroy(entry.texture);
    }
    entries_.clear();
    sources_.clear();
    lastKey_ = nullptr;
    lastEntry_ = nullptr;
    Destroy(placeholder_);
    Destroy(white_);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) {
        return nullptr;
    }
    // An asset that is destroyed but still held shows the placeholder at once; its old texture
    // waits for Sweep.
    if (texture->IsDestroyed()) {
        return placeholder_;
    }
    // The caller holds the asset, so an entry at its address whose asset
    // still lives is this asset's.
    if (texture.get() == lastKey_ && !lastEntry_->asset.expired()) {
        return lastEntry_->texture != nullptr ? lastEntry_->texture : placeholder_;
    }
    auto it = entries_.find(texture.get());
    if (it != entries_.end() && it->second.asset.expired()) {
        // A new asset at the address of a released one.
        Destroy(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        it = entries_.emplace(texture.get(), Entry{texture, Make(*texture)}).first;
    }
    // Set after the erase above, so it also replaces a shortcut to the entry that was just
    // removed.
    lastKey_ = texture.get();
    lastEntry_ = &it->second;
    return it->second.texture != nullptr ? it->second.texture : placeholder_;
}

void TextureCache::Sweep() {
    // Forgotten before the loops, which may erase the entry it points to.
    lastKey_ = nullptr;
    lastEntry_ = nullptr;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Locked because a living asset must also be asked whether it was destroyed.
        const auto asset = it->second.asset.lock();
        if (!asset || asset->IsDestroyed()) {
            Destroy(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Only decoded pixels in memory go here; textures already cut from them hold their own copies
    // and stay.
    for (auto it = sources_.begin(); it != sources_.end();) {
        const auto asset = it->second.asset.lock();
        if (!asset || asset->IsDestroyed()) {
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

// A step that fails falls through to the next, so a failure is counted and logged only when none
// of them made a texture.
SDL_Texture* TextureCache::Make(const Texture& texture) {
    // A negative side counts as 0, which makes the raw pixels be passed over. A 16 by 16 picture
    // needs exactly 1024 bytes.
    const std::size_t expected = static_cast<std::size_t>(std::max(texture.width, 0)) *
                                 static_cast<std::size_t>(std::max(texture.height, 0)) * 4;
    if (texture.pixels && expected > 0 && texture.pixels->size() == expected &&
        texture.width <= ImageDecoder::kMaxSide && texture.height <= ImageDecoder::kMaxSide) {
        if (SDL_Texture* made = FromRgba(texture.width, texture.height, texture.pixels->data())) {
            return made;
        }
    }
    // An encoded file of the picture's own goes before a cut.
    if (texture.encoded.empty() && texture.cutFrom) {
        if (SDL_Texture* made = MakeCut(texture)) {
            return made;
        }
    }
    // An atlas already decoded for its cuts is not decoded again.
    std::shared_ptr<const DecodedImage> kept;
    if (const auto it = sources_.find(&texture);
        it != sources_.end() && !it->second.asset.expired() && !texture.IsDestroyed()) {
        kept = it->second.image;
    }
    ImageDecodeResult decoded;
    // A source kept with a null image is decoded again here, which also gives the error for the
    // log.
    if (kept == nullptr) {
        decoded = Decode(texture);
    }
    const DecodedImage* image = kept != nullptr ? kept.get() : (decoded ? &*decoded.image : nullptr);
    if (image != nullptr) {
        if (SDL_Texture* made = FromRgba(image->width, image->height, image->rgba.data())) {
            return made;
        }
    }
    ++failures_;
    // With an image in hand the failure came from SDL, otherwise from the decoder.
    Log::Warning("picture ", texture.name.empty() ? std::string("<unnamed>") : texture.name,
                 " drawn as a placeholder: ",
                 image != nullptr ? std::string(SDL_GetError()) : std::string(ImageErrorName(decoded.error)));
    return nullptr;
}

SDL_Texture* TextureCache::MakeCut(const Texture& texture) {
    const Texture& source = *texture.cutFrom;
    // Raw pixels of the source are used where they lie. Otherwise image holds the decoded ones,
    // which keeps rgba valid until the cut is made.
    const std::vector<std::uint8_t>* rgba = source.pixels ? &*source.pixels : nullptr;
    int width = source.width;
    int height = source.height;
    std::shared_ptr<const DecodedImage> image;
    if (rgba == nullptr) {
        image = SourcePixels(texture.cutFrom);
        if (image == nullptr) {
            return nullptr;
        }
        rgba = &image->rgba;
        width = image->width;
        height = image->height;
    }
    if (texture.width <= 0 || texture.height <= 0) {
        return nullptr;
    }
    const auto cut = CutRgba(*rgba, width, height, texture.cutX, texture.cutY, texture.width, texture.height);
    return cut ? FromRgba(texture.width, texture.height, cut->data()) : nullptr;
}

std::shared_ptr<const DecodedImage> TextureCache::SourcePixels(const std::shared_ptr<const Texture>& source) {
    const auto decode = [&]() -> std::shared_ptr<const DecodedImage> {
        ImageDecodeResult decoded = Decode(*source);
        return decoded ? std::make_shared<const DecodedImage>(std::move(*decoded.image)) : nullptr;
    };
    if (source->IsDestroyed()) {
        // A destroyed atlas is not kept: Sweep drops it.
        return decode();
    }
    auto it = sources_.find(source.get());
    if (it != sources_.end() && it->second.asset.expired()) {
        // A new asset at the address of a released one.
        sources_.erase(it);
        it = sources_.end();
    }
    if (it == sources_.end()) {
        // A failed decode is stored as null too, so further cuts from a broken atlas do not decode
        // it again.
        it = sources_.emplace(source.get(), Source{source, decode()}).first;
    }
    return it->second.image;
}

ImageDecodeResult TextureCache::Decode(const Texture& texture) {
    // Without encoded bytes there is nothing to count, but the call below still goes ahead to
    // return the Empty error.
    if (!texture.encoded.empty()) {
        ++decodes_;
    }
    return ImageDecoder::Decode(std::span<const std::uint8_t>(texture.encoded));
}

// Expects width * height * 4 bytes without row padding. SDL copies them, so the caller's buffer
// may go afterwards.
SDL_Texture* TextureCache::FromRgba(int width, int height, const std::uint8_t* rgba) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    ++created_;
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void TextureCache::Destroy(SDL_Texture* texture) {
    // Entries of failed pictures hold null, which is passed over and not counted.
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        ++destroyed_;
    }
}

}  // namespace engine
