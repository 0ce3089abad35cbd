// The island's save: its document read and written by one table each, and
// the save as the stand-in receives, judges and keeps it: the form and its
// check value, the debounce on the frame clock, a forced save held by an
// object's change, the farm deltas emptied in order, the kept progress
// handed back at the next trip (where the player stood, what he changed), a
// version 0 save, another island's save and a refused one.
#include "src/adventure/travel/AdventureSaveManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveDocument.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tools/testserver/lib/AdventureSaveCheck.h"
#include "tools/testserver/lib/FormCodec.h"

namespace {

using Adventures::AdventureSaveDocument;
using Adventures::AdventureSaveManager;
using engine::JSONNode;

// --- the document, without a server -------------------------------------------------------------

TEST(AdventureSaveDocument, ReadsEachFormOfTheSavedMap) {
    struct Case {
        const char* save;
        std::vector<std::pair<std::string, std::vector<std::string>>> removed;
        std::vector<std::pair<std::string, int>> energy;  // delta id -> energy
        int startTime;                                    // of the first delta
    };
    const Case cases[] = {
        // No "map": nothing changed, removed or placed.
        {R"({"id":"a","version":2})", {}, {}, 0},
        // The old list of whole ids and the object form read alike.
        {R"({"id":"a","map":{"objects_removed":["A_3","B_x_12"]}})", {{"A", {"3"}}, {"B_x", {"12"}}}, {}, 0},
        {R"({"id":"a","version":2,"map":{"objects_removed":{"A":[3],"B_x":["12"]}}})",
         {{"A", {"3"}}, {"B_x", {"12"}}}, {}, 0},
        // A number that does not read back as itself ("007", "x") is left out, as the writer leaves it out.
        {R"({"id":"a","version":2,"map":{"objects_removed":{"A":["007",3,"x"]}}})", {{"A", {"3"}}}, {}, 0},
        {R"({"id":"a","version":0,"map":{"objects_removed":["A_007","tree","A_4"]}})", {{"A", {"4"}}}, {}, 0},
        // A name removed twice counts once.
        {R"({"id":"a","version":0,"map":{"objects_removed":["A_3","A_3"]}})", {{"A", {"3"}}}, {}, 0},
        // Energy as text or number; 0 or less reads as none; a later record of an id wins, in the first's place.
        {R"({"id":"a","version":2,"map":{"objects_delta":[
            {"id":"t_1","state":"s","energy":"-1","start_time":"17"},{"id":"t_2","state":"s","energy":-1},
            {"id":"t_3","state":"s","energy":0},{"id":"t_4","state":"s","energy":"0"},
            {"id":"t_5","state":"s","energy":"7"},{"id":"t_5","state":"s","energy":9}]}})",
         {},
         {{"t_1", -1}, {"t_2", -1}, {"t_3", -1}, {"t_4", -1}, {"t_5", 9}},
         17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        const AdventureSaveDocument doc = AdventureSaveDocument::Read(JSONNode::Parse(c.save));
        EXPECT_EQ(doc.objectsRemoved, (AdventureSaveDocument::NumbersByTemplate(c.removed.begin(), c.removed.end())));
        ASSERT_EQ(doc.objectsDelta.size(), c.energy.size());
        for (std::size_t i = 0; i < c.energy.size(); ++i) {
            EXPECT_EQ(doc.objectsDelta[i].id, c.energy[i].first);
            EXPECT_EQ(doc.objectsDelta[i].energy, c.energy[i].second);
        }
        if (!doc.objectsDelta.empty()) {
            EXPECT_EQ(doc.objectsDelta[0].startTime, c.startTime);
        }
    }
}

TEST(AdventureSaveDocument, ReadsTheCharacterOnlyWithItsPosition) {
    const auto without = AdventureSaveDocument::Read(JSONNode::Parse(R"({"id":"a","player_rotation":true})"));
    EXPECT_FALSE(without.playerPosition.has_value());
    const auto with =
        AdventureSaveDocument::Read(JSONNode::Parse(R"({"id":"a","player_position":[1.5,-2],"player_rotation":true})"));
    ASSERT_TRUE(with.playerPosition.has_value());
    EXPECT_DOUBLE_EQ(with.playerPosition->first, 1.5);
    EXPECT_DOUBLE_EQ(with.playerPosition->second, -2.0);
    EXPECT_EQ(with.playerRotation, std::optional<bool>(true));
}

