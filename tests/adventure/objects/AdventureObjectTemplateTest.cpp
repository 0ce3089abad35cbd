// Object templates and states as the map's JSON gives them: every key read
// with its default, the state classes picked by "state_type", the records of
// a moving character's change, and the two indices of the templates that
// yield a material or belong to a group, asked against the objects placed.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "src/adventure/story/AdventureProductionRecipe.h"

#include "src/adventure/objects/AdventureObjectChangeStateAnimationData.h"
#include "src/adventure/objects/AdventureObjectFree.h"
#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/objects/AdventureObjectStateChest.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/AdventureObjectStateOrderBoard.h"
#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/adventure/objects/AdventureObjectStateRepair.h"
#include "src/adventure/objects/AdventureObjectStateResource.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/Item.h"
#include "src/core/NotInClient.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureObjectState;
using Adventures::AdventureObjectTemplate;
using adventuretest::Json;

// The reset runs on both sides of a test: first in case an earlier suite left client state behind,
// then again because the tests themselves register pictures, recipes and templates in shared
// tables.
class AdventureTemplates : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

// Each row spells out all four fields, also those its JSON does not touch, so a rule that spills
// over into another field fails the row as well. The templates are built straight from JSON,
// without a manager or a map.
TEST_F(AdventureTemplates, EachKeyOfATemplateReadsWithItsRuleOrItsDefault) {
    struct Case {
        const char* name;
        const char* json;
        std::string layer;
        bool ignoreTap;
        bool stopFog;
        // An empty brace in a row stands for the zero vector; a short list fills the components
        // from x on, so [1] gives (1, 0, 0).
        engine::Vector3 cameraOffset;
    };
    // Two rules interlock here. Without a fog flag, stopFog is the opposite of ignoreTap. With a
    // flag that is not null, the flag's value goes into stopFog without being reversed: tap_ignore
    // true with fog_ignore true gives stopFog true, while tap_ignore true with fog_ignore null
    // falls back to the first rule and gives false. The layer has its own order: an id starting
    // with "tilepath_" wins over both "Trees" and "Default".
    const Case cases[] = {
        {"nothing but an id", R"({"id": "a"})", "", false, true, {}},
        {"a layer of its own", R"({"id": "a", "layer": "Trees"})", "Trees", false, true, {}},
        {"a tile path lies on the decorations whatever it says", R"({"id": "tilepath_x", "layer": "Trees"})",
         "DecorationTiles", false, true, {}},
        {"the default layer too", R"({"id": "tilepath_1", "layer": "Default"})", "DecorationTiles", false, true, {}},
        {"what takes taps stops the fog", R"({"id": "a", "tap_ignore": false})", "", false, true, {}},
        {"what ignores taps lets the fog through", R"({"id": "a", "tap_ignore": true})", "", true, false, {}},
        {"unless its fog flag says it stops the fog", R"({"id": "a", "tap_ignore": true, "fog_ignore": true})", "",
         true, true, {}},
        {"an explicit fog flag is taken as it stands, false too", R"({"id": "a", "fog_ignore": false})", "", false,
         false, {}},
        {"a fog flag of null is none", R"({"id": "a", "tap_ignore": true, "fog_ignore": null})", "", true, false, {}},
        {"one camera offset", R"({"id": "a", "move_camera_offset": [1]})", "", false, true, {1.f, 0.f, 0.f}},
        {"three camera offsets", R"({"id": "a", "move_camera_offset": [1, 2.5, -3]})", "", false, true,
         {1.f, 2.5f, -3.f}},
        {"a camera offset that is no list", R"({"id": "a", "move_camera_offset": 4})", "", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AdventureObjectTemplate t(Json(c.json));
        EXPECT_EQ(t.layer, c.layer);
        EXPECT_EQ(t.ignoreTap, c.ignoreTap);
        EXPECT_EQ(t.stopFog, c.stopFog);
        EXPECT_EQ(t.moveCameraScenarioEventOffset, c.cameraOffset);
        // No row sets a type, so this check holds for the whole table and needs no column.
        EXPECT_EQ(t.type, 0) << "a missing type reads as a free object";
    }

    // A template without an id can still be built. The id is an optional, which keeps "no id"
    // apart from an empty one and leaves the decision to whoever collects the templates.
    const AdventureObjectTemplate none(Json(R"({"type": 3})"));
    EXPECT_FALSE(none.id.has_value()) << "the manager drops a template without an id";
    // Each key gets a value different from its default, so a key that is not read shows up below.
    // The "closed" state carries a wrong id on purpose, for the two checks on ids at the end.
    const AdventureObjectTemplate full(Json(R"({"id": "crate", "type": 5, "label": "Crate", "state": "closed",
        "character_work_position": "L", "character_animation": "axe", "shader": "SG_Tree", "is_spine": true,
        "is_random_position": true, "hide_rebuild_indicator": true,
        "scenario": {"show_arrow_to_map_object_id": "crate_3", "show_arrow_count": 2},
        "states": {"closed": {"sprite": "c", "id": "wrong"}, "open": {"sprite": "o"}}})"));
    EXPECT_EQ(full.type, 5);
    EXPECT_EQ(full.label, "Crate");
    EXPECT_EQ(full.firstStateID, "closed");
    EXPECT_EQ(full.characterWorkPosition, "L");
    EXPECT_EQ(full.characterAnimation, "axe");
    EXPECT_EQ(full.shader, "SG_Tree");
    EXPECT_TRUE(full.isSpine && full.isRandomPosition && full.hideRebuildIndicator);
    EXPECT_EQ(full.scenarioShowArrowMapObjectID, "crate_3");
    EXPECT_EQ(full.scenarioShowArrowCount, 2);
    // The size must hold before the next lines index into the list, hence an ASSERT where the
    // others are EXPECT.
    ASSERT_EQ(full.states.size(), 2u);
    EXPECT_EQ(full.states[0].first, "closed") << "in the template's order";
    // The states are kept as pairs of key and node, in a list and not in a sorted map. Building
    // the pair overwrites the node's "id" with the key, so "wrong" becomes "closed" here.
    EXPECT_EQ(full.states[0].second["id"].Value(), "closed") << "a state knows its own key, whatever it said";
    // The overwritten id must land in a copy of the node. If the pair shared its node with
    // selfNode, this line and the one above could not both pass.
    EXPECT_EQ(full.selfNode["states"]["closed"]["id"].Value(), "wrong") << "the template's own node stays as read";
}

// The same JSON goes to the plain state and to a free object's state. The common keys are checked
// on the first, the number of rewards on the second.
TEST_F(AdventureTemplates, EachKeyOfAStateReadsWithItsRuleOrItsDefault) {
    struct Case {
        const char* name;
        const char* json;
        std::string sound;
        AdventureObjectState::RewardIconsType icons;
        int perIcon;
        // How many rewards the free object's state keeps; the plain state is expected to have none
        // in each row.
        std::size_t rewards;
    };
    using Icons = AdventureObjectState::RewardIconsType;
    // A missing sound and an empty one are different cases: the first leaves the name empty, which
    // means the default sound, the second becomes "no_sound". The units per icon do not drop below
    // 1: they stay 1 when the type is missing, even with 5 given, and a given 0 is raised to 1. In
    // the last row two of the four entries have a missing or empty name, which leaves coins and
    // xp, so 2.
    const Case cases[] = {
        {"without a sound the change plays the default one", R"({})", "", Icons::Default, 1, 0},
        {"an empty sound is silence", R"({"sound": ""})", "no_sound", Icons::Default, 1, 0},
        {"a sound of its own", R"({"sound": "chop"})", "chop", Icons::Default, 1, 0},
        {"units per icon only with their type", R"({"reward_count_per_icon": 5})", "", Icons::Default, 1, 0},
        {"units per icon", R"({"reward_type": "count_per_icon", "reward_count_per_icon": 5})", "",
         Icons::CountPerIcon, 5, 0},
        {"none per icon is one", R"({"reward_type": "count_per_icon", "reward_count_per_icon": 0})", "",
         Icons::CountPerIcon, 1, 0},
        {"rewards without a name are left out",
         R"({"reward": [{"sname": "coins", "amount": 3}, {"amount": 2}, {"sname": "", "amount": 1},
                        {"sname": "xp", "amount": "4"}]})",
         "", Icons::Default, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AdventureObjectState state(Json(c.json));
        EXPECT_EQ(state.soundName, c.sound);
        EXPECT_EQ(state.rewardIconsType, c.icons);
        EXPECT_EQ(state.rewardCountPerIcon, c.perIcon);
        EXPECT_TRUE(state.GetRewards().empty()) << "the plain state reads no rewards";
        // Built from the same text as the plain state above, so a difference in rewards can come
        // from the class alone.
        EXPECT_EQ(Adventures::AdventureObjectStateFree(Json(c.json)).GetRewards().size(), c.rewards)
            << "a free object's state reads its own";
    }

    // This state is given a reward too, so that the check for an empty reward list further down
    // proves that the key was passed over and not that it was absent.
    const AdventureObjectState full(Json(R"({"id": "s", "next": "t", "next_state_is_removed": true,
        "particle_type": 1, "sprite": "pic", "quest": "q_1", "ignore_block_by_quest": true,
        "use_water_particle": true, "reward_with_prefabs": true, "character_animation": "dig",
        "can_be_bombed": true, "reward": [{"sname": "xp", "amount": "4"}],
        "fire_events": [["found", "crate", 2], ["open"], ["remove", "crate"]]})"));
    EXPECT_EQ(full.id, "s");
    EXPECT_EQ(full.nextID, "t");
    EXPECT_TRUE(full.nextStateRemove);
    EXPECT_EQ(full.particleType, AdventureObjectState::ParticleType::Particle_firefly);
    EXPECT_EQ(full.spriteData.name, "pic");
    EXPECT_EQ(full.blockerQuest, "q_1");
    // The flags are joined in one check; a failure here does not tell which of the four was not
    // read.
    EXPECT_TRUE(full.ignoreBlockByQuest && full.useWaterParticle && full.needCheckRewardItemPrefab && full.canBombed);
    EXPECT_EQ(full.characterAnimationName, "dig");
    EXPECT_TRUE(full.GetRewards().empty());
    const Adventures::AdventureObjectStateFree paying(Json(R"({"reward": [{"sname": "xp", "amount": "4"}]})"));
    ASSERT_EQ(paying.GetRewards().size(), 1u);
    EXPECT_EQ(paying.GetRewards().at(0).sname(), "xp");
    EXPECT_EQ(paying.GetRewards().at(0).amount(), 4) << "an amount given as text";
    using Event = Adventures::AdventureObjectEvent;
    // An event is a list read by position: type, target, amount. So ["open"] becomes type "open"
    // with an empty target and amount 0, and ["remove", "crate"] lacks just the amount.
    EXPECT_EQ(full.fireEvents, (std::vector<Event>{{"found", "crate", 2}, {"open", "", 0}, {"remove", "crate", 0}}))
        << "missing parts of an event read as empty and 0";
    EXPECT_TRUE(full.CanFireEventAfterChangeState("found", "crate"));
    // The target is compared as a whole: the beginning of "crate" is no match.
    EXPECT_FALSE(full.CanFireEventAfterChangeState("found", "crat"));
    // The state does list "open", but with an empty target. That empty target is not a wildcard,
    // so "open" on "crate" finds no match.
    EXPECT_FALSE(full.CanFireEventAfterChangeState(Event{"open", "crate", 1}));
}

