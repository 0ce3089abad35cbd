/*
 * Builds the bundle registries from JSON, starts the downloads and reports their progress.
 * InitAssetBundleList fills the registries and picks the download mode from the device;
 * StartLoadAssetBundle then runs either a routine that starts the loads together or one that keeps
 * a limited number in flight. Both wait for the bundle cache first. In queue mode each finished
 * load calls back to free its slot and start the next. The registries are shared static state that
 * outlives an instance, while the queue, the routine handles and the callback guard belong to the
 * instance and end with it.
 */
#include "src/services/MainManagerAssets.h"

#include <algorithm>
#include <functional>

#include "engine/assets/BundleCache.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/net/DeviceInfo.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/Bundle.h"

MainManagerAssets::State MainManagerAssets::state;

// self_ holds this object's address behind a shared pointer. Load callbacks keep a weak pointer to
// it, so a bundle that finishes late can tell whether its owner still exists.
MainManagerAssets::MainManagerAssets() : self_(std::make_shared<MainManagerAssets*>(this)) {}

MainManagerAssets::~MainManagerAssets() {
    *self_ = nullptr;
    // Both routines are members that use this object after waiting, so none may be resumed once it
    // is gone. The pointer is nulled first, which also covers a callback that holds a lock on
    // self_ at that moment.
    for (const auto& handle : routines_) {
        engine::RoutineScheduler::Stop(handle);
    }
}

void MainManagerAssets::ResetAssetBundleParams() {
    Bundle::ResetStaticParams();
    // Assigns into the existing object instead of replacing it, because the public static names
    // are references bound to its members and have to stay valid. The queue lists of a live
    // instance are not touched.
    state = State{};
}

namespace {

std::vector<MainManagerAssets::BundlePtr> ReadSection(const engine::JSONNode& section, bool isPartition) {
    std::vector<MainManagerAssets::BundlePtr> list;
    for (const auto& [unused, entry] : section.Children()) {
        // An entry that yields no record is left out, so the lists hold no null pointers and later
        // loops dereference records without a check.
        if (auto record = MainManagerAssets::Bundle::GetBundleFromJSON(entry)) {
            if (isPartition) {
                record->isPartition = true;
            }
            list.push_back(std::move(record));
        }
    }
    return list;
}

// The first category whose device name prefixes the model decides alone; a
// category without a device name matches no device.
template <typename Category>
const Category* MatchCategory(const std::vector<Category>& list, const std::optional<Category>& other,
                              const std::string& model) {
    for (const Category& category : list) {
        if (!category.deviceName.empty() && model.starts_with(category.deviceName)) {
            return &category;
        }
    }
    // The result points into the caller's settings and is valid only as long as they are. It is
    // null when nothing matched and there is no fallback category.
    return other ? &*other : nullptr;
}

}  // namespace

void MainManagerAssets::InitAssetBundleList() {
    if (auto* farm = dynamic_cast<MainManager*>(this)) {
        InitAssetBundleList(farm->m_JSONNodeBundleData, farm->m_JSONNodeBundleDictData);
    } else {
        CheckIsSpecialLoadBundle();
    }
}

void MainManagerAssets::InitAssetBundleList(const engine::JSONNode& list, const engine::JSONNode& dictionary) {
    // A missing or null list leaves the registries as they are. Likewise, a section replaces its
    // registry whole when its key is present and keeps the old one otherwise.
    if (list.Exists() && !list.IsNull()) {
        if (list["audio"].IsObject()) {
            m_StaticBundleAudio = Bundle::GetBundleFromJSON(list["audio"]);
        }
        if (list.HasKey("start")) {
            m_StaticAssetBundleStartList = ReadSection(list["start"], false);
        }
        if (list.HasKey("main")) {
            m_StaticAssetBundleMainList = ReadSection(list["main"], false);
        }
        if (list.HasKey("partition")) {
            m_StaticAssetBundlePartitionList = ReadSection(list["partition"], true);
        }
    }
    // Has to follow the partition section above, since each dictionary key is resolved to a record
    // of that list by short name.
    if (dictionary.IsObject()) {
        for (const auto& [key, names] : dictionary.Children()) {
            BundlePtr record;
            // The search runs to the end, so when several records share the short name the last
            // one wins, as in the fallback of ChoosePartitionBundle.
            for (const auto& candidate : m_StaticAssetBundlePartitionList) {
                if (candidate->sname == key) {
                    record = candidate;
                }
            }
            if (!record) {
                engine::Log::Error("No bundle for dictionary! : ", key);
                continue;
            }
            for (const auto& [unused, nameNode] : names.Children()) {
                const std::string name = nameNode.Value();
                // The first record to claim a name keeps it. If two keys both list "x", the second
                // is logged and ignored; the same name repeated for the same record passes
                // silently.
                auto [entry, added] = m_StaticAssetBundlePartitionDictionary.try_emplace(name, record);
                if (!added && entry->second != record) {
                    engine::Log::Error("Duplicate bundle dictionary! : ", key, " : ", name, " | ",
                                       entry->second->ToString());
                }
            }
        }
    }
    CheckIsSpecialLoadBundle();
}

