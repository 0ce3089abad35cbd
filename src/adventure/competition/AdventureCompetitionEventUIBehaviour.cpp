/*
 * Set shows nothing: it only reports the call through NotInClient and ignores the event and
 * leaderboard flag.
 */
#include "src/adventure/competition/AdventureCompetitionEventUIBehaviour.h"

#include "src/core/NotInClient.h"

void AdventureCompetitionEventUIBehaviour::Set(
    const std::shared_ptr<Adventures::AdventureCompetitionEventManager::EventData>& /*eventData*/,
    bool /*showLeaderboard*/) {
    NotInClient::Reached("AdventureCompetitionEventUIBehaviour::Set");
}
