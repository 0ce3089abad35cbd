#pragma once

#include <string>

#include "src/core/MainManager.h"

// What the country check learned: the player's country and store currency,
// sent with every signed request when known.
class MainManager::MigrateData {
public:
    std::string currentCountryCode;
    std::string currentCurrencyCode;
};
