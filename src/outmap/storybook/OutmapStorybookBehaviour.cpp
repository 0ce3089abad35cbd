/*
 * Keeps the list of stories, decides which one is current, runs its countdown and opens the
 * fitting window. The records, the current story and its end time sit in class-wide state that the
 * story, the list and the map building share. Building names are registered first, the story list
 * then fills the records, and profile answers set the completion flags; CheckCurrentStory turns
 * flags, player level and time into node states and picks the current story. Starting a story goes
 * through the server, resets quest progress, reloads the quests and then runs the caller's
 * callback. The countdown runs on a per-second subscription of the building, which drops it when
 * the time is over.
 */
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalQuests.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/outmap/storybook/StorybookTimeIsOverUIBehaviour.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

using Story = OutmapStorybookBehaviour::StoryData;
using Info = OutmapStorybookBehaviour::Info;

namespace {
// Named apart: the folder's sources compile in batches.
namespace storybook_model {

constexpr const char* kTextAsset = "TextAssets/storybook_params";
constexpr const char* kTimeIsOverNode = "storybook_time_is_over_window";

double Now() { return TimeManager::currentTime(); }
// Whole seconds, rounded down: 1000.7 becomes 1000. End times are kept as int, so the start of a
// period has to be whole too.
int NowWhole() { return static_cast<int>(std::floor(Now())); }

// The server names a production building "building_..."; the client "production_...".
std::string ClientBuilding(std::string name) {
    static const std::string from = "building_";
    static const std::string to = "production_";
    // The search resumes after the inserted text, so a replacement is not scanned again.
    // "building_mill" becomes "production_mill"; a name already in the client's form passes
    // through unchanged.
    for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size())) {
        name.replace(at, from.size(), to);
    }
    return name;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A mark of the profile's "unlock" object: its int value above 0.
bool Marked(const engine::JSONNode& unlock, const std::string& key) {
    // A profile without an "unlock" object gives false for any key, just as a missing key or a
    // value of 0 does.
    return unlock.IsObject() && JSONUtilities::GetIntFromJson(unlock, key, 0) > 0;
}

// Looked up afresh at each call, because the HUD may be absent or not have its button yet. Callers
// must handle null.
BaseEventIconUIBehaviour* HudButton() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    return hud != nullptr ? hud->storybookButton.Get() : nullptr;
}

// The HUD decides the button's visibility from the story's state; every
// change of it re-lays the corner the button stands in.
void RelayHud() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateBottomSideLeftCornerIconsPositions();
        hud->UpdateLeftSideBottomCornerIconsPositions();
    }
}

}  // namespace storybook_model
}  // namespace

namespace sbm = storybook_model;

// --- class-wide state ----------------------------------------------------------------------------

std::shared_ptr<Story> Story::currentStory() { return state.currentStory; }
int Story::estTime() { return state.estTime; }
int Story::lastCompletedIndex() { return state.lastCompletedIndex; }
bool Story::needWaitQuestList() { return state.needWaitQuestList; }

// estTime is the moment the story ends on the TimeManager clock, not a duration. This sets only
// the shared state: the story's own isActive and endTime stay as they are, and SetStartTime is
// what brings them along.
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
    // Ends the registration under which OnStartStory loads the quests, so it does not outlive the
    // state it belongs to.
    state.questListRegistration.Unsubscribe();
}

// A story past its end time still counts as active while it waits for its bonus, so the player can
// reach the quest window to take it. Without the bonus flag, the story stops being active at the
// very second of estTime.
bool Story::IsQuestActive() {
    const auto& story = state.currentStory;
    return story != nullptr && story->isActive && !story->isCompleted &&
           (TimeManager::currentTime() < state.estTime || story->isCompletedWithoutBonus);
}

// This and the container accessors below return the live state by reference: a caller's change is
// seen everywhere, and ResetStaticParams empties what the caller refers to.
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

const StorybookTimeIsOverWindowConfig& OutmapStorybookBehaviour::timeIsOverWindowConfig() {
    return state.timeIsOverWindowConfig;
}

// The window config falls back to its defaults here as well, so InitTimeIsOverWindowConfig has to
// run again after a reset.
void OutmapStorybookBehaviour::ResetStaticParams() {
    Story::ResetStaticParams();
    Info::ResetStaticParams();
    state.timeIsOverWindowConfig = StorybookTimeIsOverWindowConfig{};
}

