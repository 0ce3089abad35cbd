#pragma once

#include "engine/ui/HorizontalLayoutGroup.h"
#include "src/ui/UIHorizontalOrVerticalLayoutElementConfig.h"

namespace ConfigData {

// A horizontal layout group's configuration.
class UIHorizontalLayoutElementConfig : public UIHorizontalOrVerticalLayoutElementConfig {
public:
    explicit UIHorizontalLayoutElementConfig(const engine::JSONNode& jsonNode);

    // Nothing for a null group.
    void Apply(engine::HorizontalLayoutGroup* group) const;
};

}  // namespace ConfigData
