// The timed bank offer pop-up on the farm the client opens against the
// stand-in, whose store prices the offers and whose clock runs their
// countdowns: which offer the start-up announces in which look, when the
// pop-up opens and what it asks of the server, the HUD's button with its
// time, the offer building's days and hours, the bonus flying off a
// purchase, and the window and button set up again after an island trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferPrefabBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/core/Settings.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/HudFlights.h"

namespace offer_with_timer_test {

// The world's player offered the ice cream cart; a player the world does
// not list, who meets the spring offer; the world's own, whose spring offer ran out.
constexpr const char* kSorrel = "100040";
constexpr const char* kStranger = "100041";
constexpr const char* kWillow = "100001";
constexpr const char* kWindow = "default_offer_with_timer";

// Before the farm opens: the player, and the stand-in as the device's store.
void PlayAs(const std::string& uid, const std::string& baseUrl) {
    engine::StoredSettings::SetString(WWWManager::KEY_UID, uid);
    engine::StoredSettings::SetString(WWWManager::KEY_UHASH, engine::Crypto::Md5Hex("player " + uid).substr(0, 20));
    engine::Store::Install(std::make_shared<engine::LoopbackStore>(baseUrl + "/"));
}

template <typename Base>
class OfferFarm : public Base {
protected:
    explicit OfferFarm(const char* folder) : Base(folder) {}

    void BeforeTheFarm() override {
        Base::BeforeTheFarm();
        Configure();
        PlayAs(uid, this->server.BaseUrl());
    }
    void TearDown() override {
        Base::TearDown();
        engine::Store::ResetStaticParams();
    }
    // What a test switches on the stand-in before the farm opens.
    virtual void Configure() {}

    static OfferWithTimerUIBehaviour* Popup() { return OfferWithTimerUIBehaviour::Current(); }
    static BaseUIBehaviour* Window() {
        OfferWithTimerUIBehaviour* popup = Popup();
        return popup != nullptr ? popup->baseUI.Get() : nullptr;
    }
    // The pop-up is the window shown, its show played out and its body in.
    static bool PopupAtRest() {
        const UIManager* ui = UIManager::Singleton();
        const BaseUIBehaviour* window = Window();
        return ui != nullptr && window != nullptr && ui->currentShowingBaseUIName() == kWindow &&
               !window->isInTransition() && Popup()->offerPrefab() != nullptr;
    }
    static BaseEventIconUIBehaviour* HudButton() {
        UIManager* ui = UIManager::Singleton();
        HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
        return hud != nullptr ? hud->offerWithTimerButton.Get() : nullptr;
    }
    static bool ButtonShown() {
        BaseEventIconUIBehaviour* button = HudButton();
        return button != nullptr && button->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }
    std::size_t TimerStarts() const { return this->server.CountOfRequestsTo("flag:save_PromoTimer"); }
    void ClosePopup() {
        ASSERT_TRUE(Popup()->offerPrefab()->closeButton->Press());
        ASSERT_TRUE(this->StepUntil([] { return !Window()->isActive(); }, 300)) << "the close hides it";
    }

    std::string uid = kSorrel;
};

using TimedOffer = OfferFarm<adventuretest::AdventureOnTheFarm>;

// --- the start-up's choice, a row per case --------------------------------------

struct StartCase {
    const char* name;
    const char* uid;
    // The game settings' looks as the stand-in sends them; none: the world's.
    std::optional<std::string> looks;
    // The announced offer's product, "" for none.
    const char* announced;
    bool opens;
};

class TimedOfferStart : public OfferFarm<adventuretest::AdventureOnTheFarm>,
                        public ::testing::WithParamInterface<StartCase> {
protected:
    TimedOfferStart() : OfferFarm("offer-with-timer-start") {}
    void Configure() override {
        uid = GetParam().uid;
        if (GetParam().looks) {
            server.SwitchGameSettingsSection("offer_prefabs_config", *GetParam().looks);
        }
    }
};

const char* const kOnlySpringLook =
    R"({"prefabs": {"promotimer_1": {"icon": "offer_timed_spring", "locale": {"title": "OFFER_TIMED_SPRING_TITLE"}}}})";
const char* const kBothLooks =
    R"({"prefabs": {"promotimer_1": {"icon": "offer_timed_spring", "locale": {"title": "OFFER_TIMED_SPRING_TITLE"}},
                    "promotimer_2": {"icon": "offer_timed_cart", "locale": {"title": "OFFER_TIMED_CART_TITLE"}}}})";
