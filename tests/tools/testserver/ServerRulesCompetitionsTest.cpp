// The stand-in's balloon seller and postman competitions on the default
// world: the event nodes with the player's section and his zone's group, the
// task pack counted from production collects that carry the event, claims
// and pack refreshes, the postman's points for the day's material on the day
// the server holds current, milestone prizes and the final band, each paid
// once, refusals that change nothing, and the book kept across restarts.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {

// The world's events, anchored when the server first needs them.
constexpr long long kBalloonStart = kNow - 6 * kHour;
constexpr long long kBalloonEnd = kNow + 3 * kDay;
constexpr long long kPostmanStart = kNow - kHour;
// Five days for the five materials in the postman's task list, one a day.
constexpr long long kPostmanEnd = kPostmanStart + 5 * kDay;
// Seconds, so 20 hours: a pack handed out at kNow still counts at kNow + 71999 and has run out at
// kNow + 72000.
constexpr long long kPackLife = 72000;
// Points are kept as plain items in the player's holdings, so a test can read them with Held and
// set them with SetPlayerItem without playing for them.
constexpr const char* kBalloonPoints = "material_balloon_seller_point";
constexpr const char* kPostmanPoints = "material_postman_point";

class ServerRulesCompetitions : public StandInRules {
protected:
    ServerRulesCompetitions() : StandInRules(kNow) {}

    Json Marius(const std::string& action, const std::string& extra = {}, const std::string& uid = kPlayer) {
        return Api("url_path=MariusCompetition/" + action + "&check_repeat=1&zone=1" + (extra.empty() ? "" : "&" + extra),
                   uid);
    }
    // The path is shared by events and "event=archi" picks the postman, whereas the balloon seller
    // has a path of his own.
    Json Postman(const std::string& action, const std::string& extra = {}, const std::string& uid = kPlayer) {
        return Api("url_path=Competitionevents/" + action + "&event=archi&check_repeat=1&zone=1" +
                       (extra.empty() ? "" : "&" + extra),
                   uid);
    }
    // The world from its start again, the events anchored at kNow, the clock then at `at`.
    void FreshAt(long long at) {
        // The order matters. The events take their dates, and the player his pack, from the clock
        // at the first request, so both are fetched at kNow before the clock jumps. Setting `at`
        // first would move the dates along with it, and a case like "the pack ran out" would meet
        // a new pack.
        server_->ResetPlayers();
        server_->SetTime(kNow);
        ASSERT_TRUE(Accepted(Marius("get")));
        ASSERT_TRUE(Accepted(Postman("get")));
        server_->SetTime(at);
    }
    // A bakery with two loaves ready.
    void TwoLoavesReady() {
        // Replaces whatever stands at m1008. Both loaves were done before kNow, so they are ready
        // at any later time a case sets.
        server_->SetPlayerMapItem(
            kPlayer, "m1008",
            Json{{"sname", "building_bakery"}, {"x", 12}, {"y", 8}, {"build_complete", 1},
                 {"build_complete_ts", 1700000000},
                 {"queue", {{"q1", {{"sname", "recipe_bread"}, {"ts", kNow - 10}}},
                            {"q2", {{"sname", "recipe_bread"}, {"ts", kNow - 5}}}}}}
                .dump());
    }
    static constexpr const char* kBalloonPairs = "bs_event=1&event=marius_compete&eid=bs_1&zone=1";
    // Empty pairs send a plain collect, one that names no event at all.
    Json CollectBread(const std::string& pairs = kBalloonPairs) {
        return Api("url_path=Crafting/collect&building_id=m1008" + (pairs.empty() ? "" : "&" + pairs));
    }
    // The task of the player's pack as his section tells it.
    static Json TaskOf(const Json& section, const std::string& id) {
        for (const Json& task : section["tasks"]) {
            if (task["id"] == id) return task;
        }
        // An id that is not in the pack gives null. Indexing that further yields null again, so
        // the caller's comparison fails instead of throwing.
        return Json();
    }
    // This is a real "get" and not just a look: the first one hands the player his section and so
    // makes him meet the event. Tests about an event he has not met must read the farm answer
    // before calling it.
    Json Section(const std::string& key) {
        return (key == "archi" ? Postman("get") : Marius("get"))["profile"][key];
    }
};

