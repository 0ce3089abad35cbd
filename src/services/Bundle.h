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
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/Hash128.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "src/services/MainManagerAssets.h"

// One asset bundle of the server's bundle list, with its load state.
//
// Records are made only by GetBundleFromJSON and owned by dictionaryBundles;
// the registries share them, so one record can stand in several lists. The
// bundle is data from the network: its names are checked before they become
// a URL or a cache name, and a download that fails its checksum or its check
// text after its tries is never used.
class MainManagerAssets::Bundle : public std::enable_shared_from_this<MainManagerAssets::Bundle> {
public:
    enum class CachedType { Undefined = 0, Cached = 1, NotInCache = 2 };
    using LoadCallback = std::function<void(const BundlePtr&)>;

    Bundle();

    std::shared_ptr<engine::AssetBundle> bundle;
    std::string url;
    std::string sname;
    std::optional<std::string> bundleUrlName;
    std::string bundleName;
    std::uint32_t crcValue = 0;
    float assetBundleProgress = 0.0f;
    float assetBundleSize = 1.0f;
    std::uint32_t version = 1;
    engine::Hash128 versionHash;
    std::optional<std::string> bundleTag;
    std::optional<std::vector<std::string>> bundleTagList;
    int requireLevel = 100;
    bool needLoad = true;
    bool inLoadOnStart = false;
    bool inLoadProgress = false;
    bool isSpritesFromAtlasesInited = false;
    std::optional<std::vector<std::string>> m_AssetNameList;
    // folder path -> sprite name -> indexed sprite
    std::optional<std::map<std::string, std::map<std::string, std::shared_ptr<AtlasSpriteData>>>>
        m_SpritesFromAtlasByPath;
    bool isPartition = false;
    CachedType m_CachedType = CachedType::Undefined;
    // Every caller of a load still waiting for it: a second load of a record
    // whose download runs joins that download instead of replacing the first
    // caller's callback.
    std::vector<LoadCallback> m_OnLoadBundleCallbacks;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, BundlePtr> dictionaryBundles;
        std::string assetPathPrefix = std::string(kDefaultAssetPathPrefix);
        std::string bundlePackUrl;
        std::string bundlePackVersion;
        int validateTryCount = 5;
        double validateRetryDelaySeconds = 1.0;
    };
    static State state;

