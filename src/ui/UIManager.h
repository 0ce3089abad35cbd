#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/ui/TargetUIBehaviour.h"

namespace engine {
class Button;
class Canvas;
class EventSystem;
class GameObject;
class Text;
class Image;
class RectTransform;
}  // namespace engine
class BaseUIBehaviour;
class UIQueEntity;
class HudUIBehaviour;
class HudNotificationManager;
class FlyingTextBehaviour;
class BankUIBehaviour;
class BuyResourcesUIBehaviour;
class BuyResourcesRangeUIBehaviour;
class BuyTokensUIBehaviour;
class DelayedPaymentCompleteUIBehaviour;
class BuyConsumablesUIBehaviour;
class MessageDialogUIBehaviour;
class MessageDialogByDataUIBehaviour;
class MessageDialogSimpleUIBehaviour;
class ReceivedUIBehaviour;
class LevelUpUIBehaviour;
class NoInternetUIBehaviour;
class MaintenanceUIBehaviour;
class CoopChatUIBehaviour;
class CoopUserActionConfirmUI;
class CoopUserActionsPopupUIBehaviour;
class CoopUnlockedUIBehaviour;
class SlideUIBehaviour;
class HintUIBehaviour;
class UnlockInfoUIBehaviour;

// The farm scene's window registry. Every window is a scene object below the
// registry's canvas carrying a BaseUIBehaviour; the registry knows each one by
// the name of its object and opens windows only through three first-in-
// first-out queues, picked by the part of the name before its first "_":
// "default", "note" or "event". Each queue shows at most one window at a time;
// an "event" window closes what the other two show and holds them until the
// "event" queue has run dry.
//
// It also holds the windows of every feature by field, the scene parts the
// whole interface shares (canvas, curtains, HUD), starts the windows over
// frames under the loading bar, and hosts the routines of small effects.
//
// Requests the registry cannot serve are refused, logged and stall nothing:
// a show before the queues exist, of a name without a queue prefix or of a
// name no window is registered under.
class UIManager : public engine::Component, public TargetUIBehaviour::ITargetUI {
public:
    static constexpr char TYPE_SEPARATOR = '_';
    // The queue's type id is its index.
    static constexpr std::array<std::string_view, 3> TYPES = {"default", "note", "event"};

    // One request to show a window.
    struct Elem {
        std::string name_id;
        float time = 1.0f;
    };

    // One device rule of "window_init_by_frame_params".
    struct WindowCreateByFrameCategoryParams {
        // A prefix of the device model; an entry without one matches nothing.
        std::optional<std::string> deviceName;
        // Megabytes; the rule applies at or below it.
        int systemMemorySize = 0;
        static WindowCreateByFrameCategoryParams Parse(const engine::JSONNode& node);
    };
    // "window_init_by_frame_params" of the game settings; every key may be missing.
    struct WindowCreateByFrameParams {
        bool isNeedCheck = false;
        std::vector<WindowCreateByFrameCategoryParams> deviceList;
        std::optional<WindowCreateByFrameCategoryParams> otherDevices;
        std::vector<std::string> windowListAtStartup;
        std::vector<std::string> windowListRuntime;
        // Windows per frame on a matched device; below 2 gives 1.
        int windowInitByFrameCount = 1;
        static WindowCreateByFrameParams Parse(const engine::JSONNode& node);
    };

    enum class ErrorCode { Internet, Server_1, Server_2, Server_False, Server_Error, Parse };
    enum class SyncType { Default, OrderBoard, Dirigible, Regatta_Progress };

    UIManager();
    ~UIManager() override;

    // The registry of the current scene, found and cached on first use; the
    // cache empties at every change of the active scene. Null outside the farm.
    static UIManager* Singleton();

