#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tile.h"
#include "engine/ui/Image.h"
#include "src/adventure/travel/AdventureAssetDataScriptable.h"
#include "src/editor/EditorAssetManager.h"
#include "src/services/Bundle.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace Adventures {

// The one place the adventure mode finds its content: sprites and icons,
// object templates, animation clips, skeleton data, text assets and the
// asset-data records. Class-level only; its state outlives scene switches.
//
// Lookup order of LoadAsset: the built-in resources, the current adventure's
// bundles, the global adventure bundles, then the farm's bundles (under the
// adventure folder, then under their own). Bundle assets are matched by the
// lower-cased inner path; the built-in resources by the path as written.
// Inner paths built from server or text-asset names are checked
// (engine::AssetPath::IsSafeRelative) before any lookup and only ever used as
// manifest keys, never as file-system paths.
//
// The bundle lists are filled by the adventure list (global bundles and the
// kept adventures' bundles) and by the adventure start (that adventure's
// bundles); StartLoadAssetBundle loads them with progress on the loading
// screen and merges their asset data. A bundle that cannot load ends the load
// with a named outcome instead of keeping the loading screen up for ever.
class AdventureBundleManager {
public:
    using BundlePtr = MainManagerAssets::BundlePtr;
    using BundleList = std::vector<BundlePtr>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using AssetData = AdventureAssetDataScriptable::AssetData;
    using AtlasData = AdventureAssetDataScriptable::AtlasData;
    using TilesData = AdventureAssetDataScriptable::TilesData;
    using ColliderData = AdventureAssetDataScriptable::ColliderData;

    static constexpr std::string_view kTagMain = "adventure_main";
    static constexpr std::string_view kTagIcons = "adventure_icons";
    // The folder of the islands' own pictures in their icons bundles.
    static constexpr const char* kIslandIconType = "AdventureIcons";
    // Extensions of the kinds the adventure asks for.
    static constexpr std::string_view kPrefabExtension = ".prefab";
    static constexpr std::string_view kAnimationExtension = ".anim";
    static constexpr std::string_view kDataExtension = ".asset";
    static constexpr std::string_view kTextExtension = ".txt";
    static constexpr std::string_view kSkeletonFolder = "SpineImages";

    // How a bundle load ended. Every load ends: a bundle whose load gave up,
    // one that can never load, or one that made no progress for
    // stallSeconds of real time is named in the outcome and logged.
    class LoadOutcome {
    public:
        enum class Result { Loaded, Failed, Stalled };
        Result result = Result::Loaded;
        // The short names of the bundles that did not load, in list order.
        std::vector<std::string> bundles;
        bool Ok() const { return result == Result::Loaded; }
        std::string ToString() const;
    };

    // --- lists and index (kept across a cold start, replaced as they are given) ---
private:
    struct Index {
        std::optional<BundleList> staticBundles;
        BundleList globalBundles;
        bool isGlobalBundlesLoaded = false;
        // The asset-data index; none until the first merge.
        std::optional<std::map<std::string, TilesData>> tilesDataDict;
        std::optional<std::map<std::string, AssetData>> objectsDataDict;
        std::optional<std::map<std::string, AtlasData>> atlasDataDict;
        std::optional<std::map<std::string, std::shared_ptr<const engine::AudioClip>>> audioDataDict;
        std::optional<std::map<std::string, SpritePtr>> tilesSpritesDict;
        std::optional<std::map<std::string, SpritePtr>> objectsSpritesDict;
        std::map<std::string, std::shared_ptr<engine::Tile>> tilesDict;
        std::optional<std::map<std::string, std::shared_ptr<const engine::Texture>>> texturesDict;
        // How long a bundle may make no progress before its load is given up.
        double stallSeconds = 60.0;
    };
    static Index index;

