#pragma once

#include "engine/data/JSONNode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "engine/core/RoutineHandle.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AdventureEventIconUIBehaviour;
namespace Adventures {
class AdventureInfo;
class AdventureCompetitionEventIconUI;
}
class BankOfferIconUIBehaviour;
class BaseEventIconUIBehaviour;
class AvatarChangeIconUIBehaviour;
class CapacityUIBehaviour;
class CountUIBehaviour;
class CoopEventTaskIconUIBehaviour;
class HUDOfferPackIconUIBehaviour;

class BaseMapObjectBehaviour;
class MapObjectBehaviour;
class CursorUIBehaviour;
class FlyingTextBehaviour;
class MainSceneEnergyBar;
class MoveArrowAnimationUIBehaviour;
class RadialUIBehaviour;
class SpeedUpUIBehaviour;
class ToolsUIBehaviour;
class TutorialArrowUIBehaviour;
class TutorialUIBehaviour;
namespace engine {
class GameObject;
class Image;
class RectTransform;
}

// The farm HUD: the counters, the buttons and event icons with their
// visibility rules and corner layouts, the flying icons, rising texts and
// the bubbles over map objects.
class HudUIBehaviour : public engine::Component {
public:
    // Which HUD buttons a window hides while it is up. Ignore leaves the HUD
    // as it is.
    enum class ButtonsHideType { Ignore = 0, None = 1, DefaultWindow = 2, Right = 3, Production = 4, QuestsList = 5,
                                 Quest = 6, Tutorial = 7, Shop = 8 };
    // --- the HUD's elements (HudUIBehaviourElements.cpp builds them) ----------------
    // The quests button's two clips: a completed task, and the nudge of an
    // idle player.
    static constexpr const char* COMPLETE_TASK_ANIM = "hud_ui_quests_button";
    static constexpr const char* SLEEP_USER_ANIM = "hud_ui_quests_button_sleep_user";

    // Level and counters.
    engine::Ref<engine::Text> levelText, levelOffsetedText;
    engine::Ref<CountUIBehaviour> coinsCountUI, rubiesCountUI, xpCountUI, xpOffsetedCountUI, tokenCountUI,
        pineconeCountUI;
    // Panels of other features shown in the HUD.
    engine::Ref<engine::GameObject> playerUI;
    engine::Ref<CoopEventTaskIconUIBehaviour> coopEventTaskIconUI;
    engine::Ref<BankOfferIconUIBehaviour> bankOfferIconUI;
    engine::Ref<HUDOfferPackIconUIBehaviour> offerPackIcon;
    engine::Ref<BaseEventIconUIBehaviour> offerWithTimerButton;
    engine::Ref<AvatarChangeIconUIBehaviour> userAvatarButton;
    // Plain buttons.
    engine::Ref<engine::Button> debugButton, coinsBuyButton, rubiesBuyButton, xpButton, shopButton, questsButton,
        homeButton, settingsButton, newsButton, socialButton, coopChatButton, coopEventRefuseButton, inventoryButton,
        homeButtonAtIsland, homeButtonAtSanctuary, adventureButton, islandTreasureCollectionButton;
    // The visited island's collection reward on its collection button.
    engine::Ref<engine::Image> islandTreasureCollectionButtonImage;
    // The buttons of the adventure icons made at run time.
    engine::Ref<engine::Button> adventureEventButton, adventureCompetitionEventButton;
    // The event icons of the layout: each fades in and out, shows a sprite
    // and a badge, and replays its attention clip; its feature wires the tap.
    engine::Ref<BaseEventIconUIBehaviour> sanctuaryOrdersButton, sanctuaryCollectionsButton,
        balloonSellerEventButton, postmanEventButton, storybookButton, seasonEventType1Button,
        seasonEventType2Button, seasonEventType3Button;
    // The parents of the adventure buttons made at run time.
    engine::Ref<engine::GameObject> adventureButtonOrigin, adventureCompetitionButtonOrigin;
    // Where icons land without a counter of their own; temp2 is one shared
    // rectangle moved to a screen point by every call that needs one.
    engine::Ref<engine::RectTransform> energyFlyTargetRT, bombFlyTargetRT, defaultMoving, temp2, temp;
    // The layers below and above the windows that flying icons use; a rising
    // text above the windows is held inside the screen.
    engine::Ref<engine::GameObject> parentBelow, parentAbove;
    engine::Ref<engine::Text> questPanelCompletedText, homeButtonText, homeButtonAtIslandText,
        homeButtonAtSanctuaryText;
    // Badges written by the shop and the inventory windows, made by them on
    // the HUD's shop and inventory buttons.
    engine::Ref<engine::Text> shopIndicatorText, inventoryIndicatorText;
    // The co-op chat button's badge: the count of unread lines; its parent is the badge.
    engine::Ref<engine::Text> chatIndicatorText;
    // The invitations waiting, on the social button; its parent shows while any wait.
    engine::Ref<engine::Text> socialIndicatorText;
    engine::Ref<engine::Animation> completeTaskAnimation, completeQuestAnimation;
    // The quest counters: the number of quests to collect on the quests and
    // the storybook buttons (each text's parent is its badge), and the clips
    // of a completed task or quest on the storybook and season quest buttons.
    engine::Ref<engine::Text> questsIndicatorText, storybookQuestsIndicatorText;
    engine::Ref<engine::Animation> completeStorybookTaskAnimation, completeSeasonEventTaskAnimation,
        completeStorybookQuestAnimation;
    // The visit energy, shown on a co-op mate's farm.
    engine::Ref<engine::GameObject> visitEnergyPanel;
    engine::Ref<engine::Text> visitEnergyText, visitEnergyTimerText;
    engine::Ref<engine::GameObject> visitEnergyTimerPanel;