TEST(AdventureSaveDocument, WritesItsKeysInOrderAndOnlyWhatItsKindHolds) {
    AdventureSaveDocument doc;
    doc.id = "campaign_1";
    doc.backpack = {{"adv_rope", 2}, {"adv_axe", 0}};
    doc.objectsRemoved = {{"bush", {"3", "x", "007"}}, {"sign", {"post"}}};
    doc.objectsRandom = {{"chest", {"2"}}};
    doc.eid = "e1";
    doc.playerPosition = {0.125, 0.375};
    doc.playerRotation = false;
    // The document's keys, in the order the server reads them.
    const std::vector<std::string> order = {"id",          "version",         "quest",       "production_limits",
                                            "production",  "backpack",        "objects_shortcut", "map",
                                            "eid",         "player_position", "player_rotation",  "completed_ts",
                                            "completed",   "reward_collected", "bomb_tutorial_completed"};
    EXPECT_EQ(AdventureSaveDocument::RootKeys(), order);
    EXPECT_EQ(AdventureSaveDocument::MapKeys(),
              (std::vector<std::string>{"objects_delta", "objects_removed", "objects_random", "objects_random_init"}));
    for (const bool competition : {false, true}) {
        SCOPED_TRACE(competition);
        doc.competition = competition;
        std::vector<std::string> warnings;
        const engine::LogLevel was = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        const JSONNode written = doc.Write();
        engine::Log::SetSink({});
        engine::Log::SetLevel(was);
        // Once for the save, with the count of what it left out.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("3 object"), std::string::npos) << warnings[0];
        std::size_t at = 0;
        for (const std::string& key : written.Keys()) {
            while (at < order.size() && order[at] != key) ++at;
            EXPECT_LT(at, order.size()) << key << " out of order";
        }
        EXPECT_EQ(written["version"].AsInt(), 2);
        EXPECT_EQ(written["backpack"].ToString(), R"({"adv_rope":2})") << "only what is held";
        // A number that is not one is left out, and a template left with none too.
        EXPECT_EQ(written["map"]["objects_removed"].ToString(), R"({"bush":[3]})");
        EXPECT_EQ(written["player_position"].ToString(), "[0.12,0.38]") << "halves to even";
        EXPECT_FALSE(written.HasKey("completed_ts"));
        EXPECT_FALSE(written.HasKey("reward_collected"));
        EXPECT_EQ(written.HasKey("eid"), competition);
        EXPECT_EQ(written["map"].HasKey("objects_random"), competition);
        EXPECT_EQ(written["map"].HasKey("objects_random_init"), competition);
        // What the writer wrote, the reader reads back.
        const AdventureSaveDocument back = AdventureSaveDocument::Read(written);
        EXPECT_EQ(back.objectsRemoved.at("bush"), std::vector<std::string>{"3"});
        EXPECT_EQ(back.backpack.at("adv_rope"), 2);
    }
}

TEST(AdventureSaveManagerIds, SplitAtTheLastUnderscore) {
    const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
        {"tree_palm_12", {"tree_palm", "12"}}, {"tree", {"tree", "tree"}}, {"a_", {"a", ""}}, {"_5", {"", "5"}}};
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(AdventureSaveManager::SplitIdToTemplate(id), expected) << id;
    }
}

// --- against the stand-in --------------------------------------------------------------------------

class AdventureSave : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureSave() : AdventureOnTheFarm("adventure-save") {}

    static constexpr const char* kIsland = "campaign_1";

    void OnTheIsland() { TravelUntilStartedUp(kIsland); }

    static AdventureSaveManager& Save() { return *AdventureSaveManager::Singleton(); }

    // An object's change as the object raises it: its start, its new state, its end.
    static void Change(Adventures::AdventureObject& object, const std::string& next, bool finish = true) {
        object.OnStateChangeStart.Emit(object);
        if (finish) {
            object.SetState(next);
            object.OnStateChanged.Emit(object);
        }
    }

    static std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, std::string>>& form) {
        std::vector<std::string> names;
        for (const auto& [key, value] : form) names.push_back(key);
        return names;
    }

    // Back on the farm and out again: the island as the kept progress builds it.
    void NextTrip() {
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        OnTheIsland();
    }

    static engine::Vector3 PlayerAt() {
        const Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
        const engine::Transform* at = player ? engine::Transform::Find(player->gameObject()) : nullptr;
        return at ? at->position() : engine::Vector3{};
    }
};

