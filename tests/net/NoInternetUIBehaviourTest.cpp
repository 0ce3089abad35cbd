#include "src/net/NoInternetUIBehaviour.h"

#include <gtest/gtest.h>

#include "src/core/FPSCounterMain.h"
#include "tests/net/ConnectivityFixture.h"

namespace {

using Mode = LoopbackPort::Mode;

class NoInternetWindow : public ConnectivityFixture {
protected:
    // The control page on the stand-in server, the probe's resolver and game
    // host on loopback: every check the window asks for runs against real peers.
    void PointChecksAt(const LoopbackPort& resolver, bool hostUp) {
        ApplyNoInternet({resolver.Entry()}, 3.0);
        CheckInternetManager::domainList = {server.BaseUrl() + "/blank.html"};
        if (!hostUp) {
            WWWRequestManager::SetUrlDomain("http://127.0.0.1:" + std::to_string(closedHost.Port()) + "/");
        }
    }

    // One interval of real time, then frames until the window's re-check has
    // decided (the window's state changed from `before`).
    bool AfterOneInterval(const std::function<bool()>& decided) {
        harness.AdvanceRealtime(NoInternetUIBehaviour::checkConnectionInternetInterval + 0.1);
        return RunUntil(decided);
    }

    LoopbackPort closedHost{Mode::Closed};
};

TEST_F(NoInternetWindow, ShowIsRefusedOnlyOverAFarmThatBarelyRuns) {
    struct Case {
        const char* name;
        bool onFarm;
        bool meter;        // the farm root holds a frame-rate meter that has measured a frame
        float fps;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"no meter yet", true, false, 0.0f, true},
        {"at the threshold", true, true, 5.0f, true},
        {"below the threshold", true, true, 4.0f, false},
        {"adventure scene at any rate", false, true, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainManager::SetIsOnMainScene(c.onFarm);
        FPSCounterMain* meter = nullptr;
        if (c.meter) {
            meter = engine::GameObject::Create("Fps")->AddComponent<FPSCounterMain>();
            main->fpsCounter = meter;
            harness.Step(2);
            ASSERT_TRUE(meter->isStarted());
            meter->currentFps = c.fps;
        }
        noInternet->gameObject().SetActive(false);
        noInternet->Show();
        EXPECT_EQ(noInternet->isActive(), c.shown);
        if (meter) {
            engine::Object::Destroy(&meter->gameObject());
            harness.Step(1);
        }
    }
    // A window that already shows is never taken down by the meter.
    MainManager::SetIsOnMainScene(true);
    auto* meter = engine::GameObject::Create("Fps")->AddComponent<FPSCounterMain>();
    main->fpsCounter = meter;
    harness.Step(2);
    meter->currentFps = 5.0f;
    noInternet->Show();
    meter->currentFps = 1.0f;
    noInternet->Show();
    EXPECT_TRUE(noInternet->isActive());
}

TEST_F(NoInternetWindow, OnlyTheFarmRootsMeterHoldsTheWindowBack) {
    MainManager::SetIsOnMainScene(true);
    // A meter of some overlay runs fast; the farm's own runs below the minimum.
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<FPSCounterMain>();
    auto* farmMeter = engine::GameObject::Create("Fps")->AddComponent<FPSCounterMain>();
    harness.Step(2);
    overlay->currentFps = 60.0f;
    farmMeter->currentFps = 1.0f;
    noInternet->gameObject().SetActive(false);
    noInternet->Show();
    EXPECT_TRUE(noInternet->isActive()) << "the root holds no meter yet: nothing holds the window back";

    main->fpsCounter = farmMeter;
    noInternet->Hide();
    noInternet->Show();
    EXPECT_FALSE(noInternet->isActive()) << "the overlay's rate must not stand in for the farm's";
}

TEST_F(NoInternetWindow, ReCheckHidesTheWindowOnceTheGameHostAnswers) {
    LoopbackPort resolver(Mode::Open);
    PointChecksAt(resolver, true);
    // The last completed probe: online, the host answering.
    CheckInternetManager::hasInternet = true;
    CheckInternetManager::gameServerPingedResult = true;
    noInternet->Show();
    ASSERT_TRUE(noInternet->isActive());
    harness.Step(3);
    EXPECT_TRUE(noInternet->isActive());  // nothing happens before the interval
    ASSERT_TRUE(AfterOneInterval([&] { return !noInternet->isActive(); }));
    EXPECT_EQ(noInternet->hideCount, 1);
    EXPECT_FALSE(server.RequestsTo("/blank.html").empty());
}

TEST_F(NoInternetWindow, ReCheckShowsTheServerNotRespondingFormWhileTheHostRefuses) {
    LoopbackPort resolver(Mode::Open);
    PointChecksAt(resolver, false);
    CheckInternetManager::hasInternet = true;
    CheckInternetManager::gameServerPingedResult = false;
    noInternet->Show();
    const int shows = noInternet->showCount;
    ASSERT_TRUE(AfterOneInterval([&] { return noInternet->showCount > shows; }));
    EXPECT_TRUE(noInternet->isActive());
    EXPECT_EQ(noInternet->form, NoInternetUIBehaviour::Form::ServerNotResponding);
    // With the server in maintenance instead, the window goes away.
    ASSERT_TRUE(RunCheckToEnd());
    CheckInternetManager::hasInternet = true;
    CheckMaintenanceManager::isServerMaintenance = true;
    ASSERT_TRUE(AfterOneInterval([&] { return !noInternet->isActive(); }));
}

TEST_F(NoInternetWindow, TryAgainHidesTheBodyAndTheReCheckBringsItBack) {
    LoopbackPort resolver(Mode::Closed);
    PointChecksAt(resolver, false);
    CheckInternetManager::hasInternet = false;
    noInternet->Show();
    ASSERT_TRUE(noInternet->isBodyShown);
    const int shows = noInternet->showCount;
    noInternet->CheckInternetConnection();
    EXPECT_FALSE(noInternet->isBodyShown);
    harness.Step(3);
    EXPECT_FALSE(noInternet->isBodyShown);
    ASSERT_TRUE(AfterOneInterval([&] { return noInternet->isBodyShown; }));
    EXPECT_GT(noInternet->showCount, shows);
    EXPECT_EQ(noInternet->form, NoInternetUIBehaviour::Form::NoInternet);
}

}  // namespace
