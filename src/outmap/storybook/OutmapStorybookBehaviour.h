#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Text.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/outmap/storybook/StorybookTimeIsOverWindowConfig.h"

class BaseMapObjectBehaviour;

// The storybook on the outer map: stories are timed chains of storybook
// quests played one after another; completing one unlocks a production
// building or one of its recipes. The story model is class-wide: it outlives a
// trip to an adventure and is reset only on a cold start.
class OutmapStorybookBehaviour : public engine::Component {
public:
    struct StoryData;

    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The HUD storybook button's time text, taken when the building starts.
    engine::Ref<engine::Text> m_StorybookIconButtonText;
    // The per-second tick has been subscribed at least once on this building.
    bool isPerSecondUpdateConnected = false;

    void Start() override;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();

    // Opens the right storybook window; the HUD button passes true.
    static void ShowWindow(bool isFromIcon);
    // The current story ran out of time unfinished and its time-is-over
    // window was not shown for that end yet.
    static bool IsNeedToShowTimeIsOverWindow();
    // Starts the time-is-over window's wait on the building when it is due.
    static void CheckShowTimeIsOverWindow();
    // Refreshes the HUD button's time text; false once the time is over or
    // while the current story waits for its bonus.
    bool IsTimerActive();
    void ConnectPerSecondUpdate();
    void OnPerSecondUpdate();
    // Reads "TextAssets/storybook_params".
    static void InitTimeIsOverWindowConfig();
    // The farm scene was rebuilt after an adventure: re-applies the story's
    // timer to the new building.
    static void InitByStaticParams();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The storybook building on the map, none outside the farm scene.
    static OutmapStorybookBehaviour* Building();

    struct StoryData : std::enable_shared_from_this<StoryData> {
        enum class State : int {
            None = 0,
            BlockByLevel = 1,
            Block = 2,
            FirstInactive = 3,
            Inactive = 4,
            Active = 5,
            CompletedWaitBonus = 6,
            Completed = 7,
        };

        std::string serverId;
        std::string unlockServerId;
        int storyIndex = 0;
        int unlockLevel = 0;
        std::string unlockBuilding;
        std::string unlockRecipeSname;
        int unlockRecipeIndex = 0;
        int territoryId = 0;
        int questTerritoryId = 0;
        std::string storyTitle;
        std::string completeText;
        int activePeriod = 0;
        bool isActive = false;
        bool isCompleted = false;
        bool isCompletedWithoutBonus = false;
        std::string questIcon;
        std::string unlockNeedText;
        std::string unlockNeedTextTerritory;
        std::function<void()> OnStartEpisodeCallback;
        std::vector<int> questList;
        int endTime = 0;
        State nodeState = State::None;
        // "Storybook/start" is out and not answered yet.
        bool isStarting = false;

        // Reads one entry of the server's story list.
        void SetParams(const engine::JSONNode& node);
        // Derives the story's icon, texts and recipe bindings.
        void UpdateParams();
        bool IsAllStepsCompleted() const;
        void SetStartTime(int time);
        void SetActive(bool value);
        // Sends "Storybook/start"; the callback runs once the new quest list has loaded.
        void StartStory(std::function<void()> callback);
        void OnStartStory(const engine::JSONNode& answer);
        void RemoveStoryProgress();
        void OnQuestListLoad();
        void CheckShowBonusForLastQuestInStory();
        void CheckCompleteStory(int questId);
        void CompleteStory();
        // The completion taken back (its last reward was refused): the story
        // waits for its bonus again.
        void ReopenForBonus();

        // The story being played or last played; none before any.
        static std::shared_ptr<StoryData> currentStory();
        // Unix seconds at which the current story ends; 0 for none.
        static int estTime();
        static int lastCompletedIndex();
        // A story was just started and the quest list has not reloaded yet.
        static bool needWaitQuestList();
        // Installs a current story and its end (the HUD's tests use it).
        static void SetCurrentStory(std::shared_ptr<StoryData> story, int estTime);
        static bool IsQuestActive();
        static void ResetStaticParams();
    };

    struct Info {
        static std::vector<std::shared_ptr<StoryData>>& storiesList();
        static std::map<std::string, std::shared_ptr<StoryData>>& storiesDict();
        // Products that stay locked until their story is completed.
        static std::map<std::string, std::shared_ptr<StoryData>>& storiesRecipeSnameDict();
        static std::map<std::string, std::shared_ptr<StoryData>>& storiesBuildingSnameDict();
        static std::vector<std::string>& storiesBuildingSnameList();
        static std::vector<std::string>& unlockedBuildingList();
        // The storybook building's own requirement: the lowest story level.
        static std::optional<UnlockUIBehaviour::Info>& unlock();
        static bool isInited();

        // The recipe is free of stories: no story locks it or its story is completed.
        static bool IsRecipeUnlockedByStory(const std::string& recipe);
        static void InitBuildingStories(const engine::JSONNode& storybookData);
        static void Initialize(const engine::JSONNode& answer);
        static void UpdateUnlockedBuildingsAtNeighbor(const engine::JSONNode& profile);
        static void UpdateFromProfile(const engine::JSONNode& answer);
        static void CheckCurrentStory();
        static void OnStartStory(int index);
        // A story unlocks this production building.
        static bool IsStorybookProduction(const std::string& name_id);
        // On the own farm: the story that unlocks the building is completed.
        static bool IsBuildingStoryCompleted(const std::string& name_id);
        // The building stands in the list of unlocked storybook buildings.
        static bool IsUnlockedBuilding(const std::string& name_id);
        static void UpdateParams();
        static void ResetStaticParams();
    };

    static const StorybookTimeIsOverWindowConfig& timeIsOverWindowConfig();
    static void ResetStaticParams();

private:
    // The routine waiting to show the time-is-over window.
    engine::RoutineHandle m_TimeIsOverRoutine;
    // The one-second tick, while the HUD's time text counts down.
    engine::Subscription m_PerSecondUpdate;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<StoryData> currentStory;
        int estTime = 0;
        int lastCompletedIndex = 0;
        bool needWaitQuestList = false;
        std::optional<std::vector<int>> baseQuestList;

        std::vector<std::shared_ptr<StoryData>> storiesList;
        std::map<std::string, std::shared_ptr<StoryData>> storiesDict;
        std::map<std::string, std::shared_ptr<StoryData>> storiesRecipeSnameDict;
        std::map<std::string, std::shared_ptr<StoryData>> storiesBuildingSnameDict;
        std::vector<std::string> storiesBuildingSnameList;
        std::optional<UnlockUIBehaviour::Info> unlock;
        std::vector<std::string> unlockedBuildingList;
        bool isInited = false;

        StorybookTimeIsOverWindowConfig timeIsOverWindowConfig;
        // The quest list reload a started story waits for; asking again
        // drops the wait asked for before.
        engine::Subscription questListRegistration;
    };
    static State state;
};
inline OutmapStorybookBehaviour::State OutmapStorybookBehaviour::state;