TEST_F(AdventureSave, TheFirstChangeLeavesAfterAFrameOrTwoAsTheFormTheStandInChecksAndKeeps) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    EXPECT_EQ(SavesReceived(), 0u) << "the start-up sends no save";
    Adventures::AdventureObject* bush = Object("bush_small_1");
    ASSERT_NE(bush, nullptr);
    Change(*bush, "cut");
    // 0.05 s: a frame of 1/32 s is not enough, two are.
    harness->Step();
    Settle();
    EXPECT_EQ(SavesReceived(), 0u);
    harness->Step();
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 1; }));
    Settle();

    const auto form = LastForm();
    EXPECT_EQ(NamesOf(form),
              (std::vector<std::string>{"progress", "energy", "energy_ts", "bomb", "collections", "hs", "ht"}));
    EXPECT_EQ(FieldOf(form, "collections"), R"({"used_energy":0,"at_least_one_collected":false})");
    // The stand-in judged "hs" with the key it handed out and kept the document.
    bool executed = false;
    for (const auto& request : server.Executed()) executed = executed || request.command == "Adventures/save";
    EXPECT_TRUE(executed) << "the check value matched the stand-in's key";
    const JSONNode progress = JSONNode::Parse(FieldOf(form, "progress"));
    EXPECT_EQ(Kept(), progress);
    EXPECT_EQ(progress["id"].Value(), kIsland);
    EXPECT_EQ(progress["version"].AsInt(), 2);
    const JSONNode delta = progress["map"]["objects_delta"][0];
    EXPECT_EQ(delta.ToString(), R"({"id":"bush_small_1","state":"cut","energy":"-1","start_time":"0"})");
    const engine::Vector3 at = PlayerAt();
    EXPECT_NEAR(progress["player_position"][0].AsDouble(), at.x, 0.006);
    EXPECT_NEAR(progress["player_position"][1].AsDouble(), at.y, 0.006);
}

TEST_F(AdventureSave, ChangesSoonAfterASendWaitThreeSecondsAndAForcedSaveWaitsForTheChangeToEnd) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureObject* bush = Object("bush_small_1");
    Adventures::AdventureObject* chest = Object("chest_wooden_2");
    ASSERT_TRUE(bush != nullptr && chest != nullptr);
    Change(*bush, "cut");
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 1; }));
    Settle();

    // Two changes 1 s apart, 2 s after the send: one send 3 s after the second.
    harness->StepSeconds(2.0);
    Change(*chest, "open");
    harness->StepSeconds(1.0);
    Change(*bush, "grown");
    harness->StepSeconds(2.9);
    Settle();
    EXPECT_EQ(SavesReceived(), 1u) << "still waiting";
    harness->StepSeconds(0.2);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 2; }));
    Settle();
    const JSONNode both = LastProgress()["map"]["objects_delta"];
    EXPECT_EQ(both.ToString().find("chest_wooden_2") != std::string::npos, true);
    EXPECT_EQ(both.ToString().find(R"("state":"grown")") != std::string::npos, true);

    // Forced while the chest is half-way through a change: it leaves at the
    // end of the frame the change ends in, not before.
    Change(*chest, "closed", false);
    Save().TrySave(true);
    harness->Step(5);
    Settle();
    EXPECT_EQ(SavesReceived(), 2u) << "held by the chest's change";
    chest->SetState("closed");
    chest->OnStateChanged.Emit(*chest);
    harness->Step();
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 3; }));
    EXPECT_EQ(AdventureSaveManager::locks(), 0);

    // An object gone half-way through its change holds no save back.
    Change(*bush, "cut", false);
    engine::Object::Destroy(&bush->gameObject());
    harness->Step();
    Save().TrySave(true);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 4; }));
    EXPECT_EQ(AdventureSaveManager::locks(), 0);
}

