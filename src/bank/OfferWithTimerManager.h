#pragma once

#include "engine/data/JSONNode.h"

// The timed offers (bank, offers and ads); answers neutrally until that subsystem is built.
class OfferWithTimerManager {
public:
    static void InitializeOffers(const engine::JSONNode& data);
    static void SetInfo(const engine::JSONNode& offerWithTimers);
    static void InitConfig();
    static void InitByStaticParams();
    // The timed offers' set-up in the adventure scene.
    static void InitOnAdventureScene();

    // One offer pack of the timed offers, as the HUD's pack icon holds it.
    struct PackData {
        bool isActive = false;
        bool isEnabled = false;
        bool IsActiveAndEnabled() const { return isActive && isEnabled; }
    };
};
