#pragma once

// A flying icon of the farm HUD; answers neutrally until that subsystem is built.
class MovingUIBehaviour {
public:
    static void Cancel();
};
