// The ad manager, a component of the scene, on the scripted ad and consent
// services: the service's news reaches its listener on the main thread only,
// shows come on the next frame, failed loads counted in a window of time
// block ads for a while (and across a restart), the mediator decides whether
// anything loads, the consent form comes before the start when it is due,
// and revenue arrives in whole units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/data/StoredSettings.h"
#include "engine/sdk/AdConsent.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedAdConsent.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "src/bank/AdManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TempFolder.h"

namespace ad_manager_test {

using engine::ScriptedAdConsent;
using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;
using Consent = engine::AdConsent::Status;

// Writes every callback down as a short string in one list, so a test can compare both which news
// came and in what order with a single vector.
class Listener : public AdManager::IAdListener {
public:
    void OnAdLoaded(bool isLoaded) override { Note(isLoaded ? "loaded" : "not loaded"); }
    void OnAdFailedToLoad() override { Note("load failed"); }
    void OnAdOpening() override { Note("opening"); }
    void OnAdFailedToShow() override { Note("show failed"); }
    void OnAdClosed() override { Note("closed"); }
    void OnAdEarnedReward() override { Note("reward"); }
    // The amount goes to its own field, since text would blur its fraction; just the currency
    // joins the call list, as in "paid EUR".
    void OnAdPaid(double amount, std::string currency) override {
        paid = amount;
        Note("paid " + currency);
    }
    std::vector<std::string> calls;
    // Below zero until a paid event comes, so a missing event can't pass for a small or zero
    // amount.
    double paid = -1;
    bool offMainThread = false;

private:
    void Note(std::string call) {
        // Sticks once set: a single call off the main thread keeps it true, however many proper
        // ones follow.
        offMainThread = offMainThread || !engine::MainThread::IsMainThread();
        calls.push_back(std::move(call));
    }
};

// A bare key and value without braces. Fresh() puts the braces around it, and a case adds more
// keys by appending text that starts with a comma.
constexpr const char* kUnit = R"("admob_id":"unit-from-settings")";

// Holds one client at a time: scripted ad and consent services, a frame harness and the manager
// component. Much of the ad manager's state is static, so Fresh() and TearDown() both reset it;
// otherwise one case's block or start would leak into the next.
class AdFacade : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // Workers are joined while the harness still stands, so no scripted news is on its way when
    // the harness and the static state go.
    void TearDown() override {
        ad->JoinWorkers();
        consent->JoinWorkers();
        harness.reset();
        ClientReset::ResetAll();
    }
    // A fresh client: its services, the kept component, the settings read
    // from {"ad_params": {params}}.
    void Fresh(const std::string& params = kUnit) {
        // Both services are null on the first call, from SetUp. Later calls come in the middle of
        // a test, one per table row, and the old services' threads must end before their pointers
        // are replaced.
        if (ad) {
            ad->JoinWorkers();
            consent->JoinWorkers();
        }
        harness.reset();  // before the next one installs its clock
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::MainThread::BindToCurrentThread();
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        // The folder outlives a Fresh() within the same test, so the file may still hold values
        // from the row before, such as the consent time.
        engine::StoredSettings::DeleteAll();
        ad = std::make_shared<ScriptedRewardedAd>();
        consent = std::make_shared<ScriptedAdConsent>();
        // The services are in place before the component exists and before the settings are read,
        // so the manager can't run a frame without them.
        engine::RewardedAd::Install(ad);
        engine::AdConsent::Install(consent);
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        manager = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        // Empty params give {"ad_params":{}}, a valid config in which each key is missing.
        AdManager::SetInfo(engine::JSONNode::Parse("{\"ad_params\":{" + params + "}}"));
        Frame();
    }
    // Joining the workers before the step makes the order fixed: whatever they posted is already
    // queued when the frame runs, so news from a worker arrives in this frame and not by chance in
    // a later one.
    void Frame() {
        ad->JoinWorkers();
        consent->JoinWorkers();
        harness->Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // The service started, as the fortune wheel window or the early start does.
    void Started() {
        // The service's answer comes back through the main thread, so isInited turns true only
        // after a frame, not within TryInitialize().
        AdManager::TryInitialize();
        Frames(2);
        ASSERT_TRUE(AdManager::isInited);
    }

    // Declared first and so destroyed last, after the services and the harness that may still use
    // files in it.
    testsupport::TempFolder folder{"ad-manager"};
    std::shared_ptr<ScriptedRewardedAd> ad;
    std::shared_ptr<ScriptedAdConsent> consent;
    std::unique_ptr<testsupport::FrameHarness> harness;
    // Borrowed from its game object and replaced by each Fresh(); a copy taken before that call
    // must not be used after it.
    AdManager* manager = nullptr;
};

TEST_F(AdFacade, TheKeptComponentIsTheSingletonAndASecondCopyGoes) {
    EXPECT_EQ(AdManager::Singleton(), manager);
    // Stands in for a scene loaded again, which brings its own manager. The frames after it give
    // the copy time to go.
    engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    Frames(2);
    EXPECT_EQ(AdManager::Singleton(), manager) << "a reloaded scene's copy leaves the first one";
}

TEST_F(AdFacade, WorkerThreadNewsReachesTheListenerOnTheMainThreadInOrder) {
    Started();
    Script script{Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, 0, "EUR"};
    // Micros are millionths of a unit: 20000 / 1000000 = 0.02, the amount expected at the end.
    script.paidMicros = 20000;
    script.fromWorkerThread = true;
    ad->Push(script);
    Listener listener;
    ASSERT_TRUE(manager->CheckShowBeforeLoadAd());
    manager->TryLoadAd(listener);
    EXPECT_EQ(ad->lastAdUnitId(), "unit-from-settings") << "the ad unit comes from the settings";
    // With the worker finished and no frame run, an empty list proves that the news is waiting in
    // the queue and isn't merely late.
    ad->JoinWorkers();
    EXPECT_TRUE(listener.calls.empty()) << "nothing before the main thread drains";
    Frame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded"}));

    manager->ShowAd();
    EXPECT_EQ(ad->shows(), 0u) << "the show waits for the next frame";
    Frame();
    EXPECT_EQ(ad->shows(), 1u);
    // One more frame is needed after the show itself: this script reports from a worker, so the
    // show's news is delivered a frame later.
    Frame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded", "opening", "reward", "paid EUR", "closed"}));
    EXPECT_DOUBLE_EQ(listener.paid, 0.02);
    EXPECT_FALSE(listener.offMainThread);
    EXPECT_FALSE(manager->hasLoadedAd()) << "a closed ad is forgotten";
    manager->ShowAd();
    Frames(2);
    EXPECT_EQ(ad->shows(), 1u) << "nothing to show without a new load";
}

TEST_F(AdFacade, PaidValuesArriveInWholeUnitsWithTheFractionKept) {
    struct Row {
        long long micros;
        double amount;
    };
    // The amounts are chosen to expose a whole-number division: 1500 / 1000000 would give 0
    // instead of 0.0015, and 2500000 would give 2 instead of 2.5.
    for (const Row& row : {Row{1500, 0.0015}, Row{1, 0.000001}, Row{2500000, 2.5}}) {
        SCOPED_TRACE(row.micros);
        Fresh();
        Started();
        Script script{Script::LoadOutcome::Loaded};
        script.paidMicros = row.micros;
        ad->Push(script);
        Listener listener;
        manager->TryLoadAd(listener);
        Frame();
        manager->ShowAd();
        // Room for the show on the next frame and for its news after that.
        Frames(3);
        EXPECT_DOUBLE_EQ(listener.paid, row.amount);
    }
}

TEST_F(AdFacade, ALoadBeforeTheServiceStartedFollowsTheStart) {
    ad->Push(Script{Script::LoadOutcome::Loaded});
    Listener listener;
    // The request is remembered rather than refused: it starts the service, and the load goes out
    // by itself once the start is answered. The listener hears one "loaded" and no failure in
    // between.
    manager->TryLoadAd(listener);
    EXPECT_EQ(ad->initializations(), 1u);
    EXPECT_EQ(ad->loads(), 0u) << "the service is started first";
    EXPECT_FLOAT_EQ(ad->applicationVolume(), 1.0f) << "the settings' volume given at the start";
    Frames(3);
    EXPECT_EQ(ad->loads(), 1u);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdFacade, ForgottenOrReplacedListenerHearsNothingMore) {
    Started();
    Script script{Script::LoadOutcome::Loaded};
    script.fromWorkerThread = true;
    ad->Push(script);
    Listener first;
    Listener second;
    manager->TryLoadAd(first);
    // The load is already under way here, so the listener is looked up when the news is delivered,
    // not when the load is asked for. That lets a window go away during a load without being
    // called afterwards.
    manager->ForgetListener(first);
    Frame();
    EXPECT_TRUE(first.calls.empty()) << "news on its way to a forgotten listener is dropped";

    manager->TryLoadAd(first);
    // Replaces the listener but doesn't cancel the first load. Both loads end, and the news of
    // both goes to whoever is the listener at that time.
    manager->TryLoadAd(second);
    Frame();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"loaded", "loaded"})) << "the last listener hears both";
    manager->ForgetListener(first);
    EXPECT_EQ(manager->listener(), &second) << "forgetting another listener keeps the current one";
}

