/*
 * Puts up the maintenance window and runs the timed routine that later shows it again or hides it.
 * Each Show cancels the previous routine's token before making a new one, so only the newest
 * routine carries a live token. The routine takes its verdict from the flags of
 * CheckMaintenanceManager, while the window body is reached through ConnectivityWindowLayout. The
 * picture name and the background sizing come from NoInternetUIBehaviour, so a change there alters
 * this window too.
 */
#include "src/net/MaintenanceUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIBaseWindow.h"
#include "src/core/MainManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/ConnectivityWindowLayout.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"

MaintenanceUIBehaviour::State MaintenanceUIBehaviour::state;

MaintenanceUIBehaviour::~MaintenanceUIBehaviour() {
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
}

bool MaintenanceUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void MaintenanceUIBehaviour::SetActive(bool value) { gameObject().SetActive(value); }

void MaintenanceUIBehaviour::Initialize() {
    if (engine::Button* button = tryAgainButton.Get()) {
        // The handler holds a Ref, not a bare this, so a click after the window is gone does
        // nothing.
        const engine::Ref<MaintenanceUIBehaviour> self(this);
        tryAgainClick = button->onClick().Subscribe([self]() {
            if (MaintenanceUIBehaviour* window = self.Get()) {
                window->CheckMaintenance();
            }
        });
    }
    ConnectivityWindowLayout::InitializeBody(baseUI.Get(), baseUIAdventure.Get());
    InitializeText();
    inited = true;
}

void MaintenanceUIBehaviour::InitializeText() {
    // Later calls return here, so texts that were replaced after the first pass are not
    // overwritten.
    if (initedText) {
        return;
    }
    TextUtil::SetText(headerText.Get(), LocalizationManager::GetText("MAINTENANCE_UI_HEADER_TEXT"), true);
    TextUtil::SetText(descriptionText.Get(), LocalizationManager::GetText("MAINTENANCE_UI_DESCRIPTION_TEXT"), true);
    TextUtil::SetText(tryAgainButtonText.Get(), LocalizationManager::GetText("NO_INTERNET_WINDOW_BUTTON"), true);
    initedText = true;
}

void MaintenanceUIBehaviour::Show() {
    if (!inited) {
        Initialize();
    }
    // Must come before the re-check starts: its loop runs only while the object is active.
    SetActive(true);
    ConnectivityWindowLayout::ShowBody(baseUI.Get(), baseUIAdventure.Get());
    // A re-check that is cancelled ends at its next step (it may be the one
    // calling), so it is never stopped from here.
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
    cancellationTokenSource.emplace();
    recheck_ = engine::RoutineScheduler::Start(CheckConnectionAsync(cancellationTokenSource->Token()));
    SetImage();
    UpdateBackgroundSize();
    engine::Log::Info("maintenance window shown");
}

// The token is not cancelled here. A re-check already waiting finishes its pass, and may show the
// window again if maintenance is still on.
void MaintenanceUIBehaviour::Hide() { SetActive(false); }

void MaintenanceUIBehaviour::CheckMaintenance() {
    // Only the body closes. The object stays active, so the background remains and the running
    // re-check goes on with its current wait.
    ConnectivityWindowLayout::CloseBody(baseUI.Get(), baseUIAdventure.Get());
    CheckMaintenanceManager::CheckServiceConnection();
}

void MaintenanceUIBehaviour::SetImage() {
    const auto picture = MainManager::LoadSpriteWindowBackground(NoInternetUIBehaviour::BackgroundName(), true);
    // When no picture loads, the image keeps the one it has.
    if (engine::Image* image = background.Get(); image != nullptr && picture) {
        image->SetSprite(picture);
    }
    UpdateBackgroundSize();
}

void MaintenanceUIBehaviour::UpdateBackgroundSize() { NoInternetUIBehaviour::PlaceBackground(backgroundTransform.Get()); }

// Outside the window's own routines like the no-internet window's; it ends
// once the window is gone or hidden. The window is reached through a
// reference only: the routine may outlive it by a step.
engine::Routine MaintenanceUIBehaviour::CheckConnectionAsync(engine::CancellationToken token) {
    const engine::Ref<MaintenanceUIBehaviour> window(this);
    const double wait =
        std::trunc(static_cast<double>(MaintenanceUIBehaviour::checkConnectionInterval) * 1000.0) / 1000.0;
    // After Hide this condition fails and the routine ends; while a check is still pending the
    // window stays active and another interval follows.
    while (window && window->isActive()) {
        if (token.IsCancellationRequested()) {
            co_return;
        }
        if (!co_await engine::WaitForSecondsRealtime(std::max(wait, 0.0), token) || !window) {
            co_return;
        }
        co_await CheckMaintenanceManager::WaitCheckResultsAsync();
        // The window may have been destroyed or shown anew during the await, so both are tested
        // again before the verdict is used.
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

bool MaintenanceUIBehaviour::isRechecking() const {
    return engine::RoutineScheduler::IsRunning(recheck_);
}

// Assigns into the existing object, so the public reference to the interval stays valid and reads
// 10 again.
void MaintenanceUIBehaviour::ResetStaticParams() { state = State{}; }
