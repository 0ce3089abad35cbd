// The default world's season stands on the farm the client opens against the
// stand-in: the map places them after the season answer and the settings were
// read, so each must still take its event from that answer, stand at the tile
// the settings name and count its event down on its HUD icon. The states by
// clock and level hand the stands season answers of their own, as the loading
// chain hands the stand-in's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventFinishFailedUIBehaviour.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/services/LocalizationManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/RisingTexts.h"

namespace {

using State = OutmapSeasonEventBehaviour::State;
using Type1 = OutmapSeasonEventType1Behaviour;

// Keeps plain pointers into the farm that the running client owns. OpenWithTheStands fills them,
// and helpers such as Hand, HandNoEvents and Visual dereference them unchecked, so a test that
// opens the farm by OpenTheFarmOnTheStandIn alone has to look up its own objects.
class SeasonStandsOnTheFarm : public testsupport::OpenFarmFixture {
public:
    SeasonStandsOnTheFarm() : OpenFarmFixture("season-stands-on-the-farm") {}

protected:
    // The farm open on the stand-in, its two stands and their HUD icons.
    void OpenWithTheStands() {
        // A fatal assertion inside a helper leaves just that helper, not the test that called it.
        // That is why this call, and each call of OpenWithTheStands, is followed by a check of
        // HasFatalFailure before any pointer is used.
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        map = MapObjectsManager::Singleton();
        ui = UIManager::Singleton();
        ASSERT_NE(map, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        market = map->seasonEventType1.Get();
        ASSERT_NE(market, nullptr);
        ASSERT_NE(map->seasonEventType2.Get(), nullptr);
        icon = hud->seasonEventType1Button.Get();
        ASSERT_NE(icon, nullptr);
        user = MainManager::myUserInfo.get();
        ASSERT_NE(user, nullptr);
        harness->StepSeconds(1.1);
        // The start-up windows come and go before a tap may open one.
        ASSERT_TRUE(StepUntil([this] { return ui->emptyAndNotShowing(); }));
    }

    // Harvests the world's ripe apple tree and hands back its batch as the
    // stand-in received it.
    void HarvestTheAppleTree(testserver::RecordedRequest& request) {
        auto* tree = MapObjectsManager::GetMapObject<TreeBehaviour>(WWWManager::Singleton().GetClientMapId("m1003"));
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(tree->canHarvest());
        // The number of batches sent so far is noted before the harvest. The wait then ends on a
        // new batch and not on an older one, and the last recorded request is the one this harvest
        // caused.
        const std::size_t sent = server.RequestsTo("Treebatch/work").size();
        tree->Collect(std::nullopt);
        WWWManager::Singleton().SliceHandler();
        ASSERT_TRUE(StepUntilAnswered([&] { return server.RequestsTo("Treebatch/work").size() > sent; }));
        request = server.RequestsTo("Treebatch/work").back();
    }

    // A season answer of one type-1 event and, with `two`, a type-2 event
    // from `twoFrom`, in seconds around the server clock now; the market's
    // prize 1 costs 2 ribbons and 3 candles.
    struct Season {
        // The rows of the tests fill this struct by position, so the order of the fields matters.
        // {600, 3600, 0, false, true, -60} reads as: starts in ten minutes, ends in an hour, level
        // reached, prize open, with a type-2 event that began a minute ago. The defaults describe
        // an event that runs now.
        double from = -60;
        double to = 3600;
        int levelAbove = 0;  // the event's level over the player's
        bool taken = false;  // prize 1 collected
        bool two = false;
        double twoFrom = -60;
        bool tutorialsSeen = true;
    };
    // Writes the season answer as JSON text, sets the player's tutorial marks to match and passes
    // both on through HandAnswer. It replaces the event data but not the currencies, so a test
    // sets those with HoldTheFirstPrice.
    void Hand(const Season& season) {
        // The clock is read once, so the times in one answer keep their distances. With now at
        // 1000.7, an offset of -60 gives 940 and one of 3600 gives 4600, as the cast drops the
        // fraction.
        const double now = TimeManager::currentTime();
        const auto at = [&](double offset) { return std::to_string(static_cast<long long>(now + offset)); };
        std::string events = R"({"event_type":"season_type1","eid":"stand_1","level":)" +
                             std::to_string(ProfileManager::level() + season.levelAbove) + R"(,"start_ts":)" +
                             at(season.from) + R"(,"end_ts":)" + at(season.to) +
                             R"(,"prizes":{"1":{"name":"coins","count":50,"cost":2,"cost_2":3}}})";
        // The type-2 event asks for level 0, so the level does not hold it back, and it shares the
        // end of the type-1 event. Just its start can differ, which lets a row place it before the
        // market's event.
        if (season.two) {
            events += R"(,{"event_type":"season_type2","eid":"stand_2","level":0,"start_ts":)" + at(season.twoFrom) +
                      R"(,"end_ts":)" + at(season.to) +
                      R"(,"prizes":{"1":{"name":"coins","count":5,"require":[{"name":"corn","count":1}]}}})";
        }
        // The marks have to equal the eids written in the answer above to count as seen. An empty
        // mark leaves the tutorials still to come, which together with an earlier type-2 event
        // puts the market in WaitTutorial.
        user->season_event_type_1_start_eid = season.tutorialsSeen ? "stand_1" : "";
        user->season_event_type_2_start_eid = season.tutorialsSeen ? "stand_2" : "";
        // A progress entry for prize 1 under the event's eid marks it as collected. As the answer
        // holds a single prize, that is already every prize taken.
        const std::string progress = season.taken ? R"({"eid":"stand_1","prizes":{"1":1}})" : "{}";
        HandAnswer(R"({"events":[)" + events + R"(],"profile":{"season1_event":)" + progress + "}}");
    }
    // The answer is read first and the stands are initialized after it, the same order as at
    // loading. Initializing them before would leave them with the events of the answer before.
    void HandAnswer(const std::string& answer) {
        SeasonEventManager::InitEventsData(engine::JSONNode::Parse(answer));
        market->Initialize();
        map->seasonEventType2->Initialize();
    }
    // Both stands back to no event, out of the tick.
    void HandNoEvents() {
        // The event record is static to each stand class, not part of the stand on the map, so it
        // outlives a row of a table. Resetting both classes before the empty answer keeps one
        // row's event from reaching the next.
        Type1::ResetStaticParams();
        OutmapSeasonEventType2Behaviour::ResetStaticParams();
        HandAnswer(R"({"events":[]})");
    }
    // The candles are held; the ribbons make the difference.
    void HoldTheFirstPrice(bool held) {
        // Orders bring the ribbons and trees the candles. The prize costs 2 and 3, so 2 ribbons
        // meet the price exactly and 1 falls short by one, while the 3 candles suffice in both
        // cases.
        ProfileManager::seasonEventOrdersCurrency = held ? 2 : 1;
        ProfileManager::seasonEventTreesCurrency = 3;
    }
    BaseMapObjectBehaviour& Visual() const { return *market->mapObjectBehaviour()->baseMapObjectBehaviour; }
    bool BadgeShown() const {
        // The badge is the parent of the number text, and its own active flag is read, apart from
        // whether the icon above it shows. A badge left on under a hidden icon would therefore
        // still count as shown and fail the rows that expect none.
        return icon->indicatorText && icon->indicatorText->gameObject().parent()->activeSelf() &&
               icon->indicatorText->text() == "1";
    }
    // Counts the toasts visible now whose text equals the translated key. Callers compare the
    // count with one taken earlier, so a toast that was already on screen is not mistaken for the
    // new one.
    std::size_t ToastsSaying(const std::string& key) const {
        const std::string text = LocalizationManager::GetText(key);
        std::size_t count = 0;
        for (const auto& slot : ui->hudNotificationManager->visibleNotifications) {
            // The conditional binds weaker than the && and the comparison, so an empty slot adds 0
            // and its text is not read.
            count += slot && slot->shownText() == text ? 1 : 0;
        }
        return count;
    }

    MapObjectsManager* map = nullptr;
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    Type1* market = nullptr;
    BaseEventIconUIBehaviour* icon = nullptr;
    MainManager::UserInfo* user = nullptr;
};

// Runs one market stand through the states its clock, level, tutorial and prizes can give it, and
// checks the stand, its tap area, the icon, the badge and the count-down after each answer.
TEST_F(SeasonStandsOnTheFarm, TheMarketStandsStatesByClockAndLevelShowOnTheStandAndItsIcon) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    // The last five flags are the expected outcome. badge covers both the number on the icon and
    // isReadyToExchange, and counts covers both the stand following the tick and the time text on
    // the icon.
    struct Row {
        const char* what;
        Season season;
        bool priceHeld;
        State state;
        bool shows, taps, iconShows, badge, counts;
    };
    // The price is held in every row but one, so a missing badge there comes from the state and
    // not from the purse. The first two rows differ just in the type-2 event: with the market's
    // start 600 seconds away the stand stays hidden, unless the other event has already begun.
    const Row rows[] = {
        {"not yet time to show", {600, 3600}, true, State::None, false, false, false, false, false},
        {"shown with the earlier type-2 event, before its own start", {600, 3600, 0, false, true, -60}, true,
         State::WaitStart, true, true, false, false, false},
        {"running, the player's level too low", {-60, 3600, 1}, true, State::WaitStart, true, true, false, false,
         false},
        {"running, the type-2 tutorial first", {-60, 3600, 0, false, true, -120, false}, true, State::WaitTutorial, true, true,
         true, false, true},
        {"running, the price not held", {}, false, State::Active, true, true, true, false, true},
        {"running, the price held", {}, true, State::Active, true, true, true, true, true},
        {"every prize taken", {-60, 3600, 0, true}, true, State::AllRewardsCollected, true, false, false, false,
         false},
        {"over", {-3600, -60}, true, State::None, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HandNoEvents();
        HoldTheFirstPrice(row.priceHeld);
        // The rows that do not count down expect an empty time text. Clearing it first makes sure
        // that a text found afterwards was written in this row and is not left from an earlier one
        // that counted.
        if (icon->timeText) {
            icon->timeText->SetText("");
        }
        Hand(row.season);
        harness->StepSeconds(1.1);
        EXPECT_EQ(market->state(), row.state);
        EXPECT_EQ(Visual().gameObject().activeInHierarchy(), row.shows);
        // Whether the stand takes taps is compared just while it shows, so the taps value of the
        // hidden rows is not tested.
        if (row.shows) {
            EXPECT_EQ(Visual().isInteractable(), row.taps);
        }
        EXPECT_EQ(icon->gameObject().activeInHierarchy(), row.iconShows);
        EXPECT_EQ(market->isReadyToExchange(), row.badge);
        EXPECT_EQ(BadgeShown(), row.badge);
        EXPECT_EQ(market->followsTick(), row.counts);
        ASSERT_NE(icon->timeText.Get(), nullptr);
        // The time left is read with no step after the icon was updated, so both sides of the
        // comparison belong to the same moment. The text has to match the formatted value exactly.
        if (row.counts) {
            EXPECT_GT(Type1::leftTime(), 0);
            EXPECT_EQ(icon->timeText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(Type1::leftTime()));
        } else {
            EXPECT_EQ(icon->timeText->text(), "");
        }
    }
}

// Each row puts the market in one state, taps it once and checks that the expected answer comes
// and the others do not.
TEST_F(SeasonStandsOnTheFarm, ATapOnTheMarketStandAnswersItsState) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    enum class Answer { LevelText, WaitText, Tutorial, ExchangeWindow, Nothing };
    struct Row {
        const char* what;
        Season season;
        Answer answer;
    };
    // The row before the start needs the type-2 event that already runs, because without it the
    // stand would be hidden and there would be nothing to tap. The level row asks for one level
    // more than the player has.
    const Row rows[] = {
        {"the level too low", {-60, 3600, 1}, Answer::LevelText},
        {"before the start", {600, 3600, 0, false, true, -60}, Answer::WaitText},
        {"running", {}, Answer::ExchangeWindow},
        {"every prize taken", {-60, 3600, 0, true}, Answer::Nothing},
        // Last: the tutorial it starts stays.
        {"the other tutorial first", {-60, 3600, 0, false, true, -120, false}, Answer::Tutorial},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HandNoEvents();
        // The price is not held in any row, so the running row also shows that the exchange window
        // opens for a player who cannot pay yet.
        HoldTheFirstPrice(false);
        Hand(row.season);
        // A tap at once: the count-down knows the time left from its start,
        // so the window it opens stays.
        harness->Step();
        // A text from an earlier row may still be rising, so the check is on how many were added:
        // one for the level row, none for the others.
        const std::size_t textsBefore = testsupport::RisingTexts().size();
        testsupport::TapOutmapObject(Visual());
        // Taken right after the tap, before a step runs, so that the tutorial row can tell a
        // delayed start from one made inside the tap itself.
        const bool tutorialAtTheTap = TutorialManager::m_IsTutorial();
        harness->StepSeconds(0.5);
        const std::vector<FlyingTextBehaviour*> texts = testsupport::RisingTexts();
        ASSERT_EQ(texts.size(), textsBefore + (row.answer == Answer::LevelText ? 1 : 0));
        if (row.answer == Answer::LevelText) {
            // The text names the level the event asks for. The row sets levelAbove to 1, so that
            // is the player's level plus 1.
            EXPECT_EQ(testsupport::TextOf(*texts.back()),
                      LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", ProfileManager::level() + 1));
            EXPECT_EQ(texts.back()->fontSize, 42);
        }
        MessageDialogUIBehaviour* dialog = ui->messageDialogUI.Get();
        BaseUIBehaviour* exchange = ui->seasonEventType1UI.Get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(exchange, nullptr);
        using Shown = std::pair<engine::GameObject*, bool>;
        // Both windows are checked in every row. The one that is due gets time to open, and the
        // other has to be hidden, so a tap that opened the wrong window or both would fail.
        for (const Shown& window : {Shown{&dialog->gameObject(), row.answer == Answer::WaitText},
                                    Shown{&exchange->gameObject(), row.answer == Answer::ExchangeWindow}}) {
            if (window.second) {
                EXPECT_TRUE(StepUntil([&] { return window.first->activeInHierarchy(); }, 300));
            } else {
                EXPECT_FALSE(window.first->activeInHierarchy());
            }
        }
        if (row.answer == Answer::Tutorial) {
            // Not at once: after the tutorial delay, the market's own tutorial.
            EXPECT_FALSE(tutorialAtTheTap);
            EXPECT_TRUE(StepUntil(
                [] { return TutorialManager::IsRunning(TutorialManager::TutorialType::SeasonEventTutorial); }, 3000));
        } else {
            // The tutorial starts some time after the tap, so its absence right away would prove
            // nothing. The extra time lets a wrongly started one show up.
            harness->StepSeconds(1.5);
            EXPECT_FALSE(TutorialManager::m_IsTutorial());
        }
        // Back to a free screen for the next row.
        if (dialog->gameObject().activeInHierarchy()) {
            dialog->Hide();
        }
        if (exchange->gameObject().activeInHierarchy()) {
            exchange->Hide();
        }
        // The next tap needs a screen with no window open or waiting, and hiding a window takes
        // some steps, so the row ends with a wait and not just with Hide.
        ASSERT_TRUE(StepUntil([this] { return ui->emptyAndNotShowing(); }));
    }
}

TEST_F(SeasonStandsOnTheFarm, TheMarketToastsWhenItsNextPrizeBecomesTakeable) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    HandNoEvents();
    HoldTheFirstPrice(false);
    // The default season is a running event with its tutorials seen, so the missing ribbon is the
    // one thing between the player and the prize.
    Hand({});
    ASSERT_EQ(market->state(), State::Active);
    ASSERT_FALSE(Type1::canTakeGoal());
    const std::string& ready = SeasonEventManager::Locales().locale_type_1_ready_to_exchange_text;
    ASSERT_FALSE(ready.empty());
    const std::size_t before = ToastsSaying(ready);

