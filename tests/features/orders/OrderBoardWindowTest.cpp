// The order board window on the farm opened against the stand-in on
// 127.0.0.1, opened by a tap on the board as a player opens it: the row it
// selects, the cooldown's time, delivering with and without the goods,
// delivering while the truck waits with gold, the ruby speed-up and the video
// order with a scripted ad service.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/AdManager.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/OrderBoardElementUIBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/orders/OrderBoardFixture.h"

namespace {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;
using testsupport::BoardList;
using testsupport::BoardOrder;

// What the player holds when the farm opens.
struct Holdings {
    int wheat = 0, corn = 0, egg = 0, ruby = 100;
};

class OrderBoardWindowFixture : public testsupport::OrderBoardFixture {
protected:
    OrderBoardWindowFixture() : OrderBoardFixture("order-board-window") {}

    void Open(const Holdings& held) {
        for (const auto& [name, count] :
             {std::pair{"material_wheat", held.wheat}, std::pair{"material_corn", held.corn},
              std::pair{"material_egg", held.egg}, std::pair{"ruby", held.ruby}}) {
            server.SetPlayerItem(testsupport::kBoardUid, name, count);
        }
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NE(Board(), nullptr);
        ASSERT_TRUE(OrderBoardBehaviour::dataSet());
        engine::RewardedAd::Install(ad);
    }
    void TearDown() override {
        ad->JoinWorkers();
        OrderBoardFixture::TearDown();
    }

    BaseUIBehaviour* Frame() const { return UIManager::Singleton()->orderBoardUI.Get(); }
    OrderBoardUIBehaviour* Window() const { return OrderBoardUIBehaviour::Current(); }
    bool Shown() const { return Frame() != nullptr && Frame()->isActive() && !Frame()->isInTransition(); }
    bool Closed() const { return Frame() != nullptr && !Frame()->isActive(); }

    // The player's tap on the board, then until the window stands open.
    void TapTheBoard() {
        Tap(*Board()->baseMapObjectBehaviour);
        ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    }

    OrderBoardElementUIBehaviour& Row(int slot) const {
        return *Window()->ordersUI().at(static_cast<std::size_t>(slot));
    }
    int SelectedSlot() const {
        const OrderBoardElementUIBehaviour* selected = Window()->selectedElement();
        return selected != nullptr ? selected->orderId() : -1;
    }
    static bool On(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    template <typename T>
    static bool On(const engine::Ref<T>& part) {
        return part && part->gameObject().activeSelf();
    }

    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }
    // The position of the first request to the route among everything the stand-in received.
    std::optional<std::size_t> Position(const std::string& route) const {
        const auto all = server.Requests();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].command == route) {
                return i;
            }
        }
        return std::nullopt;
    }

    // Frames for that many seconds of the test clock; the ad's answers come between them.
    void Run(double seconds) {
        for (double run = 0; run < seconds; run += harness->frameSeconds()) {
            ad->JoinWorkers();
            harness->Step();
        }
    }

    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
};

// --- the row it selects --------------------------------------------------------------

struct SelectionCase {
    const char* name;
    Holdings held;
    int selected;
};

void PrintTo(const SelectionCase& row, std::ostream* os) {
    *os << row.name;
}

class OrderBoardWindowSelection : public OrderBoardWindowFixture,
                                  public ::testing::WithParamInterface<SelectionCase> {};

