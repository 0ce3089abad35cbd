#pragma once

#include <optional>

#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The newspaper (trade islands and market); answers neutrally until that subsystem is built.
class NewspaperUIBehaviour {
public:
    static void InitParams(const engine::JSONNode& windowConfig);
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    static void ResetStaticParams();
};
