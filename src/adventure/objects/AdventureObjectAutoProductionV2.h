#pragma once

#include "engine/core/GameObject.h"

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectAutoProduction.h"
#include "src/adventure/objects/IAdventureObjectBuild.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"

namespace Adventures {

// A building that produces by itself once repaired with energy. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectAutoProductionV2 : public AdventureObjectPointedAt,
                                        public IAdventureObjectEnergy,
                                        public IAdventureObjectAutoProduction,
                                        public IAdventureObjectBuild {
public:
    // The build indicator shown over the object, or none; the indicator sets it.
    engine::Ref<UIComponents::AdventureUIBuildIndicator> rebuildUI;
    static constexpr Type kType = Type::Autoproduction2;
    // The family's interfaces name these of the object.
    bool IsLastState() const override { return AdventureObjectWithStates::IsLastState(); }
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
};

}  // namespace Adventures
