#include "src/adventure/travel/AdventureLocalizationManager.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"

namespace Adventures {

std::string AdventureLocalizationManager::GetLocalization(const std::string& /*id*/,
                                                          const std::vector<std::string>& /*values*/) {
    NotInClient::Reached("Adventures::AdventureLocalizationManager::GetLocalization");
    return {};
}

std::string AdventureLocalizationManager::GetHint(const std::string& id) {
    NotInClient::Reached("Adventures::AdventureLocalizationManager::GetHint");
    return LocalizationManager::GetHint(id);
}

}  // namespace Adventures
