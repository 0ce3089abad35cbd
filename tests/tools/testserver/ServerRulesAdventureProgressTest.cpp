// The stand-in's judge of an island's progress, on a small world of its own
// whose island pays known amounts: the progress a save reports is kept per
// player and handed back with the next island load (a competition island's
// random choice too, no other island's); coins, experience and rubies are
// credited only up to what the states and quests the progress reports
// passed pay, and the items it gains (in the backpack and the farm's
// storage) kept only up to what they give, a larger claim credited that
// far and logged; a save the
// server turns down leaves everything as it was; all of it outlives a
// restart on the state file.
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/testserver/AdventureSaveForm.h"
#include "tools/testserver/lib/TestServer.h"

namespace serverrulesadventureprogress {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The island: bushes whose cut pays 1 experience; crates that pay 4 coins
// when broken open and 6 coins, 2 experience and 2 nails when cleared away;
// a chest whose opening pays 5 coins, 2 experience and 2 wood and whose open
// (last) state names 100 coins that nothing pays; a statue that never
// changes. Two quests: the bushes' (10 coins, 3 experience, 3 wood) and the
// chest's after it (20 coins, 1 ruby). "701" is a competition island on the same map.
constexpr const char* kRules = R"({
  "adventure_islands": {
    "campaign_1": {"controller": "Adventures", "level": 1},
    "701": {"controller": "AdventuresCompetitions", "level": 1}
  },
  "adventure_maps": {"default": {
    "templates": [
      {"id": "bush", "type": 0, "state": "grown", "states": {
        "grown": {"next": "cut", "reward": [{"sname": "xp", "amount": 1}]},
        "cut": {"next": ""}}},
      {"id": "crate", "type": 0, "state": "closed", "states": {
        "closed": {"next": "broken", "reward": [{"sname": "coins", "amount": 4}]},
        "broken": {"next_state_is_removed": true,
                   "reward": [{"sname": "coins", "amount": 6}, {"sname": "xp", "amount": 2},
                              {"sname": "material_nail", "amount": 2}]}}},
      {"id": "statue", "type": 6, "state": "idle", "states": {"idle": {"next": ""}}}
    ],
    "templates_special": [
      {"id": "chest", "type": 5, "state": "closed", "states": {
        "closed": {"next": "open", "reward_type": "count_per_icon",
                   "reward": [{"sname": "coins", "amount": 5}, {"sname": "xp", "amount": 2},
                              {"sname": "adv_wood", "amount": 2}]},
        "open": {"next": "", "reward": [{"sname": "coins", "amount": 100}]}}}
    ],
    "objects": [
      {"id": "bush_1", "template": "bush", "position": [0.5, 0.0]},
      {"id": "bush_2", "template": "bush", "position": [1.5, 0.0]},
      {"id": "crate_1", "template": "crate", "position": [0.5, 1.0]},
      {"id": "crate_2", "template": "crate", "position": [1.5, 1.0]},
      {"id": "chest_1", "template": "chest", "position": [2.5, 1.0]},
      {"id": "statue_1", "template": "statue", "position": [3.5, 1.0]}
    ]}},
  "adventure_story": {"default": {"quests": [
    {"id": "quest_bushes", "parent_id": "0",
     "tasks": [{"id": "task_bushes", "event": "remove", "target": "bush", "count": 2}],
     "reward": [{"sname": "coins", "amount": 10}, {"sname": "xp", "amount": 3}, {"sname": "adv_wood", "amount": 3}]},
    {"id": "quest_chest", "parent_id": "quest_bushes",
     "tasks": [{"id": "task_chest", "event": "open", "target": "chest", "count": 1}],
     "reward": [{"sname": "coins", "amount": 20}, {"sname": "ruby", "amount": 1}]}
  ]}}
})";

constexpr const char* kPlayer = "100001";
constexpr const char* kOther = "100002";
constexpr const char* kKey = "save-key";

