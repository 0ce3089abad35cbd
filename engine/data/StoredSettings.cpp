/*
 * Keeps one process-wide set of key-value pairs in memory and mirrors it to a JSON file on disk.
 * Public calls take the mutex of a single shared state, and the helpers below them rely on that
 * lock being held. Reads, writes and saves first pass through Loaded(), which binds the state to
 * the default file if Open() has not already bound it to another. Setters and deletions change
 * only the in-memory object; SaveLocked() carries it to disk through a temporary file and a
 * rename.
 */
#include "engine/data/StoredSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"

namespace engine {

namespace {

constexpr const char* kDefaultFileName = "settings.json";

struct SettingsState {
    std::mutex mutex;
    // True once a load was attempted, even if it failed and left the store empty. This keeps a
    // missing or broken file from being tried again on each access.
    bool loaded = false;
    std::filesystem::path file;
    JSONNode values = JSONNode::Object();
};

SettingsState& Settings() {
    static SettingsState state;
    return state;
}

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
    std::filesystem::path tmp = file;
    // += extends the file name where /= would add a path level: settings.json becomes
    // settings.json.tmp. Staying in the same folder keeps the later rename within one file system.
    tmp += ".tmp";
    return tmp;
}

// Renames the file by adding .corrupt to its full name, replacing an earlier file of that name. A
// failed rename is only logged, and loading goes on with an empty store either way.
void MoveAside(const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Warning("Stored settings ", file.string(), " are unreadable (", reason, ") and could not be moved aside: ",
                     ec.message(), "; starting empty");
        return;
    }
    Log::Warning("Stored settings ", file.string(), " are unreadable (", reason, "); moved to ", aside.string(),
                 ", starting empty");
}

// Caller holds the mutex.
bool LoadLocked(SettingsState& state, const std::filesystem::path& file) {
    // Set before any check, so each early return below leaves an empty store already bound to this
    // file, and a later save writes there.
    state.file = file;
    state.loaded = true;
    state.values = JSONNode::Object();

    std::error_code ec;
    // A temporary left by a save that never reached its rename is stale: the
    // file it was meant to replace is still whole.
    std::filesystem::remove(TemporaryFor(file), ec);

    if (!std::filesystem::exists(file, ec)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Stored settings ", file.string(), " could not be opened; starting empty");
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Warning("Stored settings ", file.string(), " could not be read; starting empty");
        return false;
    }
    in.close();
    std::string error;
    JSONNode root = JSONNode::Parse(text, &error);
    // Parsed text whose root is an array or a scalar is turned away too, since the store looks up
    // members by key. Without a parser message, the reason logged is the generic one.
    if (!root.IsObject()) {
        MoveAside(file, error.empty() ? std::string("not a JSON object") : error);
        return false;
    }
    state.values = root;
    return true;
}

// The mutex must be held, and it is not recursive, so nothing called from here may go back through
// the public methods.
SettingsState& Loaded(SettingsState& state) {
    if (!state.loaded) {
        LoadLocked(state, Paths::DataFolder() / kDefaultFileName);
    }
    return state;
}

// write() may accept only part of the data: with 100 bytes left and 60 written, the pointer moves
// on by 60 and the loop tries the other 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Needs the mutex held and state.file set by an earlier load.
bool SaveLocked(const SettingsState& state) {
    const std::filesystem::path& file = state.file;
    const std::filesystem::path tmp = TemporaryFor(file);
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is not checked here; if the folder is still missing, the open below fails
        // and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const std::string text = state.values.ToString(2);

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning("Could not save stored settings to ", tmp.string(), ": ", std::strerror(errno));
        return false;
    }
    // open() leaves the mode of a file that already existed as it was.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    // close() stands first so that the descriptor is released even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    // Comes after the fsync, so the new name never points to contents that were not flushed.
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        Log::Warning("Could not save stored settings to ", file.string(), ": ", std::strerror(errno ? errno : savedErrno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

bool StoredSettings::Open(const std::filesystem::path& file) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    return LoadLocked(state, file);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    const JSONNode value = Loaded(state).values[key];
    // A null value yields the fallback, not an empty text.
    return value.IsNull() ? std::string(fallback) : value.Value();
}

int StoredSettings::GetInt(std::string_view key, int fallback) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    const JSONNode value = Loaded(state).values[key];
    // The text check keeps the fallback for non-numeric strings: "12" gives 12, while "abc" gives
    // the fallback.
    if (value.IsNumber() || value.IsBool() || (value.IsString() && JSONNode::NumberFromText(value.Value()))) {
        return value.AsInt();
    }
    return fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    const JSONNode value = Loaded(state).values[key];
    if (value.IsNumber() || value.IsBool() || (value.IsString() && JSONNode::NumberFromText(value.Value()))) {
        return value.AsFloat();
    }
    return fallback;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    Loaded(state).values[key] = value;
}

void StoredSettings::SetInt(std::string_view key, int value) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    Loaded(state).values[key] = value;
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    Loaded(state).values[key] = value;
}

bool StoredSettings::HasKey(std::string_view key) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    return Loaded(state).values.HasKey(key);
}

void StoredSettings::DeleteKey(std::string_view key) {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    Loaded(state).values.Remove(key);
}

void StoredSettings::DeleteAll() {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    // Loading first matters: if the store were still unloaded, the next access would read the file
    // and bring the old values back.
    Loaded(state).values = JSONNode::Object();
}

bool StoredSettings::Save() {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    // On a first use this loads the existing file before writing, so its values are not replaced
    // by an empty object.
    return SaveLocked(Loaded(state));
}

std::filesystem::path StoredSettings::File() {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    // Answers without loading the store, so asking for the path leaves a later Open() or first use
    // unaffected.
    return state.loaded ? state.file : Paths::DataFolder() / kDefaultFileName;
}

void StoredSettings::ResetStaticParams() {
    SettingsState& state = Settings();
    std::lock_guard lock(state.mutex);
    // The next access loads the default file again, even if Open() had chosen another; changes not
    // yet saved are lost.
    state.loaded = false;
    state.file.clear();
    state.values = JSONNode::Object();
}

}  // namespace engine
