#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"

#include "src/core/NotInClient.h"

void OutmapSanctuaryBoatBehaviour::HandleClick() { NotInClient::Reached("OutmapSanctuaryBoatBehaviour::HandleClick"); }
