#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/net/local/FarmAgreement.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

// The client's request side against the stand-in's default world, both
// clocks at one known second, the local copy filled from the server's state,
// the catalogue and the order board, and the agreement harness ready to run rows.
class FarmAgreementFixture : public ::testing::Test {
protected:
    static constexpr long long kNow = 1'700'000'000;
    static constexpr const char* kUid = "100001";

    void SetUp() override {
        ClientReset::ResetAll();
        engine::DeviceInfo::ResetStaticParams();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::MainThread::BindToCurrentThread();
        settingsFile = std::filesystem::temp_directory_path() /
                       ("agreement_settings_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".json");
        std::filesystem::remove(settingsFile);
        engine::StoredSettings::Open(settingsFile);
        // Frames are stepped far faster than a loaded machine's stand-in
        // answers a burst: with the usual wait a slow answer would be given
        // up for lost, its request resent and reported as already executed,
        // and that answer's wallet never heard. A lost answer is scripted
        // here as a dropped connection, never left to the clock.
        WWWRequestManager::responseMaxWaitTime = 3600.0f;
        ASSERT_TRUE(server.Start());
        server.SetTime(kNow);
        server.SetRememberRequestIds(true);
        WWWRequestManager::SetUrlDomain(server.BaseUrl());
        WWWRequestManager::SetMyUID(kUid);
        WWWRequestManager::SetMyUHash("5f2b9c0e7a41d3c86b10");
        WWWRequestManager::platform = "android";
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(kNow * 1000) + "}"));
        // The next product an animal's collection draws.
        MainManager::SetRandomSource([](int min, int max) { return std::clamp(1, min, max); });
        // The scripts' experience stays below the level's cap: the stand-in
        // keeps the world's level.
        server.SetPlayerItem(kUid, "exp", 0);
        agreement = std::make_unique<farmagreement::FarmAgreement>(
            server, kUid, [this](const std::function<bool()>& done) { return Pump(done); });
        ASSERT_TRUE(agreement->LoadCatalogue());
        ASSERT_TRUE(agreement->Synchronise());
        ASSERT_TRUE(agreement->LoadOrders());
        initialKeys = server.PlayerFarm(kUid).placed;
    }

    void TearDown() override {
        agreement.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        std::filesystem::remove(settingsFile);
        engine::Log::ResetStaticParams();
    }

    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            harness.Step();
            engine::HttpClient::Wait(2);
        }
        return true;
    }

    // The plots placed since the start, in the server's order.
    std::vector<std::string> NewPlots() const {
        std::vector<std::string> plots;
        for (const std::string& key : server.PlayerFarm(kUid).placed) {
            if (std::find(initialKeys.begin(), initialKeys.end(), key) == initialKeys.end() &&
                server.PlayerMapItem(kUid, key).find("\"agro_plot\"") != std::string::npos) {
                plots.push_back(key);
            }
        }
        return plots;
    }

    static std::string Joined(const std::vector<std::string>& keys) {
        std::string joined;
        for (const std::string& key : keys) {
            joined += (joined.empty() ? "" : ",") + key;
        }
        return joined;
    }

    // Plots bought and sown for real (those answers are another handler's),
    // then the copy re-read from the server as a re-synchronisation reads it.
    void BuyAndSow(farmagreement::FarmAgreement& a, int plots, const std::string& seed) {
        std::string coords;
        for (int i = 0; i < plots; ++i) {
            coords += (i == 0 ? "" : ",") + std::to_string(30 + 2 * i) + ":40";
        }
        const std::vector<std::string> before = NewPlots();
        ASSERT_TRUE(a.SendReal({"uid", kUid, "url_path", "Shop/buy_plots", "coords", coords, "temp_id",
                                std::to_string(++purchases)}));
        std::vector<std::string> bought;
        for (const std::string& key : NewPlots()) {
            if (std::find(before.begin(), before.end(), key) == before.end()) {
                bought.push_back(key);
            }
        }
        ASSERT_EQ(bought.size(), static_cast<std::size_t>(plots));
        Sow(a, bought, seed);
    }

    void Sow(farmagreement::FarmAgreement& a, const std::vector<std::string>& keys, const std::string& seed) {
        ASSERT_TRUE(a.SendReal({"uid", kUid, "url_path", "Shop/buy_seeds", "sname", seed, "plot_ids", Joined(keys)}));
        ASSERT_TRUE(a.Synchronise());
    }

    testsupport::FrameHarness harness;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<farmagreement::FarmAgreement> agreement;
    std::vector<std::string> initialKeys;
    std::filesystem::path settingsFile;
    int purchases = 0;
    static inline int counter = 0;
};
