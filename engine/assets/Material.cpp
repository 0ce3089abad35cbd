/*
 * Keeps a material's settings in one map per value kind, keyed by a hash of the property's name. A
 * lookup never adds an entry, so reading an unset property leaves HasProperty false.
 */
#include "engine/assets/Material.h"

#include <cstdint>

#include "engine/assets/Texture.h"

namespace engine {

const std::shared_ptr<const Material>& Material::DefaultUI() {
    static const std::shared_ptr<const Material> material = std::make_shared<const Material>("UI/Default");
    return material;
}

int Material::PropertyToID(std::string_view name) {
    // FNV-1a: stable across runs and builds, so ids computed once at start-up
    // match ids computed later from the same names.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps a character above 127 from sign-extending into the upper bits, which
        // would make ids depend on whether char is signed.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    // Hashes from 2^31 up come out negative, so a negative id is as valid as any other.
    return static_cast<int>(hash);
}

float Material::GetFloat(int id) const { return FindFloat(id).value_or(0.0f); }

std::optional<float> Material::FindFloat(int id) const {
    const auto it = floats_.find(id);
    return it == floats_.end() ? std::nullopt : std::optional<float>(it->second);
}

Color Material::GetColor(int id) const { return FindColor(id).value_or(Color{0.0f, 0.0f, 0.0f, 0.0f}); }

std::optional<Color> Material::FindColor(int id) const {
    const auto it = colors_.find(id);
    return it == colors_.end() ? std::nullopt : std::optional<Color>(it->second);
}

void Material::SetTexture(int id, std::shared_ptr<const Texture> texture) {
    if (texture) {
        textures_[id] = std::move(texture);
    } else {
        // Erased rather than stored as null, since HasProperty counts entries.
        textures_.erase(id);
    }
}

std::shared_ptr<const Texture> Material::GetTexture(int id) const {
    const auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