void MainManagerAssets::UnloadBundlesByTag(const std::string& tag) {
    for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList,
                             &m_StaticAssetBundlePartitionList}) {
        for (const auto& record : *list) {
            if (record->bundleTag && *record->bundleTag == tag) {
                // Clearing the flags ends the frame-by-frame wait in PartitionLookupCore and keeps
                // the record out of the queue, the progress figure and IsAllBundlesLoaded from now
                // on.
                record->inLoadProgress = false;
                record->needLoad = false;
                record->UnloadBundle(true);
            }
        }
    }
}

void MainManagerAssets::CheckBundleListToRemove() {
    if (MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial) {
        UnloadBundlesByTag("tutorial_main");
    }
}

namespace {
void BuildNameList(std::optional<std::vector<std::string>>& names,
                   const std::vector<MainManagerAssets::BundlePtr>& records) {
    // A list with names in it is kept, so bundles that load afterwards add nothing. An empty one
    // counts as not built, which lets a call made before any bundle was loaded be repeated later.
    if (names && !names->empty()) {
        return;
    }
    names.emplace();
    for (const auto& record : records) {
        if (record->IsLoaded()) {
            const auto own = record->bundle->GetAllAssetNames();
            names->insert(names->end(), own.begin(), own.end());
        }
    }
}
}  // namespace

void MainManagerAssets::InitAssetBundlesStartNameList() {
    BuildNameList(m_StaticAssetBundleStartAssetNameList, m_StaticAssetBundleStartList);
}

void MainManagerAssets::InitAssetBundlesMainNameList() {
    BuildNameList(m_StaticAssetBundleMainAssetNameList, m_StaticAssetBundleMainList);
}

// --- download ------------------------------------------------------------------------------------------

void MainManagerAssets::CheckIsSpecialLoadBundle() {
    if (!MainManager::settings) {
        return;
    }
    const auto& params = MainManager::settings->bundleLoadParams;
    if (engine::DeviceInfo::UniqueId() == "n/a" || !params.isNeedCheck) {
        return;
    }
    const auto* category = MatchCategory(params.list, params.other, engine::DeviceInfo::Model());
    // The category's memory size is an inclusive upper limit. With a limit of 3000, a device
    // reporting 2048 gets the queue and one reporting 4096 stays with the all-at-once routine. A
    // matched category that fails this test does not fall through to the general one.
    if (category && category->systemMemorySize >= engine::DeviceInfo::MemoryMB()) {
        isLoadBundlesWithQueue = true;
        // A queue that may start nothing would never load the farm: at least one.
        concurrentLoadBundleCount = std::max(1, category->concurrentLoaderCount);
    }
}

int MainManagerAssets::PlayerLevel() {
    return ProfileManager::level();
}

// Works for owners that are engine components and for those that are not. Either way the handle is
// kept, because the destructor needs it to stop the routine.
void MainManagerAssets::RunRoutine(engine::Routine routine) {
    if (auto* host = dynamic_cast<engine::Component*>(this)) {
        routines_.push_back(host->StartRoutine(std::move(routine)));
    } else {
        routines_.push_back(engine::RoutineScheduler::Start(std::move(routine)));
    }
}

void MainManagerAssets::StartLoadAssetBundle(bool isStart) {
    // Missing user info counts as a tutorial still running, so the instance's start flag selects
    // the queue in that case too.
    const bool tutorialRunning = !MainManager::myUserInfo || !MainManager::myUserInfo->main_tutorial;
    if (isLoadBundlesWithQueue || (isLoadBundlesWithQueueAtStart && tutorialRunning)) {
        RunRoutine(LoadWithQueueRoutine(isStart));
    } else {
        RunRoutine(LoadAllAtOnceRoutine(isStart));
    }
}

