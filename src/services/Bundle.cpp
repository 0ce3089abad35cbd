/*
 * Keeps one record per catalogue bundle and takes it through download, check and asset lookup.
 * GetBundleFromJSON fills a record, and InitParams derives from it the URL, cache name and version
 * hash that later requests use. StartLoadAssetBundle joins a running download, reuses a loaded
 * bundle or requests one; results go through OnLoadAssetBundle, which accepts the bundle,
 * schedules another try or gives up, and FinishLoad then calls the waiting callbacks. The lookups
 * read the loaded bundle, and the name list and atlas index they build last until UnloadBundle.
 * The needLoad flag decides whether a late result is kept.
 */
#include "src/services/Bundle.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/AssetPath.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/net/Crypto.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/AtlasSpriteData.h"
#include "src/services/JSONUtilities.h"
#include "src/services/PlatformUtilities.h"

// One state shared by the whole class rather than by a single record; ResetStaticParams swaps in a
// fresh one.
MainManagerAssets::Bundle::State MainManagerAssets::Bundle::state;

namespace {

// Starts with a slash because ValidateBundle appends it straight to a folder name that does not
// end in one.
constexpr std::string_view kCheckText = "/textassets/check_bundle.txt";

}  // namespace

MainManagerAssets::Bundle::Bundle() = default;

std::string MainManagerAssets::Bundle::Lower(std::string_view text) { return engine::AssetPath::ToLower(text); }

// Returns the existing record when the sname is already known and refreshes it in place, so
// pointers handed out earlier see the new values. A refused entry gives null and leaves any
// existing record as it was, since nothing is written before the name check.
MainManagerAssets::BundlePtr MainManagerAssets::Bundle::GetBundleFromJSON(const engine::JSONNode& entry) {
    const std::string sname = JSONUtilities::GetStringFromJson(entry, "sname", "");
    std::optional<std::string> urlName;
    if (entry.HasKey("url_name")) {
        urlName = entry["url_name"].Value();
    }
    // The names become a cache folder name and a URL segment: anything but a
    // plain file name is refused rather than pasted in.
    if (sname.empty() || !engine::BundleCache::IsValidName("assetsbundle" + sname) ||
        (urlName && !urlName->empty() && !engine::BundleCache::IsValidName(*urlName))) {
        engine::Log::Error("Bundle entry refused, bad name: ", sname, urlName ? " / " + *urlName : std::string());
        return nullptr;
    }

    BundlePtr record;
    if (auto found = dictionaryBundles.find(sname); found != dictionaryBundles.end()) {
        record = found->second;
    } else {
        record = std::make_shared<Bundle>();
        record->sname = sname;
        dictionaryBundles[sname] = record;
    }

    // Absent or unusable numbers get working defaults: a size of 0 or less becomes 1, version 0
    // becomes 1, and a level below 1 becomes 100. An entry with only a sname therefore ends with
    // size 1, version 1 and required level 100.
    const float size = JSONUtilities::GetFloatFromJson(entry, "size", 0.0f);
    record->assetBundleSize = size > 0.0f ? size : 1.0f;
    const unsigned int version = JSONUtilities::GetUIntFromJson(entry, "version", 0);
    record->version = version != 0 ? version : 1;
    record->crcValue = JSONUtilities::GetUIntFromJson(entry, "crc", 0);
    const int level = JSONUtilities::GetIntFromJson(entry, "level", 0);
    record->requireLevel = level >= 1 ? level : 100;

    if (entry.HasKey("tag")) {
        const engine::JSONNode tag = entry["tag"];
        if (tag.IsArray()) {
            std::vector<std::string> tags;
            for (const auto& [unused, element] : tag.Children()) {
                tags.push_back(element.Value());
            }
            record->bundleTagList = std::move(tags);
            // Present but empty, unlike the reset below for an entry without "tag"; IsContainTag
            // consults it only when the list has no elements.
            record->bundleTag = std::string();
        } else {
            record->bundleTag = tag.Value();
        }
    } else {
        record->bundleTag.reset();
    }
    record->bundleUrlName = urlName;
    // Has to follow the assignments above, because the URL and the hash are built from sname,
    // bundleUrlName and version.
    record->InitParams();
    return record;
}

