// Two players at once, as the README's Playing section has them: the first
// run's stand-in is the game server program, its state kept in the first
// farm's data folder; two client processes play against it on 127.0.0.1,
// headless, the first as the world's own player and the second, whose data
// folder names him as scripts/run names a --player, as the member 100003 of
// the same co-op. A line the second types in the co-op chat reaches the
// first over the stand-in's socket.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSecondPlayer = "100003";
constexpr int kSharedCoop = 7;
constexpr const char* kLine = "Hello from the second farm";
// What a client process is told: its part, its data folder, the stand-in.
constexpr const char* kPartVariable = "FARM_TWO_PLAYERS_PART";
constexpr const char* kDataVariable = "FARM_TWO_PLAYERS_DATA";
constexpr const char* kStandInVariable = "FARM_TWO_PLAYERS_STAND_IN";
// A client process reports on this descriptor and hears the test on the next.
constexpr int kReportFd = 3;
constexpr int kHearFd = 4;

// --- a client process ----------------------------------------------------------------

void Report(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(kReportFd, text.data(), text.size());
}

bool Heard(const std::string& word) {
    static std::string buffer;
    pollfd p{kHearFd, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
        char c = 0;
        if (::read(kHearFd, &c, 1) != 1) {
            break;
        }
        buffer.push_back(c);
    }
    return buffer.find(word + "\n") != std::string::npos;
}

// The client's frames at the pace of the machine's clock, as a played run
// has them: the stand-in in its own process answers on that clock.
class PacedFrames {
public:
    explicit PacedFrames(testsupport::FrameHarness& harness) : harness_(harness), began_(Clock::now()) {}

    bool Until(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
        }
        return done();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (engine::HttpClient::ActiveCount() > 0) {
                engine::HttpClient::Wait(2);
            }
            harness_.Step();
            ++frames_;
            const auto due = began_ + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(frames_ * harness_.frameSeconds()));
            std::this_thread::sleep_until(due);
        }
    }

private:
    testsupport::FrameHarness& harness_;
    Clock::time_point began_;
    long long frames_ = 0;
};

bool InTheCoopsRoom() {
    return CoopChatUIBehaviour::m_CurrentCoopId == kSharedCoop &&
           SocketConnectionManager::Singleton().isCurrentSocketOpen;
}

const CoopChatUIBehaviour::Data* LineOf(const std::string& uid) {
    for (const CoopChatUIBehaviour::Data& line : CoopChatUIBehaviour::msg()) {
        if (line.message == kLine && line.uid == uid) {
            return &line;
        }
    }
    return nullptr;
}

// Run by the two-player test in a process of its own (skipped otherwise):
// one client, cold-started against the stand-in as scripts/run starts it,
// playing its part.
TEST(TwoPlayersOnOneStandInClient, PlaysItsPartWhenStarted) {
    const char* part = std::getenv(kPartVariable);
    const char* data = std::getenv(kDataVariable);
    const char* standIn = std::getenv(kStandInVariable);
    if (part == nullptr || data == nullptr || standIn == nullptr) {
        GTEST_SKIP() << "one of the clients the two-player test starts";
    }
    const std::string url = standIn;
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    auto harness = std::make_unique<testsupport::FrameHarness>();
    engine::Paths::SetDataFolder(data);
    engine::StoredSettings::Open(fs::path(data) / "settings.json");
    ClientReset::ResetAll();
    testsupport::StandInClient::Connect(url, port);
    // The hosts scripts/run gives: a dead one, then the stand-in.
    MainManager::SetBuiltInServerList({"http://127.0.0.1:1/", url + "/"});
    engine::SceneManager::RegisterScene(ClientApp::kFarmSceneName,
                                        [](engine::Scene& scene) { ClientApp::BuildFarmScene(scene); });
    ASSERT_EQ(engine::SceneManager::LoadScene(ClientApp::kFarmSceneName), engine::SceneResult::Ok);
    PacedFrames frames(*harness);
    ASSERT_TRUE(frames.Until([] {
        return MainManager::Singleton() != nullptr && MainManager::Singleton()->isInited;
    })) << "the farm opens";
    if (MainManager::farmInitOutcome == MainManager::FarmInitOutcome::FirstRun) {
        ASSERT_TRUE(testsupport::AcceptTerms(*harness));
    }
    testsupport::StandInClient::Connect(url, port);
    ASSERT_TRUE(frames.Until(InTheCoopsRoom)) << "the chat's socket is open in the shared co-op's room";
    frames.Step(64);

    if (std::string(part) == "first") {
        Report("ready " + WWWRequestManager::myUID);
        ASSERT_TRUE(frames.Until([] { return LineOf(kSecondPlayer) != nullptr; }))
            << "the second player's line";
        Report("received " + LineOf(kSecondPlayer)->uid);
    } else {
        Report("ready " + WWWRequestManager::myUID);
        ASSERT_TRUE(frames.Until([] { return Heard("go"); }, 20000)) << "the first player is in the room";
        // The chat as the player opens it, from the HUD, the line typed and sent.
        UIManager& ui = *UIManager::Singleton();
        ASSERT_TRUE(frames.Until([&ui] { return ui.emptyAndNotShowing(); })) << "no window over the HUD";
        HudUIBehaviour* hud = ui.hudUI.Get();
        ASSERT_TRUE(hud != nullptr && hud->coopChatButton);
        ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*hud->coopChatButton)), nullptr);
        CoopChatUIBehaviour* chat = ui.coopChatUIBehaviour.Get();
        ASSERT_NE(chat, nullptr);
        ASSERT_TRUE(frames.Until([chat] { return testsupport::AtRest(chat->baseUI.Get()); }))
            << "the chat opens";
        chat->SetInputFieldText(kLine);
        ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*chat->sendButton)), nullptr);
        ASSERT_TRUE(frames.Until([] { return LineOf(kSecondPlayer) != nullptr; }))
            << "the stand-in relays it back";
        Report("sent");
    }
    harness.reset();
    ClientReset::ResetAll();
    engine::StoredSettings::ResetStaticParams();
    engine::Paths::SetDataFolder({});
    engine::Log::ResetStaticParams();
}

