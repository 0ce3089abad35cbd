#pragma once

#include <cstddef>

namespace benchsupport {

// Heap allocations made through operator new by the whole bench program so
// far (the program replaces the global operator new to count them). A row
// reads it before and after its measured loop.
std::size_t AllocationsMade();

}  // namespace benchsupport
