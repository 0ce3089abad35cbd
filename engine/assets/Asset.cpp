/*
 * Gives an asset's type tag a fixed, readable name.
 */
#include "engine/assets/Asset.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Texture: return "Texture";
        case AssetType::Sprite: return "Sprite";
        case AssetType::SpriteAtlas: return "SpriteAtlas";
        case AssetType::TextAsset: return "TextAsset";
        case AssetType::SkeletonData: return "SkeletonData";
        case AssetType::AnimationClip: return "AnimationClip";
        case AssetType::ObjectTemplate: return "ObjectTemplate";
        case AssetType::AudioClip: return "AudioClip";
        case AssetType::DataAsset: return "DataAsset";
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new type has no name here.
    return "Unknown";
}

}  // namespace engine
