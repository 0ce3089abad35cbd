// The stand-in world's farm read by the client's own map reader: every kind
// arrives under its map id, and every object finds free tiles on open land,
// so a map loader built against the world can place it as it is.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/TestEnv.h"

namespace {

using MapId = MapObjectsManager::MapId;

// A world file with its time placeholders read as a fixed past time.
engine::JSONNode WorldFile(const std::string& relative) {
    // The whole file is read into one string because the placeholders are replaced in the text
    // before it is parsed.
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default" / relative);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // Both quotes belong to the match, so a string placeholder becomes a bare number: "${NOW_X}"
    // with its quotes turns into 1700000100 and parses as a number, not as text. This needs the
    // placeholder to fill the whole string value. The next search may start at the same position,
    // since the number put there holds no placeholder.
    for (std::size_t at = body.find("\"${NOW_"); at != std::string::npos; at = body.find("\"${NOW_", at)) {
        const std::size_t close = body.find("}\"", at);
        // The length runs from the opening quote through the brace and the closing quote, hence
        // the two added to the brace's position.
        body.replace(at, close + 2 - at, "1700000100");
    }
    return engine::JSONNode::Parse(body);
}

// Runs without a scene or a farm: SetUp fills the client's static tables straight from the world's
// files, and the tests then read records and mark footprints on the static terrain. Because that
// state is shared by the whole process, it is reset both before and after each test.
class DefaultWorldFarm : public ::testing::Test {
protected:
    // The resets come first, as the steps after them fill static state, partly by appending. The
    // settings are applied before any test asks MainManager for a footprint or a kind.
    void SetUp() override {
        engine::SceneManager::ResetStaticParams();
        ClientReset::ResetAll();
        settings_ = WorldFile("endpoints/game_settings.php");
        MainManager::ApplyConfigDocument(settings_);
        // The zones as the settings define them: [x, y, w, h] in server
        // tiles, a client footprint of (h, w), neighbours by zone number.
        auto& zones = GrassBehaviour::GrassCoords::grassCoords;
        // The list is static, and a zone's position in it is its number, so it has to start empty
        // for the numbering to begin at 0.
        zones.clear();
        for (const auto& [index, rect] : settings_["zoneRectsList"].Children()) {
            GrassBehaviour::GrassCoords zone;
            zone.pos = {rect[0].AsInt(), rect[1].AsInt()};
            // Width and height trade places: a rect [0, 16, 5, 8] gives pos (0, 16) and size (8,
            // 5). ZoneOf relies on this order, taking size.y as the extent along server x and
            // size.x as the extent along server y.
            zone.size = {rect[3].AsInt(), rect[2].AsInt()};
            // Until the zone is pushed, the list's size equals the number of the zone being built,
            // so it picks the matching neighbour list. Pushing the zone before this loop would
            // give it the next zone's neighbours.
            for (const auto& [unused, n] : settings_["zoneNeighborsList"][static_cast<int>(zones.size())].Children()) {
                zone.neighborList.push_back(n.AsInt());
            }
            zones.push_back(zone);
        }
        // The catalogue tells automatic buildings and decorations with a
        // limited life apart by its rows; this test reads the world without
        // the client's catalogue step, so it lists them.
        for (const auto& [unused, row] : WorldFile("commands/Shop/get.json")["ShopProducts"].Children()) {
            // The two checks are independent, and both lists take the server name (sname), not the
            // client's name id.
            if (AutoBuildingBehaviour::Info::IsAutoBuildingRow(row)) {
                AutoBuildingBehaviour::Info::serverNameList.push_back(row["sname"].Value());
            }
            if (row.HasKey("decoration_lifetime")) {
                DecorationLifeTimeBehaviour::nameIdList.push_back(row["sname"].Value());
            }
        }
        FenceBehaviour::fence_groups = FenceBehaviour::Group::ParseArray(settings_["settings"]["fence_groups"]);
        TerrainManager::Initialize();
    }
    // The same resets in the opposite order, so that the zones, name lists and marked tiles of one
    // test do not reach the next.
    void TearDown() override {
        ClientReset::ResetAll();
        engine::SceneManager::ResetStaticParams();
    }

