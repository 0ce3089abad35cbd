// The cold start under faults between the client and the stand-in server:
// each row puts one fault at one place of the loading chain. A fault that
// clears must end in a built farm with nothing executed twice and nothing
// lost; a fault that never clears must end in the named error outcome.
#include "app/lib/ClientApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/net/CheckInternetManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/ClientRunFixture.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using AppTestShared::World;

// The world's game settings with short waits, so a fault costs seconds.
std::string QuickSettings() {
    std::ifstream in(World() / "endpoints/game_settings.php");
    nlohmann::json settings = nlohmann::json::parse(in);
    auto& manager = settings["new_request_manager"];
    manager["response_max_wait_time"] = 2;
    manager["repeat_request_send_interval"] = 0.6;
    manager["ping_game_server_interval"] = 1;
    manager["no_internet"]["check_internet_min_interval"] = 1;
    manager["no_internet"]["window_check_internet_interval"] = 1;
    manager["no_internet"]["ping_timeout"] = 0.5;
    return settings.dump();
}

enum class Fault { KilledAndRestarted, DelayPastTimeout, Http500, Dropped, CutBody, TooDeep, WrongTypes, BadChecksum, EmptyBody };

struct Place {
    const char* name;
    const char* route;    // the stand-in's route of the request
    const char* waited;   // how the client names it when it gives up
};

const Place kPlayerId{"PlayerId", "/uid.php", "download uid.php"};
const Place kCheck{"Check", "flag:start", "request start"};
const Place kSettings{"Settings", "/game_settings.php", "download game_settings.php"};
const Place kPlayerData{"PlayerData", "flag:data", "request data"};
const Place kTasks{"Tasks", "Tasks/get_data", "command Tasks/get_data"};
const Place kCatalogue{"Catalogue", "Shop/get", "command Shop/get"};
const Place kStartBundle{"StartBundle", "/file_assets/test/platforms/Android/1/assetsbundlefarm_start",
                         "bundle assetsbundlefarm_start"};
const Place kMainBundle{"MainBundle", "/file_assets/test/platforms/Android/1/assetsbundlefarm_objects",
                        "bundle assetsbundlefarm_objects"};

struct FaultCase {
    Fault fault;
    Place place;
    bool clears;             // the fault clears after two tries
    bool returning = false;  // the player finished the main tutorial: the farm waits for the main bundles
};

std::string FaultName(Fault fault) {
    switch (fault) {
        case Fault::KilledAndRestarted: return "KilledAndRestarted";
        case Fault::DelayPastTimeout: return "DelayPastTimeout";
        case Fault::Http500: return "Http500";
        case Fault::Dropped: return "Dropped";
        case Fault::CutBody: return "CutBody";
        case Fault::TooDeep: return "TooDeep";
        case Fault::WrongTypes: return "WrongTypes";
        case Fault::BadChecksum: return "BadChecksum";
        case Fault::EmptyBody: return "EmptyBody";
    }
    return "?";
}

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << FaultName(c.fault) << " at " << c.place.name << (c.clears ? ", clears" : ", stays")
         << (c.returning ? ", returning player" : "");
}

std::string CaseName(const testing::TestParamInfo<FaultCase>& info) {
    return FaultName(info.param.fault) + "At" + info.param.place.name + (info.param.clears ? "Clears" : "Stays") +
           (info.param.returning ? "Returning" : "");
}

testserver::Behaviour BehaviourOf(const FaultCase& c) {
    testserver::Behaviour b;
    switch (c.fault) {
        case Fault::KilledAndRestarted: b.drop = true; break;
        case Fault::DelayPastTimeout: b.delayMs = 2600; break;
        case Fault::Http500: b.status = 500; break;
        case Fault::Dropped: b.drop = true; break;
        case Fault::CutBody: b.malformed = true; break;
        case Fault::TooDeep: b.tooDeep = true; break;
        case Fault::WrongTypes: b.wrongTypes = true; break;
        case Fault::BadChecksum: b.corrupt = true; break;
        case Fault::EmptyBody: b.body = std::string(); break;
    }
    if (c.clears && c.fault == Fault::EmptyBody) {
        b.times = 2;  // an answer of its own, not a fault the stand-in counts
        return b;
    }
    if (c.clears) {
        b.failuresBeforeSuccess = 2;
        if (c.fault == Fault::DelayPastTimeout) b.times = 2;  // a delay is no failure of its own
        if (c.fault == Fault::KilledAndRestarted) b.times = 1;
    }
    return b;
}

using AppTestShared::ReturningPlayerData;

// Requests of the chain that change the player's state on the server.
const std::vector<std::string> kChainCommands = {"flag:start",     "flag:data",     "Shop/get",
                                                 "Tasks/get_data", "Sklad/get_sklad", "Chef/get"};

class ColdStartFaults : public testsupport::ClientRunFixture<testing::TestWithParam<FaultCase>> {
protected:
    // Paced like a device, so the time-outs count frames of real time.
    ColdStartFaults() : ClientRunFixture("cold-start-faults", 200) {}
};

