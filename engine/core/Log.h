#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// A value that must never reach a log line: streams as a fixed mask.
template <typename T>
struct Secret {
    T value;
};

template <typename T>
Secret(T) -> Secret<T>;

template <typename T>
std::ostream& operator<<(std::ostream& os, const Secret<T>&) {
    return os << "<secret>";
}

// Leveled logging to standard error (or a sink set by tests).
// Values registered with MarkSecret are masked wherever they appear in a line,
// so a player id or hash inside a URL never reaches the output.
// Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Replaces the output; an empty sink restores standard error.
    static void SetSink(Sink sink);

    static void MarkSecret(std::string value);
    static void ForgetSecrets();
    static std::string Redact(std::string_view line);

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Debug(Args&&... args) { Emit(LogLevel::Debug, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Info(Args&&... args) { Emit(LogLevel::Info, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Warning(Args&&... args) { Emit(LogLevel::Warning, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Error(Args&&... args) { Emit(LogLevel::Error, std::forward<Args>(args)...); }

    static void ResetStaticParams();

private:
    template <typename... Args>
    static void Emit(LogLevel level, Args&&... args) {
        if (level < Level()) {
            return;
        }
        std::ostringstream os;
        (os << ... << std::forward<Args>(args));
        Write(level, os.str());
    }
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
