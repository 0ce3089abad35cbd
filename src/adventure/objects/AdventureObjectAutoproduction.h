#pragma once

#include "engine/core/GameObject.h"

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectAutoProduction.h"

namespace Adventures {

// A building that produces by itself. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectAutoproduction : public AdventureObjectPointedAt,
                                      public IAdventureObjectAutoProduction {
public:
    // The rebuild (or build) indicator shown over the object, or none.
    engine::Ref<engine::GameObject> rebuildUI;
    static constexpr Type kType = Type::Autoproduction;
    // The family's interfaces name the glow of the object.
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
};

}  // namespace Adventures
