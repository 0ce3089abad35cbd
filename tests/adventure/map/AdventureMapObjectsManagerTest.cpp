// The adventure map's object registry and event hub, and the objects it
// builds from the map's templates and entries.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Object.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/objects/AdventureObjectFree.h"
#include "src/adventure/objects/AdventureObjectResourceAndEnergy.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/AdventureObjectTriggeredCharacter.h"
#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureObject;
using Adventures::AdventureObjectEvent;
using adventuretest::Json;

// Adds nothing to the shared scene; it gives the tests below their suite name.
class AdventureMapObjects : public adventuretest::AdventureMapScene {};

// A trigger whose scripted change takes a frame and says when it begins and ends.
class RecordingTrigger : public Adventures::AdventureObjectTriggeredEvent {
public:
    // Belongs to the test and must be set before a change runs, since the routine uses it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    // Writes one line on each side of a frame's wait. If two triggers ran at the same time their
    // lines would interleave, such as "gate open" followed by "gate_1 open", so the log shows
    // whether one waited for the other.
    engine::Routine ChangeStateCoroutine(std::string actionName, std::string /*stepId*/) override {
        log->push_back(Id + " " + actionName);
        co_await engine::NextFrame();
        log->push_back(Id + " done");
    }
};

// The strings are taken by value because the coroutine goes on after the calling expression has
// ended, when references to temporaries would dangle. `done` must outlive the routine; it is set
// only after the whole change has run, which lets a test tell "finished without doing anything"
// from "still running".
engine::Routine RunChange(AdventureMapObjectsManager* manager, std::string action, std::string id, bool* done) {
    engine::Routine change = manager->ChangeStateObjectCoroutine(std::move(action), std::move(id));
    co_await std::move(change);
    *done = true;
}

// --- templates ----------------------------------------------------------------------------------

TEST_F(AdventureMapObjects, SpecialTemplatesReplaceTheMapsOnesAndTemplatesWithoutIdAreDropped) {
    const engine::JSONNode map = Json(R"({
        "templates": [{"id": "tree", "type": 1, "label": "plain"}, {"id": "rock", "type": 0},
                      {"type": 3, "label": "no id"}],
        "templates_special": [{"id": "tree", "type": 1, "label": "special"}, {"id": "chest", "type": 5}]})");
    // With true the call starts a new table; with false it adds to the one there and replaces
    // equal ids. The special templates therefore have to be unpacked second.
    AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
    AdventureMapObjectsManager::UnpackTemplates(map["templates_special"], false);
    ASSERT_TRUE(manager->templates.has_value());
    // Five entries give three ids: "tree" comes twice, the second time replacing the first, and
    // the entry of type 3 has no id to be stored under.
    EXPECT_EQ(manager->templates->size(), 3u);
    ASSERT_NE(AdventureMapObjectsManager::GetTemplateByID("tree"), nullptr);
    EXPECT_EQ(AdventureMapObjectsManager::GetTemplateByID("tree")->label, "special");
    EXPECT_NE(AdventureMapObjectsManager::GetTemplateByID("rock"), nullptr);
    EXPECT_NE(AdventureMapObjectsManager::GetTemplateByID("chest"), nullptr);

    // A missing node leaves the table; the next start replaces it whole.
    AdventureMapObjectsManager::UnpackTemplates(engine::JSONNode(), false);
    EXPECT_EQ(manager->templates->size(), 3u);
    AdventureMapObjectsManager::UnpackTemplates(Json(R"([{"id": "only", "type": 0}])"), true);
    EXPECT_EQ(manager->templates->size(), 1u);
    EXPECT_EQ(AdventureMapObjectsManager::GetTemplateByID("tree"), nullptr);
}

TEST_F(AdventureMapObjects, WithoutAManagerNothingIsUnpackedAndTheLookupsAnswerAsForAnEmptyMap) {
    // The calls below are made on the class, so they can come when no manager exists. The frame
    // after Destroy lets the manager go before they are made.
    engine::Object::Destroy(&manager->gameObject());
    harness.Step();
    AdventureMapObjectsManager::UnpackTemplates(Json(R"([{"id": "tree", "type": 1}])"), true);
    EXPECT_EQ(AdventureMapObjectsManager::GetTemplateByID("tree"), nullptr);
    // These are the answers for a map with no objects: every point is clear, every sub-tile is
    // empty and no fence stands anywhere.
    EXPECT_TRUE(AdventureMapObjectsManager::IsClearFromObjects({0, 0, 0}, 0.3f));
    EXPECT_TRUE(AdventureMapObjectsManager::IsSubtileAtPointEmpty({0, 0, 0}));
    EXPECT_FALSE(AdventureMapObjectsManager::IsSubtileWithFence({0, 0, 0}));
    // Done on return: with no manager there is nothing to build, and a caller waiting for the task
    // isn't held up for a frame.
    engine::Task<> build = AdventureMapObjectsManager::GenerateObjects(Json(R"({"objects": []})"), {});
    EXPECT_TRUE(build.IsDone());
}

