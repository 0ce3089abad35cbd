#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "engine/data/JSONNode.h"

enum class PerkAbilityType {
    None = 0,
    SpeedGrowPlant = 1,
    SpeedGrowTree = 2,
    SpeedGrowAnimal = 3,
    IncreaseStorage = 4,
    IncreaseBarn = 5,
    IncreaseSilo = 6,
    EnergyRestoreTime = 7,
    EnergyCost = 8,
    EnergyBombCost = 9,
    VisitorReturnTime = 10,
    ShipOrderReturnTime = 11,
};

// Timed perks (quests and progression). Only what the wallet and the storages
// read today: the running perk records reported in "profile"."perks", the
// definitions' positive flag, and the multipliers derived from them. The
// per-second state check, its event and the perk windows come with the
// progression subsystem.
class PerkManager {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void ReInitStaticParams();

    class PerkInfo {
    public:
        PerkAbilityType perkType = PerkAbilityType::None;
        bool positive = false;

        static PerkAbilityType GetPerkTypeByString(std::string_view text);
    };

    class PerkData {
    public:
        // Missing while the kind's definition is not known yet.
        std::optional<PerkInfo> perkInfo;
        float perkValue = 0;
        int startTime = 0;
        int endTime = 0;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<PerkAbilityType, PerkInfo> perkDict;
        std::map<PerkAbilityType, PerkData> activePerkDict;
    };
    static State state;

public:
    // Definitions by kind and one record per kind ever reported, expired ones
    // included (a record is active while the server clock is before its end).
    static inline std::map<PerkAbilityType, PerkInfo>& perkDict = state.perkDict;
    static inline std::map<PerkAbilityType, PerkData>& activePerkDict = state.activePerkDict;

    // Sets (or replaces) the definition of a kind.
    static void SetPerkInfo(PerkAbilityType type, bool positive);
    // Sets the running record of a kind, as a "perks" entry of a profile does.
    static void SetActivePerk(PerkAbilityType type, float value, int startTime, int endTime);
    // Reads "perks" of a "profile" object; kinds it does not name keep their record.
    static void UpdateDataFromProfile(const engine::JSONNode& profile);

    // The record of a kind, expired or not; null when none was ever reported.
    static const PerkData* GetPerkData(PerkAbilityType type);
    // The value of the perk of that kind while it runs, else 0.
    static float GetActivePerkValue(PerkAbilityType type);
    // 1 + value/100 for a positive kind, 1 - value/100 otherwise.
    static float GetMultiplier(PerkAbilityType type);
    // 1 + value/100 of the storage perk that applies to a storage id.
    static float GetStorageMultiplier(std::string_view storageId);

    static void ResetStaticParams();
};
