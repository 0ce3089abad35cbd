#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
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
#include "src/ui/TargetUIBehaviour.h"
#include "tests/events/season/SeasonExchangeFixture.h"
#include "tests/support/OutmapTap.h"

namespace season_test {
namespace {

constexpr const char* kUserSave = "flag:save_settings";

// A control's rectangle on the screen.
struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float middle() const { return (left + right) * 0.5f; }
};
Box BoxOf(engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}
Box BoxOf(engine::Component& control) { return BoxOf(control.gameObject()); }

class SeasonExchange : public SeasonExchangeFixture {
protected:
    SeasonExchange() : SeasonExchangeFixture("season_exchange") {}

    static bool Collected(int index) { return TheRecord().rewards[static_cast<std::size_t>(index)].isCollected; }
    static bool Open(int index) { return RowOf(index)->exchangeButton->interactable(); }
};

TEST_F(SeasonExchange, ATapOnTheRunningStandOpensItsWindowOnTheWorldsPrizes) {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(map, nullptr);
    OutmapSeasonEventType1Behaviour* stand = map->seasonEventType1.Get();
    ASSERT_NE(stand, nullptr);
    ASSERT_EQ(stand->state(), OutmapSeasonEventBehaviour::State::Active);
    BaseMapObjectBehaviour* base = stand->mapObjectBehaviour()->baseMapObjectBehaviour.Get();
    ASSERT_NE(base, nullptr);
    testsupport::TapOutmapObject(*base);
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Window()); })) << "the tap opens the type-1 window";
    EXPECT_EQ(Exchange()->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::eventLocales.locale_type_1_exchange_window_title));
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
    ASSERT_FALSE(HasFatalFailure());
    server.SetPlayerSeasonDrops(standinplayer::kUid, 20, 18);
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    TapExchange(0);
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 12) << "the price taken ahead of the answer";
    Settle();
    ASSERT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 18);
    EXPECT_EQ(ProfileManager::ItemCount(kCandles), 16);
}

TEST_F(SeasonExchange, TapsExchangeTheWorldsPrizesInTheirOrderOnceEachAndTheLastReloadsTheBoard) {
    // Enough for the whole list: 2 + 4 + 8 ribbons, 2 + 6 + 10 candles.
    GiveMaterials(14, 18);
    ASSERT_FALSE(HasFatalFailure());
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Open(0));
    EXPECT_FALSE(Open(1)) << "the prize before it is not collected yet";
    EXPECT_FALSE(Open(2));

    // Out of turn: nothing goes.
    TapExchange(2);
    Settle();
    EXPECT_TRUE(SentPrizes().empty());

    // Two taps before the answer: one exchange, one price, one prize.
    const long long fountains = ServerCount("decoration_fountain");
    const int held = ProfileManager::ItemCount("decoration_fountain");
    TapExchange(0);
    TapExchange(0);
    EXPECT_TRUE(Collected(0)) << "credited ahead of the answer";
    EXPECT_EQ(ProfileManager::ItemCount("decoration_fountain"), held + 1);
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 12);
    Settle();
    ASSERT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
    const auto first = server.RequestsTo(kExchange).front();
    EXPECT_EQ(first.Param("event_type"), "1");
    EXPECT_EQ(first.Param("eid"), kWorldEid1);
    EXPECT_EQ(ServerCount("decoration_fountain"), fountains + 1) << "the stand-in paid the prize";
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 12) << "the answer's profile agrees";
    EXPECT_EQ(ProfileManager::ItemCount(kCandles), 16);
    EXPECT_EQ(ProfileManager::ItemCount("decoration_fountain"), held + 1);
    EXPECT_FALSE(RowOf(0)->isOnExchange);
    EXPECT_TRUE(RowOf(0)->collectedText->gameObject().activeSelf());
    EXPECT_FALSE(RowOf(0)->exchangeButton->gameObject().activeSelf());
    EXPECT_TRUE(Open(1)) << "the next row opens once its predecessor is collected";
    EXPECT_FALSE(Open(2));

    // The "-" at key 2 holds nothing back: prize 3 is the second row.
    const int rubies = ProfileManager::ItemCount("ruby");
    TapExchange(1);
    Settle();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies + 5);
    ASSERT_TRUE(Open(2));
    const std::size_t boards = server.CountOfRequestsTo("Orderdesk/list");
    TapExchange(2);
    Settle();
    EXPECT_EQ(SentPrizes(), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(server.RequestsTo(kExchange).size(), 3u) << "none refused, none sent again";
    EXPECT_EQ(ProfileManager::ItemCount(kRibbons), 0);
    EXPECT_EQ(ProfileManager::ItemCount(kCandles), 0);
    EXPECT_GT(server.CountOfRequestsTo("Orderdesk/list"), boards) << "the last prize reloads the order board";
    EXPECT_TRUE(TheRecord().isAllCollected());
    EXPECT_EQ(MapObjectsManager::Singleton()->seasonEventType1->state(),
              OutmapSeasonEventBehaviour::State::AllRewardsCollected);
}