TEST_F(AdFacade, TheSettingsAreReadUnderAdParamsWithEveryMissingKeyAtItsDefault) {
    struct Row {
        const char* what;
        const char* config;
        float tryTime;
        int tryCount;
        float adWaitTime;
        bool blockAdActive;
        const char* unit;
        AdManager::MediatorType mediator;
    };
    using M = AdManager::MediatorType;
    // The first row puts its keys outside ad_params, where they must be ignored: try_time stays
    // 300 although the text says 5.
    const std::vector<Row> rows = {
        {"no ad_params: the defaults", R"({"try_time":5,"ad_wait_time":2})", 300, 3, 15, false, "", M::Admob},
        {"ad_params without try_time", R"({"ad_params":{"block_ad_active":true,"try_count":4}})", 300, 4, 15, true, "",
         M::Admob},
        {"every key read", R"({"ad_params":{"try_time":60,"try_count":2,"ad_wait_time":7,"admob_id":"u1","mediator":"vungle"}})",
         60, 2, 7, false, "u1", M::Vungle},
        {"ironsource", R"({"ad_params":{"mediator":"ironsource"}})", 300, 3, 15, false, "", M::Ironsource},
        {"an unknown mediator is Admob", R"({"ad_params":{"mediator":"other"}})", 300, 3, 15, false, "", M::Admob},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Static, so it outlives a row; starting each from Admob keeps the ironsource row from
        // colouring the one after it.
        AdManager::mediatorType = M::Admob;
        AdManager::SetInfo(engine::JSONNode::Parse(row.config));
        EXPECT_FLOAT_EQ(AdManager::info.tryTime, row.tryTime);
        EXPECT_EQ(AdManager::info.tryCount, row.tryCount);
        EXPECT_FLOAT_EQ(AdManager::info.adWaitTime, row.adWaitTime);
        EXPECT_EQ(AdManager::info.blockAdActive, row.blockAdActive);
        EXPECT_EQ(AdManager::info.admobAdUnitId, row.unit);
        EXPECT_EQ(AdManager::mediatorType, row.mediator);
        // No row sets these three, so their defaults must hold whatever other keys are read.
        EXPECT_EQ(AdManager::info.blockAdPeriod, 3600);
        EXPECT_EQ(AdManager::info.minDayToRefreshGDPRConsent, 360);
        EXPECT_TRUE(AdManager::info.rewardForFailedAdActive);
    }
}

