#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/events/season/SeasonExchangeFixture.h"
#include "tests/support/OutmapTap.h"

namespace season_test {
namespace {

constexpr const char* kUserSave = "flag:save_settings";

// A control's rectangle on the screen.
struct Box {
    // The vertical axis points up, so top is the larger number and height() comes out positive.
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float middle() const { return (left + right) * 0.5f; }
};
// Corner 0 is taken as the lower left and corner 2 as the upper right, so the box is exact only
// for a control that is not rotated.
Box BoxOf(engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}
Box BoxOf(engine::Component& control) { return BoxOf(control.gameObject()); }

// The placed object's root: the object itself or the first of its parents
// whose name starts with the map object's.
const engine::GameObject* RootNamed(const engine::GameObject* object, const std::string& prefix) {
    // The walk starts at the object itself, so a root passed in directly is found too. rfind with
    // position 0 can match only at the start of the name: "tree_" accepts "tree_5" but not
    // "old_tree_5".
    for (const engine::GameObject* at = object; at != nullptr; at = at->parent()) {
        if (at->name().rfind(prefix, 0) == 0) {
            return at;
        }
    }
    // Null means that neither the object nor a parent carries the prefix, which the caller turns
    // into a failed expectation.
    return nullptr;
}

// Adds shortcuts that look at one prize by its place in the list. Open(int) hides the fixture's
// Open(), which shows the window, so the tests have to write SeasonExchangeFixture::Open() for
// that one.
class SeasonExchange : public SeasonExchangeFixture {
protected:
    SeasonExchange() : SeasonExchangeFixture("season_exchange") {}

    // Reads the event record, not the row, so it also answers for a prize whose row is not on
    // screen. The index is the place in the list, not the prize key: in the world's event index 1
    // is prize 3 and index 2 is prize 4.
    static bool Collected(int index) { return TheRecord().rewards[static_cast<std::size_t>(index)].isCollected; }
    // Tells whether the row's button takes taps. The row is dereferenced unchecked, so the window
    // must have been opened and the row must exist.
    static bool Open(int index) { return RowOf(index)->exchangeButton->interactable(); }
};

// The one test that opens the window from the map, by a tap on the stand; the others call Show
// directly.
TEST_F(SeasonExchange, ATapOnTheRunningStandOpensItsWindowOnTheWorldsPrizes) {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(map, nullptr);
    OutmapSeasonEventType1Behaviour* stand = map->seasonEventType1.Get();
    ASSERT_NE(stand, nullptr);
    // The stand has to be in its running state before the tap, or a failure to open would say
    // nothing about the tap itself.
    ASSERT_EQ(stand->state(), OutmapSeasonEventBehaviour::State::Active);
    BaseMapObjectBehaviour* base = stand->mapObjectBehaviour()->baseMapObjectBehaviour.Get();
    ASSERT_NE(base, nullptr);
    testsupport::TapOutmapObject(*base);
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Window()); })) << "the tap opens the type-1 window";
    EXPECT_EQ(Exchange()->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::Locales().locale_type_1_exchange_window_title));
    // Listed by row, not by key: the placeholder at key 2 gets no row, so keys 1, 3 and 4 land on
    // rows 0, 1 and 2.
    const char* prizes[] = {"decoration_fountain", "ruby", "decoration_birdhouse"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(RowOf(i), nullptr) << i;
        EXPECT_EQ(RowOf(i)->itemText->text(), LocalizationManager::GetText(prizes[i])) << i;
    }
}

// The exchange's answer is the server's word on the player's holdings: six
// ribbons the stand-in gave meanwhile show once the answer is read.
TEST_F(SeasonExchange, TheExchangesAnswerSetsTheHoldingsTheServerTells) {
    GiveMaterials(14, 18);
    // An ASSERT inside a helper returns only from that helper. Without this check the test would
    // go on with a player who never got the materials.
    ASSERT_FALSE(HasFatalFailure());
    // Raises the ribbons on the server alone. No request follows, so the client goes on believing
    // in 14 until the exchange's answer is read.
    server.SetPlayerSeasonDrops(standinplayer::kUid, 20, 18);
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    TapExchange(0);
    // 14 held less the price of 2, worked out by the client itself, as no step has run since the
    // tap.
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 12) << "the price taken ahead of the answer";
    Settle();
    ASSERT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
    // The server counts from its own 20, so 20 - 2 = 18 replaces the client's 12. The candles were
    // the same on both sides and end at 18 - 2 = 16.
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 18);
    EXPECT_EQ(ProfileManager::ItemCount(kCandles), 16);
}