    // --- visit energy (HudUIBehaviourVisitEnergy.cpp) ----------------------------
    // Class-level: the counter outlives the scene; the texts are the current HUD's.
    static int energy() { return state.m_Energy; }
    // The counter's size and the period's length from the neighbour
    // settings; 0 without them.
    static int EnergyMax();
    static int Delay();
    // Shows "{left}/{max}", then starts a new period when the first unit of
    // a full counter was just spent.
    static void energy(int value);
    static void CheckVisitEnergyRestoreTimer();
    // The counter refills `delay` after `ts`; the timer runs while that lies ahead.
    static void SetVisitEnergyStartTime(double ts);
    static void StartVisitEnergyRestoreTimer();
    static void StopVisitEnergyRestoreTimer();
    static void OnUpdatePerSecond();
    // Above 0 the timer panel shows the time left; at 0 the counter refills whole.
    static void SetVisitEnergyTimeText(double secondsLeft);

    // The element objects the HUD shows and hides, by their field names, in
    // declaration order (null entries skipped).
    std::vector<std::pair<std::string, engine::GameObject*>> Elements() const;
    // The object of an element's button, counter or panel; null while absent.
    static engine::GameObject* ObjectOf(const engine::Component* part);

    // --- lifecycle (HudUIBehaviourLifecycle.cpp) -------------------------------------
    // Start-up, re-synchronisation and the return from a visit (isFromNeighbor:
    // bubbles and the completed-quest text only).
    void Initialize(const engine::JSONNode& data, bool isFromNeighbor);
    // The rebuilt farm after an adventure: the class-level bubble records kept.
    void IniByStaticParams();
    void CoinsButtonOnClick();
    void RubiesButtonOnClick();
    void AdventureButtonClick();
    void SeasonEventType3ButtonClick();
    void CoopEventRefuseButtonClick();
    // The back key: it closes what hangs over the map first (the tool
    // panel's object goes back, the radial menu or the speed-up panel
    // closes), one thing a press; only with nothing open does it offer the
    // close-game dialog.
    void OnBackKey();
    // Closes the tool panel, the radial menu or the speed-up panel, the first
    // one open; false when none was.
    bool CloseMapPanel();
    // The back key's close-game dialog, when nothing else may take the key.
    bool TryOpenCloseGameDialog();
    // The quests button nudges a player who has not touched the screen for
    // the configured interval, once per interval.
    void CheckIdleHint();
    // How often the full initialisation ran on this HUD.
    int initializeCount = 0;
    // Puts the pictures the layout names on the buttons and counters that
    // show none yet; true when each of them shows its picture. A picture in
    // a bundle that has not arrived yet is looked for again, a frame after
    // each bundle arrives, until all are shown.
    bool SetLayoutIcons();

