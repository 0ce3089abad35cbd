#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"

// The farm root's bundle registries and the start-up download of the bundles.
// MainManager derives from this, so the records and operations read as
// MainManager::Bundle, MainManager::InitAssetBundleList and so on.
//
// Registries are class-level and outlive the farm scene (a return from an
// adventure reuses the loaded bundles); the download queue is the farm
// root's own state and ends with it.
class MainManagerAssets {
public:
    class Bundle;
    class AtlasSpriteData;
    using BundlePtr = std::shared_ptr<Bundle>;

    MainManagerAssets();
    virtual ~MainManagerAssets();
    MainManagerAssets(const MainManagerAssets&) = delete;
    MainManagerAssets& operator=(const MainManagerAssets&) = delete;

private:
    // The bundle registries and the download tuning, as a fresh process has them; ResetAssetBundleParams
    // replaces them whole.
    struct State {
        BundlePtr m_StaticBundleAudio;
        std::vector<BundlePtr> m_StaticAssetBundleStartList;
        std::vector<BundlePtr> m_StaticAssetBundleMainList;
        std::vector<BundlePtr> m_StaticAssetBundlePartitionList;
        std::map<std::string, BundlePtr> m_StaticAssetBundlePartitionDictionary;
        std::optional<std::vector<std::string>> m_StaticAssetBundleStartAssetNameList;
        std::optional<std::vector<std::string>> m_StaticAssetBundleMainAssetNameList;
        bool isLoadBundlesWithQueue = false;
        int concurrentLoadBundleCount = 2;
    };
    static State state;

public:
    // --- registries (class-level) ------------------------------------------
    static inline BundlePtr& m_StaticBundleAudio = state.m_StaticBundleAudio;
    static inline std::vector<BundlePtr>& m_StaticAssetBundleStartList = state.m_StaticAssetBundleStartList;
    static inline std::vector<BundlePtr>& m_StaticAssetBundleMainList = state.m_StaticAssetBundleMainList;
    static inline std::vector<BundlePtr>& m_StaticAssetBundlePartitionList =
        state.m_StaticAssetBundlePartitionList;
    static inline std::map<std::string, BundlePtr>& m_StaticAssetBundlePartitionDictionary =
        state.m_StaticAssetBundlePartitionDictionary;
    static inline std::optional<std::vector<std::string>>& m_StaticAssetBundleStartAssetNameList =
        state.m_StaticAssetBundleStartAssetNameList;
    static inline std::optional<std::vector<std::string>>& m_StaticAssetBundleMainAssetNameList =
        state.m_StaticAssetBundleMainAssetNameList;

    // Download queue tuning chosen by the device check; kept for the run.
    static inline bool& isLoadBundlesWithQueue = state.isLoadBundlesWithQueue;
    static inline int& concurrentLoadBundleCount = state.concurrentLoadBundleCount;

    // Raised after each main bundle (and each partition bundle due at start)
    // loaded by the all-at-once routine, once the map sprite cache has been
    // rebuilt: the features that read configuration from bundles (fishing
    // pier, balloon seller, postman) attach here.

    bool isLoadBundlesWithQueueAtStart = false;
    std::vector<BundlePtr> bundleQueueList;
    std::vector<BundlePtr> bundleLoadingList;

    // Builds the registries from the farm root's two stored start-up answers
    // (m_JSONNodeBundleData, m_JSONNodeBundleDictData), then runs the device check.
    void InitAssetBundleList();
    // The same from the given roots of the bundle list and the bundle dictionary.
    void InitAssetBundleList(const engine::JSONNode& bundleList, const engine::JSONNode& bundleDictionary);
    void UnloadBundlesByTag(const std::string& tag);
    void CheckBundleListToRemove();
    static void InitAssetBundlesStartNameList();
    static void InitAssetBundlesMainNameList();

    void CheckIsSpecialLoadBundle();
    // Starts the all-at-once or the queued routine (isStart: audio and start
    // bundles only).
    void StartLoadAssetBundle(bool isStart);
    void FillBundleLoadingList();
    void OnLoadAssetBundleQueue(const BundlePtr& bundle);
    void TryInitFromLoad(const BundlePtr& bundle);

    static float GetAssetsBundlesLoadingProgress(bool isStart);
    static bool IsAllBundlesLoaded();
    // How many bundles of the start, main and partition lists are loaded: it
    // grows each time one arrives, so a holder of pictures not found yet
    // knows when to look again.
    static std::size_t LoadedBundleCount();
    bool IsBundleLoaded(const std::string& name) const;

    // Part of the cold start: every record unloaded and forgotten, the
    // registries emptied, the queue tuning back to its defaults.
    static void ResetAssetBundleParams();

private:
    engine::Routine LoadAllAtOnceRoutine(bool isStart);
    engine::Routine LoadWithQueueRoutine(bool isStart);
    void RunRoutine(engine::Routine routine);
    static int PlayerLevel();

    std::vector<engine::RoutineHandle> routines_;
    // Callbacks handed to bundle records reach this object through it and do
    // nothing once it is gone.
    std::shared_ptr<MainManagerAssets*> self_;
};
