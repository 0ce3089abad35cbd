#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"

namespace Adventures {

// An object cleared by paying energy. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectEnergy : public AdventureObjectPointedAt, public IAdventureObjectEnergy {
public:
    AdventureObjectEnergy() = default;
    static constexpr Type kType = Type::EnergyClean;
    // The family's interfaces name the glow of the object.
    void Glow(bool on) override { AdventureObject::Glow(on); }

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;
    void OnEnergyConfirmed() override;
    void OnEnergyConfirmCanceled() override;
    void ProcessBombEnergy(int& energyAll) override;
    void BombDestroy() override;
    int GetEnergy() const override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