// Walks the whole type-1 list in one go, since opening order, double taps, payment and the reload
// at the end all depend on what the taps before them left behind.
TEST_F(SeasonExchange, TapsExchangeTheWorldsPrizesInTheirOrderOnceEachAndTheLastReloadsTheBoard) {
    // Enough for the whole list: 2 + 4 + 8 ribbons, 2 + 6 + 10 candles.
    GiveMaterials(14, 18);
    ASSERT_FALSE(HasFatalFailure());
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Open(0));
    // The price of 4 ribbons and 6 candles is held, so only the order of the prizes can keep this
    // row shut.
    EXPECT_FALSE(Open(1)) << "the prize before it is not collected yet";
    EXPECT_FALSE(Open(2));

    // Out of turn: nothing goes.
    TapExchange(2);
    Settle();
    EXPECT_TRUE(SentPrizes().empty());

    // Two taps before the answer: one exchange, one price, one prize.
    const long long fountains = ServerCount("decoration_fountain");
    // Client and server are counted separately, and both as baselines, so the test holds even if
    // the player already owns fountains.
    const int held = ProfileManager::ItemCount("decoration_fountain");
    // No step runs between the two taps, so no answer can come in between. The mark set by the
    // first tap is what has to stop the second.
    TapExchange(0);
    TapExchange(0);
    EXPECT_TRUE(Collected(0)) << "credited ahead of the answer";
    EXPECT_EQ(ProfileManager::ItemCount("decoration_fountain"), held + 1);
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 12);
    Settle();
    ASSERT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
    // Besides the prize key, the request names the event type and the event id, which together
    // tell the server which stand is trading.
    const auto first = server.RequestsTo(kExchange).front();
    EXPECT_EQ(first.Param("event_type"), "1");
    EXPECT_EQ(first.Param("eid"), kWorldEid1);
    EXPECT_EQ(ServerCount("decoration_fountain"), fountains + 1) << "the stand-in paid the prize";
    // Still 12 and not 10: the answer's profile replaces the client's count instead of taking the
    // price a second time.
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 12) << "the answer's profile agrees";
    EXPECT_EQ(ProfileManager::ItemCount(kCandles), 16);
    EXPECT_EQ(ProfileManager::ItemCount("decoration_fountain"), held + 1);
    // The row's in-flight flag must drop once the answer is in. The finished row then swaps its
    // button for the collected text.
    EXPECT_FALSE(RowOf(0)->isOnExchange);
    EXPECT_TRUE(RowOf(0)->collectedText->gameObject().activeSelf());
    EXPECT_FALSE(RowOf(0)->exchangeButton->gameObject().activeSelf());
    EXPECT_TRUE(Open(1)) << "the next row opens once its predecessor is collected";
    EXPECT_FALSE(Open(2));

    // The "-" at key 2 holds nothing back: prize 3 is the second row.
    const int rubies = ProfileManager::ItemCount("ruby");
    TapExchange(1);
    Settle();
    // The second prize is a stack of five rubies, so the credit has to follow the prize's amount
    // and not add just one.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies + 5);
    ASSERT_TRUE(Open(2));
    // Counted right before the last tap, so that earlier loads of the board are not mistaken for
    // the reload under test.
    const std::size_t boards = server.CountOfRequestsTo("Orderdesk/list");
    TapExchange(2);
    Settle();
    EXPECT_EQ(SentPrizes(), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(server.RequestsTo(kExchange).size(), 3u) << "none refused, none sent again";
    // The three prices use up the gift exactly: 14 - 2 - 4 - 8 = 0 ribbons and 18 - 2 - 6 - 10 = 0
    // candles. A price taken twice or skipped would show here.
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 0);
    EXPECT_EQ(ProfileManager::ItemCount(kCandles), 0);
    EXPECT_GT(server.CountOfRequestsTo("Orderdesk/list"), boards) << "the last prize reloads the order board";
    EXPECT_TRUE(TheRecord().isAllCollected());
    // The stand on the map has to follow the record, so its state changes along with the last
    // prize.
    EXPECT_EQ(MapObjectsManager::Singleton()->seasonEventType1->state(),
              OutmapSeasonEventBehaviour::State::AllRewardsCollected);
}

TEST_F(SeasonExchange, TheType2WindowExchangesTheWorldsGoodsAndLeavesTheBoardAlone) {
    // The type-2 prizes are paid from barn goods instead of event drops, hence the gift through
    // the barn reload. Both exchanges together use up the three pies.
    GiveGoods(kPie, 3);
    GiveGoods("material_corn", 3);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(UIManager::Singleton()->Show(kExchangeWindow2));
    BaseUIBehaviour* window = UIManager::Singleton()->seasonEventType2UI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    SeasonEventTypeUIBehaviour* exchange = SeasonEventTypeUIBehaviour::Of(2);
    ASSERT_NE(exchange, nullptr);
    // The fixture's RowOf reads the type-1 window, so this test needs its own lookup on the type-2
    // one.
    auto row = [exchange](int i) { return dynamic_cast<Row*>(exchange->mainScrollRectUI->GetElementByRealNumber(i)); };
    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(1), nullptr);
    // Pictures arrive some time after the window is at rest, so the test waits for real sprites
    // instead of checking once.
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(row(0)->itemImage->sprite()) &&
               MainManagerSprites::IsRealSprite(row(1)->itemImage->sprite());
    })) << "the sunflowers and the coins show their own pictures";
    EXPECT_EQ(row(1)->itemCountText->text(), "x150");
    const std::size_t boards = server.CountOfRequestsTo("Orderdesk/list");
    const long long coins = ServerCount("coins");
    Tap(*row(0)->exchangeButton);
    Settle();
    // The second row opens only after the first has been collected, the same order rule as in the
    // type-1 window.
    ASSERT_TRUE(row(1)->exchangeButton->interactable());
    Tap(*row(1)->exchangeButton);
    Settle();
    const auto sent = server.RequestsTo(kExchange);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Param("event_type"), "2");
    EXPECT_EQ(sent[0].Param("eid"), kWorldEid2);
    EXPECT_EQ(sent[1].Param("prize_id"), "2");
    EXPECT_TRUE(OutmapSeasonEventType2Behaviour::m_Data->isAllCollected());
    EXPECT_EQ(ServerCount(kPie), 0) << "the stand-in took the goods";
    EXPECT_EQ(ServerCount("coins"), coins + 150);
    EXPECT_EQ(ProfileManager::ItemCount(kPie), 0);
    EXPECT_EQ(server.CountOfRequestsTo("Orderdesk/list"), boards) << "only the type-1 list's end reloads the board";
    // Each stand has its own record, so finishing type 2 must not mark anything in type 1.
    EXPECT_FALSE(TheRecord().isAllCollected()) << "the type-1 event is untouched";
    ASSERT_NE(SeasonEventFinishSuccessUIBehaviour::Current(), nullptr);
    EXPECT_FALSE(SeasonEventFinishSuccessUIBehaviour::Current()->baseUI->isActive()) << "one event of two is no finish";
    // The end mark waits for both stands: with the type-1 list still open, even the finished
    // type-2 event stays unmarked.
    EXPECT_NE(MainManager::myUserInfo->season_event_type_2_end_eid, kWorldEid2);
}

