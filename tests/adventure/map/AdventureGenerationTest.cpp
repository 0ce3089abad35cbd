// The map build on the frame clock: how many entries a frame it builds, what
// it leaves out, random-position groups, hidden areas opening at load and in
// play, the clouds, and how many reward icons start in one frame.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/EditorDecorativeCloud.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace generationtest {

using Adventures::AdventureMainManager;
using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureSaveManager;
using adventuretest::Json;

using adventuretest::Right;

// `position` and `more` are pasted in as raw JSON, so `position` must already be an array such as
// `[0.5,-3]`, and a non-empty `more` must open with its own comma: it lands right after the
// position and before the closing brace.
std::string Entry(const std::string& id, const std::string& templateId, const std::string& position,
                  const std::string& more = "") {
    return R"({"id": ")" + id + R"(", "template": ")" + templateId + R"(", "position": )" + position + more + "}";
}

// An empty list gives an empty string, which still leaves a valid empty array once it is pasted
// between brackets.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        // The comma depends on `out` already holding text, so the first part gets none and no
        // trailing comma is left for the JSON parser to reject.
        out += (out.empty() ? "" : ",") + part;
    }
    return out;
}

// Raw JSON array pasted into the maps below. `egg` and `nest` carry `is_random_position` and so
// form groups; `bush` and `gem` are plain. `shell` has a second state, so a saved change can be
// told from the default, and `coin_pot` pays out eight coins for the icon tests.
const char* const kTemplates = R"([
    {"id": "bush", "type": 0, "state": "idle", "states": {"idle": {"sprite": "s_bush"}}},
    {"id": "gem", "type": 0, "state": "idle", "states": {"idle": {"sprite": "s_gem"}}},
    {"id": "egg", "type": 0, "state": "idle", "is_random_position": true, "states": {"idle": {"sprite": "s_egg"}}},
    {"id": "nest", "type": 0, "state": "idle", "is_random_position": true, "states": {"idle": {"sprite": "s_nest"}}},
    {"id": "shell", "type": 0, "state": "shut",
     "states": {"shut": {"sprite": "s_shell", "next": "open"}, "open": {"sprite": "s_shell_open"}}},
    {"id": "coin_pot", "type": 0, "state": "full",
     "states": {"full": {"sprite": "s_pot", "next_state_is_removed": true,
                         "reward": [{"sname": "coins", "amount": 8}]}}}])";

class AdventureGeneration : public adventuretest::AdventureMapScene {
protected:
    // The base set-up runs first; the save manager and the loading screen are then added to the
    // same scene, so both exist before a test starts a build.
    void SetUp() override {
        AdventureMapScene::SetUp();
        save = harness.scene().CreateObject("AdventureSaveManager")->AddComponent<AdventureSaveManager>();
        loading = harness.scene().CreateObject("Loading")->AddComponent<Adventures::AdventureLoadingScreen>();
    }

    // `more` sits between the templates and the objects, so it can add top-level keys such as
    // `area_hidden_objects` or `clouds`. When it isn't empty it must start with a comma.
    engine::JSONNode MapOf(const std::string& objects, const std::string& more = "") const {
        return Json(std::string(R"({"templates": )") + kTemplates + more + R"(, "objects": [)" + objects + "]}");
    }

    // Starts the map build as the start-up does and steps until it is done:
    // for each id, the frame in which it was built (0: within the call).
    std::map<std::string, int> BuildFrames(const engine::JSONNode& map, const std::vector<std::string>& ids,
                                           const engine::JSONNode& saveMap = engine::JSONNode::Object(),
                                           std::vector<std::pair<float, int>>* checkpoints = nullptr) {
        // Templates and areas are set up before the entries are generated: an entry names its
        // template by id, and the areas decide which entries have to wait.
        AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
        AdventureMapObjectsManager::InitMapAreas(map);
        std::map<std::string, int> built;
        // Polls after the call and after each step. An id is noted the first time its object is
        // found, so the map holds the earliest frame; an id that is not built is absent from the
        // result rather than stored as 0.
        const auto note = [&](int frame) {
            for (const std::string& id : ids) {
                if (!built.contains(id) && Object(id) != nullptr) {
                    built[id] = frame;
                }
            }
            // A pair is added only when the bar's value differs from the last one noted, so the
            // list holds changes rather than one pair a frame. The `empty()` test must come first,
            // as `back()` on an empty vector is undefined.
            if (checkpoints != nullptr && (checkpoints->empty() || checkpoints->back().first != loading->Checkpoint())) {
                checkpoints->push_back({loading->Checkpoint(), frame});
            }
        };
        // The task is kept in a local so that its end can be polled. Whatever it builds before its
        // first wait is there when the call returns, which is why frame 0 is noted before any
        // step.
        engine::Task<> build = AdventureMapObjectsManager::GenerateObjects(map, saveMap);
        note(0);
        // The cap of 200 turns a build that hangs into a failed expectation instead of an endless
        // loop. The slowest pace tested here is one entry a frame for thirty entries, far below
        // it.
        for (int frame = 1; frame < 200 && !build.IsDone(); ++frame) {
            harness.Step();
            note(frame);
        }
        EXPECT_TRUE(build.IsDone());
        return built;
    }

