// The animated hint and the hint window on the farm the client opens
// against the stand-in on 127.0.0.1, opened through the registry by their
// tabs: each tab shows its own title and demonstration, the continue button
// comes in only once the demonstration has played and fades in, pressing it
// closes the window (opening the shop from the planting tab); the moving
// tab's map object picture follows the settings; the HUD's shop button
// shows the planting hint first during a tutorial; the hint window's topics,
// and its close on the materials topic storing that it was seen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutoriaHintUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialShowElementUIBehaviour.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/client/StubTutorial.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using ShowTab = TutorialShowUIBehaviour::SelectedTab;
using HintTab = TutoriaHintUIBehaviour::SelectedTab;

// Opens the farm once per test and keeps the window registry and the two windows at hand. The
// tests pick a tab, which opens its window, and then step frames until a condition holds, since
// opening, playing and closing all take several frames. The waiting helpers return false when the
// condition did not come about, so their result has to be checked.
class TutorialHintWindows : public testsupport::OpenFarmFixture {
public:
    TutorialHintWindows() : OpenFarmFixture("tutorial-hint-windows") {}

    void SetUp() override {
        // Runs before the farm opens, because the client reads the player's record while opening;
        // a change made later would miss it.
        Prepare();
        OpenTheFarmOnTheStandIn();
        // A failed ASSERT inside a called function returns from that function alone, so without
        // this check the set-up would go on with a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        show = TutorialShowUIBehaviour::Current();
        hint = TutoriaHintUIBehaviour::Current();
        ASSERT_NE(show, nullptr);
        ASSERT_NE(hint, nullptr);
        // Lets the requests left over from opening the farm finish, so that they do not mix with
        // those a test causes.
        ASSERT_TRUE(Quiet());
    }

protected:
    // The hook for fixtures that need another player record; the plain fixture takes the one it is
    // given.
    virtual void Prepare() {}

    // Clicks at the control's centre through the event system and demands that the click lands on
    // the control's own object. Something lying over it therefore fails the test, which calling
    // the button's handler directly would not notice.
    void Tap(const engine::Component& control) {
        ASSERT_TRUE(control.gameObject().activeInHierarchy()) << control.gameObject().name();
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name();
    }
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); });
    }
    // True once the registry names this window as the current one. It may still be coming in then,
    // so a test that needs it settled waits for the transition as well.
    bool Showing(const engine::Ref<BaseUIBehaviour>& window) {
        return StepUntil([&] {
            return window && ui->currentShowingBaseUIName() == std::optional(window->gameObject().name());
        });
    }
    bool AtRest(const engine::Ref<BaseUIBehaviour>& window) {
        return StepUntil([&] { return window && window->isActive() && !window->isInTransition(); });
    }
    // An empty reference does not count as closed, so a window that was never there cannot pass.
    bool Closed(const engine::Ref<BaseUIBehaviour>& window) {
        return StepUntil([&] { return window && !window->isActive(); });
    }
    // The cases cover the four tabs the tests use; the return after the switch serves a value
    // outside them.
    engine::GameObject* Content(ShowTab tab) const {
        switch (tab) {
            case ShowTab::Plant: return show->plantContent.Get();
            case ShowTab::Harvest: return show->harvestContent.Get();
            case ShowTab::Moving: return show->movingContent.Get();
            case ShowTab::AnimalStatue: return show->animalStatuePanel.Get();
        }
        return nullptr;
    }
    TutorialShowElementUIBehaviour* Demonstration(ShowTab tab) const {
        engine::GameObject* content = Content(tab);
        return content != nullptr ? content->GetComponentInChildren<TutorialShowElementUIBehaviour>(true) : nullptr;
    }
    bool ButtonShown() const { return show->continueButton->gameObject().activeInHierarchy(); }
    // The -1 for a button without a graphic lies outside the range of an opacity, so it fails the
    // comparisons with 0.5 and 1 instead of passing for a faded button.
    float ButtonAlpha() const {
        const auto* face = show->continueButton->gameObject().GetComponent<engine::Graphic>();
        return face != nullptr ? face->canvasAlpha() : -1.0f;
    }

    // Plain pointers filled in by SetUp and not deleted here. SetUp ends the test if one of them
    // is null, so the tests use them without asking again.
    UIManager* ui = nullptr;
    TutorialShowUIBehaviour* show = nullptr;
    TutoriaHintUIBehaviour* hint = nullptr;
};

