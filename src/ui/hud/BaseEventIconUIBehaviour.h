#pragma once

// An event icon of the farm HUD; answers neutrally until that subsystem is built.
class BaseEventIconUIBehaviour {
public:
    static void SetAnimationIntervalGlobal(float seconds);
};