TEST_F(AdFacade, OnlyAdmobWithAnAdUnitLoadsAnAd) {
    struct Row {
        const char* what;
        std::string params;
        bool loads;
    };
    const std::vector<Row> rows = {
        {"admob with a unit", kUnit, true},
        {"no unit in the settings", "", false},
        {"vungle", std::string(kUnit) + R"(,"mediator":"vungle")", false},
        {"ironsource", std::string(kUnit) + R"(,"mediator":"ironsource")", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fresh(row.params);
        ad->Push(Script{Script::LoadOutcome::Loaded});
        Listener listener;
        // Started() isn't used because it asserts that the service started, which is no part of
        // what these rows claim.
        AdManager::TryInitialize();
        Frames(2);
        manager->TryLoadAd(listener);
        Frames(3);
        EXPECT_EQ(ad->loads(), row.loads ? 1u : 0u);
        // A row that doesn't load gets no news at all, not even "load failed", so a caller can't
        // rely on the listener alone to end its wait.
        EXPECT_EQ(listener.calls.empty(), !row.loads) << "without a load the listener's own wait ends it";
    }
}

TEST_F(AdFacade, RepeatedFailedLoadsBlockAdsForTheBlockPeriod) {
    struct Case {
        const char* what;
        std::string params;
        std::vector<double> failuresAt;  // seconds after the first
        double askAt;                    // seconds after the first failure
        bool blocked;
    };
    const std::string blocking = std::string(kUnit) + R"(,"block_ad_active":true)";
    // With the defaults of 3 failures in 300 s, failures at 0, 100 and 200 start a block at 200: a
    // request at 250 is refused, one at 3801 is let through. Failures at 0, 301 and 602 never
    // share a window. In the last case the block starts at 1 and lasts 60 s, so it is over by 62.
    const std::vector<Case> cases = {
        {"three failures within 300 s block the fourth request", blocking, {0, 100, 200}, 250, true},
        {"the block lasts 3600 s from the third failure", blocking, {0, 100, 200}, 200 + 3601, false},
        {"failures 301 s apart never block", blocking, {0, 301, 602}, 650, false},
        {"try_count 0 never blocks", blocking + R"(,"try_count":0)", {0, 1, 2, 3}, 4, false},
        {"blocks off never block", kUnit, {0, 1, 2}, 3, false},
        {"a shorter block from the settings", blocking + R"(,"try_count":2,"block_time":60)", {0, 1}, 62, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(c.params);
        harness->AdvanceRealtime(1000);
        Started();
        Listener listener;
        // Offset of the latest failure. The clock moves by differences, so 0, 100, 200 becomes
        // steps of 0, 100 and 100.
        double at = 0;
        for (double failure : c.failuresAt) {
            harness->AdvanceRealtime(failure - at);
            Frame();
            at = failure;
            // One failing script per request, so each pass of the loop counts as exactly one
            // failure.
            ad->Push(Script{Script::LoadOutcome::Failed});
            manager->TryLoadAd(listener);
            Frames(2);
        }
        harness->AdvanceRealtime(c.askAt - at);
        Frame();
        // Count and calls are taken afresh here, so the failures that led up to this point don't
        // mix with the last request's result.
        const std::size_t loads = ad->loads();
        listener.calls.clear();
        // The check takes no listener; when blocked, it tells the one left by the last TryLoadAd.
        // Together with the request below, that makes two "load failed".
        EXPECT_EQ(manager->CheckShowBeforeLoadAd(), !c.blocked);
        manager->TryLoadAd(listener);
        EXPECT_EQ(ad->loads(), c.blocked ? loads : loads + 1) << "a blocked request never reaches the service";
        if (c.blocked) {
            EXPECT_EQ(listener.calls, (std::vector<std::string>{"load failed", "load failed"}))
                << "the check and the request each tell the listener at once";
            EXPECT_GT(MainManager::myUserInfo->ad_last_block_start_ts, 0) << "kept in the player's record";
        }
    }
}

TEST_F(AdFacade, ABlockSurvivesARestartThroughThePlayersRecord) {
    harness->AdvanceRealtime(4000);
    Frame();
    // The block lasts 3600 s, so a start 3000 s ago leaves 600 s; the 601 s added further down end
    // it. Nothing has failed in this client, so the block can come only from the record.
    MainManager::myUserInfo->ad_last_block_start_ts = TimeManager::currentTime() - 3000;
    AdManager::SetInfo(engine::JSONNode::Parse(R"({"ad_params":{"block_ad_active":true}})"));
    EXPECT_TRUE(AdManager::IsBlocked()) << "600 s of the block are left";
    Listener listener;
    manager->TryLoadAd(listener);
    EXPECT_FALSE(manager->CheckShowBeforeLoadAd());
    harness->AdvanceRealtime(601);
    Frame();
    EXPECT_FALSE(AdManager::IsBlocked());
    // This config names no ad unit, yet the answer is true: the check speaks about the block and
    // doesn't promise that an ad will load.
    EXPECT_TRUE(manager->CheckShowBeforeLoadAd());
}

// The consent form comes before the start when the service asks for it, or
// when a consent it holds is older than the refresh age; the start follows
// its dismissal on the next frame, and the dismissal's time is kept.
TEST_F(AdFacade, TheConsentFormWhenDueComesBeforeTheStart) {
    struct Row {
        const char* what;
        Consent status;
        bool showAdConsent;
        double consentAgeDays;  // below 0: no consent stored
        std::string loadError;
        bool formShown;
        bool started;
    };
    const std::vector<Row> rows = {
        {"not required", Consent::NotRequired, true, -1, "", false, true},
        {"required", Consent::Required, true, -1, "", true, true},
        {"required, the settings keep the form off", Consent::Required, false, -1, "", false, true},
        {"obtained 361 days ago, refreshed after 360", Consent::Obtained, true, 361, "", true, true},
        {"obtained 100 days ago", Consent::Obtained, true, 100, "", false, true},
        {"the form fails to load: no start", Consent::Required, true, -1, "no form", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Fresh(std::string(kUnit) + R"(,"gdpr_refresh_day":360)");
        // 400 days on, so that a consent given 361 days ago still falls 39 days after the
        // harness's start.
        harness->AdvanceRealtime(400.0 * 86400);
        Frame();
        MainManager::settings->show_ad_consent = row.showAdConsent;
        // A negative age leaves the key absent, which differs from a consent that is merely old.
        if (row.consentAgeDays >= 0) {
            engine::StoredSettings::SetInt(AdManager::KEY_GDPR_TIME,
                                           static_cast<int>(TimeManager::currentTime() - row.consentAgeDays * 86400));
        }
        consent->Set({row.status, "", row.loadError, "", true});
        AdManager::CheckATT(true);
        Frames(2);
        EXPECT_EQ(consent->updates(), 1u);
        EXPECT_FALSE(consent->lastUnderAgeOfConsent());
        // The form may come as early as CheckATT, before the start is asked for, so the check
        // below accepts it from either step.
        const std::size_t shownAtStart = consent->formsShown();
        AdManager::TryInitialize();
        // Enough frames for the form, its dismissal, the start on the frame after that and the
        // service's answer.
        Frames(4);
        EXPECT_EQ(consent->formsShown() > shownAtStart || (row.formShown && shownAtStart > 0), row.formShown);
        EXPECT_EQ(AdManager::isInited, row.started);
        if (row.formShown) {
            EXPECT_EQ(engine::StoredSettings::GetInt(AdManager::KEY_GDPR_TIME, 0),
                      static_cast<int>(TimeManager::currentTime()))
                << "the dismissal's time is kept on the device";
        }
    }
}

TEST_F(AdFacade, TheConsentButtonAndFormOfTheAboutWindow) {
    struct Row {
        Consent status;
        bool showAdConsent;
        bool button;
    };
    for (const Row& row : {Row{Consent::Required, true, true}, Row{Consent::Obtained, true, true},
                           Row{Consent::NotRequired, true, false}, Row{Consent::Obtained, false, false}}) {
        // Doubling the status leaves room for the flag, so each pair gets its own number in a
        // failure message: a status of value 1 with the form on reads 3.
        SCOPED_TRACE(static_cast<int>(row.status) * 2 + row.showAdConsent);
        consent->Set({row.status, "", "", "", false});
        MainManager::settings->show_ad_consent = row.showAdConsent;
        // Both are needed: a status other than NotRequired and the setting switched on.
        EXPECT_EQ(AdManager::NeedShowAdConsentButton(), row.button);
    }
    const std::size_t before = consent->formsShown();
    // The last row above switched the setting off. It also left the status at Obtained, so the
    // form below shows because it was asked for, not because consent is still missing.
    MainManager::settings->show_ad_consent = true;
    AdManager::ShowAdConsent();
    Frames(2);
    EXPECT_EQ(consent->formsShown(), before + 1);
    EXPECT_EQ(AdManager::lastGDPRConsentTime, static_cast<int>(TimeManager::currentTime()));
}

// The service is started once; a start that never completed is asked again
// no sooner than 30 s after the last attempt.
TEST_F(AdFacade, InitialisationStartsTheServiceOnceAndRetriesNoSoonerThanThirtySeconds) {
    AdManager::TryInitialize();
    AdManager::TryInitialize();
    EXPECT_EQ(ad->initializations(), 1u) << "twice within 30 s starts once";
    EXPECT_FALSE(AdManager::isInited) << "the service's answer reaches the main thread first";
    Frame();
    EXPECT_TRUE(AdManager::isInited);
    // Past the 30 s limit, so what stops a second start now is that the first one succeeded, not
    // the time between attempts.
    harness->StepSeconds(31);
    AdManager::TryInitialize();
    EXPECT_EQ(ad->initializations(), 1u) << "nothing once started";

    // A device without the service never starts: one attempt per 30 s.
    Fresh();
    // Takes the installed service away. The fixture's ad object still exists but is no longer
    // asked, so its count of starts says nothing from here on.
    engine::RewardedAd::ResetStaticParams();
    const double start = TimeManager::currentTime();
    AdManager::TryInitialize();
    Frame();
    const double first = AdManager::lastInitStartTime;
    struct Row {
        double after;  // seconds since the first attempt
        bool attempted;
    };
    // The rows share one client and run on one clock: steps of about 10, 18 and 3 s. A refused
    // call must leave lastInitStartTime alone; if the one at 28 moved it, the call at 31 would be
    // only 3 s later and refused too.
    for (const Row& row : {Row{10, false}, Row{28, false}, Row{31, true}}) {
        SCOPED_TRACE(row.after);
        harness->StepSeconds(start + row.after - TimeManager::currentTime());
        AdManager::TryInitialize();
        Frame();
        EXPECT_FALSE(AdManager::isInited);
        // With no service to count starts, a changed attempt time is the sign that an attempt was
        // made.
        EXPECT_EQ(AdManager::lastInitStartTime != first, row.attempted);
    }
}

TEST_F(AdFacade, TheEarlyStartWaitsItsDelayFromItsLevel) {
    Fresh(std::string(kUnit) +
          R"(,"init_after_game_load_active":true,"init_after_game_load_delay":3,"init_after_game_load_level":0)");
    AdManager::TryInitIfPreloadNeeded();
    // 2 s is short of the 3 s delay, and the next 1.5 s bring it to 3.5, just past it. Nobody
    // calls TryInitialize() here; the wait runs in the frames.
    harness->StepSeconds(2);
    EXPECT_EQ(ad->initializations(), 0u);
    harness->StepSeconds(1.5);
    Frame();
    EXPECT_EQ(ad->initializations(), 1u);
}

// At a cold start the consent refresh waits for the server's game settings:
// with show_ad_consent on there and the service asking for consent, the form
// shows while the farm opens (the defaults of a cold start keep it off).
class AdConsentAtColdStart : public testsupport::OpenFarmFixture {
protected:
    AdConsentAtColdStart() : OpenFarmFixture("ad-consent-cold-start") {}
    void TearDown() override {
        // Still null if the test stops before it makes the service.
        if (consent) {
            consent->JoinWorkers();
        }
        OpenFarmFixture::TearDown();
    }
    std::shared_ptr<ScriptedAdConsent> consent;
};

TEST_F(AdConsentAtColdStart, TheFormFollowsTheServersSetting) {
    // Set before the client opens the farm, so the first settings it receives already carry the
    // change.
    server.SwitchGameSetting("show_ad_consent", "true");
    PrepareClient();
    // A failed assertion inside PrepareClient() ends only that helper, so the test has to stop
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    consent = std::make_shared<ScriptedAdConsent>();
    consent->Set({Consent::Required, "", "", "", false});
    // Installed before the farm opens, since the refresh is asked for during the opening.
    engine::AdConsent::Install(consent);
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
    harness->StepSeconds(1.0);
    // Exactly one: the refresh isn't made once on the cold start's defaults and again when the
    // server's settings arrive.
    EXPECT_EQ(consent->updates(), 1u) << "one refresh at the start";
    EXPECT_TRUE(MainManager::settings->show_ad_consent) << "the server's settings are in";
    EXPECT_EQ(consent->formsShown(), 1u) << "the form the server's settings ask for";
}

}  // namespace ad_manager_test
