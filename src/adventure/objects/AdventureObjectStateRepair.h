#pragma once

#include <vector>

#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

// A building's repair paid with items. Its texts and change animation
// come with the auto-production buildings; it is known by its type.
class AdventureObjectStateRepair : public AdventureObjectState {
public:
    AdventureObjectStateRepair() = default;
    explicit AdventureObjectStateRepair(const engine::JSONNode& node);
    // What the repair asks for, from "need".
    std::vector<AdventureObjectItem> needs;
};

}  // namespace Adventures
