#pragma once

#include "src/core/MainManager.h"
#include "src/core/Settings.h"

// What more than one of the settings windows reads. The folder's sources
// are compiled together in batches, so a helper two windows need lives here
// once rather than in each source's anonymous namespace.
namespace SettingsWindowShared {

// The game's settings, or their defaults while the server's have not come:
// the about and terms windows open their links from them.
inline const MainManager::Settings& GameSettings() {
    static const MainManager::Settings defaults;
    return MainManager::settings ? *MainManager::settings : defaults;
}

// The picture the rate window asks with and the thanks window shows after.
inline constexpr const char* kRateUsPicture = "PLEASE_RATE_US_IMAGE";

}  // namespace SettingsWindowShared
