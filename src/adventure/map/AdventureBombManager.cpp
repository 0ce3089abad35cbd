/*
 * Runs the bomb tool from opening its panel to paying for the blast. The panel window's show and
 * hide events switch the tool on and off, and each move snaps the bomb to a sub-tile and rebuilds
 * bombableList, nearest first. That list is the shared state: it decides the cross, the glow,
 * whether a drop is accepted and what a throw hits. UseBomb hands a copy of it to BombTransition,
 * which waits, takes the bomb from the holdings and spends the energy pool on the targets in
 * order.
 */
#include "src/adventure/map/AdventureBombManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Wait.h"
#include "src/adventure/objects/AdventureEnergyPayment.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureBombExplosion.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureWindow.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/core/TimeManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MissingContent.h"

namespace Adventures {

// Named, not anonymous: the folder's sources are compiled in batches.
namespace bombtool {

using HideType = UIComponents::AdventureHUD::ButtonsHideType;

UIComponents::AdventureHUD* Hud() {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

void SetHud(HideType type) {
    if (UIComponents::AdventureHUD* hud = Hud()) {
        hud->UpdateButtonsVisibility(type);
    }
}

// Back to the plain map view, only while the bomb's own set is shown: a
// window that took the HUD over meanwhile keeps it.
void ResetHudFromBombPlace() {
    UIComponents::AdventureHUD* hud = Hud();
    if (hud != nullptr && hud->buttonsHideType() == HideType::BombPlace) {
        hud->UpdateButtonsVisibility(HideType::None);
    }
}

void IgnoreNextRelease() {
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        input->ignoreFirstClick = true;
    }
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// A candidate of a rebuild: its squared distance to the bomb, and the object.
struct Candidate {
    float distanceSqr;
    AdventureObject* object;
};

// A distance that is not a number sorts last, so the order stays strict and weak.
float SortKey(float distanceSqr) {
    // Infinity also fails the reach check in RebuildTargets, so an object with a broken position
    // never becomes a target.
    return std::isnan(distanceSqr) ? std::numeric_limits<float>::infinity() : distanceSqr;
}

}  // namespace bombtool

// --- class-level ---------------------------------------------------------------------------------

void AdventureBombManager::InitStaticParams(const engine::JSONNode& meta) {
    // Without the settings block the power and radius keep the values they already have.
    if (meta.IsNull()) {
        return;
    }
    const engine::JSONNode settings = meta["settings"];
    if (settings.IsNull()) {
        return;
    }
    bombDefaultPower = JSONUtilities::GetIntFromJson(settings, "bomb_power", kDefaultBombPower);
    bombDefaultRadius = JSONUtilities::GetFloatFromJson(settings, "bomb_radius", kDefaultBombRadius);
}

bool AdventureBombManager::IsObjBombed(const AdventureObject& object) {
    const AdventureBombManager* bomb = Singleton();
    if (bomb == nullptr) {
        return false;
    }
    // Compares addresses, so it asks about this very object, and a reference whose object is gone
    // matches nothing.
    return std::any_of(bomb->bombableList.begin(), bomb->bombableList.end(),
                       [&object](const auto& target) { return target.Get() == &object; });
}

// RebuildTargets uses this cost to foresee how many targets one pool reaches; the blast itself
// pays through ProcessBombEnergy.
int AdventureBombManager::BombCost(const AdventureObject& object) {
    return AdventureEnergyPayment::Cost(EnergyOfState(object.GetCurrentState().get()),
                                        PerkManager::GetMultiplier(PerkAbilityType::EnergyBombCost));
}

// --- life ----------------------------------------------------------------------------------------

void AdventureBombManager::Start() {
    // The handlers hold a reference instead of a bare pointer, so an event that arrives after the
    // manager is gone does nothing. One wrapper serves the four methods through a member pointer.
    engine::Ref<AdventureBombManager> self(this);
    const auto call = [self](void (AdventureBombManager::*method)()) {
        return [self, method] {
            if (AdventureBombManager* bomb = self.Get()) {
                (bomb->*method)();
            }
        };
    };
    if (engine::GameObject* panel = panelUI.Get()) {
        // The tool is switched by the window itself, not by ToggleUI, so it also follows a panel
        // that shows late or is closed from elsewhere.
        if (auto* window = panel->GetComponent<AdventureWindow>()) {
            subscriptions.push_back(window->onWindowShow.Subscribe(call(&AdventureBombManager::SetActive)));
            subscriptions.push_back(window->onWindowHide.Subscribe(call(&AdventureBombManager::SetInactive)));
        }
    }
    if (engine::Button* use = useBombButton.Get()) {
        subscriptions.push_back(use->onClick().Subscribe(call(&AdventureBombManager::UseBomb)));
    }
    if (engine::Button* cancel = cancelBombButton.Get()) {
        subscriptions.push_back(cancel->onClick().Subscribe(call(&AdventureBombManager::CancelBomb)));
    }
    UpdateUI();
}

void AdventureBombManager::OnDestroy() {
    subscriptions.clear();
    SettleInterruptedBlast();
}

void AdventureBombManager::SettleInterruptedBlast() {
    // The scene went while a thrown bomb was still on its delay (the
    // routine went with it): nothing was cleared, so the bomb stays the
    // player's and nothing is reported spent.
    state.blastPending = false;
}

// --- the button and the panel --------------------------------------------------------------------

void AdventureBombManager::ToggleUI() {
    // During a scenario the button does nothing at all; even the arrow stays.
    if (AdventureScenarioManager::isScenarioActive()) {
        return;
    }
    if (ProfileManager::BombsAmount() > 0) {
        // The button is ignored only while both hold: the blast routine has not finished and
        // removeBombEffect seconds have not passed since the throw. With the default times the
        // routine ends first, after about 2.6 of the 3.1 seconds.
        if (isActiveBombExplodeAnimation &&
            TimeManager::currentTime() < bombExplodeAnimationStartTime + removeBombEffect) {
            return;
        }
        // The panel may only wait behind another stacked window: the HUD
        // goes over to the bomb's set (and the walks stop) once it shows
        // (SetActive), so the map's buttons stay while it waits.
        if (AdventureWindowsManager* windows = AdventureWindowsManager::Singleton()) {
            windows->ShowStackWindow(kPanelId);
        }
    } else {
        if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
            ui->ShowBuyConsumables(false);
        }
        if (AdventurePlayer* player = AdventurePlayer::Singleton()) {
            player->StopAllQueues();
        }
    }
    // Reached whether the panel was asked for or the purchase was offered, but not after the early
    // returns above.
    if (UIComponents::AdventureHUD* hud = bombtool::Hud()) {
        bombtool::Show(hud->bombArrow, false);
    }
}

void AdventureBombManager::LoadPictures() {
    if (picturesLoaded) {
        return;
    }
    // Set before the loading, so a picture that is missing is reported once and not asked for
    // again on each opening.
    picturesLoaded = true;
    const auto picture = [](const char* name) {
        auto sprite = AdventureBundleManager::GetSprite(name, "");
        if (!sprite) {
            MissingContent::ReportPicture(name);
        }
        return sprite;
    };
    const auto bomb = picture(kBombSprite);
    const auto shadow = picture(kShadowSprite);
    // A cross or blast picture that the scene already assigned is kept; the bundle only fills the
    // gaps.
    if (!floatingCrossGreen)
        floatingCrossGreen = picture(kCrossGreenSprite);
    if (!floatingCrossRed)
        floatingCrossRed = picture(kCrossRedSprite);
    if (!explosionSprite)
        explosionSprite = picture(kExplosionSprite);
    for (const auto* holder : {&bombFloatingObj, &bombPlacedObj}) {
        engine::GameObject* root = holder->Get();
        if (root == nullptr) {
            continue;
        }
        for (auto* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            // The child object's name decides its picture. Renaming "Bomb" or "Shadow" in the
            // scene would leave that renderer with the sprite it had.
            const std::string& name = renderer->gameObject().name();
            if (name == "Bomb" && bomb) {
                renderer->SetSprite(bomb);
            } else if (name == "Shadow" && shadow) {
                renderer->SetSprite(shadow);
            }
        }
    }
}

void AdventureBombManager::SetActive() {
    // Loaded first because SetPosition below may reach ShowCross, which needs the cross pictures.
    LoadPictures();
    // Set before SetPosition, since RebuildTargets lights the new targets only while the tool is
    // active.
    isActive = true;
    bombtool::SetHud(bombtool::HideType::BombPlace);
    if (AdventurePlayer* player = AdventurePlayer::Singleton()) {
        player->StopAllQueues();
    }
    AdventureInputManager::SetLockObjClick(true);
    bombtool::Show(bombFloatingObj, true);
    bombtool::Show(bombPlacedObj, false);
    const AdventureCameraManager* camera = AdventureCameraManager::Singleton();
    // Without a camera manager the bomb stays at its last spot.
    SetPosition(camera != nullptr ? camera->ScreenCenterWorld() : posBomb);
    // Hidden until PlaceBomb accepts a drop, so a bomb that still floats cannot be used.
    if (engine::Button* use = useBombButton.Get()) {
        use->gameObject().SetActive(false);
    }
    // When the bomb opens on the sub-tile of the last rebuild, RebuildTargets returns early and
    // lights nothing; this call lights the kept list.
    GlowTargets(true);
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        input->OnPointerDownMissedUI.Emit(engine::Vector2{0.f, 0.f});
    }
}

