#pragma once

#include <optional>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectOffset.h"
#include "src/ui/UIElementConfig.h"

namespace ConfigData {

// What a horizontal and a vertical layout group are configured with: the
// group's rectangle, padding, spacing, whether it is on, and how it sizes,
// scales and expands its children. The two kinds read and apply the same
// keys; only the group they accept differs.
class UIHorizontalOrVerticalLayoutElementConfig : public UIElementConfig {
public:
    void UpdateParams(const engine::JSONNode& jsonNode) override;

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

protected:
    explicit UIHorizontalOrVerticalLayoutElementConfig(const engine::JSONNode& jsonNode);
    // Nothing for a null or destroyed group.
    void ApplyToGroup(engine::HorizontalOrVerticalLayoutGroup* group) const;
};

}  // namespace ConfigData
