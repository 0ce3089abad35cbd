// The storage mirror: changes with their quest events and net changes, and
// snapshots that never let older server data overwrite newer counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/net/local/LocalQuests.h"
#include "src/net/local/LocalServer.h"

namespace {

// Each test drives LocalPlayerInventory through one of its update paths and reads the public maps
// back: items, changed_items, item_times and itemChangeTimes. Most tests own a local mirror, while
// the resync test goes through LocalServer and the mirror held there. The quest event list, the
// server clock and LocalServer are static, so the fixture resets the client both before and after
// each test. Json and Counts turn fixtures and mirrors into values that compare in one assertion.
class LocalInventory : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // The clock is set after the reset, in milliseconds. The added-time test expects its
        // stamps in seconds, 1700000000, from this value.
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
    }
    void TearDown() override { ClientReset::ResetAll(); }

    static engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }
    // Copying into an ordered map lets a whole mirror compare with one literal. Entries with count
    // 0 are copied too, so an expected map must name them.
    static std::map<std::string, int> Counts(const LocalPlayerInventory& inventory) {
        std::map<std::string, int> counts;
        for (const auto& [id, count] : inventory.items) {
            counts.emplace(id, count);
        }
        return counts;
    }
};

TEST_F(LocalInventory, ChangesKeepCountsNonNegativeAndRecordEveryChange) {
    struct Case {
        std::string name;
        std::optional<int> held;
        int change;
        int result;
        bool event;
    };
    // A take larger than the held count is refused whole: 3 with -5 stays 3, not 0. That guard
    // covers held items only, since an unknown id with -2 is entered as -2. Only a positive change
    // raises a quest event.
    const Case cases[] = {
        {"TakeMoreThanHeldKeepsTheCount", 3, -5, 3, false},
        {"TakeAllLeavesZero", 3, -3, 0, false},
        {"AddToHeld", 3, 4, 7, true},
        {"UnknownTakeIsEnteredNegative", std::nullopt, -2, -2, false},
        {"UnknownAdd", std::nullopt, 4, 4, true},
        {"ZeroChange", 2, 0, 2, false},
    };
    for (const Case& c : cases) {
        LocalPlayerInventory inventory;
        // No value means the id has no entry at all, which the mirror treats differently from a
        // held count.
        if (c.held) {
            inventory.items.Set("material_nail", *c.held);
        }
        // The event list is static and outlives the local mirror, so without this the size check
        // below would also count events from earlier rows.
        LocalQuests::events.clear();
        EXPECT_EQ(inventory.change("material_nail", c.change), c.result) << c.name;
        EXPECT_EQ(inventory.getCount("material_nail"), c.result) << c.name;
        // The requested change is recorded even when the count did not move: the refused row holds
        // -5 here. The fallback 99 matches no row, so a missing entry fails, also in the row whose
        // change is 0.
        EXPECT_EQ(inventory.changed_items.ValueOr("material_nail", 99), c.change) << c.name;
        // This must be an ASSERT, because indexing events[0] in an empty list is undefined.
        ASSERT_EQ(LocalQuests::events.size(), c.event ? 1u : 0u) << c.name;
        if (c.event) {
            EXPECT_EQ(LocalQuests::events[0].attached_to, "material_nail");
            EXPECT_EQ(LocalQuests::events[0].attach_event, "addToSklad");
            EXPECT_EQ(LocalQuests::events[0].count, c.change);
        }
    }
    LocalPlayerInventory inventory;
    // An empty id is refused: the result is 0 and neither map gains an entry.
    EXPECT_EQ(inventory.change("", 5), 0);
    EXPECT_TRUE(inventory.items.empty() && inventory.changed_items.empty());
    // Changes to one id add up, so +2 and then -1 leave 1 rather than the last change.
    inventory.change("a", 2);
    inventory.change("a", -1);
    EXPECT_EQ(inventory.changed_items.ValueOr("a", 0), 1);
}

