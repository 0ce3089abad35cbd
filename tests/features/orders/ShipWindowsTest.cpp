// The ship windows on the farm opened against the stand-in on 127.0.0.1,
// opened by a tap on the pier as a player opens them: which slot each place
// shows for 7, 9 and 10 orders, the panels fitted to the screen's width, the
// popup beside the selected place and kept on the canvas, filling an order
// from it, the send button's question, the visited farm's rules and the away
// window's preview of the next trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "src/core/UserData.h"
#include "engine/ui/PointerEventData.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "tests/support/BankWatch.h"
#include "tests/features/orders/ShipWindowsFixture.h"

namespace {

using testsupport::ShipSlot;
using testsupport::ShipTrip;
using testsupport::Slots;

// --- what a place, a panel, the popup and the preview stand on ---------------------------

TEST(ShipWindowRules, PlacesTakeTheSlotsColumnByColumn) {
    // One expected slot for each of the twelve places, counted down the columns four at a time; -1
    // is a place with no slot.
    struct Row {
        int orders;
        std::array<int, 12> slots;
    };
    // The rows in use are the orders divided by 3, rounded up. With 7 orders that is 3 rows, so
    // place 5, in column 1 and row 1, shows slot 1 * 3 + 1 = 4, and place 10 shows slot 8, which
    // has no order behind it.
    const Row rows[] = {
        // Three rows per column: the fourth place of each column stays empty.
        {9, {0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1}},
        {7, {0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1}},
        // Four rows: every place has a slot, 10 and 11 without an order.
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {3, {0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1}},
        {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        for (int p = 0; p < 12; ++p) {
            EXPECT_EQ(ShipOrderElementUIBehaviour::SlotFor(p, row.orders), row.slots[static_cast<std::size_t>(p)])
                << row.orders << " orders, place " << p;
        }
    }
}

// The two panels shrink separately: the orders panel has one smaller size, the right panel two.
// The pair 1708.6 and 1708.5 pins the border between 0.9 and 0.8, and 1918 is still full size.
TEST(ShipWindowRules, PanelScalesFollowTheSafeAreaWidth) {
    struct Row {
        float width, orders, right;
    };
    for (const Row& row : {Row{1920, 1, 1}, Row{1918, 1, 1}, Row{1800, 0.85f, 0.9f}, Row{1708.6f, 0.85f, 0.9f},
                           Row{1708.5f, 0.85f, 0.8f}, Row{1700, 0.85f, 0.8f}}) {
        const auto scales = ShipOrdersArrivedUIBehaviour::ScalesFor(row.width);
        EXPECT_FLOAT_EQ(scales.orders, row.orders) << row.width;
        EXPECT_FLOAT_EQ(scales.right, row.right) << row.width;
    }
}

// Checks two pure calculations without a window: the side and x of the popup, then the vertical
// shift that keeps its box on the canvas.
TEST(ShipWindowRules, ThePopupOpensBesideThePlaceAndStaysOnTheCanvas) {
    // The distance is 430 times the scale: 400 gives 830 at scale 1, and 590 gives 805 at scale
    // 0.5. `onLeft` says that the popup stands to the left of its place.
    struct Side {
        float placeX, scale, screen;
        bool visiting;
        float x;
        bool onLeft;
    };
    // The flip to the left is for visits: 1700 goes to 2130 on the own farm, even past a 1920
    // screen, but to 1270 on a visit. At scale 0.5 on a 960 screen the change lies between 590 and
    // 600, where the right side would give 805 and 815.
    for (const Side& row : {Side{400, 1, 1920, false, 830, false}, Side{1700, 1, 1920, false, 2130, false},
                            Side{1700, 1, 1920, true, 1270, true}, Side{1100, 1, 1920, true, 1530, false},
                            Side{590, 0.5f, 960, true, 805, false}, Side{600, 0.5f, 960, true, 385, true}, Side{700, 0.5f, 960, true, 485, true}}) {
        const auto placement = ShipOrderPopupUIBehaviour::Place(row.placeX, row.scale, row.screen, row.visiting);
        EXPECT_FLOAT_EQ(placement.x, row.x) << row.placeX << " visiting " << row.visiting;
        EXPECT_EQ(placement.onLeft, row.onLeft) << row.placeX << " visiting " << row.visiting;
    }
    // A box taller than the canvas keeps its top edge on the canvas's top.
    struct Clamp {
        // The canvas runs from -H/2 to H/2, the box reaches h above and below y0, and d is the
        // shift that brings it back in.
        float y0, h, H, d;
    };
    // At -400 the lower edge is -650, so 110 lifts it to -540; at -290 it just touches and stays.
    // With h = 600 the box cannot fit, and 240 puts its top, -300 + 600 = 300, at 540.
    for (const Clamp& row : {Clamp{0, 250, 1080, 0}, Clamp{-400, 250, 1080, 110}, Clamp{400, 250, 1080, -110},
                             Clamp{-290, 250, 1080, 0}, Clamp{-300, 600, 1080, 240}}) {
        EXPECT_FLOAT_EQ(ShipOrderPopupUIBehaviour::ContentOffset(row.y0, row.h, row.H), row.d) << row.y0 << " " << row.h;
    }
}

// The step is orders divided by cells in whole numbers: 9 / 3 = 3 gives slots 0, 3 and 6. With 2
// orders the step is 0, so the last cell repeats slot 0. No orders or no cells gives -1, which
// also avoids a division by zero.
TEST(ShipWindowRules, ThePreviewSpreadsOverTheTrip) {
    EXPECT_EQ(ShipOrdersAwayUIBehaviour::PreviewSlot(0, 3, 9), 0);
    EXPECT_EQ(ShipOrdersAwayUIBehaviour::PreviewSlot(1, 3, 9), 3);
    EXPECT_EQ(ShipOrdersAwayUIBehaviour::PreviewSlot(2, 3, 9), 6);
    EXPECT_EQ(ShipOrdersAwayUIBehaviour::PreviewSlot(2, 3, 2), 0) << "fewer orders than cells: the first again";
    EXPECT_EQ(ShipOrdersAwayUIBehaviour::PreviewSlot(0, 3, 0), -1);
    EXPECT_EQ(ShipOrdersAwayUIBehaviour::PreviewSlot(0, 0, 9), -1);
}

// --- the windows on the farm -----------------------------------------------------------

class ShipWindows : public testsupport::ShipWindowsFixture {
protected:
    ShipWindows() : ShipWindowsFixture("ship-windows") {}

    // Finds a place by the slot it shows, with or without an order in it. Call it with the arrived
    // window open. If no place matches, the test is marked failed and the first place is returned,
    // so that the reference stays valid.
    ShipOrderElementUIBehaviour& PlaceOf(int slot) {
        for (const auto& place : Arrived()->ordersUI()) {
            if (place->m_OrderId == slot) {
                return *place.Get();
            }
        }
        ADD_FAILURE() << "no place shows slot " << slot;
        return *Arrived()->ordersUI().front().Get();
    }
    // A tap on the place's goods.
    static bool TapGoods(ShipOrderElementUIBehaviour& place) {
        // True means that the press was taken, not that the place became selected: a filled place
        // and an unmarked one on a visited farm both take the tap and select nothing.
        return place.itemProgressUI && place.itemProgressUI->itemButton && place.itemProgressUI->itemButton->Press();
    }
    // The answer's times as the client's clock reads them now.
    static std::string AtNow(std::string trip) {
        const long long now = static_cast<long long>(TimeManager::currentTime());
        for (const auto& [key, shift] : {std::pair{"\"${NOW_S-60}\"", -60}, std::pair{"\"${NOW_S+3600}\"", 3600},
                                         std::pair{"\"${NOW_S+7200}\"", 7200}}) {
            for (auto at = trip.find(key); at != std::string::npos; at = trip.find(key)) {
                trip.replace(at, std::string(key).size(), std::to_string(now + shift));
            }
        }
        return trip;
    }
    // The slot the command named.
    std::string SlotSent(const std::string& command) const {
        // A command can travel alone or as a member of a batch, so both are searched and the first
        // match wins. An empty result means either that it was not sent or that it had no slot.
        for (const auto& request : server.Requests()) {
            if (request.command == command) {
                return request.Param("slot_id").value_or("");
            }
            for (const auto& member : request.batchMembers) {
                if (member.command == command) {
                    return member.Param("slot_id").value_or("");
                }
            }
        }
        return "";
    }
    // A finger held on the rectangle's middle until its hint is due, then lifted.
    void HoldOn(const engine::RectTransform& rect) {
        const engine::Vector3 at = rect.position();
        engine::Input::FeedTouchDown(0, {at.x, at.y});
        // Falls back to the default delay when no settings are loaded. The ten steps of a fifth of
        // the delay hold the finger for twice the delay, well past the moment the hint is due.
        const float delay = MainManager::settings ? MainManager::settings->hint.delay : HintUIBehaviour::Settings{}.delay;
        for (int i = 0; i < 10; ++i) {
            harness->AdvanceRealtime(delay / 5.0);
            harness->Step();
        }
    }
    // Ends the touch begun by HoldOn, with the same finger number 0, so it must be called with the
    // same rectangle before another hold starts.
    void Lift(const engine::RectTransform& rect) {
        const engine::Vector3 at = rect.position();
        engine::Input::FeedTouchUp(0, {at.x, at.y});
        harness->Step(2);
    }
    // Adds up single requests and batch members, so the tests need not know how the client grouped
    // its commands. A wait for exactly 1 stops matching if the command goes out twice.
    std::size_t Count(const std::string& command) const {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.command == command ? 1 : 0;
            for (const auto& member : request.batchMembers) {
                count += member.command == command ? 1 : 0;
            }
        }
        return count;
    }
};

// One farm goes through three trips, so the places must also be laid out correctly when the number
// of orders shrinks from 9 to 7 and then grows to 10.
TEST_F(ShipWindows, PlacesShowTheirSlotsAndDimTheEmptyOnes) {
    OpenWithTrip(ShipTrip(Slots(9)));
    ASSERT_FALSE(HasFatalFailure());
    for (const int orders : {9, 7, 10}) {
        SCOPED_TRACE(std::to_string(orders) + " orders");
        ASSERT_TRUE(LoadTrip(ShipTrip(Slots(orders))));
        ASSERT_EQ(ShipOrdersBehaviour::orders->size(), static_cast<std::size_t>(orders));
        ASSERT_TRUE(OpenArrived());
        const auto& places = Arrived()->ordersUI();
        ASSERT_EQ(places.size(), 12u);
        EXPECT_EQ(places.front().Get(), Arrived()->ordersUIMain().front().Get()) << "the own farm's set";
        int shown = 0;
        for (std::size_t p = 0; p < places.size(); ++p) {
            const ShipOrderElementUIBehaviour& place = *places[p].Get();
            // The rule tested above supplies the expected slot. With 7 orders, places 9 and 10 get
            // slots 7 and 8, which exist but hold no order: they keep their number and are dimmed
            // like the places with -1.
            const int slot = ShipOrderElementUIBehaviour::SlotFor(static_cast<int>(p), orders);
            EXPECT_EQ(place.m_OrderId, slot) << "place " << p;
            const bool hasOrder = slot >= 0 && slot < orders;
            EXPECT_EQ(place.order.has_value(), hasOrder) << "place " << p;
            EXPECT_FLOAT_EQ(place.background->color().a, hasOrder ? 1.0f : 0.5f) << "place " << p;
            EXPECT_EQ(place.itemProgressUI->gameObject().activeSelf(), hasOrder) << "place " << p;
            EXPECT_EQ(place.progressMarker->activeSelf(), hasOrder) << "place " << p;
            shown += hasOrder ? 1 : 0;
        }
        EXPECT_EQ(shown, orders);
        EXPECT_FALSE(Arrived()->allOrdersCompleted);
        // The window has to be closed before the next trip, so that the next tap opens it anew and
        // lays the places out for the new count.
        ASSERT_TRUE(CloseArrived());
    }
}

// The same window is opened at three widths, going from full size to both smaller sizes of the
// right panel.
TEST_F(ShipWindows, PanelsAreFittedToTheScreensWidth) {
    OpenWithTrip(ShipTrip(Slots(9)));
    ASSERT_FALSE(HasFatalFailure());
    const float H = BuiltInLook::CanvasHeight();
    ASSERT_GT(H, 975.f) << "the harness's canvas is a full-height one";
    // A leftX of -1 stands for the panel's default position, which is read from the window and not
    // written out here.
    struct Row {
        float width;
        float leftWidth, leftScale, leftX, leftY;
        float rightScale;
    };
    // 570.25 is half of the drawn width plus 5: 1330 * 0.85 / 2 = 565.25. It is the same for 1800
    // and 1700 because the left panel has the same scale at both.
    for (const Row& row : {Row{1920, 1250, 1, -1, 30, 1}, Row{1800, 1330, 0.85f, 570.25f, 40, 0.9f},
                           Row{1700, 1330, 0.85f, 570.25f, 40, 0.8f}}) {
        SCOPED_TRACE(row.width);
        // Set while the window is closed, so that the next show fits the panels to it.
        UIManager::Singleton()->safeAreaWidth = row.width;
        ASSERT_TRUE(OpenArrived());
        const ShipOrdersArrivedUIBehaviour& window = *Arrived();
        const engine::RectTransform& left = *window.leftPanel.Get();
        const engine::RectTransform& right = *window.rightPanel.Get();
        EXPECT_FLOAT_EQ(left.sizeDelta().x, row.leftWidth);
        EXPECT_FLOAT_EQ(left.localScale().x, row.leftScale);
        EXPECT_FLOAT_EQ(left.anchoredPosition().x,
                        row.leftX < 0 ? window.m_DefaultAnchoredPositionLeftPanel.x : row.leftX);
        EXPECT_FLOAT_EQ(left.anchoredPosition().y, row.leftY);
        EXPECT_FLOAT_EQ(right.localScale().x, row.rightScale);
        // Drawn min(H - 27, 1053) high whatever its scale.
        EXPECT_NEAR(right.sizeDelta().y, std::min(H - 27.f, 1053.f) / row.rightScale - H, 0.01);
        EXPECT_NEAR((H + right.sizeDelta().y) * row.rightScale, std::min(H - 27.f, 1053.f), 0.01);
        if (row.rightScale != 1.f) {
            // A shrunk panel is placed by half of its drawn width plus 5 from its anchor, so the
            // offset has to follow the scale; at full size the default position is kept.
            EXPECT_FLOAT_EQ(right.anchoredPosition().x, -row.rightScale * right.sizeDelta().x / 2.f - 5.f);
        } else {
            EXPECT_FLOAT_EQ(right.anchoredPosition().x, window.m_DefaultAnchoredPositionRightPanel.x);
        }
        ASSERT_TRUE(CloseArrived());
    }
}

// Follows one popup through three selections: goods held, goods missing at the lowest place, then
// the first place again to fill it.
TEST_F(ShipWindows, ThePopupStandsBesideItsPlaceAndFillsTheOrder) {
    // Ten orders make four rows, which puts slot 3 at the bottom of the first column, where the
    // popup's box has to be held on the canvas.
    std::vector<ShipSlot> slots = Slots(10);
    slots[3].goods = "material_corn";
    slots[3].amount = 4;
    // Three marks use up the help limit, so the help button must be disabled even for slot 0,
    // which is not marked itself.
    for (const int marked : {5, 6, 7}) {
        slots[static_cast<std::size_t>(marked)].help = true;
    }
    server.SetPlayerItem(testsupport::kShipWindowsUid, "material_wheat", 9);
    server.SetPlayerItem(testsupport::kShipWindowsUid, "material_corn", 0);
    OpenWithTrip(ShipTrip(slots));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ShipOrdersBehaviour::helps(), 3);
    ASSERT_TRUE(OpenArrived());
    ShipOrderPopupUIBehaviour* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Positions are in screen units while offsets and rect sizes are in canvas units, so the
    // latter are multiplied by this factor in the checks below.
    const float s = UIManager::Singleton()->canvas->scaleFactor();

