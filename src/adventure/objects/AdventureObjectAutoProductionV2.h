#pragma once

#include "engine/core/GameObject.h"

#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"

namespace Adventures {

// A building that produces by itself once repaired with energy. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectAutoProductionV2 : public AdventureObject, public IAdventureObjectEnergy {
public:
    // The rebuild (or build) indicator shown over the object, or none.
    engine::Ref<engine::GameObject> rebuildUI;
    static constexpr Type kType = Type::Autoproduction2;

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
