// The common answer handler: the sections of a successful answer reach their
// readers in one fixed order, after the clock has been synchronised.

#include <fstream>
#include <sstream>

#include "tests/net/api/FacadeFixture.h"
#include "tests/support/TestEnv.h"

namespace {

class CommonAnswerHandler : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->is_new_coins_counter = false;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        main = QuietFarmRoot();
        engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
        InstallRecorders();
    }

    static engine::JSONNode Fixture(const std::string& name) {
        std::ifstream in(testsupport::SourceDir() / "tests/net/api/fixtures" / name);
        std::stringstream text;
        text << in.rdbuf();
        return engine::JSONNode::Parse(text.str());
    }

    // Every reader notes its name (and the Events entries their task ids).
    void InstallRecorders() {
        auto& r = WWWManager::answerReaders();
        const auto note = [this](std::string name) {
            return [this, name](const engine::JSONNode&) { calls.push_back(name); };
        };
        r.questsUpdateTask = [this](const engine::JSONNode& entry) { calls.push_back("quest:" + entry["task_id"].Value()); };
        r.achievementsUpdate = [this](const engine::JSONNode& node) {
            calls.push_back("achievement:" + node[0]["sname"].Value());
        };
        r.mapObjectsManagerExists = [] { return true; };
        r.mapObjectsUpdateVisitors = note("visitors");
        r.coopHouseUpdateProfileData = note("coopHouse");
        r.coopEventUpdateProfileData = [this](const engine::JSONNode&, bool force, bool fromLocal) {
            calls.push_back(std::string("coopEvent") + (force ? ":force" : "") + (fromLocal ? ":local" : ""));
        };
        r.captainsClubUpdateDataFromProfile = note("captainsClub");
        r.storybookUpdateFromProfile = note("storybook");
        r.sanctuaryIsInitedByLevel = [this] { return sanctuaryReady; };
        r.sanctuaryUpdateDataFromProfile = [this](const engine::JSONNode&) {
            calls.push_back("sanctuary");
            coinsSeenBySanctuary = ProfileManager::coins();
        };
        r.balloonSellerUpdateProfileData = [this](const engine::JSONNode&) {
            calls.push_back("balloonSeller");
            coinsSeenByBalloonSeller = ProfileManager::coins();
            clockSeenByBalloonSeller = TimeManager::currentTime();
        };
        r.postmanUpdateProfileData = note("postman");
        r.fortuneWheelUpdateProfileData = note("fortuneWheel");
        r.adventureCompetitionUpdateDataFromProfile = note("adventureCompetition");
        r.friendGiftSendUpdateFromProfile = note("giftSend");
        r.friendGiftReceiveUpdateFromProfile = note("giftReceive");
        r.mapObjectSpeedupByAdUpdateFromProfile = note("mapObjectVideo");
        r.orderBoardSetDropMaterialList = [this](std::vector<std::string> list) { dropped = std::move(list); };
    }

    MainManager* main = nullptr;
    bool sanctuaryReady = true;
    std::vector<std::string> calls;
    std::vector<std::string> dropped;
    int coinsSeenBySanctuary = -1;
    int coinsSeenByBalloonSeller = -1;
    double clockSeenByBalloonSeller = 0;
};

const std::vector<std::string> kFullOrder = {
    "quest:t1",     "quest:t2",      "achievement:achievement_farmer_1",
    "visitors",     "coopHouse",     "coopEvent",
    "captainsClub", "storybook",     "sanctuary",
    "balloonSeller", "postman",      "fortuneWheel",
    "adventureCompetition", "giftSend", "giftReceive",
    "mapObjectVideo"};

