#include "src/features/quests/PerkManager.h"

#include <array>
#include <utility>

#include "src/core/TimeManager.h"
#include "src/services/JSONUtilities.h"
#include "src/core/NotInClient.h"

PerkManager::State PerkManager::state;

namespace {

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

}  // namespace

PerkAbilityType PerkManager::PerkInfo::GetPerkTypeByString(std::string_view text) {
    for (const auto& [key, type] : kPerkKeys) {
        if (key == text) {
            return type;
        }
    }
    return PerkAbilityType::None;
}

void PerkManager::SetPerkInfo(PerkAbilityType type, bool positive) {
    PerkInfo info;
    info.perkType = type;
    info.positive = positive;
    perkDict[type] = info;
    if (auto it = activePerkDict.find(type); it != activePerkDict.end()) {
        it->second.perkInfo = info;
    }
}

void PerkManager::SetActivePerk(PerkAbilityType type, float value, int startTime, int endTime) {
    PerkData& data = activePerkDict[type];
    if (auto it = perkDict.find(type); it != perkDict.end()) {
        data.perkInfo = it->second;
    }
    data.perkValue = value;
    data.startTime = startTime;
    data.endTime = endTime;
}

void PerkManager::UpdateDataFromProfile(const engine::JSONNode& profile) {
    const engine::JSONNode perks = profile["perks"];
    if (!perks.IsObject()) {
        return;
    }
    for (const auto& [key, entry] : perks.Children()) {
        const PerkAbilityType type = PerkInfo::GetPerkTypeByString(key);
        if (type == PerkAbilityType::None || !entry.IsObject()) {
            continue;
        }
        SetActivePerk(type, JSONUtilities::GetFloatFromJson(entry, "value", 0),
                      JSONUtilities::GetIntFromJson(entry, "ts_start", 0),
                      JSONUtilities::GetIntFromJson(entry, "ts_end", 0));
    }
}

const PerkManager::PerkData* PerkManager::GetPerkData(PerkAbilityType type) {
    const auto it = activePerkDict.find(type);
    return it == activePerkDict.end() ? nullptr : &it->second;
}

float PerkManager::GetActivePerkValue(PerkAbilityType type) {
    const PerkData* data = GetPerkData(type);
    if (data == nullptr || !(TimeManager::currentTime() < data->endTime)) {
        return 0;
    }
    return data->perkValue;
}

float PerkManager::GetMultiplier(PerkAbilityType type) {
    const float value = GetActivePerkValue(type);
    const PerkData* data = GetPerkData(type);
    const bool positive = data != nullptr && data->perkInfo && data->perkInfo->positive;
    return positive ? 1.0f + value * 0.01f : 1.0f - value * 0.01f;
}

float PerkManager::GetStorageMultiplier(std::string_view storageId) {
    PerkAbilityType type = PerkAbilityType::IncreaseStorage;
    if (storageId == "storage_barn") {
        type = PerkAbilityType::IncreaseBarn;
    } else if (storageId == "storage_silo") {
        type = PerkAbilityType::IncreaseSilo;
    }
    return 1.0f + GetActivePerkValue(type) / 100.0f;
}

void PerkManager::ResetStaticParams() { state = State{}; }

void PerkManager::ReInitStaticParams() {
    NotInClient::Reached("PerkManager::ReInitStaticParams");
}
