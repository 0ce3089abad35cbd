// The order board window on the farm opened against the stand-in on
// 127.0.0.1, opened by a tap on the board as a player opens it: the row it
// selects, the cooldown's time, delivering with and without the goods,
// delivering while the truck waits with gold, the ruby speed-up and the video
// order with a scripted ad service.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
#include "src/features/orders/OrderBoardWindowLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/HudFlights.h"
#include "tests/support/BankWatch.h"
#include "tests/features/orders/OrderBoardFixture.h"

namespace {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;
using testsupport::BoardList;
using testsupport::BoardOrder;

// What the player holds when the farm opens.
struct Holdings {
    // Brace lists fill these in order, so {12, 0, 0} leaves 100 rubies and {0, 0, 0, 1} leaves a
    // single one. The default is what lets a test pay for a speed-up or missing goods without
    // saying so.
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
        // A failed ASSERT inside OpenTheFarmOnTheStandIn returns from that function alone, so the
        // failure has to be passed on by hand here, as the tests do after Open and TapTheBoard.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NE(Board(), nullptr);
        ASSERT_TRUE(OrderBoardBehaviour::dataSet());
        engine::RewardedAd::Install(ad);
    }
    void TearDown() override {
        // The ad's workers are joined while the farm still stands, so that none is left running
        // when the base fixture takes it down.
        ad->JoinWorkers();
        OrderBoardFixture::TearDown();
    }

    BaseUIBehaviour* Frame() const { return UIManager::Singleton()->orderBoardUI.Get(); }
    OrderBoardUIBehaviour* Window() const { return OrderBoardUIBehaviour::Current(); }
    // Not the opposite of Closed: while the frame is active but still in transition both are
    // false, and a missing frame is neither shown nor closed. Wait for the one that is meant
    // instead of negating the other.
    bool Shown() const { return Frame() != nullptr && Frame()->isActive() && !Frame()->isInTransition(); }
    bool Closed() const { return Frame() != nullptr && !Frame()->isActive(); }

    // The player's tap on the board, then until the window stands open.
    void TapTheBoard() {
        Tap(*Board()->baseMapObjectBehaviour);
        ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    }

    // Slots count from 0 here, while the requests' slot_id counts from 1, so Row(1) belongs to
    // slot_id "2". The window must exist before the call; a slot past the rows makes at() throw.
    OrderBoardElementUIBehaviour& Row(int slot) const {
        return *Window()->ordersUI().at(static_cast<std::size_t>(slot));
    }
    // Gives -1 when no row is selected, which no slot number can equal.
    int SelectedSlot() const {
        const OrderBoardElementUIBehaviour* selected = Window()->selectedElement();
        return selected != nullptr ? selected->orderId() : -1;
    }
    // A part that isn't set counts as off. It is the part's own flag that is read, so a row's
    // cooldown look can still be on after the window has closed, which the test of the refused
    // speed-up relies on.
    static bool On(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    template <typename T>
    static bool On(const engine::Ref<T>& part) {
        // For references to components: the flag is read from the object the component sits on.
        return part && part->gameObject().activeSelf();
    }

    // Counts from the last ClearRequests, or from the start of the test if there was none.
    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }
    // Frames for that many seconds of the test clock; the ad's answers come between them.
    void Run(double seconds) {
        // The workers are joined before each frame, so an ad's answer is in by a known frame
        // however slowly its thread ran. Run(harness->frameSeconds()) makes exactly one step: 0 is
        // below the limit, one frame's length no longer is.
        for (double run = 0; run < seconds; run += harness->frameSeconds()) {
            ad->JoinWorkers();
            harness->Step();
        }
    }

    // GoogleTest builds a new fixture for each test, so each gets its own ad, with its own queue
    // of scripts and its own counts of loads and shows.
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
};

// --- the row it selects --------------------------------------------------------------

struct SelectionCase {
    const char* name;
    Holdings held;
    int selected;
};

// GoogleTest finds this by its name and parameter types and prints the case's name in messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const SelectionCase& row, std::ostream* os) {
    *os << row.name;
}

class OrderBoardWindowSelection : public OrderBoardWindowFixture,
                                  public ::testing::WithParamInterface<SelectionCase> {};

