#pragma once

#include <cstdint>

namespace engine {

// Names one started routine. A default handle names none; a handle of a
// finished or stopped routine stays harmless (stopping it does nothing).
struct RoutineHandle {
    std::uint64_t id = 0;

    bool IsValid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