TEST(AdventureObjectPictures, OnlyPlainNamesAreLookedUp) {
    using Data = Adventures::AdventureObjectState::SpriteData;
    // A dot inside a name is allowed; only the forms below are refused.
    for (const char* name : {"adv_tree_palm", "tree.v2"}) {
        EXPECT_TRUE(Data::IsPictureName(name)) << name;
    }
    // Each name is refused for its own form: empty, a step to the parent folder, a subfolder, an
    // absolute path, a backslash, and the parent folder by itself. A test for slashes alone would
    // let the first and the last two through.
    for (const char* name : {"", "../secrets", "Images/tree", "/etc/passwd", "a\\b", ".."}) {
        EXPECT_FALSE(Data::IsPictureName(name)) << name;
    }
}

// --- building: deltas, visibility, characters ---------------------------------------------------------

// One energy-paid tree, one item-and-energy object, one trigger object and
// one object of each kind the first visibility distinguishes.
const char* const kMap = R"({
    "templates": [
        {"id": "tree", "type": 1, "state": "tall",
         "states": {"tall": {"sprite": "s_tree", "next": "stump", "energy": 6}, "stump": {"sprite": "s_stump"}}},
        {"id": "hut", "type": 11, "state": "ruin",
         "states": {"ruin": {"sprite": "s_ruin", "next": "hut", "energy": 4}, "hut": {"sprite": "s_hut"}}},
        {"id": "gate", "type": 8, "state": "shut", "states": {"shut": {"sprite": "s_gate", "wait_event": [
            {"target": "a", "action": "open", "amount": 3}, {"target": "b", "action": "open", "amount": 3},
            {"target": "c", "action": "open", "amount": 3}]}}},
        {"id": "tuft", "type": 6, "state": "idle", "layer": "DecorationTiles", "states": {"idle": {"sprite": "s_tuft"}}},
        {"id": "fence", "type": 6, "state": "idle", "layer": "DecorationTiles", "states": {"idle": {"sprite": "s_fence"}}},
        {"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_rock"}}},
        {"id": "tilepath_sand", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_path"}}},
        {"id": "bush", "type": 0, "state": "idle", "layer": "DecorationTiles", "states": {"idle": {"sprite": "s_bush"}}}],
    "objects": []})";

// Parses the templates anew on each call, so no test sees another's objects. `objects` is a whole
// JSON array with its brackets and takes the place of the empty one in kMap.
engine::JSONNode MapWith(const std::string& objects) {
    engine::JSONNode map = Json(kMap);
    map.Add("objects", Json(objects));
    return map;
}

TEST_F(AdventureMapObjects, SavedDeltasAreKeptOnlyWithAStateOfTheObject) {
    struct Case {
        const char* name;
        const char* delta;
        const char* state;
        int energy;
    };
    // The template starts in "tall" with 6 energy. A delta counts only if its state exists: with
    // "gone" the energy of 1 is dropped as well and 6 stays. An energy of 0 is read as not given,
    // so it doesn't make the step free. "stump" has no energy of its own and takes the 5 from the
    // delta.
    const Case cases[] = {
        {"saved state and energy", R"({"id": "tree_1", "state": "tall", "energy": 2})", "tall", 2},
        {"energy as text", R"({"id": "tree_1", "state": "tall", "energy": "3"})", "tall", 3},
        {"energy 0 keeps the template's", R"({"id": "tree_1", "state": "tall", "energy": 0})", "tall", 6},
        {"unknown state: nothing applies", R"({"id": "tree_1", "state": "gone", "energy": 1})", "tall", 6},
        {"a later state takes the energy", R"({"id": "tree_1", "state": "stump", "energy": 5})", "stump", 5},
        {"no delta", R"({"id": "other", "state": "stump"})", "tall", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case has a delta for another id, so the match must go by id and not by place in
        // the list.
        const engine::JSONNode save = Json(std::string(R"({"objects_delta": [)") + c.delta + "]}");
        Build(MapWith(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]}])"), save);
        AdventureObject* tree = Object("tree_1");
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->currentStateID, c.state);
        EXPECT_EQ(tree->GetEnergy(), c.energy);
    }
}

