#pragma once

#include <optional>

#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The storybook on the outer map (outer map); answers neutrally until built.
class OutmapStorybookBehaviour {
public:
    struct Info {
        static void InitBuildingStories(const engine::JSONNode& storybookData);
        static void Initialize(const engine::JSONNode& answer);
        static void UpdateUnlockedBuildingsAtNeighbor(const engine::JSONNode& profile);
        static void UpdateFromProfile(const engine::JSONNode& data);
    };
    static void InitTimeIsOverWindowConfig();
    static void InitByStaticParams();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
