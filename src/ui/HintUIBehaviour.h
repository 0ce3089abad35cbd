#pragma once

#include "engine/data/JSONRecord.h"

// The item tooltip of the window system. Only its server-tuned parameters
// exist so far; the window system's tooltip builds on this class.
class HintUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void Init();

    // Key "hint" of the game settings.
    struct Settings {
        float delay = 0.f;
        float ref_px_offset_y = 0.f;
        ENGINE_RECORD_INSIDE(Settings, delay, ref_px_offset_y)
    };
};