TEST_F(AdventureMapObjects, DeltasReachEachKindsOwnStateAndProgress) {
    // Numbers come both as numbers and as text, in start_time and within progress, and both must
    // be read alike.
    const engine::JSONNode save = Json(R"({"objects_delta": [
        {"id": "hut_1", "state": "ruin", "energy": 1, "start_time": "1700000000"},
        {"id": "gate_1", "state": "shut", "progress": [2, "1", 0]},
        {"id": "tree_1", "state": "tall", "start_time": 1700000000, "progress": [4]}]})");
    Build(MapWith(R"([{"id": "hut_1", "template": "hut", "position": [0.5, 0]},
                      {"id": "gate_1", "template": "gate", "position": [1.5, 0.5]},
                      {"id": "tree_1", "template": "tree", "position": [-1.5, 0.5]}])"),
          save);
    auto* hut = Object("hut_1");
    ASSERT_NE(hut, nullptr);
    // The start time belongs to this kind of state and not to the object, so the state is cast to
    // reach it.
    auto* ruin = dynamic_cast<Adventures::AdventureObjectStateResourceAndEnergy*>(hut->GetCurrentState().get());
    ASSERT_NE(ruin, nullptr);
    // The saved 1 replaces the template's 4.
    EXPECT_EQ(ruin->GetNeedEnergy(), 1);
    EXPECT_EQ(ruin->startTime, 1700000000);
    auto* gate = dynamic_cast<Adventures::AdventureObjectTriggeredEvent*>(Object("gate_1"));
    ASSERT_NE(gate, nullptr);
    // One count for each awaited event in the template's order, a, b, c, each out of 3. The "1"
    // given as text arrives as the number 1.
    EXPECT_EQ(gate->GetProgress(), (std::vector<int>{2, 1, 0}));
    // The tree has neither a start time nor progress: both are ignored.
    EXPECT_EQ(Object("tree_1")->GetEnergy(), 6);
}

TEST_F(AdventureMapObjects, OnlySceneryOnTheDecorationLayerOrOnWaterIsSeenBeforeTheFogClears) {
    // A fence is scenery like any other: on the decoration layer it is seen at once.
    AddFencePicture("s_fence");
    // The two rocks share one template and differ only in place: x = -0.5 is land and x = 20.5 is
    // sea. Any difference between them therefore comes from the ground below.
    Build(MapWith(R"([
        {"id": "tuft_1", "template": "tuft", "position": [0.5, 0]},
        {"id": "fence_1", "template": "fence", "position": [1.5, 0.5]},
        {"id": "rock_land", "template": "rock", "position": [-0.5, 0]},
        {"id": "rock_sea", "template": "rock", "position": [20.5, 0]},
        {"id": "path_1", "template": "tilepath_sand", "position": [0, 1.25]},
        {"id": "bush_1", "template": "bush", "position": [0, -1.25]},
        {"id": "tree_1", "template": "tree", "position": [-1.5, 0.5]}])"));
    // The layer alone is not enough: the bush is on the decoration layer but is of type 0 and
    // stays unseen, while the tuft on the same layer is of type 6 and shows. The sand path shows
    // as well, though its template names no layer and it isn't on the sea.
    const std::pair<const char*, bool> expected[] = {{"tuft_1", true},    {"fence_1", true},  {"rock_land", false},
                                                    {"rock_sea", true},  {"path_1", true},   {"bush_1", false},
                                                    {"tree_1", false}};
    // Visibility, last alpha and clickability must agree. An object that was hidden but still
    // clickable would take taps through the fog.
    for (const auto& [id, visible] : expected) {
        AdventureObject* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        EXPECT_EQ(object->IsVisible(), visible) << id;
        EXPECT_EQ(object->lastAlpha, visible ? 1.f : 0.f) << id;
        EXPECT_EQ(manager->IsObjectClickable(id), visible) << id;
    }
    EXPECT_TRUE(Object("fence_1")->hasFenceLine) << "its picture's line makes it a fence";
}

