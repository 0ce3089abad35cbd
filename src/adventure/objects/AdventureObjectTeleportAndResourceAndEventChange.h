#pragma once

#include <map>

#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStates.h"
#include "src/adventure/objects/IAdventureObject.h"
#include "src/adventure/objects/IAdventureObjectTrigger.h"
#include "src/adventure/objects/IAdventureObjectTeleport.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"
#include "src/adventure/objects/TeleportPosition.h"

namespace Adventures {

// A moving character paid with items and energy that waits for map events; one per template. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectTeleportAndResourceAndEventChange : public AdventureObject, public IAdventureObjectTrigger, public IAdventureObjectTeleport, public IAdventureObjectEnergy, public IAdventureObject {
public:
    static constexpr Type kType = Type::TeleportAndResourceAndTriggeredChangeState;
    std::shared_ptr<AdventureObjectState> GetCurrentState() const override { return states.Get(currentStateID); }
    std::shared_ptr<AdventureObjectState> GetState(const std::string& stateId) const override {
        return states.Get(stateId);
    }
    bool IsLastState() const override { return AdventureObjectStates::EndsChain(GetCurrentState().get()); }
    std::vector<std::string> GetStatesIDs() const override { return states.Ids(); }
    // The family's interfaces name these of the object.
    engine::Bounds GetObjectBounds() const override { return AdventureObject::GetObjectBounds(); }
    engine::Vector3 GetPosition() const override { return AdventureObject::GetPosition(); }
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
    engine::Routine ChangeStateCoroutine(std::string actionName) override;
    void InitMapPosition(const engine::JSONNode& entry) override;
    void CheckStartPosition() override;
    // The character's places by their number.
    std::map<int, TeleportPosition> positions;
    std::vector<int> progress;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;

    AdventureObjectStates states;
};

}  // namespace Adventures
