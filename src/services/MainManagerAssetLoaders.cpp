/*
 * Turns a name id and type into a resource path and finds the asset under it, in the built-in
 * resources or in an asset bundle. The typed loaders differ mainly in their path and in the getter
 * that asks one bundle. Most fetch the built-in copy first and hand it, with the getter, to
 * SyncLookup for an immediate answer or to PartitionLookupAsync, which is awaited. The start, main
 * and partition bundle lists are shared class-level state, so a result depends on what they hold
 * at that moment. A bundle's inLoadProgress flag keeps overlapping preloads down to one load.
 */
#include "src/services/MainManagerAssetLoaders.h"

#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/core/MainManager.h"
#include "src/services/MissingContent.h"

MainManagerAssetLoaders::State MainManagerAssetLoaders::state;

namespace {

template <typename T>
using Ptr = std::shared_ptr<const T>;

// Copies the pattern once, putting a for {0} and b for {1}, each as often as it occurs. Inserted
// text is not scanned again, so braces inside a or b stay as they are.
std::string Format2(const char* pattern, const std::string& a, const std::string& b) {
    std::string out;
    for (const char* p = pattern; *p != '\0'; ++p) {
        // The order of the tests matters at the end of the pattern: a last "{" sees the terminator
        // in p[1], and p[2] is not read.
        if (p[0] == '{' && (p[1] == '0' || p[1] == '1') && p[2] == '}') {
            out += p[1] == '0' ? a : b;
            // Two steps here and the loop's own one pass the three characters of the placeholder.
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

// The part before the first underscore: "animal_cow_2" gives "animal". A name without an
// underscore is returned whole, and one that starts with an underscore gives an empty type.
std::string NameType(std::string_view name_id) {
    const std::size_t underscore = name_id.find('_');
    return std::string(underscore == std::string_view::npos ? name_id : name_id.substr(0, underscore));
}

}  // namespace

// An entry in the dictionary wins over a match by bundle name. With no partition bundles at all
// the answer is null before the dictionary is even looked at.
MainManagerAssets::BundlePtr MainManagerAssetLoaders::ChoosePartitionBundle(const std::string& dictionaryKey,
                                                                           const std::string& bundleName) {
    if (m_StaticAssetBundlePartitionList.empty()) {
        return nullptr;
    }
    if (auto found = m_StaticAssetBundlePartitionDictionary.find(dictionaryKey);
        found != m_StaticAssetBundlePartitionDictionary.end()) {
        return found->second;
    }
    BundlePtr chosen;
    // There is no break, so among records with the same sname the last one is chosen. No match
    // leaves the pointer null.
    for (const auto& record : m_StaticAssetBundlePartitionList) {
        if (record->sname == bundleName) {
            chosen = record;
        }
    }
    return chosen;
}

engine::Task<bool> MainManagerAssetLoaders::PreloadPartitionBundleAsync(std::string bundleName,
                                                                       std::function<void(bool)> callback) {
    // Written only by the load handler below. An unknown name, a bundle that is already loaded or
    // one with needLoad off therefore leaves it false.
    auto result = std::make_shared<bool>(false);
    BundlePtr record;
    for (const auto& candidate : m_StaticAssetBundlePartitionList) {
        if (candidate->sname == bundleName) {
            record = candidate;
        }
    }
    if (record && !record->IsLoaded() && record->needLoad) {
        if (!record->inLoadProgress) {
            // Raised before the load starts, because the handler lowers it. If the handler ran
            // within the starting call, raising it afterwards would leave it up for good.
            record->inLoadProgress = true;
            // The handler holds its own share of the result, so it can still write there if this
            // coroutine ends before the load does.
            record->StartLoadAssetBundle([result](const BundlePtr& loaded) {
                loaded->inLoadProgress = false;
                *result = loaded->IsLoaded();
            });
        }
        // A caller that found the flag already raised starts nothing and only waits here. The
        // state is looked at once a frame, and switching needLoad off also ends the wait.
        while (record->inLoadProgress && !record->IsLoaded() && record->needLoad) {
            co_await engine::EndOfFrame();
        }
    }
    // Runs before the awaiting caller gets its value, and also when no load was needed.
    if (callback) {
        callback(*result);
    }
    co_return *result;
}

void MainManagerAssetLoaders::ReportMissingPicture(const std::string& path) {
    // A path without a name after its folder asked for nothing.
    if (path.empty() || path.back() == '/') {
        return;
    }
    // A name already reported is only counted: a miss drawn every frame
    // costs hash lookups, not a pass over the bundles.
    constexpr float kStartDone = 0.999999f;
    // A first report waits until the settings exist and the bundles are in, since before that the
    // picture may still arrive with a bundle. The limit lies just under 1, so a progress of
    // 0.9999995 counts as done.
    if (MissingContent::WasReported(MissingContent::Kind::Picture, path) ||
        (MainManager::settings && GetAssetsBundlesLoadingProgress(false) > kStartDone)) {
        MissingContent::ReportPicture(path);
    }
}

std::optional<std::string> MainManagerAssetLoaders::GetSceneNameFromBundles() {
    // Start bundles are asked before main ones, and the first record with a scene name ends the
    // search. Partition bundles are not asked.
    for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList}) {
        for (const auto& record : *list) {
            if (auto name = record->GetSceneName()) {
                return name;
            }
        }
    }
    return std::nullopt;
}

// Tells LoadSpineAnimationsAsync whether to try the built-in resources. Types other than "animal"
// and "production" give true; for these two only the ids in the exclusion list do.
bool MainManagerAssetLoaders::IsAssetBundleExclusionSpine(std::string_view name_id,
                                                         std::optional<std::string> name_type) {
    // A given type wins over the one derived from the id, even when it is an empty string.
    const std::string type = name_type ? *name_type : NameType(name_id);
    if (type != "animal" && type != "production") {
        return true;
    }
    return std::find(ASSET_BUNDLE_SPINE_EXCLUSIONS.begin(), ASSET_BUNDLE_SPINE_EXCLUSIONS.end(), name_id) !=
           ASSET_BUNDLE_SPINE_EXCLUSIONS.end();
}

// --- skeletons, clips, sounds -------------------------------------------------------------------------

std::string MainManagerAssetLoaders::SkeletonDataPath(const std::string& name_id, const std::string& name_type,
                                                      bool ui) {
    // The type gets a plural "s" and the id appears twice: type "animal", id "cow" and ui set give
    // "SpineImages/animals/cow/cow_ui_SkeletonData".
    return "SpineImages/" + name_type + "s/" + name_id + "/" + name_id + (ui ? "_ui" : "") + "_SkeletonData";
}

MainManagerAssetLoaders::AssetPtr<engine::SkeletonData> MainManagerAssetLoaders::LoadSkeletonDataAsset(
    const std::string& name_id, const std::string& name_type, bool ui) {
    const std::string path = SkeletonDataPath(name_id, name_type, ui);
    // The built-in load is an argument, so it runs before SyncLookup is entered, whatever the
    // bundles hold.
    return SyncLookup<engine::SkeletonData>(engine::Resources::Load<engine::SkeletonData>(path),
                                            [&](Bundle& record) { return record.GetSkeletonDataAsset(path, ".asset"); });
}

engine::Task<MainManagerAssetLoaders::AssetPtr<engine::SkeletonData>>
MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(std::string name_id, std::string name_type,
                                                    std::function<void(AssetPtr<engine::SkeletonData>)> callback,
                                                    std::string bundle_name, bool ui) {
    const std::string path = SkeletonDataPath(name_id, name_type, ui);
    // Arguments are made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    AssetPtr<engine::SkeletonData> builtIn = engine::Resources::Load<engine::SkeletonData>(path);
    // Without a bundle name the id itself serves as one, which suits partition bundles named after
    // the thing they carry.
    std::string bundleName = bundle_name.empty() ? name_id : bundle_name;
    // Keeps its own copy of the path, unlike the getter of the synchronous form, because the
    // lookup may go on over several frames.
    Getter<engine::SkeletonData> getter = [path](Bundle& record) { return record.GetSkeletonDataAsset(path, ".asset"); };
    auto lookup = PartitionLookupAsync<engine::SkeletonData>(builtIn, path, bundleName, getter, callback,
                                                     CallBack::Always);
    co_return co_await lookup;
}

engine::Task<MainManagerAssetLoaders::AssetPtr<engine::Sprite>> MainManagerAssetLoaders::LoadSkeletonMaskImageAsync(
    std::string name_id, std::string name_type, std::function<void(AssetPtr<engine::Sprite>)> callback,
    std::string bundle_name) {
    // Here the type stands without the plural "s" of the spine paths:
    // "MapObjectMaskImages/animal/cow".
    const std::string path = "MapObjectMaskImages/" + name_type + "/" + name_id;
    // Arguments are made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    AssetPtr<engine::Sprite> builtIn = engine::Resources::Load<engine::Sprite>(path);
    std::string bundleName = bundle_name.empty() ? name_id : bundle_name;
    Getter<engine::Sprite> getter = [path](Bundle& record) { return record.GetSprite(path, ".png"); };
    auto lookup = PartitionLookupAsync<engine::Sprite>(builtIn, path, bundleName, getter, callback,
                                                     CallBack::Always);
    co_return co_await lookup;
}

void MainManagerAssetLoaders::LoadSkeletonMaskImageAsync(const std::string& name_id, const std::string& name_type,
                                                         engine::Ref<engine::SpriteRenderer> target) {
    // The fourth argument selects the coroutine form above. Its task is not kept, so the callback
    // is the only way the sprite gets to the renderer.
    LoadSkeletonMaskImageAsync(
        name_id, name_type,
        [target](AssetPtr<engine::Sprite> sprite) {
            // The renderer is looked up when the sprite arrives, not when it is asked for, as it
            // may be gone by then. A null sprite is passed on to a living renderer.
            if (auto* renderer = target.Get()) {
                renderer->SetSprite(std::move(sprite));
            }
        },
        std::string());
}

engine::Task<MainManagerAssetLoaders::AssetPtr<engine::AnimationClip>> MainManagerAssetLoaders::LoadAnimationAsync(
    std::string name_id, std::string name, std::function<void(AssetPtr<engine::AnimationClip>)> callback,
    std::string bundle_name) {
    const std::string path = "Animations/" + name_id + "/" + name;
    // Arguments are made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    AssetPtr<engine::AnimationClip> builtIn = engine::Resources::Load<engine::AnimationClip>(path);
    std::string bundleName = bundle_name.empty() ? name_id : bundle_name;
    Getter<engine::AnimationClip> getter = [path](Bundle& record) { return record.GetAnimationClip(path, ".anim"); };
    // Leaves the callback mode at its default, as the prefab loaders do; skeletons, masks and text
    // assets pass CallBack::Always.
    auto lookup = PartitionLookupAsync<engine::AnimationClip>(builtIn, path, bundleName, getter, callback);
    co_return co_await lookup;
}

engine::Task<bool> MainManagerAssetLoaders::LoadAnimationsAsync(std::string name_id, std::vector<std::string> names,
                                                               std::shared_ptr<AnimationOverrides> controller) {
    for (const std::string& name : names) {
        // Clips are stored under the requested name, not the clip's own. A missing clip leaves an
        // existing entry as it was.
        std::function<void(AssetPtr<engine::AnimationClip>)> put = [controller, name](AssetPtr<engine::AnimationClip> clip) {
            if (clip && controller) {
                (*controller)[name] = std::move(clip);
            }
        };
        auto load = LoadAnimationAsync(name_id, name, put, std::string());
        // Each clip is awaited before the next is requested, so the loads run one after another in
        // the order of names. The final true says only that the list was worked through.
        co_await load;
    }
    co_return true;
}

engine::Task<bool> MainManagerAssetLoaders::LoadSpineAnimationsAsync(std::string name_type, std::string name_id,
                                                                    std::vector<std::string> names,
                                                                    std::shared_ptr<AnimationOverrides> controller) {
    // Nothing is awaited in this loop: it searches what is available now and does not wait for a
    // bundle.
    for (const std::string& name : names) {
        const std::string path = "SpineImages/" + name_type + "s/" + name_id + "/" + name;
        AssetPtr<engine::AnimationClip> clip;
        // For animals and productions outside the exclusion list the built-in resources are
        // skipped, and only bundles can supply the clip.
        if (IsAssetBundleExclusionSpine(name_id, name_type)) {
            clip = engine::Resources::Load<engine::AnimationClip>(path);
        }
        for (const auto* list :
             {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList, &m_StaticAssetBundlePartitionList}) {
            for (const auto& record : *list) {
                // This break leaves only the current list. The next list is still entered but
                // stops at its first record, so the first clip found is kept.
                if (clip) {
                    break;
                }
                clip = record->GetAnimationClip(path, ".anim");
            }
        }
        // The key is the clip's own name, while LoadAnimationsAsync uses the requested one.
        if (clip && controller) {
            (*controller)[clip->name] = clip;
        }
    }
    co_return true;
}

MainManagerAssetLoaders::AssetPtr<engine::AudioClip> MainManagerAssetLoaders::LoadAudioClip(const std::string& name) {
    if (!MainManager::IsOnMainScene()) {
        // Off the farm the sounds are the adventure mode's own.
        return Adventures::AdventureBundleManager::GetAudioClip(name);
    }
    // A built-in sound wins over the bundle's and needs no bundle. Until the audio bundle is
    // loaded, other names give null.
    if (auto builtIn = engine::Resources::Load<engine::AudioClip>("Audio/" + name)) {
        return builtIn;
    }
    if (m_StaticBundleAudio && m_StaticBundleAudio->IsLoaded()) {
        return m_StaticBundleAudio->LoadAsset<engine::AudioClip>("assets/assetsbundleaudio/" + name, ".mp3");
    }
    return nullptr;
}

// False anywhere but on the main scene, although LoadAudioClip can still return adventure sounds
// there. On the main scene it speaks only of the audio bundle, so built-in sounds may play
// earlier.
bool MainManagerAssetLoaders::AudioClipsReady() {
    return MainManager::IsOnMainScene() && m_StaticBundleAudio && m_StaticBundleAudio->IsLoaded();
}

// --- templates and text assets -------------------------------------------------------------------------

MainManagerAssetLoaders::AssetPtr<engine::ObjectTemplate> MainManagerAssetLoaders::LoadPrefab(
    const std::string& name_type) {
    const std::string path = "Prefabs/" + name_type;
    return SyncLookup<engine::ObjectTemplate>(engine::Resources::Load<engine::ObjectTemplate>(path),
                                              [&](Bundle& record) { return record.GetPrefab(path, ".prefab"); });
}

engine::Task<MainManagerAssetLoaders::AssetPtr<engine::ObjectTemplate>> MainManagerAssetLoaders::LoadPrefabAsync(
    std::string name_type, std::function<void(AssetPtr<engine::ObjectTemplate>)> callback, std::string bundle_name) {
    const std::string path = "Prefabs/" + name_type;
    // Arguments are made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    AssetPtr<engine::ObjectTemplate> builtIn = engine::Resources::Load<engine::ObjectTemplate>(path);
    // A prefab is known by its type alone, so the type takes the place the id has in the other
    // loaders.
    std::string bundleName = bundle_name.empty() ? name_type : bundle_name;
    Getter<engine::ObjectTemplate> getter = [path](Bundle& record) { return record.GetPrefab(path, ".prefab"); };
    auto lookup = PartitionLookupAsync<engine::ObjectTemplate>(builtIn, path, bundleName, getter, callback);
    co_return co_await lookup;
}

MainManagerAssetLoaders::AssetPtr<engine::ObjectTemplate> MainManagerAssetLoaders::LoadBakedSpineAnimationPrefab(
    const std::string& name_id, const std::string& name_type, const std::string& bundle_name) {
    const std::string bundleName = bundle_name.empty() ? name_id : bundle_name;
    // The id fills both {1} places: "animal" and "cow" give "SpineImages/animals/cow/Baked/cow".
    const std::string path = Format2("SpineImages/{0}s/{1}/Baked/{1}", name_type, name_id);
    if (auto found = SyncLookup<engine::ObjectTemplate>(
            engine::Resources::Load<engine::ObjectTemplate>(path),
            [&](Bundle& record) { return record.GetBakedSpineAnimationPrefab(path, ".prefab"); })) {
        return found;
    }
    // Partition bundles are walked directly, without the dictionary that ChoosePartitionBundle
    // uses. A record of the right name that lacks the prefab does not end the search, so a later
    // one with the same name can supply it.
    for (const auto& record : m_StaticAssetBundlePartitionList) {
        if (record->sname == bundleName) {
            if (auto found = record->GetBakedSpineAnimationPrefab(path, ".prefab")) {
                return found;
            }
        }
    }
    return nullptr;
}

engine::Task<MainManagerAssetLoaders::AssetPtr<engine::ObjectTemplate>>
MainManagerAssetLoaders::LoadBakedSpineAnimationPrefabAsync(std::string name_id, std::string name_type,
                                                            std::function<void(AssetPtr<engine::ObjectTemplate>)> callback,
                                                            std::string bundle_name) {
    const std::string path = Format2("SpineImages/{0}s/{1}/Baked/{1}", name_type, name_id);
    // Arguments are made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    AssetPtr<engine::ObjectTemplate> builtIn = engine::Resources::Load<engine::ObjectTemplate>(path);
    std::string bundleName = bundle_name.empty() ? name_id : bundle_name;
    Getter<engine::ObjectTemplate> getter = [path](Bundle& record) { return record.GetBakedSpineAnimationPrefab(path, ".prefab"); };
    auto lookup = PartitionLookupAsync<engine::ObjectTemplate>(builtIn, path, bundleName, getter, callback);
    co_return co_await lookup;
}

MainManagerAssetLoaders::AssetPtr<engine::TextAsset> MainManagerAssetLoaders::LoadTextAsset(
    const std::string& inner_path, const std::string& fileFormat) {
    // The extension matters only to the bundle getter; the built-in resources are asked by the
    // bare path.
    return SyncLookup<engine::TextAsset>(engine::Resources::Load<engine::TextAsset>(inner_path),
                                         [&](Bundle& record) { return record.GetTextAsset(inner_path, fileFormat); });
}

MainManagerAssetLoaders::AssetPtr<engine::TextAsset> MainManagerAssetLoaders::LoadAdventureFirstText(
    std::string_view innerPath, std::string_view extension) {
    // The same path is tried under the adventure prefix first and then under the default one, so
    // an adventure text hides a general text of the same name. Null means that neither has it.
    if (auto text = LoadAsset<engine::TextAsset>(innerPath, extension, Bundle::kAdventureAssetPathPrefix)) {
        return text;
    }
    return LoadAsset<engine::TextAsset>(innerPath, extension);
}

engine::Task<MainManagerAssetLoaders::AssetPtr<engine::TextAsset>> MainManagerAssetLoaders::LoadTextAssetAsync(
    std::string inner_path, std::string fileFormat, std::string assetPathPrefix,
    std::function<void(AssetPtr<engine::TextAsset>)> callback, std::string bundle_name) {
    // The full path contains the name of the bundle being asked, so it has to be built anew for
    // each record and cannot be prepared once outside the getter.
    Getter<engine::TextAsset> getter = [inner_path, fileFormat, assetPathPrefix](Bundle& record) {
        if (assetPathPrefix.empty()) {
            return record.LoadAsset<engine::TextAsset>(inner_path, fileFormat);
        }
        // Prefix "p/", a partition bundle "b1" and "data/quests" give
        // "p/partition/b1/data/quests"; other bundles lack the "partition/" step. Only the inner
        // path goes through Bundle::Lower, so the prefix must already have the right case.
        const std::string path = assetPathPrefix + (record.isPartition ? "partition/" : "") + record.sname + "/" +
                                 Bundle::Lower(inner_path);
        return record.LoadAsset<engine::TextAsset>(path, fileFormat);
    };
    // Arguments are made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    AssetPtr<engine::TextAsset> builtIn = engine::Resources::Load<engine::TextAsset>(inner_path);
    // The whole inner path is the fallback bundle name, so a text in a bundle named otherwise
    // needs bundle_name to be given.
    std::string bundleName = bundle_name.empty() ? inner_path : bundle_name;
    auto lookup = PartitionLookupAsync<engine::TextAsset>(builtIn, inner_path, bundleName, getter, callback,
                                                     CallBack::Always);
    co_return co_await lookup;
}