// The world's board: slot 0 wants 5 wheat, slot 1 two corn and an egg, slot 2
// cools down for 300 s, and the video order takes slot 3.
TEST_P(OrderBoardWindowSelection, TheFirstDeliverableRowElseTheFirstAvailableOne) {
    Open(GetParam().held);
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SelectedSlot(), GetParam().selected);
    EXPECT_TRUE(On(Window()->detailsPanel));
    EXPECT_FALSE(On(Window()->noteText));
    // The cooling order and the video order, whatever is held.
    EXPECT_TRUE(On(Row(2).cooldownLook));
    EXPECT_FALSE(Row(2).clickable());
    EXPECT_TRUE(Row(3).isVideo());
    EXPECT_TRUE(Row(3).clickable());
    EXPECT_FALSE(Row(4).gameObject().activeSelf()) << "no order, no row";
    // The deliverable rows carry the mark.
    for (int slot : {0, 1}) {
        EXPECT_EQ(On(Row(slot).mark), Row(slot).canBeCompleted()) << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Holdings, OrderBoardWindowSelection,
                         ::testing::Values(SelectionCase{"WheatHeldSelectsTheFirst", {12, 0, 0}, 0},
                                           SelectionCase{"CornAndEggHeldSelectTheSecond", {0, 2, 1}, 1},
                                           SelectionCase{
                                               "NothingHeldSelectsTheFirstAvailable", {0, 0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class OrderBoardWindow : public OrderBoardWindowFixture {};

TEST_F(OrderBoardWindow, ABoardOfCoolingOrdersAndNoVideoSelectsNothingAndSaysSo) {
    Open({12, 2, 1});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "\"${NOW_S+600}\"", false, 40, 6)},
                                {"slot_2", BoardOrder(2, "\"${NOW_S+900}\"", false, 50, 7)}},
                               R"("video": {"active": false})")));
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Window()->selectedElement(), nullptr);
    EXPECT_FALSE(On(Window()->detailsPanel));
    ASSERT_TRUE(On(Window()->noteText));
    EXPECT_EQ(Window()->noteText->text(), LocalizationManager::GetText("ORDER_BOARD_WINDOW_EMPTY_TEXT"));
    EXPECT_FALSE(Window()->noteText->text().empty());
    for (int slot : {0, 1}) {
        EXPECT_TRUE(On(Row(slot).cooldownLook)) << slot;
        EXPECT_FALSE(Row(slot).clickable()) << slot;
    }
    EXPECT_FALSE(Row(2).gameObject().activeSelf()) << "no video row without the video order";
}

TEST_F(OrderBoardWindow, TheCooldownShowsHoursOnlyAboveAnHourAndTheSpeedUpPrice) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        double left;
        const char* shown;
    };
    for (const Case& c :
         {Case{3599, "59:59"}, Case{3600, "1:00:00"}, Case{3601, "1:00:01"}, Case{61, "1:01"}}) {
        OrderBoardBehaviour::orders.at(2).available_ts = TimeManager::currentTime() + c.left;
        Row(2).UpdateValues();
        EXPECT_EQ(Row(2).timeText->text(), c.shown) << c.left;
    }
    EXPECT_EQ(Row(2).costText->text(), std::to_string(OrderBoardBehaviour::speedUpRubies));
}

struct RefusalCase {
    const char* name;
    std::function<void()> before;
    std::size_t refreshes;  // the storage refreshes the stand-in sees: none of the tap's own
};

void PrintTo(const RefusalCase& row, std::ostream* os) {
    *os << row.name;
}

class OrderBoardWindowRefusal : public OrderBoardWindowFixture,
                                public ::testing::WithParamInterface<RefusalCase> {};