    // --- counters (HudUIBehaviourCounters.cpp) -----------------------------------------
    // Where the flying icon of the item lands; never null once the HUD is built.
    engine::RectTransform* GetTarget(const std::string& name_id);
    void OnValuesChanged(const std::string& name_id, bool inc, int newCount, int levelParam);
    void OnValuesChangedFromTakeItems(const std::string& name_id, int deltaCount, int levelParam);
    // The experience bar reached the end of the shown level: the level
    // advances, the overflow carried into it.
    void OnCompleteFillXpAnimation();
    // The max experience of the level levelText shows.
    int ShownLevelMaxXp() const;
    int ShownLevel() const;

    // --- buttons and modes (HudUIBehaviourButtons.cpp) ---------------------------------
    // Keeps the hide type (Ignore counts as None) and refreshes everything.
    void UpdateButtonsVisibility();
    void UpdateHUDIsland(bool isActive);
    void UpdateHUDSanctuary(bool isActive);
    bool hudActiveBase() const { return !m_IslandHudActive && !m_SanctuaryHudActive; }
    void UpdateAllHUDElements();
    void UpdateBaseHUDElements();
    void UpdateSettingsButton();
    void UpdateQuestButton();
    void UpdateStorybookButton();
    void UpdateSocialButton();
    void UpdateShopButton();
    void UpdateCoopEventRefuseButton();
    void UpdateNeighborMapHUDElements();
    void UpdateIslandHUDElements();
    void UpdateSanctuaryHUDElements();
    void UpdateAdventureButton();
    void UpdateAdventureEventButton();
    void UpdateAdventureEventButtonVisibility();
    void UpdateAdventureCompetitionEventButton();
    void UpdateAdventureCompetitionEventButtonVisibility();
    void StartQuestButtonAnimation(const std::string& animationName);
    void QuestCompleteAnimationStart();
    void QuestCompleteAnimationStop();
    // Whether the hide type lets the element of that list show.
    static bool Allows(const std::vector<ButtonsHideType>& list, ButtonsHideType type);
    // The co-op event refuse button's time rule: A accepted, R refused, D
    // declined (participation), I the remembered interval, C the last tap.
    static bool CoopRefuseTimesAllow(double A, double R, double D, double I, double C);

    const std::vector<ButtonsHideType> xpButtonHideTypeList{ButtonsHideType::None, ButtonsHideType::DefaultWindow,
                                                            ButtonsHideType::Tutorial, ButtonsHideType::QuestsList,
                                                            ButtonsHideType::Quest};
    const std::vector<ButtonsHideType> xpOffsetedButtonHideTypeList{ButtonsHideType::Shop};
    const std::vector<ButtonsHideType> rubyButtonHideTypeList{
        ButtonsHideType::None,       ButtonsHideType::DefaultWindow, ButtonsHideType::Shop,
        ButtonsHideType::Right,      ButtonsHideType::Production,    ButtonsHideType::Tutorial,
        ButtonsHideType::QuestsList, ButtonsHideType::Quest};
    const std::vector<ButtonsHideType> coinsButtonHideTypeList{
        ButtonsHideType::None,     ButtonsHideType::DefaultWindow, ButtonsHideType::Shop,  ButtonsHideType::Right,
        ButtonsHideType::Tutorial, ButtonsHideType::QuestsList,    ButtonsHideType::Quest};
    const std::vector<ButtonsHideType> tokenButtonHideTypeList{ButtonsHideType::None, ButtonsHideType::DefaultWindow,
                                                               ButtonsHideType::Shop, ButtonsHideType::Right,
                                                               ButtonsHideType::Tutorial};
    const std::vector<ButtonsHideType> questButtonHideTypeList{
        ButtonsHideType::None,       ButtonsHideType::DefaultWindow, ButtonsHideType::Shop, ButtonsHideType::Right,
        ButtonsHideType::Production, ButtonsHideType::QuestsList,    ButtonsHideType::Quest};
    const std::vector<ButtonsHideType> eventButtonHideTypeList{questButtonHideTypeList};
    const std::vector<ButtonsHideType> pineconeButtonHideTypeList{ButtonsHideType::None, ButtonsHideType::DefaultWindow,
                                                                  ButtonsHideType::Tutorial};
    const std::vector<ButtonsHideType> bankOfferButtonHideTypeList{tokenButtonHideTypeList};

