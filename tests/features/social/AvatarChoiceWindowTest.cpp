// The avatar choice window against the stand-in's default world: opened by
// the HUD's avatar button, its grid of start pictures and earned ones, the
// selected picture's panel, "use" that sends the choice once and the HUD
// icon that follows it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/ScriptedSocialNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/NotInClient.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChooseAvatarElementUIBehaviour.h"
#include "src/features/social/ChooseAvatarUIBehaviour.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/features/social/FacebookAvatarData.h"
#include "src/features/social/LockedAvatarData.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/social/SocialTestHelpers.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/services/ContentTestFixture.h"

namespace {

using socialtests::Shows;
using socialtests::Tap;
using socialtests::TextOf;

// The shell and its body come separately, so this can be null while a shell already exists. Tests
// dereference the result unchecked, which holds only after OpenByTheHudButton has waited for
// WindowUp.
ChooseAvatarWindowPrefabUIBehaviour* Body() {
    ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
    return shell != nullptr ? shell->mainPrefabWindow() : nullptr;
}

// An active window in the middle of a transition counts as not up, so a test that waits for this
// does not tap into an animation. It is not the opposite of WindowGone: without a shell, or during
// such a transition, both answer false.
bool WindowUp() {
    ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
    return shell != nullptr && shell->baseUI && shell->baseUI->isActive() && !shell->baseUI->isInTransition() &&
           Body() != nullptr;
}

// The shell must still exist and be inactive. With no shell at all this stays false, so a wait for
// it before the window was ever opened runs into its limit.
bool WindowGone() {
    ChooseAvatarUIBehaviour* shell = ChooseAvatarUIBehaviour::Current();
    return shell != nullptr && shell->baseUI && !shell->baseUI->isActive();
}

// The shown grid cell of that option id, or null.
ChooseAvatarElementUIBehaviour* CellOf(const std::string& id) {
    // The grid reuses a pool of cells, so the search runs over the pool and skips cells that are
    // not shown, whatever option they still hold. Null therefore means "not on show now", which is
    // not the same as "not in the window's option list". A missing body or grid ends the loop at
    // once through its own condition.
    ChooseAvatarWindowPrefabUIBehaviour* body = Body();
    ScrollRectUIBehaviour* grid = body != nullptr ? body->scrollRectAvatars.Get() : nullptr;
    for (int i = 0; grid != nullptr && i < grid->poolSize(); ++i) {
        auto* cell = dynamic_cast<ChooseAvatarElementUIBehaviour*>(grid->GetElement(i));
        if (cell != nullptr && Shows(cell) && cell->avatarData() && cell->avatarData()->id == id) {
            return cell;
        }
    }
    return nullptr;
}

// Helpers for reaching the HUD's avatar button and comparing it with the avatar held in the own
// user data. They look everything up anew at each call, so a test can use them inside a StepUntil
// condition while the objects behind them are still being made.
class AvatarChoiceWindow : public testsupport::OpenFarmFixture {
protected:
    AvatarChoiceWindow() : OpenFarmFixture("avatar-choice") {}

    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    // Dereferences the HUD unchecked, so it may be called only once the farm is open.
    HudUIBehaviour& Hud() { return *UIManager::Singleton()->hudUI.Get(); }
    AvatarChangeIconUIBehaviour* Icon() { return Hud().userAvatarButton.Get(); }
    // Null as long as there is no own user data, which IconShows takes as "not yet" and not as an
    // error.
    std::shared_ptr<ChoosenUserAvatarData> Holder() {
        auto mine = MainManager::UserData::GetMyUserData();
        return mine ? mine->avatarData : nullptr;
    }

    // The icon shows the holder's picture once its resolution ran.
    bool IconShows(const std::string& optionId) {
        // The id alone would only prove that the data changed, so the widget is compared too.
        // Start pictures are cut from an atlas and can share one texture; the uv rectangle is what
        // tells level_start_0 from level_start_2 on the icon.
        auto holder = Holder();
        AvatarChangeIconUIBehaviour* icon = Icon();
        return holder && icon != nullptr && icon->avatarImage && holder->currentAvatar &&
               holder->currentAvatar->id == optionId && holder->currentAvatarTexture &&
               icon->avatarImage->texture() == holder->currentAvatarTexture &&
               icon->avatarImage->uvRect() == holder->currentAvatar->uv;
    }

