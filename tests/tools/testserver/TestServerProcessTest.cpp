// The server as a program: scripts start it on free ports and read them back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// FARM_BINARY_DIR wins when set. Otherwise the path comes from the running test binary: for
// build/tests/some_test the two parent steps give build, and the program is looked up under it.
fs::path ProgramPath() {
    if (const char* dir = std::getenv("FARM_BINARY_DIR")) return fs::path(dir) / "tools" / "testserver" / "testserver";
    // Run by hand: the program sits beside the tests folder of the build.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "testserver" / "testserver";
}

// Without FARM_SOURCE_DIR the root is taken from this source file's compiled-in path. The first
// parent step drops the file name, the other three drop testserver, tools and tests, so moving
// this file to another depth breaks the fallback.
fs::path DefaultWorld() {
    if (const char* dir = std::getenv("FARM_SOURCE_DIR")) return fs::path(dir) / "tools" / "testserver" / "worlds" / "default";
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "tools" / "testserver" /
           "worlds" / "default";
}

// Reads one line from a pipe, giving up at the deadline.
std::string ReadLine(int fd, Clock::time_point deadline) {
    std::string line;
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The wait is kept at 1 ms or more: a remainder under a millisecond truncates to 0, and a
        // negative timeout would make poll wait without end.
        if (poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) break;
        char c = 0;
        // Reading a byte at a time leaves whatever follows the newline in the pipe. End of file
        // gives 0 and ends the loop.
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line.push_back(c);
    }
    // On a timeout, an error or end of file the caller gets the part read so far, which may be
    // empty.
    return line;
}

// Waits for a child (or an orphan we reap as subreaper) to end.
bool WaitExit(pid_t pid, Clock::time_point deadline, int* status) {
    while (Clock::now() < deadline) {
        // WNOHANG returns 0 while the process still runs, so the loop can watch the deadline.
        // Success also reaps it, so a pid can be waited for only once.
        const pid_t done = waitpid(pid, status, WNOHANG);
        if (done == pid) return true;
        // A negative result means there is nothing to wait for, such as a pid that is not a child
        // of this process.
        if (done < 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class TestServerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        // The process id and test name keep tests running side by side from sharing a port file.
        portFile_ = fs::temp_directory_path() / ("testserver_ports_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover file would let ReadPorts return an earlier server's ports.
        fs::remove(portFile_);
        program_ = ProgramPath().string();
        world_ = DefaultWorld().string();
        portFileText_ = portFile_.string();
        // The array points into the member strings, so they must stay unchanged while it is in
        // use. execv needs the closing null.
        args_ = {program_.c_str(), "--world", world_.c_str(), "--port-file", portFileText_.c_str(), nullptr};
    }

    void TearDown() override { fs::remove(portFile_); }

    // Forks and execs the program with its output on a pipe. Only
    // async-signal-safe calls happen between fork and exec.
    pid_t Spawn(int* outputFd) {
        int out[2];
        if (pipe(out) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(args_[0], const_cast<char* const*>(args_.data()));
            // Reached only when execv fails. _exit ends the forked copy without running the test
            // program's exit handlers or flushing its buffers.
            _exit(127);
        }
        // With the parent's write end closed, ReadLine can see end of file once the child's side
        // is gone. The caller owns the read end.
        close(out[1]);
        *outputFd = out[0];
        return pid;
    }

    // Polls until both numbers can be read; a missing file or one with a single number just means
    // another try. Returns zeros at the deadline, which the tests catch by asserting a port above
    // 0.
    std::pair<int, int> ReadPorts(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            std::ifstream in(portFile_);
            int port = 0;
            int wsPort = 0;
            if (in >> port >> wsPort) return {port, wsPort};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {0, 0};
    }

    // A failed ASSERT here leaves only this helper; the calling test carries on.
    static void ExpectAnswers(int port) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(3, 0);
        auto answer = client.Get("/201/uid.php?did=device");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_NE(answer->body.find("\"uid\""), std::string::npos);
    }

    fs::path portFile_;
    std::string program_;
    std::string world_;
    std::string portFileText_;
    std::vector<const char*> args_;
};

TEST_F(TestServerProcess, StartsOnFreePortsWritesThemAndStopsOnTerm) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int output = -1;
    const pid_t pid = Spawn(&output);
    ASSERT_GT(pid, 0);
    const std::string line = ReadLine(output, deadline);
    close(output);
    const auto [port, wsPort] = ReadPorts(deadline);
    ASSERT_GT(port, 0);
    ASSERT_GT(wsPort, 0);
    EXPECT_EQ(line, "testserver listening on http://127.0.0.1:" + std::to_string(port) + " ws://127.0.0.1:" +
                        std::to_string(wsPort));
    ExpectAnswers(port);

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_TRUE(WaitExit(pid, deadline, &status));
    // An unhandled SIGTERM would end the process by signal and fail this check, so it shows that
    // the server shut itself down.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(TestServerProcess, ExitsWhenItsParentDies) {
    // Orphans come back to this process, so it can see the server end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        // The short-lived parent: start the server, report its id, then wait to be killed.
        close(pids[0]);
        const pid_t server = fork();
        if (server == 0) {
            execv(args_[0], const_cast<char* const*>(args_.data()));
            _exit(127);
        }
        [[maybe_unused]] const auto written = write(pids[1], &server, sizeof(server));
        // pause returns after a handled signal, hence the loop.
        for (;;) pause();
    }
    close(pids[1]);
    pid_t server = -1;
    pollfd p{pids[0], POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    ASSERT_EQ(read(pids[0], &server, sizeof(server)), static_cast<ssize_t>(sizeof(server)));
    close(pids[0]);

    const auto [port, wsPort] = ReadPorts(deadline);
    ASSERT_GT(port, 0);
    ExpectAnswers(port);

    // SIGKILL cannot be caught, so the parent has no chance to stop the server itself.
    kill(parent, SIGKILL);
    int status = 0;
    // The parent is reaped first: once it has ended, the server has passed to this process and
    // waitpid accepts its pid.
    ASSERT_TRUE(WaitExit(parent, deadline, &status));
    ASSERT_TRUE(WaitExit(server, deadline, &status)) << "the server outlived its parent";
    EXPECT_TRUE(WIFEXITED(status));
    // The setting belongs to the whole process and would otherwise carry over to later tests.
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace

namespace {

TEST_F(TestServerProcess, WithNewPlayersUidNamesAFreshPlayerEachTime) {
    // Inserted before the closing null, which must stay last.
    args_.insert(args_.end() - 1, "--new-players");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int output = -1;
    const pid_t pid = Spawn(&output);
    ASSERT_GT(pid, 0);
    close(output);
    const auto [port, wsPort] = ReadPorts(deadline);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(3, 0);
    // The device id is the same both times, yet the answers must move from 200001 to 200002.
    for (const char* uid : {"200001", "200002"}) {
        auto answer = client.Get("/201/uid.php?did=device");
        ASSERT_TRUE(answer);
        EXPECT_NE(answer->body.find(std::string("\"uid\":\"") + uid + "\""), std::string::npos) << answer->body;
    }
    auto farm = client.Get("/201/over_http.php?uid=200001");
    ASSERT_TRUE(farm);
    EXPECT_NE(farm->body.find("\"i_plot_5\""), std::string::npos) << "the new player's start layout";
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_TRUE(WaitExit(pid, deadline, &status));
    static_cast<void>(wsPort);
}

}  // namespace