    bool m_IslandHudActive = false;
    bool m_SanctuaryHudActive = false;
    bool inventoryButtonIgnoreHudActivity = false;
    bool isShopButtonActiveMainTutorial = false;
    bool isSocialButtonActiveMainTutorial = false;
    bool isQuestButtonActiveMainTutorial = false;
    bool isCoinsButtonActiveMainTutorial = false;
    bool isShowBottomIcons = false;

    std::optional<std::string> lastPlayedQuestButtonAnimationName;
    int lastPlayedQuestButtonAnimationTime = 0;
    engine::RoutineHandle waitQuestCompleteAnimationCoroutine;

    // --- the adventure buttons (HudUIBehaviourAdventure.cpp) -----------------------------
    // Makes or replaces the icon of a running adventure event from its
    // template; the visibility update runs whether a template was found or not.
    engine::Routine TryCreateAdventureEventButton(std::shared_ptr<Adventures::AdventureInfo> info);
    // The same for the competition: the island's template, else the generic one.
    engine::Routine TryCreateAdventureCompetitionEventButton(Adventures::AdventureCompetitionEventManager::EventData info);
    // The adventure button's badge: the adventures newly open.
    void UpdateAdventureIndicator();
    // The made icons; adventureEventButton and adventureCompetitionEventButton are their buttons.
    engine::Ref<AdventureEventIconUIBehaviour> adventureEventIcon;
    engine::Ref<Adventures::AdventureCompetitionEventIconUI> adventureCompetitionEventIcon;
    // Found inside the made adventure button.
    engine::Ref<engine::GameObject> adventureButtonArrow, adventureIndicator;
    engine::Ref<engine::Text> adventureIndicatorText;

    // --- corner layouts (HudUIBehaviourLayouts.cpp) --------------------------------------
    void UpdateLeftSideTopCornerIconsPositions();
    void UpdateTopSideRightCornerIconsPositions();
    void UpdateLeftSideBottomCornerIconsPositions();
    void UpdateBottomSideLeftCornerIconsPositions();
    void UpdateBottomSideRightCornerIconsPositions();
    void UpdateRightSideIconsPositions() {}


    // Reached before the subsystem is built; neutral answers until then.
    static void NoteSocialButtonPosition();
    // The farm scene's HUD, or null outside it.
    static HudUIBehaviour* Current();
    // The help bubbles over the map objects and the bubbles of buildings in progress.
    static void RemoveHelpUIBehaviours();
    static void CreateHelpUIBehaviours();
    static void CreateBuildProgressUIBehaviours();
    // The gate of the balloon seller and postman icons, on the scene's HUD.
    static void SetShowBottomIcons(bool show);
    static void ResetStaticParams();

    // Stores the type (Ignore counts as None) and refreshes every element.
    void UpdateButtonsVisibility(ButtonsHideType type);

    // A rising text over `pivot` (HudUIBehaviourRisingTexts.cpp); none while
    // the pivot still shows one.
    FlyingTextBehaviour* InstateFlying(const std::string& text, engine::GameObject* pivot, engine::Vector2 offset,
                                       engine::Color textColor, engine::Color outlineColor,
                                       engine::Vector2 outlineDistance, int fontSize, float time, float startDelay,
                                       const std::string& sprite);

    // Where a flying icon starts: the item and the rectangle it leaves from.
    struct Icon {
        Icon(std::string name_id, engine::RectTransform* rectTransform);
        std::string name_id;
        engine::Ref<engine::RectTransform> rectTransform;
    };
    ButtonsHideType buttonsHideType() const { return m_ButtonsHideType; }


    // Shows level, experience, coins, rubies and the other counters from the
    // profile; with newLevel (and the new coin counter) only level and experience.
    void UpdateValues(bool newLevel);
    // Moves one counter after a flying icon landed (or a reward was credited).
    void OnValuesChangedFromFlyingIcons(const std::string& name_id, bool inc, int deltaCount, int levelParam);
    // The top panel: experience bars, counters and offer icons, then the two
    // top layouts.
    void UpdateExtraTopPanelVisibility();
    // --- friends' help from the web socket (HudUIBehaviourSocketHelp.cpp) ---------------
    // One help text of the socket, "uid=P&friend_id=F&chop_help=T1,T2&object_help=O1-K1,O2-K2",
    // its parameters in any order; a name given twice takes its last value.
    class SocketMessageHelp {
    public:
        static constexpr char PARAMETER_SEPARATOR = '&';
        static constexpr char KEY_VALUE_SEPARATOR = '=';
        static constexpr char OBJECT_HELP_SEPARATOR = '-';
        static constexpr char LIST_SEPARATOR = ',';

