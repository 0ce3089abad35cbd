#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/testserver/lib/Answer.h"

namespace testserver {

// The answers of one world folder (layout in tools/testserver/worlds/README.md).
// Every name that comes from a request is checked segment by segment before
// it touches the file system, and the resolved file must lie inside the
// folder, symbolic links included. With no folder, a few built-in answers
// keep the game endpoints alive.
class World {
public:
    explicit World(std::filesystem::path dir = {});

    const std::filesystem::path& Dir() const { return dir_; }

    // The world as a player begun from one of its templates reads it: the
    // template folder "<dir>/<name>" (same layout as the world) answers first,
    // the world's own files after it. An unsafe or missing name gives the
    // world unchanged.
    World WithTemplate(std::string_view name) const;
    // The template folder this world answers from first; empty for none.
    const std::filesystem::path& TemplateDir() const { return template_; }
    // Whether the world has a template of that name.
    bool HasTemplate(std::string_view name) const;

    // over_http.php with a "url_path" command ("Controller/action[/...]").
    std::optional<Answer> Command(std::string_view command) const;
    // over_http.php with a flag pair in place of "url_path" ("start", "register").
    std::optional<Answer> Flag(std::string_view flag) const;
    // A named endpoint file ("uid.php", "version.txt", "maintenance.txt").
    std::optional<Answer> Endpoint(std::string_view name) const;
    // A player's record from get_user.php: endpoints/users/<uid>.json when the
    // world has one for that player, else the endpoint's one file.
    std::optional<Answer> UserRecord(std::string_view uid) const;
    // Whether the world has a record file of that player's own.
    bool HasOwnUserRecord(std::string_view uid) const;
    // Any other file: the longest tail of the path segments found under files/.
    // On success, tail holds the matched segments joined by "/".
    std::optional<Answer> File(const std::vector<std::string>& segments, std::string* tail = nullptr) const;

    // A segment is a plain file or folder name: letters, digits, ".", "_", "-",
    // not "." or "..", not empty.
    static bool IsSafeSegment(std::string_view segment);
    static std::vector<std::string> Split(std::string_view path, char separator = '/');
    // root/segments... when every segment is safe and the existing file lies under root.
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                                         const std::vector<std::string>& segments);
    static std::string ContentTypeFor(std::string_view name);

private:
    std::optional<Answer> ReadFile(const std::filesystem::path& root, const std::vector<std::string>& segments) const;
    // The template's file of that kind ("commands", "flags", "endpoints")
    // first, then the world's.
    std::optional<Answer> ReadLayered(const char* kind, const std::vector<std::string>& segments) const;

    std::filesystem::path dir_;
    std::filesystem::path template_;
};

}  // namespace testserver
