#pragma once

#include "src/adventure/objects/AdventureObject.h"

namespace Adventures {

// Scenery with states but no reaction. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectInactive : public AdventureObject {
public:
    static constexpr Type kType = Type::Inactive;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
