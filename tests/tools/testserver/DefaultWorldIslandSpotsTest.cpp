// The default island's map as the stand-in serves it: no two objects a
// player can tap stand on one sub-tile, where a tap could reach either, the
// character's work spot serves both and the fog and the blockers, which ask
// by sub-tile, could not tell them apart. Content scripts that each take
// spots from the same free list would otherwise stack their objects.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

using Json = nlohmann::json;

Json DefaultRules() {
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/rules.json");
    return Json::parse(in, nullptr, false);
}

// The sub-tile holding a point, by the island's ground: cells are diamonds
// two units wide and one high, the cell (x, y) centred on (x - y, (x + y) / 2);
// a cell's four quarters are split by its two diagonals through the centre
// at 45 degrees, as the client's tile manager splits them on a campaign island.
std::pair<double, double> Subtile(double px, double py) {
    const double cellX = std::round((px + 2.0 * py) / 2.0);
    const double cellY = std::round((2.0 * py - px) / 2.0);
    const double cx = cellX - cellY;
    const double cy = (cellX + cellY) / 2.0;
    const double dx = px - cx;
    const double dy = py - cy;
    if (dy > dx && dy <= -dx) return {cx - 0.5, cy};
    if (dy <= dx && dy > -dx) return {cx + 0.5, cy};
    if (dy > dx && dy > -dx) return {cx, cy + 0.25};
    return {cx, cy - 0.25};
}

TEST(DefaultWorldIslandSpots, SubtilesFollowTheGroundsQuarters) {
    struct Row {
        double x, y, sx, sy;
    } rows[] = {
        {0.5, 0.0, 0.5, 0.0},      // a quarter's centre is its own
        {-1.0, 7.25, -1.0, 7.25},
        {-0.8, 7.2, -1.0, 7.25},   // below the cell's diagonals: its lower quarter
        {-0.7, 7.1, -0.5, 7.0},    // the next cell's left quarter
        {0.1, 0.05, 0.5, 0.0},     // near the centre, to the right
        {0.0, 0.2, 0.0, 0.25},
    };
    for (const Row& row : rows) {
        const auto [sx, sy] = Subtile(row.x, row.y);
        EXPECT_DOUBLE_EQ(sx, row.sx) << row.x << ", " << row.y;
        EXPECT_DOUBLE_EQ(sy, row.sy) << row.x << ", " << row.y;
    }
}

TEST(DefaultWorldIslandSpots, NoTwoTappableObjectsShareASubtile) {
    const Json rules = DefaultRules();
    ASSERT_FALSE(rules.is_discarded()) << "rules.json reads as JSON";
    const Json& map = rules["adventure_maps"]["default"];
    ASSERT_TRUE(map.is_object());
    // A template whose objects ignore taps (grass, small stones) takes no spot.
    std::map<std::string, bool> tappable;
    for (const char* list : {"templates", "templates_special"}) {
        if (!map.contains(list) || !map[list].is_array()) continue;
        for (const Json& entry : map[list]) {
            if (!entry.is_object() || !entry.contains("id")) continue;
            tappable[entry["id"].get<std::string>()] = !entry.value("tap_ignore", false);
        }
    }
    ASSERT_TRUE(map["objects"].is_array());
    std::map<std::pair<double, double>, std::vector<std::string>> bySubtile;
    int counted = 0;
    for (const Json& object : map["objects"]) {
        const std::string id = object.value("id", std::string());
        const std::string templateId = object.value("template", std::string());
        const auto found = tappable.find(templateId);
        ASSERT_NE(found, tappable.end()) << id << " names a template the map has: " << templateId;
        if (!found->second) continue;
        const Json& position = object["position"];
        ASSERT_TRUE(position.is_array() && position.size() >= 2) << id;
        bySubtile[Subtile(position[0].get<double>(), position[1].get<double>())].push_back(id);
        ++counted;
    }
    EXPECT_GT(counted, 10) << "the island has its tappable objects";
    for (const auto& [subtile, ids] : bySubtile) {
        std::string names;
        for (const std::string& id : ids) names += (names.empty() ? "" : ", ") + id;
        EXPECT_EQ(ids.size(), 1u) << "on the sub-tile (" << subtile.first << ", " << subtile.second << "): " << names;
    }
}

}  // namespace