public:
    // --- class-level ---------------------------------------------------------
    static inline std::map<std::string, BundlePtr>& dictionaryBundles = state.dictionaryBundles;
    static constexpr std::string_view kDefaultAssetPathPrefix = "assets/assetsbundleparts/";
    // Where the adventure mode's bundles keep their assets.
    static constexpr std::string_view kAdventureAssetPathPrefix = "assets/assetsbundleadventures/";
    static inline std::string& assetPathPrefix = state.assetPathPrefix;
    // The game settings' "bundles" values: the asset base address and the
    // asset pack version; empty until the settings give them.
    static inline std::string& bundlePackUrl = state.bundlePackUrl;
    static inline std::string& bundlePackVersion = state.bundlePackVersion;
    // Tries of one load whose bundle fails its check text before the load is
    // reported as failed (the checksum's tries are counted by the transport).
    static inline int& validateTryCount = state.validateTryCount;
    static inline double& validateRetryDelaySeconds = state.validateRetryDelaySeconds;

    // The record of an entry of the bundle list, or null for an entry whose
    // names could not be a cache or file name.
    static BundlePtr GetBundleFromJSON(const engine::JSONNode& entry);
    static void ResetStaticParams();

    void InitParams();
    bool IsContainTag(std::string_view tag) const;
    void UnloadBundle(bool unloadAllLoadedObjects);
    bool IsLoaded() const { return bundle != nullptr && !bundle->IsUnloaded(); }
    // A load is in flight (the record's download or its retry pause).
    bool IsDownloading() const { return downloading_; }
    std::string ToString() const;

    // --- loading ---------------------------------------------------------------
    // Loads the record; the callback gets it when the load ended, with
    // `bundle` set on success and null on failure. Nothing happens (and the
    // callback is never called) while needLoad is false.
    void StartLoadAssetBundle(LoadCallback callback);
    void OnLoadAssetBundle(std::shared_ptr<engine::AssetBundle> loaded);
    void OnLoadAssetBundleProgress(float progress) { assetBundleProgress = progress; }
    bool ValidateBundle(const std::shared_ptr<engine::AssetBundle>& loaded) const;
    CachedType cachedType();
    CachedType cachedTypeOnStart();
    float assetBundleLoadedSize() const { return assetBundleSize * assetBundleProgress; }
    void RemoveAllCachedVersions();

    // --- asset lookup in this record -----------------------------------------
    // Path of an inner path in this record: prefix + ["partition/"] + sname + "/" + lower(inner).
    std::string RecordPath(std::string_view innerPath) const;
    template <typename T>
    std::shared_ptr<const T> LoadAsset(std::string_view path, std::string_view extension) const {
        if (!IsLoaded() || bundle->isStreamedSceneAssetBundle()) {
            return nullptr;
        }
        // Inner paths come lowered already (RecordPath): no second copy for them.
        std::string full = engine::AssetPath::IsLower(path) ? std::string(path) : Lower(path);
        full += extension;
        auto asset = bundle->LoadAsset<T>(full);
        return engine::Asset::Alive(asset) ? asset : nullptr;
    }
    template <typename T>
    std::shared_ptr<const T> LoadAssetInner(std::string_view innerPath, std::string_view extension) const {
        return LoadAsset<T>(RecordPath(innerPath), extension);
    }
    template <typename T>
    std::vector<std::shared_ptr<const T>> LoadAllAssets() const {
        if (!IsLoaded() || bundle->isStreamedSceneAssetBundle()) {
            return {};
        }
        return bundle->LoadAllAssets<T>();
    }
    // Every sprite cut from the picture at the full path (extension included).
    std::vector<std::shared_ptr<const engine::Sprite>> LoadSubSprites(std::string_view fullPath) const;

    std::shared_ptr<const engine::Sprite> GetSprite(std::string_view innerPath, std::string_view extension) const;
    std::shared_ptr<const engine::AnimationClip> GetAnimationClip(std::string_view innerPath,
                                                                  std::string_view extension) const;
    std::shared_ptr<const engine::SkeletonData> GetSkeletonDataAsset(std::string_view innerPath,
                                                                     std::string_view extension) const;
    std::shared_ptr<const engine::ObjectTemplate> GetBakedSpineAnimationPrefab(std::string_view innerPath,
                                                                               std::string_view extension) const;
    std::shared_ptr<const engine::ObjectTemplate> GetPrefab(std::string_view innerPath,
                                                            std::string_view extension) const;
    std::shared_ptr<const engine::TextAsset> GetTextAsset(std::string_view innerPath,
                                                          std::string_view extension) const;
    // The single picture at the inner path, else the sprite of that name in
    // the atlas picture at the atlas path.
    std::shared_ptr<const engine::Sprite> GetSpriteFromAtlas(std::string_view atlasPath, std::string_view innerPath,
                                                             std::string_view spriteName,
                                                             std::string_view extension) const;
    // The sprite of that name in the atlas index under the folder path.
    std::shared_ptr<const engine::Sprite> GetSpriteFromAtlas(std::string_view folderPath, std::string_view spriteName);
    void InitSpritesFromAtlases();
    void InitNameList();
    std::optional<std::string> GetSceneName() const;

    static std::string Lower(std::string_view text);

private:
    void RequestDownload();
    void FinishLoad();
    static engine::Routine RetryAfterPause(std::weak_ptr<Bundle> weak, double seconds);

    bool downloading_ = false;
    int invalidTries_ = 0;
};
