#pragma once

#include <chrono>
#include <thread>

#include "app/lib/ClientApp.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tools/testserver/lib/TestServer.h"

namespace testsupport {

// A window that is up and done with its opening or closing move.
inline bool AtRest(const BaseUIBehaviour* window) {
    return window != nullptr && window->isActive() && !window->isInTransition();
}

// What a first run's terms window meets: accepted as a player accepts it
// (the farm then takes touches and the start-up has finished), or left on
// the screen for a test of the window itself.
enum class FirstRunTerms { Accept, Leave };

// The middle of a control in screen pixels, where a finger presses it.
inline engine::Vector2 CentreOf(const engine::Component& control) {
    const auto corners = engine::RectTransform::Of(control.gameObject())->GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Steps until the terms window is at rest, then taps its OK button through
// the event system and steps until the window has gone and the start-up
// has finished. False when any of it did not happen within the bound.
inline bool AcceptTerms(FrameHarness& harness) {
    const auto bounded = [&harness](const auto& done) {
        for (int frame = 0; frame < 3000 && !done(); ++frame) {
            harness.Step();
        }
        return done();
    };
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->termsUI.Get() : nullptr;
    TermsUIBehaviour* terms = window != nullptr ? window->gameObject().GetComponent<TermsUIBehaviour>() : nullptr;
    if (terms == nullptr || !terms->button) {
        return false;
    }
    // At rest and on top where the finger goes (a window that shows for a
    // moment at start-up may still cover it).
    engine::GameObject& ok = terms->button->gameObject();
    const auto reachable = [&] {
        if (!AtRest(window)) {
            return false;
        }
        for (const engine::GameObject* hit = engine::EventSystem::RaycastTop(CentreOf(*terms->button)); hit != nullptr;
             hit = hit->parent()) {
            if (hit == &ok) {
                return true;
            }
        }
        return false;
    };
    if (!bounded(reachable) || engine::EventSystem::Click(CentreOf(*terms->button)) != &ok) {
        return false;
    }
    return bounded([window] { return !window->isActive() && MainManager::isInitialized(); });
}

// Frames run until no transfer is in flight (at most 2,000). Before a test
// moves the clocks far on: an answer stamped before the move that comes in
// after it would set the client's clock back by the whole move.
inline void SettleTransfers(FrameHarness& harness) {
    for (int frame = 0; frame < 2000 && engine::HttpClient::ActiveCount() > 0; ++frame) {
        engine::HttpClient::Wait(2);
        harness.Step();
    }
}

// The farm scene as the client builds it, cold-started against a running
// stand-in server until the farm is open; on a first run the terms window
// is met as `terms` says. The bound only ends a start that never finishes.
// `build` makes the scene (the drawn client's adds the start's view).
// Header only: the support library does not link the client.
// The farm scene loaded for a cold start against the stand-in; its frames
// are the caller's to run.
inline bool LoadFarmScene(const testserver::TestServer& server,
                          MainManager* (*build)(engine::Scene&) = &ClientApp::BuildFarmScene) {
    MainManager::SetBuiltInServerList({server.BaseUrl() + "/"});
    engine::SceneManager::RegisterScene(ClientApp::kFarmSceneName, [build](engine::Scene& scene) { build(scene); });
    return engine::SceneManager::LoadScene(ClientApp::kFarmSceneName) == engine::SceneResult::Ok;
}

inline bool OpenFarm(FrameHarness& harness, testserver::TestServer& server,
                     FirstRunTerms terms = FirstRunTerms::Accept,
                     MainManager* (*build)(engine::Scene&) = &ClientApp::BuildFarmScene) {
    if (!LoadFarmScene(server, build)) {
        return false;
    }
    const auto open = [] {
        const MainManager* main = MainManager::Singleton();
        return main != nullptr && main->isInited;
    };
    // While answers are on their way the frames wait for them a little: on
    // a loaded machine frames that run on at full speed would spend the
    // requests' game-time limits before the stand-in could answer.
    for (int frame = 0; frame < 100000 && !open(); ++frame) {
        harness.Step();
        if (engine::HttpClient::ActiveCount() > 0) {
            engine::HttpClient::Wait(4);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    if (!open()) {
        return false;
    }

    if (terms == FirstRunTerms::Accept && MainManager::farmInitOutcome == MainManager::FarmInitOutcome::FirstRun &&
        !AcceptTerms(harness)) {
        return false;
    }
    // From here the client's frames run on the harness's clock and a stand-in
    // on the machine's clock follows it from the client's own reading, or
    // frames stepped while answers are awaited would put the client seconds
    // ahead and its next answer would turn its clock back. Answers stamped
    // before that (those of the cold start still in flight) come in first. A
    // test that set the stand-in's clock keeps it as it set it.
    if (server.ClockFollowsTheMachine()) {
        SettleTransfers(harness);
        server.FollowClock([clock = harness.sharedClock()] { return clock->SecondsSinceStart(); },
                           TimeManager::currentTime());
    }
    return true;
}

}  // namespace testsupport
