/*
 * Runs the paid change of an object that costs energy: a tap opens a confirmation, confirming
 * sends the player over, and the arrival takes the energy. Two flags carry the progress between
 * these calls: isActive says a new confirmation may open, and isWaitingForPlayer says the player
 * is on the way. A full payment moves the object to its next state, while a partial one lowers
 * what the state still asks for. Bombs skip the confirmation and the walk and go through the
 * shared bomb helper.
 */
#include "src/adventure/objects/AdventureObjectEnergy.h"

#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureEnergyPayment.h"
#include "src/adventure/objects/AdventureObjectBombPaid.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/ProfileManager.h"

namespace Adventures {

void AdventureObjectEnergy::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateEnergy>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectEnergy::OnClick() { TryShowConfirm(true, true, true, true); }

void AdventureObjectEnergy::TryShowConfirm(bool showNeighbours, bool checkCameraPosition, bool fromTap,
                                           bool moveCamera) {
    // An open confirmation, a walking player or a pending bomb each rule out a second confirmation
    // for the same object.
    if (!isActive || isWaitingForPlayer || AdventureBombManager::IsObjBombed(*this)) {
        return;
    }
    const engine::Vector3 position = GetPosition();
    if (const AdventureSectorManager* sectors = AdventureSectorManager::Singleton();
        sectors != nullptr && !sectors->IsClearToClick(position)) {
        return;
    }
    if (const AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton();
        blockers != nullptr && !blockers->IsClearToClick(position, fromTap)) {
        return;
    }
    if (IsLastState() || AdventureQuestManager::IsBlockByQuest(*this, true)) {
        return;
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr || AdventureUIManager::lockChanges) {
        return;
    }
    // Cleared just before the confirmation is shown, so further taps stop at the first check. Each
    // way out has to set it again: a cancel, a confirm that cannot go ahead, a partial payment or
    // a finished change.
    isActive = false;
    ui->ShowEnergyConfirm(*this, showNeighbours, checkCameraPosition, moveCamera);
}

void AdventureObjectEnergy::OnEnergyConfirmed() {
    if (isWaitingForPlayer) {
        return;
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    // One unit is enough to go on, since a partial payment is accepted on arrival. With none, the
    // object becomes tappable again and the purchase window is offered instead.
    if (ProfileManager::AdventureEnergy() < 1) {
        isActive = true;
        if (ui != nullptr) {
            ui->ShowBuyConsumables(true);
            ui->CloseEnergyConfirm();
        }
        return;
    }
    AdventurePlayer* player = AdventurePlayer::Singleton();
    if (player == nullptr) {
        // No one to send: the object stays idle.
        isActive = true;
        return;
    }
    // Set before the player is queued, because OnPlayerApproached ignores an arrival while this
    // flag is false.
    isWaitingForPlayer = true;
    player->MoveOnQueue(this);
    if (ui != nullptr) {
        ui->CheckDestroyEnergyConfirms(*this);
    }
}

void AdventureObjectEnergy::OnPlayerApproached() {
    if (!isWaitingForPlayer) {
        return;
    }
    auto* state = dynamic_cast<AdventureObjectStateEnergy*>(GetCurrentState().get());
    // The current state takes no energy, so nothing is charged and both flags return to idle.
    if (state == nullptr) {
        isWaitingForPlayer = false;
        isActive = true;
        return;
    }
    const int held = ProfileManager::AdventureEnergy();
    const AdventureEnergyPayment payment =
        AdventureEnergyPayment::Pay(state->energy(), PerkManager::GetMultiplier(PerkAbilityType::EnergyCost), held);
    // The balance falls by what was spent: 10 held and 4 spent leave 6.
    const int left = held - payment.spent;
    // Recorded and set before the change, so the save that closes the change carries it.
    AdventureSaveManager::MainResourceSpend("energy", payment.spent);
    ProfileManager::UpdateEnergy(left, this);
    isWaitingForPlayer = false;
    if (payment.paidInFull) {
        // isActive is not restored here; OnChangeFinished does that when the change is over, which
        // keeps taps out until then.
        ChangeToNextState();
    } else {
        // The unpaid rest becomes the state's new price, so a later visit continues from there,
        // and listeners are told after it is stored.
        state->energy(payment.remaining);
        isActive = true;
        OnEnergyChanged.Emit(*this);
    }
    // Also applies after a full payment: 5 held and 5 spent completes the change and still opens
    // the purchase window.
    if (left <= 0) {
        if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
            ui->ShowBuyConsumables(true);
        }
    }
    if (AdventurePlayer* player = AdventurePlayer::Singleton()) {
        player->PlayAnim("idle");
    }
}

// Clearing the waiting flag as well means an arrival that still comes in is ignored and costs
// nothing.
void AdventureObjectEnergy::OnPlayerCancel() {
    isActive = true;
    isWaitingForPlayer = false;
}

void AdventureObjectEnergy::ChangeToNextState() { ChangeToNextStateFlow(); }

void AdventureObjectEnergy::OnChangeMovedOn(const AdventureObjectState& /*left*/) {
    if (IsLastState()) {
        OnLastState.Emit(*this);
    }
}

// Taps are accepted again even in the last state, where TryShowConfirm turns them away by its own
// check.
void AdventureObjectEnergy::OnChangeFinished(const AdventureObjectState& /*left*/) { isActive = true; }

void AdventureObjectEnergy::ProcessBombEnergy(int& energyAll) { AdventureObjectBombPaid::ProcessBombEnergy(*this, energyAll); }

void AdventureObjectEnergy::BombDestroy() { AdventureObjectBombPaid::BombDestroy(*this); }

// Uses the same helper as the bomb payment, so both start from one figure, before any perk
// multiplier.
int AdventureObjectEnergy::GetEnergy() const { return EnergyOfState(GetCurrentState().get()); }

}  // namespace Adventures
