/*
 * Hands the record and the vertical group to the base class, which reads the node and applies it.
 */
#include "src/ui/UIVerticalLayoutElementConfig.h"

namespace ConfigData {

UIVerticalLayoutElementConfig::UIVerticalLayoutElementConfig(const engine::JSONNode& jsonNode)
    : UIHorizontalOrVerticalLayoutElementConfig(jsonNode) {}

void UIVerticalLayoutElementConfig::Apply(engine::VerticalLayoutGroup* group) const {
    ApplyToGroup(group);
}

}  // namespace ConfigData
