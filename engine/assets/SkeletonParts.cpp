/*
 * Flattens the decoded pictures into one list, keeping each object that AssetCast gives as a
 * Sprite; the picture pointers are dereferenced unchecked and must not be null.
 */
#include "engine/assets/SkeletonParts.h"

namespace engine {

std::vector<std::shared_ptr<const Sprite>> SkeletonParts::Of(const std::vector<const Decoded*>& picturesBeside) {
    std::vector<std::shared_ptr<const Sprite>> parts;
    for (const Decoded* picture : picturesBeside) {
        for (const auto& object : *picture) {
            if (auto sprite = AssetCast<Sprite>(object)) {
                parts.push_back(std::move(sprite));
            }
        }
    }
    return parts;
}

}  // namespace engine