    // The first place: the popup on its right with the left-hand arrow.
    ShipOrderElementUIBehaviour& first = PlaceOf(0);
    ASSERT_TRUE(TapGoods(first));
    harness->Step();
    ASSERT_EQ(Arrived()->selectedElement(), &first);
    ASSERT_TRUE(popup->gameObject().activeSelf());
    const engine::Vector3 at = first.background->rectTransform().position();
    EXPECT_NEAR(popup->popupRect->position().x, at.x + s * ShipOrderPopupUIBehaviour::POPUP_OFFSET, 0.5);
    EXPECT_NEAR(popup->popupRect->position().y, at.y, 0.5);
    EXPECT_TRUE(popup->arrowLeft->activeSelf());
    EXPECT_FALSE(popup->arrowRight->activeSelf());
    EXPECT_EQ(popup->m_Rubies, 0) << "the wheat is held";
    EXPECT_TRUE(popup->loadButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->m_CompleteButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->helpButton->interactable()) << "three orders are marked: the limit";

    // The bottom place of the first column: the box is held on the canvas.
    ShipOrderElementUIBehaviour& bottom = PlaceOf(3);
    ASSERT_TRUE(TapGoods(bottom));
    harness->Step();
    ASSERT_EQ(Arrived()->selectedElement(), &bottom);
    const engine::Rect box = popup->contentBox->rect();
    // Half of the box's height, scaled to the screen, is taken off its middle. The canvas's lower
    // edge is found in the same way, so the two can be compared with half a unit to spare.
    const float boxBottom = popup->contentBox->position().y - s * box.height / 2.f;
    const float canvasBottom = UIManager::Singleton()->canvasRectTransform->position().y -
                               s * UIManager::Singleton()->canvasRectTransform->rect().height / 2.f;
    EXPECT_GE(boxBottom, canvasBottom - 0.5f) << "the popup's box stays on the canvas";
    EXPECT_GT(popup->m_Rubies, 0) << "no corn is held";
    EXPECT_FALSE(popup->loadButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->m_CompleteButton->gameObject().activeSelf());

