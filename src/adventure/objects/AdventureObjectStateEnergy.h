#pragma once

#include <cstdint>

#include "src/adventure/objects/AdventureObjectState.h"
#include "src/core/Masked.h"

namespace Adventures {

// A state that costs energy to leave.
class IAdventureObjectStateEnergy {
public:
    virtual ~IAdventureObjectStateEnergy() = default;
    virtual int GetNeedEnergy() const = 0;
    virtual void SetNeedEnergy(int value) = 0;
    virtual std::vector<AdventureObjectItem> GetRewards() const = 0;
};

// The state of an energy-paid object: the energy still needed to clear it.
class AdventureObjectStateEnergy : public AdventureObjectState {
public:
    AdventureObjectStateEnergy() = default;
    explicit AdventureObjectStateEnergy(const engine::JSONNode& node);
    // The energy still needed to leave the state; kept masked, since a
    // memory editor that lowered it would clear the object for nothing.
    int energy() const { return energy_.Get(); }
    void energy(int value) { energy_.Set(value); }

private:
    Masked<int> energy_{0};
};

// A state paid with items and energy; its work started at `startTime`.
class AdventureObjectStateResourceAndEnergy : public AdventureObjectState, public IAdventureObjectStateEnergy {
public:
    AdventureObjectStateResourceAndEnergy() = default;
    explicit AdventureObjectStateResourceAndEnergy(const engine::JSONNode& node);
    int GetNeedEnergy() const override { return needEnergy; }
    void SetNeedEnergy(int value) override { needEnergy = value; }
    std::vector<AdventureObjectItem> GetRewards() const override { return rewards; }
    void SetCurrentTime(std::int64_t unixSeconds) { startTime = unixSeconds; }
    int needEnergy = 0;
    std::int64_t startTime = 0;
};

// A state paid with items and energy that fires events (the teleporting kind).
class AdventureObjectStateResourceEnergyAndEvent : public AdventureObjectState, public IAdventureObjectStateEnergy {
public:
    AdventureObjectStateResourceEnergyAndEvent() = default;
    explicit AdventureObjectStateResourceEnergyAndEvent(const engine::JSONNode& node);
    int GetNeedEnergy() const override { return needEnergy; }
    void SetNeedEnergy(int value) override { needEnergy = value; }
    std::vector<AdventureObjectItem> GetRewards() const override { return rewards; }
    int needEnergy = 0;
};

// A building's repair paid with energy.
class AdventureObjectStateRepairEnergy : public AdventureObjectState, public IAdventureObjectStateEnergy {
public:
    AdventureObjectStateRepairEnergy() = default;
    explicit AdventureObjectStateRepairEnergy(const engine::JSONNode& node);
    int GetNeedEnergy() const override { return needEnergy; }
    void SetNeedEnergy(int value) override { needEnergy = value; }
    std::vector<AdventureObjectItem> GetRewards() const override { return rewards; }
    void SetCurrentTime(std::int64_t unixSeconds) { startTime = unixSeconds; }
    int needEnergy = 0;
    std::int64_t startTime = 0;
};

// The energy a state asks to be left: an energy state's own, or the need of
// a state paid with items and energy; any other state (or none) is free.
inline int EnergyOfState(const AdventureObjectState* state) {
    if (const auto* energy = dynamic_cast<const AdventureObjectStateEnergy*>(state)) {
        return energy->energy();
    }
    const auto* paid = dynamic_cast<const IAdventureObjectStateEnergy*>(state);
    return paid != nullptr ? paid->GetNeedEnergy() : 0;
}

}  // namespace Adventures