// --- the animated hint's tabs ----------------------------------------------------------------

struct TabRow {
    const char* name;
    ShowTab tab;
    const char* title;
    bool opensTheShop;
    friend void PrintTo(const TabRow& row, std::ostream* os) { *os << row.name; }
};

// The fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TutorialHintShowTabs : public TutorialHintWindows, public ::testing::WithParamInterface<TabRow> {};

TEST_P(TutorialHintShowTabs, PlaysItsDemonstrationBeforeTheContinueButtonWhichClosesIt) {
    const TabRow& row = GetParam();
    // Setting the tab also opens the window; no separate call to show it follows.
    show->selectedTab(row.tab);
    EXPECT_EQ(show->selectedTab(), row.tab);
    // The mark is set as soon as the planting tab opens, not when it is closed, and the other tabs
    // leave it unset.
    EXPECT_EQ(show->wasPlantigShown(), row.tab == ShowTab::Plant);
    ASSERT_TRUE(Showing(ui->tutorialShowUI));
    EXPECT_EQ(show->titleText->text(), row.title);
    // Goes through all four tabs, so the check also catches a content left on from another tab,
    // not just the chosen one being off.
    for (ShowTab each : {ShowTab::Plant, ShowTab::Harvest, ShowTab::Moving, ShowTab::AnimalStatue}) {
        ASSERT_NE(Content(each), nullptr);
        EXPECT_EQ(Content(each)->activeSelf(), each == row.tab) << static_cast<int>(each);
    }
    TutorialShowElementUIBehaviour* demonstration = Demonstration(row.tab);
    ASSERT_NE(demonstration, nullptr);
    ASSERT_NE(demonstration->animation.Get(), nullptr);
    // The length comes from the clip itself, so the waits below follow a changed animation. It
    // must be a real length first, or the button appearing after it would prove little.
    const float length = demonstration->animation->ClipLength(demonstration->animation->clip());
    EXPECT_GT(length, 1.0f);

    // While it plays there is no way on: no button, and the device's back
    // (which presses it) does nothing.
    const double started = engine::Time::time();
    EXPECT_TRUE(demonstration->isPlaying());
    EXPECT_FALSE(ButtonShown());
    harness->Step(10);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(ui->tutorialShowUI->PressBackButton());
    ASSERT_TRUE(StepUntil([&] { return ButtonShown(); }));
    EXPECT_FALSE(demonstration->isPlaying());
    // The button may come later than the clip's end but not before it: for a clip of 3 seconds,
    // one appearing after 2.9 fails. The 1e-6 absorbs rounding in the summed frame times.
    EXPECT_GE(engine::Time::time() - started, static_cast<double>(length) - 1e-6);
    EXPECT_TRUE(show->continueButton->interactable());
    EXPECT_EQ(show->buttonText->text(), "Got it");
    // The button is active from the first frame of its fade, so full opacity can be expected only
    // after the transition has ended.
    ASSERT_TRUE(StepUntil([&] { return !show->isTransitionRunning(); }));
    EXPECT_FLOAT_EQ(ButtonAlpha(), 1.0f);

    Tap(*show->continueButton);
    ASSERT_TRUE(Closed(ui->tutorialShowUI));
    // The shop that follows the planting tab has to be closed again, so that the second show below
    // starts from the same state for each row.
    if (row.opensTheShop) {
        ASSERT_TRUE(AtRest(ui->shopUI));
        ui->shopUI->Hide();
        ASSERT_TRUE(Closed(ui->shopUI));
    } else {
        // That something does not happen cannot be waited for, so thirty frames are given in which
        // the shop could wrongly appear.
        harness->Step(30);
        EXPECT_FALSE(ui->shopUI->isActive());
    }

    // A second show hides the button again until the demonstration has played anew.
    show->selectedTab(row.tab);
    // On failure the message names the window that is showing instead and whether the shop is
    // still open.
    ASSERT_TRUE(StepUntil([&] { return ui->tutorialShowUI->isActive(); }))
        << ui->currentShowingBaseUIName().value_or("nothing") << " shop active " << ui->shopUI->isActive();
    EXPECT_FALSE(ButtonShown());
    // The same component as in the first show is asked again, so it must have gone back to playing
    // after it had ended.
    EXPECT_TRUE(demonstration->isPlaying());
    ASSERT_TRUE(StepUntil([&] { return ButtonShown(); }));
    EXPECT_FALSE(demonstration->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialHintShowTabs,
    ::testing::Values(TabRow{"Plant", ShowTab::Plant, "Drag a crop onto a field", true},
                      TabRow{"Harvest", ShowTab::Harvest, "Sweep the sickle over ripe crops", false},
                      TabRow{"Moving", ShowTab::Moving, "Hold an object to move it", false},
                      TabRow{"AnimalStatue", ShowTab::AnimalStatue, "Feed a statue to wake its animal",
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// A tutorial that holds the game's clock does not hold the player: the
// demonstration plays in real time and the button comes at its end.
TEST_F(TutorialHintWindows, AHeldGameClockStillLetsTheDemonstrationEnd) {
    show->selectedTab(ShowTab::AnimalStatue);
    ASSERT_TRUE(Showing(ui->tutorialShowUI));
    // The window finishes coming in before the clock is held, so what follows is about the
    // demonstration and the button alone.
    ASSERT_TRUE(StepUntil([&] { return !ui->tutorialShowUI->isInTransition(); }));
    TutorialShowElementUIBehaviour* demonstration = Demonstration(ShowTab::AnimalStatue);
    ASSERT_TRUE(demonstration->isPlaying());
    const float length = demonstration->animation->ClipLength(demonstration->animation->clip());
    // Unscaled time is needed because the game time stands still while the scale is 0.
    const double started = engine::Time::unscaledTime();
    engine::Time::SetTimeScale(0.0);
    harness->Step(5);
    EXPECT_GT(demonstration->animation->time(), 0.1f) << "the pose follows real time";
    // An EXPECT and not an ASSERT: the test must go on to the next line even when the wait fails,
    // or the clock would stay held.
    EXPECT_TRUE(StepUntil([&] { return ButtonShown() && !show->isTransitionRunning(); }));
    engine::Time::SetTimeScale(1.0);
    // The demonstration was already playing when the start was noted, hence the allowance of one
    // second. If a clip of 4 seconds had played for 0.3, about 3.7 would be left, and the check
    // asks for at least 3.
    EXPECT_GE(engine::Time::unscaledTime() - started, static_cast<double>(length) - 1.0);
    EXPECT_FALSE(demonstration->isPlaying());
    EXPECT_FLOAT_EQ(ButtonAlpha(), 1.0f);
    Tap(*show->continueButton);
    EXPECT_TRUE(Closed(ui->tutorialShowUI));
}

// --- the continue button's fade ---------------------------------------------------------------

struct FadeRow {
    const char* name;
    // Chooses whether the button fades in or stands at full opacity from its first frame.
    bool alpha;
    // Opacity on the frame the button came in and on the frame after.
    float first;
    float second;
    friend void PrintTo(const FadeRow& row, std::ostream* os) { *os << row.name; }
};

class TutorialHintFade : public TutorialHintWindows, public ::testing::WithParamInterface<FadeRow> {};

// Half a second in frames of a quarter: full on the second step, then over.
TEST_P(TutorialHintFade, ReachesFullOpacityOnItsSecondQuarterSecondStep) {
    const FadeRow& row = GetParam();
    // The effect is set by hand so that the opacities can be worked out: over 0.5 seconds on a
    // straight line, a frame of 0.25 gives 0.25 / 0.5 = 0.5 and the next gives 1. It has to be set
    // before the tab opens the window.
    show->showEffect.alpha = row.alpha;
    show->showEffect.duration = 0.5f;
    show->showEffect.easying = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    show->selectedTab(ShowTab::Harvest);
    ASSERT_TRUE(Showing(ui->tutorialShowUI));
    // The long frames start only once the window is showing. From here on each step of the wait
    // below is a quarter of a second as well.
    harness->SetFrameSeconds(0.25);
    ASSERT_TRUE(StepUntil([&] { return ButtonShown(); }));
    // The fade takes its first step on the very frame the button appears, so the opacity is 0.5
    // here and not 0. Without the alpha effect it is 1 at once, yet the transition still counts as
    // running until the second step.
    EXPECT_FLOAT_EQ(ButtonAlpha(), row.first);
    EXPECT_TRUE(show->isTransitionRunning());
    // Another part's end while it fades starts nothing new.
    show->StartShowButton();
    EXPECT_FLOAT_EQ(ButtonAlpha(), row.first);
    harness->Step();
    EXPECT_FLOAT_EQ(ButtonAlpha(), row.second);
    EXPECT_FALSE(show->isTransitionRunning());
    // ButtonAlpha reads the button's own graphic alone; this makes sure that its other parts have
    // arrived at full opacity too.
    for (const auto& part : show->m_ButtonRenderers) {
        ASSERT_TRUE(part);
        EXPECT_FLOAT_EQ(part->canvasAlpha(), 1.0f) << part->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialHintFade,
                         ::testing::Values(FadeRow{"Fading", true, 0.5f, 1.0f}, FadeRow{"AtOnce", false, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the moving tab's picture ---------------------------------------------------------------

struct MovingRow {
    const char* name;
    // The task's key under the settings' "mapObjects", not a number.
    const char* questId;
    // False stands for settings without the section: the record is dropped before the window
    // opens.
    bool configured;
    // The picture that shows, over the frame or under it.
    bool under;
    engine::Vector2 size;
    engine::Vector2 pos;
    const char* icon;
    friend void PrintTo(const MovingRow& row, std::ostream* os) { *os << row.name; }
};

class TutorialHintMoving : public TutorialHintWindows, public ::testing::WithParamInterface<MovingRow> {};

TEST_P(TutorialHintMoving, ShowsTheTasksMapObjectOverOrUnderTheFrame) {
    const MovingRow& row = GetParam();
    // The client has already read its settings while the farm opened, so the record is taken away
    // afterwards. The ASSERT below also confirms that it was there for the rows that count on it.
    if (!row.configured) {
        TutorialShowUIBehaviour::ResetStaticParams();
    }
    ASSERT_EQ(TutorialShowUIBehaviour::windowConfig().has_value(), row.configured);
    // The task is named before the tab is set, because opening the tab is what chooses the
    // picture.
    show->questId = row.questId;
    show->selectedTab(ShowTab::Moving);
    ASSERT_TRUE(Showing(ui->tutorialShowUI));
    // The tab has two image objects, one drawn over the frame and one under it, and the row says
    // which of them must carry the picture; the other has to be switched off.
    engine::Image* shown = row.under ? show->mapObjectUnderBorder.Get() : show->mapObjectOverBorder.Get();
    engine::Image* other = row.under ? show->mapObjectOverBorder.Get() : show->mapObjectUnderBorder.Get();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(shown->gameObject().activeInHierarchy());
    EXPECT_FALSE(other->gameObject().activeSelf());
    const engine::RectTransform* rect = engine::RectTransform::Of(shown->gameObject());
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, row.size.x);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, row.size.y);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, row.pos.x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, row.pos.y);
    // Equality alone is not enough: if neither icon had a real picture, both sides could be the
    // same substitute and still match.
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(shown->sprite()));
    EXPECT_EQ(shown->sprite(), MainManagerSprites::LoadSpriteIcon(row.icon));
}

// The first and last rows name the same task, so the bench in the last one comes from the absent
// record alone. The default picture has the size and place of the authored one, which is why the
// last two rows expect the same numbers.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialHintMoving,
    ::testing::Values(
        MovingRow{"TaskOfItsOwn", "move_bakery", true, true, {240, 220}, {0, 20}, "production_bakery"},
        MovingRow{"OtherTaskTakesTheDefault", "not_configured", true, false, {220, 200}, {0, 10}, "decoration_bench"},
        MovingRow{"WithoutTheSectionAsAuthored", "move_bakery", false, false, {220, 200}, {0, 10},
                  "decoration_bench"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the HUD's shop button during a tutorial -------------------------------------------------

TEST_F(TutorialHintWindows, DuringATutorialTheShopButtonShowsPlantingFirstThenTheShop) {
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(testsupport::StubTutorial::Set(true));
    // The detour through the planting hint depends on this mark, so the test is worth something
    // only if it starts unset.
    ASSERT_FALSE(show->wasPlantigShown());
    Tap(*hud->shopButton);
    ASSERT_TRUE(Showing(ui->tutorialShowUI));
    EXPECT_EQ(show->selectedTab(), ShowTab::Plant);
    EXPECT_TRUE(show->wasPlantigShown());
    EXPECT_FALSE(ui->shopUI->isActive());
    // The tap waits for the end of the fade as well as for the button itself.
    ASSERT_TRUE(StepUntil([&] { return ButtonShown() && !show->isTransitionRunning(); }));
    Tap(*show->continueButton);
    ASSERT_TRUE(Showing(ui->shopUI));
    ASSERT_TRUE(AtRest(ui->shopUI));
    ui->shopUI->Hide();
    ASSERT_TRUE(Closed(ui->shopUI));

    // Seen once, the button opens the shop itself from then on.
    ASSERT_TRUE(StepUntil([&] { return hud->shopButton->gameObject().activeInHierarchy(); }));
    Tap(*hud->shopButton);
    ASSERT_TRUE(Showing(ui->shopUI));
    EXPECT_FALSE(ui->tutorialShowUI->isActive());
    testsupport::StubTutorial::Set(false);
}

// --- the miniature shop row -------------------------------------------------------------------

class TutorialHintBeforeTheFirstRunIsDone : public TutorialHintWindows {
protected:
    void Prepare() override { UseAPlayerStillInTheFirstRun(); }
};

// A player who has not done the first-run tutorial: the planting tab shows
// the shop's crop row.
TEST_F(TutorialHintBeforeTheFirstRunIsDone, ThePlantingTabShowsTheShopsCropRow) {
    ASSERT_TRUE(MainManager::myUserInfo);
    ASSERT_FALSE(MainManager::myUserInfo->main_tutorial);
    // The catalogue's order, as the shop lists the crops: wheat leads.
    std::vector<std::string> ids{"field"};
    // The expected row is the field followed by the plants in the store's order, compared by
    // position: card 0 must be "field" and card 1 "agro_wheat".
    for (const std::string& id : StoreManager::order.plants) {
        ids.push_back(id);
    }
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[1], "agro_wheat");
    // There must be an id for each card, or ids[i] below would read past the end. The check after
    // it keeps the loop from passing on an empty row.
    ASSERT_GE(ids.size(), show->m_ShopElements.size());
    ASSERT_FALSE(show->m_ShopElements.empty());
    for (std::size_t i = 0; i < show->m_ShopElements.size(); ++i) {
        const ShopElementUIBehaviour* card = show->m_ShopElements[i].Get();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->full_name_id(), ids[i]) << i;
        // The window has not been opened yet, so only the card's own switch can be asked here;
        // whether it is really in view is checked after the tab is set.
        EXPECT_TRUE(card->gameObject().activeSelf()) << i;
    }
    // The window initialised over frames, the row's title a frame after its cards.
    EXPECT_TRUE(ui->tutorialShowUI->initByFrame);
    EXPECT_TRUE(ui->tutorialShowUI->isInited());
    EXPECT_EQ(show->shopTitleText->text(), "Crops");
    // The demonstration plants the row's first crop.
    const MainManagerSprites::SpritePtr wheat = MainManagerSprites::LoadSpriteIcon("agro_wheat", true);
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(wheat));
    for (const engine::Image* picture : {show->plantSeed.Get(), show->plantCrop.Get()}) {
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->sprite(), nullptr);
        // The names are compared, so the pictures need not share one sprite object with the icon
        // loaded here.
        EXPECT_EQ(picture->sprite()->name, wheat->name);
    }
    show->selectedTab(ShowTab::Plant);
    ASSERT_TRUE(Showing(ui->tutorialShowUI));
    for (const auto& card : show->m_ShopElements) {
        EXPECT_TRUE(card->gameObject().activeInHierarchy());
        EXPECT_FALSE(card->nameText->text().empty());
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(card->itemImage->sprite())) << card->full_name_id();
    }
}

// Starts from the default world's record and changes two marks in it, so the rest of the player
// stays as in the other tests.
class TutorialHintAfterTheFirstRun : public TutorialHintWindows {
protected:
    // The player's record as the client saves it once the first run is done.
    void Prepare() override {
        std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/flags/data.json");
        nlohmann::json data = nlohmann::json::parse(in);
        // The settings are JSON held as a string inside the JSON record. They have to be parsed on
        // their own, changed, and written back as a string before the whole record is dumped.
        nlohmann::json settings = nlohmann::json::parse(data["profile"]["settings"].get<std::string>());
        settings["main_tutorial"] = true;
        settings["accept_terms"] = true;
        data["profile"]["settings"] = settings.dump();
        // Takes effect for the answer the client gets while opening the farm, which is why it is
        // given in Prepare.
        server.SetAnswer("flag:data", data.dump());
    }
};

TEST_F(TutorialHintAfterTheFirstRun, ThePlantingTabHasNoShopRow) {
    ASSERT_TRUE(MainManager::myUserInfo->main_tutorial);
    // The cards exist in this case too, but stay without an id and switched off. The row must not
    // be empty, or the loop would check nothing.
    ASSERT_FALSE(show->m_ShopElements.empty());
    for (const auto& card : show->m_ShopElements) {
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->full_name_id().empty());
        EXPECT_FALSE(card->gameObject().activeSelf());
    }
    EXPECT_EQ(show->shopTitleText->text(), "");
}