TEST_F(AdventureMapObjects, ACharacterTemplateMakesOneCharacterWithAPlacePerButtonOrder) {
    const engine::JSONNode map = Json(R"({
        "templates": [{"id": "fox", "type": 13, "state": "idle", "states": {"idle": {"sprite": "s_fox"}}}],
        "objects": [{"id": "fox_1", "template": "fox", "position": [0.5, 0], "show_button_order": 1},
                    {"id": "fox_2", "template": "fox", "position": [2.5, 1], "show_button_order": 2},
                    {"id": "fox_3", "template": "fox", "position": [-2.5, 1], "show_button_order": 2}]})");
    // Three entries of type 13 with one template give one object, which takes the id of the first
    // entry. The others become places it can stand at.
    Build(map);
    auto* fox = dynamic_cast<Adventures::AdventureObjectTriggeredCharacter*>(Object("fox_1"));
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(Object("fox_2"), nullptr);
    EXPECT_EQ(Object("fox_3"), nullptr);
    // Three entries give two places, because the key is the button order and fox_2 and fox_3 share
    // order 2.
    ASSERT_EQ(fox->positions.size(), 2u);
    // This is the position of fox_2, so the first entry with an order keeps the place and fox_3
    // doesn't overwrite it.
    EXPECT_EQ(fox->positions.at(2).position, (engine::Vector3{2.5f, 1.f, 0.f}));
    EXPECT_EQ(manager->triggeredCharacters.size(), 1u);
    // Every entry is on the map's record, the character's places too.
    EXPECT_EQ(manager->mapObjectsIDsEverExisted, (std::vector<std::string>{"fox_1", "fox_2", "fox_3"}));
    // The recorded position is the entry's own, even for fox_3, which became neither an object nor
    // a place.
    EXPECT_EQ(manager->mapObjectsPos.at("fox_3"), (engine::Vector3{-2.5f, 1.f, 0.f}));
}

TEST_F(AdventureMapObjects, EntriesStandAtTheirGivenHeightAndRefusedTypesAndUnknownTemplatesAreSkipped) {
    // "odd" is a known template of a type that isn't built, and "nowhere" is no template at all.
    // Both are skipped without stopping the build, and neither leaves an object.
    const engine::JSONNode map = Json(R"({
        "templates": [{"id": "odd", "type": 18}, {"id": "bush", "type": 0}],
        "objects": [{"id": "a", "template": "bush", "position": [2.5, 1.0]},
                    {"id": "b", "template": "bush", "position": [2.5, 1.0, 0.3]},
                    {"id": "c", "template": "odd", "position": [0, 0]},
                    {"id": "d", "template": "nowhere", "position": [0, 0]}]})");
    Build(map);
    // A position of two numbers stands at height 0; a third number is kept as the height.
    EXPECT_EQ(Object("a")->GetPosition().z, 0.f);
    EXPECT_FLOAT_EQ(Object("b")->GetPosition().z, 0.3f);
    EXPECT_EQ(Object("c"), nullptr);
    EXPECT_EQ(Object("d"), nullptr);
    EXPECT_EQ(Object("a")->gameObject().name(), "a");
    // The parent is a node for the object's type, so objects of type 0 are gathered under
    // "FreeClean".
    EXPECT_EQ(Object("a")->gameObject().parent()->name(), "FreeClean");
}

TEST_F(AdventureMapObjects, ASceneBlueprintOfATypeBuildsItsObjectsWithTheirKind) {
    auto blueprint = std::make_shared<engine::ObjectTemplate>("energy_object");
    // The blueprint names the component of the kind itself. The child "Glow" occurs in no built-in
    // blueprint checked here, so finding it shows which blueprint was used.
    blueprint->json = R"({"name": "EnergyObject", "components": ["SpriteRenderer", "AdventureObjectEnergy"],
                          "children": [{"name": "Glow"}]})";
    // The table is indexed by the number of the type, so a blueprint replaces the built-in one for
    // that type alone.
    manager->prefabs[static_cast<std::size_t>(AdventureObject::Type::EnergyClean)] = blueprint;
    Build(MapWith(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]},
                      {"id": "bush_1", "template": "bush", "position": [1.5, 0.5]}])"));
    auto* tree = dynamic_cast<Adventures::AdventureObjectEnergy*>(Object("tree_1"));
    ASSERT_NE(tree, nullptr);
    // The object is renamed from the blueprint's "EnergyObject" to the id of its entry.
    EXPECT_EQ(tree->gameObject().name(), "tree_1");
    EXPECT_NE(tree->gameObject().FindChild("Glow"), nullptr);
    // The other types keep their built-in blueprint: the kind and its fireflies' child.
    EXPECT_EQ(Object("bush_1")->gameObject().childCount(), 1u);
    EXPECT_EQ(Object("bush_1")->gameObject().FindChild("Glow"), nullptr);
    EXPECT_NE(Object("bush_1")->gameObject().FindChild("Particle"), nullptr);
}