TEST_F(SeasonExchange, TheType2WindowExchangesTheWorldsGoodsAndLeavesTheBoardAlone) {
    GiveGoods(kPie, 3);
    GiveGoods("material_corn", 3);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(UIManager::Singleton()->Show(kExchangeWindow2));
    BaseUIBehaviour* window = UIManager::Singleton()->seasonEventType2UI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    SeasonEventTypeUIBehaviour* exchange = SeasonEventTypeUIBehaviour::Of(2);
    ASSERT_NE(exchange, nullptr);
    auto row = [exchange](int i) { return dynamic_cast<Row*>(exchange->mainScrollRectUI->GetElementByRealNumber(i)); };
    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(1), nullptr);
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(row(0)->itemImage->sprite()) &&
               MainManagerSprites::IsRealSprite(row(1)->itemImage->sprite());
    })) << "the sunflowers and the coins show their own pictures";
    EXPECT_EQ(row(1)->itemCountText->text(), "x150");
    const std::size_t boards = server.CountOfRequestsTo("Orderdesk/list");
    const long long coins = ServerCount("coins");
    Tap(*row(0)->exchangeButton);
    Settle();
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
    EXPECT_FALSE(TheRecord().isAllCollected()) << "the type-1 event is untouched";
    ASSERT_NE(SeasonEventFinishSuccessUIBehaviour::Current(), nullptr);
    EXPECT_FALSE(SeasonEventFinishSuccessUIBehaviour::Current()->baseUI->isActive()) << "one event of two is no finish";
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
        Tap(*dynamic_cast<Row*>(SeasonEventTypeUIBehaviour::Of(2)->mainScrollRectUI->GetElementByRealNumber(i))
                 ->exchangeButton);
        Settle();
    }
    window2->Hide();
    ASSERT_TRUE(StepUntil([window2] { return !window2->isActive(); }));
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    TapExchange(0);
    Settle();
    TapExchange(1);
    Settle();
    const std::size_t saves = server.CountOfRequestsTo(kUserSave);
    EXPECT_NE(MainManager::myUserInfo->season_event_type_1_end_eid, kWorldEid1) << "not before the last prize";
    TapExchange(2);
    Settle();
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, kWorldEid1);
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_2_end_eid, kWorldEid2);
    EXPECT_GT(MainManager::myUserInfo->season_event_end_ts, 0);
    EXPECT_GT(server.CountOfRequestsTo(kUserSave), saves) << "the marks go to the server";
    // The success window follows the exchange window in the queue.
    Close();
    SeasonEventFinishSuccessUIBehaviour* success = SeasonEventFinishSuccessUIBehaviour::Current();
    ASSERT_NE(success, nullptr);
    ASSERT_TRUE(StepUntil([success] { return testsupport::AtRest(success->baseUI.Get()); }));
    EXPECT_EQ(success->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::eventLocales.locale_all_decorations_collected_window_title));
}