// The world's board: slot 0 wants 5 wheat, slot 1 two corn and an egg, slot 2
// cools down for 300 s, and the video order takes slot 3.
TEST_P(OrderBoardWindowSelection, TheFirstDeliverableRowElseTheFirstAvailableOne) {
    Open(GetParam().held);
    // Without this check the test would run on after a failed Open, and the calls below would go
    // through a board or window that may not be there.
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
    // The row for slot 4 is still in the window's list, switched off, so Row(4) can be called
    // without throwing.
    EXPECT_FALSE(Row(4).gameObject().activeSelf()) << "no order, no row";
    // The deliverable rows carry the mark.
    for (int slot : {0, 1}) {
        // The mark is compared with the row's own answer, not with a fixed value. The cases vary
        // the goods, so the two have to agree both when an order can be delivered and when it
        // can't.
        EXPECT_EQ(On(Row(slot).mark), Row(slot).canBeCompleted()) << slot;
    }
}

// With 12 wheat slot 0 can be delivered, as it wants 5. With two corn and an egg slot 0 can't, so
// the selection passes on to slot 1. With nothing held neither can, and it falls back to slot 0.
// The middle case is the one that tells this rule from simply taking the first row.
INSTANTIATE_TEST_SUITE_P(Holdings, OrderBoardWindowSelection,
                         ::testing::Values(SelectionCase{"WheatHeldSelectsTheFirst", {12, 0, 0}, 0},
                                           SelectionCase{"CornAndEggHeldSelectTheSecond", {0, 2, 1}, 1},
                                           SelectionCase{
                                               "NothingHeldSelectsTheFirstAvailable", {0, 0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds nothing of its own: it gives the tests without parameters a suite name, and
// OrderBoardBuyDialog builds on it.
class OrderBoardWindow : public OrderBoardWindowFixture {};

TEST_F(OrderBoardWindow, ABoardOfCoolingOrdersAndNoVideoSelectsNothingAndSaysSo) {
    Open({12, 2, 1});
    ASSERT_FALSE(HasFatalFailure());
    // The list is replaced before the tap, so the window opens on it. The two orders cool for 600
    // and 900 seconds from the load, so neither becomes available while the test runs.
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "\"${NOW_S+600}\"", false, 40, 6)},
                                {"slot_2", BoardOrder(2, "\"${NOW_S+900}\"", false, 50, 7)}},
                               R"("video": {"active": false})")));
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Window()->selectedElement(), nullptr);
    EXPECT_FALSE(On(Window()->detailsPanel));
    // An ASSERT, since the next line reads through noteText.
    ASSERT_TRUE(On(Window()->noteText));
    EXPECT_EQ(Window()->noteText->text(), LocalizationManager::GetText("ORDER_BOARD_WINDOW_EMPTY_TEXT"));
    // Two empty strings would satisfy the comparison above, so the text must also have something
    // in it.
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
    // 3599 s is 59 minutes and 59 seconds, so no hours are shown; at exactly 3600 they already
    // are, with the minutes padded to two digits. Below an hour the minutes are not padded: 61 s
    // reads "1:01".
    for (const Case& c :
         {Case{3599, "59:59"}, Case{3600, "1:00:00"}, Case{3601, "1:00:01"}, Case{61, "1:01"}}) {
        // The end time is set and the row refreshed with no frame in between, so the clock has no
        // chance to take a second off the reading.
        OrderBoardBehaviour::orders.at(2).available_ts = TimeManager::currentTime() + c.left;
        Row(2).UpdateValues();
        EXPECT_EQ(Row(2).timeText->text(), c.shown) << c.left;
    }
    EXPECT_EQ(Row(2).costText->text(), std::to_string(OrderBoardBehaviour::speedUpRubies));
}

struct RefusalCase {
    const char* name;
    // Brings about the state in which the window must stay shut. It runs right before Show, with
    // no frame between them.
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
    // Drops what opening the farm sent, so the count at the end holds just what the case and the
    // call to Show caused.
    server.ClearRequests();
    GetParam().before();
    OrderBoardUIBehaviour::Show();
    // Until what was running is over, and a while after.
    ASSERT_TRUE(StepUntil(
        [&] { return !StoragesManager::isUpdating() && Sent("Sklad/get_sklad") >= GetParam().refreshes; }));
    // In the level-up case no refresh is expected, so the wait above may end at once; these frames
    // are what gives a window that opens late the time to appear.
    harness->Step(120);
    EXPECT_FALSE(Frame()->isActive());
    EXPECT_EQ(Sent("Sklad/get_sklad"), GetParam().refreshes);
}