    // Marks every placed record's footprint; each must be free, playable land.
    static void ExpectEveryObjectOnFreeOpenLand(const MapObjectsManager::PlayerObjects& objects,
                                                const std::set<int>& openZones, int& placed) {
        // Map id to name id of the fences placed so far. An occupant missing from this map is no
        // fence, so sharing a tile with it fails.
        std::map<std::uint64_t, std::string> fences;
        // A failed ASSERT leaves only this lambda: the record is then neither marked nor counted,
        // the loops go on with the next one, and the caller's check of the placed count fails too.
        const auto place = [&](const MapObjectBehaviour::Data& tile) {
            SCOPED_TRACE(tile.name_id + " " + std::to_string(tile.map_id));
            engine::Vector2Int size = MainManager::GetSize(tile.name_id);
            ASSERT_GT(size.x, 0) << "the settings give the kind a footprint";
            if (tile.r) {
                // The rotated footprint has to be known before anything else is worked out, as the
                // corners, the checks and the marking all use it.
                size = MainManager::RotatedSize(size);
            }
            const engine::Vector2Int bottom{tile.x, tile.y};
            // Fences of one group may share their end tiles, nothing else.
            if (MainManager::GetNameType(tile.name_id) == "fence") {
                const auto group = FenceBehaviour::GetFenceNameIds(tile.name_id);
                // The last tile of the footprint, inclusive. A fence of size (1, 3) at (4, 7) has
                // its top at (4, 9): tiles (4, 7) and (4, 9) may be shared, (4, 8) may not.
                const engine::Vector2Int top{bottom.x + size.x - 1, bottom.y + size.y - 1};
                for (int i = 0; i < size.x; ++i) {
                    for (int j = 0; j < size.y; ++j) {
                        const engine::Vector2Int at{bottom.x + i, bottom.y + j};
                        const bool end = at == bottom || at == top;
                        // A free tile has no ids and passes without a check; on a shared one every
                        // occupant must be a fence of the same group.
                        for (const std::uint64_t other : TerrainManager::GetTile(at).m_MapIds) {
                            const auto found = fences.find(other);
                            EXPECT_TRUE(end && found != fences.end() &&
                                        std::find(group.begin(), group.end(), found->second) != group.end())
                                << "tile " << at.x << "," << at.y << " is shared with " << other;
                        }
                    }
                }
                // Recorded once the tiles are checked, for the fences placed later.
                fences[tile.map_id] = tile.name_id;
            } else {
                // Anything but a fence needs its whole footprint empty, and a fence already
                // standing there counts as an obstacle.
                EXPECT_TRUE(TerrainManager::IsEmpty(bottom, size)) << "at " << tile.x << "," << tile.y;
            }
            for (int i = 0; i < size.x; ++i) {
                for (int j = 0; j < size.y; ++j) {
                    // Each tile is looked up by itself, so an object reaching over a zone's edge
                    // needs both zones open. Off every zone ZoneOf gives -1, which is not expected
                    // among the open zones.
                    EXPECT_TRUE(openZones.count(ZoneOf({bottom.x + i, bottom.y + j})))
                        << "tile " << bottom.x + i << "," << bottom.y + j << " lies on locked land";
                }
            }
            // Marking must follow the checks, or the object would collide with itself. It happens
            // even after a failed EXPECT, so later records are still tested against this one.
            TerrainManager::MarkMapId(bottom, size, tile.map_id);
            ++placed;
        };
        // Of two overlapping objects the one placed later is reported, so this order decides which
        // name the failure shows, not whether it is found.
        for (const auto& r : objects.fields) place(r.tile);
        for (const auto& r : objects.trees) place(r.tile);
        for (const auto& r : objects.animals) place(r.tile);
        for (const auto& r : objects.productions) place(r.tile);
        for (const auto& r : objects.decorations) place(r.tile);
        for (const auto& r : objects.upgradable) place(r.tile);
        for (const auto& r : objects.autoBuildings) place(r.tile);
    }

