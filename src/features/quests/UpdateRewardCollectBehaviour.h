#pragma once

// The update-reward window (quests and progression); answers neutrally until that subsystem is built.
class UpdateRewardCollectBehaviour {
public:
    static void Show();
};