// The one refresh in the first case is the one the case starts itself, so a second would have come
// from Show. The level-up case starts none and expects none.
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
    // The request and the closing need not fall in the same frame, so the wait is for both.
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
    // Whether either press is accepted is left open; what counts is that the wheat goes down from
    // 12 to 7 and not to 2.
    Window()->startButton->Press();
    Window()->startButton->Press();
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 7) << "five wheat leave, once";
    // The wait takes one request or more and the exact count comes after 30 further frames, so a
    // second delivery sent a little later would still be caught.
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
    // With neither order's goods complete the window starts on slot 0, so the order for corn and
    // egg has to be picked by hand.
    Row(1).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 1);
    ASSERT_TRUE(Window()->startButton->Press());
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    // A copy, because the dialog is closed and opened again before the price is worked out from
    // it. It holds one corn, one egg and two empty entries, since its length follows the window's
    // lines and not the number of missing goods.
    const std::vector<MainManager::Item> entries = buy->items();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(OrderBoardWindowLook::kItemLines)) << "one entry per line";
    EXPECT_TRUE(buy->isMerged()) << "the delivery's request buys them";
    ASSERT_TRUE(buy->headerText);
    EXPECT_EQ(buy->headerText->text(),
              LocalizationManager::GetText("ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_TITLE"));
    EXPECT_EQ(buy->descriptionText->text(),
              LocalizationManager::GetText("ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC"));
    BaseUIBehaviour* dialog = buy->gameObject().GetComponent<BaseUIBehaviour>();
    // The dialog must have finished its own transition as well, so that Back acts on a dialog that
    // is fully open.
    ASSERT_TRUE(StepUntil([&] { return Closed() && dialog->isActive() && !dialog->isInTransition(); }));
    EXPECT_EQ(Sent("Orderdesk/complete"), 0u);

    // Backing out of the dialog brings the board back; asking again opens it again.
    buy->Back();
    ASSERT_TRUE(StepUntil([&] { return Shown() && !dialog->isActive(); }));
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 1) << "nothing bought, nothing taken";
    ASSERT_EQ(SelectedSlot(), 0) << "the board's best row again";
    // Reopening put the selection back on slot 0. Without this press the deliver button would act
    // on that order, whose five wheat are missing too.
    Row(1).orderButton->Press();
    ASSERT_TRUE(Window()->startButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Closed() && dialog->isActive() && !dialog->isInTransition(); }));

    const int rubies = ProfileManager::ItemCount("ruby");
    buy->Buy();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - BuyResourcesUIBehaviour::RubyPrice(entries));
    // The delivery is under way as soon as Buy returns; the request is waited for only afterwards.
    EXPECT_EQ(OrderBoardBehaviour::progressId, 1);
    ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/buy_and_complete") == 1; }));
    EXPECT_EQ(server.RequestsTo("Orderdesk/buy_and_complete").front().Param("slot_id"), "2");
    // One request stands for both the purchase and the delivery. If either of the separate routes
    // were used as well, the player would be charged or the order delivered a second time.
    EXPECT_EQ(Sent("Orderdesk/complete"), 0u);
    EXPECT_EQ(Sent("Buy/buy"), 0u) << "the dialog sends no purchase of its own";
}

struct BuyCase {
    const char* name;
    // Wheat, corn, egg held; slot 1's order asks for two corn and one egg.
    std::array<int, 3> held;
    // Per requirement line: name id and count, "" where nothing is missing.
    std::vector<std::pair<std::string, int>> entries;
    // The localization key of the description, looked up when the texts are compared.
    const char* description;
};

class OrderBoardBuyDialog : public OrderBoardWindow, public ::testing::WithParamInterface<BuyCase> {};

