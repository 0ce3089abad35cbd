// The tutorial's speech window on the farm the client opens against the
// stand-in on 127.0.0.1: the engine's steps show it on the HUD with the
// world's characters and texts, the panel takes its width from the safe
// area and its side from the text's key, the back button closes it once the
// close guard lets it, and the placements of "TextAssets/character_positions"
// are read as records whole, the array form winning.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using Placement = TutorialUIBehaviour::CharacterPosition;

// --- placements, read without a farm ------------------------------------------------------------

struct PlacementCase {
    // Handed to SCOPED_TRACE, so a failing expectation says which row it came from.
    const char* name;
    const char* json;
    // Whole units: the array form fills them in pairs, so "pos": [20, 30] gives pos_x 20 and pos_y
    // 30.
    int pos_x, pos_y, size_x, size_y;
    float sg_pos_x, sg_pos_y, sg_scale_x;
    const char* sg_animation;
    const char* sg_data_name;
};

// Each row builds a record straight from its JSON and checks the fields one by one, so neither the
// window nor the table of placements is involved. In the second row pos_x 10 loses to the 20 of
// "pos", and size_x 5 to the 600 of "size".
TEST(TutorialWindowPlacements, ReadAsTheTableSaysTheArrayFormWinning) {
    // The rows also pin down how figures are rounded. Under the single keys 12.7 becomes 12 and
    // -3.9 becomes -3, so the fraction is cut off toward zero and not floored to -4, while the
    // array form keeps 12.7. An array with one number where two are due counts as absent, which is
    // why pos_x 7 survives beside "pos": [20].
    const std::vector<PlacementCase> cases = {
        {"Defaults", "{}", 0, 0, 0, 0, 0.f, 0.f, 1.f, "idle", "olivia"},
        {"ArrayWinsOverSingleKeys", R"({"pos_x": 10, "pos": [20, 30], "size_x": 5, "size": [600, 1160]})", 20, 30,
         600, 1160, 0.f, 0.f, 1.f, "idle", "olivia"},
        {"SingleFigureKeysAreWholeUnits", R"({"sg_pos_x": 12.7, "sg_pos_y": -3.9})", 0, 0, 0, 0, 12.f, -3.f, 1.f,
         "idle", "olivia"},
        {"FigureArrayKeepsFractions", R"({"sg_pos": [12.7, 3], "sg_scale": [0.5, 2]})", 0, 0, 0, 0, 12.7f, 3.f,
         0.5f, "idle", "olivia"},
        {"NamedSkeletonAndAnimation", R"({"sg_animation": "wave", "sg_data_name": "olivia_farm"})", 0, 0, 0, 0, 0.f,
         0.f, 1.f, "wave", "olivia_farm"},
        {"ShortArrayIsIgnored", R"({"pos_x": 7, "pos": [20]})", 7, 0, 0, 0, 0.f, 0.f, 1.f, "idle", "olivia"},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is built for "olivia" in every row, and that is also the sg_data_name
        // expected wherever the JSON names no skeleton.
        const Placement p("olivia", engine::JSONNode::Parse(c.json));
        EXPECT_EQ(p.pos_x, c.pos_x);
        EXPECT_EQ(p.pos_y, c.pos_y);
        EXPECT_EQ(p.size_x, c.size_x);
        EXPECT_EQ(p.size_y, c.size_y);
        EXPECT_FLOAT_EQ(p.sg_pos_x, c.sg_pos_x);
        EXPECT_FLOAT_EQ(p.sg_pos_y, c.sg_pos_y);
        EXPECT_FLOAT_EQ(p.sg_scale_x, c.sg_scale_x);
        EXPECT_EQ(p.sg_animation, c.sg_animation);
        EXPECT_EQ(p.sg_data_name, c.sg_data_name);
        // No row gives a character type, so this is the default in all of them.
        EXPECT_EQ(p.character_type, "character");
    }
}

