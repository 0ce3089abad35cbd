// How the client and scripts/run refuse what they cannot work with: a data
// folder that cannot be used, and arguments scripts/run cannot take. Each
// case is one clear message and a non-zero exit, at once.
#include "app/lib/ClientApp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

struct FolderCase {
    const char* name;
    const char* problem;  // the words of the message after the folder
};

class DataFolder : public testing::TestWithParam<FolderCase> {
protected:
    void TearDown() override {
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }
    // A folder the client may not use, as the case names it.
    std::filesystem::path Unusable(const std::string& name) {
        if (name == "UnderAFile") {
            std::ofstream(folder_.Path() / "file") << "x";
            return folder_.Path() / "file" / "data";
        }
        // Read-only: a mode the owner cannot write, or, for a user every mode
        // lets through, a folder of the kernel's that takes no files.
        if (::geteuid() == 0) return "/proc/self";
        const auto path = folder_.Path() / "read-only";
        std::filesystem::create_directories(path);
        ::chmod(path.c_str(), 0500);
        return path;
    }
    testsupport::TempFolder folder_{"data-folder"};
};

TEST_P(DataFolder, UnusableFolderIsOneErrorAtStartWithItsOwnExit) {
    const auto folder = Unusable(GetParam().name);
    ClientOptions options;
    options.serverUrls = {"http://127.0.0.1:1/"};
    options.dataFolder = folder;
    ClientApp app(options);
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), ClientApp::kExitDataFolder);
    const std::string expected = "data folder unusable: " + folder.string() + " " + GetParam().problem;
    const std::string text = out.str();
    EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(app.report().frames, 0);  // not one frame ran
    ::chmod((folder_.Path() / "read-only").c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFolder,
                         testing::Values(FolderCase{"UnderAFile", "cannot be created: Not a directory"},
                                         FolderCase{"ReadOnly", "cannot be written"}),
                         [](const auto& info) { return std::string(info.param.name); });

// scripts/run's own argument handling; nothing here builds.
struct RunCase {
    const char* name;
    const char* args;
    int exit;
    const char* says;
};

class RunScript : public testing::TestWithParam<RunCase> {
protected:
    // "{played}" in a case's arguments: a data folder whose stored settings
    // already name the world's own player.
    std::string Arguments(std::string args) {
        const std::string mark = "{played}";
        if (const auto at = args.find(mark); at != std::string::npos) {
            std::ofstream(folder_.Path() / "settings.json") << R"({"key_uid": "100001", "key_uhash": "x"})";
            args.replace(at, mark.size(), folder_.Path().string());
        }
        return args;
    }
    testsupport::TempFolder folder_{"run-script"};
};

TEST_P(RunScript, ArgumentsAreHandledBeforeAnythingIsBuilt) {
    const RunCase& c = GetParam();
    const std::string command =
        (testsupport::SourceDir() / "scripts/run").string() + " " + Arguments(c.args) + " 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), c.exit) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    EXPECT_EQ(output.find("cmake"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunScript,
    testing::Values(RunCase{"Help", "--help", 0, "usage: scripts/run"},
                    RunCase{"ServerThatIsNotAUrl", "--server 127.0.0.1:8080", 2, "is not a URL"},
                    RunCase{"ServerWithoutValue", "--server", 2, "--server needs a URL"},
                    RunCase{"DataDirWithoutValue", "--data-dir", 2, "--data-dir needs a folder"},
                    RunCase{"HelpAfterADataDir", "--data-dir /tmp/x --help", 0, "--data-dir DIR"},
                    RunCase{"PlayerThatIsNoId", "--player farmer", 2, "is not a player id"},
                    RunCase{"NewPlayerAndAPlayer", "--new-player --player 100003", 2, "two different players"},
                    RunCase{"StandInBeyondLoopback", "--stand-in http://10.0.0.2:8080/", 2,
                            "is not a stand-in's address"},
                    RunCase{"NewPlayerOnAJoinedStandIn", "--new-player --stand-in http://127.0.0.1:9/", 2,
                            "a joined stand-in keeps its own"},
                    RunCase{"PlayerOverAFolderOfAnother", "--data-dir {played} --player 100003", 2,
                            "already plays player 100001"},
                    // A name of the world's player list stands for its uid.
                    RunCase{"PlayerByNameOverAFolderOfAnother", "--data-dir {played} --player advanced", 2,
                            "already plays player 100001; give a fresh --data-dir for player 100020"},
                    RunCase{"GiftPlayerByName", "--data-dir {played} --player holly", 2,
                            "give a fresh --data-dir for player 100030"},
                    RunCase{"PlayerThatIsNoName", "--player nobody", 2, "willow clover advanced"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClientCommandLine, NegativeFrameBudgetIsRefused) {
    // The client executable is built beside this test's own folder.
    const std::filesystem::path client =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "farm_client";
    const std::string command = client.string() + " --server http://127.0.0.1:1/ --max-frames -1 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("--max-frames"), std::string::npos) << output;
}

}  // namespace
