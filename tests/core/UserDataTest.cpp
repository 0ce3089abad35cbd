// The player record cache: one record per player, one record request per
// player however many windows show him, a failed request asked again,
// another player's picture fetched only from allowed https hosts, the avatar
// choice each record carries, invitations and co-op membership.

#include "engine/assets/Resources.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "src/core/BaseItem.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/services/TextUtil.h"
#include "tests/core/FarmBuildFixture.h"
#include "tests/services/ContentTestFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/testserver/lib/TestServer.h"
#include "tests/support/CoopMembership.h"

namespace {

using UserData = MainManager::UserData;

// Runs the client against a local test server that gives one standard record for any player. The
// own player is 100001, so other uids stand for strangers.
class PlayerRecords : public FarmBuildFixture {
public:
    void SetUp() override {
        FarmBuildFixture::SetUp();
        // Started before its base address is read and handed to the request manager.
        ASSERT_TRUE(server.Start());
        WWWRequestManager::SetUrlDomain(server.BaseUrl() + "/");
        WWWRequestManager::SetMyUID("100001");
        // The default answer. Tests that need another one replace it before they ask for a record.
        server.SetAnswer("/get_user.php", R"({"farm_name":"Green Acres","level":12,"ava_default_index":2})");
        harness->scene().CreateObject("TextUtil")->AddComponent<TextUtil>();
    }
    void TearDown() override {
        // The client goes down first, while its server is still up.
        FarmBuildFixture::TearDown();
        server.Stop();
    }

    // Runs the client until no request is active. The count is read again after each frame, so a
    // request started by an answer, such as a picture after a record, is waited for too. The limit
    // of 200 rounds keeps a stuck request from hanging the test; the checks that follow then fail.
    // Two more frames let the results reach the widgets.
    void Settle() {
        for (int i = 0; i < 200 && engine::HttpClient::ActiveCount() > 0; ++i) {
            engine::HttpClient::Wait(20);
            harness->Step();
        }
        harness->Step(2);
    }

    // Both makers put the widget on an object of its own in the scene, which owns it; the pointers
    // are for use within the test.
    engine::Text* MakeText() { return harness->scene().CreateObject("name")->AddComponent<engine::Text>(); }
    engine::RawImage* MakeImage() { return harness->scene().CreateObject("avatar")->AddComponent<engine::RawImage>(); }