    // --- the cold start's state (ResetStaticParams replaces it whole) -----------
    struct State {
        std::map<std::string, EditorAssetManager::EditorCharacterOnMap> charactersOnMapDict;
        bool isCharactersInited = false;
        bool isAdventureIconsAssetBundleLoaded = false;
    };
    static State state;

public:
    static constexpr std::string_view assetPathPrefix = MainManagerAssets::Bundle::kAdventureAssetPathPrefix;
    static inline std::optional<BundleList>& m_StaticAssetBundleList = index.staticBundles;
    static inline BundleList& m_GlobalAssetBundleList = index.globalBundles;
    static inline bool& isGlobalBundlesLoaded = index.isGlobalBundlesLoaded;
    static inline double& stallSeconds = index.stallSeconds;
    static inline std::optional<std::map<std::string, TilesData>>& tilesDataDict = index.tilesDataDict;
    static inline std::optional<std::map<std::string, AssetData>>& objectsDataDict = index.objectsDataDict;
    static inline std::optional<std::map<std::string, AtlasData>>& atlasDataDict = index.atlasDataDict;
    static inline std::optional<std::map<std::string, std::shared_ptr<const engine::AudioClip>>>& audioDataDict =
        index.audioDataDict;
    static inline std::optional<std::map<std::string, SpritePtr>>& tilesSpritesDict = index.tilesSpritesDict;
    static inline std::optional<std::map<std::string, SpritePtr>>& objectsSpritesDict = index.objectsSpritesDict;
    static inline std::map<std::string, std::shared_ptr<engine::Tile>>& tilesDict = index.tilesDict;
    static inline std::optional<std::map<std::string, std::shared_ptr<const engine::Texture>>>& texturesDict =
        index.texturesDict;
    static inline std::map<std::string, EditorAssetManager::EditorCharacterOnMap>& charactersOnMapDict =
        state.charactersOnMapDict;
    static inline bool& isCharactersInited = state.isCharactersInited;
    static inline bool& isAdventureIconsAssetBundleLoaded = state.isAdventureIconsAssetBundleLoaded;

    // --- generic loaders (asset locator) ------------------------------------------------
    // One asset of kind T at the inner path (without extension). narrow: only
    // the adventure's main and icons bundles, and the global main bundles.
    template <typename T>
    static std::shared_ptr<const T> LoadAsset(std::string_view innerPath, std::string_view extension, bool narrow);
    // The inner path "{type}/{subtype}/{nameId}"; no farm fallback.
    template <typename T>
    static std::shared_ptr<const T> LoadAsset(std::string_view nameId, std::string_view type, std::string_view subtype,
                                              std::string_view extension, bool narrow);
    // Every asset of kind T: built-in resources under the inner path ("" for
    // all), then each global bundle, then each adventure bundle.
    template <typename T>
    static std::vector<std::shared_ptr<const T>> LoadAllAsset(std::string_view innerPath, std::string_view extension,
                                                              bool narrow);
    // LoadAsset's first three sources at once, then the farm's asynchronous
    // loader.
    template <typename T>
    static engine::Task<std::shared_ptr<const T>> LoadAssetAsync(std::string innerPath, std::string extension,
                                                                 bool narrow);
    // A text asset's text at an inner path with its extension, or none.
    static std::optional<std::string> LoadAsset(const std::string& path, const std::string& extension,
                                                bool mainAdventureBundleOnly);

    // --- typed getters (asset locator) ---------------------------------------------------
    // An empty name stands for none: each getter then answers none at once.
    static std::shared_ptr<const engine::ObjectTemplate> GetPrefab(const std::string& nameId);
    static std::shared_ptr<const engine::AnimationClip> LoadAnimation(const std::string& characterId,
                                                                      const std::string& animationId);
    static SpritePtr GetAnimationSprite(const std::string& nameId);
    static std::shared_ptr<const engine::SkeletonData> GetSkeletonAnimation(const std::string& nameId);
    static SpritePtr GetSkeletonMaskImage(const std::string& nameId);
    static SpritePtr GetCharacterSprite(const std::string& characterId);
    // An icon: the typed image in the adventure's bundles first.
    static SpritePtr GetIcon(const std::string& name, const std::string& imageType);
    // A sprite: the object atlases first.
    static SpritePtr GetSprite(const std::string& name, const std::string& imageType);
    static SpritePtr LoadAdventureIcon(const std::string& adventureId, const std::string& imageType);
    static engine::Task<SpritePtr> GetSpriteIconAsync(std::string nameId, std::string imageType,
                                                      engine::Ref<engine::Image> image,
                                                      engine::Ref<engine::SpriteRenderer> renderer,
                                                      std::function<void(SpritePtr)> callback, std::string bundleName,
                                                      bool nullAllowed);
    // Starts GetSpriteIconAsync and returns: the sprite reaches the caller
    // through the image, the renderer or the callback only.
    static void LoadIconAsync(std::string nameId, std::string imageType, engine::Ref<engine::Image> image,
                              engine::Ref<engine::SpriteRenderer> renderer, std::function<void(SpritePtr)> callback,
                              std::string bundleName, bool nullAllowed);
    // Reads "TextAssets/adventure_editor"'s "characters" once it is found.
    static void InitializeCharacters();