class ServerRulesAdventureProgress : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() / ("testserver_adventure_progress_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "world");
        std::ofstream(dir_ / "world" / "rules.json") << kRules;
        StartServer(false);
    }
    void TearDown() override {
        client_.reset();
        server_.reset();
        fs::remove_all(dir_);
    }

    // A fresh stand-in on the island's world, keeping its players in the
    // test's state file when asked.
    void StartServer(bool keepPlayers) {
        client_.reset();
        server_.reset();
        server_ = std::make_unique<testserver::TestServer>(dir_ / "world");
        if (keepPlayers) {
            ASSERT_EQ(server_->KeepPlayersIn(dir_ / "state.json"), std::nullopt);
        }
        ASSERT_TRUE(server_->Start());
        server_->SetTime(1'800'000'000);
        server_->SetAdventureSaveKey(std::string(kKey));
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(5, 0);
    }

    // A save of the progress's island as the client posts it, with the
    // resources it claims ("" for none) and the wallet the world leaves.
    // With a request id the server checks it for a repeat.
    Json Save(const std::string& progress, const std::string& resources = {},
              const std::string& uid = kPlayer, const std::string& key = kKey, const std::string& requestId = {},
              const std::string& inventory = {}) {
        const Json document = Json::parse(progress);
        const std::string island = document.value("id", "");
        const bool competition = island == "701";
        std::vector<std::pair<std::string, std::string>> fields = {{"progress", document.dump()}};
        if (!inventory.empty())
            fields.emplace_back("inventory_upd", inventory);
        if (!resources.empty())
            fields.emplace_back("resources_upd", resources);
        for (const char* name : {"energy", "energy_ts", "bomb"})
            fields.emplace_back(name, "0");
        if (competition) {
            fields.emplace_back("eid", island);
            fields.emplace_back("competition_points", "0");
            fields.emplace_back("competition_points_ts", "0");
        }
        const std::string query = "/201/over_http.php?uid=" + uid + "&url_path=" +
                                  (competition ? "AdventuresCompetitions/save" : "Adventures/save") +
                                  "&adventure_id=" + island +
                                  (requestId.empty() ? "&check_repeat=0" : "&check_repeat=1&request_id=" + requestId);
        auto result = client_->Post(query.c_str(), testsupport::AdventureSaveBody(fields, key),
                                    "application/x-www-form-urlencoded");
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    // The next load of the island: its configuration's "data".
    Json Config(const std::string& island, const std::string& uid = kPlayer) {
        const bool competition = island == "701";
        const std::string query = "/201/over_http.php?uid=" + uid + "&url_path=" +
                                  (competition ? "AdventuresCompetitions/adventure&eid=" + island
                                               : std::string("Adventures/adventure")) +
                                  "&adventure_id=" + island + "&check_repeat=0";
        auto result = client_->Get(query.c_str());
        const Json answer = result ? Json::parse(result->body, nullptr, false) : Json();
        EXPECT_TRUE(Accepted(answer)) << query;
        return answer.is_object() ? answer.value("data", Json()) : Json();
    }
    // The progress the next load of the island hands back; null when none.
    Json Loaded(const std::string& island, const std::string& uid = kPlayer) {
        return Config(island, uid).value("progress", Json());
    }
    static bool Accepted(const Json& answer) {
        return answer.is_object() && answer.value("status", false) == true;
    }

    testserver::TestServer::Holdings Held() const { return server_->PlayerHoldings(kPlayer); }

    fs::path dir_;
    std::unique_ptr<testserver::TestServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerRulesAdventureProgress, AKeptProgressIsHandedBackWithTheNextIslandLoadOfThatPlayerAlone) {
    struct Case {
        const char* name;
        const char* progress;
        bool accepted;
        // What the next load hands back: the progress as sent, or as the one before.
        const char* loaded;
    };
    const char* kept =
        R"({"id": "campaign_1", "version": 2, "backpack": {"adv_wood": 3},
            "quest": {"quest_list": [{"quest_id": "quest_chest", "progress": [0]}],
                      "rewarded": ["quest_bushes"], "completed": ["quest_bushes"]},
            "map": {"objects_delta": [{"id": "bush_1", "state": "cut", "energy": "-1", "start_time": "0"},
                                      {"id": "chest_1", "state": "open", "energy": -1, "progress": ["2", 1]}],
                    "objects_removed": {"crate": [1, "2"]}},
            "player_position": [1.5, -0.25], "player_rotation": true})";
    const char* old = R"({"id": "campaign_1", "version": 0, "map": {"objects_removed": ["crate_1"]}})";
    const char* competitionKept =
        R"({"id": "701", "eid": "701", "version": 2,
            "map": {"objects_random": {"crate": [2]}, "objects_random_init": true}})";
    // What the campaign island keeps from the save with a random choice on.
    const char* campaignKept =
        R"({"id": "campaign_1", "version": 2, "map": {"objects_removed": {"crate": [1]}}})";
    const Case cases[] = {
        {"the island's whole progress", kept, true, kept},
        {"the old form of removed objects", old, true, old},
        // The others draw their random objects anew at every start.
        {"a random choice on a campaign island",
         R"({"id": "campaign_1", "version": 2,
             "map": {"objects_random": {"crate": [2]}, "objects_random_init": true, "objects_removed": {"crate": [1]}}})",
         true, campaignKept},
        {"a competition island's random choice", competitionKept, true, competitionKept},
        {"quests that are no object", R"({"id": "701", "quest": [1]})", false, competitionKept},
        {"quest ids that are no texts", R"({"id": "campaign_1", "quest": {"completed": [3]}})", false,
         campaignKept},
        {"an active quest without its id",
         R"({"id": "campaign_1", "quest": {"quest_list": [{"progress": [1]}]}})", false, campaignKept},
        {"a delta without its object",
         R"({"id": "campaign_1", "map": {"objects_delta": [{"state": "cut"}]}})", false, campaignKept},
        {"a delta whose energy is no count",
         R"({"id": "campaign_1", "map": {"objects_delta": [{"id": "bush_1", "state": "cut", "energy": "lots"}]}})",
         false, campaignKept},
        {"removed ids where numbers belong",
         R"({"id": "campaign_1", "version": 2, "map": {"objects_removed": ["crate_1"]}})", false,
         campaignKept},
        {"a random choice that is no numbers",
         R"({"id": "701", "map": {"objects_random": {"crate": ["two"]}}})", false, competitionKept},
        {"a backpack that is no object", R"({"id": "campaign_1", "backpack": [3]})", false, campaignKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json progress = Json::parse(c.progress);
        const Json answer = Save(c.progress);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump().substr(0, 300);
        EXPECT_EQ(Loaded(progress["id"]), Json::parse(c.loaded));
    }
    // Another player's loads of both islands know nothing of it.
    EXPECT_TRUE(Loaded("campaign_1", kOther).is_null());
    EXPECT_TRUE(Loaded("701", kOther).is_null());
}