// Each row: a full snapshot at 3000 of {"a": 5, "b": 1, "c": 2}, then the
// row's snapshot; the counts and change times that follow.
TEST_F(LocalInventory, SnapshotsKeepCountsTakenFromNewerData) {
    struct Case {
        std::string name;
        bool full;
        std::string data;
        std::int64_t startMs;
        std::map<std::string, int> counts;
        std::map<std::string, std::int64_t> times;
    };
    // A differing count wins only if its snapshot is newer: a=4 at 2000 loses to a=5 at 3000, but
    // wins at 4000. An id first seen in older data is entered with count 0 and gets no change
    // time, as "d" and "e" show. A full snapshot drops ids it lacks from the counts, yet their
    // change times stay, as "c" at 3000 shows. The unreadable count "x" becomes 0.
    const Case cases[] = {
        {"OlderFullKeepsDifferingCountsAndDropsAbsentItems", true, R"({"a":4,"b":1,"d":"7"})", 2000,
         // "d" is new to the mirror but the mirror's snapshot is newer: it counts 0.
         {{"a", 5}, {"b", 1}, {"d", 0}},
         {{"a", 3000}, {"b", 3000}, {"c", 3000}}},
        {"NewerFullTakesEverything", true, R"({"a":4,"b":"x"})", 4000, {{"a", 4}, {"b", 0}},
         {{"a", 4000}, {"b", 4000}, {"c", 3000}}},
        {"EqualCountKeepsTheLaterTime", true, R"({"a":5})", 2500, {{"a", 5}}, {{"a", 3000}, {"b", 3000}, {"c", 3000}}},
        {"PartialWithoutStartMsKeepsDifferingCounts", false, R"({"a":9,"c":2,"e":1})", 0,
         {{"a", 5}, {"b", 1}, {"c", 2}, {"e", 0}},
         {{"a", 3000}, {"b", 3000}, {"c", 3000}}},
        {"NewerPartialTakesItsKeysOnly", false, R"({"a":9})", 5000, {{"a", 9}, {"b", 1}, {"c", 2}},
         {{"a", 5000}, {"b", 3000}, {"c", 3000}}},
    };
    for (const Case& c : cases) {
        LocalPlayerInventory inventory;
        inventory.updateData(Json(R"({"a":5,"b":1,"c":2})"), 3000);
        if (c.full) {
            inventory.updateData(Json(c.data), c.startMs);
            // A full snapshot sets lastStartMS even when it is older, so 2000 replaces 3000 while
            // the item times keep 3000.
            EXPECT_EQ(inventory.lastStartMS, c.startMs) << c.name;
        } else {
            inventory.updateDataSingle(Json(c.data), c.startMs);
            // A partial snapshot leaves lastStartMS alone, even the one at 5000, whose time goes
            // to its own item only.
            EXPECT_EQ(inventory.lastStartMS, 3000) << c.name;
        }
        EXPECT_EQ(Counts(inventory), c.counts) << c.name;
        std::map<std::string, std::int64_t> times;
        for (const auto& [id, ts] : inventory.itemChangeTimes) {
            times.emplace(id, ts);
        }
        EXPECT_EQ(times, c.times) << c.name;
        EXPECT_TRUE(inventory.inited) << c.name;
    }
}

TEST_F(LocalInventory, EmptyOrMissingSnapshots) {
    LocalPlayerInventory inventory;
    // A null node leaves the mirror uninitialised, whereas the empty object below counts as a real
    // snapshot of an empty storage.
    inventory.updateDataSingle(engine::JSONNode(), 100);
    EXPECT_FALSE(inventory.inited);
    inventory.updateData(Json("{}"), 100);
    EXPECT_TRUE(inventory.inited);
    EXPECT_TRUE(inventory.items.empty());
}

TEST_F(LocalInventory, AddedTimesFollowTheServerAndNewCounts) {
    const int now = 1700000000;
    LocalPlayerInventory inventory;
    inventory.items.Set("a", 3);
    inventory.items.Set("b", 3);
    // Times are taken for ids the storage does not hold, such as "z", and a number sent as text is
    // read as a number.
    inventory.UpdateAddedTimes(Json(R"({"a":10,"z":"20"})"));
    EXPECT_EQ(inventory.item_times.ValueOr("a", 0), 10);
    EXPECT_EQ(inventory.item_times.ValueOr("z", 0), 20);

    // The given counts are compared with the held ones: 3 against 3 is stamped, 2 against 3 is
    // not, and the unknown "c" is. The stamp for "a" replaces the server's 10.
    inventory.CheckAddedTime(Json(R"({"a":3,"b":2,"c":1})"));
    EXPECT_EQ(inventory.item_times.ValueOr("a", 0), now);  // equal count: stamped
    EXPECT_FALSE(inventory.item_times.Contains("b"));      // fewer: not
    EXPECT_EQ(inventory.item_times.ValueOr("c", 0), now);

    // The value beside the key is not stored: "z" goes from 20 to the current time, not to 0.
    inventory.UpdateAddedTime(Json(R"({"z":0})"));
    EXPECT_EQ(inventory.item_times.ValueOr("z", 0), now);
    // The server's list replaces the held times instead of merging, so an empty object clears them
    // all.
    inventory.UpdateAddedTimes(Json("{}"));
    EXPECT_TRUE(inventory.item_times.empty());
}

TEST_F(LocalInventory, ResyncFillsTheStorageFromItsSnapshot) {
    // No LocalServer::init comes first, so the resync itself has to provide the inventory. The
    // ASSERT below guards the dereferences after it.
    LocalServer::UpdateDataFromSync(Json(R"({"sklad":{"a":2},"start_ms":5000})"));
    ASSERT_TRUE(LocalServer::inventory);
    EXPECT_TRUE(LocalServer::inventoryInited());
    EXPECT_EQ(LocalServer::inventory->getCount("a"), 2);
    EXPECT_EQ(LocalServer::inventory->lastStartMS, 5000);
    // Without start_ms the snapshot counts as time 0. Its a=1 is therefore older than the held 2
    // and loses, while lastStartMS still drops to 0.
    LocalServer::UpdateDataFromSync(Json(R"({"sklad":{"a":1}})"));
    EXPECT_EQ(LocalServer::inventory->getCount("a"), 2);
    EXPECT_EQ(LocalServer::inventory->lastStartMS, 0);
}

}  // namespace
