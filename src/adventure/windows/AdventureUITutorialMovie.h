#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures::UIComponents {

// The adventure scene's tutorial movie window (adventure windows); answers neutrally until that subsystem is built.
class AdventureUITutorialMovie {
public:
    // Shows the window.
    static void Set();
};

}  // namespace Adventures::UIComponents
