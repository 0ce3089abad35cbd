#include "src/adventure/story/AdventureRepairManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureRepairManager::Initialize() {
    NotInClient::Reached("Adventures::AdventureRepairManager::Initialize");
}

void AdventureRepairManager::CheckCollected() {
    NotInClient::Reached("Adventures::AdventureRepairManager::CheckCollected");
}

}  // namespace Adventures
