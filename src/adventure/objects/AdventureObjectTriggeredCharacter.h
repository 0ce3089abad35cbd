#pragma once

#include <map>

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectTeleport.h"
#include "src/adventure/objects/TeleportPosition.h"

namespace Adventures {

// A character that moves between its numbered positions when events happen; one per template. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectTriggeredCharacter : public AdventureObjectWithStates, public IAdventureObjectTeleport {
public:
    static constexpr Type kType = Type::TriggeredCharacter;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;
    void InitMapPosition(const engine::JSONNode& entry) override;
    void CheckStartPosition() override;
    // The character's places by their number.
    std::map<int, TeleportPosition> positions;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
