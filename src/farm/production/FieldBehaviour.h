#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"

class PlantBehaviour;

// A field on the farm (production and farming). What the map reads of it is
// built: its map-item record, the crop growing on it and the level-up
// speed-up of that crop. Growth comes with its subsystem.
class FieldBehaviour : public engine::Component, public MapObjectsManager::ISpeedUpByLvlUp {
public:
    // A field's map item: "seed_sname", "ts", "rdrop", "tdrop", "plvl".
    struct Data {
        MapObjectBehaviour::Data tile;
        std::string seed_sname;
        double ts = 0;
        std::string rdrop;
        std::string tdrop;
        int plvl = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    // The field with that map id takes the drops the server rolled for its
    // plant; false without such a field.
    static bool SetPlantDrops(std::uint64_t map_id, const std::string& rm, const std::string& tdrop);

    // The growing crop, none on an empty field.
    engine::Ref<PlantBehaviour> plant;
    // True when nothing grows.
    bool canPlant() const { return !plant; }
    // A crop stands and is ripe.
    bool canHarvest() const;

    // A crop that stands, is not ripe yet and was planted below the player's
    // level becomes ripe.
    bool TrySpeedUpByLvlUp() override;
    // Takes the crop off the field.
    void RemovePlant();

    const Data& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

protected:
    Data m_Data;
};
