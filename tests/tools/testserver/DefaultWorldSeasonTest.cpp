// The default world's season: every text key its settings and the season
// texts' defaults name has a text, every picture they name is drawn, every
// prize has an icon, and the two stands stand off the farm's land.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The tests read the world's files straight from the source tree, with no server started.
fs::path SeasonWorld() { return testsupport::SourceDir() / "tools/testserver/worlds/default"; }

// Parsing with exceptions off turns a missing or malformed file into a discarded value, which is
// not an object. The ".php" endpoint files are read the same way, as plain JSON.
Json ReadSeasonJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// A picture of that folder ("Icons", "WindowBackgrounds") in any of the world's bundles.
bool Drawn(const std::string& folder, const std::string& name) {
    // One bundle holding the picture is enough, and a bundle without that folder just does not
    // match.
    for (const auto& bundle : fs::directory_iterator(SeasonWorld() / "bundle-src")) {
        if (fs::exists(bundle.path() / "Images" / folder / (name + ".png"))) return true;
    }
    return false;
}

// Every image layout below a node: an object naming a "sprite".
void CollectSprites(const Json& node, std::vector<std::pair<std::string, std::string>>& out) {
    // Walks the tree depth first and adds a (folder, name) pair for each sprite. Without an
    // "image_type" the folder is "WindowBackgrounds", so {"sprite": "a"} gives
    // ("WindowBackgrounds", "a"). An object with a sprite is still searched for nested ones; plain
    // values end the walk.
    if (node.is_object()) {
        if (node.contains("sprite")) out.emplace_back(node.value("image_type", "WindowBackgrounds"), node["sprite"]);
        for (const auto& [key, child] : node.items()) CollectSprites(child, out);
    } else if (node.is_array()) {
        for (const Json& child : node) CollectSprites(child, out);
    }
}

TEST(DefaultWorldSeason, SettingsNameOnlyTextsAndPicturesTheWorldHas) {
    // The parsed value is a temporary that is not const, so a missing "season_event" comes back as
    // null and stops at the assertion below.
    const Json season = ReadSeasonJson(SeasonWorld() / "endpoints/game_settings.php")["season_event"];
    ASSERT_TRUE(season.is_object());
    const Json locale = ReadSeasonJson(SeasonWorld() / "commands/Settings/locale.json")["locale"];
    // The keys the season texts fall back to where the settings name none.
    std::vector<std::string> keys = {
        "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_DESC", "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_2_DESC",
        "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_3_DESC", "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_1_DESC",
        "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_2_DESC", "SEASON_EVENT_TYPE_3_TUTORIAL_WINDOW_DESC",
        "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT", "SEASON_EVENT_TYPE_1_EXCHANGE_WINDOW_TITLE",
        "SEASON_EVENT_TYPE_2_EXCHANGE_WINDOW_TITLE", "SEASON_EVENT_TYPE_1_WINDOW_NODE_EXCHANGE_BUTTON",
        "SEASON_EVENT_TYPE_1_WINDOW_NODE_COLLECTED_TEXT", "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT",
        "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TITLE", "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TEXT",
        "SEASON_EVENT_IS_OVER_WINDOW_TITLE", "SEASON_EVENT_IS_OVER_WINDOW_TEXT", "NOTIFICATION_WINDOW_BUTTON_OK",
        "outmap_season_event_type_1", "outmap_season_event_type_2"};
    // Only the values are text keys; the names on the left are the settings they belong to. A key
    // already in the list is simply checked twice.
    for (const auto& [setting, key] : season["config_by_type"]["locales"].items()) keys.push_back(key);
    for (const std::string& key : keys) {
        // The type test comes first so that get<std::string>() never runs on a value of another
        // type.
        EXPECT_TRUE(locale[key].is_string() && !locale[key].get<std::string>().empty()) << key;
    }

    std::vector<std::pair<std::string, std::string>> sprites;
    CollectSprites(season, sprites);
    // These windows and the type icons name their pictures under keys other than "sprite", so
    // CollectSprites passes them by and they are added by hand.
    for (const char* window : {"window_success", "window_fail"}) {
        sprites.emplace_back("WindowBackgrounds", season[window]["backgroundImageName"]);
    }
    for (const char* type : {"type_1", "type_2"}) {
        sprites.emplace_back("Icons", season["config_by_type"][type]["icon_name"]);
    }
    // Four entries come from the two loops above, so the layouts must supply at least six. This
    // keeps the check from passing on an empty walk.
    EXPECT_GE(sprites.size(), 10u);
    for (const auto& [folder, name] : sprites) EXPECT_TRUE(Drawn(folder, name)) << folder << "/" << name;
    // The character and material names are fixed here, not taken from the settings.
    for (const char* character : {"olivia_season_event", "ben_season_event"}) {
        EXPECT_TRUE(Drawn("Characters", character)) << character;
    }
    for (const char* material : {"material_season_event_from_board_orders", "material_season_event_from_trees"}) {
        EXPECT_TRUE(Drawn("Icons", material)) << material;
    }
}

TEST(DefaultWorldSeason, EveryPrizeHasAnIconAndTheStandsStandOffTheFarm) {
    // The prizes come from the rules' "season_events", a separate record from the settings'
    // "season_event".
    const Json rules = ReadSeasonJson(SeasonWorld() / "rules.json")["season_events"];
    const Json locale = ReadSeasonJson(SeasonWorld() / "commands/Settings/locale.json")["locale"];
    for (const char* type : {"type_1", "type_2"}) {
        ASSERT_TRUE(rules[type]["prizes"].is_object()) << type;
        for (const auto& [number, prize] : rules[type]["prizes"].items()) {
            const std::string name = prize["name"];
            // A prize named "-" needs neither icon nor text.
            if (name == "-") continue;
            EXPECT_TRUE(Drawn("Icons", name)) << type << " prize " << number;
            // Rubies and coins need an icon but no text under their name; for other prizes the
            // name is itself the text key.
            EXPECT_TRUE(name == "ruby" || name == "coins" || locale[name].is_string()) << name;
        }
    }
    // The farm's land zones lie within server rows 0..31 ("zoneRectsList" x, y, w, h).
    const Json settings = ReadSeasonJson(SeasonWorld() / "endpoints/game_settings.php");
    // The first row past the land: the largest y + h over the zones. A zone with y 24 and h 8 ends
    // at 32, so a stand at row 32 passes and one at row 31 fails.
    long long farmEnd = 0;
    for (const Json& zone : settings["zoneRectsList"]) farmEnd = std::max(farmEnd, zone[1].get<long long>() + zone[3].get<long long>());
    const Json tiles = settings["season_event"]["map_objects"];
    const Json one = tiles["outmap_season_event_type_1"];
    const Json two = tiles["outmap_season_event_type_2"];
    EXPECT_GE(one["y"].get<long long>(), farmEnd);
    EXPECT_GE(two["y"].get<long long>(), farmEnd);
    // The entries are compared whole, not by row alone, so the stands may share a row.
    EXPECT_NE(one, two);
}

}  // namespace
