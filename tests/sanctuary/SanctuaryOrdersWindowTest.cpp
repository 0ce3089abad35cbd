// The keeper's orders windows on the farm the client opens, against the
// stand-in: the order the window chooses on opening, paging between slots,
// buying the missing goods, the six steps of a delivered card's flight, and
// the short window's rows.
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersShortElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "tests/sanctuary/CurveSamples.h"
#include "tests/support/BankWatch.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/client/StubTutorial.h"

namespace keeper_windows_test {

constexpr const char* kPlayer = "100001";
// Loads the orders. The tests count its requests to see that a load happened, or that an accepted
// delivery caused none.
constexpr const char* kGet = "WildSanctuary/get";
constexpr const char* kComplete = "WildSanctuary/complete_leo";

using Orders = SanctuaryOrdersManager;
using Window = SanctuaryOrdersUIBehaviour;

// Takes the members of the answer without outer braces. The body follows a comma, so it must hold
// at least one member: "leo": {} becomes {"status": true, "leo": {}}.
std::string AnswerWith(const std::string& body) { return R"({"status": true, )" + body + "}"; }

// A slot entry: `goods` coins asked (the player holds plenty), waiting `wait` seconds.
std::string Slot(const std::string& key, int coinsAsked, long long ts, const char* card = "giraffe") {
    // Each slot pays 10 coins and 4 xp, and two cards of the named animal unless card is null. The
    // null case gives the tests an order with two rewards and no card to fly.
    std::string bonus = R"({"coins": 10, "xp": 4)";
    if (card != nullptr) {
        bonus += std::string(R"(, ")") + card + R"(": 2)";
    }
    // ts is a point in time, not a length: 0 makes the order ready at once, Now() + 3600 keeps it
    // waiting for an hour. Slot("s2", 1, 0) gives a ready order in the second slot that asks one
    // coin.
    return "\"" + key + R"(": {"bonus": )" + bonus + R"(}, "list": [{"sname": "coins", "amount": )" +
           std::to_string(coinsAsked) + R"(}], "ts": )" + std::to_string(ts) + "}";
}

// SetUp leaves an open farm with the sanctuary unlocked and no window up. A test then loads its
// orders with LoadWith or LoadTheWorlds, opens the window, taps, and waits with Settle or a
// condition of its own. The load comes before the opening, because the window chooses its order as
// it opens. Helpers that assert return early from themselves alone, so a caller that depends on
// them wraps them in ASSERT_NO_FATAL_FAILURE.
class KeeperWindows : public testsupport::OpenFarmFixture {
protected:
    KeeperWindows() : OpenFarmFixture("sanctuary-orders-window") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion leaves just the function it stands in. Without this check SetUp would
        // go on with a farm that failed to open.
        ASSERT_FALSE(HasFatalFailure());
        server.SetPlayerLevel(kPlayer, 10);
        server.SetPlayerItem(kPlayer, "coins", 5000);
        ProfileManager::SetLevel(10);
        sanctuary = SanctuaryManager::Singleton();
        island = SanctuaryMapObjectManager::Singleton();
        ASSERT_NE(sanctuary, nullptr) << "the farm scene has the sanctuary";
        ASSERT_NE(island, nullptr);
        WWWManager::Singleton().Unlock_WildSanctuary(false);
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0 && Idle(); }));
        // Windows that came up meanwhile have to be gone, or the first tap of a test could land on
        // one of them.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    }

    static bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

    // Takes slots written by Slot(), joined by commas; an empty string gives a sanctuary with no
    // orders. The giraffe costs two cards here, as many as one default order pays, so a single
    // delivery makes it ready to collect. The 5 is the price a waiting order shows for speeding it
    // up.
    void LoadWith(const std::string& leo) {
        server.SetAnswer(kGet, AnswerWith(R"("settings": {"animals_cost": {"giraffe": 2}}, "leo_settings": {"speedup": 5}, "leo": {)" +
                                          leo + "}"));
        // Counted before the call, so that the wait below ends with the answer to this load and
        // not with that of an earlier one.
        const std::size_t before = server.CountOfRequestsTo(kGet);
        sanctuary->GetSanctuaryData();
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > before && Idle(); }));
    }

    // The stand-in's own slots: the world's first asks 3 wheat and 2 eggs
    // and pays 40 coins, 12 xp and a giraffe card.
    void LoadTheWorlds() {
        // As the ship's unlock does: the orders follow the wallet from now on.
        SanctuaryManager::InitializeAfterUnlockLevel();
        const std::size_t before = server.CountOfRequestsTo(kGet);
        sanctuary->GetSanctuaryData();
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > before && Idle(); }));
    }

    // The player's goods set on the stand-in, and the storages loaded from
    // it past the client's local answers.
    void Hold(const std::vector<std::pair<const char*, int>>& items) {
        for (const auto& [name, count] : items) {
            server.SetPlayerItem(kPlayer, name, count);
        }
        bool loaded = false;
        StoragesManager::UpdateData([&loaded] { loaded = true; }, true);
        ASSERT_TRUE(StepUntilAnswered([&] { return loaded && Idle(); }));
        // Checks that both sides start from the same goods, so a difference found after a delivery
        // comes from the delivery.
        for (const auto& [name, count] : items) {
            ASSERT_EQ(ProfileManager::ItemCount(name), count) << name;
        }
    }

    // Until the delivery's requests were answered and its card has flown.
    void Settle() {
        // Either condition can come true first: an answer may arrive while the card still flies,
        // and a flight may end while the answer is held back. Both are needed before wallets and
        // requests are compared.
        ASSERT_TRUE(StepUntilAnswered([] { return !Orders::isOnDeliverOrder && Idle(); }));
    }

    std::vector<testserver::RecordedRequest> Completions() { return server.RequestsTo(kComplete); }

    // A HUD button's badge: its number, 0 while hidden.
    static int Badge(const BaseEventIconUIBehaviour* button) {
        // A button or text that is not there gives -1, so it can't pass for a hidden badge, which
        // gives 0.
        if (button == nullptr || !button->indicatorText) {
            return -1;
        }
        const engine::Text* text = button->indicatorText.Get();
        // The badge is hidden through the text's parent, so that is asked first and a number left
        // in a hidden badge is not read. A badge that shows must hold a number, or stoi throws.
        return text->gameObject().parent()->activeSelf() ? std::stoi(text->text()) : 0;
    }

    // Whole seconds of the client's own clock, the one to build a slot's ts from.
    static long long Now() { return static_cast<long long>(TimeManager::time()); }

    // Follows Current() without a check, so the window must exist. The tests call it after Open.
    Window& window() { return *Window::Current(); }
    // Taken from the UI manager and not from Current(), so a test can ask whether the window is up
    // without having opened it.
    BaseUIBehaviour& base() { return *UIManager::Singleton()->sanctuaryOrdersUI.Get(); }

    // The player's way in: the HUD's keeper orders button, once the island stands.
    void Open() {
        // The test sets the flag itself instead of waiting for the island to be placed; without it
        // the click below opens nothing.
        island->isMapObjectsPlaced = true;
        HudUIBehaviour::Current()->sanctuaryOrdersButton->button->onClick().Emit();
        // At rest the opening movement is over, so Tap finds the controls at their final places.
        ASSERT_TRUE(StepUntilAnswered([&] { return testsupport::AtRest(&base()); })) << "the window opened";
    }

    // Clicks at the control's centre through the event system and demands that this very object
    // took it. A control that is covered or switched off fails here, where emitting onClick
    // directly, as Open does, would still go through.
    static void Tap(const engine::Component& control) {
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name() << " takes the tap";
    }

    // Null counts as not shown. activeInHierarchy also covers a control that is on while a parent
    // of it is off.
    static bool Shown(const engine::Component* control) {
        return control != nullptr && control->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

    // Both belong to the farm scene. SetUp looks them up and checks them for null; the fixture
    // does not delete them.
    SanctuaryManager* sanctuary = nullptr;
    SanctuaryMapObjectManager* island = nullptr;
};