    // A failed ASSERT returns from this helper only, not from the test that called it. That is why
    // callers follow it with ASSERT_FALSE(HasFatalFailure()) before they dereference Body().
    void OpenByTheHudButton() {
        ASSERT_TRUE(StepUntil([this] { return Shows(Icon()) && Icon()->button && Shows(Icon()->button.Get()); }, 600))
            << "the HUD shows the avatar button from the avatar list's level on";
        harness->Step(20);
        ASSERT_TRUE(Tap(*Icon()->button)) << "the avatar button takes the tap";
        ASSERT_TRUE(StepUntil(WindowUp, 600)) << "the window's body comes from its bundle";
        harness->Step(10);
    }
};

TEST_F(AvatarChoiceWindow, TheHudIconShowsThePlayersOwnStartPicture) {
    // The world's player starts with the third start picture: the HUD shows
    // it, not the default icon every player shared before.
    ASSERT_TRUE(StepUntil([this] { return IconShows("level_start_2"); }, 600));
    // IconShows would also hold for an option whose own uv is the default rectangle, so this line
    // rules out the uncut picture.
    EXPECT_NE(Icon()->avatarImage->uvRect(), ChoosenUserAvatarData::defaultUV);
}

TEST_F(AvatarChoiceWindow, OpeningSelectsTheCurrentAvatarMarksItAndHidesUse) {
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAvatarWindowPrefabUIBehaviour& body = *Body();
    // Nothing has been tapped in the grid yet: the selection must come from the opening itself.
    ASSERT_TRUE(body.selectedAvatarData);
    EXPECT_EQ(body.selectedAvatarData->id, "level_start_2");
    std::vector<std::string> ids;
    // Comparing the whole list of ids catches a wrong order, a doubled option and an unexpected
    // one in a single check.
    for (const auto& option : body.mainScrollRectAvatarList) {
        ids.push_back(option->id);
    }
    // Usable options first (the start pictures), then the locked ones in
    // their order; no social option while the settings leave it off.
    // The player has opened the amber island: its option is usable.
    EXPECT_EQ(ids, (std::vector<std::string>{"level_start_0", "level_start_1", "level_start_2", "level_start_3",
                                             "mariner", "fox", "owl", "bee", "heron", "balloonist"}));
    ChooseAvatarElementUIBehaviour* current = CellOf("level_start_2");
    ASSERT_NE(current, nullptr);
    // The mark belongs to the avatar in use, not to the selected cell. Here both fall on
    // level_start_2, so a second cell is checked to be without it.
    EXPECT_TRUE(Shows(current->mark.Get()));
    ASSERT_NE(CellOf("level_start_0"), nullptr);
    EXPECT_FALSE(Shows(CellOf("level_start_0")->mark.Get()));
    EXPECT_FALSE(Shows(body.chooseButton.Get())) << "the current avatar cannot be used again";
    EXPECT_EQ(TextOf(body.descriptionText.Get()), "") << "a start picture needs no task";
}

// One tapped cell and what the panel must then say. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits or underscores. useShown serves twice: for the
// "use" button and for the cell's usable or disabled look.
struct SelectRow {
    const char* name;
    const char* id;
    const char* description;
    const char* task;
    bool useShown;
};

// Each row gets a fixture object of its own and so opens the farm anew; no selection carries over
// from one row to the next.
class AvatarChoiceSelect : public AvatarChoiceWindow, public ::testing::WithParamInterface<SelectRow> {};

TEST_P(AvatarChoiceSelect, TappingACellFillsThePanel) {
    const SelectRow& row = GetParam();
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAvatarElementUIBehaviour* cell = CellOf(row.id);
    ASSERT_NE(cell, nullptr);
    // The cell found before the tap is read again further down, so selecting must leave the option
    // in the same pooled cell.
    ASSERT_TRUE(Tap(*cell->selectButton));
    harness->Step(3);
    ChooseAvatarWindowPrefabUIBehaviour& body = *Body();
    ASSERT_TRUE(body.selectedAvatarData);
    EXPECT_EQ(body.selectedAvatarData->id, row.id);
    EXPECT_EQ(TextOf(body.descriptionText.Get()), row.description);
    EXPECT_EQ(TextOf(body.taskCompleteText.Get()), row.task);
    EXPECT_EQ(Shows(body.chooseButton.Get()), row.useShown);
    // The expected value comes from the option itself, as the rows say nothing about guidance.
    // This checks that the button agrees with CanShow(), not that CanShow() is right for the
    // option.
    EXPECT_EQ(Shows(body.showButton.Get()), body.selectedAvatarData->CanShow());
    EXPECT_EQ(cell->selectedTargetUI->state(), TargetUIBehaviour::State::Selected);
    // Opening had selected level_start_2, so the tap must also take the selection away from that
    // cell. A row for level_start_2 itself could not pass, since the line before wants the tapped
    // cell selected.
    EXPECT_EQ(CellOf("level_start_2")->selectedTargetUI->state(), TargetUIBehaviour::State::Normal);
    // Selecting a locked option is allowed, but its cell keeps the disabled look: fox, with
    // useShown false, is Selected and Disabled at the same time through two separate targets.
    EXPECT_EQ(cell->usableTargetUI->state(),
              row.useShown ? TargetUIBehaviour::State::Normal : TargetUIBehaviour::State::Disabled);
}

// One usable option and two locked by different conditions. A usable one leaves both texts empty,
// while a locked one gives its condition and the line that it is not done yet.
INSTANTIATE_TEST_SUITE_P(
    Cells, AvatarChoiceSelect,
    ::testing::Values(SelectRow{"AStartPicture", "level_start_0", "", "", true},
                      SelectRow{"ALevelNotReached", "fox", "Reach level 12", "Not done yet", false},
                      SelectRow{"AChefTaskNotDone", "bee", "Cook a dish for the chef", "Not done yet", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The earned options name what they are earned by as the farm knows it: the
// running postman contest by its own finish title, a trade island by the
// island's title. The world's texts take no name: the test's own do.
TEST_F(AvatarChoiceWindow, EarnedOptionsNameTheContestByItsFinishTitleAndTheIslandByItsTitle) {
    // The world's own list and texts: the contest's finish title and the
    // island's title each go into their option's line.
    const auto* islands = TreasureIslandBehaviour::islandDict();
    // The check for the key comes first because at() throws on a missing one; the failed ASSERT
    // ends the test with a readable message instead.
    ASSERT_TRUE(islands != nullptr && islands->count("island_amber") == 1) << "the world's trade islands";
    const std::string islandTitle = islands->at("island_amber")->islandLocalizedTitle();
    ASSERT_FALSE(islandTitle.empty());
    // If the title were just its locale key, the descriptions below could match without any
    // translated text being involved.
    ASSERT_NE(islandTitle, islands->at("island_amber")->islandLocaleTitle) << "the world names the island";
    // The option's text is a pattern into which the title is filled, so the expected line is "Open
    // " followed by the title.
    EXPECT_EQ(LocalizationManager::GetText("AVATAR_UNLOCK_TREASURE_ISLAND", islandTitle), "Open " + islandTitle);
    // An entry built by hand, since the world's list names only islands that exist. With no title
    // to fill in, the pattern's place stays empty and "Open " is left, trailing space included.
    engine::JSONNode entry = engine::JSONNode::Object();
    entry["id"] = "isle";
    entry["unlock_type"] = "unlock_treasure_island";
    entry["unlock_text"] = "AVATAR_UNLOCK_TREASURE_ISLAND";
    entry["unlock_param"] = "no_such_island";
    EXPECT_EQ(LockedAvatarData(entry).GetDescription(), "Open ") << "an island the table lacks";

    const auto& contest = PostmanBehaviour::m_CompetitionData;
    // The finish title is read from this configuration, so it has to be initialised before an
    // expected text can be built from it.
    ASSERT_TRUE(contest && contest->windowSuccessConfig.isInited) << "the world's postman contest runs";
    const std::string title = LocalizationManager::GetText(contest->windowSuccessConfig.titleLocale);
    // The contest also has a general window title. Were the two texts equal, the description could
    // come from either and the check below would prove nothing.
    ASSERT_NE(title, LocalizationManager::GetText("POSTMAN_WINDOW_TITLE"));
    const auto& fair = BalloonSellerBehaviour::m_CompetitionData;
    ASSERT_TRUE(fair && fair->windowSuccessConfig.isInited) << "the world's balloon seller contest runs";
    const std::string fairTitle = LocalizationManager::GetText(fair->windowSuccessConfig.titleLocale);
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    // The description is a std::string because it is joined at run time from the titles read
    // above.
    struct Case {
        const char* id;
        std::string description;
    };
    // The window stays open over the three taps, so each description has to replace the one
    // before. heron and balloonist share the words "Win the event: ", so only the title shows that
    // each option found its own contest.
    for (const Case& c : {Case{"heron", "Win the event: " + title}, Case{"mariner", "Open " + islandTitle},
                         Case{"balloonist", "Win the event: " + fairTitle}}) {
        SCOPED_TRACE(c.id);
        ChooseAvatarElementUIBehaviour* cell = CellOf(c.id);
        ASSERT_NE(cell, nullptr) << "the world's avatar list has the option";
        ASSERT_TRUE(Tap(*cell->selectButton));
        harness->Step(3);
        EXPECT_EQ(TextOf(Body()->descriptionText.Get()), c.description);
    }
}

TEST_F(AvatarChoiceWindow, UseSendsTheChoiceOnceClosesAndTheHudIconFollows) {
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    // Waiting for the old picture first makes the later wait for level_start_0 prove a change, and
    // not a first resolution that happened to end there.
    ASSERT_TRUE(StepUntil([this] { return IconShows("level_start_2"); }, 600));
    // User records may already have gone out while the farm opened, so the test counts from here
    // and not from zero.
    const std::size_t savesBefore = server.RequestsTo("flag:save_settings").size();
    ASSERT_TRUE(Tap(*CellOf("level_start_0")->selectButton));
    harness->Step(3);
    // Another cell must be selected first: for the current avatar the "use" button is hidden and
    // could not be tapped.
    ASSERT_TRUE(Tap(*Body()->chooseButton));
    ASSERT_TRUE(StepUntil(WindowGone, 600)) << "use closes the window";
    ASSERT_TRUE(StepUntil([this] { return IconShows("level_start_0"); }, 600)) << "the HUD icon follows the choice";
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("flag:save_settings").size() > savesBefore; }, 600));
    // The wait above ends at the first new record. These further steps give a second, unwanted one
    // time to arrive before the exact count is taken.
    harness->Step(30);
    const auto saves = server.RequestsTo("flag:save_settings");
    ASSERT_EQ(saves.size(), savesBefore + 1) << "one user record goes out";
    // The record travels as JSON text inside one request parameter, so it is parsed before the
    // avatar's id can be compared.
    EXPECT_EQ(engine::JSONNode::Parse(saves.back().Param("settings").value_or(""))["ava_id"].Value(), "level_start_0");

    // Opened again, the window starts from the new current avatar.
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Body()->selectedAvatarData->id, "level_start_0");
    EXPECT_TRUE(Shows(CellOf("level_start_0")->mark.Get()));
    EXPECT_FALSE(Shows(CellOf("level_start_2")->mark.Get()));
}

