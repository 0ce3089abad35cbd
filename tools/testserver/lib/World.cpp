/*
 * Answers requests from the files of one world folder, as bodies with a content type. The lookups
 * for commands, flags, endpoints and user records build a list of path segments and end in
 * ReadFile, which lets SafeJoin decide whether the path may be opened. ReadLayered sits between
 * for the kinds a template may replace, trying the template's folder before the world's. Nothing
 * is cached: each call reads the disk again, so an edited file shows at the next request. A lookup
 * that finds nothing gives nullopt, never an error.
 */
#include "tools/testserver/lib/World.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace testserver {

namespace fs = std::filesystem;

namespace {

// Enough for a client to get through its first steps against no world at all.
const std::map<std::string, std::string, std::less<>>& BuiltInEndpoints() {
    // The transparent std::less<> lets Endpoint look up a string_view without building a string.
    static const std::map<std::string, std::string, std::less<>> answers = {
        {"uid.php", R"({"uid":"1001","uhash":"builtinhash"})"},
        {"get_user.php", R"({"uid":"1001","level":1})"},
        {"save_log.php", R"({"status":true})"},
        {"game_settings.php", R"({"check_file":"success","settings":{}})"},
        {"maintenance.txt", R"({"status":"success"})"},
        {"blank.html", ""},
    };
    return answers;
}

// Both paths are resolved first, which follows symbolic links and fails for a path that doesn't
// exist. Comparing whole components instead of characters keeps "/w/world2/a" from counting as
// inside "/w/world".
bool IsWithin(const fs::path& root, const fs::path& candidate) {
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    const fs::path realFile = fs::canonical(candidate, ec);
    if (ec) return false;
    auto rootIt = realRoot.begin();
    auto fileIt = realFile.begin();
    for (; rootIt != realRoot.end(); ++rootIt, ++fileIt) {
        if (fileIt == realFile.end() || *rootIt != *fileIt) return false;
    }
    return true;
}

}  // namespace

World::World(fs::path dir) : dir_(std::move(dir)) {}

