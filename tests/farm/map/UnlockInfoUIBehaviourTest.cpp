// The locked-feature info window against the stand-in world's bundles, as
// the client downloads and reads them at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIQueEntity.h"
#include "src/core/ClientReset.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/DialogFixture.h"
#include "tests/ui/StandInWorldFixture.h"

namespace {

class UnlockInfoWindow : public uitest::StandInWorldFixture {
protected:
    // The order matters: the bundles come first because both assets are read from them, then the
    // UI is built, then one frame is stepped before the window is fetched. A fatal assertion here
    // makes gtest skip the test body, so the tests can use window without a null check.
    void SetUp() override {
        StandInWorldFixture::SetUp();
        ASSERT_TRUE(LoadStartAndMainBundles());
        // What the farm's start-up reads.
        UnlockInfoUIBehaviour::InitData();
        UnlockInfoUIBehaviour::CharacterPosition::InitParams();
        ui->Initialize();
        harness->Step();
        window = ui->unlockInfoUI.Get();
        ASSERT_NE(window, nullptr);
    }

    // Enough frames for any transition and the queue's wait between windows.
    void Settle() { harness->Step(24); }
    // Gives "-" both when queue 0 does not exist and when it has nothing showing. The comparison
    // is by the game object's name, which is also the name a record carries in windowName.
    std::string Showing() const {
        const UIQueEntity* queue = ui->GetUIQue(0);
        return queue != nullptr && queue->showingBaseUI ? queue->showingBaseUI->gameObject().name() : "-";
    }
    // Uses activeInHierarchy, so a widget whose own switch is on still counts as hidden when its
    // window is closed. A null component counts as hidden too.
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->gameObject().activeInHierarchy();
    }
    static std::string SpriteOf(const engine::Ref<engine::Image>& image) {
        return image && image->sprite() ? image->sprite()->name : "<none>";
    }
    // Dereferences straight away: the component must not be null and its object must have a
    // RectTransform.
    static engine::RectTransform& Rect(const engine::Component* component) {
        return *engine::RectTransform::Of(component->gameObject());
    }

    // A plain pointer to the default window, taken from the UI in SetUp. The storybook window is a
    // separate object with its own component of the same type, so checks on it must not go through
    // this pointer.
    UnlockInfoUIBehaviour* window = nullptr;
};

// Reads the two static dictionaries that SetUp filled, without opening a window. It fixes the
// values that the tests below rely on, such as mary's placement and the small form of
// outmap_ship_orders.
TEST_F(UnlockInfoWindow, TheWorldsRecordsAndPlacementsAreReadAtStartUp) {
    ASSERT_EQ(UnlockInfoUIBehaviour::dataDictionary.size(), 4u);
    const UnlockInfoUIBehaviour::Data* fishing = UnlockInfoUIBehaviour::FindData("outmap_fishing");
    ASSERT_NE(fishing, nullptr);
    EXPECT_EQ(fishing->localeTitle, "UNLOCK_INFO_FISHING_TITLE");
    EXPECT_EQ(fishing->backgroundImage, "unlock_info_fishing");
    EXPECT_EQ(fishing->character, "mary");
    EXPECT_TRUE(fishing->showLevelPanel);
    EXPECT_FALSE(fishing->showOkButton);
    EXPECT_EQ(fishing->windowName, "default_unlock_info");
    const UnlockInfoUIBehaviour::Data* storybook = UnlockInfoUIBehaviour::FindData("outmap_storybook");
    ASSERT_NE(storybook, nullptr);
    EXPECT_EQ(storybook->windowName, "default_storybook_unlockinfo");
    EXPECT_TRUE(UnlockInfoUIBehaviour::FindData("outmap_ship_orders")->isSmall);

    // at() throws when the name is absent, so a missing placement fails the test here instead of
    // comparing default values.
    const auto& mary = UnlockInfoUIBehaviour::characterPositionDict.at("mary");
    EXPECT_EQ(mary.pos_x, -330);
    EXPECT_EQ(mary.size_y, 400);
    EXPECT_FLOAT_EQ(mary.sg_scale_x, 0.8f);
    EXPECT_EQ(mary.sg_animation, "wave");
    EXPECT_EQ(mary.sg_skin, "apron");
    const auto& john = UnlockInfoUIBehaviour::characterPositionDict.at("john");
    // What the placement leaves out takes its default.
    EXPECT_EQ(john.sg_animation, "idle");
    EXPECT_EQ(john.sg_data_name, "john");
    EXPECT_EQ(john.character_type, "character");
    EXPECT_FLOAT_EQ(john.sg_scale_y, 1.0f);
}

