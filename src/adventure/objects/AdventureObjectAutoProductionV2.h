#pragma once

#include "engine/core/GameObject.h"

#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStates.h"
#include "src/adventure/objects/IAdventureObject.h"
#include "src/adventure/objects/IAdventureObjectAutoProduction.h"
#include "src/adventure/objects/IAdventureObjectBuild.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"

namespace Adventures {

// A building that produces by itself once repaired with energy. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectAutoProductionV2 : public AdventureObject,
                                        public IAdventureObjectEnergy,
                                        public IAdventureObject,
                                        public IAdventureObjectAutoProduction,
                                        public IAdventureObjectBuild {
public:
    // The build indicator shown over the object, or none; the indicator sets it.
    engine::Ref<UIComponents::AdventureUIBuildIndicator> rebuildUI;
    static constexpr Type kType = Type::Autoproduction2;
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

    // The product cycle and the repair by items come with these buildings:
    // nothing to show or ask for until then.
    const AdventureProductionRecipe* GetRecipe() const override;
    AdventureMapObjectProduct* GetProduct() override;
    double GetProductionLeftTime() const override;
    void SpeedUp() override;
    engine::Vector3 GetShieldPosition() const override;
    UIComponents::AdventureUIBuildIndicator* GetBuildIndicator() const override { return rebuildUI.Get(); }
    void SetBuildIndicator(UIComponents::AdventureUIBuildIndicator* indicator) override { rebuildUI = indicator; }
    std::vector<AdventureObjectItem> GetBuildItems() const override;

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

    AdventureObjectStates states;
};

}  // namespace Adventures