// Callbacks still waiting are dropped without being called. Objects already loaded from the
// bundles are left alone, as the unload is asked for with false.
void MainManagerAssets::Bundle::ResetStaticParams() {
    for (auto& [unused, record] : dictionaryBundles) {
        record->UnloadBundle(false);
        // A download still in flight finds its record forgotten.
        record->needLoad = false;
        record->m_OnLoadBundleCallbacks.clear();
    }
    state = State{};
}

void MainManagerAssets::Bundle::InitParams() {
    bundleName = "assetsbundle" + sname;
    // An empty "url_name" counts as none. For sname "audio" without one, the address is the server
    // path, then "/assetsbundleaudio?cache=" and the time. The time is taken here and not at the
    // request, so repeated tries send the same URL until the entry is read again.
    url = PlatformUtilities::GetServerAssetPath() +
          (bundleUrlName && !bundleUrlName->empty() ? "/" + *bundleUrlName : "/assetsbundle" + sname) +
          "?cache=" + engine::Crypto::DoubleToText(TimeManager::currentTime());
    char hex[40];
    // Gives exactly the 32 hex digits of a 128-bit hash: the version padded to 26 digits, then six
    // zeros. Version 26 is 1A in hex, so the text is 24 zeros, "1A" and "000000". The buffer of 40
    // leaves room for the terminator.
    std::snprintf(hex, sizeof hex, "%026X000000", static_cast<unsigned int>(version));
    versionHash = engine::Hash128::Parse(hex).value_or(engine::Hash128{});
}

// A list with elements wins outright, and the single tag is then not looked at. A record whose
// single tag was reset matches nothing, not even an empty tag.
bool MainManagerAssets::Bundle::IsContainTag(std::string_view tag) const {
    if (bundleTagList && !bundleTagList->empty()) {
        return std::find(bundleTagList->begin(), bundleTagList->end(), tag) != bundleTagList->end();
    }
    return bundleTag && *bundleTag == tag;
}

// Also clears everything derived from the bundle, so the next one loaded gets its own name list
// and atlas index. A download in flight, its callbacks and needLoad are left untouched.
void MainManagerAssets::Bundle::UnloadBundle(bool unloadAllLoadedObjects) {
    if (bundle) {
        bundle->Unload(unloadAllLoadedObjects);
    }
    bundle.reset();
    assetBundleProgress = 0.0f;
    m_CachedType = CachedType::Undefined;
    m_AssetNameList.reset();
    m_SpritesFromAtlasByPath.reset();
    isSpritesFromAtlasesInited = false;
}

std::string MainManagerAssets::Bundle::ToString() const {
    return sname + " (" + bundleName + " v" + std::to_string(version) + (isPartition ? ", partition" : "") + ")";
}

// --- loading -------------------------------------------------------------------------------------------

void MainManagerAssets::Bundle::StartLoadAssetBundle(LoadCallback callback) {
    // The callback is discarded here without being called, so a caller cannot count on an answer
    // while needLoad is false.
    if (!needLoad) {
        return;
    }
    if (callback) {
        m_OnLoadBundleCallbacks.push_back(std::move(callback));
    }
    if (downloading_) {
        return;  // joins the download in flight
    }
    // The bundle already held takes the same path as a fresh download: it is validated again, and
    // on success the callbacks run before this call returns.
    if (IsLoaded()) {
        OnLoadAssetBundle(bundle);
        return;
    }
    downloading_ = true;
    invalidTries_ = 0;
    RequestDownload();
}

