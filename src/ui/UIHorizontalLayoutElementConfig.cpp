/*
 * Gives the shared layout config a public Apply that accepts only horizontal groups; the work is
 * done in ApplyToGroup.
 */
#include "src/ui/UIHorizontalLayoutElementConfig.h"

namespace ConfigData {

UIHorizontalLayoutElementConfig::UIHorizontalLayoutElementConfig(const engine::JSONNode& jsonNode)
    : UIHorizontalOrVerticalLayoutElementConfig(jsonNode) {}

void UIHorizontalLayoutElementConfig::Apply(engine::HorizontalLayoutGroup* group) const {
    ApplyToGroup(group);
}

}  // namespace ConfigData
