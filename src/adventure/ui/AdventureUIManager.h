#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIEnergyConfirm.h"
#include "src/adventure/ui/AdventureUIPickAdventure.h"
#include "src/adventure/ui/AdventureUIManagerMessageDialog.h"
#include "src/adventure/ui/AdventureUIRestartGameBackground.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

class FlyingTextBehaviour;
class NoInternetUIBehaviour;
class MaintenanceUIBehaviour;

namespace engine {
class RectTransform;
}

namespace Adventures {

class AdventureObject;
class AdventureObjectAutoproduction;
class AdventureObjectProduction;
class IAdventureObjectBuild;
namespace UIComponents {
class AdventureUICompleteBonus;
class AdventureUICompleteReward;
class AdventureUICompleteTimer;
class AdventureUIQuest;
class AdventureUIQuestList;
class AdventureUIDelayedPaymentComplete;
class AdventureUIOfferWithTimer;
class AdventureUIUseResource;
class AdventureUIProduction;
}  // namespace UIComponents

// The adventure scene's window manager (adventure UI and HUD). Its windows,
// queue, energy display and hidden re-synchronisation come with the
// adventure UI; until then it keeps the scene's references and answers
// neutrally.
class AdventureUIManager : public engine::Component, public TargetUIBehaviour::ITargetUI {
public:
    // The adventure scene's manager; null outside the adventure scene.
    static AdventureUIManager* Singleton() { return engine::SceneManager::FindObjectOfType<AdventureUIManager>(); }

    // Shows the adventure energy.
    void SetEnergy(int value);

    // The repair indicators over a building still to be repaired: a
    // production building's, an auto-production building's and the build
    // indicator of one repaired with items. They come with the adventure
    // interface.
    void ShowProductionRebuild(AdventureObjectProduction& building);
    void ShowAutoproductionRebuild(AdventureObjectAutoproduction& building);
    void ShowObjectBuildIndicator(IAdventureObjectBuild& building);

    // Registers the adventure windows and sets up the HUD; the island's
    // start-up calls it once the island's texts are in.
    void Initialize();
    bool isWindowsInited = false;
    // The scene's loading screen; may be missing.
    engine::Ref<AdventureLoadingScreen> ui_LoadingScreen;

    // Flies an item's icon over the scene's canvas to the data's end (in
    // place without one); its landing runs the data's callback and moves the
    // adventure HUD's counter of the item. The flight only shows a gain
    // already credited. Null when no icon could be made: the landing has run
    // at once then.
    MovingUIBehaviour* InstateMovingBase(MovingUIBehaviour::Data data);
    // The island's maker of the ruby confirmation's rising text: the
    // localised "RUBY_APPROVE_TEXT" on one line over the pivot, as on the farm.
    FlyingTextBehaviour* CreateRubyApproveFlyingText(engine::GameObject* pivot, float pixelsOffset);

    engine::Ref<UIComponents::AdventureHUD> hudUI;
    // The island's purchase-complete window; may be missing.
    engine::Ref<UIComponents::AdventureUIDelayedPaymentComplete> delayedPaymentCompleteUI;
    // The island's host of the timed offer pack window; may be missing.
    engine::Ref<UIComponents::AdventureUIOfferWithTimer> offerPackWithTimerUI;
    // Shown by a restart from inside the adventure; may be missing.
    engine::Ref<AdventureUIRestartGameBackground> restartGameBackgroundWindow;
    // The scene's connectivity and maintenance windows; each may be missing.
    engine::Ref<NoInternetUIBehaviour> noInternetUI;
    engine::Ref<MaintenanceUIBehaviour> maintenanceUI;
    // The scene's screen canvas; the full-screen windows size their background by it.
    engine::Ref<engine::RectTransform> canvasRectTransform;
    // Where the manager's own pop-ups and icons go: the screen canvas's
    // rectangle, else the screen canvas, else the manager's object.
    engine::GameObject& CanvasRoot();

    // The open auto-production and production-timer popups close; the info
    // popup of an energy-paid object opens (none closes it). No popup
    // exists until the adventure UI is built.
    void DestroyLastAutoproduction();
    void DestroyLastProductionTimerPopup();
    bool IsInfoPopupOpened() const;
    void ShowInfoPopup(Adventures::AdventureObject* object);

    // Opens the window to get energy (true) or bombs (false) with the
    // adventure meta's offers; it comes with the adventure windows.
    void ShowBuyConsumables(bool isEnergy);
    // Until that window is built, asking for bombs without any shows a
    // notice saying so over the screen, in its turn among the island's
    // windows; a tap anywhere closes it. Made on first use.
    engine::Ref<engine::GameObject> noBombsNotice;
    static constexpr const char* kNoBombsKey = "ADVENTURE_NO_BOMBS";
    static constexpr const char* kNoBombsCloseKey = "ADVENTURE_NO_BOMBS_CLOSE";

