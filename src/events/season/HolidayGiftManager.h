#pragma once

#include "engine/data/JSONNode.h"

// The holiday gifts (season events); answers neutrally until that subsystem is built.
class HolidayGiftManager {
public:
    static void InitConfig(const engine::JSONNode& config, const engine::JSONNode& profile);
    static void ResetStaticParams();
    // Whether the start-up check of its window is done; until the feature
    // is built nothing waits to be decided.
    static bool isWindowChecked();
};
