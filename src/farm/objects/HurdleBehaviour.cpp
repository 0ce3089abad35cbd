#include "src/farm/objects/HurdleBehaviour.h"

#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

std::vector<HurdleBehaviour::Location> HurdleBehaviour::Location::ParserArray(const engine::JSONNode& data,
                                                                              const engine::JSONNode& config) {
    std::vector<Location> locations;
    const engine::JSONNode kinds = config["hurdleposition_hurdle"];
    for (const auto& [key, value] : data.Children()) {
        Location location;
        const int n = MainManager::GetNameIndex(key);
        location.name_id = "hurdle_" + kinds[n].Value();
        int x = JSONUtilities::GetIntFromJson(value, "x", 0);
        int y = JSONUtilities::GetIntFromJson(value, "y", 0);
        location.serverPos = {x > 0 ? x - 1 : x, y > 0 ? y - 1 : y};
        const engine::Vector2Int client =
            WWWManager::GetCoordinates_Client(location.serverPos.x, location.serverPos.y, location.name_id, false);
        location.x = client.x;
        location.y = client.y;
        locations.push_back(std::move(location));
    }
    return locations;
}

void HurdleBehaviour::Remove() {
    auto* base = gameObject().GetComponentInParent<BaseMapObjectBehaviour>();
    if (base == nullptr || base->map_id == 0) {
        return;
    }
    WWWManager::Singleton().Remove_Hurdle(base->map_id, base->name_id(), {});
    if (auto* grid = base->gameObject().GetComponentInChildren<MapObjectBehaviour>(true)) {
        grid->Remove();
    }
}
