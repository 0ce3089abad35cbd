#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/map/MapObjectBehaviour.h"

// A decoration on the farm (map objects); its map-item record, shared by the
// fences, limited-life decorations and chest gifts, its shop record and the
// class-level table of the placed decorations that speed growth up.
class DecorationBehaviour : public engine::Component {
public:
    // What a decoration speeds up while it stands on the farm.
    enum class AbilityType { None = 0, SpeedGrowPlant = 1, SpeedGrowTree = 2, SpeedGrowAnimal = 3 };

    // A decoration's map item: "build_ts".
    struct Data {
        MapObjectBehaviour::Data tile;
        double build_ts = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    // A decoration's shop record, as far as the farm reads it: what placing
    // a bought one gives, what it cost, and what it speeds up.
    struct Info {
        std::string name_id;
        int xp = 0;
        AbilityType abilityType = AbilityType::None;
        // Percent by which each placed one shortens the growing time.
        float abilityValue = 0;
        std::optional<std::vector<MainManager::Item>> cost;
        // What the radial menu's panel says of the ability; none opens no menu.
        std::string abilityDescription;
        // Seconds a limited-life decoration stands; 0 for the others.
        int lifeTime = 0;
    };

    const Data& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<AbilityType, std::vector<std::string>> dictionaryMapObjectsWithAbility;
    };
    static State state;

public:
    // Per ability, the name ids of the placed decorations that have it.
    static inline std::map<AbilityType, std::vector<std::string>>& dictionaryMapObjectsWithAbility =
        state.dictionaryMapObjectsWithAbility;

    static void ResetStaticParams() { state = State{}; }

protected:
    Data m_Data;
};
inline DecorationBehaviour::State DecorationBehaviour::state;
