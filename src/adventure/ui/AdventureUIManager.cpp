/*
 * Runs the adventure island's interface: it opens windows one at a time, makes pop-ups on first
 * use and keeps the energy bubbles over map objects. A request given to ShowWindow waits in
 * windowQueue, and TryShowNext, tried at once and again from Update while anything waits, runs the
 * front one when IsFreeToShow allows it. Energy bubbles follow another path: they skip the queue
 * and live in energyConfirms, where the pressed object's own bubble must stay last. The shared
 * lockChanges flag stops both the queue and the opening or general closing of bubbles. Windows and
 * bubbles are held through Refs, so stored ones are tested before use.
 */
#include "src/adventure/ui/AdventureUIManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "engine/core/Object.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/adventure/windows/AdventureUICompleteReward.h"
#include "src/adventure/windows/AdventureUICompleteTimer.h"
#include "src/adventure/windows/AdventureUIQuest.h"
#include "src/adventure/windows/AdventureUIQuestList.h"
#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/windows/AdventureUIProduction.h"
#include "src/adventure/windows/AdventureUIUseResource.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/ui/AdventureUIProductionRebuild.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/ui/hud/FlyingTextBehaviour.h"

namespace Adventures {

// A building that already has its rebuildUI, or has reached its last state, gets no indicator, so
// repeated calls do not stack indicators over one building.
void AdventureUIManager::ShowProductionRebuild(AdventureObjectProduction& building) {
    if (building.rebuildUI || building.IsLastState()) {
        return;
    }
    engine::GameObject& parent = CanvasRoot();
    engine::GameObject* node = parent.CreateChild("ProductionRebuild_" + building.Id);
    // Beneath the island's windows: an open window covers the indicators.
    if (engine::GameObject* windows = windowsRoot.Get(); windows != nullptr && windows->parent() == &parent) {
        const std::vector<engine::GameObject*> siblings = parent.children();
        const auto at = std::find(siblings.begin(), siblings.end(), windows);
        if (at != siblings.end()) {
            // Taking the windows' own index pushes the windows one place later, so they draw over
            // the indicator. With children [HUD, windows, indicator] the index is 1 and the order
            // becomes [HUD, indicator, windows].
            node->SetSiblingIndex(static_cast<std::size_t>(at - siblings.begin()));
        }
    }
    node->AddComponent<UIComponents::AdventureUIProductionRebuild>()->Set(building);
}

void AdventureUIManager::ShowAutoproductionRebuild(AdventureObjectAutoproduction& /*building*/) {
    NotInClient::Reached("Adventures::AdventureUIManager::ShowAutoproductionRebuild");
}

void AdventureUIManager::ShowObjectBuildIndicator(IAdventureObjectBuild& /*building*/) {
    NotInClient::Reached("Adventures::AdventureUIManager::ShowObjectBuildIndicator");
}

void AdventureUIManager::DestroyLastAutoproduction() {
    NotInClient::Reached("Adventures::AdventureUIManager::DestroyLastAutoproduction");
}

void AdventureUIManager::DestroyLastProductionTimerPopup() {
    NotInClient::Reached("Adventures::AdventureUIManager::DestroyLastProductionTimerPopup");
}

bool AdventureUIManager::IsInfoPopupOpened() const {
    NotInClient::Reached("Adventures::AdventureUIManager::IsInfoPopupOpened");
    return false;
}

void AdventureUIManager::ShowInfoPopup(AdventureObject* /*object*/) {
    NotInClient::Reached("Adventures::AdventureUIManager::ShowInfoPopup");
}

void AdventureUIManager::ShowBuyConsumables(bool isEnergy) {
    // The offers themselves come with the adventure windows.
    NotInClient::Reached("Adventures::AdventureUIManager::ShowBuyConsumables");
    // A request for energy ends here; the notice below speaks of bombs only.
    if (isEnergy) {
        return;
    }
    // A notice already open or waiting is not asked for twice.
    if ((noBombsNotice && noBombsNotice->activeSelf()) || noBombsNoticeWaiting) {
        return;
    }
    // Set before ShowWindow, because the turn may come inside that call. Set afterwards, the flag
    // would overwrite the false written by the action and block every later notice. It covers the
    // wait in the queue; activeSelf covers the time the notice is on screen.
    noBombsNoticeWaiting = true;
    engine::Ref<AdventureUIManager> self(this);
    ShowWindow([self] {
        AdventureUIManager* ui = self.Get();
        if (ui == nullptr) {
            return false;
        }
        ui->noBombsNoticeWaiting = false;
        ui->ShowNoBombsNotice();
        return true;
    });
}

// Builds the notice once and then reuses it: closing merely deactivates the object. That is also
// what frees the turn, since IsAnyWindowShown looks at activeSelf and the next Update finds the
// island free.
void AdventureUIManager::ShowNoBombsNotice() {
    if (!noBombsNotice) {
        // Under windowsRoot the notice counts as an open window like its siblings. On the fallback
        // canvas it does not, which is why IsAnyWindowShown also asks for the notice by itself.
        engine::GameObject* parent = windowsRoot ? windowsRoot.Get() : &CanvasRoot();
        engine::GameObject* root = parent->CreateChild("NoBombsNotice");
        BuiltInLook::Stretch(*root);
        // The dimmed screen takes the tap that closes the notice.
        auto* curtain = root->AddComponent<engine::Image>();
        curtain->SetColor({0.f, 0.f, 0.f, 0.45f});
        auto* close = root->AddComponent<engine::Button>();
        engine::GameObject* panel = root->CreateChild("Panel");
        BuiltInLook::Place(*panel, {0.f, 0.f}, {620.f, 230.f});
        panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.16f, 0.24f, 0.96f});
        BuiltInLook::AddText(*panel, "Title", {0.f, 30.f}, {560.f, 80.f}, 46, {0.98f, 0.82f, 0.30f, 1.f})
            ->SetText(LocalizationManager::GetText(kNoBombsKey));
        BuiltInLook::AddText(*panel, "Hint", {0.f, -60.f}, {560.f, 40.f}, 26, {0.85f, 0.90f, 1.f, 1.f})
            ->SetText(LocalizationManager::GetText(kNoBombsCloseKey));
        engine::Ref<engine::GameObject> shown(root);
        // The subscription is kept in a member so that the handler lasts beyond this call. The
        // handler holds a Ref to the notice rather than a bare pointer, and does nothing once the
        // notice is gone.
        noBombsNoticeClose = close->onClick().Subscribe([shown] {
            if (engine::GameObject* notice = shown.Get()) {
                notice->SetActive(false);
            }
        });
        noBombsNotice = root;
    }
    noBombsNotice->SetActive(true);
    // Over whatever the canvas shows already.
    noBombsNotice->SetSiblingIndex(static_cast<std::size_t>(-1));
}

