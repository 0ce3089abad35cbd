#include "src/adventure/map/AdventureInputManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

engine::Vector3 AdventureInputManager::GetPointerPosition() const {
    NotInClient::Reached("Adventures::AdventureInputManager::GetPointerPosition");
    return {};
}

void AdventureInputManager::InitStaticParams(const engine::JSONNode& /*meta*/) {
    NotInClient::Reached("Adventures::AdventureInputManager::InitStaticParams");
}

void AdventureInputManager::ResetStaticParams() {
    NotInClient::Reached("Adventures::AdventureInputManager::ResetStaticParams");
}

}  // namespace Adventures
