#pragma once

#include "engine/data/JSONNode.h"

// The animated tutorial hint (tutorial); answers neutrally until that subsystem is built.
class TutorialShowUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
};