TEST_F(SeasonExchange, TheWorldsPicturesCrownTheWindowAndFillThePrizeSlots) {
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    SeasonEventTypeUIBehaviour& window = *Exchange();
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
        EXPECT_NEAR(box.width() / box.height(), top.image->sprite()->rect.width / top.image->sprite()->rect.height, 0.05f)
            << "not stretched";
    }
    EXPECT_FALSE(window.panelTopBackImage2->gameObject().activeSelf()) << "a layout the world lacks hides its picture";

    // Each prize fills its slot with its own icon, the shop's birdhouse among them.
    ASSERT_TRUE(StepUntil([] {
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
        EXPECT_GT(picture.width(), card.width() * (i == 1 ? 0.4f : 0.55f)) << "prize " << i << " fills its slot";
        EXPECT_LT(picture.width(), card.width()) << i;
        EXPECT_NEAR(picture.middle(), card.middle(), card.width() * 0.05f) << "centred in the card: " << i;
    }
}

TEST_F(SeasonExchange, ATopLayoutWithoutASpritePlacesAndColoursTheDesignedPicture) {
    SeasonEventManager::eventType1Data = std::make_shared<SeasonEventManager::EventType1Data>(engine::JSONNode::Parse(
        R"({"top_back_image_2":{"pos":[0,-20],"size":[300,40],"color":"#ff0000"}})"));
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    engine::Image* band = Exchange()->panelTopBackImage2.Get();
    EXPECT_TRUE(band->gameObject().activeSelf());
    EXPECT_TRUE(band->enabled());
    EXPECT_EQ(band->rectTransform().sizeDelta(), (engine::Vector2{300.0f, 40.0f}));
    EXPECT_EQ(band->rectTransform().anchoredPosition(), (engine::Vector2{0.0f, -20.0f}));
    EXPECT_EQ(band->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(Exchange()->panelTopBackImage1->gameObject().activeSelf()) << "no layout for it: hidden";
}

TEST_F(SeasonExchange, TheOpenButtonSwellsForAttentionAndRestsOnceTaken) {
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
    harness->StepSeconds(0.5);
    EXPECT_GT(engine::Transform::Of(RowOf(0)->exchangeButton->gameObject())->localScale().x, 1.01f);
    TapExchange(0);
    Settle();
    EXPECT_FALSE(open->isPlaying());
    EXPECT_EQ(engine::Transform::Of(RowOf(0)->exchangeButton->gameObject())->localScale().x, 1.0f);
    EXPECT_EQ(RowOf(1)->exchangeButtonTarget->state(), TargetUIBehaviour::State::Disabled);
}

TEST_F(SeasonExchange, APriceNotHeldSendsNothingAndKeepsTheRowClosed) {
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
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
    server.Script(kExchange, {.refused = true, .times = 1});
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    const int fountains = ProfileManager::ItemCount("decoration_fountain");
    const int syncs = WWWRequestManager::synchronizeRequests;
    TapExchange(0);
    ASSERT_TRUE(Collected(0));
    ASSERT_EQ(ProfileManager::ItemCount("decoration_fountain"), fountains + 1);
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
        << "a refusal ends in the re-synchronisation that replaces the credited holdings";
    EXPECT_FALSE(Collected(0));
    EXPECT_FALSE(RowOf(0)->isOnExchange);
    EXPECT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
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
    const MainManager::UserInfo before = *MainManager::myUserInfo;
    server.Script(kExchange, {.refused = true, .times = 1});
    const int syncs = WWWRequestManager::synchronizeRequests;
    TapExchange(2);
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, kWorldEid1) << "marked ahead of the answer";
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }));
    Settle();
    EXPECT_FALSE(Collected(2));
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, before.season_event_type_1_end_eid);
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_2_end_eid, before.season_event_type_2_end_eid);
    EXPECT_EQ(MainManager::myUserInfo->season_event_end_ts, before.season_event_end_ts);
    ASSERT_TRUE(StepUntilAnswered([&] { return !server.RequestsTo(kUserSave).empty(); }));
    const std::string stored = server.RequestsTo(kUserSave).back().Param("settings").value_or("");
    // Both the end marks and the start marks name the fair's id; only the end marks may not.
    EXPECT_EQ(stored.find("\"season_event_type_1_end_eid\":\"" + std::string(kWorldEid1)), std::string::npos)
        << "the server is told the marks are off: " << stored;
    EXPECT_NE(MapObjectsManager::Singleton()->seasonEventType1->state(),
              OutmapSeasonEventBehaviour::State::AllRewardsCollected);
    Close();
    harness->Step(30);
    ASSERT_NE(SeasonEventFinishSuccessUIBehaviour::Current(), nullptr);
    EXPECT_FALSE(SeasonEventFinishSuccessUIBehaviour::Current()->baseUI->isActive()) << "no success window either";
}

