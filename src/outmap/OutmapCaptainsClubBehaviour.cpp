/*
 * The tap handler only passes its own name to NotInClient::Reached.
 */
#include "src/outmap/OutmapCaptainsClubBehaviour.h"

#include "src/core/NotInClient.h"

void OutmapCaptainsClubBehaviour::HandleClick() { NotInClient::Reached("OutmapCaptainsClubBehaviour::HandleClick"); }