// A recipe that no story is bound to counts as unlocked. Only a bound story that is not completed
// holds it back, so before UpdateParams has made the bindings this answers true for every recipe.
bool Info::IsRecipeUnlockedByStory(const std::string& recipe) {
    const auto entry = state.storiesRecipeSnameDict.find(recipe);
    return entry == state.storiesRecipeSnameDict.end() || entry->second == nullptr || entry->second->isCompleted;
}

// --- the story list ------------------------------------------------------------------------------

void Info::InitBuildingStories(const engine::JSONNode& storybookData) {
    if (!storybookData.IsArray() && !storybookData.IsObject()) {
        return;
    }
    for (const auto& [unused, entry] : storybookData.Children()) {
        if (!entry.IsObject() || entry["sname"].IsNull()) {
            continue;
        }
        const std::string name = sbm::ClientBuilding(JSONUtilities::GetStringFromJson(entry, "sname", ""));
        if (!sbm::Contains(state.storiesBuildingSnameList, name)) {
            state.storiesBuildingSnameList.push_back(name);
        }
        if (state.storiesBuildingSnameDict.find(name) == state.storiesBuildingSnameDict.end()) {
            // A stand-in until the story list names the story behind the building.
            auto placeholder = std::make_shared<Story>();
            placeholder->unlockBuilding = name;
            // Recipe index 1 marks a story that opens the building itself; higher indexes open
            // single recipes of it.
            placeholder->unlockRecipeIndex = 1;
            state.storiesBuildingSnameDict[name] = std::move(placeholder);
        }
    }
}

// Safe to repeat for known stories: records are refreshed in place, so pointers held by the
// dictionaries, the list and the current story stay good. MainManager's products and lands should
// be filled by now, since the UpdateParams call below reads them.
void Info::Initialize(const engine::JSONNode& answer) {
    std::vector<int> questIds;
    for (const auto& [unused, id] : answer["quest_ids"].Children()) {
        questIds.push_back(id.AsInt());
    }
    const engine::JSONNode section = answer["profile"]["storybook"];
    const std::string currentSid =
        section.IsObject() && !section["id"].IsNull() ? JSONUtilities::GetStringFromJson(section, "id", "") : "";

    for (const auto& [unused, entry] : answer["stories"].Children()) {
        if (!entry.IsObject()) {
            continue;
        }
        const std::string sid = JSONUtilities::GetStringFromJson(entry, "sid", "");
        const std::string building = sbm::ClientBuilding(JSONUtilities::GetStringFromJson(entry, "story_building", ""));
        std::shared_ptr<Story> record;
        const auto placeholder = state.storiesBuildingSnameDict.find(building);
        // The story with recipe 1 takes over the building's registered record instead of making a
        // second one. Stories for recipes 2 and up name the same building and must not land in
        // that record, hence the check of "story_recipe".
        if (placeholder != state.storiesBuildingSnameDict.end() && placeholder->second != nullptr &&
            sbm::Contains(state.storiesBuildingSnameList, placeholder->second->unlockBuilding) &&
            JSONUtilities::GetIntFromJson(entry, "story_recipe", 0) == 1) {
            record = placeholder->second;
            state.storiesDict[sid] = record;
        } else if (const auto known = state.storiesDict.find(sid); known != state.storiesDict.end() && known->second) {
            record = known->second;
        } else {
            record = std::make_shared<Story>();
            state.storiesDict[sid] = record;
        }
        record->SetParams(entry);
        // The answer carries one list of quest ids, and it belongs to the story the profile names
        // as current. The other stories keep the list they have.
        if (!currentSid.empty() && record->serverId == currentSid) {
            record->questList = questIds;
        }

        // Position k holds the story sorted k + 1; a story whose place changed moves.
        auto& list = state.storiesList;
        // The clamp keeps an odd index inside the list: 0 gives the front, a too large one the
        // end. The size is read at the call, so after an erase it already counts one story less.
        const auto at = [&list](int storyIndex) {
            return list.begin() + std::clamp<std::ptrdiff_t>(storyIndex - 1, 0, static_cast<std::ptrdiff_t>(list.size()));
        };
        const auto found = std::find(list.begin(), list.end(), record);
        if (found == list.end()) {
            // Stories may arrive in any order. With sorts 3, 1, 2 the first is appended to the
            // empty list, 1 is inserted at the front, and 2 goes to position 1 between them,
            // giving 1, 2, 3.
            if (static_cast<int>(list.size()) < record->storyIndex) {
                list.push_back(record);
            } else {
                list.insert(at(record->storyIndex), record);
            }
        } else if (record->storyIndex != static_cast<int>(found - list.begin()) + 1) {
            // The erase ends the validity of found, so the new place is worked out only
            // afterwards. The local record pointer keeps the story alive while it is out of the
            // list.
            list.erase(found);
            list.insert(at(record->storyIndex), record);
        }
        // SetParams may have given the story another building than before, so the building's entry
        // is pointed at the record again.
        if (sbm::Contains(state.storiesBuildingSnameList, record->unlockBuilding) && record->unlockRecipeIndex == 1) {
            state.storiesBuildingSnameDict[record->unlockBuilding] = record;
        }
    }
    if (state.currentStory) {
        state.currentStory->questList = questIds;
    } else {
        // With no current story yet the ids are parked here; UpdateFromProfile hands them to the
        // story the profile names, if that story has no list of its own.
        state.baseQuestList = questIds;
    }
    UpdateParams();

    // The building opens at the lowest story level; a story without a level
    // restarts the search from the story after it.
    int level = 0;
    for (const auto& story : state.storiesList) {
        if (level == 0) {
            level = story->unlockLevel;
        }
        if (story->unlockLevel < level) {
            level = story->unlockLevel;
        }
    }
    state.unlock = UnlockUIBehaviour::Info({}, level, 0);
}

