// The timed offer pack on the farm the client opens against the stand-in:
// the pack read from the player data and its look from the bundles, the
// start-up announcement with its wait for a free farm, whether the pack is
// still on offer on the stand-in's clock, the HUD icon on the farm and on the
// island, one tick however often the HUDs are rebuilt, and the stand-in's own
// rules for the pack (its countdown, its sub-packs' purchases, the bonus).
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialRoutine.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OtherPlayer.h"
#include "tests/support/TestEnv.h"
#include "engine/ui/EventSystem.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "tests/support/OpenFarm.h"
#include "tools/testserver/lib/TestServer.h"

namespace offerpackstest {

using Json = nlohmann::json;
using Manager = OfferWithTimerManager;
using Pack = OfferWithTimerManager::PackData;
using Icon = HUDOfferPackIconUIBehaviour;

// The world's player offered the pack, the pack and its look.
constexpr const char* kPackPlayer = "100072";
constexpr const char* kOfferId = "offer_pack_harvest";
constexpr const char* kBodyName = "OfferPackWithTimerPrefab";
constexpr const char* kIconName = "offer_pack_harvest_icon";
const std::vector<std::string> kWorldSubPacks = {"offer_pack_harvest_1", "offer_pack_harvest_2",
                                                 "offer_pack_harvest_3"};

Json SubPack(const std::string& id) {
    return {{"offer_id", id}, {"items", Json::array({{{"name", "coins"}, {"count", 100}}})}, {"discount", 20}};
}

// A "timerOffers" of the world's pack id with two sub-packs, shown from
// `from` and, never started, on offer until `until`; a run started at
// `startTs` (0: never) of `time` seconds.
Json TimerOffers(double from, double until, double startTs = 0, long long time = 3600) {
    return {{"info",
             {{"template_id", kOfferId},
              {"time", time},
              {"bonus", {{"items", Json::array({{{"name", "ruby"}, {"count", 5}}})}}},
              {"offer_1", SubPack("pack_test_1")},
              {"offer_2", SubPack("pack_test_2")}}},
            {"date", {{"ts", from}, {"ts_end", until}}},
            {"history", {{"start_ts", startTs}, {"collected", {{"bonus", false}}}}}};
}

// The player data's root as the client reads it: the pack beside the profile.
engine::JSONNode Root(const Json& timerOffers, const Json& profile = Json::object()) {
    Json root = {{"profile", profile}};
    if (!timerOffers.is_null()) root["timerOffers"] = timerOffers;
    return engine::JSONNode::Parse(root.dump());
}

engine::JSONNode Node(const Json& json) { return engine::JSONNode::Parse(json.dump()); }

double Now() { return TimeManager::time(); }

using tutorialtests::HeldTutorial;

class OfferPacks : public adventuretest::AdventureOnTheFarm {
protected:
    OfferPacks() : AdventureOnTheFarm("offer-packs") {}

    // The player the stand-in offers the pack to. Every cold start announces
    // it: no pause between announcements, and the bank's catalogue from the
    // stand-in's store.
    void BeforeTheFarm() override {
        engine::StoredSettings::SetString(WWWManager::KEY_UID, kPackPlayer);
        engine::StoredSettings::SetString(WWWManager::KEY_UHASH,
                                          engine::Crypto::Md5Hex(std::string("player ") + kPackPlayer).substr(0, 20));
        server.SwitchGameSetting("offer_with_timer_show_interval", "0");
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
    }

    void SetUp() override {
        AdventureOnTheFarm::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->offerPackIcon);
    }

    void TearDown() override {
        AdventureOnTheFarm::TearDown();
        engine::Store::ResetStaticParams();
    }

    BaseUIBehaviour* Window() const { return ui->offerPackWithTimerUI.Get(); }
    bool WindowShown() const { return Window() != nullptr && Window()->isActive(); }

    // The start-up window, once it opened, closed again.
    void WaitForTheStartUpWindowAndClose() {
        ASSERT_TRUE(StepUntil([&] { return WindowShown(); })) << "the pack window opens at start-up";
        CloseTheWindow();
    }
    void CloseTheWindow() {
        if (WindowShown()) {
            Window()->Hide();
        }
        ASSERT_TRUE(StepUntil([&] { return !WindowShown() && !Window()->isInTransition(); }));
        ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
    }

    // The decision of a cold start taken again over `root`: the class state
    // as the reset leaves it, the settings' section, the player data, the
    // looks from the bundles with the start-up choice.
    static void Decide(const engine::JSONNode& root, const Json& section = Json::object()) {
        Manager::ResetStaticParams();
        Manager::SetInfo(Node(section));
        Manager::InitializeOffers(root);
        Manager::InitConfig();
    }

    // The pack was announced a moment ago and the pause between two
    // announcements is an hour: the next decisions show the icon alone.
    static void AnnouncedAMomentAgo() {
        ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
        MainManager::settings->offer_with_timer_show_interval = 3600;
        MainManager::myUserInfo->offer_with_timer_show_id = kOfferId;
        MainManager::myUserInfo->offer_with_timer_show_ts = Now();
    }

    static std::shared_ptr<Pack> ThePack() {
        return Manager::m_Offers().empty() ? nullptr : Manager::m_Offers().front();
    }

