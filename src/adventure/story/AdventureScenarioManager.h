#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's scripted sequences (adventure story and economy). Its
// tunables are real; reading and playing the scenarios come with that
// subsystem.
class AdventureScenarioManager {
public:
    // Reads the scenarios from the whole configuration.
    static void InitData(const engine::JSONNode& config);

    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        float afterSectorClearDelayTime = 0.f;
        float afterMoveCameraAndTeleportObjectsDelayTime = 0.f;
    };
    static State state;

public:
    // Seconds waited after a scenario's sector clear before it goes on.
    static inline float& afterSectorClearDelayTime = state.afterSectorClearDelayTime;
    // Seconds of the pause after a camera move that teleports objects.
    static inline float& afterMoveCameraAndTeleportObjectsDelayTime = state.afterMoveCameraAndTeleportObjectsDelayTime;
};
inline AdventureScenarioManager::State AdventureScenarioManager::state;

}  // namespace Adventures
