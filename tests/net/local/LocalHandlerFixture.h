/*
 * Puts the static local server state into a known condition before each test and clears it again
 * afterwards. The fixture resets the client, installs a manual clock, syncs the server time to
 * kNow, and only then builds the local copy and merges the catalogue into it. Tests change that
 * shared state through the handlers and read it back through the helpers. Because the state is
 * static, tests using it cannot run side by side in one process.
 */
#pragma once

// The local copy as the handlers see it after the catalogue answer of a
// fixture was merged, on a clock a test moves by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TimeSource.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/net/local/LocalQuests.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/ManualTimeSource.h"
#include "tests/support/TestEnv.h"

namespace localtest {

// Server seconds at the start of every test.
inline constexpr int kNow = 1700000000;

inline engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

// The path starts at the source folder, so the working directory of the test run does not matter.
inline engine::JSONNode Fixture(const std::string& name) {
    std::ifstream in(testsupport::SourceDir() / "tests/net/local/fixtures" / name);
    std::stringstream text;
    text << in.rdbuf();
    return engine::JSONNode::Parse(text.str());
}

inline std::vector<std::string> Keys(const engine::JSONNode& node) { return node.Keys(); }

// "target/action/count" of every event the handlers raised, in order.
inline std::vector<std::string> Events() {
    // A planting of one wheat reads "agro_wheat/plant/1".
    std::vector<std::string> events;
    for (const LocalQuestEvent& e : LocalQuests::events) {
        events.push_back(e.attached_to + "/" + e.attach_event + "/" + std::to_string(e.count));
    }
    return events;
}

class LocalHandlerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // Installed before the sync, so that the server time is set on the manual clock.
        engine::TimeSource::Install(clock);
        // Appending "000" to the seconds gives the milliseconds the sync expects.
        TimeManager::SyncServerTime(Json(R"({"start_ms": )" + std::to_string(kNow) + "000}"));
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        LocalServer::init();
        LocalServer::player->dataUpdate(Fixture("shop_catalogue.json"));
        // Set after the merge, so that the catalogue answer cannot overwrite the balances tests
        // count from.
        LocalServer::player->coins = 1000;
        LocalServer::player->ruby = 50;
        LocalServer::player->level = 2;
        LocalServer::player->exp = 0;
        LocalServer::player->exp_max = 1000;
    }
    void TearDown() override {
        ClientReset::ResetAll();
        // The sink captures this fixture and must be gone before `log` is destroyed.
        engine::Log::ResetStaticParams();
        engine::TimeSource::Install(nullptr);
    }

    void Advance(double seconds) { clock->Advance(seconds); }
    // A missing item fails the test but still returns a blank one under the same id, so the caller
    // can go on reading fields.
    static LocalPlayerMapItem Held(const std::string& id) {
        const auto item = LocalServer::map->Item(id);
        EXPECT_TRUE(item) << id;
        return item.value_or(LocalPlayerMapItem(id, "", "", 0, 0, ""));
    }
    // Matches any part of a line, so tests need not repeat the full wording.
    bool Logged(const std::string& text) const {
        for (const std::string& line : log) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<testsupport::ManualTimeSource> clock = std::make_shared<testsupport::ManualTimeSource>();
    std::vector<std::string> log;
};

}  // namespace localtest
