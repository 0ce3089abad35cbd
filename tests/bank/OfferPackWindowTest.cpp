// The timed offer pack's window on the farm the client opens against the
// stand-in: the body the look names comes from the bundles, its tiles show the
// pack's sub-packs with the store's prices, the countdown starts once per run
// and pause, the gift's hint opens five frames after a press and closes after
// its time or at a press on the map, and purchases through the stand-in's
// store lift the items and, for the last one, bring the gift and close the
// window before the delivery shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/JSONNode.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/bank/OfferPackTestPacks.h"
#include "tests/support/OpenFarmFixture.h"

namespace offer_pack_window_test {

using offer_pack_test::kBody;
using offer_pack_test::MakeLook;
using offer_pack_test::MakePack;
using offer_pack_test::Pack;

class OfferPackWindow : public testsupport::OpenFarmFixture {
protected:
    OfferPackWindow() : OpenFarmFixture("offer-pack-window") {}

    void SetUp() override {
        PrepareClient();
        if (HasFatalFailure()) {
            return;
        }
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); })) << "the catalogue came";
        window = OfferPackWithTimerUIBehaviour::Current();
        ASSERT_NE(window, nullptr) << "the farm's pack window carries the window part";
        ASSERT_NO_FATAL_FAILURE(CloseTheStartUpWindows());
    }

    void TearDown() override {
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
    }

    // The start-up pop-ups have had their say and the farm shows no window:
    // the world's own pack may have announced itself, and goes again.
    void CloseTheStartUpWindows() {
        ASSERT_TRUE(StepUntil([] { return DelayedPaymentCompleteUIBehaviour::IsFarmFree(); }, 3000));
        // The pack's own start-up decision: no window, or its window up.
        (void)StepUntil([this] { return OfferWithTimerManager::isWindowChecked() || window->IsVisible(); }, 1500);
        harness->StepSeconds(1.0);
        UIManager* ui = UIManager::Singleton();
        for (int tries = 0; tries < 5 && !ui->emptyAndNotShowing(); ++tries) {
            if (BaseUIBehaviour* shown = ui->GetBaseUI(ui->currentShowingBaseUIName().value_or(""))) {
                ASSERT_TRUE(StepUntil([shown] { return !shown->isInTransition(); }, 600));
                shown->Hide();
            }
            ASSERT_TRUE(StepUntil([ui] { return !ui->currentShowingBaseUIName(); }, 600));
            harness->Step(3);
        }
        ASSERT_TRUE(ui->emptyAndNotShowing());
    }

    BaseUIBehaviour* Frame() const { return window->m_BaseUI.Get(); }
    bool AtRest() const { return testsupport::AtRest(Frame()); }

    // The window set to the pack and opened as the HUD icon opens it.
    void Open(const Pack& pack, bool fromStart = false,
              const OfferWithTimerManager::WindowConfig& look = MakeLook()) {
        window->Set(pack, look);
        window->Show(fromStart);
        ASSERT_TRUE(StepUntil([this] { return AtRest() && window->body() != nullptr; }, 900)) << "the window is up";
        harness->Step();
    }
    void CloseWindow() {
        window->Close();
        ASSERT_TRUE(StepUntil([this] { return !Frame()->isActive(); }, 600));
        harness->Step();
    }

    OfferSubPackPrefabBehaviour& Tile(std::size_t i) const { return *window->body()->subPackElements.at(i).Get(); }
    static bool Shown(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    double Now() const { return TimeManager::currentTime(); }

    void Press(engine::Vector2 at) {
        engine::Input::FeedTouchDown(3, at);
        harness->Step();
        engine::Input::FeedTouchUp(3, at);
    }

    OfferPackWithTimerUIBehaviour* window = nullptr;
};