    Icon* FarmIcon() const { return hud->offerPackIcon.Get(); }
    static bool ShownOnHud(const Icon* icon) { return icon != nullptr && icon->gameObject().activeSelf(); }
    static std::string TimeText(const Icon* icon) {
        return icon != nullptr && icon->timeText ? icon->timeText->text() : std::string("-");
    }
    static std::size_t Ticks() {
        TimeManager* clock = TimeManager::Singleton();
        return clock != nullptr ? clock->UpdatePerSecondAction.HandlerCount() : 0;
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
};

// The world's pack at a cold start: read with its sub-packs and settings,
// entered into the bank's products, given its look from the bundles' text
// asset, announced by the HUD icon and, once the farm is free, by the window.
TEST_F(OfferPacks, TheWorldsPackIsReadAnnouncedOnTheHudAndItsWindowOpensAtStartUp) {
    const std::shared_ptr<Pack> pack = ThePack();
    ASSERT_NE(pack, nullptr) << "the farm answer's \"timerOffers\"";
    ASSERT_EQ(Manager::m_Offers().size(), 1u);
    EXPECT_EQ(pack->id, kOfferId);
    EXPECT_EQ(pack->offerId, kOfferId);
    EXPECT_EQ(pack->ts, 86400);
    EXPECT_EQ(pack->showInterval, 86400) << "its own entry of \"offer_with_timers\"";
    EXPECT_GT(pack->startShowTime, 0);
    EXPECT_LE(pack->startShowTime, Now());
    EXPECT_EQ(pack->expireTime - pack->startShowTime, 172800) << "two days from the first farm load";
    // Read as never started; the start-up window's announcement starts it.
    EXPECT_TRUE(pack->lastStartTs < 1 || pack->lastStartTs <= TimeManager::currentTime() + 1) << "never started before this run";
    ASSERT_EQ(pack->subPacks.size(), 3u);
    for (std::size_t i = 0; i < kWorldSubPacks.size(); ++i) {
        SCOPED_TRACE(kWorldSubPacks[i]);
        EXPECT_EQ(pack->subPacks[i]->storeId, kWorldSubPacks[i]);
        EXPECT_EQ(pack->subPacks[i]->GetOfferId(), kWorldSubPacks[i]);
        EXPECT_FALSE(pack->subPacks[i]->isPurchased);
        EXPECT_FALSE(pack->subPacks[i]->items.empty());
        const auto entry = BankManager::GetBaseOfferData(kWorldSubPacks[i]);
        ASSERT_NE(entry, nullptr) << "a product of the bank";
        EXPECT_EQ(entry->offerType, BankManager::BankOfferType::PackWithTimer);
        EXPECT_EQ(Manager::PackOf(*pack->subPacks[i]), pack);
    }
    EXPECT_EQ(Manager::offersStoreIds(), kWorldSubPacks);
    ASSERT_EQ(pack->bonusItems.size(), 2u);
    EXPECT_FALSE(pack->isBonusCollected);
    EXPECT_TRUE(pack->IsActiveAndEnabled());

    const std::optional<Manager::WindowConfig> look = Manager::GetWindowConfig(pack);
    ASSERT_TRUE(look) << "\"TextAssets/offer_with_timer_config\" from the bundles";
    EXPECT_TRUE(look->isInited);
    EXPECT_EQ(look->prefabName, kBodyName);
    EXPECT_EQ(look->iconName, kIconName);
    EXPECT_EQ(look->titleText, "OFFER_WITH_TIMER_WINDOW_PACK_TITLE");
    EXPECT_EQ(look->bonusDescText, "OFFER_WITH_TIMER_WINDOW_BONUS_DESC");
    EXPECT_EQ(look->bonusTitleText, "OFFER_WITH_TIMER_WINDOW_BONUS_TITLE");
    EXPECT_EQ(look->priceText, "OFFER_WITH_TIMER_WINDOW_PRICE");

    EXPECT_EQ(Manager::currentOffer(), pack);
    Icon* icon = FarmIcon();
    EXPECT_EQ(icon->offerPackData, pack);
    EXPECT_EQ(icon->spriteName, kIconName);
    ASSERT_TRUE(icon->iconImage);
    EXPECT_TRUE(MainManager::IsRealSprite(icon->iconImage->sprite())) << "our own picture, not the placeholder";
    EXPECT_TRUE(icon->attentionAnimation && icon->attentionAnimation->HasClip(Icon::NOTICE_ANIMATION))
        << "\"Animations/hud_ui_offer_icon\" from the bundles";
    ASSERT_TRUE(icon->attentionLight);
    EXPECT_FALSE(icon->attentionLight->gameObject().activeSelf());
    EXPECT_TRUE(ShownOnHud(icon));
    if (hud->bankOfferIconUI) {
        EXPECT_FALSE(hud->bankOfferIconUI->gameObject().activeSelf()) << "the bank-offer icon gives way";
    }
    EXPECT_TRUE(Manager::IsSubscribed());

    ASSERT_TRUE(StepUntil([&] { return WindowShown(); })) << "the window once the farm is free";
    EXPECT_TRUE(Manager::isWindowWaitToShow());
    EXPECT_TRUE(Manager::isWindowShown());
    ASSERT_TRUE(StepUntil([&] { return !Window()->isInTransition(); }));
    EXPECT_TRUE(pack->subPacks[0]->IsVisible()) << "the player sees the sub-pack";
    CloseTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(pack->subPacks[0]->IsVisible()) << "and no longer once it closed";
}

// Pressing the icon in a scene that has lost its timed-offer manager opens
// nothing.
TEST_F(OfferPacks, PressingTheIconWithoutTheManagerInTheSceneDoesNothing) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    Manager* manager = Manager::Singleton();
    ASSERT_NE(manager, nullptr) << "the farm scene carries it";
    engine::Object::Destroy(&manager->gameObject());
    harness->Step();
    ASSERT_EQ(Manager::Singleton(), nullptr);
    ASSERT_TRUE(ShownOnHud(FarmIcon()));
    FarmIcon()->button->Press();
    harness->StepSeconds(1.0);
    EXPECT_FALSE(WindowShown());
}