// A state takes part of its data from the record of its picture, found by the sprite's name. The
// three states below cover a full record, one with a tag but no points or outlines, and a name
// without a record.
TEST_F(AdventureTemplates, APicturesRecordGivesTheStateItsOutlinesAndItsArrowPoint) {
    using Manager = Adventures::AdventureBundleManager;
    Manager::AssetData data;
    // Tags and extra points are paired by index. "show_arrow_margin" is tag 1, so the arrow takes
    // point 1, (0.25, 1.5), with z at 0. "shadow" stands first so that taking point 0 by mistake
    // would give (1, 2) and fail.
    data.tags = {"shadow", "show_arrow_margin"};
    data.extraPoints = {{1.f, 2.f}, {0.25f, 1.5f}};
    Manager::ColliderData outline;
    outline.points = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    data.collider = {outline};
    Manager::AssetData bare;
    // The tag is at index 0 but the list of points is empty. The lookup has to check the length of
    // the points and leave the offset at zero instead of reading past the end.
    bare.tags = {"show_arrow_margin"};
    // The records have to be in place before the states are built, because the arrow offset is a
    // plain field that is already filled once the constructor returns.
    adventuretest::IndexPictures({}, {{"pic_crate", data}, {"pic_bare", bare}});

    const AdventureObjectState crate(Json(R"({"sprite": "pic_crate"})"));
    EXPECT_EQ(crate.showArrowOffset, (engine::Vector3{0.25f, 1.5f, 0.f})) << "the point at the tag's place";
    // The pointer is null for a picture without outlines, so it is asserted before it is followed.
    ASSERT_NE(crate.spriteData.collider(), nullptr);
    EXPECT_EQ(crate.spriteData.collider()->size(), 1u);
    const AdventureObjectState bareState(Json(R"({"sprite": "pic_bare"})"));
    EXPECT_EQ(bareState.showArrowOffset, engine::Vector3{}) << "a tag without its point";
    EXPECT_EQ(bareState.spriteData.collider(), nullptr) << "no outlines";
    // The name ends in that of an indexed picture, so cutting off the path would find the record
    // and fail here. An unknown name gives null from each of the three getters rather than an
    // error.
    const AdventureObjectState unknown(Json(R"({"sprite": "../pic_crate"})"));
    EXPECT_EQ(unknown.spriteData.collider(), nullptr) << "a name is looked up, never walked as a path";
    EXPECT_EQ(unknown.spriteData.sprite(), nullptr);
    EXPECT_EQ(unknown.animationPrefab(), nullptr);
}