// Two sub-packs in a body of three tiles: two priced tiles with their items
// and discounts, the third without price, mark or a buy that answers.
TEST_F(OfferPackWindow, TwoSubPacksFillTwoOfThreeTilesWithTheStorePrices) {
    const Pack pack = MakePack(2, Now());
    ASSERT_NO_FATAL_FAILURE(Open(pack));
    OfferPackPrefabBehaviour* body = window->body();
    ASSERT_EQ(body->subPackElements.size(), 3u);
    EXPECT_EQ(body->gameObject().name().rfind(kBody, 0), 0u) << "the body the look names";

    struct Expect {
        bool priced;
        const char* price;
        const char* discount;
        std::vector<MainManager::Item> items;
    };
    const Expect expected[] = {
        {true, "$2.99", "-30%", {MainManager::Item("coins", 300), MainManager::Item("ruby", 10)}},
        {true, "$5.99", "-50%", {MainManager::Item("coins", 900)}},
        {false, "", "", {}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("tile " + std::to_string(i + 1));
        OfferSubPackPrefabBehaviour& tile = Tile(i);
        EXPECT_EQ(Shown(tile.priceButton.Get()), expected[i].priced);
        EXPECT_EQ(tile.buyButton->IsInteractable(), expected[i].priced);
        EXPECT_FALSE(Shown(tile.purchasedMark.Get()));
        if (!expected[i].priced) {
            EXPECT_EQ(tile.offerSubPackData, nullptr);
            continue;
        }
        EXPECT_EQ(TextOf(tile.priceText), expected[i].price);
        EXPECT_EQ(TextOf(tile.discountText), expected[i].discount);
        for (std::size_t k = 0; k < tile.productElements.size(); ++k) {
            ItemCountElementUIBehaviour* widget = tile.GetElement(static_cast<int>(k));
            ASSERT_NE(widget, nullptr);
            if (k < expected[i].items.size()) {
                ASSERT_TRUE(widget->item().has_value());
                EXPECT_EQ(widget->item()->name_id, expected[i].items[k].name_id);
                EXPECT_EQ(widget->item()->amount(), expected[i].items[k].amount());
                EXPECT_TRUE(Shown(widget));
            } else {
                EXPECT_FALSE(Shown(widget));
            }
        }
        EXPECT_EQ(tile.GetElement(-1), nullptr);
        EXPECT_EQ(tile.GetElement(static_cast<int>(tile.productElements.size())), nullptr);
    }
    EXPECT_EQ(TextOf(body->titleText), "Harvest festival packs");
    EXPECT_EQ(TextOf(body->bonusDescText), "Buy all three packs and the gift is yours!");
    EXPECT_NE(TextOf(body->timerText), "") << "the countdown shows";
    EXPECT_FALSE(Shown(body->bonusPanel.Get())) << "the hint waits for a press";
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get()));
    // The bonus hint lists the bonus.
    ASSERT_GE(body->bonusElements.size(), 2u);
    EXPECT_EQ(body->bonusElements[0]->item()->name_id, "ruby");
    EXPECT_EQ(body->bonusElements[1]->item()->amount(), 700);
    EXPECT_FALSE(body->bonusElements[2]->item().has_value());
    std::vector<std::string> missing;
    for (const std::string& name : MissingContent::Texts()) {
        if (name.find("OFFER_WITH_TIMER") != std::string::npos) {
            missing.push_back(name);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// A look's scale on short screens: 1 on a canvas taller than its minimum;
// else its own scale, and a missing or non-positive one counts as 1.
TEST_F(OfferPackWindow, TheWindowScalesByTheLookAndNeverToNothing) {
    struct Case {
        const char* look;
        float scale;
    };
    const Case cases[] = {
        {R"("min_screen_size": 0, "window_scale": 0.5)", 1.f},
        {R"("min_screen_size": 5000, "window_scale": 0.8)", 0.8f},
        {R"("min_screen_size": 5000)", 1.f},
        {R"("min_screen_size": 5000, "window_scale": -2)", 1.f},
    };
    const Pack pack = MakePack(1, Now());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        const std::string text = std::string(R"({"icon": "offer_pack_gift", "locale": {}, )") + c.look + "}";
        // Emptied between the cases, so each builds its body anew.
        window->Set(pack, OfferWithTimerManager::WindowConfig(engine::JSONNode::Parse(text), kBody));
        ASSERT_TRUE(StepUntil([this] { return window->body() != nullptr; }, 600));
        EXPECT_FLOAT_EQ(window->windowPanel->localScale().y, c.scale);
        window->Set(nullptr, OfferWithTimerManager::WindowConfig());
        harness->Step();
    }
}

// The countdown starts at the first announcement and tells the stand-in;
// another announcement within the run, or after it but within the pause,
// starts nothing; one after the run and the pause starts it again.
TEST_F(OfferPackWindow, ShowFromTheStartStartsTheCountdownOncePerRunAndPause) {
    const std::size_t before = server.CountOfRequestsTo("Main/startOfferTimer");
    const Pack pack = MakePack(2, Now(), 3600);
    ASSERT_LT(pack->lastStartTs, 1.0);
    ASSERT_NO_FATAL_FAILURE(Open(pack, true));
    const double started = pack->lastStartTs;
    EXPECT_NEAR(started, Now(), 2.0);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Main/startOfferTimer") == before + 1; }));
    const testserver::RecordedRequest sent = server.RequestsTo("Main/startOfferTimer").back();
    EXPECT_FALSE(sent.Param("offer_id").has_value()) << "the player's id alone";
    EXPECT_TRUE(sent.Param("uid").has_value());
    ASSERT_NE(MainManager::myUserInfo, nullptr);
    EXPECT_EQ(MainManager::myUserInfo->offer_with_timer_show_id, "test_pack");
    EXPECT_NEAR(MainManager::myUserInfo->offer_with_timer_show_ts, started, 1.0);
    EXPECT_TRUE(OfferWithTimerManager::isWindowShown());
    ASSERT_NO_FATAL_FAILURE(CloseWindow());

    // The same pack later on, its last start that far back.
    struct Step {
        double startedAgo;
        bool restarts;
        const char* when;
    };
    const Step steps[] = {
        {60, false, "within the run"},
        {3660, false, "after the run, within the pause"},
        {4300, true, "after the run and the pause"},
    };
    std::size_t sentSoFar = before + 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        pack->lastStartTs = std::floor(Now()) - step.startedAgo;
        const double last = pack->lastStartTs;
        window->Set(pack, MakeLook());
        window->Show(true);
        harness->Step(3);
        if (step.restarts) {
            EXPECT_GT(pack->lastStartTs, last);
            ++sentSoFar;
        } else {
            EXPECT_EQ(pack->lastStartTs, last);
        }
        (void)StepUntilAnswered([&] { return server.CountOfRequestsTo("Main/startOfferTimer") >= sentSoFar; }, 600);
        harness->Step(5);
        EXPECT_EQ(server.CountOfRequestsTo("Main/startOfferTimer"), sentSoFar);
        harness->StepSeconds(1.5);
        if (Frame()->isActive()) {
            ASSERT_TRUE(StepUntil([this] { return !Frame()->isInTransition(); }, 600));
            ASSERT_NO_FATAL_FAILURE(CloseWindow());
        }
    }
}