    // The island's production window: the item it searches for, set by the
    // guidance when it points at a production object, and the window itself,
    // made on first use among the island's windows (ProductionUI).
    struct ProductionWindow {
        std::string search_name_id;
        engine::Ref<UIComponents::AdventureUIProduction> window;
    };
    ProductionWindow ui_Production;
    UIComponents::AdventureUIProduction* ProductionUI();
    // The island's message over its windows (the no-videos notice of a
    // block of ads); made on first use on the screen canvas.
    engine::Ref<UIComponents::AdventureUIMessageDialog> messageDialogOverUI;
    UIComponents::AdventureUIMessageDialog* MessageDialogOverUI();

    // The quest block notice: the message dialog among the island's
    // windows (it holds the map's taps and the others' turn while open);
    // made on first use under the windows' root.
    engine::Ref<UIComponents::AdventureUIMessageDialog> blockByQuestWindow;
    UIComponents::AdventureUIMessageDialog* BlockByQuestWindow();
    // The quest windows and the completion windows; each made on first use
    // on the manager's object until the windows' own issue builds them.
    engine::Ref<UIComponents::AdventureUIQuest> questWindow;
    engine::Ref<UIComponents::AdventureUIQuestList> questListWindow;
    engine::Ref<UIComponents::AdventureUICompleteReward> completeReward;
    engine::Ref<UIComponents::AdventureUICompleteTimer> adventureUICompleteTimer;
    UIComponents::AdventureUIQuest* QuestWindow();
    UIComponents::AdventureUIQuestList* QuestListWindow();
    UIComponents::AdventureUICompleteReward* CompleteReward();
    UIComponents::AdventureUICompleteTimer* CompleteTimer();
    // The window of what an object paid with items asks for; made on first
    // use among the island's windows.
    engine::Ref<UIComponents::AdventureUIUseResource> useResourceWindow;
    UIComponents::AdventureUIUseResource* UseResourceWindow();
    // Leave the blocker curtain up when the current window closes: another
    // window follows.
    bool dontHideBlockerCurtain = false;
    // Closes the window on screen unless window changes are locked or its
    // name is listed; of the island's windows today only the block notice
    // has a name.
    void CloseCurrentWindowExcept(const std::vector<std::string>& names);
    static constexpr const char* kBlockByQuestWindowName = "blockByQuestWindow";
    static constexpr const char* kProductionWindowName = "ui_Production";

    // The guidance arrow; may be missing.
    engine::Ref<UIComponents::AdventureUIArrow> arrowUI;
    // The adventure picker; made on the manager's object when first asked for.
    engine::Ref<UIComponents::AdventureUIPickAdventure> pickAdventureWindow;
    UIComponents::AdventureUIPickAdventure* PickAdventureWindow();
    // The HUD rectangle where an item's icons land; null without a HUD.
    engine::RectTransform* GetTarget(const std::string& itemId);
    // A spare rectangle on the screen canvas, where interface icons start;
    // made on first use.
    engine::RectTransform* temp();
    // Touches over these panels (the screen's unsafe edges) are not the map's.
    engine::Ref<engine::GameObject> safeAreaBlockPanelLeft;
    engine::Ref<engine::GameObject> safeAreaBlockPanelRight;
    // Raised when a queued window that wants the camera still is shown.
    engine::Event<> OnShowAndStopMoveCamera;
    // A press that missed the interface: open energy confirmations are
    // cancelled and the production popups close. Put on the input's
    // OnPointerDownMissedUI in place of what this manager put there before.
    void OnClick(engine::Vector2 point);
    void ListenToInput();
    // Whether an energy bubble is open.
    bool IsEnergyConfirmShown() const;
    // Closes every open bubble, then opens an opaque one over the object with
    // its state's energy and, with showNeighbors, transparent ones over up
    // to two visible, clickable energy objects not waiting for the character
    // 0.1 to 0.5 units away. Nothing while window changes are locked.
    // With both camera flags, a bubble that would leave the top of the
    // screen brings the camera over to it (KeepEnergyConfirmOnScreen).
    void ShowEnergyConfirm(AdventureObject& object, bool showNeighbors, bool checkCameraPosition, bool moveCamera);
    // Closes every open bubble, then opens one over the object with its
    // state's need (IAdventureObjectStateEnergy::GetNeedEnergy); nothing
    // when the state holds no energy need. The camera as above.
    void ShowEnergyConfirmWithoutNeighbors(IAdventureObjectEnergy& object, bool checkCameraPosition, bool moveCamera);
    // The camera moves, over kBubbleCameraSeconds, so that a bubble whose
    // top stands above the screen's comes down to three quarters of the
    // screen's height; nothing for a bubble inside the screen.
    void KeepEnergyConfirmOnScreen(const UIComponents::AdventureUIEnergyConfirm& bubble);
    static constexpr float kBubbleCameraSeconds = 0.5f;
    // Cancels and removes every open bubble (each object is idle again).
    void CloseEnergyConfirm();
    // Cancels the bubbles bound to the object; the last other one turns opaque.
    void CheckDestroyEnergyConfirms(AdventureObject& object);
    // The open bubbles, the object's own last.
    std::vector<engine::Ref<UIComponents::AdventureUIEnergyConfirm>> energyConfirms;
    static constexpr float kNeighbourMin = 0.1f;
    static constexpr float kNeighbourMax = 0.5f;
    static constexpr int kNeighbourCount = 2;

