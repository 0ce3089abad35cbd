#include "tools/testserver/lib/RequestLog.h"

#include <chrono>

namespace testserver {

void RequestLog::Add(RecordedRequest request) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    changed_.notify_all();
}

std::vector<RecordedRequest> RequestLog::All() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool RequestLog::Matches(const RecordedRequest& request, const std::string& route) {
    if (route.empty()) return false;
    if (request.path == route) return true;
    if (!request.command.empty()) {
        std::string command = request.command;
        while (!command.empty() && command.back() == '/') command.pop_back();
        std::string wanted = route;
        while (!wanted.empty() && wanted.back() == '/') wanted.pop_back();
        return command == wanted;
    }
    return !request.flag.empty() && route == "flag:" + request.flag;
}

std::vector<RecordedRequest> RequestLog::To(const std::string& route) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> matching;
    for (const auto& request : requests_) {
        if (Matches(request, route)) matching.push_back(request);
    }
    return matching;
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

bool RequestLog::WaitFor(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}

}  // namespace testserver
