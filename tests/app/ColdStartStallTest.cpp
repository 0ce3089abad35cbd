// A cold start that stops moving: the watchdog ends the run and names what
// the start really waits for at that moment, not a request long answered.
#include "app/lib/ClientApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/ClientRunFixture.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using AppTestShared::World;

// The world's settings with the error window's retries far apart, so a
// refusal waits in the window longer than the watchdog's short bound.
std::string SlowRetrySettings() {
    std::ifstream in(World() / "endpoints/game_settings.php");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["settings"]["connection_retry_interval"] = 60.0;
    return settings.dump();
}

struct Stall {
    const char* name;
    const char* route;
    testserver::Behaviour fault;
    const char* named;  // how the run names what it waited for
};

void PrintTo(const Stall& s, std::ostream* out) { *out << s.name; }

class ColdStartStall : public testsupport::ClientRunFixture<testing::TestWithParam<Stall>> {
protected:
    ColdStartStall() : ClientRunFixture("cold-start-stall", 200) {}
};

TEST_P(ColdStartStall, NamesWhatIsAwaited) {
    const Stall& s = GetParam();
    testserver::TestServer server(World());
    server.SetAnswer("/game_settings.php", SlowRetrySettings());
    ASSERT_TRUE(server.Start());
    server.Script(s.route, s.fault);

    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.maxFrames = 100000;
    options.stallSeconds = 3;
    ClientApp app(options);
    std::ostringstream out;
    const int exit = app.Run(out);
    server.Release(s.route, 100);

    EXPECT_EQ(exit, ClientApp::kExitUnfinished) << out.str();
    EXPECT_NE(out.str().find("no progress for"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(std::string("waited for ") + s.named), std::string::npos) << out.str();
}

const Stall kStalls[] = {
    // An answer the stand-in keeps back: the request in flight.
    {"HeldCatalogue", "Shop/get", {.hold = true}, "command Shop/get"},
    {"HeldStartBundle", "/file_assets/test/platforms/Android/1/assetsbundlefarm_start", {.hold = true},
     "bundle assetsbundlefarm_start"},
    // A refusal the error window will ask again after its interval.
    {"RefusedQuests", "Tasks/get_data", {.refused = true},
     "command Tasks/get_data (refused; the error window asks again)"},
};

INSTANTIATE_TEST_SUITE_P(Table, ColdStartStall, testing::ValuesIn(kStalls),
                         [](const testing::TestParamInfo<Stall>& info) { return std::string(info.param.name); });

}  // namespace