// Adding a name twice must refill the record already in the table and not merge the two entries.
// The test then uses the reset both as its clean-up and as the thing it checks.
TEST(TutorialWindowPlacements, ASecondEntryIsReadWholeAndTheResetEmptiesTheTable) {
    // The table is static and outlives a single test, so entries left by an earlier one are
    // cleared first.
    TutorialUIBehaviour::ResetStaticParams();
    Placement::AddNewData("ben", engine::JSONNode::Parse(R"({"pos": [1, 2], "speech_y": 90, "sg_scale_x": 3})"));
    // Kept by value and not as a reference into the table, so the comparison after the second add
    // tells whether the table still hands out the same record.
    const auto first = TutorialUIBehaviour::characterPositionDict().at("ben");
    Placement::AddNewData("ben", engine::JSONNode::Parse(R"({"size": [4, 5]})"));
    const auto second = TutorialUIBehaviour::characterPositionDict().at("ben");
    // The same record, every field read again: what the second lacks is back at its default.
    EXPECT_EQ(first, second);
    // The first entry set pos_x 1, speech_y 90 and sg_scale_x 3. The second names just a size, so
    // these return to 0, 0 and 1, and size_x takes the 4 of [4, 5].
    EXPECT_EQ(second->pos_x, 0);
    EXPECT_EQ(second->speech_y, 0);
    EXPECT_FLOAT_EQ(second->sg_scale_x, 1.f);
    EXPECT_EQ(second->size_x, 4);
    // Besides emptying the table, the reset puts the close guard's settings back: the delay
    // switched on, and half a second long.
    TutorialUIBehaviour::ResetStaticParams();
    EXPECT_TRUE(TutorialUIBehaviour::characterPositionDict().empty());
    EXPECT_TRUE(TutorialUIBehaviour::hasDelayBetweenEndShowAndStartHide());
    EXPECT_FLOAT_EQ(TutorialUIBehaviour::waitBetweenEndShowAndStartHideTime(), 0.5f);
}

// The side is picked by the exact key. Lower case or one trailing blank already makes it a
// left-side key, and DESC_4 stays on the left although its neighbours 3 and 5 are on the right.
TEST(TutorialWindowPlacements, TheNineRightSideKeysByOrdinalComparison) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"TUTORIAL_QUEST", true},
        {"tutorial_quest", false},
        {"TUTORIAL_QUEST ", false},
        {"TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_3", true},
        {"TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_4", false},
        {"TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_5", true},
        {"TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_6", true},
        {"TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1", true},
        {"TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_2", true},
        {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_2", true},
        {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_5", true},
        {"TUTORIAL_AVATAR_REACH_LEVEL_WINDOW_CHOOSE_AVATAR_TEXT", true},
        {"CHEF_FINISH_WINDOW_DESC", false},
        {"", false},
    };
    // There is no trace per row here, so the key itself is appended to the failure message.
    for (const auto& [key, right] : cases) {
        EXPECT_EQ(TutorialUIBehaviour::IsDescriptionForCharacterAtRightSide(key), right) << key;
    }
}

// --- the window on the farm ---------------------------------------------------------------------

class TutorialWindow : public testsupport::OffscreenFarmFixture {
public:
    TutorialWindow() : OffscreenFarmFixture("tutorial-window") {}

    // Walks from the UI manager over the HUD to the tutorial window and its base window, asserting
    // each link before the next one is followed.
    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        // A fatal assertion inside the base SetUp leaves that function alone, so without this
        // check the lines below would go on with a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->hudUI);
        window = ui->hudUI->tutorialUI.Get();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->baseUI);
        base = window->baseUI.Get();
    }