TEST_F(KeeperWindows, TheHudButtonOpensNothingBeforeTheIslandStands) {
    // A ready order the player can pay for is loaded, so the island flag is the one thing that
    // holds the window back.
    LoadWith(Slot("s1", 1, 0));
    HudUIBehaviour::Current()->sanctuaryOrdersButton->button->onClick().Emit();
    // There is no event to wait for when nothing should happen, so the window gets 60 frames in
    // which it could have come up.
    harness->Step(60);
    EXPECT_FALSE(base().isActive());
}

// One slot of a case. waits is a flag because the time it stands for is worked out inside the
// test, from the clock at that moment.
struct SlotSpec {
    const char* key;
    int coinsAsked;
    bool waits;
};

// One opening and what it should show. shown counts from 0 while the keys count from 1, so 1
// stands for "s2". With empty set, the window stays on slot 0 but has no order selected.
struct ChoiceRow {
    const char* name;
    std::vector<SlotSpec> slots;
    int shown;
    bool empty;
    // GoogleTest finds this by argument lookup and prints the row's name in its messages instead
    // of the bytes of the struct.
    friend void PrintTo(const ChoiceRow& row, std::ostream* os) { *os << row.name; }
};

class Choice : public KeeperWindows, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(Choice, OpeningShowsTheOrderAPlayerWouldDeliver) {
    // Joins the slots with commas between them and none in front, since an empty string has to
    // stay empty for the case without slots. A key left out of a row is left out of the answer
    // too, and that slot has no order.
    std::string leo;
    for (const SlotSpec& slot : GetParam().slots) {
        leo += (leo.empty() ? "" : ", ") + Slot(slot.key, slot.coinsAsked, slot.waits ? Now() + 3600 : 0);
    }
    LoadWith(leo);
    Open();
    EXPECT_EQ(window().currentOrderId, GetParam().shown);
    // The two differ when there is nothing to show: currentOrderId stays at slot 0 while
    // selectedOrder() says -1. Code that needs a real order has to ask the second.
    EXPECT_EQ(window().selectedOrder(), GetParam().empty ? -1 : GetParam().shown);
    if (GetParam().empty) {
        // Without an order the deliver button stays in view but takes no tap, unlike on a waiting
        // order, where it is hidden.
        EXPECT_TRUE(Shown(window().deliverButton.Get()));
        EXPECT_FALSE(window().deliverButton->interactable());
        EXPECT_FALSE(window().cancelButton->interactable());
        EXPECT_FALSE(Shown(window().currentOrderElementUI.Get()));
    }
}

