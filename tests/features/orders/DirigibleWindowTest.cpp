// The airship window and the star stand's window on the farm opened against
// the stand-in on 127.0.0.1, opened by taps as a player opens them: the row
// selected, a cooling row's time and price, delivering with the goods held
// and by buying what is short, a waiting bonus collected before the next
// delivery, the ruby speed-up with and without the rubies, and the flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/features/orders/DirigibleStarCountUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/support/BankWatch.h"
#include "tests/features/orders/DirigibleFixture.h"

namespace {

using testsupport::AirshipHoldings;

class DirigibleWindow : public testsupport::DirigibleFixture {
protected:
    DirigibleWindow() : DirigibleFixture("dirigible-window") {}

    // A null reference reads as off, so EXPECT_FALSE(On(x)) holds both for a hidden part and for
    // one that is not there.
    static bool On(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    template <typename T>
    static bool On(const engine::Ref<T>& part) {
        // Components are judged by the object they sit on, so a text or a panel can be passed as
        // it is.
        return part && part->gameObject().activeSelf();
    }
    // The start button's look tells whether the selected order can leave at once: Selected when
    // its goods are held, Normal when something is short or no row is selected.
    TargetUIBehaviour::State StartLook() const { return Window()->startButtonTarget->state(); }
};

TEST_F(DirigibleWindow, OpensOnTheHeldOrderWithItsGoodsAndTheCoolingRowsPrice) {
    Open({.wheat = 4});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    // The window has six rows however many orders there are; those without an order are switched
    // off, as row 3 is below.
    ASSERT_EQ(Window()->ordersUI().size(), 6u);
    EXPECT_EQ(SelectedSlot(), 0);
    EXPECT_TRUE(Row(0).canBeCompleted());
    EXPECT_TRUE(On(Row(0).mark));
    EXPECT_EQ(StartLook(), TargetUIBehaviour::State::Selected);
    EXPECT_EQ(Window()->titleText->text(), LocalizationManager::GetText("DIRIGIBLE_ORDERS_WINDOW_TITLE"));
    // The rewards: experience, coins, the flag.
    const auto& cells = Row(0).elements();
    // Fatal, because the next lines index the first three cells.
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells[0]->item()->name_id, "xp");
    EXPECT_EQ(cells[0]->item()->amount(), 10);
    EXPECT_EQ(cells[1]->item()->name_id, "coins");
    EXPECT_EQ(cells[2]->item()->name_id, "flag_violet");
    // The goods of the selected order.
    EXPECT_TRUE(On(Window()->goodsPanel));
    EXPECT_FALSE(On(Window()->noteText));
    ASSERT_TRUE(Window()->itemsUI()[0]->item());
    EXPECT_EQ(Window()->itemsUI()[0]->item()->name_id, "material_wheat");
    // The first order asks for one kind of good, so the second goods cell must be switched off and
    // not left empty on screen.
    EXPECT_FALSE(Window()->itemsUI()[1]->gameObject().activeSelf());
    // The cooling slot: its time, its price, no selection by a tap.
    EXPECT_TRUE(On(Row(2).cooldownPart));
    EXPECT_FALSE(Row(2).clickable());
    EXPECT_EQ(Row(2).costText->text(), "5");
    // A lower bound instead of 600, since some of the ten minutes has already run while the farm
    // and the window opened.
    EXPECT_GT(OrderAt(2).leftTime(), 500) << "the world's ten minutes";
    // A part second counts as a whole one: 599.5 seconds left must read "10:00", where cutting the
    // fraction would give "9:59". The half second also leaves the step room to take time without
    // changing the text.
    DirigibleBehaviour::orders.at(2)->available_ts = TimeManager::currentTime() + 599.5;
    harness->Step();
    EXPECT_EQ(Row(2).timeText->text(), "10:00");
    // The result of the press is left unchecked; what matters is that the selection stays on slot
    // 0.
    Row(2).orderButton->Press();
    EXPECT_EQ(SelectedSlot(), 0);
    // Slots the airship does not have show no row.
    EXPECT_FALSE(Row(3).gameObject().activeSelf());
}

TEST_F(DirigibleWindow, TheCooldownShowsHoursOnlyFromAnHour) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    const double now = TimeManager::currentTime();
    // Both sides of the hour: 3600 seconds gain an hours field without a leading zero, while 3599
    // stay in minutes and seconds.
    for (const auto& [left, shown] : {std::pair{3600.0, "1:00:00"}, std::pair{3599.0, "59:59"}}) {
        // The order's timestamp is changed directly and the row picks it up on the next step, so
        // the window need not be opened again for each value.
        DirigibleBehaviour::orders.at(2)->available_ts = now + left;
        harness->Step();
        EXPECT_EQ(Row(2).timeText->text(), shown) << left;
    }
}

