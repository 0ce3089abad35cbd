#pragma once

#include "engine/core/Component.h"

// A target pointer widget (window system); answers neutrally until that subsystem is built.
class TargetUIBehaviour {
public:
    static void SetRoutineHost(engine::Component* host);
};