// --- the test ------------------------------------------------------------------------

fs::path BuildDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// A process the test started, ended with it.
struct Started {
    pid_t pid = -1;
    int report = -1;  // what it reports
    int tell = -1;    // what it hears
    std::string buffer;

    ~Started() {
        if (report >= 0)
            ::close(report);
        if (tell >= 0)
            ::close(tell);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The next line it reports, or empty once the bound has passed.
    std::string NextLine(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            if (const auto end = buffer.find('\n'); end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            pollfd p{report, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) {
                continue;
            }
            char chunk[256];
            const ssize_t got = ::read(report, chunk, sizeof chunk);
            if (got <= 0) {
                return {};
            }
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
        return {};
    }
    void Tell(const std::string& line) {
        const std::string text = line + "\n";
        [[maybe_unused]] const ssize_t written = ::write(tell, text.data(), text.size());
    }
    // The exit status once it has ended by itself within the bound; -1 if not.
    int Exit(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
};

// Starts a program with its output in `log`, the two pipes on the
// descriptors a client process uses and `extra` added to the environment.
void Start(Started& started, const std::vector<std::string>& args, const fs::path& log,
           const std::vector<std::string>& extra = {}) {
    int report[2];
    int tell[2];
    ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(tell, O_CLOEXEC), 0);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(out, 0);
    std::vector<std::string> environment = extra;
    for (char** at = environ; *at != nullptr; ++at) {
        environment.emplace_back(*at);
    }
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::dup2(report[1], kReportFd);
        ::dup2(tell[0], kHearFd);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(report[1]);
    ::close(tell[0]);
    ASSERT_GT(pid, 0);
    started.pid = pid;
    started.report = report[0];
    started.tell = tell[1];
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TwoPlayersOnOneStandIn, AChatLineOfTheSecondPlayerReachesTheFirst) {
    testsupport::TempFolder root("two-players");
    const fs::path first = root.Path() / "first-farm";
    const fs::path second = root.Path() / "second-farm";
    fs::create_directories(first);
    fs::create_directories(second);
    // The second folder names its player as scripts/run's --player writes it.
    std::ofstream(second / "settings.json")
        << R"({"key_uid": ")" << kSecondPlayer << R"(", "key_uhash": ")"
        << engine::Crypto::Md5Hex(std::string("player ") + kSecondPlayer).substr(0, 20) << "\"}\n";

    // The stand-in as the first scripts/run starts it.
    Started standIn;
    const fs::path ports = root.Path() / "ports";
    Start(standIn,
          {(BuildDir() / "tools/testserver/testserver").string(), "--world",
           (testsupport::SourceDir() / "tools/testserver/worlds/default").string(), "--state",
           (first / "stand-in-state.json").string(), "--port-file", ports.string()},
          root.Path() / "stand-in.log");
    ASSERT_FALSE(HasFatalFailure());
    int port = 0;
    for (const auto bound = Clock::now() + std::chrono::seconds(20); port == 0 && Clock::now() < bound;) {
        std::ifstream(ports) >> port;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(port, 0) << Slurp(root.Path() / "stand-in.log");
    const std::string url = "http://127.0.0.1:" + std::to_string(port);

    const auto client = [&](Started& started, const char* part, const fs::path& data) {
        Start(started,
              {fs::read_symlink("/proc/self/exe").string(),
               "--gtest_filter=TwoPlayersOnOneStandInClient.PlaysItsPartWhenStarted"},
              root.Path() / (std::string(part) + ".log"),
              {std::string(kPartVariable) + "=" + part, std::string(kDataVariable) + "=" + data.string(),
               std::string(kStandInVariable) + "=" + url});
    };
    const auto logs = [&] {
        return "\n--- first:\n" + Slurp(root.Path() / "first.log") + "\n--- second:\n" +
               Slurp(root.Path() / "second.log");
    };
    Started one;
    Started two;
    client(one, "first", first);
    client(two, "second", second);
    ASSERT_FALSE(HasFatalFailure());

    // Bounds only for a run that hangs: each step normally takes seconds.
    const auto bound = [] { return Clock::now() + std::chrono::minutes(4); };
    ASSERT_EQ(one.NextLine(bound()), "ready 100001") << "the world's own player" << logs();
    ASSERT_EQ(two.NextLine(bound()), std::string("ready ") + kSecondPlayer) << logs();
    two.Tell("go");
    EXPECT_EQ(two.NextLine(bound()), "sent") << logs();
    EXPECT_EQ(one.NextLine(bound()), std::string("received ") + kSecondPlayer) << logs();
    EXPECT_EQ(one.Exit(bound()), 0) << logs();
    EXPECT_EQ(two.Exit(bound()), 0) << logs();
}

}  // namespace
