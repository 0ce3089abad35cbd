// The player record cache: one record per player, one record request per
// player however many windows show him, a failed request asked again, and
// another player's picture fetched only from allowed https hosts.

#include "engine/net/HttpClient.h"
#include "src/services/TextUtil.h"
#include "tests/core/FarmBuildFixture.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using UserData = MainManager::UserData;

class PlayerRecords : public FarmBuildFixture {
public:
    void SetUp() override {
        FarmBuildFixture::SetUp();
        ASSERT_TRUE(server.Start());
        WWWRequestManager::SetUrlDomain(server.BaseUrl() + "/");
        WWWRequestManager::SetMyUID("100001");
        server.SetAnswer("/get_user.php", R"({"farm_name":"Green Acres","level":12,"ava_default_index":2})");
        harness->scene().CreateObject("TextUtil")->AddComponent<TextUtil>();
    }
    void TearDown() override {
        FarmBuildFixture::TearDown();
        TextUtil::ResetStaticParams();
        server.Stop();
    }

    void Settle() {
        for (int i = 0; i < 200 && engine::HttpClient::ActiveCount() > 0; ++i) {
            engine::HttpClient::Wait(20);
            harness->Step();
        }
        harness->Step(2);
    }

    engine::Text* MakeText() { return harness->scene().CreateObject("name")->AddComponent<engine::Text>(); }
    engine::RawImage* MakeImage() { return harness->scene().CreateObject("avatar")->AddComponent<engine::RawImage>(); }

    testserver::TestServer server;
};

TEST_F(PlayerRecords, CacheGivesOneRecordPerPlayer) {
    auto first = UserData::GetUserData(std::string("200"));
    EXPECT_EQ(UserData::GetUserData(std::string("200")), first);
    EXPECT_EQ(UserData::GetUserData(std::nullopt), nullptr);
    // A record added for a cached uid replaces it; holders keep the old one.
    auto added = UserData::AddUserData(engine::JSONNode::Parse(R"({"uid":"200","level":4})"));
    EXPECT_NE(added, first);
    EXPECT_EQ(UserData::GetUserData(std::string("200")), added);
    EXPECT_EQ(added->lvl(), 4);
    EXPECT_EQ(first->lvl(), 0);
}