TEST_F(SeasonExchange, TheLastExchangeOfBothStandsShowsTheSuccessWindowAndMarksTheFinish) {
    GiveGoods(kPie, 3);
    GiveGoods("material_corn", 3);
    GiveMaterials(14, 18);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(UIManager::Singleton()->Show(kExchangeWindow2));
    BaseUIBehaviour* window2 = UIManager::Singleton()->seasonEventType2UI.Get();
    ASSERT_TRUE(StepUntil([window2] { return testsupport::AtRest(window2); }));
    for (int i = 0; i < 2; ++i) {
        // The cast is dereferenced at once, so both type-2 rows must exist. Settling after each
        // tap matters, because the second row opens only when the first is collected.
        Tap(*dynamic_cast<Row*>(SeasonEventTypeUIBehaviour::Of(2)->mainScrollRectUI->GetElementByRealNumber(i))
                 ->exchangeButton);
        Settle();
    }
    // The type-2 window has to be gone before the type-1 window is opened, since Open() waits for
    // that window to come to rest.
    window2->Hide();
    ASSERT_TRUE(StepUntil([window2] { return !window2->isActive(); }));
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    TapExchange(0);
    Settle();
    TapExchange(1);
    Settle();
    // Taken before the last tap, so that only saves caused by the finish can raise the count.
    const std::size_t saves = server.CountOfRequestsTo(kUserSave);
    EXPECT_NE(MainManager::myUserInfo->season_event_type_1_end_eid, kWorldEid1) << "not before the last prize";
    TapExchange(2);
    Settle();
    // One tap sets the marks of both events and the finish time, although the type-2 list was
    // completed earlier.
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, kWorldEid1);
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_2_end_eid, kWorldEid2);
    EXPECT_GT(MainManager::myUserInfo->season_event_end_ts, 0);
    EXPECT_GT(server.CountOfRequestsTo(kUserSave), saves) << "the marks go to the server";
    // The success window follows the exchange window in the queue.
    Close();
    // The success window exists before it is shown, so a non-null pointer proves nothing yet; the
    // wait on its base window shows that it really came up.
    SeasonEventFinishSuccessUIBehaviour* success = SeasonEventFinishSuccessUIBehaviour::Current();
    ASSERT_NE(success, nullptr);
    ASSERT_TRUE(StepUntil([success] { return testsupport::AtRest(success->baseUI.Get()); }));
    EXPECT_EQ(success->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::Locales().locale_all_decorations_collected_window_title));
}

TEST_F(SeasonExchange, TheWorldsPicturesCrownTheWindowAndFillThePrizeSlots) {
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    SeasonEventTypeUIBehaviour& window = *Exchange();
    // The pictures' common parent serves as the panel. Sizes and offsets below are fractions of
    // it, which keeps the checks independent of the screen size.
    const Box panel = BoxOf(*window.panelTopBackImage1->gameObject().parent());
    struct Top {
        engine::Image* image;
        const char* sprite;
    };
    for (const Top& top : {Top{window.panelTopBackImage1.Get(), "season_exchange_top_1"},
                           Top{window.panelTopOverImage1.Get(), "season_exchange_banner_1"}}) {
        SCOPED_TRACE(top.sprite);
        ASSERT_NE(top.image->sprite(), nullptr);
        EXPECT_EQ(top.image->sprite()->name, top.sprite);
        EXPECT_TRUE(top.image->enabled());
        EXPECT_TRUE(top.image->gameObject().activeInHierarchy());
        const Box box = BoxOf(*top.image);
        EXPECT_GT(box.width(), panel.width() * 0.4f) << "drawn at the size the layout gives it";
        EXPECT_NEAR(box.top, panel.top, 0.03f * panel.height()) << "along the panel's top edge, not behind the cards";
        // The drawn width over height has to match the sprite's own ratio within 0.05, so a
        // picture pulled in one direction fails even when its width is right.
        EXPECT_NEAR(box.width() / box.height(), top.image->sprite()->rect.width / top.image->sprite()->rect.height, 0.05f)
            << "not stretched";
    }
    EXPECT_FALSE(window.panelTopBackImage2->gameObject().activeSelf()) << "a layout the world lacks hides its picture";

    // Each prize fills its slot with its own icon, the shop's birdhouse among them.
    ASSERT_TRUE(StepUntil([] {
        // A row counts as ready when its sprite is a real one and its image is enabled; one late
        // picture sends the wait round again.
        for (int i = 0; i < 3; ++i) {
            const engine::Image* picture = RowOf(i)->itemImage.Get();
            if (!MainManagerSprites::IsRealSprite(picture->sprite()) || !picture->enabled()) {
                return false;
            }
        }
        return true;
    })) << "every prize picture arrives, from whichever bundle carries it";
    EXPECT_EQ(RowOf(2)->itemImage->sprite()->name, "decoration_birdhouse");
    for (int i = 0; i < 3; ++i) {
        const Box picture = BoxOf(*RowOf(i)->itemImage);
        const Box card = BoxOf(*RowOf(i));
        // The ruby in row 1 has the lower bound of 0.4 of the card's width, the decorations 0.55.
        // The upper bound below keeps each picture inside its card.
        EXPECT_GT(picture.width(), card.width() * (i == 1 ? 0.4f : 0.55f)) << "prize " << i << " fills its slot";
        EXPECT_LT(picture.width(), card.width()) << i;
        // Compares horizontal centres only, with a twentieth of the card's width allowed either
        // way.
        EXPECT_NEAR(picture.middle(), card.middle(), card.width() * 0.05f) << "centred in the card: " << i;
    }
}