    testserver::TestServer server;
};

// The comparisons are between pointers: the cache must hand out the same record, not an equal one.
// A missing uid gives null.
TEST_F(PlayerRecords, CacheGivesOneRecordPerPlayer) {
    auto first = UserData::GetUserData(std::string("200"));
    EXPECT_EQ(UserData::GetUserData(std::string("200")), first);
    EXPECT_EQ(UserData::GetUserData(std::nullopt), nullptr);
    // A record added for a cached uid replaces it; holders keep the old one.
    auto added = UserData::AddUserData(engine::JSONNode::Parse(R"({"uid":"200","level":4})"));
    EXPECT_NE(added, first);
    EXPECT_EQ(UserData::GetUserData(std::string("200")), added);
    EXPECT_EQ(added->lvl(), 4);
    // The level read went on to the co-op side's public record, the one cached then.
    EXPECT_EQ(first->lvl(), 4);
}

// Four entries become two records: the empty uid is skipped, and the second entry for "1" adds its
// fbuid to the record already made. Either kind of help marks the record as needing help, and the
// text "false" reads as level 0.
TEST_F(PlayerRecords, ListEntriesReadOnceAndLevelZeroCounts) {
    auto list = UserData::ParserArray(engine::JSONNode::Parse(
        R"([{"uid":"1","level":0,"boat_help":1},{"uid":""},{"uid":"2","level":"false","tree_help":2},)"
        R"({"uid":"1","fbuid":"fb1"}])"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->uid(), "1");
    EXPECT_EQ(list[0]->FBuid, "fb1");
    EXPECT_TRUE(list[0]->needHelp);
    EXPECT_TRUE(list[1]->needHelp);
    // A level of 1 does not replace the 0 already held, whereas 2 does.
    list[1]->SetLevel(1);
    EXPECT_EQ(list[1]->lvl(), 0);
    list[1]->SetLevel(2);
    EXPECT_EQ(list[1]->lvl(), 2);
    list[0]->UpdateFromNeighborsData(engine::JSONNode::Parse(R"({"level":9})"));
    EXPECT_EQ(list[0]->lvl(), 9);
    // The own record follows the profile, whatever a list says.
    ProfileManager::SetLevel(33);
    // The JSON says 3, but 33 from the profile is what the record reports.
    auto mine = UserData::AddUserData(engine::JSONNode::Parse(R"({"uid":"100001","level":3})"));
    EXPECT_EQ(mine->lvl(), 33);
}

// The second call arrives while the first request is still running. It joins that request, and the
// single answer then fills both names and runs both callbacks.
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
    // The image may be null when a window shows just the name.
    record->SetUserInfo(nameC, nullptr);
    Settle();
    EXPECT_EQ(server.RequestsTo("/get_user.php").size(), 1u);
}

TEST_F(PlayerRecords, FailedRecordRequestIsAskedAgain) {
    // The scripted failure is used once; the next request gets the standard answer from SetUp.
    server.Script("/get_user.php", testserver::Behaviour{.body = std::string(R"({"status":false,"error":"busy"})"), .times = 1});
    auto record = UserData::GetUserData(std::string("400"));
    engine::Text* name = MakeText();
    record->SetUserInfo(name, nullptr);
    Settle();
    EXPECT_EQ(server.RequestsTo("/get_user.php").size(), 1u);
    // The loading mark has to be cleared after a failure too, or the next window would wait for a
    // request that is no longer running.
    EXPECT_FALSE(record->isOnLoadInfo());
    EXPECT_EQ(name->text(), "");

    record->SetUserInfo(name, nullptr);
    Settle();
    EXPECT_EQ(server.RequestsTo("/get_user.php").size(), 2u);
    EXPECT_EQ(name->text(), "Green Acres");
}

TEST_F(PlayerRecords, PictureAddressMustBeHttpsOnAnAllowedHost) {
    UserData::avatarHostAllowList = {"pictures.example.invalid"};
    // The scheme must be https and the host must equal a listed name, with letter case ignored. A
    // host that merely begins with a listed name is a different host and is refused, as are other
    // schemes and texts that are no address.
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
    // Replaces the download: it notes the address and delivers a small texture at once. It holds a
    // reference to the local list, so it must not be called after this test.
    UserData::pictureRequest = [&](const std::string& url, std::function<void(UserData::TexturePtr)> done) {
        fetched.push_back(url);
        done(std::make_shared<engine::Texture>("picture", 4, 4));
    };
    for (const char* url : {"https://pictures.example.invalid/p.png", "http://127.0.0.1:1/p.png"}) {
        // Builds a different uid per round, because a cached record would not be requested again.
        // The first round gives "50s" (nothing fetched, 's' from https), the second "51:" (one
        // fetched, ':' after http).
        const std::string uid = std::string("5") + std::to_string(fetched.size()) + url[4];
        engine::JSONNode answer = engine::JSONNode::Object();
        answer["farm_name"] = "Pic";
        answer["ava_fb_url"] = url;
        server.SetAnswer("/get_user.php", answer.ToString());
        auto record = UserData::GetUserData(uid);
        engine::RawImage* image = MakeImage();
        record->SetUserInfo(MakeText(), image);
        Settle();
        // Holds for the refused address as well: a picture that is not fetched must not leave the
        // record waiting.
        EXPECT_FALSE(record->isWaitLoadAvatar());
    }
    EXPECT_EQ(fetched, (std::vector<std::string>{"https://pictures.example.invalid/p.png"}));
}

// Unloading takes the textures away but leaves the records: the same pointer is still usable and
// then has no avatar.
TEST_F(PlayerRecords, UnloadAvatarsDropsEveryTexture) {
    UserData::avatarHostAllowList = {"pictures.example.invalid"};
    UserData::pictureRequest = [](const std::string&, std::function<void(UserData::TexturePtr)> done) {
        done(std::make_shared<engine::Texture>("picture", 4, 4));
    };
    server.SetAnswer("/get_user.php", R"({"farm_name":"P","ava_fb_url":"https://pictures.example.invalid/x"})");
    auto record = UserData::GetUserData(std::string("600"));
    // Here the name widget is the one left out; the image alone is enough to get the picture
    // loaded.
    record->SetUserInfo(nullptr, MakeImage());
    Settle();
    ASSERT_NE(record->defaultAvatar(), nullptr);
    UserData::UnloadAvatars();
    EXPECT_EQ(record->defaultAvatar(), nullptr);
}

// The avatar atlas and the default icon as built-in resources.
class PlayerAvatars : public PlayerRecords {
public:
    // The base fixture comes first, then the resource folder and its files, then the avatar
    // options that name sprites in those files. Two options exist: a start picture and the fox,
    // which unlocks by level.
    void SetUp() override {
        PlayerRecords::SetUp();
        engine::Resources::SetRoot(resources.Path());
        Write("Images/Icons/default_user_icon.png", contenttest::Png(4, 4));
        const std::vector<std::string> sprites = {"avatar_2", "fox"};
        // Describes the sprites cut from the atlas image and is stored next to it; without it the
        // image could not be split into named sprites.
        const auto side = contenttest::AtlasSide("avatar_icons.png", sprites);
        Write("Images/Avatars/" + side.name, side.bytes);
        Write("Images/Avatars/avatar_icons.png", contenttest::Png(16, 8));
        // Clears the options of an earlier test before the new list is read.
        ChoosenUserAvatarData::ResetStaticParams();
        ChoosenUserAvatarData::InitParams(engine::JSONNode::Parse(
            R"({"list":[{"id":"level_start_2","sprite":"avatar_2","unlock_type":"start"},)"
            R"({"id":"fox","sprite":"fox","unlock_type":"reach_level","unlock_param":20}]})"));
        UserData::avatarHostAllowList = {"pictures.example.invalid"};
    }
    void TearDown() override {
        // Lets go of the resource root before the temporary folder, a member, is removed along
        // with the fixture.
        engine::Resources::ResetStaticParams();
        PlayerRecords::TearDown();
    }

    // Puts a file below the resource root, creating missing folders on the way.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const auto file = resources.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary: it is closed at the end of this statement, so the bytes are
        // on disk before the next line runs.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        // Drops unused loaded assets, so a later load reads the new file.
        engine::Resources::UnloadUnusedAssets();
    }
    // Finds a sprite of the atlas by name. The result is null if there is none, so callers check
    // it before use.
    static std::shared_ptr<const engine::Sprite> Sprite(const std::string& name) {
        for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>("Images/Avatars/avatar_icons")) {
            if (sprite->name == name) {
                return sprite;
            }
        }
        return nullptr;
    }

