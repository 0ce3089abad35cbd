#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/DeviceInfo.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/services/LocalizationManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace servicestest {

using TempFolder = testsupport::TempFolder;

// The class-level state localisation reads, set to a known device: an empty
// store in a temporary file, English as the system language, the shipped
// resources, no game settings. Everything is reset again afterwards.
class LocalizationEnv {
public:
    LocalizationEnv() {
        Reset();
        engine::Paths::SetDataFolder(folder_.Path());
        engine::StoredSettings::Open(folder_.Path() / "settings.json");
        SetSystemLanguage("ENGLISH");
        engine::Resources::SetRoot(testsupport::SourceDir() / "resources");
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~LocalizationEnv() { Reset(); }

    static void SetSystemLanguage(const std::string& language) {
        engine::DeviceInfoOverrides overrides;
        overrides.systemLanguage = language;
        engine::DeviceInfo::SetOverrides(overrides);
    }
    // Game settings with the defaults, for the fields localisation reads.
    static MainManager::Settings& Settings() {
        if (!MainManager::settings) {
            MainManager::settings = std::make_shared<MainManager::Settings>();
        }
        return *MainManager::settings;
    }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    static void Reset() {
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::ResetStaticParams();
        engine::DeviceInfo::ResetStaticParams();
        engine::Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }

    TempFolder folder_;
};

}  // namespace servicestest
