#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/ui/UIElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"

class OutmapSeasonEventType1Behaviour;
class OutmapSeasonEventType2Behaviour;

// The hub of the three season events: the type-1 and type-2 exchange
// buildings and the type-3 quest chain. It reads the season configuration,
// hands the season answer to the buildings, chooses the season tutorial, tells
// production which event recipes show and decides when the finish windows
// open. Every field and operation is class-wide.
class SeasonEventManager {
public:
    // Reads "season_event" of the game settings root.
    static void InitConfig(const engine::JSONNode& config);
    // Notes the answer's time and hands the season answer to both buildings.
    static void InitEventsData(const engine::JSONNode& answer);
    // Both buildings, the quest chain, then the event-over check.
    static void InitEvents();
    // Moves both buildings to their configured tiles (back from an adventure).
    static void InitStaticIndexes();
    // The map places its buildings with every map load, after the answer and
    // the configuration were read: a building placed then goes to its tile
    // (and has its first initialisation, when the events were initialised
    // before it stood).
    static void OnBuildingsPlaced();
    // Whether production shows a recipe the catalogue hides.
    static bool IsRecipeVisible(const std::string& recipeSname);
    static void ResetStaticParams();
    // After a quest-list update: the season tutorials once the level-up window
    // has shown the level, else only the buildings' re-check.
    static void TryStartTutorialQuest();
    // Chooses and schedules at most one season tutorial.
    static void TryStartTutorial();
    // A season tutorial ended, was dropped or was stopped by another: the
    // start mark goes unless another season tutorial is still on its way to
    // the tutorial engine, waits in its queue or runs.
    static void OnTutorialGone();
    // After every exchange: the all-prizes-collected window once every exchange
    // event is collected.
    static void CheckShowSuccessWindow();
    // At start-up, after an adventure and when an event's time runs out: the
    // event-over window once the last event whose tutorial the player completed
    // has ended.
    static void CheckShowFailedWindow();

    // The recipes the type-2 event adds to production while it runs; none otherwise.
    static std::optional<std::vector<std::string>> ActiveEventRecipeList();

    // The season texts' localisation keys.
    struct EventLocalesData {
        EventLocalesData() = default;
        // Reads the keys the node holds; the others keep their defaults.
        explicit EventLocalesData(const engine::JSONNode& node);

        std::string locale_type_1_tutorial_window_step_1_desc = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_DESC";
        // Also the displayed names of the two type-1 materials.
        std::string locale_type_1_tutorial_window_step_1_material_from_board_orders_text =
            "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_BOARD_ORDERS_TEXT";
        std::string locale_type_1_tutorial_window_step_1_material_from_trees_text =
            "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_TREES_TEXT";
        std::string locale_type_1_tutorial_window_step_1_button = "NOTIFICATION_WINDOW_BUTTON_OK";
        std::string locale_type_1_tutorial_window_step_2_desc = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_2_DESC";
        std::string locale_type_1_tutorial_window_step_2_button = "NOTIFICATION_WINDOW_BUTTON_OK";
        std::string locale_type_1_tutorial_window_step_3_desc = "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_3_DESC";
        std::string locale_type_2_tutorial_window_step_1_desc = "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_1_DESC";
        std::string locale_type_2_tutorial_window_step_1_button = "NOTIFICATION_WINDOW_BUTTON_OK";
        std::string locale_type_2_tutorial_window_step_2_desc = "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_2_DESC";
        std::string locale_type_3_tutorial_window_desc = "SEASON_EVENT_TYPE_3_TUTORIAL_WINDOW_DESC";
        std::string locale_type_1_house_locked_wait_start_text = "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT";
        std::string locale_type_2_house_locked_wait_start_text = "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT";
        std::string locale_type_1_exchange_window_title = "SEASON_EVENT_TYPE_1_EXCHANGE_WINDOW_TITLE";
        std::string locale_type_2_exchange_window_title = "SEASON_EVENT_TYPE_2_EXCHANGE_WINDOW_TITLE";
        std::string locale_type_1_window_node_exchange_button = "SEASON_EVENT_TYPE_1_WINDOW_NODE_EXCHANGE_BUTTON";
        std::string locale_type_2_window_node_exchange_button = "SEASON_EVENT_TYPE_1_WINDOW_NODE_EXCHANGE_BUTTON";
        std::string locale_type_1_window_node_collected_text = "SEASON_EVENT_TYPE_1_WINDOW_NODE_COLLECTED_TEXT";
        std::string locale_type_2_window_node_collected_text = "SEASON_EVENT_TYPE_1_WINDOW_NODE_COLLECTED_TEXT";
        std::string locale_type_1_ready_to_exchange_text = "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT";
        std::string locale_type_2_ready_to_exchange_text = "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT";
        std::string locale_all_decorations_collected_window_title =
            "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TITLE";
        std::string locale_all_decorations_collected_window_text = "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TEXT";
        std::string locale_all_decorations_collected_window_ok_button = "NOTIFICATION_WINDOW_BUTTON_OK";
        std::string locale_is_over_window_title = "SEASON_EVENT_IS_OVER_WINDOW_TITLE";
        std::string locale_is_over_window_text = "SEASON_EVENT_IS_OVER_WINDOW_TEXT";
        std::string locale_is_over_window_ok_button = "NOTIFICATION_WINDOW_BUTTON_OK";
    };