protected:
    // Sizes and positions may be read once this holds: the window is open, its show transition has
    // ended and no layout is pending. It returns false when the wait runs out, so callers assert
    // it.
    bool AtRest() {
        return StepUntil([&] { return base->isActive() && !base->isInTransition() && !window->isLayoutPending(); });
    }
    // Looks at the active flag alone, so it holds just as well for a window that was not open to
    // begin with. Tests that care about the close itself count the callback too.
    bool Closed() {
        return StepUntil([&] { return !base->isActive(); });
    }
    // Both accessors dereference without a check and rely on SetUp having succeeded.
    engine::RectTransform& Panel() const { return *window->descriptionPanel.Get(); }
    engine::RectTransform& Picture() const { return *engine::RectTransform::Of(window->background->gameObject()); }
    // A tap on the back button where a player taps: the middle of the screen.
    bool TapBack() {
        // True means that the tap landed on the button's own object and nothing lying over it. It
        // does not mean that the window closes: the guard may still refuse, and the guard test
        // counts on getting true in that case as well.
        const engine::Button* back = base->backButton.Get();
        return back != nullptr &&
               engine::EventSystem::Click(testsupport::CentreOf(*back)) == &back->gameObject();
    }

    // Time goes by on the clock the guard reads, then ordinary frames.
    void Wait(double seconds) {
        // The clock jumps in one go and the two frames then add their own time, so Wait(1) lasts
        // one second and two frames.
        harness->AdvanceRealtime(seconds);
        harness->Step(2);
    }

    // Borrowed from the opened client and filled in by SetUp; the fixture deletes none of them.
    UIManager* ui = nullptr;
    TutorialUIBehaviour* window = nullptr;
    BaseUIBehaviour* base = nullptr;
};

TEST_F(TutorialWindow, TheChefsStepShowsItsTextAndCharacterOnTheHudAndGoesOnOnceClosed) {
    // Clears what opening the farm may have recorded, so the two checks at the end speak for this
    // step alone.
    MissingContent::ResetStaticParams();
    // The callback holds this by reference, so the window has to be closed before the test
    // returns.
    int closed = 0;
    TutorialManager::ShowTutorialUI("CHEF_FINISH_WINDOW_DESC", "chef", 0, [&closed] { ++closed; }, false);
    ASSERT_TRUE(AtRest());
    // Compared with the localized text and not with a literal, so a change of wording in the world
    // does not break the test.
    EXPECT_EQ(window->descriptionText->text(), LocalizationManager::GetText("CHEF_FINISH_WINDOW_DESC"));
    EXPECT_TRUE(window->descriptionText->gameObject().activeInHierarchy());
    EXPECT_TRUE(window->descriptionPanel->gameObject().activeInHierarchy());
    // No skeleton for the chef: its still picture stands where its placement puts it.
    EXPECT_TRUE(window->background->gameObject().activeInHierarchy());
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->background->sprite()));
    EXPECT_FALSE(window->skeletonGraphic->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Picture().anchoredPosition().x, 350.f);
    EXPECT_FLOAT_EQ(Picture().localScale().x, 1.f);
    // Still zero with the window fully shown: the callback belongs to the close, not to the show.
    EXPECT_EQ(closed, 0);
    // Over the screen's top curtain, which it darkens the screen with.
    const std::vector<engine::GameObject*> order = ui->canvas->gameObject().children();
    // Gives the position of a name among the canvas's children, where a later child is drawn over
    // an earlier one. A name that is not there gives the number of children.
    const auto at = [&order](std::string_view name) {
        return std::find_if(order.begin(), order.end(), [name](auto* o) { return o->name() == name; }) - order.begin();
    };
    EXPECT_GT(at("default_tutorial"), at(UIWindowTable::kCurtainTop));

    // One second outlasts the guard's default half second, so the first tap is enough.
    Wait(1);
    ASSERT_TRUE(TapBack());
    ASSERT_TRUE(Closed());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->background->sprite(), nullptr) << "the picture is let go with the window";
    // The streamed part of an expectation is evaluated only when it fails, so front() is not
    // called on an empty list here.
    EXPECT_TRUE(MissingContent::Pictures().empty()) << MissingContent::Pictures().front();
    EXPECT_TRUE(MissingContent::Texts().empty()) << MissingContent::Texts().front();
}

