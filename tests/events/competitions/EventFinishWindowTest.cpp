// The older event finish window on the farm the client opens against the
// stand-in, reached through the registry by its name (no event of the farm
// files requests to it yet): records without "ok_button", with a one-entry
// "size", without "title_locale"; the character and its figure; the claim
// as the server receives it; a season event's start tutorial dropping
// requests; two requests ready in one frame shown one after the other; and
// the record's callback on every close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/EventFinishUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/EventWindowsFixture.h"

namespace {

using competitions_test::EndedContest;
using competitions_test::RectOf;
using competitions_test::Window;
using EventFinish = EventFinishUIBehaviour;

constexpr const char* kEventFinishWindow = "default_event_finish";
// A window of the "event" queue, which holds the other queues while it shows.
constexpr const char* kEventsQueueWindow = "event_update_reward_info";

// A full record: every element placed, the postman with his figure, the
// world's texts.
constexpr const char* kFull = R"({
    "title_text": {"pos": [0, 300], "size": [900, 100]},
    "description_panel": {"pos": [0, 20], "size": [940, 360]},
    "description_text": {"pos": [0, 0], "size": [880, 320]},
    "character_mask": {"pos": [-640, -20], "size": [480, 800]},
    "ok_button": {"pos": [40, -300], "size": [999, 999]},
    "character": {"sname": "mary", "pos": [0, -40], "size": [420, 740], "sg_pos": [5, -30],
                  "sg_scale": [0.9, 0.8], "sg_animation": "wave"},
    "title_locale": "COMPETITION_FINISH_WINDOW_FAIL_TITLE",
    "desc_locale": "COMPETITION_FINISH_WINDOW_FAIL_DESC",
    "ok_button_locale": "EVENT_FINISH_WINDOW_OK_BUTTON"})";

bool ShowsSelf(const engine::Component* component) {
    return component != nullptr && component->gameObject().activeSelf();
}

class EventFinishWindow : public competitions_test::EventWindowsFixture {
protected:
    EventFinishWindow() : EventWindowsFixture("event-finish-window") {}

    void SetUp() override {
        EventWindowsFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        window = Window(kEventFinishWindow);
        ASSERT_NE(window, nullptr);
        finish = EventFinish::Current();
        ASSERT_NE(finish, nullptr) << "the registry's window carries the finish window";
        server.SetAnswer("Competitionevents/competition_reward", R"({"status": true})");
    }

    void Request(const std::string& json, std::shared_ptr<CompetitionData> contest = nullptr,
                 std::function<void()> callback = {}) {
        EventFinish::WindowConfig config(engine::JSONNode::Parse(json));
        config.callback = std::move(callback);
        finish->AddWindowToQueue(config, std::move(contest));
        ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); }));
    }

    void Close() {
        finish->okButton->Press();
        StepUntilClosed(kEventFinishWindow);
    }

    BaseUIBehaviour* window = nullptr;
    EventFinish* finish = nullptr;
};

