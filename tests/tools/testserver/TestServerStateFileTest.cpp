// The stand-in keeps its players and its co-ops in a state file across its
// own restarts: what a player or a co-op changed is there after a stop and a
// new start on the same file, and a file it cannot read is moved aside, never
// lost.
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
constexpr const char* kPlayer = "100001";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TestServerStateFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("testserver_state_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "stand-in-state.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A fresh server on the default world keeping its players in the file,
    // and the warning its start gave.
    std::optional<std::string> StartServer() {
        client_.reset();
        server_ = std::make_unique<testserver::TestServer>(testsupport::SourceDir() / "tools/testserver/worlds/default");
        server_->SetTime(1'700'000'000);
        std::optional<std::string> warning = server_->KeepPlayersIn(file_);
        EXPECT_TRUE(server_->Start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(5, 0);
        return warning;
    }
    Json Api(const std::string& query, const std::string& uid = kPlayer) {
        auto result = client_->Get(("/201/over_http.php?uid=" + uid + "&" + query).c_str());
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    Json SaveSettings(const std::string& record) {
        auto result = client_->Post(("/201/over_http.php?uid=" + std::string(kPlayer) + "&save_settings=1").c_str(),
                                    httplib::Params{{"settings", record}});
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    static bool Accepted(const Json& answer) { return answer.is_object() && answer.value("status", false) == true; }
    // The answer without the clock's reading, which tells no co-op.
    Json Look(const std::string& query, const std::string& uid = kPlayer) {
        Json answer = Api(query, uid);
        if (answer.is_object()) answer.erase("current_ts");
        return answer;
    }
    void StopServer() {
        server_->Stop();
        server_.reset();
    }
    // The file as the version that kept players only, or with its co-ops
    // part replaced: `books` is merged over the file's top level.
    void RewriteBooks(const Json& books) {
        Json state = Json::parse(ReadAll(file_));
        state.erase("coops");
        state.erase("coop_event");
        state.update(books);
        std::ofstream(file_) << state.dump();
    }

    fs::path dir_;
    fs::path file_;
    std::unique_ptr<testserver::TestServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(TestServerStateFile, APlayersChangesSurviveAStopAndANewStart) {
    EXPECT_EQ(StartServer(), std::nullopt) << "no file yet is no fault";
    const long long coins = server_->PlayerHoldings(kPlayer).coins;
    EXPECT_FALSE(fs::exists(file_)) << "nothing changed, nothing written";

    const std::string record = R"({"farm_name":"Willow Creek","accept_terms":true,"last_version_rated":0})";
    ASSERT_TRUE(Accepted(SaveSettings(record)));
    // The stump takes the axe and pays its bonus.
    ASSERT_TRUE(Accepted(Api("url_path=Map/clear_hurdles&hurdles_map_id=4&hurdles_type_id=2")));
    ASSERT_TRUE(Accepted(Api("url_path=Rating/save&rating=4")));
    ASSERT_TRUE(fs::exists(file_));
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp")) << "the temporary is renamed into place";
    const std::string farmBefore = Api("").dump();
    server_->Stop();
    server_.reset();

    EXPECT_EQ(StartServer(), std::nullopt);
    EXPECT_EQ(server_->PlayerSettings(kPlayer), record);
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).coins, coins + 15);
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count("recipe_axe"), 0);
    EXPECT_EQ(server_->PlayerRatings(kPlayer), std::vector<long long>{4});
    const Json farm = Api("");
    EXPECT_EQ(farm.dump(), farmBefore) << "the farm load answers as before the stop";
    EXPECT_EQ(Json::parse(farm["profile"]["settings"].get<std::string>())["accept_terms"], true);
    EXPECT_TRUE(farm["profile"]["removed_hurdles"].contains("hurdle_4"));
    EXPECT_FALSE(Accepted(Api("url_path=Map/clear_hurdles&hurdles_map_id=4&hurdles_type_id=2")))
        << "the stump stays cleared";
}

TEST_F(TestServerStateFile, AFileItCannotReadIsKeptAsideAndTheServerStartsFresh) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"cut off", R"({"players":{"100001":{"coins":)"},
        {"not JSON", "farm"},
        {"no players", R"({"farm":1})"},
        {"a field of the wrong type", R"({"players":{"100001":{"coins":"many","settings":7}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file_.string() + ".bad");
        std::ofstream(file_) << c.text;
        const std::optional<std::string> warning = StartServer();
        ASSERT_TRUE(warning.has_value());
        EXPECT_EQ(warning->find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(ReadAll(file_.string() + ".bad"), c.text) << "kept whole";
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(server_->PlayerSettings(kPlayer), "") << "fresh";
        ASSERT_TRUE(Accepted(SaveSettings(R"({"accept_terms":true})")));
        EXPECT_TRUE(fs::exists(file_)) << "the new players go into the file again";
        server_->Stop();
        server_.reset();
        fs::remove(file_);
    }
}

// A race the event reply settled stays settled across a restart: the co-op
// put back in its league is not moved a second time.
TEST_F(TestServerStateFile, ASettledLeagueStaysSettledAcrossARestart) {
    EXPECT_EQ(StartServer(), std::nullopt);
    server_->ShiftCoopEventClock(7, 6 * 3600 + 3);
    Api("url_path=Regatta/get&check_repeat=0");
    ASSERT_EQ(server_->CoopLeague(7), 3);
    StopServer();
    EXPECT_EQ(StartServer(), std::nullopt);
    ASSERT_EQ(server_->CoopLeague(7), 3);
    server_->SetCoopLeague(7, 2);
    Api("url_path=Regatta/get&check_repeat=0");
    EXPECT_EQ(server_->CoopLeague(7), 2) << "once per race";
    StopServer();
}

// The world's co-op 7 has the player as its owner, 100003 and 100013 as
// members (100013 asking for 6 planks) and room for one more; 100004 is in
// no co-op.
TEST_F(TestServerStateFile, ACoopChangeSurvivesAStopAndANewStart) {
    struct Case {
        const char* what;
        const char* uid;
        const char* change;
        const char* look;  // what shows the change, asked as `uid`
    };
    const char* const coop7 = "url_path=Coop/get_info&coop_id=7&nocache=1";
    const Case cases[] = {
        {"a donation to a request", kPlayer, "url_path=Coop/request_donate&coop_id=7&to=100013&res_name=material_plank",
         coop7},
        {"a new request", kPlayer, "url_path=Coop/request_create&coop_id=7&res_name=agro_corn&res_count=10&speedup=0",
         coop7},
        {"a join", "100004", "url_path=Coop/join&id=7", coop7},
        {"a leave", "100003", "url_path=Coop/leave&id=7", coop7},
        {"a created co-op", "100004", "url_path=Coop/create&name=Late%20Frost&type=open&lang=en&logo_id=clan_2",
         "url_path=Coop/search&query=frost"},
        {"a chat line", kPlayer, "url_path=Coop/chat_send&coop_id=7&message=hello", "url_path=Coop/chat_get&coop_id=7"},
        {"a task taken in the co-op event", kPlayer, "url_path=Regatta/task_get&check_repeat=0&eid=42&task_id=70001",
         "url_path=Regatta/get&check_repeat=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file_);
        EXPECT_EQ(StartServer(), std::nullopt);
        // Planks to give, so the donor's farm changes with the request he gave to.
        server_->SetPlayerItem(c.uid, "material_plank", 3);
        const Json world = Look(c.look, c.uid);
        const Json changed = Api(c.change, c.uid);
        ASSERT_TRUE(Accepted(changed)) << changed.dump();
        const Json after = Look(c.look, c.uid);
        ASSERT_NE(after, world) << "the change shows";
        const std::string farm = Api("", c.uid).dump();
        const long long planks = server_->PlayerHoldings(c.uid).Count("material_plank");
        StopServer();

        EXPECT_EQ(StartServer(), std::nullopt);
        EXPECT_EQ(Look(c.look, c.uid), after);
        EXPECT_EQ(Api("", c.uid).dump(), farm) << "the farm and its co-op as before the stop";
        EXPECT_EQ(server_->PlayerHoldings(c.uid).Count("material_plank"), planks);
        StopServer();
    }
}

// A file the stand-in wrote before it kept co-ops, or one whose co-ops
// cannot be read: the players load, the co-ops are the world's.
TEST_F(TestServerStateFile, WithoutReadableCoopsThePlayersLoadAndTheCoopsSeedFromTheWorld) {
    struct Case {
        const char* what;
        Json books;  // merged over the file's players
        bool warned;
    };
    const Case cases[] = {
        {"players only", Json::object(), false},
        {"co-ops not an object", {{"coops", "farm"}}, true},
        {"a co-op of the wrong type",
         {{"coops", {{"coops", {{{"id", "seven"}}}}, {"world_has_coops", true}, {"next_id", 1000}}}},
         true},
        {"the event not an object", {{"coop_event", 5}}, true},
    };
    const char* const coop7 = "url_path=Coop/get_info&coop_id=7&nocache=1";
    const std::string record = R"({"accept_terms":true})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file_);
        fs::remove(file_.string() + ".bad");
        StartServer();
        const Json world = Look(coop7);
        ASSERT_TRUE(Accepted(SaveSettings(record)));
        ASSERT_TRUE(Accepted(Api("url_path=Coop/leave&id=7", "100003")));
        StopServer();
        RewriteBooks(c.books);
        const std::string written = ReadAll(file_);

        const std::optional<std::string> warning = StartServer();
        EXPECT_EQ(warning.has_value(), c.warned) << warning.value_or("");
        if (warning) {
            EXPECT_EQ(warning->find('\n'), std::string::npos) << "one line";
            EXPECT_EQ(ReadAll(file_.string() + ".bad"), written) << "a copy keeps the co-ops it could not read";
        }
        EXPECT_EQ(ReadAll(file_), written) << "the file itself stays";
        EXPECT_EQ(server_->PlayerSettings(kPlayer), record) << "the players stand";
        EXPECT_EQ(Look(coop7), world) << "the world's co-op, 100003 still in it";
        StopServer();
    }
}

}  // namespace
