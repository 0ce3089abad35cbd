/*
 * Reads how quitting is configured and answers whether it may be offered on a given device model.
 * InitParams has to run first; with the defaults quitting is allowed. The overload without
 * arguments asks about the current device.
 */
#include "src/core/ApplicationQuitParams.h"

#include <algorithm>
#include <cctype>

#include "engine/net/DeviceInfo.h"

void MainManager::ApplicationQuitParams::InitParams(const engine::JSONNode& config) {
    const engine::JSONNode params = config["quit_params"];
    if (config.IsNull() || params.IsNull()) {
        return;
    }
    const std::string type = params["type"].Value();
    if (type == "unload_scene") {
        quitType = QuitType::UnloadScene;
    } else if (type == "no_quit") {
        quitType = QuitType::NoQuit;
    } else {
        // A missing or unknown type falls back to the default.
        quitType = QuitType::Default;
    }
    const engine::JSONNode devices = params["no_quit_devices"];
    if (devices.IsArray()) {
        for (std::size_t i = 0; i < devices.Count(); ++i) {
            dontQuitDeviceList.push_back(devices[i].Value());
        }
    }
}

// NoQuit wins over the device list, and an empty model or list allows quitting. The entry "tab"
// matches the model "Acme Tab 9", lowered to "acme tab 9", so the answer is false.
bool MainManager::ApplicationQuitParams::CanQuit(std::string_view deviceModel) const {
    if (quitType == QuitType::NoQuit) {
        return false;
    }
    if (deviceModel.empty() || dontQuitDeviceList.empty()) {
        return true;
    }
    std::string lower(deviceModel);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Entries are compared as written: one with upper-case letters never matches.
    return std::none_of(dontQuitDeviceList.begin(), dontQuitDeviceList.end(),
                        [&lower](const std::string& entry) { return lower.find(entry) != std::string::npos; });
}

bool MainManager::ApplicationQuitParams::CanQuit() const { return CanQuit(engine::DeviceInfo::Model()); }