const char* const kOnlyCartLook =
    R"({"prefabs": {"promotimer_2": {"icon": "offer_timed_cart", "locale": {"title": "OFFER_TIMED_CART_TITLE"}}},
        "offers_to_prefab": {"promotimer_1_spring": "promotimer_2"}})";

TEST_P(TimedOfferStart, AnnouncesTheFirstRunningOfferWithALookAndDecidesAtOnceOtherwise) {
    const StartCase& row = GetParam();
    ASSERT_TRUE(StepUntilAnswered([] { return OfferWithTimerUIBehaviour::isWindowChecked(); }))
        << "the decision is taken";
    const std::shared_ptr<const BankManager::OfferData> offer = OfferWithTimerUIBehaviour::announcedOffer();
    EXPECT_EQ(offer ? offer->storeId : std::string(), row.announced);
    EXPECT_EQ(OfferWithTimerUIBehaviour::isWindowWaitToShow(), row.opens);
    if (row.opens) {
        ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); })) << "it opens once the farm is free";
        EXPECT_TRUE(ButtonShown()) << "its countdown runs: the HUD shows its button";
        EXPECT_EQ(HudButton()->spriteName, OfferWithTimerUIBehaviour::windowConfigDict()->at(row.announced).iconName);
    } else {
        harness->StepSeconds(2.0);
        EXPECT_NE(UIManager::Singleton()->currentShowingBaseUIName().value_or(""), kWindow);
        EXPECT_FALSE(ButtonShown());
        EXPECT_EQ(TimerStarts(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, TimedOfferStart,
    ::testing::Values(
        StartCase{"TheCartBesideARunOutSpringOffer", kSorrel, std::nullopt, "promotimer_2", true},
        StartCase{"TheSpringOfferForAPlayerWhoNeverSawIt", kStranger, std::nullopt, "promotimer_1", true},
        StartCase{"ARunOutOfferIsNotAnnounced", kWillow, std::nullopt, "", false},
        // Found by its product's look alone, whatever "offers_to_prefab" maps.
        StartCase{"AnOfferWithoutALookIsNotAnnounced", kStranger, std::string(kOnlyCartLook), "", false},
        StartCase{"TheLookOfTheOfferAlone", kStranger, std::string(kOnlySpringLook), "promotimer_1", true},
        StartCase{"WithoutTheSectionNothingIsAnnounced", kStranger, std::string("null"), "", false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// --- the first announcement and the offer building -------------------------------

class TimedOfferCart : public TimedOffer {
protected:
    TimedOfferCart() : TimedOffer("offer-with-timer-cart") {}
};

// The pop-up's first show starts the countdown on the server once, with the
// offer's template; the button opens it again and asks nothing more.
TEST_F(TimedOfferCart, TheFirstAnnouncementStartsTheCountdownOnceAndTheButtonReopensIt) {
    ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); }));
    ASSERT_TRUE(StepUntilAnswered([&] { return TimerStarts() == 1; }));
    const auto starts = server.RequestsTo("flag:save_PromoTimer");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Param("promo_id").value_or(""), "promotimer_2_cart");
    const std::shared_ptr<const BankManager::OfferData> offer = OfferWithTimerUIBehaviour::announcedOffer();
    ASSERT_TRUE(offer);
    EXPECT_NEAR(offer->lastStartTs, TimeManager::time(), 5.0) << "started now";
    EXPECT_EQ(MainManager::myUserInfo->offer_with_timer_show_id, "promotimer_2_cart") << "the announcement is kept";
    // The body's countdown and the button's time, a second later.
    harness->StepSeconds(1.5);
    OfferPrefabBehaviour* body = Popup()->offerPrefab();
    EXPECT_EQ(TextOf(body->timerText).rfind("Ends in ", 0), 0u) << TextOf(body->timerText);
    EXPECT_FALSE(TextOf(HudButton()->timeText).empty());
    EXPECT_NE(TextOf(body->timerText).find(TextOf(HudButton()->timeText)), std::string::npos);
    ClosePopup();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ButtonShown());
    ASSERT_TRUE(HudButton()->button->Press());
    ASSERT_TRUE(StepUntil([] { return PopupAtRest(); }, 300)) << "the button reopens the pop-up";
    Settle();
    EXPECT_EQ(TimerStarts(), 1u) << "a reopening starts nothing";
}