// The pack as the player data gives it, case by case: its countdown's
// length, its interval, the profile's word on its run, bonus and sub-packs.
TEST_F(OfferPacks, ReadingThePackTakesItsLengthIntervalAndTheProfilesWord) {
    const double now = Now();
    const Json valid = TimerOffers(now - 10, now + 1000);
    struct Row {
        const char* what;
        Json timerOffers;
        Json profile;
        Json section;  // "offer_with_timers"
        bool kept;
        int showInterval;
        std::function<void(const Pack&)> check;
    };
    Json timeOne = valid;
    timeOne["info"]["time"] = 1;
    Json timeTwo = valid;
    timeTwo["info"]["time"] = 2;
    Json noTime = valid;
    noTime["info"].erase("time");
    Json noInfo = valid;
    noInfo.erase("info");
    Json oddSubs = valid;
    oddSubs["info"]["offer_1"] = "not an object";
    oddSubs["info"]["offer_2"] = {{"items", Json::array()}};
    oddSubs["info"]["offer_3"] = SubPack("pack_test_3");
    Json started = valid;
    started["history"]["start_ts"] = now - 100;
    const Json none = Json::object();
    const std::vector<Row> rows = {
        {"\"time\" 1 is dropped", timeOne, none, none, false, 0, nullptr},
        {"\"time\" 2 is kept", timeTwo, none, none, true, 172800, [](const Pack& p) { EXPECT_EQ(p.ts, 2); }},
        {"no \"time\": no pack", noTime, none, none, false, 0, nullptr},
        {"no \"info\": no pack", noInfo, none, none, false, 0, nullptr},
        {"no \"timerOffers\": no pack", Json(), none, none, false, 0, nullptr},
        {"an interval of -5 counts as 0", valid, none, {{"offer_intervals", {{kOfferId, -5}}}}, true, 0, nullptr},
        {"without an own entry: the default two days", valid, none, {{"offer_intervals", {{"other_pack", 60}}}},
         true, 172800, nullptr},
        {"without an own entry: \"default_interval\"", valid, none, {{"default_interval", 600}}, true, 600, nullptr},
        {"an entry with an empty key is skipped", valid, none, {{"offer_intervals", {{"", 5}}}}, true, 172800,
         nullptr},
        {"sub-packs that are no object or lack \"offer_id\" are skipped", oddSubs, none, none, true, 172800,
         [](const Pack& p) {
             ASSERT_EQ(p.subPacks.size(), 1u);
             EXPECT_EQ(p.subPacks[0]->storeId, "pack_test_3");
             EXPECT_EQ(p.subPacks[0]->discount, 20);
             EXPECT_EQ(p.subPacks[0]->items.size(), 1u);
         }},
        {"the profile's run of the same showing wins", started,
         {{"offers", {{"ts", now - 10}, {"start_ts", now - 50}}}}, none, true, 172800,
         [now](const Pack& p) { EXPECT_DOUBLE_EQ(p.lastStartTs, now - 50); }},
        {"the profile's run of another showing does not", started,
         {{"offers", {{"ts", now - 99}, {"start_ts", now - 50}}}}, none, true, 172800,
         [now](const Pack& p) { EXPECT_DOUBLE_EQ(p.lastStartTs, now - 100); }},
        {"the profile's bought sub-packs and collected bonus", valid,
         {{"offers", {{"collected", {{"pack_test_2", true}}}}}, {"collected", {{"bonus", true}}}}, none, true, 172800,
         [](const Pack& p) {
             ASSERT_EQ(p.subPacks.size(), 2u);
             EXPECT_FALSE(p.subPacks[0]->isPurchased);
             EXPECT_TRUE(p.subPacks[1]->isPurchased);
             EXPECT_TRUE(p.isBonusCollected);
         }},
        {"a collected bonus without \"offers\" is not the profile's word", valid, {{"collected", {{"bonus", true}}}},
         none, true, 172800, [](const Pack& p) { EXPECT_FALSE(p.isBonusCollected); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Decide(Root(row.timerOffers, row.profile), row.section);
        ASSERT_EQ(Manager::m_Offers().size(), row.kept ? 1u : 0u);
        if (!row.kept) {
            EXPECT_TRUE(Manager::offersStoreIds().empty());
            EXPECT_EQ(Manager::currentOffer(), nullptr);
            continue;
        }
        EXPECT_EQ(ThePack()->showInterval, row.showInterval);
        if (row.check) {
            row.check(*ThePack());
        }
    }
}

// The look of a pack: by "skin_id" when it names a look, else by
// "offers_to_prefab"; none otherwise.
TEST_F(OfferPacks, ThePacksLookIsItsSkinThenItsOffersMapping) {
    const Json config = {
        {"offer_with_timer_prefabs_config",
         {{"prefabs",
           {{"LookA", {{"icon", "icon_a"}, {"locale", {{"title", "A_TITLE"}, {"desc_for_bonus", "A_DESC"}}}}},
            {"LookB", {{"icon", "icon_b"}, {"window_scale", 0.8}, {"min_screen_size", 900}}}}},
          {"offers_to_prefab", {{kOfferId, "LookA"}, {"pack_empty", ""}, {"pack_elsewhere", "LookC"}}}}}};
    struct Row {
        const char* what;
        std::string offerId;
        std::string skinId;
        const char* look;  // null: none
    };
    const Row rows[] = {
        {"a skin that names a look wins over the mapping", kOfferId, "LookB", "LookB"},
        {"a skin that names none falls back to the mapping", kOfferId, "LookZ", "LookA"},
        {"no skin: the mapping", kOfferId, "", "LookA"},
        {"a skin alone, without an offer id", "", "LookB", "LookB"},
        {"no skin, an unmapped offer: none", "pack_unmapped", "", nullptr},
        {"a mapping to nothing is skipped: none", "pack_empty", "", nullptr},
        {"a mapping to no look: none", "pack_elsewhere", "", nullptr},
        {"no offer id and no skin: none", "", "", nullptr},
    };
    ASSERT_TRUE(Manager::ReadConfig(Node(config)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto pack = std::make_shared<Pack>();
        pack->offerId = row.offerId;
        pack->skinId = row.skinId;
        const std::optional<Manager::WindowConfig> look = Manager::GetWindowConfig(pack);
        ASSERT_EQ(look.has_value(), row.look != nullptr);
        if (look) {
            EXPECT_EQ(look->prefabName, row.look);
        }
    }
    auto pack = std::make_shared<Pack>();
    pack->offerId = kOfferId;
    const auto a = Manager::GetWindowConfig(pack);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->iconName, "icon_a");
    EXPECT_EQ(a->titleText, "A_TITLE");
    EXPECT_EQ(a->bonusDescText, "A_DESC");
    EXPECT_TRUE(a->bonusTitleText.empty());
    EXPECT_FLOAT_EQ(a->ScaleFor(100.f), 1.f) << "no scale: 1 on a short screen";
    pack->skinId = "LookB";
    const auto b = Manager::GetWindowConfig(pack);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->ScaleFor(800.f), 0.8f);
    EXPECT_FLOAT_EQ(b->ScaleFor(1000.f), 1.f);
    // Without the section both tables are missing: the start-up decision is
    // taken at once, with nothing announced.
    EXPECT_FALSE(Manager::ReadConfig(Node(Json::object())));
    Manager::CheckShowWindow();
    EXPECT_TRUE(Manager::isWindowChecked());
    EXPECT_FALSE(Manager::isWindowWaitToShow());
}

// Whether the pack is a start-up candidate and whether it is still on
// offer, on the stand-in's clock: by its dates, its run, its bought
// sub-packs and its bonus.
TEST_F(OfferPacks, CandidatesAndWhatIsOnOfferFollowTheDatesTheRunAndThePurchases) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    const double now = Now();
    const Json allBought = {{"offers", {{"collected", {{"pack_test_1", true}, {"pack_test_2", true}}}}}};
    const Json allBoughtBonus = {{"offers", {{"collected", {{"pack_test_1", true}, {"pack_test_2", true}}}}},
                                 {"collected", {{"bonus", true}}}};
    Json noSubPacks = TimerOffers(now - 10, now - 5);
    noSubPacks["info"].erase("offer_1");
    noSubPacks["info"].erase("offer_2");
    struct Row {
        const char* what;
        Json timerOffers;
        Json profile;
        bool candidate;
        bool onOffer;
    };
    const Json none = Json::object();
    const std::vector<Row> rows = {
        {"due and never started", TimerOffers(now - 10, now + 1000), none, true, true},
        {"not yet due", TimerOffers(now + 100, now + 1000), none, false, false},
        {"never started and past its end", TimerOffers(now - 1000, now - 5), none, false, false},
        {"running past its end", TimerOffers(now - 1000, now - 5, now - 100), none, true, true},
        {"run out", TimerOffers(now - 10000, now + 1000, now - 7200), none, false, false},
        {"run out, all bought, bonus due: still on offer", TimerOffers(now - 10000, now + 1000, now - 7200),
         allBought, false, true},
        {"run out, all bought, bonus collected", TimerOffers(now - 10000, now + 1000, now - 7200), allBoughtBonus,
         false, false},
        {"running, all bought and collected: a candidate all the same",
         TimerOffers(now - 1000, now + 1000, now - 100), allBoughtBonus, true, false},
        {"no sub-pack: the bonus alone decides", noSubPacks, none, false, true},
        {"no sub-pack, the bonus collected", noSubPacks, {{"offers", none}, {"collected", {{"bonus", true}}}}, false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Decide(Root(row.timerOffers, row.profile));
        const std::shared_ptr<Pack> pack = ThePack();
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(Manager::currentOffer() == pack, row.candidate);
        EXPECT_EQ(Manager::isWindowWaitToShow(), row.candidate) << "announced with the window";
        EXPECT_EQ(Manager::isWindowChecked(), !row.candidate) << "nothing to announce: decided";
        EXPECT_EQ(pack->IsActiveAndEnabled(), row.onOffer);
        EXPECT_EQ(FarmIcon()->offerPackData == pack, row.candidate);
        if (row.candidate) {
            EXPECT_EQ(ShownOnHud(FarmIcon()), row.onOffer) << "the HUD shows only what is on offer";
        }
        EXPECT_EQ(Manager::IsSubscribed(), row.candidate && row.onOffer)
            << "a pack no longer on offer ends its own tick";
    }
}

// A pack announced within the pause of "offer_with_timer_show_interval"
// gets its icon but no window; the default 0 never holds it back.
TEST_F(OfferPacks, AnAnnouncementWithinTheShowIntervalShowsTheIconButNoWindow) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    const double now = Now();
    struct Row {
        const char* what;
        int interval;
        double announcedAgo;
        std::string announcedId;
        bool window;
    };
    const Row rows[] = {
        {"0 never holds it back", 0, 0, kOfferId, true},
        {"3600, the same pack 10 minutes ago", 3600, 600, kOfferId, false},
        {"3600, another pack 10 minutes ago", 3600, 600, "other_pack", true},
        {"3600, the same pack two hours ago", 3600, 7200, kOfferId, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MainManager::settings->offer_with_timer_show_interval = row.interval;
        MainManager::myUserInfo->offer_with_timer_show_id = row.announcedId;
        MainManager::myUserInfo->offer_with_timer_show_ts = now - row.announcedAgo;
        Decide(Root(TimerOffers(now - 10, now + 5000)));
        EXPECT_EQ(Manager::isWindowWaitToShow(), row.window);
        EXPECT_EQ(Manager::isWindowChecked(), !row.window);
        EXPECT_TRUE(ShownOnHud(FarmIcon())) << "the icon either way";
        if (row.window) {
            EXPECT_TRUE(StepUntil([&] { return WindowShown(); }));
        } else {
            harness->StepSeconds(2.0);
            EXPECT_FALSE(WindowShown());
        }
        CloseTheWindow();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The window waits behind the farm's other business: a countdown that runs
// out meanwhile drops the announcement unless "restart_if_in_queue" says
// it is still shown.
TEST_F(OfferPacks, ACountdownThatRunsOutInTheQueueIsShownOnlyWithRestartIfInQueue) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    // The start-up window just announced the pack: no pause between
    // announcements, so each decision below announces it again.
    MainManager::settings->offer_with_timer_show_interval = 0;
    MainManager* main = MainManager::Singleton();
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart_if_in_queue" : "not restart_if_in_queue");
        const double now = Now();
        main->visiting = MainManager::Visiting::Friend;
        // No pause between runs: a pack shown after its run starts a new one.
        Decide(Root(TimerOffers(now - 5000, now + 5000, now - 3590)),
               {{"restart_if_in_queue", restart}, {"offer_intervals", {{kOfferId, 0}}}});
        ASSERT_EQ(Manager::currentOffer(), ThePack());
        ASSERT_TRUE(Manager::isWindowWaitToShow());
        const double runStart = ThePack()->lastStartTs;
        harness->StepSeconds(1.0);
        EXPECT_FALSE(WindowShown()) << "not during a visit";
        EXPECT_FALSE(Manager::isWindowChecked());
        PassSeconds(30);
        main->visiting = MainManager::Visiting::None;
        ASSERT_TRUE(StepUntil([&] { return WindowShown() || Manager::isWindowChecked(); }));
        EXPECT_EQ(WindowShown(), restart);
        if (restart) {
            EXPECT_NEAR(ThePack()->lastStartTs, Now(), 2.0) << "the run that ran out is started again";
        } else {
            EXPECT_EQ(ThePack()->lastStartTs, runStart);
        }
        harness->StepSeconds(0.5);
        EXPECT_EQ(Manager::isWindowWaitToShow(), restart);
        EXPECT_EQ(Manager::isWindowChecked(), !restart);
        CloseTheWindow();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// While the player visits a friend the window waits; a tutorial that comes
// meanwhile drops the announcement until the next cold start.
TEST_F(OfferPacks, TheWindowWaitsDuringAVisitAndATutorialMeanwhileDropsIt) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    // The start-up window just announced the pack: announce it again.
    MainManager::settings->offer_with_timer_show_interval = 0;
    MainManager* main = MainManager::Singleton();
    const double now = Now();
    main->visiting = MainManager::Visiting::Friend;
    Decide(Root(TimerOffers(now - 10, now + 5000)));
    ASSERT_TRUE(Manager::isWindowWaitToShow());
    harness->StepSeconds(2.0);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(Manager::isWindowChecked()) << "still waiting";
    auto done = std::make_shared<bool>(false);
    TutorialManager::StartTutorial(TutorialRoutine(HeldTutorial(done), "held"));
    ASSERT_TRUE(StepUntil([] { return Manager::isWindowChecked(); }, 120)) << "the wait gives up";
    main->visiting = MainManager::Visiting::None;
    *done = true;
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::isTutorial() && !TutorialManager::TutorialCoroutine(); }));
    harness->StepSeconds(2.0);
    EXPECT_FALSE(WindowShown()) << "dropped until the next cold start";
    EXPECT_EQ(FarmIcon()->offerPackData, ThePack()) << "the icon keeps the pack";
}

