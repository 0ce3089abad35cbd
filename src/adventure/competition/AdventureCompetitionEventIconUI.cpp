/*
 * Stores a copy of the event in the icon, replacing an earlier one, after reporting the call to
 * NotInClient.
 */
#include "src/adventure/competition/AdventureCompetitionEventIconUI.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureCompetitionEventIconUI::Set(const AdventureCompetitionEventManager::EventData& info) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventIconUI::Set");
    eventInfo = info;
}

}  // namespace Adventures
