#pragma once

#include "engine/data/JSONNode.h"

// The timed offer window (bank, offers and ads); answers neutrally until that subsystem is built.
class OfferWithTimerUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
    // Whether the start-up check of its window is done. Until the feature
    // is built it has no window to offer, so its check is over as soon as
    // it has read this start's configuration.
    static bool isWindowChecked();
    // The pop-up is to open at start-up as soon as the farm is ready.
    static bool isWindowWaitToShow();
    // Shows the timed offer window; from the start-up it also starts the
    // offer's timer.
    static void Show(bool isFromStart);

private:
    struct State {
        bool isWindowChecked = false;
        bool isWindowWaitToShow = false;
    };
    static State state;
};
