#pragma once

namespace Adventures {

// The adventure bundles (adventure travel); answers neutrally until that subsystem is built.
class AdventureBundleManager {
public:
    static void OnSceneChanged();
    static void PrepareLoadAdventureIconsAssetBundle();
    static bool isAdventureIconsAssetBundleLoaded();
};

}  // namespace Adventures
