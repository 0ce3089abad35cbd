// The random offer on the farm the client opens against the stand-in: the
// decision once a run by level, interval and layouts, the pick among the
// bank's discounted offers and its packs, the wait for the farm's free
// moment, the window laid out by the world's layouts, and the purchase
// through the stand-in's store.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/data/JSONNode.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/bank/StartupPopupGate.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialRoutine.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TestEnv.h"

namespace offer_random_test {

using tutorialtests::HeldTutorial;

using Item = MainManager::Item;
using Target = BankManager::Target;
using Layout = OfferRandomUIBehaviour::WindowConfig;

// Writes stacks as "ruby 50, ruby 10", so a table can state names, amounts and order in one string
// and a failure prints readably. An empty list gives an empty string.
std::string Names(const std::vector<Item>& items) {
    std::string out;
    for (const Item& item : items) {
        out += (out.empty() ? "" : ", ") + item.name_id + " " + std::to_string(item.amount());
    }
    return out;
}

// The table checks sorted results; the loops after it check the comparison itself, pair by pair
// and triple by triple.
TEST(OfferRandomSort, RubiesThenCoinsThenTheRestByNameEachNameByCountDownwards) {
    struct Row {
        const char* what;
        std::vector<Item> items;
        const char* sorted;
    };
    const std::vector<Row> rows = {
        {"the window's example", {Item("coins", 100), Item("material_axe", 5), Item("ruby", 10), Item("ruby", 50)},
         "ruby 50, ruby 10, coins 100, material_axe 5"},
        {"other items by name whatever they came in",
         {Item("material_plank", 1), Item("coins", 9), Item("material_axe", 3), Item("material_plank", 7)},
         "coins 9, material_axe 3, material_plank 7, material_plank 1"},
        {"equal stacks keep their order", {Item("ruby", 5), Item("coins", 2), Item("ruby", 5)},
         "ruby 5, ruby 5, coins 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // SortItems reorders the list it is given, and the row is const, so it works on a copy.
        std::vector<Item> items = row.items;
        OfferRandomUIBehaviour::SortItems(items);
        EXPECT_EQ(Names(items), row.sorted);
    }
    // A strict order: never both a before b and b before a, and transitive.
    const std::vector<Item> all = {Item("ruby", 1),  Item("ruby", 2),         Item("coins", 1),
                                   Item("coins", 3), Item("material_axe", 1), Item("material_nail", 2),
                                   Item("xp", 4),    Item("material_axe", 9)};
    // A comparison that contradicts itself can make a library sort misbehave in ways a few sorted
    // examples do not reveal. The loops therefore try all 512 triples of these eight items, among
    // them equal names with different amounts.
    for (const Item& a : all) {
        EXPECT_EQ(OfferRandomUIBehaviour::Sort(a, a), 0);
        for (const Item& b : all) {
            // Asks for the exact negative, not only the opposite sign: a result of 2 one way and
            // -1 the other would fail.
            EXPECT_EQ(OfferRandomUIBehaviour::Sort(a, b), -OfferRandomUIBehaviour::Sort(b, a))
                << Names({a}) << " / " << Names({b});
            for (const Item& c : all) {
                if (OfferRandomUIBehaviour::Sort(a, b) < 0 && OfferRandomUIBehaviour::Sort(b, c) < 0) {
                    EXPECT_LT(OfferRandomUIBehaviour::Sort(a, c), 0) << Names({a, b, c});
                }
            }
        }
    }
}

// The limit belongs to the smaller size: a big offer gets 0.95 at 900 and 1 at 901. A normal offer
// keeps 1 even at 900. The layout test further down relies on this when it expects a scale of 1
// for big offers on its canvas of 1080.
TEST(OfferRandomScale, ABigOfferShrinksOnCanvasesUpTo900High) {
    struct Row {
        bool big;
        float height;
        float scale;
    };
    for (const Row& row : {Row{true, 900.f, 0.95f}, Row{true, 901.f, 1.f}, Row{true, 720.f, 0.95f},
                           Row{false, 900.f, 1.f}, Row{false, 1080.f, 1.f}}) {
        EXPECT_FLOAT_EQ(OfferRandomUIBehaviour::WindowScale(row.big, row.height), row.scale)
            << (row.big ? "big " : "normal ") << row.height;
    }
}

// The bank's lists as a "Bank" section gives them, read by the bank.
TEST(OfferRandomCandidates, DiscountedOffersThenPacksButThoseSoldOutAndResting) {
    // UpdateTargets fills static lists of the bank, so the test clears them before it starts and
    // again at its end, for whichever test runs next.
    ClientReset::ResetAll();
    // A fixed time that the packs' more_packs_in values are set around: 1000100 is 100 s ahead,
    // 999900 is 100 s past and 1000000 is this very second.
    const double now = 1'000'000.0;
    // Each entry differs in what lets it through or keeps it out. o_unshown has a discount but is
    // missing from "show". p_resting is limited, has none left and its time is still ahead. p_left
    // has one left and p_open is not limited, so their time does not matter. p_now shows that a
    // time just reached counts as come.
    BankManager::UpdateTargets(engine::JSONNode::Parse(R"({
        "SelectedOffers": {"show": ["o_plain", "o_cut", "o_hidden"], "items": [
            {"id": "o_plain", "name": "Plain", "items": [{"name": "ruby", "count": 5}]},
            {"id": "o_cut", "name": "Cut", "discount": "20%", "items": [{"name": "ruby", "count": 5}]},
            {"id": "o_hidden", "name": "Hidden", "discount": "30%", "items": [{"name": "ruby", "count": 5}]},
            {"id": "o_unshown", "name": "Unshown", "discount": "40%", "items": []}]},
        "SelectedPacks": {"show": ["p_resting", "p_back", "p_left", "p_open", "p_now"], "items": [
            {"id": "p_resting", "limited": true, "left": 0, "more_packs_in": 1000100, "items": []},
            {"id": "p_back", "limited": true, "left": 0, "more_packs_in": 999900, "items": []},
            {"id": "p_left", "limited": true, "left": 1, "more_packs_in": 1000100, "items": []},
            {"id": "p_open", "left": 0, "more_packs_in": 1000100, "items": []},
            {"id": "p_now", "limited": true, "left": 0, "more_packs_in": 1000000, "items": []}]}
    })"));
    std::vector<std::string> ids;
    // Candidates takes the time as an argument, so the result does not depend on the clock. The
    // comparison below also fixes the order: offers before packs, each in the order of its "show"
    // list.
    for (const Target& target : OfferRandomUIBehaviour::Candidates(now)) {
        ids.push_back(target.storeId);
    }
    // An offer needs a discount, a pack none; a sold-out limited pack waits
    // for its time, and is back once it has come.
    EXPECT_EQ(ids, (std::vector<std::string>{"o_cut", "o_hidden", "p_back", "p_left", "p_open", "p_now"}));
    ClientReset::ResetAll();
}

// Opens the farm with a player whose level is too low, so that the decision made at the start is
// over without a window. SetUp then lifts the level, and each test begins a decision of its own
// with Decide or lays the window out directly with Set.
class OfferRandom : public testsupport::OpenFarmFixture {
protected:
    OfferRandom() : OpenFarmFixture("offer-random") {}

    // The order matters. The store is in place before the farm opens, and the bank's catalogue is
    // awaited before anything asks for offers or prices. The level is raised only after the
    // start's own decision has been seen to end without a window.
    void SetUp() override {
        PrepareClient();
        // An ASSERT that fails inside PrepareClient leaves only PrepareClient. This check ends
        // SetUp too, so that the farm is not opened on a client that is only half prepared.
        ASSERT_FALSE(HasFatalFailure());
        // The stand-in's store prices the offers.
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        testsupport::StandInClient::Connect(server);
        ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); })) << "the catalogue came";
        main = MainManager::Singleton();
        ui = UIManager::Singleton();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(Window(), nullptr) << "the farm carries the window";
        EXPECT_TRUE(OfferRandomUIBehaviour::isWindowChecked()) << "the world's level-3 player is not greeted";
        EXPECT_FALSE(Showing());
        ASSERT_TRUE(OfferRandomUIBehaviour::windowConfigList());
        // WorldLayout indexes this list without a check, and the tests use 0 and 1. Fewer than two
        // layouts have to stop the fixture here.
        ASSERT_EQ(OfferRandomUIBehaviour::windowConfigList()->size(), 2u) << "the world's two layouts";
        ASSERT_TRUE(StepUntil([] { return StartupPopupGate::FarmReady(); }, 3000)) << "the farm comes to rest";
        // The player reaches the offer's level; no daily bonus just taken.
        ProfileManager::SetLevel(MainManager::settings->random_offer_show_level);
        // Zero stands for "never shown", so the interval cannot hold back the first decision of a
        // test. A daily bonus flag left standing would add its pause to the wait, so it is cleared
        // as well.
        MainManager::myUserInfo->random_offer_show_ts = 0;
        DailyBonus5DayUIBehaviour::SetDailyBonusCollected(false);
        // The game settings as the stand-in serves them (the farm lets go
        // of its copy once it has started).
        std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
        std::stringstream text;
        text << file.rdbuf();
        config = engine::JSONNode::Parse(text.str());
        // Without this list every decision would end without a window, and the cases that expect
        // none would pass for the wrong reason.
        ASSERT_TRUE(config["offer_random_ui_config"].IsArray());
    }

    // The base fixture closes the farm first, and the store is reset only once nothing of the farm
    // is left to use it.
    void TearDown() override {
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
    }

    static OfferRandomUIBehaviour* Window() { return OfferRandomUIBehaviour::Current(); }
    // Null when there is no window, which Showing takes as "not showing"; a caller that uses the
    // frame directly has to know that the window exists.
    static BaseUIBehaviour* Frame() { return Window() != nullptr ? Window()->m_BaseUI.Get() : nullptr; }
    // Reads only whether the frame's object is active. That can be so while the window is still in
    // transition, so a caller that needs it at rest checks isInTransition as well.
    static bool Showing() {
        const BaseUIBehaviour* frame = Frame();
        return frame != nullptr && frame->gameObject().activeSelf();
    }
    static const Layout& WorldLayout(std::size_t n) { return (*OfferRandomUIBehaviour::windowConfigList())[n]; }
    // Searches the visible offers first and then the visible packs, and gives nothing for an id
    // that neither list holds. The target comes back as a copy, so a test can change its items
    // without touching the bank's lists.
    static std::optional<Target> BankTarget(const std::string& id) {
        for (const auto& list : {BankManager::targetOffersVisible(), BankManager::targetPacksVisible()}) {
            for (const Target& target : list) {
                if (target.storeId == id) {
                    return target;
                }
            }
        }
        return std::nullopt;
    }

    // A decision begun afresh, as a cold start begins it.
    void Decide(const engine::JSONNode& config) {
        // Forgets the decision already made in this run, which would otherwise stand. InitConfig
        // then begins a new one with the layouts it is given.
        OfferRandomUIBehaviour::ResetStaticParams();
        OfferRandomUIBehaviour::InitConfig(config);
    }
    // The decision taken, and the window shown by then through its delay
    // and transition when it is to show.
    bool Decided() {
        // The result says only that a decision fell, not that a window opened, so callers check
        // Showing after it. The half second is stepped in either case: it lets a window appear, or
        // shows that none does.
        const bool decided = StepUntil([] { return OfferRandomUIBehaviour::isWindowChecked(); }, 900);
        harness->StepSeconds(0.5);
        return decided;
    }
    // Does nothing when no window is open. Otherwise it lets a running transition end before it
    // hides the window, then waits until the UI manager has nothing open or queued, so that the
    // old window cannot hold back the next decision. An ASSERT that fails here leaves only this
    // method.
    void CloseWindow() {
        BaseUIBehaviour* frame = Frame();
        if (frame != nullptr && frame->gameObject().activeSelf()) {
            ASSERT_TRUE(StepUntil([&] { return !frame->isInTransition(); }, 600));
            frame->Hide();
            ASSERT_TRUE(StepUntil([&] { return !frame->gameObject().activeSelf() && ui->emptyAndNotShowing(); }, 900));
        }
    }
    // An unset reference reads as an empty text, so a missing widget shows up as a failed
    // comparison and not as a crash.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }
    // Cut to whole seconds, the precision in which the time of a showing is stored. That is what
    // lets the layout test compare the two exactly.
    static double Now() { return std::trunc(TimeManager::currentTime()); }

    MainManager* main = nullptr;
    UIManager* ui = nullptr;
    engine::JSONNode config;
};

