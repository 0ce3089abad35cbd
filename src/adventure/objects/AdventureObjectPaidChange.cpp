/*
 * Moves an object to its next state against payment of the current state's needs. A tap opens the
 * use-resource window, whose callback enters Upgrade; after an optional camera trip,
 * UpgradeOnScreen starts either the coroutine UpgradeRoutine or the immediate change, which a
 * state without needs takes straight from the tap. The flags from PaidFlags choose among these
 * paths. Guard objects hold the locks and the running mark, so that an early return gives them
 * back as well.
 */
#include "src/adventure/objects/AdventureObjectPaidChange.h"

#include <functional>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIUseResource.h"
#include "src/core/MainManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"

namespace Adventures {

namespace {

// The backpack's display lock for as long as the paid change holds it: the
// routine's end, whichever way it ends (the object destroyed included),
// gives it back.
class InventoryLockHold {
public:
    InventoryLockHold() { AdventureInventory::SetInventoryLock(true); }
    ~InventoryLockHold() { Release(); }
    // A copy would carry its own held_ and give the same lock back a second time.
    InventoryLockHold(const InventoryLockHold&) = delete;
    InventoryLockHold& operator=(const InventoryLockHold&) = delete;
    // Called early by the payment and again by the destructor. held_ lets only the first call
    // through, so the second cannot lift a lock that someone else has taken in between.
    void Release() {
        if (held_) {
            held_ = false;
            AdventureInventory::SetInventoryLock(false);
        }
    }

private:
    bool held_ = true;
};

// The input lock and the windows' change lock while the camera travels to
// an object being paid for; the travel's callback owns it, so a travel that
// is stopped or never arrives gives the locks back too.
class CameraTravelHold {
public:
    CameraTravelHold() {
        // Has to be balanced by exactly one -1, which the held_ check in Release ensures.
        AdventureInputManager::ChangeLockInput(1);
        AdventureUIManager::lockChanges = true;
    }
    ~CameraTravelHold() { Release(); }
    CameraTravelHold(const CameraTravelHold&) = delete;
    CameraTravelHold& operator=(const CameraTravelHold&) = delete;
    void Release() {
        if (held_) {
            held_ = false;
            AdventureInputManager::ChangeLockInput(-1);
            AdventureUIManager::lockChanges = false;
        }
    }

private:
    bool held_ = true;
};

// Marks the paid change as running for the routine's life.
class Running {
public:
    // Keeps a reference to the flag, so the object owning it must outlive this guard.
    // UpgradeTransition reads the flag to refuse a second routine.
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

}  // namespace

void AdventureObjectPaidChange::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // Making every state a resource state is what lets the cast in CurrentResourceState succeed.
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateResource>, TemplateId);
    StartAtFirstState(objectTemplate);
}

// Null when there is no current state or it is of another class; callers have to check before
// reading the needs.
std::shared_ptr<AdventureObjectStateResource> AdventureObjectPaidChange::CurrentResourceState() const {
    return std::dynamic_pointer_cast<AdventureObjectStateResource>(GetCurrentState());
}

// --- the tap ---------------------------------------------------------------------------------------------------

