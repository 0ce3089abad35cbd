#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"

class CoopEventBehaviour;
class MarketStandBehaviour;

// The farm scene's registry of map objects (farm map). The registry itself
// comes with the farm map; today it holds the references the server link
// reaches through it.
class MapObjectsManager : public engine::Component {
public:
    // The farm scene's registry, or null outside the farm scene.
    static MapObjectsManager* Singleton();

    // The player's market stand; may be missing.
    engine::Ref<MarketStandBehaviour> marketStandBehaviour;
    // The co-op event building; may be missing.
    engine::Ref<CoopEventBehaviour> coopEventBehaviour;

    // Adds the walking visitors of an answer's "profile"."neighbors".
    void UpdateVisitors(const engine::JSONNode& answer);
};