void AdventureBombManager::SetInactive() {
    isActive = false;
    AdventureInputManager::SetLockObjClick(false);
    // Both flags go down together, so the next opening starts with no drag under way.
    dragStarted = false;
    dragEnded = false;
    bombtool::Show(bombFloatingObj, false);
    bombtool::Show(bombPlacedObj, false);
    // Only the glow goes; the list stays, because a thrown bomb's targets must still answer
    // IsObjBombed while the blast is on its delay.
    GlowTargets(false);
    // A window that waited behind the bomb gets its turn now.
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        ui->TryShowNext();
    }
}

void AdventureBombManager::UpdateUI() {
    int n = ProfileManager::BombsAmount();
    // A thrown bomb leaves the holdings only when the blast takes it, so the counter runs ahead by
    // one: with 3 held it shows 2 at once, and still 2 after BombTransition has lowered the amount
    // and cleared the flag.
    if (isBlockedBombForAnimation &&
        TimeManager::currentTime() < bombExplodeAnimationStartTime + removeAfterBombDelay) {
        n -= 1;
    }
    if (engine::Text* text = TextBombAmount.Get()) {
        text->SetText(std::to_string(std::max(n, 0)));
    }
}

// --- the bomb on the map -------------------------------------------------------------------------

void AdventureBombManager::SetPosition(engine::Vector3 point) {
    // Points within one sub-tile give the same posBomb, which is what lets RebuildTargets skip the
    // work while the finger moves inside it.
    posBomb = AdventureTileManager::GetSubtile(point);
    // Both bombs stand where the spot is; nothing else moves them.
    for (const auto* holder : {&bombFloatingObj, &bombPlacedObj}) {
        if (engine::GameObject* o = holder->Get()) {
            engine::Transform::Of(*o)->SetPosition(posBomb);
        }
    }
    RebuildTargets();
}

