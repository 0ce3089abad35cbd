#include "src/farm/production/MapObjectSpeedupByAdData.h"

#include "src/core/NotInClient.h"
#include "src/net/api/WWWManager.h"

void MapObjectSpeedupByAdData::OnResponseSpeedup(const engine::JSONNode& answer) {
    lastVideoShowTimeClient = 0;
    WWWManager::CallbackBase(answer);
}

void MapObjectSpeedupByAdData::UpdateFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("MapObjectSpeedupByAdData::UpdateFromProfile");
}
