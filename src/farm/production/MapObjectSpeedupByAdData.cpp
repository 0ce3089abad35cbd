#include "src/farm/production/MapObjectSpeedupByAdData.h"

#include "src/core/NotInClient.h"

void MapObjectSpeedupByAdData::OnResponseSpeedup(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("MapObjectSpeedupByAdData::OnResponseSpeedup");
}

void MapObjectSpeedupByAdData::UpdateFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("MapObjectSpeedupByAdData::UpdateFromProfile");
}
