#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"

namespace Adventures {

// An object cleared by paying energy: a tap opens its energy bubble, the
// press sends the character, and the energy is paid when the character has
// worked at it; too little energy is spent whole and the rest stays owed.
class AdventureObjectEnergy : public AdventureObjectPointedAt, public IAdventureObjectEnergy {
public:
    AdventureObjectEnergy() = default;
    static constexpr Type kType = Type::EnergyClean;
    // The family's interfaces name the glow of the object.
    void Glow(bool on) override { AdventureObject::Glow(on); }

    void OnClick() override;
    // Guarded request of the bubble: the object idle, clear of fog, blockers
    // and quests, and not in its last state.
    void TryShowConfirm(bool showNeighbours, bool checkCameraPosition, bool fromTap, bool moveCamera) override;
    void OnPlayerApproached() override;
    void OnPlayerCancel() override;
    void CompleteTrigger(const AdventureObjectEvent& /*e*/) override {}
    void OnEnergyConfirmed() override;
    void OnEnergyConfirmCanceled() override { isActive = true; }
    void ProcessBombEnergy(int& energyAll) override;
    void BombDestroy() override;
    int GetEnergy() const override;
    // Rewards, events, then the next state or off the map.
    void ChangeToNextState();

    // False from the bubble's request until it is pressed or cancelled: a tap is ignored meanwhile.
    bool isActive = true;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
    void OnChangeMovedOn(const AdventureObjectState& left) override;
    void OnChangeFinished(const AdventureObjectState& left) override;
};

}  // namespace Adventures
