/*
 * Constructs text assets, passing their type tag to the base.
 */
#include "engine/assets/TextAsset.h"

#include <utility>

namespace engine {

TextAsset::TextAsset() : Asset(kType) {}

TextAsset::TextAsset(std::string assetName) : Asset(kType, std::move(assetName)) {}

}  // namespace engine
