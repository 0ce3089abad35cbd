#pragma once

#include <memory>
#include <optional>

#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The newspaper (trade islands and market); answers neutrally until that subsystem is built.
class NewspaperUIBehaviour {
public:
    static void InitParams(const engine::JSONNode& windowConfig);
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    static void ResetStaticParams();

    // One entry of the newspaper: a player whose stand can be visited.
    struct Data {
        // The entry of the player being visited; none while no visit runs
        // (or while the newspaper is not in the client).
        static std::shared_ptr<const Data> visitingData();
    };
};
