#pragma once

#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"

// The social window and its lists (social); answers neutrally until that subsystem is built.
class SocialUIBehaviour {
public:
    static void SetMaxWaitNeighborsListDataInterval(float seconds);
    static void LoadSocialData(const engine::JSONNode& community);
    static bool IsDataInited();
    static void InitByStaticParams();
    static void ResetStaticParams();
    // The neighbours' public records, the virtual neighbour among them.
    static const std::vector<std::shared_ptr<MainManager::UserData>>& m_NeighboursUserDatas();
    // While visiting: the visited neighbour's help mark follows the farm's help bubbles.
    static void UpdateMark();
};