        // The text was a well-formed help text.
        bool isInited = false;
        // The player the help is for.
        std::string uid;
        // Server ids of the trees chopped for the player.
        std::vector<std::string> chop_ids;
        // "objectId-key" entries as they came.
        std::vector<std::string> object_ids;
        // Server object id to help key, in the order the ids first came; a
        // later entry for an id replaces its key.
        std::vector<std::pair<std::string, std::string>> objectIdKeyDict;
        // The helping player.
        std::string friend_uid;

        SocketMessageHelp() = default;
        explicit SocketMessageHelp(std::string_view socketMessage);
        // Every element's text of a JSON array, parsed.
        static std::vector<SocketMessageHelp> ParseArray(const engine::JSONNode& node);
        // Well formed and naming at least one tree or object.
        bool HasHelp() const { return isInited && (!chop_ids.empty() || !objectIdKeyDict.empty()); }
        // The tree record of a chop: {"id": chop id, "help": friend}.
        HelpUIBehaviour::Data ChopRecord(const std::string& chopId) const;
        // The object record: {"object_id": id, "uid": friend, "key": key}.
        HelpUIBehaviour::Data ObjectRecord(const std::string& objectId, const std::string& key) const;
    };
    // A text routed live while the farm is ready. Help meant for another
    // player (its "uid" is not ours) is dropped.
    void OnGetSocketStringMessages(const std::string& message);
    // The texts held while the farm loaded: help texts, and the co-op
    // commands of chat records ("friend_help_to_tree", "friend_help_to_ship"),
    // which count only when the record's author is the helping player.
    void AddNewHelpFromSockets(const std::vector<std::string>& messageList);
    // A chop help over a withered tree; nothing while visiting or when the
    // tree shows a bubble already.
    void AddNewHelpToTree(const HelpUIBehaviour::Data& data);
    // A help on a growing field, a living tree or an animal not turned to
    // stone; nothing while visiting.
    void AddNewHelpToMapObject(const HelpUIBehaviour::Data& data);
    // The bubble of an object placed after the rest of the map.
    void CheckToAddHelpUIBehaviour(MapObjectBehaviour* mapObject);
    // Higher bubbles first among their siblings, so lower ones draw over them.
    void ResortHelpUIBehaviours();
    // The help frames taken from the socket, in order.
    std::vector<SocketMessageHelp> socketHelps;

    // --- the map's pointer input and editing mode -------------------------------
    // The swipe over many objects that the HUD, the radial menu and the shop
    // start; every release ends it.
    enum class Slice { None, Collect, Plant, SpeedUp, Fertilize };

    // The arrow shown over an object the finger holds, before it lifts.
    engine::Ref<MoveArrowAnimationUIBehaviour> MoveobjectArrowAnimation;
    // The tools panel over the object being placed or moved.
    engine::Ref<ToolsUIBehaviour> toolsUIBehaviour;
    // The capacity bar shown while goods fly into the silo or the barn.
    engine::Ref<CapacityUIBehaviour> capacityUI;

    // --- the map's taps (MapTapRouter routes them) -------------------------
    // The item carried over the map: a building to place (it becomes a new
    // object following the finger) or an item to apply, shown by the cursor.
    // Writing undoes the old selection first; none only undoes it.
    std::optional<std::string> m_SelectedNameId;
    std::optional<std::string> m_SelectedNameType;
    const std::optional<std::string>& selectedNameId() const { return m_SelectedNameId; }
    void selectedNameId(std::optional<std::string> name_id);
    const std::optional<std::string>& selectedNameType() const { return m_SelectedNameType; }
    // A type that is placed as an object; crops, goods, recipes and actions
    // follow the cursor instead.
    static bool SelectedBuilding(const std::optional<std::string>& name_type);

    // The item cursor and the speed-up panel over a fishing spot.
    engine::Ref<CursorUIBehaviour> cursorUIBehaviour;
    engine::Ref<SpeedUpUIBehaviour> speedUpUI;
    // Map ids of the objects that carry a friend's help bubble; a tap on one
    // is the bubble's.
    std::vector<std::uint64_t> m_HelpMapIds;

