// The benchmarks build scenes without running the client, so the program
// registers the client's component types once before they run, as the
// client's start does for its run.
#include "src/core/ClientComponentTypes.h"

namespace {

[[maybe_unused]] const bool kRegistered = (ClientComponentTypes::Register(), true);

}  // namespace