    // The last ribbon arrives with an order's reward: the board tells the stand.
    ProfileManager::seasonEventOrdersCurrency = 2;
    ASSERT_TRUE(Type1::canTakeGoal());
    // canTakeGoal already answers from the new balance, before the stand is told. The toast is
    // looked for after this call, so the balance has to be set first.
    Type1::NoteGoalChange();
    EXPECT_TRUE(StepUntil([&] { return ToastsSaying(ready) == before + 1; }, 300));
    EXPECT_TRUE(market->isReadyToExchange());
    EXPECT_TRUE(BadgeShown());
}

// An event entry without prizes: the stand shows as Active and opens its
// (empty) exchange window, but the event was never running at load, so its
// icon stays hidden, and with nothing to earn towards no order, tree or
// request carries the fair.
TEST_F(SeasonStandsOnTheFarm, AnEventWithoutPrizesStandsActiveWithoutItsIconAndEarnsNothing) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    HandNoEvents();
    user->season_event_type_1_start_eid = "stand_1";
    const double now = TimeManager::currentTime();
    const auto at = [&](double offset) { return std::to_string(static_cast<long long>(now + offset)); };
    // Written out here because Hand always adds a prize to its event. Level 0 and the matching
    // start mark above rule out the level and the tutorial as reasons for what follows.
    HandAnswer(R"({"events":[{"event_type":"season_type1","eid":"stand_1","level":0,"start_ts":)" + at(-60) +
               R"(,"end_ts":)" + at(3600) + R"(,"prizes":{}}],"profile":{"season1_event":{}}})");
    harness->StepSeconds(1.1);
    ASSERT_NE(Type1::m_Data, nullptr);
    EXPECT_TRUE(Type1::m_Data->rewards.empty());
    // The two flags differ here: active is false, yet activeAndNotCollected holds with no reward
    // to collect. The stand's state agrees with the second one and the icon with the first.
    EXPECT_FALSE(Type1::m_Data->active);
    EXPECT_TRUE(Type1::m_Data->activeAndNotCollected());
    EXPECT_EQ(market->state(), State::Active);
    EXPECT_TRUE(Visual().gameObject().activeInHierarchy());
    EXPECT_TRUE(Visual().isInteractable());
    EXPECT_FALSE(icon->gameObject().activeInHierarchy());
    EXPECT_FALSE(market->isReadyToExchange());
    EXPECT_FALSE(BadgeShown());
    EXPECT_FALSE(Type1::canTakeGoal());
    // This static check is false although the record's similarly named activeAndNotCollected is
    // true above. The two are not interchangeable: swapping one for the other would change the
    // result for an event without prizes.
    EXPECT_FALSE(Type1::IsEventActiveAndNotCollected());