// The first three rows each take away what the rule before needs. In the first, s1 asks 999999
// coins, more than the player holds, so s2 wins over the equally good s3. In the second nothing
// can be delivered: s1 is cheap but waits, so the ready s2 is shown although its coins are short.
// In the third nothing is ready, and s2 is the first slot that has an order at all.
INSTANTIATE_TEST_SUITE_P(
    Openings, Choice,
    ::testing::Values(
        ChoiceRow{"TheFirstDeliverable", {{"s1", 999999, false}, {"s2", 1, false}, {"s3", 1, false}}, 1, false},
        ChoiceRow{"ElseTheFirstReady", {{"s1", 1, true}, {"s2", 999999, false}}, 1, false},
        ChoiceRow{"ElseTheFirstWithAnOrder", {{"s2", 1, true}, {"s3", 1, true}}, 1, false},
        ChoiceRow{"NoSlotsShowSlotZeroEmpty", {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeeperWindows, PagingStopsAtTheEndsAndAWaitingOrderShowsItsTime) {
    // Three slots give both ends and a middle. The last one waits, so paging to it also shows the
    // view of a waiting order.
    LoadWith(Slot("s1", 1, 0) + ", " + Slot("s2", 1, 0) + ", " + Slot("s3", 1, Now() + 3600));
    Open();
    ASSERT_EQ(window().currentOrderId, 0);
    // At an end the arrow is hidden, not just disabled, so the pages do not wrap around.
    EXPECT_FALSE(Shown(window().prevOrderButton.Get()));
    EXPECT_TRUE(Shown(window().nextOrderButton.Get()));
    EXPECT_EQ(window().dotTargets[0]->state(), TargetUIBehaviour::State::Selected);
    Tap(*window().nextOrderButton);
    EXPECT_EQ(window().currentOrderId, 1);
    EXPECT_EQ(window().dotTargets[0]->state(), TargetUIBehaviour::State::Normal);
    EXPECT_EQ(window().dotTargets[1]->state(), TargetUIBehaviour::State::Selected);
    // Thirty frames let the change of page play before the next tap.
    harness->Step(30);
    Tap(*window().nextOrderButton);
    harness->Step(30);
    EXPECT_EQ(window().currentOrderId, 2);
    EXPECT_FALSE(Shown(window().nextOrderButton.Get())) << "the last slot";
    // The waiting order: its time and price, no deliver or cancel.
    SanctuaryOrdersElementUIBehaviour& element = *window().currentOrderElementUI;
    EXPECT_TRUE(Shown(element.waitingView.Get()));
    EXPECT_FALSE(Shown(element.readyView.Get()));
    EXPECT_FALSE(Shown(window().deliverButton.Get()));
    EXPECT_FALSE(Shown(window().cancelButton.Get()));
    // The 5 is the speedup price that LoadWith puts into the settings.
    EXPECT_EQ(element.costText->text(), "5");
    // The time runs down while the test steps, so the expected text is made from the order's
    // remaining time at this moment and not written out.
    EXPECT_EQ(element.timeText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(Orders::GetOrder(2)->leftTime()));
    // The card shows as the card back with its count.
    EXPECT_EQ(element.GetElement(2)->item()->name_id, Orders::NAME_ID_UNKNOWN_ANIMAL_CARD);
}

TEST_F(KeeperWindows, MissingGoodsAreOfferedForRubiesAndBackKeepsTheSlot) {
    // Five eggs in the client's profile cover the two that the order asks, while wheat and corn
    // are asked in hundreds. So the order is short at its first and third goods and not at the one
    // between.
    ProfileManager::AddItem("material_egg", 5);
    LoadWith(Slot("s1", 1, 0) + R"(, "s2": {"bonus": {"coins": 5}, "list": [{"sname": "material_wheat", "amount": 300},
             {"sname": "material_egg", "amount": 2}, {"sname": "material_corn", "amount": 400}]})");
    // Read from the profile, so the shortages below hold whatever the farm started with: with 10
    // wheat held, the window would have to offer 290.
    const int wheat = ProfileManager::ItemCount("material_wheat");
    const int corn = ProfileManager::ItemCount("material_corn");
    Open();
    Tap(*window().nextOrderButton);
    ASSERT_EQ(window().currentOrderId, 1);
    Tap(*window().deliverButton);
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(buy->baseUI.Get()); })) << "the buy window";
    // The orders window gives way while the buy window is up.
    EXPECT_FALSE(base().isActive());
    // The list keeps one entry for each of the order's goods. One that is held leaves an empty
    // entry in its place, so index 2 is still the corn.
    ASSERT_EQ(buy->items().size(), 3u);
    EXPECT_EQ(buy->items()[0].name_id, "material_wheat");
    EXPECT_EQ(buy->items()[0].amount(), 300 - wheat);
    EXPECT_TRUE(buy->items()[1].name_id.empty()) << "the eggs are held";
    EXPECT_EQ(buy->items()[2].amount(), 400 - corn);
    buy->Back();
    ASSERT_TRUE(StepUntil([&] { return !buy->baseUI->isActive(); }));
    // The slot is remembered through the closed window. Without that, the next opening would
    // choose again and could land on the first slot, which can be delivered.
    EXPECT_EQ(window().selectedOrderId, 1) << "the next opening shows the same slot";
    // Going back from the purchase drops the delivery before anything is sent.
    EXPECT_EQ(server.CountOfRequestsTo(kComplete), 0u);
}

// The card's flight, step by step: coins and experience to the HUD, the card
// to the middle, its face shown, a pause, the card to the book button, the shade off.
TEST_F(KeeperWindows, TheCardsSixSteps) {
    LoadWith(Slot("s1", 1, 0));
    Open();
    // Both targets are read before the tap: the shade's position is the middle the card flies to,
    // the book button's the place where it lands.
    const engine::Vector3 shade = window().bonusPanelBackground->rectTransform().position();
    const engine::Vector3 book = HudUIBehaviour::Current()->sanctuaryCollectionsButton->rectTransform->position();
    Tap(*window().deliverButton);
    std::vector<int> steps;
    bool centred = false;
    float topParticles = 0.0f;
    std::optional<engine::Vector3> landedAt;
    ASSERT_TRUE(StepUntilAnswered([&] {
        const int step = window().cardStep;
        // Notes a step just when it differs from the last one noted, so a step that lasts many
        // frames appears once and the list shows the order of the steps.
        if (steps.empty() || steps.back() != step) {
            steps.push_back(step);
        }
        // Keeps the largest scale seen on the way, since the value after the flight would not tell
        // how far the particles grew.
        topParticles = std::max(topParticles, window().particleScale);
        // Overwritten at each look during step 3, so the last one before step 4 decides: the card
        // may still be arriving when the step begins.
        if (step == 3) {
            const engine::Vector3 at = window().cardBonusElement->position();
            centred = std::abs(at.x - shade.x) < 1 && std::abs(at.y - shade.y) < 1;
        }
        // Takes the position at the first sight of step 6, when the card is already hidden. The
        // optional stays empty if that step was not seen, and the test stops below instead of
        // comparing a default position.
        if (step == 6 && !landedAt) {
            EXPECT_FALSE(Shown(window().cardBonusElement.Get())) << "the card has landed";
            landedAt = window().cardBonusElement->position();
        }
        return !Orders::isOnDeliverOrder && Idle();
    }));
    // The 0 at the end is the resting value. There is none in front, because the tap itself sets
    // step 1 before the first look.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 0})) << "the first step starts with the tap";
    EXPECT_TRUE(centred) << "the card reached the middle";
    EXPECT_NEAR(topParticles, 130.0f, 1.0f);
    ASSERT_TRUE(landedAt.has_value());
    const engine::Vector3 landed = *landedAt;
    EXPECT_NEAR(landed.x, book.x, 1);
    EXPECT_NEAR(landed.y, book.y, 1);
    // The card arrives at a fifth of its full scale.
    EXPECT_NEAR(window().cardBonusElement->localScale().x, 0.2f, 0.01f);
    EXPECT_FALSE(Shown(window().bonusPanel.Get()));
    // The order paid two giraffe cards and the settings ask two, so exactly one animal is ready
    // and the book counts 1.
    EXPECT_EQ(SanctuaryManager::collectionDict.at("giraffe").cardsCollected, 2);
    EXPECT_EQ(sanctuary->lastReadyToCollectAnimalsCount, 1) << "the book's badge once the card landed";
}

