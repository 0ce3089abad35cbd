/*
 * Reads the repair's needs from JSON, then sets the type that identifies it.
 */
#include "src/adventure/objects/AdventureObjectStateRepair.h"

namespace Adventures {

AdventureObjectStateRepair::AdventureObjectStateRepair(const engine::JSONNode& node) : AdventureObjectState(node) {
    needs = ReadNeeds(node);
    stateType = StateType::Repair;
}

}  // namespace Adventures