// The stand-in turning the start down changes nothing on the screen: the
// window counts down on the client's own start and the farm goes on.
TEST_F(OfferPackWindow, ARefusedStartLeavesTheWindowCountingDown) {
    testserver::Behaviour refused;
    refused.refused = true;
    server.Script("Main/startOfferTimer", refused);
    const std::size_t before = server.CountOfRequestsTo("Main/startOfferTimer");
    const Pack pack = MakePack(2, Now(), 3600);
    ASSERT_NO_FATAL_FAILURE(Open(pack, true));
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Main/startOfferTimer") == before + 1; }));
    harness->StepSeconds(2.0);
    EXPECT_TRUE(Frame()->isActive()) << "the window stays";
    EXPECT_EQ(UIManager::Singleton()->currentShowingBaseUIName(), window->gameObject().name());
    EXPECT_GT(pack->lastStartTs, 1.0);
    const std::string shown = TextOf(window->body()->timerText);
    EXPECT_NE(shown, "");
    harness->StepSeconds(2.0);
    window->PerSecondUpdate();
    EXPECT_NE(TextOf(window->body()->timerText), "");
}

// At the end of the countdown the window goes at the next tick.
TEST_F(OfferPackWindow, TheWindowClosesWhenTheCountdownRunsOut) {
    const Pack pack = MakePack(2, Now(), 30);
    ASSERT_NO_FATAL_FAILURE(Open(pack, true));
    PassSeconds(40);
    window->PerSecondUpdate();
    ASSERT_TRUE(StepUntil([this] { return !Frame()->isActive(); }, 600));
}