    testsupport::TempFolder resources{"user-avatars"};
};

TEST_F(PlayerAvatars, EveryConstructorGivesTheRecordItsAvatarChoice) {
    // Set before the records below are built, since the own records take their avatar choice from
    // it.
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>(
        engine::JSONNode::Parse(R"({"ava_id":"mine","ava_default_index":3})"));
    engine::RawImage* image = MakeImage();
    image->SetTexture(std::make_shared<engine::Texture>("given", 2, 2));
    // Not the full rectangle, so the comparison further down shows that the record took over the
    // image's own cut.
    image->SetUvRect(engine::Rect{0.25f, 0.f, 0.5f, 1.f});
    // One row per way to construct a record, with the avatar id that way has to yield.
    struct Case {
        const char* what;
        std::shared_ptr<UserData> record;
        const char* avatarId;
    };
    const Case cases[] = {
        {"list entry", std::make_shared<UserData>(engine::JSONNode::Parse(R"({"uid":"7","settings":"{\"ava_id\":\"fox\"}"})")),
         "fox"},
        {"settings text", std::make_shared<UserData>("7", engine::JSONNode(std::string(R"({"ava_id":"owl"})"))), "owl"},
        {"own uid", std::make_shared<UserData>(std::string("100001")), "mine"},
        {"other uid", std::make_shared<UserData>(std::string("7")), ""},
        {"own, named", std::make_shared<UserData>("100001", "Me", image), "mine"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.record->avatarData, nullptr) << c.what;
        EXPECT_EQ(c.record->avatarData->uid, c.record->uid()) << c.what;
        EXPECT_EQ(c.record->avatarData->currentAvatarId, c.avatarId) << c.what;
        // A stranger known by uid alone has no source for a choice yet, so his is the one not
        // initialised. The label is turned into a string because comparing two char pointers would
        // compare addresses.
        EXPECT_EQ(c.record->avatarData->isInited, std::string(c.what) != "other uid") << c.what;
    }
    // Refers to the row "own, named" by its position; inserting a row before it would break this.
    const auto& named = cases[4].record;
    EXPECT_EQ(named->username(), "Me");
    EXPECT_EQ(named->defaultAvatar(), image->texture());
    EXPECT_EQ(named->avatarUV(), image->uvRect());

    auto later = UserData::GetUserData(std::string("8"));
    // A record from the cache can be given its name and picture later, with the same result as the
    // constructor that takes them.
    later->InitParams("Later", image);
    EXPECT_EQ(later->username(), "Later");
    EXPECT_EQ(later->defaultAvatar(), image->texture());
}

TEST_F(PlayerAvatars, ShownAvatarIsTheChosenOptionElseTheStartPicture) {
    // Delivers no texture, which is how a failed download looks to the record.
    UserData::pictureRequest = [](const std::string&, std::function<void(UserData::TexturePtr)> done) { done(nullptr); };
    struct Case {
        const char* answer;
        const char* sprite;
    };
    const Case cases[] = {
        {R"({"farm_name":"A","ava_id":"fox","ava_default_index":2})", "fox"},
        {R"({"farm_name":"B","ava_id":"","ava_default_index":2})", "avatar_2"},
        // The social picture fails to download: the start picture shows.
        {R"({"farm_name":"C","ava_id":"facebook","ava_fb_url":"https://pictures.example.invalid/x.png",)"
         R"("ava_default_index":2})",
         "avatar_2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        server.SetAnswer("/get_user.php", c.answer);
        // A new uid per row ("90", "91", "92"), so each record is really requested and sees its
        // own answer.
        auto record = UserData::GetUserData("9" + std::to_string(n++));
        engine::RawImage* image = MakeImage();
        int received = 0;
        record->SetUserInfo(MakeText(), image, [&] { ++received; });
        Settle();
        const auto sprite = Sprite(c.sprite);
        ASSERT_NE(sprite, nullptr);
        // The callback runs once per row, also where the picture failed and the start picture took
        // its place.
        EXPECT_EQ(received, 1) << c.answer;
        EXPECT_EQ(record->defaultAvatar(), sprite->texture) << c.answer;
        EXPECT_EQ(image->texture(), sprite->texture) << c.answer;
        // Both sprites are cut from one atlas image, so the rectangle is what tells the fox from
        // avatar_2.
        EXPECT_EQ(image->uvRect(), sprite->UvRect()) << c.answer;
        EXPECT_FALSE(record->isWaitLoadAvatar());
    }
}

TEST_F(PlayerAvatars, OwnRecordFollowsTheOwnUserInfo) {
    EXPECT_NO_FATAL_FAILURE(UserData::UpdateMyUserDataAvatar());  // no own user info yet
    // The cached own record exists before any user info does, so its choice is empty at first.
    auto mine = UserData::GetMyUserData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->avatarData->currentAvatarId, "");
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>(engine::JSONNode::Parse(R"({"ava_id":"fox"})"));
    UserData::UpdateMyUserDataAvatar();
    // Read through the pointer taken earlier: the update changes the cached record in place
    // instead of replacing it.
    EXPECT_EQ(mine->avatarData->currentAvatarId, "fox");
    EXPECT_FALSE(mine->avatarData->isFb);
}

// The own record may be built before the start-up reads the player's
// settings: it then shows the avatar those settings name.
TEST_F(PlayerAvatars, TheSettingsReadAtStartReachAnOwnRecordBuiltBefore) {
    auto mine = UserData::GetMyUserData();
    ASSERT_NE(mine, nullptr);
    // Confirms the order the test is about: the record is there and still has no choice when the
    // settings arrive.
    ASSERT_EQ(mine->avatarData->currentAvatarId, "");
    engine::JSONNode answer = engine::JSONNode::Object();
    // The settings travel as JSON text inside the profile, not as a nested object.
    answer["profile"]["settings"] = R"({"ava_id":"fox","main_tutorial":true})";
    MainManager::InitUserInfoFromProfileSettings({answer}, 7);
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->isInited);
    EXPECT_EQ(mine->avatarData->currentAvatarId, "fox");
}