void Info::UpdateParams() {
    // Iterating over a copy keeps the loop valid and the stories alive even if something called
    // from it changes the shared list.
    const auto stories = state.storiesList;
    for (const auto& story : stories) {
        story->UpdateParams();
    }
}

void Story::SetParams(const engine::JSONNode& node) {
    serverId = JSONUtilities::GetStringFromJson(node, "sid", "");
    // The key under which the profile's "unlock" object marks this story: sid "7" gives "story_7".
    unlockServerId = "story_" + serverId;
    storyIndex = JSONUtilities::GetIntFromJson(node, "sort", 0);
    storyTitle = JSONUtilities::GetStringFromJson(node, "name", "");
    unlockLevel = JSONUtilities::GetIntFromJson(node, "level", 0);
    questTerritoryId = JSONUtilities::GetIntFromJson(node, "story_territory", 0);
    unlockBuilding = sbm::ClientBuilding(JSONUtilities::GetStringFromJson(node, "story_building", ""));
    unlockRecipeIndex = JSONUtilities::GetIntFromJson(node, "story_recipe", 0);
    activePeriod = JSONUtilities::GetIntFromJson(node, "time", 0);
}

// Derives icon, recipe bindings and texts from what SetParams read, so it must follow that call.
// It also depends on the loaded products, lands and localization; without the building's product
// list no recipe gets bound.
void Story::UpdateParams() {
    // The recipe bindings hold the story itself, as the list does.
    const std::shared_ptr<Story> self = weak_from_this().lock();
    const auto products = MainManager::buildings_products.find(unlockBuilding);
    const std::vector<std::string> none;
    const std::vector<std::string>& list = products != MainManager::buildings_products.end() ? products->second : none;
    if (unlockRecipeIndex == 1) {
        // A building story: the building's first recipe waits for it too.
        questIcon = unlockBuilding;
        if (!list.empty() && self) {
            state.storiesRecipeSnameDict[list.front()] = self;
        }
    } else if (unlockRecipeIndex >= 2 && unlockRecipeIndex <= static_cast<int>(list.size())) {
        const std::string& product = list[static_cast<std::size_t>(unlockRecipeIndex - 1)];
        if (!product.empty()) {
            questIcon = product;
            unlockRecipeSname = product;
            if (self) {
                state.storiesRecipeSnameDict[product] = self;
            }
        }
    }
    completeText = LocalizationManager::GetText("STORYBOOK_COMPLETE_WINDOW_DESC", storyTitle);
    unlockNeedText = LocalizationManager::GetText("STORYBOOK_LIST_WINDOW_NODE_BLOCK_BY_LEVEL", unlockLevel);
    // Lands carry the server's id as a string, so the number is compared as text; territoryId then
    // receives the client's own key of that land. Without a match the territory text stays as it
    // was.
    if (questTerritoryId >= 1) {
        const std::string wanted = std::to_string(questTerritoryId);
        for (const auto& [index, land] : MainManager::lands_info) {
            if (land.server_id == wanted) {
                territoryId = index;
                // The zone's title comes shown, as the land's own windows show it.
                unlockNeedTextTerritory =
                    LocalizationManager::GetText("STORYBOOK_LIST_WINDOW_NODE_BLOCK_BY_TERRITORY", land.title);
                break;
            }
        }
    }
}