// A season event's start tutorial comes first: pending at the decision, the
// pack is decided without a window; pending while the window waits behind a
// visit, the wait gives up.
TEST_F(OfferPacks, ASeasonEventsStartTutorialDropsTheWindow) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    MainManager::settings->offer_with_timer_show_interval = 0;
    MainManager* main = MainManager::Singleton();
    for (const bool atTheDecision : {true, false}) {
        SCOPED_TRACE(atTheDecision ? "pending at the decision" : "pending during the wait");
        const double now = Now();
        main->visiting = MainManager::Visiting::Friend;
        SeasonEventManager::isStartTutorial = atTheDecision;
        Decide(Root(TimerOffers(now - 10, now + 5000)));
        if (!atTheDecision) {
            ASSERT_TRUE(Manager::isWindowWaitToShow());
            harness->StepSeconds(1.0);
            ASSERT_FALSE(Manager::isWindowChecked()) << "waiting for the visit's end";
            SeasonEventManager::isStartTutorial = true;
        }
        const bool decided = StepUntil([] { return Manager::isWindowChecked(); }, 120);
        main->visiting = MainManager::Visiting::None;
        SeasonEventManager::isStartTutorial = false;
        ASSERT_TRUE(decided);
        harness->StepSeconds(1.5);
        EXPECT_FALSE(WindowShown());
        EXPECT_EQ(FarmIcon()->offerPackData, ThePack()) << "the icon keeps the pack";
    }
}

