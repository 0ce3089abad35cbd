#pragma once

#include <filesystem>

namespace testsupport {

// The checkout the tests were built from (set by CTest for every test).
std::filesystem::path SourceDir();
std::filesystem::path FixturesDir();

}  // namespace testsupport