TEST_F(ServerRulesAdventureProgress,
       ResourcesAreCreditedUpToWhatThePassedStatesAndQuestsPayAndALargerClaimIsLogged) {
    struct Case {
        const char* name;
        const char* progress;
        const char* resources;
        long long coins, exp, ruby;  // credited by the save
        bool logged;
    };
    // Each save reports the whole progress so far, as the client's do.
    const char* bushCut =
        R"({"id": "campaign_1", "map": {"objects_delta": [{"id": "bush_1", "state": "cut"}]}})";
    const char* chestOpen =
        R"({"id": "campaign_1", "map": {"objects_delta": [{"id": "bush_1", "state": "cut"},
                                                         {"id": "chest_1", "state": "open"}]}})";
    const char* crates =
        R"({"id": "campaign_1", "version": 2,
            "map": {"objects_delta": [{"id": "bush_1", "state": "cut"}, {"id": "chest_1", "state": "open"},
                                      {"id": "crate_2", "state": "broken"}],
                    "objects_removed": {"crate": [1]}}})";
    const char* questDone =
        R"({"id": "campaign_1", "version": 2,
            "quest": {"quest_list": [], "rewarded": ["quest_bushes"], "completed": ["quest_bushes"]},
            "map": {"objects_delta": [{"id": "bush_1", "state": "cut"}, {"id": "chest_1", "state": "open"},
                                      {"id": "crate_2", "state": "broken"}],
                    "objects_removed": {"crate": [1]}}})";
    const char* allDone =
        R"({"id": "campaign_1", "version": 2,
            "quest": {"quest_list": [], "rewarded": ["quest_bushes"],
                      "completed": ["quest_bushes", "quest_chest", "quest_elsewhere"]},
            "map": {"objects_delta": [{"id": "bush_1", "state": "cut"}, {"id": "chest_1", "state": "open"},
                                      {"id": "crate_2", "state": "broken"}, {"id": "statue_1", "state": "gold"}],
                    "objects_removed": {"crate": [1]}}})";
    // The quests that pay are those the island's load hands the client.
    const Json quests = Config("campaign_1")["quests"];
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0]["id"], "quest_bushes");
    EXPECT_EQ(quests[1]["reward"],
              Json::parse(R"([{"sname": "coins", "amount": 20}, {"sname": "ruby", "amount": 1}])"));
    const Case cases[] = {
        {"a claim with nothing passed", R"({"id": "campaign_1"})", R"({"coins": 5})", 0, 0, 0, true},
        {"no claim", R"({"id": "campaign_1"})", "", 0, 0, 0, false},
        {"a bush cut pays its experience", bushCut, R"({"exp": 1})", 0, 1, 0, false},
        {"the same bush once more", bushCut, R"({"exp": 1})", 0, 0, 0, true},
        {"a chest opened, not what its last state names", chestOpen, R"({"coins": 105, "exp": 2})", 5, 2, 0,
         true},
        {"a crate cleared away through both states and one broken", crates, R"({"coins": 14, "exp": 2})", 14,
         2, 0, false},
        {"a quest done pays its reward", questDone, R"({"coins": 12, "exp": 3})", 10, 3, 0, true},
        {"a spend is no claim", questDone, R"({"coins": -3, "competition_token": 4})", -3, 0, 0, false},
        {"a second quest, another's and a state no template has", allDone, R"({"coins": 20, "ruby": 2})", 20,
         0, 1, true},
        {"everything paid", allDone, R"({"coins": 1, "exp": 1, "ruby": 1})", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Held();
        ::testing::internal::CaptureStderr();
        const Json answer = Save(c.progress, c.resources);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Accepted(answer)) << answer.dump().substr(0, 300);
        const auto after = Held();
        EXPECT_EQ(after.coins - before.coins, c.coins);
        EXPECT_EQ(after.exp - before.exp, c.exp);
        EXPECT_EQ(after.ruby - before.ruby, c.ruby);
        EXPECT_EQ(
            log.find(std::string("player ") + kPlayer + "'s save of campaign_1 claims") != std::string::npos,
            c.logged)
            << log;
    }
    EXPECT_EQ(Json::parse(server_->PlayerAdventurePaid(kPlayer, "campaign_1")),
              Json::parse(R"({"coins": 49, "exp": 8, "ruby": 1})"));

    // The competition island keeps its own account, and a new event's run of
    // it begins one again.
    const std::vector<std::pair<const char*, long long>> competition = {{"701", 5}, {"701", 0}, {"7012", 5}};
    for (const auto& [eid, coins] : competition) {
        SCOPED_TRACE(eid);
        const auto before = Held();
        const Json progress = {{"id", "701"},
                               {"eid", eid},
                               {"map", {{"objects_delta", {{{"id", "chest_1"}, {"state", "open"}}}}}}};
        EXPECT_TRUE(Accepted(Save(progress.dump(), R"({"coins": 5})")));
        EXPECT_EQ(Held().coins - before.coins, coins);
    }
}

