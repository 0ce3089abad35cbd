#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <system_error>

namespace testsupport {

namespace {

bool HoldsTheWorld(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir / "tools" / "testserver" / "worlds" / "default", error);
}

}  // namespace

std::filesystem::path SourceDir() {
    // CTest names the checkout; a test binary started by hand, from whatever
    // folder, finds the checkout it was built from.
    if (const char* dir = std::getenv("FARM_SOURCE_DIR"); dir != nullptr && *dir != '\0') {
        return std::filesystem::path(dir);
    }
#ifdef FARM_SOURCE_ROOT
    if (const std::filesystem::path built(FARM_SOURCE_ROOT); HoldsTheWorld(built)) {
        return built;
    }
#endif
    std::error_code error;
    for (std::filesystem::path dir = std::filesystem::current_path(error); !dir.empty(); dir = dir.parent_path()) {
        if (HoldsTheWorld(dir)) {
            return dir;
        }
        if (dir == dir.parent_path()) {
            break;
        }
    }
    return std::filesystem::current_path(error);
}

std::filesystem::path FixturesDir() { return SourceDir() / "tests" / "fixtures"; }

}  // namespace testsupport
