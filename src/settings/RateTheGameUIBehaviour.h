#pragma once

// The rate-the-game window (settings); answers neutrally until that subsystem is built.
class RateTheGameUIBehaviour {
public:
    static void ResetStaticParams();
};