TEST_F(AvatarChoiceWindow, ClosingClearsTheSelectionForTheNextOpening) {
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    // owl is selected but never used, so the current avatar stays level_start_2. That makes a
    // leftover selection easy to tell from a fresh one.
    ASSERT_TRUE(Tap(*CellOf("owl")->selectButton));
    harness->Step(3);
    ASSERT_EQ(Body()->selectedAvatarData->id, "owl");
    ASSERT_TRUE(Body()->closeWindowButton);
    ASSERT_TRUE(Tap(*Body()->closeWindowButton));
    ASSERT_TRUE(StepUntil(WindowGone, 600));
    // The body is still there after closing, only emptied: both checks read it while the window is
    // inactive. The description goes back to the general prompt and does not keep the text of owl.
    EXPECT_EQ(Body()->selectedAvatarData, nullptr);
    EXPECT_EQ(TextOf(Body()->descriptionText.Get()), "Pick a picture for your farm");
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    // The new opening selects the current avatar again, not the option looked at last.
    EXPECT_EQ(Body()->selectedAvatarData->id, "level_start_2");
}

// The social option, with the social picture switched on in the stand-in's
// settings and a scripted social network in the device.
struct SocialLoginRow {
    // The first three settings describe the device and the server, the last three the expected
    // outcome. selected and pictureStored are separate because an account already logged in is
    // selected without any picture being stored.
    const char* name;
    bool loggedInBefore;
    bool loginLogsIn;
    // The server's word on the link; none: the world's own ("connected").
    std::optional<const char*> linkAnswer;
    // When false, the selection made on opening, level_start_2, must still stand.
    bool selected;
    // The exact number of link requests, so zero means that none may be sent at all.
    std::size_t links;
    bool pictureStored;
};