TEST_F(DirigibleWindow, WithNoAvailableSlotTheNoteShows) {
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    const double later = TimeManager::currentTime() + 900;
    // Every order is put on cooldown before the window opens, so that its first choice of a row
    // finds none to select.
    for (auto& [slot, order] : DirigibleBehaviour::orders) {
        order->available_ts = later;
    }
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    // -1 stands for no selection.
    EXPECT_EQ(SelectedSlot(), -1);
    EXPECT_TRUE(On(Window()->noteText));
    EXPECT_FALSE(On(Window()->goodsPanel));
    EXPECT_EQ(StartLook(), TargetUIBehaviour::State::Normal);
    // With nothing selected both buttons must do nothing; a press that used the -1 as a slot would
    // show up as a request.
    Window()->startButton->Press();
    Window()->cancelButton->Press();
    // Thirty steps give a wrongly sent request time to arrive; a count taken right after the
    // presses could be zero too early.
    harness->Step(30);
    EXPECT_EQ(Sent("Dirigible/complete") + Sent("Dirigible/buy_and_complete") + Sent("Dirigible/cancel"), 0u);
}

TEST_F(DirigibleWindow, ShortGoodsAreBoughtInTheDeliveryAndBackReturnsToTheWindow) {
    Open({.corn = 1, .ruby = 100});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    // Lacking goods do not block a row, only a cooldown or a delivery does, so this order can be
    // selected although it cannot leave yet.
    ASSERT_TRUE(Row(1).clickable());
    Row(1).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 1);
    EXPECT_EQ(StartLook(), TargetUIBehaviour::State::Normal);
    // The same button that delivers a complete order opens the purchase dialog when goods are
    // short.
    ASSERT_TRUE(Window()->startButton->Press());
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    std::vector<std::pair<std::string, int>> missing;
    for (const MainManager::Item& item : buy->items()) {
        // Entries with an empty name are passed over, so only real goods are compared.
        if (!item.name_id.empty()) {
            missing.emplace_back(item.name_id, item.amount());
        }
    }
    // The order asks for two corn and two eggs. With one corn and no egg held, 2 - 1 = 1 corn and
    // 2 - 0 = 2 eggs remain to be bought.
    EXPECT_EQ(missing, (std::vector<std::pair<std::string, int>>{{"material_corn", 1}, {"material_egg", 2}}));
    EXPECT_TRUE(buy->isMerged());
    EXPECT_EQ(buy->headerText->text(), LocalizationManager::GetText("DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_TITLE"));
    EXPECT_EQ(buy->descriptionText->text(), LocalizationManager::GetText("DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC"));
    // The frame component on the dialog's object knows whether it is shown or still moving, which
    // the waits below need.
    BaseUIBehaviour* dialog = buy->gameObject().GetComponent<BaseUIBehaviour>();
    // Waits for both windows: the airship's must be gone and the dialog must have finished its
    // transition before Back() is called on it.
    ASSERT_TRUE(StepUntil([&] { return Closed() && dialog->isActive() && !dialog->isInTransition(); }));
    buy->Back();
    ASSERT_TRUE(StepUntil([&] { return Shown() && !dialog->isActive(); })) << "back to the airship";
    EXPECT_EQ(ProfileManager::ItemCount("material_corn"), 1) << "nothing bought, nothing taken";
    // The row is selected anew after the return, so the second round does not depend on which row
    // the reopened window chose.
    Row(1).orderButton->Press();
    ASSERT_TRUE(Window()->startButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Closed() && dialog->isActive() && !dialog->isInTransition(); }));
    const int rubies = ProfileManager::ItemCount("ruby");
    buy->Buy();
    // The expected cost is worked out from the dialog's own items, so the test holds no fixed
    // price.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - BuyResourcesUIBehaviour::RubyPrice(buy->items()));
    // Checked without a step in between: Buy() sets the order under way and starts the flight
    // itself, before any answer has come.
    EXPECT_EQ(DirigibleBehaviour::progressId, 1);
    EXPECT_TRUE(Airship()->isFlying());
    ASSERT_TRUE(StepUntil([&] { return Sent("Dirigible/buy_and_complete") == 1; }));
    EXPECT_EQ(server.RequestsTo("Dirigible/buy_and_complete").front().Param("slot_id"), "2");
    // Buying and delivering travel as one request; a separate complete would deliver the order
    // twice.
    EXPECT_EQ(Sent("Dirigible/complete"), 0u);
    ASSERT_TRUE(StepUntil([&] { return StandInCount("material_corn") == 0; })) << "the stand-in took the held corn";
}

