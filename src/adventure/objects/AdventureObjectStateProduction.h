#pragma once

#include <vector>

#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

// A state of a production building. Its texts and shield point come
// with the production buildings; it carries no rewards.
class AdventureObjectStateProduction : public AdventureObjectState {
public:
    AdventureObjectStateProduction() = default;
    explicit AdventureObjectStateProduction(const engine::JSONNode& node);
    // What the building asks for before it produces (its repair), from "need".
    std::vector<AdventureObjectItem> needs;
};

}  // namespace Adventures