// Every row ends with the run decided, whether or not a window came. Only the rows that show one
// may change the stored time.
TEST_F(OfferRandom, DecidesOnceARunByLevelIntervalLayoutsAndOffers) {
    struct Row {
        const char* what;
        // The player's level beside the setting's.
        int level;
        int interval;
        // Seconds since the last showing; none: never shown.
        std::optional<double> ago;
        // The configuration's layouts: the world's, none, or an empty list.
        const char* layouts;
        bool shown;
    };
    // The interval has to be exceeded, not just reached: with 3600 set, 3600 s ago is too soon and
    // 3601 s is enough. The level only has to be reached, so an offset of 0 shows the window and
    // -1 does not.
    const std::vector<Row> rows = {
        {"never shown", 1, 3600, std::nullopt, "world", true},
        {"a level below the setting", -1, 3600, std::nullopt, "world", false},
        {"the setting's level itself", 0, 3600, std::nullopt, "world", true},
        {"shown exactly the interval ago", 1, 3600, 3600.0, "world", false},
        {"shown a second more than the interval ago", 1, 3600, 3601.0, "world", true},
        {"no interval, shown a second ago", 1, 0, 1.0, "world", true},
        {"no layouts", 1, 3600, std::nullopt, "none", false},
        {"an empty list of layouts", 1, 3600, std::nullopt, "empty", false},
    };
    const int showLevel = MainManager::settings->random_offer_show_level;
    // The fixture counts on this: its player of level 3 must not be greeted when the farm opens.
    EXPECT_GT(showLevel, 3) << "above the world's player";
    EXPECT_EQ(MainManager::settings->random_offer_show_interval, 3600) << "the world's setting";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CloseWindow();
        ProfileManager::SetLevel(showLevel + row.level);
        MainManager::settings->random_offer_show_interval = row.interval;
        MainManager::myUserInfo->random_offer_show_ts = row.ago ? Now() - *row.ago : 0.0;
        // Kept to show that a decision without a window leaves the stored time as it was, so that
        // it does not put off a later run.
        const double before = MainManager::myUserInfo->random_offer_show_ts;
        // The case "none" leaves the layouts' key out altogether, while "empty" has the key with
        // nothing in its list. Neither may leave the decision hanging.
        engine::JSONNode given = config;
        if (std::string(row.layouts) == "none") {
            given = engine::JSONNode::Object();
        } else if (std::string(row.layouts) == "empty") {
            given = engine::JSONNode::Parse(R"({"offer_random_ui_config": []})");
        }
        const double at = Now();
        Decide(given);
        ASSERT_TRUE(Decided());
        EXPECT_EQ(Showing(), row.shown);
        if (row.shown) {
            // The clock may pass into the next second between the reading of `at` and the showing,
            // hence the tolerance of one second.
            EXPECT_NEAR(MainManager::myUserInfo->random_offer_show_ts, at, 1.0) << "the showing is stored";
            // Once a run: asked again while the interval is no bar, it stays decided.
            CloseWindow();
            OfferRandomUIBehaviour::CheckShowWindow();
            harness->StepSeconds(0.5);
            EXPECT_FALSE(Showing()) << "not twice in one run";
        } else {
            EXPECT_DOUBLE_EQ(MainManager::myUserInfo->random_offer_show_ts, before);
        }
    }
}