void AdventureUIManager::SetEnergy(int /*value*/) { NotInClient::Reached("Adventures::AdventureUIManager::SetEnergy"); }

MovingUIBehaviour* AdventureUIManager::InstateMovingBase(MovingUIBehaviour::Data data) {
    // The farm HUD is not this scene's: the adventure HUD counts the landing.
    const bool count = data.needAddToInventory;
    // The flag is cleared so that the icon does not add to the inventory itself; its earlier value
    // lives on in count and decides whether the HUD is told at landing.
    data.needAddToInventory = false;
    // The new callback takes over the old one and runs it first, then moves the HUD counter. The
    // HUD is looked up through its Ref at landing, not now, because it may go while the icon is in
    // flight.
    data.callback = [own = std::move(data.callback), hud = hudUI, name_id = data.name_id,
                     amount = data.resourceCount, level = data.createAtLevel, count] {
        if (own) {
            own();
        }
        if (UIComponents::AdventureHUD* shown = hud.Get(); shown != nullptr && count) {
            shown->OnValuesChangedFromFlyingIcons(name_id, true, amount, level);
        }
    };
    engine::GameObject* parent = &CanvasRoot();
    MovingUIBehaviour* icon = MovingUIBehaviour::Create(*parent);
    if (icon == nullptr) {
        // Without an icon nothing would ever land, so the landing runs here. The caller's callback
        // must run even then, as it may carry the next step.
        data.callback();
        return nullptr;
    }
    icon->Set(std::move(data));
    return icon;
}

