/*
 * Turns a request path into a Route and a query into a command or flag. Resolve tries its cases in
 * a fixed order: refused paths, the root, added handlers, built-in endpoints, echo, the numbered
 * test routes, and finally a plain file. Most matches look at the end of the path, so a prefix
 * before it makes no difference and is left out of the route key. The functions keep no state
 * between calls.
 */
#include "tools/testserver/lib/Router.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "tools/testserver/lib/World.h"

namespace testserver {

namespace {

constexpr std::array<std::string_view, 10> kEndpoints = {
    "uid.php", "get_user.php", "save_log.php", "game_settings.php",
    "version.txt", "dictionary.txt", "adventure_bundle_version.txt", "version_editor.txt",
    "maintenance.txt", "blank.html",
};

// Pairs every signed query carries; they never name the command.
constexpr std::array<std::string_view, 10> kCommonPairs = {
    "uid", "check_repeat", "request_id", "uhash", "lang", "platform", "version", "country", "currency", "hash",
};

// Accepts a whole, non-negative decimal number only. "12a" fails because parsing stops before the
// end, "-5" by the sign check, and a value too large for long long by the error code. `out` may
// have been written even when the result is false, so use it only after true.
bool ParseNumber(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

bool EndsWithSegments(const std::vector<std::string>& segments, const std::vector<std::string>& tail) {
    // An empty tail would match every path, so a handler registered as "/" is never chosen. The
    // size check also keeps the backward comparison below inside `segments`.
    if (tail.empty() || tail.size() > segments.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), segments.rbegin());
}

}  // namespace

bool Router::IsKnownEndpoint(std::string_view name) {
    for (const auto endpoint : kEndpoints) {
        if (endpoint == name) return true;
    }
    return false;
}

Route Router::Resolve(std::string_view path, const std::vector<std::string>& handlerPaths) {
    Route route;
    for (auto& segment : World::Split(path)) {
        if (segment.empty()) continue;
        // One such segment refuses the whole path, wherever it stands, before any handler or file
        // is considered. The backslash counts because some platforms treat it as a separator.
        if (segment == "." || segment == ".." || segment.find('\\') != std::string::npos ||
            segment.find('\0') != std::string::npos) {
            route.kind = Route::Kind::Refused;
            route.path = std::string(path);
            return route;
        }
        route.segments.push_back(std::move(segment));
    }
    const auto& segs = route.segments;
    if (segs.empty()) {
        route.path = "/";
        // The kind stays at its default, File.
        return route;
    }

    // Added endpoints first, so a later subsystem can take over any name.
    const std::vector<std::string>* best = nullptr;
    // `best` points into this vector, so it is filled completely before the search begins and not
    // changed afterwards.
    std::vector<std::vector<std::string>> handlerTails;
    handlerTails.reserve(handlerPaths.size());
    for (const auto& handlerPath : handlerPaths) {
        std::vector<std::string> tail;
        for (auto& s : World::Split(handlerPath)) {
            if (!s.empty()) tail.push_back(std::move(s));
        }
        handlerTails.push_back(std::move(tail));
    }
    for (const auto& tail : handlerTails) {
        // The longest tail wins, and among equal lengths the one registered first. With handlers
        // "/b.php" and "/a/b.php", the path "/x/a/b.php" goes to the second.
        if (EndsWithSegments(segs, tail) && (!best || tail.size() > best->size())) best = &tail;
    }
    if (best) {
        route.kind = Route::Kind::Handler;
        // The key is built from the handler's own segments, so "/x/a/b.php" becomes the path
        // "/a/b.php" and the name "a/b.php".
        for (const auto& s : *best) route.path += "/" + s;
        route.name = route.path.substr(1);
        return route;
    }

    const std::string& last = segs.back();
    if (last == "over_http.php" || last == "over_http_batch.php" || IsKnownEndpoint(last)) {
        route.kind = last == "over_http.php"         ? Route::Kind::Api
                     : last == "over_http_batch.php" ? Route::Kind::Batch
                                                     : Route::Kind::Endpoint;
        route.name = last;
        // The prefix is dropped here, so scripts and answers find the endpoint under one key
        // whatever base URL the client uses.
        route.path = "/" + last;
        return route;
    }
    if (last == "echo") {
        route.kind = Route::Kind::Echo;
        route.path = "/echo";
        return route;
    }
    if (segs.size() >= 2) {
        const std::string& verb = segs[segs.size() - 2];
        long long number = 0;
        // Without a valid number the path is not an error: "/status/abc" falls through and is
        // looked up as a file.
        if ((verb == "status" || verb == "bytes" || verb == "slow") && ParseNumber(last, number)) {
            route.kind = verb == "status" ? Route::Kind::Status
                         : verb == "bytes" ? Route::Kind::Bytes
                                           : Route::Kind::Slow;
            route.number = number;
            route.path = "/" + verb + "/" + last;
            return route;
        }
    }
    route.kind = Route::Kind::File;
    // A file keeps all its segments, unlike the routes above, because the prefix may be part of
    // where it lies.
    for (const auto& s : segs) route.path += "/" + s;
    return route;
}

std::vector<std::string> Router::CommandRoutes(std::string_view command) {
    while (!command.empty() && command.back() == '/') command.remove_suffix(1);
    std::vector<std::string> routes;
    if (command.empty()) return routes;
    std::string route(command);
    routes.push_back(route);
    // Down to "Controller/action", as the world's files fall back.
    while (std::count(route.begin(), route.end(), '/') >= 2) {
        // Cuts one segment per round while two or more slashes remain. "Map/update/i_7/x" gives
        // itself, then "Map/update/i_7", then "Map/update", and stops there, so a controller name
        // alone is never a fallback.
        route.erase(route.rfind('/'));
        routes.push_back(route);
    }
    return routes;
}

ApiCommand Router::CommandOf(const Pairs& params) {
    ApiCommand result;
    // A "url_path" pair decides the command even when a flag pair is also present.
    if (const std::string* urlPath = FormCodec::Find(params, "url_path")) {
        result.command = *urlPath;
        return result;
    }
    for (const auto& [key, value] : params) {
        bool common = false;
        // The common names must be skipped because their values can be "1" as well: with
        // "uid=1&shop=1" the flag is "shop", not "uid". Among the other pairs, the first with the
        // value "1" wins.
        for (const auto name : kCommonPairs) common = common || key == name;
        if (!common && value == "1") {
            result.flag = key;
            return result;
        }
    }
    // A request of the player id alone loads the whole farm.
    result.flag = "data";
    return result;
}

}  // namespace testserver
