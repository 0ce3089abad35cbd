/*
 * Each method here passes its own name to NotInClient::Reached and leaves lastMineTime as it was;
 * the unlock query then returns an empty optional, which a caller must test before reading a level
 * from it.
 */
#include "src/outmap/OutmapMineBehaviour.h"

#include "src/core/NotInClient.h"

std::optional<UnlockUIBehaviour::Info> OutmapMineBehaviour::UnlockRequirement() {
    NotInClient::Reached("OutmapMineBehaviour::UnlockRequirement");
    return std::nullopt;
}

void OutmapMineBehaviour::ResetMapObjectState() { NotInClient::Reached("OutmapMineBehaviour::ResetMapObjectState"); }

void OutmapMineBehaviour::SpeedupMineTimer() { NotInClient::Reached("OutmapMineBehaviour::SpeedupMineTimer"); }