// CreateState chooses the class from the JSON text. Both the type field and the class are checked,
// because "production" cannot be told from a plain state by its type.
TEST_F(AdventureTemplates, TheStateTypeTablePicksTheStateClassAndAKindWithoutItBuildsItsOwn) {
    struct Case {
        const char* stateType;
        AdventureObjectState::StateType type;
        // Whether the state made must offer the energy interface.
        bool paidWithEnergy;
    };
    using T = AdventureObjectState::StateType;
    // "repairs" is one letter longer than a known key: the key has to match exactly, and one that
    // is not in the table ends up as the plain state, as the empty one does.
    const Case cases[] = {
        {"repair", T::Repair, false},      {"repair_energy", T::RepairEnergy, true},
        // A production stage is told by its class; its type stays the plain one.
        {"production", T::Default, false}, {"orders", T::OrderBoard, false},
        {"repairs", T::Default, false},   {"", T::Default, false},
    };
    // The rows are repair, repair_energy, production and orders. Whoever adds a row to the table
    // has to raise this number and add a case above.
    ASSERT_EQ(AdventureObjectState::kStateMakers().size(), 4u) << "one row per state type";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateType);
        // The raw string stops inside the value of "state_type", and the last piece closes the
        // quote and the object. Energy is given for each type, so the cast below depends on the
        // class chosen and not on the key being there.
        const auto state = AdventureObjectState::CreateState(
            Json(std::string(R"({"energy": 7, "state_type": ")") + c.stateType + "\"}"));
        EXPECT_EQ(state->stateType, c.type);
        // The cast goes to the interface, not to a concrete class, so it yields null for a state
        // that does not implement it; this is why the amount is read behind a check.
        const auto* energy = dynamic_cast<const Adventures::IAdventureObjectStateEnergy*>(state.get());
        EXPECT_EQ(energy != nullptr, c.paidWithEnergy);
        if (energy != nullptr) {
            EXPECT_EQ(energy->GetNeedEnergy(), 7);
        }
    }
    // Each row makes its kind's own state class.
    const auto made = [](const char* kind) {
        // The result is a temporary that lives to the end of the full expression. The casts below
        // may use its raw pointer inside one check, but must not keep it.
        return AdventureObjectState::CreateState(Json(std::string(R"({"state_type": ")") + kind + "\"}"));
    };
    EXPECT_NE(dynamic_cast<const Adventures::AdventureObjectStateRepair*>(made("repair").get()), nullptr);
    EXPECT_NE(dynamic_cast<const Adventures::AdventureObjectStateProduction*>(made("production").get()), nullptr);
    EXPECT_NE(dynamic_cast<const Adventures::AdventureObjectStateOrderBoard*>(made("orders").get()), nullptr);
    // A free object builds its own state class for every state, whatever the type says.
    Adventures::AdventureObjectStates own;
    // Here the maker is handed over as a function, so the table is not asked: the state says
    // "repair" and still comes out as a free object's state of the default type.
    own.Build(AdventureObjectTemplate(Json(R"({"id": "f", "states": {"a": {"state_type": "repair"}}})")),
              &Adventures::AdventureObjectStates::Make<Adventures::AdventureObjectStateFree>, "");
    ASSERT_NE(own.Get("a"), nullptr);
    EXPECT_EQ(own.Get("a")->stateType, T::Default);
    EXPECT_NE(dynamic_cast<const Adventures::AdventureObjectStateFree*>(own.Get("a").get()), nullptr);
    // An empty id and an unknown id both give null, so callers can look up a missing next state
    // without a check of their own.
    EXPECT_EQ(own.Get(""), nullptr);
    EXPECT_EQ(own.Get("b"), nullptr);
}