    testsupport::TapOutmapObject(Visual());
    BaseUIBehaviour* exchange = ui->seasonEventType1UI.Get();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(StepUntil([&] { return exchange->gameObject().activeInHierarchy(); }, 300));
    exchange->Hide();
    ASSERT_TRUE(StepUntil([this] { return ui->emptyAndNotShowing(); }));

    // A harvest brings no candles and its batch does not name the fair.
    ProfileManager::seasonEventTreesCurrency = 0;
    testserver::RecordedRequest request;
    HarvestTheAppleTree(request);
    ASSERT_FALSE(HasFatalFailure());
    // No value at all means the parameter is absent from the request, which is not the same as
    // being sent empty or as 0.
    EXPECT_EQ(request.Param("season_event"), std::nullopt);
    harness->StepSeconds(1.1);
    // The candles were set to 0 before the harvest, so any candle credited by it would show here,
    // after the answer had a second to take effect.
    EXPECT_EQ(ProfileManager::seasonEventTreesCurrency, 0);
    EXPECT_EQ(market->state(), State::Active);
}

// The world's fair on its stand-in: a harvest of the ripe apple tree brings
// the fair's two candles a tree, the fountain comes within reach and the
// stand says so.
TEST_F(SeasonStandsOnTheFarm, ATreeHarvestBringsTheFairsCandlesAndTheStandTellsThePrizeIsInReach) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(market->state(), State::Active);
    // The fountain costs two ribbons and two candles; the ribbons are held.
    server.SetPlayerSeasonDrops(standinplayer::kUid, 2, 0);
    WWWManager::Singleton().SeasonEvent_Get(&WWWManager::CallbackBase);
    ASSERT_TRUE(StepUntilAnswered([] {
        return ProfileManager::seasonEventOrdersCurrency == 2 && ProfileManager::seasonEventTreesCurrency == 0;
    }));
    ASSERT_FALSE(Type1::canTakeGoal());
    const std::string& ready = SeasonEventManager::Locales().locale_type_1_ready_to_exchange_text;
    const std::size_t before = ToastsSaying(ready);
    testserver::RecordedRequest request;
    HarvestTheAppleTree(request);
    ASSERT_FALSE(HasFatalFailure());
    // With a fair running the batch carries the flag and the eid of the type-1 event. The harvest
    // of an event without prizes sends neither flag nor candles.
    EXPECT_EQ(request.Param("season_event"), "1");
    EXPECT_EQ(request.Param("eid"), "harvest_fair_stand_1");
    EXPECT_TRUE(StepUntil([&] { return ProfileManager::seasonEventTreesCurrency == 2; }, 600));
    // The harvest lifts the candles from 0 to 2, which with the 2 ribbons held meets the price
    // exactly.
    EXPECT_TRUE(Type1::canTakeGoal());
    EXPECT_TRUE(StepUntil([&] { return ToastsSaying(ready) == before + 1; }, 600));
    EXPECT_TRUE(market->isReadyToExchange());
    EXPECT_TRUE(BadgeShown());
}

