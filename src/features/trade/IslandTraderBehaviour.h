#pragma once

#include "engine/data/JSONRecord.h"

// A walking trader of the trade islands. Only its server-tuned parameters
// exist so far; the trade subsystem builds the trader on this class.
class IslandTraderBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void ResetStaticParams();

    // The island tile lies in the traders' area of the game settings; false
    // before the settings are read.
    static bool IsInTradersArea(int x, int y);

    // Key "islandTraders" of the game settings.
    struct Settings {
        float speed = 0.f;
        float idle_time_min = 0.f;
        float idle_time_max = 0.f;
        float walk_start_time_min = 0.f;
        float walk_end_time_min = 0.f;
        int walk_distance_min = 0;
        int walk_distance_max = 0;
        int area_x_min = 0;
        int area_x_max = 0;
        int area_y_min = 0;
        int area_y_max = 0;
        ENGINE_RECORD_INSIDE(Settings, speed, idle_time_min, idle_time_max, walk_start_time_min, walk_end_time_min,
                             walk_distance_min, walk_distance_max, area_x_min, area_x_max, area_y_min, area_y_max)

        // A tile lies in the traders' area when it is inside the half-open
        // box and not beyond the shore diagonal.
        bool IsInArea(int x, int y) const {
            return area_x_min <= x && x < area_x_max && area_y_min <= y && y < area_y_max && x + y >= -1;
        }
    };
};