TEST_F(KeeperWindows, AnOrderWithoutACardEndsAfterTheFirstStep) {
    // With no card among the rewards there is nothing to fly after the coins and the experience.
    LoadWith(Slot("s1", 1, 0, nullptr));
    Open();
    Tap(*window().deliverButton);
    std::vector<int> steps;
    ASSERT_TRUE(StepUntilAnswered([&] {
        if (steps.empty() || steps.back() != window().cardStep) {
            steps.push_back(window().cardStep);
        }
        // Asked at each look and not just at the end, so a card back that flashes up for a moment
        // fails too.
        EXPECT_FALSE(Shown(window().cardBonusElementUnknownImage.Get()));
        return !Orders::isOnDeliverOrder && Idle();
    }));
    // From step 1 straight back to rest, which also clears the delivery flag the wait above
    // depends on.
    EXPECT_EQ(steps, (std::vector<int>{1, 0}));
}

// What the element's three reward widgets show, in order.
std::vector<std::string> RewardsShown(const SanctuaryOrdersElementUIBehaviour& element) {
    std::vector<std::string> shown;
    // Widgets that are absent, hold no item or hold one without a name are left out, so the length
    // of the list is the number of rewards on show.
    for (int i = 0; i < SanctuaryOrdersElementUIBehaviour::kRewardWidgets; ++i) {
        const ItemCountElementUIBehaviour* widget = element.GetElement(i);
        if (widget != nullptr && widget->item() && !widget->item()->name_id.empty()) {
            shown.push_back(widget->item()->name_id + " " + std::to_string(widget->item()->amount()));
        }
    }
    return shown;
}

// Writes the order's visible bonuses in the same form as RewardsShown, such as "coins 77", so the
// two lists can be compared as they are. A widget still showing the previous order makes them
// differ.
std::vector<std::string> RewardsOf(const Orders::Order& order) {
    std::vector<std::string> rewards;
    for (const MainManager::Item& item : order.visibleBonuses) {
        rewards.push_back(item.name_id + " " + std::to_string(item.amount()));
    }
    return rewards;
}

// The slot's next order pays 77 coins and 9 xp, no card.
constexpr const char* kNextOrder = R"({"bonus": {"coins": 77, "xp": 9}, "list": [{"sname": "coins", "amount": 1}]})";

// Step 1 flies the taken order's coins and experience to the HUD, whose
// figures end at what was credited; the slot's next order then shows its own pay.
TEST_F(KeeperWindows, ADeliveryFliesItsPayAndTheSlotShowsItsNextOrder) {
    LoadWith(Slot("s1", 1, 0));
    // The answer to the delivery carries the slot's next order. Its 77 coins and 9 xp differ from
    // the 10 and 4 of the taken one, so old pay left on the window would show.
    server.SetAnswer(kComplete, AnswerWith(std::string(R"("leo": {"s1": )") + kNextOrder + "}"));
    Open();
    HudUIBehaviour& hud = *HudUIBehaviour::Current();
    const int coins = ProfileManager::coins();
    Tap(*window().deliverButton);
    // A set, because the same icon is met again frame after frame and several icons may carry the
    // same resource.
    std::set<std::string> flown;
    ASSERT_TRUE(StepUntilAnswered([&] {
        for (const engine::Ref<MovingUIBehaviour>& icon : hud.MovingIcons()) {
            if (icon) {
                flown.insert(icon->GetResourceId());
            }
        }
        // Waits for the last icon as well. The HUD's figures are compared below, and icons may
        // still be on their way when the delivery counts as over.
        return !Orders::isOnDeliverOrder && Idle() && hud.MovingIcons().empty();
    }));
    EXPECT_EQ(flown, (std::set<std::string>{"coins", "xp"}));
    // Slot asks one coin and pays ten, so the wallet ends 9 above its start. The 77 coins of the
    // next order must not be in it yet.
    EXPECT_EQ(ProfileManager::coins(), coins - 1 + 10) << "one coin asked, ten paid";
    EXPECT_EQ(hud.coinsCountUI->target(), ProfileManager::coins());
    // The experience on show has caught up with the credited one once its icons have landed.
    EXPECT_EQ(ProfileManager::xpShow(), ProfileManager::xp());

    ASSERT_EQ(window().selectedOrder(), 0);
    const SanctuaryOrdersElementUIBehaviour& element = *window().currentOrderElementUI;
    EXPECT_EQ(RewardsShown(element), RewardsOf(*Orders::GetOrder(0)));
    EXPECT_EQ(RewardsShown(element).size(), 2u) << "the next order pays no card";
    EXPECT_EQ(element.nameText->text(), "");
}

// A cancel's waiting order in the same slot shows its own pay.
TEST_F(KeeperWindows, ACancelledSlotShowsItsNewOrdersPay) {
    LoadWith(Slot("s1", 1, 0));
    std::string waiting = kNextOrder;
    // Puts ts in front of the closing brace of kNextOrder, as its third member. The text must end
    // in that brace, since the place is counted from the end.
    waiting.insert(waiting.size() - 1, R"(, "ts": )" + std::to_string(Now() + 3600));
    server.SetAnswer("WildSanctuary/cancel", AnswerWith(R"("new_order": )" + waiting));
    Open();
    Tap(*window().cancelButton);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/cancel") > 0 && Idle(); }));
    // Two frames let the window take up the new order after its answer came.
    harness->Step(2);
    const SanctuaryOrdersElementUIBehaviour& element = *window().currentOrderElementUI;
    // The new order's ts lies an hour ahead, so the slot turns from ready to waiting without the
    // window being opened again.
    ASSERT_TRUE(Shown(element.waitingView.Get()));
    EXPECT_EQ(RewardsShown(element), RewardsOf(*Orders::GetOrder(0)));
    EXPECT_EQ(RewardsShown(element).size(), 2u);
    EXPECT_EQ(element.nameText->text(), "");
}

