#include "src/adventure/objects/AdventureObjectBombPaid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/objects/AdventureEnergyPayment.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/features/quests/PerkManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"

namespace Adventures {

// Named, not anonymous: the folder's sources are compiled in batches.
namespace bombpaid {

// Sets the energy the current state still asks for.
void SetStateEnergy(AdventureObject& object, int value) {
    const auto current = object.GetCurrentState();
    if (auto* energy = dynamic_cast<AdventureObjectStateEnergy*>(current.get())) {
        energy->energy(value);
    } else if (auto* paid = dynamic_cast<IAdventureObjectStateEnergy*>(current.get())) {
        paid->SetNeedEnergy(value);
    }
}

void CountUsedEnergy(int amount, const AdventureObject& object) {
    if (amount >= 1 && AdventureMainManager::adventureCollections) {
        AdventureMainManager::adventureCollections->UpdateUsedEnergy(amount, &object);
    }
}

}  // namespace bombpaid

void AdventureObjectBombPaid::ProcessBombEnergy(AdventureObject& object, int& pool) {
    if (pool < 0) {
        return;
    }
    const AdventureEnergyPayment payment =
        AdventureEnergyPayment::Pay(EnergyOfState(object.GetCurrentState().get()),
                                    PerkManager::GetMultiplier(PerkAbilityType::EnergyBombCost), pool);
    bombpaid::CountUsedEnergy(payment.spent, object);
    // A short pool goes negative: this object stays and every later one is skipped.
    pool -= payment.cost;
    if (payment.paidInFull) {
        return;
    }
    bombpaid::SetStateEnergy(object, payment.remaining);
    object.OnEnergyChanged.Emit(object);
}

void AdventureObjectBombPaid::BombDestroy(AdventureObject& object) {
    if (object.GetCurrentState() == nullptr || object.IsDestroyed()) {
        return;
    }
    // A bombed object changes as a paid one does: the same flow, the same
    // hooks of its kind (a last state stays, events wait for the delay).
    object.ChangeToNextStateFlow();
}

}  // namespace Adventures
