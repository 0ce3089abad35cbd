#include "src/adventure/objects/AdventureObjectStateEnergy.h"

#include "src/services/JSONUtilities.h"

namespace Adventures {

// The energy a state costs, as its "energy" number (the kinds' own keys come with them).
static int EnergyOf(const engine::JSONNode& node) { return JSONUtilities::IntReading(node["energy"], 0); }

AdventureObjectStateEnergy::AdventureObjectStateEnergy(const engine::JSONNode& node)
    : AdventureObjectState(node), energy_(EnergyOf(node)) {
    ReadRewards(node);
}

AdventureObjectStateResourceAndEnergy::AdventureObjectStateResourceAndEnergy(const engine::JSONNode& node)
    : AdventureObjectState(node), needEnergy(EnergyOf(node)) {
    ReadRewards(node);
}

AdventureObjectStateResourceEnergyAndEvent::AdventureObjectStateResourceEnergyAndEvent(const engine::JSONNode& node)
    : AdventureObjectState(node), needEnergy(EnergyOf(node)) {
    ReadRewards(node);
}

AdventureObjectStateRepairEnergy::AdventureObjectStateRepairEnergy(const engine::JSONNode& node)
    : AdventureObjectState(node), needEnergy(EnergyOf(node)) {
    stateType = StateType::RepairEnergy;
    // The product the timer popup shows; the building does not hand it out.
    ReadRewards(node);
}

}  // namespace Adventures