// One window is shown three times in a row: mary, mary again, then john. The sequence is the
// point, because each later step checks what the showing before it left behind in the figure, so
// the steps cannot be reordered or split without losing that.
TEST_F(UnlockInfoWindow, ALockedFeatureShowsItsPictureCharacterTextsAndRequirementThroughTheQueue) {
    // The requirement reaches the window as finished text: the 8 is filled in here, and levelText
    // must later show the same words. Asserting the text first separates a localization failure
    // from a window failure.
    const std::string requirement = LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 8);
    ASSERT_EQ(requirement, "Reach level 8");
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow("outmap_fishing", requirement, {}, true));
    // No frame is stepped after SetAndShowWindow, so with an empty queue the window must be
    // showing by the time the call returns.
    EXPECT_EQ(Showing(), "default_unlock_info");

    EXPECT_EQ(SpriteOf(window->backgroundImage), "unlock_info_fishing");
    EXPECT_EQ(SpriteOf(window->characterImage), "mary");
    EXPECT_EQ(window->titleText->text(), "Fishing pier");
    EXPECT_EQ(window->descriptionText->text(), "Catch fish at the pier and trade them for rare goods.");
    EXPECT_EQ(window->levelText->text(), "Reach level 8");
    EXPECT_TRUE(Shown(window->levelPanel.Get()));
    EXPECT_TRUE(Shown(window->descriptionPanel.Get()));
    EXPECT_FALSE(Shown(window->okButton.Get()));
    // These three heights belong to a record with neither the button nor the small form, the same
    // 750, 550 and -595 as the "Normal" row of the layout cases below.
    EXPECT_EQ(window->background->sizeDelta().y, 750.0f);
    EXPECT_EQ(window->characterPanel->sizeDelta().y, 550.0f);
    EXPECT_EQ(window->descriptionPanel->anchoredPosition().y, -595.0f);

    // The figure is set up from the world's skeleton (bundles keep names in
    // lower case), frozen behind the still picture, which stands where the
    // placement says.
    engine::SkeletonGraphic* figure = window->skeletonGraphic.Get();
    ASSERT_TRUE(figure->skeletonDataAsset());
    EXPECT_EQ(figure->skeletonDataAsset()->name, "character_mary_skeletondata");
    EXPECT_EQ(figure->currentAnimation(), "wave");
    EXPECT_TRUE(figure->loop());
    EXPECT_EQ(figure->skin(), "apron");
    EXPECT_TRUE(figure->freeze());
    // The figure and the still picture share x = -330 but have their own y, -250 and -70, so the
    // two offsets are checked separately.
    EXPECT_EQ(Rect(figure).anchoredPosition().x, -330.0f);
    EXPECT_EQ(Rect(figure).anchoredPosition().y, -250.0f);
    EXPECT_FLOAT_EQ(Rect(figure).localScale().x, 0.8f);
    engine::Image* still = window->characterImage.Get();
    EXPECT_EQ(Rect(still).anchoredPosition().x, -330.0f);
    EXPECT_EQ(Rect(still).anchoredPosition().y, -70.0f);
    EXPECT_EQ(Rect(still).sizeDelta().x, 300.0f);
    EXPECT_EQ(Rect(still).sizeDelta().y, 400.0f);

    // The still picture covers the first moment; then the figure moves.
    harness->StepSeconds(0.3);
    EXPECT_TRUE(Shown(still));
    EXPECT_FALSE(Shown(figure));
    harness->StepSeconds(0.2);
    EXPECT_FALSE(Shown(still));
    EXPECT_TRUE(Shown(figure));
    EXPECT_FALSE(figure->freeze());

    // Closed: the figure holds the empty character and the pictures go.
    ASSERT_TRUE(window->baseUI->PressBackButton());
    Settle();
    EXPECT_FALSE(Shown(window));
    EXPECT_EQ(Showing(), "-");
    EXPECT_EQ(figure->skeletonDataAsset()->name, "character_empty_skeletondata");
    EXPECT_EQ(SpriteOf(window->backgroundImage), "<none>");
    EXPECT_EQ(SpriteOf(window->characterImage), "<none>");

    // The same character again: set up anew, left where it was put since.
    Rect(figure).SetAnchoredPosition({12.0f, 34.0f});
    // Closing put the empty skeleton in, so the same character still has to be initialised again.
    // Comparing with the count taken here demands exactly one more initialisation, whatever the
    // count was before.
    const int initialised = figure->initializeCount();
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow("outmap_fishing", requirement, {}, true));
    EXPECT_EQ(figure->initializeCount(), initialised + 1);
    EXPECT_EQ(figure->skeletonDataAsset()->name, "character_mary_skeletondata");
    EXPECT_EQ(figure->currentAnimation(), "wave");
    EXPECT_EQ(Rect(figure).anchoredPosition().x, 12.0f);
    EXPECT_EQ(Rect(figure).anchoredPosition().y, 34.0f);
    EXPECT_EQ(Showing(), "default_unlock_info");
    // Waits past the moment the figure takes over, so the window is closed with the figure moving
    // and the next showing starts from that state.
    harness->StepSeconds(0.5);
    ASSERT_TRUE(window->baseUI->PressBackButton());
    Settle();

    // A character without a figure next: the figure made ready for the last
    // one stays away for good, and the short form has the requirement too.
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow("outmap_ship_orders", requirement, {}, true));
    // No switch to a figure may be pending for john. The 0.6 s wait further down is longer than
    // the 0.5 s by which mary's figure had appeared, so a switch left over from her would show up
    // there.
    EXPECT_FALSE(window->needStartCoroutine);
    EXPECT_EQ(SpriteOf(window->characterImage), "john");
    // 723 is the small form's height, against 750 for fishing in the same window, so the layout
    // must be set again at each showing.
    EXPECT_EQ(window->background->sizeDelta().y, 723.0f);
    EXPECT_EQ(window->levelText->text(), "Reach level 8");
    harness->StepSeconds(0.6);
    EXPECT_TRUE(Shown(still));
    EXPECT_FALSE(Shown(figure));
    EXPECT_TRUE(Errors().empty());
}