// --- the hint window ---------------------------------------------------------------------------

struct TopicRow {
    const char* name;
    // A plain number and not the enum, so that a row can also ask for 3, which is none of the
    // three topics.
    int tab;
    // Empty: the texts stay as they were.
    const char* title;
    const char* description;
    bool feed, materials, fair;
    // Whether closing the window sets materials_shown and sends it to the server; true for the
    // materials row alone.
    bool storesTheMark;
    friend void PrintTo(const TopicRow& row, std::ostream* os) { *os << row.name; }
};

class TutorialHintTopics : public TutorialHintWindows, public ::testing::WithParamInterface<TopicRow> {};

TEST_P(TutorialHintTopics, ShowsTheTopicAndClosingOnMaterialsStoresThatItWasSeen) {
    const TopicRow& row = GetParam();
    // Known texts are put in first so that an untouched text can be told from a cleared one: for
    // the unknown topic the title must still read "before".
    hint->titleText->SetText("before");
    hint->descText->SetText("before too");
    ASSERT_FALSE(MainManager::myUserInfo->materials_shown);
    // Forgets the requests made while the farm opened, so that any save counted below comes from
    // this window.
    server.ClearRequests();
    hint->selectedTab(static_cast<HintTab>(row.tab));
    ASSERT_TRUE(Showing(ui->tutorialHintUI));
    EXPECT_EQ(hint->titleText->text(), *row.title != '\0' ? row.title : "before");
    EXPECT_EQ(hint->descText->text(), *row.description != '\0' ? row.description : "before too");
    EXPECT_EQ(hint->feedContent->activeSelf(), row.feed);
    EXPECT_EQ(hint->materialsContent->activeSelf(), row.materials);
    EXPECT_EQ(hint->fairContent->activeSelf(), row.fair);
    EXPECT_EQ(hint->buttonText->text(), "OK");
    ASSERT_TRUE(StepUntil([&] { return !ui->tutorialHintUI->isInTransition(); }));

    Tap(*hint->closeButton);
    ASSERT_TRUE(Closed(ui->tutorialHintUI));
    // The save is a request of its own, so it has to be finished before the server's list is read.
    // For the other topics this wait gives an unwanted save time to show up.
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(MainManager::myUserInfo->materials_shown, row.storesTheMark);
    const auto saves = server.RequestsTo("flag:save_settings");
    // The exact count matters: one save on the materials topic, not two, and none on the others.
    // It also guards the use of front() below.
    ASSERT_EQ(saves.size(), row.storesTheMark ? 1u : 0u);
    if (row.storesTheMark) {
        // The settings travel as JSON text, so the mark is looked for as written, without blanks.
        // A request without the parameter gives an empty text, in which nothing is found, and
        // fails.
        EXPECT_NE(saves.front().Param("settings").value_or("").find("\"materials_shown\":true"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialHintTopics,
    ::testing::Values(TopicRow{"Feed", 0, "Feeding the animals",
                               "Make feed at the feed mill, then tap a hungry animal to feed it. Fed animals give "
                               "eggs, milk and wool.",
                               true, false, false, false},
                      TopicRow{"Materials", 1, "Building materials",
                               "Planks, nails and other materials come from chests and orders. The barn keeps them "
                               "for your upgrades.",
                               false, true, false, true},
                      TopicRow{"Fair", 2, "The fair",
                               "Put your goods on your market stand: other players buy them for coins.", false, false,
                               true, false},
                      TopicRow{"NoSuchTopic", 3, "", "", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the two windows show is the world's own: no picture or text missing.
TEST_F(TutorialHintWindows, EveryTabAndTopicShowsTheWorldsOwnPicturesAndTexts) {
    for (ShowTab tab : {ShowTab::Plant, ShowTab::Harvest, ShowTab::Moving, ShowTab::AnimalStatue}) {
        show->selectedTab(tab);
        ASSERT_TRUE(Showing(ui->tutorialShowUI));
        // Waits until the demonstration has ended, so that whatever it asks for on the way is
        // covered by the checks below.
        ASSERT_TRUE(StepUntil([&] { return ButtonShown(); }));
        ui->tutorialShowUI->Hide();
        ASSERT_TRUE(Closed(ui->tutorialShowUI));
    }
    for (HintTab tab : {HintTab::Feed, HintTab::Materials, HintTab::Fair}) {
        hint->selectedTab(tab);
        ASSERT_TRUE(Showing(ui->tutorialHintUI));
        ui->tutorialHintUI->Hide();
        ASSERT_TRUE(Closed(ui->tutorialHintUI));
    }
    // The pictures the two windows use. Only these are checked, so something missing elsewhere on
    // the farm does not fail this test.
    const char* const icons[] = {"field",          "agro_wheat",       "tool_apply",
                                 "harvest",        "material_wheat",   "quest_move",
                                 "decoration_bench", "animal_chicken_stone", "animal_chicken",
                                 "material_chicken_feed", "material_egg", "material_plank",
                                 "material_nail",  "storage_barn",     "quest_market_stand_sell",
                                 "coins",          "production_bakery"};
    for (const std::string& picture : MissingContent::Pictures()) {
        for (const char* icon : icons) {
            // Matches the bare name or the last part of a path: "icons/coins" counts as "coins",
            // while "icons/old_coins" does not.
            EXPECT_FALSE(picture == icon || picture.ends_with(std::string("/") + icon)) << picture;
        }
    }
    for (const std::string& key : MissingContent::Texts()) {
        // With 0 as the start, rfind can match at the beginning of the key only, so npos means the
        // key does not start with the prefix. Missing texts of other windows are thereby left out.
        EXPECT_EQ(key.rfind("TUTORIAL_", 0), std::string::npos) << key;
    }
}

}  // namespace