    // --- queues ----------------------------------------------------------
    // Queues a request for the window, then raises OnShow. Shown in the same
    // call when its queue is idle. False (logged, nothing queued, OnShow not
    // raised) before the queues exist, for a name without a queue prefix and
    // for a name no window is registered under.
    bool Show(const std::string& name);
    // Puts the request into the queue its name selects; "event" requests
    // hold the other two queues. False as Show refuses.
    bool Add(const Elem& elem);
    // Hides the window queue `typeId` shows; the callback runs once that hide
    // has ended (also when the window is switched off or destroyed instead),
    // or at once when there is nothing to hide.
    void Hide(int typeId, std::function<void()> callback = {}, bool isCheckBaseUIActive = false);
    // Every waiting request of that name; the shown window stays.
    void RemoveWindow(const std::string& name);
    // Empties the waiting lists of all three queues; shown windows stay.
    void ClearQue();
    // Closes the over-windows, then every window of the "default" queue as
    // they come up, until it shows none and has none waiting.
    engine::Routine CloseAllWindows(bool isCheckBaseUIActive);
    // The registered window of that name, or null.
    BaseUIBehaviour* GetBaseUI(const std::string& name) const;
    static std::string GetTypeName(std::string_view name);
    // -1 when it is no queue's name.
    static int GetTypeId(std::string_view typeName);
    // Null for an unknown type name or before the queues exist.
    UIQueEntity* GetUIQue(std::string_view typeName) const;
    UIQueEntity* GetUIQue(int typeId) const;
    bool queuesExist() const { return !m_UIQues.empty(); }
    // The queues exist and the "default" queue shows nothing and has nothing waiting.
    bool emptyAndNotShowing() const;
    // The object name of the window the "default" queue shows.
    std::optional<std::string> currentShowingBaseUIName() const;
    // The level-up window is up and the queues will be cleared when it closes.
    static bool IsCurrentWindowLevelUp();
    // Shows the window once the storages are reloaded, so that it opens on
    // the barns' counts as the server holds them; nothing while a reload
    // already runs or the level-up window is up.
    static void ShowAfterStoragesReload(BaseUIBehaviour& window);
    bool isInitialized() const { return m_Initialized; }
    // How many windows are registered by name.
    std::size_t registeredWindowCount() const { return m_BaseUIs.size(); }
    // How often a show of that name was refused.
    int refusedShowCount(const std::string& name) const {
        auto it = m_RefusedShows.find(name);
        return it == m_RefusedShows.end() ? 0 : it->second;
    }
    // Raised after every accepted Show.
    engine::Event<> OnShow;

    // --- start-up ----------------------------------------------------------
    static void CheckIsChangeWindowCreateByFrame(const engine::JSONNode& params);
    // The display cut-out configuration is not read.
    static void InitCheckNotch(const engine::JSONNode& config);
    // The shop's list fitting, then the safe-area step.
    static void PreInitialize();
    // Makes the queues, then registers and initialises every window below
    // the registry, a few per frame, reporting the loading bar's window stage.
    engine::Routine InitializeByFrame();
    // The same in one call, without the frame breaks and the HUD notifications.
    void Initialize();
    static void ResetStaticParams();

    // Builds the farm scene's interface below the registry from its built-in
    // template (the canvas, the shared scene parts and every window of the
    // window table) and fills the registry's fields from it. Once per registry.
    void BuildFarmInterface();

    // --- shared scene parts and services -------------------------------------
    // Hides the item tooltip, when there is one. As the farm scene's routine
    // host this is how a state graphic closes the tooltip when its press ends.
    void HideHint() override;
    // The state graphics and counters run their routines on the registry, so
    // that they finish while their own control is switched off.
    engine::Component* GetCoroutineHost() override { return this; }
    FlyingTextBehaviour* CreateRubyApproveFlyingText(engine::GameObject* pivot, float pixelOffset);
    FlyingTextBehaviour* CreatePickAdventureFlyingText(const std::string& text, engine::GameObject* pivot,
                                                       float pixelOffset);
    // The platform's safe area of the screen, in pixels.
    static engine::Rect GetSafeArea();
    // The cut-out adjustment it belongs to is switched off: changes nothing.
    void UpdateSafeArea();

    engine::Ref<engine::Canvas> canvas;
    // Feeds the device's pointer to the interface every frame.
    engine::Ref<engine::EventSystem> eventSystem;
    engine::Ref<engine::RectTransform> canvasRectTransform;
    engine::Ref<engine::Image> curtainBottom, curtainTop, curtainSlide, curtainDebug;
    engine::Ref<BaseUIBehaviour> curtainVisit;
    engine::Ref<HudUIBehaviour> hudUI;
    engine::Ref<HudNotificationManager> hudNotificationManager;
    // The scene's one item tooltip.
    engine::Ref<HintUIBehaviour> hintUI;
    // Greys out the images of unavailable items.
    std::shared_ptr<const engine::Material> grayscaleMaterial;
    // The error window's object: not a queued window, shown by activating it.
    engine::Ref<engine::GameObject> errorUI;
    // Width, in reference units, that wide windows may fill.
    float safeAreaWidth = 1920.0f;
    // Cover the strips beside a display cut-out; the map takes no touch
    // that lands on them. Off while the cut-out adjustment is.
    engine::Ref<engine::RectTransform> safeAreaBlockPanelLeft, safeAreaBlockPanelRight;