// The HUD icon's time: the whole length before the run starts, the time
// left while it runs, and at 0 the localised end with the icon shown only
// while the bonus of an all-bought pack is still due.
TEST_F(OfferPacks, TheIconShowsTheLengthThenTheTimeLeftThenTheEnd) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    const std::string over = LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT");
    ASSERT_EQ(over, "Time is over");
    Icon* icon = FarmIcon();
    AnnouncedAMomentAgo();

    // Not started: the whole length, standing still.
    double now = Now();
    Decide(Root(TimerOffers(now - 10, now + 50000, 0, 7200)));
    EXPECT_EQ(TimeText(icon), MainManager::SecondsAuto2MaxNoLeadingZeroes(7200));
    PassSeconds(5);
    harness->StepSeconds(1.5);
    EXPECT_EQ(TimeText(icon), MainManager::SecondsAuto2MaxNoLeadingZeroes(7200));

    // Running: the time left, counting down on the tick.
    now = Now();
    Decide(Root(TimerOffers(now - 1000, now + 50000, now - 100, 3600)));
    const std::shared_ptr<Pack> pack = ThePack();
    EXPECT_EQ(TimeText(icon), MainManager::SecondsAuto2MaxNoLeadingZeroes(pack->lastStartTs + pack->ts - Now()));
    const std::string before = TimeText(icon);
    PassSeconds(120);
    harness->StepSeconds(1.5);
    EXPECT_NE(TimeText(icon), before) << "counted down by the tick";
    icon->PerSecondUpdate();
    EXPECT_EQ(TimeText(icon), MainManager::SecondsAuto2MaxNoLeadingZeroes(pack->lastStartTs + pack->ts - Now()));

    // At 0.
    struct Row {
        const char* what;
        Json profile;
        bool staysShown;
    };
    const Row rows[] = {
        {"sub-packs left to buy: gone", Json::object(), false},
        {"all bought, the bonus due: stays",
         {{"offers", {{"collected", {{"pack_test_1", true}, {"pack_test_2", true}}}}}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        now = Now();
        Decide(Root(TimerOffers(now - 5000, now + 50000, now - 3595, 3600), row.profile));
        EXPECT_TRUE(ShownOnHud(icon));
        PassSeconds(10);
        harness->StepSeconds(1.5);
        EXPECT_EQ(TimeText(icon), over);
        EXPECT_EQ(ShownOnHud(icon), row.staysShown);
        EXPECT_EQ(Manager::IsSubscribed(), row.staysShown);
    }
}

// The attention clip: started only more than the interval after the last
// start; never with an interval of 0 or below, nor once the window opened.
TEST_F(OfferPacks, TheIconsClipPlaysByTheIntervalAndNoMoreOnceTheWindowOpened) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    // Announced a moment ago: the icon, no window, so nothing yet holds the clip.
    AnnouncedAMomentAgo();
    Icon::ResetStaticParams();
    Decide(Root(TimerOffers(Now() - 10, Now() + 50000)));
    ASSERT_FALSE(Manager::isWindowShown());
    Icon* icon = FarmIcon();
    ASSERT_TRUE(icon->attentionAnimation && icon->attentionAnimation->HasClip(Icon::NOTICE_ANIMATION));

    // The starts seen over `seconds`, frame by frame.
    const auto starts = [&](double seconds) {
        std::vector<double> seen;
        double last = Icon::lastStartAnimate();
        const int frames = static_cast<int>(seconds / testsupport::FrameHarness::kDefaultFrameSeconds);
        for (int frame = 0; frame < frames; ++frame) {
            harness->Step();
            if (Icon::lastStartAnimate() != last) {
                last = Icon::lastStartAnimate();
                seen.push_back(last);
                EXPECT_TRUE(icon->attentionAnimation->IsPlaying(Icon::NOTICE_ANIMATION));
            }
        }
        return seen;
    };
    struct Row {
        const char* what;
        float interval;
        std::size_t least;
        std::size_t most;
    };
    const Row rows[] = {
        {"6 s: more than 6 s apart", 6.f, 2, 3},
        {"0: never", 0.f, 0, 0},
        {"below 0: never", -3.f, 0, 0},
    };
    EXPECT_GT(Icon::lastStartAnimate(), 0) << "the first start came with the pack";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MainManager::settings->offer_with_timer_icon_animation_interval = row.interval;
        double previous = Icon::lastStartAnimate();
        const std::vector<double> seen = starts(20.0);
        EXPECT_GE(seen.size(), row.least);
        EXPECT_LE(seen.size(), row.most);
        for (const double at : seen) {
            EXPECT_GT(at - previous, 6.0);
            previous = at;
        }
    }

    // The icon opens the window; from then on no icon animates in this run.
    MainManager::settings->offer_with_timer_icon_animation_interval = 6.f;
    ASSERT_TRUE(icon->button);
    ASSERT_TRUE(icon->button->Press());
    ASSERT_TRUE(StepUntil([&] { return WindowShown(); })) << "the press opens the pack window";
    EXPECT_TRUE(Manager::isWindowShown());
    CloseTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(starts(15.0).empty());
}