// With the spring offer running again beside the cart, the first running
// offer that has a look is announced: the spring one when both have looks,
// the cart when the spring one has none.
TEST_F(TimedOfferCart, TheFirstRunningOfferWithALookIsAnnouncedPassingOneWithout) {
    ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); }));
    ClosePopup();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<BankManager::OfferData> listed = BankManager::targetOffersWithTimerVisible();
    ASSERT_EQ(listed.size(), 2u);
    ASSERT_EQ(listed[0].storeId, "promotimer_1") << "the spring offer comes first";
    ASSERT_EQ(listed[1].storeId, "promotimer_2");
    BankManager::UpdateTimers(engine::JSONNode::Parse(
        R"({"PromoTimer": {"promotimer_1_spring": )" + std::to_string(static_cast<long long>(TimeManager::time())) + "}}"));
    struct Row {
        const char* what;
        const char* looks;
        const char* announced;
    };
    const Row rows[] = {
        {"both with a look", kBothLooks, "promotimer_1"},
        {"the running spring offer without one", kOnlyCartLook, "promotimer_2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const engine::JSONNode config =
            engine::JSONNode::Parse(std::string(R"({"offer_prefabs_config": )") + row.looks + "}");
        OfferWithTimerUIBehaviour::ResetStaticParams();
        OfferWithTimerUIBehaviour::InitConfig(config);
        const std::shared_ptr<const BankManager::OfferData> offer = OfferWithTimerUIBehaviour::announcedOffer();
        EXPECT_EQ(offer ? offer->storeId : std::string(), row.announced);
        ASSERT_TRUE(StepUntil([] { return OfferWithTimerUIBehaviour::isWindowChecked(); }, 600));
        if (Window() != nullptr && Window()->isActive()) {
            ASSERT_TRUE(StepUntil([] { return PopupAtRest(); }, 300));
            ClosePopup();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

// The cart lives 129600 s and makes its coins every 5400 s: 1.5 days and 1 hour.
TEST_F(TimedOfferCart, TheOfferBuildingShowsItsDaysItsWholeHoursAndItsProducts) {
    ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); }));
    OfferPrefabBehaviour* body = Popup()->offerPrefab();
    EXPECT_EQ(TextOf(body->titleText), "Ice cream cart");
    EXPECT_EQ(TextOf(body->descText), "Stays on your farm for 1.5 days");
    EXPECT_EQ(TextOf(body->productDescText), "Sells ice cream every 1 h for 40 coins");
    ASSERT_GE(body->productElements.size(), 2u);
    ASSERT_TRUE(body->productElements[0]->item());
    EXPECT_EQ(body->productElements[0]->item()->name_id, "coins");
    ASSERT_TRUE(body->productElements[1]->item());
    EXPECT_EQ(body->productElements[1]->item()->name_id, "xp");
    ASSERT_GE(body->bonusElements.size(), 3u);
    EXPECT_EQ(body->bonusElements[0]->item()->name_id, "autobuilding_ice_cream_cart");
    EXPECT_EQ(TextOf(body->priceText), "Buy for $6.99");
    ASSERT_EQ(body->simpleTextList.size(), 2u);
    EXPECT_EQ(TextOf(body->simpleTextList[0]), "Limited!");
}