TEST_F(SeasonStandsOnTheFarm, EachStandTakesTheStandInsEventAtItsTileAndCountsItDownOnItsIcon) {
    OpenTheFarmOnTheStandIn();
    ASSERT_FALSE(HasFatalFailure());
    MapObjectsManager* map = MapObjectsManager::Singleton();
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(hud, nullptr);
    harness->StepSeconds(1.1);

    // Puts what belongs to one stand side by side, so both types pass the same checks. The record
    // is a plain pointer into the stand class's static data and is used just in the loop, before
    // time passes and the events end.
    struct Stand {
        OutmapSeasonEventBehaviour* building;
        const OutmapSeasonEventBehaviour::EventData* record;
        engine::Vector2Int tile;
        BaseEventIconUIBehaviour* icon;
        const char* eid;
    };
    for (const Stand& stand :
         {Stand{map->seasonEventType1.Get(), OutmapSeasonEventType1Behaviour::m_Data.get(), SeasonEventManager::indexes1,
                hud->seasonEventType1Button.Get(), "harvest_fair_stand_1"},
          Stand{map->seasonEventType2.Get(), OutmapSeasonEventType2Behaviour::m_Data.get(), SeasonEventManager::indexes2,
                hud->seasonEventType2Button.Get(), "harvest_fair_stand_2"}}) {
        SCOPED_TRACE(stand.eid);
        ASSERT_NE(stand.building, nullptr);
        ASSERT_NE(stand.record, nullptr) << "the stand took its event from the answer read before it stood";
        EXPECT_EQ(stand.record->eid, stand.eid);
        EXPECT_EQ(stand.building->state(), OutmapSeasonEventBehaviour::State::Active);
        EXPECT_TRUE(stand.building->gameObject().activeInHierarchy());
        ASSERT_NE(stand.building->mapObjectBehaviour(), nullptr);
        // Rules out a match of two unset values: if the settings gave no tile and the stand lay at
        // the origin, the comparison in the next check would pass without proving anything.
        EXPECT_NE(stand.tile, (engine::Vector2Int{0, 0}));
        EXPECT_EQ(stand.building->mapObjectBehaviour()->bottomIndexes(), stand.tile);
        ASSERT_NE(stand.icon, nullptr);
        EXPECT_TRUE(stand.icon->gameObject().activeInHierarchy());
        ASSERT_NE(stand.icon->timeText.Get(), nullptr);
        EXPECT_FALSE(stand.icon->timeText->text().empty()) << "the icon counts the event down";
        // The stand lays the shadow its template names, under itself.
        ASSERT_NE(stand.building->shadowObject.Get(), nullptr);
        EXPECT_EQ(stand.building->shadowObject->parent(), &stand.building->gameObject());
    }
    // The market stall stands on its straw ground; the shadow and the ground
    // take the pictures the template names.
    Type1* market = map->seasonEventType1.Get();
    ASSERT_NE(market->groundObject.Get(), nullptr);
    for (engine::GameObject* picture : {market->shadowObject.Get(), market->groundObject.Get()}) {
        const engine::SpriteRenderer* renderer = picture->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sprite(), nullptr);
    }
    EXPECT_EQ(market->groundObject->GetComponentInChildren<engine::SpriteRenderer>(true)->sortingLayerName(), "Ground");

    // A week and a day later the count-down ends both events: the stands and
    // their icons go, the board reloads without the fair's material, and the
    // event-over window shows once.
    const std::size_t boardLoads = server.CountOfRequestsTo("Orderdesk/list");
    PassSeconds(8 * 24 * 3600);
    harness->StepSeconds(2.1);
    // The event-over window is filled and handed to the window queue (where it
    // waits behind the messages the long pause brought, a visitor leaving).
    SeasonEventFinishFailedUIBehaviour* over = SeasonEventFinishFailedUIBehaviour::Current();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::Locales().locale_is_over_window_title));
    // The casts give both entries the common base type, without which the list in the loop has no
    // single element type.
    for (OutmapSeasonEventBehaviour* building :
         {static_cast<OutmapSeasonEventBehaviour*>(map->seasonEventType1.Get()),
          static_cast<OutmapSeasonEventBehaviour*>(map->seasonEventType2.Get())}) {
        EXPECT_EQ(building->state(), OutmapSeasonEventBehaviour::State::None);
        ASSERT_NE(building->mapObjectBehaviour()->baseMapObjectBehaviour.Get(), nullptr);
        EXPECT_FALSE(building->mapObjectBehaviour()->baseMapObjectBehaviour->gameObject().activeInHierarchy())
            << "the stand's picture and tap area go with it";
    }
    EXPECT_FALSE(hud->seasonEventType1Button->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->seasonEventType2Button->gameObject().activeInHierarchy());
    EXPECT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Orderdesk/list") > boardLoads; }));
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, "harvest_fair_stand_1");
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_2_end_eid, "harvest_fair_stand_2");
    // The shadow and the ground are let go when the event ends, while the stand object itself
    // stays on the map with state None and can still be asked for its state.
    EXPECT_EQ(market->shadowObject.Get(), nullptr);
    EXPECT_EQ(market->groundObject.Get(), nullptr);
    // The count-down ended once: the stands left the tick and the event-over
    // check is not run again.
    const double noted = MainManager::myUserInfo->season_event_end_ts;
    EXPECT_GT(noted, 0);
    harness->StepSeconds(3.1);
    EXPECT_FALSE(map->seasonEventType1->followsTick());
    EXPECT_FALSE(map->seasonEventType2->followsTick());
    EXPECT_EQ(MainManager::myUserInfo->season_event_end_ts, noted);
}

