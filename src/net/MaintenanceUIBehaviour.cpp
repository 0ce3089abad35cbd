#include "src/net/MaintenanceUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

MaintenanceUIBehaviour::State MaintenanceUIBehaviour::state;

bool MaintenanceUIBehaviour::isActive() const { return gameObject().activeSelf(); }

void MaintenanceUIBehaviour::SetActive(bool value) { gameObject().SetActive(value); }

void MaintenanceUIBehaviour::InitializeText() {
    if (initedText) {
        return;
    }
    // The localisation keys; the text table resolves them once it is built.
    headerText = "MAINTENANCE_UI_HEADER_TEXT";
    descriptionText = "MAINTENANCE_UI_DESCRIPTION_TEXT";
    tryAgainButtonText = "NO_INTERNET_WINDOW_BUTTON";
    initedText = true;
}

void MaintenanceUIBehaviour::SetTexts(std::string header, std::string description, std::string tryAgain) {
    headerText = std::move(header);
    descriptionText = std::move(description);
    tryAgainButtonText = std::move(tryAgain);
}

void MaintenanceUIBehaviour::Show() {
    ++showCount;
    SetActive(true);
    engine::Log::Info("maintenance window shown");
}

void MaintenanceUIBehaviour::Hide() {
    ++hideCount;
    SetActive(false);
}

void MaintenanceUIBehaviour::ResetStaticParams() { state = State{}; }