TEST_F(PlayerAvatars, UnsetWidgetsAreNotFilledLater) {
    auto record = UserData::GetUserData(std::string("310"));
    engine::Text* name = MakeText();
    engine::Text* level = MakeText();
    engine::RawImage* image = MakeImage();
    auto* container = harness->scene().CreateObject("level");
    // Hidden beforehand, so a late fill would show by switching it on.
    container->SetActive(false);
    record->SetUserDataToUI(name, image, container, level);
    // Comes before any frame has run, so the request is still open. Unsetting detaches the widgets
    // but does not stop the request: the record gets its name while the widgets stay as they were.
    record->UnsetUserDataFromUI(name, image, container, level);
    Settle();
    EXPECT_EQ(record->username(), "Green Acres");
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(level->text(), "");
    EXPECT_FALSE(container->activeSelf());
    EXPECT_NE(image->texture(), record->defaultAvatar());
}

TEST_F(PlayerAvatars, InviteGoesToTheServerAndMarksTheRecord) {
    auto record = UserData::GetUserData(std::string("320"));
    EXPECT_FALSE(record->isInvited());
    record->SendInvite();
    // Marked at once, before the server has answered, so a window can show the invitation without
    // waiting.
    EXPECT_TRUE(record->isInvited());
    Settle();
    const auto sent = server.RequestsTo("Community/request");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("request_ids"), std::optional<std::string>("320"));
    EXPECT_EQ(sent[0].Param("type"), std::optional<std::string>("neighbor"));
}

