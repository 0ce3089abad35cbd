#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AudioClip.h"

namespace Adventures {
// The adventure bundles' assets (adventure travel and save); answers
// neutrally until built.
class AdventureBundleManager {
public:
    // A text asset at an inner path with its extension, from the built-in
    // resources, then the adventure bundles, then the global ones; none when
    // missing.
    static std::optional<std::string> LoadAsset(const std::string& path, const std::string& extension,
                                                bool mainAdventureBundleOnly);

    // The adventure mode's sound clip of that name; none when missing.
    static std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& name);

    static void OnSceneChanged();
    static void PrepareLoadAdventureIconsAssetBundle();
    static bool isAdventureIconsAssetBundleLoaded();
};

}  // namespace Adventures
