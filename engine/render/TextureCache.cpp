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

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        (void)key;
        Destroy(entry.texture);
    }
    entries_.clear();
    lastKey_ = nullptr;
    lastEntry_ = nullptr;
    Destroy(placeholder_);
    Destroy(white_);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) {
        return nullptr;
    }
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
    lastKey_ = texture.get();
    lastEntry_ = &it->second;
    return it->second.texture != nullptr ? it->second.texture : placeholder_;
}

void TextureCache::Sweep() {
    lastKey_ = nullptr;
    lastEntry_ = nullptr;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const auto asset = it->second.asset.lock();
        if (!asset || asset->IsDestroyed()) {
            Destroy(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TextureCache::Make(const Texture& texture) {
    const std::size_t expected = static_cast<std::size_t>(std::max(texture.width, 0)) *
                                 static_cast<std::size_t>(std::max(texture.height, 0)) * 4;
    if (texture.pixels && expected > 0 && texture.pixels->size() == expected &&
        texture.width <= ImageDecoder::kMaxSide && texture.height <= ImageDecoder::kMaxSide) {
        if (SDL_Texture* made = FromRgba(texture.width, texture.height, texture.pixels->data())) {
            return made;
        }
    }
    if (texture.encoded.empty() && texture.cutFrom) {
        if (SDL_Texture* made = MakeCut(texture)) {
            return made;
        }
    }
    const ImageDecodeResult decoded = ImageDecoder::Decode(std::span<const std::uint8_t>(texture.encoded));
    if (decoded) {
        if (SDL_Texture* made = FromRgba(decoded.image->width, decoded.image->height, decoded.image->rgba.data())) {
            return made;
        }
    }
    ++failures_;
    Log::Warning("picture ", texture.name.empty() ? std::string("<unnamed>") : texture.name,
                 " drawn as a placeholder: ",
                 decoded ? std::string(SDL_GetError()) : std::string(ImageErrorName(decoded.error)));
    return nullptr;
}

SDL_Texture* TextureCache::MakeCut(const Texture& texture) {
    const Texture& source = *texture.cutFrom;
    const std::vector<std::uint8_t>* rgba = source.pixels ? &*source.pixels : nullptr;
    int width = source.width;
    int height = source.height;
    ImageDecodeResult decoded;
    if (rgba == nullptr) {
        decoded = ImageDecoder::Decode(std::span<const std::uint8_t>(source.encoded));
        if (!decoded) {
            return nullptr;
        }
        rgba = &decoded.image->rgba;
        width = decoded.image->width;
        height = decoded.image->height;
    }
    const int w = texture.width;
    const int h = texture.height;
    // Rows run from the top, the rectangle from the bottom.
    const int top = height - (texture.cutY + h);
    if (w <= 0 || h <= 0 || texture.cutX < 0 || top < 0 || texture.cutX + w > width ||
        rgba->size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return nullptr;
    }
    std::vector<std::uint8_t> cut(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        const std::size_t from =
            (static_cast<std::size_t>(top + row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(texture.cutX)) * 4;
        std::copy_n(rgba->begin() + static_cast<std::ptrdiff_t>(from), static_cast<std::size_t>(w) * 4,
                    cut.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4));
    }
    return FromRgba(w, h, cut.data());
}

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
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        ++destroyed_;
    }
}

}  // namespace engine
