#include "src/adventure/story/AdventureInventory.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureInventory::LoadItems(const engine::JSONNode& /*meta*/, const engine::JSONNode& /*eventMeta*/) {
    NotInClient::Reached("Adventures::AdventureInventory::LoadItems");
}

void AdventureInventory::LoadExtraItems(const engine::JSONNode& /*json*/) {
    NotInClient::Reached("Adventures::AdventureInventory::LoadExtraItems");
}

}  // namespace Adventures
