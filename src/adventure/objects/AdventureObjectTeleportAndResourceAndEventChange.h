#pragma once

#include <map>

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectTrigger.h"
#include "src/adventure/objects/IAdventureObjectTeleport.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"
#include "src/adventure/objects/TeleportPosition.h"

namespace Adventures {

// A moving character paid with items and energy that waits for map events; one per template. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectTeleportAndResourceAndEventChange : public AdventureObjectPointedAt, public IAdventureObjectTrigger, public IAdventureObjectTeleport, public IAdventureObjectEnergy {
public:
    static constexpr Type kType = Type::TeleportAndResourceAndTriggeredChangeState;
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
    void SetProgress(const std::vector<int>& value) override { progress = value; }
    std::vector<int> GetProgress() const override { return progress; }
    void CheckUpdateWaitEventState(bool withAnimation) override;
    engine::Routine ChangeStateCoroutine(std::string actionName, std::string stepId) override;
    void InitMapPosition(const engine::JSONNode& entry) override;
    void CheckStartPosition() override;
    // The character's places by their number.
    std::map<int, TeleportPosition> positions;
    std::vector<int> progress;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