TEST_F(ServerRulesAdventureProgress, ItemsGainedAreKeptUpToWhatThePassedStatesAndQuestsGiveAndALargerClaimIsLogged) {
    struct Case {
        const char* name;
        const char* passed;     // the progress's "quest" and "map"
        const char* backpack;   // as the save sends it
        const char* inventory;  // its "inventory_upd", "" for none
        const char* kept;       // the backpack the next load hands back
        long long nails;        // credited to the farm by the save
        bool logged;
    };
    const char* nothing = R"("map": {})";
    const char* chestOpen = R"("map": {"objects_delta": [{"id": "chest_1", "state": "open"}]})";
    const char* questDone =
        R"("quest": {"quest_list": [], "rewarded": ["quest_bushes"], "completed": ["quest_bushes"]},
           "map": {"objects_delta": [{"id": "chest_1", "state": "open"}]})";
    const char* crateGone =
        R"("version": 2, "quest": {"quest_list": [], "rewarded": ["quest_bushes"], "completed": ["quest_bushes"]},
           "map": {"objects_delta": [{"id": "chest_1", "state": "open"}], "objects_removed": {"crate": [1]}})";
    const Case cases[] = {
        {"wood nothing gave", nothing, R"({"adv_wood": 2})", "", "{}", 0, true},
        {"the chest's two, not three", chestOpen, R"({"adv_wood": 3})", "", R"({"adv_wood": 2})", 0, true},
        {"one spent", chestOpen, R"({"adv_wood": 1})", "", R"({"adv_wood": 1})", 0, false},
        // What was given came once: a spent item comes back only with a new gift.
        {"the spent one claimed again", chestOpen, R"({"adv_wood": 2})", "", R"({"adv_wood": 1})", 0, true},
        {"the quest's three", questDone, R"({"adv_wood": 4})", "", R"({"adv_wood": 4})", 0, false},
        {"nails beyond the crate's two", crateGone, R"({"adv_wood": 4})", R"({"material_nail": 5})",
         R"({"adv_wood": 4})", 2, true},
        {"the crate's nails paid already", crateGone, R"({"adv_wood": 4})", R"({"material_nail": 1})",
         R"({"adv_wood": 4})", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string progress =
            std::string(R"({"id": "campaign_1", "backpack": )") + c.backpack + ", " + c.passed + "}";
        const long long nails = Held().Count("material_nail");
        ::testing::internal::CaptureStderr();
        const Json answer = Save(progress, "", kPlayer, kKey, "", c.inventory);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Accepted(answer)) << answer.dump().substr(0, 300);
        EXPECT_EQ(Loaded("campaign_1")["backpack"], Json::parse(c.kept));
        EXPECT_EQ(Held().Count("material_nail") - nails, c.nails);
        EXPECT_EQ(
            log.find(std::string("player ") + kPlayer + "'s save of campaign_1 claims") != std::string::npos,
            c.logged)
            << log;
    }
    EXPECT_EQ(Json::parse(server_->PlayerAdventurePaid(kPlayer, "campaign_1"))["items"],
              Json::parse(R"({"adv_wood": 5, "material_nail": 2})"));
}