    // A new loading screen: its bar only ever moves on.
    void NewLoadingScreen() {
        // A frame passes between the destroy and the replacement, and `loading` is then pointed at
        // the new component, because the old pointer must not be used once its object is gone.
        engine::Object::Destroy(&loading->gameObject());
        harness.Step();
        loading = harness.scene().CreateObject("Loading")->AddComponent<Adventures::AdventureLoadingScreen>();
    }

    // Both pointers are borrowed: the components belong to objects of the harness scene. They are
    // null until `SetUp` has run.
    AdventureSaveManager* save = nullptr;
    Adventures::AdventureLoadingScreen* loading = nullptr;
};

// --- pacing of the build ------------------------------------------------------------------------------

TEST_F(AdventureGeneration, EntriesWaitAFrameEachUnderThirtyAndAThirtiethOfTheMapAFrameAbove) {
    struct Case {
        int count;
        int perFrame;  // 0: a frame before every entry
    };
    // 29 and 30 sit on either side of the limit. Above it the pace is the count divided by thirty:
    // 60 / 30 = 2 and 90 / 30 = 3 entries a frame.
    const Case cases[] = {{10, 0}, {29, 0}, {30, 1}, {60, 2}, {90, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> entries;
        std::vector<std::string> ids;
        for (int i = 0; i < c.count; ++i) {
            ids.push_back("bush_" + std::to_string(i));
            // Walks a grid of seven by seven cells from -3 to 3. Entry 10 gets x = 10 % 7 - 3 = 0
            // and y = 1 - 3 = -2. After 49 entries the cells repeat, so in the larger maps entries
            // share a position while their ids stay distinct.
            entries.push_back(Entry(ids.back(), "bush", Right(i % 7 - 3, i / 7 % 7 - 3)));
        }
        std::vector<std::pair<float, int>> checkpoints;
        NewLoadingScreen();
        // Puts the bar at a known value before the build, so the first pair noted is 0.4 at frame
        // 0. The fresh screen is needed because the case before left its bar at 0.45.
        loading->SetCheckpoint(0.4f);
        const auto built = BuildFrames(MapOf(Joined(entries)), ids, engine::JSONNode::Object(), &checkpoints);
        // Checks that every id was built before the loop below looks them up; `at` throws on a
        // missing key.
        ASSERT_EQ(built.size(), ids.size());
        // The frame an entry is built in: one wait before each entry, or one
        // before every perFrame-th (with 90 before the 3rd, 6th, 9th ...).
        const auto frameOf = [&](int i) { return c.perFrame == 0 ? i + 1 : (i + 1) / c.perFrame; };
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(built.at(ids[static_cast<std::size_t>(i)]), frameOf(i)) << "entry " << i;
        }
        // The bar moves to 0.425 on reaching the quarter's entry and to 0.45
        // on the half's, before that entry waits: in the frame that built
        // the one before it.
        const auto headFrame = [&](int reached) { return reached <= 1 ? 0 : frameOf(reached - 2); };
        // With 90 entries the quarter is entry 22 and the half entry 45, counted from 1. The ones
        // before them have indexes 20 and 43, built in frames 21 / 3 = 7 and 44 / 3 = 14, so the
        // bar moves in frames 7 and 14.
        const std::vector<std::pair<float, int>> expected = {
            {0.4f, 0}, {0.425f, headFrame(c.count / 4)}, {0.45f, headFrame(c.count / 2)}};
        EXPECT_EQ(checkpoints, expected);
    }
}