    // Back on the first: the load button fills it from the holdings.
    ASSERT_TRUE(TapGoods(first));
    harness->Step();
    // Read just before the press, so the check below measures the two wheat spent by this order
    // and not the starting stock.
    const long long wheat = ProfileManager::ItemCount("material_wheat");
    ASSERT_TRUE(popup->loadButton->Press());
    // No frame is stepped after the press: the client marks the order and takes the goods itself,
    // without waiting for the server.
    EXPECT_TRUE(ShipOrdersBehaviour::orders->at(0).isCompleted);
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 2);
    EXPECT_TRUE(popup->popupAnimation->IsPlaying(ShipOrderPopupUIBehaviour::HIDE_CLIP)) << "the popup plays its hide";
    EXPECT_EQ(Arrived()->selectedElement(), nullptr) << "a filled order is no selection";
    ASSERT_TRUE(StepUntil([&] { return !popup->gameObject().activeSelf(); })) << "the popup goes after its clip";
    EXPECT_TRUE(first.filledMarker->activeSelf());
    EXPECT_FALSE(first.itemProgressUI->countText->gameObject().activeSelf()) << "a filled order shows no count";
    // The command follows in a later frame, so it is waited for, while the order already counts as
    // filled.
    ASSERT_TRUE(StepUntil([&] { return Count("Boat/completesub") == 1; }));
    // A filled place can no longer be selected.
    ASSERT_TRUE(TapGoods(first));
    EXPECT_EQ(Arrived()->selectedElement(), nullptr);
}