// One key changed or left out of the full record, and what it does.
TEST_F(EventFinishWindow, RecordsPlaceTheWindowsPartsAndTexts) {
    struct Case {
        const char* name;
        std::string record;
        engine::Vector2 okAt;
        engine::Vector2 titleSize;
        bool titleEmpty;
    };
    const std::string full = kFull;
    const auto without = [&full](const std::string& key, const std::string& replacement) {
        const std::size_t at = full.find("\"" + key + "\"");
        const std::size_t end = full.find('\n', at);
        return full.substr(0, at) + replacement + full.substr(end);
    };
    const std::vector<Case> cases = {
        {"the full record", full, {40.0f, -300.0f}, {900.0f, 100.0f}, false},
        {"no \"ok_button\"", without("ok_button", ""), {0.0f, 0.0f}, {900.0f, 100.0f}, false},
        {"\"size\" [120]", without("title_text", R"("title_text": {"pos": [0, 300], "size": [120]},)"),
         {40.0f, -300.0f}, {0.0f, 0.0f}, false},
        {"no \"title_locale\"", without("title_locale", ""), {40.0f, -300.0f}, {900.0f, 100.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(engine::JSONNode::Parse(c.record).IsNull());
        const engine::Vector2 okSize = RectOf(finish->okButton->targetGraphic())->sizeDelta();
        Request(c.record);
        ASSERT_FALSE(HasFatalFailure());
        engine::RectTransform* ok = RectOf(finish->okButton->targetGraphic());
        EXPECT_EQ(ok->anchoredPosition(), c.okAt);
        EXPECT_EQ(ok->sizeDelta(), okSize) << "the OK button keeps its size";
        EXPECT_EQ(RectOf(finish->titleText.Get())->anchoredPosition(), (engine::Vector2{0.0f, 300.0f}));
        EXPECT_EQ(RectOf(finish->titleText.Get())->sizeDelta(), c.titleSize);
        EXPECT_EQ(finish->titleText->text().empty(), c.titleEmpty);
        EXPECT_FALSE(finish->descriptionText->text().empty());
        EXPECT_EQ(finish->okButtonText->text(), "OK");
        EXPECT_EQ(RectOf(finish->characterMask.Get())->sizeDelta(), (engine::Vector2{480.0f, 800.0f}));
        Close();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The figure replaces the picture 0.4 s into the show; a later record
// without a character shows no figure and swaps nothing.
TEST_F(EventFinishWindow, TheFigureTakesThePicturesPlaceAndALaterRecordWithoutOneDoesNot) {
    Request(kFull);
    ASSERT_FALSE(HasFatalFailure());
    engine::SkeletonGraphic* figure = finish->skeletonGraphic.Get();
    ASSERT_TRUE(StepUntil([figure] { return ShowsSelf(figure); })) << "the figure swaps in";
    EXPECT_FALSE(ShowsSelf(finish->characterImage.Get()));
    EXPECT_EQ(figure->currentAnimation(), "wave");
    EXPECT_EQ(RectOf(figure)->anchoredPosition(), (engine::Vector2{5.0f, -30.0f}));
    EXPECT_FLOAT_EQ(RectOf(figure)->localScale().y, 0.8f);
    EXPECT_EQ(RectOf(finish->characterImage.Get())->sizeDelta(), (engine::Vector2{420.0f, 740.0f}));
    Close();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(figure->skeletonDataAsset()->name, "character_mary") << "emptied on close";

    std::string plain = kFull;
    plain.erase(plain.find("\"character\""), plain.find("\"title_locale\"") - plain.find("\"character\""));
    Request(plain);
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(40);
    EXPECT_FALSE(ShowsSelf(figure));
    EXPECT_FALSE(ShowsSelf(finish->characterImage.Get())) << "no picture without a character";
    Close();
}

TEST_F(EventFinishWindow, ShowingForACompetitionClaimsItsRewardOnce) {
    server.ClearRequests();
    auto contest = EndedContest("archi_older_finish");
    Request(kFull, contest);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(contest->isCompetitionRewardCollected);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Competitionevents/competition_reward").empty(); }));
    EXPECT_EQ(server.RequestsTo("Competitionevents/competition_reward").front().Param("eid"), "archi_older_finish");
    Close();
    ASSERT_FALSE(HasFatalFailure());
    // No competition, no claim.
    Request(kFull);
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(10);
    EXPECT_EQ(server.RequestsTo("Competitionevents/competition_reward").size(), 1u);
    Close();
}

// A season event's start tutorial: a request filed meanwhile, and one that
// waits for a busy farm, both end without showing.
TEST_F(EventFinishWindow, ASeasonStartTutorialDropsRequests) {
    SeasonEventManager::isStartTutorial = true;
    finish->AddWindowToQueue(EventFinish::WindowConfig(engine::JSONNode::Parse(kFull)), nullptr);
    harness->Step(20);
    EXPECT_FALSE(window->isActive());
    EXPECT_FALSE(finish->isWindowNeedCheck);
    SeasonEventManager::isStartTutorial = false;

    Open(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    finish->AddWindowToQueue(EventFinish::WindowConfig(engine::JSONNode::Parse(kFull)), nullptr);
    harness->Step(3);
    EXPECT_TRUE(finish->isWindowNeedCheck) << "waits while another window shows";
    EXPECT_EQ(FarmPopUpReadiness::FirstReason().value_or(""), std::string_view("finish windows"))
        << "and holds the farm's own pop-ups back";
    SeasonEventManager::isStartTutorial = true;
    harness->Step(2);
    EXPECT_FALSE(finish->isWindowNeedCheck);
    SeasonEventManager::isStartTutorial = false;
    PostmanCompetitionUIBehaviour::Current()->CloseWindow();
    StepUntilClosed(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(30);
    EXPECT_FALSE(window->isActive()) << "dropped, it never shows";
}

// Two requests ready in the same frame: the first is laid out and shown,
// the second waits for its window to close, then shows its own record; each
// close calls its own record's callback once, by OK or by the back button.
TEST_F(EventFinishWindow, TwoRequestsShowOneAfterTheOtherAndEveryCloseCallsBack) {
    int firstCalls = 0;
    int secondCalls = 0;
    EventFinish::WindowConfig first(engine::JSONNode::Parse(kFull));
    first.callback = [&firstCalls] { ++firstCalls; };
    std::string other = kFull;
    other.replace(other.find("COMPETITION_FINISH_WINDOW_FAIL_TITLE"), 36, "COMPETITION_FINISH_WINDOW_SUCCESS_TITLE");
    EventFinish::WindowConfig second(engine::JSONNode::Parse(other));
    second.callback = [&secondCalls] { ++secondCalls; };
    finish->AddWindowToQueue(first, nullptr);
    finish->AddWindowToQueue(second, nullptr);
    ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); }));
    const std::string firstTitle = finish->titleText->text();
    EXPECT_TRUE(finish->isWindowNeedCheck) << "the second waits";
    harness->Step(10);
    EXPECT_EQ(finish->titleText->text(), firstTitle) << "the record on screen stays";
    // The back button closes, once per close however often it is pressed.
    window->backButton->Press();
    window->backButton->Press();
    finish->okButton->Press();
    EXPECT_EQ(firstCalls, 1);
    StepUntilClosed(kEventFinishWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); })) << "then the second shows";
    EXPECT_NE(finish->titleText->text(), firstTitle);
    EXPECT_FALSE(finish->isWindowNeedCheck);
    finish->okButton->Press();
    StepUntilClosed(kEventFinishWindow);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    // The same record again: its callback runs on this close too.
    finish->AddWindowToQueue(first, nullptr);
    ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); }));
    window->backButton->Press();
    StepUntilClosed(kEventFinishWindow);
    EXPECT_EQ(firstCalls, 2);
}


