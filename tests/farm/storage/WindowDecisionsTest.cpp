// What the shop and inventory windows decide from a drag's facts, how many
// rows they keep for a screen, and the shop's stored record.
#include <gtest/gtest.h>

#include <string>

#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"

namespace {

using Side = BaseUIBehaviour::Effect::Side;

// The two windows step up at different heights, so a change to one formula must not be copied to
// the other. The shop goes from 5 to 6 rows between 1220 and 1221, the inventory between 1000 and
// 1001; at 1220 the inventory already has 7 rows while the shop still has 5.
TEST(WindowRows, FollowTheCanvasHeight) {
    struct Case {
        float height;
        int shop;
        int inventory;
    };
    const Case cases[] = {
        {900.0f, 5, 5},   {1000.0f, 5, 5},  {1001.0f, 5, 6},  {1080.0f, 5, 6},
        {1220.0f, 5, 7},  {1221.0f, 6, 7},  {1330.0f, 6, 7},  {1500.0f, 7, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopUIBehaviour::GridRows(c.height), c.shop) << c.height;
        EXPECT_EQ(InventoryUIBehaviour::ListRows(c.height), c.inventory) << c.height;
    }
}

// The first flag of a Decision says the drag is settled, the second that the item is taken out of
// the window. So {false, false} keeps waiting, {true, false} leaves the drag to the list and
// {true, true} takes the row.
TEST(InventoryDrag, TakesARowPulledAwayFromTheWindowsSideOrIntoTheFarm) {
    using Facts = InventoryUIBehaviour::DragFacts;
    using Decision = InventoryUIBehaviour::DragDecision;
    // An icon 150 wide: sideways means more than 52.5 units away from the window's side.
    const auto facts = [](auto change) {
        Facts f;
        f.startOnIcon = true;
        f.onIcon = true;
        // The sideways limit of 52.5 is 0.35 of this width, so pulls of 53 and 52 fall on either
        // side of it. Another width here would move the limit and call for new distances in those
        // two rows.
        f.iconWidth = 150.0f;
        f.threshold = 80.0f;
        f.side = Side::Right;
        // Runs after the defaults, so a row can override them, such as the side or startOnIcon.
        // Facts set neither here nor by the row keep the struct's own initial values.
        change(f);
        return f;
    };
    struct Case {
        const char* name;
        Facts facts;
        Decision expected;
    };
    // A negative dx is a move to the left, which leads away from a window on the right. Several
    // rows pin which rule wins: a pull of 60 to the left would take the row, but not once the list
    // has scrolled or when the drag began beside the icon. Both of those settle at a distance of
    // 60, below the threshold of 80. A drag that began in the farm stays unsettled even while it
    // is over the farm.
    const Case cases[] = {
        {"a small move on the icon waits", facts([](Facts& f) { f.dx = -20.0f, f.distance = 20.0f; }), {false, false}},
        {"pulled 53 to the left from a window on the right", facts([](Facts& f) { f.dx = -53.0f, f.distance = 53.0f; }),
         {true, true}},
        {"pulled 52 to the left: not yet", facts([](Facts& f) { f.dx = -52.0f, f.distance = 52.0f; }), {false, false}},
        {"pulled to the right, towards the window's side", facts([](Facts& f) { f.dx = 60.0f, f.distance = 60.0f; }),
         {false, false}},
        {"from a window on the left, pulled right",
         facts([](Facts& f) { f.side = Side::Left, f.dx = 60.0f, f.distance = 60.0f; }), {true, true}},
        {"into the farm from outside it", facts([](Facts& f) { f.inDrop = true, f.onIcon = false, f.distance = 40.0f; }),
         {true, true}},
        {"past the threshold, up the list: a scroll",
         facts([](Facts& f) { f.onIcon = false, f.distance = 90.0f, f.dx = 0.0f; }), {true, false}},
        {"started beside the icon", facts([](Facts& f) { f.startOnIcon = false, f.dx = -60.0f, f.distance = 60.0f; }),
         {true, false}},
        {"started in the farm", facts([](Facts& f) { f.startInDrop = true, f.inDrop = true, f.distance = 10.0f; }),
         {false, false}},
        {"the list scrolled already",
         facts([](Facts& f) { f.scrolledByDrag = true, f.dx = -60.0f, f.distance = 60.0f; }), {true, false}},
        {"decided before: the farm takes it", facts([](Facts& f) { f.deciding = false, f.inDrop = true; }),
         {true, true}},
        {"decided before: over the list stays", facts([](Facts& f) { f.deciding = false; }), {true, false}},
    };
    for (const Case& c : cases) {
        // The streamed name tells which row failed, since the loop runs them all within one test.
        EXPECT_EQ(InventoryUIBehaviour::Decide(c.facts), c.expected) << c.name;
    }
}

// An open card can be bought in three ways: pulled far enough sideways while still in the card,
// taken out of it mainly sideways, or brought into the farm. The decision flags read as in the
// inventory test: settled first, then taken.
TEST(ShopDrag, BuysAnOpenCardPulledOutAndNeverALockedOne) {
    using Facts = ShopUIBehaviour::DragFacts;
    using Decision = ShopUIBehaviour::DragDecision;
    // A picture 140 wide: sideways means more than 70 towards the farm.
    const auto facts = [](auto change) {
        Facts f;
        f.startInCard = true;
        f.inCard = true;
        // The sideways limit is half of this width and must be exceeded: with 140, a pull of
        // exactly 70 waits and 71 buys.
        f.pictureWidth = 140.0f;
        // Lies above the sideways limit of 70, so a pull of 71 towards the farm buys before the
        // scroll threshold has its say. The same 71 away from the farm stays under 80 and waits.
        f.threshold = 80.0f;
        f.side = Side::Left;
        change(f);
        return f;
    };
    struct Case {
        const char* name;
        Facts facts;
        Decision expected;
    };
    // Outside the card the larger of dx and dy decides, even below the threshold: 60 across and 20
    // down buys, 20 across and 60 down scrolls, both at distance 63. A locked card settles as a
    // scroll after a move of 5, where an open one would wait. The tutorial flag alone does not
    // lift the lock; mainTutorial does, and then a move of 2 is enough to buy.
    const Case cases[] = {
        {"a small move waits", facts([](Facts& f) { f.dx = 30.0f, f.distance = 30.0f; }), {false, false}},
        {"from the Left, 71 to the right buys", facts([](Facts& f) { f.dx = 71.0f, f.distance = 71.0f; }),
         {true, true}},
        {"from the Left, 70 to the right waits", facts([](Facts& f) { f.dx = 70.0f, f.distance = 70.0f; }),
         {false, false}},
        {"from the Right, 71 to the left buys",
         facts([](Facts& f) { f.side = Side::Right, f.dx = -71.0f, f.distance = 71.0f; }), {true, true}},
        {"from the Right, 71 to the right waits",
         facts([](Facts& f) { f.side = Side::Right, f.dx = 71.0f, f.distance = 71.0f; }), {false, false}},
        {"vertical inside the card past the threshold scrolls",
         facts([](Facts& f) { f.dy = 85.0f, f.distance = 85.0f; }), {true, false}},
        {"out of the card, mainly sideways to the farm",
         facts([](Facts& f) { f.inCard = false, f.dx = 60.0f, f.dy = 20.0f, f.distance = 63.0f; }), {true, true}},
        {"out of the card, mainly vertical",
         facts([](Facts& f) { f.inCard = false, f.dx = 20.0f, f.dy = 60.0f, f.distance = 63.0f; }), {true, false}},
        {"into the farm", facts([](Facts& f) { f.inDrop = true, f.inCard = false, f.dx = 40.0f, f.distance = 40.0f; }),
         {true, true}},
        {"started beside the card", facts([](Facts& f) { f.startInCard = false, f.dx = 90.0f, f.distance = 90.0f; }),
         {true, false}},
        {"the grid scrolled already",
         facts([](Facts& f) { f.scrolledByDrag = true, f.dx = 90.0f, f.distance = 90.0f; }), {true, false}},
        // A card locked by level or at its limit: decided at once, never bought.
        {"locked: the first event decides and scrolls", facts([](Facts& f) { f.open = false, f.dx = 5.0f, f.distance = 5.0f; }),
         {true, false}},
        {"locked: pulled sideways", facts([](Facts& f) { f.open = false, f.dx = 90.0f, f.distance = 90.0f; }),
         {true, false}},
        {"locked: into the farm", facts([](Facts& f) { f.open = false, f.inDrop = true, f.inCard = false; }),
         {true, false}},
        {"locked, decided before, in the farm", facts([](Facts& f) { f.open = false, f.deciding = false, f.inDrop = true; }),
         {true, false}},
        {"open, decided before, in the farm", facts([](Facts& f) { f.deciding = false, f.inDrop = true; }),
         {true, true}},
        // The main tutorial opens every card: the first event buys.
        {"main tutorial: the first event buys",
         facts([](Facts& f) { f.open = false, f.tutorial = true, f.mainTutorial = true, f.dx = 2.0f, f.distance = 2.0f; }),
         {true, true}},
        {"another tutorial: a locked card still scrolls",
         facts([](Facts& f) { f.open = false, f.tutorial = true, f.dx = 90.0f, f.distance = 90.0f; }), {true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopUIBehaviour::Decide(c.facts), c.expected) << c.name;
    }
}

// With mouse and keyboard controls the drag is measured in canvas units: on
// a canvas drawn at twice the screen's scale, a move of 100 screen units is 50.
TEST(ShopDrag, TheThresholdCountsCanvasUnitsOnlyWithPCControls) {
    using Facts = ShopUIBehaviour::DragFacts;
    using Decision = ShopUIBehaviour::DragDecision;
    // The expected decision follows from screenDistance after scaling, compared with a threshold
    // of 80.
    struct Case {
        const char* name;
        bool pc;
        float scale;
        float screenDistance;
        Decision expected;
    };
    // The touch rows carry a scale of 2 to show that it is ignored there. With PC controls at that
    // scale, 170 counts as 85 and passes, while 100 counts as 50 and waits.
    const Case cases[] = {
        {"touch: 100 passes 80", false, 2.0f, 100.0f, {true, false}},
        {"touch: 79 waits", false, 2.0f, 79.0f, {false, false}},
        {"PC: 100 is 50, waits", true, 2.0f, 100.0f, {false, false}},
        {"PC: 170 is 85, passes", true, 2.0f, 170.0f, {true, false}},
        {"PC at scale 1: as touch", true, 1.0f, 100.0f, {true, false}},
        {"PC without a scale: as touch", true, 0.0f, 100.0f, {true, false}},
    };
    for (const Case& c : cases) {
        // The factor is 1 / scale with PC controls and 1 for touch. A scale of 0 also has to give
        // 1, as dividing by it would leave no usable distance.
        const float k = ShopUIBehaviour::DragScale(c.pc, c.scale);
        // A vertical move inside the card: only the threshold decides.
        Facts f;
        f.startInCard = true;
        f.inCard = true;
        f.pictureWidth = 140.0f;
        f.threshold = 80.0f;
        // Both dy and distance need the factor, because Decide gets the already scaled facts and
        // has no scale of its own here. dx is left unset so that the sideways rule stays out of
        // the result.
        f.dy = c.screenDistance * k;
        f.distance = c.screenDistance * k;
        EXPECT_EQ(ShopUIBehaviour::Decide(f), c.expected) << c.name;
    }
}

// The record has six counters followed by six names. Reading is more lenient than writing: missing
// keys and unusable text give defaults instead of an error.
TEST(ShopRecord, IsStoredAsTwelveKeysInOrderAndReadBackWithKeysMissing) {
    ShopUIBehaviour::Data data;
    data.crops = 2;
    data.trees = 1;
    data.crop_sname = "agro_corn";
    data.trees_sname = "tree_cherry";
    // Compares the whole text, so the order of the keys counts as well as their values. Names that
    // were not set are still written, as empty strings.
    EXPECT_EQ(data.ToJson(),
              R"({"crops":2,"trees":1,"animals":0,"productions":0,"decorationsAnimals":0,"rareAnimals":0,)"
              R"("crop_sname":"agro_corn","trees_sname":"tree_cherry","animals_sname":"","productions_sname":"",)"
              R"("decorations_sname":"","rareAnimalBuildings_sname":""})");
    const ShopUIBehaviour::Data back = ShopUIBehaviour::Data::FromJson(data.ToJson());
    EXPECT_EQ(back.crops, 2);
    EXPECT_EQ(back.crop_sname, std::optional<std::string>("agro_corn"));
    // The empty string written for an unset name comes back as no value, so a round trip keeps
    // "not set" apart from a real name.
    EXPECT_FALSE(back.animals_sname.has_value());

    // Keys absent from the text leave a counter at 0 and a name without a value, while the keys
    // around them are still read.
    const ShopUIBehaviour::Data partial = ShopUIBehaviour::Data::FromJson(R"({"trees":4,"rareAnimalBuildings_sname":"animalhouse_dog"})");
    EXPECT_EQ(partial.crops, 0);
    EXPECT_EQ(partial.trees, 4);
    EXPECT_EQ(partial.rareAnimalBuildings_sname, std::optional<std::string>("animalhouse_dog"));
    EXPECT_FALSE(partial.crop_sname.has_value());
    // Covers text that is no JSON object: nothing at all, an array, an object cut off after a key
    // and a bare number. Each has to give the default record.
    for (const char* broken : {"", "[1,2]", "{\"crops\":", "17"}) {
        const ShopUIBehaviour::Data none = ShopUIBehaviour::Data::FromJson(broken);
        EXPECT_EQ(none.crops, 0) << broken;
        EXPECT_FALSE(none.crop_sname.has_value()) << broken;
    }
    // Starts at 9 so that the check can tell a failed parse that writes 0 from one that leaves the
    // old value in place.
    int value = 9;
    ShopUIBehaviour::Data::Set("x3", value);
    EXPECT_EQ(value, 0);
    ShopUIBehaviour::Data::Set("12", value);
    EXPECT_EQ(value, 12);
}

}  // namespace
