#pragma once

#include "engine/data/JSONNode.h"

// The storybook on the outer map (outer map); answers neutrally until built.
class OutmapStorybookBehaviour {
public:
    class Info {
    public:
        static void UpdateFromProfile(const engine::JSONNode& answer);
    };
};