// All characters go through the same window one after another, so each has to be closed before the
// next is shown. The lists of missing content are read once at the end and cover the whole round.
TEST_F(TutorialWindow, EveryCharacterOfTheTutorialsHasItsPictureAndPlacementInTheWorld) {
    MissingContent::ResetStaticParams();
    for (const char* character : {"olivia", "olivia_1", "olivia_2", "olivia_3", "olivia_4", "olivia_5", "olivia_6",
                                  "olivia_7", "ben", "chef", "pirate_drake"}) {
        SCOPED_TRACE(character);
        EXPECT_EQ(TutorialUIBehaviour::characterPositionDict().count(character), 1u);
        TutorialManager::ShowTutorialUISimple("TUTORIAL_QUEST", character);
        // Waits for the layout and not for the end of the transition, since just the picture is
        // looked at.
        ASSERT_TRUE(StepUntil([&] { return !window->isLayoutPending(); }));
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->background->sprite()));
        TutorialManager::HideTutorialUI();
        ASSERT_TRUE(Closed());
    }
    EXPECT_TRUE(MissingContent::Pictures().empty()) << MissingContent::Pictures().front();
    EXPECT_TRUE(MissingContent::Texts().empty()) << MissingContent::Texts().front();
}

// One safe area width, kind of step and text key, with the panel width they must lead to.
struct WidthCase {
    const char* name;
    float safeAreaWidth;
    int uiType;
    const char* key;
    float panelWidth;
};

// Shows the window once per row and measures the panel that belongs to the row's kind: kinds 2 and
// 3 have a panel each, the others share the speech panel.
TEST_F(TutorialWindow, PanelWidthsFollowTheSafeArea) {
    Adventures::AdventureMainManager::InitTutorialConfig();
    // Without this step's config the strip row would be laid out like the one after it, 1580 wide
    // and not 1100, and the failure would point at the width and not at the cause.
    ASSERT_TRUE(Adventures::AdventureMainManager::GetTutorialStepConfig("TUTORIAL_ADVENTURE_BACKPACK_TEXT"));
    // The speech rows leave 820 units free: 1920 - 820 = 1100 and 2400 - 820 = 1580. With the
    // strip shown, the panel stays at 1100 even on the wide area. The event rows leave 570 below
    // 1845 and 620 from there on, so 1844 gives 1274 while the wider 1845 gives 1225; the two rows
    // on either side hold that jump in place.
    const std::vector<WidthCase> cases = {
        {"SpeechFullHd", 1920.f, 0, "CHEF_FINISH_WINDOW_DESC", 1100.f},
        {"SpeechWide", 2400.f, 0, "CHEF_FINISH_WINDOW_DESC", 1580.f},
        {"StripShownWide", 2400.f, 4, "TUTORIAL_ADVENTURE_BACKPACK_TEXT", 1100.f},
        {"KindFourWithoutStrip", 2400.f, 4, "CHEF_FINISH_WINDOW_DESC", 1580.f},
        {"EventPanelBelow1845", 1844.f, 2, "", 1274.f},
        {"EventPanelAt1845", 1845.f, 2, "", 1225.f},
        {"SecondKindEventPanel", 1920.f, 3, "", 1300.f},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the show, because the width is worked out for the step being opened.
        ui->safeAreaWidth = c.safeAreaWidth;
        TutorialManager::ShowTutorialUI(c.key, "olivia", c.uiType);
        ASSERT_TRUE(AtRest());
        if (c.uiType == 2 || c.uiType == 3) {
            const auto& panel = c.uiType == 2 ? window->seasonEventPanel2 : window->seasonEventPanel3;
            EXPECT_FLOAT_EQ(panel.panel->sizeDelta().x, c.panelWidth);
            EXPECT_TRUE(panel.panel->gameObject().activeInHierarchy());
            EXPECT_FALSE(Panel().gameObject().activeSelf());
            // Season steps darken the screen and hide the back button.
            EXPECT_EQ(base->curtainImage.Get(), ui->curtainTop.Get());
            EXPECT_FALSE(base->backButton->gameObject().activeSelf());
        } else {
            EXPECT_FLOAT_EQ(Panel().sizeDelta().x, c.panelWidth);
            EXPECT_TRUE(base->backButton->gameObject().activeSelf());
            EXPECT_EQ(base->curtainImage.Get(), nullptr);
            // The text gets what the panel's width leaves after the left and right padding, so a
            // panel resized without its text fails here.
            const engine::RectOffset padding = window->descriptionHorizontalLayout->padding();
            EXPECT_FLOAT_EQ(engine::RectTransform::Of(window->descriptionText->gameObject())->sizeDelta().x,
                            c.panelWidth - padding.left - padding.right);
        }
        // Closed from code, since the season rows have no back button to tap.
        TutorialManager::HideTutorialUI();
        ASSERT_TRUE(Closed());
    }
}

