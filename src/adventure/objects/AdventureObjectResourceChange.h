#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"

namespace Adventures {

// An object whose change takes the items it needs. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectResourceChange : public AdventureObjectWithStates {
public:
    static constexpr Type kType = Type::ResourceChangeState;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
