#pragma once

#include <string>

namespace testserver {

// What the server sends back for one request.
struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

}  // namespace testserver
