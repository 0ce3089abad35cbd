// The user record goes whole with every save. Saves asked for close together
// reach the stand-in one after another, each once the one before it has
// ended, and only the newest of those that waited is sent: however the
// first ends (answered or refused), the record the stand-in keeps last is
// the newest one asked for; a first one lost on the way holds them back.
#include <string>
#include <vector>

#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "tests/support/StandInClient.h"
#include "tests/net/api/FacadeFixture.h"

namespace {

constexpr const char* kRoute = "flag:save_settings";

struct FirstSaveCase {
    const char* name;
    // The stand-in turns the first save down.
    bool refused;
    // The first save never got its answer: it waits in the resend queue
    // (until the host is back, which these frames do not reach).
    bool lost;
    // The records the stand-in executed, in order, by farm name.
    std::vector<std::string> executed;
};

class UserRecordSaves : public FacadeFixture, public ::testing::WithParamInterface<FirstSaveCase> {
protected:
    testsupport::FrameHarness harness;

    // The record with its farm name changed, then asked to be saved.
    static void SaveAs(const std::string& farmName) {
        MainManager::myUserInfo->farm_name = farmName;
        WWWManager::Singleton().SendUser();
    }
    static std::string FarmNameOf(const testserver::RecordedRequest& request) {
        return engine::JSONNode::Parse(request.Param("settings").value_or(""))["farm_name"].Value();
    }
    std::vector<std::string> Executed() const {
        std::vector<std::string> names;
        for (const auto& request : server.Executed()) {
            if (request.flag == "save_settings") {
                names.push_back(FarmNameOf(request));
            }
        }
        return names;
    }
    std::string FarmNameKept() const {
        return engine::JSONNode::Parse(server.PlayerSettings(kUid))["farm_name"].Value();
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            harness.Step();
            engine::HttpClient::Wait(5);
        }
    }
};

TEST_P(UserRecordSaves, OneIsOnItsWayAtATimeAndTheNewestAskedForIsKept) {
    const FirstSaveCase& c = GetParam();
    // A lost answer asks the connectivity probe, here the stand-in's own.
    testsupport::StandInClient::Connect(server);
    CheckInternetManager::lastStartPingTime = TimeManager::currentTime();
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::myUserInfo->isInited = true;
    testserver::Behaviour first;
    first.refused = c.refused;
    first.drop = c.lost;
    first.hold = true;
    first.times = 1;
    server.Script(kRoute, first);

    SaveAs("first");
    ASSERT_TRUE(Pump([&] { return server.WaitForHeld(kRoute, 1, 0); }));
    // Asked for while the first is on its way: they wait, the newest for all.
    SaveAs("second");
    SaveAs("third");
    Frames(20);
    EXPECT_EQ(ReceivedFor(kRoute).size(), 1u);

    server.Release(kRoute);
    if (c.lost) {
        // Its copy waits in the resend queue for the host; the newest waits
        // behind it rather than overtaking it.
        ASSERT_TRUE(Pump([] { return WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }));
        Frames(20);
        EXPECT_EQ(ReceivedFor(kRoute).size(), 1u) << "the newest waits for the lost one";
        EXPECT_TRUE(Executed().empty());
        return;
    }
    ASSERT_TRUE(Pump([&] { return Executed().size() >= c.executed.size() && NothingInFlight(); },
                     std::chrono::seconds(20)));
    Frames(20);
    EXPECT_EQ(Executed(), c.executed);
    EXPECT_EQ(FarmNameKept(), "third");

    // Nothing waits any more: the next save goes at once.
    SaveAs("fourth");
    ASSERT_TRUE(Pump([&] { return FarmNameKept() == "fourth"; }));
}

const FirstSaveCase kFirstSaves[] = {
    {"Answered", false, false, {"first", "third"}},
    {"Refused", true, false, {"third"}},
    {"Lost", false, true, {}},
};

INSTANTIATE_TEST_SUITE_P(FirstSaveEnds, UserRecordSaves, ::testing::ValuesIn(kFirstSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
