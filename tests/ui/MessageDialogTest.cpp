/*
 * Fills the game's message dialogs with headers, texts, actions and timers, then presses their
 * buttons and checks what is on screen and which actions ran, in what order. The by-data and
 * simple dialogs keep their own list of waiting records, so a further SetData shows up once the
 * record before it has hidden. The general dialog is filled by one call and usually put up by a
 * separate Show, while the storage notice puts itself up. Settle lets transitions finish; where a
 * moment inside a transition or delay matters, the tests step the harness by hand. The last part
 * follows a storage notice through the upgrade windows to the finished upgrade.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "tests/support/TempFolder.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUpgradeCompleteUIBehaviour.h"
#include "src/farm/storage/StorageUpgradeUIBehaviour.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/MessageDialogOrderUIBehaviour.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "tests/ui/DialogFixture.h"

namespace {

using uitest::DialogFixture;
using ByData = MessageDialogByDataUIBehaviour::Data;
using Simple = MessageDialogSimpleUIBehaviour::Data;

class MessageDialogs : public DialogFixture {};

// Builds a record whose texts can be told apart by its header: "first" gets the description "first
// said". With a log, both callbacks hold the raw pointer, so the vector must outlive the dialog's
// use of the record; the header is captured by value and needs no such care. Without a log both
// callbacks stay unset.
ByData Record(const std::string& header, std::vector<std::string>* log = nullptr) {
    ByData data;
    data.header = header;
    data.description = header + " said";
    data.okText = "OK";
    data.curtain = true;
    if (log != nullptr) {
        data.OnOk = [log, header]() { log->push_back("ok " + header); };
        data.HideCallback = [log, header]() { log->push_back("hidden " + header); };
    }
    return data;
}

TEST_F(MessageDialogs, EveryDialogWindowOfTheTableCarriesItsFeature) {
    // Presence is collected before anything is checked, and the loop uses EXPECT with the field
    // name, so a single run reports all the absent windows instead of stopping at the first.
    const std::vector<std::pair<const char*, bool>> general = {
        {"messageDialogUI", ui->messageDialogUI.Get() != nullptr},
        {"messageDialogOverUI", ui->messageDialogOverUI.Get() != nullptr},
        {"messageDialogOverImportantUI", ui->messageDialogOverImportantUI.Get() != nullptr},
        {"landUnlockedUI", ui->landUnlockedUI.Get() != nullptr},
        {"visitingUI", ui->visitingUI.Get() != nullptr},
        {"visitingIslandUI", ui->visitingIslandUI.Get() != nullptr},
        {"coopEventRequiredLevelUI", ui->coopEventRequiredLevelUI.Get() != nullptr},
        {"messageDialogByDataUI", ui->messageDialogByDataUI.Get() != nullptr},
        {"messageDialogByDataOverUI", ui->messageDialogByDataOverUI.Get() != nullptr},
        {"messageDialogByDataUIBlocker", ui->messageDialogByDataUIBlocker.Get() != nullptr},
        {"messageDialogSimpleOverUI", ui->messageDialogSimpleOverUI.Get() != nullptr},
        {"rewardUI", ui->rewardUI.Get() != nullptr},
        {"exchangeUI", ui->exchangeUI.Get() != nullptr},
    };
    for (const auto& [field, present] : general) {
        EXPECT_TRUE(present) << field;
    }
    // Each got its look when the window initialised, bound to its window.
    MessageDialogUIBehaviour& dialog = *ui->messageDialogUI;
    EXPECT_TRUE(dialog.headerText && dialog.descriptionText && dialog.okButton && dialog.defaultButton &&
                dialog.defaultButton2 && dialog.backButton2 && dialog.background && dialog.buttonsPanel);
    // The dialog's own window must be the very object the interface lists under that name;
    // otherwise showing by name and checking baseUI would talk about two different windows.
    EXPECT_EQ(dialog.baseUI.Get(), ui->GetBaseUI("default_message_dialog"));
    EXPECT_TRUE(ui->messageDialogSimpleOverUI->closeButton && ui->messageDialogSimpleOverUI->noButton);
}

TEST_F(MessageDialogs, ByDataRecordsInARowShowOneAfterAnotherUntilTheLastHideLeavesItIdle) {
    MessageDialogByDataUIBehaviour& dialog = *ui->messageDialogByDataUI;
    std::vector<std::string> log;
    // The records are handed over with no step in between, so the first is taken up and the later
    // ones find the dialog busy and have to wait.
    dialog.SetData(Record("first", &log));
    dialog.SetData(Record("second", &log));
    dialog.SetData(std::nullopt);  // an empty record is ignored
    dialog.SetData(Record("third", &log));
    Settle();
    EXPECT_EQ(Showing(), "default_message_dialog_by_data");
    EXPECT_EQ(TextOf(dialog.headerText), "first");
    EXPECT_EQ(TextOf(dialog.descriptionText), "first said");
    // The shown record lives in currentData and not in the list. Of four calls, one is shown and
    // one is empty, which leaves "second" and "third" waiting.
    ASSERT_EQ(dialog.dataList.size(), 2u);

    // One press has to do three things in turn: run the ok action, hide the record, then fill the
    // same window with the next waiting one.
    Press(dialog.okButton);
    Settle();
    EXPECT_EQ(TextOf(dialog.headerText), "second");
    EXPECT_TRUE(Shown(dialog.baseUI));
    EXPECT_EQ(Showing(), "default_message_dialog_by_data");

    // The window's own back button closes it the same way.
    ASSERT_TRUE(dialog.baseUI->PressBackButton());
    Settle();
    EXPECT_EQ(TextOf(dialog.headerText), "third");
    EXPECT_TRUE(Shown(dialog.baseUI));

    Press(dialog.okButton);
    Settle();
    EXPECT_FALSE(dialog.currentData.has_value());
    EXPECT_FALSE(Shown(dialog.baseUI));
    EXPECT_EQ(Showing(), "-");
    // The ok action comes before the hide callback of the same record. "second" was closed with
    // the back button, so it has a "hidden" entry but no "ok" entry.
    EXPECT_EQ(log, (std::vector<std::string>{"ok first", "hidden first", "hidden second", "ok third",
                                              "hidden third"}));
}

TEST_F(MessageDialogs, AWaitingShowNowRecordIsShownAfterThePresentOneHasClosed) {
    MessageDialogByDataUIBehaviour& dialog = *ui->messageDialogByDataUI;
    dialog.SetData(Record("queued"));
    // The flag is set on a copy made without a log, as this test looks at which record is on
    // screen and not at callbacks.
    ByData now = Record("now");
    now.needShowNow = true;
    dialog.SetData(now);
    dialog.SetData(Record("after"));
    Settle();
    // The flag does not push out a record that is already up: "queued" keeps the window even
    // though "now" arrived before any frame was stepped.
    ASSERT_EQ(TextOf(dialog.headerText), "queued");

    Press(dialog.okButton);
    // Until the hide has ended the closing record stays on the screen.
    harness->Step();
    EXPECT_EQ(TextOf(dialog.headerText), "queued");
    Settle();
    EXPECT_TRUE(Shown(dialog.baseUI));
    EXPECT_FALSE(dialog.baseUI->isHiding());
    EXPECT_EQ(TextOf(dialog.headerText), "now");
    ASSERT_TRUE(dialog.currentData.has_value());
    EXPECT_TRUE(dialog.currentData->needShowNow);
    // "now" has moved from the list into currentData, so "after" is the one record still waiting.
    ASSERT_EQ(dialog.dataList.size(), 1u);

    Press(dialog.okButton);
    Settle();
    EXPECT_EQ(TextOf(dialog.headerText), "after");
    EXPECT_TRUE(Shown(dialog.baseUI));
}

TEST_F(MessageDialogs, ACountdownRewritesItsDescriptionEverySecondAndClosesWhenItRunsOut) {
    MessageDialogByDataUIBehaviour& dialog = *ui->messageDialogByDataUI;
    ByData offer = Record("offer");
    offer.hasTimer = true;
    // The half second gives the rounding something to do: 62.5 seconds left become 63, which reads
    // as 1m 3s.
    offer.timerEndTime = TimeManager::currentTime() + 62.5;
    // This key supplies the sentence around the remaining time. While the timer runs, its text
    // takes the place of the record's own "offer said".
    offer.localeTimeString = "OFFER_ENDS_IN";
    dialog.SetData(offer);
    // Seconds left are rounded up.
    EXPECT_EQ(TextOf(dialog.descriptionText), "Ends in 1m 3s");
    Settle();
    EXPECT_TRUE(Shown(dialog.baseUI));

    harness->StepSeconds(1.0);
    const std::string later = TextOf(dialog.descriptionText);
    // One second on, 61.5 seconds would be left, which rounds up to 62 or 1m 2s. Settle has used
    // some time as well; once that passes half a second, fewer than 61 are left and the text reads
    // 1m 1s. Both are therefore accepted.
    EXPECT_TRUE(later == "Ends in 1m 2s" || later == "Ends in 1m 1s") << later;
    harness->StepSeconds(2.0);
    EXPECT_NE(TextOf(dialog.descriptionText), later);

    // The explicit steps now add up to 65 seconds, more than the 62.5 the offer had, so the
    // countdown is over however long Settle took. No button is pressed: the dialog closes by
    // itself.
    harness->StepSeconds(62.0);
    Settle();
    EXPECT_FALSE(dialog.currentData.has_value());
    EXPECT_FALSE(Shown(dialog.baseUI));
}

TEST_F(MessageDialogs, AnExpiredCountdownIsNeverShownAndTheNextRecordTakesItsPlace) {
    MessageDialogByDataUIBehaviour& dialog = *ui->messageDialogByDataUI;
    ByData expired = Record("expired");
    expired.hasTimer = true;
    expired.timerEndTime = TimeManager::currentTime() - 1.0;
    expired.localeTimeString = "OFFER_ENDS_IN";
    // A label that no other record here uses. If it turned up on the button, the fill would have
    // gone on past the expired timer.
    expired.okText = "Buy";
    dialog.SetData(expired);
    // Checked before any step: the expired record is dropped inside SetData itself, not by a later
    // countdown tick.
    EXPECT_FALSE(dialog.currentData.has_value());
    Settle();
    EXPECT_FALSE(Shown(dialog.baseUI));
    EXPECT_EQ(Showing(), "-");
    // The fill stopped before the buttons.
    EXPECT_NE(TextOf(dialog.m_OkButtonText), "Buy");

    // Behind a shown record, an expired one is skipped when its turn comes.
    dialog.SetData(Record("shown"));
    // With "shown" already up, this record goes to the waiting list, so its end time has to be
    // looked at again when it is taken from there. One press must then lead straight to "next".
    dialog.SetData(expired);
    dialog.SetData(Record("next"));
    Settle();
    Press(dialog.okButton);
    Settle();
    EXPECT_EQ(TextOf(dialog.headerText), "next");
    EXPECT_TRUE(Shown(dialog.baseUI));
}

TEST_F(MessageDialogs, ByDataButtonsAndCurtainFollowTheRecord) {
    MessageDialogByDataUIBehaviour& dialog = *ui->messageDialogByDataUI;
    engine::Image* curtain = dialog.m_OriginCurtain.Get();
    ASSERT_NE(curtain, nullptr);
    ByData question = Record("question");
    // Record sets an ok text, so it has to be cleared to get a question without an ok button. The
    // first alternative is left unset until the second half of the test.
    question.okText.clear();
    question.defaultText2 = "Later";
    question.curtain = false;
    int defaults = 0;
    question.OnDefault = [&defaults]() { ++defaults; };
    dialog.SetData(question);
    Settle();
    // Neither ok nor the first alternative: no buttons panel, whatever the second says.
    EXPECT_FALSE(Shown(dialog.buttonsPanel));
    EXPECT_FALSE(curtain->enabled());
    // No button is on screen to press, so the dialog is closed directly. It has to be hidden
    // before the next SetData, or the changed question would merely wait behind this one.
    dialog.Hide();
    Settle();

    question.defaultText = "Yes";
    question.curtain = true;
    dialog.SetData(question);
    Settle();
    EXPECT_TRUE(Shown(dialog.buttonsPanel));
    // The panel is up because of the first alternative alone; the ok button stays hidden since its
    // text is still empty.
    EXPECT_FALSE(Shown(dialog.okButton));
    EXPECT_TRUE(curtain->enabled());
    Press(dialog.defaultButton2);  // runs OnDefault too
    Settle();
    // The counter covers both shows, so a count of one also proves that the earlier direct Hide
    // did not run the default action.
    EXPECT_EQ(defaults, 1);
    EXPECT_FALSE(Shown(dialog.baseUI));
}

TEST_F(MessageDialogs, SimpleDialogShowsAtOnceAndItsNoAndYesButtonsBothRunTheDefault) {
    MessageDialogSimpleUIBehaviour& dialog = *ui->messageDialogSimpleOverUI;
    std::vector<std::string> log;
    Simple ask;
    ask.header = "Leave?";
    ask.okText = "Stay";
    ask.noButtonText = "No";
    ask.yesButtonText = "Yes";
    ask.curtain = true;
    // Nothing in this test presses ok, so an "ok" entry in the log would mean that another button
    // ran the wrong action.
    ask.OnOk = [&log]() { log.push_back("ok"); };
    ask.OnDefault = [&log]() { log.push_back("default"); };
    ask.HideCallback = [&log]() { log.push_back("hidden"); };
    dialog.SetData(ask);
    // Shown through its window, not through a queue.
    EXPECT_TRUE(Shown(dialog.baseUI));
    EXPECT_EQ(Showing(1), "-");
    EXPECT_TRUE(Shown(dialog.closeButton));
    // The same record twice more while the first is up. Both wait, which gives the test three
    // shows, one for each button it presses.
    dialog.SetData(ask);
    dialog.SetData(ask);
    Settle();

    Press(dialog.noButton);
    Settle();
    EXPECT_TRUE(Shown(dialog.baseUI));  // the second record
    Press(dialog.yesButton);
    Settle();
    Press(dialog.closeButton);
    Settle();
    EXPECT_FALSE(Shown(dialog.baseUI));
    // Traced by press: no gives "default" and "hidden", yes gives the same pair, and the close
    // button gives a lone "hidden", since it answers nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"default", "hidden", "default", "hidden", "hidden"}));

    // Without a default action the no button only closes.
    Simple plain;
    // OnDefault is left empty here, so the press must cope with an unset function and still hide
    // the window.
    plain.noButtonText = "No";
    dialog.SetData(plain);
    Settle();
    Press(dialog.noButton);
    Settle();
    EXPECT_FALSE(Shown(dialog.baseUI));
}

TEST_F(MessageDialogs, GeneralQuestionRunsTheChosenActionAndTheCurtainFlagChangesNothing) {
    MessageDialogUIBehaviour& dialog = *ui->messageDialogUI;
    std::vector<std::string> log;
    // The arguments are header, description, ok text, default text, then the ok, default and hide
    // actions. The closing false is the curtain flag, which this dialog does not follow: the
    // curtain is expected to be enabled further down.
    dialog.Set("Sell?", "Sell the tree for 10 coins?", "Sell", "Keep", [&log]() { log.push_back("sell"); },
               [&log]() { log.push_back("keep"); }, [&log]() { log.push_back("hidden"); }, false);
    // Set only fills this dialog. Unlike the by-data one it does not appear by itself, so the
    // window is asked for by name.
    ASSERT_TRUE(ui->Show("default_message_dialog"));
    Settle();
    EXPECT_EQ(TextOf(dialog.headerText), "Sell?");
    EXPECT_EQ(TextOf(dialog.m_OkButtonText), "Sell");
    EXPECT_EQ(TextOf(dialog.m_DefaultButtonText), "Keep");
    EXPECT_FALSE(Shown(dialog.defaultButton2));
    EXPECT_FALSE(Shown(dialog.backButton2));
    EXPECT_TRUE(dialog.m_OriginCurtain->enabled());
    Press(dialog.defaultButton);
    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"keep", "hidden"}));

    // Empty texts hide their widgets instead of leaving blank ones. No hide action is given this
    // time.
    dialog.Set("Sell?", "", "Sell", "", [&log]() { log.push_back("sell"); });
    ui->Show("default_message_dialog");
    Settle();
    EXPECT_FALSE(Shown(dialog.descriptionText));
    EXPECT_FALSE(Shown(dialog.defaultButton));
    Press(dialog.okButton);
    Settle();
    // "sell" being the last entry also shows that the hide action of the first question is gone;
    // had it been kept, "hidden" would have followed.
    EXPECT_EQ(log.back(), "sell");
    EXPECT_FALSE(Shown(dialog.baseUI));
}

TEST_F(MessageDialogs, ACharacterReplacesThePictureAMomentAfterTheShowEveryTime) {
    testsupport::TempFolder folder{"dialog-characters"};
    // The folder and file names are built from the character's id: "mary" is looked up as
    // character_mary, with a skeleton file of the same stem inside.
    std::filesystem::create_directories(folder.Path() / "SpineImages/characters/character_mary");
    std::ofstream(folder.Path() / "SpineImages/characters/character_mary/character_mary_SkeletonData.asset")
        << R"({"animations":{"idle":{}}})";
    // This has to come before Set, because the figure is loaded while the dialog is being filled:
    // its skeleton is checked below before the window is shown.
    engine::Resources::SetRoot(folder.Path());
    MessageDialogUIBehaviour& dialog = *ui->messageDialogOverUI;
    engine::SkeletonGraphic* figure = dialog.skeletonGraphic.Get();
    ASSERT_NE(figure, nullptr);
    // The second round repeats the first with the same character, to show that nothing left from
    // the earlier show keeps the figure from loading or the swap from starting.
    for (int show = 0; show < 2; ++show) {
        dialog.Set("Mary", "Hello!", "OK", "", {}, {}, {}, true, {}, "mary");
        // Filling only notes that a swap is due. The timed part begins with the show, so the flag
        // must be set by now.
        EXPECT_TRUE(dialog.needStartCoroutine);
        EXPECT_EQ(dialog.lastSkeletonNameId, "mary");
        ASSERT_TRUE(figure->skeletonDataAsset());
        EXPECT_EQ(engine::RectTransform::Of(figure->gameObject())->anchoredPosition().x, 347.0f);
        // The negative horizontal scale mirrors the figure as well as enlarging it.
        EXPECT_EQ(engine::RectTransform::Of(figure->gameObject())->localScale().x, -1.26f);
        ASSERT_TRUE(ui->Show(dialog.gameObject().name()));
        // The swap has to fall between 0.3 and 0.5 seconds after the show. Settle is avoided here,
        // as it could run past the moment when the picture is still up.
        harness->StepSeconds(0.3);
        EXPECT_TRUE(Shown(dialog.background)) << show;
        EXPECT_FALSE(Shown(figure));
        harness->StepSeconds(0.2);
        EXPECT_FALSE(Shown(dialog.background)) << show;
        EXPECT_TRUE(Shown(figure)) << show;
        Press(dialog.okButton);
        Settle();
        // The hide empties the figure, so the next show loads it again.
        EXPECT_EQ(dialog.lastSkeletonNameId, "");
        EXPECT_FALSE(Shown(dialog.baseUI));
    }
    // A character without a figure falls back to the still picture.
    dialog.Set("Nobody", "Hello!", "OK", "", {}, {}, {}, true, {}, "nobody");
    EXPECT_FALSE(dialog.needStartCoroutine);
    EXPECT_FALSE(Shown(figure));
    EXPECT_FALSE(dialog.background->gameObject().activeSelf());
}

TEST_F(MessageDialogs, LandNoticeKeepsItsZoneSelectedWhileItShows) {
    MessageDialogUIBehaviour& dialog = *ui->landUnlockedUI;
    engine::GameObject* zone = harness->scene().CreateObject("grass_7");
    auto* grid = zone->AddComponent<MapObjectBehaviour>();
    engine::GameObject* outline = zone->CreateChild("Selection");
    grid->selection = outline->AddComponent<engine::SpriteRenderer>();
    // The outline starts switched off, so that finding it on later can only be the dialog's doing.
    outline->SetActive(false);
    auto* grass = zone->AddComponent<GrassBehaviour>();
    dialog.SetLand("Not yet", "UNAVAILABLE_TERRITORY_DESC", grass);
    EXPECT_FALSE(Shown(dialog.buttonsPanel));
    // Filling the notice does not select the zone yet; that happens with the show, so a notice
    // that is filled but not up marks nothing on the map.
    EXPECT_FALSE(outline->activeSelf());
    ui->Show(dialog.gameObject().name());
    Settle();
    EXPECT_TRUE(outline->activeSelf()) << "the zone's outline shows with the dialog";
    EXPECT_TRUE(Shown(dialog.backButton2));
    Press(dialog.backButton2);
    Settle();
    EXPECT_FALSE(outline->activeSelf());
    // The hide lets go of the zone as well as its outline, so a later use of this window does not
    // act on the old zone.
    EXPECT_FALSE(dialog.grassBehaviour);
    EXPECT_FALSE(Shown(dialog.baseUI));
}

TEST_F(MessageDialogs, TaskDialogShowsTheTaskOverItsBlockerAndTakesItThroughItsPanel) {
    // The header and button label expected below come from this table, so it must be in place
    // before the task is handed to the dialog.
    LocalizationManager::Initialize(engine::JSONNode::Parse(R"({
        "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_WINDOW_HEAD": "Task",
        "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_WINDOW_DESC": "Take this task?",
        "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_TAKE_BUTTON": "Take"
    })"));
    // As the co-op event window's task list panel authors it.
    engine::GameObject* panelObject = harness->scene().CreateObject("TaskListPanel");
    auto* panel = panelObject->AddComponent<CoopEventTaskListPanelUIBehaviour>();
    engine::GameObject* over = panelObject->CreateChild("OverPanel");
    // The blocker and the dialog both start inactive, so their later state is the result of
    // SetTaskData.
    over->SetActive(false);
    engine::GameObject* dialogObject = panelObject->CreateChild("OrderDialog");
    dialogObject->SetActive(false);
    auto* dialog = dialogObject->AddComponent<MessageDialogOrderUIBehaviour>();
    dialog->baseUI = dialogObject->AddComponent<BaseUIBehaviour>();
    dialog->overPanel = over;
    dialog->headerText = dialogObject->CreateChild("Header")->AddComponent<engine::Text>();
    dialog->descriptionText = dialogObject->CreateChild("Description")->AddComponent<engine::Text>();
    engine::GameObject* ok = dialogObject->CreateChild("Ok");
    dialog->okButton = ok->AddComponent<engine::Button>();
    // The test does not assign m_OkButtonText itself: the dialog finds the label on its own, so
    // the button needs a child that carries a Text.
    ok->CreateChild("Label")->AddComponent<engine::Text>();
    dialog->backButton = dialogObject->CreateChild("Back")->AddComponent<engine::Button>();
    dialog->backButton2 = dialogObject->CreateChild("Back2")->AddComponent<engine::Button>();
    dialog->taskUI = dialogObject->CreateChild("Task")->AddComponent<CoopEventTaskElementUIBehaviour>();
    dialog->coopPanel = panel;
    // Dialog and panel point at each other: the dialog passes the ok press on to its panel, and
    // the panel knows which dialog is its own.
    panel->orderDialog = dialog;
    // Called after the fields are wired, so that the dialog sets itself up with its window,
    // buttons and panel already known.
    dialog->Initialize();
    // Its window keeps the authored one-second transitions.

    auto task = std::make_shared<CoopEventBehaviour::EventTask>();
    task->id = "t7";
    // The panel shows an event with a task left to take, the task selected.
    panel->currentEvent = std::make_shared<CoopEventBehaviour::Data>();
    panel->currentEvent->currentUserEventData = std::make_shared<CoopEventBehaviour::CurrentUserEventData>(1);
    panel->m_CurrentTask = task;
    dialog->SetTaskData(task);
    // Long enough to outlast a one-second transition. The same wait follows each show and hide of
    // this dialog.
    harness->StepSeconds(1.2);
    EXPECT_TRUE(Shown(dialog->baseUI));
    EXPECT_TRUE(over->activeSelf());
    EXPECT_EQ(TextOf(dialog->headerText), "Task");
    EXPECT_EQ(TextOf(dialog->m_OkButtonText), "Take");
    // Both task checks compare pointers, so the dialog and the panel must pass on this very object
    // and not a copy with the same id.
    EXPECT_EQ(dialog->taskUI->eventTask(), task);
    Press(dialog->okButton);
    harness->StepSeconds(1.2);
    EXPECT_EQ(panel->lastClickTakeTask, task) << "the panel took the task";
    EXPECT_FALSE(over->activeSelf());
    EXPECT_FALSE(Shown(dialog->baseUI));

    // A plain notice without a button, closed with the second back button.
    dialog->Set("Done", "", "", {});
    harness->StepSeconds(1.2);
    EXPECT_FALSE(Shown(dialog->okButton));
    EXPECT_FALSE(Shown(dialog->descriptionText));
    Press(dialog->backButton2);
    harness->StepSeconds(1.2);
    EXPECT_FALSE(Shown(dialog->baseUI));
}

// The storage-full notice of the barn (map id 202) and of any other storage,
// which counts as the silo.
struct StorageCase {
    // The value that selects the storage kind; the names and header below are what the notice is
    // expected to make of it.
    std::uint64_t map_id;
    const char* name_id;
    const char* header;
    // The storage name that both the upgrade window and the completion window must end up with.
    const char* upgradeName;
    int storageNumber;
};

// Lets GoogleTest print a failing case by its map id instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const StorageCase& c) { return out << c.map_id; }

// The dialog fixture is not parameterised itself, so GetParam comes from the second base.
class StorageFullNotice : public DialogFixture, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(StorageFullNotice, ClosesTheShownWindowAndLeadsToTheUpgrade) {
    const StorageCase& c = GetParam();
    engine::GameObject* building = harness->scene().CreateObject(c.name_id);
    auto* storageBuilding = building->AddComponent<StorageBehaviour>();
    storageBuilding->name_id = c.name_id;
    storageBuilding->map_id = c.map_id;
    // Different from the capacity of 50 set below, so the completion window cannot mix up old and
    // new unnoticed.
    storageBuilding->nextCapacity = 75;
    auto* upgradable = building->AddComponent<UpgradableBehaviour>();
    // One upgrade step with a price of two planks.
    upgradable->info = {UpgradableBehaviour::Info({MainManager::Item("material_plank", 2)})};
    storageBuilding->upgradableBehaviour = upgradable;
    auto storage = std::make_shared<StorageEntity>();
    storage->capacity = 50;
    // The notice is given only the storage entity; this link is how it gets to the building, and
    // with it to the price, the next capacity and the position.
    storage->storageBehaviour(storageBuilding);
    // The camera is expected to end up at this x and y, away from the origin so that a camera that
    // stayed there would fail.
    engine::Transform::Of(*building)->SetPosition({10.f, 5.f, 0.f});
    engine::GameObject* cameraObject = harness->scene().CreateObject("FarmCamera");
    cameraObject->AddComponent<engine::Camera>();
    CameraManager* camera = cameraObject->AddComponent<CameraManager>();
    camera->Initialize();
    // Five planks cover the price of two and leave three, the count checked after the upgrade.
    ProfileManager::AddItem("material_plank", 5);
    // The upgrade windows the interface carries.
    auto* upgradeWindow = ui->storageUpgradeUIBehaviour->gameObject().GetComponent<StorageUpgradeUIBehaviour>();
    auto* completeWindow =
        ui->storageUpgradeCompleteUIBehaviour->gameObject().GetComponent<StorageUpgradeCompleteUIBehaviour>();
    ASSERT_NE(upgradeWindow, nullptr);
    ASSERT_NE(completeWindow, nullptr);

    // Opened so that there is a window for the notice to close.
    ASSERT_TRUE(ui->Show("default_shop"));
    Settle();
    MessageDialogUIBehaviour& dialog = *ui->messageDialogUI;
    // No Show follows: this call fills the notice, closes the shop and puts the notice up.
    dialog.SetStorageEntity(storage);
    Settle();
    EXPECT_FALSE(Shown(ui->shopUI));
    EXPECT_EQ(Showing(), "default_message_dialog");
    EXPECT_EQ(TextOf(dialog.headerText), c.header);
    EXPECT_EQ(TextOf(dialog.m_OkButtonText), "Upgrade");
    EXPECT_FALSE(Shown(dialog.defaultButton));
    EXPECT_FALSE(Shown(dialog.defaultButton2));

    Press(dialog.okButton);
    Settle();
    EXPECT_EQ(Showing(), "default_storage_upgrade");
    EXPECT_EQ(upgradeWindow->storageNameId(), c.upgradeName);
    EXPECT_EQ(upgradeWindow->description, "More room");
    EXPECT_EQ(upgradeWindow->nextCapacity, 75);
    ASSERT_EQ(upgradeWindow->items().size(), 1u);
    // The camera glides to the building while the upgrade window shows.
    harness->StepSeconds(3.0);
    EXPECT_FALSE(camera->isMoving());
    EXPECT_NEAR(camera->position().x, 10.f, 1e-3f);
    EXPECT_NEAR(camera->position().y, 5.f, 1e-3f);

    ASSERT_TRUE(upgradeWindow->OnUpgrade);
    // The action is called directly instead of through a button. It takes the planks and fills the
    // completion window, but the building's upgrade count moves only after that window is
    // confirmed.
    upgradeWindow->OnUpgrade(false);
    EXPECT_TRUE(MainManager::block_curtain_hide);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 3);
    EXPECT_EQ(completeWindow->storageNameId, c.upgradeName);
    EXPECT_EQ(completeWindow->oldCapacity, 50);
    EXPECT_EQ(completeWindow->newCapacity, 75);
    ASSERT_TRUE(completeWindow->OnOk);
    completeWindow->OnOk();
    harness->StepSeconds(0.2);
    // Confirming starts a delay: the upgrade is counted between 0.2 and 0.4 seconds later, so it
    // must not have happened yet.
    EXPECT_EQ(storageBuilding->upgrades, 0);
    harness->StepSeconds(0.2);
    EXPECT_EQ(storageBuilding->upgrades, 1);
}

// 201 and 999 expect identical results, which pins down the rule that an id other than 202 is
// treated as the silo.
INSTANTIATE_TEST_SUITE_P(Storages, StorageFullNotice,
                         ::testing::Values(StorageCase{202, "storage_barn", "Barn is full", "storage_barn", 1},
                                           StorageCase{201, "storage_silo", "Silo is full", "storage_silo", 0},
                                           StorageCase{999, "storage_silo", "Silo is full", "storage_silo", 0}));

}  // namespace