// Bought through the stand-in's store: the bonus leaves the pop-up with its
// count only for the top counters (rubies here), the pop-up closes, the
// button goes, and the delivery credits the bonus once.
TEST_F(TimedOfferCart, ABoughtOfferFliesItsBonusCountingOnlyTheTopCounters) {
    ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); }));
    const int rubies = ProfileManager::rubies();
    ASSERT_TRUE(Popup()->offerPrefab()->buyButton->Press());
    ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
    std::vector<std::pair<std::string, int>> flown;
    for (MovingUIBehaviour* icon : testsupport::FlyingIcons(*UIManager::Singleton()->hudUI.Get())) {
        flown.emplace_back(icon->m_Data.name_id, icon->m_Data.resourceCount);
    }
    const std::vector<std::pair<std::string, int>> expected{
        {"autobuilding_ice_cream_cart", 0}, {"ruby", 60}, {"material_axe", 0}};
    for (const auto& each : expected) {
        EXPECT_NE(std::find(flown.begin(), flown.end(), each), flown.end()) << each.first << " x " << each.second;
    }
    for (const auto& [name, count] : flown) {
        EXPECT_TRUE(count == 0 || MainManager::IsTopPanelItem(name)) << name;
    }
    EXPECT_TRUE(OfferWithTimerUIBehaviour::announcedOffer()->isPurchased);
    ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); }, 300)) << "the pop-up closes";
    EXPECT_FALSE(ButtonShown()) << "a bought offer has no button";
    ASSERT_TRUE(StepUntil([] { return DelayedPaymentManager::currentData() == nullptr &&
                                      DelayedPaymentManager::dataList().empty(); },
                          3000));
    EXPECT_EQ(ProfileManager::rubies(), rubies + 60) << "credited once";
}

// The fix of the farm's rebuild: after an island the new window and button
// show the offer announced at start-up again.
TEST_F(TimedOfferCart, AfterAnIslandTheRebuiltButtonAndWindowShowTheKeptOffer) {
    ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); }));
    ClosePopup();
    ASSERT_FALSE(HasFatalFailure());
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return ButtonShown(); }, 600)) << "the rebuilt HUD shows the offer's button";
    EXPECT_EQ(HudButton()->spriteName, "offer_timed_cart");
    harness->StepSeconds(1.5);
    EXPECT_FALSE(TextOf(HudButton()->timeText).empty()) << "its time ticks on the new farm";
    ASSERT_TRUE(HudButton()->button->Press());
    ASSERT_TRUE(StepUntil([] { return PopupAtRest(); }, 600));
    EXPECT_EQ(TextOf(Popup()->offerPrefab()->titleText), "Ice cream cart") << "the new window holds the offer";
    EXPECT_EQ(TimerStarts(), 1u);
    EXPECT_EQ(OfferWithTimerUIBehaviour::announcedOffer()->storeId, "promotimer_2");
}

