#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/JSONNode.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ClientReset.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tools/testserver/lib/FormCodec.h"
#include "tools/testserver/lib/TestServer.h"

using Pair = std::pair<std::string, std::string>;
using Pairs = std::vector<Pair>;

// Every class the facade touches reset, the stand-in server on a free
// loopback port, the request manager pointed at it with a known player, the
// stored settings in a file of the test's own, and the server clock at a
// known time. Frames are driven by the harness; network waits are bounded.
class FacadeFixture : public ::testing::Test {
protected:
    static constexpr double kNow = 1'700'000'000.0;
    static constexpr const char* kUid = "100001";
    static constexpr const char* kUHash = "5f2b9c0e7a41d3c86b10";

    void SetUp() override {
        ResetAll();
        engine::MainThread::BindToCurrentThread();
        settingsFile = std::filesystem::temp_directory_path() /
                       ("facade_settings_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".json");
        std::filesystem::remove(settingsFile);
        engine::StoredSettings::Open(settingsFile);
        ASSERT_TRUE(server.Start());
        WWWRequestManager::SetUrlDomain(server.BaseUrl());
        WWWRequestManager::SetMyUID(kUid);
        WWWRequestManager::SetMyUHash(kUHash);
        WWWRequestManager::platform = "android";
        SetServerTime(kNow);
    }

    void TearDown() override {
        ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        std::filesystem::remove(settingsFile);
    }

    static void ResetAll() {
        ClientReset::ResetAll();
        engine::DeviceInfo::ResetStaticParams();
        engine::Log::SetSink({});
    }

    static void SetServerTime(double seconds) {
        TimeManager::SyncServerTime(
            engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(seconds * 1000.0) + "}"));
    }

    // Runs frames (and lets transfers progress) until the condition holds;
    // false when five seconds of wall time pass first.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            harness.Step();
            engine::HttpClient::Wait(5);
        }
        return true;
    }

    // The farm's root without its start-up: the component is disabled, so the
    // frames the tests run never start the loading chain.
    static MainManager* QuietFarmRoot() {
        auto* main = engine::GameObject::Create("Main")->AddComponent<MainManager>();
        main->SetEnabled(false);
        return main;
    }

    static bool NothingInFlight() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

    // Requests received for a route: a command, "flag:<name>" or an endpoint path.
    std::vector<testserver::RecordedRequest> ReceivedFor(const std::string& route) const {
        std::vector<testserver::RecordedRequest> found;
        for (const auto& request : server.Requests()) {
            if (request.command == route || request.path == route ||
                (!request.flag.empty() && "flag:" + request.flag == route)) {
                found.push_back(request);
            }
        }
        return found;
    }

    // The builder's pairs of a signed query: everything before "request_id".
    static Pairs BuilderPairs(const testserver::RecordedRequest& request) {
        Pairs pairs;
        for (auto& pair : testserver::FormCodec::Parse(request.query)) {
            if (pair.first == WWWRequestManager::REQUEST_ID) {
                break;
            }
            pairs.push_back(std::move(pair));
        }
        return pairs;
    }

    static Pairs FormPairs(const testserver::RecordedRequest& request) {
        Pairs pairs;
        for (auto& pair : testserver::FormCodec::Parse(request.body)) {
            pairs.push_back(std::move(pair));
        }
        return pairs;
    }

    static engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

    testsupport::FrameHarness harness;
    testserver::TestServer server;
    std::filesystem::path settingsFile;
    static inline int counter = 0;
};

// What more than one of the facade's request tables writes its rows with.
// The folder's tests are compiled together in batches, so each is kept once
// here rather than in every test's anonymous namespace.
namespace FacadeTables {

// The fixture's player, as a row's pairs name it.
inline const std::string kUid = "100001";

inline MainManager::Item MakeItem(const std::string& id, int count) {
    return MainManager::Item(id, count);
}

// The pairs as expected, in order; "*" stands for any value.
inline void ExpectPairs(const Pairs& actual, const Pairs& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what << ": " << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << what << " pair " << i;
        if (expected[i].second != "*") {
            EXPECT_EQ(actual[i].second, expected[i].second)
                << what << " pair " << i << " (" << expected[i].first << ")";
        }
    }
}

}  // namespace FacadeTables
