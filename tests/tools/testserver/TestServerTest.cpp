/*
 * Drives a running TestServer over HTTP on the loopback address and checks both the answers a
 * client sees and what the server says it recorded. The fixture writes a small folder of answer
 * files, starts a server on it and points a client at the port the server reports. Tests then
 * change behaviour through scripts, set answers, handlers or the maintenance switch, send
 * requests, and compare bodies, statuses and recorded requests. Those that need a request still
 * pending run the client in a thread and wait on the server's own counters before acting. A few
 * tests start servers without the fixture, to cover start-up and port choice.
 */
#include "tools/testserver/lib/TestServer.h"
#include "tools/testserver/lib/FormCodec.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <vector>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testserver::Behaviour;
using testserver::TestServer;
using Json = nlohmann::json;

// Parent folders are made first because an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the server can read the
// full text straight away. Binary mode keeps the bytes exactly as given.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A small world of its own per test, with a secret file beside it that no
// request may reach.
class TestServerTest : public ::testing::Test {
protected:
    // The files must exist before the server starts on them, and the port can be asked for only
    // after Start. A failed ASSERT here skips the test body, while TearDown still runs and copes
    // with a client that was never made.
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("testserver_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an aborted run may carry the same
        // name; its old files would change the answers.
        fs::remove_all(root_);
        // The world is one level below the root so that secret.txt lies outside what the server is
        // given, yet just one ".." away from it.
        world_ = root_ / "world";
        WriteFile(root_ / "secret.txt", "do not serve");
        WriteFile(world_ / "endpoints" / "uid.php", R"({"uid":"7","uhash":"h"})");
        WriteFile(world_ / "endpoints" / "maintenance.txt", R"({"status":"success"})");
        // The placeholders are written inside quotes to keep the file itself valid JSON. The tests
        // expect a time placeholder to come back as a bare number, while the two addresses stay
        // strings.
        WriteFile(world_ / "endpoints" / "game_settings.php", R"({"socket_host":"${WS_URL}","base":"${BASE_URL}","t":"${NOW_MS}"})");
        WriteFile(world_ / "commands" / "Orderdesk" / "list.json", R"({"status":true,"orders":[1,2]})");
        WriteFile(world_ / "commands" / "Material" / "buyforyourself.json", R"({"status":true,"bought":1})");
        WriteFile(world_ / "commands" / "Map" / "update.json", R"({"status":true,"moved":1})");
        // Holds one of each placeholder form: an echoed parameter, a time shifted forwards in
        // seconds, one shifted backwards in milliseconds, a plain time, and a shift with a sign
        // but no digits.
        WriteFile(world_ / "commands" / "Shop" / "preview.json",
                  R"({"status":true,"Product":{"id":"bought_${PARAM:temp_id}","sname":"${PARAM:sname}"},)"
                  R"("later":"${NOW_S+600}","earlier":"${NOW_MS-5000}","now":"${NOW_S}","odd":"${NOW_S+}"})");
        // The two flag files answer over_http.php requests that carry no url_path: this one when
        // start=1 is sent, data.json otherwise.
        WriteFile(world_ / "flags" / "start.json", R"({"registered":1})");
        WriteFile(world_ / "flags" / "data.json", R"({"profile":{"coins":5}})");
        WriteFile(world_ / "files" / "bundles" / "assetsbundlemain", "ZIPDATA");
        server_ = std::make_unique<TestServer>(world_);
        ASSERT_TRUE(server_->Start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        // Bounds a wait for an answer to five seconds, so a request the server never answers fails
        // its test instead of hanging it.
        client_->set_read_timeout(5, 0);
        client_->set_connection_timeout(2, 0);
    }

    // The client goes first, then the server, and the folder last, so that nothing is still
    // serving from the files when they are deleted.
    void TearDown() override {
        client_.reset();
        server_.reset();
        fs::remove_all(root_);
    }

    // Turns a failed exchange into values a test can compare: status -1 and the body "<no
    // answer>". An HTTP error such as 404 is still an answer and comes back with its own status
    // and body.
    std::string Get(const std::string& target, int* status = nullptr) {
        auto result = client_->Get(target.c_str());
        if (status) *status = result ? result->status : -1;
        return result ? result->body : std::string("<no answer>");
    }

    // Holds the world and whatever must lie outside it, such as the secret and the request record
    // of some tests.
    fs::path root_;
    fs::path world_;
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(TestServerTest, EndpointsAnswerFromTheWorldBehindAnyPrefix) {
    struct Case {
        std::string target;
        std::string expected;
    };
    // The order matters: the checks after the loop pick recorded requests by their index in this
    // table, so a new row belongs at the end or those indexes must move.
    const Case cases[] = {
        {"/uid.php?did=abc", R"({"uid":"7","uhash":"h"})"},
        {"/201/uid.php?did=abc", R"({"uid":"7","uhash":"h"})"},
        {"/deep/prefix/201/uid.php", R"({"uid":"7","uhash":"h"})"},
        {"/maintenance.txt", R"({"status":"success"})"},
        {"/201/over_http.php?uid=7&url_path=Orderdesk/list&check_repeat=1", R"({"status":true,"orders":[1,2]})"},
        {"/last/over_http.php?uid=7&url_path=Orderdesk%2Flist", R"({"status":true,"orders":[1,2]})"},
        {"/201/over_http.php?uid=7&url_path=Orderdesk/list/", R"({"status":true,"orders":[1,2]})"},
        {"/201/over_http.php?uid=7&url_path=Material/buyforyourself/17", R"({"status":true,"bought":1})"},
        {"/201/over_http.php?uid=7&did=d&start=1&request_id=1", R"({"registered":1})"},
        {"/201/over_http.php?uid=7&check_repeat=1&request_id=2&hash=x", R"({"profile":{"coins":5}})"},
        {"/file_assets/test/platforms/Android/1/bundles/assetsbundlemain?cache=1", "ZIPDATA"},
    };
    for (const auto& c : cases) {
        int status = 0;
        EXPECT_EQ(Get(c.target, &status), c.expected) << c.target;
        EXPECT_EQ(status, 200) << c.target;
    }
    const auto requests = server_->Requests();
    // One record per request, no more and no fewer, is what makes the indexes below line up with
    // the table.
    ASSERT_EQ(requests.size(), std::size(cases));
    // The record keeps both forms: path has the leading folders removed and is what scripts and
    // lookups use, fullPath is what the client sent.
    EXPECT_EQ(requests[1].path, "/uid.php");
    EXPECT_EQ(requests[1].fullPath, "/201/uid.php");
    EXPECT_EQ(requests[4].command, "Orderdesk/list");
    EXPECT_EQ(requests[8].flag, "start");
    EXPECT_EQ(requests[9].flag, "data");
    // For a bundle the whole run of folders before "/bundles" is dropped, not just a first
    // segment.
    EXPECT_EQ(requests[10].path, "/bundles/assetsbundlemain");
    // Rows 4, 5 and 6 count as the same command: plain, with the slash sent as %2F, and with a
    // slash at the end.
    EXPECT_EQ(server_->RequestsTo("Orderdesk/list").size(), 3u);
    EXPECT_EQ(server_->RequestsTo("flag:start").size(), 1u);
}

TEST_F(TestServerTest, UnknownCommandsAndFilesAnswerErrorsTheClientCanClassify) {
    int status = 0;
    // An unknown command is reported inside a JSON body with status 200, whereas a missing file or
    // endpoint gives a plain 404. A client has to look in the body for the first and at the status
    // for the second.
    const Json unknown = Json::parse(Get("/201/over_http.php?uid=7&url_path=Nothing/here", &status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(unknown["status"], false);
    EXPECT_EQ(unknown["error"], "unknown command");

    Get("/201/no_such_file.bin", &status);
    EXPECT_EQ(status, 404);
    Get("/201/get_user.php?uid=1", &status);  // a named endpoint missing from this world
    EXPECT_EQ(status, 404);
}

TEST_F(TestServerTest, APlayersRecordIsTheWorldsFileForThatPlayerElseTheEndpointsOne) {
    WriteFile(world_ / "endpoints" / "get_user.php", R"({"uid":"7","farm_name":"Own"})");
    // Only player 42 gets a file of their own, so uid 7 and uid 99 both fall back to get_user.php,
    // and so does a request without a uid.
    WriteFile(world_ / "endpoints" / "users" / "42.json", R"({"uid":"42","farm_name":"Friend"})");
    const struct {
        const char* query;
        const char* farm;
    } rows[] = {
        {"uid=42", "Friend"},
        {"uid=7", "Own"},
        {"uid=99", "Own"},
        {"", "Own"},
        // Not a plain name: never a path under the world.
        {"uid=..%2Fsecret", "Own"},
        {"uid=..", "Own"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.query);
        int status = 0;
        const Json record = Json::parse(Get(std::string("/201/get_user.php?") + row.query, &status));
        EXPECT_EQ(status, 200);
        // For "..%2Fsecret", which decodes to "../secret", the fallback record shows that the
        // value was not used as a file name; the request still succeeds with 200.
        EXPECT_EQ(record["farm_name"], row.farm);
    }
}

TEST_F(TestServerTest, NamesThatTryToLeaveTheWorldAreRefused) {
    const std::string commands[] = {
        "../../secret", "..%2F..%2Fsecret", "/etc/passwd", "Orderdesk/../../../secret", "Order desk/list", "a\\..\\b",
    };
    // Each name is refused as an ordinary unknown command, whether its slashes are plain or
    // encoded, whether it starts at the file system root or climbs out midway, and also when it
    // merely holds a space or a backslash.
    for (const auto& command : commands) {
        int status = 0;
        const std::string body = Get("/201/over_http.php?uid=7&url_path=" + command, &status);
        EXPECT_EQ(status, 200) << command;
        EXPECT_NE(body.find("unknown command"), std::string::npos) << command;
    }
    const std::string paths[] = {
        "/../secret.txt", "/files/../../secret.txt", "/%2e%2e/%2e%2e/secret.txt", "/bundles/..%2f..%2f..%2fsecret.txt",
    };
    for (const auto& path : paths) {
        int status = 0;
        const std::string body = Get(path, &status);
        // Either status is accepted because a path may be rejected as malformed or simply not
        // found; what must hold in both cases is that the secret's text is absent from the body.
        EXPECT_TRUE(status == 400 || status == 404) << path << " " << status;
        EXPECT_EQ(body.find("do not serve"), std::string::npos) << path;
    }
    // A symbolic link inside the world that points out of it is not followed.
    fs::create_symlink(root_ / "secret.txt", world_ / "files" / "link.txt");
    int status = 0;
    EXPECT_EQ(Get("/link.txt", &status).find("do not serve"), std::string::npos);
    EXPECT_EQ(status, 404);
}

TEST_F(TestServerTest, RecordsQueryFormAndPairsInOrder) {
    // Mixes the cases that decoding could get wrong: an encoded space, a name sent twice, and a
    // two-byte UTF-8 letter. The form adds encoded JSON and a plus sign standing for a space.
    const std::string query = "uid=7&url_path=Shop/buy_product&sname=a%20b&x=1&x=2&raw=caf%C3%A9";
    const std::string form = "settings=%7B%22a%22%3A1%7D&name=two+words";
    auto result = client_->Post(("/201/over_http.php?" + query).c_str(), {{"X-Test", "yes"}}, form,
                                "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/over_http.php");
    // The query and body are kept as sent, still encoded; only params holds decoded values.
    EXPECT_EQ(r.query, query);
    EXPECT_EQ(r.body, form);
    EXPECT_EQ(r.command, "Shop/buy_product");
    // Query pairs come first, then form pairs, each in the order sent. The list is a vector of
    // pairs and not a map, so both values of x survive.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"uid", "7"}, {"url_path", "Shop/buy_product"}, {"sname", "a b"}, {"x", "1"}, {"x", "2"},
        {"raw", "caf\xC3\xA9"}, {"settings", R"({"a":1})"}, {"name", "two words"},
    };
    EXPECT_EQ(r.params, expected);
    // Param gives the first value of a repeated name, here 1 and not 2.
    EXPECT_EQ(r.Param("x"), "1");
    // Header names are stored in lower case, so "X-Test" has to be looked up as "x-test".
    EXPECT_EQ(r.headers.at("x-test"), "yes");
    // httplib's server adds a REMOTE_ADDR header to what it received; the record leaves it out
    // because the client never sent it.
    EXPECT_EQ(r.headers.count("remote_addr"), 0u);
}

TEST_F(TestServerTest, BatchAnswersEachMemberInOrder) {
    server_->SetAnswer("Tasks/get_data", R"({"status":true,"list":[]})");
    const std::string base = server_->BaseUrl() + "/201/over_http.php?uid=7&url_path=";
    httplib::Params form;
    const std::string members[] = {"Orderdesk/list", "Tasks/get_data", "Nope/none"};
    std::string body;
    // Builds list[0]=...&list[1]=... with the brackets encoded. Each member is a complete URL and
    // is encoded once more as a value; otherwise its own "&" and "=" would split the outer form.
    for (std::size_t i = 0; i < std::size(members); ++i) {
        body += (i ? "&" : "") + std::string("list%5B") + std::to_string(i) + "%5D=" +
                testserver::FormCodec::Encode(base + members[i] + "&request_id=" + std::to_string(i));
    }
    auto result = client_->Post("/201/over_http_batch.php?uid=7&hash=x", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    const Json answer = Json::parse(result->body);
    ASSERT_EQ(answer["results"].size(), 3u);
    // Each result is a string holding the member's body, not nested JSON, so it has to be parsed a
    // second time. One failing member, the third here, leaves the others' answers in place.
    EXPECT_EQ(Json::parse(answer["results"][0].get<std::string>())["orders"].size(), 2u);
    EXPECT_EQ(answer["results"][1], R"({"status":true,"list":[]})");
    EXPECT_EQ(Json::parse(answer["results"][2].get<std::string>())["error"], "unknown command");
    // The batch counts as a single request to its own path; the members hang beneath it in
    // batchMembers with their own commands and parameters.
    const auto batch = server_->RequestsTo("/over_http_batch.php");
    ASSERT_EQ(batch.size(), 1u);
    ASSERT_EQ(batch[0].batchMembers.size(), 3u);
    EXPECT_EQ(batch[0].batchMembers[1].command, "Tasks/get_data");
    EXPECT_EQ(batch[0].batchMembers[2].Param("request_id"), "2");
}

TEST_F(TestServerTest, ScriptedStatusMalformedAndBodyApplyPerRoute) {
    // A script is keyed either by a command, without a leading slash, or by a path, with one.
    // Fields not named in the braces keep their defaults, so this changes the status alone.
    server_->Script("Orderdesk/list", Behaviour{.status = 503});
    server_->Script("/uid.php", Behaviour{.malformed = true});
    server_->Script("/maintenance.txt", Behaviour{.body = std::string("maintenance")});
    int status = 0;
    Get("/201/over_http.php?uid=7&url_path=Orderdesk/list", &status);
    EXPECT_EQ(status, 503);
    const std::string malformed = Get("/201/uid.php", &status);
    EXPECT_EQ(status, 200);
    // Malformed means a body that does not parse under a normal 200 status, so a client cannot
    // detect it from the status.
    EXPECT_FALSE(Json::accept(malformed));
    EXPECT_EQ(malformed.rfind('}'), std::string::npos);  // cut off before it closes
    EXPECT_EQ(Get("/maintenance.txt"), "maintenance");
    // Other routes are untouched, and clearing the scripts restores the world.
    EXPECT_EQ(Get("/201/over_http.php?uid=7&did=d&start=1"), R"({"registered":1})");
    server_->ClearScripts();
    Get("/201/over_http.php?uid=7&url_path=Orderdesk/list", &status);
    EXPECT_EQ(status, 200);
}

TEST_F(TestServerTest, FailuresBeforeSuccessAndTimesCountDown) {
    // The two counters differ in what they limit: failuresBeforeSuccess spoils the first two
    // requests and then lets the world answer, giving 500, 500, 200, 200, while times limits how
    // often the scripted body is served, here once.
    server_->Script("Orderdesk/list", Behaviour{.status = 500, .failuresBeforeSuccess = 2});
    server_->Script("/uid.php", Behaviour{.body = std::string("{\"uid\":\"once\"}"), .times = 1});
    std::vector<int> statuses;
    for (int i = 0; i < 4; ++i) {
        int status = 0;
        Get("/201/over_http.php?uid=7&url_path=Orderdesk/list", &status);
        statuses.push_back(status);
    }
    // The extra parentheses keep the commas in the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 200, 200}));
    EXPECT_EQ(Get("/uid.php"), R"({"uid":"once"})");
    EXPECT_EQ(Get("/uid.php"), R"({"uid":"7","uhash":"h"})");
}

TEST_F(TestServerTest, CommandScriptWinsOverEndpointScript) {
    // Both scripts match a request for Orderdesk/list, since it arrives at /over_http.php. The
    // command's script is taken there, and the path's script catches commands without one, such as
    // Other/thing.
    server_->Script("/over_http.php", Behaviour{.status = 502});
    server_->Script("Orderdesk/list", Behaviour{.body = std::string("{\"mine\":1}")});
    int status = 0;
    EXPECT_EQ(Get("/201/over_http.php?uid=7&url_path=Orderdesk/list", &status), R"({"mine":1})");
    Get("/201/over_http.php?uid=7&url_path=Other/thing", &status);
    EXPECT_EQ(status, 502);
}

TEST_F(TestServerTest, ActionScriptsCoverTheObjectsNamedBehindTheAction) {
    const std::string api = "/201/over_http.php?uid=7&url_path=";
    // A route also covers longer commands that continue it after a slash. Map/update therefore
    // matches Map/update/i_7 but not Map/updates/i_7, and Map/update/i_8 has a closer match in the
    // second script.
    server_->Script("Map/update", Behaviour{.refused = true});
    server_->Script("Map/update/i_8", Behaviour{.body = std::string(R"({"status":true,"own":1})")});
    const Json refused = Json::parse(Get(api + "Map/update/i_7&x=3&y=4&corner=1"));
    EXPECT_EQ(refused, Json::parse(R"({"status":false,"error":"refused"})"));
    EXPECT_EQ(Get(api + "Map/update/i_8&x=1&y=2"), R"({"status":true,"own":1})") << "the longer route wins";
    EXPECT_EQ(Json::parse(Get(api + "Map/update/&x=0&y=0"))["error"], "refused") << "the action itself";
    EXPECT_EQ(Json::parse(Get(api + "Map/updates/i_7"))["error"], "unknown command") << "a mere name prefix";

    // Every move is recorded under the action with the pairs as sent.
    const auto moves = server_->RequestsTo("Map/update");
    // Four requests were sent, but Map/updates/i_7 does not belong to the action, which leaves
    // i_7, i_8 and the bare action with its slash at the end.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].command, "Map/update/i_7");
    EXPECT_EQ((std::vector<std::optional<std::string>>{moves[0].Param("x"), moves[0].Param("y"), moves[0].Param("corner")}),
              (std::vector<std::optional<std::string>>{"3", "4", "1"}));
    // A parameter that was not sent gives an empty optional, which is distinct from one sent with
    // an empty value.
    EXPECT_FALSE(moves[1].Param("corner"));
    EXPECT_TRUE(server_->RequestsTo("Map/update/i_7").size() == 1u);
    EXPECT_TRUE(server_->RequestsTo("Map/upd").empty());

    // Refused a number of times, then answered from the world; in a batch too.
    server_->ClearScripts();
    // With the count set, the first move is refused and the second falls through to the world's
    // Map/update.json, which answers for any object behind the action.
    server_->Script("Map/update", Behaviour{.refused = true, .failuresBeforeSuccess = 1});
    EXPECT_EQ(Json::parse(Get(api + "Map/update/i_7"))["error"], "refused");
    EXPECT_EQ(Get(api + "Map/update/i_7"), R"({"status":true,"moved":1})");
    // Set again without a count, so the refusal lasts and still applies when the move arrives
    // inside a batch.
    server_->Script("Map/update", Behaviour{.refused = true});
    const std::string member = server_->BaseUrl() + api + "Map/update/i_9&x=5";
    auto batch = client_->Post("/201/over_http_batch.php?uid=7&hash=x",
                               "list%5B0%5D=" + testserver::FormCodec::Encode(member), "application/x-www-form-urlencoded");
    ASSERT_TRUE(batch);
    EXPECT_EQ(Json::parse(Json::parse(batch->body)["results"][0].get<std::string>())["error"], "refused");
    // A set answer on the action covers its objects as well.
    server_->ClearScripts();
    server_->SetAnswer("Map/update", R"({"status":true,"set":1})");
    EXPECT_EQ(Get(api + "Map/update/i_3"), R"({"status":true,"set":1})");
}

TEST_F(TestServerTest, PlaceholdersShiftTheTimeAndEchoRequestValues) {
    // Taken before the request and cut to whole seconds, so the server's own time in seconds
    // cannot be smaller on a steady system clock.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    // temp_id decodes to 1766.25"} and comes back as 1766.25. Echoing the quote and brace would
    // end the string early and break the JSON around it.
    const Json answer = Json::parse(
        Get("/201/over_http.php?uid=7&url_path=Shop/preview&sname=decoration_bench&temp_id=1766.25%22%7D"));
    EXPECT_EQ(answer["Product"]["id"], "bought_1766.25") << "only name characters are echoed";
    EXPECT_EQ(answer["Product"]["sname"], "decoration_bench");
    ASSERT_TRUE(answer["later"].is_number_integer());
    ASSERT_TRUE(answer["now"].is_number_integer());
    // An exact difference of 600 requires both placeholders in one answer to use the same moment.
    EXPECT_EQ(answer["later"].get<long long>() - answer["now"].get<long long>(), 600);
    EXPECT_GE(answer["now"].get<long long>(), before);
    ASSERT_TRUE(answer["earlier"].is_number_integer());
    // Whole seconds drop up to 999 ms, hence the bound of 4000 for a shift of 5000. If the time is
    // 1000999 ms, now is 1000, earlier is 995999, and the limit is 1000 * 1000 - 4000 = 996000.
    EXPECT_LE(answer["earlier"].get<long long>(), answer["now"].get<long long>() * 1000 - 4000);
    EXPECT_EQ(answer["odd"], "${NOW_S+}") << "a sign without digits is left as written";
    // A missing parameter echoes nothing.
    EXPECT_EQ(Json::parse(Get("/201/over_http.php?uid=7&url_path=Shop/preview"))["Product"]["id"], "bought_");
}

TEST_F(TestServerTest, DroppedConnectionGivesNoAnswer) {
    // Only the first connection is dropped, so the second request shows that the server goes on
    // serving afterwards.
    server_->Script("/uid.php", Behaviour{.drop = true, .failuresBeforeSuccess = 1});
    auto dropped = client_->Get("/201/uid.php");
    EXPECT_FALSE(dropped);
    EXPECT_EQ(server_->RequestsTo("/uid.php").size(), 1u);  // recorded even without an answer
    EXPECT_EQ(Get("/201/uid.php"), R"({"uid":"7","uhash":"h"})");
}

TEST_F(TestServerTest, DelayHoldsTheAnswerBack) {
    server_->Script("/uid.php", Behaviour{.delayMs = 1500});
    // A client that gives up sooner never sees the delayed answer.
    httplib::Client impatient("127.0.0.1", server_->Port());
    // The second argument is in microseconds: 0.2 seconds, well short of the 1500 ms delay.
    impatient.set_read_timeout(0, 200000);
    EXPECT_FALSE(impatient.Get("/uid.php"));
    // The delay applies per request: a patient client gets the answer.
    server_->Script("/uid.php", Behaviour{.delayMs = 50});
    EXPECT_EQ(Get("/uid.php"), R"({"uid":"7","uhash":"h"})");
}

// A held answer waits for the test's release, however long it takes; a
// release given before the request arrives lets it through at once; a stop
// lets a held request go without an answer.
TEST_F(TestServerTest, AHeldAnswerGoesWhenTheTestReleasesIt) {
    server_->Script("/uid.php", Behaviour{.hold = true});
    std::string answer;
    // The request blocks until it is released, so it needs its own thread, and its own client with
    // a timeout long enough that it does not give up first.
    std::thread waiting([&] {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_read_timeout(30, 0);
        auto result = client.Get("/201/uid.php");
        answer = result ? result->body : "<no answer>";
    });
    // Waits until the server really holds the request. Without this the next check could pass
    // merely because the request had not arrived.
    ASSERT_TRUE(server_->WaitForHeld("/uid.php", 1, 5000));
    EXPECT_EQ(server_->AnsweredCount(), 0u);
    server_->Release("/uid.php");
    // The join must come before answer is read, as the other thread writes it.
    waiting.join();
    EXPECT_EQ(answer, R"({"uid":"7","uhash":"h"})");

    // The slash at the end names the same route. No request is waiting now, so the release is kept
    // and used up by the next one, even though the hold script is still in force.
    server_->Release("/uid.php/");
    EXPECT_EQ(Get("/201/uid.php"), R"({"uid":"7","uhash":"h"})") << "released before it came";

    std::thread stopped([this] {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_read_timeout(30, 0);
        EXPECT_FALSE(client.Get("/201/uid.php"));
    });
    // Makes sure Stop meets a request already held and not one that has yet to connect.
    ASSERT_TRUE(server_->WaitForHeld("/uid.php", 1, 5000));
    server_->Stop();
    stopped.join();
}

// Held requests go in the order they arrived: one released lets the oldest
// go, and several released together are carried out oldest first. Those a
// stop let go do not keep their turns after a restart.
TEST_F(TestServerTest, HeldAnswersGoOldestFirst) {
    server_->SetAnswer("Test/held", R"({"status":true})");
    server_->Script("Test/held", Behaviour{.hold = true});
    std::vector<std::thread> clients;
    // Sized before the threads start, so each writes to an element of its own and the vector never
    // moves under them.
    std::vector<std::string> answered(3);
    for (int n = 0; n < 3; ++n) {
        clients.emplace_back([this, n, &answered] {
            httplib::Client client("127.0.0.1", server_->Port());
            client.set_read_timeout(30, 0);
            answered[n] = client.Get("/over_http.php?url_path=Test/held&n=" + std::to_string(n)) ? "answered" : "";
        });
        // The next client starts only once this one is held, which fixes the arrival order as 0,
        // 1, 2.
        ASSERT_TRUE(server_->WaitForHeld("Test/held", n + 1, 5000));
    }
    // Without a count, one request is released. The later call with 2 lets the remaining pair go
    // together.
    server_->Release("Test/held");
    clients[0].join();
    EXPECT_EQ(answered[0], "answered");
    server_->Release("Test/held", 2);
    clients[1].join();
    clients[2].join();
    std::vector<std::string> order;
    // The order is read from the server, because two clients released together may finish in
    // either order on their own side.
    for (const auto& request : server_->Executed()) order.push_back(request.Param("n").value_or("?"));
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2"}));

    std::thread stopped([this] {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_read_timeout(30, 0);
        EXPECT_FALSE(client.Get("/over_http.php?url_path=Test/held&n=3"));
    });
    ASSERT_TRUE(server_->WaitForHeld("Test/held", 1, 5000));
    ASSERT_TRUE(server_->Restart());
    stopped.join();
    // If request 3 had kept its turn through the restart, this release would be spent on it and
    // request 4 would wait until the client's five-second timeout.
    server_->Release("Test/held");
    EXPECT_EQ(Get("/over_http.php?url_path=Test/held&n=4"), R"({"status":true})") << "the next release is its own";
}

// A world folder that is not there would answer everything 404: the server
// does not start on it.
TEST(TestServerWorld, AMissingWorldFolderDoesNotStart) {
    // Neither the parent folder nor "default" exists here. Giving no folder at all is a different
    // case and is allowed.
    TestServer missing(fs::temp_directory_path() / "no-such-world-folder" / "default");
    EXPECT_FALSE(missing.Start());
    TestServer builtIn;
    EXPECT_TRUE(builtIn.Start()) << "no folder: the built-in answers";
}

TEST_F(TestServerTest, StopEndsDelayedRequestsAtOnce) {
    std::thread waiting([this] {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_read_timeout(30, 0);
        // The delay asked for is 30000 ms, so a Stop that waited for it would exceed the ten
        // seconds allowed below.
        EXPECT_FALSE(client.Get("/slow/30000"));
    });
    // Stop must find the request already under way; stopping earlier would only show a refused
    // connection.
    ASSERT_TRUE(server_->WaitForRequests(1, 5000));
    const auto started = std::chrono::steady_clock::now();
    server_->Stop();
    waiting.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(TestServerTest, MaintenanceSwitchChangesStatusFileAndApi) {
    server_->SetMaintenance(true);
    const Json file = Json::parse(Get("/maintenance.txt"));
    EXPECT_EQ(file["status"], "failure");
    for (const char* key : {"header", "description", "try_again_button"}) {
        EXPECT_TRUE(file["message"]["ENGLISH"][key].is_string()) << key;
    }
    // Under maintenance a command gets the bare word and not JSON, although the status file stays
    // JSON. Switching back restores the world's answer for the command.
    EXPECT_EQ(Get("/201/over_http.php?uid=7&url_path=Orderdesk/list"), "maintenance");
    server_->SetMaintenance(false);
    EXPECT_NE(Json::parse(Get("/maintenance.txt"))["status"], "failure");
    EXPECT_EQ(Get("/201/over_http.php?uid=7&url_path=Orderdesk/list"), R"({"status":true,"orders":[1,2]})");
}

TEST_F(TestServerTest, PlaceholdersNameTheLivePortsAndTime) {
    const Json settings = Json::parse(Get("/201/game_settings.php?uid=7"));
    EXPECT_EQ(settings["socket_host"], server_->WebSocketUrl());
    EXPECT_EQ(settings["base"], server_->BaseUrl());
    // The file has this placeholder in quotes, yet the answer carries a number.
    EXPECT_TRUE(settings["t"].is_number_integer());
}

TEST_F(TestServerTest, BuiltInEndpointsAndAddedHandlers) {
    int status = 0;
    const Json echo = Json::parse(Get("/201/echo?b=2&a=1", &status));
    EXPECT_EQ(echo["query"], "b=2&a=1");
    // Echoed as a list of pairs and not an object, so the order sent, b before a, is preserved.
    EXPECT_EQ(echo["params"], Json::parse(R"([["b","2"],["a","1"]])"));
    Get("/status/418", &status);
    EXPECT_EQ(status, 418);
    EXPECT_EQ(Get("/bytes/1000").size(), 1000u);
    EXPECT_EQ(Get("/slow/20", &status), R"({"slow":20})");

    // The handler is registered without a prefix and reached with one. It answers by writing to
    // its reference parameters, and its status, body and content type replace any file lookup.
    server_->Handle("/custom.php", [](const testserver::RecordedRequest& request, int& code, std::string& body,
                                      std::string& contentType) {
        code = 201;
        body = "hello " + request.Param("who").value_or("?");
        contentType = "text/plain";
    });
    EXPECT_EQ(Get("/201/custom.php?who=farmer", &status), "hello farmer");
    EXPECT_EQ(status, 201);
}

TEST(TestServerBuiltIn, WithoutWorldAnswersBuiltInEndpointsOnFreePorts) {
    TestServer a;
    TestServer b;
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    // Both servers run at once without being given ports, so each has to find a free one; the
    // WebSocket port is separate from the HTTP port as well.
    EXPECT_NE(a.Port(), b.Port());
    EXPECT_NE(a.WebSocketPort(), a.Port());
    httplib::Client client("127.0.0.1", a.Port());
    auto uid = client.Get("/201/uid.php?did=1");
    ASSERT_TRUE(uid);
    EXPECT_TRUE(Json::parse(uid->body).contains("uhash"));
    auto command = client.Get("/201/over_http.php?uid=1&url_path=Shop/get");
    ASSERT_TRUE(command);
    EXPECT_EQ(Json::parse(command->body)["error"], "unknown command");
    // Takes effect on a server that is already running; the same command was unknown a moment
    // earlier.
    a.SetAnswer("Shop/get", R"({"status":true})");
    EXPECT_EQ(client.Get("/201/over_http.php?uid=1&url_path=Shop/get")->body, R"({"status":true})");
}

// A stopped stand-in must find its port free to restart on, and two must
// never share one: their ports lie below the range outgoing connections take
// theirs from, and a port in use is refused to a second stand-in.
TEST(TestServerBuiltIn, ListensBelowTheOutgoingRangeOnPortsNoOtherStandInTakes) {
    // Linux lists here the lowest and highest local port it gives to outgoing connections. A
    // listening port inside that range could be taken by some connection while the server is
    // stopped.
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 0;
    int high = 0;
    ASSERT_TRUE(range >> low >> high);
    TestServer a;
    ASSERT_TRUE(a.Start());
    EXPECT_LT(a.Port(), low);
    EXPECT_LT(a.WebSocketPort(), low);
    TestServer b;
    // A port of 0 leaves the choice to the server. Each call therefore clashes on just one port,
    // first the HTTP one and then the WebSocket one, and either clash is enough to fail the start.
    EXPECT_FALSE(b.Start(a.Port(), 0));
    EXPECT_FALSE(b.Start(0, a.WebSocketPort()));
    ASSERT_TRUE(a.Restart());
    httplib::Client client("127.0.0.1", a.Port());
    EXPECT_TRUE(client.Get("/201/uid.php?did=1"));
}

}  // namespace

namespace {

TEST_F(TestServerTest, FaultsOfEachKindSpoilTheAnswerTheirWayThenClear) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        // Receives the status and body of the spoilt answer, as each kind of fault shows itself in
        // a different place.
        std::function<void(int status, const std::string& body)> check;
    };
    // Fetched before any script is set, as the reference for the corrupt case and for the recovery
    // after each fault.
    const std::string normal = Get("/201/over_http.php?uid=7&url_path=Orderdesk/list");
    const Case cases[] = {
        {"http 500", {.status = 500, .failuresBeforeSuccess = 1},
         [](int status, const std::string&) { EXPECT_EQ(status, 500); }},
        {"cut body", {.malformed = true, .failuresBeforeSuccess = 1},
         [](int, const std::string& body) { EXPECT_TRUE(Json::parse(body, nullptr, false).is_discarded()); }},
        {"too deep", {.tooDeep = true, .failuresBeforeSuccess = 1},
         [](int, const std::string& body) {
             // Checked by its size and first character instead of being parsed, since the nesting
             // itself is the fault.
             EXPECT_GT(body.size(), 100000u);
             EXPECT_EQ(body.front(), '[');
         }},
        {"wrong types", {.wrongTypes = true, .failuresBeforeSuccess = 1},
         [](int, const std::string& body) { EXPECT_TRUE(Json::parse(body)["check_file"].is_number()); }},
        {"corrupt", {.corrupt = true, .failuresBeforeSuccess = 1},
         [&normal](int status, const std::string& body) {
             EXPECT_EQ(status, 200);
             // Corruption alters bytes but keeps the length, so neither the status nor a length
             // check gives it away.
             EXPECT_EQ(body.size(), normal.size());
             EXPECT_NE(body, normal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each script spoils one request, so the second Get in this round must already match the
        // normal answer; that also keeps one fault from leaking into the next case.
        server_->Script("Orderdesk/list", c.behaviour);
        int status = 0;
        const std::string body = Get("/201/over_http.php?uid=7&url_path=Orderdesk/list", &status);
        c.check(status, body);
        EXPECT_EQ(Get("/201/over_http.php?uid=7&url_path=Orderdesk/list"), normal);  // cleared after one
    }
}

TEST_F(TestServerTest, RestartListensOnTheSamePortAndRecordsEveryRequestAsAJsonLine) {
    const fs::path record = root_ / "requests.jsonl";
    // Recording starts with this call, so it comes before the first request that should appear in
    // the file.
    ASSERT_TRUE(server_->RecordTo(record));
    const int port = server_->Port();
    Get("/201/over_http.php?uid=7&url_path=Orderdesk/list&request_id=0.5");
    server_->Stop();
    int status = 0;
    Get("/201/uid.php", &status);
    EXPECT_EQ(status, -1);  // nothing listens while it is down
    ASSERT_TRUE(server_->Restart());
    EXPECT_EQ(server_->Port(), port);
    // A new client makes sure the check does not depend on a connection left over from before the
    // stop.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
    Get("/201/uid.php", &status);
    EXPECT_EQ(status, 200);

    // The file is read while the server is still running, so each line has to be written out by
    // the time its request has been answered.
    std::ifstream in(record);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    // Two lines for three attempts: the one made while the server was down reached nobody. The
    // file also goes on across the restart instead of starting afresh.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["command"], "Orderdesk/list");
    // Request ids are recorded as text, so "0.5" is compared as a string and not as a number.
    EXPECT_EQ(lines[0]["request_id"], "0.5");
    EXPECT_EQ(lines[1]["path"], "/uid.php");
}

// The error log's pairs and the parts a state re-synchronisation asked for
// are kept in the record, so a recorded run tells what the client reported.
TEST_F(TestServerTest, RecordKeepsTheErrorLogPairsTheSyncPartsAndTheMoves) {
    const fs::path record = root_ / "requests.jsonl";
    ASSERT_TRUE(server_->RecordTo(record));
    auto posted = client_->Post("/201/save_log.php?uid=7", "errorCode=Internet&lastUrl=Shop%2Fbuy&response=&"
                                "connection_retry_times=2", "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    Get("/201/over_http.php?uid=7&url_path=Sync/start&fields=1&map_ids=a1,b2");
    Get("/201/over_http.php?uid=7&url_path=Sync/start&orderdesk=1");
    Get("/201/over_http.php?uid=7&url_path=Map/update/i_7&x=4&y=9&corner=0");

    std::ifstream in(record);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["pairs"]["errorCode"], "Internet");
    EXPECT_EQ(lines[0]["pairs"]["lastUrl"], "Shop/buy");
    // An empty value is recorded as an empty string and not left out, which shows that the client
    // did send the pair.
    EXPECT_EQ(lines[0]["pairs"]["response"], "");
    EXPECT_EQ(lines[0]["pairs"]["connection_retry_times"], "2");
    // The whole object is compared, so this also checks that uid and url_path are not repeated
    // among the pairs.
    EXPECT_EQ(lines[1]["pairs"], (Json{{"fields", "1"}, {"map_ids", "a1,b2"}}));
    EXPECT_EQ(lines[2]["pairs"], (Json{{"orderdesk", "1"}}));
    EXPECT_EQ(lines[3]["command"], "Map/update/i_7");
    // Coordinates stay strings as sent, and a corner of 0 is kept like any other value.
    EXPECT_EQ(lines[3]["pairs"], (Json{{"x", "4"}, {"y", "9"}, {"corner", "0"}}));
}

}  // namespace
