#include "src/adventure/competition/AdventureCompetitionEventManager.h"

#include "src/core/NotInClient.h"
#include "src/features/quests/PerkManager.h"

namespace Adventures {

void AdventureCompetitionEventManager::UpdateDataFromProfile(const engine::JSONNode& answer) {
    // The perks the answer reports; the competition's own data comes with the competition.
    PerkManager::UpdateDataFromProfile(answer["profile"]);
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile");
}

void AdventureCompetitionEventManager::InitConfigFromSettings(const engine::JSONNode& config, const engine::JSONNode& profile) {
    // The perks' definitions live in the competition's section, the running
    // perks in the start-up profile.
    if (const engine::JSONNode section = config["adventure_competition_event"]; section.Exists()) {
        PerkManager::InitParams(section);
    }
    PerkManager::UpdateDataFromProfile(profile);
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
