#pragma once

#include "engine/core/Component.h"

namespace Adventures::UIComponents {

// The build indicator over a building repaired with items. The building
// keeps the open indicator (IAdventureObjectBuild::SetBuildIndicator); its
// needs, check marks and press come with the adventure interface.
class AdventureUIBuildIndicator : public engine::Component {};

}  // namespace Adventures::UIComponents
