#pragma once

#include "engine/data/JSONNode.h"

// The tutorial window (tutorial); answers neutrally until that subsystem is built.
class TutorialUIBehaviour {
public:
    struct CharacterPosition {
        static void InitParams();
    };
    static void InitStaticParams(const engine::JSONNode& config);
    static void ResetStaticParams();
};