namespace {
bool CacheReady() {
    auto cache = WWWRequestManager::GetBundleCache();
    return cache && cache->IsReady();
}
// Asked after the cache is ready and before either routine starts a load, so the answers describe
// the cache as it was before these downloads.
void AskCacheStates() {
    if (MainManagerAssets::m_StaticBundleAudio) {
        MainManagerAssets::m_StaticBundleAudio->cachedType();
    }
    for (const auto* list : {&MainManagerAssets::m_StaticAssetBundleStartList,
                             &MainManagerAssets::m_StaticAssetBundleMainList,
                             &MainManagerAssets::m_StaticAssetBundlePartitionList}) {
        for (const auto& record : *list) {
            record->cachedType();
        }
    }
}
}  // namespace

engine::Routine MainManagerAssets::LoadAllAtOnceRoutine(bool isStart) {
    while (!CacheReady()) {
        co_await engine::NextFrame();
    }
    AskCacheStates();
    if (m_StaticBundleAudio) {
        m_StaticBundleAudio->StartLoadAssetBundle(nullptr);
    }
    // Loops over a copy, which keeps the iteration valid and the records alive even if a registry
    // is replaced while a load is being started.
    for (const auto& record : std::vector(m_StaticAssetBundleStartList)) {
        record->StartLoadAssetBundle(nullptr);
    }
    if (isStart) {
        co_return;
    }
    std::weak_ptr<MainManagerAssets*> weak = self_;
    // Two checks are needed: the lock fails once the owner is destroyed, and the inner pointer is
    // null while it is being destroyed.
    const Bundle::LoadCallback tryInit = [weak](const BundlePtr& record) {
        if (auto self = weak.lock(); self && *self) {
            (*self)->TryInitFromLoad(record);
        }
    };
    for (const auto& record : std::vector(m_StaticAssetBundleMainList)) {
        record->StartLoadAssetBundle(tryInit);
    }
    const int level = PlayerLevel();
    for (const auto& record : std::vector(m_StaticAssetBundlePartitionList)) {
        if (record->requireLevel > level) {
            continue;
        }
        // A partition bundle already in the cache is not loaded here but left to
        // PartitionLookupCore on demand. Clearing inLoadOnStart also takes it out of the progress
        // figure, which would otherwise wait for a load nobody started.
        if (record->cachedType() == Bundle::CachedType::Cached) {
            record->inLoadOnStart = false;
        } else {
            record->inLoadOnStart = true;
            record->StartLoadAssetBundle(tryInit);
        }
    }
}

engine::Routine MainManagerAssets::LoadWithQueueRoutine(bool isStart) {
    while (!CacheReady()) {
        co_await engine::NextFrame();
    }
    AskCacheStates();
    bundleLoadingList.clear();
    bundleQueueList.clear();
    // A std::function for the frame, as `tryInit` in LoadAllAtOnceRoutine.
    const std::function<bool(const BundlePtr&)> due = [](const BundlePtr& record) {
        return record->needLoad && !record->IsLoaded();
    };
    if (m_StaticBundleAudio && m_StaticBundleAudio->needLoad) {
        bundleQueueList.push_back(m_StaticBundleAudio);
    }
    for (const auto& record : m_StaticAssetBundleStartList) {
        if (due(record)) {
            bundleQueueList.push_back(record);
        }
    }
    if (!isStart) {
        for (const auto& record : m_StaticAssetBundleMainList) {
            if (due(record)) {
                bundleQueueList.push_back(record);
            }
        }
    }
    // Only fills the first slots; the rest of the queue is driven by completions. Partition
    // bundles are not queued in this mode.
    FillBundleLoadingList();
}

void MainManagerAssets::FillBundleLoadingList() {
    std::weak_ptr<MainManagerAssets*> weak = self_;
    // With a limit of 2 and A, B, C queued, A and B start and C waits. When A completes,
    // OnLoadAssetBundleQueue removes it and calls back here, and C takes the free slot.
    while (!bundleQueueList.empty() && static_cast<int>(bundleLoadingList.size()) < concurrentLoadBundleCount) {
        BundlePtr record = bundleQueueList.front();
        bundleQueueList.erase(bundleQueueList.begin());
        if (std::find(bundleLoadingList.begin(), bundleLoadingList.end(), record) != bundleLoadingList.end()) {
            continue;  // listed twice: one load serves both
        }
        if (!record->needLoad) {
            continue;  // never completes, would hold its slot for ever
        }
        // Listed before the load starts, so that a completion arriving during the call finds the
        // entry to erase. Both lists are read afresh on each pass, so such a nested refill does no
        // harm.
        bundleLoadingList.push_back(record);
        record->StartLoadAssetBundle([weak](const BundlePtr& loaded) {
            if (auto self = weak.lock(); self && *self) {
                (*self)->OnLoadAssetBundleQueue(loaded);
            }
        });
    }
}