TEST_F(SeasonExchange, ATopLayoutWithoutASpritePlacesAndColoursTheDesignedPicture) {
    // Replaced before the window opens, because the layout is applied on showing. The node gives
    // place, size and colour but no sprite, so the picture designed into the window has to stay.
    SeasonEventManager::eventType1Data = std::make_shared<SeasonEventManager::EventType1Data>(engine::JSONNode::Parse(
        R"({"top_back_image_2":{"pos":[0,-20],"size":[300,40],"color":"#ff0000"}})"));
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    engine::Image* band = Exchange()->panelTopBackImage2.Get();
    EXPECT_TRUE(band->gameObject().activeSelf());
    EXPECT_TRUE(band->enabled());
    EXPECT_EQ(band->rectTransform().sizeDelta(), (engine::Vector2{300.0f, 40.0f}));
    EXPECT_EQ(band->rectTransform().anchoredPosition(), (engine::Vector2{0.0f, -20.0f}));
    // "#ff0000" names no alpha, so the colour has to come out opaque: 1, 0, 0, 1.
    EXPECT_EQ(band->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(Exchange()->panelTopBackImage1->gameObject().activeSelf()) << "no layout for it: hidden";
}

TEST_F(SeasonExchange, TheOpenButtonSwellsForAttentionAndRestsOnceTaken) {
    // Exactly the first prize's price. After that exchange nothing is left for the second row, so
    // its button stays at rest and the checks at the end see no new swell there.
    GiveMaterials(2, 2);
    ASSERT_FALSE(HasFatalFailure());
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    engine::Animation* open = RowOf(0)->exchangeButtonAnimation.Get();
    engine::Animation* shut = RowOf(1)->exchangeButtonAnimation.Get();
    ASSERT_NE(open, nullptr);
    ASSERT_NE(shut, nullptr);
    EXPECT_TRUE(open->isPlaying());
    EXPECT_FALSE(shut->isPlaying()) << "its price is not held";
    // Half a second takes the animation well into its swell, where the scale must be visibly above
    // 1.
    harness->StepSeconds(0.5);
    EXPECT_GT(engine::Transform::Of(RowOf(0)->exchangeButton->gameObject())->localScale().x, 1.01f);
    TapExchange(0);
    Settle();
    EXPECT_FALSE(open->isPlaying());
    // Stopping is not enough: a button stopped in mid-swell would stay enlarged, so the scale must
    // be back at exactly 1.
    EXPECT_EQ(engine::Transform::Of(RowOf(0)->exchangeButton->gameObject())->localScale().x, 1.0f);
    // Row 1 is next in order now, but its price is not held, so its button's target stays
    // disabled.
    EXPECT_EQ(RowOf(1)->exchangeButtonTarget->state(), TargetUIBehaviour::State::Disabled);
}

TEST_F(SeasonExchange, APriceNotHeldSendsNothingAndKeepsTheRowClosed) {
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    // The farm starts without ribbons. The first row is first in order, so only the missing price
    // can be what closes it.
    ASSERT_EQ(ProfileManager::ItemCount(kRibbons), 0);
    EXPECT_FALSE(Open(0));
    TapExchange(0);
    Settle();
    EXPECT_TRUE(SentPrizes().empty());
    EXPECT_FALSE(Collected(0));
}

TEST_F(SeasonExchange, ARefusedExchangeTakesBackTheMarkAndTheCreditAtTheReSynchronisation) {
    GiveMaterials(14, 18);
    ASSERT_FALSE(HasFatalFailure());
    // One refusal is scripted, so whatever is sent after it gets the normal answer again.
    server.Script(kExchange, {.refused = true, .times = 1});
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    const int fountains = ProfileManager::ItemCount("decoration_fountain");
    // The count of re-synchronisations so far. Waiting for it to rise is what tells a refusal that
    // was handled from an answer that merely arrived.
    const int syncs = WWWRequestManager::synchronizeRequests;
    TapExchange(0);
    // Shows that the early credit really happened; without it, the checks for its removal would
    // pass on a tap that did nothing.
    ASSERT_TRUE(Collected(0));
    ASSERT_EQ(ProfileManager::ItemCount("decoration_fountain"), fountains + 1);
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
        << "a refusal ends in the re-synchronisation that replaces the credited holdings";
    EXPECT_FALSE(Collected(0));
    EXPECT_FALSE(RowOf(0)->isOnExchange);
    EXPECT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
    // A second wait, because the corrected holdings come with an answer that may be read later
    // than the moment the counter rises. Prize and price have to return together.
    ASSERT_TRUE(StepUntilAnswered([&] {
        return ProfileManager::ItemCount("decoration_fountain") == fountains && ProfileManager::ItemCount(kRibbons) == 14;
    })) << "the prize credited ahead is gone and the price is back";
    EXPECT_EQ(ProfileManager::ItemCount(kCandles), 18);
}

TEST_F(SeasonExchange, ARefusedLastExchangeLeavesNoFinishBehind) {
    GiveGoods(kPie, 3);
    GiveGoods("material_corn", 3);
    GiveMaterials(14, 18);
    ASSERT_FALSE(HasFatalFailure());
    // The bake stand done, the fair up to its last prize, all for real.
    for (OutmapSeasonEventType2Behaviour::RewardItem& prize : OutmapSeasonEventType2Behaviour::m_Data->rewards) {
        WWWManager::Singleton().SeasonEvent_GetRewardRecipes(prize, &WWWManager::CallbackBase);
        Settle();
        prize.isCollected = true;
    }
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    TapExchange(0);
    Settle();
    TapExchange(1);
    Settle();
    // A copy by value: the last tap changes the live user info, and these are the values the
    // refusal has to bring back.
    const MainManager::UserInfo before = *MainManager::myUserInfo;
    // Scripted only now, after two real exchanges, so that the single refusal falls on the last
    // prize.
    server.Script(kExchange, {.refused = true, .times = 1});
    const int syncs = WWWRequestManager::synchronizeRequests;
    TapExchange(2);
    // No step has run since the tap, so this is the client's own mark; it shows that there is
    // something to take back.
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, kWorldEid1) << "marked ahead of the answer";
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }));
    Settle();
    EXPECT_FALSE(Collected(2));
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, before.season_event_type_1_end_eid);
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_2_end_eid, before.season_event_type_2_end_eid);
    EXPECT_EQ(MainManager::myUserInfo->season_event_end_ts, before.season_event_end_ts);
    // The save may go out some steps after the roll-back. The wait also guarantees that the list
    // is not empty when back() is called below.
    ASSERT_TRUE(StepUntilAnswered([&] { return !server.RequestsTo(kUserSave).empty(); }));
    // The latest save is the one that counts, as an earlier one may still hold the marks set ahead
    // of the answer.
    const std::string stored = server.RequestsTo(kUserSave).back().Param("settings").value_or("");
    // Both the end marks and the start marks name the fair's id; only the end marks may not.
    EXPECT_EQ(stored.find("\"season_event_type_1_end_eid\":\"" + std::string(kWorldEid1)), std::string::npos)
        << "the server is told the marks are off: " << stored;
    EXPECT_NE(MapObjectsManager::Singleton()->seasonEventType1->state(),
              OutmapSeasonEventBehaviour::State::AllRewardsCollected);
    Close();
    // A queued window would appear once the exchange window is gone. Thirty steps give it time to,
    // so that the check below means more than "not yet".
    harness->Step(30);
    ASSERT_NE(SeasonEventFinishSuccessUIBehaviour::Current(), nullptr);
    EXPECT_FALSE(SeasonEventFinishSuccessUIBehaviour::Current()->baseUI->isActive()) << "no success window either";
}

