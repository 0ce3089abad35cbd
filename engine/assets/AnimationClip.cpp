#include "engine/assets/AnimationClip.h"

#include <utility>

namespace engine {

AnimationClip::AnimationClip() : Asset(kType) {}

AnimationClip::AnimationClip(std::string assetName) : Asset(kType, std::move(assetName)) {}

}  // namespace engine
