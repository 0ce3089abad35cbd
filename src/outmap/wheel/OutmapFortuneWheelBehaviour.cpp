// Placeholder until the model lands: every operation keeps its former neutral answer.
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/NotInClient.h"
#include "src/outmap/OutmapKindContent.h"

namespace {
OutmapFortuneWheelBehaviour::Info& InfoSlot() {
    static OutmapFortuneWheelBehaviour::Info value;
    return value;
}
OutmapFortuneWheelBehaviour::Data& DataSlot() {
    static OutmapFortuneWheelBehaviour::Data value;
    return value;
}
}  // namespace

OutmapFortuneWheelBehaviour::Info::Info() = default;
OutmapFortuneWheelBehaviour::Info::Info(const engine::JSONNode& /*node*/) {}
OutmapFortuneWheelBehaviour::Info::QuestCompleteType OutmapFortuneWheelBehaviour::Info::ParseQuestCompleteType(
    const std::string& /*text*/) {
    return QuestCompleteType::Reward;
}
std::shared_ptr<QuestEntity> OutmapFortuneWheelBehaviour::Info::GetQuest() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Info::GetQuest");
    return nullptr;
}
bool OutmapFortuneWheelBehaviour::Info::CheckCompleteQuest() { return false; }
OutmapFortuneWheelBehaviour::Info::WheelRotationStepParams OutmapFortuneWheelBehaviour::Info::GetWheelRotationStepParams(
    float /*speed*/) const {
    return {};
}

OutmapFortuneWheelBehaviour::Data::~Data() = default;
void OutmapFortuneWheelBehaviour::Data::InitOnGameStart(const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Data::InitOnGameStart");
}
void OutmapFortuneWheelBehaviour::Data::InitByStaticParams() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Data::InitByStaticParams");
}
void OutmapFortuneWheelBehaviour::Data::CheckInited(int /*level*/) {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Data::CheckInited");
}
void OutmapFortuneWheelBehaviour::Data::StartUpdate() {}
void OutmapFortuneWheelBehaviour::Data::OnLoadData(const engine::JSONNode& /*answer*/) {}
void OutmapFortuneWheelBehaviour::Data::UpdateDataFromProfile(const engine::JSONNode& /*node*/, bool /*fromGetData*/) {}
void OutmapFortuneWheelBehaviour::Data::ResetProgress() {}
bool OutmapFortuneWheelBehaviour::Data::CanReset() const { return false; }
OutmapFortuneWheelBehaviour::SpinPtr OutmapFortuneWheelBehaviour::Data::GetCurrentSpinData() const { return nullptr; }
void OutmapFortuneWheelBehaviour::Data::OnPerSecondUpdate() {}
void OutmapFortuneWheelBehaviour::Data::OnWatchVideo() {}
void OutmapFortuneWheelBehaviour::Data::OnSpinWheel() {}
void OutmapFortuneWheelBehaviour::Data::OnCollectReward(const SpinPtr& /*spinData*/, bool /*isResponseGot*/) {}
void OutmapFortuneWheelBehaviour::Data::OnCollectBonus(bool /*isResponseGot*/) {}
void OutmapFortuneWheelBehaviour::Data::PrepareDestroy() { m_PerSecond = {}; }
void OutmapFortuneWheelBehaviour::Data::SubscribePerSecond() {}

OutmapFortuneWheelBehaviour::Info& OutmapFortuneWheelBehaviour::info() { return InfoSlot(); }
void OutmapFortuneWheelBehaviour::info(Info value) { InfoSlot() = std::move(value); }
OutmapFortuneWheelBehaviour::Data& OutmapFortuneWheelBehaviour::data() { return DataSlot(); }
void OutmapFortuneWheelBehaviour::ResetStaticParams() {}

void OutmapFortuneWheelBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::UpdateProfileData");
}
std::optional<UnlockUIBehaviour::Info> OutmapFortuneWheelBehaviour::UnlockRequirement() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::UnlockRequirement");
    return std::nullopt;
}
bool OutmapFortuneWheelBehaviour::IsUnlockedByLevel() { return false; }

void OutmapFortuneWheelBehaviour::HandleClick() { NotInClient::Reached("OutmapFortuneWheelBehaviour::HandleClick"); }
void OutmapFortuneWheelBehaviour::UpdateStage() {}
void OutmapFortuneWheelBehaviour::UpdateStageOnMap() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::UpdateStage");
}
engine::Task<> OutmapFortuneWheelBehaviour::InitializeContent() {
    return OutmapKindContent::Initialize(baseMapObjectBehaviour);
}
void OutmapFortuneWheelBehaviour::CreateIndicator() {}
void OutmapFortuneWheelBehaviour::RemoveIndicator() {}
engine::Transform& OutmapFortuneWheelBehaviour::cachedTransform() { return *engine::Transform::Of(gameObject()); }