TEST_F(SeasonExchange, PriceLinesWriteHeldOverNeededAndBreakLongCounts) {
    using Fill = Line::ColorFill;
    // A held and a needed amount, the colouring asked for, and the exact text expected, line break
    // and colour tags included.
    struct Case {
        long long have, need;
        Fill fill;
        const char* text;
    };
    // None never colours. Missing reddens the held number only while it is short, so 30 of 100 is
    // coloured and 100 of 100 is plain. Full colours the whole text, lime when met and red when
    // short. With the limit of 8 passed below, "100/100" stays on one line and "12345/100000"
    // breaks after the slash.
    const Case cases[] = {
        {30, 100, Fill::None, "30/100"},
        {12345, 100000, Fill::None, "12345/\n100000"},
        {30, 100, Fill::Missing, "<color=red>30</color>/100"},
        {100, 100, Fill::Missing, "100/100"},
        {100, 100, Fill::Full, "<color=lime>100/100</color>"},
        {12345, 100000, Fill::Full, "<color=red>12345/\n100000</color>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Line::CountText(c.have, c.need, false, 8, c.fill), c.text) << c.have << "/" << c.need;
    }

    // Through a row: the coins held against a price of 100000.
    InstallEvent({{1, 100000}});
    // Emptied first, so that the player ends up with exactly 12345 coins whatever the world gave
    // at the start.
    ProfileManager::TakeItem("coins", ProfileManager::ItemCount("coins"));
    ProfileManager::AddItem("coins", 12345);
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    Line* line = RowOf(0)->m_Elements[0].Get();
    ASSERT_NE(line, nullptr);
    // Only the held number is red, so a row's line colours in the Missing manner.
    EXPECT_EQ(line->countText->text(), "<color=red>12345</color>/\n100000");
    ASSERT_TRUE(line->needItem().has_value());
    // The line reports what is still lacking, not the full price: 100000 - 12345 = 87655.
    EXPECT_EQ(line->needItem()->amount(), 100000 - 12345);
    EXPECT_FALSE(line->tick->activeSelf());
    // The row has more line objects than this one-item price needs, and the spare one must be
    // switched off, not left with old content.
    EXPECT_FALSE(RowOf(0)->m_Elements[1]->gameObject().activeSelf()) << "a line past the price hides";
}

// The fair's first prize asks for both its materials: a tap on a line
// closes the window and sends the player to where that material comes from,
// the ribbons to the order board, the candles to the trees.
TEST_F(SeasonExchange, APriceLineSendsEachFairMaterialToWhereItComesFromAndCoinsNowhere) {
    TutorialArrowUIBehaviour* arrow = UIManager::Singleton()->hudUI->tutorialArrowUI.Get();
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(camera, nullptr);
    struct Case {
        const char* material;
        const char* source;
    };
    // The second column is the start of the name of the object the arrow should point at. For the
    // trees it is a prefix, as any tree will do.
    for (const Case c : {Case{kRibbons, "outmap_orders_board"}, Case{kCandles, "tree_"}}) {
        SCOPED_TRACE(c.material);
        SeasonExchangeFixture::Open();
        ASSERT_FALSE(HasFatalFailure());
        Line* line = LineFor(*RowOf(0), c.material);
        ASSERT_NE(line, nullptr) << "the first prize asks for it";
        EXPECT_TRUE(line->canShow());
        EXPECT_TRUE(line->itemBackground->enabled());
        // Hidden before the tap, so that an arrow seen afterwards can only be the one this tap
        // brought.
        arrow->Hide();
        Tap(*line->itemButton);
        ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); })) << "the help closes the window first";
        // The arrow may be up while the camera is still travelling, so the wait also asks for a
        // target and a camera at rest.
        ASSERT_TRUE(StepUntil([&] { return arrow->isActive() && arrow->target && !camera->isMoving(); }));
        // The arrow's target can be a part inside the placed object, so the name is looked for up
        // through its parents.
        EXPECT_NE(RootNamed(arrow->target.Get(), c.source), nullptr) << "points at " << arrow->target->name();
        arrow->Hide();
        harness->Step();
    }

    InstallEvent({{1, 1000000}});
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    Line* coins = LineFor(*RowOf(0), "coins");
    ASSERT_NE(coins, nullptr);
    // Coins have no place to send the player to, so the line offers no help, and its background,
    // the sign of help, is off as well.
    EXPECT_FALSE(coins->canShow());
    EXPECT_FALSE(coins->itemBackground->enabled());
    Tap(*coins->itemButton);
    // Nothing is expected to happen, so there is no event to wait for; thirty steps give a wrong
    // reaction time to show.
    harness->Step(30);
    EXPECT_TRUE(Window()->isActive()) << "a tap on coins opens nothing";
    EXPECT_FALSE(arrow->isActive());
}

