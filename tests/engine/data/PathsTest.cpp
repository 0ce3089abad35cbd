#include "engine/data/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/engine/data/FileMode.h"

namespace fs = std::filesystem;
using engine::Paths;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

class PathsTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("paths-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Paths::ResetStaticParams();
    }
    void TearDown() override {
        Paths::ResetStaticParams();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(PathsTest, DataFolderFollowsXdgThenHome) {
    ScopedEnv home("HOME", (dir_ / "home").c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
        EXPECT_EQ(Paths::DataFolder(), dir_ / "xdg" / "farm-client");
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(Paths::DataFolder(), dir_ / "home" / ".local" / "share" / "farm-client");
    }
    EXPECT_EQ(FileMode(dir_ / "home" / ".local" / "share" / "farm-client"), 0700u);
    EXPECT_EQ(FileMode(dir_ / "home" / ".local"), 0700u);
}

TEST_F(PathsTest, SetDataFolderOverridesAndIsCreatedOwnerOnly) {
    const fs::path chosen = dir_ / "one" / "two";
    const mode_t oldMask = ::umask(0);
    Paths::SetDataFolder(chosen);
    const fs::path got = Paths::DataFolder();
    ::umask(oldMask);
    EXPECT_EQ(got, chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(FileMode(chosen), 0700u);

    // Removed while running: made again on the next use.
    fs::remove_all(chosen);
    EXPECT_EQ(Paths::DataFolder(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));

    Paths::ResetStaticParams();
    ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    EXPECT_EQ(Paths::DataFolder(), dir_ / "xdg" / "farm-client");
}

}  // namespace
