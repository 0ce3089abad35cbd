#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"

#include "src/core/NotInClient.h"
#include "src/outmap/OutmapKindContent.h"

engine::Task<> OutmapAdventureCompetitionTrophyStand::InitializeContent() {
    return OutmapKindContent::Initialize(baseMapObjectBehaviour);
}

void OutmapAdventureCompetitionTrophyStand::CheckActiveTrophies() {
    NotInClient::Reached("OutmapAdventureCompetitionTrophyStand::CheckActiveTrophies");
}

void OutmapAdventureCompetitionTrophyStand::HandleClick() {
    NotInClient::Reached("OutmapAdventureCompetitionTrophyStand::HandleClick");
}
