/*
 * Builds an item-paid state from JSON: needs, rewards, window texts and change animation, whose
 * flag is read even when absent.
 */
#include "src/adventure/objects/AdventureObjectStateResource.h"

#include "src/adventure/objects/AdventureObjectStateWindowFields.h"

namespace Adventures {

AdventureObjectStateResource::AdventureObjectStateResource(const engine::JSONNode& node)
    : AdventureObjectState(node), needs(ReadNeeds(node)) {
    ReadRewards(node);
    ReadWindowAndExternalChange(*this, node, false);
}

}  // namespace Adventures