// What the board's tap and the tutorials call: it opens nothing, now or later.
TEST_P(OrderBoardWindowRefusal, OpeningTheWindowDoesNothing) {
    Open({12, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    server.ClearRequests();
    GetParam().before();
    OrderBoardUIBehaviour::Show();
    // Until what was running is over, and a while after.
    ASSERT_TRUE(StepUntil(
        [&] { return !StoragesManager::isUpdating() && Sent("Sklad/get_sklad") >= GetParam().refreshes; }));
    harness->Step(120);
    EXPECT_FALSE(Frame()->isActive());
    EXPECT_EQ(Sent("Sklad/get_sklad"), GetParam().refreshes);
}

INSTANTIATE_TEST_SUITE_P(While, OrderBoardWindowRefusal,
                         ::testing::Values(RefusalCase{"TheStoragesAreRefreshed",
                                                       [] { StoragesManager::UpdateData({}, false); }, 1},
                                           RefusalCase{"TheLevelUpWindowIsUp",
                                                       [] {
                                                           UIManager* ui = UIManager::Singleton();
                                                           ui->levelUpUI->lvl(4);
                                                           ui->Show(ui->levelUpUI->gameObject().name());
                                                       },
                                                       0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- delivering ---------------------------------------------------------------------------

TEST_F(OrderBoardWindow, AnOrderWhoseGoodsAreHeldGoesWithoutTheBuyDialog) {
    Open({12, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(SelectedSlot(), 0);
    ASSERT_TRUE(Window()->startButton->Press());
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 7) << "the goods leave at once";
    EXPECT_EQ(OrderBoardBehaviour::progressId, 0);
    ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/complete") == 1 && Closed(); }));
    EXPECT_EQ(server.RequestsTo("Orderdesk/complete").front().Param("slot_id"), "1");
    EXPECT_EQ(Sent("Orderdesk/buy_and_complete"), 0u);
    EXPECT_FALSE(
        UIManager::Singleton()->buyResourcesUI->gameObject().GetComponent<BaseUIBehaviour>()->isActive());
}

TEST_F(OrderBoardWindow, ASecondTapOnDeliverDeliversNothingMore) {
    Open({12, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    Window()->startButton->Press();
    Window()->startButton->Press();
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 7) << "five wheat leave, once";
    ASSERT_TRUE(StepUntil([&] { return Closed() && Sent("Orderdesk/complete") >= 1; }));
    harness->Step(30);
    EXPECT_EQ(Sent("Orderdesk/complete"), 1u);
}

TEST_F(OrderBoardWindow, MissingGoodsAreBoughtThroughTheDialogWithTheDelivery) {
    // One corn of two, no egg.
    Open({0, 1, 0});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    Row(1).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 1);
    ASSERT_TRUE(Window()->startButton->Press());
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    const std::vector<MainManager::Item> entries = buy->items();
    ASSERT_EQ(entries.size(), 2u) << "one entry per line with something missing";
    EXPECT_EQ(entries[0].name_id, "material_corn");
    EXPECT_EQ(entries[0].amount(), 1);
    EXPECT_EQ(entries[1].name_id, "material_egg");
    EXPECT_EQ(entries[1].amount(), 1);
    EXPECT_TRUE(buy->isMerged()) << "the delivery's request buys them";
    ASSERT_TRUE(buy->headerText);
    EXPECT_EQ(buy->headerText->text(),
              LocalizationManager::GetText("ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_TITLE"));
    EXPECT_EQ(buy->descriptionText->text(),
              LocalizationManager::GetText("ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC"));
    BaseUIBehaviour* dialog = buy->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_TRUE(StepUntil([&] { return Closed() && dialog->isActive() && !dialog->isInTransition(); }));
    EXPECT_EQ(Sent("Orderdesk/complete"), 0u);

    // Backing out of the dialog brings the board back; asking again opens it again.
    buy->Back();
    ASSERT_TRUE(StepUntil([&] { return Shown() && !dialog->isActive(); }));
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 1) << "nothing bought, nothing taken";
    ASSERT_EQ(SelectedSlot(), 0) << "the board's best row again";
    Row(1).orderButton->Press();
    ASSERT_TRUE(Window()->startButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Closed() && dialog->isActive() && !dialog->isInTransition(); }));

    const int rubies = ProfileManager::ItemCount("ruby");
    buy->Buy();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - BuyResourcesUIBehaviour::RubyPrice(entries));
    EXPECT_EQ(OrderBoardBehaviour::progressId, 1);
    ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/buy_and_complete") == 1; }));
    EXPECT_EQ(server.RequestsTo("Orderdesk/buy_and_complete").front().Param("slot_id"), "2");
    EXPECT_EQ(Sent("Orderdesk/complete"), 0u);
    EXPECT_EQ(Sent("Buy/buy"), 0u) << "the dialog sends no purchase of its own";
}

TEST_F(OrderBoardWindow, DeliveringWhileTheTruckWaitsWithGoldCollectsItFirst) {
    Open({12, 2, 1});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Window()->startButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Closed(); }));
    // The player opens the board again while the truck is away: the
    // delivered row cannot be chosen and the deliver button takes no taps.
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(On(Row(0).inDeliveryLook));
    EXPECT_FALSE(Row(0).clickable());
    EXPECT_EQ(SelectedSlot(), 1);
    EXPECT_FALSE(Window()->startButtonInteractable());
    EXPECT_FALSE(Window()->startButton->Press());

    ASSERT_TRUE(StepUntil([&] { return TruckBehaviour::canComplete(); }));
    EXPECT_TRUE(Window()->startButtonInteractable()) << "back with gold, the button takes taps again";
    server.ClearRequests();
    ASSERT_TRUE(Window()->startButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/complete") == 1; }));
    const auto collected = Position("Orderdesk/get_bonus");
    const auto delivered = Position("Orderdesk/complete");
    ASSERT_TRUE(collected && delivered);
    EXPECT_LT(*collected, *delivered) << "the waiting reward first";
    EXPECT_EQ(server.RequestsTo("Orderdesk/get_bonus").front().Param("slot_id"), "1");
    EXPECT_EQ(server.RequestsTo("Orderdesk/complete").front().Param("slot_id"), "2");
    EXPECT_EQ(OrderBoardBehaviour::progressId, 1);
    EXPECT_EQ(Sent("Orderdesk/get_bonus"), 1u);
}