// The short window: at most three rows, a slot a delivery emptied skipped,
// and the ready row the one that shows the ready slot.
TEST_F(KeeperWindows, TheShortWindowsRows) {
    LoadWith(Slot("s1", 999999, 0) + ", " + Slot("s2", 1, 0) + ", " + Slot("s3", 1, 0) + ", " + Slot("s4", 1, 0));
    // Empties the slot by hand, as a delivery under way leaves it.
    Orders::orders[0] = nullptr;  // being delivered
    // Works out anew which orders can be completed. The ready order read below would otherwise
    // date from before slot 0 was emptied.
    Orders::Singleton()->CheckOrdersToCompleteOn(nullptr);
    SanctuaryOrdersShortUIBehaviour::Show();
    BaseUIBehaviour& shortBase = *UIManager::Singleton()->sanctuaryOrdersShortUI.Get();
    ASSERT_TRUE(StepUntilAnswered([&] { return testsupport::AtRest(&shortBase); }));
    SanctuaryOrdersShortUIBehaviour& shortWindow = *SanctuaryOrdersShortUIBehaviour::Current();
    // The window has three row widgets and takes its orders from the first three slots. Slot 0 is
    // empty, so slots 1 and 2 move up into rows 0 and 1 and the third row is hidden. Row and slot
    // numbers therefore differ: row 0 shows slot 1, and orderId() has to be asked for the slot.
    ASSERT_EQ(shortWindow.m_OrdersUI.size(), 3u);
    EXPECT_EQ(shortWindow.m_OrdersUI[0]->orderId(), 1);
    EXPECT_EQ(shortWindow.m_OrdersUI[1]->orderId(), 2);
    EXPECT_FALSE(shortWindow.m_OrdersUI[2]->gameObject().activeSelf()) << "slot 3 is past the three";
    EXPECT_EQ(shortWindow.GetReadyOrder(), engine::RectTransform::Of(shortWindow.m_OrdersUI[0]->gameObject()))
        << "the row that shows slot 1";
    EXPECT_EQ(shortWindow.m_OrdersUI[0]->orderButtonTarget->state(), TargetUIBehaviour::State::Selected);
    Tap(*shortWindow.m_OrdersUI[0]->orderButton);
    // Tapping a row closes the short window.
    ASSERT_TRUE(StepUntil([&] { return !shortBase.isActive(); }));
}

// The keeper fades in along each window's curve, and paging cross-fades the
// two order elements along the card's curves.
TEST_F(KeeperWindows, TheFadesFollowTheirCurves) {
    LoadWith(Slot("s1", 1, 0) + ", " + Slot("s2", 1, 0));
    island->isMapObjectsPlaced = true;
    // One frame's length in seconds. The curve checks below turn it into the share of the fade
    // that passes between two samples.
    const float frame = static_cast<float>(harness->frameSeconds());
    // A portrait that is absent or hidden counts as alpha 0, so it adds nothing to the samples of
    // the fade.
    const auto portraitAlpha = [](const engine::Image* portrait) {
        return portrait != nullptr && portrait->gameObject().activeInHierarchy() ? portrait->color().a : 0.0f;
    };
    std::vector<float> keeper;
    HudUIBehaviour::Current()->sanctuaryOrdersButton->button->onClick().Emit();
    ASSERT_TRUE(StepUntilAnswered([&] {
        // Collects the alphas on the way from 0 to 1. The frames before the fade starts and after
        // it ends say nothing about the curve.
        sanctuarytest::KeepBetween(keeper, portraitAlpha(window().characterImage.Get()), 0.0f, 1.0f);
        // The fade ends at full alpha, or with the keeper's figure in the
        // portrait's place.
        const engine::SkeletonGraphic* figure = window().skeletonGraphic.Get();
        const bool figureShown = window().hasSkeleton && figure != nullptr && figure->gameObject().activeInHierarchy() &&
                                 !figure->freeze();
        return testsupport::AtRest(&base()) && (portraitAlpha(window().characterImage.Get()) == 1.0f || figureShown);
    }));
    // The part of the curve that one frame covers. For instance, a frame of 0.02 seconds in a fade
    // of 0.5 seconds moves on by 0.04.
    const float keeperStep = frame / static_cast<float>(Window::settings().characterShowAnimationDuration);
    EXPECT_TRUE(sanctuarytest::FollowsCurve(keeper, window().cardBonusAlphaEasyingOn, keeperStep));

    Tap(*window().nextOrderButton);
    // The tap has already swapped the two elements: currentOrderElementUI is the one that comes in
    // and animatedOrderElementUI the one that leaves. Both are held from here on, so each list of
    // samples stays with its own element.
    const engine::Ref<SanctuaryOrdersElementUIBehaviour> coming = window().currentOrderElementUI;
    const engine::Ref<SanctuaryOrdersElementUIBehaviour> going = window().animatedOrderElementUI;
    std::vector<float> in;
    std::vector<float> out;
    ASSERT_TRUE(StepUntil([&] {
        sanctuarytest::KeepBetween(in, coming->alpha(), 0.0f, 1.0f);
        sanctuarytest::KeepBetween(out, going->alpha(), 0.0f, 1.0f);
        // Ends when the new element is fully opaque and the old one is switched off, so both fades
        // have been sampled to their end.
        return coming->alpha() == 1.0f && !going->gameObject().activeSelf();
    }));
    // Paging has a duration of its own, so its step is worked out apart from the keeper's.
    const float pageStep = frame / static_cast<float>(Window::settings().orderChangeAnimationDuration);
    EXPECT_TRUE(sanctuarytest::FollowsCurve(in, window().cardBonusAlphaEasyingOn, pageStep)) << "the next order";
    EXPECT_TRUE(sanctuarytest::FollowsCurve(out, window().cardBonusAlphaEasyingOff, pageStep)) << "the one before";
    window().Hide();
    // Whatever came up meanwhile (the level reached) goes first.
    auto hiding = std::make_shared<bool>(false);
    ASSERT_TRUE(StepUntil([&] {
        UIManager* ui = UIManager::Singleton();
        // Asks for one hiding at a time: the flag goes up before the call and the callback lowers
        // it, so the frames between do not ask again. The flag is shared with the callback, which
        // may run after this lambda has returned.
        if (!ui->emptyAndNotShowing() && !*hiding) {
            *hiding = true;
            ui->Hide(0, [hiding] { *hiding = false; }, false);
        }
        return !base().isActive() && ui->emptyAndNotShowing();
    }));

    // The samples of the first window must go, or they would be checked against the short window's
    // curve.
    keeper.clear();
    SanctuaryOrdersShortUIBehaviour::Show();
    BaseUIBehaviour& shortBase = *UIManager::Singleton()->sanctuaryOrdersShortUI.Get();
    const auto shortPortrait = [] {
        // The short window may not exist yet in the first frames, so null is passed on, and
        // portraitAlpha counts it as 0.
        const SanctuaryOrdersShortUIBehaviour* boat = SanctuaryOrdersShortUIBehaviour::Current();
        return boat != nullptr ? boat->characterImage.Get() : nullptr;
    };
    ASSERT_TRUE(StepUntilAnswered([&] {
        sanctuarytest::KeepBetween(keeper, portraitAlpha(shortPortrait()), 0.0f, 1.0f);
        const SanctuaryOrdersShortUIBehaviour* boat = SanctuaryOrdersShortUIBehaviour::Current();
        const engine::SkeletonGraphic* figure = boat != nullptr ? boat->skeletonGraphic.Get() : nullptr;
        const bool figureShown = boat != nullptr && boat->hasSkeleton && figure != nullptr &&
                                 figure->gameObject().activeInHierarchy() && !figure->freeze();
        // Ends like the first wait: window at rest, and either a full portrait or the moving
        // figure that has taken its place.
        return testsupport::AtRest(&shortBase) && (portraitAlpha(shortPortrait()) == 1.0f || figureShown);
    }));
    // The short window brings its own duration and its own curve, so nothing of the first check is
    // reused.
    const float boatStep = frame / static_cast<float>(SanctuaryOrdersShortUIBehaviour::characterShowAnimationDuration());
    EXPECT_TRUE(sanctuarytest::FollowsCurve(keeper, SanctuaryOrdersShortUIBehaviour::Current()->characterAlphaEasyingOn,
                                            boatStep));
}

