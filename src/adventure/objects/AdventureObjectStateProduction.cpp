#include "src/adventure/objects/AdventureObjectStateProduction.h"

namespace Adventures {

AdventureObjectStateProduction::AdventureObjectStateProduction(const engine::JSONNode& node) : AdventureObjectState(node) {
    needs = ReadNeeds(node);
    stateType = StateType::Production;
}

}  // namespace Adventures