// Reads bombableList, so the answer belongs to posBomb only after RebuildTargets has run for it.
bool AdventureBombManager::IsUsableSpot() const {
    return !bombableList.empty() && AdventureMapObjectsManager::IsClearToReach(posBomb) &&
           AdventureTileManager::IsTileAtPointWalkable(posBomb);
}

void AdventureBombManager::RebuildTargets() {
    // Exact comparison is enough, as both values come from GetSubtile. Resetting lastPos is the
    // way to force a rebuild on the same sub-tile.
    if (lastPos && lastPos->x == posBomb.x && lastPos->y == posBomb.y) {
        return;
    }
    lastPos = posBomb;
    // Must come before the clear: once the list is empty, nothing here could find the old targets
    // to switch their glow off.
    GlowTargets(false);
    bombableList.clear();

    // Only objects within the reach can become targets: the walk over the
    // sorted candidates stops at the first one beyond it, so the rest are
    // never looked at and the costlier checks run on the near ones alone.
    const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    // Shared by the near pass and the whole-map check below, so both mean the same thing by a
    // candidate.
    const auto candidate = [](const AdventureObject& object) {
        const engine::Vector3 at = object.GetPosition();
        return object.CanBeBombed() && AdventureMapObjectsManager::IsClearToReach(at) &&
               !AdventureQuestManager::IsBlockByQuest(object, false) && object.IsVisible();
    };
    std::vector<bombtool::Candidate> candidates;
    bool farCandidates = false;
    if (registry != nullptr) {
        for (const auto& [id, ref] : registry->mapObjectsPerID) {
            AdventureObject* object = ref.Get();
            if (object == nullptr) {
                continue;
            }
            const engine::Vector3 at = object->GetPosition();
            const float dx = at.x - posBomb.x;
            const float dy = at.y - posBomb.y;
            const float distanceSqr = bombtool::SortKey(dx * dx + dy * dy);
            // The reach is a circle with its rim included. With a radius of 2, an object 1.5
            // across and 1 up is about 1.80 away and counts; one at 2 and 1 is about 2.24 away and
            // does not.
            if (!(std::sqrt(distanceSqr) <= bombDefaultRadius)) {
                farCandidates = true;
                continue;
            }
            if (candidate(*object)) {
                candidates.push_back({distanceSqr, object});
            }
        }
    }
    if (candidates.empty()) {
        // No candidate anywhere on the map leaves the cross as it was; one
        // out of reach only means nothing to take here.
        const bool anyFar =
            farCandidates && registry != nullptr &&
            std::any_of(registry->mapObjectsPerID.begin(), registry->mapObjectsPerID.end(),
                        [&](const auto& entry) { return entry.second && candidate(*entry.second); });
        // Returning here also leaves canUseHere and the use button as the last ShowCross set them,
        // while the target list is already empty.
        if (!anyFar) {
            return;
        }
    }
    // Nearest first; equals keep the registry's order (by id). The keys are
    // never NaN (SortKey), so the order is strict and weak.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const bombtool::Candidate& a, const bombtool::Candidate& b) {
                         return a.distanceSqr < b.distanceSqr;
                     });
    int pool = bombDefaultPower;
    // The object that empties the pool is still a target. With a power of 50 and costs of 20, 25,
    // 10 and 5 the pool goes 30, 5, -5 and the loop stops, so three objects are listed and the
    // fourth is not.
    for (const bombtool::Candidate& candidate : candidates) {
        pool -= BombCost(*candidate.object);
        bombableList.emplace_back(candidate.object);
        if (pool < 1) {
            break;
        }
    }
    // Asked only now because IsUsableSpot needs the finished list; with nothing in reach it is
    // empty and the cross turns red.
    ShowCross(IsUsableSpot());
    if (isActive) {
        GlowTargets(true);
    }
}

