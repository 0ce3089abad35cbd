#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "tests/events/season/SeasonExchangeFixture.h"

namespace season_test {
namespace {

class SeasonExchange : public SeasonExchangeFixture {
protected:
    SeasonExchange() : SeasonExchangeFixture("season_exchange") {}

    static bool Collected(int index) { return TheRecord().rewards[static_cast<std::size_t>(index)].isCollected; }
    static bool Open(int index) { return RowOf(index)->exchangeButton->interactable(); }
};

TEST_F(SeasonExchange, TapsExchangeThePrizesInTheirOrderOnceEachAndTheLastReloadsTheBoard) {
    ProfileManager::AddItem("coins", 100);
    const int coins = ProfileManager::ItemCount("coins");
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
    const int dogs = ProfileManager::ItemCount("animalhouse_dog");
    TapExchange(0);
    TapExchange(0);
    EXPECT_TRUE(Collected(0)) << "credited ahead of the answer";
    EXPECT_EQ(ProfileManager::ItemCount("animalhouse_dog"), dogs + 1);
    Settle();
    ASSERT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
    const auto first = server.RequestsTo(kExchange).front();
    EXPECT_EQ(first.Param("event_type"), "1");
    EXPECT_EQ(first.Param("eid"), kEid);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins - 10);
    EXPECT_FALSE(RowOf(0)->isOnExchange);
    EXPECT_TRUE(RowOf(0)->collectedText->gameObject().activeSelf());
    EXPECT_FALSE(RowOf(0)->exchangeButton->gameObject().activeSelf());
    EXPECT_TRUE(Open(1)) << "the next row opens once its predecessor is collected";
    EXPECT_FALSE(Open(2));

    TapExchange(1);
    Settle();
    ASSERT_TRUE(Open(2)) << "the place of the \"-\" holds nothing back";
    const std::size_t boards = server.CountOfRequestsTo("Orderdesk/list");
    TapExchange(2);
    Settle();
    EXPECT_EQ(SentPrizes(), (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins - 60);
    EXPECT_GT(server.CountOfRequestsTo("Orderdesk/list"), boards) << "the last prize reloads the order board";
    EXPECT_TRUE(TheRecord().isAllCollected());
}

TEST_F(SeasonExchange, TheType2WindowExchangesItsOwnPrizesAndLeavesTheBoardAlone) {
    auto record = std::make_shared<OutmapSeasonEventType2Behaviour::Data>();
    record->eid = "se_bake_3";
    record->active = record->isInited = true;
    OutmapSeasonEventType2Behaviour::RewardItem prize(5);
    prize.rewardSname = "animalhouse_horse";
    prize.rewardMaterial = MainManager::Item("animalhouse_horse", 1);
    prize.price = {MainManager::Item("coins", 5)};
    record->rewards.push_back(prize);
    OutmapSeasonEventType2Behaviour::data(record);
    OutmapSeasonEventType2Behaviour::m_LeftTime = 3600;
    ProfileManager::AddItem("coins", 100);
    ASSERT_TRUE(UIManager::Singleton()->Show("default_season_event_type2"));
    BaseUIBehaviour* window = UIManager::Singleton()->seasonEventType2UI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    SeasonEventTypeUIBehaviour* exchange = SeasonEventTypeUIBehaviour::Of(2);
    ASSERT_NE(exchange, nullptr);
    auto* row = dynamic_cast<Row*>(exchange->mainScrollRectUI->GetElementByRealNumber(0));
    ASSERT_NE(row, nullptr);
    const std::size_t boards = server.CountOfRequestsTo("Orderdesk/list");
    Tap(*row->exchangeButton);
    Settle();
    const auto sent = server.RequestsTo(kExchange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("event_type"), "2");
    EXPECT_EQ(sent[0].Param("eid"), "se_bake_3");
    EXPECT_EQ(sent[0].Param("prize_id"), "5");
    EXPECT_TRUE(record->rewards[0].isCollected);
    EXPECT_EQ(server.CountOfRequestsTo("Orderdesk/list"), boards) << "only the type-1 list's end reloads the board";
    EXPECT_TRUE(TheRecord().rewards[0].isCollected == false) << "the type-1 event is untouched";
}

TEST_F(SeasonExchange, APriceNotHeldSendsNothingAndKeepsTheRowClosed) {
    ProfileManager::TakeItem("coins", ProfileManager::ItemCount("coins"));
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Open(0));
    TapExchange(0);
    Settle();
    EXPECT_TRUE(SentPrizes().empty());
    EXPECT_FALSE(Collected(0));
}

TEST_F(SeasonExchange, ARefusedExchangeTakesBackTheMarkAndReSynchronises) {
    server.Script(kExchange, {.refused = true});
    ProfileManager::AddItem("coins", 100);
    SeasonExchangeFixture::Open();
    ASSERT_FALSE(HasFatalFailure());
    const int syncs = WWWRequestManager::synchronizeRequests;
    TapExchange(0);
    ASSERT_TRUE(Collected(0));
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
        << "a refusal ends in the re-synchronisation that replaces the credited holdings";
    EXPECT_FALSE(Collected(0));
    EXPECT_FALSE(RowOf(0)->isOnExchange);
    EXPECT_EQ(SentPrizes(), (std::vector<std::string>{"1"}));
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