void AdventureObjectPaidChange::OnClick() {
    const Flags& flags = PaidFlags();
    if (flags.lastStateFirst && IsLastState()) {
        return;
    }
    if (!TapReaches(!flags.lastStateFirst)) {
        return;
    }
    const std::shared_ptr<AdventureObjectStateResource> state = CurrentResourceState();
    if (state == nullptr) {
        return;
    }
    // With nothing to pay, the change skips the window and the payment. A kind with fastTapChange
    // passes it on as the fast mark, which keeps OnChangeStarted from sending the rebuild effect.
    if (state->needs.empty()) {
        ChangeToNextState(flags.fastTapChange);
        return;
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    UIComponents::AdventureUIUseResource* window = ui != nullptr ? ui->UseResourceWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    std::string header;
    std::string button;
    if (flags.textsFromState) {
        header = AdventureLocalizationManager::GetLocalization(state->textTitle, true);
        button = AdventureLocalizationManager::GetLocalization(state->textButton, true);
    } else {
        header = LocalizationManager::GetText(Label, true, false);
        button = LocalizationManager::GetText(kUseButtonKey);
    }
    // The answer may come after the object is gone, so the callback holds a reference that then
    // tests false, not a bare pointer.
    const engine::Ref<AdventureObjectPaidChange> self(this);
    window->Set(
        state->needs,
        [self](bool bought) {
            if (self) {
                self->Upgrade(bought);
            }
        },
        nullptr, header, button, this);
}

// --- the payment -------------------------------------------------------------------------------------------------

void AdventureObjectPaidChange::Upgrade(bool bought) {
    const Flags& flags = PaidFlags();
    // UpgradeOnScreen asks this again, because removal may begin while the camera is still
    // travelling.
    if (flags.ignoreWhileRemoving && isOnRemove) {
        return;
    }
    if (!flags.moveCameraWhenHidden) {
        UpgradeOnScreen(bought);
        return;
    }
    const AdventureCameraManager* camera = AdventureCameraManager::Singleton();
    AdventureMapObjectsManager* map = AdventureMapObjectsManager::Singleton();
    // Without a camera or a map the payment goes ahead on the spot; only the trip is skipped.
    if (camera == nullptr || map == nullptr || camera->IsPositionVisible(GetPosition(), kVisibleBorder)) {
        UpgradeOnScreen(bought);
        return;
    }
    auto hold = std::make_shared<CameraTravelHold>();
    const engine::Ref<AdventureObjectPaidChange> self(this);
    map->MoveCamera(this, [hold, self, bought] {
        // The locks go before the payment starts, so they cover the trip alone and not the change
        // that follows.
        hold->Release();
        // An object gone while the camera travelled is not paid for.
        if (self) {
            self->UpgradeOnScreen(bought);
        }
    });
}

void AdventureObjectPaidChange::UpgradeOnScreen(bool bought) {
    const Flags& flags = PaidFlags();
    if (flags.ignoreWhileRemoving && isOnRemove) {
        return;
    }
    if (flags.paidTransition) {
        UpgradeTransition(bought);
        return;
    }
    // The immediate path does not consult `bought`; that answer matters only to UpgradeRoutine.
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(kConstructionSound);
    }
    // Not fast, so OnChangeStarted may send the rebuild effect if no animation could be spawned.
    ChangeToNextState(false);
}

void AdventureObjectPaidChange::UpgradeTransition(bool bought) {
    // A second payment while one runs would take the needs twice.
    if (changing_) {
        return;
    }
    StartRoutine(UpgradeRoutine(bought));
}