// --- the profile ---------------------------------------------------------------------------------

void Info::UpdateFromProfile(const engine::JSONNode& answer) {
    const engine::JSONNode section = answer["profile"]["storybook"];
    // Before the quest list is known a story cannot tell whether its rewards were taken.
    if (!section.IsObject() || !QuestsManager::isInited) {
        return;
    }
    // Taken before the loop, because the loop itself sets the current story.
    const bool hadCurrent = state.currentStory != nullptr;
    const bool hasId = !section["id"].IsNull();
    const std::string sid = hasId ? JSONUtilities::GetStringFromJson(section, "id", "") : "";
    const engine::JSONNode unlockMarks = section["unlock"];
    const auto stories = state.storiesList;
    for (const auto& story : stories) {
        if (sbm::Marked(unlockMarks, story->unlockServerId)) {
            // A mark alone does not tell whether the last reward was taken. If it was, the story
            // is completed; if not, it waits for its bonus. Each marked story overwrites
            // lastCompletedIndex, so the last marked one in list order decides it.
            if (story->IsAllStepsCompleted()) {
                story->isCompleted = true;
                story->isCompletedWithoutBonus = false;
                state.lastCompletedIndex = story->storyIndex;
            } else {
                story->isCompleted = false;
                story->isCompletedWithoutBonus = true;
                state.lastCompletedIndex = 0;
            }
        }
        if (hasId && story->serverId == sid) {
            state.currentStory = story;
            if (!story->isCompleted) {
                // Node states must be fresh before SetStartTime, because IsTimerActive, called
                // from there, hides the time panel by the CompletedWaitBonus state.
                CheckCurrentStory();
                // Stored here as well as in SetStartTime, which returns without storing anything
                // while there is no map. InitByStaticParams can then apply the value later.
                state.estTime = JSONUtilities::GetIntFromJson(section, "ts", 0);
                story->SetStartTime(state.estTime);
                if (state.baseQuestList && story->questList.empty()) {
                    story->questList = *state.baseQuestList;
                }
            }
            if (!hadCurrent && !state.isInited) {
                QuestsManager::UpdateStorybookQuestCountText();
            }
        }
    }
    // A second pass, now with the new end time and flags: a story the first pass left Inactive
    // under the old time can become Active here. It may also move the current story on to the next
    // one.
    CheckCurrentStory();
    state.isInited = true;
    const auto& current = state.currentStory;
    // The profile may name no current story while one still waits for its bonus. Its known end
    // time is applied again, and the bonus flag lets SetStartTime activate it even though that
    // time has passed.
    if (current && !current->isActive && current->isCompletedWithoutBonus && !hasId) {
        current->SetStartTime(state.estTime);
    }
}

// Judges by the last quest of the list alone, since finishing that one ends the story. A last
// quest that the manager does not know counts as done.
bool Story::IsAllStepsCompleted() const {
    if (!questList.empty()) {
        const int last = questList.back();
        const QuestsManager::QuestPtr quest = QuestsManager::GetStorybookQuestData(last);
        if (quest == nullptr) {
            return true;
        }
        // Being completed is not enough: the quest must also be recorded as completed for the
        // storybook or as rewarded. Otherwise the story is still waiting for its bonus.
        return quest->isCompleted &&
               (QuestsManager::IsStorybookQuestCompleted(last) || QuestsManager::IsQuestRewarded(last));
    }
    // Without its own list a story's quests are those the quest list marks
    // with its sid (its sort when the sid is no number).
    int storyId = storyIndex;
    // from_chars takes leading digits and reports an error when there are none: "12" gives 12,
    // while "abc" leaves the sort number in place.
    if (int sid = 0; std::from_chars(serverId.data(), serverId.data() + serverId.size(), sid).ec == std::errc{}) {
        storyId = sid;
    }
    return !QuestsManager::HasUnrewardedStorybookQuest(storyId);
}

