#pragma once

#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

// A state of an order board. Its orders come with the order boards.
class AdventureObjectStateOrderBoard : public AdventureObjectState {
public:
    AdventureObjectStateOrderBoard() = default;
    explicit AdventureObjectStateOrderBoard(const engine::JSONNode& node);
};

}  // namespace Adventures