// The gift's hint: five frames after the press it opens, after its time it
// closes; pressed again while open it closes and opens again five frames
// later; a press on the map while it is open closes it.
TEST_F(OfferPackWindow, TheBonusHintOpensFiveFramesAfterThePressAndClosesByTimeOrAMapPress) {
    const Pack pack = MakePack(2, Now());
    ASSERT_NO_FATAL_FAILURE(Open(pack));
    OfferPackPrefabBehaviour* body = window->body();
    const engine::Vector2 gift = testsupport::CentreOf(*body->bonusTargetUI.Get());
    const auto pressAndCount = [&]() {
        Press(gift);
        int frames = 0;
        while (!window->IsBonusHintShown() && frames < 20) {
            harness->Step();
            ++frames;
        }
        return frames;
    };
    const int first = pressAndCount();
    EXPECT_TRUE(window->IsBonusHintShown());
    EXPECT_GE(first, OfferPackWithTimerUIBehaviour::kBonusHintWaitFrames - 1);
    EXPECT_LE(first, OfferPackWithTimerUIBehaviour::kBonusHintWaitFrames + 1);
    EXPECT_EQ(TextOf(body->bonusPanelTitleText), "The gift holds");
    harness->StepSeconds(body->bonusHintDuration - 0.5);
    EXPECT_TRUE(window->IsBonusHintShown()) << "still up before its time";
    harness->StepSeconds(1.0);
    EXPECT_FALSE(window->IsBonusHintShown()) << "gone after its time";

    EXPECT_EQ(pressAndCount(), first);
    harness->Step();
    // Pressed again while up: down at once, up again after as many frames.
    Press(gift);
    harness->Step();
    EXPECT_FALSE(window->IsBonusHintShown());
    int again = 1;
    while (!window->IsBonusHintShown() && again < 20) {
        harness->Step();
        ++again;
    }
    EXPECT_TRUE(window->IsBonusHintShown());
    EXPECT_LE(again, first + 1);
    // A press elsewhere (the finger first reaches the map's input).
    const engine::Vector2 title = testsupport::CentreOf(*body->titleText.Get());
    Press(title);
    harness->Step();
    EXPECT_FALSE(window->IsBonusHintShown()) << "a press on the map closes it";
    harness->Step(10);
    EXPECT_FALSE(window->IsBonusHintShown()) << "and it stays closed";
    EXPECT_TRUE(Frame()->isActive()) << "the window stays";
}

