#pragma once

#include <string>
#include <vector>

namespace Adventures {

// The adventure mode's texts (adventure travel and save); answers neutrally
// until that subsystem is built: no adventure texts are loaded, so every id
// falls through to the game's own texts.
class AdventureLocalizationManager {
public:
    // The adventure text of an id formatted with the values; empty while no
    // adventure texts are loaded.
    static std::string GetLocalization(const std::string& id, const std::vector<std::string>& values = {});
    // The adventure hint of an id, else the game's hint text.
    static std::string GetHint(const std::string& id);
};

}  // namespace Adventures
