#include "src/farm/production/MapObjectSpeedupByAdInfo.h"

#include "src/core/NotInClient.h"

void MapObjectSpeedupByAdInfo::Init(const engine::JSONNode& /*adManager*/) {
    NotInClient::Reached("MapObjectSpeedupByAdInfo::Init");
}