TEST_F(AdventureGeneration, ABuildEndsWithItsManagerAndTheStartUpAwaitingItGoesOn) {
    std::vector<std::string> entries;
    for (int i = 0; i < 90; ++i) {
        entries.push_back(Entry("bush_" + std::to_string(i), "bush", Right(i % 7 - 3, i / 7 % 7 - 3)));
    }
    // The build is driven by hand here rather than through `BuildFrames`, since it has to be
    // interrupted before it is done.
    const engine::JSONNode map = MapOf(Joined(entries));
    AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
    engine::Task<> build = AdventureMapObjectsManager::GenerateObjects(map, engine::JSONNode::Object());
    // At three entries a frame the 90 need about thirty frames, so five steps leave the build in
    // the middle. The two assertions confirm that: not done, yet some objects already stand.
    harness.Step(5);
    ASSERT_FALSE(build.IsDone());
    ASSERT_GT(manager->mapObjectsPerID.size(), 0u);
    // The manager goes while its build is waiting for a frame. The fixture's pointer is cleared at
    // once because it would otherwise dangle.
    engine::Object::Destroy(&manager->gameObject());
    manager = nullptr;
    harness.Step(2);
    // The task must count as done although most entries were not built: a start-up that awaits it
    // would otherwise wait for ever.
    EXPECT_TRUE(build.IsDone());
    EXPECT_EQ(AdventureMapObjectsManager::Singleton(), nullptr);
}

