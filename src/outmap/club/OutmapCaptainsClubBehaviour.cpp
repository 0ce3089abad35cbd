#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"

#include "src/outmap/OutmapKindContent.h"

#include "src/core/NotInClient.h"

void OutmapCaptainsClubBehaviour::HandleClick() { NotInClient::Reached("OutmapCaptainsClubBehaviour::HandleClick"); }

engine::Task<> OutmapCaptainsClubBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