// Follows a record whose windowName is not the default one, from choosing the window to the
// callback run by its button.
TEST_F(UnlockInfoWindow, TheOkButtonStartsTheFeatureInTheWindowItsRecordNames) {
    // A new user record, so a storybook_tutorial flag found set below comes from this showing and
    // not from an earlier test.
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::myUserInfo->isInited = true;
    int started = 0;
    // The callback holds started by reference, so the counter has to outlive the window's use of
    // it. It is declared in the test body and the window is closed before the test ends.
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow("outmap_storybook", "", [&started] { ++started; }, true));
    EXPECT_EQ(Showing(), "default_storybook_unlockinfo");
    // The UI holds this window as a base window, so the unlock component is fetched from its game
    // object. The check that it differs from window proves that a second instance was filled.
    auto* storybook = ui->storybookUnlockinfo->gameObject().GetComponent<UnlockInfoUIBehaviour>();
    ASSERT_NE(storybook, nullptr);
    ASSERT_NE(storybook, window);
    EXPECT_TRUE(Shown(storybook->okButton.Get()));
    EXPECT_EQ(storybook->okButtonText->text(), "Open");
    EXPECT_FALSE(Shown(storybook->levelPanel.Get()));
    // With the button the background grows by 50 (750 to 800), the character panel loses 27 (550
    // to 523) and the description moves up by the same 27 (-595 to -568).
    EXPECT_EQ(storybook->background->sizeDelta().y, 800.0f);
    EXPECT_EQ(storybook->characterPanel->sizeDelta().y, 523.0f);
    EXPECT_EQ(storybook->descriptionPanel->anchoredPosition().y, -568.0f);
    // A placement without a skeleton: the still picture alone, where it stood.
    EXPECT_EQ(SpriteOf(storybook->characterImage), "john");
    EXPECT_TRUE(Shown(storybook->characterImage.Get()));
    EXPECT_FALSE(storybook->needStartCoroutine);
    EXPECT_EQ(Rect(storybook->characterImage.Get()).anchoredPosition().x, 0.0f);

    // Opening the storybook's window with its button is its first lesson.
    EXPECT_TRUE(MainManager::myUserInfo->storybook_tutorial);
    // The save goes out through the server, so frames are stepped until a request flagged
    // save_settings turns up among those received. Checking once right after the showing could be
    // too early.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& request : server.Requests()) {
            if (request.flag == "save_settings") {
                return true;
            }
        }
        return false;
    }));
    Settle();
    storybook->okButton->Press();
    // The callback runs within Press itself, before any frame. The count is read again after the
    // window has closed, to catch a second call made by the closing.
    EXPECT_EQ(started, 1);
    Settle();
    EXPECT_FALSE(Shown(storybook));
    EXPECT_EQ(Showing(), "-");
    EXPECT_EQ(started, 1);
}

