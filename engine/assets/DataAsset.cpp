/*
 * Both constructors pass this class's kType on to the Asset base.
 */
#include "engine/assets/DataAsset.h"

#include <utility>

namespace engine {

DataAsset::DataAsset() : Asset(kType) {}

DataAsset::DataAsset(std::string assetName) : Asset(kType, std::move(assetName)) {}

}  // namespace engine
