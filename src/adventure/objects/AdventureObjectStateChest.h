#pragma once

#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

// The state of a chest: what opening it gives.
class AdventureObjectStateChest : public AdventureObjectState {
public:
    AdventureObjectStateChest() = default;
    explicit AdventureObjectStateChest(const engine::JSONNode& node);
};

}  // namespace Adventures
