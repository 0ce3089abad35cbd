/*
 * Decides whether a grid tile counts as ground, reading the visitors' settings afresh on each
 * call, so changed settings move the road at once.
 */
#include "src/farm/map/VisitorsRoad.h"

#include <algorithm>

#include "src/core/MainManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/core/Settings.h"

bool VisitorsRoad::Contains(engine::Vector2Int indexes) {
    const auto& settings = MainManager::settings;
    if (!settings) {
        return false;
    }
    const VisitorBehaviour::Settings& v = settings->visitors;
    const auto inLimit = [](int value) { return value >= -TerrainManager::kIndexLimit && value <= TerrainManager::kIndexLimit; };
    // The same bounds the grid's road tiles are made within.
    const bool valid = inLimit(v.area_x_min) && inLimit(v.area_x_max) && inLimit(v.appear_y) && inLimit(v.disappear_y) &&
                       v.area_x_max - v.area_x_min <= TerrainManager::kMaxRoadSpan &&
                       kEndX - v.area_x_max <= TerrainManager::kMaxRoadSpan &&
                       v.disappear_y - v.appear_y <= TerrainManager::kMaxRoadSpan;
    // With area_x_max 70 the road runs on to column 90, with 95 it ends at 95. If appear_y is
    // above disappear_y, no tile matches.
    return valid && indexes.x >= v.area_x_min && indexes.x <= std::max(v.area_x_max, kEndX) && indexes.y >= v.appear_y &&
           indexes.y <= v.disappear_y;
}

bool VisitorsRoad::IsGround(engine::Vector2Int indexes) {
    const auto found = TerrainManager::m_Tiles.find(indexes);
    // A tile absent from the grid is not ground, even inside the road's bounds.
    return found != TerrainManager::m_Tiles.end() && (!found->second.isBorder || Contains(indexes));
}
