#include "tests/support/TestEnv.h"

#include <cstdlib>

namespace testsupport {

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("FARM_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::filesystem::path FixturesDir() { return SourceDir() / "tests" / "fixtures"; }

}  // namespace testsupport
