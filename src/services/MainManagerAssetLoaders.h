#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/services/Bundle.h"
#include "src/services/MainManagerAssets.h"

// Finding assets across the built-in resources and the bundles: the shared
// lookup order (built-in resources, start bundles, main bundles; the
// asynchronous loaders also the partition bundles, one of which they load on
// demand), and the loaders of skeletons, clips, object templates and text
// assets built on it. Everything runs on the main thread; the asynchronous
// loaders wait frame by frame and never block.
//
// Nothing in a bundle is ever run: templates, clips and texts are data that
// callers read.
class MainManagerAssetLoaders : public MainManagerAssets {
public:
    // Clip name -> clip: what an animator's override controller holds.
    using AnimationOverrides = std::map<std::string, std::shared_ptr<const engine::AnimationClip>>;
    template <typename T>
    using AssetPtr = std::shared_ptr<const T>;
    template <typename T>
    using Getter = std::function<AssetPtr<T>(Bundle&)>;

protected:
    // The class-level state, as a fresh process has it; the farm root's
    // ResetAssetStaticParams replaces it whole.
    struct State {
        std::vector<std::string> ASSET_BUNDLE_SPINE_EXCLUSIONS;
    };
    static State state;

public:
    // Name ids whose skeletal animation clips are built in although their kind
    // normally comes in bundles.
    static inline std::vector<std::string>& ASSET_BUNDLE_SPINE_EXCLUSIONS =
        state.ASSET_BUNDLE_SPINE_EXCLUSIONS;

    // --- shared lookup ---------------------------------------------------------
    template <typename T>
    static AssetPtr<T> LoadAsset(std::string_view innerPath, std::string_view extension,
                                 std::string_view pathPrefix = Bundle::kDefaultAssetPathPrefix);
    template <typename T>
    static engine::Task<AssetPtr<T>> LoadAssetAsync(std::string innerPath, std::string extension,
                                                    std::function<void(AssetPtr<T>)> callback,
                                                    std::string bundleName);
    static engine::Task<bool> PreloadPartitionBundleAsync(std::string bundleName, std::function<void(bool)> callback);
    static std::optional<std::string> GetSceneNameFromBundles();
    // A picture the client asked for and will not draw, for the report of
    // missing content. Before the game settings have named the bundles and
    // the start-time ones are in, a later lookup may still find it, so only a
    // miss after that is the content's own answer (a name already reported is
    // only counted).
    static void ReportMissingPicture(const std::string& path);
    static bool IsAssetBundleExclusionSpine(std::string_view name_id, std::optional<std::string> name_type);

    // The partition record the async loaders load for an inner path: the
    // dictionary's, else the last partition record of that short name.
    static BundlePtr ChoosePartitionBundle(const std::string& dictionaryKey, const std::string& bundleName);

    // The asynchronous partition lookup every async loader shares: the
    // built-in asset, else the first bundle of the start, main and partition
    // lists whose getter gives one, else the chosen partition bundle loaded
    // (one download for any number of callers) and asked again. Completes
    // with null at once when there is no bundle to load or the bundle can
    // never be loaded, and with null when its load failed. A callback, when
    // given, gets the asset only when one was found, or always (null
    // included) for the kinds whose callers wait for an answer either way.
    enum class CallBack { WhenFound, Always };
    template <typename T>
    static engine::Task<AssetPtr<T>> PartitionLookupAsync(AssetPtr<T> builtIn, std::string dictionaryKey,
                                                          std::string bundleName, Getter<T> getter,
                                                          std::function<void(AssetPtr<T>)> callback = {},
                                                          CallBack when = CallBack::WhenFound);
    template <typename T>
    static engine::Task<AssetPtr<T>> PartitionLookupCore(AssetPtr<T> builtIn, std::string dictionaryKey,
                                                         std::string bundleName, Getter<T> getter);