    // How a tutorial's event panel looks, each part only when configured.
    struct TutorialUIConfig1 {
        TutorialUIConfig1() = default;
        explicit TutorialUIConfig1(const engine::JSONNode& node);
        std::optional<ConfigData::UIElementConfig> tutorialDescriptionPanel;
        std::optional<ConfigData::UIElementConfig> tutorialSpeechMask;
        std::optional<ConfigData::UITextElementConfig> tutorialDescriptionText;
    };
    struct TutorialUIConfig2 : TutorialUIConfig1 {
        TutorialUIConfig2() = default;
        explicit TutorialUIConfig2(const engine::JSONNode& node);
        std::optional<ConfigData::UIImageElementConfig> tutorialArrowImage;
        // None: the event's own list of step pictures stands; an array in the
        // configuration makes it a list (perhaps empty).
        std::optional<std::vector<ConfigData::UIImageElementConfig>> tutorialStepImageConfigs;
        std::optional<ConfigData::UIElementConfig> nextButtonConfig;
    };

    // A layout keyed by the prize's name id ("sname").
    template <class Config>
    struct NamedConfig {
        std::string sname;
        Config config;
    };

    // The configuration of one exchange type (types 1 and 2 share it).
    struct EventType1Data {
        EventType1Data() = default;
        explicit EventType1Data(const engine::JSONNode& node);
        virtual ~EventType1Data() = default;
        EventType1Data(const EventType1Data&) = default;
        EventType1Data& operator=(const EventType1Data&) = default;

        ConfigData::UIImageElementConfig windowTopBackImageConfig1{engine::JSONNode{}};
        ConfigData::UIImageElementConfig windowTopBackImageConfig2{engine::JSONNode{}};
        ConfigData::UIImageElementConfig windowTopOverImageConfig1{engine::JSONNode{}};
        ConfigData::UIImageElementConfig windowTopOverImageConfig2{engine::JSONNode{}};
        // Show a prize's count also when it is 1.
        bool show1Count = false;
        // {0} is the count.
        std::string countTextFormat = "x{0}";
        // A prize picture's layout by the prize's name id; a later entry for a
        // name replaces an earlier one.
        std::vector<NamedConfig<ConfigData::UIElementConfig>> windowRewardConfigList;
        std::optional<ConfigData::UITextElementConfig> windowRewardCountTextConfigDefault;
        std::vector<NamedConfig<ConfigData::UITextElementConfig>> windowRewardCountConfigList;
        // Type 2: the event recipes, the recipes that stay after the event and
        // the hidden crops the shop offers while it runs.
        std::optional<std::vector<std::string>> recipeList;
        std::optional<std::vector<std::string>> recipeListAfterEventComplete;
        bool showReadyRecipeAfterEventComplete = false;
        std::optional<std::vector<std::string>> agroList;
        // The tutorial panel's step pictures ("tutorial"); the list of
        // `tutorialConfig2` replaces it whenever that config exists.
        std::vector<ConfigData::UIImageElementConfig> tutorialStepImageConfigs;
        std::optional<TutorialUIConfig2> tutorialConfig2;

        // The layout of a prize's picture, or null.
        const ConfigData::UIElementConfig* RewardConfig(const std::string& sname) const;
        // The layout of a prize's count text: its own, else the default, else null.
        const ConfigData::UITextElementConfig* RewardCountConfig(const std::string& sname) const;
    };

    // The quest-chain event's configuration.
    struct EventType3Data {
        EventType3Data() = default;
        EventType3Data(std::string questCharacter, engine::Vector2 iconSize)
            : questCharacterName(std::move(questCharacter)), questCharacterIconSizeQuestList(iconSize) {}
        explicit EventType3Data(const engine::JSONNode& node);

        // The hero ("npc") of the season quests.
        std::string questCharacterName;
        // The hero's picture size in quest lists; zero keeps the designed size.
        engine::Vector2 questCharacterIconSizeQuestList;
        // Sprite of the season quest HUD icon.
        std::string hudQuestIconName;
        std::string tutorialCharacterSname = "olivia_season_event";
        // The quest the type-3 tutorial opens (0: none).
        int tutorialQuestId = 0;
        // Set by the quest chain while its current quest is the tutorial quest.
        bool isTutorialQuestActive = false;
        // The quest window's top pictures; none where the settings lay none
        // out, and that picture stays off.
        std::optional<ConfigData::UIImageElementConfig> windowTopBackImageConfig1;
        std::optional<ConfigData::UIImageElementConfig> windowTopBackImageConfig2;
        std::optional<ConfigData::UIImageElementConfig> windowTopOverImageConfig1;
        std::optional<ConfigData::UIImageElementConfig> windowTopOverImageConfig2;
        std::optional<ConfigData::UIImageElementConfig> windowTopOverImageConfig3;
        std::optional<ConfigData::UIImageElementConfig> windowTopOverImageConfig4;
    };

