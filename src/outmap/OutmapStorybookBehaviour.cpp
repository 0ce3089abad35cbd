/*
 * Holds the current story with its end time and answers two real questions from stored data:
 * whether a quest is running and whether a story still locks a recipe. The other queries and
 * actions pass their name to NotInClient::Reached and return false, an empty optional or nothing.
 * State sits in two places: the story and its time in this file, the recipe dictionary in the
 * class's State. Each has its own ResetStaticParams, so a full reset needs both calls.
 */
#include "src/outmap/OutmapStorybookBehaviour.h"

#include "src/outmap/OutmapKindContent.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"

void OutmapStorybookBehaviour::Info::InitBuildingStories(const engine::JSONNode& /*storybookData*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::InitBuildingStories");
}

void OutmapStorybookBehaviour::Info::Initialize(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::Initialize");
}

void OutmapStorybookBehaviour::Info::UpdateUnlockedBuildingsAtNeighbor(const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::UpdateUnlockedBuildingsAtNeighbor");
}

void OutmapStorybookBehaviour::Info::UpdateFromProfile(const engine::JSONNode& /*data*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::UpdateFromProfile");
}

// The name is not looked at, so the answer is false for every building; the two queries below
// behave the same way.
bool OutmapStorybookBehaviour::Info::IsStorybookProduction(const std::string& /*name_id*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::IsStorybookProduction");
    return false;
}

bool OutmapStorybookBehaviour::Info::IsBuildingStoryCompleted(const std::string& /*name_id*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::IsBuildingStoryCompleted");
    return false;
}

bool OutmapStorybookBehaviour::Info::IsUnlockedBuilding(const std::string& /*name_id*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::Info::IsUnlockedBuilding");
    return false;
}

void OutmapStorybookBehaviour::InitTimeIsOverWindowConfig() {
    NotInClient::Reached("OutmapStorybookBehaviour::InitTimeIsOverWindowConfig");
}

void OutmapStorybookBehaviour::InitByStaticParams() {
    NotInClient::Reached("OutmapStorybookBehaviour::InitByStaticParams");
}

std::optional<UnlockUIBehaviour::Info> OutmapStorybookBehaviour::UnlockRequirement() {
    NotInClient::Reached("OutmapStorybookBehaviour::UnlockRequirement");
    return std::nullopt;
}

bool OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow() {
    NotInClient::Reached("OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow");
    return false;
}

void OutmapStorybookBehaviour::CheckShowTimeIsOverWindow() {
    NotInClient::Reached("OutmapStorybookBehaviour::CheckShowTimeIsOverWindow");
}

namespace {
// Shared ownership of a const story: a caller that still holds one from currentStory() keeps it
// alive after SetCurrentStory replaces it, and cannot change it.
std::shared_ptr<const OutmapStorybookBehaviour::StoryData> s_CurrentStory;
int s_EstTime = 0;
}  // namespace

std::shared_ptr<const OutmapStorybookBehaviour::StoryData> OutmapStorybookBehaviour::StoryData::currentStory() {
    NotInClient::Reached("OutmapStorybookBehaviour::StoryData::currentStory");
    return s_CurrentStory;
}

int OutmapStorybookBehaviour::StoryData::estTime() {
    NotInClient::Reached("OutmapStorybookBehaviour::StoryData::estTime");
    return s_EstTime;
}

// The one place that writes the pair, so the end time always belongs to the story stored beside
// it.
void OutmapStorybookBehaviour::StoryData::SetCurrentStory(std::shared_ptr<const StoryData> story, int estTime) {
    s_CurrentStory = std::move(story);
    s_EstTime = estTime;
}

// A null story makes IsQuestActive false before the time is compared, so the 0 is never taken for
// a real end time there.
void OutmapStorybookBehaviour::StoryData::ResetStaticParams() { SetCurrentStory(nullptr, 0); }

bool OutmapStorybookBehaviour::StoryData::IsQuestActive() {
    const auto story = currentStory();
    // The null test must come first, as the rest reads the story. The end is exclusive: with
    // estTime 1000 an active, uncompleted story counts at 999 but not at 1000, unless
    // isCompletedWithoutBonus is set, which lifts the time limit. isCompleted rules the story out
    // in either case.
    return story != nullptr && story->isActive && !story->isCompleted &&
           (TimeManager::currentTime() < estTime() || story->isCompletedWithoutBonus);
}

bool OutmapStorybookBehaviour::StoryData::needWaitQuestList() {
    NotInClient::Reached("OutmapStorybookBehaviour::StoryData::needWaitQuestList");
    return false;
}

void OutmapStorybookBehaviour::StoryData::CheckCompleteStory(int /*questId*/) const {
    NotInClient::Reached("OutmapStorybookBehaviour::StoryData::CheckCompleteStory");
}

void OutmapStorybookBehaviour::StoryData::CheckShowBonusForLastQuestInStory() const {
    NotInClient::Reached("OutmapStorybookBehaviour::StoryData::CheckShowBonusForLastQuestInStory");
}

bool OutmapStorybookBehaviour::Info::IsRecipeUnlockedByStory(const std::string& recipe) {
    const auto entry = storiesRecipeSnameDict.find(recipe);
    // The order of the tests guards the reads: the entry is used only if found, the story only if
    // not null. The one way to get false is a recipe listed with an uncompleted story; whether
    // that story is active or out of time plays no part.
    return entry == storiesRecipeSnameDict.end() || entry->second == nullptr || entry->second->isCompleted;
}

void OutmapStorybookBehaviour::ShowWindow(bool /*isFromIcon*/) {
    NotInClient::Reached("OutmapStorybookBehaviour::ShowWindow");
}

// With no visual component set, this gives an already completed task, so it can be awaited before
// the building is placed.
engine::Task<> OutmapStorybookBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