TEST_F(SeasonStandsOnTheFarm, AStandTemplateSetsTheShadowAndOnlyTheMarketTakesAGround) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    // Every number differs from the others, so a value read into the wrong field shows up. The
    // shadow and the ground share this block, which lets one loop check both.
    const std::string picture = R"({"shadow_name":"x","scale_x":2,"scale_y":0.5,"pos_x":0.25,"pos_y":-1,"rotation":30})";
    const std::string block = R"("seasonStand":{"shadowPrefab":{"name":"S"},"shadowParam":)" + picture +
                              R"(,"groundPrefab":{"name":"G"},"groundParam":)" + picture + "}";
    // Gives either stand type the very same block, so a difference between the results comes from
    // the type alone.
    const auto build = [&](const char* kind) {
        return engine::ObjectTemplateBuilder::Build(
            std::string(R"({"name":"stand","components":[")") + kind + R"("],)" + block + "}", nullptr);
    };
    engine::ObjectTemplateBuilder::Result one = build("OutmapSeasonEventType1Behaviour");
    ASSERT_NE(one.root, nullptr);
    EXPECT_TRUE(one.problems.empty());
    const Type1* stand1 = one.root->GetComponent<Type1>();
    ASSERT_NE(stand1, nullptr);
    for (const MapObjectBehaviour::MapObjectShadowParam* param : {&stand1->shadowParam, &stand1->groundParam}) {
        EXPECT_EQ(param->shadow_name, "x");
        EXPECT_FLOAT_EQ(param->scale_x, 2.f);
        EXPECT_FLOAT_EQ(param->scale_y, 0.5f);
        EXPECT_FLOAT_EQ(param->pos_x, 0.25f);
        EXPECT_FLOAT_EQ(param->pos_y, -1.f);
        EXPECT_FLOAT_EQ(param->rotation, 30.f);
    }
    EXPECT_EQ(stand1->shadowPrefab["name"].Value(), "S");
    EXPECT_EQ(stand1->groundPrefab["name"].Value(), "G");

    engine::ObjectTemplateBuilder::Result two = build("OutmapSeasonEventType2Behaviour");
    ASSERT_NE(two.root, nullptr);
    const auto* stand2 = two.root->GetComponent<OutmapSeasonEventType2Behaviour>();
    ASSERT_NE(stand2, nullptr);
    EXPECT_EQ(stand2->shadowParam.shadow_name, "x");
    // One problem for each of the two ground entries, groundPrefab and groundParam. The shadow of
    // the same block is still read, as the check above shows.
    EXPECT_EQ(two.problems.size(), 2u) << "the ground belongs to the market alone";

    engine::ObjectTemplateBuilder::Result wrong = engine::ObjectTemplateBuilder::Build(
        R"({"name":"stand","components":["OutmapSeasonEventType2Behaviour"],"seasonStand":{"shadowPrefab":3,"shadowParam":"x"}})",
        nullptr);
    // A number in place of the prefab and a text in place of the parameters are each reported, so
    // the first bad entry does not stop the second from being read.
    EXPECT_EQ(wrong.problems.size(), 2u);
    // The roots are built by the test and not placed by the map, so the test removes them itself,
    // and the step that follows lets the engine run once afterwards.
    for (engine::GameObject* root : {one.root, two.root, wrong.root}) {
        engine::Object::Destroy(root);
    }
    harness->Step();
}