// The dialog gets one entry per requirement line of the window, empty where
// nothing is missing; the description goes by the number of entries, so the
// window's four lines always give the plural text.
TEST_P(OrderBoardBuyDialog, ListsEveryRequirementLine) {
    const BuyCase& c = GetParam();
    Open({c.held[0], c.held[1], c.held[2], 100});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    Row(1).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 1);
    ASSERT_TRUE(Window()->startButton->Press());
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    const std::vector<MainManager::Item>& entries = buy->items();
    // An ASSERT, because the loop below uses one index for both lists.
    ASSERT_EQ(entries.size(), c.entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name_id, c.entries[i].first) << "line " << i;
        EXPECT_EQ(entries[i].amount(), c.entries[i].second) << "line " << i;
    }
    EXPECT_EQ(buy->descriptionText->text(), LocalizationManager::GetText(c.description));
    // Only what is missing is shown and priced.
    int shown = 0;
    // Cells without an item count as nothing, so four entries with two missing goods must give two
    // filled cells. A cell filled from an empty entry would raise the number.
    for (auto* cell : buy->gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        shown += cell->item() ? 1 : 0;
    }
    int missing = 0;
    for (const auto& [name, count] : c.entries) {
        missing += name.empty() ? 0 : 1;
    }
    EXPECT_EQ(shown, missing);
    const int rubies = ProfileManager::ItemCount("ruby");
    // Read for the failure message alone. In both cases one corn is held and one is bought, which
    // makes the two the order takes, so none is left.
    const int corn = ProfileManager::ItemCount("material_corn");
    buy->Buy();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - BuyResourcesUIBehaviour::RubyPrice(entries));
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 0) << "bought up to the order, then delivered: " << corn;
    EXPECT_EQ(ProfileManager::ItemCount(""), 0) << "an empty entry adds nothing";
}

