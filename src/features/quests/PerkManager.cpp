/*
 * Turns configuration and profile JSON into one definition and one timed record per perk kind,
 * then answers how strong a running boost is. Both inputs pass through the same key table, and
 * entries whose key it lacks are skipped. Definitions and records live in one shared static state.
 * A check driven by the clock's per-second event compares the records with the current time and
 * emits an event at each start or end it notices, while the value getters compare with the clock
 * themselves and don't depend on that check.
 */
#include "src/features/quests/PerkManager.h"

#include <array>
#include <cmath>
#include <utility>

#include "src/core/TimeManager.h"
#include "src/services/JSONUtilities.h"

PerkManager::State PerkManager::state;

namespace {

// The only link between JSON keys and kinds. EnergyBombCost has no key here, so neither the
// configuration nor a profile can produce a definition or record under that kind.
constexpr std::array<std::pair<std::string_view, PerkAbilityType>, 10> kPerkKeys{{
    {"decrease_crop_time", PerkAbilityType::SpeedGrowPlant},
    {"decrease_tree_time", PerkAbilityType::SpeedGrowTree},
    {"decrease_animal_time", PerkAbilityType::SpeedGrowAnimal},
    {"increase_storage", PerkAbilityType::IncreaseStorage},
    {"increase_barn", PerkAbilityType::IncreaseBarn},
    {"increase_silo", PerkAbilityType::IncreaseSilo},
    {"decrease_energy_restore_time", PerkAbilityType::EnergyRestoreTime},
    {"decrease_energy_cost", PerkAbilityType::EnergyCost},
    {"decrease_visitor_time", PerkAbilityType::VisitorReturnTime},
    {"decrease_ship_order_time", PerkAbilityType::ShipOrderReturnTime},
}};

std::string TextOf(const engine::JSONNode& node, const char* key) {
    // A value of another type, such as a number, reads as empty text and is not converted.
    const engine::JSONNode value = node[key];
    return value.IsString() ? value.Value() : std::string();
}

}  // namespace

// --- definitions ------------------------------------------------------------------

PerkAbilityType PerkManager::PerkInfo::GetPerkTypeByString(std::string_view text) {
    for (const auto& [key, type] : kPerkKeys) {
        if (key == text) {
            return type;
        }
    }
    return PerkAbilityType::None;
}

void PerkManager::PerkInfo::InitParams(const engine::JSONNode& node) {
    iconName = TextOf(node, "icon");
    titleLocale = TextOf(node, "title");
    descriptionLocale = TextOf(node, "description");
    positive = JSONUtilities::GetBoolFromJson(node, "positive", false);
}

std::shared_ptr<PerkManager::PerkInfo> PerkManager::PerkInfo::GetPerkInfo(PerkAbilityType type) {
    if (type == PerkAbilityType::None) {
        return nullptr;
    }
    if (type == PerkAbilityType::EnergyBombCost) {
        type = PerkAbilityType::EnergyCost;
    }
    for (const auto& info : perkList) {
        if (info->perkType == type) {
            return info;
        }
    }
    // A miss creates the definition, so even a plain query can add to the state. The same pointer
    // goes into the list and the map, which lets a later configuration load fill the very object
    // already handed out here.
    auto made = std::make_shared<PerkInfo>();
    made->perkType = type;
    perkDict[type] = made;
    perkList.push_back(made);
    return made;
}

std::shared_ptr<PerkManager::PerkInfo> PerkManager::PerkInfo::GetPerkInfo(std::string_view text) {
    return GetPerkInfo(GetPerkTypeByString(text));
}

std::shared_ptr<PerkManager::PerkInfo> PerkManager::PerkInfo::GetPerkInfo(const engine::JSONNode& node) {
    return GetPerkInfo(GetPerkTypeByString(TextOf(node, "perk_type")));
}

void PerkManager::InitParams(const engine::JSONNode& config) {
    const engine::JSONNode perks = config["perks"];
    if (perks.IsObject()) {
        for (const auto& [key, entry] : perks.Children()) {
            const PerkAbilityType type = PerkInfo::GetPerkTypeByString(key);
            if (type == PerkAbilityType::None) {
                continue;
            }
            // This is a reference to the map's slot, so assigning to it stores the new definition.
            // An existing one is refilled in place, and records pointing to it see the new texts
            // and sign.
            std::shared_ptr<PerkInfo>& info = perkDict[type];
            if (!info) {
                info = std::make_shared<PerkInfo>();
                info->perkType = type;
                perkList.push_back(info);
            }
            info->InitParams(entry);
        }
    }
    ReInitStaticParams();
}

void PerkManager::SetPerkInfo(PerkAbilityType type, bool positive) {
    std::shared_ptr<PerkInfo> info = PerkInfo::GetPerkInfo(type);
    if (info) {
        info->positive = positive;
    }
}

// --- records ----------------------------------------------------------------------

void PerkManager::PerkData::InitParams(const engine::JSONNode& node) {
    const float value = JSONUtilities::GetFloatFromJson(node, "value", 0);
    const int start = JSONUtilities::GetIntFromJson(node, "ts_start", 0);
    const int end = JSONUtilities::GetIntFromJson(node, "ts_end", 0);
    // With a record of 100 to 200, a report of 100 to 260 is taken, while 100 to 200 again or 90
    // to 300 is ignored. A fresh record is 0 to 0, so a first report needs an end above 0.
    if (start >= startTime && end > endTime) {
        perkValue = value;
        startTime = start;
        endTime = end;
    }
}

