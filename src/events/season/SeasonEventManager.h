#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/ui/UIElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"

// The season events (season events); answers neutrally until that subsystem is built.
class SeasonEventManager {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void InitEventsData(const engine::JSONNode& answer);
    static void InitEvents();
    static void InitStaticIndexes();
    static std::optional<std::vector<std::string>> EventType2RecipeList();
    // Whether a running event shows a recipe the catalogue hides.
    static bool IsRecipeVisible(const std::string& name_id);
    static void ResetStaticParams();
    // The season events check their state after a quest list update and
    // start their quest tutorial when due.
    static void TryStartTutorialQuest();
    // Hands the running season event's tutorial to the queue when it is due
    // (once per event and per run).
    static void TryStartTutorial();

    // The running season event's localisation keys.
    struct EventLocales {
        // The toast shown when a type-2 exchange becomes possible.
        std::string locale_type_2_ready_to_exchange_text;
        // The toast shown when a type-1 exchange becomes possible.
        std::string locale_type_1_ready_to_exchange_text;
        // The texts of the two season currencies, until an event names its own.
        std::string locale_type_1_tutorial_window_step_1_material_from_board_orders_text =
            "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_BOARD_ORDERS_TEXT";
        std::string locale_type_1_tutorial_window_step_1_material_from_trees_text =
            "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_TREES_TEXT";
        // The texts of the tutorial's step panels.
        std::string locale_type_1_tutorial_window_step_1_desc = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_DESC";
        std::string locale_type_1_tutorial_window_step_1_button = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_BUTTON";
        std::string locale_type_1_tutorial_window_step_2_desc = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_2_DESC";
        std::string locale_type_1_tutorial_window_step_2_button = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_2_BUTTON";
        std::string locale_type_2_tutorial_window_step_1_desc = "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_1_DESC";
        std::string locale_type_2_tutorial_window_step_1_button = "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_1_BUTTON";
        // The speech texts that send the player to the event's building or quest.
        std::string locale_type_1_tutorial_window_step_3_desc = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_3_DESC";
        std::string locale_type_2_tutorial_window_step_2_desc = "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_2_DESC";
        std::string locale_type_3_tutorial_window_desc = "SEASON_EVENT_TYPE_3_TUTORIAL_WINDOW_DESC";
    };
    // How the tutorial's event panels look, each part only when configured.
    struct TutorialUIConfig1 {
        std::optional<ConfigData::UIElementConfig> tutorialDescriptionPanel;
        std::optional<ConfigData::UIElementConfig> tutorialSpeechMask;
        std::optional<ConfigData::UIImageElementConfig> tutorialSpeechImage;
        std::optional<ConfigData::UITextElementConfig> tutorialDescriptionText;
        std::optional<ConfigData::UIImageElementConfig> tutorialArrowImage;
    };
    struct TutorialUIConfig2 : TutorialUIConfig1 {
        // None: the event's own list of step pictures stands.
        std::optional<std::vector<ConfigData::UIImageElementConfig>> tutorialStepImageConfigs;
        std::optional<ConfigData::UIElementConfig> nextButtonConfig;
    };
    // The layout of an event's tutorial panels; none until the season events
    // load their configuration.
    struct EventType1Data {
        std::vector<ConfigData::UIImageElementConfig> tutorialStepImageConfigs;
        std::optional<TutorialUIConfig2> tutorialConfig2;
    };
    // The type-2 event's data the farm reads.
    struct EventType2Data : EventType1Data {
        // The crops the event offers in the shop, though the catalogue hides them.
        std::vector<std::string> agroList;
    };

    // The third event type's quest character.
    struct EventType3Data {
        std::string questCharacterName;
        // The character's portrait in quest windows; zero for the default size.
        engine::Vector2 questCharacterIconSizeQuestList;
        // Who tells the event's tutorial, and the quest it leads to (0: none).
        std::string tutorialCharacterSname = "olivia";
        int tutorialQuestId = 0;
    };

private:
    struct State {
        std::string eventId;
        int lastCheckedLevel = 0;
        bool canHideIcons = false;
        EventLocales eventLocales;
        std::shared_ptr<EventType1Data> eventType1Data;
        std::shared_ptr<EventType2Data> eventType2Data;
        std::optional<EventType3Data> eventType3Data;
        bool isTutorialEnded = false;
        bool isStartTutorial = false;
    };
    static State state;

public:
    // The running season event's id.
    static inline std::string& eventId = state.eventId;
    // The player's level at the last season-event check after a level-up.
    static inline int& lastCheckedLevel = state.lastCheckedLevel;
    // True while a season-event tutorial is pending: the icons wait for it.
    static inline bool& canHideIcons = state.canHideIcons;
    static inline EventLocales& eventLocales = state.eventLocales;
    // Null until the type-1 event's data is loaded.
    static inline std::shared_ptr<EventType1Data>& eventType1Data = state.eventType1Data;
    // Null until the type-2 event's data is loaded.
    static inline std::shared_ptr<EventType2Data>& eventType2Data = state.eventType2Data;
    // Present while a season event of the third type is configured.
    static inline std::optional<EventType3Data>& eventType3Data = state.eventType3Data;
    // A season-event tutorial has run to its end since the cold start.
    static inline bool& isTutorialEnded = state.isTutorialEnded;
    // A season event's start tutorial has been flagged to run: the pop-ups
    // that open by themselves give way to it.
    static inline bool& isStartTutorial = state.isStartTutorial;
};
inline SeasonEventManager::State SeasonEventManager::state;
