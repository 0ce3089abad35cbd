#pragma once

#include "engine/core/GameObject.h"

#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStates.h"
#include "src/adventure/objects/IAdventureObject.h"
#include "src/adventure/objects/IAdventureObjectAutoProduction.h"

namespace Adventures {

// A building that produces by itself. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectAutoproduction : public AdventureObject,
                                      public IAdventureObject,
                                      public IAdventureObjectAutoProduction {
public:
    // The rebuild (or build) indicator shown over the object, or none.
    engine::Ref<engine::GameObject> rebuildUI;
    static constexpr Type kType = Type::Autoproduction;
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
    // The product cycle comes with the auto-production buildings: no recipe,
    // no product and no time left until then.
    const AdventureProductionRecipe* GetRecipe() const override;
    AdventureMapObjectProduct* GetProduct() override;
    double GetProductionLeftTime() const override;
    void SpeedUp() override;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;

    AdventureObjectStates states;
};

}  // namespace Adventures