// The handlers hold only a weak pointer, so a request does not keep a forgotten record alive. This
// requires the record to be owned by a shared pointer, as those made in GetBundleFromJSON are.
void MainManagerAssets::Bundle::RequestDownload() {
    std::weak_ptr<Bundle> weak = weak_from_this();
    WWWRequestManager::Singleton().LoadAssetBundle(
        [weak](std::shared_ptr<engine::AssetBundle> loaded) {
            if (auto self = weak.lock()) {
                self->OnLoadAssetBundle(std::move(loaded));
            }
        },
        [weak](float progress) {
            if (auto self = weak.lock()) {
                self->OnLoadAssetBundleProgress(progress);
            }
        },
        url, version, bundleName, crcValue, versionHash);
}

void MainManagerAssets::Bundle::OnLoadAssetBundle(std::shared_ptr<engine::AssetBundle> loaded) {
    if (!needLoad) {
        // Unloaded by tag or forgotten by a cold start while it downloaded.
        if (loaded && loaded != bundle) {
            // The record will not adopt this bundle, so it is unloaded together with its objects.
            // The comparison spares the bundle the record already holds.
            loaded->Unload(true);
        }
        downloading_ = false;
        m_OnLoadBundleCallbacks.clear();
        return;
    }
    if (loaded && ValidateBundle(loaded)) {
        bundle = std::move(loaded);
        assetBundleProgress = 1.0f;
        FinishLoad();
        return;
    }
    // Noted before the unloading, because a bundle passed in from StartLoadAssetBundle is the
    // record's own. In that case the field and the data derived from it must be cleared too, or
    // lookups would go on using an unloaded bundle.
    const bool wasCurrent = loaded && loaded == bundle;
    if (loaded) {
        loaded->Unload(true);
    }
    if (wasCurrent) {
        UnloadBundle(true);
    }
    // Removes the stored copy of this version, so that the next try is not answered with the same
    // rejected content.
    if (auto cache = WWWRequestManager::GetBundleCache()) {
        cache->ClearCachedVersion(bundleName, versionHash);
    }
    m_CachedType = CachedType::NotInCache;
    assetBundleProgress = 0.0f;
    // Counts rejected results since the last fresh start in StartLoadAssetBundle. With a
    // validateTryCount of 3, the first two bad check texts each schedule another fetch and the
    // third ends the load; a null result ends it at once.
    ++invalidTries_;
    // Null comes from the transport only once the checksum failed on all its
    // tries; a bad check text is fetched again until its own tries run out.
    // Either way the bundle is not used and the callers hear of the failure.
    if (!loaded || invalidTries_ >= validateTryCount) {
        engine::Log::Error("Bundle not loaded, it failed its ", loaded ? "check text" : "checksum", ": ", ToString());
        FinishLoad();
        return;
    }
    engine::Log::Warning("Bundle failed its check text, fetching it again: ", ToString());
    // Stays set through the pause, so new callers join the wait instead of starting a second
    // download. It must also be set here because a bundle that was already loaded arrives with the
    // flag off, and RetryAfterPause does nothing without it.
    downloading_ = true;
    engine::RoutineScheduler::Start(RetryAfterPause(weak_from_this(), validateRetryDelaySeconds));
}

engine::Routine MainManagerAssets::Bundle::RetryAfterPause(std::weak_ptr<Bundle> weak, double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // The record may have gone or been told not to load during the pause, so its state is read
    // again before anything is requested.
    if (auto self = weak.lock(); self && self->downloading_ && self->needLoad) {
        self->RequestDownload();
    }
}

// Runs after success and after final failure alike, and the callbacks get the same record either
// way, so the argument alone does not tell them the outcome.
void MainManagerAssets::Bundle::FinishLoad() {
    downloading_ = false;
    // The list is taken out and the flag cleared before the first call, so a callback may start
    // another load, and add to the member list, without disturbing this loop. The shared pointer
    // below keeps the record alive until the last callback returns.
    auto callbacks = std::move(m_OnLoadBundleCallbacks);
    m_OnLoadBundleCallbacks.clear();
    auto self = shared_from_this();
    for (auto& callback : callbacks) {
        if (callback) {
            callback(self);
        }
    }
}