// Two purchases through the stand-in's store while the window is open: the
// first lifts its items and leaves the window with the tile marked bought;
// the last one brings the gift and closes it. The delivery's windows come
// after, and the bonus is credited once.
TEST_F(OfferPackWindow, TheLastPurchaseBringsTheGiftAndClosesTheWindowThenTheDeliveryFollows) {
    const Pack pack = MakePack(2, Now());
    ASSERT_NO_FATAL_FAILURE(Open(pack));
    OfferPackPrefabBehaviour* body = window->body();
    const int rubies = ProfileManager::rubies();
    const int coins = ProfileManager::coins();

    ASSERT_TRUE(Tile(0).buyButton->Press());
    ASSERT_TRUE(StepUntilAnswered([&] { return pack->subPacks[0]->isPurchased; }));
    ASSERT_TRUE(StepUntil([&] { return window->IsAnimating(); }, 10)) << "the items rise";
    EXPECT_TRUE(Shown(body->animatedBonusPanel.Get()));
    EXPECT_TRUE(Shown(body->animatedOfferElements[0].Get()));
    EXPECT_TRUE(Shown(body->animatedOfferElements[1].Get()));
    EXPECT_FALSE(Shown(body->animatedOfferElements[2].Get())) << "two items, two risen";
    EXPECT_FALSE(Shown(body->animatedGiftBonusElement.Get()));
    EXPECT_TRUE(Shown(Tile(0).purchasedMark.Get()));
    EXPECT_FALSE(Shown(Tile(0).priceButton.Get()));
    ASSERT_TRUE(StepUntil([&] { return !window->IsAnimating(); }, 900));
    EXPECT_FALSE(Shown(body->animatedGiftBonusElement.Get())) << "no gift for a purchase short of the last";
    EXPECT_FALSE(Shown(body->animatedBonusPanel.Get()));
    EXPECT_TRUE(Frame()->isActive()) << "the window stays open";
    EXPECT_FALSE(pack->isBonusCollected);
    EXPECT_FALSE(DelayedPaymentManager::currentData() && DelayedPaymentManager::currentData()->isShown)
        << "the delivery waits while the window of its pack is open";

    ASSERT_TRUE(Tile(1).buyButton->Press());
    ASSERT_TRUE(StepUntilAnswered([&] { return pack->subPacks[1]->isPurchased; }));
    bool giftSeen = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            giftSeen = giftSeen || Shown(body->animatedGiftBonusElement.Get());
            return !Frame()->isActive() && !window->IsAnimating();
        },
        1200));
    EXPECT_TRUE(giftSeen) << "the gift flew in";
    EXPECT_TRUE(pack->isBonusCollected);
    // The delivery then shows each product's window, the bonus's once among them.
    std::set<const BankManager::SavedPaymentOrderData*> delivered;
    std::set<const BankManager::SavedPaymentOrderData*> bonuses;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (const auto& current = DelayedPaymentManager::currentData(); current && current->isShown) {
                delivered.insert(current.get());
                if (current->offerId == "test_pack") {
                    bonuses.insert(current.get());
                }
            }
            return delivered.size() >= 3 && DelayedPaymentManager::currentData() == nullptr &&
                   DelayedPaymentManager::dataList().empty();
        },
        4000));
    EXPECT_EQ(bonuses.size(), 1u) << "the gift's bonus is delivered once";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 0) << "nothing left held back";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0);
    EXPECT_GE(ProfileManager::rubies(), rubies + 25);
    EXPECT_GE(ProfileManager::coins(), coins + 700);
}

// A purchase the bank reports while the window shows another pack (no tile
// shows the sub-pack) animates nothing and leaves the bonus to the delivery.
TEST_F(OfferPackWindow, ABoughtSubPackWithoutATileAnimatesNothingAndLeavesTheBonusUnmarked) {
    const Pack shown = MakePack(1, Now());
    ASSERT_NO_FATAL_FAILURE(Open(shown));
    // Every sub-pack of the shown pack bought: this purchase completes it.
    shown->subPacks[0]->isPurchased = true;
    OfferWithTimerManager::SubPackData other;
    other.storeId = "promo_ruby_2";
    window->OnPurchaseSuccess(other);
    EXPECT_TRUE(other.isPurchased);
    harness->Step();
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_FALSE(Shown(window->body()->animatedBonusPanel.Get()));
    EXPECT_FALSE(shown->isBonusCollected) << "the bank asks for the bonus after this call";
}

}  // namespace offer_pack_window_test
