// The stand-in's co-op chat as players outside a co-op meet it: a player
// waiting on a co-op's answer takes his request back by its system line, and
// the co-op's room hears it; nothing else from outside the co-op goes out,
// and no line withdraws another player's request.
#include <string>
#include <vector>

#include "tests/tools/testserver/RoomListener.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/CoopCommandLine.h"

namespace testsupport {
namespace {

// The world's co-op "7" and the two players on its wait list.
constexpr const char* kCoop = "7";
constexpr const char* kWaiting = "100005";
constexpr const char* kOtherWaiting = "100006";

class ServerRulesCoopChat : public StandInRules {
protected:
    ServerRulesCoopChat() : StandInRules(kNow) {}

    void SetUp() override {
        engine::MainThread::ResetStaticParams();
        engine::MainThread::BindToCurrentThread();
        StandInRules::SetUp();
    }
    void TearDown() override { engine::MainThread::ResetStaticParams(); }

    Json Post(const std::string& uid, const std::string& line, bool system) {
        return Api("url_path=Coop/chat_send&check_repeat=0&system=" + std::string(system ? "1" : "0") +
                       "&message=" + line,
                   uid);
    }
    std::vector<std::string> WaitList() {
        std::vector<std::string> uids;
        const Json record = Api("url_path=Coop/get_info&coop_id=7&nocache=1");
        for (const Json& entry : record["coop"]["wait_list"]) {
            uids.push_back(entry.value("uid", ""));
        }
        return uids;
    }
};

std::string Withdrawal(const std::string& uid, const std::string& coopId) {
    return testserver::CoopCommandLine::Compose("decline_request_to_join", {uid, coopId});
}

TEST_F(ServerRulesCoopChat, AWaitingPlayerWithdrawsHisOwnRequestAndTheRoomHearsIt) {
    RoomListener deputy(*server_, kDeputy, kCoop);
    ASSERT_TRUE(deputy.Ready());
    ASSERT_EQ(WaitList(), (std::vector<std::string>{kWaiting, kOtherWaiting}));
    struct Case {
        const char* name;
        std::string line;
        bool system;
        bool accepted;
    };
    const Case cases[] = {
        {"a plain line", "hello", false, false},
        {"the withdrawal not marked as the system's", Withdrawal(kWaiting, kCoop), false, false},
        {"another command", testserver::CoopCommandLine::Compose("join", {kWaiting, "Stone", kCoop}), true, false},
        {"another waiting player's request", Withdrawal(kOtherWaiting, kCoop), true, false},
        {"a co-op he does not wait on", Withdrawal(kWaiting, "8"), true, false},
        {"the co-op's id with more after it", Withdrawal(kWaiting, "7x"), true, false},
        {"a field too many", testserver::CoopCommandLine::Compose("decline_request_to_join", {kWaiting, kCoop, "1"}),
         true, false},
        {"his own request", Withdrawal(kWaiting, kCoop), true, true},
        {"once: he waits no more", Withdrawal(kWaiting, kCoop), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = Post(kWaiting, c.line, c.system);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
    }
    // One line, the sender the request's player, in the co-op's room.
    const std::vector<Json> heard = deputy.Heard("system", 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]["message"], Withdrawal(kWaiting, kCoop));
    EXPECT_EQ(heard[0]["uid"], kWaiting);
    EXPECT_EQ(heard[0]["coop_id"], 7);
    EXPECT_EQ(heard[0]["membership_type"], "waiting");
    EXPECT_EQ(deputy.Heard("chat", 0), std::vector<Json>{}) << "no plain line from outside the co-op";
    // The request is gone as the line says; the other player still waits.
    EXPECT_EQ(WaitList(), std::vector<std::string>{kOtherWaiting});
    const Json history = Api("url_path=Coop/chat_get", kDeputy)["history"];
    ASSERT_EQ(history.size(), 1u) << history.dump();
    EXPECT_EQ(history[0]["message"], Withdrawal(kWaiting, kCoop));

    // A member's turning the other player away goes out as before; a player
    // in no co-op and waiting nowhere is refused.
    EXPECT_TRUE(Accepted(Post(kDeputy, Withdrawal(kOtherWaiting, kCoop), true)));
    EXPECT_EQ(deputy.Heard("system", 2).size(), 2u);
    EXPECT_FALSE(Accepted(Post("100090", Withdrawal("100090", kCoop), true)));
}

}  // namespace
}  // namespace testsupport