// Covers a send with all three orders open: the question must come first, and nothing may go out
// until it is answered.
TEST_F(ShipWindows, SendingWithOrdersOpenAsksFirst) {
    server.SetPlayerItem(testsupport::kShipWindowsUid, "material_wheat", 9);
    OpenWithTrip(ShipTrip(Slots(3)));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArrived());
    ShipOrdersArrivedUIBehaviour& window = *Arrived();
    ASSERT_TRUE(window.deliverButton->gameObject().activeInHierarchy());
    // The lesson on loading an order was shown for this ship: the question comes.
    MainManager::myUserInfo->ship_order_complete_tutorial = static_cast<int>(ShipOrdersBehaviour::arrivesTS());
    ASSERT_TRUE(window.deliverButton->Press());
    MessageDialogSimpleUIBehaviour* dialog = UIManager::Singleton()->messageDialogSimpleOverUI.Get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->currentData.has_value());
    EXPECT_EQ(dialog->currentData->header, LocalizationManager::GetText("SHIP_ORDERS_SEND_SHIP"));
    // The send is on the OK button and the cancel on the other one, so OnOk, called below, is the
    // callback that sends the ship.
    EXPECT_EQ(dialog->currentData->okText, LocalizationManager::GetText("SHIP_ORDERS_SEND_OK"));
    EXPECT_EQ(dialog->currentData->yesButtonText, LocalizationManager::GetText("SHIP_ORDERS_SEND_CANCEL"));
    EXPECT_FALSE(window.m_IsSendingShip);
    // While the question is open the ship is not being sent and no new trip has been asked for.
    EXPECT_EQ(Count("Boat/generate/"), 0u);
    ASSERT_TRUE(static_cast<bool>(dialog->currentData->OnOk));
    // Nothing to thank and orders still open: the ship goes at once, nothing
    // to wait for, and the next trip is asked for.
    dialog->currentData->OnOk();
    ASSERT_TRUE(StepUntil([&] { return Count("Boat/generate/") == 1; }));
    ASSERT_TRUE(StepUntil([] { return Closed(ArrivedFrame()); })) << "the ship went: the window closes";
}

// Every order filled: the send asks nothing, and the window stays, its back
// button refusing, until the server's answer lets the ship go.
TEST_F(ShipWindows, AFullShipKeepsTheWindowUntilTheSendIsAnswered) {
    // With each of the three orders complete the send takes the other path: "Boat/completefull/"
    // in place of the question.
    std::vector<ShipSlot> slots = Slots(3);
    for (ShipSlot& slot : slots) {
        slot.complete = true;
    }
    OpenWithTrip(ShipTrip(slots));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArrived());
    ShipOrdersArrivedUIBehaviour& window = *Arrived();
    ASSERT_TRUE(window.deliverButton->Press());
    EXPECT_TRUE(window.m_IsSendingShip);
    MessageDialogSimpleUIBehaviour* dialog = UIManager::Singleton()->messageDialogSimpleOverUI.Get();
    // The dialog may not have been created yet, so a null pointer passes as well as a hidden one.
    EXPECT_TRUE(dialog == nullptr || !dialog->gameObject().activeSelf()) << "no question for a full ship";
    // A false result means that the back button was refused. Closing here would take the window
    // away before the answer had let the ship go.
    EXPECT_FALSE(ArrivedFrame()->PressBackButton()) << "the window stays while the ship is sent";
    ASSERT_TRUE(StepUntil([&] { return Count("Boat/completefull/") == 1; }));
    ASSERT_TRUE(StepUntil([] { return Closed(ArrivedFrame()); })) << "the answer sends the ship: the window closes";
}

