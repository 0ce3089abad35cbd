#include "engine/assets/ObjectTemplate.h"

#include <utility>

namespace engine {

ObjectTemplate::ObjectTemplate() : Asset(kType) {}

ObjectTemplate::ObjectTemplate(std::string assetName) : Asset(kType, std::move(assetName)) {}

}  // namespace engine
