#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace Adventures {

// The island's blocker areas (adventure map): sub-tiles closed to taps until
// the objects they wait for are dealt with. Until it is built nothing blocks.
class AdventureBlockerManager : public engine::Component {
public:
    // The adventure scene's blocker manager, or null outside it.
    static AdventureBlockerManager* Singleton() { return state.singleton.Get(); }

    // Builds the blocker areas from the map's "blocker"; never waits.
    engine::Task<> GenerateBlockers(engine::JSONNode blocker);
    // No blocker holds the point; showArrow points at what must be done first.
    bool IsClearToClick(engine::Vector3 point, bool showArrow) const;

    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        engine::SceneSingleton<AdventureBlockerManager> singleton;
    };
    static State state;
};
inline AdventureBlockerManager::State AdventureBlockerManager::state;

}  // namespace Adventures