    // --- asset data ----------------------------------------------------------------------
    static const AtlasData* getAtlasByName(const std::string& atlasId);
    static SpritePtr GetSpriteFromAtlases(const std::string& name, bool isTiles);
    // Never null: a tile whose sprite is not found stays spriteless until the
    // caches are replaced.
    static std::shared_ptr<engine::Tile> GetTile(const std::string& tileName);
    // The tile's position in its set plus one (1 BottomLeft .. 9 TopRight); 0 unknown.
    static int GetTileSide(const std::string& tileName);
    static const AssetData* GetAssetData(const std::string& name);
    static const std::vector<ColliderData>* GetCollider(const std::string& name);
    static std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& name);
    static std::shared_ptr<const engine::Texture> GetTexture2D(const std::string& name);
    // A texture of the sprite's own rectangle; cached under the name when one is given.
    static std::shared_ptr<const engine::Texture> GetTexture2D(const SpritePtr& sprite, const std::string& name);

    // --- bundle loading ------------------------------------------------------------------
    static void InitGlobalBundles(BundleList list);
    static void InitAdventureInfo(std::optional<BundleList> list);
    // The bundle phase of the adventure start: the loading bar runs from
    // start to end while both lists load, then the asset data is merged.
    static engine::Task<LoadOutcome> StartLoadAssetBundle(float start, float end);
    static engine::Task<LoadOutcome> LoadGlobalAssetBundles();
    static float GetAssetsBundlesLoadingProgress();
    static float GetGlobalAssetsBundlesLoadingProgress();
    // The progress formula over the given lists: downloads weigh by size and
    // fill 99 % of the bar, bundles already cached share the last 1 %.
    static float LoadingProgress(const std::vector<const BundleList*>& lists);
    static bool IsAllBundlesLoaded();
    // Waits until every bundle of both lists is open (or one can never
    // open), then merges the asset data.
    static engine::Task<LoadOutcome> OnLoadAssetBundles();
    // Replaces the asset-data index with the records of every data asset:
    // built-in resources, then the global bundles, then the adventure
    // bundles; a later entry of a key replaces an earlier one.
    static void MergeAssetData();
    static void StartLoadAdventureIconsAssetBundle(std::function<void()> callback);
    static void PrepareLoadAdventureIconsAssetBundle();
    // The scene switcher's call, in both directions, after the next scene was asked for.
    static void OnSceneChanged();
    static void ResetStaticParams();
    // Lists, index and tunables as a fresh process has them; for the whole-client reset only.
    static void ResetProcessParams();

private:
    // The bundles of one list that a lookup asks, in list order.
    static bool Asked(const BundlePtr& record, bool narrow, bool global);
    static bool SafeInner(std::string_view innerPath);
    static void ClearAssetData();
};
inline AdventureBundleManager::Index AdventureBundleManager::index;
inline AdventureBundleManager::State AdventureBundleManager::state;

// --- templates ------------------------------------------------------------------------------------

