#pragma once

#include "engine/data/JSONNode.h"

// The news window (settings); answers neutrally until that subsystem is built.
class NewsWindowUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& news);
    static void ResetStaticParams();
};