// On the island the adventure HUD carries the same icon for the same pack;
// the clip's pause counts across both HUDs; entering the island and coming
// home, each once or twice, leave exactly one tick.
TEST_F(OfferPacks, TheIslandsHudShowsTheSameIconAndTheHudsShareOneTickAndOneClipPause) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    // A run of the game in which the window has not opened: the clip plays.
    AnnouncedAMomentAgo();
    Icon::ResetStaticParams();
    Decide(Root(TimerOffers(Now() - 10, Now() + 50000)));
    const std::shared_ptr<Pack> pack = Manager::currentOffer();
    ASSERT_NE(pack, nullptr);
    ASSERT_FALSE(Manager::isWindowShown());
    ASSERT_TRUE(Manager::IsSubscribed());
    const std::size_t farmTicks = Ticks();
    Manager::InitByStaticParams();
    Manager::InitByStaticParams();
    EXPECT_EQ(Ticks(), farmTicks) << "a second set-up on the farm adds no tick";

    // Every clip start, farm and island alike, on the shared clock.
    std::vector<double> starts{Icon::lastStartAnimate()};
    const auto watch = [&starts] {
        if (Icon::lastStartAnimate() != starts.back()) {
            starts.push_back(Icon::lastStartAnimate());
        }
    };
    for (int frame = 0; frame < static_cast<int>(8.0 / testsupport::FrameHarness::kDefaultFrameSeconds); ++frame) {
        harness->Step();
        watch();
    }
    ASSERT_TRUE(MainManager::TryTravelAdventure("campaign_1"));
    ASSERT_TRUE(StepUntilAnswered([&] {
        watch();
        return Adventures::AdventureMainManager::isInitialized && Adventures::AdventureUIManager::Singleton();
    })) << "the island is up";
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(island->hudUI && island->hudUI->offerPackIcon);
    Icon* islandIcon = island->hudUI->offerPackIcon.Get();
    EXPECT_EQ(islandIcon->offerPackData, pack) << "set by the island's start-up";
    EXPECT_TRUE(ShownOnHud(islandIcon));
    EXPECT_EQ(islandIcon->spriteName, kIconName);
    ASSERT_TRUE(islandIcon->iconImage);
    EXPECT_TRUE(MainManager::IsRealSprite(islandIcon->iconImage->sprite())) << "from the island's own bundle";
    ASSERT_TRUE(islandIcon->attentionAnimation &&
                islandIcon->attentionAnimation->HasClip(Icon::NOTICE_ANIMATION));
    EXPECT_TRUE(Manager::IsSubscribed()) << "the island's clock ticks the icon";
    const std::size_t islandTicks = Ticks();
    Manager::InitOnAdventureScene();
    Manager::InitOnAdventureScene();
    EXPECT_EQ(Ticks(), islandTicks) << "two more set-ups on the island, one tick";
    bool played = false;
    const std::string shownBefore = TimeText(islandIcon);
    for (int frame = 0; frame < static_cast<int>(14.0 / testsupport::FrameHarness::kDefaultFrameSeconds); ++frame) {
        harness->Step();
        watch();
        played = played || islandIcon->attentionAnimation->IsPlaying(Icon::NOTICE_ANIMATION);
    }
    EXPECT_TRUE(played) << "the island's icon takes its turn";
    EXPECT_EQ(shownBefore, MainManager::SecondsAuto2MaxNoLeadingZeroes(pack->ts)) << "not started: the length";
    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GT(starts[i] - starts[i - 1], 6.0) << "start " << i;
    }

    // The island's welcome stands over its HUD: it is read first, a tap a stage.
    {
        using Adventures::UIComponents::AdventureUIDialogue;
        for (int frame = 0; frame < 2000 && (AdventureUIDialogue::IsOpen() || AdventureUIDialogue::isHiding());
             ++frame) {
            if (AdventureUIDialogue::IsOpen() && !AdventureUIDialogue::isShowing() &&
                !AdventureUIDialogue::isPanelHiding()) {
                AdventureUIDialogue::OnTap();
            }
            harness->Step();
        }
        ASSERT_FALSE(AdventureUIDialogue::IsOpen() || AdventureUIDialogue::isHiding()) << "the welcome is read";
    }
    // A tap on the island's icon opens the island's own pack window.
    Adventures::UIComponents::AdventureUIOfferWithTimer* host = island->offerPackWithTimerUI.Get();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(islandIcon->button);
    engine::EventSystem::Click(testsupport::CentreOf(*islandIcon->button));
    ASSERT_TRUE(StepUntil(
        [&] { return host->isActive() && host->innerWindow && host->innerWindow->body() != nullptr; }, 900))
        << "the island's host shows the pack";
    EXPECT_EQ(host->innerWindow->offerPackData, pack);
    ASSERT_TRUE(host->innerWindow->body()->closeButton->Press());
    harness->Step();
    EXPECT_FALSE(host->isActive());

    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    ui = UIManager::Singleton();
    hud = ui->hudUI.Get();
    ASSERT_TRUE(hud && hud->offerPackIcon);
    EXPECT_EQ(hud->offerPackIcon->offerPackData, pack) << "the rebuilt HUD's icon holds the pack again";
    EXPECT_TRUE(ShownOnHud(hud->offerPackIcon.Get()));
    EXPECT_TRUE(Manager::IsSubscribed());
    const std::size_t homeTicks = Ticks();
    Manager::InitByStaticParams();
    EXPECT_EQ(Ticks(), homeTicks);
}