TEST_F(AdventureMapObjects, PlacingAnEntryAlreadyOnTheMapChangesNothingButAMissingPosition) {
    Build(MapWith(R"([{"id": "bush_1", "template": "bush", "position": [0.5, 0]}])"));
    // Takes the position out while the object stays, so that the next call has something to fill
    // in.
    manager->mapObjectsPos.erase("bush_1");
    AdventureObject* before = Object("bush_1");
    // False means that no object was made, even though the call does fill in the missing position.
    // The same pointer afterwards shows that the object wasn't built a second time.
    EXPECT_FALSE(manager->PlaceObjectByJson(Json(R"({"id": "bush_1", "template": "bush", "position": [2.5, 1]})")));
    EXPECT_EQ(Object("bush_1"), before);
    EXPECT_EQ(manager->mapObjectsPos.at("bush_1"), (engine::Vector3{2.5f, 1.f, 0.f}));
    EXPECT_FALSE(manager->PlaceObjectByJson(Json(R"({"id": "x", "template": "nowhere", "position": [0, 0]})")));
    // An entry can carry its delta inside itself, which is how an object placed after the load
    // gets its saved state: "stump" instead of the template's "tall".
    EXPECT_TRUE(manager->PlaceObjectByJson(
        Json(R"({"id": "tree_9", "template": "tree", "position": [1.5, 0.5], "delta": {"state": "stump"}})")));
    EXPECT_EQ(Object("tree_9")->currentStateID, "stump");
}

// --- the map build --------------------------------------------------------------------------------------

TEST_F(AdventureMapObjects, TheBuildTakesAThirtiethOfTheEntriesAFrameAndMovesTheLoadingBar) {
    // The build finds the loading screen in the scene by itself, so it has to exist before the
    // build starts.
    auto* loading = harness.scene().CreateObject("Loading")->AddComponent<Adventures::AdventureLoadingScreen>();
    std::string objects;
    for (int i = 0; i < 90; ++i) {
        // All ninety share one position and differ in id only. The registry counts them by id, so
        // none may push out another.
        objects += (objects.empty() ? "" : ",") + std::string(R"({"id": "b)") + std::to_string(i) +
                   R"(", "template": "bush", "position": [0.5, 0]})";
    }
    // 90 / 30 = 3 entries a frame, and 90 / 3 = 30 frames.
    const int frames = Build(MapWith("[" + objects + "]"));
    // Three entries a frame: thirty frames.
    EXPECT_EQ(frames, 30);
    EXPECT_FLOAT_EQ(loading->Checkpoint(), 0.45f);
    EXPECT_EQ(manager->mapObjectsPerID.size(), 90u);
}

TEST_F(AdventureMapObjects, RandomPositionEntriesPlaceOnePerGroupAndHiddenOnesWaitForTheirArea) {
    // Eggs are grouped by template and button order, and an entry without an order counts as order
    // 0. So egg_1 and egg_2 compete for one place, while egg_3 is alone in order 4. The three gems
    // lie in the open area, in the closed one and in none.
    engine::JSONNode map = Json(R"({
        "templates": [{"id": "egg", "type": 0, "is_random_position": true},
                      {"id": "gem", "type": 0}],
        "area_hidden_objects": [{"id": "open", "positions": [[0.5, 0]]},
                                {"id": "shut", "positions": [[2.5, 1], [-2.5, 1]], "safe_positions": [[2.5, 1]]}],
        "objects": [{"id": "egg_1", "template": "egg", "position": [0.5, 0]},
                    {"id": "egg_2", "template": "egg", "position": [1.5, 0.5]},
                    {"id": "egg_3", "template": "egg", "position": [-0.5, 0], "show_button_order": 4},
                    {"id": "gem_1", "template": "gem", "position": [0.5, 0]},
                    {"id": "gem_2", "template": "gem", "position": [2.5, 1]},
                    {"id": "gem_3", "template": "gem", "position": [9.5, 3]}]})");
    // The hidden list and the areas have to be in place before the build, which sorts the entries
    // by them.
    AdventureMapObjectsManager::hiddenMapObjectTemplateIDList = {"gem"};
    AdventureMapObjectsManager::InitMapAreas(map);
    Build(map);
    // The pick is random, so the test counts the two eggs instead of asking for a certain one.
    const int eggs = (Object("egg_1") != nullptr) + (Object("egg_2") != nullptr);
    EXPECT_EQ(eggs, 1) << "one of the group of order 0";
    EXPECT_NE(Object("egg_3"), nullptr) << "alone in its group";
    EXPECT_NE(Object("gem_1"), nullptr) << "in the open area";
    EXPECT_EQ(Object("gem_2"), nullptr) << "waits in the closed area";
    EXPECT_EQ(Object("gem_3"), nullptr) << "in no area at all";
    const auto& shut = manager->mapAreaDict.at("shut");
    ASSERT_EQ(shut->objectList.size(), 1u);
    // Only gem_2 is queued. gem_3 lies in no area, so it is neither built nor kept for later.
    EXPECT_EQ(shut->objectList[0]["id"].Value(), "gem_2");
    // gem_2 stands on the safe point. The area's other position has no gem, so both lists hold the
    // same single entry.
    EXPECT_EQ(shut->safeFogObjectList.size(), 1u);
    // Opening places it with its own delta.
    EXPECT_TRUE(manager->PlaceObjectByJson(shut->objectList[0]));
    EXPECT_NE(Object("gem_2"), nullptr);
}

