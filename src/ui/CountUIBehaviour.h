#pragma once

#include "engine/core/Component.h"

// A counting label widget (window system); answers neutrally until that subsystem is built.
class CountUIBehaviour {
public:
    static void SetRoutineHost(engine::Component* host);
};
