#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace Adventures {

// The island's fog (adventure map): its grid of cells over the sub-tiles, its
// sectors and their clearing. Until it is built the island has no fog.
class AdventureSectorManager : public engine::Component {
public:
    // The adventure scene's fog manager, or null outside it.
    static AdventureSectorManager* Singleton() { return state.singleton.Get(); }

    // Builds the fog grid and the sectors from the map's "sector".
    engine::Task<> GenerateSectors(engine::JSONNode sector);
    // The ground's sub-tile centre of a world position.
    engine::Vector3 GetSubtile(engine::Vector3 position) const;
    // A cleared fog cell stands at the point's sub-tile.
    bool IsClearToClick(engine::Vector3 point) const;
    // No fence cell stands at the point's sub-tile.
    bool IsClearFromFence(engine::Vector3 point) const;
    // The sector of that id exists and has not cleared.
    bool IsSectorExists(const std::string& id) const;

    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        engine::SceneSingleton<AdventureSectorManager> singleton;
    };
    static State state;
};
inline AdventureSectorManager::State AdventureSectorManager::state;

}  // namespace Adventures
