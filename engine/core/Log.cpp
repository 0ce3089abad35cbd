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

// One UTF-8 sequence starting at `i`: its length, or 0 when the bytes there
// are not a well-formed sequence (overlong, surrogate, past U+10FFFF, cut).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// The line with every byte that is not printable written as "\\xNN" (a
// line break as "\\n", a tab as "\\t"); well-formed UTF-8 is kept.
std::string Escape(std::string_view line) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = Utf8SequenceAt(line, i); length > 0) {
                out.append(line.substr(i, length));
                i += length;
                continue;
            }
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
        ++i;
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
    // Text from the network is written as it came only where it is
    // printable: control bytes and broken UTF-8 are spelled out, so a line
    // can neither be cut nor forged by what it quotes.
    const std::string line = Escape(RedactLocked(message, State().secrets));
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