// The own farm is opened first, because that is where the helper unlocks the pier; the visit is
// then set up by hand on top of it.
TEST_F(ShipWindows, OnAVisitedFarmOnlyTheOrdersMarkedForHelpOpen) {
    OpenWithTrip(ShipTrip(Slots(9)));
    ASSERT_FALSE(HasFatalFailure());
    // Slot 0 is marked with its corn missing, slot 1 is not marked, and slot 2 is marked with its
    // wheat in hand: one slot for each outcome tested below.
    std::vector<ShipSlot> slots = Slots(6);
    slots[0].help = true;
    slots[0].goods = "material_corn";
    slots[0].amount = 5;
    slots[2].help = true;
    server.SetPlayerItem(testsupport::kShipWindowsUid, "material_corn", 0);
    // Empties the client's own count as well, since the popup must see the corn as missing.
    ProfileManager::TakeItem("material_corn", static_cast<int>(ProfileManager::ItemCount("material_corn")));
    // The kind of visit and the owner's uid are both set before the signal goes out, so that its
    // listeners read the new state.
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    MainManager::Singleton()->visiting_uid = "100002";
    MainManager::Singleton()->OnVisitingChanged.Emit();
    ShipOrdersBehaviour::LoadDataHandler(
        engine::JSONNode::Parse(AtNow(ShipTrip(slots, true, true, "100002"))));
    ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::isDataInited() && ShipBehaviour::m_HasArrived(); }));
    ASSERT_TRUE(OpenArrived());
    ShipOrdersArrivedUIBehaviour& window = *Arrived();
    EXPECT_EQ(window.ordersUI().front().Get(), window.ordersUIVisiting().front().Get()) << "the visited set";
    EXPECT_TRUE(window.leftPanelVisiting->gameObject().activeSelf());
    EXPECT_FALSE(window.leftPanel->gameObject().activeSelf());
    EXPECT_FALSE(window.rightPanel->gameObject().activeSelf());
    EXPECT_FALSE(window.deliverButton->gameObject().activeSelf());

    // Not marked for help: no selection.
    ASSERT_TRUE(TapGoods(PlaceOf(1)));
    EXPECT_EQ(window.selectedElement(), nullptr);
    // Marked, goods missing: the helper may not buy them.
    ASSERT_TRUE(TapGoods(PlaceOf(0)));
    ASSERT_EQ(window.selectedElement(), &PlaceOf(0));
    ShipOrderPopupUIBehaviour* popup = Popup();
    // The ruby price is still worked out on a visit, but no button offers it: the load button
    // shows disabled and the ruby button is hidden.
    EXPECT_GT(popup->m_Rubies, 0);
    EXPECT_TRUE(popup->loadButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->loadButton->interactable());
    EXPECT_FALSE(popup->m_CompleteButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->helpButton->gameObject().activeSelf());
    // Marked and held: filled for the owner, and the visitor shows as its helper.
    ASSERT_TRUE(TapGoods(PlaceOf(2)));
    ASSERT_TRUE(popup->loadButton->interactable());
    ASSERT_TRUE(popup->loadButton->Press());
    EXPECT_TRUE(ShipOrdersBehaviour::orders->at(2).isCompleted);
    // The visitor's own uid is written into the order at once, which is what lets the place show
    // the helper's marker before the server answers.
    EXPECT_EQ(ShipOrdersBehaviour::orders->at(2).helper_uid, std::string(testsupport::kShipWindowsUid));
    EXPECT_TRUE(PlaceOf(2).helpingPlayerMarker->activeSelf());
    EXPECT_FALSE(PlaceOf(2).thankMarker->activeSelf()) << "thanks are the owner's";
    // Filling for someone else sends its own command, not the "Boat/completesub" of the own farm.
    ASSERT_TRUE(StepUntil([&] { return Count("Boat/completesubfriend") == 1; }));
}

// The same visit, but with the kind Player and not Friend. Slot 0 is marked for help, so the
// refusal comes from who owns the farm and not from a lack of marked orders.
TEST_F(ShipWindows, AStrangersPierTellsTheGuestOnlyNeighboursHelp) {
    OpenWithTrip(ShipTrip(Slots(9)));
    ASSERT_FALSE(HasFatalFailure());
    std::vector<ShipSlot> slots = Slots(6);
    slots[0].help = true;
    MainManager::Singleton()->visiting = MainManager::Visiting::Player;
    MainManager::Singleton()->visiting_uid = "100009";
    MainManager::Singleton()->OnVisitingChanged.Emit();
    ShipOrdersBehaviour::LoadDataHandler(engine::JSONNode::Parse(AtNow(ShipTrip(slots, true, true, "100009"))));
    ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::isDataInited() && ShipBehaviour::m_HasArrived(); }));
    TapThePier();
    const MessageDialogUIBehaviour& dialog = *UIManager::Singleton()->messageDialogUI;
    const BaseUIBehaviour* frame = dialog.gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_TRUE(StepUntil([&] { return AtRest(frame); })) << "the message shows";
    EXPECT_EQ(dialog.descriptionText->text(),
              LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_NEIGHBOR"));
    EXPECT_EQ(dialog.m_OkButtonText->text(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"));
    // The first text check would also pass if the bare key stood on both sides, so the key itself
    // is ruled out here.
    EXPECT_NE(dialog.descriptionText->text(), "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_NEIGHBOR") << "the world has it";
    EXPECT_TRUE(Closed(ArrivedFrame())) << "a stranger's ship does not open";
}

TEST_F(ShipWindows, TheAwayWindowPreviewsTheNextTrip) {
    std::vector<ShipSlot> slots = Slots(9);
    // Cells 0, 1 and 2 should show slots 0, 3 and 6: wheat 1, corn 4 and egg 7. The amounts differ
    // in all nine slots, so a wrong slot shows up even where the goods repeat.
    const std::array<std::string, 9> goods = {"material_wheat", "material_corn", "material_egg",
                                              "material_corn",  "material_egg",  "material_wheat",
                                              "material_egg",   "material_wheat", "material_corn"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].goods = goods[i];
        slots[i].amount = static_cast<int>(i) + 1;
    }
    // Taken before the farm opens, so the time since then is at least as long as the countdown has
    // been running.
    const double asked = TimeManager::currentTime();
    OpenWithTrip(ShipTrip(slots, false));
    ASSERT_FALSE(HasFatalFailure());
    // A trip due in an hour leaves no ship at the pier, and in this state a tap opens the away
    // window in place of the arrived one.
    ASSERT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Leaved);
    TapThePier();
    ASSERT_TRUE(StepUntil([] { return AtRest(AwayFrame()); }));
    const auto& cells = Away()->countUIs();
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& [cell, slot] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{2, 6}}) {
        const ItemCountElementUIBehaviour& widget = *cells[static_cast<std::size_t>(cell)].Get();
        ASSERT_TRUE(widget.item().has_value()) << "cell " << cell;
        EXPECT_EQ(widget.item()->name_id, goods[static_cast<std::size_t>(slot)]) << "cell " << cell;
        EXPECT_EQ(widget.item()->amount(), slot + 1) << "cell " << cell;
    }
    // The ship is back in an hour from the trip's answer, less the frames
    // since (seconds on a loaded machine); a second either way for whole
    // seconds.
    const std::string& shown = Away()->timeText->text();
    // Picks the clock out of the surrounding text; 0:59:58, for example, is read as 3598 seconds.
    std::smatch clock;
    ASSERT_TRUE(std::regex_search(shown, clock, std::regex(R"((\d+):(\d\d):(\d\d))"))) << shown;
    const int left = std::stoi(clock[1]) * 3600 + std::stoi(clock[2]) * 60 + std::stoi(clock[3]);
    EXPECT_LE(left, 3600 + 1) << shown;
    // The lower bound gives way with the time used. If 4.2 seconds have passed since the start,
    // anything from 3594.8 up is accepted, so a slow run does not fail.
    EXPECT_GE(left, 3600 - (TimeManager::currentTime() - asked) - 1) << shown;
    // Finding a piece of the text's key on the screen would mean that it was shown without a
    // translation.
    EXPECT_EQ(shown.find("ORDER_SHIP"), std::string::npos) << "the world has the text";
}

