#include "src/adventure/windows/AdventureWindowsManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

bool AdventureWindowsManager::IsWindowStacked(const std::string& /*name*/) const {
    NotInClient::Reached("Adventures::AdventureWindowsManager::IsWindowStacked");
    return false;
}

bool AdventureWindowsManager::IsAnyWindowStacked(const std::string& /*ignored*/) const {
    NotInClient::Reached("Adventures::AdventureWindowsManager::IsAnyWindowStacked");
    return false;
}

}  // namespace Adventures