// Calls Set directly, past the level, the interval, the random pick and the wait, so each row
// decides for itself which target meets which layout.
TEST_F(OfferRandom, TheWorldsLayoutsLayOutTheWindowForEachOffer) {
    struct Row {
        const char* what;
        std::size_t layout;
        Target target;
        bool shown;
        bool big;
        const char* items;
        bool discountShown;
        const char* description;
        engine::Vector2 panelSize;
    };
    const std::optional<Target> starter = BankTarget("promo_ruby_1");
    const std::optional<Target> crate = BankTarget("promo_ruby_2");
    const std::optional<Target> quarry = BankTarget("promo_pack_2");
    ASSERT_TRUE(starter && crate && quarry);
    // Copies of the three-item offer with other items, for the counts of one and five. They keep
    // its id, title and discount, so the store's price and the texts can still be compared with
    // the bank's.
    Target single = *crate;
    single.items = {Item("ruby", 300)};
    Target crowded = *crate;
    crowded.items = {Item("ruby", 1), Item("coins", 2), Item("material_axe", 3), Item("material_nail", 4),
                     Item("material_plank", 5)};
    // The rows keep the pointers that c_str() returns, so both strings must stay alive and
    // unchanged for as long as the rows are used.
    const std::string start = "OFFER_RANDOM_WINDOW_DESCRIPTION_START_PACK";
    const std::string plain = "OFFER_RANDOM_WINDOW_DESCRIPTION";
    // Read together, the rows show when an offer is big. The same two-item offer is normal on
    // layout 0 and big on layout 1, where three items are big as well. One item is not, nor is a
    // pack of three. The panel follows: 1240 by 740 when big, otherwise 1100 by 720.
    const std::vector<Row> rows = {
        {"a start pack on the meadow card", 0, *starter, true, false, "ruby 120, coins 3000", true, start.c_str(),
         {1100, 720}},
        {"an offer of two on the sunset card is big", 1, *starter, true, true, "ruby 120, coins 3000", true,
         start.c_str(), {1240, 740}},
        {"an offer of three, big", 1, *crate, true, true, "ruby 300, material_axe 5, material_pickaxe 5", true,
         plain.c_str(), {1240, 740}},
        {"an offer of one is never big", 1, single, true, false, "ruby 300", true, plain.c_str(), {1100, 720}},
        {"a pack is never big and has no discount", 1, *quarry, true, false,
         "ruby 40, coins 5000, material_pickaxe 8", false, plain.c_str(), {1100, 720}},
        {"five items: the layout has no places for them", 1, crowded, false, false, "", true, plain.c_str(), {}},
    };
    OfferRandomUIBehaviour* window = Window();
    // The window has not been shown in this test yet, so its frame is made ready before Set fills
    // in its parts.
    Frame()->CheckIsInitialized();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CloseWindow();
        // Back to zero for each row, so that the time found afterwards can only come from this
        // row's Set.
        MainManager::myUserInfo->random_offer_show_ts = 0;
        const double at = Now();
        EXPECT_EQ(window->Set(row.target, WorldLayout(row.layout)), row.shown);
        harness->StepSeconds(0.5);
        EXPECT_TRUE(OfferRandomUIBehaviour::isWindowChecked());
        EXPECT_EQ(Showing(), row.shown);
        // A refused target ends its row here. The widgets are not compared, so the columns after
        // "shown" do not matter for the row of five items.
        if (!row.shown) {
            EXPECT_EQ(MainManager::myUserInfo->random_offer_show_ts, 0.0) << "nothing shown, nothing stored";
            continue;
        }
        EXPECT_EQ(window->isBig(), row.big);
        EXPECT_EQ(window->GetOfferId(), row.target.storeId);
        std::vector<Item> shownItems;
        // Counts only slots that are both active and filled. The order of the slots is compared
        // too, which makes this the check that the window shows its items sorted, rubies first.
        for (const auto& slot : window->m_Elements) {
            if (slot && slot->gameObject().activeSelf() && slot->item()) {
                shownItems.push_back(*slot->item());
            }
        }
        EXPECT_EQ(Names(shownItems), row.items);
        // The first slot's ruby icons depend on the kind of target: extended for an offer, plain
        // for a pack.
        EXPECT_EQ(window->m_Elements.front()->extendedRubiesIcons, !row.target.isPack);
        // The text's parent is checked and not the text, because the discount is shown and hidden
        // as a whole.
        EXPECT_EQ(window->discountText->gameObject().parent()->activeSelf(), row.discountShown);
        EXPECT_EQ(window->plusImage->gameObject().activeSelf(), row.big);
        EXPECT_EQ(TextOf(window->titleText), row.target.title);
        EXPECT_EQ(TextOf(window->descriptionText), LocalizationManager::GetText(row.description));
        // The price must be the one the store gives for this id. Equality alone would also hold if
        // both were empty, so the next line rules that out.
        EXPECT_EQ(TextOf(window->m_ButtonText), BankManager::GetProductPriceString(row.target.storeId));
        EXPECT_FALSE(TextOf(window->m_ButtonText).empty()) << "the stand-in store's price";
        if (row.discountShown) {
            // The window puts the minus sign in front itself: a discount of "20%" is shown as
            // "-20%".
            EXPECT_EQ(TextOf(window->discountText), "-" + row.target.discount);
        }
        EXPECT_FLOAT_EQ(window->windowPanel->sizeDelta().x, row.panelSize.x);
        EXPECT_FLOAT_EQ(window->windowPanel->sizeDelta().y, row.panelSize.y);
        // The canvas is 1080 high: a big offer keeps its size.
        EXPECT_FLOAT_EQ(window->windowPanel->localScale().x, 1.0f);
        EXPECT_DOUBLE_EQ(MainManager::myUserInfo->random_offer_show_ts, at) << "the showing is stored";
    }
    CloseWindow();
    // The sunset card's badge is its picture; the meadow has no badge records.
    EXPECT_NE(window->discountImage->sprite(), nullptr);
    // The flag activeSelf is an object's own and does not depend on its parents. These checks
    // therefore hold although the last target shown was the pack, whose discount is switched off
    // one level up.
    EXPECT_TRUE(window->discountImage->gameObject().activeSelf());
    EXPECT_FALSE(window->discountBackground->gameObject().activeSelf());
}

