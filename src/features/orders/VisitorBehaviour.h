#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "engine/data/JSONRecord.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

class MapObjectBehaviour;

// A walking visitor of the farm, a map object at map id
// MapObjectsManager::MAP_ID_VISITORS + its server id, placed by the map's
// visitor queue. It holds its offer, leaves the map through RemoveFromMap
// and holds a walking slot of the map's walkers while it walks. Its looks,
// its walks inside the visitors' area and its deal come with the orders
// subsystem.
class VisitorBehaviour : public engine::Component {
public:
    // One offer of "profile"."neighbors": a visitor, when it may come and
    // what it wants for what.
    class Data {
    public:
        int server_id = 0;
        // "visitor_" + the hero's name: also the visitor's template.
        std::string name_id;
        // Server seconds from which the visitor may appear.
        double ts = 0;
        int xp = 0;
        // What the visitor takes; no name id when the offer has no product.
        MainManager::Item product;
        // The coins it pays.
        MainManager::Item cost;

        // The first visitor carries the visitor tutorial until the player
        // has seen it.
        bool isTutorial() const;

        // One offer per key "n<server id>", in key order. A key that names no
        // visitor (no number after the "n", or one without a hero) is
        // skipped with a log line.
        static std::vector<Data> ParseArray(const engine::JSONNode& neighbors);
    };

    // The bound offer; null until the visitor has one.
    const Data* data() const { return m_Data ? &*m_Data : nullptr; }
    // Binds the placed visitor to its offer and starts it.
    void data(Data record);

    // Set before the offer is bound: the visitor skips its walk in.
    bool isShowImmediately = false;
    // The tile the visitor walks to, held for it on the grid while it walks.
    std::optional<engine::Vector2Int> walkingTargetTile;

    // The grid component beside it.
    MapObjectBehaviour* mapObjectBehaviour() const;

    // The visitor can make its deal now; visitors deal once the orders
    // subsystem brings their deal, until then none can.
    bool canDeal() const;

    // Ends a walk: the visitor idles and gives its walking slot back.
    void StopBase();
    // Leaves the map: forgets its place among the visitors on the map, gives
    // its walking slot back and removes its map object (freeing its tiles).
    void RemoveFromMap();

    // Server time at which the visitor queue went on after the tutorial
    // visitor's window; 0 until then.
    static double tutorialCompletePlaceTime() { return state.tutorialCompletePlaceTime; }
    static void tutorialCompletePlaceTime(double value) { state.tutorialCompletePlaceTime = value; }
    // How long the queue waits after the tutorial visitor's window closed.
    static constexpr double delayAfterTutorialComplete = 132.3;

    static void ResetStaticParams() { state = State{}; }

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

        // The entry tile of ordinary visitors and of the tutorial visitor.
        engine::Vector2Int appear() const { return {area_x_max, appear_y}; }
        engine::Vector2Int appearTutorial() const { return {appear_x_tutorial, appear_y}; }
        // The world point off the map visitors come from, at depth z.
        engine::Vector3 GetworldPosition(float z) const { return {world_position_x, world_position_y, z}; }
    };

protected:
    void Start() override;

private:
    std::optional<Data> m_Data;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        double tutorialCompletePlaceTime = 0;
    };
    static State state;
};
inline VisitorBehaviour::State VisitorBehaviour::state;