TEST_P(ColdStartFaults, RecoversOrNamesWhatItWaitedFor) {
    const FaultCase& c = GetParam();
    testserver::TestServer server(World());
    server.SetRememberRequestIds(true);
    server.SetAnswer("/game_settings.php", QuickSettings());
    server.SetAnswer("flag:data", c.returning ? ReturningPlayerData() : testsupport::PlayerDataStillInTheFirstRun());
    ASSERT_TRUE(server.Start());
    server.Script(c.place.route, BehaviourOf(c));

    // The server dies as the request arrives and comes back a little later
    // (or, for a fault that stays, never).
    std::atomic<bool> done{false};
    std::atomic<bool> restartFailed{false};
    std::thread killer;
    if (c.fault == Fault::KilledAndRestarted) {
        killer = std::thread([&] {
            while (!done && server.RequestsTo(c.place.route).empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (done) return;
            server.Stop();
            if (!c.clears) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            if (!server.Restart()) restartFailed = true;
        });
    }

    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.maxFrames = 100000;
    // Before the settings arrive the probe re-checks at its built-in ten
    // seconds; after them at the short interval above. A loaded machine (the
    // sanitizer build beside the other tests) can miss a re-check or two, and
    // a bundle retried behind the no-connection window waits for one.
    const bool beforeSettings = c.place.route == kPlayerId.route || c.place.route == kCheck.route ||
                                c.place.route == kSettings.route;
    options.stallSeconds = c.fault != Fault::KilledAndRestarted ? 6 : beforeSettings ? 55 : 20;
    if (const char* level = std::getenv("FARM_FAULTS_LOG"); level && *level) {
        options.logLevel = engine::LogLevel::Debug;
    }
    ClientApp app(options);
    std::ostringstream out;
    const int exit = app.Run(out);
    done = true;
    if (killer.joinable()) killer.join();
    EXPECT_FALSE(restartFailed) << "the stand-in could not listen on its port again";
    if (std::getenv("FARM_FAULTS_LOG")) {
        for (const auto& r : server.Requests()) {
            std::cerr << "stand-in got " << r.path << " " << r.command << r.flag;
            for (const auto& m : r.batchMembers) std::cerr << " [" << m.command << m.flag << "]";
            std::cerr << "\n";
        }
    }

    // Wrong types at a step that accepts any answer are no fault the client
    // can retry: the run must still end, and say how.
    const bool answerAccepted = c.fault == Fault::WrongTypes && c.place.route != kSettings.route;
    // A first-run farm is built on the start bundles; the main ones load
    // behind it and keep being asked for. A returning player's farm waits
    // for them.
    const bool loadsBehindFarm = c.place.route == kMainBundle.route && !c.returning;
    if (answerAccepted) {
        EXPECT_NE(out.str().find("cold start"), std::string::npos) << out.str();
        EXPECT_EQ(exit == 0, out.str().find("farm initialised") != std::string::npos) << out.str();
    } else if (c.clears || loadsBehindFarm) {
        EXPECT_EQ(exit, 0) << out.str();
        EXPECT_NE(out.str().find("farm initialised"), std::string::npos) << out.str();
        // A returning player's farm opens past the terms window.
        EXPECT_EQ(c.returning, out.str().find("first run") == std::string::npos) << out.str();
        const auto executed = server.Executed();
        std::set<std::string> ids;
        for (const auto& request : executed) {
            const auto id = request.Param("request_id");
            // check_repeat=0 marks a read the server need not guard.
            if (!id || request.Param("check_repeat") == std::optional<std::string>("0")) continue;
            EXPECT_TRUE(ids.insert(*id).second) << "executed twice: " << request.command << request.flag;
        }
        for (const std::string& command : kChainCommands) {
            const bool seen = std::any_of(executed.begin(), executed.end(), [&](const auto& r) {
                return r.command == command || "flag:" + r.flag == command;
            });
            EXPECT_TRUE(seen) << command << " was lost\n" << out.str();
        }
    } else {
        EXPECT_EQ(exit, ClientApp::kExitUnfinished) << out.str();
        EXPECT_NE(out.str().find("cold start failed"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(std::string("waited for ") + c.place.waited), std::string::npos) << out.str();
        // A request of the chain the server keeps answering unusably is
        // asked the first time and once per allowed retry (before the game
        // settings are in, the built-in two; the settings themselves too);
        // then the error window asks the player to restart instead of the
        // start resending in silence.
        const bool game = c.place.route == kPlayerId.route || c.place.route == kCheck.route ||
                          c.place.route == kSettings.route || c.place.route == kPlayerData.route ||
                          c.place.route == kTasks.route || c.place.route == kCatalogue.route;
        // A connection the reachable server closes counts as such an answer.
        const bool answered = c.fault == Fault::Http500 || c.fault == Fault::CutBody || c.fault == Fault::TooDeep ||
                              c.fault == Fault::EmptyBody || c.fault == Fault::Dropped;
        EXPECT_EQ(game && answered, out.str().find("the error window asks for a restart") != std::string::npos)
            << out.str();
        if (game && answered) {
            int asked = 0;
            for (const auto& r : server.Requests()) {
                const auto matches = [&](const testserver::RecordedRequest& q) {
                    return q.command == c.place.route || "flag:" + q.flag == c.place.route ||
                           q.path == c.place.route;
                };
                asked += matches(r) ? 1 : 0;
                for (const auto& m : r.batchMembers) asked += matches(m) ? 1 : 0;
            }
            // One dropped connection is met as a lost one, not counted.
            EXPECT_EQ(asked, c.fault == Fault::Dropped ? 4 : 3) << "the default world allows two retries";
        }
    }
}

const FaultCase kCases[] = {
    // Faults that clear after a try or two, at every place of the chain.
    {Fault::KilledAndRestarted, kCheck, true},
    {Fault::KilledAndRestarted, kSettings, true},
    {Fault::KilledAndRestarted, kPlayerData, true},
    {Fault::KilledAndRestarted, kStartBundle, true},
    {Fault::DelayPastTimeout, kPlayerData, true},
    {Fault::DelayPastTimeout, kTasks, true},
    {Fault::DelayPastTimeout, kCatalogue, true},
    {Fault::Http500, kPlayerId, true},
    {Fault::Http500, kCheck, true},
    {Fault::Http500, kSettings, true},
    {Fault::Http500, kPlayerData, true},
    {Fault::Http500, kTasks, true},
    {Fault::Http500, kMainBundle, true},
    {Fault::Dropped, kPlayerId, true},
    {Fault::Dropped, kSettings, true},
    {Fault::Dropped, kCatalogue, true},
    {Fault::Dropped, kStartBundle, true},
    {Fault::CutBody, kCheck, true},
    {Fault::CutBody, kSettings, true},
    {Fault::CutBody, kPlayerData, true},
    {Fault::CutBody, kTasks, true},
    {Fault::TooDeep, kSettings, true},
    {Fault::TooDeep, kPlayerData, true},
    {Fault::TooDeep, kCatalogue, true},
    {Fault::WrongTypes, kSettings, true},
    {Fault::WrongTypes, kPlayerData, true},
    {Fault::BadChecksum, kStartBundle, true},
    {Fault::BadChecksum, kMainBundle, true},
    // An empty player id answer is asked again until one arrives.
    {Fault::EmptyBody, kPlayerId, true},
    // Faults that never clear end in the error outcome, naming the request.
    {Fault::KilledAndRestarted, kTasks, false},
    {Fault::Http500, kSettings, false},
    {Fault::Http500, kCatalogue, false},
    {Fault::Dropped, kCheck, false},
    {Fault::CutBody, kPlayerData, false},
    {Fault::TooDeep, kTasks, false},
    {Fault::WrongTypes, kSettings, false},
    {Fault::BadChecksum, kStartBundle, false},
    {Fault::Http500, kMainBundle, false},
    {Fault::EmptyBody, kPlayerId, false},
    {Fault::Http500, kPlayerId, false},
    {Fault::CutBody, kCheck, false},
    {Fault::Http500, kTasks, false},
    // A returning player's farm is built on the main bundles: one that
    // arrives late opens the farm, one that never arrives ends the start.
    {Fault::Http500, kMainBundle, true, true},
    {Fault::BadChecksum, kMainBundle, true, true},
    {Fault::Http500, kMainBundle, false, true},
    {Fault::Dropped, kMainBundle, false, true},
    {Fault::BadChecksum, kMainBundle, false, true},
};

INSTANTIATE_TEST_SUITE_P(Table, ColdStartFaults, testing::ValuesIn(kCases), CaseName);

// The default world names a probe address that answers on this machine: the
// stand-in itself. The run ends online with the resend queue empty.
TEST_F(ColdStartFaults, DefaultWorldProbeIsAnsweredOnLoopback) {
    testserver::TestServer server(World());
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.maxFrames = 100000;
    options.stallSeconds = 6;
    ClientApp app(options);
    std::ostringstream out;
    ASSERT_EQ(app.Run(out), 0) << out.str();
    ASSERT_EQ(CheckInternetManager::ipList.size(), 1u);
    EXPECT_EQ(CheckInternetManager::ipList[0], "127.0.0.1:" + std::to_string(server.Port()));
    // Nothing failed, so nothing asked the probe; ask it now, as a failure would.
    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (CheckInternetManager::isWaitPingConnection && std::chrono::steady_clock::now() < deadline) {
        engine::Application::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(CheckInternetManager::isWaitPingConnection);
    EXPECT_TRUE(CheckInternetManager::hasInternet);
    ASSERT_EQ(CheckInternetManager::pingedList.size(), 1u);
    EXPECT_TRUE(CheckInternetManager::pingedList[0]);
}

}  // namespace