// The fair's pie is a recipe only the running type-2 event shows: the bakery
// reads its queue while the map is placed, before the stand stands, and keeps
// the pie it was baking.
TEST_F(SeasonStandsOnTheFarm, ABakeryBakingTheFairsPieAtStartUpKeepsIt) {
    // Starts from the world's own player data and adds one queue entry that ends 600 seconds from
    // now. The answer has to be in place before the farm opens, because the queue is read during
    // loading.
    nlohmann::json data = nlohmann::json::parse(testsupport::WorldPlayerDataWith({}));
    data["map"]["main"]["m1008"]["queue"]["q2"] = {{"sname", "recipe_festive_pie"}, {"ts", "${NOW_S+600}"}};
    server.SetAnswer("flag:data", data.dump());
    OpenTheFarmOnTheStandIn();
    ASSERT_FALSE(HasFatalFailure());
    auto* bakery =
        MapObjectsManager::GetMapObject<BaseProductionBehaviour>(WWWManager::Singleton().GetClientMapId("m1008"));
    ASSERT_NE(bakery, nullptr);
    std::vector<std::string> queued;
    for (const auto& product : bakery->productBehaviours) {
        if (product) {
            queued.push_back(product->info().name_id);
        }
    }
    // Sorted so that the comparison does not depend on which slot holds which product. The bread
    // and the cookie come from the world's data, and the pie is the entry added above.
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, (std::vector<std::string>{"recipe_bread", "recipe_cookie", "recipe_festive_pie"}));
}

