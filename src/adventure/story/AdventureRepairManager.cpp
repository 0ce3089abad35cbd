#include "src/adventure/story/AdventureRepairManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureRepairManager::Initialize() {
    NotInClient::Reached("Adventures::AdventureRepairManager::Initialize");
}

}  // namespace Adventures
