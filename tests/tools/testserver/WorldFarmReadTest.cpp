// The stand-in reads its world on every rule: each read fills the time
// placeholders for its own moment and sees the world files as they are now,
// however often the same files were read before.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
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

// Every rule reads the rules: reads at the same time share one document,
// and a new second or a rewritten file gives a new one.
TEST(WorldFarmRead, TheRulesAreSharedWhileTheyReadTheSame) {
    testsupport::TempFolder world("world-farm-read");
    const auto rules = world.Path() / "rules.json";
    WriteWorldFile(rules, R"({"mine": {"since": "${NOW_S}"}, "name": "a"})");
    const testserver::WorldFarm first = testserver::WorldFarm::Read(world.Path(), At(100));
    const testserver::WorldFarm again = testserver::WorldFarm::Read(world.Path(), At(100));
    EXPECT_EQ(&first.rules, &again.rules);
    EXPECT_EQ(first.rules["mine"]["since"], 100);

    const testserver::WorldFarm later = testserver::WorldFarm::Read(world.Path(), At(101));
    EXPECT_EQ(later.rules["mine"]["since"], 101);
    EXPECT_EQ(first.rules["mine"]["since"], 100) << "a document in use never changes";

    WriteWorldFile(rules, R"({"mine": {"since": "${NOW_S}"}, "name": "b"})");
    EXPECT_EQ(testserver::WorldFarm::Read(world.Path(), At(101)).rules["name"], "b");
    // A copy shares its rules, and outlives the farm it was copied from.
    std::optional<testserver::WorldFarm> held(testserver::WorldFarm::Read(world.Path(), At(102)));
    const testserver::WorldFarm copy = *held;
    held.reset();
    EXPECT_EQ(copy.rules["mine"]["since"], 102);

    std::filesystem::remove(rules);
    EXPECT_EQ(testserver::WorldFarm::Read(world.Path(), At(102)).rules, nlohmann::json::object());
}

// Every request asks for the whole farm: requests of the same moment share
// one; a new moment, a rewritten file (a template's included) or a file
// that comes or goes gives a new one.
TEST(WorldFarmRead, TheWholeFarmIsSharedWhileEveryFileReadsTheSame) {
    testsupport::TempFolder world("world-farm-read");
    testsupport::TempFolder start("world-farm-template");
    const auto data = world.Path() / "flags/data.json";
    WriteWorldFile(data, R"({"profile": {"since": "${NOW_S}"}})");
    WriteWorldFile(world.Path() / "commands/Shop/get.json", R"({"recipes": [{"sname": "bread"}]})");
    const auto first = testserver::WorldFarm::Shared(world.Path(), At(100));
    EXPECT_EQ(testserver::WorldFarm::Shared(world.Path(), At(100)), first);
    EXPECT_EQ(first->profile["since"], 100);
    ASSERT_NE(first->Recipe("bread"), nullptr);

    const auto later = testserver::WorldFarm::Shared(world.Path(), At(101));
    EXPECT_NE(later, first);
    EXPECT_EQ(later->profile["since"], 101);
    EXPECT_EQ(first->profile["since"], 100) << "a farm in use never changes";

    WriteWorldFile(world.Path() / "commands/Shop/get.json", R"({"recipes": [{"sname": "cake"}]})");
    const auto rewritten = testserver::WorldFarm::Shared(world.Path(), At(101));
    EXPECT_EQ(rewritten->Recipe("bread"), nullptr);
    EXPECT_NE(rewritten->Recipe("cake"), nullptr);

    WriteWorldFile(world.Path() / "commands/Sklad/get_sklad.json", R"({"items": {"egg": 3}})");
    EXPECT_EQ(testserver::WorldFarm::Shared(world.Path(), At(101))->items["egg"], 3);

    // A player's template stands for the world's file, and its farm is its own.
    WriteWorldFile(start.Path() / "flags/data.json", R"({"profile": {"level": 9}})");
    const auto begun = testserver::WorldFarm::Shared(world.Path(), At(101), start.Path());
    EXPECT_EQ(begun->profile["level"], 9);
    EXPECT_EQ(testserver::WorldFarm::Shared(world.Path(), At(101))->profile["since"], 101);
    std::filesystem::remove(start.Path() / "flags/data.json");
    EXPECT_EQ(testserver::WorldFarm::Shared(world.Path(), At(101), start.Path())->profile["since"], 101);
}

}  // namespace
