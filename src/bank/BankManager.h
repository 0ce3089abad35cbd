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
};
