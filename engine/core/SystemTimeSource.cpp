#include "engine/core/SystemTimeSource.h"

#include <ctime>

namespace engine {

SystemTimeSource::SystemTimeSource() : start_(std::chrono::steady_clock::now()) {}

double SystemTimeSource::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SystemTimeSource::UnixSeconds() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SystemTimeSource::LocalOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0.0;
    }
    return static_cast<double>(local.tm_gmtoff);
}

}  // namespace engine
