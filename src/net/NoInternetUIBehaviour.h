#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// The full-screen "no internet" / "server not responding" window. Its body,
// texts, picture and its own re-check routine come with the window system;
// this component keeps the entry points the connectivity probe calls,
// shows and hides its scene object, and records every call so the probe's
// decisions can be checked.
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

    // Whether the window's object is active.
    bool isActive() const;
    void SetActive(bool value);

    // Shows the window in the form the last completed check calls for.
    void Show();
    void Hide();
    // Restarts the window's own re-check. The re-check itself is not built
    // yet; the restart is recorded.
    void CheckInternet();

    int showCount = 0;
    int hideCount = 0;
    int checkInternetCount = 0;
    Form form = Form::NoInternet;
    // Lets a test play a window that refuses to come up (too low a frame rate).
    bool refuseShow = false;

    static void ResetStaticParams();
};
