#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"

class FruitBehaviour;

// A fruit tree on the farm (production and farming): its map-item record,
// the fruit growing on it with its level-up speed-up, and whether its help
// request shows.
class TreeBehaviour : public engine::Component, public MapObjectsManager::ISpeedUpByLvlUp {
public:
    // A tree's map item: "sub", "ts", "plvl", "help".
    struct Data {
        MapObjectBehaviour::Data tile;
        int sub = 0;
        double ts = 0;
        int plvl = 0;
        bool help = false;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    const Data& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

    // The tree still has harvests left.
    bool canBlossom = true;
    // The growing or ripe fruit; none while nothing grows.
    engine::Ref<FruitBehaviour> fruit;
    // The tree's help request is shown to friends.
    bool isHelpActive = false;

    // A fruit that is not ripe yet and was started below the player's level
    // becomes ripe.
    bool TrySpeedUpByLvlUp() override;

protected:
    Data m_Data;
};