TEST_F(DirigibleWindow, AWaitingBonusIsCollectedBeforeTheNextDeliveryLeaves) {
    Open({.wheat = 8, .corn = 2, .egg = 2});
    ASSERT_FALSE(HasFatalFailure());
    // The first delivery is started directly, without the window, and the wait lasts until its
    // bonus is ready to be collected.
    Airship()->StartOrder(0, false);
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::canComplete(); }));
    // Opened from elsewhere while the box waits: a tap on the airship would collect it.
    DirigibleOrdersUIBehaviour::Show();
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    EXPECT_TRUE(On(Row(0).inDeliveryPart));
    EXPECT_FALSE(Row(0).clickable());
    // Row 0 is out on delivery and takes no taps, so the choice moves to slot 1, whose two corn
    // and two eggs are held.
    EXPECT_EQ(SelectedSlot(), 1) << "the order whose goods are held";
    EXPECT_EQ(StartLook(), TargetUIBehaviour::State::Selected);
    ASSERT_TRUE(Window()->startButton->Press());
    // Two are awaited because the first complete came from StartOrder above; the second is the one
    // this press causes.
    ASSERT_TRUE(StepUntil([&] { return Sent("Dirigible/complete") == 2; }));
    std::vector<std::string> order;
    for (const auto& request : server.Requests()) {
        // Other commands are left out so that only the relative order of collecting and delivering
        // is compared.
        if (request.command == "Dirigible/get_bonus" || request.command == "Dirigible/complete") {
            // A request without a slot gives an empty text here, so it shows as a mismatch in the
            // list below instead of throwing.
            order.push_back(request.command + " " + request.Param("slot_id").value_or(""));
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Dirigible/complete 1", "Dirigible/get_bonus 1", "Dirigible/complete 2"}))
        << "the collection, then the selected order";
    EXPECT_EQ(DirigibleBehaviour::progressId, 1);
    ASSERT_TRUE(StepUntil([&] { return Closed(); }));
}

TEST_F(DirigibleWindow, TheSecondTapOfTheSpeedUpPaysAndMakesTheOrderAvailable) {
    Open({.wheat = 2, .ruby = 20});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    const int rubies = ProfileManager::ItemCount("ruby");
    engine::Button* speedUp = Row(2).rubyApproveBehaviour->button.Get();
    ASSERT_TRUE(speedUp->Press());
    // The second press is made only if the first spent nothing, so this test holds whether or not
    // the button was already armed, and never pays twice.
    if (ProfileManager::ItemCount("ruby") == rubies) {
        ASSERT_TRUE(speedUp->Press());
    }
    // Five rubies, the price the cooling row shows. The client takes them at once, without waiting
    // for the answer.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 5);
    EXPECT_EQ(OrderAt(2).leftTime(), 0);
    EXPECT_FALSE(On(Row(2).cooldownPart));
    // The slot just made available becomes the selected one, so the player can deliver it with the
    // next press.
    EXPECT_EQ(SelectedSlot(), 2);
    EXPECT_TRUE(Row(2).canBeCompleted()) << "two wheat are held";
    // A slot that is no longer cooling must also leave m_TempOrders, or it would still be kept as
    // a waiting one.
    EXPECT_EQ(DirigibleBehaviour::m_TempOrders.count(2), 0u);
    ASSERT_TRUE(StepUntil([&] { return Sent("Dirigible/speedup") == 1; }));
    EXPECT_EQ(server.RequestsTo("Dirigible/speedup").front().Param("slot_id"), "3");
    ASSERT_TRUE(StepUntil([&] { return StandInCount("ruby") == rubies - 5; }));
    EXPECT_TRUE(Shown());
}

TEST_F(DirigibleWindow, TheFirstTapOfTheSpeedUpOnlyArmsItAndClosingDisarmsIt) {
    Open({.wheat = 2, .ruby = 20});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    // Kept for the whole test: the row and its button outlive the closing of the window, so the
    // same pointer shows whether the armed state was cleared.
    RubyApproveBehaviour* approve = Row(2).rubyApproveBehaviour.Get();
    ASSERT_NE(approve, nullptr);
    ASSERT_TRUE(approve->button->Press());
    EXPECT_TRUE(approve->isSecondClick()) << "the hint to tap again";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 20);
    EXPECT_GT(OrderAt(2).leftTime(), 0);
    EXPECT_TRUE(On(Row(2).cooldownPart));
    harness->Step(30);
    EXPECT_EQ(Sent("Dirigible/speedup"), 0u);
    // Closed and opened again, one tap spends nothing either.
    ASSERT_TRUE(Frame()->PressBackButton());
    ASSERT_TRUE(StepUntil([&] { return Closed(); }));
    EXPECT_FALSE(approve->isSecondClick());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    // After the reopening this press is a first tap again: 20 rubies stay 20, and only the press
    // after it brings them to 15.
    ASSERT_TRUE(approve->button->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 20);
    ASSERT_TRUE(approve->button->Press());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 15) << "the second tap pays";
    EXPECT_EQ(OrderAt(2).leftTime(), 0);
}