// Returns null without a pivot, as the text has nothing to stand over. Without a screen canvas the
// offset is scaled by 1.
FlyingTextBehaviour* AdventureUIManager::CreateRubyApproveFlyingText(engine::GameObject* pivot, float pixelsOffset) {
    if (pivot == nullptr) {
        return nullptr;
    }
    engine::GameObject* parent = &CanvasRoot();
    // The island's texts, the island's canvas scale; the farm's look.
    return RubyApproveBehaviour::SetUpRisingText(
        FlyingTextBehaviour::Create(*parent),
        [](const char* key) { return AdventureLocalizationManager::GetLocalization(key); }, *pivot, pixelsOffset,
        screenCanvas ? screenCanvas->scaleFactor() : 1.0f, RubyApproveBehaviour::RisingTextLook{});
}

void AdventureUIManager::Initialize() {
    if (UIComponents::AdventureHUD* hud = hudUI.Get()) {
        hud->Initialize();
    }
    ListenToInput();
    // The adventure windows and their queue come with the adventure UI.
    isWindowsInited = true;
    NotInClient::Reached("Adventures::AdventureUIManager::Initialize");
}

void AdventureUIManager::ListenToInput() {
    AdventureInputManager* input = AdventureInputManager::Singleton();
    // Without an input manager nothing is subscribed and nothing retries, so ListenToInput has to
    // be called again once there is one.
    if (input == nullptr) {
        return;
    }
    engine::Ref<AdventureUIManager> self(this);
    // Replaces this manager's earlier listener: initialising again never doubles it.
    m_MissedUISubscription = input->OnPointerDownMissedUI.Subscribe([self](engine::Vector2 point) {
        if (self) {
            self->OnClick(point);
        }
    });
}

// The place of the press does not matter. While lockChanges is set the bubbles stay open, because
// CloseEnergyConfirm checks the lock itself.
void AdventureUIManager::OnClick(engine::Vector2 /*point*/) {
    CloseEnergyConfirm();
    DestroyLastAutoproduction();
    DestroyLastProductionTimerPopup();
}

// --- the island windows' turn ----------------------------------------------------------------

void AdventureUIManager::ShowWindow(ShowAction show, bool ignoreQueue) {
    // An empty action is dropped here, since calling an empty std::function in TryShowNext would
    // throw.
    if (!show) {
        return;
    }
    if (ignoreQueue) {
        // Each request that goes ahead is put before those already waiting, earlier ahead ones
        // included. With A and B waiting on a busy island, asking ahead for C and then D gives the
        // order D, C, A, B.
        windowQueue.push_front({std::move(show), true});
    } else {
        windowQueue.push_back({std::move(show), false});
    }
    // Update switches itself off when the queue runs empty, so each request has to switch it on
    // again; otherwise a window that cannot open now would not be retried every frame.
    SetUpdateWanted(true);
    // The action may run before ShowWindow returns, so callers must have their own state ready
    // beforehand.
    TryShowNext();
}

engine::Wait AdventureUIManager::WaitTurnToShow() {
    // The flag is shared by the queued action and the returned Wait, which both outlive this call;
    // a local bool would be gone by the time either used it.
    auto turn = std::make_shared<bool>(false);
    engine::Ref<AdventureUIManager> self(this);
    ShowWindow([turn, self] {
        *turn = true;
        // The routine opens its window when it resumes, later in this frame:
        // the next turn waits for the frame after.
        if (AdventureUIManager* ui = self.Get()) {
            // TryShowNext opens nothing while lastTurnFrame equals the current frame. If the turn
            // comes in frame 100, the next request is considered from frame 101 on, when the
            // routine's window can already be seen as open.
            ui->lastTurnFrame = engine::Time::frameCount();
        }
        return true;
    });
    return engine::Wait::Until([turn] { return *turn; });
}