// Rebuilds the list from the given profile at each call; without an "unlock" object it ends up
// empty. On a visit the profile's mark is enough, while on the player's own farm the story has to
// be finished too.
void Info::UpdateUnlockedBuildingsAtNeighbor(const engine::JSONNode& profile) {
    state.unlockedBuildingList.clear();
    const engine::JSONNode unlockMarks = profile["storybook"]["unlock"];
    if (!unlockMarks.IsObject()) {
        return;
    }
    const bool visiting = FarmMapHelpers::IsVisiting();
    for (const auto& [name, story] : state.storiesBuildingSnameDict) {
        if (story == nullptr || !sbm::Marked(unlockMarks, story->unlockServerId)) {
            continue;
        }
        bool listed = false;
        if (visiting) {
            listed = true;
        } else if (state.isInited) {
            listed = story->isCompleted;
        } else {
            // Before the first profile: the last quest's reward tells.
            listed = story->questList.empty() ||
                     JSONUtilities::GetIntFromJson(profile["quests_reward"], std::to_string(story->questList.back()), 0) > 0;
        }
        if (listed) {
            state.unlockedBuildingList.push_back(name);
        }
    }
}

// Expects the client's "production_..." form, as the names were converted when they were
// registered.
bool Info::IsStorybookProduction(const std::string& name_id) {
    return sbm::Contains(state.storiesBuildingSnameList, name_id);
}

// An unknown building gives false here, unlike IsRecipeUnlockedByStory, where an unknown recipe
// gives true.
bool Info::IsBuildingStoryCompleted(const std::string& name_id) {
    const auto found = state.storiesBuildingSnameDict.find(name_id);
    return found != state.storiesBuildingSnameDict.end() && found->second != nullptr && found->second->isCompleted;
}

bool Info::IsUnlockedBuilding(const std::string& name_id) {
    return sbm::Contains(state.unlockedBuildingList, name_id);
}

// --- states and the current story -----------------------------------------------------------------

void Info::CheckCurrentStory() {
    const int level = ProfileManager::level();
    const double now = sbm::Now();
    // The index of the story the player has reached, or -1 while none is found. The walk relies on
    // the list being sorted by index. With story 1 completed and 2 open, story 1 sets it to 2,
    // story 2 gets its own state and keeps it at 2, and story 3 becomes Block or BlockByLevel.
    int a = -1;
    for (const auto& story : state.storiesList) {
        using S = Story::State;
        if (story->storyIndex < a) {
            story->nodeState = S::Completed;
        } else if (a >= 0 && story->storyIndex != a) {
            story->nodeState = level < story->unlockLevel ? S::BlockByLevel : S::Block;
        } else if (story->isCompleted) {
            story->nodeState = S::Completed;
            a = story->storyIndex + 1;
        } else {
            // The order of the tests matters: a waiting bonus wins over both level and time, so a
            // player is not locked out of a reward already earned.
            if (story->isCompletedWithoutBonus) {
                story->nodeState = S::CompletedWaitBonus;
            } else if (level < story->unlockLevel) {
                story->nodeState = S::BlockByLevel;
            } else if (now < state.estTime) {
                story->nodeState = S::Active;
            } else {
                story->nodeState = S::Inactive;
            }
            a = story->storyIndex;
        }
    }
    // With all three of three stories completed the value is 4, so the range check fails and the
    // current story stays as it was. Using the index as a list position needs indexes that run 1,
    // 2, 3 without gaps.
    if (a >= 1 && a <= static_cast<int>(state.storiesList.size())) {
        state.currentStory = state.storiesList[static_cast<std::size_t>(a - 1)];
    }
}

