#pragma once

#include "engine/core/Component.h"

namespace Adventures::UIComponents {

// The energy-cost bubble over an object paid with energy. The object keeps
// the open bubble (IAdventureObjectEnergy::SetConfirmUI); showing the cost
// and its buttons come with the adventure interface.
class AdventureUIEnergyConfirm : public engine::Component {};

}  // namespace Adventures::UIComponents