TEST_F(AdventureSave, FarmDeltasLeaveOnceInOrderAndTheStandInAppliesThemWithinBounds) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const std::string uid = WWWRequestManager::myUID;
    server.SetPlayerItem(uid, "adv_rope", 3);
    const auto before = server.PlayerHoldings(uid);
    AdventureSaveManager::MainInventoryUpdate("adv_rope", -2);
    AdventureSaveManager::MainResourceUpdate("ruby", 4, AdventureSaveManager::RubyExpenseType::BuyEnergy);
    AdventureSaveManager::MainResourceUpdate("coins", -5);
    AdventureSaveManager::MainResourceSpend("energy", 6);
    Save().TrySave(true);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 1; }));
    Settle();
    auto form = LastForm();
    EXPECT_EQ(NamesOf(form), (std::vector<std::string>{"progress", "inventory_upd", "resources_upd", "energy",
                                                       "energy_ts", "bomb", "collections", "hs", "ht"}));
    EXPECT_EQ(FieldOf(form, "inventory_upd"), R"({"adv_rope":-2})");
    EXPECT_EQ(FieldOf(form, "resources_upd"), R"({"coins":-5})") << "rubies for energy are not recorded";
    const auto after = server.PlayerHoldings(uid);
    EXPECT_EQ(after.Count("adv_rope"), 1);
    EXPECT_EQ(after.coins, before.coins - 5);
    // All three tables were emptied, the spent one too on a campaign island.
    EXPECT_EQ(AdventureSaveManager::spendResourceDict().size(), 0u);
    Save().TrySave(true);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 2; }));
    Settle();
    EXPECT_EQ(NamesOf(LastForm()),
              (std::vector<std::string>{"progress", "energy", "energy_ts", "bomb", "collections", "hs", "ht"}));

    // More than is held refuses the whole save: nothing of it applies.
    const JSONNode kept = Kept();
    AdventureSaveManager::MainInventoryUpdate("adv_rope", -5);
    AdventureSaveManager::MainResourceUpdate("coins", -1);
    Save().TrySave(true);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 3; }));
    Settle();
    EXPECT_EQ(server.PlayerHoldings(uid).Count("adv_rope"), 1);
    EXPECT_EQ(server.PlayerHoldings(uid).coins, before.coins - 5);
    EXPECT_EQ(Kept(), kept);

    // The first save sent again as it was (a resend after a timeout): its
    // changes are applied once.
    const testserver::RecordedRequest first = server.RequestsTo("Adventures/save").front();
    httplib::Client again("127.0.0.1", server.Port());
    const auto answer = again.Post(first.fullPath + "?" + first.query, first.body, first.headers.at("content-type"));
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->body.find("request_repeated"), std::string::npos) << answer->body;
    EXPECT_EQ(server.PlayerHoldings(uid).Count("adv_rope"), 1);
    EXPECT_EQ(server.PlayerHoldings(uid).coins, before.coins - 5);
}

TEST_F(AdventureSave, TheStandInTakesWhatTheIslandGivesAndRefusesTheWholeSaveBeyondItsBounds) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const std::string uid = WWWRequestManager::myUID;
    struct Case {
        const char* name;
        void (*record)();
        bool accepted;
    };
    const Case cases[] = {
        // The save reports the chest opened: its coins are the island's to pay.
        {"coins a chest pays",
         [] {
             Change(*Object("chest_wooden_2"), "open");
             AdventureSaveManager::MainResourceUpdate("coins", 5);
         },
         true},
        {"an item the island only asks for", [] { AdventureSaveManager::MainInventoryUpdate("adv_axe", 1); }, false},
        {"an item the island has nowhere", [] { AdventureSaveManager::MainInventoryUpdate("adv_gold", 1); }, false},
        {"energy above the cap", [] { ProfileManager::SetAdventureEnergy(100000); }, false},
        {"more bombs than held", [] { ProfileManager::SetBombsAmount(ProfileManager::BombsAmount() + 5); }, false},
    };
    Adventures::AdventureObject* bush = Object("bush_small_1");
    ASSERT_NE(bush, nullptr);
    bool cut = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int energy = ProfileManager::AdventureEnergy();
        const int bombs = ProfileManager::BombsAmount();
        const auto before = server.PlayerHoldings(uid);
        const JSONNode kept = Kept();
        const std::size_t sent = SavesReceived();
        // A change of the map too, which a refused save does not keep either.
        cut = !cut;
        Change(*bush, cut ? "cut" : "grown");
        c.record();
        Save().TrySave(true);
        ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == sent + 1; }));
        Settle();
        const auto after = server.PlayerHoldings(uid);
        EXPECT_EQ(Kept() == kept, !c.accepted);
        EXPECT_EQ(after.coins, before.coins + (c.accepted ? 5 : 0));
        EXPECT_EQ(after.Count("adv_axe"), before.Count("adv_axe"));
        EXPECT_EQ(after.Count("adv_gold"), before.Count("adv_gold"));
        ProfileManager::SetAdventureEnergy(energy);
        ProfileManager::SetBombsAmount(bombs);
    }
}