// The counterpart of the button test: the same record and callback, but left through the back
// button, so the counter must stay at 0.
TEST_F(UnlockInfoWindow, TheBackButtonClosesWithoutStartingAnything) {
    int started = 0;
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow("outmap_storybook", "", [&started] { ++started; }, true));
    Settle();
    ASSERT_TRUE(ui->storybookUnlockinfo->PressBackButton());
    Settle();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(Shown(ui->storybookUnlockinfo.Get()));
    // Without the button the storybook's lesson is not marked.
    UnlockInfoUIBehaviour::FindData("outmap_storybook")->showOkButton = false;
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow("outmap_storybook", "", {}, true));
    EXPECT_FALSE(MainManager::myUserInfo->storybook_tutorial);
    EXPECT_FALSE(Shown(ui->storybookUnlockinfo->gameObject().GetComponent<UnlockInfoUIBehaviour>()->okButton.Get()));
}

// --- what the window does with records it cannot use -----------------------------------------------------

// One asset as a row writes it: nothing for a missing asset.
struct FaultCase {
    // Becomes the test's name suffix, so it must be unique among the rows and keep to letters,
    // digits and underscores, as gtest requires.
    const char* name;
    // An empty optional writes no file at all, which is a different case from a file with unusable
    // text such as "{{{".
    std::optional<std::string> params;
    std::optional<std::string> positions;
    // The feature the row asks to show.
    std::string sname;
    // The window that opens, or "-".
    std::string opens;
    // What the log says about it.
    std::string logged;
    // The size of the record dictionary after reading, with the seeded "outmap_old" counted in: 1
    // means that nothing was taken from the asset, 2 that one record was.
    std::size_t records;
    // Extra checks for a row, run while the window is still open. The empty default lets a row
    // leave it out.
    std::function<void()> check = {};
};

// The smallest usable asset, one record with a title, for rows whose fault lies elsewhere: in the
// requested name or in the placements.
constexpr const char* kValid = R"({"unlock_info_data":[{"sname":"outmap_a","title":"TITLE_A"}]})";

// A bad entry costs itself and not its neighbours: in [5, {"sname":"outmap_a"}] entry 0 is logged
// and dropped, outmap_a is kept, and the count is 1 + 1 = 2. A field of the wrong type drops its
// whole record, whereas a window name that cannot be used falls back to default_unlock_info.
std::vector<FaultCase> FaultCases() {
    return {
        {"FeatureMissingFromTheAsset", kValid, {}, "outmap_missing", "-", "no record of \"outmap_missing\"", 2},
        {"AssetMissing", {}, {}, "outmap_a", "-", "no TextAssets/unlock_info_params", 1},
        {"AssetNotJson", "{{{", {}, "outmap_a", "-", "is not a JSON object", 1},
        {"NoRecordList", R"({"other":[]})", {}, "outmap_a", "-", "has no \"unlock_info_data\"", 1},
        {"EntryNotAnObject", R"({"unlock_info_data":[5,{"sname":"outmap_a"}]})", {}, "outmap_a",
         "default_unlock_info", "entry 0 of \"unlock_info_data\" left out: not an object", 2},
        {"EntryWithoutNameId", R"({"unlock_info_data":[{"title":"TITLE_A"}]})", {}, "outmap_a", "-",
         "left out: no \"sname\"", 1},
        {"TitleNotAText", R"({"unlock_info_data":[{"sname":"outmap_a","title":7}]})", {}, "outmap_a", "-",
         "\"title\" is not a text", 1},
        {"FlagNotAFlag", R"({"unlock_info_data":[{"sname":"outmap_a","showOkButton":"yes"}]})", {}, "outmap_a", "-",
         "\"showOkButton\" is neither a flag nor a number", 1},
        {"NamedWindowNotRegistered", R"({"unlock_info_data":[{"sname":"outmap_a","window_name":"default_nowhere"}]})",
         {}, "outmap_a", "default_unlock_info", "names the window \"default_nowhere\"", 2},
        {"NamedWindowWithoutTheComponent",
         R"({"unlock_info_data":[{"sname":"outmap_a","window_name":"default_shop"}]})", {}, "outmap_a",
         "default_unlock_info", "names the window \"default_shop\"", 2},
        {"LaterEntryReplacesTheEarlier",
         R"({"unlock_info_data":[{"sname":"outmap_a","title":"A1"},{"sname":"outmap_a","title":"A2"}]})",
         R"({"character_position_in_unlock_info_window":{}})", "outmap_a", "default_unlock_info", "", 2,
         [] { EXPECT_EQ(UnlockInfoUIBehaviour::FindData("outmap_a")->localeTitle, "A2"); }},
        {"PictureNamesLeavingTheirFolders",
         R"({"unlock_info_data":[{"sname":"outmap_a","image":"../../../etc/passwd","character":"../Icons/x"}]})", {},
         "outmap_a", "default_unlock_info", "resource path refused", 2,
         [] {
             const UnlockInfoUIBehaviour& window = *UIManager::Singleton()->unlockInfoUI;
             // The two pictures fail differently: the background receives the null sprite, while
             // the character's object is switched off.
             EXPECT_EQ(window.backgroundImage->sprite(), MainManager::nullSprite());
             EXPECT_FALSE(window.characterImage->gameObject().activeSelf());
         }},
        {"PlacementNotAnObject", kValid,
         R"({"character_position_in_unlock_info_window":{"mary":5,"john":{"pos":[1,2]}}})", "outmap_a",
         "default_unlock_info", "the placement of \"mary\" is not an object", 2,
         [] {
             // The bad placement of mary is skipped and reading goes on to john, whose pos [1,2]
             // gives pos_y 2.
             EXPECT_EQ(UnlockInfoUIBehaviour::characterPositionDict.count("mary"), 0u);
             EXPECT_EQ(UnlockInfoUIBehaviour::characterPositionDict.at("john").pos_y, 2);
         }},
        {"NoPlacementList", kValid, R"({"character_position_in_window":{}})", "outmap_a", "default_unlock_info",
         "has no \"character_position_in_unlock_info_window\"", 2,
         [] { EXPECT_EQ(UnlockInfoUIBehaviour::characterPositionDict.size(), 1u); }},
    };
}