// The wait for the farm's free moment: what makes it give up, what holds it
// back, and the daily bonus's pause.
TEST_F(OfferRandom, TheWaitGivesUpForATutorialOrAnUnpricedOfferAndPausesForTheDailyBonus) {
    // Each decision as a run's first: never shown before.
    auto DecideAgain = [this] {
        // The windows of this test come only seconds apart. Without the reset, the time stored by
        // one would bar the next for the whole interval.
        MainManager::myUserInfo->random_offer_show_ts = 0;
        Decide(config);
    };
    // Held back by a visit, then let go: shown within a few frames.
    main->visiting = MainManager::Visiting::Friend;
    DecideAgain();
    harness->StepSeconds(1.0);
    EXPECT_FALSE(OfferRandomUIBehaviour::isWindowChecked()) << "it waits while the player visits";
    main->visiting = MainManager::Visiting::None;
    ASSERT_TRUE(StepUntil([] { return OfferRandomUIBehaviour::isWindowChecked(); }, 5));
    harness->StepSeconds(0.5);
    EXPECT_TRUE(Showing());
    CloseWindow();

    // The daily bonus collected while it waits puts it off 0.8 s.
    main->visiting = MainManager::Visiting::Friend;
    DecideAgain();
    // A few frames first, so that the wait is already running when the bonus is collected. The
    // single frame after it is then enough for the wait to take the flag.
    harness->Step(3);
    DailyBonus5DayUIBehaviour::SetDailyBonusCollected(true);
    harness->Step();
    EXPECT_FALSE(DailyBonus5DayUIBehaviour::isDailyBonusCollected()) << "the wait takes the flag";
    main->visiting = MainManager::Visiting::None;
    // The two steps lie on either side of the pause: 0.7 s falls short of the 0.8 s, and 0.2 s
    // more makes 0.9 s.
    harness->StepSeconds(0.7);
    EXPECT_FALSE(OfferRandomUIBehaviour::isWindowChecked()) << "still in its pause";
    harness->StepSeconds(0.2);
    EXPECT_TRUE(OfferRandomUIBehaviour::isWindowChecked());
    harness->StepSeconds(0.5);
    EXPECT_TRUE(Showing());
    CloseWindow();

    // A season's start tutorial that comes due while it waits: given up.
    main->visiting = MainManager::Visiting::Friend;
    DecideAgain();
    harness->Step(3);
    SeasonEventManager::isStartTutorial = true;
    // The visit still holds the window back at this point, so a decision now can only mean that
    // the wait gave up. The visit ends afterwards, to show that nothing is left waiting to open.
    ASSERT_TRUE(StepUntil([] { return OfferRandomUIBehaviour::isWindowChecked(); }, 5));
    main->visiting = MainManager::Visiting::None;
    // A static flag that nothing else here puts back; left set, it would make the next waits give
    // up as well.
    SeasonEventManager::isStartTutorial = false;
    harness->StepSeconds(0.5);
    EXPECT_FALSE(Showing());

    // A tutorial that starts while it waits: given up, and nothing opens once
    // the tutorial is over.
    main->visiting = MainManager::Visiting::Friend;
    DecideAgain();
    harness->Step(3);
    // Shared with the held tutorial, which goes on until the flag turns true. That keeps the
    // tutorial running for as long as the wait needs to notice it.
    auto tutorialDone = std::make_shared<bool>(false);
    TutorialManager::StartTutorial(TutorialRoutine(HeldTutorial(tutorialDone), "held"));
    ASSERT_TRUE(StepUntil([] { return OfferRandomUIBehaviour::isWindowChecked(); }, 120));
    main->visiting = MainManager::Visiting::None;
    *tutorialDone = true;
    // Waits for the tutorial's routine to end as well as its state, so that no rest of it can
    // touch the decisions that follow.
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::isTutorial() && !TutorialManager::TutorialCoroutine(); }));
    harness->StepSeconds(0.5);
    EXPECT_FALSE(Showing());

    // An offer the store does not price is not shown, and the run is decided.
    const engine::JSONNode kept = BankManager::jsonNodeBank();
    // The only entry is a visible offer with a discount, so it is a valid candidate and is certain
    // to be picked. What it lacks is a price in the store.
    BankManager::UpdateTargets(engine::JSONNode::Parse(R"({
        "SelectedOffers": {"show": ["promo_unpriced"], "items": [{"id": "promo_unpriced", "name": "Unpriced",
            "discount": "10%", "items": [{"name": "ruby", "count": 5}]}]}})"));
    DecideAgain();
    ASSERT_TRUE(Decided());
    EXPECT_FALSE(Showing());
    BankManager::UpdateTargets(kept);

    // A store whose catalogue never comes: given up after its bound.
    main->visiting = MainManager::Visiting::Friend;
    DecideAgain();
    harness->Step(3);
    // Takes the bank back to its state before the catalogue came, with the wait already running.
    // Once the visit ends, the bank is all that holds the window back. The bank is not filled
    // again, so this case has to stay the last of the test.
    BankManager::ResetStaticParams();
    main->visiting = MainManager::Visiting::None;
    harness->StepSeconds(1.0);
    EXPECT_FALSE(OfferRandomUIBehaviour::isWindowChecked()) << "it waits for the catalogue";
    // One second past the bound, so the wait is over whether it counts the bound itself or only
    // what lies beyond it.
    PassSeconds(static_cast<long long>(StartupPopupGate::kCatalogueWaitSeconds) + 1);
    ASSERT_TRUE(StepUntil([] { return OfferRandomUIBehaviour::isWindowChecked(); }, 5));
    EXPECT_FALSE(Showing());
}

