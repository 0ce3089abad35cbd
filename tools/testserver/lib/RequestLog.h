#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "tools/testserver/lib/TestServer.h"

namespace testserver {

// Every request in arrival order, for tests to read from any thread.
class RequestLog {
public:
    void Add(RecordedRequest request);
    std::vector<RecordedRequest> All() const;
    std::vector<RecordedRequest> To(const std::string& route) const;
    // How many To(route) would return, without copying them.
    std::size_t CountTo(const std::string& route) const;
    void Clear();
    bool WaitFor(std::size_t count, int timeoutMs) const;
    // From now on every added request is also appended to `file` as one JSON
    // line, flushed at once so a reader outside sees it while we run.
    bool RecordTo(const std::filesystem::path& file);
    static std::string JsonLine(const RecordedRequest& request);

    static bool Matches(const RecordedRequest& request, const std::string& route);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedRequest> requests_;
    std::ofstream record_;
};

}  // namespace testserver
