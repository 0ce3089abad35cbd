// The stand-in reads its world on every rule: each read fills the time
// placeholders for its own moment and sees the world files as they are now,
// however often the same files were read before.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "tools/testserver/lib/WorldFarm.h"

namespace {

void WriteWorldFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Fills "${NOW_S}" the way the server's clock does, as a whole string token.
std::function<std::string(std::string)> At(long long seconds) {
    return [seconds](std::string text) {
        const std::string token = "\"${NOW_S}\"";
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
            text.replace(at, token.size(), std::to_string(seconds));
        }
        return text;
    };
}

TEST(WorldFarmRead, EachReadFillsItsOwnTimeAndSeesTheFileAsItIsNow) {
    testsupport::TempFolder world("world-farm-read");
    const auto data = world.Path() / "flags/data.json";
    WriteWorldFile(data, R"({"profile": {"since": "${NOW_S}", "list": [1, "${NOW_S}"], "name": "a${NOW_S}"}})");

    for (const long long now : {100LL, 200LL, 100LL}) {
        const testserver::WorldFarm farm = testserver::WorldFarm::Read(world.Path(), At(now));
        EXPECT_EQ(farm.profile["since"], now);
        EXPECT_EQ(farm.profile["list"][1], now);
        // Only a whole string is a placeholder.
        EXPECT_EQ(farm.profile["name"], "a${NOW_S}");
    }

    WriteWorldFile(data, R"({"profile": {"since": "${NOW_S}", "level": 7}})");
    const testserver::WorldFarm rewritten = testserver::WorldFarm::Read(world.Path(), At(300));
    EXPECT_EQ(rewritten.profile, (nlohmann::json{{"since", 300}, {"level", 7}}));

    // Without a substitution the placeholders stay as written.
    EXPECT_EQ(testserver::WorldFarm::Read(world.Path(), nullptr).profile["since"], "${NOW_S}");
}

TEST(WorldFarmRead, APlaceholderTheTreeCannotHoldReadsAsTheFilledText) {
    testsupport::TempFolder world("world-farm-read");
    const auto data = world.Path() / "flags/data.json";
    // A filled key is a number, which leaves the file unreadable: it reads
    // as empty, the same each time.
    WriteWorldFile(data, R"({"profile": {"${NOW_S}": 1}})");
    for (int read = 0; read < 2; ++read) {
        EXPECT_TRUE(testserver::WorldFarm::Read(world.Path(), At(100)).profile.empty());
    }
    // An unreadable file reads as empty too.
    WriteWorldFile(data, R"({"profile": )");
    EXPECT_TRUE(testserver::WorldFarm::Read(world.Path(), At(100)).profile.empty());
}

}  // namespace
