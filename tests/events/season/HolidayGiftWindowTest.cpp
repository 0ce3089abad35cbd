// A holiday gift due for the world's player opens its window at start-up on
// the farm opened against the stand-in; taking it credits the gift at once,
// tells the stand-in once and closes the window after the look's time.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/events/season/HolidayGiftUIBehaviour.h"
#include "src/events/season/HolidayGiftWindowPrefabUIBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialRoutine.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// A gift for every level, due for years, shown with the world's winter body
// in a look of these texts, with `change` applied to it.
std::string GiftConfig(double animationTime, const nlohmann::json& change) {
    // The two text lists pair up by position. Slots 0 and 2 have a key and an empty plain string,
    // slot 1 has the reverse, so one look covers both ways of naming a text.
    nlohmann::json look = {{"text_locales", {"HOLIDAY_GIFT_WINTER_TITLE", "", "HOLIDAY_GIFT_TAKE_BUTTON"}},
                           {"text_strings", {"", "A plain wish", ""}},
                           {"is_before_offers", true},
                           {"bonus_animation_time", animationTime}};
    // Keys in `change` win over the defaults above, for example {"is_before_offers", false}; keys
    // it does not name stay.
    look.update(change);
    // No level range is given, so the player's level cannot keep the gift from being due.
    const nlohmann::json gift = {{"gift_id", "test_gift"}, {"ts", 0}, {"ts_end", 4102444800LL},
                                 {"bonus_items", {{{"name", "coins"}, {"count", 50}}, {{"name", "ruby"}, {"count", 2}}}}};
    // The explicit array keeps the single gift wrapped in a list. Plain braces round one JSON
    // value can be taken as a copy of that value.
    return nlohmann::json{{"prefabs", {{"HolidayGiftWinter", look}}},
                          {"gifts_to_prefab", {{"test_gift", "HolidayGiftWinter"}}},
                          {"gifts", nlohmann::json::array({gift})}}
        .dump();
}

// The shared ground of the window tests: Open puts one test gift into the server's settings and
// starts the farm, and the helpers then reach the window that came up. The tests act on the real
// button and compare the client's holdings with the server's.
class HolidayGiftWindow : public testsupport::OpenFarmFixture {
protected:
    HolidayGiftWindow() : OpenFarmFixture("holiday_gift_window") {}

    // The section is switched before the farm opens, because the start-up reads it then. A failed
    // ASSERT leaves only this helper, so each caller checks HasFatalFailure before it touches the
    // window.
    void Open(double animationTime, const nlohmann::json& change = nlohmann::json::object()) {
        server.SwitchGameSettingsSection(HolidayGiftManager::kConfigNode, GiftConfig(animationTime, change));
        OpenTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([] {
            HolidayGiftUIBehaviour* window = HolidayGiftUIBehaviour::Current();
            return window != nullptr && window->mainPrefabWindow() != nullptr && window->baseUI &&
                   window->baseUI->isActive() && !window->baseUI->isInTransition();
        })) << "the gift window opens by itself";
    }

    // Body and Window dereference without a test, so they may be used only after Open has
    // succeeded and while the window object exists.
    static HolidayGiftWindowPrefabUIBehaviour& Body() { return *HolidayGiftUIBehaviour::Current()->mainPrefabWindow(); }
    static BaseUIBehaviour& Window() { return *HolidayGiftUIBehaviour::Current()->baseUI; }
    static std::string TextOf(std::size_t i) {
        const auto& texts = Body().simpleTextList;
        // A slot that is missing or unset gives a marker text, so the comparison fails with a
        // readable message instead of a crash.
        return i < texts.size() && texts[i] ? texts[i]->text() : std::string("<none>");
    }
    // Hiding may take a number of steps, so this steps on until the window is inactive, with a
    // limit of 600.
    bool Closed() {
        return StepUntil([] { return !Window().isActive(); }, 600);
    }
};