TEST_F(AdventureGeneration, ARemovedEntryKeepsItsPositionAndIdButIsNeverBuilt) {
    AdventureMapObjectsManager::hiddenMapObjectTemplateIDList = {"gem"};
    // Removals are kept by template, with the number part of the id as the value: `bush_2` is
    // stored as "2" under "bush".
    save->dictRemoval = {{"bush", {"2"}}, {"gem", {"1"}}, {"egg", {"1"}}};
    const engine::JSONNode map = MapOf(Joined({Entry("bush_1", "bush", Right(0, 0)), Entry("bush_2", "bush", Right(1, 0)),
                                                Entry("gem_1", "gem", Right(2, 0)), Entry("egg_1", "egg", Right(0, 1)),
                                                Entry("egg_2", "egg", Right(1, 1)),
                                                // A later position of an id never replaces the first.
                                                Entry("bush_2", "bush", Right(3, 3))}));
    // No ids are passed because the frames don't matter here; the call just runs the build to its
    // end.
    BuildFrames(map, {});
    // All six entries are listed in map order, the removed ones too, and the repeated `bush_2`
    // appears twice: the list is not made unique.
    EXPECT_EQ(manager->mapObjectsIDsEverExisted,
              (std::vector<std::string>{"bush_1", "bush_2", "gem_1", "egg_1", "egg_2", "bush_2"}));
    struct Case {
        const char* id;
        bool built;
    };
    const Case cases[] = {{"bush_1", true}, {"bush_2", false}, {"gem_1", false}, {"egg_1", false},
                          {"egg_2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Object(c.id) != nullptr, c.built);
        EXPECT_TRUE(manager->mapObjectsPos.contains(c.id));
    }
    // `Right(1, 0)` lies at x = 1 - 0 + 0.5 = 1.5 and y = (1 + 0) / 2 = 0.5, by the formula `Spot`
    // uses for the right half. Had the later entry at (3, 3) won, this would read 0.5 and 3.
    const engine::Vector3 first = manager->mapObjectsPos.at("bush_2");
    EXPECT_FLOAT_EQ(first.x, 1.5f);
    EXPECT_FLOAT_EQ(first.y, 0.5f);
    // The removed egg takes no part in its group: the other one is the group.
    EXPECT_TRUE(save->IsObjectActive("egg_2"));
    // A removed member must not be recorded as its group's choice, or the group would have nothing
    // standing.
    EXPECT_FALSE(save->IsObjectActive("egg_1"));
}

// --- random-position groups ---------------------------------------------------------------------------

TEST_F(AdventureGeneration, EachRandomGroupBuildsOneMemberAndTheSaveRecordsIt) {
    // egg_1..3 are one group (order 0), egg_4 is alone (order 2); nest_1 and
    // nest_2 are one group of another template; bush_1 is no group at all.
    const std::string objects =
        Joined({Entry("egg_1", "egg", Right(0, 0)), Entry("egg_2", "egg", Right(1, 0)), Entry("nest_1", "nest", Right(2, 0)),
                Entry("egg_3", "egg", Right(0, 1), R"(, "show_button_order": 0)"),
                Entry("egg_4", "egg", Right(1, 1), R"(, "show_button_order": 2)"), Entry("nest_2", "nest", Right(2, 1)),
                Entry("bush_1", "bush", Right(0, 2))});
    // Lists every entry of the map, so the loops below see each object that could stand, including
    // those that should not.
    const std::vector<std::string> ids = {"egg_1", "egg_2", "egg_3", "egg_4", "nest_1", "nest_2", "bush_1"};
    struct Case {
        const char* name;
        const char* saveMap;
        // The draws are the game's one seeded source; with no init the
        // built eggs of the group vary with the seed and exactly one stands.
        std::set<std::string> alwaysBuilt;
        std::set<std::string> neverBuilt;
        bool oneOfEachGroup;
        // The save's choices as a competition island's save hands them back.
        bool savedChoices;
    };
    // An entry without `show_button_order` counts as order 0, so `egg_3` joins `egg_1` and
    // `egg_2`. In the last case the saved list decides alone: `egg_4` is missing from it and so
    // isn't built, although it has no rival in its group.
    const Case cases[] = {
        {"no save", "{}", {"egg_4", "bush_1"}, {}, true, false},
        {"groups not resolved yet", R"({"objects_random_init": false})", {"egg_4", "bush_1"}, {}, true, false},
        {"resolved: the saved ones only", R"({"objects_random_init": true})", {"egg_2", "nest_1", "bush_1"},
         {"egg_1", "egg_3", "egg_4", "nest_2"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> builtOnce[2];
        // Every seed builds again on the same manager, so the counts of one per group also need
        // the objects of the previous round to be gone. Fixed seeds keep the draws the same from
        // run to run.
        for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            engine::Random::InitState(seed);
            // The choices of the previous seed would otherwise still be recorded and mix with the
            // new draw. For the resolved case they are then filled in as a loaded save would have
            // them.
            save->dictRandomPositionActive.clear();
            if (c.savedChoices) save->dictRandomPositionActive = {{"egg", {"2"}}, {"nest", {"1"}}};
            BuildFrames(MapOf(objects), ids, Json(c.saveMap));
            std::set<std::string> built;
            for (const std::string& id : ids) {
                if (Object(id) != nullptr) built.insert(id);
            }
            for (const std::string& id : c.alwaysBuilt) EXPECT_TRUE(built.contains(id)) << id << " seed " << seed;
            for (const std::string& id : c.neverBuilt) EXPECT_FALSE(built.contains(id)) << id << " seed " << seed;
            // With saved choices there is no draw, so the checks on the draw and the record below
            // don't apply.
            if (!c.oneOfEachGroup) continue;
            // Each `contains` adds 1 or 0, so the sum is the number of group members standing.
            // `egg_4` is left out as it belongs to another group.
            const int eggs = built.contains("egg_1") + built.contains("egg_2") + built.contains("egg_3");
            const int nests = built.contains("nest_1") + built.contains("nest_2");
            EXPECT_EQ(eggs, 1) << "seed " << seed;
            EXPECT_EQ(nests, 1) << "seed " << seed;
            // What stands is what the save records, and nothing else.
            for (const char* id : {"egg_1", "egg_2", "egg_3", "egg_4", "nest_1", "nest_2"}) {
                EXPECT_EQ(save->IsObjectActive(id), built.contains(id)) << id << " seed " << seed;
            }
            // `bush_1` stands, yet it is not recorded as active: the record is for random-position
            // entries, not for everything that was built.
            EXPECT_FALSE(save->IsObjectActive("bush_1"));
            for (const char* id : {"egg_1", "egg_2", "egg_3"}) {
                // Gathered over all the seeds, unlike `built`, which starts empty for each one.
                if (built.contains(id)) builtOnce[0].insert(id);
            }
            for (const char* id : {"nest_1", "nest_2"}) {
                if (built.contains(id)) builtOnce[1].insert(id);
            }
        }
        // One member per seed would also be met by a draw that takes the first one every time.
        // Asking for all three eggs and both nests over the eight seeds rules that out.
        if (c.oneOfEachGroup) {
            EXPECT_EQ(builtOnce[0].size(), 3u) << "every member of the three is drawn under some seed";
            EXPECT_EQ(builtOnce[1].size(), 2u);
        }
    }
}

// --- hidden areas ---------------------------------------------------------------------------------------

// `safe` gems on safe sub-tiles and `others` elsewhere in one closed area
// (rows 0 and 1 of the ground), behind an open first area.
struct AreaFixture {
    // Not a whole JSON value: it starts inside the `objects` array, closes it and goes on with
    // `area_hidden_objects`. The user writes the opening before it and the last brace after it.
    std::string map;
    std::vector<std::string> safeIds;
    std::vector<std::string> otherIds;
};

// Two sub-tiles (right, then left) of 48 cells of the ground, the 49th
// (3, 3) left for the open area.
std::string Spot(int i) {
    // Index 0 is cell (-3, -3), giving [0.5, -3]. Index 47 is cell (2, 3), the last before (3, 3).
    // Index 48 starts again at (-3, -3) in the left half, at x = -0.5. There are 96 distinct
    // spots; from index 96 on they repeat, so a fixture should stay below that.
    const int j = i % 48;
    const int x = j % 7 - 3;
    const int y = j / 7 - 3;
    return "[" + std::to_string(x - y + (i < 48 ? 0.5 : -0.5)) + "," + std::to_string((x + y) / 2.0) + "]";
}

// Ids count from 1 with the safe entries at the end: `AreaWith(3, 7)` gives `gem_1` to `gem_7` as
// the others and `gem_8` to `gem_10` as the safe ones.
AreaFixture AreaWith(int safe, int others) {
    AreaFixture f;
    std::vector<std::string> entries;
    std::vector<std::string> positions;
    std::vector<std::string> safePositions;
    for (int i = 0; i < safe + others; ++i) {
        const std::string at = Spot(i);
        const std::string id = "gem_" + std::to_string(i + 1);
        // The safe ones last in the map: they still stand first.
        entries.push_back(Entry(id, "gem", at));
        // Safe spots are listed here as well: `positions` covers the whole area and
        // `safe_positions` marks a part of it.
        positions.push_back(at);
        if (i >= others) {
            safePositions.push_back(at);
            f.safeIds.push_back(id);
        } else {
            f.otherIds.push_back(id);
        }
    }
    // The first bracket closes the `objects` array that the user of the fixture opened. The outer
    // brace stays open for the user to close.
    f.map = Joined(entries) + R"(], "area_hidden_objects": [{"id": "open", "positions": [)" + Right(3, 3) +
            R"(]}, {"id": "closed", "positions": [)" + Joined(positions) + R"(], "safe_positions": [)" +
            Joined(safePositions) + "]}]";
    return f;
}

// Sixty entries at load: two a frame for thirty frames, then the last frame's wait.
std::vector<int> SixtyAtLoad() {
    std::vector<int> frames(30, 2);
    frames.push_back(0);
    return frames;
}

TEST_F(AdventureGeneration, AClosedAreaPlacesItsSafeEntriesFirstFourThenTwoAFrameInPlayAndAThirtiethAtLoad) {
    AdventureMapObjectsManager::hiddenMapObjectTemplateIDList = {"gem"};
    struct Case {
        const char* name;
        int safe;
        int others;
        bool fromStart;
        // Objects placed in each frame, frame 0 being the call's own.
        std::vector<int> perFrame;
        // The frame from which the safe entries' flag is up.
        int safeFlagFrame;
    };
    // With nine safe entries frame 2 places the ninth and one other, so the flag goes up in a
    // frame that also starts on the others. With none safe it is up at once. At load the safe
    // entries come last in map order: of sixty at two a frame, the last one stands in frame 29.
    const Case cases[] = {
        {"in play: six safe, four others", 6, 4, false, {4, 2, 2, 2, 0}, 1},
        {"in play: nine safe, three others", 9, 3, false, {4, 4, 2, 2, 0}, 2},
        {"in play: none safe", 0, 5, false, {2, 2, 1, 0}, 0},
        // Under thirty every entry waits its own frame; safe ones go in map order.
        {"at load: ten, one a frame", 3, 7, true, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 10},
        {"at load: sixty, two a frame", 10, 50, true, SixtyAtLoad(), 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaFixture f = AreaWith(c.safe, c.others);
        // `MapOf` can't be used here because it would close the `objects` array a second time.
        engine::JSONNode map = Json(std::string(R"({"templates": )") + kTemplates + R"(, "objects": [)" + f.map + "}");
        BuildFrames(map, {});
        std::vector<std::string> all = f.otherIds;
        all.insert(all.end(), f.safeIds.begin(), f.safeIds.end());
        const auto placed = [&](const std::vector<std::string>& ids) {
            return static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](const std::string& id) { return Object(id) != nullptr; }));
        };
        // Nothing may stand yet, or the counts per frame below would start from the wrong number.
        ASSERT_EQ(placed(all), 0) << "they wait for the area";
        const auto area = manager->mapAreaDict.at("closed");
        // The area holds every waiting entry in `objectList`, and the safe ones also in
        // `safeFogObjectList`.
        ASSERT_EQ(area->objectList.size(), all.size());
        ASSERT_EQ(area->safeFogObjectList.size(), f.safeIds.size());

        // Every object built stands in its type's container: none is built twice.
        const auto made = [&] {
            // Counts live children of the container instead of looking up ids: a lookup by id
            // can't show that two objects were made for the same one. Children already destroyed
            // may still be listed and are skipped.
            std::size_t n = 0;
            for (engine::GameObject* child : manager->parents.at(Adventures::AdventureObject::Type::FreeClean)->children()) {
                n += !child->IsDestroyed();
            }
            return static_cast<int>(n);
        };
        // The call places the first batch itself when in play, so frame 0 is read before any step.
        // After that, progress is followed through the area's own flags.
        manager->UnlockMapAreaObjects(area, c.fromStart);
        std::vector<int> perFrame;
        int before = 0;
        int safeFlag = -1;
        // Goes on until the area is unlocked and at least as many frames as expected were read. An
        // early finish is thus padded with zeros, and a late one adds frames; both make the
        // comparison below fail. The cap of 60 ends a run that never unlocks.
        for (int frame = 0; frame < 60 && !(area->isUnlocked && perFrame.size() >= c.perFrame.size()); ++frame) {
            if (frame > 0) harness.Step();
            const int now = placed(all);
            perFrame.push_back(now - before);
            before = now;
            // Checked in play only: at load the entries go in map order, where the others come
            // first.
            if (!c.fromStart && placed(f.otherIds) > 0) {
                EXPECT_EQ(placed(f.safeIds), c.safe) << "in play no other entry comes before the safe ones";
            }
            // Notes just the first frame with the flag up, then checks that the flag didn't run
            // ahead of the entries it stands for.
            if (safeFlag < 0 && area->isSafeFogObjectsPlaced) {
                safeFlag = frame;
                EXPECT_EQ(placed(f.safeIds), c.safe) << "the flag goes up with every safe entry standing";
            }
        }
        EXPECT_EQ(perFrame, c.perFrame);
        EXPECT_EQ(safeFlag, c.safeFlagFrame);
        EXPECT_TRUE(area->isUnlocked);
        EXPECT_EQ(placed(all), c.safe + c.others);
        // A second opening (another sector over the same area) places nothing.
        manager->UnlockMapAreaObjects(area, false);
        // Thirty frames give a second placing time to show itself if one had been started.
        harness.Step(30);
        EXPECT_EQ(made(), c.safe + c.others) << "never built twice";
    }
}