// Slot 1 wants two corn and one egg. Holding one corn and one egg leaves a single corn missing;
// holding one corn and no egg leaves one of each. The missing goods fill the entries from the
// front, and both cases use the same text key.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderBoardBuyDialog,
    ::testing::Values(BuyCase{"OneMissing", {0, 1, 1}, {{"material_corn", 1}, {"", 0}, {"", 0}, {"", 0}},
                              "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC"},
                      BuyCase{"TwoMissing", {0, 1, 0}, {{"material_corn", 1}, {"material_egg", 1}, {"", 0}, {"", 0}},
                              "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderBoardWindow, DeliveringWhileTheTruckWaitsWithGoldCollectsItFirst) {
    // Enough for both orders: 5 wheat for slot 0, two corn and an egg for slot 1. So neither
    // delivery goes through the buy dialog.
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
    // Slot 0 is on its way, so the selection moves to the next order that can be delivered.
    EXPECT_EQ(SelectedSlot(), 1);
    EXPECT_FALSE(Window()->startButtonInteractable());
    // Press returns whether the button took the tap, so false here means nothing was started.
    EXPECT_FALSE(Window()->startButton->Press());

    // The window stays open while the truck comes back, so the button has to be enabled in place
    // and not just on the next opening.
    ASSERT_TRUE(StepUntil([&] { return TruckBehaviour::canComplete(); }));
    EXPECT_TRUE(Window()->startButtonInteractable()) << "back with gold, the button takes taps again";
    // The first delivery already sent an Orderdesk/complete for slot_id "1". Left in the record,
    // it would be the one the search below finds, in place of the second delivery.
    server.ClearRequests();
    ASSERT_TRUE(Window()->startButton->Press());
    // The first request to the route, alone or in a batch: a slow one is
    // sent again in a batch.
    const auto first = [&](const std::string& route) -> std::optional<testserver::RecordedRequest> {
        for (const auto& request : server.Requests()) {
            if (request.command == route) {
                return request;
            }
            for (const auto& member : request.batchMembers) {
                if (member.command == route) {
                    return member;
                }
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(StepUntil([&] { return first("Orderdesk/get_bonus") && first("Orderdesk/complete"); }));
    // Lets requests still in flight finish, so that any resend is recorded before the collections
    // are counted.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    // The wait above found both requests, so both can be dereferenced. A request without a stamp
    // reads as 0, and if neither had one, 0 < 0 would fail the comparison.
    const testserver::RecordedRequest collected = *first("Orderdesk/get_bonus");
    const testserver::RecordedRequest delivered = *first("Orderdesk/complete");
    // In the order the client sends them, by the stamp it gives each as the
    // player acts: sent in one frame, they may reach the stand-in either way round.
    EXPECT_LT(std::stod(collected.Param("request_id").value_or("0")),
              std::stod(delivered.Param("request_id").value_or("0")))
        << "the waiting reward first";
    EXPECT_EQ(collected.Param("slot_id"), "1");
    EXPECT_EQ(delivered.Param("slot_id"), "2");
    EXPECT_EQ(OrderBoardBehaviour::progressId, 1);
    // Collected once: a resend carries the same stamp.
    std::set<std::string> collections;
    for (const auto& request : server.Requests()) {
        // A single request is wrapped in a list of one, so that it and the members of a batch go
        // through the same check; for a batch the members are looked at and not the batch itself.
        for (const auto& one : request.batchMembers.empty() ? std::vector{request} : request.batchMembers) {
            if (one.command == "Orderdesk/get_bonus") {
                collections.insert(one.Param("request_id").value_or(""));
            }
        }
    }
    EXPECT_EQ(collections.size(), 1u);
}

// --- the speed-up -----------------------------------------------------------------------

TEST_F(OrderBoardWindow, TheSecondTapOfTheSpeedUpPaysAndMakesTheOrderAvailable) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    const int rubies = ProfileManager::ItemCount("ruby");
    const int price = OrderBoardBehaviour::speedUpRubies;
    // At a price of 0 the ruby counts before and after paying would be equal, and the checks below
    // would tell nothing.
    ASSERT_GT(price, 0);
    engine::Button* speedUp = Row(2).rubyApproveBehaviour->button.Get();
    ASSERT_TRUE(speedUp->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies) << "the first tap only asks";
    EXPECT_TRUE(On(Row(2).cooldownLook));
    ASSERT_TRUE(speedUp->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - price);
    // Checked right after the press, with no frame in between: the client ends the cooldown itself
    // and doesn't wait for the answer to its request.
    EXPECT_FALSE(On(Row(2).cooldownLook));
    EXPECT_TRUE(Row(2).clickable());
    // The selection was on slot 0, as nothing is held, and moves to the order that was sped up.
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
    // The player holds one ruby, so the price must be above 1 for the payment to be refused.
    ASSERT_GT(OrderBoardBehaviour::speedUpRubies, 1);
    engine::Button* speedUp = Row(2).rubyApproveBehaviour->button.Get();
    speedUp->Press();
    speedUp->Press();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 1);
    EXPECT_TRUE(testsupport::WaitForBankWindow(*harness)) << "the bank, for rubies";
    EXPECT_TRUE(MainManager::block_curtain_hide);
    ASSERT_TRUE(StepUntil([&] { return Closed(); }));
    EXPECT_TRUE(On(Row(2).cooldownLook));
    // Time for a late request to go out; a count of zero taken at once would prove little.
    harness->Step(30);
    EXPECT_EQ(Sent("Orderdesk/speedup"), 0u);
}

// --- the video order ------------------------------------------------------------------------

struct VideoCase {
    const char* name;
    Script::LoadOutcome load;
    Script::ShowOutcome show;
    // Goes into the settings as "reward_for_failed_active": whether the bonus is paid when no
    // video came.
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
    AdManager::SetInfo(engine::JSONNode::Parse(std::string(R"({"ad_params":{"admob_id":"test-unit","reward_for_failed_active": )") +
                                               (c.rewardForFailed ? "true" : "false") + "}}"));
    // Queued before the button is pressed, since that press is what starts the load.
    ad->Push(Script{c.load, c.show, 0, "USD"});
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Row(3).isVideo());
    Row(3).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 3);
    // The video order has a button of its own, which takes the place of the deliver button.
    EXPECT_TRUE(On(Window()->showVideoButton));
    EXPECT_FALSE(On(Window()->startButton));
    ASSERT_TRUE(OrderBoardBehaviour::info && OrderBoardBehaviour::info->bonusItem);
    const MainManager::Item bonus = *OrderBoardBehaviour::info->bonusItem;
    const int before = ProfileManager::ItemCount(bonus.name_id);

    ASSERT_TRUE(Window()->showVideoButton->Press());
    EXPECT_TRUE(On(Window()->videoLoadingPanelGO));
    // A second tap within the second starts nothing more.
    Run(0.5);
    // Half a second after the first tap the flow is still within its one-second minimum, so this
    // press finds it running. A second load would show in the count below.
    Window()->showVideoButton->Press();
    EXPECT_EQ(ad->loads(), 1u);
    // Together with the half second above, 3 s takes a loaded ad past its one-second minimum, and
    // 15 s makes 15.5, just past the whole wait for an ad that gives no answer.
    Run(c.seconds);

    EXPECT_FALSE(On(Window()->videoLoadingPanelGO));
    EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before + (c.paid ? bonus.amount() : 0));
    // A flow that ends unpaid leaves the video order on the board, so it can be tried again.
    EXPECT_EQ(OrderBoardBehaviour::staticData->adOrderActive, !c.paid);
    if (c.paid) {
        ASSERT_TRUE(StepUntil([&] { return Sent("Orderdesk/complete_by_video") >= 1; }));
    }
    // These frames serve both outcomes: a second request after a paid flow, or one sent for an
    // unpaid flow, would turn up here.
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