// With check_bundle_content off, or no settings yet, any bundle passes. Otherwise it must be a
// streamed scene bundle or contain a check text that says "SUCCESS".
bool MainManagerAssets::Bundle::ValidateBundle(const std::shared_ptr<engine::AssetBundle>& loaded) const {
    if (!MainManager::settings || !MainManager::settings->check_bundle_content) {
        return true;
    }
    if (!loaded || loaded->IsUnloaded()) {
        return false;
    }
    if (loaded->isStreamedSceneAssetBundle()) {
        return true;
    }
    // The audio bundle has a fixed folder of its own:
    // "assets/assetsbundleaudio/textassets/check_bundle.txt". Others are looked for under the
    // common prefix, with "partition/" before the sname for a partition, and then under the
    // adventure prefix.
    const std::string first = sname == "audio"
                                  ? std::string("assets/assetsbundleaudio") + std::string(kCheckText)
                                  : assetPathPrefix + (isPartition ? "partition/" : "") + sname + std::string(kCheckText);
    auto text = loaded->LoadAsset<engine::TextAsset>(first);
    if (!text) {
        text = loaded->LoadAsset<engine::TextAsset>(std::string(kAdventureAssetPathPrefix) + sname + std::string(kCheckText));
    }
    if (!text) {
        return false;
    }
    const engine::JSONNode node = engine::JSONNode::Parse(text->text);
    const engine::JSONNode check = node["check"];
    // The match is exact: other text, different letter case or a value that is not a string fails
    // the bundle.
    return check.IsString() && check.Value() == "SUCCESS";
}

// Asks the cache again until the answer is Cached, so a version stored since the last call is
// noticed. Cached then sticks until an unload, a failed load or a cache that is not ready resets
// it.
MainManagerAssets::Bundle::CachedType MainManagerAssets::Bundle::cachedType() {
    auto cache = WWWRequestManager::GetBundleCache();
    if (!cache || !cache->IsReady()) {
        m_CachedType = CachedType::Undefined;
        return m_CachedType;
    }
    if (m_CachedType != CachedType::Cached) {
        // By the cache name the download stores it under: the URL's last
        // segment differs from it when the entry has a "url_name".
        m_CachedType = cache->IsVersionCached(bundleName, versionHash) ? CachedType::Cached : CachedType::NotInCache;
    }
    return m_CachedType;
}

// Asks only while the answer is Undefined, so NotInCache sticks here as well, unlike in
// cachedType. Both share m_CachedType, so a Cached found by the other method is returned here too.
MainManagerAssets::Bundle::CachedType MainManagerAssets::Bundle::cachedTypeOnStart() {
    auto cache = WWWRequestManager::GetBundleCache();
    if (!cache || !cache->IsReady()) {
        m_CachedType = CachedType::Undefined;
        return m_CachedType;
    }
    if (m_CachedType == CachedType::Undefined) {
        m_CachedType = cache->IsVersionCached(bundleName, versionHash) ? CachedType::Cached : CachedType::NotInCache;
    }
    return m_CachedType;
}

void MainManagerAssets::Bundle::RemoveAllCachedVersions() {
    // The name is empty until InitParams has run, and there is then nothing to clear.
    if (bundleName.empty()) {
        return;
    }
    if (auto cache = WWWRequestManager::GetBundleCache()) {
        cache->ClearAllCachedVersions(bundleName);
    }
}

// --- lookup --------------------------------------------------------------------------------------------

std::string MainManagerAssets::Bundle::RecordPath(std::string_view innerPath) const {
    // Only the inner path is lowered; the sname goes in as stored. In a partition "farm",
    // "Images/Barn" becomes the prefix plus "partition/farm/images/barn". The extension is left
    // for the caller to add.
    return assetPathPrefix + (isPartition ? "partition/" : "") + sname + "/" + Lower(innerPath);
}