TEST_F(HolidayGiftWindow, ADueGiftOpensAtStartUpWithItsTextsAndItems) {
    Open(1.0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(HolidayGiftManager::isWindowChecked());
    EXPECT_EQ(TextOf(0), "A winter gift!");
    EXPECT_EQ(TextOf(1), "A plain wish") << "a text without a key shows its plain string";
    EXPECT_EQ(TextOf(2), "Take");
    const auto& cells = Body().bonusElements;
    // The body has three cells and the gift two items, so the last cell shows what happens to a
    // spare one: it is emptied and switched off.
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_TRUE(cells[0]->item());
    EXPECT_EQ(cells[0]->item()->name_id, "coins");
    ASSERT_TRUE(cells[1]->item());
    EXPECT_EQ(cells[1]->item()->amount(), 2);
    EXPECT_FALSE(cells[2]->item()) << "no item beyond the gift's";
    EXPECT_FALSE(cells[2]->gameObject().activeSelf());
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

// The look's time is 2 seconds. The first tap credits 50 coins at once, the second comes one step
// later, and after 1 more second the window must still be up and not hiding. Then it closes by
// itself, and both sides end exactly 50 coins higher.
TEST_F(HolidayGiftWindow, TheSecondTapWaitsForTheAnimationTimeAndTheGiftIsPaidOnce) {
    Open(2.0);
    ASSERT_FALSE(HasFatalFailure());
    const int coins = ProfileManager::ItemCount("coins");
    // The server's count is kept apart from the client's, because the client runs ahead of it
    // between the tap and the answer.
    const long long serverCoins = server.PlayerHoldings("100001").Count("coins");
    ASSERT_TRUE(Body().buyButton->Press());
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 50) << "credited before the answer";
    harness->Step();
    // The press itself is asserted to go through, so it is the window that ignores a second take
    // and not a disabled button.
    ASSERT_TRUE(Body().buyButton->Press());
    harness->StepSeconds(1.0);
    EXPECT_TRUE(Window().isActive()) << "a second tap before the animation time does nothing";
    EXPECT_FALSE(Window().isHiding());
    ASSERT_TRUE(Closed()) << "the take closes the window after its time";
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Gift/collect") == 1; }));
    // The extra steps give a second request time to arrive before the count is checked again.
    harness->Step(10);
    EXPECT_EQ(server.CountOfRequestsTo("Gift/collect"), 1u);
    EXPECT_EQ(server.RequestsTo("Gift/collect").front().Param("gift_id"), std::optional<std::string>("test_gift"));
    EXPECT_EQ(server.PlayerHoldings("100001").Count("coins"), serverCoins + 50);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 50) << "the answer does not credit it again";
    ASSERT_TRUE(HolidayGiftManager::currentGift());
    EXPECT_TRUE(HolidayGiftManager::currentGift()->isGiftCollected);
}

// With a time of 0 a single step is enough for the hide to begin. The window may be hiding or
// already gone at that point, so both are accepted.
TEST_F(HolidayGiftWindow, WithoutAnAnimationTimeTheTakeClosesTheWindowAtOnce) {
    Open(0.0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Body().buyButton->Press());
    harness->Step();
    EXPECT_TRUE(!Window().isActive() || Window().isHiding());
    EXPECT_TRUE(Closed());
}

// The offers (the bank's start-up windows) read whether the gift goes
// before them; either way the gift opens once its own wait is over.
class HolidayGiftWindowOffers : public HolidayGiftWindow, public testing::WithParamInterface<bool> {};

