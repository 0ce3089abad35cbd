#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A ready-made object tree (a prefab) described as JSON; the scene layer
// instantiates it. Nothing in it is ever run as code.
class ObjectTemplate : public Asset {
public:
    static constexpr AssetType kType = AssetType::ObjectTemplate;

    ObjectTemplate();
    explicit ObjectTemplate(std::string assetName);

    std::string json;
};

}  // namespace engine