TEST_F(ServerRulesCompetitions, TheEventNodesTellTheEventsTheSectionAndTheZonesGroup) {
    const Json balloon = Marius("get");
    ASSERT_TRUE(Accepted(balloon));
    EXPECT_EQ(balloon["date"], (Json{{"eid", "bs_1"}, {"ts", kBalloonStart}, {"ts_end", kBalloonEnd}}));
    EXPECT_EQ(balloon["level"], 2) << "the world's player, at level 3, takes part";
    EXPECT_EQ(balloon["event_type"], "marius_compete");
    EXPECT_EQ(balloon["current_ts"], kNow);
    EXPECT_EQ(balloon["config"]["milestone_points"], (Json{{"1", 30}, {"2", 60}, {"3", 100}, {"4", 150}}));
    EXPECT_EQ(balloon["config"]["competition_positions"]["1"], "1-1");
    const Json& section = balloon["profile"]["marius_compete"];
    EXPECT_EQ(section["eid"], "bs_1");
    EXPECT_EQ(section["progress"], 0);
    EXPECT_EQ(section["competition_collected"], 0);
    EXPECT_EQ(section["tasks_ts"], kNow) << "his first pack is handed out when he first meets the event";
    ASSERT_EQ(section["tasks"].size(), 3u);
    EXPECT_EQ(section["tasks"][0], (Json{{"id", "bs_bread-1"}, {"points", 15}, {"completed", 0},
                                         {"items", {{{"sname", "recipe_bread"}, {"value", 2}, {"progress", 0}}}}}));
    // Each milestone shows its pool's prizes it drew and pays one of them.
    const Json& data = section["milestone"]["data"];
    EXPECT_EQ(section["milestone"]["collected"], 0);
    ASSERT_EQ(data["list"].size(), 4u);
    ASSERT_EQ(data["winners"].size(), 4u);
    // The list and the winners hold numbers, places in the milestone's pool, and not the prizes
    // themselves. A winner missing from its list would pay something the player was never shown.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(data["list"][i].size(), 10u) << "eleven in the pool, ten shown";
        EXPECT_NE(std::find(data["list"][i].begin(), data["list"][i].end(), data["winners"][i]), data["list"][i].end())
            << "the prize paid is among those shown";
    }
    EXPECT_EQ(Marius("get")["profile"]["marius_compete"]["milestone"]["data"], data) << "drawn once";

    const Json& group = balloon["group"];
    EXPECT_EQ(group["members"], (Json{{"100001", 0}, {"100002", 85}, {"100003", 40}, {"100004", 40}, {"100005", 12}}));
    EXPECT_EQ(group["points_ts"], (Json{{"100002", kNow - 2 * kHour}, {"100003", kNow - 5 * kHour},
                                        {"100004", kNow - 3 * kHour}, {"100005", kNow - kHour}}))
        << "the player has no time before his points grew";

    const Json postman = Postman("get");
    ASSERT_TRUE(Accepted(postman));
    EXPECT_EQ(postman["date"], (Json{{"eid", "archi_1"}, {"ts", kPostmanStart}, {"ts_end", kPostmanEnd}}));
    EXPECT_EQ(postman["event_type"], "archi");
    EXPECT_EQ(postman["config"]["tasks_conf"][0], (Json{{"name", "agro_wheat"}, {"points", 3}}));
    // The position in this list is the day: wheat on the first, apples on the second, chickens on
    // the third.
    EXPECT_EQ(postman["profile"]["archi"]["tasks"],
              (Json{"agro_wheat", "tree_apple", "animal_chicken", "agro_corn", "tree_cherry"}));
    EXPECT_FALSE(postman["profile"]["archi"].contains("tasks_ts"));

    // Another player of his zone races in his group with the points he holds.
    server_->SetPlayerItem("100007", kBalloonPoints, 7);
    ASSERT_TRUE(Accepted(Marius("get", {}, "100007")));
    EXPECT_EQ(Marius("get")["group"]["members"]["100007"], 7);
    // Another zone's group holds the rivals and who plays there, not him.
    const Json other = Api("url_path=MariusCompetition/get&check_repeat=0&zone=2", "100006");
    EXPECT_TRUE(other["group"]["members"].contains("100006"));
    EXPECT_FALSE(other["group"]["members"].contains("100001"));
    // An event the server does not run is no event.
    const Json none = Api("url_path=Competitionevents/get&check_repeat=0&event=harvest_fair&zone=1");
    ASSERT_TRUE(Accepted(none));
    EXPECT_FALSE(none.contains("config"));
}