// Whether a reward is read is decided by the class of the state, not by the JSON.
TEST_F(AdventureTemplates, TheStateClassesThatPayReadTheirOwnRewardsAndThePlainStateNone) {
    using namespace Adventures;
    // One node carries energy, needs and a reward at once, so each class finds the keys it might
    // read and the expectations differ by class alone.
    const engine::JSONNode node =
        Json(R"({"energy": 1, "need": [{"sname": "adv_rope", "amount": 1}], "reward": [{"sname": "coins", "amount": 2}]})");
    struct Case {
        const char* name;
        std::shared_ptr<AdventureObjectState> state;
        bool pays;
    };
    // Repair and repair by energy part ways here: with the same node the first has no rewards and
    // the second has one. The states are held by base pointer, so GetRewards is asked in the same
    // way for all of them.
    const Case cases[] = {
        {"plain", std::make_shared<AdventureObjectState>(node), false},
        {"free", std::make_shared<AdventureObjectStateFree>(node), true},
        {"energy", std::make_shared<AdventureObjectStateEnergy>(node), true},
        {"resource", std::make_shared<AdventureObjectStateResource>(node), true},
        {"chest", std::make_shared<AdventureObjectStateChest>(node), true},
        {"resource and energy", std::make_shared<AdventureObjectStateResourceAndEnergy>(node), true},
        {"resource, energy and event", std::make_shared<AdventureObjectStateResourceEnergyAndEvent>(node), true},
        {"repair by energy", std::make_shared<AdventureObjectStateRepairEnergy>(node), true},
        {"repair", std::make_shared<AdventureObjectStateRepair>(node), false},
        {"production", std::make_shared<AdventureObjectStateProduction>(node), false},
        {"order board", std::make_shared<AdventureObjectStateOrderBoard>(node), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AdventureObjectItem> rewards = c.state->GetRewards();
        // An ASSERT, since the next check reads the first element.
        ASSERT_EQ(rewards.size(), c.pays ? 1u : 0u);
        if (c.pays) {
            EXPECT_EQ(rewards[0], AdventureObjectItem("coins", 2, ""));
        }
    }
    // The two classes without rewards still read what they need from this node, so an empty reward
    // list there does not mean that the node was ignored.
    EXPECT_EQ(AdventureObjectStateRepair(node).needs, (std::vector<AdventureObjectItem>{{"adv_rope", 1, ""}}));
    EXPECT_EQ(AdventureObjectStateProduction(node).needs.size(), 1u);
}

// The island's item adds no second name or count of its own: both are compared with those of the
// base record.
TEST_F(AdventureTemplates, AnItemIsTheFarmsItemRecordNamedByItsSname) {
    // Checked while compiling: code that takes the farm's item by reference can be given an island
    // item.
    static_assert(std::is_base_of_v<MainManager::Item, Adventures::AdventureObjectItem>);
    Adventures::AdventureObjectItem item(Json(R"({"sname": "tokens", "amount": 3})"));
    EXPECT_EQ(item.sname(), "tokens") << "the island's id as it stands";
    EXPECT_EQ(item.name_id, item.sname());
    EXPECT_EQ(item.amount(), 3);
    item.SetAmount(5);
    EXPECT_EQ(item.amount(), 5) << "through the masked count";
    // Read through the base reference, the count must be the 5 just set. With a separate count in
    // the derived class this would still be 3.
    const MainManager::Item& record = item;
    EXPECT_EQ(record.itemCount(), 5);
    EXPECT_EQ(Adventures::AdventureObjectItem("adv_wood", 2, "campaign_1").source, "campaign_1");
}

// Building a template has a side effect: its constructor passes the recipe list on to static
// tables. The two templates here are built for that effect and not read themselves.
TEST_F(AdventureTemplates, ABuildingsRecipeListGoesToTheRecipeTablesOnlyWhenItIsAList) {
    // Cleared first, because a "flour" left by an earlier test would make the null check below
    // fail.
    Adventures::AdventureProductionRecipe::ResetStaticParams();
    // "craft_products_list" is an object with "flour" as a key, so code that merely walked the
    // children would register something. It has to be a list to count.
    const AdventureObjectTemplate notAList(Json(R"({"id": "mill", "craft_products_list": {"flour": {}}})"));
    EXPECT_EQ(Adventures::AdventureProductionRecipe::GetRecipeData("flour"), nullptr);
    // With a list, the recipe is filed twice: under its own id, "flour", and in the list of names
    // of the building, under the template's id "mill".
    const AdventureObjectTemplate mill(Json(R"({"id": "mill", "type": 4, "craft_products_list": [{"id": "flour"}]})"));
    EXPECT_NE(Adventures::AdventureProductionRecipe::GetRecipeData("flour"), nullptr);
    EXPECT_EQ(Adventures::AdventureProductionRecipe::GetRecipeNameListForProduction("mill"),
              std::vector<std::string>{"flour"});
}

TEST_F(AdventureTemplates, AMovingCharactersChangeAtAPositionReadsOnlyTheKeysGiven) {
    using Data = Adventures::AdventureObjectChangeStateAnimationData;
    // An empty object shows the defaults, among them two separate times of half a second each.
    const Data defaults(Json("{}"));
    EXPECT_EQ(defaults.fadeType, Data::FadeType::None);
    EXPECT_FALSE(defaults.hasExternalAnimation);
    EXPECT_FLOAT_EQ(defaults.externalAnimationTime, 0.5f);
    EXPECT_FLOAT_EQ(defaults.externalAnimationDelayStateChange, 0.5f);
    // The two times differ from the default and from each other, so a key that is not read or is
    // read into the other field is noticed.
    const Data given(Json(R"({"animation_fade_type": "out", "has_external_animation": true,
        "external_animation_prefab_name": "dust", "external_animation_time": 1.25,
        "external_animation_visual_change_delay": 0.75, "sound": "whoosh"})"));
    EXPECT_EQ(given.fadeType, Data::FadeType::Out);
    EXPECT_TRUE(given.hasExternalAnimation);
    EXPECT_EQ(given.externalAnimationPrefabName, "dust");
    EXPECT_FLOAT_EQ(given.externalAnimationTime, 1.25f);
    EXPECT_FLOAT_EQ(given.externalAnimationDelayStateChange, 0.75f);
    EXPECT_EQ(given.soundName, "whoosh");
    // The third value of the fade; with "none" by default and "out" above, each expected fade type
    // is now covered.
    EXPECT_EQ(Data(Json(R"({"animation_fade_type": "in"})")).fadeType, Data::FadeType::In);
}

// --- the indices, against the objects placed ---------------------------------------------------

class AdventureTemplateIndices : public adventuretest::AdventureMapScene {};

// The indices answer from templates, the IsContain questions from the objects on the current map
// as well. The test asks the same names on two maps to keep these two sources apart.
TEST_F(AdventureTemplateIndices, TemplatesAreListedByWhatTheyYieldAndTheGroupsTheyFireAt) {
    // The bush yields "berry" in both of its states and is placed twice, which gives four chances
    // to list it twice. The rock has a reward and an event of its own, but is scenery, so neither
    // may reach an index.
    Build(Json(R"({
        "templates": [
            {"id": "bush", "type": 0, "state": "ripe",
             "on_unlock": {"fire_events": [["found", "berries"], ["found", "bush"], ["found", "berries"]]},
             "states": {"ripe": {"sprite": "s", "next": "bare", "reward": [{"sname": "berry", "amount": 2}],
                                 "fire_events": [["collect", "berries", 1], ["collect", "bushes", 1],
                                                 ["change_state_trigger", "step_3", 0]]},
                        "bare": {"sprite": "s", "reward": [{"sname": "berry", "amount": 1}]}}},
            {"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s", "reward": [{"sname": "stone", "amount": 1}],
                                                          "fire_events": [["found", "rocks", 1]]}}}],
        "objects": [{"id": "bush_1", "template": "bush", "position": [0.5, 0]},
                    {"id": "bush_2", "template": "bush", "position": [1.5, 0]},
                    {"id": "rock_1", "template": "rock", "position": [-0.5, 0]}]})"));
    // A name without an entry gives null and not an empty list, so the pointer is asserted before
    // it is followed.
    ASSERT_NE(AdventureObjectTemplate::GetTemplateListForMaterial("berry"), nullptr);
    EXPECT_EQ(*AdventureObjectTemplate::GetTemplateListForMaterial("berry"), std::vector<std::string>{"bush"})
        << "two objects and two states list the template once";
    EXPECT_EQ(*AdventureObjectTemplate::GetTemplateListForGroup("berries"), std::vector<std::string>{"bush"});
    EXPECT_EQ(*AdventureObjectTemplate::GetTemplateListForGroup("bushes"), std::vector<std::string>{"bush"})
        << "two targets of one type are two groups";
    // The bush does fire at "step_3", but with the type change_state_trigger, and the index leaves
    // that type out.
    EXPECT_EQ(AdventureObjectTemplate::GetTemplateListForGroup("step_3"), nullptr) << "a scenario's trigger is no group";
    EXPECT_EQ(AdventureObjectTemplate::GetTemplateListForMaterial("stone"), nullptr) << "scenery yields nothing";
    EXPECT_EQ(AdventureObjectTemplate::GetTemplateListForGroup("rocks"), nullptr);
    EXPECT_TRUE(AdventureObjectTemplate::IsTemplateFromGroup("bush", "berries"));
    EXPECT_FALSE(AdventureObjectTemplate::IsTemplateFromGroup("rock", "berries"));
    // The unlock events name berries, bush and berries. The second "berries" is a duplicate and
    // "bush" is the object's own template, which leaves one entry.
    EXPECT_EQ(Object("bush_1")->GetOnUnlockTemplateIds(), std::vector<std::string>{"berries"})
        << "each found template once, never the object's own";

    // Both bushes stand hidden under the fog: placed, but not to be tapped.
    EXPECT_TRUE(AdventureObjectTemplate::IsContainMaterial("berry", false));
    // The second argument of the group question says whether hidden objects count: false finds
    // none while both bushes are hidden, true finds them. The material question above says yes
    // even with false.
    EXPECT_FALSE(AdventureObjectTemplate::IsContainGroup("berries", false));
    EXPECT_TRUE(AdventureObjectTemplate::IsContainGroup("berries", true));
    // One of the two bushes is shown and the other stays hidden, which is enough for the group.
    Object("bush_2")->FadeIn(1.f, 0.f);
    EXPECT_TRUE(AdventureObjectTemplate::IsContainGroup("berries", false)) << "one in the open";
    EXPECT_FALSE(AdventureObjectTemplate::IsContainMaterial("gold", true)) << "nothing yields it";

    // Another island's map: the indices keep the bush, but no bush stands on it.
    Build(Json(R"({"templates": [{"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s"}}}],
                   "objects": [{"id": "rock_1", "template": "rock", "position": [-0.5, 0]}]})"));
    // The list is still there although this map has no bush template at all. Whether something can
    // be collected now has to be asked with IsContainMaterial or IsContainGroup, which both say no
    // here.
    ASSERT_NE(AdventureObjectTemplate::GetTemplateListForMaterial("berry"), nullptr);
    EXPECT_FALSE(AdventureObjectTemplate::IsContainMaterial("berry", true));
    EXPECT_FALSE(AdventureObjectTemplate::IsContainGroup("berries", true));

    // A cold start (the client's restart) runs every class's reset: the indices stay for the whole run.
    ColdStartSteps::RunResets();
    // The lists are fetched again after the reset instead of being kept from before it.
    ASSERT_NE(AdventureObjectTemplate::GetTemplateListForMaterial("berry"), nullptr);
    // Exactly one entry: neither the second map nor the reset has removed the bush or listed it
    // again.
    EXPECT_EQ(*AdventureObjectTemplate::GetTemplateListForMaterial("berry"), std::vector<std::string>{"bush"});
    EXPECT_TRUE(AdventureObjectTemplate::IsTemplateFromGroup("bush", "berries"));
}

}  // namespace