class UnlockInfoFaults : public uitest::DialogFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    // Seeds one record and one placement before any asset is read, and points the resource root at
    // the temporary folder, so that what Write puts there is what InitData and InitParams find.
    void SetUp() override {
        DialogFixture::SetUp();
        // Lines of every level are collected into one text, so a row's phrase is found wherever it
        // was logged, from reading the assets to opening the window.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log += std::string(line) + "\n"; });
        // The records a run before this asset left: a bad asset keeps them.
        UnlockInfoUIBehaviour::dataDictionary.emplace("outmap_old", UnlockInfoUIBehaviour::Data());
        UnlockInfoUIBehaviour::CharacterPosition::AddNewData("keeper", engine::JSONNode::Parse("{}"));
        engine::Resources::SetRoot(folder.Path());
    }
    // The asset names carry no extension, so ".txt" is added here, and the folders in front of the
    // name are created. The unnamed stream closes at the end of its statement, so the text is on
    // disk before the assets are read.
    void Write(const std::string& innerPath, const std::optional<std::string>& text) {
        if (!text) {
            return;
        }
        const std::filesystem::path file = folder.Path() / (innerPath + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << *text;
    }

    testsupport::TempFolder folder{"unlock-info-faults"};
    std::string log;
};

// Both files have to be written before the two Init calls. The seeded entries must survive each
// row, whatever the asset holds.
TEST_P(UnlockInfoFaults, AreLoggedAndNeverOpenAWrongWindow) {
    const FaultCase& row = GetParam();
    Write(UnlockInfoUIBehaviour::kParamsAsset, row.params);
    Write(UnlockInfoUIBehaviour::kPositionsAsset, row.positions);
    UnlockInfoUIBehaviour::InitData();
    UnlockInfoUIBehaviour::CharacterPosition::InitParams();
    // The dictionary is static, so the row's count holds only if nothing but "outmap_old" was in
    // it before InitData.
    EXPECT_EQ(UnlockInfoUIBehaviour::dataDictionary.size(), row.records);
    EXPECT_EQ(UnlockInfoUIBehaviour::dataDictionary.count("outmap_old"), 1u);
    EXPECT_EQ(UnlockInfoUIBehaviour::characterPositionDict.count("keeper"), 1u);

    const bool opened = UnlockInfoUIBehaviour::SetAndShowWindow(row.sname, "Reach level 8", {}, true);
    EXPECT_EQ(opened, row.opens != "-");
    EXPECT_EQ(Showing(), row.opens);
    if (row.logged.empty()) {
        // A row without a log text demands silence: no line may mention UnlockInfoUIBehaviour.
        EXPECT_EQ(log.find("UnlockInfoUIBehaviour"), std::string::npos) << log;
    } else {
        EXPECT_NE(log.find(row.logged), std::string::npos) << log;
    }
    if (row.check) {
        // Has to come before the closing below, because closing takes the pictures away and the
        // sprite checks would then see the cleared window.
        row.check();
    }
    Settle();
    // Whatever opened closes again as usual.
    if (opened) {
        ASSERT_TRUE(ui->GetBaseUI(row.opens)->PressBackButton());
        Settle();
    }
    EXPECT_EQ(Showing(), "-");
}