// Expects the complete asset path with its extension. The result is empty, never an error, when
// nothing is loaded or the bundle holds streamed scenes.
std::vector<std::shared_ptr<const engine::Sprite>> MainManagerAssets::Bundle::LoadSubSprites(
    std::string_view fullPath) const {
    std::vector<std::shared_ptr<const engine::Sprite>> out;
    if (!IsLoaded() || bundle->isStreamedSceneAssetBundle()) {
        return out;
    }
    for (auto& sprite : bundle->LoadAssetWithSubAssets<engine::Sprite>(fullPath)) {
        if (engine::Asset::Alive(sprite)) {
            out.push_back(std::move(sprite));
        }
    }
    return out;
}

std::shared_ptr<const engine::Sprite> MainManagerAssets::Bundle::GetSprite(std::string_view innerPath,
                                                                          std::string_view extension) const {
    return LoadAssetInner<engine::Sprite>(innerPath, extension);
}
std::shared_ptr<const engine::AnimationClip> MainManagerAssets::Bundle::GetAnimationClip(
    std::string_view innerPath, std::string_view extension) const {
    return LoadAssetInner<engine::AnimationClip>(innerPath, extension);
}
std::shared_ptr<const engine::SkeletonData> MainManagerAssets::Bundle::GetSkeletonDataAsset(
    std::string_view innerPath, std::string_view extension) const {
    return LoadAssetInner<engine::SkeletonData>(innerPath, extension);
}
std::shared_ptr<const engine::ObjectTemplate> MainManagerAssets::Bundle::GetBakedSpineAnimationPrefab(
    std::string_view innerPath, std::string_view extension) const {
    return LoadAssetInner<engine::ObjectTemplate>(innerPath, extension);
}
std::shared_ptr<const engine::ObjectTemplate> MainManagerAssets::Bundle::GetPrefab(std::string_view innerPath,
                                                                                  std::string_view extension) const {
    return LoadAssetInner<engine::ObjectTemplate>(innerPath, extension);
}
std::shared_ptr<const engine::TextAsset> MainManagerAssets::Bundle::GetTextAsset(std::string_view innerPath,
                                                                                std::string_view extension) const {
    return LoadAssetInner<engine::TextAsset>(innerPath, extension);
}

std::shared_ptr<const engine::Sprite> MainManagerAssets::Bundle::GetSpriteFromAtlas(std::string_view atlasPath,
                                                                                    std::string_view innerPath,
                                                                                    std::string_view spriteName,
                                                                                    std::string_view extension) const {
    // A sprite stored as its own asset takes precedence over the atlas. The atlas search loads the
    // sub-sprites on each call and does not use the index of the other overload.
    if (auto single = GetSprite(innerPath, extension)) {
        return single;
    }
    for (auto& sprite : LoadSubSprites(RecordPath(atlasPath) + std::string(extension))) {
        if (sprite->name == spriteName) {
            return sprite;
        }
    }
    return nullptr;
}

std::shared_ptr<const engine::Sprite> MainManagerAssets::Bundle::GetSpriteFromAtlas(std::string_view folderPath,
                                                                                    std::string_view spriteName) {
    // Leaves the index holding a value even when nothing is loaded, which the dereference below
    // relies on. The folder must be given as the index spells it, with the final slash, such as
    // "images/icons/atlases/".
    InitSpritesFromAtlases();
    const auto folder = m_SpritesFromAtlasByPath->find(std::string(folderPath));
    if (folder == m_SpritesFromAtlasByPath->end()) {
        return nullptr;
    }
    const auto entry = folder->second.find(std::string(spriteName));
    if (entry == folder->second.end() || !engine::Asset::Alive(entry->second->sprite)) {
        return nullptr;
    }
    return entry->second->sprite;
}