// The parameter replaces the look's own "is_before_offers", so the manager's answer must follow
// the configuration in both runs.
TEST_P(HolidayGiftWindowOffers, TheGiftOpensAtStartUpAndTellsTheOffersItsPlace) {
    Open(1.0, {{"is_before_offers", GetParam()}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(HolidayGiftManager::isWindowBeforeOffers(), GetParam());
    EXPECT_TRUE(HolidayGiftManager::isWindowChecked());
    ASSERT_TRUE(Body().giftData);
    EXPECT_EQ(Body().giftData->id, "test_gift");
}

INSTANTIATE_TEST_SUITE_P(Look, HolidayGiftWindowOffers, testing::Bool(),
                         [](const auto& info) { return info.param ? "BeforeTheOffers" : "AfterTheOffers"; });

// On a canvas no taller than the look's "min_screen_size" the content takes
// the look's "window_scale"; on a taller one, and without a look, its own size.
TEST_F(HolidayGiftWindow, TheContentTakesTheWindowScaleOnACanvasNoTallerThanTheLooksScreenHeight) {
    // Taller than any canvas: the body opens scaled.
    Open(1.0, {{"min_screen_size", 100000}, {"window_scale", 0.5}});
    ASSERT_FALSE(HasFatalFailure());
    engine::RectTransform* content = Body().contentPanel.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(content->localScale().y, 0.5f);
    EXPECT_FLOAT_EQ(content->localScale().z, 0.5f);

    // The limits are built from the real canvas height, so the rows fall just on either side of
    // it. With a height of 1000, a limit of 999 leaves the scale at 1, while 1000 and 1001 both
    // give 0.5.
    const float canvas = UIManager::Singleton()->canvasRectTransform->rect().height;
    ASSERT_TRUE(HolidayGiftManager::currentGift());
    HolidayGiftUIBehaviour::WindowData record;
    record.data = *HolidayGiftManager::currentGift();
    // The look is found by the gift, so the record's data has to be filled in first.
    record.windowConfig = *HolidayGiftManager::GetWindowConfig(record.data);
    struct Row {
        const char* name;
        float screenHeight;
        float scale;
    };
    for (const Row& row : std::vector<Row>{{"a canvas taller", canvas - 1.0f, 1.0f},
                                           {"exactly as tall", canvas, 0.5f},
                                           {"a canvas lower", canvas + 1.0f, 0.5f}}) {
        SCOPED_TRACE(row.name);
        record.windowConfig.screenHeight = row.screenHeight;
        // The same body is filled again and again. It starts at 0.5 and the first row expects 1,
        // so SetData has to write the normal size back and not merely skip the scaling.
        Body().SetData(record);
        EXPECT_FLOAT_EQ(content->localScale().x, row.scale);
        EXPECT_FLOAT_EQ(content->localScale().z, row.scale);
    }
    // A default look stands for a gift without one, and again the 0.5 of the row before must not
    // remain.
    record.windowConfig = HolidayGiftManager::WindowConfig{};
    Body().SetData(record);
    EXPECT_FLOAT_EQ(content->localScale().x, 1.0f) << "no look";
}

// The server turns the take down: the holdings are read back, so the
// credit shown ahead of the answer is not kept.
TEST_F(HolidayGiftWindow, ARefusedTakeEndsInTheResynchronisation) {
    // The coins go up by 50 at the tap and must return to the starting count once the client has
    // read the server's holdings again.
    Open(1.0);
    ASSERT_FALSE(HasFatalFailure());
    // Scripted after the farm has opened, so the start-up runs as usual and only the take meets
    // the refusal.
    server.Script("Gift/collect", testserver::Behaviour{.refused = true});
    const int coins = ProfileManager::ItemCount("coins");
    ASSERT_TRUE(Body().buyButton->Press());
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 50);
    UIManager& ui = *UIManager::Singleton();
    ASSERT_TRUE(StepUntilAnswered([&] { return ui.errorUI && ui.errorUI->activeSelf(); }));
    // The script is dropped before the wait for the old count, so it plays no part in the rest of
    // the test.
    server.ClearScripts();
    ASSERT_TRUE(StepUntilAnswered([&] { return ProfileManager::ItemCount("coins") == coins; }))
        << "the server's count again";
    EXPECT_EQ(server.PlayerHoldings("100001").Count("coins"), coins);
}

// The take runs on the scene switcher, which outlives the farm: with the
// window gone while it waits, it ends without touching it.
TEST_F(HolidayGiftWindow, TheTakeOutlivesItsWindow) {
    // The 2 seconds leave time to destroy the window between the tap and the moment the take would
    // close it.
    Open(2.0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Body().buyButton->Press());
    engine::GameObject::Destroy(&HolidayGiftUIBehaviour::Current()->gameObject());
    harness->Step();
    // Three seconds run past the look's 2, so the take reaches the point where it would hide the
    // window. The request must still arrive.
    harness->StepSeconds(3.0);
    EXPECT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Gift/collect") == 1; }));
    EXPECT_EQ(HolidayGiftUIBehaviour::Current(), nullptr);
}

// A season tutorial found due at this start takes the gift's turn for the
// whole start, also once the tutorial itself ended or was dropped (its start
// mark then gone).
TEST_F(HolidayGiftWindow, ASeasonTutorialDueAtThisStartTakesTheGiftsTurnEvenOnceItWent) {
    // The gift that opened at the start is closed first, so that the rows can run the check again
    // on the same farm.
    Open(1.0);
    ASSERT_FALSE(HasFatalFailure());
    Window().Hide();
    ASSERT_TRUE(Closed());
    struct Row {
        const char* what;
        bool seasonTutorialWasDue;
        bool opens;
    };
    const Row rows[] = {
        {"a season tutorial was due and went", true, false},
        {"no season tutorial was due", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The two flags differ on purpose: the first remembers that a tutorial was due in this
        // start, the second is the mark that has already gone. The gift has to go by the first.
        SeasonEventManager::wasStartTutorialDue = row.seasonTutorialWasDue;
        SeasonEventManager::isStartTutorial = false;
        // Clearing the checked flag makes it possible to wait for the new check to finish; left
        // set from the start-up, it would satisfy the wait below at once.
        HolidayGiftManager::isWindowChecked(false);
        HolidayGiftManager::CheckShowWindow();
        ASSERT_TRUE(StepUntil([] { return HolidayGiftManager::isWindowChecked(); }));
        // The check ends in both rows, so the flag alone does not tell them apart. Whether the
        // window opens does.
        if (row.opens) {
            EXPECT_TRUE(StepUntil([] { return Window().isActive() && !Window().isInTransition(); }));
        } else {
            harness->Step(10);
            EXPECT_FALSE(Window().isActive());
            EXPECT_FALSE(HolidayGiftManager::isWindowWaitToShow());
        }
    }
    // The flags are static and would otherwise carry over into whatever runs next in this process.
    SeasonEventManager::ResetStaticParams();
}


// --- the wait before the window -------------------------------------------------

// A tutorial that runs until the engine ends it.
engine::Routine RunsUntilEnded() {
    // The loop gives control back each frame; without the wait it would never let the frame end.
    // If no tutorial is marked as running when it starts, it ends at once.
    while (TutorialManager::m_IsTutorial()) {
        co_await engine::NextFrame();
    }
}

// Declared ahead because the rows' functions take the fixture by reference, while the fixture
// itself is defined after them.
class HolidayGiftWait;

// One thing that stands in the waiting gift's way: put in place before the
// check starts, then (for the tutorials) what comes while the gift waits,
// then taken away again.
struct WaitRow {
    enum Outcome {
        Held,             // the gift waits until it is taken away
        HeldAfterOffers,  // only a gift that goes after the offers waits for it
        GivenUp,          // the gift is given up for this start
    };
    const char* what;
    std::function<void(HolidayGiftWait&)> hold;
    std::function<void(HolidayGiftWait&)> release;
    // Most rows simply hold the gift, so they can leave this out.
    Outcome outcome = Held;
    // Empty means that nothing happens during the wait. The test looks for that before calling it,
    // since calling an empty std::function throws.
    std::function<void(HolidayGiftWait&)> whileWaiting = {};
};

// The helpers are public because the rows reach them through a HolidayGiftWait reference, and
// protected access from the derived test class does not allow that.
class HolidayGiftWait : public HolidayGiftWindow, public testing::WithParamInterface<bool> {
public:
    UIManager& Ui() { return *UIManager::Singleton(); }
    // The window is shown through the queue by its object's name. A failed ASSERT ends only this
    // helper, so the test checks for fatal failures after the row's function returns.
    void ShowWindow(const engine::Ref<BaseUIBehaviour>& window) {
        ASSERT_TRUE(window);
        ASSERT_TRUE(Ui().Show(window->gameObject().name()));
    }
    // This waits for the whole queue to be empty, not just for this window to close, so it must
    // not be used while another window is queued behind.
    void HideWindow(const engine::Ref<BaseUIBehaviour>& window) {
        window->Hide();
        ASSERT_TRUE(StepUntil([&] { return Ui().emptyAndNotShowing(); }));
    }
    static bool GiftUp() { return Window().isActive() && !Window().isInTransition(); }
    ToolsUIBehaviour& Tools() { return *Ui().hudUI->toolsUIBehaviour.Get(); }
};

// All rows run one after another on one open farm, and the whole table runs once for a gift before
// the offers and once for one after them. Each row sets up its obstacle, starts the check, looks
// at the gift, takes the obstacle away and looks again. A row has to undo what it did, or the next
// one would be held by the wrong thing.
TEST_P(HolidayGiftWait, EachConditionHoldsTheGiftBackUntilItClearsAndATutorialGivesItUp) {
    const bool beforeOffers = GetParam();
    Open(1.0, {{"is_before_offers", beforeOffers}});
    ASSERT_FALSE(HasFatalFailure());
    // The start-up's own gift is closed first, since the rows need a farm with no window showing.
    Window().Hide();
    ASSERT_TRUE(Closed());
    MainManager& hub = *MainManager::Singleton();

    const std::vector<WaitRow> rows = {
        {"a window is shown", [](HolidayGiftWait& f) { f.ShowWindow(f.Ui().questsUI); },
         [](HolidayGiftWait& f) { f.HideWindow(f.Ui().questsUI); }},
        // Between the two the queue shows nothing for a few frames while the
        // second still waits: the gift does not slip in there.
        {"a window waits behind the shown one",
         [](HolidayGiftWait& f) {
             // The second window is asked for while the first is up, so it stays in the queue
             // behind it.
             f.ShowWindow(f.Ui().questsUI);
             f.ShowWindow(f.Ui().achievementsUI);
         },
         [](HolidayGiftWait& f) {
             // Hidden directly and not with HideWindow, which would wait for an empty queue while
             // the second window is still due.
             f.Ui().questsUI->Hide();
             ASSERT_TRUE(f.StepUntil([&f] {
                 // The expectation sits inside the condition, so it is tested on each step of the
                 // change from one window to the other and not just at its end.
                 EXPECT_FALSE(HolidayGiftUIBehaviour::Current()->baseUI->isActive())
                     << "in the gap between the two";
                 return f.Ui().achievementsUI->isActive() && !f.Ui().achievementsUI->isInTransition();
             }));
             f.HideWindow(f.Ui().achievementsUI);
         }},
        {"the daily bonus is not dealt with",
         [](HolidayGiftWait&) { DailyBonus5DayUIBehaviour::SetDailyBonusInited(false); },
         [](HolidayGiftWait&) { DailyBonus5DayUIBehaviour::SetDailyBonusInited(true); }},
        {"a map object is in the move panel",
         [](HolidayGiftWait& f) {
             // Any map object on the farm will do; the row only needs the tools panel to hold one.
             MapObjectBehaviour* object = engine::SceneManager::FindObjectOfType<MapObjectBehaviour>();
             ASSERT_NE(object, nullptr);
             f.Tools().mapObjectBehaviour(object);
         },
         [](HolidayGiftWait& f) { f.Tools().mapObjectBehaviour(nullptr); }},
        {"the player visits another farm",
         [&hub](HolidayGiftWait&) { hub.visiting = MainManager::Visiting::Friend; },
         [&hub](HolidayGiftWait&) { hub.visiting = MainManager::Visiting::None; }},
        {"the update reward is still to be taken",
         [](HolidayGiftWait&) {
             // Three values together describe a reward still to be taken. The release clears only
             // the last, so the other two stay set for the rows that follow.
             MainManager::myUserInfo->main_tutorial = true;
             MainManager::settings->release_version = MainManager::VERSION_CODE;
             MainManager::settings->release_update_reward = true;
         },
         [](HolidayGiftWait&) { MainManager::settings->release_update_reward = false; }},
        // The bank and the offers as a cold start leaves them, then as this
        // start's data and configuration make them.
        {"the bank has not read the player's data",
         [](HolidayGiftWait&) { BankManager::ResetStaticParams(); },
         [&hub](HolidayGiftWait&) { BankManager::Initialize(hub.m_JSONNodeData); }, WaitRow::HeldAfterOffers},
        {"the random offer has not made its check",
         [](HolidayGiftWait&) { OfferRandomUIBehaviour::ResetStaticParams(); },
         [&hub](HolidayGiftWait&) { OfferRandomUIBehaviour::InitConfig(hub.m_JSONNodeConfig); },
         WaitRow::HeldAfterOffers},
        {"the timed offer has not made its check",
         [](HolidayGiftWait&) { OfferWithTimerUIBehaviour::ResetStaticParams(); },
         [&hub](HolidayGiftWait&) { OfferWithTimerUIBehaviour::InitConfig(hub.m_JSONNodeConfig); },
         WaitRow::HeldAfterOffers},
        // The safe tutorial start waits for the gift's check, so a tutorial
        // that runs while it waits began before it.
        {"a tutorial runs while a window is shown",
         [](HolidayGiftWait& f) {
             TutorialManager::StartTutorial(TutorialRoutine(RunsUntilEnded(), "running"));
             // The tutorial has to be running before the check starts, because this row expects
             // the gift to be given up at its first look.
             ASSERT_TRUE(f.StepUntil([] { return TutorialManager::m_IsTutorial(); }));
             f.ShowWindow(f.Ui().questsUI);
         },
         [](HolidayGiftWait& f) {
             // Ending the tutorial clears the way for its routine's loop to stop. The window is
             // hidden only afterwards.
             TutorialManager::OnEndTutorial();
             f.HideWindow(f.Ui().questsUI);
         },
         WaitRow::GivenUp},
        {"a season tutorial comes due while a window is shown",
         [](HolidayGiftWait& f) { f.ShowWindow(f.Ui().questsUI); },
         [](HolidayGiftWait& f) {
             // The window goes while the tutorial is still marked as due, so the gift faces a
             // clear screen and must stay away all the same. The mark is reset last.
             f.HideWindow(f.Ui().questsUI);
             SeasonEventManager::ResetStaticParams();
         },
         WaitRow::GivenUp, [](HolidayGiftWait&) { SeasonEventManager::wasStartTutorialDue = true; }},
    };
    for (const WaitRow& row : rows) {
        SCOPED_TRACE(row.what);
        // A gift left open by the row before would make the checks below pass or fail for the
        // wrong reason.
        ASSERT_FALSE(GiftUp());
        row.hold(*this);
        ASSERT_FALSE(HasFatalFailure());
        // The obstacle is in place before the check is started again, since with nothing in its
        // way the gift could open at once.
        HolidayGiftManager::isWindowChecked(false);
        HolidayGiftManager::CheckShowWindow();
        // A plain Held row makes every gift wait. A HeldAfterOffers row does so only when
        // beforeOffers is false; when it is true the gift must open although the bank or an offer
        // is not ready.
        const bool waits = row.outcome != WaitRow::HeldAfterOffers || !beforeOffers;
        // This is the running tutorial's row. The season tutorial's row is also GivenUp but has a
        // step for the waiting time, so it takes the next branch: first held back by the window,
        // then given up.
        if (row.outcome == WaitRow::GivenUp && !row.whileWaiting) {
            harness->Step(5);
            EXPECT_TRUE(HolidayGiftManager::isWindowChecked()) << "given up at its first look";
        } else if (waits) {
            harness->Step(5);
            EXPECT_FALSE(Window().isActive()) << "held back";
            EXPECT_FALSE(HolidayGiftManager::isWindowChecked());
            EXPECT_TRUE(HolidayGiftManager::isWindowWaitToShow());
        } else {
            EXPECT_TRUE(StepUntil(&GiftUp)) << "a gift before the offers does not wait for them";
        }
        // The gift is still waiting behind the shown window here, so finishing the check within
        // one step can only mean that it was given up.
        if (row.whileWaiting) {
            row.whileWaiting(*this);
            harness->Step();
            EXPECT_TRUE(HolidayGiftManager::isWindowChecked()) << "given up while it waited";
        }
        // This runs also when the gift is already open, as the bank and the offers have to be made
        // ready again for the next row.
        row.release(*this);
        ASSERT_FALSE(HasFatalFailure());
        // With the obstacle gone nothing else stands in the way, so ten quiet steps show that a
        // gift given up is not merely delayed.
        if (row.outcome == WaitRow::GivenUp) {
            EXPECT_FALSE(HolidayGiftManager::isWindowWaitToShow());
            harness->Step(10);
            EXPECT_FALSE(Window().isActive()) << "not opened later in this start";
        } else {
            // For a gift that did not have to wait this holds as soon as it is tested. For the
            // others it is the proof that the obstacle was all that kept them back.
            ASSERT_TRUE(StepUntil(&GiftUp)) << "let go";
            EXPECT_TRUE(HolidayGiftManager::isWindowChecked());
            Window().Hide();
            ASSERT_TRUE(Closed());
        }
        // The next row starts only once nothing is shown or queued, so that its own obstacle is
        // the one being tested.
        ASSERT_TRUE(StepUntil([&] { return Ui().emptyAndNotShowing(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Look, HolidayGiftWait, testing::Bool(),
                         [](const auto& info) { return info.param ? "BeforeTheOffers" : "AfterTheOffers"; });

}  // namespace
