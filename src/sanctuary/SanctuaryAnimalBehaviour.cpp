#include "src/sanctuary/SanctuaryAnimalBehaviour.h"

SanctuaryAnimalBehaviour::BalloonInfo::BalloonInfo(const engine::JSONNode&) {}

SanctuaryAnimalBehaviour::Info::Info(const engine::JSONNode&, std::string nameId, float defaultSpeed)
    : speed(defaultSpeed), name_id(std::move(nameId)) {}

void SanctuaryAnimalBehaviour::Info::ParseData(const engine::JSONNode&) {}

const SanctuaryAnimalBehaviour::Settings& SanctuaryAnimalBehaviour::settings() {
    static const Settings defaults;
    return defaults;
}

void SanctuaryAnimalBehaviour::info(const Info& value) { m_Info = value; }

engine::Task<void> SanctuaryAnimalBehaviour::InitState(State value, std::uint64_t) {
    state(value);
    co_return;
}

void SanctuaryAnimalBehaviour::StopBase() { SanctuaryWalkBehaviour::StopBase(); }
void SanctuaryAnimalBehaviour::Start_PlaceToMapAnimation() {}
void SanctuaryAnimalBehaviour::StartWater_PlaceToMapAnimation() {}
void SanctuaryAnimalBehaviour::PlaceAnimal_PlaceToMapAnimation() {}
void SanctuaryAnimalBehaviour::PlaceAnimalWater_PlaceToMapAnimation() {}
void SanctuaryAnimalBehaviour::BalloonUp_PlaceToMapAnimation() {}
void SanctuaryAnimalBehaviour::End_PlaceToMapAnimation() { state(State::Idle); }
void SanctuaryAnimalBehaviour::CreateLandingComponents() {}
void SanctuaryAnimalBehaviour::RemoveLandingComponents() {}
void SanctuaryAnimalBehaviour::UpdateOrder(const SanctuaryAnimalOrdersManager::Order*) {}
void SanctuaryAnimalBehaviour::CheckOrderIsActive(const SanctuaryAnimalOrdersManager::Order*) {}
void SanctuaryAnimalBehaviour::CreateShield() {}
void SanctuaryAnimalBehaviour::RemoveShield() {}
void SanctuaryAnimalBehaviour::CheckReadyByOrderItem(const MainManager::Item&) {}
void SanctuaryAnimalBehaviour::CheckReady(const std::string&, int) {}
void SanctuaryAnimalBehaviour::OnRemove() {}
void SanctuaryAnimalBehaviour::Awake() {}
void SanctuaryAnimalBehaviour::OnDestroy() {}
bool SanctuaryAnimalBehaviour::MayTryWalk() const { return false; }
bool SanctuaryAnimalBehaviour::ClaimWalk() { return false; }
void SanctuaryAnimalBehaviour::ReleaseWalk() {}
void SanctuaryAnimalBehaviour::OnRotation(bool) {}
