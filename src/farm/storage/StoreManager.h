#pragma once

// The building shop's catalogue (storage and shop); answers neutrally until that subsystem is built.
class StoreManager {
public:
    static void ResetStaticParams();
};
