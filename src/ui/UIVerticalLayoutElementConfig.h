#pragma once

#include <optional>

#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/RectOffset.h"
#include "src/ui/UIElementConfig.h"

namespace ConfigData {

// A vertical layout group: its rectangle, padding, spacing, whether it is
// on, and how it sizes, scales and expands its children.
class UIVerticalLayoutElementConfig : public UIElementConfig {
public:
    explicit UIVerticalLayoutElementConfig(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode) override;
    // Nothing for a null group.
    void Apply(engine::VerticalLayoutGroup* group) const;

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
