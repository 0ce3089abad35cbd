#pragma once

#include "src/adventure/objects/AdventureObject.h"

namespace Adventures {

// A free object: a tap moves it to its next state, at no cost. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectFree : public AdventureObject {
public:
    static constexpr Type kType = Type::FreeClean;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
