#pragma once

#include <string>

#include "src/core/MainManager.h"

// A fish of a fishing spot with its catch interval.
class MainManager::FishHelper {
public:
    std::string name_id;
    std::string spot_name_id;
    int interval = 0;

    // Negative when a goes first: the longest interval leads.
    static int Compare(const FishHelper& a, const FishHelper& b) {
        return a.interval == b.interval ? 0 : (a.interval > b.interval ? -1 : 1);
    }
};
