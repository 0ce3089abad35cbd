#include "tools/testserver/lib/ServerClock.h"

#include <chrono>

namespace testserver {

namespace {

long long MachineMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace

long long ServerClock::NowMs() const {
    std::lock_guard lock(mutex_);
    return setMs_.value_or(MachineMs());
}

void ServerClock::Set(long long seconds) {
    std::lock_guard lock(mutex_);
    setMs_ = seconds * 1000;
}

void ServerClock::Advance(long long seconds) {
    std::lock_guard lock(mutex_);
    setMs_ = setMs_.value_or(MachineMs()) + seconds * 1000;
}

void ServerClock::Follow() {
    std::lock_guard lock(mutex_);
    setMs_.reset();
}

}  // namespace testserver