// ClosedEarly has payment for failures switched on and still pays nothing, so the setting covers a
// video that never came and not one the player left. In the two cases without an answer the show
// outcome is not reached, and the setting alone decides.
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
    // The whole wait is 15 s: at 14.5 nothing may be paid yet, and the further second brings it to
    // 15.5. No ad settings are given here, so the payment rests on those the farm opened with.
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
    // A cancelled video order goes out on the same route as a watched one, with bonus "0" in place
    // of "1", and not through Orderdesk/cancel.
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

namespace {

// --- what the window's own frames and events do ----------------------------------------

TEST_F(OrderBoardWindow, TheSelectedOrderNamesItsHero) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    for (int slot : {0, 1}) {
        Row(slot).orderButton->Press();
        ASSERT_EQ(SelectedSlot(), slot);
        const std::string hero = OrderBoardBehaviour::orders.at(slot).character;
        // With no name the lookups below would be made for the bare "visitor_" and say nothing
        // about the order.
        ASSERT_FALSE(hero.empty());
        EXPECT_EQ(Window()->charcaterText->text(), LocalizationManager::GetText("visitor_" + hero)) << slot;
        EXPECT_NE(Window()->charcaterText->text(), "visitor_" + hero) << "the world names its heroes";
    }
    // The video order has no hero.
    Row(3).orderButton->Press();
    EXPECT_EQ(Window()->charcaterText->text(), "");
}

TEST_F(OrderBoardWindow, TheCooldownTextFollowsTheClockFrameByFrame) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    // The text shows the seconds left rounded up; half a frame short of
    // 3,601 s keeps each reading clear of a whole second.
    OrderBoardBehaviour::orders.at(2).available_ts = TimeManager::currentTime() + 3601.0 - harness->frameSeconds() / 2;
    // From here on nothing but frames refreshes the row; UpdateValues is not called by hand.
    harness->Step();
    EXPECT_EQ(Row(2).timeText->text(), "1:00:01");
    // One frame has passed, so a frame and a half less than 3601 s was left, which rounds up to
    // 3601. Two seconds on it rounds up to 3599, or "59:59", and after 60 more to 3539, or
    // "58:59".
    PassSeconds(2);
    EXPECT_EQ(Row(2).timeText->text(), "59:59") << "the window's own frame crossed the hour";
    PassSeconds(60);
    EXPECT_EQ(Row(2).timeText->text(), "58:59");
}

TEST_F(OrderBoardWindow, HidingTurnsAHalfConfirmedSpeedUpBackToItsFirstTap) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    const int rubies = ProfileManager::ItemCount("ruby");
    engine::Button* speedUp = Row(2).rubyApproveBehaviour->button.Get();
    ASSERT_TRUE(speedUp->Press());
    EXPECT_TRUE(Row(2).rubyApproveBehaviour->isSecondClick());
    // If the half-given confirmation outlived the closing, the first tap after reopening would pay
    // at once. The same button is pressed again below, which shows that it asks afresh.
    Window()->Hide();
    ASSERT_TRUE(StepUntil([&] { return Closed(); }));
    EXPECT_FALSE(Row(2).rubyApproveBehaviour->isSecondClick());
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(speedUp->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies) << "a tap after reopening only asks again";
    EXPECT_TRUE(On(Row(2).cooldownLook));
}

