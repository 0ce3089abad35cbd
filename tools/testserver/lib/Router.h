#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/testserver/lib/FormCodec.h"

namespace testserver {

// Where one request goes. The client puts every server file under a base URL
// and a server code path, so endpoints are recognised by their tail, whatever
// prefix precedes them.
struct Route {
    enum class Kind {
        Api,        // over_http.php
        Batch,      // over_http_batch.php
        Endpoint,   // a named endpoint file answered from endpoints/
        Handler,    // an endpoint added through TestServer::Handle
        Echo,       // /echo
        Status,     // /status/<code>
        Bytes,      // /bytes/<n>
        Slow,       // /slow/<ms>
        File,       // anything else, looked up under files/
        Refused,    // a path that tries to leave the world folder
    };
    Kind kind = Kind::File;
    std::string path;                   // the route key: "/over_http.php", "/status/500"
    std::string name;                   // endpoint or handler name without "/"
    long long number = 0;               // status, byte count or delay
    std::vector<std::string> segments;  // the decoded path split on "/", empty segments dropped
};

// The command of an over_http.php request.
struct ApiCommand {
    std::string command;  // the "url_path" value, trailing "/" kept as sent
    std::string flag;     // without "url_path": the flag pair's name, or "data"
    // The key scripts and answers use: the command, or "flag:<name>".
    std::string RouteKey() const { return command.empty() ? "flag:" + flag : command; }
};

class Router {
public:
    // Handler paths ("/my_endpoint.php") are matched by tail like the endpoints.
    static Route Resolve(std::string_view path, const std::vector<std::string>& handlerPaths);
    static ApiCommand CommandOf(const Pairs& params);
    // The routes a command's scripts and answers are looked up by, longest
    // first: "Map/update/i_7" gives "Map/update/i_7" and "Map/update", so a
    // script on the action covers every object the action names. Trailing
    // "/" dropped; a command of one segment gives itself.
    static std::vector<std::string> CommandRoutes(std::string_view command);
    static bool IsKnownEndpoint(std::string_view name);
};

}  // namespace testserver