void PerkManager::PerkData::UpdateParams(float newPerkValue, int newEndTime) {
    if (newEndTime <= endTime) {
        return;
    }
    perkValue = newPerkValue;
    endTime = newEndTime;
    // The clock's fraction is dropped to fit the whole-second field. The notification flag stays
    // as it was, so extending a perk already announced does not announce it again.
    startTime = static_cast<int>(std::trunc(TimeManager::currentTime()));
}

void PerkManager::UpdateDataFromProfile(const engine::JSONNode& profile) {
    const engine::JSONNode perks = profile["perks"];
    if (!perks.IsObject()) {
        return;
    }
    for (const auto& [key, entry] : perks.Children()) {
        const PerkAbilityType type = PerkInfo::GetPerkTypeByString(key);
        if (type == PerkAbilityType::None) {
            continue;
        }
        // Finds or creates the record in one lookup. The definition is attached only on creation,
        // and a later report leaves the pointer alone.
        auto [it, made] = activePerkDict.try_emplace(type);
        if (made) {
            it->second.perkInfo = PerkInfo::GetPerkInfo(type);
        }
        it->second.InitParams(entry);
    }
}

void PerkManager::SetActivePerk(PerkAbilityType type, float value, int startTime, int endTime) {
    PerkData& data = activePerkDict[type];
    if (!data.perkInfo) {
        data.perkInfo = PerkInfo::GetPerkInfo(type);
    }
    // The notification flag is not touched. If a running perk is given an end in the past, the
    // next check still announces that it ended.
    data.perkValue = value;
    data.startTime = startTime;
    data.endTime = endTime;
}

// --- the per-second check ---------------------------------------------------------

void PerkManager::ReInitStaticParams() {
    // Dropping the old subscription first keeps repeated calls from running the check several
    // times a second. Without a clock the check stays unsubscribed until the next call.
    state.perSecond.Unsubscribe();
    if (TimeManager* clock = TimeManager::Singleton()) {
        state.perSecond = clock->UpdatePerSecondAction.Subscribe([] { PerSecondUpdate(); });
    }
}

void PerkManager::PerSecondUpdate() {
    const double now = TimeManager::currentTime();
    // Handlers may report perks in turn: the kinds are taken first.
    std::vector<PerkAbilityType> kinds;
    kinds.reserve(activePerkDict.size());
    for (const auto& [type, data] : activePerkDict) {
        kinds.push_back(type);
    }
    for (const PerkAbilityType type : kinds) {
        // Looked up afresh because a handler called for an earlier kind may have changed the
        // records.
        const auto it = activePerkDict.find(type);
        if (it == activePerkDict.end()) {
            continue;
        }
        if (!it->second.isNotificationActive) {
            // A record that is already over when first seen is passed by silently, with neither a
            // start nor an end event.
            if (!(now < it->second.endTime)) {
                continue;
            }
            it->second.isNotificationActive = true;
            OnUpdatePerkState.Emit(type);
        }
        // The handler just called may have removed or replaced this record, so the earlier
        // iterator is not reused. Both comparisons are strict: with an end of 200, nothing is
        // emitted at exactly 200, and the end is announced at the first check after it.
        const auto again = activePerkDict.find(type);
        if (again != activePerkDict.end() && again->second.isNotificationActive && now > again->second.endTime) {
            again->second.isNotificationActive = false;
            OnUpdatePerkState.Emit(type);
        }
    }
}

// --- what the readers ask -----------------------------------------------------------

const PerkManager::PerkData* PerkManager::GetPerkData(PerkAbilityType type) {
    const auto it = activePerkDict.find(type);
    return it == activePerkDict.end() ? nullptr : &it->second;
}

float PerkManager::GetActivePerkValue(PerkAbilityType type) {
    const PerkData* data = GetPerkData(type);
    // At exactly the end time the perk already counts as over, so the value drops to 0 even before
    // the end event is emitted.
    if (data == nullptr || !(TimeManager::currentTime() < data->endTime)) {
        return 0;
    }
    return data->perkValue;
}

int PerkManager::GetActivePerkEndTime(PerkAbilityType type) {
    const PerkData* data = GetPerkData(type);
    return data != nullptr ? data->endTime : 0;
}

float PerkManager::GetMultiplier(PerkAbilityType type) {
    const float value = GetActivePerkValue(type);
    const std::shared_ptr<PerkInfo> info = PerkInfo::GetPerkInfo(type);
    const bool positive = info != nullptr && info->positive;
    // A value of 25 gives 1.25 for a positive kind and 0.75 for a negative one. With no running
    // perk the value is 0 and both forms give 1, which leaves the quantity unchanged.
    return positive ? 1.0f + value * 0.01f : 1.0f - value * 0.01f;
}

float PerkManager::GetStorageMultiplier(std::string_view storageId) {
    // Ids other than the two below use the general storage perk. Exactly one kind is read, so a
    // barn perk and a general one are not added together. A value of 20 gives 1.2, whatever the
    // definition's sign.
    PerkAbilityType type = PerkAbilityType::IncreaseStorage;
    if (storageId == "storage_barn") {
        type = PerkAbilityType::IncreaseBarn;
    } else if (storageId == "storage_silo") {
        type = PerkAbilityType::IncreaseSilo;
    }
    return 1.0f + GetActivePerkValue(type) / 100.0f;
}

// Assigns into the existing object instead of replacing it, so the public references to its
// members stay bound.
void PerkManager::ResetStaticParams() { state = State{}; }
