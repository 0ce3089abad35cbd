#include "engine/data/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kFolderName = "farm-client";

struct PathsState {
    std::mutex mutex;
    std::filesystem::path overrideFolder;
    // The folder is checked on every call, several times a frame: its
    // warning is written once, then again with a count at each power of ten.
    std::string lastWarning;
    long repeats = 0;
};

PathsState& Folders() {
    static PathsState state;
    return state;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return found->pw_dir;
    }
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / ("farm-client-" + std::to_string(getuid()));
}

std::filesystem::path DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        // Relative values are invalid by the base-directory convention.
        if (base.is_absolute()) {
            return base / kFolderName;
        }
    }
    return HomeFolder() / ".local" / "share" / kFolderName;
}

void WarnOnce(PathsState& state, const std::string& warning) {
    if (warning == state.lastWarning) {
        ++state.repeats;
        long mark = 10;
        while (mark < state.repeats) {
            mark *= 10;
        }
        if (state.repeats == mark) {
            Log::Warning(warning, " (repeated ", state.repeats, " times)");
        }
        return;
    }
    state.lastWarning = warning;
    state.repeats = 1;
    Log::Warning(warning);
}

// Creates every missing folder of `folder` with mode 0700.
void EnsureFolder(PathsState& state, const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            WarnOnce(state, "Could not create the data folder " + partial.string() + ": " + std::strerror(errno));
            return;
        }
        // A restrictive umask must not leave the folder unusable to its owner.
        ::chmod(partial.c_str(), 0700);
    }
}

}  // namespace

std::filesystem::path Paths::DataFolder() {
    PathsState& state = Folders();
    std::lock_guard lock(state.mutex);
    std::filesystem::path folder = state.overrideFolder.empty() ? DefaultFolder() : state.overrideFolder;
    // Checked on every call: a folder removed while running comes back.
    EnsureFolder(state, folder);
    return folder;
}

void Paths::SetDataFolder(const std::filesystem::path& folder) {
    PathsState& state = Folders();
    std::lock_guard lock(state.mutex);
    state.overrideFolder = folder;
}

void Paths::ResetStaticParams() {
    PathsState& state = Folders();
    std::lock_guard lock(state.mutex);
    state.overrideFolder.clear();
    state.lastWarning.clear();
    state.repeats = 0;
}

}  // namespace engine
