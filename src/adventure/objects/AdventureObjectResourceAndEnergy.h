#pragma once

#include "src/adventure/objects/AdventureObjectEnergy.h"

namespace Adventures {

// An object paid with items and energy. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectResourceAndEnergy : public AdventureObjectEnergy {
public:
    static constexpr Type kType = Type::ResourceAndEnergy;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
