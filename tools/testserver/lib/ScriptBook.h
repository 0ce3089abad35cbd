#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/testserver/lib/TestServer.h"

namespace testserver {

// What a script decides for one request.
struct ScriptStep {
    enum class Fault { None, Status, Drop, DropAfterExecuting, Malformed, TooDeep, WrongTypes, Corrupt };
    int delayMs = 0;
    Fault fault = Fault::None;
    int status = 0;
    std::optional<std::string> body;  // the answer body to use instead of the normal one
    bool hold = false;                // wait for the test's release first
    std::string route;                // the scripted route that decided (normalised)
};

// What a refused request is answered: the server's own word for "no".
inline constexpr const char* kRefusedAnswer = R"({"status":false,"error":"refused"})";

// Scripted behaviour per route and answers set by tests. Thread-safe: the
// HTTP workers take steps while the test thread writes scripts.
class ScriptBook {
public:
    void Script(const std::string& route, Behaviour behaviour);
    void SetAnswer(const std::string& route, std::string body);
    void Clear();

    // One request's step: the first route of the list that has a script wins
    // (command before endpoint). Counts the use against the script.
    std::optional<ScriptStep> Take(const std::vector<std::string>& routes);
    std::optional<std::string> AnswerFor(const std::vector<std::string>& routes) const;
    // A route as scripts key it (no trailing "/").
    static std::string Normalize(std::string route);

private:
    struct Entry {
        Behaviour behaviour;
        int failures = 0;
        int uses = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Entry> scripts_;
    std::map<std::string, std::string> answers_;
};

}  // namespace testserver
