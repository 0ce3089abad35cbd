#include "engine/assets/SkeletonData.h"

#include <utility>

namespace engine {

SkeletonData::SkeletonData() : Asset(kType) {}

SkeletonData::SkeletonData(std::string assetName) : Asset(kType, std::move(assetName)) {}

}  // namespace engine
