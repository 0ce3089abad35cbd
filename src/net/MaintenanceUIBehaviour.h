#pragma once

#include <string>

#include "engine/core/Component.h"

// The full-screen maintenance window. Its body, picture and periodic re-check
// come with the window system; this component keeps the entry points the
// maintenance check calls, shows and hides its scene object and keeps the
// texts it was given, so the check's decisions can be checked.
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

    bool isActive() const;
    void SetActive(bool value);

    // Sets the fixed (localised) texts once.
    void InitializeText();
    // The status file's texts, which replace the fixed ones.
    void SetTexts(std::string header, std::string description, std::string tryAgain);
    void Show();
    void Hide();

    std::string headerText;
    std::string descriptionText;
    std::string tryAgainButtonText;
    bool initedText = false;
    int showCount = 0;
    int hideCount = 0;

    static void ResetStaticParams();
};