// The keeper's portrait stands where the configuration puts it, in both windows.
TEST_F(KeeperWindows, TheKeepersPortraitStandsWhereTheConfigurationPutsIt) {
    LoadWith(Slot("s1", 1, 0));
    // The two entries share no figure, so a window that read the other one's entry would fail.
    // They are handed over before either window opens.
    SanctuaryManager::Initialize(engine::JSONNode::Parse(R"({"sanctuary_data": {
        "leo_order_character_position": {"pos": [30, -40], "size": [180, 210]},
        "leo_order_boat_character_position": {"pos": [-12, 8], "size": [150, 170]}}})"),
                                 engine::JSONNode(nullptr));
    Open();
    const engine::RectTransform& full = window().characterImage->rectTransform();
    EXPECT_EQ(full.anchoredPosition().x, 30.0f);
    EXPECT_EQ(full.anchoredPosition().y, -40.0f);
    EXPECT_EQ(full.sizeDelta().x, 180.0f);
    EXPECT_EQ(full.sizeDelta().y, 210.0f);
    // The large window is closed before the short one is shown, so the two do not share the
    // screen.
    window().Hide();
    ASSERT_TRUE(StepUntil([&] { return !base().isActive(); }));
    SanctuaryOrdersShortUIBehaviour::Show();
    BaseUIBehaviour& shortBase = *UIManager::Singleton()->sanctuaryOrdersShortUI.Get();
    ASSERT_TRUE(StepUntilAnswered([&] { return testsupport::AtRest(&shortBase); }));
    const engine::RectTransform& boat = SanctuaryOrdersShortUIBehaviour::Current()->characterImage->rectTransform();
    EXPECT_EQ(boat.anchoredPosition().x, -12.0f);
    EXPECT_EQ(boat.anchoredPosition().y, 8.0f);
    EXPECT_EQ(boat.sizeDelta().x, 150.0f);
    EXPECT_EQ(boat.sizeDelta().y, 170.0f);
}

// Goods short: the buy window takes the rubies and hands the goods over
// without a purchase of its own; the delivery says "by_ruby" and the
// stand-in takes its rubies for what was missing. Both wallets agree after.
TEST_F(KeeperWindows, BoughtGoodsAreDeliveredByRubyAndTheStandInTakesTheRubies) {
    // The order asks three wheat and two eggs. With one wheat and no eggs held, two of each are
    // short, and those are what the rubies pay for.
    ASSERT_NO_FATAL_FAILURE(Hold({{"material_wheat", 1}, {"material_egg", 0}, {"material_corn", 0}}));
    server.SetPlayerItem(kPlayer, "ruby", 100);
    ProfileManager::AddItem("ruby", 100 - ProfileManager::ItemCount("ruby"));
    // Loaded after the goods are set, so that the first order is judged with its goods short.
    ASSERT_NO_FATAL_FAILURE(LoadTheWorlds());
    const long long coins = server.PlayerHoldings(kPlayer).coins;
    const int clientCoins = ProfileManager::coins();
    // Taken after the orders were loaded. If the figure is unchanged at the end, the client did
    // not have to fetch them again after its delivery.
    const std::size_t loads = server.CountOfRequestsTo(kGet);
    Open();
    ASSERT_EQ(window().currentOrderId, 0) << "the first ready slot, its goods short";
    Tap(*window().deliverButton);
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(buy->baseUI.Get()); })) << "the buy window";
    ASSERT_TRUE(buy->offersToBuy()) << "the catalogue prices wheat and eggs";
    EXPECT_TRUE(buy->isMerged());
    const int price = buy->rubyCount();
    ASSERT_GT(price, 0);
    testsupport::PressThroughRubyApprove(buy->rubyApproveBehaviour.Get(),
                                         [&] { return Tap(*buy->m_Button()); });
    ASSERT_NO_FATAL_FAILURE(Settle());

    ASSERT_EQ(Completions().size(), 1u);
    // The request counts slots from 1, so slot 0 of the window is sent as "1". A parameter that
    // was not sent reads "<absent>", which keeps it apart from an empty one.
    EXPECT_EQ(Completions()[0].Param("slot_id").value_or("<absent>"), "1");
    EXPECT_EQ(Completions()[0].Param("by_ruby").value_or("<absent>"), "1");
    EXPECT_EQ(Completions()[0].Param("tutorial").value_or("<absent>"), "<absent>");
    EXPECT_EQ(server.CountOfRequestsTo("Material/buyforyourself"), 0u) << "the delivery settles the purchase";
    EXPECT_EQ(server.CountOfRequestsTo(kGet), loads) << "accepted: no reload";
    const testserver::TestServer::Holdings held = server.PlayerHoldings(kPlayer);
    EXPECT_EQ(held.ruby, 100 - price) << "the stand-in took the price the window showed";
    // The one wheat that was held is gone as well: the order takes the player's own goods first
    // and rubies cover the rest.
    EXPECT_EQ(held.Count("material_wheat"), 0);
    EXPECT_EQ(held.Count("material_egg"), 0);
    // The world's first order pays 40 coins, and both wallets must have grown by just that. Each
    // is compared with its own start, since the two need not begin equal.
    EXPECT_EQ(held.coins, coins + 40);
    EXPECT_EQ(ProfileManager::coins(), clientCoins + 40);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), held.ruby) << "the client paid what the server took";
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 0);
    EXPECT_EQ(ProfileManager::ItemCount("material_egg"), 0);
}