// Every order filled, the send button swells to call for the send; with an
// order open again it stands still at its own size.
TEST_F(ShipWindows, TheSendButtonCallsOnlyWhileTheShipCanGo) {
    // Starts with all three orders filled, then loads a trip with three open ones into the same
    // window, so that the stop is tested as well as the start.
    std::vector<ShipSlot> full = Slots(3);
    for (ShipSlot& slot : full) {
        slot.complete = true;
    }
    OpenWithTrip(ShipTrip(full));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArrived());
    ShipOrdersArrivedUIBehaviour& window = *Arrived();
    ASSERT_TRUE(window.allOrdersCompleted);
    engine::Animation* pulse = window.deliverButtonAnimation.Get();
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(window.deliverButtonTarget.Get(), nullptr);
    EXPECT_TRUE(pulse->IsPlaying(window.deliverButtonClip));
    const engine::Transform& button = *engine::Transform::Of(window.deliverButtonTarget->gameObject());
    float widest = 1.0f;
    // Thirty steps of 0.05 make 1.5 seconds. The largest width seen is kept, because a single
    // reading could fall where the button is at its own size.
    for (int i = 0; i < 30; ++i) {
        harness->AdvanceRealtime(0.05);
        harness->Step();
        widest = std::max(widest, button.localScale().x);
    }
    EXPECT_GT(widest, 1.03f) << "the button swells";
    ASSERT_TRUE(CloseArrived());

    // Loaded while the window is closed, so that opening it again is what has to stop the
    // animation.
    ASSERT_TRUE(LoadTrip(ShipTrip(Slots(3))));
    ASSERT_TRUE(OpenArrived());
    EXPECT_FALSE(window.allOrdersCompleted);
    EXPECT_FALSE(pulse->isPlaying());
    // Stopping the clip is not enough: it can stop in the middle of a swell, so the size must also
    // be back at exactly 1.
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(button.localScale().y, 1.0f);
    EXPECT_EQ(window.deliverButtonTarget->state(), TargetUIBehaviour::State::Normal);
}

// The own farm's places stand in a grid counted down each column, the
// layout's pass on each show putting them there.
TEST_F(ShipWindows, PlacesStandDownEachColumn) {
    OpenWithTrip(ShipTrip(Slots(9)));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArrived());
    const auto& places = Arrived()->ordersUIMain();
    ASSERT_EQ(places.size(), 12u);
    // Gives a place's position on the screen, read after the window stands, because the layout has
    // set it by then.
    const auto at = [&](int p) { return engine::RectTransform::Of(places[static_cast<std::size_t>(p)]->gameObject())->position(); };
    for (int p = 0; p < 12; ++p) {
        SCOPED_TRACE("place " + std::to_string(p));
        // Place 6, for example, is column 1 and row 2. Its x must be that of place 2 plus one
        // column step, and its y that of place 4 plus two row steps.
        const int column = p / 4;
        const int row = p % 4;
        EXPECT_NEAR(at(p).x, at(row).x + (at(4).x - at(0).x) * static_cast<float>(column), 0.5);
        EXPECT_NEAR(at(p).y, at(column * 4).y + (at(1).y - at(0).y) * static_cast<float>(row), 0.5);
    }
    // The loop above would also hold if the places all stood on one spot with steps of zero, so a
    // real distance is asked for both ways. Lower rows have a smaller y.
    EXPECT_GT(at(4).x, at(0).x + 100.f) << "the next column to the right";
    EXPECT_LT(at(1).y, at(0).y - 100.f) << "the next row below";
}