// Shows the same character twice on the same safe area, so the key is the one thing that differs
// between the left and the right layout.
TEST_F(TutorialWindow, ARightSideKeyMirrorsThePanelAndTheCharacter) {
    ui->safeAreaWidth = 2400.f;
    // Read from the window and not written as a number, so the test follows a change of the
    // panel's default place.
    const float x = static_cast<float>(window->descriptionDefaultPositionX);
    TutorialManager::ShowTutorialUI("CHEF_FINISH_WINDOW_DESC", "olivia");
    ASSERT_TRUE(AtRest());
    EXPECT_FLOAT_EQ(Panel().anchoredPosition().x, x);
    EXPECT_FLOAT_EQ(Picture().anchoredPosition().x, 350.f);
    EXPECT_FLOAT_EQ(Picture().localScale().x, 1.f);
    TutorialManager::HideTutorialUI();
    ASSERT_TRUE(Closed());

    TutorialManager::ShowTutorialUI("TUTORIAL_QUEST", "olivia");
    ASSERT_TRUE(AtRest());
    const float width = Panel().sizeDelta().x;
    EXPECT_FLOAT_EQ(width, 1580.f);
    // The panel keeps the same margin on the other side: 2400 - 1580 leaves 820, and its left edge
    // stands at 820 - x.
    EXPECT_FLOAT_EQ(Panel().anchoredPosition().x, 2400.f - width - x);
    // The character goes from 350 units off the left edge to 350 off the right one, at 2050, and
    // the negative scale turns the picture round to face the panel.
    EXPECT_FLOAT_EQ(Picture().anchoredPosition().x, 2400.f - 350.f);
    EXPECT_FLOAT_EQ(Picture().localScale().x, -1.f);
    // The bubble's tail turns to the character's side.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(window->descriptionSpeechImage->gameObject())->anchorMin().x, 1.f);
    // The placement's speech height: 160 + 1080 / 2 - 700.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(window->descriptionSpeechImage->gameObject())->anchoredPosition().y,
                    0.f);
}

// One setting of the guard and one moment for the tap, with the outcome expected of it.
struct GuardCase {
    const char* name;
    bool hasDelay;
    // Seconds after the show transition ended when the back button is tapped.
    double afterEnd;
    // Whether this first tap closes the window; where it does not, the test taps again later.
    bool closes;
};