bool World::IsSafeSegment(std::string_view segment) {
    // The length is checked with any extension already added, since SafeJoin checks the final
    // names again.
    if (segment.empty() || segment == "." || segment == ".." || segment.size() > 200) return false;
    for (const char c : segment) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Empty parts are kept, so "a//b" gives "a", "", "b" and "a/" gives "a", "". IsSafeSegment then
// refuses such paths instead of their being quietly joined into another one.
std::vector<std::string> World::Split(std::string_view path, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(separator, start);
        if (end == std::string_view::npos) end = path.size();
        parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<fs::path> World::SafeJoin(const fs::path& root, const std::vector<std::string>& segments) {
    if (root.empty() || segments.empty()) return std::nullopt;
    fs::path joined = root;
    for (const auto& segment : segments) {
        if (!IsSafeSegment(segment)) return std::nullopt;
        joined /= segment;
    }
    std::error_code ec;
    // The names alone can't show where a link leads, so containment is checked on the joined path,
    // once it is known to exist.
    if (!fs::is_regular_file(joined, ec) || !IsWithin(root, joined)) return std::nullopt;
    return joined;
}

std::string World::ContentTypeFor(std::string_view name) {
    auto endsWith = [name](std::string_view suffix) {
        return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    if (endsWith(".json") || endsWith(".php")) return "application/json";
    if (endsWith(".txt")) return "text/plain";
    if (endsWith(".html")) return "text/html";
    if (endsWith(".png")) return "image/png";
    return "application/octet-stream";
}

std::optional<Answer> World::ReadFile(const fs::path& root, const std::vector<std::string>& segments) const {
    const auto file = SafeJoin(root, segments);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    Answer answer;
    answer.body = content.str();
    // back() is valid here, as SafeJoin has already refused an empty list.
    answer.contentType = ContentTypeFor(segments.back());
    return answer;
}

World World::WithTemplate(std::string_view name) const {
    World layered = *this;
    // Cleared first, so a template chosen earlier doesn't carry over when the new name has no
    // folder.
    layered.template_.clear();
    if (HasTemplate(name)) layered.template_ = dir_ / std::string(name);
    return layered;
}

bool World::HasTemplate(std::string_view name) const {
    if (dir_.empty() || name.empty() || !IsSafeSegment(name)) return false;
    std::error_code ec;
    return fs::is_directory(dir_ / std::string(name), ec);
}

std::optional<Answer> World::ReadLayered(const char* kind, const std::vector<std::string>& segments) const {
    if (!template_.empty()) {
        if (auto answer = ReadFile(template_ / kind, segments)) return answer;
    }
    return ReadFile(dir_ / kind, segments);
}

std::optional<Answer> World::Command(std::string_view command) const {
    // "Boat/get/" and "Boat/get" name the same command.
    while (!command.empty() && command.back() == '/') command.remove_suffix(1);
    if (command.empty() || command.front() == '/') return std::nullopt;
    std::vector<std::string> segments = Split(command);
    for (const auto& segment : segments) {
        if (!IsSafeSegment(segment)) return std::nullopt;
    }
    // Commands with an id behind the action ("Material/buyforyourself/17")
    // fall back to the file of the action.
    while (segments.size() >= 2) {
        // Both layers are tried at each depth before the path is shortened:
        // "Material/buyforyourself/17" looks for 17.json in the template, then in the world, and
        // only then for buyforyourself.json. The extension goes on a copy so that it doesn't stay
        // on the segments of the next round.
        std::vector<std::string> withExt = segments;
        withExt.back() += ".json";
        if (auto answer = ReadLayered("commands", withExt)) return answer;
        segments.pop_back();
    }
    return std::nullopt;
}

std::optional<Answer> World::Flag(std::string_view flag) const {
    // Checked before the extension is added, because "" would become ".json" and ".." would become
    // "...json", which both pass as segments.
    if (!IsSafeSegment(flag)) return std::nullopt;
    return ReadLayered("flags", {std::string(flag) + ".json"});
}

std::optional<Answer> World::Endpoint(std::string_view name) const {
    if (!IsSafeSegment(name)) return std::nullopt;
    if (!dir_.empty()) {
        auto answer = ReadLayered("endpoints", {std::string(name)});
        if (answer) return answer;
        // A world with a folder never falls back to the built-in answers, even for a name they
        // hold.
        return std::nullopt;
    }
    const auto& builtIn = BuiltInEndpoints();
    const auto it = builtIn.find(name);
    if (it == builtIn.end()) return std::nullopt;
    Answer answer;
    answer.body = it->second;
    answer.contentType = ContentTypeFor(name);
    return answer;
}

std::optional<Answer> World::UserRecord(std::string_view uid) const {
    if (!dir_.empty() && IsSafeSegment(uid)) {
        // Read from the world's own folder, past the template, so a player's own record wins over
        // a template's get_user.php.
        if (auto answer = ReadFile(dir_ / "endpoints" / "users", {std::string(uid) + ".json"})) return answer;
    }
    return Endpoint("get_user.php");
}

bool World::HasOwnUserRecord(std::string_view uid) const {
    std::error_code ec;
    return !dir_.empty() && IsSafeSegment(uid) &&
           std::filesystem::is_regular_file(dir_ / "endpoints" / "users" / (std::string(uid) + ".json"), ec);
}

std::optional<Answer> World::File(const std::vector<std::string>& segments, std::string* tail) const {
    if (dir_.empty()) return std::nullopt;
    // Drops leading segments one at a time, so the first hit is the longest tail: a/b/c.png is
    // tried as a/b/c.png, b/c.png, then c.png. Templates are not consulted.
    for (std::size_t first = 0; first < segments.size(); ++first) {
        const std::vector<std::string> rest(segments.begin() + static_cast<std::ptrdiff_t>(first), segments.end());
        bool safe = !rest.empty();
        for (const auto& segment : rest) safe = safe && IsSafeSegment(segment);
        // An unsuitable segment rules out only the tails that contain it; shorter ones after it
        // may still match.
        if (!safe) continue;
        if (auto answer = ReadFile(dir_ / "files", rest)) {
            if (tail) {
                std::string joined;
                for (const auto& segment : rest) joined += (joined.empty() ? "" : "/") + segment;
                *tail = joined;
            }
            return answer;
        }
    }
    return std::nullopt;
}

}  // namespace testserver
