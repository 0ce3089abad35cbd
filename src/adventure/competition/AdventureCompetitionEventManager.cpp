#include "src/adventure/competition/AdventureCompetitionEventManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureCompetitionEventManager::UpdateDataFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile");
}

void AdventureCompetitionEventManager::InitConfigFromSettings(const engine::JSONNode& /*config*/, const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::InitConfigFromSettings");
}

void AdventureCompetitionEventManager::ReInitStaticParams() {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::ReInitStaticParams");
}

void AdventureCompetitionEventManager::CheckShowHUDIcon() {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::CheckShowHUDIcon");
}

void AdventureCompetitionEventManager::BindTryTravelAdventure(bool (*/*travel*/)(std::string_view)) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::BindTryTravelAdventure");
}

}  // namespace Adventures