// Plays the change first, then takes the needs, then gives rewards and events, and ends with the
// object destroyed or settled in its new state. What belongs to the state being left is read
// through c, since currentStateID moves on half-way.
engine::Routine AdventureObjectPaidChange::UpgradeRoutine(bool bought) {
    const Running running(changing_);
    const Flags& flags = PaidFlags();
    // Held by value: the state outlives a change of the current id.
    const std::shared_ptr<AdventureObjectStateResource> c = CurrentResourceState();
    if (c == nullptr) {
        co_return;
    }
    OnStateChangeStart.Emit(*this);
    AdventureScenarioManager::TryPrecheckTriggerBlock(*this, c->fireEvents,
                                                      GetScenarioBlockTime(IsChangeOnRebuild(*c), c->GetRewards()));
    InventoryLockHold lock;
    const std::vector<AdventureObjectItem> needs = c->needs;
    // Runs once on either path, after the waits. Needs already bought are not taken from the
    // backpack. The removal precedes the release, so the display is unlocked only once the items
    // are out.
    const auto pay = [&] {
        if (!bought && flags.takesNeeds) {
            AdventureInventory::RemoveItems(needs, false);
        }
        lock.Release();
    };
    // Falls back to 2 seconds when there is no map manager to ask.
    const float rebuildDelay = [] {
        const AdventureMapObjectsManager* map = AdventureMapObjectsManager::Singleton();
        return map != nullptr ? map->actionDelayAfterRebuildAnimation : 2.f;
    }();
    const bool withAnimation = flags.externalAnimation && c->hasExternalChangeStateAnimation;

    if (c->nextStateRemove) {
        // Set before the first wait, so that kinds with ignoreWhileRemoving turn down a payment
        // arriving during it.
        isOnRemove = true;
        bool waited = false;
        if (withAnimation) {
            c->PlaySoundChangeState();
            // Only an animation that was really built is waited for; otherwise `waited` stays
            // false and the rebuild effect may take its place.
            if (SpawnExternalAnimation(*c) != nullptr) {
                co_await engine::WaitForSeconds(c->externalChangeStateAnimationDelayStateChange);
                waited = true;
            }
        }
        // Also the kind without animations shows the rebuild effect as the object goes.
        if (!waited && OnRebuild.HandlerCount() > 0) {
            c->PlaySoundChangeState();
            OnRebuild.Emit(*this);
            co_await engine::WaitForSeconds(rebuildDelay);
        }
        pay();
        // Awaited to the end before the object is destroyed, because this routine was started on
        // the object itself.
        co_await GiveRewardFireEventSaveRemovedStateCoroutine(c, kDefaultFireEventDelay);
        engine::Object::Destroy(&gameObject());
        co_return;
    }

    // Without a next id the current one stays, and the steps below run with the same state as both
    // old and new.
    if (!c->nextID.empty()) {
        currentStateID = c->nextID;
    }
    const std::shared_ptr<AdventureObjectState> n = GetCurrentState();
    const bool last = AdventureObjectStates::EndsChain(n.get());
    // Already off before the waits, so that taps do not land on the finished object while its
    // animation plays.
    if (last) {
        SwitchColliderOff();
    }
    bool shown = false;
    if (withAnimation) {
        c->PlaySoundChangeState();
        if (SpawnExternalAnimation(*c) != nullptr) {
            co_await engine::WaitForSeconds(c->externalChangeStateAnimationDelayStateChange);
            OnUpdateState();
            shown = true;
        }
    }
    // With an animation the picture changes after the wait; without one the order is reversed, the
    // new picture first and then the rebuild effect with its wait.
    if (!shown) {
        OnUpdateState();
        if (flags.externalAnimation && OnRebuild.HandlerCount() > 0) {
            OnRebuild.Emit(*this);
            co_await engine::WaitForSeconds(rebuildDelay);
        }
    }
    // Repeated after OnUpdateState, so that the collider ends up off whatever that update did to
    // it.
    if (last) {
        SwitchColliderOff();
    }
    pay();
    co_await GiveRewardFireEventSaveChangedStateCoroutine(c, kDefaultFireEventDelay);
    if (last) {
        if (flags.clearsOnLastState) {
            OnClear.Emit(*this);
        } else {
            OnLastState.Emit(*this);
        }
    }
    // Hands over the events of the state just left, not of the new one, as OnChangeFinished does
    // for the immediate change.
    if (!IsLastState()) {
        CheckUpdateDependSectorAndBlocker(c->fireEvents);
    }
}

// --- the immediate change ----------------------------------------------------------------------------------------

void AdventureObjectPaidChange::ChangeToNextState(bool isFast) {
    changeIsFast_ = isFast;
    spawnedInChange_ = false;
    ChangeToNextStateFlow();
}

// An external animation makes the change count as a rebuild even where the base rule says no. Only
// the state's setting is looked at, not whether the prefab can be found.
bool AdventureObjectPaidChange::IsChangeOnRebuild(const AdventureObjectState& state) const {
    const auto* resource = dynamic_cast<const AdventureObjectStateResource*>(&state);
    const bool external = PaidFlags().externalAnimation && resource != nullptr &&
                          resource->hasExternalChangeStateAnimation;
    return external || AdventureObject::IsChangeOnRebuild(state);
}