// The pop-up and a timed pack announced at one start-up while the player
// visits: once the farm is free the pop-up opens first, and the pack's
// window only after the pop-up has closed.
TEST_F(TimedOfferCart, ThePopupOpensBeforeATimedPackAnnouncedBesideIt) {
    ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); }));
    ClosePopup();
    ASSERT_FALSE(HasFatalFailure());
    MainManager::settings->offer_with_timer_show_interval = 0;
    MainManager* main = MainManager::Singleton();
    main->visiting = MainManager::Visiting::Friend;
    const long long now = static_cast<long long>(TimeManager::time());
    const std::string pack = R"({"timerOffers": {"info": {"template_id": "offer_pack_harvest", "time": 3600,
        "bonus": {"items": [{"name": "ruby", "count": 5}]},
        "offer_1": {"offer_id": "offer_pack_harvest_1", "items": [{"name": "coins", "count": 100}], "discount": 20}},
        "date": {"ts": )" + std::to_string(now - 10) + R"(, "ts_end": )" + std::to_string(now + 5000) +
                             R"(}, "history": {"start_ts": 0}}, "profile": {}})";
    OfferWithTimerUIBehaviour::ResetStaticParams();
    OfferWithTimerUIBehaviour::InitConfig(engine::JSONNode::Parse(std::string(R"({"offer_prefabs_config": )") +
                                                                  kBothLooks + "}"));
    OfferWithTimerManager::ResetStaticParams();
    OfferWithTimerManager::SetInfo(engine::JSONNode::Parse("{}"));
    OfferWithTimerManager::InitializeOffers(engine::JSONNode::Parse(pack));
    OfferWithTimerManager::InitConfig();
    ASSERT_TRUE(OfferWithTimerUIBehaviour::isWindowWaitToShow());
    ASSERT_TRUE(OfferWithTimerManager::isWindowWaitToShow());
    harness->StepSeconds(1.0);
    const auto packShown = [] {
        const BaseUIBehaviour* window = UIManager::Singleton()->offerPackWithTimerUI.Get();
        return window != nullptr && window->isActive();
    };
    main->visiting = MainManager::Visiting::None;
    ASSERT_TRUE(StepUntil([&] { return PopupAtRest() || packShown(); }, 600));
    EXPECT_TRUE(PopupAtRest()) << "the pop-up first";
    EXPECT_FALSE(packShown());
    ClosePopup();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(StepUntil(packShown, 600)) << "then the pack";
}

// --- announced a moment ago --------------------------------------------------------

// The next start, 10 minutes after the announcement, with an interval of an
// hour: the button shows its icon and time, the pop-up stays shut, and the
// decision is taken at once so the later pop-ups go ahead.
class TimedOfferAgain : public TimedOffer {
protected:
    TimedOfferAgain() : TimedOffer("offer-with-timer-again") {}
    void Configure() override { server.SwitchGameSetting("offer_with_timer_show_interval", "3600"); }
};

TEST_F(TimedOfferAgain, AnnouncedTenMinutesAgoTheButtonShowsAndThePopupWaitsForTheInterval) {
    ASSERT_TRUE(StepUntilAnswered([] { return PopupAtRest(); }));
    Settle();
    ASSERT_EQ(TimerStarts(), 1u);
    // Until the settings record reached the server.
    ASSERT_TRUE(StepUntilAnswered([&] {
        return server.PlayerSettings(kSorrel).find("promotimer_2_cart") != std::string::npos;
    }));
    server.AdvanceTime(600);
    RestartTheClient();
    PlayAs(kSorrel, server.BaseUrl());
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
    ASSERT_TRUE(StepUntilAnswered([] { return OfferWithTimerUIBehaviour::isWindowChecked(); }));
    EXPECT_FALSE(OfferWithTimerUIBehaviour::isWindowWaitToShow());
    ASSERT_TRUE(StepUntil([] { return ButtonShown(); }, 600));
    EXPECT_EQ(HudButton()->spriteName, "offer_timed_cart");
    harness->StepSeconds(1.5);
    EXPECT_FALSE(TextOf(HudButton()->timeText).empty());
    const std::shared_ptr<const BankManager::OfferData> offer = OfferWithTimerUIBehaviour::announcedOffer();
    ASSERT_TRUE(offer);
    EXPECT_NEAR(offer->lastStartTs + offer->ts - TimeManager::time(), 172800.0 - 600.0, 30.0)
        << "the countdown the first start began";
    harness->StepSeconds(2.0);
    EXPECT_NE(UIManager::Singleton()->currentShowingBaseUIName().value_or(""), kWindow);
    EXPECT_EQ(TimerStarts(), 1u);
}

}  // namespace offer_with_timer_test
