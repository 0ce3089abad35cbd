#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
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

// Timed perks: boosts of one kind (growth, storage room, adventure energy)
// the server grants and reports in the "profile" of its answers. The client
// keeps the kinds' definitions and one record per kind, tells how large the
// running boost of a kind is, and announces when a perk starts and when it
// has run out. A perk runs while the server clock is before its end; the
// client never ends one by itself. Everything is class-level.
class PerkManager {
public:
    // The definition of a kind.
    class PerkInfo {
    public:
        PerkAbilityType perkType = PerkAbilityType::None;
        std::string iconName;
        std::string titleLocale;
        std::string descriptionLocale;
        // The value raises the quantity it applies to; else it lowers it.
        bool positive = false;

        void InitParams(const engine::JSONNode& node);

        static PerkAbilityType GetPerkTypeByString(std::string_view text);
        // The kind's definition, made empty (negative) when none is known;
        // null for None. The bomb energy kind shares the energy cost's.
        static std::shared_ptr<PerkInfo> GetPerkInfo(PerkAbilityType type);
        static std::shared_ptr<PerkInfo> GetPerkInfo(std::string_view text);
        static std::shared_ptr<PerkInfo> GetPerkInfo(const char* text) { return GetPerkInfo(std::string_view(text)); }
        // By the node's "perk_type".
        static std::shared_ptr<PerkInfo> GetPerkInfo(const engine::JSONNode& node);
    };

    // A kind's running (or past) perk.
    class PerkData {
    public:
        std::shared_ptr<PerkInfo> perkInfo;
        float perkValue = 0;
        int startTime = 0;
        int endTime = 0;
        // Announced as running and not yet as ended.
        bool isNotificationActive = false;

        // A report only moves the record forward: it is taken when it starts
        // no earlier and ends later than the record.
        void InitParams(const engine::JSONNode& node);
        // A later end takes the new value and starts now.
        void UpdateParams(float newPerkValue, int newEndTime);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<std::shared_ptr<PerkInfo>> perkList;
        std::map<PerkAbilityType, std::shared_ptr<PerkInfo>> perkDict;
        std::map<PerkAbilityType, PerkData> activePerkDict;
        engine::Event<PerkAbilityType> OnUpdatePerkState;
        // The per-second check on the current scene's clock.
        engine::Subscription perSecond;
    };
    static State state;

public:
    // Every definition in the order made, the same by kind, and one record
    // per kind ever reported, expired ones included.
    static inline std::vector<std::shared_ptr<PerkInfo>>& perkList = state.perkList;
    static inline std::map<PerkAbilityType, std::shared_ptr<PerkInfo>>& perkDict = state.perkDict;
    static inline std::map<PerkAbilityType, PerkData>& activePerkDict = state.activePerkDict;
    // A perk of that kind started or ran out.
    static inline engine::Event<PerkAbilityType>& OnUpdatePerkState = state.OnUpdatePerkState;

    // The definitions of config["perks"] (the configuration's adventure
    // competition section), then the per-second check.
    static void InitParams(const engine::JSONNode& config);
    // The running perks of a "profile" object's "perks".
    static void UpdateDataFromProfile(const engine::JSONNode& profile);
    // Registers the per-second check with the current scene's clock, once.
    static void ReInitStaticParams();
    static void PerSecondUpdate();

    // Sets (or replaces) the definition of a kind.
    static void SetPerkInfo(PerkAbilityType type, bool positive);
    // Sets the record of a kind as given, whatever it held.
    static void SetActivePerk(PerkAbilityType type, float value, int startTime, int endTime);

    // The record of a kind, expired or not; null when none was ever reported.
    static const PerkData* GetPerkData(PerkAbilityType type);
    // The value of the perk of that kind while it runs, else 0.
    static float GetActivePerkValue(PerkAbilityType type);
    // The record's end, expired or not; 0 without a record.
    static int GetActivePerkEndTime(PerkAbilityType type);
    // 1 + value/100 for a positive kind, 1 - value/100 otherwise.
    static float GetMultiplier(PerkAbilityType type);
    // 1 + value/100 of the storage perk that applies to a storage id.
    static float GetStorageMultiplier(std::string_view storageId);

    static void ResetStaticParams();
};
