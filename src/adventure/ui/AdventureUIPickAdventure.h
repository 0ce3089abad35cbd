#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Adventures::UIComponents {

// The island's adventure picker window (adventure UI). Opening it with its
// arrow on an entry ("home" = the farm) comes with the adventure windows.
class AdventureUIPickAdventure : public engine::Component {
public:
    void Set(const std::string& arrowTargetId);
};

}  // namespace Adventures::UIComponents
