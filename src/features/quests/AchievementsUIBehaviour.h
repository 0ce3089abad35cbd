#pragma once

// The achievements window (quests and progression).
class AchievementsUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Reloads the achievements (unless a load runs or the window is shown) and opens the window.
    static void Show();
};