    // --- skeletons, clips, sounds ----------------------------------------------
    static AssetPtr<engine::SkeletonData> LoadSkeletonDataAsset(const std::string& name_id,
                                                               const std::string& name_type, bool ui);
    static engine::Task<AssetPtr<engine::SkeletonData>> LoadSkeletonDataAssetAsync(
        std::string name_id, std::string name_type, std::function<void(AssetPtr<engine::SkeletonData>)> callback,
        std::string bundle_name, bool ui);
    static engine::Task<AssetPtr<engine::Sprite>> LoadSkeletonMaskImageAsync(
        std::string name_id, std::string name_type, std::function<void(AssetPtr<engine::Sprite>)> callback,
        std::string bundle_name);
    static void LoadSkeletonMaskImageAsync(const std::string& name_id, const std::string& name_type,
                                           engine::Ref<engine::SpriteRenderer> target);
    static engine::Task<AssetPtr<engine::AnimationClip>> LoadAnimationAsync(
        std::string name_id, std::string name, std::function<void(AssetPtr<engine::AnimationClip>)> callback,
        std::string bundle_name);
    static engine::Task<bool> LoadAnimationsAsync(std::string name_id, std::vector<std::string> names,
                                                  std::shared_ptr<AnimationOverrides> controller);
    static engine::Task<bool> LoadSpineAnimationsAsync(std::string name_type, std::string name_id,
                                                       std::vector<std::string> names,
                                                       std::shared_ptr<AnimationOverrides> controller);
    static AssetPtr<engine::AudioClip> LoadAudioClip(const std::string& name);
    // Whether LoadAudioClip has every source it would ask at hand: on the farm
    // with the audio bundle loaded. Before that a miss says nothing about the
    // world's sounds; off the farm the clips are the adventure's own.
    static bool AudioClipsReady();

    // --- templates and text assets ---------------------------------------------
    static AssetPtr<engine::ObjectTemplate> LoadPrefab(const std::string& name_type);
    static engine::Task<AssetPtr<engine::ObjectTemplate>> LoadPrefabAsync(
        std::string name_type, std::function<void(AssetPtr<engine::ObjectTemplate>)> callback,
        std::string bundle_name);
    static AssetPtr<engine::ObjectTemplate> LoadBakedSpineAnimationPrefab(const std::string& name_id,
                                                                         const std::string& name_type,
                                                                         const std::string& bundle_name);
    static engine::Task<AssetPtr<engine::ObjectTemplate>> LoadBakedSpineAnimationPrefabAsync(
        std::string name_id, std::string name_type, std::function<void(AssetPtr<engine::ObjectTemplate>)> callback,
        std::string bundle_name);
    static AssetPtr<engine::TextAsset> LoadTextAsset(const std::string& inner_path, const std::string& fileFormat);
    // A text the adventure mode may ship its own copy of: the adventure
    // bundles' first, else the main ones'.
    static AssetPtr<engine::TextAsset> LoadAdventureFirstText(std::string_view innerPath,
                                                              std::string_view extension = ".txt");
    static engine::Task<AssetPtr<engine::TextAsset>> LoadTextAssetAsync(
        std::string inner_path, std::string fileFormat, std::string assetPathPrefix,
        std::function<void(AssetPtr<engine::TextAsset>)> callback, std::string bundle_name);

    // The built-in resources, then the start and then the main bundles, each
    // with the getter; nothing is downloaded.
    template <typename T>
    static AssetPtr<T> SyncLookup(AssetPtr<T> builtIn, const Getter<T>& getter);

    static std::string SkeletonDataPath(const std::string& name_id, const std::string& name_type, bool ui);
};

// --- templates ---------------------------------------------------------------------------------------------

template <typename T>
MainManagerAssetLoaders::AssetPtr<T> MainManagerAssetLoaders::SyncLookup(AssetPtr<T> builtIn,
                                                                         const Getter<T>& getter) {
    if (builtIn) {
        return builtIn;
    }
    for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList}) {
        for (const auto& record : *list) {
            if (auto asset = getter(*record)) {
                return asset;
            }
        }
    }
    return nullptr;
}

