// The stand-in's co-ops, one book for every player: the records it answers
// ("Coop/get", "Coop/get_info", "Coop/list_by_ids"), the membership every
// answer tells, and the edits other co-op rules make through it (joining by
// admission type, leaving, ranks, kicks, requests and donations).
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/CoopBook.h"

namespace testsupport {
namespace {


// Checks co-op behaviour at two levels: requests sent through the server's Api and judged by their
// JSON answers, and calls made straight on a CoopBook seeded from the default world's rules.json.
// The first level covers what the records tell and how a script refuses them; the second covers
// joining, ranks, kicks, leaving and donations. The book is handed the time with the calls that
// need it, so a test reaches the next day by passing a later value. The rows of a case table on
// the book run in order against the same book, and later rows rely on what earlier ones changed.
class ServerRulesCoopRecords : public StandInRules {
protected:
    ServerRulesCoopRecords() : StandInRules(kNow) {}
};

TEST_F(ServerRulesCoopRecords, TheRecordsAnswerFromTheServersCoops) {
    const Json settings = Api("url_path=Coop/get&check_repeat=0");
    ASSERT_TRUE(Accepted(settings));
    EXPECT_EQ(settings["config"]["start_from"], 3);
    const Json& membership = settings["profile"]["coop"];
    EXPECT_EQ(membership["role"], "owner");
    EXPECT_EQ(membership["id"], 7);
    EXPECT_LT(membership["join_ts"].get<long long>(), kNow);
    // The world's invitations wait in his mailbox while he is a member too;
    // the client reads them once he has no co-op.
    EXPECT_EQ(membership["mailbox"], (Json{{{"type", "invitation"}, {"coop_id", 81}},
                                           {{"type", "invitation"}, {"coop_id", 82}},
                                           {{"type", "invitation"}, {"coop_id", 83}}}));

    const Json info = Api("url_path=Coop/get_info&coop_id=7&nocache=1");
    ASSERT_TRUE(Accepted(info));
    // Bounded only from below, so a clock that has moved on since the start still passes.
    EXPECT_GE(info["current_ts"].get<double>(), kNow);
    const Json& coop = info["coop"];
    EXPECT_EQ(coop["name"], "Green Valley");
    EXPECT_EQ(coop["members"].size(), 5u);
    // Each member's stance refers to the event running ("eid").
    EXPECT_EQ(coop["members"][2], (Json{{"uid", "100011"}, {"role", "deputy"}, {"level", 14}, {"eid", "42"},
                                        {"settings", R"({"ava_default_index":1,"farm_name":"Amber Fields"})"}}));
    EXPECT_EQ(coop["wait_list"][0], (Json{{"uid", "100005"}, {"level", 15}}));
    EXPECT_EQ(coop["requests"]["100003"]["donated"], 2);
    EXPECT_EQ(coop["trophies"]["2"]["1"], 3);

    // An unknown id is accepted, not refused. The whole object is compared, so a name or any other
    // extra key would fail.
    const Json gone = Api("url_path=Coop/get_info&coop_id=404");
    ASSERT_TRUE(Accepted(gone));
    EXPECT_EQ(gone["coop"], (Json{{"id", 404}, {"members", Json::array()}})) << "a co-op that is not: no members";

    // Three ids are asked and two come back: 404 is dropped without an error, and the rest keep
    // the order asked, 10 before 8.
    const Json list = Api("url_path=Coop/list_by_ids&ids=10,404,8");
    ASSERT_TRUE(Accepted(list));
    // Must stop the test on a wrong size: the list is const, and indexing a const JSON array past
    // its end is undefined.
    ASSERT_EQ(list["list"].size(), 2u);
    EXPECT_EQ(list["list"][0]["name"], "Brimful Barn");
    EXPECT_EQ(list["list"][0]["members_count"], 3);
    EXPECT_FALSE(list["list"][0].contains("members")) << "a summary";
    EXPECT_EQ(list["list"][1]["type"], "locked");

    // Another player's answers tell his own membership.
    EXPECT_EQ(Api("url_path=Coop/get_info&coop_id=8", "100022")["profile"]["coop"]["role"], "deputy");
    EXPECT_FALSE(Api("url_path=Coop/get", "100004")["profile"]["coop"].contains("role")) << "in no co-op";
}

// A player's public record: his own file, else what the co-ops know of him,
// else the world's one file.
TEST_F(ServerRulesCoopRecords, APublicRecordNamesTheMemberTheCoopsKnow) {
    struct Case {
        const char* uid;
        const char* name;
        int level;
    };
    for (const Case c : {Case{"100061", "Poppy Lane", 8}, Case{"100064", "Cedar Heights", 95},
                         Case{"100006", "Otter Ford", 5}, Case{"100001", "Willow Creek", 3}}) {
        SCOPED_TRACE(c.uid);
        auto result = client_->Get((std::string("/201/get_user.php?uid=") + c.uid).c_str());
        ASSERT_TRUE(result);
        // Parsing with exceptions off turns a bad body into a discarded value instead of throwing
        // here. The defaults given to value() make a missing key fail the comparison.
        const Json record = Json::parse(result->body, nullptr, false);
        EXPECT_EQ(record.value("farm_name", ""), c.name) << record.dump();
        EXPECT_EQ(record.value("level", 0), c.level);
    }
}

TEST_F(ServerRulesCoopRecords, EachRecordCanBeRefused) {
    for (const char* command : {"Coop/get", "Coop/get_info", "Coop/list_by_ids"}) {
        SCOPED_TRACE(command);
        testserver::Behaviour refused;
        refused.refused = true;
        server_->Script(command, refused);
        // One query carries both coop_id and ids, so the same line serves all three commands.
        EXPECT_TRUE(Refused(Api(std::string("url_path=") + command + "&coop_id=7&ids=7")));
    }
}

// The book alone, seeded from the default world.
class CoopBookEdits : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so no edit carries over from one test to the next.
    void SetUp() override {
        const auto rules = nlohmann::json::parse(
            std::ifstream(SourceDir() / "tools/testserver/worlds/default/rules.json"), nullptr, false);
        book.SeedFrom(rules, kNow);
    }
    // Gives an empty string both when the co-op does not exist and when the player is not in it.
    // The co-op is looked up before its member, so a null is not followed.
    std::string RoleOf(long long coop, const std::string& uid) {
        const auto* member = book.Find(coop) ? book.Find(coop)->FindMember(uid) : nullptr;
        return member ? member->role : "";
    }
    testserver::CoopBook book;
};

TEST_F(CoopBookEdits, JoiningGoesByTheAdmissionType) {
    // "done" and "waiting" are separate because a locked co-op sets both: the call succeeded, but
    // the player is only on the wait list.
    struct Case {
        const char* name;
        const char* uid;
        long long coop;
        long long level;
        bool done;
        bool waiting;
        const char* error;
    };
    // The order matters: "300" is refused by 9 as already in a co-op only because the first row
    // let him into 7. The private and full rows use level 20, so that a low level is not what
    // refuses them.
    const Case cases[] = {
        {"open", "300", 7, 10, true, false, ""},
        {"already in a co-op", "300", 9, 20, false, false, "already in a co-op"},
        {"locked: waits", "301", 8, 10, true, true, ""},
        {"locked: below its level", "302", 8, 4, false, false, "level too low"},
        {"private", "303", 9, 20, false, false, "private co-op"},
        {"full", "304", 10, 20, false, false, "limit reached"},
        {"no such co-op", "305", 404, 20, false, false, "no such co-op"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = book.Join(c.uid, c.coop, c.level, kNow);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(outcome.waiting, c.waiting);
        EXPECT_EQ(outcome.error, c.error);
    }
    EXPECT_EQ(book.ProfileCoop("300")["role"], "member");
    EXPECT_EQ(book.ProfileCoop("300")["join_ts"], kNow) << "his membership starts now";
    // A waiting player's record already names the co-op, but join_ts stays 0 because no membership
    // has begun.
    EXPECT_EQ(book.ProfileCoop("301"), (nlohmann::json{{"role", "waiting"}, {"id", 8}, {"join_ts", 0},
                                                      {"mailbox", nlohmann::json::array()}}));
    // "7" holds six now; taking in one who asked fills it.
    EXPECT_TRUE(book.Find(7)->Full());
    // "300" joining made six of the five members. The owner is the one accepting and "100005" is
    // on the wait list, so the lack of room is what refuses him.
    EXPECT_EQ(book.AcceptJoin("100001", 7, "100005", kNow).error, "limit reached");
}

// The actor must stand above the member's present rank, yet may raise him as far as the actor's
// own: an elder makes an elder, a deputy makes a deputy. Each row starts from the ranks the rows
// before it left.
TEST_F(CoopBookEdits, RanksMoveOneStepBySomeoneAboveAndKicksGoDown) {
    struct Case {
        const char* name;
        const char* actor;
        const char* member;
        const char* role;  // for a promotion; null for a kick
        bool done;
    };
    // "7": owner 100001, deputy 100011, elder 100012, members 100003 and 100013.
    const Case cases[] = {
        {"the owner makes a member an elder", "100001", "100003", "elder", true},
        {"two steps at once", "100001", "100013", "deputy", false},
        {"an elder makes a member an elder", "100012", "100013", "elder", true},
        {"an elder moves no other elder", "100012", "100013", "member", false},
        {"a deputy makes an elder a member", "100011", "100003", "member", true},
        {"a deputy makes an elder a deputy", "100011", "100013", "deputy", true},
        {"a deputy moves no other deputy", "100011", "100013", "elder", false},
        {"nobody is made owner", "100001", "100013", "owner", false},
        {"nobody demotes the owner", "100011", "100001", "deputy", false},
        {"a member kicks nobody", "100003", "100012", nullptr, false},
        {"an elder kicks a member", "100012", "100003", nullptr, true},
        {"an elder kicks no deputy", "100012", "100013", nullptr, false},
        {"the owner kicks a deputy", "100001", "100011", nullptr, true},
        {"nobody kicks himself", "100001", "100001", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null role picks the kick; any other value is the rank to move to.
        const auto outcome = c.role ? book.Promote(c.actor, 7, c.member, c.role) : book.Discard(c.actor, 7, c.member);
        EXPECT_EQ(outcome.done, c.done) << outcome.error;
    }
    // "100003" rose to elder, fell back to member and was then kicked by the elder. "100013" went
    // from member to elder to deputy, one step at a time.
    EXPECT_EQ(RoleOf(7, "100003"), "");
    EXPECT_EQ(RoleOf(7, "100013"), "deputy");
    EXPECT_EQ(RoleOf(7, "100012"), "elder");
    EXPECT_EQ(RoleOf(7, "100011"), "");
}

TEST_F(CoopBookEdits, TheLastOwnerLeavingRemovesTheCoop) {
    EXPECT_TRUE(book.Leave("100042", 10).done);
    EXPECT_NE(book.Find(10), nullptr);
    EXPECT_FALSE(book.Leave("100042", 10).done) << "he is gone already";
    // "10" began with three members, so "100043" is still in it here. The co-op goes because its
    // last owner left, not because it is empty.
    EXPECT_TRUE(book.Leave("100041", 10).done);
    EXPECT_EQ(book.Find(10), nullptr);
    EXPECT_EQ(book.CoopIdOf("100043"), "") << "its members are in no co-op";
}

// Each accepted call adds one corn, whatever its fifth argument: 2 held, 3 from "100001" on the
// first day and 1 on the next, then 4 from "100011" make the 10 asked. Refused calls must add
// nothing, or this sum would not come out.
TEST_F(CoopBookEdits, DonationsStayWithinTheAllowanceAndTheRequest) {
    // "100003" asks "7" for 10 corn and has 2.
    long long taken = 0;
    // The request is for corn, so an offer of wheat finds none to match.
    EXPECT_EQ(book.RequestDonate("100001", 7, "100003", "agro_wheat", 20, kNow).error, "no request");
    EXPECT_EQ(book.RequestDonate("100003", 7, "100003", "agro_corn", 20, kNow).error, "own request");
    EXPECT_EQ(book.RequestDonate("100021", 7, "100003", "agro_corn", 20, kNow).error, "not in this co-op");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(book.RequestDonate("100001", 7, "100003", "agro_corn", 3, kNow).done);
    EXPECT_EQ(book.RequestDonate("100001", 7, "100003", "agro_corn", 3, kNow).error, "daily limit");
    EXPECT_EQ(book.RequestDonate("100001", 7, "100003", "agro_corn", 3, kNow + 86400).error, "") << "a new day";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(book.RequestDonate("100011", 7, "100003", "agro_corn", 20, kNow + 86400).done);
    // This is the first donation "100012" makes, so the full request refuses him and not his daily
    // allowance.
    EXPECT_EQ(book.RequestDonate("100012", 7, "100003", "agro_corn", 20, kNow + 86400).error, "request complete");
    // A new request would replace the one still holding donations, so collecting has to come
    // first.
    EXPECT_EQ(book.RequestCreate("100003", 7, "agro_wheat", 5, 0, kNow).error, "collect first");
    EXPECT_TRUE(book.RequestCollect("100003", 7, taken).done);
    EXPECT_EQ(taken, 10) << "the 2 donated before and the 8 of these days";
    EXPECT_EQ(book.RequestCollect("100003", 7, taken).error, "nothing to collect");
    // A count of 5 passes here, while "Coop/request_create" answers "wrong count" for 5 wheat: the
    // book itself does not hold the count to the item's category.
    EXPECT_TRUE(book.RequestCreate("100003", 7, "agro_wheat", 5, 0, kNow).done);
    const auto record = book.Record(*book.Find(7));
    EXPECT_EQ(record["requests"]["100003"]["sname"], "agro_wheat");
    // The history outlives the request: the four corn from "100011" still count after the
    // collection and the new wheat request.
    EXPECT_EQ(record["donation_history"]["members"]["100011"], 4);
}

}  // namespace
}  // namespace testsupport
