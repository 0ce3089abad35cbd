// Map items whose coordinates the server sends as something other than a
// place: the farm opens without them, each skipped with
// one warning, and everything else of the map stands.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

struct Coordinates {
    const char* name;
    nlohmann::json x;
    nlohmann::json y;
    bool placed;
};

// Warnings that name the item.
std::vector<std::string> WarningsAbout(const std::vector<std::string>& lines, const std::string& key) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find("map item " + key) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

class HostileCoordinates : public testsupport::OpenFarmFixture, public testing::WithParamInterface<Coordinates> {
protected:
    HostileCoordinates() : OpenFarmFixture("hostile-coordinates") {}
};

TEST_P(HostileCoordinates, ItemIsPlacedOnlyAtReadableCoordinates) {
    const Coordinates& c = GetParam();
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/flags/data.json");
    nlohmann::json data = nlohmann::json::parse(in);
    // One of the world's two flowerbeds gets the coordinates under test.
    data["map"]["main"]["m1018"]["x"] = c.x;
    data["map"]["main"]["m1018"]["y"] = c.y;
    server.SetAnswer("flag:data", data.dump());
    OpenTheFarm();
    ASSERT_FALSE(HasFatalFailure());

    const auto flowerbeds = MapObjectsManager::Singleton()->GetMapObjects("decoration_flowerbed");
    EXPECT_EQ(flowerbeds.size(), c.placed ? 2u : 1u);
    // The rest of the map stands: the other decorations are there.
    EXPECT_FALSE(MapObjectsManager::Singleton()->GetMapObjects("decoration_bench").empty());
}

const Coordinates kCases[] = {
    {"Null", nullptr, nullptr, false},
    {"List", nlohmann::json::array({5, 13}), 13, false},
    {"Object", nlohmann::json::object({{"x", 5}}), 13, false},
    {"Word", "far", 13, false},
    {"TruthValue", true, 13, false},
    {"NumberAsText", "5", "13", true},
    {"OnTheLand", 5, 13, true},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileCoordinates, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Coordinates>& info) { return std::string(info.param.name); });

// Each skipped item says so once, naming itself.
TEST_F(HostileCoordinates, SkippedItemIsLoggedOnce) {
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/flags/data.json");
    nlohmann::json data = nlohmann::json::parse(in);
    data["map"]["main"]["m1018"]["x"] = nullptr;
    data["map"]["main"]["m1030"]["y"] = nlohmann::json::array();
    server.SetAnswer("flag:data", data.dump());
    std::vector<std::string> lines;
    harness = std::make_unique<testsupport::FrameHarness>();
    engine::Paths::SetDataFolder(folder.Path());
    engine::StoredSettings::Open(folder.Path() / "settings.json");
    ClientReset::ResetAll();
    MainManager::engineLogLevel = engine::LogLevel::Warning;
    engine::Log::SetSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
    EXPECT_EQ(WarningsAbout(lines, "m1018").size(), 1u) << lines.size() << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(WarningsAbout(lines, "m1030").size(), 1u);
    EXPECT_TRUE(WarningsAbout(lines, "m1012").empty());
}

}  // namespace