// What a price line shows for one price item, by the item, the player's
// holdings, the prize's state and the line's own flags.
TEST_F(SeasonExchange, APriceLineShowsItsItemAsTheItemAndTheLinesFlagsAsk) {
    // Five ribbons are the holding behind the ribbon cases below: 10 asked leaves 5 missing, 3
    // asked is met.
    GiveMaterials(5, 0);
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::TakeItem("coins", ProfileManager::ItemCount("coins"));
    ProfileManager::AddItem("coins", 12345);
    const int level = ProfileManager::level();
    ASSERT_GT(level, 0);
    const std::string lvl = std::to_string(level);
    // Two above the player's level, so the level case has a known shortfall of 2 whatever level
    // the world starts with.
    const std::string lvl2 = std::to_string(level + 2);
    // A placeholder event with one prize; the loop swaps its price and its collected mark for each
    // case.
    InstallEvent({{1, 1}});
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());

    using Flags = void (*)(Line&);
    // The lambdas capture nothing, so they convert to a plain function pointer and the case table
    // can hold them.
    const Flags defaults = [](Line&) {};
    // One price item with the line flags it is shown under, followed by everything the line should
    // then display.
    struct Case {
        const char* what;
        MainManager::Item price;
        bool collected;
        Flags flags;
        // The icon's sprite (none for an item without a picture), the count
        // text and whether it shows.
        const char* icon;
        // Expected even where the count is hidden: the line still writes the text and only
        // switches its object off.
        std::string count;
        bool countShown;
        // A tap may send the player looking; the line takes taps at all.
        bool canShow;
        // Separate from canShow: a line can take taps, for its tooltip for instance, without
        // offering to lead the player anywhere.
        bool interactable;
        bool tick;
        // The missing amount; 0 for none.
        int missing;
    };
    // With hasDec at 1, the five ribbons held count as 4, so a price of 10 lacks 6 and a price of
    // 5, otherwise met, lacks 1. A collected prize lacks nothing and shows no tick either, and its
    // two IgnoreFull flags decide whether the count and the taps remain.
    const Case cases[] = {
        {"the level: the xp icon and the player's level, never help", {"lvl", level + 2}, false, defaults, "xp",
         "<color=red>" + lvl + "</color>/" + lvl2, true, false, true, false, 2},
        {"a level reached", {"lvl", level}, false, defaults, "xp", lvl + "/" + lvl, true, false, true, true, 0},
        {"a material short: help", {kRibbons, 10}, false, defaults, kRibbons, "<color=red>5</color>/10", true, true,
         true, false, 5},
        {"one held back from the count", {kRibbons, 10}, false, [](Line& l) { l.hasDec = 1; }, kRibbons,
         "<color=red>4</color>/10", true, true, true, false, 6},
        {"held back below the price", {kRibbons, 5}, false, [](Line& l) { l.hasDec = 1; }, kRibbons,
         "<color=red>4</color>/5", true, true, true, false, 1},
        {"a material held: no help", {kRibbons, 3}, false, defaults, kRibbons, "5/3", true, false, true, true, 0},
        {"help even when held", {kRibbons, 3}, false, [](Line& l) { l.showIgnoreFull = true; }, kRibbons, "5/3",
         true, true, true, true, 0},
        {"help switched off", {kRibbons, 10}, false, [](Line& l) { l.show = false; }, kRibbons,
         "<color=red>5</color>/10", true, false, true, false, 5},
        {"coins never help; a long count breaks", {"coins", 100000}, false, defaults, "coins",
         "<color=red>12345</color>/\n100000", true, false, true, false, 100000 - 12345},
        {"split in thousands", {"coins", 100000}, false, [](Line& l) { l.split = true; }, "coins",
         "<color=red>12 345</color>/\n100 000", true, false, true, false, 100000 - 12345},
        {"a material nobody yields: no help", {"material_nowhere", 2}, false, defaults, nullptr,
         "<color=red>0</color>/2", true, false, true, false, 2},
        {"a collected prize keeps count and taps by default", {kRibbons, 3}, true, defaults, kRibbons, "5/3", true,
         false, true, false, 0},
        {"a collected prize without its count", {kRibbons, 3}, true, [](Line& l) { l.isShowCountIgnoreFull = false; },
         kRibbons, "5/3", false, false, true, false, 0},
        {"a collected prize without taps", {kRibbons, 3}, true, [](Line& l) { l.isShowHintIgnoreFull = false; },
         kRibbons, "5/3", true, false, false, false, 0},
        {"both flags off on an open prize change nothing",
         {kRibbons, 3}, false, [](Line& l) { l.isShowCountIgnoreFull = l.isShowHintIgnoreFull = false; }, kRibbons,
         "5/3", true, false, true, true, 0},
        {"harvesting: no count", {"harvest", 2}, false, defaults, "harvest", "<color=red>0</color>/2", false, true,
         true, false, 2},
        {"chopping a tree: no count", {"action_request_chop_tree", 1}, false, defaults, "action_request_chop_tree",
         "<color=red>0</color>/1", false, true, true, false, 1},
        {"turning a stone animal: no count", {"action_change_stone_animal", 1}, false, defaults,
         nullptr, "<color=red>0</color>/1", false, true, true, false, 1},
        {"collecting from an animal: no count", {"action_collect_from_animal", 1}, false, defaults,
         nullptr, "<color=red>0</color>/1", false, true, true, false, 1},
    };
    Line* line = RowOf(0)->m_Elements[0].Get();
    ASSERT_NE(line, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same line object serves all the cases, so its flags go back to their defaults first;
        // otherwise one case's flag would leak into the next.
        line->show = true;
        line->showIgnoreFull = false;
        line->isShowCountIgnoreFull = line->isShowHintIgnoreFull = true;
        line->split = false;
        line->hasDec = 0;
        c.flags(*line);
        // Changes the live record under the open window. The row does not have to notice by
        // itself, as Refresh below redraws it from the record.
        TheRecord().rewards[0].price = {c.price};
        TheRecord().rewards[0].isCollected = c.collected;
        RowOf(0)->Refresh();
        EXPECT_TRUE(line->gameObject().activeSelf());
        const std::shared_ptr<const engine::Sprite> icon = line->itemImage->sprite();
        // An item without a picture has a null sprite. Both sides are turned into "none", so that
        // the comparison neither reads a null name nor passes by accident.
        EXPECT_EQ(icon != nullptr ? icon->name : "none", c.icon != nullptr ? c.icon : "none");
        EXPECT_EQ(line->countText->text(), c.count);
        EXPECT_EQ(line->countText->gameObject().activeSelf(), c.countShown);
        EXPECT_EQ(line->canShow(), c.canShow);
        EXPECT_EQ(line->itemBackground->enabled(), c.canShow);
        EXPECT_EQ(line->itemButton->interactable(), c.interactable);
        EXPECT_EQ(line->tick->activeSelf(), c.tick);
        // A line with nothing missing has no needItem at all, which the table writes as 0.
        EXPECT_EQ(line->needItem() ? line->needItem()->amount() : 0, c.missing);
        if (line->needItem()) {
            EXPECT_EQ(line->needItem()->name_id, c.price.name_id);
        }
    }
}

