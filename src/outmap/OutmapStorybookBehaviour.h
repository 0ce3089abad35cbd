#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

class BaseMapObjectBehaviour;

// The storybook on the outer map (outer map); answers neutrally until built.
class OutmapStorybookBehaviour : public engine::Component {
public:
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
    struct StoryData;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, std::shared_ptr<const StoryData>> storiesRecipeSnameDict;
    };
    static State state;

public:
    static void ResetStaticParams() { state = State{}; }

    struct Info {
        // Recipes a storybook story unlocks, by recipe name id, with that
        // story (none: nothing to finish). Filled with the storybook's
        // stories; empty while the storybook is not in the client.
        static inline std::map<std::string, std::shared_ptr<const StoryData>>& storiesRecipeSnameDict =
            state.storiesRecipeSnameDict;
        // The recipe is free of stories: no story locks it or its story is completed.
        static bool IsRecipeUnlockedByStory(const std::string& recipe);

        static void InitBuildingStories(const engine::JSONNode& storybookData);
        static void Initialize(const engine::JSONNode& answer);
        static void UpdateUnlockedBuildingsAtNeighbor(const engine::JSONNode& profile);
        static void UpdateFromProfile(const engine::JSONNode& data);
        // Production buildings a storybook story unlocks (a key of the
        // stories' building names); none while the storybook is not in the client.
        static bool IsStorybookProduction(const std::string& name_id);
        // The story that unlocks the building is completed.
        static bool IsBuildingStoryCompleted(const std::string& name_id);
        // The building stands in the list of unlocked storybook buildings.
        static bool IsUnlockedBuilding(const std::string& name_id);
    };
    static void InitTimeIsOverWindowConfig();
    // Shows the time-is-over window when it is due, else the current story's
    // quest window or the list of stories.
    static void ShowWindow(bool isFromIcon);
    static void InitByStaticParams();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    // The current story ran out of time unfinished and its time-is-over
    // window was not shown yet.
    static bool IsNeedToShowTimeIsOverWindow();
    // Queues the time-is-over window.
    static void CheckShowTimeIsOverWindow();

    // A story of the storybook.
    struct StoryData {
        bool isActive = false;
        bool isCompleted = false;
        bool isCompletedWithoutBonus = false;
        // The production building the story unlocks, and which of its
        // recipes (from 1).
        std::string unlockBuilding;
        int unlockRecipeIndex = 0;

        // The running story, none while none runs (or the storybook is not in the client).
        static std::shared_ptr<const StoryData> currentStory();
        // Server time at which the current story ends.
        static int estTime();
        // What the storybook would hand out; the stories come with the storybook.
        static void SetCurrentStory(std::shared_ptr<const StoryData> story, int estTime);
        static void ResetStaticParams();
        // A current story runs: active, not completed, and in its time or
        // completed without its bonus.
        static bool IsQuestActive();
        // The storybook waits for a new quest list; it never does while the
        // storybook is not in the client.
        static bool needWaitQuestList();
        // Completes the story when the quest is the last of its list.
        void CheckCompleteStory(int questId) const;
        // The story's last quest is complete: the story waits for its bonus.
        void CheckShowBonusForLastQuestInStory() const;
    };
};
inline OutmapStorybookBehaviour::State OutmapStorybookBehaviour::state;