TEST_F(AdventureGeneration, AHiddenEntryStandsWithItsSavedChangeWhenItsAreaOpens) {
    AdventureMapObjectsManager::hiddenMapObjectTemplateIDList = {"shell"};
    const engine::JSONNode map = MapOf(
        Joined({Entry("shell_1", "shell", Right(0, 0)), Entry("shell_2", "shell", Right(1, 0)),
                Entry("shell_3", "shell", Right(3, 3))}),
        R"(, "area_hidden_objects": [{"id": "open", "positions": [)" + Right(3, 3) + R"(]},
                                     {"id": "closed", "positions": [)" + Right(0, 0) + "," + Right(1, 0) + "]}]");
    // `shell_1` waits in the closed area and `shell_3` lies in the open one; both have a saved
    // state. `shell_2` has none and shows the template's default.
    BuildFrames(map, {}, Json(R"({"objects_delta": [{"id": "shell_1", "state": "open"},
                                                    {"id": "shell_3", "state": "open"}]})"));
    struct Case {
        const char* id;
        const char* state;
    };
    ASSERT_NE(Object("shell_3"), nullptr) << "in the open area at once";
    EXPECT_EQ(Object("shell_3")->currentStateID, "open");
    ASSERT_EQ(Object("shell_1"), nullptr);
    // The saved changes came in with the build, long before this opening, so the area must have
    // kept them for `shell_1`.
    manager->UnlockMapAreaObjects(manager->mapAreaDict.at("closed"), false);
    harness.Step(5);
    const Case cases[] = {{"shell_1", "open"}, {"shell_2", "shut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(Object(c.id), nullptr);
        EXPECT_EQ(Object(c.id)->currentStateID, c.state);
    }
}

