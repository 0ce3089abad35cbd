// The season events' and the postman's lessons on the farm the client opens
// against the stand-in's default world: the step panels closed by their own
// buttons, the speech texts closed by the window's back button, the pointer
// on the event's building and the mark saved in the player's settings record
// on the stand-in; the postman's lesson held behind the balloon seller's
// results; and a postman lesson that stops a season lesson under it.
//
// Each test hands the lesson its event's data and a bare building of its
// own, so the lesson's steps do not hang on the world's event dates.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/services/MissingContent.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;
using Panel = TutorialUIBehaviour::EventPanel;

// Each of these ids is put into an event's data by a test and then looked for in the saved
// settings record, so a mark found there can be traced back to that data.
constexpr const char* kFairId = "harvest_fair_1";
constexpr const char* kTasksId = "season_tasks_3";
constexpr const char* kContestId = "archi_7";
// The quest configured as the tutorial quest. The quest rows use it as it is, 500, and one higher,
// 501, for a current quest whose window the lesson must leave closed.
constexpr int kTutorialQuestId = 500;

// Shared ground for the lesson tests that drive a whole lesson: it opens the farm, keeps plain
// pointers to the tutorial window and the arrow, and offers waits that step the game until a state
// is reached. A test starts with no lesson running and an empty request log.
class SeasonTutorials : public testsupport::OpenFarmFixture {
protected:
    SeasonTutorials() : OpenFarmFixture("season-tutorials") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion inside the helper returns from the helper alone, so the flag has to be
        // asked here. Without the early return the lines below would go on with a farm that did
        // not open.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        window = hud->tutorialUI.Get();
        arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(arrow, nullptr);
        // Requests still under way from opening the farm have to finish before the log is cleared
        // below. A late one could otherwise land among the requests a test reads as its lesson's
        // own.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        ASSERT_FALSE(TutorialManager::TutorialCoroutine()) << "the world's lessons are all seen";
        server.ClearRequests();
    }
    void TearDown() override {
        // The language is static and outlives the test, so the Japanese row would otherwise leak
        // into the tests that run after it in the same process.
        LocalizationManager::m_LangSname = savedLang;
        OpenFarmFixture::TearDown();
    }

    // The event's building as its feature will place it: here a bare object
    // where the newspaper kiosk stands, so the camera has a place to go.
    template <typename Building>
    Building* PlaceBuilding(const char* name) {
        // The object hangs under the map's static objects, and the returned pointer is a plain
        // reference to its component. Without a kiosk on the map the building simply stays where
        // it was created. Registering it with the map manager is left to the caller.
        MapObjectsManager* map = MapObjectsManager::Singleton();
        engine::GameObject* object = map->static_objects->CreateChild(name);
        if (map->newspaperKiosk) {
            engine::Transform::Of(*object)->SetPosition(
                engine::Transform::Of(map->newspaperKiosk->gameObject())->position());
        }
        return object->AddComponent<Building>();
    }

    // Checks of layout and taps by screen position come after this wait: while the window is in
    // transition or its layout is pending, a button's centre may still move between being measured
    // and being tapped.
    bool AtRest() {
        return StepUntil([&] {
            const BaseUIBehaviour* base = window->baseUI.Get();
            return base->isActive() && !base->isInTransition() && !window->isLayoutPending();
        });
    }
    // Waits for the speech text of a key, in the language set at that moment, since the expected
    // text is looked up again on every pass. The speech panel itself must be on, so text left in a
    // hidden panel does not count.
    bool Says(const std::string& key) {
        return StepUntil([&] {
            const BaseUIBehaviour* base = window->baseUI.Get();
            return base->isActive() && !base->isInTransition() && window->descriptionPanel->gameObject().activeSelf() &&
                   window->descriptionText->text() == LocalizationManager::GetText(key);
        });
    }
    void TapAt(engine::Vector2 at) { tutorialtests::TapScreen(*harness, at); }
    void TapTheWindowAway() {
        // The window must be ready for a back tap before the tap is sent. After it, the wait for
        // the window to go inactive keeps a caller from checking the next step while this text is
        // still up.
        ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
        TapAt(testsupport::CentreOf(*window->baseUI->backButton));
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    }
    // Both conditions are needed: the routine must be gone and the tutorial flag must be down. The
    // lessons' results, such as the saved mark, are checked after this.
    bool Ended() {
        return StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); });
    }
    // The last settings record the stand-in received, as text.
    std::string SavedSettings() {
        // Waits for the first save, then hands back the latest one. If none comes the result is
        // empty text, in which no mark can be found, so a check that expects a mark fails with it.
        // A check that a mark is absent needs a positive check on the same text beside it.
        if (!StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); })) {
            return {};
        }
        return server.RequestsTo("flag:save_settings").back().Param("settings").value_or("");
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
    // Taken when the fixture is constructed, before SetUp and before a test body can change the
    // language.
    std::string savedLang = LocalizationManager::m_LangSname;
};

// --- the season buildings' lessons -----------------------------------------------------------------