// A request's show that never happens: its window switched off on screen
// without its hide, or the request emptied from its queue while that queue
// was held by an event window (as the level-up's close empties the queues).
// Nothing will hide that window, and the next request shows all the same.
TEST_F(EventFinishWindow, ADroppedShowHoldsNoLaterRequest) {
    enum class Drop { SwitchedOffOnScreen, EmptiedFromItsQueue };
    for (const Drop drop : {Drop::SwitchedOffOnScreen, Drop::EmptiedFromItsQueue}) {
        SCOPED_TRACE(drop == Drop::SwitchedOffOnScreen ? "switched off on screen" : "emptied from its queue");
        UIManager* ui = UIManager::Singleton();
        BaseUIBehaviour* events = Window(kEventsQueueWindow);
        if (drop == Drop::SwitchedOffOnScreen) {
            finish->AddWindowToQueue(EventFinish::WindowConfig(engine::JSONNode::Parse(kFull)), nullptr);
            ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); }));
            window->gameObject().SetActive(false);
        } else {
            // A window of the default queue, then one of the event queue,
            // which closes it and holds that queue until it closes itself.
            Open(competitions_test::kPostmanWindow);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_NE(events, nullptr);
            ASSERT_TRUE(ui->Show(kEventsQueueWindow));
            StepUntilClosed(competitions_test::kPostmanWindow);
            ASSERT_FALSE(HasFatalFailure());
            finish->AddWindowToQueue(EventFinish::WindowConfig(engine::JSONNode::Parse(kFull)), nullptr);
            ASSERT_TRUE(StepUntil([this] { return !finish->isWindowNeedCheck; }));
            ASSERT_FALSE(window->isActive()) << "the held queue keeps it waiting";
            ui->ClearQue();
            ui->Hide(UIManager::GetTypeId("event"));
            ASSERT_TRUE(StepUntil([events] { return !events->isActive(); }));
        }
        harness->Step(10);
        ASSERT_FALSE(window->isActive());
        int called = 0;
        EventFinish::WindowConfig next(engine::JSONNode::Parse(kFull));
        next.callback = [&called] { ++called; };
        finish->AddWindowToQueue(next, nullptr);
        ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); })) << "the next request shows";
        EXPECT_FALSE(finish->isWindowNeedCheck);
        Close();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(called, 1);
    }
}

}  // namespace
