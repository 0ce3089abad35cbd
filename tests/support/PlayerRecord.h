#pragma once

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "tests/support/TestEnv.h"

namespace testsupport {

// The default world's player data with marks of the stored settings record
// set as given: the world's player is a returning one, and a test that needs
// a player still in the first run, or past the terms, says so.
inline std::string WorldPlayerDataWith(std::initializer_list<std::pair<const char*, bool>> marks) {
    std::ifstream in(SourceDir() / "tools/testserver/worlds/default/flags/data.json");
    nlohmann::json data = nlohmann::json::parse(in);
    nlohmann::json settings = nlohmann::json::parse(data["profile"]["settings"].get<std::string>());
    for (const auto& [mark, value] : marks) {
        settings[mark] = value;
    }
    data["profile"]["settings"] = settings.dump();
    return data.dump();
}

// The world's player as one whose record says the first run is not done.
inline std::string PlayerDataStillInTheFirstRun() { return WorldPlayerDataWith({{"main_tutorial", false}}); }

}  // namespace testsupport