// --- the speed-up -----------------------------------------------------------------------

TEST_F(OrderBoardWindow, TheSecondTapOfTheSpeedUpPaysAndMakesTheOrderAvailable) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    const int rubies = ProfileManager::ItemCount("ruby");
    const int price = OrderBoardBehaviour::speedUpRubies;
    ASSERT_GT(price, 0);
    engine::Button* speedUp = Row(2).rubyApproveBehaviour->button.Get();
    ASSERT_TRUE(speedUp->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies) << "the first tap only asks";
    EXPECT_TRUE(On(Row(2).cooldownLook));
    ASSERT_TRUE(speedUp->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - price);
    EXPECT_FALSE(On(Row(2).cooldownLook));
    EXPECT_TRUE(Row(2).clickable());
    EXPECT_EQ(SelectedSlot(), 2);
    EXPECT_EQ(OrderBoardBehaviour::orders.at(2).leftTime(), 0);
    ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/speedup") == 1; }));
    EXPECT_EQ(server.RequestsTo("Orderdesk/speedup").front().Param("slot_id"), "3");
    EXPECT_TRUE(Shown());
}

TEST_F(OrderBoardWindow, ASpeedUpWithoutTheRubiesTakesNothingAndOpensTheBank) {
    Open({0, 0, 0, 1});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(OrderBoardBehaviour::speedUpRubies, 1);
    engine::Button* speedUp = Row(2).rubyApproveBehaviour->button.Get();
    speedUp->Press();
    speedUp->Press();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 1);
    EXPECT_TRUE(NotInClient::WasReached("BankUIBehaviour::Show")) << "the bank, for rubies";
    EXPECT_TRUE(MainManager::block_curtain_hide);
    ASSERT_TRUE(StepUntil([&] { return Closed(); }));
    EXPECT_TRUE(On(Row(2).cooldownLook));
    harness->Step(30);
    EXPECT_EQ(Sent("Orderdesk/speedup"), 0u);
}

// --- the video order ------------------------------------------------------------------------

struct VideoCase {
    const char* name;
    Script::LoadOutcome load;
    Script::ShowOutcome show;
    bool rewardForFailed;
    double seconds;  // how long the flow is given
    bool paid;
};

void PrintTo(const VideoCase& row, std::ostream* os) {
    *os << row.name;
}

