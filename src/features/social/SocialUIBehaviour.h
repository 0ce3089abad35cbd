#pragma once

#include "engine/data/JSONNode.h"

// The social window and its lists (social); answers neutrally until that subsystem is built.
class SocialUIBehaviour {
public:
    static void SetMaxWaitNeighborsListDataInterval(float seconds);
    static void LoadSocialData(const engine::JSONNode& community);
    static bool IsDataInited();
    static void InitByStaticParams();
    static void ResetStaticParams();
};
