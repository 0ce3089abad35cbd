// The stand-in game server as a program of its own, for scripts/run and for
// tests that need it in a separate process.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/testserver/lib/TestServer.h"

// Options are parsed first, then the server gets its settings, and only then does Start open the
// ports, so no request is answered under half-applied settings. The main thread then sleeps until
// a stop signal. Failing to open the record file, listen or publish the port file returns 1.
int main(int argc, char** argv) {
    CLI::App app{"Loopback stand-in for the game server"};
    std::string world;
    int port = 0;
    int wsPort = 0;
    std::string portFile;
    app.add_option("--world", world, "world folder to answer from")->required()->check(CLI::ExistingDirectory);
    app.add_option("--port", port, "HTTP port on 127.0.0.1 (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--ws-port", wsPort, "web-socket port on 127.0.0.1 (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--port-file", portFile, "file to write \"<port> <ws-port>\" to once listening");
    std::string hashPrefix = testserver::TestServer::kDefaultHashPrefix;
    bool checkSignature = false;
    bool rememberIds = false;
    app.add_option("--hash-prefix", hashPrefix, "signing prefix the client's hash is checked against");
    app.add_flag("--check-signature", checkSignature, "refuse game requests with a wrong hash");
    app.add_flag("--remember-request-ids", rememberIds, "answer a repeated request id with request_repeated");
    std::string recordFile;
    app.add_option("--record", recordFile, "append every request as received to FILE, one JSON line each (with the error log's pairs and the sync's parts)");
    long long serverTime = 0;
    app.add_option("--time", serverTime, "server clock set to these unix seconds (it then stands still); the machine's clock otherwise");
    std::string stateFile;
    app.add_option("--state", stateFile, "keep the players and the co-ops in FILE across runs (read at start, rewritten after each change)");
    bool newPlayers = false;
    app.add_flag("--new-players", newPlayers,
                 "uid.php names a fresh player begun from the world's new-player template on each ask");
    // On bad arguments or --help this macro returns from main with the parser's exit code, so
    // nothing below runs.
    CLI11_PARSE(app, argc, argv);

    // Leave with the process that started us, even if it dies without a word.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that exits after the prctl call. If it went earlier,
    // this process already has a new parent: say getppid gave 500 before and gives 1 now, then no
    // signal would come, so leave at once.
    if (getppid() != parent) return 0;

    // One set serves both the mask and sigwait. As it holds SIGTERM, the parent's death ends in
    // the same orderly Stop as Ctrl-C.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before any thread starts, so only sigwait below sees them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testserver::TestServer server{std::filesystem::path(world)};
    server.SetHashPrefix(hashPrefix);
    server.SetSignatureCheck(checkSignature);
    server.SetRememberRequestIds(rememberIds);
    // Zero or a negative --time counts as not given and leaves the clock alone.
    if (serverTime > 0) server.SetTime(serverTime);
    server.SetNewPlayers(newPlayers);
    if (!stateFile.empty()) {
        // A warning here is only printed and the run goes on, unlike a record file that cannot be
        // opened.
        if (const auto warning = server.KeepPlayersIn(stateFile)) std::cerr << *warning << std::endl;
    }
    if (!recordFile.empty() && !server.RecordTo(recordFile)) {
        std::cerr << "testserver: cannot write " << recordFile << std::endl;
        return 1;
    }
    if (!server.Start(port, wsPort)) {
        std::cerr << "testserver: cannot listen on 127.0.0.1" << std::endl;
        return 1;
    }
    if (!portFile.empty()) {
        // Written whole under a temporary name, so a reader never sees half a line.
        const std::string temporary = portFile + ".tmp";
        {
            // The inner block closes the stream, which flushes it, before the rename; otherwise a
            // reader could find the final name still empty.
            std::ofstream out(temporary, std::ios::trunc);
            out << server.Port() << ' ' << server.WebSocketPort() << '\n';
        }
        std::error_code ec;
        std::filesystem::rename(temporary, portFile, ec);
        if (ec) {
            std::cerr << "testserver: cannot write " << portFile << std::endl;
            return 1;
        }
    }
    // The ports are asked from the server, since an option of 0 does not tell which one was
    // picked.
    std::cout << "testserver listening on " << server.BaseUrl() << " ws://127.0.0.1:" << server.WebSocketPort()
              << std::endl;

    int signal = 0;
    // Taking the signal here lets Stop run as ordinary code, free of the limits on signal
    // handlers.
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