TEST_F(AdventureSave, LeavingTheIslandByAnyWayTakesAWaitingSaveAndUnsentFarmAmountsAlong) {
    struct Case {
        const char* name;
        bool change;
    };
    // A send just before makes the change wait its 3 s: the scene goes first.
    const Case cases[] = {{"only a farm amount", false}, {"a change waiting out its delay", true}};
    const std::string uid = WWWRequestManager::myUID;
    server.SetPlayerItem(uid, "adv_rope", 5);
    int rope = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnTheIsland();
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t sent = SavesReceived();
        Save().TrySave(true);
        ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == sent + 1; }));
        Settle();
        if (c.change) Change(*Object("bush_small_1"), "cut");
        AdventureSaveManager::MainInventoryUpdate("adv_rope", -1);
        --rope;
        // Off the island by the travel itself, without the home button's save.
        Adventures::AdventureMainManager* manager = Adventures::AdventureMainManager::Singleton();
        ASSERT_TRUE(manager->TryTravel(Adventures::AdventureMainManager::HOME_ID));
        ASSERT_TRUE(StepUntilAnswered(&FarmIsBack));
        Settle();
        EXPECT_EQ(SavesReceived(), sent + 2);
        EXPECT_EQ(server.PlayerHoldings(uid).Count("adv_rope"), rope);
        EXPECT_EQ(Kept()["map"]["objects_delta"].ToString().find(R"("state":"cut")") != std::string::npos, c.change);
    }
}

TEST_F(AdventureSave, ExperienceRisesAsManyLevelsAsItCoversAndIsSentAsExp) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const int level = ProfileManager::level();
    ProfileManager::maxXpByLevels[level] = 100;
    ProfileManager::maxXpByLevels[level + 1] = 200;
    ProfileManager::maxXpByLevels[level + 2] = 400;
    struct Case {
        int xp, gain, levels, left;
    };
    // A level is reached when its cap is, as on the farm; the next cap is the new level's.
    const Case cases[] = {{50, 330, 2, 80}, {50, 50, 1, 0}, {50, 49, 0, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        ProfileManager::SetLevel(level);
        ProfileManager::cap = 100;
        ProfileManager::SetXp(c.xp);
        AdventureSaveManager::MainResourceUpdate("xp", c.gain);
        EXPECT_EQ(ProfileManager::level(), level + c.levels);
        EXPECT_EQ(ProfileManager::xp(), c.left);
        EXPECT_EQ(ProfileManager::cap, ProfileManager::maxXpByLevels[level + c.levels]);
        const auto table = AdventureSaveManager::GetMainResourceUpdateJSON();
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->ToString(), "{\"exp\":" + std::to_string(c.gain) + "}");
    }
    EXPECT_FALSE(AdventureSaveManager::GetMainResourceUpdateJSON().has_value()) << "taken once";
}

TEST_F(AdventureSave, TheNextTripStartsWhereThePlayerStoodAndARefusedSaveKeepsTheCopyBefore) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const engine::Vector3 start = PlayerAt();
    // Where the chest stands is ground the player can stand on.
    Adventures::AdventureObject* chest = Object("chest_wooden_2");
    ASSERT_NE(chest, nullptr);
    const engine::Vector3 there = chest->GetPosition();
    Adventures::AdventurePlayer::Singleton()->InitializePosition(there.x, there.y, 2);
    // A farm amount recorded just before the trip leaves with the home button's save.
    server.SetPlayerItem(WWWRequestManager::myUID, "adv_rope", 2);
    Change(*chest, "open");
    AdventureSaveManager::MainInventoryUpdate("adv_rope", -1);
    NextTrip();
    EXPECT_EQ(server.PlayerHoldings(WWWRequestManager::myUID).Count("adv_rope"), 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(PlayerAt().x, there.x, 0.006);
    EXPECT_NEAR(PlayerAt().y, there.y, 0.006);
    ASSERT_NE(Object("chest_wooden_2"), nullptr);
    EXPECT_EQ(Object("chest_wooden_2")->currentStateID, "open");

    // Refused: the stand-in keeps the copy before it, which the next trip shows.
    server.SetAnswer("Adventures/save", R"({"status":false,"error":"refused"})");
    Adventures::AdventurePlayer::Singleton()->InitializePosition(start.x, start.y, 1);
    Change(*Object("chest_wooden_2"), "closed");
    NextTrip();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(PlayerAt().x, there.x, 0.006);
    EXPECT_EQ(Object("chest_wooden_2")->currentStateID, "open");
}

