#pragma once

#include <functional>
#include <string>

// The storybook's unlock animation for a building (outer map); answers
// neutrally until the storybook is built.
class StorybookUnlockinfo {
public:
    // Shows the animation for the building when one exists and answers true;
    // otherwise calls back at once and answers false.
    static bool Set(const std::string& obj_id, const std::function<void()>& callback);
};
