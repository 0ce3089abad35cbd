#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"

namespace Adventures {

// A free object (a bush, a crate): a tap moves it to its next state at
// once, at no cost, giving the state's rewards and firing its events; a
// removing state takes it off the map. In its last state it has nothing
// left to give and ignores taps.
class AdventureObjectFree : public AdventureObjectWithStates {
public:
    static constexpr Type kType = Type::FreeClean;

    // The fog over it, a blocker area and a quest that reserves it refuse
    // the tap, in that order; then the change.
    void OnClick() override;
    void OnPlayerApproached() override {}
    void CompleteTrigger(const AdventureObjectEvent& /*e*/) override {}

protected:
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
    Type GetObjectType() const override { return kType; }
    // The common change flow, at once, with no animation or sound.
    void ChangeToNextState() { ChangeToNextStateFlow(); }
};

}  // namespace Adventures
