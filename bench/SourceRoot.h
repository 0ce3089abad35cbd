#pragma once

#include <filesystem>

#include "tests/support/TestEnv.h"

namespace benchsupport {

// The source tree the large world is generated from: the one the test
// environment names when it holds the generator, else the tree this file
// sits in. Shared by the rows that generate the large world, as the bench is
// compiled several files to a unit and each row's own copy would clash.
inline std::filesystem::path SourceRoot() {
    const std::filesystem::path fromEnv = testsupport::SourceDir();
    if (std::filesystem::exists(fromEnv / "tools/testserver/worlds/generate_large.py")) {
        return fromEnv;
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path();
}

}  // namespace benchsupport
