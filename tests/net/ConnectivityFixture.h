#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PassiveMainManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpProbe.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tools/testserver/lib/TestServer.h"

// A loopback TCP port owned by the test: listening (an open port), closed
// (nobody listens) or with a full accept queue (connects hang until their
// time-out).
class LoopbackPort {
public:
    enum class Mode { Open, Closed, Full };

    explicit LoopbackPort(Mode mode) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
              ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
              ::listen(fd_, mode == Mode::Full ? 0 : 16) == 0;
        port_ = ntohs(address.sin_port);
        if (mode == Mode::Closed) {
            CloseFd(fd_);
        }
        if (mode == Mode::Full) {
            for (int i = 0; i < 3; ++i) {
                const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
                ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
                fillers_.push_back(filler);
            }
        }
    }
    ~LoopbackPort() {
        for (int& filler : fillers_) {
            CloseFd(filler);
        }
        CloseFd(fd_);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    bool Ok() const { return ok_; }
    int Port() const { return port_; }
    // "127.0.0.1:<port>", the form a resolver entry takes with its own port.
    std::string Entry() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    static void CloseFd(int& fd) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    int fd_ = -1;
    int port_ = 0;
    bool ok_ = false;
    std::vector<int> fillers_;
};

// A farm scene (MainManager, the window registry with its built interface,
// the no-internet and maintenance windows among it) on the frame harness,
// every class of the server link reset, and the stand-in game server on
// loopback.
class ConnectivityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        // Well past the start, so no throttle or interval counts from zero.
        harness.AdvanceRealtime(1000.0);
        ASSERT_TRUE(server.Start());
        WWWRequestManager::SetUrlDomain(server.BaseUrl() + "/");
        WWWRequestManager::SetMyUID("100001");
        CheckMaintenanceManager::serverList = {server.BaseUrl() + "/maintenance.txt"};
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::SetIsOnMainScene(true);
        main = engine::GameObject::Create("Main")->AddComponent<testsupport::PassiveMainManager>();
        // The farm scene's own interface: both windows as the scene builds
        // them, with their texts, try-again buttons, backgrounds and bodies.
        ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        noInternet = ui->noInternetUI.Get();
        maintenance = ui->maintenanceUI.Get();
        ASSERT_NE(noInternet, nullptr);
        ASSERT_NE(maintenance, nullptr);
        ASSERT_FALSE(noInternet->isActive());
        ASSERT_FALSE(maintenance->isActive());
    }

    void TearDown() override {
        // Every probe worker hands back its result in bounded time.
        EXPECT_TRUE(RunUntil([] { return engine::TcpProbe::RunningWorkers() == 0; }));
        server.Stop();
        ResetAll();
        engine::Log::SetSink({});
    }

    void ResetAll() {
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        engine::DeviceInfo::ResetStaticParams();
    }

    // Steps frames until the condition holds. Real network I/O runs beside
    // the frames, so each frame also gives it a moment; the whole wait is
    // bounded by the wall clock.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool RunCheckToEnd() {
        return RunUntil([] { return !CheckInternetManager::isWaitPingConnection; });
    }

    // Resolvers and probe limit through the game settings' own keys.
    static void ApplyNoInternet(const std::vector<std::string>& resolvers, double timeout) {
        engine::JSONNode section = engine::JSONNode::Object();
        section["no_internet"]["ping_timeout"] = timeout;
        engine::JSONNode list = engine::JSONNode::Array();
        for (const auto& entry : resolvers) {
            list.Add(entry);
        }
        section["no_internet"]["ip_list"] = list;
        CheckInternetManager::InitParams(section);
    }

    bool LogContains(const std::string& part) const {
        for (const auto& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testsupport::FrameHarness harness;
    testserver::TestServer server;
    MainManager* main = nullptr;
    UIManager* ui = nullptr;
    NoInternetUIBehaviour* noInternet = nullptr;
    MaintenanceUIBehaviour* maintenance = nullptr;
    std::vector<std::string> logLines;
};