// The first lesson's order: the window gives its goods, the delivery says
// "tutorial" (never "by_ruby"), and the stand-in takes it without goods and
// pays it; the goods the window gave go with it.
TEST_F(KeeperWindows, TheFirstLessonsDeliveryIsSentAsTheLessonsAndTakesNoGoods) {
    // No goods on either side, so those found after the opening can have come from the window
    // alone.
    ASSERT_NO_FATAL_FAILURE(Hold({{"material_wheat", 0}, {"material_egg", 0}, {"material_corn", 0}}));
    ASSERT_NO_FATAL_FAILURE(LoadTheWorlds());
    const long long coins = server.PlayerHoldings(kPlayer).coins;
    const int clientCoins = ProfileManager::coins();
    const std::size_t loads = server.CountOfRequestsTo(kGet);
    // Must run before the window opens, because the goods are given on opening. It stays in force
    // until the test ends, so the delivery is sent under the lesson too.
    const testsupport::StubTutorial lesson(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
    ASSERT_TRUE(lesson.running());
    Open();
    ASSERT_EQ(window().currentOrderId, 0);
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 3) << "the lesson's goods, given by the window";
    EXPECT_EQ(ProfileManager::ItemCount("material_egg"), 2);
    Tap(*window().deliverButton);
    ASSERT_NO_FATAL_FAILURE(Settle());

    ASSERT_EQ(Completions().size(), 1u);
    EXPECT_EQ(Completions()[0].Param("tutorial").value_or("<absent>"), "1");
    EXPECT_EQ(Completions()[0].Param("by_ruby").value_or("<absent>"), "<absent>");
    EXPECT_EQ(server.CountOfRequestsTo(kGet), loads) << "accepted: no reload";
    EXPECT_EQ(server.PlayerHoldings(kPlayer).coins, coins + 40);
    EXPECT_EQ(ProfileManager::coins(), clientCoins + 40);
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 0) << "what the window gave went with the order";
    EXPECT_EQ(ProfileManager::ItemCount("material_egg"), 0);
    EXPECT_EQ(SanctuaryManager::collectionDict.at("giraffe").cardsCollected, 1) << "the stand-in's card";
}

// The giraffe's last missing card flies to the book: the book's
// badge stays as it was while the card flies (the answer landing meanwhile
// included) and counts the giraffe once the card is there.
TEST_F(KeeperWindows, TheBooksBadgeCountsTheCardOnceItLanded) {
    ASSERT_NO_FATAL_FAILURE(Hold({{"material_wheat", 3}, {"material_egg", 2}}));
    // Set before the orders are loaded, because the load brings the card count to the client. The
    // sixth card comes from the order itself.
    server.SetPlayerSanctuaryCards(kPlayer, "giraffe", 5);
    ASSERT_NO_FATAL_FAILURE(LoadTheWorlds());
    const BaseEventIconUIBehaviour* book = HudUIBehaviour::Current()->sanctuaryCollectionsButton.Get();
    ASSERT_EQ(Badge(book), 0) << "five of the giraffe's six cards";
    Open();
    Tap(*window().deliverButton);
    bool answeredInFlight = false;
    std::vector<std::pair<int, int>> badgeByStep;  // (card step, badge) at each change
    ASSERT_TRUE(StepUntilAnswered([&] {
        const std::pair<int, int> now{window().cardStep, Badge(book)};
        // Notes a pair when either half changes. A badge that rose too early would add an entry of
        // its own, such as a 1 beside step 3, and the comparison below would fail.
        if (badgeByStep.empty() || badgeByStep.back() != now) {
            badgeByStep.push_back(now);
        }
        // Stays true once the answer has been seen to arrive during steps 1 to 4, before the card
        // sets off for the book. Without this the badge could pass by staying low merely because
        // the answer was late.
        answeredInFlight |= !Orders::Singleton()->isWaitCompleteOrderResponse && window().cardStep > 0 &&
                            window().cardStep < 5;
        return !Orders::isOnDeliverOrder && Idle();
    }));
    EXPECT_TRUE(answeredInFlight) << "the answer and its profile came while the card flew";
    // The badge goes from 0 to 1 together with step 6, the landing, and keeps its number when the
    // flight is over.
    EXPECT_EQ(badgeByStep,
              (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {0, 1}}));
    EXPECT_EQ(SanctuaryManager::collectionDict.at("giraffe").cardsCollected, 6);
}

// The world places the keeper's figure in both windows: once the fade-in
// ends it stands in the portrait's place and moves; a closing clears it.
bool FigureShown(const engine::SkeletonGraphic* figure, const engine::Image* portrait) {
    // Needs the figure active and not frozen, and the portrait out of the way. A null portrait
    // counts as out of the way, a null figure as not shown.
    return figure != nullptr && figure->gameObject().activeInHierarchy() && !figure->freeze() &&
           (portrait == nullptr || !portrait->gameObject().activeInHierarchy());
}

TEST_F(KeeperWindows, TheOrdersWindowShowsTheKeepersFigureInThePortraitsPlace) {
    LoadWith(Slot("s1", 1, 0));
    Open();
    // Open waits for the window to rest, but the keeper's fade may last longer, so the change from
    // portrait to figure gets a wait of its own.
    ASSERT_TRUE(StepUntil([&] { return FigureShown(window().skeletonGraphic.Get(), window().characterImage.Get()); }));
    // The same object is asked again after the closing, when it is switched off but still there.
    engine::SkeletonGraphic& full = *window().skeletonGraphic;
    EXPECT_TRUE(window().hasSkeleton);
    ASSERT_NE(full.skeletonDataAsset(), nullptr);
    EXPECT_EQ(full.currentAnimation(), "idle");
    EXPECT_TRUE(full.loop());
    EXPECT_FALSE(full.vertices().empty()) << "the figure has parts to draw";
    EXPECT_NEAR(full.rectTransform().localScale().x, 0.22f, 1e-5f) << "the placement's scale";
    window().Hide();
    ASSERT_TRUE(StepUntil([&] { return !base().isActive(); }));
    EXPECT_FALSE(full.gameObject().activeSelf()) << "cleared and hidden on closing";
}