class OrderBoardVideo : public OrderBoardWindowFixture, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(OrderBoardVideo, TheBonusIsPaidOnlyForAWatchedVideoOrAsConfiguredForOneThatNeverCame) {
    const VideoCase& c = GetParam();
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    AdManager::SetInfo(engine::JSONNode::Parse(std::string(R"({"reward_for_failed_active": )") +
                                               (c.rewardForFailed ? "true" : "false") + "}"));
    ad->Push(Script{c.load, c.show, 0, "USD"});
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Row(3).isVideo());
    Row(3).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 3);
    EXPECT_TRUE(On(Window()->showVideoButton));
    EXPECT_FALSE(On(Window()->startButton));
    ASSERT_TRUE(OrderBoardBehaviour::info && OrderBoardBehaviour::info->bonusItem);
    const MainManager::Item bonus = *OrderBoardBehaviour::info->bonusItem;
    const int before = ProfileManager::ItemCount(bonus.name_id);

    ASSERT_TRUE(Window()->showVideoButton->Press());
    EXPECT_TRUE(On(Window()->videoLoadingPanelGO));
    // A second tap within the second starts nothing more.
    Run(0.5);
    Window()->showVideoButton->Press();
    EXPECT_EQ(ad->loads(), 1u);
    Run(c.seconds);

    EXPECT_FALSE(On(Window()->videoLoadingPanelGO));
    EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before + (c.paid ? bonus.amount() : 0));
    EXPECT_EQ(OrderBoardBehaviour::staticData->adOrderActive, !c.paid);
    if (c.paid) {
        ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/complete_by_video") >= 1; }));
    }
    harness->Step(30);
    const auto videos = server.RequestsTo("Orderdesk/complete_by_video");
    ASSERT_EQ(videos.size(), c.paid ? 1u : 0u);
    if (c.paid) {
        EXPECT_EQ(videos.front().Param("bonus"), "1");
        EXPECT_FALSE(Row(3).isVideo()) << "the video order is over";
        // The flow's own wait was cancelled: nothing more comes of it.
        Run(16);
        EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before + bonus.amount());
        EXPECT_EQ(server.RequestsTo("Orderdesk/complete_by_video").size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flows, OrderBoardVideo,
    ::testing::Values(VideoCase{"Rewarded", Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, true,
                                3, true},
                      VideoCase{"ClosedEarly", Script::LoadOutcome::Loaded, Script::ShowOutcome::ClosedEarly,
                                true, 3, false},
                      VideoCase{"NeverLoadsAndFailuresPay", Script::LoadOutcome::NoAnswer,
                                Script::ShowOutcome::Rewarded, true, 15, true},
                      VideoCase{"NeverLoadsAndFailuresDoNotPay", Script::LoadOutcome::NoAnswer,
                                Script::ShowOutcome::Rewarded, false, 15, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderBoardWindow, AnAdThatNeverLoadsPaysOnlyOnceTheWholeWaitIsOver) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    ad->Push(Script{Script::LoadOutcome::NoAnswer, Script::ShowOutcome::Rewarded, 0, "USD"});
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    Row(3).orderButton->Press();
    const MainManager::Item bonus = *OrderBoardBehaviour::info->bonusItem;
    const int before = ProfileManager::ItemCount(bonus.name_id);
    Window()->showVideoButton->Press();
    Run(14.5);
    EXPECT_TRUE(On(Window()->videoLoadingPanelGO));
    EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before);
    Run(1);
    EXPECT_FALSE(On(Window()->videoLoadingPanelGO));
    EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before + bonus.amount());
}

TEST_F(OrderBoardWindow, CancellingTheVideoOrderEndsItUnpaid) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    Row(3).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 3);
    const MainManager::Item bonus = *OrderBoardBehaviour::info->bonusItem;
    const int before = ProfileManager::ItemCount(bonus.name_id);
    ASSERT_TRUE(Window()->cancelButton->Press());
    EXPECT_FALSE(OrderBoardBehaviour::staticData->adOrderActive);
    EXPECT_FALSE(Row(3).gameObject().activeSelf()) << "the rows were rebuilt at once";
    EXPECT_NE(SelectedSlot(), 3);
    ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/complete_by_video") == 1; }));
    EXPECT_EQ(server.RequestsTo("Orderdesk/complete_by_video").front().Param("bonus"), "0");
    EXPECT_EQ(Sent("Orderdesk/cancel"), 0u);
    EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before);
}

}  // namespace
