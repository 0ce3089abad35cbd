/*
 * The one method here leaves its answer argument unread and only passes its own qualified name to
 * NotInClient::Reached.
 */
#include "src/outmap/OutmapFortuneWheelBehaviour.h"

#include "src/core/NotInClient.h"

void OutmapFortuneWheelBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::UpdateProfileData");
}