class AvatarChoiceSocialLogin : public AvatarChoiceWindow, public ::testing::WithParamInterface<SocialLoginRow> {
protected:
    // The .invalid ending is reserved and never resolves, so a request that slipped past the
    // rerouting below would fail instead of reaching a real host. The path has to match the one
    // handled by the server in SetUp.
    static constexpr const char* kPictureUrl = "https://pictures.example.invalid/pictures/p1.png";

    // Replaces the base's SetUp, so it opens the farm itself. The settings, the link's answer and
    // the picture are given to the server before that, so the opening already meets them; the
    // hooks on the client's side are replaced afterwards.
    void SetUp() override {
        server.SwitchGameSetting("facebook_active", "true");
        server.SwitchGameSetting("facebook_avatar_active", "true");
        const SocialLoginRow& row = GetParam();
        if (row.linkAnswer) {
            server.SetAnswer("flag:save_facebook_uid", *row.linkAnswer);
        }
        server.Handle("/pictures/p1.png", [](const testserver::RecordedRequest&, int& status, std::string& body,
                                             std::string& type) {
            status = 200;
            type = "image/png";
            const auto png = contenttest::Png(16, 16);
            body.assign(png.begin(), png.end());
        });
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        // The picture's host is a web one; the stand-in serves it on loopback.
        MainManager::UserData::avatarHostAllowList = {"pictures.example.invalid"};
        // The real request function is copied out before the hook is overwritten. A lambda that
        // read pictureRequest by name would call itself without end.
        auto real = MainManager::UserData::pictureRequest;
        const std::string base = server.BaseUrl();
        MainManager::UserData::pictureRequest = [real, base](const std::string& url, auto done) {
            real(base + url.substr(std::string("https://pictures.example.invalid").size()), std::move(done));
        };
        engine::ScriptedSocialNetwork::Script script;
        script.loggedIn = row.loggedInBefore;
        script.loginLogsIn = row.loginLogsIn;
        // The answer is put together around the address: the id "fb-77" is what the link request
        // must carry later, and picture.data.url is what must end up in ava_fb_url.
        script.answers["me"] = std::string(R"({"id":"fb-77","picture":{"data":{"url":")") + kPictureUrl +
                               R"("}}})";
        engine::SocialNetwork::Install(std::make_shared<engine::ScriptedSocialNetwork>(script));
    }
};

