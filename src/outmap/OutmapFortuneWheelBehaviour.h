#pragma once

#include <optional>

#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The fortune wheel (outer map); answers neutrally until that subsystem is built.
class OutmapFortuneWheelBehaviour {
public:
    struct Data {
        static void InitOnGameStart(const engine::JSONNode& profile);
        static void CheckInited();
        static void InitByStaticParams();
    };
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
