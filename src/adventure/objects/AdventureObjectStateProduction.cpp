#include "src/adventure/objects/AdventureObjectStateProduction.h"

namespace Adventures {

AdventureObjectStateProduction::AdventureObjectStateProduction(const engine::JSONNode& node) : AdventureObjectState(node) {
    needs = AdventureObjectItem::ListFrom(node["need"]);
    stateType = StateType::Production;
}

}  // namespace Adventures
