#pragma once

#include <filesystem>

namespace engine {

// Where the client keeps its files on this device.
class Paths {
public:
    // The per-user data folder: the folder set with SetDataFolder, else
    // $XDG_DATA_HOME/farm-client (when that is an absolute path), else
    // $HOME/.local/share/farm-client. Missing folders are created, readable by
    // the owner only (0700), on first use. Thread-safe.
    static std::filesystem::path DataFolder();

    // Overrides the data folder (tests, the client's command-line option).
    // An empty path returns to the default.
    static void SetDataFolder(const std::filesystem::path& folder);

    static void ResetStaticParams();
};

}  // namespace engine