// A long press on a price line shows the item's tooltip beside the line's
// hold area, or the special text's beside the whole line; a single blank
// shows none. The finger's lift after a tooltip only closes it.
TEST_F(SeasonExchange, ALongPressOnAPriceLineShowsTheItemsTooltipTheSpecialOneOrNone) {
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    ASSERT_NE(hint, nullptr);
    // The loop reads the first text through front(), which needs a non-empty list.
    ASSERT_FALSE(hint->textUIs.empty());
    Line* line = LineFor(*RowOf(0), kRibbons);
    ASSERT_NE(line, nullptr);
    // The ribbons are not held, so a plain tap on this line would lead the player away. That makes
    // it a real test that the lift after a tooltip does not.
    ASSERT_TRUE(line->canShow());
    engine::RectTransform* hold = &line->itemTargetUIBehaviour->rectTransform();
    engine::RectTransform* whole = engine::RectTransform::Of(line->gameObject());
    // The tooltip's title is compared without regard to case. The character is taken as unsigned
    // because toupper is undefined for negative values.
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
        return text;
    };
    struct Case {
        const char* what;
        // Three meanings in one field: no value shows the item's own tooltip, a name shows that
        // text's, and a single blank suppresses the tooltip.
        std::optional<std::string> special;
        // The tooltip's target and the name id whose title it shows; none: no tooltip.
        engine::RectTransform* beside;
        const char* titleOf;
    };
    const Case cases[] = {
        {"the item's own", std::nullopt, hold, kRibbons},
        {"the special text's", std::string("ruby"), whole, "ruby"},
        {"a blank: none", std::string(" "), nullptr, nullptr},
    };
    // The window settles (its button's swell, the rows' pictures) before a finger stays on it.
    harness->StepSeconds(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line->specialItemHintText = c.special;
        const engine::Vector2 at = testsupport::CentreOf(*line->itemButton);
        engine::Input::FeedTouchDown(0, at);
        // The press time comes from the loaded settings, or from the hint's own default when there
        // are none, so the test follows a changed delay.
        const float delay = MainManager::settings ? MainManager::settings->hint.delay : HintUIBehaviour::Settings{}.delay;
        // Ten rounds of a fifth of the delay hold the finger for twice the time needed. Each round
        // moves the clock and then steps, so the press is noticed during an update, as in play.
        for (int i = 0; i < 10; ++i) {
            harness->AdvanceRealtime(delay / 5.0);
            harness->Step();
        }
        EXPECT_EQ(line->isHint(), c.beside != nullptr);
        EXPECT_EQ(hint->gameObject().activeSelf(), c.beside != nullptr);
        if (c.beside != nullptr) {
            // Compares the object itself: the item's own tooltip hangs on the hold area, the
            // special one on the whole line.
            EXPECT_EQ(hint->m_TargetRectTransform.Get(), c.beside);
            EXPECT_EQ(upper(hint->textUIs.front()->text()), upper(LocalizationManager::GetTextByNameId(c.titleOf)));
        }
        engine::Input::FeedTouchUp(0, at);
        harness->Step(2);
        EXPECT_FALSE(line->isHint());
        // Checked only after a tooltip. With none shown, the lift may count as an ordinary tap and
        // lead away from the window, which is why the blank case stands last in the table.
        if (c.beside != nullptr) {
            EXPECT_TRUE(Window()->isActive()) << "the lift only closed the tooltip";
        }
    }
}

TEST_F(SeasonExchange, ThePrizeCountShowsAboveOneOrWhenTheConfigurationAsks) {
    struct Case {
        const char* config;
        int count;
        const char* text;
    };
    // The count needs its layout node, so an empty configuration shows nothing even for five. With
    // the node, one item stays silent unless show_1_count is set, and count_text_format replaces
    // the "x": "{0} pcs" with 5 gives "5 pcs".
    const Case cases[] = {
        {R"({"reward_count_text_in_window_default":{"pos":[0,0]}})", 1, ""},
        {R"({"reward_count_text_in_window_default":{"pos":[0,0]},"show_1_count":true})", 1, "x1"},
        {R"({"reward_count_text_in_window_default":{"pos":[0,0]}})", 5, "x5"},
        {R"({"reward_count_text_in_window_default":{"pos":[0,0]},"count_text_format":"{0} pcs"})", 5, "5 pcs"},
        {R"({})", 5, ""},
    };
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        // The window stays open while the configuration is swapped, so the row shows the new one
        // only after the Refresh below.
        SeasonEventManager::eventType1Data =
            std::make_shared<SeasonEventManager::EventType1Data>(engine::JSONNode::Parse(c.config));
        TheRecord().rewards[0].rewardMaterial = MainManager::Item("animalhouse_dog", c.count);
        RowOf(0)->Refresh();
        EXPECT_EQ(RowOf(0)->itemCountText->text(), c.text) << c.config << " count " << c.count;
    }
    // No configuration object at all differs from an empty one, and the row has to get through a
    // null pointer as well.
    SeasonEventManager::eventType1Data.reset();
    RowOf(0)->Refresh();
    EXPECT_EQ(RowOf(0)->itemCountText->text(), "") << "no configuration, no count";
}