TEST_F(AdventureSave, KeptProgressOfEachFormBuildsTheIslandAndAnotherIslandsBuildsNothing) {
    struct Case {
        const char* name;
        std::string progress;
        bool bushRemoved;
        const char* bushState;  // when it stands
        bool foreign;
    };
    const Case cases[] = {
        {"version 0", R"({"id":"campaign_1","version":0,"map":{"objects_removed":["bush_small_1"]}})", true, "",
         false},
        {"version 2", R"({"id":"campaign_1","version":2,"map":{"objects_removed":{"bush_small":[1]}}})", true, "",
         false},
        // A later record of an id wins, for the map and for the next save alike.
        {"two records of one id", R"({"id":"campaign_1","version":2,"map":{"objects_delta":[
            {"id":"bush_small_1","state":"grown"},{"id":"bush_small_1","state":"cut"}]}})",
         false, "cut", false},
        {"another island", R"({"id":"campaign_8","version":2,"player_position":[3,2],
            "map":{"objects_removed":{"bush_small":[1]}}})",
         false, "grown", true},
    };
    // Where the character starts on an island without a save.
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const engine::Vector3 start = PlayerAt();
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetPlayerAdventureProgress(WWWRequestManager::myUID, kIsland, c.progress);
        int mismatches = 0;
        const engine::LogLevel level = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
            mismatches += line.find("WRONG SAVE! ID MISMATCH") != std::string_view::npos ? 1 : 0;
        });
        OnTheIsland();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Log::SetLevel(level);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(mismatches, c.foreign ? 1 : 0);
        EXPECT_EQ(Object("bush_small_1") == nullptr, c.bushRemoved);
        EXPECT_EQ(Save().IsObjectRemoved("bush_small_1"), c.bushRemoved);
        if (!c.bushRemoved) {
            ASSERT_NE(Object("bush_small_1"), nullptr);
            EXPECT_EQ(Object("bush_small_1")->currentStateID, c.bushState);
            ASSERT_EQ(Save().dictDelta.count("bush_small_1"), c.foreign ? 0u : 1u);
            if (!c.foreign) {
                EXPECT_EQ(Save().dictDelta.at("bush_small_1").state, c.bushState);
            }
        }
        if (c.foreign) {
            EXPECT_NEAR(PlayerAt().x, start.x, 0.006) << "nothing of it is applied";
            EXPECT_NEAR(PlayerAt().y, start.y, 0.006);
        }
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
    }
}

#if FARM_DEVELOPER_TOOLS
TEST_F(AdventureSave, TheDevelopersResetSendsAFreshSaveAndTheFirstIslandGoesHome) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Change(*Object("bush_small_1"), "cut");
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == 1; }));
    AdventureSaveManager::MainInventoryUpdate("adv_rope", 1);
    Save().WipeSave();
    EXPECT_EQ(ProfileManager::AdventureEnergy(), ProfileManager::MaxAdventureEnergy());
    EXPECT_EQ(ProfileManager::BombsAmount(), 0);
    EXPECT_TRUE(AdventureSaveManager::mainInventoryUpdateDict().empty());
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the first island goes home";
    ASSERT_EQ(SavesReceived(), 2u);
    // A reset sends no collections.
    EXPECT_EQ(NamesOf(LastForm()), (std::vector<std::string>{"progress", "energy", "energy_ts", "bomb", "hs", "ht"}));
    EXPECT_EQ(Kept(), JSONNode::Parse(R"({"id":"campaign_1","completed_ts":0})"));
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Object("bush_small_1"), nullptr);
    EXPECT_EQ(Object("bush_small_1")->currentStateID, "grown");
}
#endif

}  // namespace