// Goes through the states in turn: no co-op data, data without a co-op, a co-op that was left, and
// a current one. Only the last gives a yes, and then just for a uid on its list; an empty uid is
// no member.
TEST_F(PlayerAvatars, CoopMembershipNeedsACurrentCoopHoldingTheUid) {
    EXPECT_FALSE(UserData::IsMyCoopMember("7"));
    CoopHouseBehaviour::data = std::make_shared<CoopHouseBehaviour::Data>();
    EXPECT_FALSE(UserData::IsMyCoopMember("7"));
    coop_test::Join(7, {"5", "7"});
    coop_test::Leave();
    EXPECT_FALSE(UserData::IsMyCoopMember("7"));  // a stale co-op of a player who has none
    coop_test::Join(7, {"5", "7"});
    EXPECT_TRUE(UserData::IsMyCoopMember("7"));
    EXPECT_FALSE(UserData::IsMyCoopMember("8"));
    EXPECT_FALSE(UserData::IsMyCoopMember(""));
}

TEST_F(PlayerAvatars, VirtualNeighbourIsShownFromTheClientAfterItsAvatarWasUnloaded) {
    Write("Images/Icons/avatar_virtual_neighbor.png", contenttest::Png(4, 4));
    MainManager::settings = std::make_shared<MainManager::Settings>();
    // Set before the record is fetched, because this neighbour's level comes from the settings and
    // not from the server.
    MainManager::settings->neighbour.virtual_neighbor_lvl = 5;
    auto vov = UserData::GetUserData(std::string("Vov"));
    ASSERT_NE(vov->defaultAvatar(), nullptr);
    // Without this step the avatar would still be there from the first fetch, and the reload from
    // the resources would go untested.
    UserData::UnloadAvatars();
    ASSERT_EQ(vov->defaultAvatar(), nullptr);

    engine::RawImage* avatar = MakeImage();
    engine::Text* level = MakeText();
    engine::GameObject* container = harness->scene().CreateObject("level");
    container->SetActive(false);
    int shown = 0;
    vov->SetUserDataToUI(MakeText(), avatar, container, level, [&] { ++shown; });
    Settle();
    // No request may be sent for this neighbour; picture, level and callback must all come from
    // the client itself.
    EXPECT_TRUE(server.RequestsTo("/get_user.php").empty());
    EXPECT_FALSE(vov->isOnLoadInfo());
    ASSERT_NE(vov->defaultAvatar(), nullptr);
    EXPECT_EQ(avatar->texture(), vov->defaultAvatar());
    EXPECT_EQ(level->text(), "5");
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(shown, 1);
}