TEST_F(SeasonExchange, EachShowScrollsToTheFirstPrizeNotCollected) {
    // Nine prizes make a list long enough to scroll, so a jump to the seventh can be seen.
    std::vector<std::pair<int, int>> prizes;
    for (int key = 1; key <= 9; ++key) {
        prizes.emplace_back(key, 1);
    }
    struct Case {
        int collected;
        int current;
    };
    // With six collected, the first open prize is index 6, key 7. With all nine collected there is
    // none left, and the list goes back to index 0.
    for (const Case c : {Case{0, 0}, Case{6, 6}, Case{9, 0}}) {
        InstallEvent(prizes);
        for (int i = 0; i < c.collected; ++i) {
            // Marked before the window opens, because the scroll position is chosen at the time of
            // showing.
            TheRecord().rewards[static_cast<std::size_t>(i)].isCollected = true;
        }
        SeasonExchangeFixture::Open();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Exchange()->CurrentIndex(), c.current) << c.collected;
        Row* row = RowOf(c.current);
        ASSERT_NE(row, nullptr) << "the current prize's row is in view: " << c.collected;
        // The first prize sits at the start of the list, so centring is asked only of the later
        // ones.
        if (c.current > 0) {
            const float off = testsupport::CentreOf(*row).x - testsupport::CentreOf(*Exchange()->mainScrollRectUI).x;
            EXPECT_LT(std::abs(off), 20.0f) << "centred on prize " << c.current;
        }
        // Closed at the end of each case, so that the next one is a fresh show and chooses its
        // position anew.
        Window()->Hide();
        ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); }));
    }
}

TEST_F(SeasonExchange, TheWindowCountsDownAndClosesWhenTheTimeRunsOut) {
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    // 2 hours and 5 minutes, 7500 seconds, put straight into the shared time left; the next step's
    // update writes it into the window.
    OutmapSeasonEventType1Behaviour::m_LeftTime = 2 * 3600 + 5 * 60;
    harness->Step();
    EXPECT_EQ(Exchange()->timeText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(2 * 3600 + 5 * 60));
    // The window has to notice the end by itself: nothing here hides it.
    OutmapSeasonEventType1Behaviour::m_LeftTime = 0;
    ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); }));
}

// Season settings that give no texts: no "config_by_type", so no record
// of the season's text keys.
class SeasonExchangeWithoutTexts : public SeasonExchangeFixture {
protected:
    SeasonExchangeWithoutTexts() : SeasonExchangeFixture("season_exchange_no_texts") {}

    // Runs before the farm opens, so the client's first read of the settings already lacks the
    // texts.
    void Prepare() override {
        // Starts from the world's full settings and takes out a single node, so everything else in
        // the season event stays as in the other tests.
        engine::JSONNode settings = WorldSettings();
        settings["season_event"].Remove("config_by_type");
        server.SetAnswer("/game_settings.php", settings.ToString());
    }
};

// Until the season's texts come the rows keep the texts they were built
// with (none), through every update; the first update after the settings
// give them sets the settings' texts, type 2's own included.
TEST_F(SeasonExchangeWithoutTexts, RowsKeepTheirBuiltTextsUntilTheSeasonTextsComeAndThenTakeThem) {
    ASSERT_FALSE(SeasonEventManager::eventLocales.has_value());
    // Enough for the first prize, since the test also has to show that an exchange works without
    // texts.
    GiveMaterials(2, 2);
    ASSERT_FALSE(HasFatalFailure());
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Exchange()->titleText->text(), LocalizationManager::GetText("SEASON_EVENT_TYPE_1_EXCHANGE_WINDOW_TITLE"))
        << "the title falls back to its default key";
    // The ASSERT leaves only this lambda, not the test. The flag is checked beside the texts, as
    // empty texts alone would not tell whether the row had been set up with empty strings.
    auto keptBuilt = [](Row* row) {
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->isTextsInited);
        EXPECT_EQ(row->exchangeButtonText->text(), "");
        EXPECT_EQ(row->collectedText->text(), "");
    };
    keptBuilt(RowOf(0));
    keptBuilt(RowOf(1));
    TapExchange(0);
    Settle();
    ASSERT_EQ(SentPrizes(), (std::vector<std::string>{"1"})) << "the exchange needs no texts";
    // The collected text is switched on by the exchange but must still be empty, so showing it
    // does not count as setting it.
    ASSERT_TRUE(RowOf(0)->collectedText->gameObject().activeSelf());
    keptBuilt(RowOf(0));
    Close();

    // The settings' season node read as the start-up reads it.
    SeasonEventManager::InitConfig(WorldSettings());
    ASSERT_TRUE(SeasonEventManager::eventLocales.has_value());
    // Opened again so that the rows update with the texts now loaded; rows built before the texts
    // came must still take them.
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(RowOf(i)->isTextsInited);
        EXPECT_EQ(RowOf(i)->exchangeButtonText->text(), "Trade");
        EXPECT_EQ(RowOf(i)->collectedText->text(), "Taken");
    }
    // The type-1 window makes room first, as the next wait is for the type-2 window to come to
    // rest.
    Close();
    ASSERT_TRUE(UIManager::Singleton()->Show(kExchangeWindow2));
    BaseUIBehaviour* window2 = UIManager::Singleton()->seasonEventType2UI.Get();
    ASSERT_TRUE(StepUntil([window2] { return testsupport::AtRest(window2); }));
    auto* row2 = dynamic_cast<Row*>(SeasonEventTypeUIBehaviour::Of(2)->mainScrollRectUI->GetElementByRealNumber(0));
    ASSERT_NE(row2, nullptr);
    // Differs from type 1's "Trade" and "Taken", so a row that used the type-1 keys in both
    // windows would fail here.
    EXPECT_EQ(row2->exchangeButtonText->text(), "Hand over") << "the settings' own key for type 2";
    EXPECT_EQ(row2->collectedText->text(), "Handed over");
}

}  // namespace
}  // namespace season_test