TEST_F(DirigibleWindow, OneShortItemIsBoughtUnderItsOwnDescription) {
    // Two corn and two eggs asked: only the eggs are short.
    Open({.corn = 2, .egg = 0, .ruby = 100});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    Row(1).orderButton->Press();
    ASSERT_EQ(SelectedSlot(), 1);
    ASSERT_TRUE(Window()->startButton->Press());
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    std::vector<std::pair<std::string, int>> missing;
    for (const MainManager::Item& item : buy->items()) {
        if (!item.name_id.empty()) {
            missing.emplace_back(item.name_id, item.amount());
        }
    }
    // The two corn held cover the two asked, so corn drops out of the list altogether instead of
    // staying with an amount of 0.
    EXPECT_EQ(missing, (std::vector<std::pair<std::string, int>>{{"material_egg", 2}}));
    // The text is chosen by the number of kinds, not of pieces: two eggs are one kind and get the
    // singular text.
    EXPECT_EQ(buy->descriptionText->text(), LocalizationManager::GetText("DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC_1"));
    // Guards the check above: if both keys gave the same text, it would pass whichever one the
    // dialog used.
    EXPECT_NE(LocalizationManager::GetText("DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC_1"),
              LocalizationManager::GetText("DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC"));
}

TEST_F(DirigibleWindow, AListArrivingWhileTheWindowIsShownRedrawsItsRowsAndSelection) {
    Open({.wheat = 4});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(SelectedSlot(), 0);
    ASSERT_TRUE(On(Row(2).cooldownPart));
    // The server's list now: the first slot cooling, the third ready.
    server.Script("Dirigible/list",
                  {.body = std::string(R"({"status": true, "list": {)"
                                       R"("slot_1": {"bonus": {"coins": 50, "exp": 10, "flag_violet": 1}, "list": [{"sname": "material_wheat", "amount": 4}], "ts": "${NOW_S+900}"},)"
                                       R"("slot_3": {"bonus": {"coins": 20, "exp": 4, "flag_blue": 1}, "list": [{"sname": "material_wheat", "amount": 2}], "ts": 0}}})"),
                   .times = 1});
    // The list is loaded again while the window stays open. It has no slot_2, so it tests three
    // changes at once: a row that starts cooling, one that vanishes and one that becomes ready.
    DirigibleBehaviour::LoadData();
    ASSERT_TRUE(StepUntil([] { return DirigibleBehaviour::isDataInited(); }));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(On(Row(0).cooldownPart)) << "the row redrawn";
    EXPECT_FALSE(Row(0).clickable());
    EXPECT_FALSE(Row(1).gameObject().activeSelf()) << "a slot the list no longer has";
    EXPECT_FALSE(On(Row(2).cooldownPart));
    // The new order asks for two wheat and four are held.
    EXPECT_TRUE(Row(2).canBeCompleted());
    // Slot 0 is now cooling and slot 1 is gone, which leaves slot 2 as the only row that can be
    // selected.
    EXPECT_EQ(SelectedSlot(), 2) << "the selection follows";
    ASSERT_TRUE(Window()->itemsUI()[0]->item());
    // The goods panel must follow too: the new order's 2 wheat, not the 4 of the order drawn
    // before.
    EXPECT_EQ(Window()->itemsUI()[0]->item()->amount(), 2);
}