// Three ways of reading a level lead to the registry: a single record, a list and a neighbours'
// update. An entry appears with the first level read, so 701 has none after the list and gets one
// with the update.
TEST_F(PlayerRecords, EveryReadLevelGoesToTheCoopUserRegistry) {
    using CoopUser = CoopHouseBehaviour::User;
    UserData::AddUserData(engine::JSONNode::Parse(R"({"uid":"700","level":4})"));
    ASSERT_NE(CoopUser::FindUser("700"), nullptr);
    EXPECT_EQ(CoopUser::FindUser("700")->userData()->lvl(), 4);
    auto list = UserData::ParserArray(engine::JSONNode::Parse(R"([{"uid":"701"},{"uid":"702","level":3}])"));
    EXPECT_EQ(CoopUser::FindUser("701"), nullptr) << "no level, no entry";
    ASSERT_NE(CoopUser::FindUser("702"), nullptr);
    EXPECT_EQ(CoopUser::FindUser("702")->userData()->lvl(), 3);
    list[0]->UpdateFromNeighborsData(engine::JSONNode::Parse(R"({"rank_points":2,"level":6})"));
    ASSERT_NE(CoopUser::FindUser("701"), nullptr);
    EXPECT_EQ(CoopUser::FindUser("701")->userData()->lvl(), 6);
}

TEST_F(PlayerRecords, AllowedPictureHostsComeFromTheStoredSettingAndAreEmptyWithoutIt) {
    // Leaves no stored hosts in effect, so the first checks see the state without a setting: an
    // empty list refuses every picture.
    ClientReset::ResetAll();
    EXPECT_TRUE(UserData::avatarHostAllowList.empty());
    EXPECT_FALSE(UserData::IsAllowedAvatarUrl("https://pictures.example.invalid/a.png"));
    // Uneven on purpose: spaces are trimmed, letters lowered and the blank entry dropped, leaving
    // two hosts.
    engine::StoredSettings::SetString(UserData::KEY_AVATAR_HOSTS, " Pictures.Example.invalid, ,cdn.example.invalid");
    // Read again at the cold start's reset.
    UserData::ResetStaticParams();
    EXPECT_EQ(UserData::avatarHostAllowList,
              (std::vector<std::string>{"pictures.example.invalid", "cdn.example.invalid"}));
    EXPECT_TRUE(UserData::IsAllowedAvatarUrl("https://pictures.example.invalid/a.png"));
    EXPECT_FALSE(UserData::IsAllowedAvatarUrl("http://pictures.example.invalid/a.png"));
    // Removes the stored value so it cannot reach later tests, and shows that the list empties on
    // the next reset.
    engine::StoredSettings::DeleteKey(UserData::KEY_AVATAR_HOSTS);
    UserData::ResetStaticParams();
    EXPECT_TRUE(UserData::avatarHostAllowList.empty());
}