TEST_P(AvatarChoiceSocialLogin, TappingTheSocialOptionLogsInLinksAndSelectsIt) {
    const SocialLoginRow& row = GetParam();
    OpenByTheHudButton();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAvatarElementUIBehaviour* cell = CellOf(std::string(ChoosenUserAvatarData::FACEBOOK_AVATAR_ID));
    ASSERT_NE(cell, nullptr) << "the social option is offered while the settings switch it on";
    const std::size_t savesBefore = server.RequestsTo("flag:save_settings").size();
    ASSERT_TRUE(Tap(*cell->selectButton));
    // In the rows without a link there is no event to wait for. These steps give a wrongly sent
    // request time to show up before the counts below.
    harness->Step(60);
    if (row.links > 0) {
        ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("flag:save_facebook_uid").empty(); }, 600));
    }
    if (row.pictureStored) {
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("flag:save_settings").size() > savesBefore; }, 600));
    }
    // Every answer handled, however slow the machine: the link's answer is
    // what hands a link to another save over to the settings window.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600));
    // Further steps after the last answer, so that work it sets off, extra requests included, has
    // run before anything is counted.
    harness->Step(60);

    EXPECT_EQ(engine::SocialNetwork::Current().IsLoggedIn(), row.loggedInBefore || row.loginLogsIn);
    const auto links = server.RequestsTo("flag:save_facebook_uid");
    ASSERT_EQ(links.size(), row.links);
    if (!links.empty()) {
        EXPECT_EQ(links[0].Param("fbuid").value_or(""), "fb-77");
    }
    // In the row that is already logged in this stays empty although the option gets selected:
    // selecting alone neither links nor fetches an address.
    EXPECT_EQ(MainManager::myUserInfo->ava_fb_url, row.pictureStored ? kPictureUrl : "");
    const auto saves = server.RequestsTo("flag:save_settings");
    ASSERT_EQ(saves.size(), savesBefore + (row.pictureStored ? 1u : 0u));
    if (row.pictureStored) {
        EXPECT_EQ(engine::JSONNode::Parse(saves.back().Param("settings").value_or(""))["ava_fb_url"].Value(),
                  kPictureUrl);
    }
    ChooseAvatarWindowPrefabUIBehaviour& body = *Body();
    ASSERT_TRUE(body.selectedAvatarData);
    EXPECT_EQ(body.selectedAvatarData->id,
              row.selected ? std::string(ChoosenUserAvatarData::FACEBOOK_AVATAR_ID) : std::string("level_start_2"));
    // Only a link that was sent and not accepted leads there. AccountOfAnotherSave gives 1 > 0 and
    // no stored picture, so true; LoginCancelled and AlreadyLoggedInJustSelects send no link, so
    // false.
    EXPECT_EQ(NotInClient::WasReached("SettingsUIBehaviour::OnLink"), row.links > 0 && !row.pictureStored)
        << "a link to another save needs the settings window's choice of saves";
    if (row.pictureStored) {
        // The row and the panel show the downloaded picture, which makes the
        // option usable.
        auto facebook = std::dynamic_pointer_cast<FacebookAvatarData>(body.selectedAvatarData);
        // The cast gives null if another kind of option is selected, and fbAvatar below exists
        // only on the social one.
        ASSERT_TRUE(facebook);
        // The address is saved and the picture downloaded on separate paths, so the saved record
        // does not mean that the texture is there.
        ASSERT_TRUE(StepUntil([&] { return facebook->fbAvatar != nullptr; }, 600));
        harness->Step(5);
        // Looked up afresh, since usable options stand first in the list and this one has just
        // become usable: it may now sit in another pooled cell than the one tapped.
        cell = CellOf(std::string(ChoosenUserAvatarData::FACEBOOK_AVATAR_ID));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->avatarImage->texture(), facebook->fbAvatar);
        EXPECT_EQ(body.selectedImage->texture(), facebook->fbAvatar);
        // The world's player never chose a picture: the social one, now
        // there, is his avatar, marked, and the HUD icon follows.
        EXPECT_TRUE(Shows(cell->mark.Get()));
        // As the avatar in use it offers no "use", just like a start picture that is current.
        EXPECT_FALSE(Shows(body.chooseButton.Get()));
        EXPECT_TRUE(StepUntil([this] { return IconShows(std::string(ChoosenUserAvatarData::FACEBOOK_AVATAR_ID)); },
                              600));
    }
}

// Two rows send a link and part ways at its answer. With the world's own answer the option is
// selected and its address saved; with "other_account" the login holds, but the old selection
// stays and no record goes out.
INSTANTIATE_TEST_SUITE_P(
    Social, AvatarChoiceSocialLogin,
    ::testing::Values(SocialLoginRow{"LoggedOutLinkHolds", false, true, std::nullopt, true, 1, true},
                      SocialLoginRow{"LoginCancelled", false, false, std::nullopt, false, 0, false},
                      SocialLoginRow{"AccountOfAnotherSave", false, true,
                                     R"({"status":true,"state":"other_account"})", false, 1, false},
                      SocialLoginRow{"AlreadyLoggedInJustSelects", true, false, std::nullopt, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
