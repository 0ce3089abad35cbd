#pragma once

#include <string_view>

#include <memory>

#include "engine/data/JSONNode.h"
#include "src/adventure/story/AdventureCollections.h"

namespace Adventures {

// The adventure start-up and travel (adventure travel and save). The wallet
// reads the cached adventure meta answer ("settings" with the energy cap and
// restore speed, "profile"."adventures") and the collections; the start-up
// that fills them comes with the adventure travel subsystem.
class AdventureMainManager {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        engine::JSONNode cachedMetaData;
        std::shared_ptr<AdventureCollections> adventureCollections;
    };
    static State state;

public:
    // Reached before the subsystem is built; neutral answers until then.
    static void InitStaticParamsFromSettings(const engine::JSONNode& settings);
    static void LoadParams();
    static void CheckAnnounce();
    static void OnLevelUp(int level);
    static void InitilizeAfterReturnToMainFromAdventure();
    static bool IsInScene();
    static void PrepareLeaveAdventure();
    static void ClearCachedBundlesOfCompletedAdventures();
    static bool IsAdventureCompleted(std::string_view adventureId);
    static bool IsAdventureToPlay(std::string_view adventureId);
    // The player level at which adventures open.
    static int AdventureAvailableLevel();

    // The campaign's progress.
    class AdventureInfo {
    public:
        // How many campaign adventures were completed.
        static int CompletedAdventureCount();
    };

    // The last adventure meta answer, or a none node before one arrived.
    static inline engine::JSONNode& cachedMetaData = state.cachedMetaData;
    static inline std::shared_ptr<AdventureCollections>& adventureCollections = state.adventureCollections;

    static bool HasCachedMetaData() { return cachedMetaData.IsObject(); }

    static void ResetStaticParams() { state = State{}; }
    // The cold start's reset of the adventure mode: this class's state and
    // that of the adventure managers, which come with the adventure travel
    // subsystem.
    static void ResetGlobalParams();
};
inline AdventureMainManager::State AdventureMainManager::state;

}  // namespace Adventures