// The row's name replaces gtest's index, so a failure reads as .../AssetMissing instead of .../1.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockInfoFaults, ::testing::ValuesIn(FaultCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// --- layouts ----------------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    // The record as JSON, parsed by the test itself, so these cases need no asset and no entry in
    // the dictionary.
    const char* record;
    float backgroundHeight;
    float characterHeight;
    float descriptionY;
};

class UnlockInfoLayouts : public uitest::DialogFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Calls Set directly on the default window, past the dictionary and the queue, so the layout alone
// is tested and no window is opened.
TEST_P(UnlockInfoLayouts, FollowTheButtonAndTheShortForm) {
    const LayoutCase& row = GetParam();
    UnlockInfoUIBehaviour& window = *ui->unlockInfoUI;
    window.Set(UnlockInfoUIBehaviour::Data(engine::JSONNode::Parse(row.record)), "", {}, false);
    EXPECT_EQ(window.background->sizeDelta().y, row.backgroundHeight);
    EXPECT_EQ(window.characterPanel->sizeDelta().y, row.characterHeight);
    EXPECT_EQ(window.descriptionPanel->anchoredPosition().y, row.descriptionY);
    // Widths are the author's.
    EXPECT_EQ(window.background->sizeDelta().x, 1100.0f);
    // None of the rows has a description, so its panel must be off. activeSelf reads the panel's
    // own switch, which still tells something when the window around it is not open.
    EXPECT_FALSE(window.descriptionPanel->gameObject().activeSelf());
}

// isSmall counts as set for 1 and not for 2, which keeps the normal 750, 550 and -595. With the
// button and the small form together the height is 800, not 723; the other two values, 523 and
// -568, are the same for both forms.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockInfoLayouts,
                         ::testing::Values(LayoutCase{"Normal", R"({"sname":"a"})", 750, 550, -595},
                                           LayoutCase{"Small", R"({"sname":"a","isSmall":1})", 723, 523, -568},
                                           LayoutCase{"SmallTwoIsNotSmall", R"({"sname":"a","isSmall":2})", 750, 550,
                                                      -595},
                                           LayoutCase{"WithButton", R"({"sname":"a","showOkButton":true})", 800, 523,
                                                      -568},
                                           LayoutCase{"TheButtonWinsOverSmall",
                                                      R"({"sname":"a","showOkButton":true,"isSmall":1})", 800, 523,
                                                      -568}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Needs no fixture, since it works on the static dictionaries alone. Both are filled first, so
// that finding them empty after the reset proves something.
TEST(UnlockInfoRecords, TheColdStartResetEmptiesRecordsAndPlacements) {
    UnlockInfoUIBehaviour::dataDictionary.emplace("outmap_a", UnlockInfoUIBehaviour::Data());
    UnlockInfoUIBehaviour::CharacterPosition::AddNewData("mary", engine::JSONNode::Parse(R"({"pos":[1,2]})"));
    // A second placement of a name updates it: what it leaves out stays.
    UnlockInfoUIBehaviour::CharacterPosition::AddNewData("mary", engine::JSONNode::Parse(R"({"size":[3,4]})"));
    // The first call set pos to [1,2] and the second brought only size [3,4], so pos_y is still 2
    // while size_x is now 3.
    EXPECT_EQ(UnlockInfoUIBehaviour::characterPositionDict.at("mary").pos_y, 2);
    EXPECT_EQ(UnlockInfoUIBehaviour::characterPositionDict.at("mary").size_x, 3);
    ClientReset::ResetAll();
    EXPECT_TRUE(UnlockInfoUIBehaviour::dataDictionary.empty());
    EXPECT_TRUE(UnlockInfoUIBehaviour::characterPositionDict.empty());
}

}  // namespace
