#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"

namespace Adventures {

// A character who asks for items. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectResourceCharacter : public AdventureObjectWithStates {
public:
    static constexpr Type kType = Type::ResourceCharacter;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