TEST_F(ServerRulesCompetitions, ATestsRivalRacesInEveryGroupAndAWorldsRivalTakesNewPoints) {
    ASSERT_TRUE(Accepted(Marius("get")));
    // The last argument is how many seconds ago the points were reached, counted back from the
    // server's clock: kHour gives a "points_ts" of kNow - kHour.
    ASSERT_TRUE(server_->SetCompetitionRival("marius_compete", "100008", 64, kHour));
    // This uid is a rival of the world already, with 85 points. The new value replaces the old
    // one, so he shows 20 and not 105, and he stays a single member.
    ASSERT_TRUE(server_->SetCompetitionRival("marius_compete", "100002", 20, 10));
    EXPECT_FALSE(server_->SetCompetitionRival("harvest_fair", "100008", 64, kHour)) << "no such event";
    const Json group = Marius("get")["group"];
    EXPECT_EQ(group["members"], (Json{{"100001", 0}, {"100002", 20}, {"100003", 40}, {"100004", 40}, {"100005", 12},
                                      {"100008", 64}}));
    EXPECT_EQ(group["points_ts"]["100008"], kNow - kHour);
    EXPECT_EQ(group["points_ts"]["100002"], kNow - 10);
    const Json other = Api("url_path=MariusCompetition/get&check_repeat=0&zone=2", "100006");
    EXPECT_EQ(other["group"]["members"]["100008"], 64) << "in every zone's group";
    EXPECT_FALSE(Postman("get")["group"]["members"].contains("100008")) << "in its own event alone";
}

