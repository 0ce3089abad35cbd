#include "src/outmap/fishing/FishingSpotBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/api/WWWManager.h"

std::vector<FishingSpotBehaviour::Data> FishingSpotBehaviour::Data::ParserArray(const engine::JSONNode& fishingSpots) {
    // Spots 1-3 are small, 4-6 medium, 7-9 big; a spot the profile lacks is
    // ready an hour from its record.
    static constexpr const char* kSizes[] = {"small", "medium", "big"};
    std::vector<Data> spots;
    spots.reserve(9);
    for (int n = 1; n <= 9; ++n) {
        Data spot;
        spot.name_id = std::string("outmap_fishing_spot_") + kSizes[(n - 1) / 3] + "_" + std::to_string((n - 1) % 3 + 1);
        const engine::JSONNode ts = fishingSpots["spot_" + std::to_string(n)];
        spot.ts = fishingSpots.IsObject() && ts.Exists() && !ts.IsNull() ? ts.AsDouble() : 3600.0;
        spots.push_back(std::move(spot));
    }
    return spots;
}

void FishingSpotBehaviour::Info::PreParseFishData(const engine::JSONNode& root) {
    // The configuration read again replaces the types whole: a type it no
    // longer names is gone from both.
    fishTypeSnameList.clear();
    fishTypeDict.clear();
    if (const engine::JSONNode types = root["fish_types"]; types.IsObject()) {
        for (const auto& [id, fish] : types.Children()) {
            if (id.empty()) {
                continue;
            }
            FishType type;
            type.name_id = id;
            if (fish.IsArray()) {
                for (const auto& [index, name] : fish.Children()) {
                    (void)index;
                    type.fishList.push_back(name.Value());
                }
            }
            fishTypeDict[id] = std::move(type);
            fishTypeSnameList.push_back(id);
        }
    }
    lureSnameList.clear();
    const engine::JSONNode lures = root["improve_group_prob_by_lure"];
    if (!lures.IsObject()) {
        return;
    }
    for (const auto& [name_id, value] : lures.Children()) {
        (void)value;
        if (!name_id.empty()) {
            lureSnameList.push_back(name_id);
        }
    }
}

std::optional<int> FishingSpotBehaviour::SpeedupCost(std::string_view /*nameId*/) {
    NotInClient::Reached("FishingSpotBehaviour::SpeedupCost");
    return std::nullopt;
}

std::optional<UnlockUIBehaviour::Info> FishingSpotBehaviour::UnlockRequirement(std::string_view /*nameId*/) {
    NotInClient::Reached("FishingSpotBehaviour::UnlockRequirement");
    return std::nullopt;
}

void FishingSpotBehaviour::SetUnlocked(bool unlocked, bool /*loading*/) {
    isUnlocked = unlocked;
    // The lock marker over a locked spot, and its fall when one opens.
    NotInClient::Reached("FishingSpotBehaviour::SetUnlocked");
}

void FishingSpotBehaviour::data(const Data& record) {
    // The water lily's staggered start comes with the pier.
    m_ts = record.ts;
}

double FishingSpotBehaviour::leftTime() const {
    const double left = m_ts - TimeManager::currentTime();
    return left > 0 ? left : 0;
}

bool FishingSpotBehaviour::canFishing() const { return isUnlocked && isIdle && leftTime() <= 0; }

bool FishingSpotBehaviour::canSpeedUp() const { return isUnlocked && isIdle && leftTime() > 0; }

void FishingSpotBehaviour::Place(const std::string& lure) {
    // The catch and its routine come with the pier; the spot is busy until its answer.
    isIdle = false;
    WWWManager::Singleton().Start_FishingSpot(map_id, lure, {});
}

void FishingSpotBehaviour::SpeedUp() {
    m_ts = TimeManager::currentTime();
    WWWManager::Singleton().SpeedUp_FishingSpot(map_id);
}
