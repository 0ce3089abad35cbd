#include "src/adventure/objects/AdventureObjectStateResource.h"

namespace Adventures {

AdventureObjectStateResource::AdventureObjectStateResource(const engine::JSONNode& node) : AdventureObjectState(node) {
    ReadRewards(node);
}

}  // namespace Adventures
