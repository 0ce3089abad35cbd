#pragma once

// The update window (quests and progression); answers neutrally until that subsystem is built.
class UpdateRewardInfoBehaviour {
public:
    static void Show();
    static bool isActive();
};
