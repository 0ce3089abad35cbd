#include "src/adventure/objects/AdventureObjectStateEnergy.h"

#include "src/services/JSONUtilities.h"

namespace Adventures {

// The energy a state costs, as its "energy" number (the kinds' own keys come with them).
static int EnergyOf(const engine::JSONNode& node) { return JSONUtilities::IntReading(node["energy"], 0); }

// What leaving the state gives, from its "reward" list.
static std::vector<AdventureObjectItem> RewardsOf(const engine::JSONNode& node) {
    return AdventureObjectItem::ListFrom(node["reward"]);
}

AdventureObjectStateEnergy::AdventureObjectStateEnergy(const engine::JSONNode& node)
    : AdventureObjectState(node), energy(EnergyOf(node)) {
    rewards = RewardsOf(node);
}

AdventureObjectStateResourceAndEnergy::AdventureObjectStateResourceAndEnergy(const engine::JSONNode& node)
    : AdventureObjectState(node), needEnergy(EnergyOf(node)) {
    rewards = RewardsOf(node);
}

AdventureObjectStateResourceEnergyAndEvent::AdventureObjectStateResourceEnergyAndEvent(const engine::JSONNode& node)
    : AdventureObjectState(node), needEnergy(EnergyOf(node)) {
    rewards = RewardsOf(node);
}

AdventureObjectStateRepairEnergy::AdventureObjectStateRepairEnergy(const engine::JSONNode& node)
    : AdventureObjectState(node), needEnergy(EnergyOf(node)) {
    stateType = StateType::RepairEnergy;
    // The product the timer popup shows; the building does not hand it out.
    rewards = RewardsOf(node);
}

}  // namespace Adventures