    // The scene's hidden re-synchronisation; none runs until it is built.
    void StartHiddenSync();
    bool IsHiddenSyncActive() const { return false; }

    // The adventure scene's item tooltip and the screen canvas it lies on;
    // each may be missing.
    engine::Ref<HintUIBehaviour> hintUI;
    engine::Ref<engine::Canvas> screenCanvas;

    // Host of the state graphics' routines in the adventure scene, and the
    // closer of its tooltip.
    engine::Component* GetCoroutineHost() override { return this; }
    void HideHint() override {
        if (hintUI) {
            hintUI->Deactivate();
        }
    }

    // The island's complete-bonus window (the timed completion's too); made
    // on first use, closed before an island is closed.
    engine::Ref<UIComponents::AdventureUICompleteBonus> completeBonus;

    // --- the island windows' turn ----------------------------------------------------------------
    // The island's windows (the delivery window, the notices, the bonus) open
    // one at a time, in the order they asked, when the island is free for
    // one: none of them open, window changes not locked and no scripted
    // sequence playing. A bomb being placed does not hold them: it is put
    // away (CancelPlace) just before the window opens.
    //
    // A waiting window: run when its turn comes, it opens and answers true,
    // or false when it has nothing to show any more (its owner went), and
    // the next one is asked.
    using ShowAction = std::function<bool()>;
    void ShowWindow(ShowAction show) { ShowWindow(std::move(show), false); }
    // With ignoreQueue the request goes to the front of the turn, and a
    // scripted sequence does not hold it (the sequence asked for it: its
    // dialogues); an open window and locked changes still do.
    void ShowWindow(ShowAction show, bool ignoreQueue);
    // A routine's turn: resumes once its turn has come (the bomb put away);
    // the routine opens its window before its next wait.
    //     co_await ui->WaitTurnToShow();
    engine::Wait WaitTurnToShow();
    // Opens the next waiting window when the island is free for one; every
    // frame, and at once when the bomb panel closes. A routine given its
    // turn holds the next one to the frame after, so its window is open
    // before the next is asked.
    void TryShowNext();
    // Whether the island is free for a window: IsAnyWindowShown false, the
    // changes unlocked, no scripted sequence (unless the window goes ahead).
    bool IsFreeToShow(bool ahead = false) const;
    // Whether one of the island's windows is open: a stacked tool window
    // other than the bomb panel, anything under the windows' root, the
    // delivery window, the complete bonus or the no-bombs notice.
    bool IsAnyWindowShown() const;
    std::size_t WaitingWindows() const { return windowQueue.size(); }
    // Where the island's windows lie, over the HUD (the scene makes it and
    // hands it to the windows manager as its root).
    engine::Ref<engine::GameObject> windowsRoot;

protected:
    void Update() override;

private:
    struct WindowRequest {
        ShowAction show;
        bool ahead = false;
    };
    std::deque<WindowRequest> windowQueue;
    std::int64_t lastTurnFrame = -1;
    bool m_InTryShowNext = false;
    engine::Subscription m_MissedUISubscription;
    engine::Subscription noBombsNoticeClose;
    bool noBombsNoticeWaiting = false;
    void ShowNoBombsNotice();
    engine::Ref<engine::RectTransform> m_Temp;

    struct State {
        std::map<std::string, int> blockedItems;
        bool lockChanges = false;
    };
    static State state;

public:
    // Item amounts the adventure interface holds back from the counters
    // until their icons have landed, by name id.
    static inline std::map<std::string, int>& blockedItems = state.blockedItems;
    // Window changes are locked while the island waits out its close.
    static inline bool& lockChanges = state.lockChanges;
    // Adds `count` (negative to release) to an item's held-back count; a
    // count never goes below 0 (an entry at 0 stays, as created).
    static void ChangeBlockedItem(const std::string& nameId, int count);
    static void ResetStaticParams() { state = State{}; }
};
inline AdventureUIManager::State AdventureUIManager::state;

}  // namespace Adventures
