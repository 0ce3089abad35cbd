/*
 * Reads the common state fields from a chest's JSON, then its rewards.
 */
#include "src/adventure/objects/AdventureObjectStateChest.h"

namespace Adventures {

AdventureObjectStateChest::AdventureObjectStateChest(const engine::JSONNode& node) : AdventureObjectState(node) {
    ReadRewards(node);
}

}  // namespace Adventures
