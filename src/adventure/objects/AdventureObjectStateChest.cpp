#include "src/adventure/objects/AdventureObjectStateChest.h"

namespace Adventures {

AdventureObjectStateChest::AdventureObjectStateChest(const engine::JSONNode& node) : AdventureObjectState(node) {
    rewards = AdventureObjectItem::ListFrom(node["reward"]);
}

}  // namespace Adventures
