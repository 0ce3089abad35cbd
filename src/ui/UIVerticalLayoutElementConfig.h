#pragma once

#include "engine/ui/VerticalLayoutGroup.h"
#include "src/ui/UIHorizontalOrVerticalLayoutElementConfig.h"

namespace ConfigData {

// A vertical layout group's configuration.
class UIVerticalLayoutElementConfig : public UIHorizontalOrVerticalLayoutElementConfig {
public:
    explicit UIVerticalLayoutElementConfig(const engine::JSONNode& jsonNode);

    // Nothing for a null group.
    void Apply(engine::VerticalLayoutGroup* group) const;
};

}  // namespace ConfigData