// --- the finish windows on the world's stands ------------------------------------------

class SeasonFinishOnTheFarm : public testsupport::OpenFarmFixture {
public:
    SeasonFinishOnTheFarm() : OpenFarmFixture("season-finish-on-the-farm") {}

protected:
    // The farm as the stand-in's world opens it, its windows gone by.
    void OpenWithTheStands() {
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        map = MapObjectsManager::Singleton();
        user = MainManager::myUserInfo.get();
        ASSERT_NE(user, nullptr);
        ASSERT_NE(map->seasonEventType1.Get(), nullptr);
        ASSERT_NE(map->seasonEventType2.Get(), nullptr);
        ASSERT_NE(OutmapSeasonEventType1Behaviour::m_Data, nullptr);
        ASSERT_NE(OutmapSeasonEventType2Behaviour::m_Data, nullptr);
        ASSERT_TRUE(StepUntilAnswered([&] { return ui->emptyAndNotShowing(); }));
        // Forgets what was sent during start-up, so that a settings record found later was caused
        // by the test.
        server.ClearRequests();
    }
    // A window counts as opened once it is active and its transition is over. A missing window or
    // one without its base is simply not opened, so this can be polled from the start.
    static bool Opened(const SeasonEventFinishUIBehaviour* window) {
        return window != nullptr && window->baseUI && window->baseUI->isActive() && !window->baseUI->isInTransition();
    }
    // The settings record the stand-in received last, as text.
    std::string SavedSettings() {
        // If no record arrives in time the result is an empty text. The searches for an eid then
        // fail as plain expectations, and the last entry of an empty list is not read.
        if (!StepUntilAnswered([&] { return !server.RequestsTo("flag:save_settings").empty(); })) {
            return {};
        }
        return server.RequestsTo("flag:save_settings").back().Param("settings").value_or("");
    }
    // An end time of 0 and empty eids mean that no finish has been told yet. Once a window has
    // opened these marks are set and hold back the next one, so a row that expects a window needs
    // them cleared.
    void ClearFinishMarks() {
        user->season_event_end_ts = 0;
        user->season_event_type_1_end_eid.clear();
        user->season_event_type_2_end_eid.clear();
    }

    UIManager* ui = nullptr;
    MapObjectsManager* map = nullptr;
    MainManager::UserInfo* user = nullptr;
};

// A template because the two stand classes keep records of different types that share just the
// rewards used here. With three rewards and all false, the first two are collected and the third
// stays open; with a single reward, none is collected.
template <typename Data>
void CollectAll(Data& data, bool all) {
    for (std::size_t i = 0; i < data.rewards.size(); ++i) {
        // One prize left open when not all are to be taken.
        data.rewards[i].isCollected = all || i + 1 < data.rewards.size();
    }
}