    // --- the error window and re-synchronisation ----------------------------
    // (UIManagerErrorFix.cpp)
    // Shows the error window and starts the re-synchronisation of that kind,
    // or switches the window to asking for a restart.
    void ShowErroUI(ErrorCode errorCode, std::optional<std::string> url, std::optional<std::string> responseText,
                    std::optional<std::string> errorText, SyncType syncType);
    // Reloads the player's state without the error window.
    void StartHiddenSync();
    bool IsHiddenSyncActive() const;
    bool IsSyncActive() const;
    void ResetUIAndMapObjectsWhenShowErrorUI();
    // Each frame: hides a left-over error window.
    void CheckShowErrorUI();
    engine::Routine ErrorFix(ErrorCode errorCode);
    engine::Routine ErrorFixOrderBoard(ErrorCode errorCode);
    engine::Routine ErrorFixDirigible(ErrorCode errorCode);
    engine::Routine ErrorFixRegatta(ErrorCode errorCode);
    engine::Routine HiddenSync();
    // Before the farm is open: asks the refused requests of the cold start
    // again behind the window (counted as a try of the refusal at failedUrl),
    // then hides it.
    engine::Routine ErrorFixAtStart(ErrorCode errorCode, std::string failedUrl);
    static std::string_view ErrorCodeName(ErrorCode errorCode);
    // The error window draws over every canvas of the farm scene.
    static constexpr int kErrorWindowSortingOrder = 30;
    // The HUD's layer for what rises or flies from a window: over the
    // windows, under the dialog over them (kErrorWindowSortingOrder - 10).
    static constexpr int kHudAboveSortingOrder = 5;
    // Gives a window a canvas of its own, drawn and hit-tested at that order
    // among the scene's canvases; null, and nothing changed, when it has one.
    static engine::Canvas* AddOwnCanvas(engine::GameObject& window, int sortingOrder);
    engine::Ref<engine::Text> errorUITileText, errorUIDescText;
    engine::Ref<engine::Button> m_ErrorButton;
    engine::Ref<engine::GameObject> m_ErrorAnimation;
    bool m_ErrorUIInit = false;
    int m_ErrorFixes = 0;
    // Before the farm is open: tries so far per refused request (by the
    // address the failure names), so two refusals do not use up each other's.
    std::unordered_map<std::string, int> m_StartFixes;
    bool m_IsFixErrorDelay = false;
    bool isErrorReloadGame = false;