template <typename T>
std::shared_ptr<const T> AdventureBundleManager::LoadAsset(std::string_view innerPath, std::string_view extension,
                                                           bool narrow) {
    if (!SafeInner(innerPath)) {
        return nullptr;
    }
    if (auto builtIn = engine::Resources::Load<T>(innerPath)) {
        return builtIn;
    }
    const std::string lower = MainManagerAssets::Bundle::Lower(innerPath);
    const auto ask = [&](const BundleList& list, bool global) -> std::shared_ptr<const T> {
        for (const auto& record : list) {
            if (!record || !Asked(record, narrow, global)) {
                continue;
            }
            std::string full = std::string(assetPathPrefix) + record->sname + "/" + lower;
            if (auto found = record->template LoadAsset<T>(full, extension)) {
                return found;
            }
        }
        return nullptr;
    };
    if (m_StaticAssetBundleList && !m_StaticAssetBundleList->empty()) {
        if (auto found = ask(*m_StaticAssetBundleList, false)) {
            return found;
        }
    }
    if (!m_GlobalAssetBundleList.empty()) {
        if (auto found = ask(m_GlobalAssetBundleList, true)) {
            return found;
        }
    }
    if (auto found = MainManagerAssetLoaders::SyncLookup<T>(nullptr, [&](MainManagerAssets::Bundle& record) {
            return record.LoadAsset<T>(std::string(assetPathPrefix) + record.sname + "/" + lower, extension);
        })) {
        return found;
    }
    return MainManagerAssetLoaders::SyncLookup<T>(nullptr, [&](MainManagerAssets::Bundle& record) {
        return record.LoadAsset<T>(std::string(MainManagerAssets::Bundle::assetPathPrefix) + record.sname + "/" + lower,
                                   extension);
    });
}

template <typename T>
std::shared_ptr<const T> AdventureBundleManager::LoadAsset(std::string_view nameId, std::string_view type,
                                                           std::string_view subtype, std::string_view extension,
                                                           bool narrow) {
    const std::string innerPath = std::string(type) + "/" + std::string(subtype) + "/" + std::string(nameId);
    if (!SafeInner(innerPath)) {
        return nullptr;
    }
    if (auto builtIn = engine::Resources::Load<T>(innerPath)) {
        return builtIn;
    }
    const std::string lower = MainManagerAssets::Bundle::Lower(innerPath);
    // Both lists narrowed alike here: only main bundles when narrow.
    for (const BundleList* list : {m_StaticAssetBundleList ? &*m_StaticAssetBundleList : nullptr,
                                   &m_GlobalAssetBundleList}) {
        if (!list) {
            continue;
        }
        for (const auto& record : *list) {
            if (!record || (narrow && !record->IsContainTag(kTagMain))) {
                continue;
            }
            if (auto found = record->template LoadAsset<T>(lower, extension)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<std::shared_ptr<const T>> AdventureBundleManager::LoadAllAsset(std::string_view innerPath,
                                                                           std::string_view /*extension*/,
                                                                           bool narrow) {
    std::vector<std::shared_ptr<const T>> out;
    if (innerPath.empty() || SafeInner(innerPath)) {
        for (auto& asset : engine::Resources::LoadAll<T>(innerPath)) {
            if (asset) {
                out.push_back(std::move(asset));
            }
        }
    }
    const auto add = [&](const BundleList& list) {
        for (const auto& record : list) {
            if (!record || (narrow && !record->IsContainTag(kTagMain))) {
                continue;
            }
            for (auto& asset : record->template LoadAllAssets<T>()) {
                if (engine::Asset::Alive(asset)) {
                    out.push_back(std::move(asset));
                }
            }
        }
    };
    add(m_GlobalAssetBundleList);
    if (m_StaticAssetBundleList) {
        add(*m_StaticAssetBundleList);
    }
    return out;
}

template <typename T>
engine::Task<std::shared_ptr<const T>> AdventureBundleManager::LoadAssetAsync(std::string innerPath,
                                                                              std::string extension, bool narrow) {
    if (!SafeInner(innerPath)) {
        co_return nullptr;
    }
    if (auto builtIn = engine::Resources::Load<T>(innerPath)) {
        co_return builtIn;
    }
    const std::string lower = MainManagerAssets::Bundle::Lower(innerPath);
    for (const BundleList* list : {m_StaticAssetBundleList ? &*m_StaticAssetBundleList : nullptr,
                                   &m_GlobalAssetBundleList}) {
        if (!list) {
            continue;
        }
        const bool global = list == &m_GlobalAssetBundleList;
        for (const auto& record : *list) {
            if (!record || !Asked(record, narrow, global)) {
                continue;
            }
            if (auto found = record->template LoadAsset<T>(std::string(assetPathPrefix) + record->sname + "/" + lower,
                                                           extension)) {
                co_return found;
            }
        }
    }
    auto lookup = MainManagerAssetLoaders::LoadAssetAsync<T>(innerPath, extension, {}, std::string());
    co_return co_await lookup;
}

}  // namespace Adventures