// Thanking a helper: the marker goes at once, "Boat/sendthanks" names the
// slot, the thank-you rises with its picture and the helper's name, and the
// order counts as thanked when the answer comes. A helper whose record is
// cached but not loaded yet gets the name as it arrives.
TEST_F(ShipWindows, ThankingAHelperSendsThanksAndWaitsForTheAnswer) {
    std::vector<ShipSlot> slots = Slots(3);
    slots[1].help = true;
    slots[1].complete = true;
    slots[1].helper = "100002";
    OpenWithTrip(ShipTrip(slots));
    ASSERT_FALSE(HasFatalFailure());
    // Puts a record with a uid and no name into the cache, so the window opens with a helper whose
    // name is still to come.
    ASSERT_NE(MainManager::UserData::AddUserData(engine::JSONNode::Parse(R"({"uid": "100002"})")), nullptr);
    ASSERT_TRUE(MainManager::UserData::GetUserData(std::string("100002"))->username().empty());
    ASSERT_TRUE(OpenArrived());
    ShipOrderElementUIBehaviour& place = PlaceOf(1);
    EXPECT_TRUE(place.helpingPlayerMarker->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !place.helpedText->text().empty(); })) << "the helper's name comes";
    // Kept for the search below, where the rising thank-you must contain this same name.
    const std::string name = place.helpedText->text();
    EXPECT_EQ(name, MainManager::UserData::GetUserData(std::string("100002"))->username());
    EXPECT_FALSE(place.progressMarker->activeSelf()) << "the helper stands in the progress's place";
    ASSERT_TRUE(place.thankMarker->activeSelf());

    // The stand-in's own trip knows no helper: its answer is the thanks taken.
    server.Script("Boat/sendthanks", testserver::Behaviour{.body = R"({"status": true})", .hold = true});
    ASSERT_TRUE(place.thankButton->Press());
    EXPECT_FALSE(place.thankMarker->activeSelf()) << "the marker goes at once";
    // Two flags tell the stages apart: this one says that the thanks are on their way,
    // isHelpThanks that the server has taken them.
    EXPECT_TRUE(ShipOrdersBehaviour::orders->at(1).isOnHelpThanks);
    EXPECT_FALSE(ShipOrdersBehaviour::orders->at(1).isHelpThanks);
    bool rose = false;
    for (FlyingTextBehaviour* flying : UIManager::Singleton()->hudUI->gameObject().GetComponentsInChildren<FlyingTextBehaviour>(true)) {
        // The text may be missing on an element, so it is checked before it is read. One match
        // among the flying texts is enough.
        rose = rose || (flying->textUI && flying->textUI->text().find(name) != std::string::npos);
    }
    EXPECT_TRUE(rose) << "the thank-you rises with the helper's name";
    ASSERT_TRUE(StepUntil([&] { return Count("Boat/sendthanks") == 1; }));
    // The slot goes out as the key used in the trip, "slot_1", and not as the bare number.
    EXPECT_EQ(SlotSent("Boat/sendthanks"), "slot_1");
    // The answer is still held back, so these frames show that neither time nor the sending itself
    // marks the order as thanked.
    harness->Step(3);
    EXPECT_FALSE(ShipOrdersBehaviour::orders->at(1).isHelpThanks) << "not before the answer";
    // Lets the held answer through. The wait after it is what ties the thanked mark to the answer.
    server.Release("Boat/sendthanks");
    ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::orders->at(1).isHelpThanks; })) << "thanked on the answer";
}

// Holding an open order's goods shows their hint; holding a helped one's
// shows the helper's name at the helper's picture.
TEST_F(ShipWindows, HoldingThePlacesGoodsShowsTheirHint) {
    // Slot 0 stays open and slot 1 is filled by a helper, which gives the two kinds of hint to
    // compare.
    std::vector<ShipSlot> slots = Slots(3);
    slots[1].complete = true;
    slots[1].help = true;
    slots[1].helper = "100002";
    OpenWithTrip(ShipTrip(slots));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArrived());
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    ASSERT_NE(hint, nullptr);
    ShipOrderElementUIBehaviour& open = PlaceOf(0);
    HoldOn(open.targetUI->rectTransform());
    // For an open order the hint points at the very rectangle that was held; for the helped one
    // below it moves to the helper's picture.
    EXPECT_EQ(hint->m_TargetRectTransform.Get(), &open.targetUI->rectTransform()) << "the goods' hint";
    ASSERT_FALSE(hint->textUIs.empty());
    EXPECT_FALSE(hint->textUIs.front()->text().empty()) << "the goods' name";
    // The finger is lifted before the next hold, which uses the same finger number.
    Lift(open.targetUI->rectTransform());

    ShipOrderElementUIBehaviour& helped = PlaceOf(1);
    // The name arrives some time after the window opens. Holding earlier could compare the hint
    // with an empty text.
    ASSERT_TRUE(StepUntil([&] { return !helped.helpedText->text().empty(); }));
    HoldOn(helped.targetUI->rectTransform());
    EXPECT_EQ(hint->m_TargetRectTransform.Get(), helped.helpingPlayerRect.Get()) << "at the helper's picture";
    std::string title = hint->textUIs.front()->text();
    std::string name = helped.helpedText->text();
    for (std::string* text : {&title, &name}) {
        // Both texts are put in capitals so that letter case does not matter. The unsigned char is
        // needed because toupper is undefined for negative values.
        std::transform(text->begin(), text->end(), text->begin(), [](unsigned char c) { return std::toupper(c); });
    }
    EXPECT_EQ(title, name) << "the helper's name";
    Lift(helped.targetUI->rectTransform());
}