struct AdTimingCase {
    const char* name;
    // A JSON object, placed whole as the value of "ad_params".
    const char* settings;
    Script::LoadOutcome load;
    // Seconds after the tap by which the flow must have ended, and before
    // which it must not have.
    double notBefore;
    // Where this equals notBefore the end is expected at that moment; a loaded ad is given a
    // second more.
    double by;
    bool showsTheAd;
};

void PrintTo(const AdTimingCase& row, std::ostream* os) {
    *os << row.name;
}

class OrderBoardAdTiming : public OrderBoardWindowFixture, public ::testing::WithParamInterface<AdTimingCase> {};

// A loaded ad is shown no sooner than a second after the tap; a failed load
// ends the flow at that second when "ad_wait_on_fail_force" is off, and at
// the whole wait when it is on. The paid bonus flies from the video row's
// icon to the HUD.
TEST_P(OrderBoardAdTiming, TheFlowWaitsItsMinimumAndPaysWithAFlight) {
    const AdTimingCase& c = GetParam();
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    AdManager::SetInfo(engine::JSONNode::Parse(std::string(R"({"ad_params":)") + c.settings + "}"));
    // Set after SetInfo, because the case's settings name no ad unit.
    AdManager::info.admobAdUnitId = "test-unit";
    ad->Push(Script{c.load, Script::ShowOutcome::Rewarded, 0, "USD"});
    TapTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    Row(3).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 3);
    const MainManager::Item bonus = *OrderBoardBehaviour::info->bonusItem;
    const int before = ProfileManager::ItemCount(bonus.name_id);
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    // Icons already on their way are counted first, so that they can't be taken for the bonus.
    const std::size_t flying = testsupport::FlyingIcons(*hud).size();
    ASSERT_TRUE(Window()->showVideoButton->Press());
    // Stops two frames short of the earliest end, so that rounding in the frame count can't carry
    // the run over it.
    Run(c.notBefore - 2 * harness->frameSeconds());
    EXPECT_EQ(ad->shows(), 0u) << "not shown before the minimum";
    EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before);
    EXPECT_TRUE(On(Window()->videoLoadingPanelGO));
    // Paid within a few frames of its time, the bonus flying to the HUD then.
    double waited = 0;
    // Goes one frame at a time, so the icons are counted while the bonus is still flying. The
    // limit makes a bonus that is never paid fail the check below and not hang the test.
    while (ProfileManager::ItemCount(bonus.name_id) == before && waited < c.by + 1.0) {
        Run(harness->frameSeconds());
        waited += harness->frameSeconds();
    }
    EXPECT_EQ(ProfileManager::ItemCount(bonus.name_id), before + bonus.amount());
    EXPECT_GT(testsupport::FlyingIcons(*hud).size(), flying) << "the bonus flies to the HUD";
    // Two of the four frames make up for stopping short above, the other two are slack. A failed
    // load thus has four frames to be paid in, a loaded ad one second more.
    EXPECT_LE(waited, c.by - c.notBefore + 4 * harness->frameSeconds());
    // The failed loads are paid too, though no ad was shown and their settings don't mention
    // payment for failures.
    EXPECT_EQ(ad->shows(), c.showsTheAd ? 1u : 0u);
    EXPECT_FALSE(On(Window()->videoLoadingPanelGO));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderBoardAdTiming,
    ::testing::Values(AdTimingCase{"ALoadedAdWaitsTheMinimum", R"({})", Script::LoadOutcome::Loaded, 1.0, 2.0, true},
                      AdTimingCase{"AFailedLoadEndsAtTheMinimumWithoutTheForcedWait",
                                   R"({"ad_wait_on_fail_force": false})", Script::LoadOutcome::Failed, 1.0, 1.0,
                                   false},
                      AdTimingCase{"AFailedLoadWaitsTheWholeWaitWhenForced", R"({"ad_wait_on_fail_force": true})",
                                   Script::LoadOutcome::Failed, 15.0, 15.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
