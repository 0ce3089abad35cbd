#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/outmap/OutmapKindContent.h"

engine::Task<> OutmapSanctuaryBoatBehaviour::InitializeContent() {
    return OutmapKindContent::Initialize(baseMapObjectBehaviour);
}

void OutmapSanctuaryBoatBehaviour::HandleClick() { NotInClient::Reached("OutmapSanctuaryBoatBehaviour::HandleClick"); }
