#pragma once

namespace Adventures {

// An object paid with energy; bombs pay it too.
class IAdventureObjectEnergy {
public:
    virtual ~IAdventureObjectEnergy() = default;
    virtual void OnEnergyConfirmed() = 0;
    virtual void OnEnergyConfirmCanceled() = 0;
    // Takes the current state's cost from the pool (see the kinds).
    virtual void ProcessBombEnergy(int& energyAll) = 0;
    // Moves the object on as if it had been paid.
    virtual void BombDestroy() = 0;
};

}  // namespace Adventures