// The ruby fill: with rubies enough the missing goods are bought and the
// order filled with "Boat/buy_and_completesub"; with too few the bank's
// curtain is kept, the window hides and the order stays open.
TEST_F(ShipWindows, TheRubyFillBuysTheMissingGoodsOrOpensTheBank) {
    struct Case {
        const char* name;
        long long rubies;
        bool fills;
    };
    // The poor case runs first because it leaves the order open; the rich case fills that same
    // order on the same farm.
    for (const Case& c : {Case{"too few rubies", 0, false}, Case{"rubies enough", 500, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<ShipSlot> slots = Slots(3);
        slots[0].goods = "material_corn";
        slots[0].amount = 3;
        // True on the first turn alone. The second keeps the farm and its trip, and just resets
        // the holdings below.
        if (!ShipOrdersBehaviour::isDataInited()) {
            server.SetPlayerItem(testsupport::kShipWindowsUid, "material_corn", 0);
            OpenWithTrip(ShipTrip(slots));
            ASSERT_FALSE(HasFatalFailure());
        }
        ProfileManager::TakeItem("material_corn", static_cast<int>(ProfileManager::ItemCount("material_corn")));
        ProfileManager::TakeItem("ruby", static_cast<int>(ProfileManager::ItemCount("ruby")));
        ProfileManager::AddItem(MainManager::Item("ruby", static_cast<int>(c.rubies)));
        server.SetPlayerItem(testsupport::kShipWindowsUid, "ruby", c.rubies);
        // The first turn leaves this set, and the second expects it to be false, so it is cleared
        // before each.
        MainManager::block_curtain_hide = false;
        ASSERT_TRUE(OpenArrived());
        ASSERT_TRUE(TapGoods(PlaceOf(0)));
        ShipOrderPopupUIBehaviour& popup = *Popup();
        ASSERT_GT(popup.m_Rubies, 0);
        ASSERT_TRUE(popup.m_CompleteButton->gameObject().activeInHierarchy());
        // Two taps: the first asks, the second buys.
        for (int tap = 0; tap < 2 && !popup.isClosing; ++tap) {
            // Pressed once or twice: the loop ends as soon as the popup starts to close.
            ASSERT_TRUE(popup.m_CompleteButton->Press());
            harness->Step();
        }
        if (c.fills) {
            EXPECT_TRUE(ShipOrdersBehaviour::orders->at(0).isCompleted);
            // The popup keeps its price after the purchase, so 500 less that price must be what is
            // left.
            EXPECT_EQ(ProfileManager::ItemCount("ruby"), c.rubies - popup.m_Rubies);
            ASSERT_TRUE(StepUntil([&] { return Count("Boat/buy_and_completesub") == 1; }));
            EXPECT_FALSE(MainManager::block_curtain_hide);
        } else {
            EXPECT_FALSE(ShipOrdersBehaviour::orders->at(0).isCompleted) << "the order stays open";
            EXPECT_TRUE(MainManager::block_curtain_hide);
            // The curtain stays up for the bank, which opens once the window has gone.
            ASSERT_TRUE(StepUntil([] { return Closed(ArrivedFrame()); })) << "the window hides";
            // Checked after the window has closed, by which time a purchase sent by mistake would
            // have had frames to go out.
            EXPECT_EQ(Count("Boat/buy_and_completesub"), 0u);
            // The bank has to be closed again, or it would still be open when the next turn taps
            // the pier.
            ASSERT_TRUE(testsupport::CloseBankWindow(*harness)) << "the bank opens, and closes";
        }
    }
}

// Asking help from the popup marks the order with "Boat/needfriendhelp/",
// clears the selection and counts against the trip's limit.
TEST_F(ShipWindows, AskingHelpMarksTheOrder) {
    // None of the six orders is marked, so the count starts at 0 and the help button is within the
    // limit.
    OpenWithTrip(ShipTrip(Slots(6)));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ShipOrdersBehaviour::helps(), 0);
    ASSERT_TRUE(OpenArrived());
    ASSERT_TRUE(TapGoods(PlaceOf(2)));
    ShipOrderPopupUIBehaviour& popup = *Popup();
    ASSERT_TRUE(popup.helpButton->interactable());
    // The limit is read from the configuration and not written as a number, so the test holds when
    // the configured value changes.
    EXPECT_NE(popup.m_HelpText->text().find(std::to_string(ShipOrdersBehaviour::info.help_limit)), std::string::npos);
    ASSERT_TRUE(popup.helpButton->Press());
    // The mark, the count and the cleared selection are checked right after the press, before any
    // answer; the command itself is waited for below.
    EXPECT_TRUE(ShipOrdersBehaviour::orders->at(2).isNeedHelp);
    EXPECT_EQ(ShipOrdersBehaviour::helps(), 1);
    EXPECT_EQ(Arrived()->selectedElement(), nullptr);
    EXPECT_TRUE(PlaceOf(2).helpMarker->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Count("Boat/needfriendhelp/") == 1; }));
    EXPECT_EQ(SlotSent("Boat/needfriendhelp/"), "slot_2");
    // The marked order's popup no longer asks.
    ASSERT_TRUE(TapGoods(PlaceOf(2)));
    // The place can still be selected, but with one mark out of the limit used it is the order's
    // own mark that disables the button.
    EXPECT_FALSE(popup.helpButton->interactable());
}

// A tap on the window's panels outside any control clears the selection; a
// tap that selects keeps it.
TEST_F(ShipWindows, ATapOutsideClearsTheSelection) {
    OpenWithTrip(ShipTrip(Slots(3)));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArrived());
    ShipOrdersArrivedUIBehaviour& window = *Arrived();
    ASSERT_FALSE(window.selectionCatchers.empty());
    ASSERT_TRUE(TapGoods(PlaceOf(0)));
    ASSERT_EQ(window.selectedElement(), &PlaceOf(0));
    // Lets a frame pass so that the click below counts as a tap of its own and not as part of the
    // one that selected the place.
    harness->Step();
    // The click is handed straight to the first catcher, so the test does not depend on where the
    // panel lies on the screen.
    window.selectionCatchers.front()->OnPointerClick(engine::PointerEventData{});
    EXPECT_EQ(window.selectedElement(), nullptr);
    // The selection goes at once, but the popup stays active until it has finished hiding, so its
    // end is waited for.
    ASSERT_TRUE(StepUntil([] { return !Popup()->gameObject().activeSelf(); }));
}

}  // namespace