// --- the registry's indexes ----------------------------------------------------------------------------------

TEST_F(AdventureMapObjects, AMovingCharacterIsFoundOnlyOnItsNewSubtile) {
    Build(MapWith(R"([{"id": "bush_1", "template": "bush", "position": [0.5, 0]}])"));
    AdventureObject& bush = *Object("bush_1");
    // Uses find and not the index operator, so asking about an empty sub-tile doesn't add a key to
    // the map that is being checked. A missing key and an empty list both count as 0.
    const auto listAt = [&](engine::Vector3 p) -> std::size_t {
        const auto found = manager->mapObjectsPerSubtile.find(Adventures::AdventureTileManager::SubtileKey::Of(
            Adventures::AdventureTileManager::GetSubtile(p)));
        return found == manager->mapObjectsPerSubtile.end() ? 0 : found->second.size();
    };
    EXPECT_EQ(listAt({0.5f, 0, 0}), 1u);
    // Within one sub-tile nothing moves.
    manager->UpdateMapObjectPositionInDict(bush, {0.5f, 0, 0}, {0.55f, 0.02f, 0});
    EXPECT_EQ(listAt({0.5f, 0, 0}), 1u);
    // To the cell's top sub-tile: found there only.
    manager->UpdateMapObjectPositionInDict(bush, {0.5f, 0, 0}, {0.f, 0.25f, 0});
    EXPECT_EQ(listAt({0.5f, 0, 0}), 0u);
    EXPECT_EQ(listAt({0.f, 0.25f, 0}), 1u);
    // -0 and +0 are one sub-tile.
    EXPECT_EQ(listAt({-0.f, 0.25f, -0.f}), 1u);
}

TEST_F(AdventureMapObjects, ClearingLeavesTheTemplateListButNotTheOtherIndexes) {
    Build(MapWith(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]},
                      {"id": "tree_2", "template": "tree", "position": [1.5, 0.5]}])"));
    std::vector<std::string> cleared;
    // The manager passes on the object's own clear event, so a listener needs one subscription and
    // not one for each object.
    const engine::Subscription watch =
        manager->OnObjectCleared.Subscribe([&](AdventureObject& o) { cleared.push_back(o.Id); });
    AdventureObject* tree = Object("tree_1");
    // The pointer is not used after this line, since clearing takes the object out of the
    // registry.
    tree->OnClear.Emit(*tree);
    EXPECT_EQ(cleared, (std::vector<std::string>{"tree_1"}));
    EXPECT_EQ(Object("tree_1"), nullptr);
    // This index is keyed by the object's id, in spite of its name.
    EXPECT_FALSE(manager->mapObjectsPerTile.contains("tree_1"));
    EXPECT_TRUE(AdventureMapObjectsManager::IsSubtileAtPointEmpty({0.5f, 0, 0}));
    EXPECT_FALSE(AdventureMapObjectsManager::IsSubtileAtPointEmpty({1.5f, 0.5f, 0}));
    // The cleared tree is still counted here, so the length of this list is not the number of
    // trees standing on the map.
    EXPECT_EQ(manager->FindObjectsPerTemplate("tree")->size(), 2u);
    // Asking for an unknown template gives an empty list and, as the next check shows, must not
    // leave an empty entry under that name.
    EXPECT_TRUE(manager->GetObjectsPerTemplate("nothing").empty());
    EXPECT_FALSE(manager->mapObjectsPerTemplate.contains("nothing"));
}

