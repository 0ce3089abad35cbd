#pragma once

// The quest window of the current storybook quest (outer map).
class StorybookQuestUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Fills and opens the window.
    static void Set();
};
