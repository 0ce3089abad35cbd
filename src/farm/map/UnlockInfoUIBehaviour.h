#pragma once

// The unlock-info window's data (farm map); answers neutrally until that subsystem is built.
class UnlockInfoUIBehaviour {
public:
    struct CharacterPosition {
        static void InitParams();
    };
    static void InitData();
    static void ResetStaticParams();
};
