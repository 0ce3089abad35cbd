/*
 * Keeps received requests in one vector behind one mutex and answers questions about them by
 * route. Add appends a request, writes it to the record file when one is open, and then wakes
 * WaitFor. Readers get copies, so nothing they hold changes when later requests arrive. Matches is
 * the route test shared by the queries and by the line writer, so the extra pairs of a recorded
 * command follow the same rule as a lookup.
 */
#include "tools/testserver/lib/RequestLog.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

namespace testserver {

std::string RequestLog::JsonLine(const RecordedRequest& request) {
    const auto describe = [](const RecordedRequest& r) {
        // A missing request_id is written as an empty string, so every line has the same basic
        // keys.
        nlohmann::json line = {{"method", r.method}, {"path", r.path},   {"command", r.command},
                               {"flag", r.flag},     {"query", r.query}, {"request_id", r.Param("request_id").value_or("")}};
        return line;
    };
    nlohmann::json line = describe(request);
    // What the client's error log and its state re-synchronisation sent, so a
    // recorded run can be read back without the bodies.
    if (request.path == "/save_log.php") {
        nlohmann::json pairs = nlohmann::json::object();
        for (const auto& [name, value] : request.params) {
            // A name sent more than once keeps its first value; later ones are skipped.
            if (!pairs.contains(name)) pairs[name] = value;
        }
        line["pairs"] = pairs;
    } else if (RequestLog::Matches(request, "Map/update")) {
        // Where the client moved an object to: the exact pairs it sent.
        nlohmann::json pairs = nlohmann::json::object();
        for (const char* name : {"x", "y", "corner"}) {
            if (const auto value = request.Param(name)) pairs[name] = *value;
        }
        line["pairs"] = pairs;
    } else if (RequestLog::Matches(request, "Sync/start")) {
        nlohmann::json pairs = nlohmann::json::object();
        for (const char* name : {"fields", "orderdesk", "map_ids"}) {
            if (const auto value = request.Param(name)) pairs[name] = *value;
        }
        line["pairs"] = pairs;
    }
    nlohmann::json members = nlohmann::json::array();
    // Members are described one level deep: they get the basic keys but no "pairs" or "members" of
    // their own. A request that is no batch gets an empty array.
    for (const auto& member : request.batchMembers) members.push_back(describe(member));
    line["members"] = members;
    // Bodies may hold bytes that are not UTF-8; they are replaced, not refused.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool RequestLog::RecordTo(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    // Append mode keeps the lines already in the file. Assigning a new stream closes the one
    // recorded to before.
    record_ = std::ofstream(file, std::ios::app);
    return static_cast<bool>(record_);
}

void RequestLog::Add(RecordedRequest request) {
    {
        std::lock_guard lock(mutex_);
        if (record_.is_open()) {
            // Written under the lock and before the move below empties the request, so lines never
            // interleave and stand in the same order as the vector.
            record_ << JsonLine(request) << '\n' << std::flush;
        }
        requests_.push_back(std::move(request));
    }
    // Notified after the lock is released, so a woken waiter can take it at once.
    changed_.notify_all();
}

std::vector<RecordedRequest> RequestLog::All() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Tries the path first, then the command, and the flag only when there is no command. For the
// route "Map/update", the command "Map/update/i_7/" matches, while "Map/updates" does not, because
// its character at index 10 is "s" and not "/".
bool RequestLog::Matches(const RecordedRequest& request, const std::string& route) {
    if (route.empty()) return false;
    if (request.path == route) return true;
    if (!request.command.empty()) {
        std::string command = request.command;
        while (!command.empty() && command.back() == '/') command.pop_back();
        std::string wanted = route;
        while (!wanted.empty() && wanted.back() == '/') wanted.pop_back();
        // "Map/update" names every "Map/update/<key>" too.
        return !wanted.empty() && (command == wanted || (command.size() > wanted.size() &&
                                                         command.compare(0, wanted.size(), wanted) == 0 &&
                                                         command[wanted.size()] == '/'));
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

std::size_t RequestLog::CountTo(const std::string& route) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                  [&route](const auto& request) { return Matches(request, route); }));
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    // Only the memory is emptied: a record file stays open and keeps its lines, and WaitFor counts
    // from zero again.
    requests_.clear();
}

bool RequestLog::WaitFor(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // Returns at once when enough requests are already stored, and false when the time runs out
    // first.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}

}  // namespace testserver
