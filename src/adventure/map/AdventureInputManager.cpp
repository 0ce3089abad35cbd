#include "src/adventure/map/AdventureInputManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

engine::Vector3 AdventureInputManager::GetPointerPosition() const {
    NotInClient::Reached("Adventures::AdventureInputManager::GetPointerPosition");
    return {};
}

}  // namespace Adventures
