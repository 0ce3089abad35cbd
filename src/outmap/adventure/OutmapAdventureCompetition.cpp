#include "src/outmap/adventure/OutmapAdventureCompetition.h"

#include "src/core/NotInClient.h"
#include "src/outmap/OutmapKindContent.h"

void OutmapAdventureCompetition::HandleClick() { NotInClient::Reached("OutmapAdventureCompetition::HandleClick"); }

engine::Task<> OutmapAdventureCompetition::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