// The stand-in's own side of the pack, asked as the pack's player's client
// asks it, on the stand-in's clock.
class OfferPackStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    }
    void TearDown() override {
        client.reset();
        server.Stop();
    }

    Json As(const std::string& uid, const std::string& query) { return testsupport::AsPlayer(*client, uid, query); }
    Json Farm(const std::string& uid) { return As(uid, "x=0"); }
    Json StartTimer(const std::string& uid) { return As(uid, "url_path=Main/startOfferTimer"); }
    Json Buy(const std::string& uid, const std::string& product, const std::string& purchaseId) {
        return As(uid, "url_path=Store/purchase&product_id=" + product + "&purchase_id=" + purchaseId);
    }

    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<httplib::Client> client;
};

// Shown from the player's first farm load for two days, its countdown
// started once per run and interval, refused when the server says so, its
// sub-packs marked as they are bought and the bonus paid once, after which
// the pack is offered no more; the world's other players are offered none.
TEST_F(OfferPackStandIn, TheCountdownStartsOncePerRunAndIntervalAndTheLastPurchasePaysTheBonusOnce) {
    const std::string uid = kPackPlayer;
    const Json first = Farm(uid);
    ASSERT_TRUE(first.contains("timerOffers")) << first.dump().substr(0, 300);
    const long long shownFrom = first["timerOffers"]["date"]["ts"].get<long long>();
    EXPECT_EQ(first["timerOffers"]["date"]["ts_end"].get<long long>(), shownFrom + 172800);
    EXPECT_EQ(first["timerOffers"]["info"]["template_id"], kOfferId);
    EXPECT_EQ(first["profile"]["offers"]["ts"].get<long long>(), shownFrom);
    EXPECT_EQ(first["profile"]["offers"]["start_ts"].get<long long>(), 0);
    EXPECT_EQ(first["profile"]["collected"]["bonus"], false);
    server.AdvanceTime(30);
    EXPECT_EQ(Farm(uid)["timerOffers"]["date"]["ts"].get<long long>(), shownFrom) << "from the first load on";

    struct Step {
        const char* what;
        long long wait;
        bool refusedByScript;
        bool accepted;
        bool restarted;  // the run's start is now
    };
    const Step steps[] = {
        {"the first start", 0, false, true, true},
        {"again within the run: no change", 60, false, true, false},
        {"after the run, within the interval: no change", 86400, false, true, false},
        {"refused by the server: no change", 86400, true, false, false},
        {"after the run and the interval: a new run", 0, false, true, true},
    };
    long long runStart = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        server.AdvanceTime(step.wait);
        if (step.refusedByScript) {
            testserver::Behaviour refused;
            refused.refused = true;
            refused.times = 1;
            server.Script("Main/startOfferTimer", refused);
        }
        const Json answer = StartTimer(uid);
        EXPECT_EQ(testsupport::Accepted(answer), step.accepted) << answer.dump();
        const Json shown = Farm(uid);
        const long long start = shown["timerOffers"]["history"]["start_ts"].get<long long>();
        if (step.restarted) {
            EXPECT_NEAR(static_cast<double>(start), static_cast<double>(server.Now()), 1.0);
            EXPECT_GT(start, runStart);
            runStart = start;
        } else {
            EXPECT_EQ(start, runStart);
        }
        EXPECT_EQ(shown["profile"]["offers"]["start_ts"].get<long long>(), start);
        EXPECT_EQ(shown["timerOffers"]["date"]["ts"].get<long long>(), shownFrom);
    }

    // The sub-packs: each purchase marked, the last one paying the bonus once.
    const auto ruby = [&] { return server.PlayerHoldings(uid).ruby; };
    const auto axes = [&] { return server.PlayerHoldings(uid).Count("material_axe"); };
    const long long rubies = ruby();
    const long long axesBefore = axes();
    ASSERT_TRUE(testsupport::Accepted(Buy(uid, kWorldSubPacks[0], "pack-1")));
    EXPECT_EQ(ruby(), rubies + 60);
    ASSERT_TRUE(testsupport::Accepted(Buy(uid, kWorldSubPacks[1], "pack-2")));
    EXPECT_EQ(axes(), axesBefore + 6);
    Json shown = Farm(uid);
    EXPECT_EQ(shown["profile"]["offers"]["collected"], Json({{kWorldSubPacks[0], true}, {kWorldSubPacks[1], true}}));
    EXPECT_EQ(shown["profile"]["collected"]["bonus"], false);
    const Json last = Buy(uid, kWorldSubPacks[2], "pack-3");
    ASSERT_TRUE(testsupport::Accepted(last));
    EXPECT_EQ(last["bonus"].size(), 2u) << "the answer names the bonus";
    EXPECT_EQ(ruby(), rubies + 60 + 250 + 100) << "the last one pays the bonus";
    EXPECT_EQ(axes(), axesBefore + 6 + 10);
    EXPECT_TRUE(testsupport::Accepted(Buy(uid, kWorldSubPacks[2], "pack-3"))) << "the same purchase asked again";
    EXPECT_EQ(ruby(), rubies + 60 + 250 + 100) << "pays nothing more";
    EXPECT_FALSE(testsupport::Accepted(Buy(uid, kWorldSubPacks[0], "pack-4"))) << "a completed pack is sold no more";
    shown = Farm(uid);
    EXPECT_FALSE(shown.contains("timerOffers")) << "nor offered";
    EXPECT_EQ(shown["profile"]["collected"]["bonus"], true);
    EXPECT_FALSE(testsupport::Accepted(StartTimer(uid)));

    // The world's own player is offered none.
    const std::string other = "100001";
    EXPECT_FALSE(Farm(other).contains("timerOffers"));
    EXPECT_FALSE(testsupport::Accepted(StartTimer(other)));
    EXPECT_FALSE(testsupport::Accepted(Buy(other, kWorldSubPacks[0], "other-1")));
}