// --- clouds -----------------------------------------------------------------------------------------------

TEST_F(AdventureGeneration, CloudsStandAtTheirPointsWithTheirAtlasPictureAndTakeNoTaps) {
    // The sprites have no texture: the test compares names and whether a picture is set, and draws
    // nothing.
    auto atlas = std::make_shared<engine::SpriteAtlas>("clouds");
    for (const char* name : {"cloud_big", "cloud_small"}) {
        auto sprite = std::make_shared<engine::Sprite>(name, nullptr, engine::Rect{0, 0, 8, 4});
        atlas->sprites.push_back(sprite);
    }
    manager->cloudsAtlas = atlas;
    auto blueprint = std::make_shared<engine::ObjectTemplate>("cloud");
    // The blueprint includes a collider on purpose. Without one the check that colliders are
    // switched off would have nothing to look at.
    blueprint->json = R"({"name": "Cloud", "components": ["SpriteRenderer", "PolygonCollider2D"]})";
    manager->cloudPrefab = blueprint;
    std::vector<std::string> warnings;
    // The sink refers to the local `warnings`, so it must be taken off again before that vector
    // goes out of scope. Other levels are ignored.
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    BuildFrames(MapOf(Entry("bush_1", "bush", Right(0, 0)),
                      R"(, "clouds": {"cloud_big": [[1, 2], [-3, 4.5]], "cloud_small": [[0, -1]],
                                      "cloud_unknown": [[5, 5]], "../cloud_big": [[6, 6]]})"),
              {});
    engine::Log::SetSink({});
    struct Case {
        const char* name;
        float x;
        float y;
        bool picture;
    };
    const Case cases[] = {{"cloud_big", 1.f, 2.f, true},       {"cloud_big", -3.f, 4.5f, true},
                          {"cloud_small", 0.f, -1.f, true},    {"cloud_unknown", 5.f, 5.f, false},
                          {"../cloud_big", 6.f, 6.f, false}};
    ASSERT_TRUE(manager->cloudsOrigin);
    std::vector<engine::GameObject*> clouds;
    for (engine::GameObject* child : manager->cloudsOrigin->children()) {
        if (!child->IsDestroyed()) clouds.push_back(child);
    }
    // All five points get an object, the two without a picture included.
    ASSERT_EQ(clouds.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x));
        const auto found = std::find_if(clouds.begin(), clouds.end(), [&](engine::GameObject* cloud) {
            const engine::Vector3 p = engine::Transform::Of(*cloud)->position();
            // Exact comparison of floats works here because values such as 4.5 have an exact
            // binary form. Position is used to tell the clouds apart, as two of them share a name.
            return p.x == c.x && p.y == c.y;
        });
        ASSERT_NE(found, clouds.end());
        const auto* mark = (*found)->GetComponent<Adventures::EditorDecorativeCloud>();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->cloudName, c.name);
        const auto* renderer = (*found)->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sprite() != nullptr, c.picture);
        if (c.picture) {
            EXPECT_EQ(renderer->sprite()->name, c.name);
        }
        const auto colliders = (*found)->GetComponentsInChildren<engine::Collider2D>(true);
        ASSERT_FALSE(colliders.empty());
        for (const auto* collider : colliders) EXPECT_FALSE(collider->enabled());
    }
    // Counts the warnings that mention this name. Warnings about anything else don't affect the
    // result.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("../cloud_big") != std::string::npos; }),
              1)
        << "the name that is no picture name is said once";
    // The next build lays the clouds out anew, not on top of the last ones.
    BuildFrames(MapOf(Entry("bush_1", "bush", Right(0, 0)), R"(, "clouds": {"cloud_big": [[1, 2]]})"), {});
    // One frame lets the previous clouds go. Any still listed but marked destroyed are left out of
    // the count.
    harness.Step();
    std::size_t live = 0;
    for (engine::GameObject* child : manager->cloudsOrigin->children()) live += !child->IsDestroyed();
    EXPECT_EQ(live, 1u);
}

