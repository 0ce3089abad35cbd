#pragma once

#include <optional>
#include <string>

#include "engine/core/CancellationSource.h"
#include "engine/core/Component.h"

// The full-screen maintenance window. Its body and picture come with the
// window system; this component holds its texts (the localised fixed ones
// until a status file gives its own), re-reads the status file while it
// shows and hides once the maintenance is over.
class MaintenanceUIBehaviour : public engine::Component {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        float checkConnectionInterval = 10.0f;
    };
    static State state;

public:
    // Interval of the window's re-check; set from the game settings and from
    // the status file.
    static inline float& checkConnectionInterval = state.checkConnectionInterval;

    ~MaintenanceUIBehaviour() override;

    bool isActive() const;
    void SetActive(bool value);

    // Sets the fixed (localised) texts once.
    void InitializeText();
    // The status file's texts, which replace the fixed ones.
    void SetTexts(std::string header, std::string description, std::string tryAgain);
    // Shows the window and restarts its re-check: every interval the status
    // file is read again; maintenance shows the window again (restarting the
    // re-check), anything else hides it.
    void Show();
    void Hide();
    // The try-again button: the body goes away and a status check starts; a
    // file that still announces maintenance brings the window back.
    void CheckMaintenance();

    std::string headerText;
    std::string descriptionText;
    std::string tryAgainButtonText;
    bool initedText = false;
    // Whether the window body shows (try-again hides it until the next Show).
    bool isBodyShown = false;
    int showCount = 0;
    int hideCount = 0;

    static void ResetStaticParams();

private:
    std::optional<engine::CancellationSource> cancellationTokenSource;
};
