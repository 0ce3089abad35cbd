#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

// How the game quits, from the configuration's "quit_params".
class MainManager::ApplicationQuitParams {
public:
    enum class QuitType { Default = 0, UnloadScene = 1, NoQuit = 2 };

    QuitType quitType = QuitType::Default;
    // Device-model substrings on which the back button never offers to quit.
    std::vector<std::string> dontQuitDeviceList;

    // Reads "quit_params" of the whole configuration; appends to the list.
    void InitParams(const engine::JSONNode& config);
    // Whether the back button may offer to quit on a device of this model.
    bool CanQuit(std::string_view deviceModel) const;
    bool CanQuit() const;
};