// --- reward icons a frame ---------------------------------------------------------------------------------

class AdventureGenerationIcons : public AdventureGeneration {
protected:
    // The frame in which each icon (by its order) was made, 0 being the call's own.
    std::vector<int> IconFrames(int frames) {
        // Keyed by order, so the result is sorted by icon and not by when each was made. The first
        // frame seen is kept even if the icon has finished its flight and gone by a later one.
        std::map<int, int> madeIn;
        for (int frame = 0; frame <= frames; ++frame) {
            // No step before the first look: frame 0 shows what the call that just returned made
            // itself.
            if (frame > 0) harness.Step();
            for (engine::GameObject* child : manager->temp_objects->children()) {
                if (auto* icon = child->GetComponent<Adventures::AdventureMovingObjectBehaviour>();
                    icon != nullptr && !child->IsDestroyed()) {
                    madeIn.try_emplace(icon->params().order, frame);
                }
            }
        }
        std::vector<int> out;
        for (const auto& [order, frame] : madeIn) out.push_back(frame);
        return out;
    }
    // The step afterwards also moves the clock on, so the next flight starts in a frame of its
    // own.
    void ClearIcons() {
        for (engine::GameObject* child : manager->temp_objects->children()) engine::Object::Destroy(child);
        harness.Step();
    }
};