    // --- windows of the features, by field -----------------------------------
    // A window whose feature component exists carries it; the others are
    // windows with their window component alone until their feature adds one.
    engine::Ref<BankUIBehaviour> bankUI;
    engine::Ref<BuyResourcesUIBehaviour> buyResourcesUI;
    engine::Ref<BuyResourcesRangeUIBehaviour> buyResourcesRangeUI;
    engine::Ref<BuyConsumablesUIBehaviour> buyConsumablesUI;
    engine::Ref<MessageDialogUIBehaviour> messageDialogUI, messageDialogOverUI, messageDialogOverImportantUI;
    engine::Ref<MessageDialogUIBehaviour> landUnlockedUI, visitingUI, visitingIslandUI, coopEventRequiredLevelUI;
    engine::Ref<MessageDialogByDataUIBehaviour> messageDialogByDataUI, messageDialogByDataOverUI;
    engine::Ref<MessageDialogByDataUIBehaviour> messageDialogByDataUIBlocker;
    engine::Ref<MessageDialogSimpleUIBehaviour> messageDialogSimpleOverUI;
    engine::Ref<ReceivedUIBehaviour> rewardUI, exchangeUI;
    engine::Ref<LevelUpUIBehaviour> levelUpUI;
    engine::Ref<NoInternetUIBehaviour> noInternetUI;
    engine::Ref<MaintenanceUIBehaviour> maintenanceUI;
    engine::Ref<CoopChatUIBehaviour> coopChatUIBehaviour;
    engine::Ref<SlideUIBehaviour> slideUI, slideUI2;
    // The locked-feature info window.
    engine::Ref<UnlockInfoUIBehaviour> unlockInfoUI;
    // Application core
    engine::Ref<BaseUIBehaviour> startUI, termsUI, migrateToNewAppUI;
    // Server link and player profile
    // Window system
    // Farm map
    engine::Ref<BaseUIBehaviour> unlockUI;
    // Production and farming
    engine::Ref<BaseUIBehaviour> productionUI, productionUpgradeUI, animalHouseUI, chefUI;
    // Storage and building shop
    engine::Ref<BaseUIBehaviour> shopUI, storageUI, storageUpgradeUIBehaviour;
    engine::Ref<BaseUIBehaviour> storageUpgradeCompleteUIBehaviour, inventoryUIBehaviour;
    // Orders
    engine::Ref<BaseUIBehaviour> orderBoardUI, dirigibleOrdersUI, dirigibleStarCountUI, visitorUI;
    engine::Ref<BaseUIBehaviour> shipOrdersArrivedUI, shipOrdersAwayUI, shipOrderPopupUI;
    // Quests and progression
    engine::Ref<BaseUIBehaviour> questUI, questsUI, achievementsUI, levelInfoUI, dailyBonus5DayUI;
    engine::Ref<BaseUIBehaviour> updateRewardInfoBehaviour, updateRewardCollectBehaviour;
    engine::Ref<BaseUIBehaviour> comebackRewardCollectUI;
    // Tutorial
    engine::Ref<BaseUIBehaviour> tutorialShowUI, tutorialHintUI;
    // Trade islands and market
    engine::Ref<BaseUIBehaviour> marketStandLeftUI, marketStandRightUI, marketStandEditUI;
    engine::Ref<BaseUIBehaviour> marketStandPlayerUI, newspaperUI, islandMarketUI, islandMarketSlotUnlockedUI;
    engine::Ref<BaseUIBehaviour> islandKeyListUI, islandListUI, islandTreasureCollectionUI;
    engine::Ref<BaseUIBehaviour> islandTreasureCollectionRewardUI;
    // Social and visiting
    engine::Ref<BaseUIBehaviour> socialUI, parcelOpenUI, parcelReceiveUI, chooseAvatarUI;
    // Co-op team and chat
    engine::Ref<CoopUnlockedUIBehaviour> coopUnlockedUIBehaviour;
    engine::Ref<BaseUIBehaviour> coopInfoUI, coopInfoNeighborUI;
    engine::Ref<CoopUserActionsPopupUIBehaviour> coopUserActionsPopupUI;
    engine::Ref<CoopUserActionConfirmUI> coopUserActionConfirmUI;
    // Co-op event
    engine::Ref<BaseUIBehaviour> coopEventUI, coopEventUserRankingUI, coopChangeLeagueUI;
    engine::Ref<BaseUIBehaviour> coopEventResultWindowUI, coopEventTaskCompleteUI;
    // Event competitions
    engine::Ref<BaseUIBehaviour> balloonSellerTaskEventUI, postmanCompetitionUI, balloonSellerCompetitionUI;
    engine::Ref<BaseUIBehaviour> competitionEventFinishUI, eventFinishUI;
    // Season events
    engine::Ref<BaseUIBehaviour> seasonEventType1UI, seasonEventType2UI, seasonEventQuestUI;
    engine::Ref<BaseUIBehaviour> seasonEventFinishSuccessUI, seasonEventFinishFailedUI, holidayGiftUI;
    // Outer map
    engine::Ref<BaseUIBehaviour> fortuneWheelUI, storybookListUI, storybookQuestUI, storybookCompleteUI;
    engine::Ref<BaseUIBehaviour> storybookUnlockinfo, captainsClubUI, fishingUI, fishInfoUI;
    engine::Ref<BaseUIBehaviour> unlockFishingSpotUI;
    engine::Ref<BaseUIBehaviour> storybookTimeIsOverUI;
    // Sanctuary
    engine::Ref<BaseUIBehaviour> sanctuaryOrdersUI, sanctuaryOrdersShortUI, sanctuaryAnimalOrdersUI;
    engine::Ref<BaseUIBehaviour> sanctuaryCollectionUI, visitingSanctuaryUI;
    // Bank, offers and ads
    engine::Ref<BuyTokensUIBehaviour> buyTokensUI;
    engine::Ref<DelayedPaymentCompleteUIBehaviour> delayedPaymentCompleteUI;
    engine::Ref<BaseUIBehaviour> offerPackWithTimerUI;
    engine::Ref<BaseUIBehaviour> offerWithTimerUI, offerRandomUI;
    // Adventure travel and save
    engine::Ref<BaseUIBehaviour> travelAdventureUI, pickAdventureUI, repairAdventureUI;
    engine::Ref<BaseUIBehaviour> repairDetailsAdventureUI, adventureEventAnnounceUI, adventureEventCompleteUI;
    // Adventure competition and farm-side adventure windows
    engine::Ref<BaseUIBehaviour> adventureCollectionsUI, adventureCompetitionEventUI;
    engine::Ref<BaseUIBehaviour> adventureCompetitionFinishWindowUI, competitionFinishRewardsWindowUI;
    // Settings and platform services
    engine::Ref<BaseUIBehaviour> settingsUI, advancedSettingsUIBehaviour, aboutTheGameUIBehaviour;
    engine::Ref<BaseUIBehaviour> farmNameUIBehaviour, languageSettingsUIBehaviour, selectSaveUI;
    engine::Ref<BaseUIBehaviour> logoutGPGSandFBUI, thankForRateUI, rateTheGameUI, newsWindowUI;

