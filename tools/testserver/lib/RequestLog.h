#pragma once

#include <condition_variable>
#include <cstddef>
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
    void Clear();
    bool WaitFor(std::size_t count, int timeoutMs) const;

    static bool Matches(const RecordedRequest& request, const std::string& route);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace testserver
