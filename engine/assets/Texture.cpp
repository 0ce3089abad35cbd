#include "engine/assets/Texture.h"

#include <utility>

namespace engine {

Texture::Texture() : Asset(kType) {}

Texture::Texture(std::string textureName, int textureWidth, int textureHeight)
    : Asset(kType, std::move(textureName)), width(textureWidth), height(textureHeight) {}

}  // namespace engine