// The queue relies on this answer to keep windows from overlapping. A window that lies outside
// windowsRoot needs a check of its own here, or the next request would open over it.
bool AdventureUIManager::IsAnyWindowShown() const {
    if (const AdventureWindowsManager* windows = AdventureWindowsManager::Singleton();
        windows != nullptr && windows->IsAnyWindowStacked(AdventureBombManager::kPanelId)) {
        return true;
    }
    if (const engine::GameObject* root = windowsRoot.Get()) {
        bool open = false;
        // Direct children alone are looked at, by their own active flag. Whatever is parented to
        // windowsRoot and left active therefore holds the queue, even if it shows nothing.
        root->ForEachChild([&open](const engine::GameObject& child) { open = open || child.activeSelf(); });
        if (open) {
            return true;
        }
    }
    if (const UIComponents::AdventureUIDelayedPaymentComplete* delivery = delayedPaymentCompleteUI.Get();
        delivery != nullptr && delivery->isActive()) {
        return true;
    }
    if (const UIComponents::AdventureUICompleteBonus* bonus = completeBonus.Get();
        bonus != nullptr && (bonus->isShown() || bonus->isActive())) {
        return true;
    }
    if (const UIComponents::AdventureUIUseResource* use = useResourceWindow.Get(); use != nullptr && use->isShown()) {
        return true;
    }
    // Needed for a notice that was built on the canvas because windowsRoot was missing; the check
    // of the root's children does not see that one.
    return noBombsNotice && noBombsNotice->activeSelf();
}

// Going ahead lifts the scenario condition and nothing else: with ahead true, a locked island or
// an open window still answers false.
bool AdventureUIManager::IsFreeToShow(bool ahead) const {
    return !lockChanges && (ahead || !AdventureScenarioManager::isScenarioActive()) && !IsAnyWindowShown();
}

void AdventureUIManager::TryShowNext() {
    // Putting the bomb away closes its panel, whose close asks again.
    if (m_InTryShowNext) {
        // A nested call leaves at once and the outer loop carries on. Without this, the nested
        // call could open the next window while the outer one is still holding an action it has
        // taken off the queue but not run.
        return;
    }
    m_InTryShowNext = true;
    const std::int64_t frame = engine::Time::frameCount();
    // The conditions are tested again on every pass, because an action that opened nothing may
    // still have changed them, and because each request has its own ahead flag.
    while (!windowQueue.empty() && lastTurnFrame != frame && IsFreeToShow(windowQueue.front().ahead)) {
        // The action is moved out and its entry removed before it runs. It may call ShowWindow
        // itself, which changes the deque and would otherwise leave the wrong entry to be popped.
        ShowAction show = std::move(windowQueue.front().show);
        windowQueue.pop_front();
        // The bomb being placed gives way to the window.
        if (AdventureBombManager* bomb = AdventureBombManager::Singleton()) {
            bomb->CancelPlace();
        }
        // One window a call: the next asks again once this one is seen open.
        if (show()) {
            // An action that answers false lets the loop go on to the next. With [gone, live,
            // later] in the queue, the first answers false, the second opens and ends the loop,
            // and the third waits for a later call.
            break;
        }
    }
    m_InTryShowNext = false;
}

// Tries the queue first and tests it afterwards, so the frame that serves the last request also
// stops the updates. While requests are held back, this retry is what notices that a window closed
// or a scenario ended.
void AdventureUIManager::Update() {
    TryShowNext();
    if (windowQueue.empty()) {
        SetUpdateWanted(false);
    }
}

void AdventureUIManager::StartHiddenSync() {
    NotInClient::Reached("Adventures::AdventureUIManager::StartHiddenSync");
}

}  // namespace Adventures