    // Class-level start-up settings.
    static const WindowCreateByFrameParams& windowCreateByFrameParams() {
        return state.windowCreateByFrameParams;
    }
    static int windowInitByFrameCount() { return state.windowInitByFrameCount; }
    static bool isNeedCreateByFrame() { return state.isNeedCreateByFrame; }
    static double lastSyncTime() { return state.lastSyncTime; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UIQueEntity;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        UIManager* m_Singleton = nullptr;
        bool isSingletonSet = false;
        engine::Subscription sceneChanged;
        WindowCreateByFrameParams windowCreateByFrameParams;
        int windowInitByFrameCount = 5;
        bool isNeedCreateByFrame = false;
        double lastSyncTime = 0.0;
    };
    static State state;
    static inline UIManager*& m_Singleton = state.m_Singleton;

    void MakeQueues();
    void Register(BaseUIBehaviour& window);
    void FinishInitialization();
    void OnLeveledUp(int level);
    std::string LevelUpWindowName() const;

    std::vector<std::unique_ptr<UIQueEntity>> m_UIQues;
    std::unordered_map<std::string, engine::Ref<BaseUIBehaviour>> m_BaseUIs;
    bool m_Initialized = false;
    bool m_IsWindowsHiding = false;
    bool m_InterfaceBuilt = false;
    std::unordered_map<std::string, int> m_RefusedShows;
    // One-shot handlers of Hide, each waiting for its window to end its hide.
    struct HideWait {
        engine::Subscription hidden;
        engine::Subscription gone;
    };
    std::list<HideWait> m_HideWaits;
    std::vector<engine::Subscription> m_InterfaceSubscriptions;
    engine::Subscription m_LevelUpSubscription;
    engine::Subscription m_LevelUpAfterTutorial;

    // The error window's routines and their parts (UIManagerErrorFix.cpp).
    struct SyncAnswers;
    enum class SyncKind { Default, OrderBoard, Dirigible, Hidden };
    void Update() override;
    void InitErrorUI();
    // The window's own look, made once when the scene gives it none.
    void BuildErrorWindowLook(engine::GameObject& window);
    void TurnErrorBusyMark();
    void SetErrorTexts(const std::string& title, const std::string& description, bool restartButton);
    void StopSyncRoutines();
    void EndFix(bool hidden);
    engine::Routine LoadAndApply(SyncKind kind, ErrorCode errorCode);
    engine::RoutineHandle m_FixRoutine;
    engine::RoutineHandle m_HiddenSyncRoutine;
    engine::Subscription m_ErrorButtonClick;
    float m_ErrorBusyAngle = 0.0f;
};