template <typename T>
MainManagerAssetLoaders::AssetPtr<T> MainManagerAssetLoaders::LoadAsset(std::string_view innerPath,
                                                                        std::string_view extension,
                                                                        std::string_view pathPrefix) {
    const std::string prefix(pathPrefix);
    const std::string inner(innerPath);
    const std::string ext(extension);
    AssetPtr<T> found = SyncLookup<T>(engine::Resources::Load<T>(innerPath), [&](Bundle& record) {
        return record.LoadAsset<T>(prefix + record.sname + "/" + Bundle::Lower(inner), ext);
    });
    // Every picture asked for here is one the caller draws (a window's
    // background, a button, a character): a miss is shown to the player.
    if constexpr (std::is_same_v<T, engine::Sprite> || std::is_same_v<T, engine::SpriteAtlas>) {
        if (!found) {
            ReportMissingPicture(inner);
        }
    }
    return found;
}

template <typename T>
engine::Task<MainManagerAssetLoaders::AssetPtr<T>> MainManagerAssetLoaders::PartitionLookupAsync(
    AssetPtr<T> builtIn, std::string dictionaryKey, std::string bundleName, Getter<T> getter,
    std::function<void(AssetPtr<T>)> callback, CallBack when) {
    auto lookup = PartitionLookupCore<T>(std::move(builtIn), std::move(dictionaryKey), std::move(bundleName),
                                         std::move(getter));
    AssetPtr<T> result = co_await lookup;
    if (callback && (result || when == CallBack::Always)) {
        callback(result);
    }
    co_return result;
}

template <typename T>
engine::Task<MainManagerAssetLoaders::AssetPtr<T>> MainManagerAssetLoaders::PartitionLookupCore(
    AssetPtr<T> builtIn, std::string dictionaryKey, std::string bundleName, Getter<T> getter) {
    AssetPtr<T> result = builtIn;
    if (!result) {
        for (const auto* list :
             {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList, &m_StaticAssetBundlePartitionList}) {
            for (const auto& record : *list) {
                if ((result = getter(*record))) {
                    co_return result;
                }
            }
        }
    } else {
        co_return result;
    }
    BundlePtr record = ChoosePartitionBundle(dictionaryKey, bundleName);
    // A record unloaded by its tag is never loaded again: waiting for it
    // would never end.
    if (!record || !record->needLoad) {
        co_return nullptr;
    }
    if (!record->inLoadProgress) {
        record->inLoadProgress = true;
        auto taken = std::make_shared<AssetPtr<T>>();
        record->StartLoadAssetBundle([taken, getter](const BundlePtr& loaded) {
            loaded->inLoadProgress = false;
            *taken = getter(*loaded);
        });
        while (record->inLoadProgress && !record->IsLoaded() && record->needLoad) {
            co_await engine::EndOfFrame();
        }
        result = *taken ? *taken : getter(*record);
    } else {
        while (record->inLoadProgress && !record->IsLoaded() && record->needLoad) {
            co_await engine::EndOfFrame();
        }
        result = getter(*record);
    }
    co_return result;
}

template <typename T>
engine::Task<MainManagerAssetLoaders::AssetPtr<T>> MainManagerAssetLoaders::LoadAssetAsync(
    std::string innerPath, std::string extension, std::function<void(AssetPtr<T>)> callback, std::string bundleName) {
    // Arguments are made before the await: temporaries inside a co_await
    // expression are not safe with every compiler.
    AssetPtr<T> builtIn = engine::Resources::Load<T>(innerPath);
    Getter<T> getter = [innerPath, extension](Bundle& record) { return record.LoadAssetInner<T>(innerPath, extension); };
    auto lookup = PartitionLookupAsync<T>(builtIn, innerPath, bundleName, getter, callback);
    co_return co_await lookup;
}