// After an exchange: the all-prizes-collected window opens once every stand
// that stands has all its prizes taken, and the finish is told to the stand-in.
TEST_F(SeasonFinishOnTheFarm, TheSuccessWindowWaitsForEveryStandingEventToBeCollected) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    // The rows replace the map's references to make a stand missing, so the real ones are kept
    // here and put back after the last row.
    const engine::Ref<OutmapSeasonEventType1Behaviour> stand1 = map->seasonEventType1;
    const engine::Ref<OutmapSeasonEventType2Behaviour> stand2 = map->seasonEventType2;
    struct Row {
        const char* what;
        bool stand1Stands, stand2Stands;
        bool all1, all2;
        bool opens;
    };
    // The records are set even for a stand that is missing, which shows that such a record is
    // ignored: the fourth row opens the window although the second event has an open prize. The
    // last row has everything collected but no stand, and nothing opens.
    const Row rows[] = {
        {"one prize of the second stand still open", true, true, true, false, false},
        {"one prize of the first stand still open", true, true, false, true, false},
        {"both stands collected", true, true, true, true, true},
        {"only the first stands, collected", true, false, true, false, true},
        {"only the second stands, one prize open", false, true, true, false, false},
        {"no stand", false, false, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearFinishMarks();
        server.ClearRequests();
        map->seasonEventType1 = row.stand1Stands ? stand1 : engine::Ref<OutmapSeasonEventType1Behaviour>();
        map->seasonEventType2 = row.stand2Stands ? stand2 : engine::Ref<OutmapSeasonEventType2Behaviour>();
        CollectAll(*OutmapSeasonEventType1Behaviour::m_Data, row.all1);
        CollectAll(*OutmapSeasonEventType2Behaviour::m_Data, row.all2);
        SeasonEventManager::CheckShowSuccessWindow();
        SeasonEventFinishSuccessUIBehaviour* window = SeasonEventFinishSuccessUIBehaviour::Current();
        // The window object exists even in rows where it must stay closed, so finding it says
        // nothing about it being shown. Its base being active does.
        ASSERT_NE(window, nullptr);
        if (!row.opens) {
            // Gives a wrongly queued window some steps to appear. A closed row must also leave no
            // end time and send no settings, since either would count as a finish already told.
            harness->Step(5);
            EXPECT_FALSE(window->baseUI->isActive());
            EXPECT_EQ(user->season_event_end_ts, 0);
            EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty());
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return Opened(window); }));
        EXPECT_EQ(window->titleText->text(),
                  LocalizationManager::GetText(SeasonEventManager::Locales().locale_all_decorations_collected_window_title));
        EXPECT_GT(user->season_event_end_ts, 0);
        const std::string saved = SavedSettings();
        // Both rows that open the window have the first stand in place, so its eid is expected
        // without a condition, unlike that of the second.
        EXPECT_NE(saved.find(R"("season_event_type_1_end_eid":"harvest_fair_stand_1")"), std::string::npos) << saved;
        // Only the stands that stand are told.
        EXPECT_EQ(saved.find(R"("season_event_type_2_end_eid":"harvest_fair_stand_2")") != std::string::npos,
                  row.stand2Stands)
            << saved;
        window->baseUI->Hide();
        // The next row may expect a closed window, so this one has to be gone and not just on its
        // way out.
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    }
    map->seasonEventType1 = stand1;
    map->seasonEventType2 = stand2;
}

// The event-over window opens once, after the later of the told events ended,
// and the finish is told to the stand-in.
TEST_F(SeasonFinishOnTheFarm, TheEventOverWindowOpensOnceTheLaterToldEventHasEnded) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    auto& record1 = *OutmapSeasonEventType1Behaviour::m_Data;
    auto& record2 = *OutmapSeasonEventType2Behaviour::m_Data;
    ASSERT_EQ(user->season_event_type_1_start_eid, record1.eid) << "the world's player was told of both events";
    ASSERT_EQ(user->season_event_type_2_start_eid, record2.eid);
    ClearFinishMarks();
    const double now = TimeManager::currentTime();
    record1.end_ts = now - 100;
    SeasonEventManager::CheckShowFailedWindow();
    harness->Step(5);
    SeasonEventFinishFailedUIBehaviour* window = SeasonEventFinishFailedUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->baseUI->isActive()) << "the second event still runs";
    EXPECT_EQ(user->season_event_end_ts, 0);

    // Now both ends lie in the past, and the later one, 10 seconds ago, decides. The same call
    // that opened nothing before has to open the window.
    record2.end_ts = now - 10;
    SeasonEventManager::CheckShowFailedWindow();
    ASSERT_TRUE(StepUntil([&] { return Opened(window); }));
    EXPECT_EQ(window->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::Locales().locale_is_over_window_title));
    const std::string saved = SavedSettings();
    EXPECT_NE(saved.find(R"("season_event_type_1_end_eid":"harvest_fair_stand_1")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("season_event_type_2_end_eid":"harvest_fair_stand_2")"), std::string::npos) << saved;
    window->baseUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));

    // Told once: the next look opens nothing.
    server.ClearRequests();
    // The marks are left as the first showing set them, and both events are still over, so those
    // marks are what has to keep the window closed.
    SeasonEventManager::CheckShowFailedWindow();
    harness->Step(5);
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty());
}

}  // namespace
