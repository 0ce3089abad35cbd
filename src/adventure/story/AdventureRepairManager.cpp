/*
 * Keeps one static set of watched material ids: adding, removing and resetting work on that set,
 * while the other calls pass their own name to NotInClient and leave the set as it is.
 */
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

// An empty id is dropped and the set ignores an id it already holds, so one removal ends the watch
// however often it was added.
void AdventureRepairManager::AddMaterialOnControlToList(const std::string& nameId) {
    if (!nameId.empty()) state.materialsOnControlList.insert(nameId);
}

void AdventureRepairManager::RemoveMaterialOnControlFromList(const std::string& nameId) {
    state.materialsOnControlList.erase(nameId);
}

void AdventureRepairManager::ClearAllData(const std::string& /*adventureId*/) {
    NotInClient::Reached("Adventures::AdventureRepairManager::ClearAllData");
}

void AdventureRepairManager::ResetStaticParams() {
    state = State{};
    // The repair list and its watched needs come with the repairs.
    NotInClient::Reached("Adventures::AdventureRepairManager::ResetStaticParams");
}

}  // namespace Adventures