TEST_F(ServerRulesCompetitions, ProductionCountsOnThePackOnlyWithTheEventAndWhileThePackRuns) {
    struct Case {
        const char* name;
        long long at;
        std::string pairs;
        long long breadGoal;  // the pack's bread task's progress after the collect
    };
    // The pack is handed out at kNow in each case, so the two times around kPackLife lie on either
    // side of its end: kNow + 71999 counts and kNow + 72000 does not.
    const std::vector<Case> cases = {
        {"with the event", kNow, kBalloonPairs, 2},
        {"without the event", kNow, "", 0},
        {"another event's id", kNow, "bs_event=1&event=marius_compete&eid=bs_0&zone=1", 0},
        {"the pack's last second", kNow + kPackLife - 1, kBalloonPairs, 2},
        {"the pack ran out", kNow + kPackLife, kBalloonPairs, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshAt(c.at);
        TwoLoavesReady();
        const Json collect = CollectBread(c.pairs);
        ASSERT_TRUE(Accepted(collect));
        EXPECT_EQ(Held("recipe_bread"), 2) << "the goods come in either way";
        // Reading the section does not renew a pack that ran out: the old tasks are still there in
        // the last case, with nothing counted on them.
        const Json section = Section("marius_compete");
        EXPECT_EQ(TaskOf(section, "bs_bread-1")["items"][0]["progress"], c.breadGoal);
        // A good asked for less than brought is counted up to what is asked.
        EXPECT_EQ(TaskOf(section, "bs_cookie-1")["items"][1]["progress"], c.breadGoal / 2);
        if (c.breadGoal > 0) {
            EXPECT_EQ(collect["profile"]["marius_compete"], section) << "the collect's answer tells the pack";
        }
    }
}

TEST_F(ServerRulesCompetitions, AReadyTaskIsPaidOnceAndARefusalChangesNothing) {
    TwoLoavesReady();
    // No "get" came before: the collect that carries the event is enough to hand out the pack and
    // count on it.
    ASSERT_TRUE(Accepted(CollectBread()));
    EXPECT_FALSE(Accepted(Marius("claim", "eid=bs_1&task_id=bs_feed-1"))) << "not finished";
    EXPECT_FALSE(Accepted(Marius("claim", "eid=bs_0&task_id=bs_bread-1"))) << "another event";

    // Refuses the next claim and no later one. The task is finished by now, so the claim would
    // otherwise pass, and the same request goes through below once the refusal is used up.
    server_->Script("MariusCompetition/claim", {.refused = true, .times = 1});
    const Json before = Section("marius_compete");
    EXPECT_TRUE(Refused(Marius("claim", "eid=bs_1&task_id=bs_bread-1")));
    EXPECT_EQ(Held(kBalloonPoints), 0);
    EXPECT_EQ(Section("marius_compete"), before);

    const Json claim = Marius("claim", "eid=bs_1&task_id=bs_bread-1");
    ASSERT_TRUE(Accepted(claim));
    EXPECT_EQ(Held(kBalloonPoints), 15);
    EXPECT_EQ(TaskOf(claim["profile"]["marius_compete"], "bs_bread-1")["completed"], 1);
    EXPECT_EQ(claim["profile"]["marius_compete"]["progress"], 15);
    EXPECT_FALSE(Accepted(Marius("claim", "eid=bs_1&task_id=bs_bread-1"))) << "paid once";
    EXPECT_EQ(Held(kBalloonPoints), 15);
    // The time beside the points is what settles a tie in the group, so it has to move when a
    // claim adds points.
    EXPECT_EQ(Marius("get")["group"]["points_ts"]["100001"], kNow) << "his points grew now";
}

TEST_F(ServerRulesCompetitions, APackIsRenewedOnceItRanOutPayingWhatWasFinished) {
    TwoLoavesReady();
    ASSERT_TRUE(Accepted(CollectBread()));
    // The clock jumps to the pack's end first, so that the scripted refusal meets a renewal that
    // would otherwise be granted.
    server_->SetTime(kNow + kPackLife);
    const Json before = Section("marius_compete");
    server_->Script("MariusCompetition/refresh", {.refused = true, .times = 1});
    EXPECT_TRUE(Refused(Marius("refresh", "eid=bs_1")));
    EXPECT_EQ(Section("marius_compete"), before) << "a refused renewal keeps the pack";
    EXPECT_EQ(Held(kBalloonPoints), 0);
    // Back to the start of the same pack, to try a renewal too early; setting the clock back does
    // not undo the pack or its progress.
    server_->SetTime(kNow);
    EXPECT_FALSE(Accepted(Marius("refresh", "eid=bs_1"))) << "the pack runs and is not all paid";

    server_->SetTime(kNow + kPackLife - 1);
    EXPECT_FALSE(Accepted(Marius("refresh", "eid=bs_1"))) << "its last second";
    server_->SetTime(kNow + kPackLife);
    // At the same second a claim is refused and a renewal accepted. The 15 points of the finished
    // bread task are not lost, since the renewal pays them; were the claim to pass as well, they
    // could be paid twice.
    EXPECT_FALSE(Accepted(Marius("claim", "eid=bs_1&task_id=bs_bread-1"))) << "a run-out pack is not claimed";
    const Json refresh = Marius("refresh", "eid=bs_1");
    ASSERT_TRUE(Accepted(refresh));
    EXPECT_EQ(Held(kBalloonPoints), 15) << "the finished task, never claimed, is paid with its pack";
    const Json& section = refresh["profile"]["marius_compete"];
    EXPECT_EQ(section["tasks_ts"], kNow + kPackLife);
    ASSERT_EQ(section["tasks"].size(), 3u);
    EXPECT_EQ(section["tasks"][0]["id"], "bs_butter-2") << "the world's next pack";
    EXPECT_FALSE(Accepted(Marius("refresh", "eid=bs_1"))) << "the new pack runs";
    EXPECT_EQ(Held(kBalloonPoints), 15);

    // The second pack began at kNow + 72000 and ran out at kNow + 144000, while the event ends at
    // kNow + 259200. The pack alone would allow a renewal here, so the refusal comes from the
    // event's end, which is already over at the end second itself.
    server_->SetTime(kBalloonEnd);
    EXPECT_FALSE(Accepted(Marius("refresh", "eid=bs_1"))) << "the event is over";
}

TEST_F(ServerRulesCompetitions, APackAllPaidIsRenewedBeforeItRunsOut) {
    // Builds a finished building whose queue slots q1, q2 and so on were all done ten seconds
    // before kNow, so one collect brings in everything.
    const auto ready = [](const char* building, std::vector<std::string> recipes) {
        Json queue = Json::object();
        for (std::size_t i = 0; i < recipes.size(); ++i) {
            queue["q" + std::to_string(i + 1)] = {{"sname", recipes[i]}, {"ts", kNow - 10}};
        }
        return Json{{"sname", building}, {"x", 12}, {"y", 8}, {"build_complete", 1},
                    {"build_complete_ts", 1700000000}, {"queue", queue}}
            .dump();
    };
    server_->SetPlayerMapItem(kPlayer, "m1008",
                              ready("building_bakery", {"recipe_bread", "recipe_bread", "recipe_bread", "recipe_cookie"}));
    server_->SetPlayerMapItem(kPlayer, "building_feed_mill_1",
                              ready("building_feed_mill", {"recipe_chicken_feed", "recipe_chicken_feed",
                                                           "recipe_chicken_feed"}));
    ASSERT_TRUE(Accepted(CollectBread()));
    // The second building must send the event's pairs too: without them the feed would come in but
    // count for nothing, and the feed task could not be claimed.
    ASSERT_TRUE(Accepted(Api(std::string("url_path=Crafting/collect&building_id=building_feed_mill_1&") + kBalloonPairs)));
    for (const char* task : {"bs_bread-1", "bs_feed-1"}) {
        ASSERT_TRUE(Accepted(Marius("claim", std::string("eid=bs_1&task_id=") + task))) << task;
        // Tried after one and after two of the three claims: a pack with a single unpaid task is
        // still running, and the clock has not moved to end it.
        EXPECT_FALSE(Accepted(Marius("refresh", "eid=bs_1"))) << "not all paid yet";
    }
    ASSERT_TRUE(Accepted(Marius("claim", "eid=bs_1&task_id=bs_cookie-1")));
    EXPECT_EQ(Held(kBalloonPoints), 50);
    const Json refresh = Marius("refresh", "eid=bs_1");
    ASSERT_TRUE(Accepted(refresh));
    EXPECT_EQ(Held(kBalloonPoints), 50) << "nothing paid twice";
    // The clock still reads kNow, the start of the first pack. The new one is stamped a second
    // later, so two packs never share a start time even when one follows the other at once.
    EXPECT_EQ(refresh["profile"]["marius_compete"]["tasks_ts"], kNow + 1) << "later than the pack before, in the same second";
    EXPECT_EQ(refresh["profile"]["marius_compete"]["tasks"][0]["completed"], 0);
}

TEST_F(ServerRulesCompetitions, ThePostmanPaysTheDaysMaterialOnTheDayTheServerHoldsCurrent) {
    struct Case {
        const char* name;
        long long at;
        std::string collect;
        std::string pairs;
        long long points;
    };
    const auto pairs = [](int day) { return "event=archi&eid=archi_1&zone=1&cday=" + std::to_string(day); };
    const std::string field = "url_path=Agrobatch/work&object_type=agro&ids=i_plot_1";
    const std::string fields = "url_path=Agrobatch/work&object_type=agro&ids=i_plot_1,m1001";
    const std::string tree = "url_path=Treebatch/work&object_type=tree&ids=m1003";
    const std::string animal = "url_path=Animals/collect/m1301";
    // A day is counted from the event's start and not from midnight. The start is kNow - 3600, so
    // the first day reaches to kNow + 82800, that second included; the second day begins one
    // second after it.
    const long long firstDayEnds = kPostmanStart + kDay;
    const std::vector<Case> cases = {
        {"a field of the day", kNow, field, pairs(1), 3},
        {"two fields of the day", kNow, fields, pairs(1), 6},
        {"another day's number", kNow, field, pairs(2), 0},
        {"without the event", kNow, field, "", 0},
        {"another event's id", kNow, field, "event=archi&eid=archi_0&zone=1&cday=1", 0},
        {"the day's last second", firstDayEnds, field, pairs(1), 3},
        {"the day after, by its old number", firstDayEnds + 1, field, pairs(1), 0},
        {"not the next day's material", firstDayEnds + 1, field, pairs(2), 0},
        {"a tree of the second day", firstDayEnds + 1, tree, pairs(2), 4},
        // The season event's pairs go first, its id under the same key.
        {"a tree beside the season's id", firstDayEnds + 1, tree, "season_event=1&eid=harvest_fair_stand_1&" + pairs(2), 4},
        {"an animal of the third day", firstDayEnds + kDay + 1, animal, pairs(3), 5},
        {"after the end", kPostmanEnd, field, pairs(5), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshAt(c.at);
        const Json answer = Api(c.collect + "&check_repeat=0" + (c.pairs.empty() ? "" : "&" + c.pairs));
        // The collect is accepted in every case: wrong or missing event pairs cost the points and
        // not the goods.
        ASSERT_TRUE(Accepted(answer));
        EXPECT_EQ(Held(kPostmanPoints), c.points);
        if (c.points > 0) {
            EXPECT_EQ(answer["profile"]["archi"]["progress"], c.points);
        }
    }
}

TEST_F(ServerRulesCompetitions, AReachedMilestonePaysItsDrawnPrizeOnce) {
    for (const char* key : {"marius_compete", "archi"}) {
        SCOPED_TRACE(key);
        const bool postman = std::string(key) == "archi";
        const auto reward = [&] {
            return postman ? Postman("milestone_reward", "eid=archi_1") : Marius("milestone_reward", "eid=bs_1");
        };
        const std::string item = postman ? kPostmanPoints : kBalloonPoints;
        // The first milestone's points, 20 for the postman and 30 for the balloon seller. The
        // player is set to exactly this number, so reaching it is enough.
        const long long first = postman ? 20 : 30;
        EXPECT_FALSE(Accepted(reward())) << "not reached";
        server_->SetPlayerItem(kPlayer, item, first);
        const Json section = Section(key);
        const Json& data = section["milestone"]["data"];

        server_->Script(postman ? "Competitionevents/milestone_reward" : "MariusCompetition/milestone_reward",
                        {.refused = true, .times = 1});
        // Taken anew for each event, after the points are set: the prize of the first round is
        // already in it and does not disturb the second round's sum.
        const testserver::TestServer::Holdings before = server_->PlayerHoldings(kPlayer);
        EXPECT_TRUE(Refused(reward()));
        EXPECT_EQ(Section(key), section);
        EXPECT_EQ(server_->PlayerHoldings(kPlayer).items, before.items);

        const Json answer = reward();
        ASSERT_TRUE(Accepted(answer));
        EXPECT_EQ(answer["profile"][key]["milestone"]["collected"], 1);
        EXPECT_TRUE(answer["group"]["members"].contains(kPlayer)) << "the answer brings the group";
        // Both events are checked against the pool in the balloon seller's config.
        const Json pool = Marius("get")["config"]["milestone_prizes"]["1"];
        // The pools are keyed from "1" and the winners counted from 0, so winners[0] belongs to
        // pool "1". Its value is the prize's place in that pool.
        const Json prize = pool[data["winners"][0].get<std::size_t>()];
        ASSERT_EQ(answer["reward"], Json::array({prize}));
        const std::string name = prize["name"].get<std::string>();
        EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count(name), before.Count(name) + prize["count"].get<long long>());
        // One milestone is paid per request and the collected count moves on, so a repeat asks for
        // the second one. The balloon seller's stands at 60 points, and the player still has 30.
        EXPECT_FALSE(Accepted(reward())) << "the next milestone is not reached";
        EXPECT_EQ(Section(key)["milestone"]["collected"], 1);
    }
    EXPECT_FALSE(Accepted(Postman("milestone_reward", "eid=bs_1"))) << "the balloon seller's id for the postman";
}

TEST_F(ServerRulesCompetitions, TheFinalBandOfThePlaceIsPaidOnceAfterTheEnd) {
    // The rivals hold 85 (reached first), 40, 40 and 12 points.
    struct Case {
        const char* name;
        long long points;
        long long place;
        long long rubies;  // what the band pays of them
    };
    // With 100 points the player passes the rival's 85. With 85 he is level, but his points date
    // from kNow and the rival's from earlier, so he comes second. With 10 he is under the first
    // milestone of 20 and gets no place, though he would not be last by points alone if a rival
    // had fewer.
    const std::vector<Case> cases = {
        {"first", 100, 1, 25},
        {"level with the first, who reached it earlier", 85, 2, 12},
        {"below the first milestone", 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshAt(kNow);
        server_->SetPlayerItem(kPlayer, kPostmanPoints, c.points);
        // Read after the reset, so the rubies of the case before are not counted into this one.
        const long long rubies = Held("ruby");
        server_->SetTime(kPostmanEnd - 1);
        EXPECT_FALSE(Accepted(Postman("competition_reward", "eid=archi_1"))) << "the event runs";
        // The end second belongs to the time after the event: the reward is refused at kPostmanEnd
        // - 1 and paid at kPostmanEnd.
        server_->SetTime(kPostmanEnd);
        server_->Script("Competitionevents/competition_reward", {.refused = true, .times = 1});
        EXPECT_TRUE(Refused(Postman("competition_reward", "eid=archi_1")));
        EXPECT_EQ(Section("archi")["competition_collected"], 0);
        const Json answer = Postman("competition_reward", "eid=archi_1");
        ASSERT_TRUE(Accepted(answer));
        EXPECT_EQ(answer["place"], c.place);
        // Marked as collected even for the player without a place, who is paid nothing. The
        // request is accepted with place 0, and a second one is refused as for anyone else.
        EXPECT_EQ(answer["profile"]["archi"]["competition_collected"], 1);
        EXPECT_EQ(Held("ruby"), rubies + c.rubies);
        EXPECT_FALSE(Accepted(Postman("competition_reward", "eid=archi_1"))) << "once";
        EXPECT_EQ(Held("ruby"), rubies + c.rubies);
    }
}

TEST_F(ServerRulesCompetitions, TheFarmAnswerTellsTheSectionsOfTheEventsThePlayerMet) {
    TwoLoavesReady();
    ASSERT_TRUE(Accepted(CollectBread()));
    // Fetched before either section is read, because Section sends a "get" and would make the
    // player meet the postman's event too early.
    const Json farm = Api("");
    EXPECT_EQ(farm["profile"]["marius_compete"], Section("marius_compete"));
    EXPECT_FALSE(farm["profile"]["archi"].contains("eid")) << "the postman's event he has not met: the world's own";
    ASSERT_TRUE(Accepted(Postman("get")));
    EXPECT_EQ(Api("")["profile"]["archi"], Section("archi"));
}

// Starts its servers itself instead of using the fixture, since it needs two of them, one after
// the other, on the same file.
TEST(ServerCompetitionsStateFile, TheBookOutlivesARestart) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from writing into each other's
    // file; the remove below clears one left by an earlier process with the same id.
    const fs::path file = fs::temp_directory_path() / ("competitions_state_" + std::to_string(getpid()) + ".json");
    fs::remove(file);
    using Json = nlohmann::json;
    // Each call is one life of the server: it is built from the world, given the file, started,
    // used by the body and gone when the call returns. The next call has nothing but the file to
    // know the players from.
    const auto run = [&](long long at, const std::function<void(httplib::Client&)>& body) {
        testserver::TestServer server(SourceDir() / "tools/testserver/worlds/default");
        server.SetTime(at);
        EXPECT_EQ(server.KeepPlayersIn(file), std::nullopt);
        // A failure here leaves this lambda and not the test, so the body is skipped but the lines
        // after the call still run.
        ASSERT_TRUE(server.Start());
        httplib::Client client("127.0.0.1", server.Port());
        client.set_read_timeout(5, 0);
        body(client);
    };
    const auto api = [](httplib::Client& client, const std::string& query) {
        auto result = client.Get(("/201/over_http.php?uid=100001&check_repeat=1&zone=1&" + query).c_str());
        return result ? Json::parse(result->body, nullptr, false) : Json();
    };
    Json before;
    run(kNow, [&](httplib::Client& client) {
        ASSERT_TRUE(api(client, "url_path=Crafting/collect&building_id=m1008&" +
                                    std::string("bs_event=1&event=marius_compete&eid=bs_1"))
                        .value("status", false));
        before = api(client, "url_path=MariusCompetition/get")["profile"]["marius_compete"];
        // This is the world's own bakery, which brings one loaf and not the two of the fixture. A
        // half-finished task is what makes lost progress visible after the restart.
        ASSERT_EQ(before["tasks"][0]["items"][0]["progress"], 1);
    });
    // An hour later is well inside the pack's 20 hours, so an unchanged pack is the right answer.
    // It also tells old dates from new ones: events anchored afresh now would start an hour later
    // than kBalloonStart.
    run(kNow + kHour, [&](httplib::Client& client) {
        const Json after = api(client, "url_path=MariusCompetition/get");
        EXPECT_EQ(after["profile"]["marius_compete"], before) << "the pack, its progress and the milestone draw";
        EXPECT_EQ(after["date"]["ts"], kBalloonStart) << "the dates stay where the first run put them";
    });
    fs::remove(file);
}

}  // namespace
}  // namespace testsupport
