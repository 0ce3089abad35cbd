/*
 * Constructors that pass the clip's asset type, and optionally its name, to Asset.
 */
#include "engine/assets/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip() : Asset(kType) {}

AudioClip::AudioClip(std::string assetName) : Asset(kType, std::move(assetName)) {}

}  // namespace engine