    // The layout of a finish window; defined in SeasonEventWindowConfig.h
    // (it holds a tutorial character placement).
    struct WindowConfig;

    // One prize of an exchange building.
    struct EventRewardItem {
        virtual ~EventRewardItem() = default;
        // The prize's name id.
        std::string rewardSname;
        // The prize itself.
        MainManager::Item rewardMaterial;
        // The prize's key in the answer; also the exchange's "prize_id".
        int rewardNumber = 0;
        // What the exchange takes from the player.
        std::vector<MainManager::Item> price;
        bool isCollected = false;
    };

private:
    // A scheduled tutorial on its way to the tutorial engine (the delay before
    // it is handed in). Its end, handed in or dropped with its farm unrun, is
    // counted once.
    struct TutorialHandover;

    struct State {
        std::shared_ptr<const WindowConfig> windowSuccessConfig;
        std::shared_ptr<const WindowConfig> windowFailConfig;
        double getDataTime = 0;
        std::string eventId;
        bool isStartTutorial = false;
        bool wasStartTutorialDue = false;
        bool isTutorialEnded = false;
        std::shared_ptr<EventType1Data> eventType1Data;
        std::shared_ptr<EventType1Data> eventType2Data;
        std::optional<EventType3Data> eventType3Data;
        std::optional<EventLocalesData> eventLocales;
        int lastCheckedLevel = 0;
        bool canHideIcons = false;
        std::vector<int> startedTutorialList;
        engine::Vector2Int indexes1{0, 0};
        engine::Vector2Int indexes2{0, 0};
        bool eventsInitialised = false;
        // Handovers under way; a new count with every reset, so one left
        // from before it counts nothing in the new run.
        std::shared_ptr<int> handovers = std::make_shared<int>(0);
    };
    static State state;

public:
    // Layouts of the all-prizes-collected and event-over windows; null until
    // the configuration is read.
    static inline std::shared_ptr<const WindowConfig>& windowSuccessConfig = state.windowSuccessConfig;
    static inline std::shared_ptr<const WindowConfig>& windowFailConfig = state.windowFailConfig;
    // Server time at which the season answer was applied.
    static inline double& getDataTime = state.getDataTime;
    // The settings' season id; the type-3 event is known by it.
    static inline std::string& eventId = state.eventId;
    // A season tutorial is scheduled, waits or runs: the pop-ups that open by
    // themselves give way to it, and no other exchange tutorial is chosen.
    // Cleared once it ended or was dropped or stopped, so a season tutorial
    // cut short holds back nothing for the rest of the run.
    static inline bool& isStartTutorial = state.isStartTutorial;
    // A season tutorial was found due since the cold start, scheduled or not,
    // ended or not: the start-up gift gives way for the whole start.
    static inline bool& wasStartTutorialDue = state.wasStartTutorialDue;
    // A season tutorial has run to its end since the cold start.
    static inline bool& isTutorialEnded = state.isTutorialEnded;
    // Null until "config_by_type" names the type.
    static inline std::shared_ptr<EventType1Data>& eventType1Data = state.eventType1Data;
    static inline std::shared_ptr<EventType1Data>& eventType2Data = state.eventType2Data;
    // Present while a quest-chain event is configured.
    static inline std::optional<EventType3Data>& eventType3Data = state.eventType3Data;
    // The season texts' keys the settings give; none until "config_by_type"
    // is read (from its "locales", else from the season node itself).
    static inline std::optional<EventLocalesData>& eventLocales = state.eventLocales;
    // The keys to show season texts by: the settings' record, or its
    // default keys while there is none.
    static const EventLocalesData& Locales();
    // The player's level when the season tutorials were last considered.
    static inline int& lastCheckedLevel = state.lastCheckedLevel;
    // From the choice of a season tutorial until its script begins or is
    // dropped: the HUD hides the season quest icon meanwhile.
    static inline bool& canHideIcons = state.canHideIcons;
    // Event types (1, 2, 3) whose tutorial was started since the cold start.
    static inline std::vector<int>& startedTutorialList = state.startedTutorialList;
    // Client tiles of the type-1 and type-2 buildings.
    static inline engine::Vector2Int& indexes1 = state.indexes1;
    static inline engine::Vector2Int& indexes2 = state.indexes2;
};
inline SeasonEventManager::State SeasonEventManager::state;