void Info::OnStartStory(int index) {
    if (index < 1 || index > static_cast<int>(state.storiesList.size())) {
        return;
    }
    state.currentStory = state.storiesList[static_cast<std::size_t>(index - 1)];
    // An end time still ahead, such as one just read from the profile, is kept. Otherwise the
    // period is counted from now: with a period of 3600 and a clock at 1000.7 the story ends at
    // 4600.
    if (sbm::Now() > state.estTime) {
        state.currentStory->SetStartTime(state.currentStory->activePeriod + sbm::NowWhole());
    }
}

// --- time, activation and the tick -------------------------------------------------------------

void Story::SetStartTime(int time) {
    if (MapObjectsManager::Singleton() == nullptr) {
        return;
    }
    state.estTime = time;
    endTime = time;
    OutmapStorybookBehaviour* building = OutmapStorybookBehaviour::Building();
    if (building != nullptr) {
        // Called for its effect on the HUD panel and text; the result is not needed here.
        building->IsTimerActive();
    }
    if (isCompleted) {
        return;
    }
    // Already running and ticking. If the building exists but has not been connected yet, the code
    // goes on, so that SetActive can connect it.
    if (isActive && (building == nullptr || building->isPerSecondUpdateConnected)) {
        return;
    }
    if ((state.estTime > 0 && sbm::Now() < state.estTime) || isCompletedWithoutBonus) {
        SetActive(true);
    }
}

// Needs the flag set before the HUD is laid out, because the button's visibility is read from the
// story's state.
void Story::SetActive(bool value) {
    isActive = value;
    sbm::RelayHud();
    if (value) {
        if (OutmapStorybookBehaviour* building = OutmapStorybookBehaviour::Building()) {
            building->ConnectPerSecondUpdate();
        }
    }
}

void OutmapStorybookBehaviour::ConnectPerSecondUpdate() {
    isPerSecondUpdateConnected = true;
    // Runs once at once, so the HUD shows the right time without waiting a second for the first
    // tick.
    OnPerSecondUpdate();
    // Drops an earlier subscription, so repeated activation does not leave two handlers running.
    m_PerSecondUpdate.Unsubscribe();
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<OutmapStorybookBehaviour> self(this);
        m_PerSecondUpdate = clock->UpdatePerSecondAction.Subscribe([self] {
            if (OutmapStorybookBehaviour* building = self.Get()) {
                building->OnPerSecondUpdate();
            }
        });
    }
}

// IsTimerActive returns false both for a waiting bonus and for time that has run out, so the node
// state tells them apart. While the bonus waits the subscription stays; when time is over the HUD
// is refreshed once and the ticking ends.
void OutmapStorybookBehaviour::OnPerSecondUpdate() {
    if (IsTimerActive()) {
        return;
    }
    const auto& current = state.currentStory;
    if (current && current->nodeState == StoryData::State::CompletedWaitBonus) {
        return;
    }
    QuestsManager::UpdateStorybookQuestCountText();
    sbm::RelayHud();
    m_PerSecondUpdate.Unsubscribe();
}

