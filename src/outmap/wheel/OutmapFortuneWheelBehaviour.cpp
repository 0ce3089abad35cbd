#include "src/outmap/OutmapFortuneWheelBehaviour.h"

#include "src/outmap/OutmapKindContent.h"

#include "src/core/NotInClient.h"

void OutmapFortuneWheelBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::UpdateProfileData");
}

void OutmapFortuneWheelBehaviour::Data::InitOnGameStart(const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Data::InitOnGameStart");
}

void OutmapFortuneWheelBehaviour::Data::CheckInited() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Data::CheckInited");
}

void OutmapFortuneWheelBehaviour::Data::InitByStaticParams() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Data::InitByStaticParams");
}

std::optional<UnlockUIBehaviour::Info> OutmapFortuneWheelBehaviour::UnlockRequirement() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::UnlockRequirement");
    return std::nullopt;
}

void OutmapFortuneWheelBehaviour::UpdateStage() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::UpdateStage");
}

void OutmapFortuneWheelBehaviour::HandleClick() { NotInClient::Reached("OutmapFortuneWheelBehaviour::HandleClick"); }

std::shared_ptr<QuestEntity> OutmapFortuneWheelBehaviour::Info::GetQuest() {
    NotInClient::Reached("OutmapFortuneWheelBehaviour::Info::GetQuest");
    return nullptr;
}

engine::Task<> OutmapFortuneWheelBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