TEST_F(ServerRulesAdventureProgress, ASaveTheServerTurnsDownLeavesTheProgressAndTheHoldingsAsTheyWere) {
    const char* first =
        R"({"id": "campaign_1", "map": {"objects_delta": [{"id": "bush_1", "state": "cut"}]}})";
    ASSERT_TRUE(Accepted(Save(first, R"({"exp": 1})")));
    struct Case {
        const char* name;
        bool turnedDown;  // the server's refusal switched on for the command
        const char* key;  // the key the save is checked with
        const char* error;
    };
    const Case cases[] = {
        {"turned down by the server", true, kKey, "refused"},
        {"checked with another key", false, "another-key", "bad hs"},
    };
    const char* later =
        R"({"id": "campaign_1", "backpack": {"adv_wood": 2},
            "map": {"objects_delta": [{"id": "bush_1", "state": "cut"}, {"id": "chest_1", "state": "open"}]}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.turnedDown)
            server_->Script("Adventures/save", {.refused = true});
        const auto before = Held();
        const Json answer = Save(later, R"({"coins": 5, "exp": 2})", kPlayer, c.key);
        EXPECT_FALSE(Accepted(answer)) << answer.dump();
        EXPECT_EQ(answer.value("error", ""), c.error);
        EXPECT_EQ(Loaded("campaign_1"), Json::parse(first));
        EXPECT_EQ(Held().coins, before.coins);
        EXPECT_EQ(Held().exp, before.exp);
        EXPECT_EQ(Json::parse(server_->PlayerAdventurePaid(kPlayer, "campaign_1")),
                  Json::parse(R"({"exp": 1})"));
        server_->ClearScripts();
    }
    // Let through, the same save is judged as any.
    const auto before = Held();
    ASSERT_TRUE(Accepted(Save(later, R"({"coins": 5, "exp": 2})")));
    EXPECT_EQ(Loaded("campaign_1"), Json::parse(later));
    EXPECT_EQ(Held().coins - before.coins, 5);
    EXPECT_EQ(Held().exp - before.exp, 2);
}