// The flag, the cross, the shadow and the use button change together here, so what the player sees
// agrees with what the button allows.
void AdventureBombManager::ShowCross(bool usable) {
    canUseHere = usable;
    if (engine::SpriteRenderer* cross = floatingCross.Get()) {
        cross->SetSprite(usable ? floatingCrossGreen : floatingCrossRed);
    }
    if (engine::SpriteRenderer* shadow = floatingShadow.Get()) {
        shadow->SetColor(usable ? floatingShadowGreen : floatingShadowRed);
    }
    if (engine::Button* use = useBombButton.Get()) {
        use->SetInteractable(usable);
    }
}

void AdventureBombManager::GlowTargets(bool on) {
    for (const auto& target : bombableList) {
        // An object may go while it is listed; its reference is then empty and is passed over.
        if (AdventureObject* object = target.Get()) {
            object->Glow(on);
        }
    }
}

void AdventureBombManager::PlaceBomb() {
    // An accepted drop swaps the floating bomb for the placed one and brings up the use button.
    // dragStarted stays set, and dragEnded is what stops AdventureBombDrag from moving the bomb
    // further.
    if (IsUsableSpot()) {
        bombtool::Show(bombFloatingObj, false);
        bombtool::Show(bombPlacedObj, true);
        if (engine::Button* use = useBombButton.Get()) {
            use->gameObject().SetActive(true);
        }
        dragEnded = true;
        return;
    }
    // A refused drop clears both flags and leaves the bomb floating where it was let go, ready for
    // another drag.
    dragStarted = false;
    dragEnded = false;
}

