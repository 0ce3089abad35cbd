#include "src/adventure/objects/AdventureObjectStateResource.h"

namespace Adventures {

AdventureObjectStateResource::AdventureObjectStateResource(const engine::JSONNode& node) : AdventureObjectState(node) {
    rewards = AdventureObjectItem::ListFrom(node["reward"]);
}

}  // namespace Adventures