    // The frame's input step, after the camera has read the pointer: a tap
    // this frame (every frame of a swipe) goes to the router with the object
    // under the finger, none over the interface.
    void PostUpdate();
    // A tap with nothing selected.
    void clickDefault(engine::GameObject* clicked);
    // A tap, or a frame of a swipe, with the selection.
    void clickSelected(engine::GameObject* clicked);
    // A place a swipe crossed between two frames, routed as that frame's tap
    // would be.
    void RouteSwipePoint(engine::GameObject* hit);
    static BaseMapObjectBehaviour* GetBaseMapObjectFromClickObject(engine::GameObject* t);
    // The last tap routed (none for a tap over the interface) and how many were.
    engine::Ref<engine::GameObject> lastRoutedTap;
    int routedTapCount = 0;
    // The layout's pictures not all shown yet, and how many bundles were in
    // when they were last looked for.
    bool layoutIconsPending = false;
    std::size_t layoutIconsBundles = 0;

    void Awake() override;
    // Wires the tool panel, the radial menu and the speed-up panel (closed
    // whenever a window shows or the camera moves).
    void Start() override;

    // --- the radial action menu ---------------------------------------------------
    // The one menu over tapped map objects; built with the HUD, wired when it
    // starts, closed whenever a window shows or the camera moves.
    engine::Ref<RadialUIBehaviour> radialUIBehaviour;




    // The tutorial arrow that points at map objects and HUD buttons.
    engine::Ref<TutorialArrowUIBehaviour> tutorialArrowUI;
    // The tutorial's speech window: a character beside a text.
    engine::Ref<TutorialUIBehaviour> tutorialUI;

    // --- the friends' help bubbles (HudUIBehaviourHelp.cpp) ---------------------------
    // The bubbles shown, at most one per object (m_HelpMapIds holds their map ids).
    std::vector<engine::Ref<HelpUIBehaviour>> m_HelpUIBehaviours;
    // The first bubble over the object of that map id, or none.
    HelpUIBehaviour* GetHelpUIBehaviour(std::uint64_t map_id);
    // A bubble for each stored help whose object shows none yet and can take it.
    void InstantiateHelpUIBehaviours();
    // The bubble, its map id and its help leave.
    void RemoveHelpUI(HelpUIBehaviour* bubble);
    // The bubble lists exist: from the first InstantiateHelpUIBehaviours
    // until RemoveHelpUIBehaviours (a visit to another farm).
    bool helpListsMade() const { return m_HelpListsMade; }

    // --- debug placement tools (src/ui/hud/debug, developer builds only) --------------
    // Each fills the map from its bottom corner with its catalogue's items on
    // the first free tiles, and stops at the first that finds no room. They
    // are defined only where the developer tools are compiled in; no layout
    // binds them and nothing in the game calls them.
    MapObjectBehaviour* DEBUG_PlaceBase(const std::string& name_id, const std::string& methodName,
                                        engine::Vector2Int& indexes, engine::Vector2Int space);
    void DEBUG_PlacePlants();
    void DEBUG_PlaceTrees();
    void DEBUG_PlaceAnimals();
    void DEBUG_PlaceRareAnimals();
    void DEBUG_PlaceProduction();
    void DEBUG_PlaceDefault(const std::vector<std::string>& name_ids, const std::string& methodName);
    // Clears the grass of one tile: its zone unlocked as loaded, its objects moved off.
    void OnCheck(engine::Vector2Int indexes);