void AdventureBombManager::UseBomb() {
    // A bomb the holdings do not have, or one already on its way, is not
    // thrown: the count never goes below what the server keeps.
    const bool held = ProfileManager::BombsAmount() > 0 && !isBlockedBombForAnimation;
    const bool thrown =
        held && AdventureMapObjectsManager::IsClearToReach(posBomb) && !bombableList.empty();
    if (thrown) {
        // The time and the block flag are set before UpdateUI below, which needs both to show one
        // bomb less.
        bombExplodeAnimationStartTime = TimeManager::currentTime();
        isBlockedBombForAnimation = true;
        state.blastPending = true;
        // The routine gets its own copy of the targets, so clearing or rebuilding bombableList
        // later does not change what this blast hits.
        StartRoutine(BombTransition(bombableList));
    }
    // Objects may be gone or changed after a blast, so the next opening has to rebuild even on the
    // same sub-tile.
    lastPos.reset();
    UpdateUI();
    if (AdventureWindowsManager* windows = AdventureWindowsManager::Singleton();
        windows != nullptr && windows->IsWindowStacked(kPanelId)) {
        windows->HideStackWindow(kPanelId);
    }
    // Back to the map's buttons at once, thrown or not: while the blast
    // plays the bomb button stays and ToggleUI ignores it.
    bombtool::ResetHudFromBombPlace();
    bombtool::IgnoreNextRelease();
}

void AdventureBombManager::CancelBomb() {
    if (AdventureWindowsManager* windows = AdventureWindowsManager::Singleton();
        windows != nullptr && windows->IsWindowStacked(kPanelId)) {
        windows->HideStackWindow(kPanelId);
    }
    bombtool::ResetHudFromBombPlace();
    bombtool::IgnoreNextRelease();
    // The glow goes before the list is cleared, for the same reason as in RebuildTargets.
    GlowTargets(false);
    bombableList.clear();
    // With the list empty, an unchanged lastPos would make the next rebuild on this sub-tile
    // return early and find no targets.
    lastPos.reset();
}

void AdventureBombManager::CancelPlace() {
    if (isActive) {
        CancelBomb();
    }
}

// The targets are taken by value, so they live in the routine itself across the wait.
engine::Routine AdventureBombManager::BombTransition(std::vector<engine::Ref<AdventureObject>> targets) {
    isActiveBombExplodeAnimation = true;
    AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    // The blast hangs under the registry's temp_objects, else under the registry's own object,
    // else under this manager.
    engine::GameObject* parent = registry != nullptr && registry->temp_objects ? registry->temp_objects.Get()
                                 : registry != nullptr                         ? &registry->gameObject()
                                                                               : &gameObject();
    // The picture outlasts the payment: with the defaults the targets are paid at 2.6 of 3.1
    // seconds, when the blast has faded to an alpha of about 0.25.
    AdventureBombExplosion::Spawn(*parent, posBomb, explosionSprite, removeBombEffect);
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("bomb_explosion");
    }
    // Everything that spends comes after this wait, so a routine cut off during it has changed
    // neither the holdings nor the map.
    co_await engine::WaitForSeconds(removeAfterBombDelay);

    isBlockedBombForAnimation = false;
    state.blastPending = false;
    // The amount is read again here, not remembered from the throw, since it may have changed
    // during the delay.
    ProfileManager::SetBombsAmount(std::max(0, ProfileManager::BombsAmount() - 1));
    int pool = bombDefaultPower;
    for (const auto& target : targets) {
        AdventureObject* object = target.Get();
        // The object may have gone during the delay; it takes nothing from the pool.
        if (object == nullptr) {
            continue;
        }
        object->Glow(false);
        auto* paid = dynamic_cast<IAdventureObjectEnergy*>(object);
        if (paid == nullptr) {
            continue;
        }
        paid->ProcessBombEnergy(pool);
        // The pool passes from target to target in list order. Zero still counts as paid in full,
        // so an object that uses up the last of it is destroyed; below zero the object stays.
        if (pool >= 0) {
            paid->BombDestroy();
        }
    }
    // What the bomb paid: the whole pool once a target outlasted it.
    const int used = bombDefaultPower - std::max(pool, 0);
    AdventureSaveManager::MainResourceSpend("energy_by_bomb", used);
    AdventureSaveManager::MainResourceSpend("bomb", 1);
    // Lets ToggleUI open the panel again.
    isActiveBombExplodeAnimation = false;
    if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
        // Asked for after the holdings, the objects and the spending have changed, so that one
        // save covers them.
        save->TrySave();
    }
    bombtool::ResetHudFromBombPlace();
    // Until here the targets still answered true to IsObjBombed, as UseBomb leaves the list
    // filled.
    bombableList.clear();
    // The block flag is down and the amount lowered by now, so the counter shows the real
    // holdings.
    UpdateUI();
}

}  // namespace Adventures