TEST_F(AdventureMapObjects, OnlyFogStoppingObjectsStrictlyCloserThanTheDistanceBlockAPoint) {
    Build(MapWith(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]},
                      {"id": "tuft_1", "template": "tuft", "position": [-1.5, 0.5]}])"));
    // Set by hand after the build, so that the fourth case rests on this flag and not on the kind
    // of the object.
    Object("tuft_1")->needStopFogClearing = false;
    struct Case {
        engine::Vector3 point;
        bool clear;
    };
    // The tree stands at x = 0.5 and the distance asked for is 0.3. At 0.79 the gap of 0.29
    // blocks; at 0.8 it is exactly 0.3 and the point is clear. In the third case x and y are those
    // of the tree and only z differs by 0.29, which still blocks. The last point is on the tuft
    // itself.
    const Case cases[] = {
        {{0.79f, 0, 0}, false},   // 0.29 away
        {{0.8f, 0, 0}, true},     // 0.3 away
        {{0.5f, 0, 0.29f}, false},  // the distance is taken in three dimensions
        {{-1.5f, 0.5f, 0}, true},   // on an object that lets the fog through
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdventureMapObjectsManager::IsClearFromObjects(c.point, 0.3f), c.clear)
            << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

// --- the relay ----------------------------------------------------------------------------------------------

TEST_F(AdventureMapObjects, AnEventOutgoesOnceUpToAHundredthOfASecondElseAsAStartAndALaterCompletion) {
    Build(MapWith(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]}])"));
    // The three handlers write into one list, so the order across the three channels is checked as
    // well as the counts.
    std::vector<std::string> heard;
    const engine::Subscription a = manager->OnObjectFiredEvent.Subscribe(
        [&](const AdventureObjectEvent& e) { heard.push_back("fired " + e.target); });
    const engine::Subscription b = manager->OnObjectChangeStateFiredEvent.Subscribe(
        [&](const AdventureObjectEvent& e) { heard.push_back("start " + e.target); });
    const engine::Subscription c = manager->OnObjectChangeCompleteFiredEvent.Subscribe(
        [&](const AdventureObjectEvent& e) { heard.push_back("complete " + e.target); });
    AdventureObject* tree = Object("tree_1");

    // 0.01 s is the longest change that still counts as immediate: the event goes out at once on
    // the single channel.
    tree->StartFireCurrentStateEvents({AdventureObjectEvent("remove", "quick", 1)}, 0.01f);
    EXPECT_EQ(heard, (std::vector<std::string>{"fired quick"}));
    // Four more frames show that no completion follows an event that was sent as immediate.
    harness.Step(4);
    EXPECT_EQ(heard.size(), 1u);

    heard.clear();
    // Above the limit, the start goes out inside the call, and the completion waits until the
    // change's time has passed.
    tree->StartFireCurrentStateEvents({AdventureObjectEvent("remove", "slow", 1)}, 0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start slow"}));
    harness.Step();  // one frame of 1/32 s is past 0.02 s
    EXPECT_EQ(heard, (std::vector<std::string>{"start slow", "complete slow"}));

    // Scripts fire as if an object had.
    heard.clear();
    // Goes out on the single channel at once, with no object behind it. Listeners can't tell it
    // from an event that an object fired.
    manager->FireEvent("object_trigger", "step_3", 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"fired step_3"}));
}

TEST_F(AdventureMapObjects, EnergyChangesAreRelayedForThePaidKindsOnly) {
    Build(MapWith(R"([{"id": "tree_1", "template": "tree", "position": [0.5, 0]},
                      {"id": "bush_1", "template": "bush", "position": [1.5, 0.5]}])"));
    std::vector<std::string> heard;
    const engine::Subscription watch =
        manager->OnObjectEnergyChanged.Subscribe([&](AdventureObject& o) { heard.push_back(o.Id); });
    // Both objects emit the same event, so the difference lies in what the manager subscribed to
    // when it registered each kind.
    for (const char* id : {"tree_1", "bush_1"}) {
        AdventureObject* object = Object(id);
        object->OnEnergyChanged.Emit(*object);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"tree_1"}));
}

// --- input ----------------------------------------------------------------------------------------------------

TEST_F(AdventureMapObjects, TapsOnTheSeaSplashNoOftenerThanTheTimeout) {
    harness.scene().CreateObject("Windows")->AddComponent<Adventures::AdventureWindowsManager>();
    auto splash = std::make_shared<engine::ObjectTemplate>("splash");
    splash->json = R"({"name": "splash"})";
    manager->waterClickEffectPrefab = splash;
    // The timeout is shorter than the lifetime, so a second splash can appear while the first
    // still shows. That keeps the two limits apart in the checks below.
    manager->waterClickTimeout = 0.25f;
    manager->waterClicklifetime = 0.5f;
    const auto splashes = [&] { return manager->temp_objects->childCount(); };
    // More than the timeout passes before the first tap, so the timeout can't be what holds back a
    // splash in the checks that follow.
    harness.StepSeconds(0.3);

    // The land tap comes first on purpose: the sea tap right after it still splashes, so a tap on
    // land doesn't start the timeout.
    input->OnClickedOnGround.Emit(engine::Vector3{0.5f, 0, 0});
    EXPECT_EQ(splashes(), 0u) << "land";
    input->OnClickedOnGround.Emit(engine::Vector3{20.5f, 0, 0});
    EXPECT_EQ(splashes(), 1u);
    input->OnClickedOnGround.Emit(engine::Vector3{21.5f, 0, 0});
    EXPECT_EQ(splashes(), 1u) << "within the timeout";
    // 0.3 s after the first splash the timeout of 0.25 s is over but the lifetime of 0.5 s is not,
    // so a new tap is allowed and the old splash still stands.
    harness.StepSeconds(0.3);
    EXPECT_EQ(splashes(), 1u) << "the first one still shows";
    input->OnClickedOnGround.Emit(engine::Vector3{21.5f, 0, 0});
    // By now the first splash is 0.9 s old and the second 0.6 s old, both past their 0.5 s.
    harness.StepSeconds(0.6);
    EXPECT_EQ(splashes(), 0u) << "each goes after its lifetime";
}

