#pragma once

#include "engine/data/JSONNode.h"

// The bank (bank, offers and ads); answers neutrally until that subsystem is built.
class BankManager {
public:
    static void Initialize(const engine::JSONNode& data);
    static void UpdateTargets();
    static void UpdateTimers(const engine::JSONNode& profile);
    static void UpdateBankOfferIcon();
    static void ResetStaticParams();
    // The index of the ruby pack whose ruby count is nearest to the amount
    // (the first on ties); 0 until the bank's packs are built.
    static int GetRubyCountClosestIndex(int amount);
    // The bank is ready for the start-up pop-ups that wait on it: once it
    // has read the player's data of this start.
    static bool IsInitialized();

private:
    // Until the bank is built its readiness is all it keeps.
    struct State {
        bool isInitialized = false;
    };
    static State state;
};
