#include "src/net/MaintenanceUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/services/LocalizationManager.h"

MaintenanceUIBehaviour::State MaintenanceUIBehaviour::state;

namespace {

// The window's re-check, outside the window's own routines like the
// no-internet window's; it ends once the window is gone or hidden.
engine::Routine RecheckRoutine(engine::Ref<MaintenanceUIBehaviour> window, engine::CancellationToken token) {
    const double wait =
        std::trunc(static_cast<double>(MaintenanceUIBehaviour::checkConnectionInterval) * 1000.0) / 1000.0;
    while (window && window->isActive()) {
        if (token.IsCancellationRequested()) {
            co_return;
        }
        if (!co_await engine::WaitForSecondsRealtime(std::max(wait, 0.0), token) || !window) {
            co_return;
        }
        co_await CheckMaintenanceManager::WaitCheckResultsAsync();
        if (token.IsCancellationRequested() || !window) {
            co_return;
        }
        if (!CheckMaintenanceManager::isWaitEndCheck) {
            if (CheckMaintenanceManager::isServerMaintenance) {
                window->Show();  // restarts the re-check, which ends this one
                co_return;
            }
            window->Hide();
        }
    }
}

}  // namespace

MaintenanceUIBehaviour::~MaintenanceUIBehaviour() {
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
}

bool MaintenanceUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void MaintenanceUIBehaviour::SetActive(bool value) { gameObject().SetActive(value); }

void MaintenanceUIBehaviour::InitializeText() {
    if (initedText) {
        return;
    }
    headerText = LocalizationManager::GetText("MAINTENANCE_UI_HEADER_TEXT");
    descriptionText = LocalizationManager::GetText("MAINTENANCE_UI_DESCRIPTION_TEXT");
    tryAgainButtonText = LocalizationManager::GetText("NO_INTERNET_WINDOW_BUTTON");
    initedText = true;
}

void MaintenanceUIBehaviour::SetTexts(std::string header, std::string description, std::string tryAgain) {
    headerText = std::move(header);
    descriptionText = std::move(description);
    tryAgainButtonText = std::move(tryAgain);
}

void MaintenanceUIBehaviour::Show() {
    ++showCount;
    InitializeText();
    SetActive(true);
    isBodyShown = true;
    // A re-check that is cancelled ends at its next step (it may be the one
    // calling), so it is never stopped from here.
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
    cancellationTokenSource.emplace();
    engine::RoutineScheduler::Start(
        RecheckRoutine(engine::Ref<MaintenanceUIBehaviour>(this), cancellationTokenSource->Token()));
    engine::Log::Info("maintenance window shown");
}

void MaintenanceUIBehaviour::Hide() {
    ++hideCount;
    isBodyShown = false;
    SetActive(false);
}

void MaintenanceUIBehaviour::CheckMaintenance() {
    isBodyShown = false;
    CheckMaintenanceManager::CheckServiceConnection();
}

void MaintenanceUIBehaviour::ResetStaticParams() { state = State{}; }
