#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/Component.h"

// The full-screen "no internet" / "server not responding" window. Its texts,
// picture and layout come with the window system; this component decides
// whether it shows and in which form, keeps re-checking the connection while
// it shows, and records every call so the probe's decisions can be checked.
class NoInternetUIBehaviour : public engine::Component {
public:
    enum class Form { NoInternet, ServerNotResponding };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        float checkConnectionInternetInterval = 10.0f;
        float minFpsToShowWindow = 5.0f;
    };
    static State state;

public:
    // Set from the game settings by the connectivity probe.
    static inline float& checkConnectionInternetInterval = state.checkConnectionInternetInterval;
    static inline float& minFpsToShowWindow = state.minFpsToShowWindow;

    ~NoInternetUIBehaviour() override;

    // Whether the window's object is active.
    bool isActive() const;
    void SetActive(bool value);

    // Shows the window in the form the last completed check calls for, unless
    // CheckShow refuses; either way the window's re-check restarts.
    void Show();
    void Hide();
    // True when the window already shows, outside the farm scene, before the
    // farm's frame-rate meter has measured a frame, or when the measured rate
    // is at least minFpsToShowWindow: a window over a game that barely runs
    // would only slow it further.
    bool CheckShow() const;
    // Restarts the window's own re-check (at most one runs per window): after
    // each interval the control check and a probe; the window hides once the
    // last completed probe found the game host (or its maintenance) and shows
    // otherwise. It runs on while the window shows, and its first pass always.
    void CheckInternet();
    // The try-again button: the body goes away at once and the re-check
    // decides, one interval later, whether it comes back.
    void CheckInternetConnection();

    // Whether the window body shows (the try-again button hides it until the
    // next Show).
    bool isBodyShown = false;
    int showCount = 0;
    int hideCount = 0;
    int checkInternetCount = 0;
    Form form = Form::NoInternet;

    static void ResetStaticParams();

private:
    void StopRecheck();

    std::optional<engine::CancellationSource> cancellationTokenSource;
};
