/*
 * Both operations only pass their own name to NotInClient::Reached and touch no component state.
 */
#include "src/outmap/OutmapAdventureCompetition.h"

#include "src/core/NotInClient.h"

void OutmapAdventureCompetition::HandleClick() { NotInClient::Reached("OutmapAdventureCompetition::HandleClick"); }

void OutmapAdventureCompetition::InitializeContent() {
    NotInClient::Reached("OutmapAdventureCompetition::InitializeContent");
}