void MainManagerAssets::OnLoadAssetBundleQueue(const BundlePtr& bundle) {
    if (!bundle) {
        return;
    }
    std::erase(bundleLoadingList, bundle);
    FillBundleLoadingList();
}

// Runs again for each bundle that arrives with this callback, whichever it is, so the calls below
// have to bear repetition.
void MainManagerAssets::TryInitFromLoad(const BundlePtr& /*bundle*/) {
    // Each bundle that arrives may be the one holding these owners' configuration.
    MainManager::UpdateSpriteCache();
    FishingBehaviour::InitializeFromBundleLoad();
    BalloonSellerBehaviour::InitConfigFromBundle();
    PostmanBehaviour::InitConfigFromBundle();
}

float MainManagerAssets::GetAssetsBundlesLoadingProgress(bool isStart) {
    float loaded = 0.0f;
    float total = 0.0f;
    float sum = 0.0f;
    int count = 0;
    // Records that were not in the cache are weighed by size, the others by the plain average of
    // their own progress.
    auto add = [&](const BundlePtr& record) {
        if (record->cachedTypeOnStart() == Bundle::CachedType::NotInCache) {
            total += record->assetBundleSize;
            loaded += record->assetBundleLoadedSize();
        } else {
            ++count;
            sum += record->assetBundleProgress;
        }
    };
    if (m_StaticBundleAudio && m_StaticBundleAudio->needLoad) {
        add(m_StaticBundleAudio);
    }
    for (const auto& record : m_StaticAssetBundleStartList) {
        if (record->needLoad) {
            add(record);
        }
    }
    // With no audio and no start bundles there is nothing to wait for, so the start phase reports
    // 1 instead of 0.
    if (!m_StaticBundleAudio && m_StaticAssetBundleStartList.empty()) {
        loaded = 1.0f;
        total = 1.0f;
    }
    if (!isStart) {
        for (const auto& record : m_StaticAssetBundleMainList) {
            if (record->needLoad) {
                add(record);
            }
        }
        const int level = PlayerLevel();
        for (const auto& record : m_StaticAssetBundlePartitionList) {
            if (record->needLoad && record->inLoadOnStart && record->requireLevel <= level) {
                add(record);
            }
        }
    }
    // Downloads make up 99% of the figure and cached bundles 1%. With 30 of 60 downloaded and two
    // cached records at 1.0 and 0.5, the result is 0.5 * 0.99 + 0.75 * 0.01 = 0.5025.
    if (count > 0 && total > 0) {
        return (loaded / total) * 0.99f + (sum / static_cast<float>(count)) * 0.01f;
    }
    if (total > 0) {
        return loaded / total;
    }
    if (count > 0) {
        return sum / static_cast<float>(count);
    }
    return 0.0f;
}

// Looks at neither the audio nor the partition bundles. Empty lists give true, so the answer means
// something only after InitAssetBundleList.
bool MainManagerAssets::IsAllBundlesLoaded() {
    for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList}) {
        for (const auto& record : *list) {
            if (record->needLoad && !record->IsLoaded()) {
                return false;
            }
        }
    }
    return true;
}

std::size_t MainManagerAssets::LoadedBundleCount() {
    std::size_t loaded = 0;
    for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList,
                             &m_StaticAssetBundlePartitionList}) {
        for (const auto& record : *list) {
            loaded += record->IsLoaded() ? 1 : 0;
        }
    }
    return loaded;
}

bool MainManagerAssets::IsBundleLoaded(const std::string& name) const {
    for (const auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList,
                             &m_StaticAssetBundlePartitionList}) {
        for (const auto& record : *list) {
            // Accepts the short or the full name and goes on past a match that is not loaded, so
            // one loaded record of that name is enough. An unknown name and an unloaded bundle
            // both give false.
            if ((record->sname == name || record->bundleName == name) && record->IsLoaded()) {
                return true;
            }
        }
    }
    return false;
}
