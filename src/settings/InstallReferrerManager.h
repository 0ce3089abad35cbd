#pragma once

#include "engine/data/JSONNode.h"

// The install referrer (platform services); answers neutrally until that subsystem is built.
class InstallReferrerManager {
public:
    static void GetInstallReferrer();
    static bool isReferrerKnown();
    static engine::JSONNode referrer();
    static bool refererNeedSave();
    static void SaveInstallReferer();
    static void ResetParams();
};
