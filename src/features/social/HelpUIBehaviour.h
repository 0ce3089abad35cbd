#pragma once

#include "engine/data/JSONNode.h"

// The help requests (social); answers neutrally until that subsystem is built.
class HelpUIBehaviour {
public:
    struct Info {
        static void InitConfig(const engine::JSONNode& help);
    };
    static void ResetStaticParams();
};
