#pragma once

#include <optional>

#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The airship (orders); answers neutrally until that subsystem is built.
class DirigibleBehaviour {
public:
    static bool m_IsUnlocked();
    static bool isDataInited();
    static void InitByStaticParams();
    static void DropBonusSprite();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
};
