#pragma once

#include "engine/data/JSONNode.h"

// The quests (quests and progression); answers neutrally until that subsystem is built.
class QuestsManager {
public:
    static void SetInfo(const engine::JSONNode& quests);
    static void Initialize();
    static void UpdateScrollRect(bool checkCount);
    static void TryShowBenGreeting(bool fromStart);
    static void ResetStaticParams();
};