    // --- the bubbles of buildings under construction (HudUIBehaviourBuildProgress.cpp) ---
    // What the bubbles are made from: one record per building, kept while
    // the scene is rebuilt.
    static std::vector<ProductionBuildProgressUIBehaviour::Data>& productionBuildProgresDataList() {
        return state.productionBuildProgresDataList;
    }
    // Once per map id and only for a registered building: a bubble, its
    // record stored, the bubbles re-sorted.
    void AddNewProductionBuildProgressUIBehaviour(std::uint64_t map_id);
    // All bubbles made again from the stored records whose building exists.
    void InstantiateProductionBuildProgressUIBehaviours();
    void ResortProductionBuildProgressUIBehaviours();
    // The bubble (and its record) leaves; nothing when there is none.
    void RemoveProductionBuildProgressUI(std::uint64_t map_id);
    void RemoveProductionBuildProgressUI(ProductionBuildProgressUIBehaviour* bubble);
    // Every bubble follows its building and shows its time.
    void UpdatePositionsProductionBuildProgressUI();
    ProductionBuildProgressUIBehaviour* GetProductionBuildProgressUI(std::uint64_t map_id) const;
    const std::vector<engine::Ref<ProductionBuildProgressUIBehaviour>>& productionBuildProgressUIBehaviours() const {
        return m_ProductionBuildProgressUIBehaviours;
    }

private:
    struct State {
        std::vector<ProductionBuildProgressUIBehaviour::Data> productionBuildProgresDataList;
        std::vector<HelpUIBehaviour::Data> helpData;
        int xpDec = 0;
        int m_Energy = 0;
        bool isRestoreTimerActive = false;
        double restoreVisitEnergyTime = 0.0;
        engine::Subscription visitEnergyTick;
    };
    static State state;

public:
    // --- class-level state --------------------------------------------------------------
    static inline int& xpDec = state.xpDec;
    static inline int& m_Energy = state.m_Energy;
    static inline bool& isRestoreTimerActive = state.isRestoreTimerActive;
    static inline double& restoreVisitEnergyTime = state.restoreVisitEnergyTime;
    // The helps waiting on the player's objects, in arrival order, kept while
    // the scene is rebuilt; the HUD's initialisation refills them.
    static inline std::vector<HelpUIBehaviour::Data>& helpData = state.helpData;

private:
    void UpdateBottomSideLeftCornerIconsVisibility();
    // The frame's tap goes to the map's router.
    void RouteTap();
    // Makes the elements the scene did not give (HudUIBehaviourElements.cpp).
    void BuildElements();
    // Wires the buttons, the event handlers and the panels once per scene.
    void WireButtons();
    void OnWindowRequested();
    void OnCameraChanged();
    void SetTexts(bool isFromNeighbor);
    std::vector<engine::Subscription> m_HudSubscriptions;
    engine::GameObject& ProductionBuildProgressParent();
    engine::GameObject& HelpParent();
    // A full-screen layer of bubbles under the HUD's own panels, found or
    // made once by name and kept in `layer`.
    engine::GameObject& BubbleLayer(engine::Ref<engine::GameObject>& layer, const char* name);
    engine::Ref<engine::GameObject> m_HelpParent;
    bool m_HelpListsMade = false;
    // A bubble over the object of the record, listed with its map id.
    HelpUIBehaviour* MakeHelpUI(const HelpUIBehaviour::Data& record);
    std::vector<engine::Ref<ProductionBuildProgressUIBehaviour>> m_ProductionBuildProgressUIBehaviours;
    engine::Ref<engine::GameObject> m_ProductionBuildProgressParent;

    ButtonsHideType m_ButtonsHideType = ButtonsHideType::None;

    // --- rising texts (HudUIBehaviourRisingTexts.cpp) ---------------------------------
public:
    FlyingTextBehaviour* InstateFlyingWithOffset(const std::string& text, engine::GameObject* gameObject,
                                                 int fontSize, float time);
    FlyingTextBehaviour* InstateFlying(const std::string& text, engine::GameObject* gameObject,
                                       engine::Vector2 offset, int fontSize, float time, const std::string& sprite);
    // Starts at startPosition under parentTransform (parentAbove when none),
    // moving in the parent's local positions.
    FlyingTextBehaviour* InstateFlyingWithOffsetAndOutline(const std::string& text, engine::GameObject* gameObject,
                                                           engine::Vector2 startPosition, engine::Color textColor,
                                                           engine::Color outlineColor,
                                                           engine::Vector2 outlineDistance, int fontSize, float time,
                                                           engine::RectTransform* parentTransform);
    FlyingTextBehaviour* InstateFlyingWithColor(const std::string& text, engine::GameObject* gameObject,
                                                engine::Color textColor, engine::Color outlineColor, int fontSize,
                                                float time);
    FlyingTextBehaviour* InstateFlying(const std::string& text, engine::GameObject* gameObject, int fontSize,
                                       float time, const std::string& sprite);

