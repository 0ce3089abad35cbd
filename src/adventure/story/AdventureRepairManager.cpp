#include "src/adventure/story/AdventureRepairManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureRepairManager::Initialize() {
    NotInClient::Reached("Adventures::AdventureRepairManager::Initialize");
}

void AdventureRepairManager::CheckCollected() {
    NotInClient::Reached("Adventures::AdventureRepairManager::CheckCollected");
}

void AdventureRepairManager::SetData(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("Adventures::AdventureRepairManager::SetData");
}

void AdventureRepairManager::AddMaterialOnControlToList(const std::string& /*nameId*/) {
    NotInClient::Reached("Adventures::AdventureRepairManager::AddMaterialOnControlToList");
}

void AdventureRepairManager::ClearAllData(const std::string& /*adventureId*/) {
    NotInClient::Reached("Adventures::AdventureRepairManager::ClearAllData");
}

void AdventureRepairManager::ResetStaticParams() {
    NotInClient::Reached("Adventures::AdventureRepairManager::ResetStaticParams");
}

}  // namespace Adventures
