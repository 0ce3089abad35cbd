// The avatar options: start pictures by number, the social picture with its
// one download per URL, and the locked options of the avatar list with their
// conditions, guidance and descriptions.

#include "src/features/social/FacebookAvatarData.h"
#include "src/features/social/LockedAvatarData.h"
#include "src/features/social/StartAvatarData.h"
#include "src/core/NotInClient.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "tests/features/social/AvatarFixture.h"

namespace {

using avatartest::AvatarFixture;
using Locked = LockedAvatarData::LockType;

class AvatarOptions : public AvatarFixture {};

TEST_F(AvatarOptions, StartOptionShowsItsNumberedPictureOrTheDefaultIcon) {
    // A null sprite stands for the fallback, in which case the uv has to be the default rectangle
    // too.
    struct Case {
        int index;
        const char* id;
        const char* sprite;  // null: the default user icon with the whole texture
    };
    // The atlas has avatar_1 to avatar_3, so index 2 finds a sprite while 0 and -1 do not. Such an
    // option is still initialised and usable, and its id is built from the number as it stands,
    // minus sign included.
    const Case cases[] = {{2, "level_start_2", "avatar_2"}, {0, "level_start_0", nullptr}, {-1, "level_start_-1", nullptr}};
    for (const Case& c : cases) {
        auto option = std::make_shared<StartAvatarData>();
        option->UpdateParams(c.index);
        EXPECT_EQ(option->id, c.id);
        EXPECT_TRUE(option->isInited);
        EXPECT_TRUE(option->CanUse());
        engine::RawImage* image = MakeImage();
        int called = 0;
        option->LoadAvatarToUI(image, [&] { ++called; });
        harness->Step();
        // Exactly once, also when the picture falls back to the default icon: a caller that waits
        // for the callback must not be left waiting.
        EXPECT_EQ(called, 1) << c.index;
        if (c.sprite) {
            const auto sprite = AtlasSprite(c.sprite);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(image->texture(), sprite->texture);
            EXPECT_EQ(image->uvRect(), sprite->UvRect());
            EXPECT_EQ(option->uv, sprite->UvRect());
        } else {
            EXPECT_EQ(image->texture(), DefaultUserIcon()) << c.index;
            EXPECT_EQ(option->uv, BaseAvatarData::defaultUV);
        }
    }
}

TEST_F(AvatarOptions, ListEntriesChooseTheirConditionByExactText) {
    // Shows how one JSON value, unlock_param, ends up as a number, as a text or nowhere, depending
    // on unlock_type.
    struct Case {
        const char* entry;
        Locked type;
        int paramInt;
        const char* paramString;
        bool fromStart;
    };
    // Level and chef conditions read a number, and the chef's "3" given as text also becomes 3; a
    // level without a parameter gives 0. Event, island and card conditions keep the text and leave
    // the number at 0. A start option drops its 5. The comparison is exact, so "Reach_Level" is
    // Unknown and its 3 is dropped as well.
    const Case cases[] = {
        {R"({"id":"a","unlock_type":"start","unlock_param":5})", Locked::Start, 0, "", true},
        {R"({"id":"a","unlock_type":"reach_level","unlock_param":12})", Locked::Level, 12, "", false},
        {R"({"id":"a","unlock_type":"reach_level"})", Locked::Level, 0, "", false},
        {R"({"id":"a","unlock_type":"complete_chef","unlock_param":"3"})", Locked::CompleteChef, 3, "", false},
        {R"({"id":"a","unlock_type":"win_event","unlock_param":"archi"})", Locked::WinEvent, 0, "archi", false},
        {R"({"id":"a","unlock_type":"complete_adventure","unlock_param":"adv_1"})", Locked::CompleteAdventure, 0,
         "adv_1", false},
        {R"({"id":"a","unlock_type":"unlock_treasure_island","unlock_param":"isl"})", Locked::UnlockTreasureIsland, 0,
         "isl", false},
        {R"({"id":"a","unlock_type":"collect_animal_card","unlock_param":"fox"})", Locked::CollectAnimalCard, 0, "fox",
         false},
        {R"({"id":"a","unlock_type":"buy_captains_club_decoration","unlock_param":"flag"})",
         Locked::BuyCaptainsClubDecoration, 0, "flag", false},
        {R"({"id":"a","unlock_type":"Reach_Level","unlock_param":3})", Locked::Unknown, 0, "", false},
        {R"({"id":"a"})", Locked::Unknown, 0, "", false},
    };
    for (const Case& c : cases) {
        LockedAvatarData option(engine::JSONNode::Parse(c.entry));
        EXPECT_EQ(option.lockType, c.type) << c.entry;
        EXPECT_EQ(option.lockTypeParamInt, c.paramInt) << c.entry;
        EXPECT_EQ(option.lockTypeParamString, c.paramString) << c.entry;
        EXPECT_EQ(option.isAvailableFromStart, c.fromStart) << c.entry;
        EXPECT_EQ(option.uv, BaseAvatarData::defaultUV);
    }
    // The number 12 is also kept as the text "12", ready to be filled into the description's
    // pattern.
    LockedAvatarData full(engine::JSONNode::Parse(
        R"({"id":"fox","sprite":"fox","unlock_text":"AV_LEVEL","sort_order":4,"unlock_type":"reach_level","unlock_param":12})"));
    EXPECT_EQ(full.id, "fox");
    EXPECT_EQ(full.spriteName, "fox");
    EXPECT_EQ(full.descriptionText, "AV_LEVEL");
    EXPECT_EQ(full.sortOrder, 4);
    EXPECT_EQ(full.descriptionTextParams, (std::vector<std::string>{"12"}));
}

TEST_F(AvatarOptions, ConditionsFollowTheOwnPlayerAndFeaturesNotInTheClientAnswerNo) {
    // The pattern "got {0}" makes visible what each condition fills in: a level, a contest's
    // title, an animal's name or nothing.
    LocalizationManager::UpdateData(engine::JSONNode::Parse(R"({"AV":"got {0}","POSTMAN_WINDOW_TITLE":"Postman",)"
                                                            R"("wildanimal_fox":"Fox","AV_PLAIN":"plain"})"),
                                    true);
    MainManager::SetIsOnMainScene(true);
    // The parameter is handed over as text here, for the level too, so "12" has to be read as a
    // number.
    auto make = [](const std::string& type, const std::string& param) {
        engine::JSONNode entry = engine::JSONNode::Object();
        entry["id"] = "x";
        entry["unlock_type"] = type;
        entry["unlock_text"] = "AV";
        entry["unlock_param"] = param;
        return std::make_shared<LockedAvatarData>(entry);
    };

    // Level: usable from the level on, never guided, the level in the text.
    ProfileManager::SetLevel(11);
    auto level = make("reach_level", "12");
    EXPECT_FALSE(level->CanUse());
    ProfileManager::SetLevel(12);
    EXPECT_TRUE(level->CanUse());
    EXPECT_FALSE(level->CanShow());
    EXPECT_EQ(level->GetDescription(), "got 12");

    // Events: the own user info's flags; an unknown event key never counts.
    auto postman = make("win_event", "archi");
    auto unknownEvent = make("win_event", "someone");
    EXPECT_FALSE(postman->CanUse());
    // No postman stands with a running contest here.
    EXPECT_FALSE(PostmanBehaviour::IsActiveCompetition());
    // There is nothing to guide the player to without a running contest, and the description falls
    // back to the general window title.
    EXPECT_FALSE(postman->CanShow());
    EXPECT_EQ(postman->GetDescription(), "got Postman");
    // The key "archi" is answered by this one flag. Winning makes the option usable but does not
    // bring guidance, as still no contest runs.
    MainManager::myUserInfo->is_win_event_archi = true;
    EXPECT_TRUE(postman->CanUse());
    EXPECT_FALSE(postman->CanShow());
    // Both event flags are set by now, so the unknown key stays locked because it matches neither
    // of them, not because nothing was won.
    MainManager::myUserInfo->is_win_event_marius = true;
    EXPECT_FALSE(unknownEvent->CanUse());
    EXPECT_FALSE(unknownEvent->CanShow());
    EXPECT_EQ(unknownEvent->GetDescription(), "got ");

    // An animal card: nothing collected yet; features not in the client answer no.
    auto card = make("collect_animal_card", "fox");
    EXPECT_FALSE(card->CanUse());
    EXPECT_TRUE(card->CanShow());  // not in the collection, sanctuary ship still locked
    EXPECT_EQ(card->GetDescription(), "got Fox");
    // The sanctuary's collection answers: its cards gathered, the fox can be taken.
    SanctuaryManager::Collection& fox = SanctuaryManager::collectionDict["fox"];
    // Either condition is enough: 3 of 3 cards gathered, or the animal already collected. With 2
    // of 3 the option is locked, and isCollected opens it again with the count still at 2.
    fox.cardsToBuy = 3;
    fox.cardsCollected = 3;
    EXPECT_TRUE(card->CanUse());
    fox.cardsCollected = 2;
    EXPECT_FALSE(card->CanUse());
    fox.isCollected = true;
    EXPECT_TRUE(card->CanUse());
    // Put back because the guidance checks at the end need a fox that is not yet collected.
    fox.isCollected = false;

    auto club = make("buy_captains_club_decoration", "flag");
    EXPECT_FALSE(club->CanUse());
    EXPECT_FALSE(club->CanShow());
    // Three conditions with a parameter that names nothing known, all of which must answer no.
    for (const char* type : {"complete_adventure", "unlock_treasure_island", "complete_chef"}) {
        EXPECT_FALSE(make(type, "x")->CanUse()) << type;
    }

    auto unknown = make("nothing", "");
    EXPECT_FALSE(unknown->CanUse());
    EXPECT_FALSE(unknown->CanShow());
    EXPECT_FALSE(unknown->StartShow());

    // Off the farm scene, or visiting, nothing is guided.
    MainManager::SetIsOnMainScene(false);
    EXPECT_FALSE(card->CanShow());
    MainManager::SetIsOnMainScene(true);
    // This flag is static and outlasts the test, so it is set back at the end. The checks in
    // between are EXPECTs, which do not return on failure, so the reset is still reached.
    MainManager::isInitialInitialized = true;
    auto* root = harness->scene().CreateObject("Main")->AddComponent<MainManager>();
    root->visiting = MainManager::Visiting::Friend;
    EXPECT_FALSE(card->CanShow());
    // Going back to no visit brings the guidance back, which shows that the visit alone had
    // switched it off.
    root->visiting = MainManager::Visiting::None;
    EXPECT_TRUE(card->CanShow());
    MainManager::isInitialInitialized = false;
}

TEST_F(AvatarOptions, GuidanceNamesWhereToPointAndWaitsForTheTutorial) {
    MainManager::SetIsOnMainScene(true);
    // The expected text is the name of the place to point at, and it also decides what StartShow()
    // must answer.
    struct Case {
        const char* type;
        const char* param;
        const char* expected;  // empty: no guidance
    };
    // The camera is on the farm (the camera is not in the client).
    const Case cases[] = {
        {"complete_chef", "1", "outmap_chef"},
        {"win_event", "archi", "outmap_postman"},
        {"win_event", "marius_compete", "outmap_balloon_seller"},
        {"win_event", "other", ""},
        {"complete_adventure", "adv_1", "adv_1"},
        {"collect_animal_card", "fox", "outmap_sanctuary_ship"},
        {"buy_captains_club_decoration", "flag", "outmap_captains_club"},
        {"reach_level", "3", ""},
        {"start", "", ""},
    };
    for (const Case& c : cases) {
        // The entry has neither an id nor texts: the place depends on the type and its parameter
        // alone.
        engine::JSONNode entry = engine::JSONNode::Object();
        entry["unlock_type"] = c.type;
        entry["unlock_param"] = c.param;
        LockedAvatarData option(entry);
        EXPECT_EQ(option.GuidanceNameId(), c.expected) << c.type << " " << c.param;
        // The guidance is asked for exactly the options that name a place.
        EXPECT_EQ(option.StartShow(), std::string(c.expected) != "") << c.type;
    }
}

// The user id given to the option decides whose picture it is. An option with the own id follows
// ava_fb_url in the own user info, while the tests use "2002" for another player, whose address
// comes from UpdateParams alone.
class SocialOption : public AvatarFixture {
protected:
    std::shared_ptr<FacebookAvatarData> Own() { return std::make_shared<FacebookAvatarData>(nettest::kUid); }
};

TEST_F(SocialOption, WithoutUrlShowsTheDefaultSocialPictureAndStartsNoDownload) {
    ServePictures();
    auto option = Own();
    engine::RawImage* image = MakeImage();
    int called = 0;
    option->LoadAvatarToUI(image, [&] { ++called; });
    harness->Step();
    EXPECT_EQ(called, 1);
    // The hook itself was never asked, which is stronger than no download arriving at the server.
    EXPECT_TRUE(requestedPictures.empty());
    EXPECT_FALSE(option->CanUse());
    // Without an address there is nothing to fetch, so the option is not usable and does not ask
    // for a load either. The widget still gets a picture and its callback.
    EXPECT_FALSE(option->NeedLoadAvatar());
    const auto sprite = AtlasSprite("default_fb_icon");
    EXPECT_EQ(image->texture(), sprite->texture);
    EXPECT_EQ(image->uvRect(), sprite->UvRect());
    EXPECT_EQ(option->id, "facebook");
}

TEST_F(SocialOption, TwoLoadsOfOneUrlShareOneDownload) {
    ServePictures();
    MainManager::myUserInfo->ava_fb_url = "https://pictures.example.invalid/pictures/p1.png";
    auto option = Own();
    option->UpdateParams(MainManager::myUserInfo->ava_fb_url);
    EXPECT_TRUE(option->NeedLoadAvatar());
    engine::RawImage* first = MakeImage();
    engine::RawImage* second = MakeImage();
    int firstCalls = 0;
    int secondCalls = 0;
    // Both loads are started before a single step is made, so the second one meets a download
    // still under way and has to join it.
    option->LoadAvatarToUI(first, [&] { ++firstCalls; });
    option->LoadAvatarToUI(second, [&] { ++secondCalls; });
    // The default picture stands in while the download runs.
    EXPECT_EQ(first->texture(), AtlasSprite("default_fb_icon")->texture);
    ASSERT_TRUE(StepUntil([&] { return firstCalls > 0; }));
    // The wait ends with the first callback. These steps leave time for the second one and for a
    // download too many.
    harness->Step(2);
    EXPECT_EQ(PictureDownloads(), 1u);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    ASSERT_NE(option->fbAvatar, nullptr);
    EXPECT_EQ(option->fbAvatar->width, 16);
    EXPECT_TRUE(option->CanUse());
    // The downloaded picture is a texture of its own and not a cut from the atlas, so the widgets
    // must lose the uv of the default social icon as well.
    for (engine::RawImage* image : {first, second}) {
        EXPECT_EQ(image->texture(), option->fbAvatar);
        EXPECT_EQ(image->uvRect(), BaseAvatarData::defaultUV);
    }

    // Held now: a further load needs no download.
    int third = 0;
    option->LoadAvatarToUI(MakeImage(), [&] { ++third; });
    harness->Step();
    EXPECT_EQ(third, 1);
    EXPECT_EQ(PictureDownloads(), 1u);
}

TEST_F(SocialOption, ChangedOwnUrlForgetsThePictureAndDownloadsTheNewOne) {
    std::vector<std::string> fetched;
    // Answers at once with a texture named after its address, so the name tells which download the
    // option holds. The lambda refers to the local list and must not be called after the test.
    MainManager::UserData::pictureRequest = [&](const std::string& url, auto done) {
        fetched.push_back(url);
        done(std::make_shared<engine::Texture>(url, 2, 2));
    };
    MainManager::myUserInfo->ava_fb_url = "https://pictures.example.invalid/a.png";
    auto own = Own();
    // An empty callback is allowed, as is the null image passed further down: the picture can be
    // loaded without a widget to show it.
    own->LoadAvatar({});
    harness->Step();
    ASSERT_NE(own->fbAvatar, nullptr);
    EXPECT_EQ(own->fbAvatar->name, "https://pictures.example.invalid/a.png");

    // Only the user info changes and UpdateParams is not called: the own option has to notice the
    // new address by itself when it is invalidated.
    MainManager::myUserInfo->ava_fb_url = "https://pictures.example.invalid/b.png";
    own->InvalidateAvatarUI(nullptr, {});
    harness->Step();
    EXPECT_EQ(fetched, (std::vector<std::string>{"https://pictures.example.invalid/a.png",
                                                 "https://pictures.example.invalid/b.png"}));
    EXPECT_EQ(own->fbAvatar->name, "https://pictures.example.invalid/b.png");
    EXPECT_EQ(own->loadedUrl, std::optional<std::string>("https://pictures.example.invalid/b.png"));

    // Another player's option keeps his own URL whatever the own user info says.
    auto other = std::make_shared<FacebookAvatarData>("2002");
    // The own user info still holds the address of b.png here, so fetching theirs.png proves that
    // it was not consulted.
    other->UpdateParams("https://pictures.example.invalid/theirs.png");
    other->LoadAvatar({});
    harness->Step();
    EXPECT_EQ(fetched.back(), "https://pictures.example.invalid/theirs.png");
}

TEST_F(SocialOption, RefusedAddressesAreNeverFetchedAndCallbacksStillRun) {
    std::vector<std::string> fetched;
    // Fails each download that is asked for, so an address missing from the list was refused
    // before the request.
    MainManager::UserData::pictureRequest = [&](const std::string& url, auto done) {
        fetched.push_back(url);
        done(nullptr);
    };
    // The first address fails by its scheme and the second by its host. The third is allowed but
    // gets a null texture, so refusal and failed download are held to the same outcome.
    for (const char* url : {"http://pictures.example.invalid/a.png", "https://elsewhere.invalid/a.png",
                            "https://pictures.example.invalid/failing.png"}) {
        auto option = std::make_shared<FacebookAvatarData>("2002");
        option->UpdateParams(url);
        engine::RawImage* image = MakeImage();
        int called = 0;
        option->LoadAvatarToUI(image, [&] { ++called; });
        harness->Step();
        EXPECT_EQ(called, 1) << url;
        EXPECT_EQ(option->fbAvatar, nullptr) << url;
        EXPECT_EQ(image->texture(), AtlasSprite("default_fb_icon")->texture) << url;
        // Were the loading address kept after a failure, the option would go on looking as if a
        // download were still running.
        EXPECT_FALSE(option->loadingUrl.has_value()) << url;
    }
    EXPECT_EQ(fetched, (std::vector<std::string>{"https://pictures.example.invalid/failing.png"}));
}

TEST_F(SocialOption, UnloadTakesOutTheLastOccurrenceOfACallbackAndTheWidget) {
    // Keeps the completion function instead of calling it, so the download stays open until the
    // test lets it finish.
    std::function<void(MainManager::UserData::TexturePtr)> pending;
    MainManager::UserData::pictureRequest = [&](const std::string&, auto done) { pending = std::move(done); };
    auto option = std::make_shared<FacebookAvatarData>("2002");
    option->UpdateParams("https://pictures.example.invalid/a.png");
    int calls = 0;
    BaseAvatarData::Callback callback = [&] { ++calls; };
    engine::RawImage* image = MakeImage();
    // The same widget is listed once although it is loaded twice, while the callback is held
    // twice. Unloading takes the widget out and one of the two callbacks, so one remains.
    option->LoadAvatarToUI(image, callback);
    option->LoadAvatarToUI(image, callback);
    EXPECT_EQ(option->waitingAvatarImageList.size(), 1u);
    option->UnloadAvatarFromUI(image, callback);
    EXPECT_EQ(option->mainCallback.size(), 1u);
    EXPECT_TRUE(option->waitingAvatarImageList.empty());
    ASSERT_TRUE(pending);
    // The picture arrives after the unloading: the remaining callback runs once, and the widget no
    // longer receives the texture.
    pending(std::make_shared<engine::Texture>("pic", 2, 2));
    harness->Step();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(image->texture(), option->fbAvatar);
}

}  // namespace
