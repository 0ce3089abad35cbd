#include "src/farm/objects/ChestBehaviour.h"

#include <string>

#include "engine/core/Ref.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

namespace {

// The catalogue's server corners count from 1.
int ServerCoordinate(const engine::JSONNode& value, std::string_view key) {
    const int coordinate = JSONUtilities::GetIntFromJson(value, key, 0);
    return coordinate > 0 ? coordinate - 1 : coordinate;
}

bool HasCoordinate(const engine::JSONNode& value, std::string_view key) {
    const engine::JSONNode node = value[key];
    return node.Exists() && !node.IsNull() && !(node.IsString() && node.Value().empty());
}

}  // namespace

std::vector<ChestBehaviour::Location> ChestBehaviour::Location::ParserArray(const engine::JSONNode& node) {
    std::vector<Location> locations;
    for (const auto& [key, value] : node.Children()) {
        if (!HasCoordinate(value, "x") || !HasCoordinate(value, "y")) {
            continue;
        }
        Location location;
        location.index = MainManager::GetNameIndex(key);
        location.r = JSONUtilities::GetStringFromJson(value, "corner", "") == "left";
        location.serverPos = {ServerCoordinate(value, "x"), ServerCoordinate(value, "y")};
        const engine::Vector2Int client =
            WWWManager::GetCoordinates_Client(location.serverPos.x, location.serverPos.y, "chest", location.r);
        location.x = client.x;
        location.y = client.y;
        const auto& zones = GrassBehaviour::GrassCoords::grassCoords;
        const auto& signs = GrassBehaviour::SignCoords::signCoords;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const GrassBehaviour::GrassCoords& zone = zones[i];
            if (GrassBehaviour::IsDefault(static_cast<int>(i)) || i >= signs.size()) {
                continue;
            }
            // Server rectangle: size.y wide along x, size.x along y.
            const long long sx = location.serverPos.x;
            const long long sy = location.serverPos.y;
            if (sx >= zone.pos.x && sx < static_cast<long long>(zone.pos.x) + zone.size.y && sy >= zone.pos.y &&
                sy < static_cast<long long>(zone.pos.y) + zone.size.x) {
                location.isBalloon = signs[i].isBalloon;
            }
        }
        locations.push_back(location);
    }
    return locations;
}

void ChestBehaviour::Open() {
    if (m_IsOpening) {
        return;
    }
    auto* base = gameObject().GetComponentInParent<BaseMapObjectBehaviour>();
    if (base == nullptr || base->map_id == 0) {
        return;
    }
    m_IsOpening = true;
    const engine::Ref<ChestBehaviour> self(this);
    WWWManager::Singleton().Remove_Chest(base->map_id, [self](const engine::JSONNode& answer) {
        ChestBehaviour* chest = self.Get();
        if (chest == nullptr) {
            return;
        }
        chest->m_IsOpening = false;
        if (answer.IsNull()) {
            return;
        }
        if (auto* mapObject = chest->gameObject().GetComponentInParent<BaseMapObjectBehaviour>()) {
            if (auto* grid = mapObject->gameObject().GetComponentInChildren<MapObjectBehaviour>(true)) {
                grid->Remove();
            }
        }
    });
}
