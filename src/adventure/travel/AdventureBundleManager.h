#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"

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

    // The adventure's sound clip of that name, or null (none loaded yet).
    static std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& name);

    // A sprite by name and folder from the adventure atlases, the item icons,
    // the base sprite folders and the adventure bundles; none for none found.
    static std::shared_ptr<const engine::Sprite> GetSprite(const std::string& name, const std::string& folder);

    // The object template of that name from the adventure bundles, or null.
    static std::shared_ptr<const engine::ObjectTemplate> GetPrefab(const std::string& name);

    static void OnSceneChanged();
    static void PrepareLoadAdventureIconsAssetBundle();
    static bool isAdventureIconsAssetBundleLoaded();
};

}  // namespace Adventures
