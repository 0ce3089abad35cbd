#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class ObjectTemplatePlan;

// A ready-made object tree (a prefab) described as JSON; the scene layer
// instantiates it. Nothing in it is ever run as code.
class ObjectTemplate : public Asset {
public:
    static constexpr AssetType kType = AssetType::ObjectTemplate;

    ObjectTemplate();
    explicit ObjectTemplate(std::string assetName);

    ~ObjectTemplate() override;

    std::string json;

    // The JSON read for building, kept while the text stays the same: a
    // template is built once a placed object, by the thousand on a map.
    std::shared_ptr<const ObjectTemplatePlan> plan() const;

private:
    mutable std::shared_ptr<const ObjectTemplatePlan> plan_;
    mutable std::string planText_;
};

}  // namespace engine
