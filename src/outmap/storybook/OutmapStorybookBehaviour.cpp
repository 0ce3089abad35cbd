#include "src/outmap/storybook/OutmapStorybookBehaviour.h"

#include "src/outmap/OutmapKindContent.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"

using Story = OutmapStorybookBehaviour::StoryData;
using Info = OutmapStorybookBehaviour::Info;

// --- class-wide state ----------------------------------------------------------------------------

std::shared_ptr<Story> Story::currentStory() { return state.currentStory; }
int Story::estTime() { return state.estTime; }
int Story::lastCompletedIndex() { return state.lastCompletedIndex; }
bool Story::needWaitQuestList() { return state.needWaitQuestList; }

void Story::SetCurrentStory(std::shared_ptr<StoryData> story, int estTime) {
    state.currentStory = std::move(story);
    state.estTime = estTime;
}

void Story::ResetStaticParams() {
    state.needWaitQuestList = false;
    state.currentStory = nullptr;
    state.estTime = 0;
    state.lastCompletedIndex = 0;
    state.baseQuestList.reset();
}

bool Story::IsQuestActive() {
    const auto& story = state.currentStory;
    return story != nullptr && story->isActive && !story->isCompleted &&
           (TimeManager::currentTime() < state.estTime || story->isCompletedWithoutBonus);
}

std::vector<std::shared_ptr<Story>>& Info::storiesList() { return state.storiesList; }
std::map<std::string, std::shared_ptr<Story>>& Info::storiesDict() { return state.storiesDict; }
std::map<std::string, std::shared_ptr<Story>>& Info::storiesRecipeSnameDict() { return state.storiesRecipeSnameDict; }
std::map<std::string, std::shared_ptr<Story>>& Info::storiesBuildingSnameDict() {
    return state.storiesBuildingSnameDict;
}
std::vector<std::string>& Info::storiesBuildingSnameList() { return state.storiesBuildingSnameList; }
std::vector<std::string>& Info::unlockedBuildingList() { return state.unlockedBuildingList; }
std::optional<UnlockUIBehaviour::Info>& Info::unlock() { return state.unlock; }
bool Info::isInited() { return state.isInited; }

void Info::ResetStaticParams() {
    state.storiesList.clear();
    state.storiesDict.clear();
    state.storiesRecipeSnameDict.clear();
    state.storiesBuildingSnameDict.clear();
    state.storiesBuildingSnameList.clear();
    state.unlock.reset();
    state.unlockedBuildingList.clear();
    state.isInited = false;
}

const StorybookTimeIsOverUIBehaviour::WindowConfig& OutmapStorybookBehaviour::timeIsOverWindowConfig() {
    return state.timeIsOverWindowConfig;
}

void OutmapStorybookBehaviour::ResetStaticParams() {
    Story::ResetStaticParams();
    Info::ResetStaticParams();
    state.timeIsOverWindowConfig = StorybookTimeIsOverUIBehaviour::WindowConfig{};
}

bool Info::IsRecipeUnlockedByStory(const std::string& recipe) {
    const auto entry = state.storiesRecipeSnameDict.find(recipe);
    return entry == state.storiesRecipeSnameDict.end() || entry->second == nullptr || entry->second->isCompleted;
}

// --- the model, to be built ----------------------------------------------------------------------

void Info::InitBuildingStories(const engine::JSONNode&) { NotInClient::Reached("Storybook::InitBuildingStories"); }
void Info::Initialize(const engine::JSONNode&) { NotInClient::Reached("Storybook::Initialize"); }
void Info::UpdateUnlockedBuildingsAtNeighbor(const engine::JSONNode&) {
    NotInClient::Reached("Storybook::UpdateUnlockedBuildingsAtNeighbor");
}
void Info::UpdateFromProfile(const engine::JSONNode&) { NotInClient::Reached("Storybook::UpdateFromProfile"); }
void Info::CheckCurrentStory() {}
void Info::OnStartStory(int) {}
bool Info::IsStorybookProduction(const std::string&) { return false; }
bool Info::IsBuildingStoryCompleted(const std::string&) { return false; }
bool Info::IsUnlockedBuilding(const std::string&) { return false; }
void Info::UpdateParams() {}

void Story::SetParams(const engine::JSONNode&) {}
void Story::UpdateParams() {}
bool Story::IsAllStepsCompleted() const { return false; }
void Story::SetStartTime(int) {}
void Story::SetActive(bool value) { isActive = value; }
void Story::StartStory(std::function<void()>) { NotInClient::Reached("Storybook::StartStory"); }
void Story::OnStartStory(const engine::JSONNode&) {}
void Story::RemoveStoryProgress() {}
void Story::OnQuestListLoad() {}
void Story::CheckShowBonusForLastQuestInStory() {}
void Story::CheckCompleteStory(int) {}
void Story::CompleteStory() {}

void OutmapStorybookBehaviour::Start() {}
bool OutmapStorybookBehaviour::IsTimerActive() { return false; }
void OutmapStorybookBehaviour::ConnectPerSecondUpdate() {}
void OutmapStorybookBehaviour::OnPerSecondUpdate() {}
void OutmapStorybookBehaviour::InitTimeIsOverWindowConfig() {}
void OutmapStorybookBehaviour::InitByStaticParams() {}
std::optional<UnlockUIBehaviour::Info> OutmapStorybookBehaviour::UnlockRequirement() { return std::nullopt; }
OutmapStorybookBehaviour* OutmapStorybookBehaviour::Building() { return nullptr; }
bool OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow() { return false; }
void OutmapStorybookBehaviour::CheckShowTimeIsOverWindow() {}
void OutmapStorybookBehaviour::ShowWindow(bool) { NotInClient::Reached("OutmapStorybookBehaviour::ShowWindow"); }

engine::Task<> OutmapStorybookBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