// Starts the animation of the state being left without waiting for it, unlike UpgradeRoutine.
// Kinds without externalAnimation show nothing here.
void AdventureObjectPaidChange::OnChangeStarted(const AdventureObjectState& left) {
    const Flags& flags = PaidFlags();
    const auto* c = dynamic_cast<const AdventureObjectStateResource*>(&left);
    if (c == nullptr || !flags.externalAnimation) {
        return;
    }
    if (c->hasExternalChangeStateAnimation) {
        c->PlaySoundChangeState();
        spawnedInChange_ = SpawnExternalAnimation(*c) != nullptr;
    }
    // The object's own rebuild effect stands in for a missing animation.
    if (flags.fastTapChange && !spawnedInChange_ && !changeIsFast_ && OnRebuild.HandlerCount() > 0) {
        OnRebuild.Emit(*this);
    }
}

// Announces the arrival in a last state. OnClear goes out at once, while OnLastState honours
// fireEventDelay: a delay of 0.5 postpones it by half a second, one of 0.01 or less sends it
// within this call.
void AdventureObjectPaidChange::OnChangeMovedOn(const AdventureObjectState& /*left*/) {
    if (!IsLastState()) {
        return;
    }
    SwitchColliderOff();
    if (PaidFlags().clearsOnLastState) {
        OnClear.Emit(*this);
        return;
    }
    // Decided now, not when the delay ends: with no handler at this moment nothing is scheduled,
    // and one added later is not called for this change.
    if (OnLastState.HandlerCount() == 0) {
        return;
    }
    if (fireEventDelay > 0.01f) {
        // Started on the object itself: an object gone before the delay ends
        // takes the call with it, and the guard keeps a late call off it.
        const engine::Ref<AdventureObjectPaidChange> self(this);
        StartRoutine(MainManager::DelayedInvoke(
            [self] {
                if (self) {
                    self->OnLastState.Emit(*self);
                }
            },
            fireEventDelay));
    } else {
        OnLastState.Emit(*this);
    }
}

void AdventureObjectPaidChange::OnChangeFinished(const AdventureObjectState& left) {
    if (!IsLastState()) {
        CheckUpdateDependSectorAndBlocker(left.fireEvents);
    }
}

void AdventureObjectPaidChange::SwitchColliderOff() {
    if (myCollider) {
        myCollider->SetEnabled(false);
    }
}

// Null means that the template was not found or could not be built; callers take it as the sign to
// fall back on the rebuild effect.
engine::GameObject* AdventureObjectPaidChange::SpawnExternalAnimation(const AdventureObjectStateResource& state) {
    // The name comes from the configuration: it is looked up among the
    // bundles' assets, never read as a path.
    const std::shared_ptr<const engine::ObjectTemplate> animation =
        AdventureBundleManager::GetPrefab(state.externalChangeStateAnimationPrefabName);
    if (animation == nullptr) {
        return nullptr;
    }
    engine::GameObject* child = engine::ObjectTemplateBuilder::Build(*animation, &gameObject()).root;
    if (child == nullptr) {
        return nullptr;
    }
    engine::Transform* transform = engine::Transform::Of(*child);
    // Position and rotation are zeroed so that the animation sits on the object whatever placement
    // its template carries.
    transform->SetLocalPosition({0.f, 0.f, 0.f});
    transform->SetLocalEulerAngles({0.f, 0.f, 0.f});
    // The lifetime counts from the spawn and is independent of the delay UpgradeRoutine waits:
    // with a time of 3 and a delay of 1, the state changes while the animation has 2 seconds left.
    engine::Object::Destroy(child, state.externalChangeStateAnimationTime);
    externalAnimation = child;
    return child;
}

}  // namespace Adventures
