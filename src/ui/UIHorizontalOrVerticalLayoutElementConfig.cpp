/*
 * Holds the reading and applying shared by the horizontal and vertical layout configs. The
 * rectangle part is left to UIElementConfig in both directions, and the group's own settings
 * follow it. Derived classes expose ApplyToGroup with their own group type.
 */
#include "src/ui/UIHorizontalOrVerticalLayoutElementConfig.h"

#include "engine/core/GameObject.h"
#include "src/services/JSONUtilities.h"

namespace ConfigData {

// During construction the virtual call resolves to this class's UpdateParams, so an override in a
// derived class would not run here.
UIHorizontalOrVerticalLayoutElementConfig::UIHorizontalOrVerticalLayoutElementConfig(const engine::JSONNode& jsonNode)
    : UIElementConfig() {
    UpdateParams(jsonNode);
}

void UIHorizontalOrVerticalLayoutElementConfig::UpdateParams(const engine::JSONNode& node) {
    UIElementConfig::UpdateParams(node);
    if (IsAbsent(node)) {
        return;
    }
    // Cleared first so that reading a second node without rect_offset does not keep the padding of
    // the first.
    rectOffset.reset();
    if (node.HasKey("rect_offset")) {
        const engine::JSONNode offset = node["rect_offset"];
        // Sides left out become 0, not the group's current value: {"left": 8} gives left 8 and 0
        // for the other three.
        rectOffset = engine::RectOffset{static_cast<float>(JSONUtilities::GetIntFromJson(offset, "left", 0)),
                                        static_cast<float>(JSONUtilities::GetIntFromJson(offset, "right", 0)),
                                        static_cast<float>(JSONUtilities::GetIntFromJson(offset, "top", 0)),
                                        static_cast<float>(JSONUtilities::GetIntFromJson(offset, "bottom", 0))};
    }
    isEnabled = JSONUtilities::GetBoolFromJson(node, "enabled", true);
    spacing = JSONUtilities::GetFloatFromJson(node, "spacing", 0.0f);
    childControlWidth = JSONUtilities::GetBoolFromJson(node, "child_control_width", false);
    childControlHeight = JSONUtilities::GetBoolFromJson(node, "child_control_height", false);
    childScaleWidth = JSONUtilities::GetBoolFromJson(node, "child_scale_width", false);
    childScaleHeight = JSONUtilities::GetBoolFromJson(node, "child_scale_height", false);
    childForceExpandWidth = JSONUtilities::GetBoolFromJson(node, "child_force_expand_width", false);
    childForceExpandHeight = JSONUtilities::GetBoolFromJson(node, "child_force_expand_height", false);
}

void UIHorizontalOrVerticalLayoutElementConfig::ApplyToGroup(engine::HorizontalOrVerticalLayoutGroup* group) const {
    if (group == nullptr || group->IsDestroyed()) {
        return;
    }
    // This sets the active state of the whole game object, while isEnabled below switches only the
    // layout component.
    UIElementConfig::Apply(engine::RectTransform::Find(group->gameObject()));
    if (rectOffset) {
        group->SetPadding(*rectOffset);
    }
    // Unlike the padding, these values have no "not given" state, so a key missing from the JSON
    // overwrites the group's setting with its default.
    group->SetSpacing(spacing);
    group->SetEnabled(isEnabled);
    group->SetChildControlWidth(childControlWidth);
    group->SetChildControlHeight(childControlHeight);
    group->SetChildScaleWidth(childScaleWidth);
    group->SetChildScaleHeight(childScaleHeight);
    group->SetChildForceExpandWidth(childForceExpandWidth);
    group->SetChildForceExpandHeight(childForceExpandHeight);
}

}  // namespace ConfigData
