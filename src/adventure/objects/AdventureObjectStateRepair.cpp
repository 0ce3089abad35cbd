#include "src/adventure/objects/AdventureObjectStateRepair.h"

namespace Adventures {

AdventureObjectStateRepair::AdventureObjectStateRepair(const engine::JSONNode& node) : AdventureObjectState(node) {
    needs = AdventureObjectItem::ListFrom(node["need"]);
    stateType = StateType::Repair;
}

}  // namespace Adventures
