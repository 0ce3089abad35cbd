#pragma once

#include <string_view>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/story/FlagParams.h"
#include "src/features/tutorial/TutorialImageInDesc.h"

namespace Adventures {

// The adventure start-up and travel (adventure travel and save). The wallet
// reads the cached adventure meta answer ("settings" with the energy cap and
// restore speed, "profile"."adventures") and the collections; the start-up
// that fills them comes with the adventure travel subsystem.
class AdventureMainManager {
public:
    class AdventureInfo;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        engine::JSONNode cachedMetaData;
        std::shared_ptr<AdventureCollections> adventureCollections;
        // Flag id -> its logo on the flag cloth; null until the collections'
        // configuration has loaded.
        std::shared_ptr<const std::map<std::string, FlagParams>> flagParams;
        // Replaced with the state: a load started before a cold start finds
        // its own gone and keeps out of the new state.
        std::shared_ptr<const bool> generation = std::make_shared<const bool>(true);
        // The adventure list in list order, and the pause and count of the
        // adventure button's notice from its "settings".
        std::vector<AdventureInfo> adventureInfos;
        float ADVENTURE_BTN_ANIM_INTERVAL = 1.0f;
        int ADVENTURE_BTN_ANIM_REPEAT_COUNT = 5;
        // What the HUD's adventure buttons read.
        bool isListLoaded = false;
        std::shared_ptr<AdventureInfo> activeEvent;
        int newAvailableAdventuresCount = 0;
        int adventureAvailableLevel = 0;
        // The strips of pictures of the tutorial texts, by text key.
        std::map<std::string, std::shared_ptr<TutorialImageInDesc>> tutorialStepsConfig;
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

        std::string id;
        bool completed = false;
        bool isUnderConstruction = false;
        // An event adventure runs until its end; its data may still be on its way.
        bool stillActive = true;
        bool isWaitData = false;
        bool StillActive() const { return stillActive; }
        bool IsWaitData() const { return isWaitData; }
    };
    // The adventure list has loaded.
    static inline bool& isListLoaded = state.isListLoaded;
    // The running event adventure, or null.
    static inline std::shared_ptr<AdventureInfo>& activeEvent = state.activeEvent;
    static std::shared_ptr<AdventureInfo> GetActiveEvent() { return activeEvent; }
    // Adventures opened since the player last looked at the list.
    static inline int& newAvailableAdventuresCount = state.newAvailableAdventuresCount;
    static int GetNewAvailableAdventuresCount() { return newAvailableAdventuresCount; }
    // The level the adventure list opens adventures at (0 until the list says).
    static inline int& adventureAvailableLevel = state.adventureAvailableLevel;
    static inline std::vector<AdventureInfo>& adventureInfos = state.adventureInfos;
    static inline float& ADVENTURE_BTN_ANIM_INTERVAL = state.ADVENTURE_BTN_ANIM_INTERVAL;
    static inline int& ADVENTURE_BTN_ANIM_REPEAT_COUNT = state.ADVENTURE_BTN_ANIM_REPEAT_COUNT;

    // The last adventure meta answer, or a none node before one arrived.
    static inline engine::JSONNode& cachedMetaData = state.cachedMetaData;
    static inline std::shared_ptr<AdventureCollections>& adventureCollections = state.adventureCollections;
    static inline std::shared_ptr<const std::map<std::string, FlagParams>>& flagParams = state.flagParams;
    // The flag of that id, or null without a table or an entry.
    static const FlagParams* FindFlag(const std::string& id);
    static std::weak_ptr<const bool> Generation() { return state.generation; }

    static bool HasCachedMetaData() { return cachedMetaData.IsObject(); }

    // Reads "TextAssets/adventure_tutorial": one strip of pictures per text
    // key of its "tutorial_step_config", an existing one read again.
    static void InitTutorialConfig();
    // The strip of pictures of a tutorial text, or null.
    static std::shared_ptr<TutorialImageInDesc> GetTutorialStepConfig(const std::string& key);
    static inline std::map<std::string, std::shared_ptr<TutorialImageInDesc>>& tutorialStepsConfig =
        state.tutorialStepsConfig;

    static void ResetStaticParams() { state = State{}; }
    // The cold start's reset of the adventure mode: this class's state and
    // that of the adventure managers, which come with the adventure travel
    // subsystem.
    static void ResetGlobalParams();
};
inline AdventureMainManager::State AdventureMainManager::state;

}  // namespace Adventures