// --- class-level configuration --------------------------------------------------------------------------------

TEST(AdventureMapObjectsConfig, TheTreeShaderNeedsTheThresholdsMemory) {
    // These settings belong to the class and outlive each test, so the test starts from the
    // defaults instead of what an earlier one left.
    AdventureMapObjectsManager::ResetStaticParams();
    // The threshold itself is enough: 1200 passes and 1199 doesn't.
    EXPECT_FALSE(AdventureMapObjectsManager::CanUseTreeShaderWith(1199));
    EXPECT_TRUE(AdventureMapObjectsManager::CanUseTreeShaderWith(1200));
    // Only the xp value is given, so the coins value has to keep its default of 10.
    AdventureMapObjectsManager::InitStaticParams(Json(R"({"map_settings": {"slice_icon_by_count_xp": 4}})"));
    EXPECT_EQ(AdventureMapObjectsManager::slice_icon_by_count_xp, 4);
    EXPECT_EQ(AdventureMapObjectsManager::slice_icon_by_count_coins, 10);
    // Shows that the default of 10 comes back, and keeps the 4 from reaching later tests in the
    // same process.
    AdventureMapObjectsManager::ResetStaticParams();
    EXPECT_EQ(AdventureMapObjectsManager::slice_icon_by_count_xp, 10);
}

TEST_F(AdventureMapObjects, AScriptedChangeRunsTheObjectThenEachTriggerOfTheTemplateToItsEnd) {
    std::vector<std::string> log;
    // An object named "gate" of another template, and the template "gate"'s
    // objects: two triggers and a free object between them.
    const auto make = [&](const std::string& id, const std::string& templateId, bool trigger) {
        // The objects are made by hand and not from a map, so both indexes have to be filled here.
        // The ids are set first because the registry files each object under them.
        engine::GameObject* node = harness.scene().CreateObject(id);
        AdventureObject* object = nullptr;
        if (trigger) {
            auto* recording = node->AddComponent<RecordingTrigger>();
            recording->log = &log;
            object = recording;
        } else {
            object = node->AddComponent<Adventures::AdventureObjectFree>();
        }
        object->Id = id;
        object->TemplateId = templateId;
        manager->AddById(*object);
        manager->AddTemplate(*object);
    };
    // The id "gate" is also the name of the template of the other three, so one scripted change
    // has to serve both meanings of the word.
    make("gate", "tower", true);
    make("gate_1", "gate", true);
    make("gate_2", "gate", false);
    make("gate_3", "gate", true);
    struct Case {
        const char* id;
        std::vector<std::string> log;
    };
    // For "gate" the object of that id goes first, then the template's objects in the order they
    // were added: gate_1 and gate_3. gate_2 is a free object and is passed over, also when named
    // directly. "tower" is no object's id, so only its one trigger runs. Each "done" comes before
    // the next "open".
    const Case cases[] = {
        {"gate", {"gate open", "gate done", "gate_1 open", "gate_1 done", "gate_3 open", "gate_3 done"}},
        // An object alone, and a template alone.
        {"gate_2", {}},
        {"tower", {"gate open", "gate done"}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log.clear();
        // Fresh for each case. Even where the log stays empty it must become true, so a script
        // waiting on an unknown name isn't left hanging.
        bool done = false;
        manager->StartRoutine(RunChange(manager, "open", c.id, &done));
        // Three triggers wait one frame each, so twenty frames are ample, and a change that never
        // ends fails the check below instead of hanging.
        for (int frame = 0; frame < 20 && !done; ++frame) {
            harness.Step();
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(log, c.log);
    }
}

}  // namespace