TEST_F(SeasonExchange, PriceLinesWriteHeldOverNeededAndBreakLongCounts) {
    using Fill = Line::ColorFill;
    struct Case {
        long long have, need;
        Fill fill;
        const char* text;
    };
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
    ProfileManager::TakeItem("coins", ProfileManager::ItemCount("coins"));
    ProfileManager::AddItem("coins", 12345);
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    Line* line = RowOf(0)->m_Elements[0].Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->countText->text(), "<color=red>12345</color>/\n100000");
    ASSERT_TRUE(line->needItem().has_value());
    EXPECT_EQ(line->needItem()->amount(), 100000 - 12345);
    EXPECT_FALSE(line->tick->activeSelf());
    EXPECT_FALSE(RowOf(0)->m_Elements[1]->gameObject().activeSelf()) << "a line past the price hides";
}

TEST_F(SeasonExchange, APriceLineSendsToWhereAMaterialComesFromButNeverForCoins) {
    ASSERT_FALSE(MainManager::materials_objects.empty()) << "the world's catalogue names where materials come from";
    const std::string material = MainManager::materials_objects.begin()->first;
    auto record = std::make_shared<Record>();
    record->eid = kEid;
    record->active = record->isInited = true;
    Prize prize(1);
    prize.rewardSname = "animalhouse_dog";
    prize.rewardMaterial = MainManager::Item("animalhouse_dog", 1);
    prize.price = {MainManager::Item("coins", 1000000), MainManager::Item(material, 500)};
    record->rewards.push_back(prize);
    OutmapSeasonEventType1Behaviour::data(record);
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());

    Line* coins = RowOf(0)->m_Elements[0].Get();
    Line* goods = RowOf(0)->m_Elements[1].Get();
    EXPECT_FALSE(coins->canShow());
    EXPECT_FALSE(coins->itemBackground->enabled());
    EXPECT_TRUE(goods->canShow()) << material;
    EXPECT_TRUE(goods->itemBackground->enabled());

    Tap(*coins->itemButton);
    harness->Step();
    EXPECT_TRUE(Window()->isActive()) << "a tap on coins opens nothing";
    Tap(*goods->itemButton);
    ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); })) << "the help closes the window first";
}

TEST_F(SeasonExchange, ThePrizeCountShowsAboveOneOrWhenTheConfigurationAsks) {
    struct Case {
        const char* config;
        int count;
        const char* text;
    };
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
        SeasonEventManager::eventType1Data =
            std::make_shared<SeasonEventManager::EventType1Data>(engine::JSONNode::Parse(c.config));
        TheRecord().rewards[0].rewardMaterial = MainManager::Item("animalhouse_dog", c.count);
        RowOf(0)->Refresh();
        EXPECT_EQ(RowOf(0)->itemCountText->text(), c.text) << c.config << " count " << c.count;
    }
    SeasonEventManager::eventType1Data.reset();
    RowOf(0)->Refresh();
    EXPECT_EQ(RowOf(0)->itemCountText->text(), "") << "no configuration, no count";
}

TEST_F(SeasonExchange, EachShowScrollsToTheFirstPrizeNotCollected) {
    std::vector<std::pair<int, int>> prizes;
    for (int key = 1; key <= 9; ++key) {
        prizes.emplace_back(key, 1);
    }
    struct Case {
        int collected;
        int current;
    };
    for (const Case c : {Case{0, 0}, Case{6, 6}, Case{9, 0}}) {
        InstallEvent(prizes);
        for (int i = 0; i < c.collected; ++i) {
            TheRecord().rewards[static_cast<std::size_t>(i)].isCollected = true;
        }
        SeasonExchangeFixture::Open();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Exchange()->CurrentIndex(), c.current) << c.collected;
        Row* row = RowOf(c.current);
        ASSERT_NE(row, nullptr) << "the current prize's row is in view: " << c.collected;
        if (c.current > 0) {
            const float off = testsupport::CentreOf(*row).x - testsupport::CentreOf(*Exchange()->mainScrollRectUI).x;
            EXPECT_LT(std::abs(off), 20.0f) << "centred on prize " << c.current;
        }
        Window()->Hide();
        ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); }));
    }
}

TEST_F(SeasonExchange, TheWindowCountsDownAndClosesWhenTheTimeRunsOut) {
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    OutmapSeasonEventType1Behaviour::m_LeftTime = 2 * 3600 + 5 * 60;
    harness->Step();
    EXPECT_EQ(Exchange()->timeText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(2 * 3600 + 5 * 60));
    OutmapSeasonEventType1Behaviour::m_LeftTime = 0;
    ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); }));
}

}  // namespace
}  // namespace season_test
