// The "adventure" settings, the resets, the timed adventures' selection,
// announcements and expiry timers.
#include "src/adventure/travel/AdventureMainManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureMainManager::AdInfo::InitializeConfig(const engine::JSONNode& /*json*/) {}

void AdventureMainManager::ResetStaticParams() { state = State{}; }

void AdventureMainManager::ResetGlobalParams() {
    ResetStaticParams();
    NotInClient::Reached("Adventures::AdventureMainManager::ResetGlobalParams");
}

void AdventureMainManager::ResetParams() {}

void AdventureMainManager::InitStaticParamsFromSettings(const engine::JSONNode& settings) {
    if (const engine::JSONNode level = settings["adventure"]["unlock_level"]; level.IsNumber()) {
        availableLevelFromSettings = level.AsInt();
    }
    NotInClient::Reached("Adventures::AdventureMainManager::InitStaticParamsFromSettings");
}

void AdventureMainManager::SelectCurrentEventAdventure() {}
void AdventureMainManager::TrySelectNewCurrentEventAdventure() {}

AdventureMainManager::AdventureInfoPtr AdventureMainManager::GetActiveEvent() {
    return currentAdventureEventInfo && currentAdventureEventInfo->StillActive() ? currentAdventureEventInfo : nullptr;
}

void AdventureMainManager::CheckAnnounce() { NotInClient::Reached("Adventures::AdventureMainManager::CheckAnnounce"); }

void AdventureMainManager::OnLevelUp(int /*level*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::OnLevelUp");
}

engine::Routine AdventureMainManager::OnLevelUpRoutine(int /*level*/) { co_return; }

void AdventureMainManager::InitilizeAfterReturnToMainFromAdventure() {
    NotInClient::Reached("Adventures::AdventureMainManager::InitilizeAfterReturnToMainFromAdventure");
}

void AdventureMainManager::AdventureInfo::UpdateEventInfo(const engine::JSONNode& /*json*/) {}
void AdventureMainManager::AdventureInfo::SetStartTime(std::int32_t /*time*/) {}
AdventureStartData* AdventureMainManager::AdventureInfo::GetStartData() const { return nullptr; }
void AdventureMainManager::AdventureInfo::SetShown(bool /*isFromGameStart*/) {}
void AdventureMainManager::AdventureInfo::SetHasProgress() {}
bool AdventureMainManager::AdventureInfo::StillActive() const { return !completed; }
bool AdventureMainManager::AdventureInfo::IsWaitData() const { return false; }
engine::Routine AdventureMainManager::AdventureInfo::LoadInventory() { co_return; }

engine::Routine AdventureMainManager::LimitedAdventureTimer(AdventureInfoPtr /*adventure*/) { co_return; }
engine::Routine AdventureMainManager::CompetitionAdventureTimer(AdventureInfoPtr /*adventure*/) { co_return; }

}  // namespace Adventures
