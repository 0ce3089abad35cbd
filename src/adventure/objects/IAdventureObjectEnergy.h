#pragma once

#include "engine/core/Ref.h"
#include "src/adventure/ui/AdventureUIEnergyConfirm.h"

namespace Adventures {

// An object paid with energy; bombs pay it too.
class IAdventureObjectEnergy {
public:
    virtual ~IAdventureObjectEnergy() = default;
    // The bubble shown over the object now, or none.
    virtual UIComponents::AdventureUIEnergyConfirm* GetConfirmUI() const { return confirmUI.Get(); }
    virtual void SetConfirmUI(UIComponents::AdventureUIEnergyConfirm* bubble) { confirmUI = bubble; }
    // The highlight of a bomb's target or of the object a bubble stands over.
    virtual void Glow(bool on) = 0;
    virtual void OnEnergyConfirmed() = 0;
    virtual void OnEnergyConfirmCanceled() = 0;
    // Takes the current state's cost from the pool (see the kinds).
    virtual void ProcessBombEnergy(int& energyAll) = 0;
    // Moves the object on as if it had been paid.
    virtual void BombDestroy() = 0;
    // Shows the energy confirmation bubble over the object (the teleport
    // kind has no neighbours). No bubble exists until the energy
    // confirmation is built: the kinds leave confirmUI empty.
    virtual void TryShowConfirm(bool /*showNeighbours*/, bool /*checkCameraPosition*/, bool /*fromTap*/,
                                bool /*moveCamera*/) {}
    // The bubble shown now, or none.
    engine::Ref<UIComponents::AdventureUIEnergyConfirm> confirmUI;
};

}  // namespace Adventures
