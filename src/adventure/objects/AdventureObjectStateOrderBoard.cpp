/*
 * Reads the common state fields from JSON, then sets the order board type.
 */
#include "src/adventure/objects/AdventureObjectStateOrderBoard.h"

namespace Adventures {

AdventureObjectStateOrderBoard::AdventureObjectStateOrderBoard(const engine::JSONNode& node) : AdventureObjectState(node) {
    stateType = StateType::OrderBoard;
}

}  // namespace Adventures