TEST_F(ServerRulesAdventureProgress, ASaveTurnedDownKeepsNoRequestIdSoTheSameSaveSentAgainIsJudgedAnew) {
    const char* cut = R"({"id": "campaign_1", "map": {"objects_delta": [{"id": "bush_1", "state": "cut"}]}})";
    struct Case {
        const char* name;
        const char* refusal;   // an answer scripted for the command, or none
        const char* progress;  // the save sent twice with one id
        const char* error;     // the first's answer
        bool secondApplied;    // else turned down again for the same reason
    };
    const Case cases[] = {
        {"a refusal scripted for the command", R"({"status":false,"error":"refused"})", cut, "refused", true},
        {"a refusal by the rule", nullptr, R"({"id": "campaign_1", "backpack": [3]})", "refused", false},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string requestId = "77." + std::to_string(++id);
        if (c.refusal != nullptr)
            server_->SetAnswer("Adventures/save", c.refusal);
        const auto before = Held();
        const Json first = Save(c.progress, R"({"exp": 1})", kPlayer, kKey, requestId);
        EXPECT_FALSE(Accepted(first)) << first.dump();
        EXPECT_EQ(first.value("error", ""), c.error);
        server_->ClearScripts();
        const Json second = Save(c.progress, R"({"exp": 1})", kPlayer, kKey, requestId);
        EXPECT_FALSE(second.contains("request_repeated")) << second.dump();
        EXPECT_EQ(Accepted(second), c.secondApplied) << second.dump();
        if (!c.secondApplied) {
            EXPECT_EQ(second.value("error", ""), c.error);
        }
        EXPECT_EQ(Held().exp - before.exp, c.secondApplied ? 1 : 0);
    }
    // Applied, the save's id is kept: the same save once more is a repeat and pays nothing again.
    const auto before = Held();
    const Json again = Save(cut, R"({"exp": 1})", kPlayer, kKey, "77.1");
    EXPECT_EQ(again.value("request_repeated", 0), 1) << again.dump();
    EXPECT_EQ(Held().exp, before.exp);
    EXPECT_EQ(Loaded("campaign_1"), Json::parse(cut));
}

TEST_F(ServerRulesAdventureProgress, TheKeptProgressAndWhatWasPaidOutliveARestartOnTheStateFile) {
    StartServer(true);
    ASSERT_FALSE(HasFatalFailure());
    const char* progress =
        R"({"id": "701", "eid": "701", "backpack": {"adv_wood": 1},
            "quest": {"quest_list": [], "rewarded": [], "completed": ["quest_bushes"]},
            "map": {"objects_delta": [{"id": "chest_1", "state": "open"}], "objects_random": {"crate": [2]},
                    "objects_random_init": true}})";
    ASSERT_TRUE(Accepted(Save(progress, R"({"coins": 15})")));
    const auto held = Held();
    StartServer(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Loaded("701"), Json::parse(progress));
    EXPECT_EQ(Held().coins, held.coins);
    EXPECT_EQ(Json::parse(server_->PlayerAdventurePaid(kPlayer, "701")),
              Json::parse(R"({"coins": 15, "eid": "701", "items": {"adv_wood": 1}})"));
    // What was paid before the restart is not paid again.
    ASSERT_TRUE(Accepted(Save(progress, R"({"coins": 15, "exp": 5})")));
    EXPECT_EQ(Held().coins, held.coins);
    EXPECT_EQ(Held().exp, held.exp + 5);
}

}  // namespace serverrulesadventureprogress
