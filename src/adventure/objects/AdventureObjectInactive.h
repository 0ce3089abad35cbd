#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"

namespace Adventures {

// Scenery with states but no reaction: it keeps its template's first state
// for its whole life (a saved state is not taken), is always in its last
// state, and ignores taps.
class AdventureObjectInactive : public AdventureObjectWithStates {
public:
    static constexpr Type kType = Type::Inactive;

    bool IsLastState() const override { return true; }
    void OnClick() override {}
    void OnPlayerApproached() override {}
    void CompleteTrigger(const AdventureObjectEvent& /*e*/) override {}
    void SetState(const std::string& /*stateId*/) override {}

protected:
    // Plain states, kept out of the template indices: scenery yields nothing.
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
    Type GetObjectType() const override { return kType; }
};

}  // namespace Adventures