// The item icon registry downloads each icon once from the asset host's
// "assets/" folder, however many images ask before it arrives.
TEST_F(PlayerAvatars, ItemIconIsDownloadedOnceForEveryWaitingImage) {
    const std::vector<std::uint8_t> png = contenttest::Png(8, 8);
    const std::string bytes(png.begin(), png.end());
    ASSERT_FALSE(bytes.empty());
    MainManager::BaseItem& wheat = MainManager::BaseItem::GetBaseItem("material_wheat");
    // The file is named by the item's server id, which need not equal the id used to look the item
    // up.
    const std::string route = "/assets/" + wheat.server_name_id + ".png";
    server.SetAnswer(route, bytes);

    engine::RawImage* a = MakeImage();
    engine::RawImage* b = MakeImage();
    int first = 0;
    int second = 0;
    wheat.SetBaseItem(a, [&] { ++first; });
    wheat.SetBaseItem(b, [&] { ++second; });
    // Asking again for the same image adds no second entry: three calls leave two images waiting.
    wheat.SetBaseItem(a);
    EXPECT_EQ(wheat.waitingList.size(), 2u);
    EXPECT_TRUE(wheat.isLoading);
    ASSERT_NE(a->texture(), nullptr);  // the placeholder meanwhile
    // Kept for later, since the image's texture changes once the download is done.
    const auto placeholder = a->texture();
    Settle();
    EXPECT_EQ(server.RequestsTo(route).size(), 1u);
    ASSERT_NE(wheat.icon, nullptr);
    EXPECT_NE(wheat.icon, placeholder);
    EXPECT_EQ(a->texture(), wheat.icon);
    EXPECT_EQ(b->texture(), wheat.icon);
    EXPECT_EQ(first, 1);
    // The second image did get its icon, but its callback has not run; a caller that joins a
    // running download cannot count on being called back.
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(wheat.waitingList.empty());
    EXPECT_FALSE(wheat.isLoading);

    // Known now: at once, no further download.
    int third = 0;
    engine::RawImage* c = MakeImage();
    wheat.SetBaseItem(c, [&] { ++third; });
    EXPECT_EQ(c->texture(), wheat.icon);
    // With the icon loaded the callback runs inside the call, without a frame in between.
    EXPECT_EQ(third, 1);

    // An image taken off the waiting list keeps the placeholder; a missing
    // icon leaves none loaded, so a later image asks again.
    MainManager::BaseItem& corn = MainManager::BaseItem::GetBaseItem("material_corn");
    engine::RawImage* d = MakeImage();
    corn.SetBaseItem(d);
    // Takes the image off the list without stopping the download, so the server still sees one
    // request for this icon. No file was set up for it, and the failed download must clear the
    // loading mark.
    corn.UnsetBaseItem(d);
    EXPECT_TRUE(corn.waitingList.empty());
    Settle();
    EXPECT_EQ(d->texture(), placeholder);
    EXPECT_EQ(corn.icon, nullptr);
    EXPECT_FALSE(corn.isLoading);
    EXPECT_EQ(server.RequestsTo("/assets/" + corn.server_name_id + ".png").size(), 1u);
}

}  // namespace
