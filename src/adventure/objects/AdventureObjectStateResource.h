#pragma once

#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

// The state of an object paid with items (the resource kinds): what leaving
// it gives. Its needs come with those kinds.
class AdventureObjectStateResource : public AdventureObjectState {
public:
    AdventureObjectStateResource() = default;
    explicit AdventureObjectStateResource(const engine::JSONNode& node);
};

}  // namespace Adventures