// With the delay on, taps at 0.1 and 0.3 s fall inside the half second and are refused, and one at
// 0.6 s is taken. With it off, the tap at 0.3 s already closes.
TEST_F(TutorialWindow, TheBackButtonClosesOnlyOnceTheCloseGuardLetsIt) {
    const std::vector<GuardCase> cases = {
        {"RightAfterTheShow", true, 0.1, false},
        {"WithinTheDelay", true, 0.3, false},
        {"AfterTheDelay", true, 0.6, true},
        {"DelaySwitchedOffByTheSettings", false, 0.3, true},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are static, so each row writes its own, for example
        // {"tutorial_window_config": {"has_delay": false}}. The length of the delay is left out on
        // purpose of the next check.
        TutorialUIBehaviour::InitStaticParams(engine::JSONNode::Parse(
            std::string(R"({"tutorial_window_config": {"has_delay": )") + (c.hasDelay ? "true" : "false") + "}}"));
        EXPECT_FLOAT_EQ(TutorialUIBehaviour::waitBetweenEndShowAndStartHideTime(), 0.5f) << "a missing key keeps it";
        int closed = 0;
        TutorialManager::ShowTutorialUI("CHEF_FINISH_WINDOW_DESC", "olivia", 0, [&closed] { ++closed; });
        ASSERT_TRUE(AtRest());
        // Measured from the end of the show on the guard's clock.
        harness->AdvanceRealtime(c.afterEnd - 2 * harness->frameSeconds());
        harness->Step(2);
        ASSERT_TRUE(TapBack());
        harness->Step();
        // A close that was let through is still in its hide transition one frame later, so hiding
        // counts as well as being inactive.
        EXPECT_EQ(base->isHiding() || !base->isActive(), c.closes);
        // A refused tap must leave the window able to close, so a second tap after the delay has
        // to work.
        if (!c.closes) {
            Wait(1);
            ASSERT_TRUE(TapBack());
        }
        ASSERT_TRUE(Closed());
        // Once per show, also in the rows that needed two taps.
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(TutorialWindow, TheWaitStepsLetTheBackButtonTakeTapsOnlyWhileTheyWait) {
    TutorialManager::ShowTutorialUI("CHEF_FINISH_WINDOW_DESC", "olivia");
    ASSERT_TRUE(AtRest());
    // The button's image carries the raycast flag, which decides whether a tap can reach the
    // button at all.
    const engine::Image* back = base->backButton->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(back, nullptr);
    // The handle is kept so the scheduler can be asked later whether the step has ended; nothing
    // but the tap below is done to end it.
    const engine::RoutineHandle wait = window->StartRoutine(TutorialManager::WaitTutorialUI());
    harness->Step();
    EXPECT_TRUE(back->raycastTarget());
    Wait(1);
    ASSERT_TRUE(TapBack());
    ASSERT_TRUE(StepUntil([&] { return !engine::RoutineScheduler::IsRunning(wait); }));
    EXPECT_FALSE(base->isActive());
    EXPECT_FALSE(back->raycastTarget()) << "deaf again once the step is over";

    // Hiding a window that is already closed finishes in the frame it starts.
    ASSERT_TRUE(ui->hudUI);
    // Started on the HUD and not on the window, which has just become inactive. No frame is
    // stepped before the check, so the routine has to reach its end within StartRoutine.
    const engine::RoutineHandle hide = ui->hudUI->StartRoutine(TutorialManager::HideAndWaitTutorialUIHide());
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(hide));
}

// -1 asks for the remembered size back. From 22, setting 40 remembers 22 and -1 restores it.
// Setting 40 and then 36 remembers 40 last, so -1 ends at 40 and the 22 is gone.
TEST_F(TutorialWindow, SetMinSizeRemembersOneSizeAndGivesItBack) {
    engine::Text& text = *window->descriptionText.Get();
    text.SetResizeTextMinSize(22);
    window->SetMinSize(40);
    EXPECT_EQ(text.resizeTextMinSize(), 40);
    window->SetMinSize(-1);
    EXPECT_EQ(text.resizeTextMinSize(), 22);
    window->SetMinSize(40);
    window->SetMinSize(36);
    window->SetMinSize(-1);
    EXPECT_EQ(text.resizeTextMinSize(), 40) << "two sizes in a row lose the first remembered one";
}

// Kinds 0 and 4 as the player sees them: the text in the white bubble, the
// character standing at its side, the strip of pictures under the bubble.
TEST_F(TutorialWindow, KindsZeroAndFourAreDrawnWithTheirCharacterAndStrip) {
    // Needed for the second shot, whose strip comes from the step's config.
    Adventures::AdventureMainManager::InitTutorialConfig();
    struct Shot {
        const char* file;
        int uiType;
        const char* key;
        const char* character;
    };
    for (const Shot& shot : {Shot{"tutorial-window.png", 0, "TUTORIAL_QUEST", "olivia_1"},
                             Shot{"tutorial-window-strip.png", 4, "TUTORIAL_ADVENTURE_BACKPACK_TEXT", "olivia_6"}}) {
        SCOPED_TRACE(shot.file);
        TutorialManager::ShowTutorialUI(shot.key, shot.character, shot.uiType);
        ASSERT_TRUE(AtRest());
        harness->Step(3);
        const std::vector<std::uint8_t> frame = view->Capture();
        // Kept before the colours are checked, so a failing run leaves its picture to look at.
        view->Keep(frame, shot.file);
        // Canvas units to the frame's pixels (rows from the top).
        const float scale = static_cast<float>(kWidth) / 1920.f;
        const auto pixel = [&](float x, float y) {
            // Canvas y grows upwards and the frame's rows grow downwards, so y 0 is read from the
            // last row, kHeight - 1.
            return testsupport::OffscreenView::At(frame, static_cast<int>(x * scale),
                                                  kHeight - 1 - static_cast<int>(y * scale));
        };
        const engine::Vector2 panel = Panel().anchoredPosition();
        const float width = Panel().sizeDelta().x;
        // Inside the bubble, between the text's lines: white.
        EXPECT_TRUE(pixel(panel.x + 30.f, panel.y).Near({255, 255, 255}, 12))
            << testsupport::OffscreenView::Text(pixel(panel.x + 30.f, panel.y));
        // The same distance in from the right edge, so a bubble drawn narrower than its rect is
        // noticed.
        EXPECT_TRUE(pixel(panel.x + width - 30.f, panel.y).Near({255, 255, 255}, 12));
        // The character's green dress at its side of the bubble, on the screen.
        const float characterX = Picture().anchoredPosition().x;
        EXPECT_TRUE(pixel(characterX, 180.f).Near({70, 160, 90}, 20))
            << testsupport::OffscreenView::Text(pixel(characterX, 180.f));
        // The bubble leaves the character's picture (600 wide) uncovered.
        if (characterX > panel.x) {
            EXPECT_LE(panel.x + width, characterX - 300.f);
        } else {
            EXPECT_LE(characterX + 300.f, panel.x);
        }
        if (shot.uiType == 4) {
            // Fatal, because front() below needs a list with at least one picture in it.
            ASSERT_TRUE(window->isImageStripShown());
            EXPECT_TRUE(MainManagerSprites::IsRealSprite(window->descImageList.front()->sprite()));
        }
        TutorialManager::HideTutorialUI();
        ASSERT_TRUE(Closed());
    }
}

// Follows one figure from the still picture, over the swap to the skeleton, to what the hide
// leaves behind.
TEST_F(TutorialWindow, AFigureWithASkeletonTakesThePicturesPlaceOnceInAndTheHideLeavesTheEmptySkeleton) {
    // Mary has a skeleton in the world and no window placement: the built-in place by name.
    ASSERT_EQ(TutorialUIBehaviour::characterPositionDict().count("mary"), 0u);
    TutorialManager::ShowTutorialUISimple("CHEF_FINISH_WINDOW_DESC", "mary");
    // AtRest is not used here: it would also wait for the transition to end, and the still picture
    // has to be seen before the figure takes over.
    ASSERT_TRUE(StepUntil([&] { return base->isActive() && !window->isLayoutPending(); }));
    // The component stays the same through the test while its asset changes, so the reference
    // still serves after the close.
    engine::SkeletonGraphic& figure = *window->skeletonGraphic.Get();
    ASSERT_TRUE(figure.skeletonDataAsset());
    EXPECT_TRUE(window->needStartCoroutine);
    const engine::RectTransform& place = *engine::RectTransform::Of(figure.gameObject());
    EXPECT_FLOAT_EQ(place.anchoredPosition().x, 347.f);
    // The minus sign mirrors the figure; 1.26 is its size.
    EXPECT_FLOAT_EQ(place.localScale().x, -1.26f);
    // The still picture shows while the window comes in, the figure 0.4 s after.
    EXPECT_TRUE(window->background->gameObject().activeSelf());
    EXPECT_FALSE(figure.gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return figure.gameObject().activeSelf(); }));
    EXPECT_FALSE(window->background->gameObject().activeSelf());
    EXPECT_FALSE(figure.freeze());
    EXPECT_EQ(figure.currentAnimation(), "idle");

    TutorialManager::HideTutorialUI();
    ASSERT_TRUE(Closed());
    // Asked again because the hide puts another asset in place, and the next line dereferences it.
    ASSERT_TRUE(figure.skeletonDataAsset());
    EXPECT_EQ(engine::SkeletonGraphic::AnimationNames(*figure.skeletonDataAsset()), std::vector<std::string>({"idle"}))
        << "the empty skeleton: no character stays loaded";
    // The id outlives the hide although the figure's own asset is gone from the component.
    EXPECT_EQ(window->lastSkeletonNameId, "mary");
}

}  // namespace
