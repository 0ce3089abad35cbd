#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryWalkBehaviour.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine

// The keeper walking about the sanctuary island ("outmap_leo", one per
// island). A tap on him opens his orders.
class OutmapLeoBehaviour : public SanctuaryWalkBehaviour {
public:
    enum class State { Appear = 0, Idle = 1, Walk = 2 };

    // The keeper's configuration: "outmap_leo" of "sanctuary_data".
    struct Info {
        std::vector<TileType> availableWalkTileTypes;
        float speed = 0.f;
        engine::Vector2Int startPosition{};
        // (0, 0) keeps the template's footprint.
        engine::Vector2Int size{};
        std::string name_id = "outmap_leo";
        MapObjectBehaviour::MapObjectShadowParam shadowParam;
        engine::RectInt walkBorderRect{};
        float idle_time_min = 5.f;
        float idle_time_max = 10.f;
        int walk_distance_min = 1;
        int walk_distance_max = 5;

        Info() = default;
        explicit Info(const engine::JSONNode& node);
    };

    // The class-wide record, set from the configuration.
    static Info& infoData() { return statics.infoData; }
    static void infoData(Info value) { statics.infoData = std::move(value); }
    static WalkTimes& classWalkTimes() { return statics.walkTimes; }
    static void ResetStaticParams() { statics = StaticState{}; }

    // Takes the record, names the map object after it and lets the base
    // map object build its content.
    void info(const Info& value);
    const Info& info() const { return m_Info; }
    // Sets the state and places the keeper on its start tile under the map
    // id (0 asks for a new one).
    void InitState(State value, std::uint64_t map_id);
    State state() const;

    void CreateShadow();
    void RemoveShadow();

    std::shared_ptr<const engine::ObjectTemplate> shadowPrefab;
    engine::Ref<engine::GameObject> shadowObject;

protected:
    const Limits& walkLimits() const override { return m_Limits; }
    WalkTimes& walkTimes() const override { return statics.walkTimes; }

private:
    struct StaticState {
        Info infoData;
        WalkTimes walkTimes;
    };
    static StaticState statics;

    Info m_Info;
    Limits m_Limits;
};
inline OutmapLeoBehaviour::StaticState OutmapLeoBehaviour::statics;