TEST_F(AdventureGenerationIcons, AtMostDropIconsByFrameIconsStartInAFrameAndAPaceBelowOneIsOneSaidOnce) {
    struct Case {
        int pace;
        int icons;
        std::vector<int> frames;
    };
    // The k-th icon of a frame beyond the pace waits k / pace frames.
    const Case cases[] = {
        {3, 8, {0, 0, 0, 1, 1, 2, 2, 2}},
        {3, 3, {0, 0, 0}},
        {3, 9, {0, 0, 0, 1, 1, 2, 2, 2, 3}},
        {1, 4, {0, 2, 3, 4}},
        {5, 7, {0, 0, 0, 0, 0, 1, 1}},
        {0, 3, {0, 2, 3}},
        {-2, 3, {0, 2, 3}},
    };
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view text) {
        // Keeps just the warnings that name this setting, so that others can't spoil the count at
        // the end.
        if (level == engine::LogLevel::Warning && text.find("drop_icons_by_frame") != std::string_view::npos) {
            warnings.emplace_back(text);
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.icons) + " icons at " + std::to_string(c.pace));
        // A static value that outlives the test, which is why each icon test sets its own.
        AdventureMainManager::dropIconsCountByFrame = c.pace;
        ClearIcons();
        ASSERT_EQ(AdventureMapObjectsManager::TweenRewardInventory("coins", c.icons, {}, false, nullptr, 0), c.icons);
        // The longest wait is k / pace frames, and with a pace of at least 1 that is no more than
        // the number of icons, so watching one frame beyond it sees them all. At pace 3 the fourth
        // icon waits 4 / 3 = 1 frame and the sixth 6 / 3 = 2.
        EXPECT_EQ(IconFrames(c.icons + 1), c.frames);
        EXPECT_EQ(AdventureMapObjectsManager::blockedItems["coins"], 0);
    }
    engine::Log::SetSink({});
    // Two cases, 0 and -2, go below the limit and several icons are started in each, yet a single
    // warning is expected for all of them.
    EXPECT_EQ(warnings.size(), 1u) << "the pace below 1 is said once";
}

TEST_F(AdventureGenerationIcons, AHandOutOfEightCoinsStartsThemInFramesZeroZeroZeroOneOneTwoTwoTwo) {
    AdventureMainManager::dropIconsCountByFrame = 3;
    // Two pots, since each is removed by its own hand-out and the test needs a second one.
    BuildFrames(MapOf(Joined({Entry("coin_pot_1", "coin_pot", Right(0, 0)), Entry("coin_pot_2", "coin_pot", Right(1, 0))})),
                {});
    ClearIcons();
    // The object's hand-out: eight coins of one unit an icon.
    Object("coin_pot_1")->GiveReward();
    EXPECT_EQ(IconFrames(4), (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2}));
    // The next hand-out starts from nothing again, in the same frame or later.
    ClearIcons();
    Object("coin_pot_2")->GiveReward();
    // Orders start at 100 to keep clear of the eight coins. With 0 and 1 they would meet keys
    // `IconFrames` already holds and be dropped. As they sort last, they are the final two zeros;
    // without the reset they would be the ninth and tenth icons of the frame and wait three
    // frames.
    AdventureMapObjectsManager::TweenRewardInventory("xp", 2, {}, false, nullptr, 100);
    EXPECT_EQ(IconFrames(4), (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2, 0, 0}))
        << "a flight after the hand-out counts from the hand-out's reset";
}

TEST_F(AdventureGenerationIcons, FlightsThatNoHandOutFollowsNeverWaitLongerThanTheirOwnFrameAsks) {
    AdventureMainManager::dropIconsCountByFrame = 3;
    ClearIcons();
    // Ten gains of three in ten frames, none followed by a hand-out's reset:
    // each starts at once in its own frame, however many came before it.
    for (int gain = 0; gain < 10; ++gain) {
        SCOPED_TRACE(gain);
        // Each gain numbers its icons from its own ten: gain 4 uses orders 40 to 42. That
        // separates them from icons of earlier gains that are still in flight.
        AdventureMapObjectsManager::TweenRewardInventory("coins", 3, {}, false, nullptr, gain * 10);
        int startedNow = 0;
        // Looked at before the step, so an icon that had to wait even one frame would be missing
        // from the count.
        for (engine::GameObject* child : manager->temp_objects->children()) {
            if (auto* icon = child->GetComponent<Adventures::AdventureMovingObjectBehaviour>();
                icon != nullptr && !child->IsDestroyed() && icon->params().order >= gain * 10 &&
                icon->params().order < gain * 10 + 3) {
                ++startedNow;
            }
        }
        EXPECT_EQ(startedNow, 3);
        EXPECT_EQ(AdventureMapObjectsManager::blockedItems["coins"], 0);
        harness.Step();
    }
}

}  // namespace generationtest
