#pragma once

#include <optional>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectOffset.h"
#include "src/ui/UIElementConfig.h"

namespace ConfigData {

// A horizontal layout group: its rectangle, padding, spacing, whether it is
// on, and how it sizes, scales and expands its children.
class UIHorizontalLayoutElementConfig : public UIElementConfig {
public:
    explicit UIHorizontalLayoutElementConfig(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode) override;
    // Nothing for a null group.
    void Apply(engine::HorizontalLayoutGroup* group) const;

    bool isEnabled = false;
    // None keeps the group's padding.
    std::optional<engine::RectOffset> rectOffset;
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
};

}  // namespace ConfigData
