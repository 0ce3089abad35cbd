#pragma once

#include "engine/data/JSONNode.h"

// The advertisements and the consent (bank, offers and ads); answers neutrally until that subsystem is built.
class AdManager {
public:
    static void CheckATT(bool fromGameStart);
    static void SetInfo(const engine::JSONNode& adManager);
    static void TryInitIfPreloadNeeded();
    static void HandleApplicationPause(bool pauseStatus);
};
