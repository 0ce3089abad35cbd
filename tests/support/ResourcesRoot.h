#pragma once

#include <filesystem>
#include <utility>

#include "engine/assets/Resources.h"
#include "tests/support/TestEnv.h"

namespace testsupport {

// The client's built-in resources read from `root` while it lives; the
// previous root comes back after. Shipped() is the folder the client ships
// (the run command starts it in the source tree).
class ResourcesRoot {
public:
    explicit ResourcesRoot(std::filesystem::path root = Shipped()) : previous_(engine::Resources::Root()) {
        engine::Resources::SetRoot(std::move(root));
    }
    ~ResourcesRoot() { engine::Resources::SetRoot(previous_); }
    ResourcesRoot(const ResourcesRoot&) = delete;
    ResourcesRoot& operator=(const ResourcesRoot&) = delete;

    static std::filesystem::path Shipped() { return SourceDir() / "resources"; }

private:
    std::filesystem::path previous_;
};

}  // namespace testsupport