    // The zone index of a client tile, or -1.
    static int ZoneOf(engine::Vector2Int tile) {
        // Client and server axes are crossed, and one is flipped: client tile (2, 10) is server x
        // 5, server y 18. The lower bounds below are inclusive and the upper ones exclusive, so
        // adjoining zones do not both claim a border tile.
        const int serverX = 15 - tile.y;
        const int serverY = tile.x + 16;
        const auto& zones = GrassBehaviour::GrassCoords::grassCoords;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const auto& zone = zones[i];
            // pos is the server corner; size is (server height, server width).
            if (serverX >= zone.pos.x && serverX < zone.pos.x + zone.size.y && serverY >= zone.pos.y &&
                serverY < zone.pos.y + zone.size.x) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Unlocked land is listed by map id; taking off the grass base turns it into the zone number
    // that ZoneOf returns. Zones open by default are added from the client's own list, and the set
    // absorbs repeats.
    static std::set<int> OpenZones(const MapObjectsManager::StaticObjects& statics) {
        std::set<int> open(GrassBehaviour::DEFAULT_IDS.begin(), GrassBehaviour::DEFAULT_IDS.end());
        for (const MapId land : statics.unlocked_lands) {
            open.insert(static_cast<int>(land - MapObjectsManager::MAP_ID_GRASS));
        }
        return open;
    }

    // Kept after SetUp because the tests also check the raw document against the tables built from
    // it.
    engine::JSONNode settings_;
};

TEST_F(DefaultWorldFarm, OwnFarmHoldsEveryKindUnderItsMapIds) {
    const MapObjectsManager::Data data(WorldFile("flags/data.json"), false, false);
    ASSERT_TRUE(data.player_objects);
    const auto& objects = *data.player_objects;
    EXPECT_EQ(objects.fields.size(), 13u);
    EXPECT_EQ(objects.trees.size(), 7u);
    EXPECT_EQ(objects.animals.size(), 7u);
    EXPECT_EQ(objects.productions.size(), 5u);
    EXPECT_EQ(objects.decorations.size(), 23u);
    EXPECT_EQ(objects.upgradable.size(), 3u);
    EXPECT_EQ(objects.autoBuildings.size(), 2u) << "one with a lifetime and a random one";

    std::map<std::string, int> kinds;
    for (const auto& r : objects.decorations) ++kinds[MainManager::GetNameType(r.tile.name_id)];
    // The whole map is compared, so a kind not listed here fails as well. The counts add up to the
    // 23 decorations above.
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"chestgift", 3}, {"decoration", 8}, {"decorationlifetime", 2}, {"decorationtile", 1}, {"fence", 9}}));
    int rare = 0;
    for (const auto& r : objects.animals) rare += MainManager::GetNameType(r.tile.name_id) == "rareanimal";
    EXPECT_EQ(rare, 2);
    int withCrop = 0;
    for (const auto& r : objects.fields) withCrop += !r.plant_name_id.empty();
    EXPECT_EQ(withCrop, 7) << "fields with and without crops";
    int building = 0;
    for (const auto& r : objects.productions) building += !r.completed;
    EXPECT_EQ(building, 2) << "one production under construction, the beehive waiting for its story";
    bool turned = false;
    for (const auto& r : objects.decorations) turned = turned || r.tile.r;
    EXPECT_TRUE(turned) << "a turned object";

    const auto& table = *data.map_id_server_id;
    // The ids are checked one by one against the server keys; the ASSERT on count keeps at() from
    // throwing on an absent id.
    for (const auto& [id, key] : std::map<MapId, std::string>{
             {151, "building_workshop_1"}, {201, "i_silo"}, {202, "i_barn"}, {2001, "building_feed_mill_1"},
             {2002, "i_animal_chicken"}, {2003, "i_animal_cow"}, {2101, "i_plot_1"}, {2102, "i_plot_2"}, {2103, "i_plot_3"}}) {
        ASSERT_TRUE(table.count(id)) << id;
        EXPECT_EQ(table.at(id), key);
    }
    EXPECT_EQ(data.minRareAnimalsLevel, 1) << "the rare animal and the animal house count";

    const auto& statics = *data.static_objects;
    EXPECT_EQ(statics.opened_chests, (std::vector<MapId>{502}));
    EXPECT_EQ(statics.removed_hurdles, (std::vector<MapId>{703}));
    EXPECT_EQ(statics.unlocked_lands, (std::vector<MapId>{306, 310}));
    // Order and repeats count in this comparison: 5 is expected twice.
    EXPECT_EQ(statics.unlocked_features, (std::vector<MapId>{1, 5, 12, 15, 24, 27, 30, 5, 16}));

    int placed = 0;
    ExpectEveryObjectOnFreeOpenLand(objects, OpenZones(statics), placed);
    // The sum of the seven counts above, 13 + 7 + 7 + 5 + 23 + 3 + 2, so no record was skipped by
    // an early return.
    EXPECT_EQ(placed, 60);
}