// More than a query: it also shows or hides the time panel and writes either the remaining time or
// the time-is-over text. True means that time is left; a story waiting for its bonus has its panel
// hidden and gives false.
bool OutmapStorybookBehaviour::IsTimerActive() {
    BaseEventIconUIBehaviour* button = sbm::HudButton();
    engine::RectTransform* panel = button != nullptr ? button->timePanel.Get() : nullptr;
    const auto& current = state.currentStory;
    if (current && current->nodeState == StoryData::State::CompletedWaitBonus) {
        if (panel != nullptr) {
            panel->gameObject().SetActive(false);
        }
        return false;
    }
    if (panel != nullptr) {
        panel->gameObject().SetActive(true);
    }
    const TimeManager* clock = TimeManager::Singleton();
    // Without a clock object the difference is taken directly and held at 0, so time that has
    // passed does not turn negative.
    const double left = clock != nullptr ? clock->GetLeftTime(state.estTime) : std::max(0.0, state.estTime - sbm::Now());
    if (!m_StorybookIconButtonText && button != nullptr) {
        // The HUD may bind its button after the building started.
        m_StorybookIconButtonText = button->timeText;
    }
    engine::Text* text = m_StorybookIconButtonText.Get();
    if (left > 0) {
        TextUtil::SetText(text, MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
        return true;
    }
    TextUtil::SetText(text, LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT"));
    return false;
}

// --- starting a story ------------------------------------------------------------------------------

void Story::StartStory(std::function<void()> callback) {
    // A second tap before the answer would ask the server to start the
    // story again, which it refuses.
    if (isStarting) {
        return;
    }
    isStarting = true;
    state.lastCompletedIndex = 0;
    // Stays set until OnQuestListLoad, so others can tell that the story's quests are still on
    // their way.
    state.needWaitQuestList = true;
    OnStartEpisodeCallback = std::move(callback);
    // The handlers hold the story weakly: if a reset drops it before the answer comes, the answer
    // is ignored.
    const std::weak_ptr<Story> self = weak_from_this();
    // A refusal ends in the re-synchronisation: the story is not started.
    WWWManager::Singleton().Storybook_StartStory(
        serverId,
        [self](const engine::JSONNode& answer) {
            if (const auto story = self.lock()) {
                story->isStarting = false;
                story->OnStartStory(answer);
            }
        },
        [self] {
            if (const auto story = self.lock()) {
                story->isStarting = false;
            }
        });
}

// The order matters. The profile is applied first, then the story is made current by its position
// and gets an end time if it has none ahead. The new quest ids must be in place before
// RemoveStoryProgress, which resets the quests of that list.
void Story::OnStartStory(const engine::JSONNode& answer) {
    Info::UpdateFromProfile(answer);
    Info::OnStartStory(storyIndex);
    if (answer["quest_ids"].IsArray()) {
        questList.clear();
        for (const auto& [unused, id] : answer["quest_ids"].Children()) {
            questList.push_back(id.AsInt());
            LocalQuests::ResetQuestProgress(std::to_string(id.AsInt()));
        }
    }
    RemoveStoryProgress();
    // Has to follow RemoveStoryProgress, which switches the story off.
    SetActive(true);
    const std::weak_ptr<Story> self = weak_from_this();
    QuestsManager::LoadQuests(state.questListRegistration, [self] {
        if (const auto story = self.lock()) {
            story->OnQuestListLoad();
        }
    });
}

void Story::RemoveStoryProgress() {
    SetActive(false);
    for (const int id : questList) {
        // Ids without loaded quest data are skipped here; the refresh below still receives the
        // whole list.
        if (const QuestsManager::QuestPtr quest = QuestsManager::GetStorybookQuestData(id)) {
            quest->ResetProgress();
        }
    }
    QuestsManager::RefreshCompletedStorybookQuest(questList);
}

void Story::OnQuestListLoad() {
    state.needWaitQuestList = false;
    std::function<void()> callback = std::move(OnStartEpisodeCallback);
    // The callback is taken out and the member cleared before the call, so a callback that starts
    // a story again can set a new one without losing it. A moved-from std::function has no defined
    // content, hence the explicit null.
    OnStartEpisodeCallback = nullptr;
    if (callback) {
        callback();
    }
}

// --- progress and completion ------------------------------------------------------------------------

void Story::CheckShowBonusForLastQuestInStory() {
    if (questList.empty()) {
        return;
    }
    const QuestsManager::QuestPtr last = QuestsManager::GetStorybookQuestData(questList.back());
    if (last == nullptr || !last->isCompleted) {
        return;
    }
    isCompletedWithoutBonus = true;
    UIManager* ui = UIManager::Singleton();
    const bool open = ui != nullptr && ui->storybookQuestUI && ui->storybookQuestUI->isActive();
    if (!open) {
        StorybookQuestUIBehaviour::Set();
    }
    Info::CheckCurrentStory();
}

// Finishing an earlier quest of the list changes nothing; only the last one closes the story.
void Story::CheckCompleteStory(int questId) {
    if (!questList.empty() && questList.back() == questId) {
        CompleteStory();
    }
}

void Story::CompleteStory() {
    isCompleted = true;
    isCompletedWithoutBonus = false;
    SetActive(false);
    state.lastCompletedIndex = storyIndex;
    // Runs after the flags are set, so the walk can pass this story. Completing story 2 of 3 makes
    // story 3 current; completing the last one leaves the current story in place.
    Info::CheckCurrentStory();
}

void Story::ReopenForBonus() {
    isCompleted = false;
    isCompletedWithoutBonus = true;
    // As the profile tells a story waiting for its bonus: the list offers no
    // later story until this one is completed.
    state.lastCompletedIndex = 0;
    SetActive(true);
    Info::CheckCurrentStory();
}

// --- the building ----------------------------------------------------------------------------------

void OutmapStorybookBehaviour::Start() {
    if (BaseEventIconUIBehaviour* button = sbm::HudButton()) {
        m_StorybookIconButtonText = button->timeText;
    }
}

// Null when there is no map or it holds no storybook building, so callers check the result.
OutmapStorybookBehaviour* OutmapStorybookBehaviour::Building() {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr ? map->storybook.Get() : nullptr;
}

// Empty until Initialize has worked out the lowest level, and again after a reset.
std::optional<UnlockUIBehaviour::Info> OutmapStorybookBehaviour::UnlockRequirement() { return state.unlock; }

// The time-is-over window comes before anything else. A running story opens its quests, except
// when the call is not from the icon and a story name is being searched for: then the list opens
// so that the story can be found.
void OutmapStorybookBehaviour::ShowWindow(bool isFromIcon) {
    if (IsNeedToShowTimeIsOverWindow()) {
        CheckShowTimeIsOverWindow();
        return;
    }
    if ((isFromIcon || StorybookListUIBehaviour::searchStoryName.empty()) && Story::IsQuestActive()) {
        StorybookQuestUIBehaviour::Set();
        return;
    }
    StorybookListUIBehaviour::Show();
}

bool OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow() {
    const auto& story = state.currentStory;
    if (story == nullptr || story->isCompleted || story->isCompletedWithoutBonus || story->endTime <= 0 ||
        sbm::Now() < story->endTime) {
        return false;
    }
    // The user data remembers for which story and when the window was shown. With an end time of
    // 5000 a stored 4000 belongs to an earlier run, so the window is due again; 5000 or more means
    // it was seen. Without user data it counts as not shown.
    const auto& user = MainManager::myUserInfo;
    const bool shown = user != nullptr && user->storybook_time_is_over_story_id == story->serverId &&
                       user->storybook_time_is_over_ts >= story->endTime;
    return !shown;
}

void OutmapStorybookBehaviour::CheckShowTimeIsOverWindow() {
    OutmapStorybookBehaviour* building = Building();
    if (building == nullptr || !IsNeedToShowTimeIsOverWindow()) {
        return;
    }
    // Stops a routine that is still running, so two of them do not show the window at once.
    building->StopRoutine(building->m_TimeIsOverRoutine);
    building->m_TimeIsOverRoutine =
        building->StartRoutine(StorybookTimeIsOverUIBehaviour::StartShowWindow(state.timeIsOverWindowConfig,
                                                                                state.currentStory));
}

void OutmapStorybookBehaviour::InitTimeIsOverWindowConfig() {
    const auto asset = MainManagerAssetLoaders::LoadAdventureFirstText(sbm::kTextAsset);
    // A missing asset or node gives a value that is no object, which leads to the default config
    // below.
    const engine::JSONNode node =
        asset ? engine::JSONNode::Parse(asset->text)[sbm::kTimeIsOverNode] : engine::JSONNode();
    state.timeIsOverWindowConfig = node.IsObject() ? StorybookTimeIsOverWindowConfig(node)
                                                   : StorybookTimeIsOverWindowConfig{};
}

// Applies the stored end time once the map exists, since SetStartTime does nothing without it.
// This covers a story that is running and one that waits for its bonus without being active; a
// completed one is left alone.
void OutmapStorybookBehaviour::InitByStaticParams() {
    const auto story = state.currentStory;
    if (story != nullptr) {
        if (story->isActive && !story->isCompleted) {
            story->SetStartTime(state.estTime);
        } else if (!story->isActive && story->isCompletedWithoutBonus) {
            story->SetStartTime(state.estTime);
        }
    }
    if (OutmapStorybookBehaviour* building = Building()) {
        // Refreshes the panel and text even when there is no story to apply.
        building->IsTimerActive();
    }
}

// Hands on the shared content task for the underlying map object without waiting for it here;
// awaiting it is up to the caller.
engine::Task<> OutmapStorybookBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