struct BuildingRow {
    const char* name;
    // Chooses the setup, 1 for the first kind and any other value for the second, and is also
    // written into the expected mark's name.
    int kind;
    // The step panels by their uiType, in the order in which the lesson must show them. The speech
    // text that follows them is not listed.
    std::vector<int> panels;
    // True when the building is destroyed while the arrow points at it, instead of its window
    // being opened.
    bool buildingGoesAway;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in its
    // messages; without it the struct would be shown as raw bytes.
    friend void PrintTo(const BuildingRow& row, std::ostream* os) { *os << row.name; }
};

class SeasonBuildingLesson : public SeasonTutorials, public ::testing::WithParamInterface<BuildingRow> {};

// The lesson is walked as a player would: each panel is left by its own button, then the speech
// text and the arrow appear. From there it ends in one of two ways. Opening the event's window
// saves the mark; losing the building ends the lesson with no mark.
TEST_P(SeasonBuildingLesson, StepPanelsThenThePointerOnTheBuildingUntilItsWindowOpens) {
    const BuildingRow& row = GetParam();
    const auto& locales = SeasonEventManager::Locales();
    // Two pictures configured for the panels' step images.
    auto look = std::make_shared<SeasonEventManager::EventType1Data>();
    for (const char* sprite : {"material_season_event_from_board_orders", "material_season_event_from_trees"}) {
        // The pieces join into one object per picture, for example
        // {"sprite":"material_season_event_from_trees","image_type":"Icons","size":[150,150]}. Two
        // entries are made on purpose, as the panel checks below expect two images on and the
        // third off.
        look->tutorialStepImageConfigs.emplace_back(engine::JSONNode::Parse(
            std::string(R"({"sprite":")") + sprite + R"(","image_type":"Icons","size":[150,150]})"));
    }
    engine::GameObject* building = nullptr;
    std::string stepKey;
    BaseUIBehaviour* eventWindow = nullptr;
    TutorialRoutine lesson;
    // Both branches keep one order: the static event data first, then the building, then the
    // routine. Whatever the building or the routine reads from that data is therefore in place
    // before either exists.
    if (row.kind == 1) {
        OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
        OutmapSeasonEventType1Behaviour::m_Data->eid = kFairId;
        SeasonEventManager::eventType1Data = look;
        auto* placed = PlaceBuilding<OutmapSeasonEventType1Behaviour>("outmap_season_event_type_1");
        MapObjectsManager::Singleton()->seasonEventType1 = placed;
        building = &placed->gameObject();
        stepKey = locales.locale_type_1_tutorial_window_step_3_desc;
        eventWindow = ui->seasonEventType1UI.Get();
        lesson = TutorialManager::SeasonEventType1Tutorial();
    } else {
        OutmapSeasonEventType2Behaviour::m_Data = std::make_shared<OutmapSeasonEventType2Behaviour::Data>();
        OutmapSeasonEventType2Behaviour::m_Data->eid = kFairId;
        SeasonEventManager::eventType2Data = look;
        auto* placed = PlaceBuilding<OutmapSeasonEventType2Behaviour>("outmap_season_event_type_2");
        MapObjectsManager::Singleton()->seasonEventType2 = placed;
        building = &placed->gameObject();
        stepKey = locales.locale_type_2_tutorial_window_step_2_desc;
        eventWindow = ui->seasonEventType2UI.Get();
        lesson = TutorialManager::SeasonEventType2Tutorial();
    }
    ASSERT_NE(eventWindow, nullptr);
    // Set to true beforehand so that the check for false inside the panel loop proves a change
    // made by the lesson and not a value that was false all along.
    SeasonEventManager::canHideIcons = true;
    TutorialManager::StartTutorial(lesson, Type::SeasonEventTutorial);

    // For the row {1, 2} the loop waits for panel 1, checks it, taps its button and waits for it
    // to go, then does the same for panel 2. A panel that is skipped or comes out of order fails
    // at the first wait.
    for (const int uiType : row.panels) {
        SCOPED_TRACE(uiType);
        const Panel& panel = uiType == 1 ? window->seasonEventPanel1
                             : uiType == 2 ? window->seasonEventPanel2
                                           : window->seasonEventPanel3;
        ASSERT_TRUE(StepUntil([&] { return panel.panel->gameObject().activeInHierarchy(); }));
        ASSERT_TRUE(AtRest());
        EXPECT_EQ(TutorialManager::currentTutorialType(), Type::SeasonEventTutorial);
        EXPECT_FALSE(SeasonEventManager::canHideIcons);
        EXPECT_TRUE(SeasonEventManager::isStartTutorial) << "the pop-ups give way while it runs";
        EXPECT_FALSE(window->descriptionPanel->gameObject().activeSelf());
        // Panels 1 and 2 carry the first kind's steps 1 and 2, while panel 3 carries the second
        // kind's step 1, so the number of the panel is not the number of the step in its text key.
        const std::string& descKey = uiType == 1   ? locales.locale_type_1_tutorial_window_step_1_desc
                                     : uiType == 2 ? locales.locale_type_1_tutorial_window_step_2_desc
                                                   : locales.locale_type_2_tutorial_window_step_1_desc;
        EXPECT_EQ(panel.descriptionText->text(), LocalizationManager::GetText(descKey));
        EXPECT_EQ(window->baseUI->curtainImage.Get(), ui->curtainTop.Get());
        // With the back button hidden, the panel's own button is the way on, and the tap below
        // uses it.
        EXPECT_FALSE(window->baseUI->backButton->gameObject().activeSelf());
        EXPECT_TRUE(window->baseUI->ignoreTutorial);
        if (uiType != 1) {
            // The event's two configured pictures show; the third image has none.
            ASSERT_GE(panel.imageList.size(), 3u);
            EXPECT_TRUE(panel.imageList[0]->gameObject().activeSelf());
            EXPECT_TRUE(panel.imageList[1]->gameObject().activeSelf());
            EXPECT_FALSE(panel.imageList[2]->gameObject().activeSelf());
        }
        // The panel's own button goes on.
        ASSERT_TRUE(panel.button);
        TapAt(testsupport::CentreOf(*panel.button));
        // Two outcomes count as moving on: the panel was switched off while the window stayed, or
        // the window itself closed. Waiting for one of them keeps the next pass from taking this
        // panel for its own.
        ASSERT_TRUE(StepUntil([&] { return !panel.panel->gameObject().activeInHierarchy() || !window->baseUI->isActive(); }));
    }
    ASSERT_TRUE(Says(stepKey));
    EXPECT_FALSE(window->baseUI->ignoreTutorial);
    // The arrow must point at this very object and not merely be visible, so the target is
    // compared by address.
    ASSERT_TRUE(StepUntil([&] { return arrow->isActive() && arrow->target.Get() == building; }));

    if (row.buildingGoesAway) {
        engine::Object::Destroy(building);
        ASSERT_TRUE(Ended());
        EXPECT_FALSE(arrow->isActive());
        // The window may still be fading out when the routine has ended, so an active window
        // passes as long as it is already hiding.
        EXPECT_FALSE(window->baseUI->isActive() && !window->baseUI->isHiding());
        // The absence of a request cannot be waited for. A second of game time gives a wrongly
        // sent save the chance to show up, and the log is then read directly, because
        // SavedSettings would wait for a save that must not come.
        harness->StepSeconds(1);
        EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty()) << "no mark without the building";
        EXPECT_FALSE(SeasonEventManager::isTutorialEnded);
        EXPECT_FALSE(SeasonEventManager::isStartTutorial) << "cut short, it holds nothing back";
        return;
    }
    // The building's tap opens its window (the event's feature wires it).
    ASSERT_TRUE(ui->Show(eventWindow->gameObject().name()));
    ASSERT_TRUE(Ended());
    // For kind 1 this is the text "season_event_type_1_start_eid":"harvest_fair_1", quotes
    // included. The closing quote keeps a longer id with the same beginning from matching.
    const std::string mark = "\"season_event_type_" + std::to_string(row.kind) + "_start_eid\":\"" + kFairId + "\"";
    EXPECT_NE(SavedSettings().find(mark), std::string::npos) << SavedSettings();
    EXPECT_TRUE(SeasonEventManager::isTutorialEnded);
    EXPECT_FALSE(SeasonEventManager::isStartTutorial) << "ended, it holds nothing back";
    EXPECT_FALSE(arrow->isActive());
    // Its panels, character and texts are the default world's own.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

// The rows' names become the last part of the test names, so they must be unique and made of
// letters and digits, as GoogleTest asks.
INSTANTIATE_TEST_SUITE_P(Tutorial, SeasonBuildingLesson,
                         ::testing::Values(BuildingRow{"FirstKindTwoPanels", 1, {1, 2}, false},
                                           BuildingRow{"SecondKindOnePanel", 2, {3}, false},
                                           BuildingRow{"FirstKindBuildingGone", 1, {1, 2}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the third kind: the event's quest ---------------------------------------------------------------

struct QuestRow {
    const char* name;
    // The id of the one quest put into the chain, and so of the current quest.
    int currentQuestId;
    // Whether the lesson itself must open the quest window after its text. The mark is expected in
    // both cases.
    bool questWindowOpens;
    friend void PrintTo(const QuestRow& row, std::ostream* os) { *os << row.name; }
};

class SeasonQuestLesson : public SeasonTutorials, public ::testing::WithParamInterface<QuestRow> {};

// Goes in through the HUD button, so the same button is seen in both roles: the first tap tells
// the lesson, and a later tap opens the quest window. The window opens by itself after the text
// when the current quest is the configured tutorial quest, 500, and stays closed for 501.
TEST_P(SeasonQuestLesson, TheTextThenItsQuestWindowOnlyForTheTutorialQuestAndTheMarkEitherWay) {
    const QuestRow& row = GetParam();
    SeasonEventManager::EventType3Data type3;
    type3.questCharacterName = "season_host";
    type3.tutorialQuestId = kTutorialQuestId;
    SeasonEventManager::eventType3Data = type3;
    SeasonEventManager::eventId = kTasksId;
    // Only this row's quest in the chain: the world's own season quests,
    // read when the farm opened, would come first.
    SeasonEventQuestManager::ResetStaticParams();
    // The list holds a single quest with no tasks and no reward, so for the second row the current
    // quest is 501. The second argument, a set of saved progress or the like, is left empty.
    SeasonEventQuestManager::AddQuests(
        engine::JSONNode::Parse(R"({"list":[{"id":)" + std::to_string(row.currentQuestId) +
                                R"(,"hero":"season_host","tasks":[],"reward":[]}]})"),
        {});
    ASSERT_NE(SeasonEventQuestManager::GetCurrentQuest(), nullptr);
    // The event's quest button comes on the HUD with a current quest; its tap
    // before the lesson has run starts the lesson.
    SeasonEventManager::lastCheckedLevel = ProfileManager::level();
    SeasonEventQuestManager::CheckShowQuestIcon();
    BaseEventIconUIBehaviour* button = hud->seasonEventType3Button.Get();
    ASSERT_NE(button, nullptr);
    // The tap goes to a place on the screen, not to the object, so the button has to be showing
    // before its centre is used.
    ASSERT_TRUE(StepUntil([&] { return button->gameObject().activeInHierarchy(); }));
    TapAt(testsupport::CentreOf(*button->button));

    ASSERT_TRUE(Says(SeasonEventManager::Locales().locale_type_3_tutorial_window_desc));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::SeasonEventTutorial);
    TapTheWindowAway();
    ASSERT_TRUE(Ended());
    EXPECT_NE(SavedSettings().find(std::string("\"season_event_type_3_start_eid\":\"") + kTasksId + "\""),
              std::string::npos);
    BaseUIBehaviour* questWindow = ui->seasonEventQuestUI.Get();
    ASSERT_NE(questWindow, nullptr);
    auto* body = questWindow->gameObject().GetComponent<SeasonEventQuestUIBehaviour>();
    ASSERT_NE(body, nullptr);
    if (row.questWindowOpens) {
        ASSERT_TRUE(StepUntil([&] { return questWindow->isActive(); }));
        ASSERT_NE(body->questEntity(), nullptr);
        EXPECT_EQ(body->questEntity()->info().id, kTutorialQuestId);
    } else {
        // Time is given for a window that should not open. The missing quest entity then shows
        // that the window was not handed a quest either.
        harness->StepSeconds(1);
        EXPECT_FALSE(questWindow->isActive());
        EXPECT_EQ(body->questEntity(), nullptr);
    }
    // Told: the button now opens the quest window on the current quest.
    if (questWindow->isActive()) {
        // After the tutorial quest's row the window is already open. It has to be closed first, or
        // the wait after the next tap would pass without the tap having done anything.
        questWindow->Hide();
        ASSERT_TRUE(StepUntil([&] { return !questWindow->isActive(); }));
    }
    server.ClearRequests();
    ASSERT_TRUE(StepUntil([&] { return button->gameObject().activeInHierarchy(); }));
    TapAt(testsupport::CentreOf(*button->button));
    ASSERT_TRUE(StepUntil([&] { return questWindow->isActive(); }));
    // This compares with the row's own quest, so with 501 current the button must open 501 and not
    // the configured 500.
    EXPECT_EQ(body->questEntity()->info().id, row.currentQuestId);
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, SeasonQuestLesson,
                         ::testing::Values(QuestRow{"TheTutorialQuest", kTutorialQuestId, true},
                                           QuestRow{"AnotherQuest", kTutorialQuestId + 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the postman -------------------------------------------------------------------------------------------

struct PostmanRow {
    const char* name;
    // True when the results window is open before the check at game start, so that the lesson has
    // to wait for it.
    bool resultsWaiting;
    // True when the language is switched to Japanese, which raises the speech text's smallest font
    // size while the lesson's text is up.
    bool cjk;
    friend void PrintTo(const PostmanRow& row, std::ostream* os) { *os << row.name; }
};

class PostmanLesson : public SeasonTutorials, public ::testing::WithParamInterface<PostmanRow> {
protected:
    // Puts a running contest in place first and then the postman on the map. The tests call this
    // before anything that could start his lesson.
    void ArrangeContest() {
        auto contest = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
        contest->eid = kContestId;
        // A day past the clock, whatever day the suite runs on.
        contestEnd = static_cast<long long>(TimeManager::currentTime()) + 86400;
        contest->endTime = contestEnd;
        contest->active = true;
        PostmanBehaviour::m_CompetitionData = contest;
        MapObjectsManager::Singleton()->postman = PlaceBuilding<PostmanBehaviour>("outmap_postman");
    }

    // Kept from the moment of arranging, as the clock moves on during the test. With the clock at
    // 1000 the end is 1000 + 86400 = 87400, and the saved record must hold that same number.
    long long contestEnd = 0;
};

// Three ways into the same lesson: at once, held behind the results window, and with a larger
// smallest font size. All rows then meet the same ending, with his contest window open, both the
// contest's id and its end saved, and silence at the next check.
TEST_P(PostmanLesson, TheGameStartCheckTellsOfTheContestAndOpensItsWindow) {
    const PostmanRow& row = GetParam();
    ArrangeContest();
    BaseUIBehaviour* results = ui->competitionEventFinishUI.Get();
    ASSERT_NE(results, nullptr);
    if (row.resultsWaiting) {
        ASSERT_TRUE(ui->Show(results->gameObject().name()));
        ASSERT_TRUE(StepUntil([&] { return results->isActive() && !results->isInTransition(); }));
    }
    if (row.cjk) {
        LocalizationManager::m_LangSname = "JAPANESE";
    }
    // Read before the lesson starts, so it is the value that must come back once the text is
    // closed.
    const int minSizeBefore = window->descriptionText->resizeTextMinSize();

    TutorialManager::TryStartTutorialsOnLevelUp(true);
    if (row.resultsWaiting) {
        // Due, but behind the balloon seller's results.
        harness->StepSeconds(2);
        // Together these two lines describe the waiting state: the lesson is marked as due, yet no
        // routine has been started after two seconds.
        EXPECT_TRUE(PostmanBehaviour::needTutorial);
        EXPECT_FALSE(TutorialManager::TutorialCoroutine());
        // The player closes the results.
        ASSERT_TRUE(results->backButton);
        // The hand-over follows the window's hide by 0.2 s, which may still be
        // fading out by then.
        TapAt(testsupport::CentreOf(*results->backButton));
        harness->Step();
        EXPECT_FALSE(TutorialManager::TutorialCoroutine()) << "0.2 s after the close, not at once";
        // The flag drops first and the routine starts 0.2 s later. The routine must still be
        // missing when the flag falls, and stepping 0.25 s, just over the delay, must bring it.
        ASSERT_TRUE(StepUntil([&] { return !PostmanBehaviour::needTutorial; }));
        EXPECT_FALSE(TutorialManager::TutorialCoroutine()) << "0.2 s after the hide, not at once";
        harness->StepSeconds(0.25);
        EXPECT_TRUE(TutorialManager::TutorialCoroutine());
        ASSERT_TRUE(StepUntil([&] { return !results->isActive(); }));
    }
    ASSERT_TRUE(Says("TUTORIAL_ARCHI_WINDOW_DESC"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::PostmanTutorial);
    EXPECT_EQ(window->characterName, "postman");
    // The postman's own height and place of the speech panel.
    EXPECT_FLOAT_EQ(window->descriptionPanel->sizeDelta().y, 280.f);
    EXPECT_FLOAT_EQ(window->descriptionPanel->anchoredPosition().y, 205.f);
    // For Japanese the size is 38 while the text shows. In the other rows it must equal the size
    // read before the lesson, so the change is tied to the language.
    EXPECT_EQ(window->descriptionText->resizeTextMinSize(), row.cjk ? 38 : minSizeBefore);
    TapTheWindowAway();
    EXPECT_TRUE(StepUntil([&] { return window->descriptionText->resizeTextMinSize() == minSizeBefore; }))
        << "given back after the text";

    BaseUIBehaviour* contest = ui->postmanCompetitionUI.Get();
    ASSERT_NE(contest, nullptr);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(contest->isActive());
    const std::string saved = SavedSettings();
    EXPECT_NE(saved.find(std::string("\"postman_start_eid\":\"") + kContestId + "\""), std::string::npos) << saved;
    // The end is searched as a bare whole number straight after the colon, without quotes, unlike
    // the id above it.
    EXPECT_NE(saved.find("\"postman_end_ts\":" + std::to_string(contestEnd)), std::string::npos) << saved;

    // Told: the next game start tells no more.
    contest->Hide();
    ASSERT_TRUE(StepUntil([&] { return !contest->isActive(); }));
    // The same call that started the lesson at first. With the contest's id now saved it must
    // leave things quiet for a whole second.
    TutorialManager::TryStartTutorialsOnLevelUp(true);
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, PostmanLesson,
                         ::testing::Values(PostmanRow{"AtOnce", false, false},
                                           PostmanRow{"BehindTheSellersResults", true, false},
                                           PostmanRow{"InACJKLanguage", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture, made to share ArrangeContest. It has no row, so
// GetParam must not be called here.
TEST_F(PostmanLesson, TwoTapsOnThePostmanBeforeHisLessonStartsItOnce) {
    ArrangeContest();
    PostmanBehaviour* postman = MapObjectsManager::Singleton()->postman.Get();
    ASSERT_NE(postman, nullptr);
    // The tap on the postman, on the map or on his HUD button, comes to his feature.
    postman->HandleClick();
    // No frame is stepped between the two taps, so the second arrives before the first has had any
    // game time to show its text.
    postman->HandleClick();
    ASSERT_TRUE(Says("TUTORIAL_ARCHI_WINDOW_DESC"));
    EXPECT_FALSE(TutorialManager::QueuedTutorialOfType(Type::PostmanTutorial)) << "one start for both taps";
    TapTheWindowAway();
    ASSERT_TRUE(Ended());
    ASSERT_NE(SavedSettings().find(std::string("\"postman_start_eid\":\"") + kContestId + "\""), std::string::npos);
    BaseUIBehaviour* contest = ui->postmanCompetitionUI.Get();
    contest->Hide();
    // The window must be fully gone before the third tap, so that what follows belongs to that
    // tap.
    ASSERT_TRUE(StepUntil([&] { return !contest->isActive(); }));
    postman->HandleClick();
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine()) << "told: the tap is the postman's own";
}

// Starts the season lesson, waits until its text is up, then starts the postman's over it. The
// first lesson must give way without counting as told, so its mark is checked both in the player's
// record in memory and in the saved settings.
TEST_F(SeasonTutorials, ThePostmansLessonStopsASeasonLessonWhichKeepsItsMarkUnset) {
    // A player who has not met this season's quest lesson (the world's
    // players have).
    MainManager::myUserInfo->season_event_type_3_start_eid.clear();
    SeasonEventManager::eventId = kTasksId;
    TutorialManager::StartTutorial(TutorialManager::SeasonEventType3Tutorial(), Type::SeasonEventTutorial);
    ASSERT_TRUE(Says(SeasonEventManager::Locales().locale_type_3_tutorial_window_desc));

    // A contest that runs: one already over would open its finish window, no
    // longer held back once the season lesson is gone.
    auto contest = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
    contest->eid = kContestId;
    contest->endTime = static_cast<long long>(TimeManager::currentTime()) + 86400;
    contest->active = true;
    PostmanBehaviour::m_CompetitionData = contest;
    TutorialManager::StartTutorial(TutorialManager::PostmanTutorial(), Type::PostmanTutorial);
    ASSERT_TRUE(Says("TUTORIAL_ARCHI_WINDOW_DESC"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::PostmanTutorial);
    // Checked while the postman's text is still up, which shows that stopping the season lesson
    // did not set its mark on the way out.
    EXPECT_TRUE(MainManager::myUserInfo->season_event_type_3_start_eid.empty());
    EXPECT_FALSE(SeasonEventManager::isTutorialEnded);
    EXPECT_FALSE(SeasonEventManager::isStartTutorial) << "stopped, the season lesson holds nothing back";
    TapTheWindowAway();
    ASSERT_TRUE(Ended());
    const std::string saved = SavedSettings();
    EXPECT_NE(saved.find(std::string("\"postman_start_eid\":\"") + kContestId + "\""), std::string::npos);
    // The absence means something because the line above found the postman's mark in the same
    // text; an empty record would fail there first.
    EXPECT_EQ(saved.find(std::string("\"season_event_type_3_start_eid\":\"") + kTasksId + "\""), std::string::npos);
}

// --- the window's season and special panels, drawn ------------------------------------------------------

class SeasonPanels : public testsupport::OffscreenFarmFixture {
protected:
    SeasonPanels() : OffscreenFarmFixture("season-panels") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        window = ui->hudUI->tutorialUI.Get();
        ASSERT_NE(window, nullptr);
        base = window->baseUI.Get();
        auto look = std::make_shared<SeasonEventManager::EventType1Data>();
        // The two pictures are set side by side about the middle, the first at x = -220 and the
        // second at -220 + 440 = 220.
        int x = -220;
        for (const char* sprite : {"material_season_event_from_board_orders", "material_season_event_from_trees"}) {
            look->tutorialStepImageConfigs.emplace_back(engine::JSONNode::Parse(
                std::string(R"({"sprite":")") + sprite + R"(","image_type":"Icons","size":[150,150],"pos":[)" +
                std::to_string(x) + ",10]}"));
            x += 440;
        }
        // Both kinds share this one object, so a change made through either pointer would show in
        // the other. The special panel's test makes its own copy before it adds to the
        // configuration.
        SeasonEventManager::eventType1Data = look;
        SeasonEventManager::eventType2Data = look;
    }
    bool AtRest() {
        return StepUntil([&] { return base->isActive() && !base->isInTransition() && !window->isLayoutPending(); });
    }
    bool Closed() {
        return StepUntil([&] { return !base->isActive(); });
    }
    // A click where a player taps, through the real hit test.
    static bool Tap(const engine::Button& button) {
        // True when the click lands on this very button. If another control covers its centre, the
        // addresses differ and the test fails, although the button itself is visible.
        return engine::EventSystem::Click(testsupport::CentreOf(button)) == &button.gameObject();
    }

    UIManager* ui = nullptr;
    TutorialUIBehaviour* window = nullptr;
    BaseUIBehaviour* base = nullptr;
};

struct StepPanelCase {
    int uiType;
    // The width given to the UI before the panel is shown; the field after it is the panel width
    // expected in return.
    float safeAreaWidth;
    float width;
};

// The rule on both sides of its limit: 1844 is below 1845 and gives 1844 - 620 + 50 = 1274, while
// 1845 gives 1845 - 620 = 1225. The wider screen therefore gets the narrower panel at this point.
// Each of the three panels is tried with both widths.
TEST_F(SeasonPanels, StepPanelsTakeTheSafeAreaLess620And50MoreBelow1845AndIgnoreTheText) {
    const auto& locales = SeasonEventManager::Locales();
    const std::vector<StepPanelCase> cases = {
        {1, 1844.f, 1274.f}, {1, 1845.f, 1225.f}, {2, 1844.f, 1274.f},
        {2, 1845.f, 1225.f}, {3, 1844.f, 1274.f}, {3, 1845.f, 1225.f},
    };
    for (const StepPanelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.uiType) + " at " + std::to_string(static_cast<int>(c.safeAreaWidth)));
        ui->safeAreaWidth = c.safeAreaWidth;
        int okCalls = 0;
        TutorialUIBehaviour::WindowData data;
        data.uiType = c.uiType;
        // A text that must not appear, so that the comparison further down can tell the panel's
        // own localized text from the one passed in.
        data.description = "words the step panels never show";
        data.character = data.characterSpriteName = OutmapSeasonEventType1Behaviour::tutorialCharacterSname;
        // The counter is captured by reference and lives for one pass of the loop, so the window
        // has to be closed before the pass ends, as the last wait in the loop ensures.
        data.OnOk = [&okCalls] { ++okCalls; };
        window->SetData(data);
        window->Show();
        ASSERT_TRUE(AtRest());
        const Panel& panel = c.uiType == 1   ? window->seasonEventPanel1
                             : c.uiType == 2 ? window->seasonEventPanel2
                                             : window->seasonEventPanel3;
        EXPECT_FLOAT_EQ(panel.panel->sizeDelta().x, c.width);
        EXPECT_TRUE(panel.panel->gameObject().activeInHierarchy());
        EXPECT_FALSE(window->descriptionPanel->gameObject().activeSelf());
        EXPECT_EQ(base->curtainImage.Get(), ui->curtainTop.Get()) << "forced on, though the show asked for none";
        EXPECT_FALSE(base->backButton->gameObject().activeSelf());
        EXPECT_NE(panel.descriptionText->text(), data.description);
        // The first panel has texts and pictures of its own for the two currencies, while the
        // other two keep theirs in the image list, hence the separate checks.
        if (c.uiType == 1) {
            EXPECT_EQ(panel.descriptionText->text(),
                      LocalizationManager::GetText(locales.locale_type_1_tutorial_window_step_1_desc));
            EXPECT_EQ(window->materialDropText1->text(),
                      LocalizationManager::GetText(
                          locales.locale_type_1_tutorial_window_step_1_material_from_board_orders_text));
            EXPECT_EQ(window->materialDropText2->text(),
                      LocalizationManager::GetText(locales.locale_type_1_tutorial_window_step_1_material_from_trees_text));
            EXPECT_EQ(panel.buttonText->text(),
                      LocalizationManager::GetText(locales.locale_type_1_tutorial_window_step_1_button));
            EXPECT_TRUE(window->step1Image1->sprite() && window->step1Image2->sprite()) << "the two currencies' icons";
        } else {
            EXPECT_EQ(panel.descriptionText->text(),
                      LocalizationManager::GetText(c.uiType == 2 ? locales.locale_type_1_tutorial_window_step_2_desc
                                                                 : locales.locale_type_2_tutorial_window_step_1_desc));
            EXPECT_TRUE(panel.imageList[0]->sprite() && panel.imageList[0]->gameObject().activeSelf());
        }
        // Its own button runs the show's action, then closes the window.
        ASSERT_TRUE(Tap(*panel.button));
        // Counted before another frame is stepped, so the action must run within the click itself,
        // and exactly once.
        EXPECT_EQ(okCalls, 1);
        ASSERT_TRUE(Closed());
    }
}

TEST_F(SeasonPanels, TheSpecialPanelShowsTheBackButtonOnlyWhenItsConfigurationHidesItsOwnButton) {
    for (const bool ownButtonShown : {true, false}) {
        SCOPED_TRACE(ownButtonShown ? "own button shown" : "own button hidden");
        // A fresh copy for each pass, so that the added configuration stays out of the data shared
        // by the two kinds.
        auto look = std::make_shared<SeasonEventManager::EventType1Data>(*SeasonEventManager::eventType1Data);
        SeasonEventManager::TutorialUIConfig2 config;
        // The own button's place and whether it shows come from this object; with false it reads
        // {"pos":[0,-170],"active":false}.
        config.nextButtonConfig.emplace(engine::JSONNode::Parse(
            std::string(R"({"pos":[0,-170],"active":)") + (ownButtonShown ? "true" : "false") + "}"));
        look->tutorialConfig2 = config;
        TutorialUIBehaviour::WindowData data;
        data.uiType = 5;
        data.description = "A special word from the event.";
        data.character = data.characterSpriteName = "olivia";
        data.eventTypeData = look;
        TutorialManager::ShowTutorialUIData(data);
        ASSERT_TRUE(AtRest());
        EXPECT_TRUE(window->specialPanel.panel->gameObject().activeInHierarchy());
        EXPECT_FALSE(window->descriptionPanel->gameObject().activeSelf());
        EXPECT_EQ(window->specialPanel.descriptionText->text(), data.description);
        EXPECT_EQ(window->specialPanel.buttonText->text(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"));
        EXPECT_EQ(base->curtainImage.Get(), ui->curtainTop.Get());
        // The two buttons are opposites here: one is on exactly when the other is off, so the
        // player has a way out in both cases.
        EXPECT_EQ(window->specialPanel.button->gameObject().activeSelf(), ownButtonShown);
        EXPECT_EQ(base->backButton->gameObject().activeSelf(), !ownButtonShown);
        // Either way out closes the window: the own button at once, the back
        // button once the close guard lets it.
        if (ownButtonShown) {
            ASSERT_TRUE(Tap(*window->specialPanel.button));
        } else {
            // The real-time clock has to be moved by itself, and the frames stepped after it let
            // the window take notice before the tap.
            harness->AdvanceRealtime(1);
            harness->Step(2);
            ASSERT_TRUE(Tap(*base->backButton));
        }
        ASSERT_TRUE(Closed());
    }

    // Without event data the special kind changes nothing: the speech panel
    // keeps the text it had.
    TutorialManager::ShowTutorialUI("TUTORIAL_ARCHI_WINDOW_DESC", "postman");
    ASSERT_TRUE(AtRest());
    TutorialManager::HideTutorialUI();
    ASSERT_TRUE(Closed());
    TutorialUIBehaviour::WindowData bare;
    // The special kind again, this time with no event data set. The panel must stay on the speech
    // text shown just before, and the new description must not replace it.
    bare.uiType = 5;
    bare.description = "not shown";
    TutorialManager::ShowTutorialUIData(bare);
    ASSERT_TRUE(AtRest());
    EXPECT_TRUE(window->descriptionPanel->gameObject().activeSelf());
    EXPECT_FALSE(window->specialPanel.panel->gameObject().activeSelf());
    EXPECT_EQ(window->descriptionText->text(), LocalizationManager::GetText("TUTORIAL_ARCHI_WINDOW_DESC"));
}

// docs/tutorial-season.png: the first kind's second step over the farm.
TEST_F(SeasonPanels, ASeasonStepPanelOverTheFarm) {
    TutorialManager::ShowTutorialUIBase("", "", OutmapSeasonEventType1Behaviour::tutorialCharacterSname, 2);
    ASSERT_TRUE(AtRest());
    // Half a second more lets the picture settle before it is captured.
    harness->StepSeconds(0.5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "tutorial-season.png");
    const Panel& panel = window->seasonEventPanel2;
    // The drawing is judged by how many pixels of a colour lie within a control, with a lower
    // bound instead of an exact picture, so small differences in rendering do not fail the test.
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *panel.button, {102, 189, 61}, 40), 5000)
        << "the panel's green button";
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *panel.imageList[1], {230, 150, 40}, 20), 300)
        << "the leaf of the trees' currency";
}

}  // namespace

// --- the balloon seller ----------------------------------------------------------------------------------

TEST_F(SeasonTutorials, TheBalloonSellersLessonTellsOfHisContestOpensHisWindowAndIsToldOnce) {
    // The world's seller and his contest, as the farm placed them; the player
    // has not been told of this contest yet.
    BalloonSellerBehaviour* seller = BalloonSellerBehaviour::OnMap();
    ASSERT_NE(seller, nullptr);
    const CompetitionData* contest = BalloonSellerBehaviour::GetData();
    ASSERT_NE(contest, nullptr);
    // The id is part of the mark searched for later. With an empty one that search could match a
    // record in which nothing had been marked.
    ASSERT_FALSE(contest->eid.empty());
    ASSERT_TRUE(MainManager::myUserInfo);
    // Clearing the mark makes the lesson due again, so the tap below must lead to the text and not
    // straight to his window.
    MainManager::myUserInfo->balloon_seller_task_event_start_eid.clear();
    BaseEventIconUIBehaviour* icon = hud->balloonSellerEventButton.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->gameObject().activeInHierarchy());

    // The player taps the seller's HUD button.
    TapAt(testsupport::CentreOf(*icon));
    ASSERT_TRUE(Says("TUTORIAL_BALLOON_SELLER_WINDOW_DESC"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::BalloonSellerTutorial);
    EXPECT_EQ(window->characterName, "balloon_seller");
    BaseUIBehaviour* sellerWindow = ui->balloonSellerTaskEventUI.Get();
    ASSERT_NE(sellerWindow, nullptr);
    // Checked while the text is still up, which fixes the order: first the text, then the window
    // after it is closed.
    EXPECT_FALSE(sellerWindow->isActive()) << "the window waits for the text";
    TapTheWindowAway();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(sellerWindow->isActive());
    const std::string saved = SavedSettings();
    EXPECT_NE(saved.find("\"balloon_seller_task_event_start_eid\":\"" + contest->eid + "\""), std::string::npos)
        << saved;
    // The player's record holds this time as a double, so the contest's end is converted before
    // the two are compared.
    EXPECT_EQ(MainManager::myUserInfo->balloon_seller_task_event_end_ts, static_cast<double>(contest->endTime));

    // Told: the next tap opens his window at once.
    sellerWindow->Hide();
    ASSERT_TRUE(StepUntil([&] { return !sellerWindow->isActive(); }));
    // The same button as before, but with the mark now set: his window must come up and no lesson
    // may be running beside it.
    TapAt(testsupport::CentreOf(*icon));
    ASSERT_TRUE(StepUntil([&] { return sellerWindow->isActive(); }));
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}