TEST_F(DefaultWorldFarm, VisitedFarmAndTheResynchronisationReadTheirOwnKeys) {
    const MapObjectsManager::Data visited(WorldFile("commands/Guest/visit_friend.json"), true, false);
    ASSERT_TRUE(visited.player_objects);
    EXPECT_EQ(visited.player_objects->fields.size(), 2u);
    EXPECT_EQ(visited.player_objects->productions.size(), 2u);
    EXPECT_EQ(visited.player_objects->upgradable.size(), 2u);
    EXPECT_EQ(visited.minRareAnimalsLevel, INT_MAX) << "a visit needs no rare-animal bundle";
    EXPECT_EQ(visited.static_objects->removed_hurdles, (std::vector<MapId>{702}));
    EXPECT_EQ(visited.static_objects->unlocked_lands, (std::vector<MapId>{306}));
    int placed = 0;
    ExpectEveryObjectOnFreeOpenLand(*visited.player_objects, OpenZones(*visited.static_objects), placed);
    // Six of these are the fields, productions and upgradable buildings counted above; the other
    // five come from the remaining lists.
    EXPECT_EQ(placed, 11);

    // The re-synchronisation's items find their ids in the table of the first load.
    const MapObjectsManager::Data own(WorldFile("flags/data.json"), false, false);
    // Only the number of records per kind is compared below. The visitor's terrain marks do not
    // matter here, as neither of these two sets is placed.
    const auto synced =
        MapObjectsManager::PlayerObjects::FromSyncAnswer(WorldFile("commands/Sync/start.json"), *own.map_id_server_id);
    EXPECT_EQ(synced.fields.size(), own.player_objects->fields.size());
    EXPECT_EQ(synced.trees.size(), own.player_objects->trees.size());
    EXPECT_EQ(synced.animals.size(), own.player_objects->animals.size());
    EXPECT_EQ(synced.productions.size(), own.player_objects->productions.size());
}

TEST_F(DefaultWorldFarm, SettingsGiveOneNeighbourListAndSignPerZoneAndAFreeVisitorEntry) {
    const std::size_t zones = settings_["zoneRectsList"].Count();
    // These sizes are asserted because the loop below indexes both lists by zone number.
    ASSERT_EQ(GrassBehaviour::GrassCoords::grassCoords.size(), zones);
    EXPECT_EQ(settings_["zoneNeighborsList"].Count(), zones);
    ASSERT_EQ(settings_["zoneSignList"].Count(), zones);
    int balloons = 0;
    for (std::size_t i = 0; i < zones; ++i) {
        // The sign's tile is worked out with the inverse of ZoneOf's conversion: server (5, 18)
        // becomes client tile (2, 10), which ZoneOf turns back into (5, 18).
        const engine::JSONNode sign = settings_["zoneSignList"][static_cast<int>(i)];
        balloons += sign["type"].Value() == "balloon";
        // The sign stands inside its own zone (server x, y to a client tile).
        EXPECT_EQ(ZoneOf({sign["y"].AsInt() - 16, 15 - sign["x"].AsInt()}), static_cast<int>(i)) << "sign " << i;
        EXPECT_FALSE(GrassBehaviour::GrassCoords::grassCoords[i].neighborList.empty()) << "zone " << i;
    }
    EXPECT_EQ(balloons, 1);
    EXPECT_EQ(settings_["firstRowRightShoreZonesList"].Count(), settings_["zoneToIslandList"].Count());

    const auto& visitors = MainManager::settings->visitors;
    // No object is placed in this test, so the answer rests on the terrain as SetUp left it.
    EXPECT_TRUE(TerrainManager::IsEmpty_ForBorder({visitors.area_x_max, visitors.appear_y}, {1, 1}))
        << "the visitors' entry tile lies off every zone";
    EXPECT_TRUE(TerrainManager::IsEmpty_ForBorder({visitors.appear_x_tutorial, visitors.appear_y}, {1, 1}));
}

TEST_F(DefaultWorldFarm, ShadowRecordsAndSortingSpansNameKindsOfTheFarm) {
    // Each shadow list names server ids whose client kind belongs to that list.
    const std::map<std::string, std::set<std::string>> lists = {
        {"decorations", {"decoration", "decorationlifetime", "fence", "chestgift"}},
        {"productions", {"production"}},
        {"auto_buildings", {"autobuilding"}}};
    for (const auto& [list, categories] : lists) {
        const engine::JSONNode records = settings_["shadows"][list];
        // An empty list would pass the loop below without a single check.
        ASSERT_GT(records.Count(), 0u) << list;
        for (const auto& [unused, record] : records.Children()) {
            // Records carry server ids, while kinds and footprints are looked up by client name,
            // so the id is translated first.
            const std::string name = WWWManager::GetNameId_Client(record["server_name_id"].Value());
            EXPECT_TRUE(categories.count(MainManager::GetNameType(name))) << list << ": " << name;
            EXPECT_GT(MainManager::GetSize(name).x, 0) << name;
        }
    }
    for (const char* table : {"max_count", "base"}) {
        for (const auto& [category, span] : settings_["type_to_sorting_order_list"][table].Children()) {
            EXPECT_GT(span.AsInt(), 0) << table << " " << category;
        }
    }
    // Production is read by name and held to a stricter bound than the loop's: its span must
    // exceed 1.
    EXPECT_GT(settings_["type_to_sorting_order_list"]["max_count"]["production"].AsInt(), 1);
}

}  // namespace