// Builds the index from folder to sprite name once per loaded bundle. Without a name list it
// returns early and tries again at the next call.
void MainManagerAssets::Bundle::InitSpritesFromAtlases() {
    if (!m_SpritesFromAtlasByPath) {
        m_SpritesFromAtlasByPath.emplace();
    }
    InitNameList();
    if (!m_AssetNameList || m_AssetNameList->empty() || isSpritesFromAtlasesInited) {
        return;
    }
    const std::string ownPrefix = assetPathPrefix + sname + "/";
    const std::string partitionPrefix = assetPathPrefix + "partition/" + sname + "/";
    const std::string adventurePrefix = std::string(kAdventureAssetPathPrefix) + sname + "/";
    for (const std::string& name : *m_AssetNameList) {
        if (!name.ends_with(".png")) {
            continue;
        }
        // Set at the first .png, so a bundle without one is scanned again on later calls.
        isSpritesFromAtlasesInited = true;
        const std::size_t slash = name.rfind('/');
        const std::string atlasName = slash == std::string::npos ? name : name.substr(slash + 1);
        const std::string atlasStem = atlasName.substr(0, atlasName.size() - 4);
        std::string innerName;
        std::string folderPath;
        for (const std::string* prefix : {&ownPrefix, &partitionPrefix}) {
            const std::size_t at = name.find(*prefix);
            if (at != std::string::npos) {
                innerName = name.substr(at + prefix->size());
                innerName.resize(innerName.size() - 4);
                // Cutting the file stem off the inner name leaves the folder. For
                // "images/icons/atlases/tools.png" the inner name has 26 characters and the stem
                // "tools" 5, so the first 21 remain: "images/icons/atlases/".
                folderPath = innerName.substr(0, innerName.size() - atlasStem.size());
                break;
            }
        }
        const auto& exceptions = AtlasSpriteData::exceptionAtlasList;
        // Takes the two atlas folders plus the atlases listed as exceptions, but nothing under the
        // adventure prefix. A name that matched neither prefix has an empty folder and is skipped
        // below.
        const bool indexed = name.find(adventurePrefix) == std::string::npos &&
                             (std::find(exceptions.begin(), exceptions.end(), innerName) != exceptions.end() ||
                              folderPath == "images/icons/atlases/" || folderPath == "images/mapobjects/atlases/");
        if (!indexed || folderPath.empty()) {
            continue;
        }
        auto& folder = (*m_SpritesFromAtlasByPath)[folderPath];
        for (auto& sprite : LoadSubSprites(name)) {
            // Sprites of all atlases in a folder share one map, so when two atlases contain the
            // same sprite name, the one later in the name list replaces the earlier.
            auto& data = folder[sprite->name];
            if (!data) {
                data = std::make_shared<AtlasSpriteData>();
                data->spriteName = sprite->name;
                data->atlasFolderPath = folderPath;
            }
            data->sprite = sprite;
            data->atlasName = atlasName;
        }
    }
}

void MainManagerAssets::Bundle::InitNameList() {
    // An empty list is fetched again, so a call made before the bundle was loaded does no lasting
    // harm.
    if ((!m_AssetNameList || m_AssetNameList->empty()) && IsLoaded()) {
        m_AssetNameList = bundle->GetAllAssetNames();
    }
}

std::optional<std::string> MainManagerAssets::Bundle::GetSceneName() const {
    if (!IsLoaded() || !bundle->isStreamedSceneAssetBundle()) {
        return std::nullopt;
    }
    const auto scenes = bundle->GetAllScenePaths();
    if (scenes.empty()) {
        return std::nullopt;
    }
    // Only the first scene counts, reduced to its bare file name: "scenes/Farm.unity" gives
    // "Farm".
    std::string file = scenes.front();
    if (const std::size_t slash = file.rfind('/'); slash != std::string::npos) {
        file = file.substr(slash + 1);
    }
    if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) {
        file.resize(dot);
    }
    return file;
}