// Bought through the stand-in's store: the window hands the purchase to the
// delivery and closes; the limited pack it sold out is not picked until
// more come.
TEST_F(OfferRandom, TheBuyButtonBuysThroughTheStandInAndASoldOutPackRestsUntilMoreCome) {
    const std::optional<Target> quarry = BankTarget("promo_pack_2");
    ASSERT_TRUE(quarry);
    // The rest of the test needs a single purchase to sell the pack out, which holds only with
    // exactly one left.
    ASSERT_EQ(quarry->left, 1);
    OfferRandomUIBehaviour* window = Window();
    Frame()->CheckIsInitialized();
    ASSERT_TRUE(window->Set(*quarry, WorldLayout(0)));
    // The button is pressed only once the window is open and at rest, not in the middle of its
    // transition.
    ASSERT_TRUE(StepUntil([&] { return Showing() && !Frame()->isInTransition(); }, 600));
    const std::string uid = WWWRequestManager::myUID;
    const long long rubies = server.PlayerHoldings(uid).ruby;
    ASSERT_TRUE(window->button->Press());
    ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
    EXPECT_EQ(server.RequestsTo("Store/purchase").size(), 1u);
    EXPECT_EQ(server.PlayerHoldings(uid).ruby, rubies + 40) << "the stand-in credited the pack";
    // The purchase may already be the one in delivery or still be first in the queue, depending on
    // how far the delivery has come. Either counts.
    DelayedPaymentManager::Record record = DelayedPaymentManager::currentData();
    if (!record && !DelayedPaymentManager::dataList().empty()) {
        record = DelayedPaymentManager::dataList().front();
    }
    ASSERT_TRUE(record) << "the delivery has the purchase";
    EXPECT_EQ(record->offerId, "promo_pack_2");
    ASSERT_TRUE(StepUntil([] { return !Showing(); }, 600)) << "the window closes as its items fly";

    // Asks Candidates, the list the random pick is made from, so no random choice has to be
    // repeated to see whether the pack could come up.
    auto picked = [] {
        for (const Target& target : OfferRandomUIBehaviour::Candidates(std::trunc(TimeManager::currentTime()))) {
            if (target.storeId == "promo_pack_2") {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(picked()) << "sold out and resting";
    // Two hours and a second pass. The pack was left out only because its more_packs_in lay ahead,
    // and it returns to the candidates once that time is reached.
    PassSeconds(7201);
    EXPECT_TRUE(picked()) << "its rest is over";
}

// The cold start itself: a player of the offer's level is greeted by the
// window in one of the world's layouts, and the time goes to the stand-in;
// the next start within the interval is not greeted.
class OfferRandomGreeting : public testsupport::OpenFarmFixture {
protected:
    OfferRandomGreeting() : OpenFarmFixture("offer-random-greeting") {}
    void SetUp() override {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        testsupport::StandInClient::Connect(server);
        EXPECT_TRUE(OfferRandomUIBehaviour::isWindowChecked()) << "the level-3 player is not greeted";
    }
    void TearDown() override {
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
    }
    // The next start of the client on the same data folder and stand-in.
    void Restart() {
        RestartTheClient();
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        testsupport::StandInClient::Connect(server);
    }
    static constexpr const char* kUid = "100001";
};

TEST_F(OfferRandomGreeting, APlayerOfTheLevelIsGreetedOnceAndNotAgainWithinTheInterval) {
    // Looks the window up on every call and allows for none, as it is used across restarts and
    // while the farm is still loading.
    auto showing = [] {
        OfferRandomUIBehaviour* window = OfferRandomUIBehaviour::Current();
        return window != nullptr && window->m_BaseUI && window->m_BaseUI->isActive();
    };
    // The player has grown to the offer's level by his next start.
    server.SetPlayerLevel(kUid, MainManager::settings->random_offer_show_level);
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntilAnswered(showing, 6000)) << "the farm greets the player";
    // Fetched after the restart and not used past the next one, which replaces the farm this
    // window belongs to.
    OfferRandomUIBehaviour* window = OfferRandomUIBehaviour::Current();
    EXPECT_TRUE(OfferRandomUIBehaviour::isWindowChecked());
    ASSERT_TRUE(window->offerData);
    EXPECT_FALSE(window->titleText->text().empty());
    EXPECT_FALSE(window->m_ButtonText->text().empty());
    ASSERT_TRUE(StepUntilAnswered([&] {
        const engine::JSONNode stored = engine::JSONNode::Parse(server.PlayerSettings(kUid));
        return stored["random_offer_show_ts"].AsDouble() >= 1.0;
    })) << "the stand-in keeps the time of the showing";
    window->Hide(false);
    ASSERT_TRUE(StepUntil([&] { return !window->m_BaseUI->gameObject().activeSelf(); }, 600));

    // The start after, within the hour: decided without a window.
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    // The player still has the level, so it is the stored time that keeps the window away. The two
    // seconds after the decision leave room for a late window to show itself.
    ASSERT_TRUE(StepUntil([] { return OfferRandomUIBehaviour::isWindowChecked(); }, 3000));
    harness->StepSeconds(2.0);
    EXPECT_FALSE(showing());
}

// The world's player at the offer's level, with neither a timed offer nor a
// timed pack of his own: his farm opens on the random offer by itself.
class OfferRandomWorldPlayer : public testsupport::OpenFarmFixture {
protected:
    OfferRandomWorldPlayer() : OpenFarmFixture("offer-random-world-player") {}
    void TearDown() override {
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
    }
    static constexpr const char* kLinden = "100074";
};

TEST_F(OfferRandomWorldPlayer, LindensFarmOpensOnTheOfferAfterTheTimedOffersAreDecided) {
    // Done in the test and not in a SetUp, because the stored login has to be written after the
    // client is prepared and before the farm opens.
    PrepareClient();
    ASSERT_FALSE(HasFatalFailure());
    // With an id and its hash already stored, the client starts as this player and not as the one
    // the other tests get.
    engine::StoredSettings::SetString(WWWManager::KEY_UID, kLinden);
    engine::StoredSettings::SetString(WWWManager::KEY_UHASH,
                                      engine::Crypto::Md5Hex(std::string("player ") + kLinden).substr(0, 20));
    engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
    testsupport::StandInClient::Connect(server);
    // Exactly the setting's level, so the greeting also shows on a real start that reaching the
    // level is enough.
    EXPECT_EQ(ProfileManager::level(), MainManager::settings->random_offer_show_level);
    const auto showing = [] {
        OfferRandomUIBehaviour* window = OfferRandomUIBehaviour::Current();
        return window != nullptr && window->m_BaseUI && window->m_BaseUI->isActive();
    };
    ASSERT_TRUE(StepUntilAnswered(showing, 6000)) << "the farm greets him";
    // These checks tell why it is the random offer that opened: the timed bank offer has been
    // decided, and neither timed window is waiting for its turn.
    EXPECT_TRUE(OfferWithTimerUIBehaviour::isWindowChecked()) << "the timed bank offer was decided first";
    EXPECT_FALSE(OfferWithTimerUIBehaviour::isWindowWaitToShow()) << "his spring offer ran out";
    EXPECT_FALSE(OfferWithTimerManager::isWindowWaitToShow()) << "no timed pack is his";
    ASSERT_TRUE(OfferRandomUIBehaviour::Current()->offerData);
    EXPECT_FALSE(OfferRandomUIBehaviour::Current()->titleText->text().empty());
}

}  // namespace offer_random_test
