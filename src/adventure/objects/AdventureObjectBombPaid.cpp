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
        energy->energy = value;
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
    const auto current = object.GetCurrentState();
    if (current == nullptr || object.IsDestroyed()) {
        return;
    }
    object.OnStateChangeStart.Emit(object);
    object.GiveReward(*current, false);
    object.StartFireCurrentStateEvents(current->fireEvents, 0.f);
    if (current->nextStateRemove || object.IsLastState()) {
        // Off the map: the registry forgets it, the save records it, the fog
        // opens under it; the picture fades before the object goes.
        object.OnClear.Emit(object);
        object.FadeOut(0.f, 0.01f, 1.f / kFadeSeconds);
        engine::Object::Destroy(&object.gameObject(), kFadeSeconds + 0.1f);
        return;
    }
    object.SetState(current->nextID);
    object.OnStateChanged.Emit(object);
    object.CheckUpdateDependSectorAndBlockerOnStart();
    if (object.IsLastState()) {
        object.OnLastState.Emit(object);
    }
}

}  // namespace Adventures
