/*
 * Passes its own name to NotInClient::Reached and leaves the answer unread.
 */
#include "src/outmap/CaptainsClubManager.h"

#include "src/core/NotInClient.h"

void CaptainsClubManager::UpdateDataFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("CaptainsClubManager::UpdateDataFromProfile");
}