TEST_F(KeeperWindows, TheBoatsWindowShowsTheKeepersFigureToo) {
    LoadWith(Slot("s1", 1, 0));
    // This window is shown by a direct call, so the island flag that the HUD button needs plays no
    // part here.
    SanctuaryOrdersShortUIBehaviour::Show();
    BaseUIBehaviour& shortBase = *UIManager::Singleton()->sanctuaryOrdersShortUI.Get();
    ASSERT_TRUE(StepUntilAnswered([&] { return testsupport::AtRest(&shortBase); }));
    SanctuaryOrdersShortUIBehaviour& boat = *SanctuaryOrdersShortUIBehaviour::Current();
    ASSERT_TRUE(StepUntil([&] { return FigureShown(boat.skeletonGraphic.Get(), boat.characterImage.Get()); }));
    EXPECT_TRUE(boat.hasSkeleton);
    EXPECT_EQ(boat.skeletonGraphic->currentAnimation(), "idle");
    // The short window has its own placement, with a scale of 0.2 against 0.22 in the large one.
    EXPECT_NEAR(boat.skeletonGraphic->rectTransform().localScale().x, 0.2f, 1e-5f);
}

// A completion answered after the delivery's flight, no other slot holding
// an order meanwhile: the window takes the slot's next order once it lands.
TEST_F(KeeperWindows, AnAnswerAfterTheFlightShowsTheSlotsNextOrder) {
    // No card, so the flight ends after its first step. No other slot, so the window has nothing
    // to turn to in the meantime.
    LoadWith(Slot("s1", 1, 0, nullptr));
    server.SetAnswer(kComplete, AnswerWith(std::string(R"("leo": {"s1": )") + kNextOrder + "}"));
    server.Script(kComplete, {.hold = true});
    Open();
    Tap(*window().deliverButton);
    // Makes sure that the request has arrived and is being held before the end of the flight is
    // waited for.
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kComplete, 1, 1); }));
    ASSERT_TRUE(StepUntil([] { return !Orders::isOnDeliverOrder; })) << "the flight is over";
    // The delivered order is gone and its successor is still unknown, so the open window must bear
    // having nothing selected.
    ASSERT_EQ(window().selectedOrder(), -1) << "no slot holds an order meanwhile";
    server.Release(kComplete);
    ASSERT_TRUE(StepUntilAnswered([] { return Idle(); }));
    // The window takes up the order in a later frame than the answer, so it gets two.
    harness->Step(2);
    ASSERT_EQ(window().selectedOrder(), 0);
    EXPECT_EQ(RewardsShown(*window().currentOrderElementUI), RewardsOf(*Orders::GetOrder(0)));
    EXPECT_TRUE(window().deliverButton->gameObject().activeSelf());
}

// A delivery started with the window closed delivers the order it was asked
// for, or nothing: a set landing while the window opens, or the goods gone,
// stop it before anything is sent.
TEST_F(KeeperWindows, ADeliveryWhoseOrderOrGoodsAreGoneSendsNothing) {
    LoadWith(Slot("s1", 1, 0, nullptr));
    Orders& manager = *Orders::Singleton();
    // True means that the delivery was taken on, not that it was sent. With the window closed it
    // waits for the opening, and in that gap the order or the goods can change.
    ASSERT_TRUE(manager.CompleteOrder(0, false));
    ASSERT_TRUE(Orders::isWaitStartRequestCompleteOrder) << "the delivery waits for its window";
    // Feeds a new set straight to the manager while the delivery waits. The slot is the same, but
    // its order now asks two coins instead of one, so a delivery that went by the slot number
    // alone would hand over the wrong order.
    manager.OnLoadData(engine::JSONNode::Parse(
        AnswerWith(R"("settings": {"animals_cost": {"giraffe": 2}}, "leo_settings": {"speedup": 5}, "leo": {)" +
                   Slot("s1", 2, 0, nullptr) + "}")));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(Completions().empty()) << "another order came into the slot";
    ASSERT_NE(Orders::GetOrder(0), nullptr);

    PassSeconds(3);
    const int coins = ProfileManager::coins();
    // Takes each coin the client has, so the two that the slot's order now asks cannot be paid.
    // The call below still takes the delivery on, and the goods are found short before anything is
    // sent.
    ASSERT_TRUE(ProfileManager::TakeItems({MainManager::Item("coins", coins)}));
    ASSERT_TRUE(manager.CompleteOrder(0, false));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(Completions().empty()) << "the goods were gone";
    EXPECT_EQ(ProfileManager::coins(), 0) << "nothing credited";
}

// The first lesson pays the giraffe's card whatever card the slot's order
// names and wherever it stands among the rewards.
TEST_F(KeeperWindows, TheFirstLessonsOrderPaysTheGiraffesCard) {
    // The zebra's card is the second reward and not the third, as there is no experience in front
    // of it. Code that looked for the card at a fixed place would miss it.
    LoadWith(R"("s1": {"bonus": {"coins": 10, "zebra": 1}, "list": [{"sname": "coins", "amount": 1}], "ts": 0})");
    // Started after the load and before the opening, so the order already names the zebra when the
    // lesson begins.
    const testsupport::StubTutorial lesson(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
    ASSERT_TRUE(lesson.running());
    Open();
    const Orders::Order& order = *Orders::GetOrder(0);
    // The order itself is changed and not just its picture, so what is paid later follows the same
    // name.
    EXPECT_EQ(order.cardSname, "giraffe");
    std::vector<std::string> names;
    for (const MainManager::Item& bonus : order.knownBonuses) {
        names.push_back(bonus.name_id);
    }
    // One giraffe and no zebra: the card is replaced, not added beside the old one.
    EXPECT_EQ(std::count(names.begin(), names.end(), "giraffe"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "zebra"), 0);
}

}  // namespace keeper_windows_test