TEST_F(CommonAnswerHandler, AnswerFromTheServerReachesEveryReaderInOrderAfterTheClock) {
    server.SetAnswer("Main/startOfferTimer", Fixture("common_answer.json").ToString());
    WWWManager::Singleton().StartOfferPackTimer("o1");
    ASSERT_TRUE(Pump([&] { return calls.size() == kFullOrder.size(); }));

    EXPECT_EQ(calls, kFullOrder);
    // "start_ms" re-based the clock before any reader ran.
    EXPECT_NEAR(clockSeenByBalloonSeller, 1'700'000'500.0, 1.0);
    // The profile is applied between the sanctuary and the balloon seller.
    EXPECT_EQ(coinsSeenBySanctuary, 0);
    EXPECT_EQ(coinsSeenByBalloonSeller, 777);
    EXPECT_EQ(ProfileManager::rubies(), 12);
}

TEST_F(CommonAnswerHandler, ReadersFollowTheirConditions) {
    const engine::JSONNode answer = Fixture("common_answer.json");
    auto without = [](std::vector<std::string> list, std::initializer_list<const char*> gone) {
        for (const char* name : gone) {
            list.erase(std::remove(list.begin(), list.end(), name), list.end());
        }
        return list;
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"loading skips visitors and the co-op house", [this] { main->isLoading = true; },
         without(kFullOrder, {"visitors", "coopHouse"})},
        {"no map objects manager", [] { WWWManager::answerReaders().mapObjectsManagerExists = [] { return false; }; },
         without(kFullOrder, {"visitors", "coopHouse"})},
        {"sanctuary not set up for the level", [this] { sanctuaryReady = false; }, without(kFullOrder, {"sanctuary"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallRecorders();
        main->isLoading = false;
        sanctuaryReady = true;
        calls.clear();
        c.arrange();
        WWWManager::CallbackBase(answer);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(CommonAnswerHandler, NullAnswerTouchesNothing) {
    WWWManager::CallbackBase(engine::JSONNode(nullptr));
    WWWManager::CallbackBase(engine::JSONNode());
    WWWManager::CallBackEmptyLocalServer(engine::JSONNode(nullptr), "orderdesk_speedup");
    EXPECT_TRUE(calls.empty());
}

TEST_F(CommonAnswerHandler, OlderProfileIsKeptWhileFeatureReadersStillApply) {
    engine::JSONNode answer = Fixture("common_answer.json");
    WWWManager::CallbackBase(answer);
    ASSERT_EQ(ProfileManager::coins(), 777);
    engine::JSONNode older = Fixture("common_answer.json");
    older["current_ts"] = 1'700'000'400;
    older["profile"]["coins"] = 5;
    calls.clear();
    WWWManager::CallbackBase(older);
    EXPECT_EQ(ProfileManager::coins(), 777);
    EXPECT_EQ(calls, kFullOrder);
}

TEST_F(CommonAnswerHandler, LocalRoadAnswerAppliesTheReducedSetInItsOrder) {
    WWWManager::CallBackEmptyLocalServer(Fixture("common_answer.json"), "collect_crops");
    EXPECT_EQ(calls, (std::vector<std::string>{"coopEvent", "captainsClub", "balloonSeller", "postman",
                                               "adventureCompetition", "fortuneWheel", "mapObjectVideo"}));
    EXPECT_EQ(ProfileManager::coins(), 777);
}

TEST_F(CommonAnswerHandler, DroppedMaterialsAreKeptOnlyForOrderDeskActions) {
    struct Case {
        const char* requestName;
        const char* drop;
        std::vector<std::string> expected;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"orderdesk_speedup", R"(["material_nail", "-", ""])", {"material_nail"}, true},
        {"orderdesk_buy_and_complete", R"({"a": "material_nail", "b": "-"})", {"material_nail"}, true},
        {"orderdesk_speedup", R"("material_tape")", {"material_tape"}, true},
        {"collect_crops", R"(["material_nail"])", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requestName) + " " + c.drop);
        dropped = {"old"};
        engine::JSONNode answer = Json(R"({"status": true})");
        answer["drop_material"] = engine::JSONNode::Parse(c.drop);
        WWWManager::CallBackEmptyLocalServer(answer, c.requestName);
        EXPECT_EQ(dropped, c.stored ? c.expected : std::vector<std::string>{"old"});
    }
}

TEST_F(CommonAnswerHandler, CallbackMovingReleasesTheIconsThatStillExist) {
    std::vector<std::uint64_t> released;
    WWWManager::answerReaders().movingSetEndMove = [&](std::uint64_t id, bool endMove) {
        if (id == 2) {
            return false;  // destroyed
        }
        if (endMove) {
            released.push_back(id);
        }
        return true;
    };
    WWWManager::CallbackMoving({1, 2, 3});
    EXPECT_EQ(released, (std::vector<std::uint64_t>{1, 3}));
}

}  // namespace
