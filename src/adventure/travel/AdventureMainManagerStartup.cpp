// The travel between scenes and an island's start-up in the adventure scene.
// Neutral until the adventure scene is built.
#include "src/adventure/travel/AdventureMainManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

bool AdventureMainManager::IsInScene() {
    NotInClient::Reached("Adventures::AdventureMainManager::IsInScene");
    return false;
}

bool AdventureMainManager::CheckTravel(std::string_view id) const { return !id.empty() && id != currentAdventureId; }

bool AdventureMainManager::TryTravel(std::string_view /*id*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::TryTravel");
    return false;
}

engine::Routine AdventureMainManager::StartTravelToAdventure(std::string /*id*/) { co_return; }

void AdventureMainManager::PrepareLeaveAdventure() {
    NotInClient::Reached("Adventures::AdventureMainManager::PrepareLeaveAdventure");
}

engine::Routine AdventureMainManager::InitializeAdventure(std::optional<std::string> /*adventureId*/) { co_return; }
engine::Routine AdventureMainManager::InitializeAdventureStep2(engine::JSONNode /*node*/) { co_return; }
engine::Routine AdventureMainManager::InitializeAdventureStep3(engine::JSONNode /*node*/,
                                                               engine::JSONNode /*nodeEvent*/) {
    co_return;
}

void AdventureMainManager::LoadAdventureConfig(const std::string& /*adventureId*/) {}
void AdventureMainManager::LoadAdventureEventConfig(const std::string& /*adventureId*/) {}
void AdventureMainManager::LoadAdventureCompetitionConfig(const std::string& /*adventureId*/) {}
void AdventureMainManager::GenerateMapBounds(const engine::JSONNode& /*ground*/) {}
void AdventureMainManager::SaveMapBounds(float /*x*/, float /*y*/, float /*cX*/, float /*cY*/) {}
void AdventureMainManager::InitStaticParams() {}
void AdventureMainManager::CheckStartTutorialRemoveTree() {}

void AdventureMainManager::ClearCachedBundlesOfCompletedAdventures() {
    NotInClient::Reached("Adventures::AdventureMainManager::ClearCachedBundlesOfCompletedAdventures");
}

engine::Routine AdventureMainManager::ClearCachedBundlesOfCompletedAdventuresRoutine() { co_return; }

void AdventureMainManager::Start() {}
void AdventureMainManager::OnDestroy() {}

}  // namespace Adventures