    // A copy of the rising-text template under `parent` (the upper layer when
    // none), not set yet; none while the pivot shows a text.
    FlyingTextBehaviour* NewFlyingText(engine::GameObject* pivot, engine::RectTransform* parent);

private:
    engine::RectTransform& ParentAbove();

    // --- build-progress bubbles (HudUIBehaviourBuildProgress.cpp) ----------------------
public:
    // A visit to another farm starts: every bubble goes, the store stays.
    void RemoveProductionBuildProgressUIBehaviours();
    ProductionBuildProgressUIBehaviour* GetProductionBuildProgressUIBehaviour(std::uint64_t map_id) const {
        return GetProductionBuildProgressUI(map_id);
    }

    // --- flying item icons (HudUIBehaviourFlights.cpp) -------------------------------
    // Each makes one icon on the layer above the windows (isAbove) or below
    // them and returns it; the icon lands on GetTarget(name_id) unless the
    // row says otherwise. A count above 0 shows "+count". The flights only
    // show a gain; whoever spawns them has credited it already.
    MovingUIBehaviour* InstateMoving(const std::string& name_id, engine::Vector2 position, bool isAbove,
                                     bool hasSpread);
    MovingUIBehaviour* InstateMoving(const std::string& name_id, int count, engine::Vector2 position, bool isAbove,
                                     bool hasSpread);
    MovingUIBehaviour* InstateMovingWithCallback(const std::string& name_id, int count, engine::Vector2 position,
                                                 std::function<void()> callback, bool isAbove, bool hasSpread);
    MovingUIBehaviour* InstateMovingWithMediumSize(const std::string& name_id, int count, engine::Vector2 position,
                                                   bool isAbove, bool hasSpread);
    MovingUIBehaviour* InstateMovingWithSize(const std::string& name_id, engine::RectTransform* rectTransform,
                                             bool isAbove, bool hasSpread);
    MovingUIBehaviour* InstateMovingWithSize(const std::string& name_id, int count,
                                             engine::RectTransform* rectTransform, bool isAbove, bool hasSpread);
    MovingUIBehaviour* InstateMovingWithSize(const Icon& icon, bool isAbove, bool hasSpread, bool withSpreadSize,
                                             float spreadSize);
    MovingUIBehaviour* InstateMovingWithSize(const Icon& icon, int count, bool isAbove, bool hasSpread,
                                             bool withSpreadSize, float spreadSize, bool isFromQuest,
                                             std::function<void()> customCallbackOnDone);
    // Lands on GetTarget(data.name_id); customCallbackOnDone runs before the
    // data's own callback.
    MovingUIBehaviour* InstateMovingBase(MovingUIBehaviour::Data data, std::function<void()> customCallbackOnDone);
    // The data as it is: target and callback filled by the caller (a recipe
    // flying into its queue slot).
    MovingUIBehaviour* InstateMovingBaseWithCallback(MovingUIBehaviour::Data data);
    MovingUIBehaviour* InstateMovingBase(const std::string& name_id, engine::RectTransform* rectTransform,
                                         engine::RectTransform* target, bool isAbove, bool hasSpread, bool withSize,
                                         std::function<void()> callback, engine::Vector2 scaleSize, bool mute,
                                         float flyTime);
    // A map drop with no place on the map goes on from its screen point.
    MovingUIBehaviour* InstateMovingBaseWithoutRectTransform(MovingUIBehaviour::Data data,
                                                             engine::Vector2 position);
    // The icons flying in both layers, inactive ones included.
    std::vector<engine::Ref<MovingUIBehaviour>> MovingIcons() const;
    // The templates every icon copies its tuning from, made once.
    MovingUIBehaviour& MovingTemplate();
    MovingUIBehaviour& MovingLocalTemplate();
    engine::Ref<MovingUIBehaviour> movingUIPrefab, movingUILocalPrefab;

private:
    MovingUIBehaviour* NewMoving(bool isAbove, bool local);
    engine::GameObject& ParentBelow();

public:

    // --- adventure energy bar (HudUIBehaviourEnergyBar.cpp) -------------------------
public:
    // The bar beside the adventure button; the layout may set it, otherwise
    // the HUD makes its own when it wakes.
    engine::Ref<MainSceneEnergyBar> mainSceneEnergyBar;

private:
    void AwakeEnergyBar();
};
inline HudUIBehaviour::State HudUIBehaviour::state;
