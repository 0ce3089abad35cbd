#include "src/farm/production/BaseAnimalBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"

BaseAnimalBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id),
      sub(item["sub"].AsInt()),
      ts(item["ts"].AsDouble()),
      plvl(item["plvl"].AsInt()),
      collected(item["collected"].AsInt()),
      rand(item["rand"].AsInt()) {}

std::vector<std::string> BaseAnimalBehaviour::GetAnimalsByProduct(std::string_view /*productId*/) {
    NotInClient::Reached("BaseAnimalBehaviour::GetAnimalsByProduct");
    return {};
}

std::vector<std::string> BaseAnimalBehaviour::GetRareAnimalsByProduct(std::string_view /*productId*/) {
    NotInClient::Reached("BaseAnimalBehaviour::GetRareAnimalsByProduct");
    return {};
}

void BaseAnimalBehaviour::ResetAnimationEat() { NotInClient::Reached("BaseAnimalBehaviour::ResetAnimationEat"); }

void BaseAnimalBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void BaseAnimalBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}

double BaseAnimalBehaviour::leftTime() const {
    const double left = m_Data.ts - TimeManager::currentTime();
    return left > 0 ? left : 0;
}

bool BaseAnimalBehaviour::canSpeedUp() const {
    return leftTime() != 0 && (state == State::Eat || state == State::Produce) && age != Age::Stone && !isWaitResponse;
}

bool BaseAnimalBehaviour::speedUpByLvlUp() const { return m_Data.plvl >= 1 && m_Data.plvl < ProfileManager::level(); }

bool BaseAnimalBehaviour::TrySpeedUpByLvlUp() {
    if (!canSpeedUp() || !speedUpByLvlUp()) {
        return false;
    }
    m_Data.ts = TimeManager::currentTime();
    return true;
}

std::string BaseAnimalBehaviour::AgeToString(Age age) {
    switch (age) {
        case Age::Adult:
            return "adult";
        case Age::Stone:
            return "stone";
        case Age::Baby:
            break;
    }
    return "none";
}

std::string BaseAnimalBehaviour::FullNameId(std::string_view name_id, Age age) {
    std::string full(name_id);
    if (age != Age::Baby) {
        full += "_" + AgeToString(age);
    }
    return full;
}