TEST_F(PlayerRecords, ListEntriesReadOnceAndLevelZeroCounts) {
    auto list = UserData::ParserArray(engine::JSONNode::Parse(
        R"([{"uid":"1","level":0,"boat_help":1},{"uid":""},{"uid":"2","level":"false","tree_help":2},)"
        R"({"uid":"1","fbuid":"fb1"}])"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->uid(), "1");
    EXPECT_EQ(list[0]->FBuid, "fb1");
    EXPECT_TRUE(list[0]->needHelp);
    EXPECT_TRUE(list[1]->needHelp);
    list[1]->SetLevel(1);
    EXPECT_EQ(list[1]->lvl(), 0);
    list[1]->SetLevel(2);
    EXPECT_EQ(list[1]->lvl(), 2);
    list[0]->UpdateFromNeighborsData(engine::JSONNode::Parse(R"({"level":9})"));
    EXPECT_EQ(list[0]->lvl(), 9);
    // The own record follows the profile, whatever a list says.
    ProfileManager::SetLevel(33);
    auto mine = UserData::AddUserData(engine::JSONNode::Parse(R"({"uid":"100001","level":3})"));
    EXPECT_EQ(mine->lvl(), 33);
}

TEST_F(PlayerRecords, TwoWindowsForAnUnknownPlayerSendOneRequestAndBothGetTheName) {
    auto record = UserData::GetUserData(std::string("300"));
    engine::Text* nameA = MakeText();
    engine::Text* nameB = MakeText();
    int received = 0;
    record->SetUserInfo(nameA, MakeImage(), [&] { ++received; });
    record->SetUserInfo(nameB, MakeImage(), [&] { ++received; });
    EXPECT_TRUE(record->isOnLoadInfo());
    Settle();
    ASSERT_EQ(server.RequestsTo("/get_user.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/get_user.php")[0].Param("uid"), std::optional<std::string>("300"));
    EXPECT_FALSE(record->isOnLoadInfo());
    EXPECT_EQ(nameA->text(), "Green Acres");
    EXPECT_EQ(nameB->text(), "Green Acres");
    EXPECT_EQ(record->lvl(), 12);
    EXPECT_EQ(received, 2);

    // Known now: the next window is filled from the cache.
    engine::Text* nameC = MakeText();
    record->SetUserInfo(nameC, nullptr);
    Settle();
    EXPECT_EQ(server.RequestsTo("/get_user.php").size(), 1u);
}

TEST_F(PlayerRecords, FailedRecordRequestIsAskedAgain) {
    server.Script("/get_user.php", testserver::Behaviour{.body = std::string(R"({"status":false,"error":"busy"})"), .times = 1});
    auto record = UserData::GetUserData(std::string("400"));
    engine::Text* name = MakeText();
    record->SetUserInfo(name, nullptr);
    Settle();
    EXPECT_EQ(server.RequestsTo("/get_user.php").size(), 1u);
    EXPECT_FALSE(record->isOnLoadInfo());
    EXPECT_EQ(name->text(), "");

    record->SetUserInfo(name, nullptr);
    Settle();
    EXPECT_EQ(server.RequestsTo("/get_user.php").size(), 2u);
    EXPECT_EQ(name->text(), "Green Acres");
}

TEST_F(PlayerRecords, PictureAddressMustBeHttpsOnAnAllowedHost) {
    UserData::avatarHostAllowList = {"pictures.example.invalid"};
    const std::pair<const char*, bool> cases[] = {
        {"https://pictures.example.invalid/a.png", true},
        {"https://PICTURES.example.invalid/a.png", true},
        {"http://pictures.example.invalid/a.png", false},
        {"https://other.example.invalid/a.png", false},
        {"https://pictures.example.invalid.evil.invalid/a.png", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(UserData::IsAllowedAvatarUrl(url), allowed) << url;
    }
}

TEST_F(PlayerRecords, PictureIsFetchedOnlyFromAllowedHosts) {
    UserData::avatarHostAllowList = {"pictures.example.invalid"};
    std::vector<std::string> fetched;
    UserData::pictureRequest = [&](const std::string& url, std::function<void(UserData::TexturePtr)> done) {
        fetched.push_back(url);
        done(std::make_shared<engine::Texture>("picture", 4, 4));
    };
    for (const char* url : {"https://pictures.example.invalid/p.png", "http://127.0.0.1:1/p.png"}) {
        const std::string uid = std::string("5") + std::to_string(fetched.size()) + url[4];
        engine::JSONNode answer = engine::JSONNode::Object();
        answer["farm_name"] = "Pic";
        answer["ava_fb_url"] = url;
        server.SetAnswer("/get_user.php", answer.ToString());
        auto record = UserData::GetUserData(uid);
        engine::RawImage* image = MakeImage();
        record->SetUserInfo(MakeText(), image);
        Settle();
        EXPECT_FALSE(record->isWaitLoadAvatar());
    }
    EXPECT_EQ(fetched, (std::vector<std::string>{"https://pictures.example.invalid/p.png"}));
}

TEST_F(PlayerRecords, UnloadAvatarsDropsEveryTexture) {
    UserData::avatarHostAllowList = {"pictures.example.invalid"};
    UserData::pictureRequest = [](const std::string&, std::function<void(UserData::TexturePtr)> done) {
        done(std::make_shared<engine::Texture>("picture", 4, 4));
    };
    server.SetAnswer("/get_user.php", R"({"farm_name":"P","ava_fb_url":"https://pictures.example.invalid/x"})");
    auto record = UserData::GetUserData(std::string("600"));
    record->SetUserInfo(nullptr, MakeImage());
    Settle();
    ASSERT_NE(record->defaultAvatar(), nullptr);
    UserData::UnloadAvatars();
    EXPECT_EQ(record->defaultAvatar(), nullptr);
}

}  // namespace
