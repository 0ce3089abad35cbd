// A player's avatar holder: the order in which his picture is resolved, the
// own player's change of avatar, the avatar list table and the choice list.

#include "engine/net/HttpClient.h"
#include "tests/features/social/AvatarFixture.h"

namespace {

using avatartest::AvatarFixture;

// Builds avatar holders from hand-filled user info and checks which picture each one ends on. A
// holder keeps its own state (the current avatar, texture and UV rectangle), while the option
// table and the unlock level are static and shared by every holder, so a test that needs options
// calls InitParams first. LoadAvatar and AvatarChanged are followed by harness steps before the
// outcome is read. The later tests cover the table itself: reading it, merging a second read into
// it, and sorting it for the choice list.
class AvatarHolder : public AvatarFixture {
protected:
    // The user info is a local that dies on return, so a holder can rely on its address only
    // during InitParamsFromUserInfo.
    std::shared_ptr<ChoosenUserAvatarData> Holder(const std::string& uid, const std::string& avaId,
                                                  const std::string& url, int startIndex) {
        auto holder = std::make_shared<ChoosenUserAvatarData>(uid);
        MainManager::UserInfo info;
        info.ava_id = avaId;
        info.ava_fb_url = url;
        info.ava_default_index = startIndex;
        holder->InitParamsFromUserInfo(&info);
        return holder;
    }
};

TEST_F(AvatarHolder, PictureIsResolvedFromChoiceThenStartPictureThenDefaultIcon) {
    ChoosenUserAvatarData::InitParams(AvatarList());
    // Answers each picture request made through this hook with null at once, so the "facebook"
    // row, which does have a URL, has to fall back to the start picture's option.
    MainManager::UserData::pictureRequest = [](const std::string&, auto done) { done(nullptr); };
    struct Case {
        const char* avaId;
        const char* url;
        int startIndex;
        const char* sprite;  // null: the default user icon
    };
    const Case cases[] = {
        {"", "", 2, "avatar_2"},         // social choice without URL: the start picture's option
        {"", "", 3, nullptr},            // no option for that start picture
        {"owl", "", 3, "owl"},           // a chosen locked option, shown whatever its condition
        {"retired", "", 2, "avatar_2"},  // an id the table does not hold
        {"ghost", "", 2, "avatar_2"},    // an option whose sprite is missing
        {"facebook", "https://pictures.example.invalid/failing.png", 2, "avatar_2"},
    };
    for (const Case& c : cases) {
        auto holder = Holder("2002", c.avaId, c.url, c.startIndex);
        // The flag follows the stored id, not the picture that ends up shown: an empty id counts
        // as the social choice just like "facebook", while "retired" gives false although it is
        // drawn with avatar_2 too.
        EXPECT_EQ(holder->isFb, std::string(c.avaId).empty() || std::string(c.avaId) == "facebook");
        engine::RawImage* image = MakeImage();
        int called = 0;
        holder->LoadAvatar(image, [&] { ++called; });
        harness->Step();
        // The callback has to run exactly once in every row, also when the load ends on a
        // fallback; a caller waiting for it would otherwise hang or continue twice.
        EXPECT_EQ(called, 1) << c.avaId;
        ASSERT_NE(holder->currentAvatarTexture, nullptr) << c.avaId;
        if (c.sprite) {
            // Sprites cut from one atlas can share a texture, so the UV rectangle is compared as
            // well; the texture alone might not tell avatar_2 from owl.
            const auto sprite = AtlasSprite(c.sprite);
            EXPECT_EQ(holder->currentAvatarTexture, sprite->texture) << c.avaId;
            EXPECT_EQ(holder->currentUV, sprite->UvRect()) << c.avaId;
            // The start picture's option comes from the same table as the choosable ones, so a
            // fallback to avatar_2 reports the Locked type just as the chosen owl does.
            EXPECT_EQ(holder->currentAvatar->GetAvatarType(), BaseAvatarData::AvatarType::Locked) << c.avaId;
        } else {
            EXPECT_EQ(holder->currentAvatarTexture, DefaultUserIcon()) << c.avaId;
            EXPECT_EQ(holder->currentUV, ChoosenUserAvatarData::defaultUV);
            // Even on the default icon the current avatar is not null: it is the holder's start
            // avatar, here without an option of its own.
            EXPECT_EQ(holder->currentAvatar, holder->startAvatar);
        }
        EXPECT_EQ(image->texture(), holder->currentAvatarTexture) << c.avaId;
        EXPECT_EQ(image->uvRect(), holder->currentUV) << c.avaId;
        // A finished load leaves no widget queued, whichever way the picture was resolved.
        EXPECT_TRUE(holder->waitingAvatarImageList.empty());
    }
}

TEST_F(AvatarHolder, DownloadedSocialPictureIsTheAvatar) {
    ServePictures();
    auto holder = Holder("2002", "facebook", "https://pictures.example.invalid/pictures/p1.png", 2);
    engine::RawImage* image = MakeImage();
    int called = 0;
    holder->LoadAvatar(image, [&] { ++called; });
    // Asked again before any step, so the first load may still be under way. Both callbacks must
    // run, yet the server may see one download only: the second request shares the first one's
    // picture.
    holder->LoadAvatar(image, [&] { ++called; });
    ASSERT_TRUE(StepUntil([&] { return called == 2; }));
    EXPECT_EQ(PictureDownloads(), 1u);
    ASSERT_NE(holder->currentAvatarTexture, nullptr);
    EXPECT_EQ(holder->currentAvatarTexture, holder->facebookAvatar->fbAvatar);
    EXPECT_EQ(holder->currentAvatar, holder->facebookAvatar);
    EXPECT_EQ(image->texture(), holder->currentAvatarTexture);
    // A downloaded picture is a texture of its own and not a cut from the atlas, so it is drawn
    // with the default UV rectangle.
    EXPECT_EQ(image->uvRect(), ChoosenUserAvatarData::defaultUV);
}

TEST_F(AvatarHolder, OwnChangeIsStoredSentResolvedAndTold) {
    ChoosenUserAvatarData::InitParams(AvatarList());
    MainManager::myUserInfo->isInited = true;
    // This holder carries the player's own id, unlike the "2002" of the other tests; the change is
    // therefore expected in myUserInfo and in a request to the server.
    auto holder = Holder(nettest::kUid, "", "", 2);
    int told = 0;
    ChoosenUserAvatarData::Callback listener = [&] { ++told; };
    holder->AddAvatarChangedListener(listener);
    // Adding the same callback a second time must not double the notice: told goes to 1 after
    // "fox" and to 2 after "facebook", not to 2 and 4.
    holder->AddAvatarChangedListener(listener);
    auto mine = MainManager::UserData::GetMyUserData();
    ASSERT_NE(mine, nullptr);

    holder->AvatarChanged("fox");
    harness->Step();
    EXPECT_EQ(MainManager::myUserInfo->ava_id, "fox");
    EXPECT_FALSE(holder->isFb);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(holder->currentAvatarTexture, AtlasSprite("fox")->texture);
    // Filters the recorded requests afresh on each call, so it can be polled while the save is
    // still on its way; requests without the save_settings parameter are ignored.
    auto saves = [&] {
        std::vector<testserver::RecordedRequest> out;
        for (const auto& request : server.Requests()) {
            if (request.Param("save_settings")) {
                out.push_back(request);
            }
        }
        return out;
    };
    ASSERT_TRUE(StepUntil([&] { return saves().size() == 1; }));
    const auto sent = saves();
    EXPECT_EQ(sent[0].Param("save_settings"), std::optional<std::string>("1"));
    // The settings travel as JSON text inside one parameter. value_or avoids reading an empty
    // optional if the parameter is absent.
    EXPECT_EQ(engine::JSONNode::Parse(sent[0].Param("settings").value_or(""))["ava_id"].Value(), "fox");

    // Later widgets get the new picture; listeners stay for the next change.
    engine::RawImage* later = MakeImage();
    // An empty callback is allowed: the widget is filled all the same.
    holder->LoadAvatar(later, {});
    harness->Step();
    EXPECT_EQ(later->texture(), AtlasSprite("fox")->texture);
    holder->AvatarChanged("facebook");
    harness->Step();
    EXPECT_TRUE(holder->isFb);
    EXPECT_EQ(told, 2);
}

TEST_F(AvatarHolder, AvatarListKeepsTheFirstEntryOfAnIdAndSurvivesRestarts) {
    EXPECT_EQ(ChoosenUserAvatarData::unlockLevel, 10);
    ChoosenUserAvatarData::InitParams(engine::JSONNode::Parse(R"({"list":[]})"));
    // A table that names no unlock level leaves the present one alone, here 10; AvatarList() then
    // brings 12.
    EXPECT_EQ(ChoosenUserAvatarData::unlockLevel, 10);

    ChoosenUserAvatarData::InitParams(AvatarList());
    EXPECT_EQ(ChoosenUserAvatarData::unlockLevel, 12);
    std::vector<std::string> ids;
    for (const auto& option : ChoosenUserAvatarData::allInnerAvatarList) {
        ids.push_back(option->id);
    }
    // The list keeps the table's order, which the map, used for lookup by id, does not promise.
    EXPECT_EQ(ids, (std::vector<std::string>{"level_start_2", "fox", "owl", "bear", "ghost"}));
    EXPECT_EQ(ChoosenUserAvatarData::allInnerAvatars.at("fox")->spriteName, "fox");

    // A second read adds only new ids; the cold start's reset keeps the table.
    ChoosenUserAvatarData::InitParams(
        engine::JSONNode::Parse(R"({"list":[{"id":"owl","sprite":"bear"},{"id":"new","unlock_type":"start"}]})"));
    ChoosenUserAvatarData::ResetParams();
    // Five options plus "new" make six. The second "owl" is dropped whole, so its sprite "bear"
    // does not replace the first one's.
    EXPECT_EQ(ChoosenUserAvatarData::allInnerAvatarList.size(), 6u);
    EXPECT_EQ(ChoosenUserAvatarData::allInnerAvatars.at("owl")->spriteName, "owl");
}

TEST_F(AvatarHolder, AvatarListIsReadFromItsTextAsset) {
    // Text that is not JSON must leave the list empty and the level at 10, and must not block the
    // later load of the same asset.
    WriteResource("TextAssets/avatar_list.txt", contenttest::Bytes("not json at all"));
    ChoosenUserAvatarData::LoadAvatarConfig();
    harness->Step();
    EXPECT_TRUE(ChoosenUserAvatarData::allInnerAvatarList.empty());
    EXPECT_EQ(ChoosenUserAvatarData::unlockLevel, 10);

    WriteResource("TextAssets/avatar_list.txt", contenttest::Bytes(AvatarList().ToString()));
    ChoosenUserAvatarData::LoadAvatarConfig();
    harness->Step();
    EXPECT_EQ(ChoosenUserAvatarData::allInnerAvatarList.size(), 5u);
    EXPECT_EQ(ChoosenUserAvatarData::unlockLevel, 12);
}

TEST_F(AvatarHolder, ChoiceListPutsUsableOptionsFirstThenByConditionNumberOrderAndId) {
    ChoosenUserAvatarData::InitParams(AvatarList());
    ProfileManager::SetLevel(5);
    auto holder = Holder("2002", "", "", 2);
    // Calls GetList anew each time, so every row sees the order for the level and chef state just
    // set.
    auto ids = [&] {
        std::vector<std::string> out;
        for (const auto& option : holder->GetList()) {
            out.push_back(option->id);
        }
        return out;
    };
    struct Case {
        int level;
        bool chefDone;
        std::vector<std::string> order;
    };
    // Completing the chef order moves "bear" from last place to third, ahead of "owl" and "fox",
    // which keep their order between them. Going from level 5 to 12 moves nothing.
    const Case cases[] = {
        {5, false, {"ghost", "level_start_2", "owl", "fox", "bear"}},
        {12, false, {"ghost", "level_start_2", "owl", "fox", "bear"}},
        {5, true, {"ghost", "level_start_2", "bear", "owl", "fox"}},
    };
    for (const Case& c : cases) {
        ProfileManager::SetLevel(c.level);
        MainManager::myUserInfo->is_complete_chef_order = c.chefDone;
        EXPECT_EQ(ids(), c.order) << c.level << " " << c.chefDone;
    }
    MainManager::settings->facebook_active = true;
    // With facebook_active alone the social option stays out. Once facebook_avatar_active is set
    // as well it comes first, and the five table options become six entries.
    EXPECT_EQ(ids().front(), "ghost");
    MainManager::settings->facebook_avatar_active = true;
    EXPECT_EQ(ids().front(), "facebook");
    EXPECT_EQ(ids().size(), 6u);
    // Asking for the list resolves a holder that has no picture yet.
    harness->Step();
    EXPECT_NE(holder->currentAvatar, nullptr);
}

}  // namespace