namespace Adventures {

// IsAnyWindowShown does not ask this dialog, and it is made on the canvas rather than under
// windowsRoot, so having it open does not hold the queued windows back.
UIComponents::AdventureUIMessageDialog* AdventureUIManager::MessageDialogOverUI() {
    if (!messageDialogOverUI) {
        // Made last on the canvas, it shows over the windows too.
        messageDialogOverUI = UIComponents::AdventureUIMessageDialog::Create(CanvasRoot());
    }
    return messageDialogOverUI.Get();
}

UIComponents::AdventureUIMessageDialog* AdventureUIManager::BlockByQuestWindow() {
    if (!blockByQuestWindow) {
        // Among the island's windows: while it is open the map takes no tap
        // and no other window opens over it.
        engine::GameObject& parent = windowsRoot ? *windowsRoot.Get() : CanvasRoot();
        blockByQuestWindow = UIComponents::AdventureUIMessageDialog::Create(parent);
        // This dialog is of the same type as the one over the interface; the name tells the two
        // apart in the scene tree.
        blockByQuestWindow->gameObject().SetName("BlockByQuestWindow");
    }
    return blockByQuestWindow.Get();
}

namespace {
// Adds the window as a component of the host when its Ref is empty and hands back the same one
// from then on. IsAnyWindowShown does not ask the windows made this way directly.
template <typename T>
T* MadeOnFirstUse(engine::Ref<T>& window, engine::GameObject& host) {
    if (!window) {
        window = host.AddComponent<T>();
    }
    return window.Get();
}
}  // namespace

UIComponents::AdventureUIQuest* AdventureUIManager::QuestWindow() { return MadeOnFirstUse(questWindow, gameObject()); }

UIComponents::AdventureUIQuestList* AdventureUIManager::QuestListWindow() {
    return MadeOnFirstUse(questListWindow, gameObject());
}

UIComponents::AdventureUICompleteReward* AdventureUIManager::CompleteReward() {
    return MadeOnFirstUse(completeReward, gameObject());
}

UIComponents::AdventureUICompleteTimer* AdventureUIManager::CompleteTimer() {
    return MadeOnFirstUse(adventureUICompleteTimer, gameObject());
}

UIComponents::AdventureUIUseResource* AdventureUIManager::UseResourceWindow() {
    if (!useResourceWindow) {
        // Among the island's windows: while it is open the map takes no tap.
        engine::GameObject& parent = windowsRoot ? *windowsRoot.Get() : CanvasRoot();
        useResourceWindow = UIComponents::AdventureUIUseResource::Create(parent);
    }
    return useResourceWindow.Get();
}

UIComponents::AdventureUIProduction* AdventureUIManager::ProductionUI() {
    if (!ui_Production.window) {
        // Among the island's windows: while it is open the map takes no tap.
        engine::GameObject& parent = windowsRoot ? *windowsRoot.Get() : CanvasRoot();
        ui_Production.window = UIComponents::AdventureUIProduction::Create(parent);
    }
    return ui_Production.window.Get();
}

// Each name in the list spares one window. With {"ui_Production"} the production window stays,
// while an open block notice closes. The use-resource window has no name to list, so it closes
// whenever it is shown.
void AdventureUIManager::CloseCurrentWindowExcept(const std::vector<std::string>& names) {
    if (lockChanges) {
        return;
    }
    UIComponents::AdventureUIMessageDialog* notice = blockByQuestWindow.Get();
    if (notice != nullptr && notice->isShown() &&
        std::find(names.begin(), names.end(), kBlockByQuestWindowName) == names.end()) {
        notice->Close();
    }
    if (UIComponents::AdventureUIUseResource* use = useResourceWindow.Get(); use != nullptr && use->isShown()) {
        use->Close();
    }
    if (UIComponents::AdventureUIProduction* production = ui_Production.window.Get();
        production != nullptr && production->isShown() &&
        std::find(names.begin(), names.end(), kProductionWindowName) == names.end()) {
        production->Close();
    }
}

UIComponents::AdventureUIPickAdventure* AdventureUIManager::PickAdventureWindow() {
    if (!pickAdventureWindow) {
        pickAdventureWindow = gameObject().AddComponent<UIComponents::AdventureUIPickAdventure>();
    }
    return pickAdventureWindow.Get();
}

// The fallback to the manager's own object means there is a parent to return in every case, so
// callers need no check of their own.
engine::GameObject& AdventureUIManager::CanvasRoot() {
    if (canvasRectTransform) {
        return canvasRectTransform->gameObject();
    }
    if (screenCanvas) {
        return screenCanvas->gameObject();
    }
    return gameObject();
}

engine::RectTransform* AdventureUIManager::GetTarget(const std::string& itemId) {
    UIComponents::AdventureHUD* hud = hudUI.Get();
    return hud != nullptr ? hud->GetTarget(itemId) : nullptr;
}

// The result can still be null when the child could not be made; the next call then tries again.
engine::RectTransform* AdventureUIManager::temp() {
    if (!m_Temp) {
        engine::GameObject* parent = &CanvasRoot();
        if (engine::GameObject* made = parent->CreateChild("Temp")) {
            m_Temp = engine::RectTransform::Of(*made);
        }
    }
    return m_Temp.Get();
}

}  // namespace Adventures
void Adventures::AdventureUIManager::ChangeBlockedItem(const std::string& nameId, int count) {
    if (nameId.empty()) {
        return;
    }
    // A reference into the map, so the assignment below updates the stored count. An unknown item
    // gets an entry at 0 first.
    int& held = state.blockedItems[nameId];
    // Releasing more than is held stops at 0 and the excess is forgotten: 3 held with -5 gives 0,
    // and a later +2 gives 2, not 0.
    held = std::max(0, held + count);
}