TEST_F(DirigibleWindow, ASpeedUpWithoutTheRubiesTakesNothingAndOpensTheBank) {
    Open({.ruby = 1});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    engine::Button* speedUp = Row(2).rubyApproveBehaviour->button.Get();
    // Two presses, one to arm and one to confirm. The price is 5 and one ruby is held, so the
    // confirmation leads to the bank.
    speedUp->Press();
    speedUp->Press();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 1);
    EXPECT_TRUE(testsupport::WaitForBankWindow(*harness)) << "the bank, for rubies";
    EXPECT_TRUE(MainManager::block_curtain_hide);
    // The airship window makes way for the bank instead of staying open beneath it.
    ASSERT_TRUE(StepUntil([&] { return Closed(); }));
    EXPECT_GT(OrderAt(2).leftTime(), 0);
    harness->Step(30);
    EXPECT_EQ(Sent("Dirigible/speedup"), 0u);
}

TEST_F(DirigibleWindow, TheCancelButtonCoolsTheSelectedSlotAndRedrawsTheRows) {
    Open({.wheat = 4});
    ASSERT_FALSE(HasFatalFailure());
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(SelectedSlot(), 0);
    ASSERT_TRUE(Window()->cancelButton->Press());
    // The cooldown part appearing on row 0 is the sign that the cancelled slot was redrawn in the
    // open window.
    ASSERT_TRUE(StepUntil([&] { return On(Row(0).cooldownPart); }));
    EXPECT_EQ(server.RequestsTo("Dirigible/cancel").front().Param("slot_id"), "1");
    EXPECT_EQ(SelectedSlot(), 1) << "the next row that takes taps";
}

TEST_F(DirigibleWindow, TheStarStandShowsTheThreeFlagsInTheUpgradeOrder) {
    server.SetPlayerItem(testsupport::kAirshipUid, "flag_violet", 3);
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    BaseMapObjectBehaviour* stand = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_DIRIGIBLE_STARS);
    ASSERT_NE(stand, nullptr);
    Tap(*stand);
    BaseUIBehaviour* frame = UIManager::Singleton()->dirigibleStarCountUI.Get();
    ASSERT_NE(frame, nullptr);
    // The window's texts and cells are read only once its frame is active and has finished moving.
    ASSERT_TRUE(StepUntil([&] { return frame->isActive() && !frame->isInTransition(); }));
    auto* window = frame->gameObject().GetComponent<DirigibleStarCountUIBehaviour>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->titleText->text(), LocalizationManager::GetText("DIRIGIBLE_FLAGS_COUNT_WINDOW_TITLE"));
    EXPECT_EQ(window->descText->text(), LocalizationManager::GetText("DIRIGIBLE_FLAGS_COUNT_WINDOW_DESCRIPTION"));
    ASSERT_EQ(window->elements().size(), 3u);
    // The position in this table is part of the check. Only the violet count is set in this test;
    // the other two come from the world the fixture opens, so changing that world changes these
    // numbers.
    const std::pair<const char*, int> expected[] = {{"flag_violet", 3}, {"flag_yellow", 2}, {"flag_blue", 20}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& item = window->elements()[i]->item();
        // Fatal, since the item is dereferenced next; the index tells which cell was empty.
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->name_id, expected[i].first);
        EXPECT_EQ(item->amount(), expected[i].second) << expected[i].first;
    }
}

}  // namespace