// The sub-packs bought in the running client through the bank: each marked
// bought, the last bringing the bonus as a record of its own, credited once,
// after which the pack is no longer on offer and its icon goes.
TEST_F(OfferPacks, BuyingTheSubPacksThroughTheBankCompletesThePackWithItsBonusOnce) {
    WaitForTheStartUpWindowAndClose();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); }));
    const std::shared_ptr<Pack> pack = ThePack();
    ASSERT_NE(pack, nullptr);
    const std::string uid = WWWRequestManager::myUID;
    const long long rubies = server.PlayerHoldings(uid).ruby;
    EXPECT_EQ(Manager::DelayedPurchase("offer_pack_unknown"), nullptr) << "an unknown product";
    for (const auto& subPack : pack->subPacks) {
        EXPECT_FALSE(subPack->isPurchased) << subPack->storeId << " unchanged by it";
    }
    std::shared_ptr<BankManager::SavedPaymentOrderData> bonus;
    for (std::size_t i = 0; i < pack->subPacks.size(); ++i) {
        SCOPED_TRACE(pack->subPacks[i]->storeId);
        ASSERT_TRUE(BankManager::Purchase(*pack->subPacks[i]));
        ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
        EXPECT_TRUE(pack->subPacks[i]->isPurchased);
        for (const auto& record : DelayedPaymentManager::dataList()) {
            if (record && record->mainPackData) {
                bonus = record->mainPackData;
            }
        }
        if (const auto current = DelayedPaymentManager::currentData(); current && current->mainPackData) {
            bonus = current->mainPackData;
        }
        EXPECT_EQ(bonus != nullptr, i + 1 == pack->subPacks.size()) << "the bonus comes with the last one";
    }
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->offerId, kOfferId);
    EXPECT_EQ(bonus->items.size(), pack->bonusItems.size());
    EXPECT_EQ(server.PlayerHoldings(uid).ruby, rubies + 60 + 250 + 100) << "the stand-in paid the bonus once";
    ASSERT_TRUE(StepUntil([&] { return pack->isBonusCollected; }, 6000)) << "collected as its window shows";
    EXPECT_FALSE(pack->IsActiveAndEnabled());
    harness->StepSeconds(1.5);
    EXPECT_FALSE(ShownOnHud(FarmIcon())) << "the icon goes with the pack";
    EXPECT_EQ(Manager::DelayedPurchase(kWorldSubPacks[2]), nullptr) << "a completed pack brings no second bonus";
}

}  // namespace offerpackstest