namespace Adventures {

// --- the energy bubbles --------------------------------------------------------------------------

bool AdventureUIManager::IsEnergyConfirmShown() const {
    // The list can still hold Refs to bubbles that are gone, so its size does not tell whether one
    // is open; each Ref is tested.
    for (const auto& bubble : energyConfirms) {
        if (bubble.Get() != nullptr) {
            return true;
        }
    }
    return false;
}

namespace energyconfirm {

void Remove(UIComponents::AdventureUIEnergyConfirm& bubble) {
    // Cancel comes first, while the bubble can still tell its object to be idle. A bubble released
    // by Replace has let go of its object already, so removing it does not wake that object.
    bubble.Cancel();
    bubble.gameObject().SetActive(false);
    engine::Object::Destroy(&bubble.gameObject());
}

// A neighbour worth a transparent bubble: shown, clickable, paid with
// energy, not in its last state and not waiting for the character.
bool IsNeighbour(const AdventureObject& object) {
    // Both the object and its current state must be of the energy kind: an object that can be paid
    // with energy but stands in some other state gets no bubble.
    if (object.IsDestroyed() || !object.IsVisible() || object.isWaitingForPlayer || object.IsLastState() ||
        dynamic_cast<const IAdventureObjectEnergy*>(&object) == nullptr ||
        dynamic_cast<const AdventureObjectStateEnergy*>(object.GetCurrentState().get()) == nullptr) {
        return false;
    }
    const AdventureSectorManager* sectors = AdventureSectorManager::Singleton();
    // Without a sector manager no sector can block the click, so the object counts as reachable.
    return sectors == nullptr || sectors->IsClearToClick(object.GetPosition());
}

// The object's own bubble, open as a neighbour's or its own, is replaced by
// the one about to open: it must not be cancelled with the others, or the
// object would hear taps again while its new bubble is open.
void ReleaseBubblesOf(const std::vector<engine::Ref<UIComponents::AdventureUIEnergyConfirm>>& open,
                      const AdventureObject& object) {
    // Has to run before the bubbles are closed, while the list still holds them.
    for (const auto& ref : open) {
        if (UIComponents::AdventureUIEnergyConfirm* bubble = ref.Get(); bubble != nullptr && bubble->Object() == &object) {
            bubble->Replace();
        }
    }
}

}  // namespace energyconfirm

void AdventureUIManager::ShowEnergyConfirm(AdventureObject& object, bool showNeighbors, bool checkCameraPosition,
                                           bool moveCamera) {
    // Tested before anything is touched. CloseEnergyConfirm does nothing under the lock, so going
    // on would leave the old bubbles open, already let go of the object, beside the new one.
    if (lockChanges) {
        return;
    }
    // This order matters: the object's old bubble lets go first, and then closing cancels the
    // others. From here on energyConfirms is empty.
    energyconfirm::ReleaseBubblesOf(energyConfirms, object);
    CloseEnergyConfirm();
    // Each bubble is appended to energyConfirms, so the order of the calls to open is the order of
    // the list.
    const auto open = [this](AdventureObject& target, bool transparent) {
        engine::GameObject* node = CanvasRoot().CreateChild("EnergyConfirm_" + target.Id);
        auto* bubble = node->AddComponent<UIComponents::AdventureUIEnergyConfirm>();
        bubble->Show(target, EnergyOfState(target.GetCurrentState().get()), transparent);
        energyConfirms.emplace_back(bubble);
    };
    if (showNeighbors) {
        if (AdventureMapObjectsManager* objects = AdventureMapObjectsManager::Singleton()) {
            // Candidates are gathered first and opened after the loop, so no bubble is opened
            // while the map of objects is being walked.
            std::vector<std::pair<float, AdventureObject*>> near;
            const engine::Vector3 here = object.GetPosition();
            for (const auto& [id, ref] : objects->mapObjectsPerID) {
                AdventureObject* other = ref.Get();
                if (other == nullptr || other == &object || !energyconfirm::IsNeighbour(*other)) {
                    continue;
                }
                const engine::Vector3 d = other->GetPosition() - here;
                // The distance is flat: z is left out, so a difference in depth does not make an
                // object farther. An offset of (0.12, 0.16) gives 0.2, which lies in the accepted
                // range.
                const float distance = std::sqrt(d.x * d.x + d.y * d.y);
                if (distance >= kNeighbourMin && distance <= kNeighbourMax) {
                    near.emplace_back(distance, other);
                }
            }
            // Comparing the distance alone puts the nearest first and keeps the pointers out of
            // the order; the order of equally near objects is not fixed.
            std::sort(near.begin(), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            // Stops at kNeighbourCount or at the end of the candidates, whichever comes first.
            // Distances 0.45, 0.2 and 0.3 open bubbles over the objects at 0.2 and 0.3.
            for (std::size_t i = 0; i < near.size() && i < static_cast<std::size_t>(kNeighbourCount); ++i) {
                open(*near[i].second, true);
            }
        }
    }
    // Opened after the neighbours so that it ends the list: the camera step below takes back() as
    // the object's own bubble, and CheckDestroyEnergyConfirms counts on the same order.
    open(object, false);
    if (checkCameraPosition && moveCamera && !energyConfirms.empty()) {
        if (const UIComponents::AdventureUIEnergyConfirm* own = energyConfirms.back().Get()) {
            KeepEnergyConfirmOnScreen(*own);
        }
    }
}

void AdventureUIManager::ShowEnergyConfirmWithoutNeighbors(IAdventureObjectEnergy& paid, bool checkCameraPosition,
                                                           bool moveCamera) {
    if (lockChanges) {
        return;
    }
    // The interface is not the object itself, so the cast finds the AdventureObject behind it;
    // something that is not one gets no bubble.
    auto* object = dynamic_cast<AdventureObject*>(&paid);
    if (object == nullptr) {
        return;
    }
    // Kept in a local because need points into the state it holds and is read again when the
    // bubble is shown.
    const auto current = object->GetCurrentState();
    const auto* need = dynamic_cast<const IAdventureObjectStateEnergy*>(current.get());
    // Comes before the closing below, so a state without an energy need leaves the bubbles already
    // open as they are.
    if (need == nullptr) {
        return;
    }
    energyconfirm::ReleaseBubblesOf(energyConfirms, *object);
    CloseEnergyConfirm();
    engine::GameObject* node = CanvasRoot().CreateChild("EnergyConfirm_" + object->Id);
    auto* bubble = node->AddComponent<UIComponents::AdventureUIEnergyConfirm>();
    bubble->Show(*object, need->GetNeedEnergy(), false);
    energyConfirms.emplace_back(bubble);
    if (checkCameraPosition && moveCamera) {
        KeepEnergyConfirmOnScreen(*bubble);
    }
}

void AdventureUIManager::KeepEnergyConfirmOnScreen(const UIComponents::AdventureUIEnergyConfirm& bubble) {
    AdventureCameraManager* camera = AdventureCameraManager::Singleton();
    const engine::Camera* view = AdventureCameraManager::MapCamera();
    // The height must be above 0 because it divides below. The negated comparison also turns away
    // a NaN, which a plain test for 0 or less would let through.
    if (camera == nullptr || view == nullptr || view->pixelHeight() <= 0 || !(bubble.OverTheTop() > 0.f)) {
        return;
    }
    const float height = static_cast<float>(view->pixelHeight());
    // How far the bubble's centre stands above three quarters of the screen. With a height of 1000
    // and a centre at 980 this is 230 pixels.
    const float pixels = bubble.ScreenCentre().y - height * 0.75f;
    // The orthographic size is half the view's height in world units, hence the doubling. A size
    // of 5 over 1000 pixels gives 0.01 units a pixel, so 230 pixels become a move of 2.3 units up,
    // which brings the bubble down the screen.
    const float worldPerPixel = 2.f * view->orthographicSize() / height;
    const engine::Vector3 target = camera->Position() + engine::Vector3{0.f, pixels * worldPerPixel, 0.f};
    // No speed bounds this short a way: the least time, half a second, decides it.
    constexpr float kAnySpeed = 1.0e6f;
    camera->StartMove(target, {}, 0.f, kBubbleCameraSeconds, kAnySpeed, true, 0.f, 0.f);
}

void AdventureUIManager::CloseEnergyConfirm() {
    if (lockChanges) {
        return;
    }
    std::vector<engine::Ref<UIComponents::AdventureUIEnergyConfirm>> open;
    // The list is emptied before any bubble is cancelled, so whatever a cancel sets off finds no
    // open bubbles listed and cannot disturb this loop.
    open.swap(energyConfirms);
    for (const auto& ref : open) {
        if (UIComponents::AdventureUIEnergyConfirm* bubble = ref.Get()) {
            energyconfirm::Remove(*bubble);
        }
    }
}

// Unlike CloseEnergyConfirm this does not look at lockChanges, so the object's bubbles go even
// while window changes are locked.
void AdventureUIManager::CheckDestroyEnergyConfirms(AdventureObject& object) {
    std::vector<engine::Ref<UIComponents::AdventureUIEnergyConfirm>> kept;
    std::vector<engine::Ref<UIComponents::AdventureUIEnergyConfirm>> bound;
    // Splits the list in two without changing the order and drops Refs whose bubble is gone. The
    // order has to hold, because the last one kept is treated specially below.
    for (const auto& ref : energyConfirms) {
        UIComponents::AdventureUIEnergyConfirm* bubble = ref.Get();
        if (bubble == nullptr) {
            continue;
        }
        (bubble->Object() == &object ? bound : kept).push_back(ref);
    }
    // The list is set right before anything is removed, so code reached from Cancel does not find
    // the leaving bubbles in it.
    energyConfirms = kept;
    for (const auto& ref : bound) {
        if (UIComponents::AdventureUIEnergyConfirm* bubble = ref.Get()) {
            energyconfirm::Remove(*bubble);
        }
    }
    if (!kept.empty()) {
        // With [first neighbour, second neighbour, own] open, removing the own bubble makes the
        // second neighbour's opaque, while removing the first neighbour's leaves the own one last,
        // where it was opaque already.
        if (UIComponents::AdventureUIEnergyConfirm* last = kept.back().Get()) {
            last->SetTransparent(false);
        }
    }
}

}  // namespace Adventures
