#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    std::vector<std::string> secrets;
};

LogState& State() {
    static LogState state;
    return state;
}

std::atomic<int> g_level{static_cast<int>(LogLevel::Info)};

std::string RedactLocked(std::string_view line, const std::vector<std::string>& secrets) {
    std::string out(line);
    for (const auto& secret : secrets) {
        if (secret.empty()) {
            continue;
        }
        for (auto pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos + 8)) {
            out.replace(pos, secret.size(), "<secret>");
        }
    }
    return out;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::None: return "none";
    }
    return "?";
}

void Log::SetLevel(LogLevel level) { g_level.store(static_cast<int>(level)); }

LogLevel Log::Level() { return static_cast<LogLevel>(g_level.load()); }

void Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

void Log::MarkSecret(std::string value) {
    if (value.empty()) {
        return;
    }
    std::lock_guard lock(State().mutex);
    auto& secrets = State().secrets;
    if (std::find(secrets.begin(), secrets.end(), value) == secrets.end()) {
        secrets.push_back(std::move(value));
        // Longer secrets first, so one that contains another is masked whole.
        std::sort(secrets.begin(), secrets.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }
}

void Log::ForgetSecrets() {
    std::lock_guard lock(State().mutex);
    State().secrets.clear();
}

std::string Log::Redact(std::string_view line) {
    std::lock_guard lock(State().mutex);
    return RedactLocked(line, State().secrets);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < Level() || level == LogLevel::None) {
        return;
    }
    std::lock_guard lock(State().mutex);
    const std::string line = RedactLocked(message, State().secrets);
    if (State().sink) {
        State().sink(level, line);
    } else {
        std::cerr << "[" << LogLevelName(level) << "] " << line << '\n';
    }
}

void Log::ResetStaticParams() {
    {
        std::lock_guard lock(State().mutex);
        State().sink = nullptr;
        State().secrets.clear();
    }
    SetLevel(LogLevel::Info);
}

}  // namespace engine
