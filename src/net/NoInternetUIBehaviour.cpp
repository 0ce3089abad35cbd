#include "src/net/NoInternetUIBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/core/FPSCounterMain.h"
#include "src/core/MainManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/CheckMaintenanceManager.h"

NoInternetUIBehaviour::State NoInternetUIBehaviour::state;

namespace {

// The window's re-check. It runs outside the window's own routines because
// the probe restarts it while the window is hidden (its object inactive);
// it reaches the window through a reference and ends once the window is gone.
engine::Routine RecheckRoutine(engine::Ref<NoInternetUIBehaviour> window, engine::CancellationToken token) {
    const double wait =
        std::trunc(static_cast<double>(NoInternetUIBehaviour::checkConnectionInternetInterval) * 1000.0) / 1000.0;
    do {
        if (token.IsCancellationRequested() || !window) {
            co_return;
        }
        if (!co_await engine::WaitForSecondsRealtime(std::max(wait, 0.0), token) || !window) {
            co_return;
        }
        co_await CheckInternetManager::WaitPingResultsControlAsync();
        if (token.IsCancellationRequested() || !window) {
            co_return;
        }
        CheckInternetManager::CheckInternetConnection(false, false);
        // The verdict is that of the last completed probe; the one just asked
        // for is still running.
        if (!CheckInternetManager::isControlCheckProgress) {
            const bool hostReached = CheckInternetManager::gameServerPingedResult ||
                                     CheckMaintenanceManager::isServerMaintenance;
            if (CheckInternetManager::isControlCheckOk && CheckInternetManager::hasInternet && hostReached) {
                window->Hide();
            } else {
                window->Show();  // restarts the re-check, which ends this one
                co_return;
            }
        }
    } while (window && window->isActive());
}

}  // namespace

NoInternetUIBehaviour::~NoInternetUIBehaviour() { StopRecheck(); }

bool NoInternetUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void NoInternetUIBehaviour::SetActive(bool value) { gameObject().SetActive(value); }

bool NoInternetUIBehaviour::CheckShow() const {
    if (isActive() || !MainManager::IsOnMainScene()) {
        return true;
    }
    // The farm root's own meter: any other meter in the scene (an overlay, a
    // leftover of another scene) says nothing about the farm's frame rate.
    const MainManager* root = MainManager::Singleton();
    const FPSCounterMain* counter = root ? root->fpsCounter.Get() : nullptr;
    if (counter == nullptr || !counter->isStarted()) {
        return true;
    }
    return counter->currentFps >= minFpsToShowWindow;
}

void NoInternetUIBehaviour::Show() {
    ++showCount;
    if (!CheckShow()) {
        SetActive(false);
        return;
    }
    SetActive(true);
    isBodyShown = true;
    CheckInternet();
    // Online with the game host refusing is the one case of the second form.
    form = (!CheckInternetManager::hasInternet || CheckInternetManager::gameServerPingedResult)
               ? Form::NoInternet
               : Form::ServerNotResponding;
    engine::Log::Info("no-internet window shown (",
                      form == Form::NoInternet ? "no internet" : "server not responding", ")");
}

void NoInternetUIBehaviour::Hide() {
    ++hideCount;
    isBodyShown = false;
    SetActive(false);
}

void NoInternetUIBehaviour::CheckInternet() {
    ++checkInternetCount;
    StopRecheck();
    cancellationTokenSource.emplace();
    // A re-check that is cancelled ends at its next step (it may be the one
    // calling, through Show), so it is never stopped from here.
    engine::RoutineScheduler::Start(
        RecheckRoutine(engine::Ref<NoInternetUIBehaviour>(this), cancellationTokenSource->Token()));
}

void NoInternetUIBehaviour::CheckInternetConnection() {
    isBodyShown = false;
    CheckInternet();
}

void NoInternetUIBehaviour::StopRecheck() {
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
}

void NoInternetUIBehaviour::ResetStaticParams() { state = State{}; }
