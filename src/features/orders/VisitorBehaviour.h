#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "engine/data/JSONRecord.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

// A walking visitor of the farm, a map object at map id
// MapObjectsManager::MAP_ID_VISITORS + its visitor id. Only its server-tuned
// parameters and the offer the requests read exist so far; the orders
// subsystem builds the visitor on this class.
class VisitorBehaviour : public engine::Component {
public:
    // The visitor's offer.
    class Data {
    public:
        // What the visitor takes; no name id when the offer has no product.
        MainManager::Item product;
    };
    // Null until the visitor has its offer.
    std::shared_ptr<Data> data;
    // The tile the visitor walks to, held for it on the grid while it walks.
    std::optional<engine::Vector2Int> walkingTargetTile;

    // Reached before the subsystem is built; neutral answers until then.
    struct Info {
        static void InitInfoParams(const engine::JSONNode& visitorAnimations);
    };

    // Key "visitors" of the game settings.
    struct Settings {
        int start_level = 0;
        float speed = 0.f;
        float idle_time_min = 0.f;
        float idle_time_max = 0.f;
        float greet_time_min = 0.f;
        float walk_start_time_min = 0.f;
        float walk_end_time_min = 0.f;
        int walk_distance_min = 0;
        int walk_distance_max = 0;
        int walking_limit = 0;
        int greet_probability = 0;
        float pathfinding_delay = 0.f;
        int appear_delay = 0;
        int appear_y = 0;
        int disappear_y = 0;
        int appear_x_tutorial = 0;
        int area_x_min = 0;
        int area_x_max = 0;
        int appear_add_inc = 0;
        int appear_add_dec = 0;
        int appear_add_limit = 0;
        float world_position_x = 0.f;
        float world_position_y = 0.f;
        float pause_time_disappear = 60.f;
        ENGINE_RECORD_INSIDE(Settings, start_level, speed, idle_time_min, idle_time_max, greet_time_min,
                             walk_start_time_min, walk_end_time_min, walk_distance_min, walk_distance_max,
                             walking_limit, greet_probability, pathfinding_delay, appear_delay, appear_y,
                             disappear_y, appear_x_tutorial, area_x_min, area_x_max, appear_add_inc, appear_add_dec,
                             appear_add_limit, world_position_x, world_position_y, pause_time_disappear)
    };
};
