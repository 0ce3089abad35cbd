// The stand-in keeps its players in a state file across its own restarts:
// what a player changed is there after a stop and a new start on the same
// file, and a file it cannot read is moved aside, never lost.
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
    Json Api(const std::string& query) {
        auto result = client_->Get(("/201/over_http.php?uid=" + std::string(kPlayer) + "&" + query).c_str());
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    Json SaveSettings(const std::string& record) {
        auto result = client_->Post(("/201/over_http.php?uid=" + std::string(kPlayer) + "&save_settings=1").c_str(),
                                    httplib::Params{{"settings", record}});
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    static bool Accepted(const Json& answer) { return answer.is_object() && answer.value("status", false) == true; }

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

}  // namespace
