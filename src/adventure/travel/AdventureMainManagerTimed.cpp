// The "adventure" settings, the resets, the timed adventures' selection,
// announcements and expiry timers.
#include "src/adventure/travel/AdventureMainManager.h"

#include "src/adventure/travel/AdventureBundleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/adventure/competition/AdventureEventAnnounceUIBehaviour.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/competition/TravelAdventureUIBehaviour.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureActionsManager.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/story/AdventureProductionRecipe.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/story/AdventureTutorialManager.h"
#include "src/adventure/travel/AdventureCompleteBonus.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUICompleteEvent.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "src/adventure/windows/AdventureUINeedTrigger.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace Adventures {

namespace {
// Named apart: the folder's sources compile in batches.
namespace timed {

void SendUser() { WWWManager::Singleton().SendUser(); }

// A missing key, or a value that is neither a number nor a text, leaves the target as it was, so
// whatever the caller already holds serves as the default. ReadFloat keeps the same rule.
void ReadInt(const engine::JSONNode& node, std::string_view key, int& into) {
    if (const engine::JSONNode value = node[key]; value.IsNumber() || value.IsString()) {
        into = value.AsInt();
    }
}

void ReadFloat(const engine::JSONNode& node, std::string_view key, float& into) {
    if (const engine::JSONNode value = node[key]; value.IsNumber() || value.IsString()) {
        into = value.AsFloat();
    }
}

}  // namespace timed
using namespace timed;
}  // namespace

// --- settings and resets -----------------------------------------------------------------------

void AdventureMainManager::AdInfo::InitializeConfig(const engine::JSONNode& json) {
    // Looked up inside the "adventure" node, which is what InitStaticParamsFromSettings passes in.
    // Without the block all four ad settings keep their current values, and a partial block
    // changes just the keys it has.
    const engine::JSONNode ads = json["ad_params"];
    if (!ads.Exists()) {
        return;
    }
    ReadFloat(ads, "energy_video_interval", energyVideoInterval);
    ReadInt(ads, "energy_count", energyCount);
    ReadFloat(ads, "bomb_video_interval", bombVideoInterval);
    ReadInt(ads, "bomb_count", bombCount);
}

// Replaces the whole state, the adventure lists included, and leaves the other managers alone.
// ResetGlobalParams is the one that carries the lists over and resets the managers as well.
void AdventureMainManager::ResetStaticParams() { state = State{}; }

void AdventureMainManager::ResetGlobalParams() {
    // The three lists stay: the next list load clears them. Everything else
    // is the state a fresh process has.
    State fresh;
    // Whatever must outlive the reset has to be moved across here before the old state is
    // overwritten. A field added to State goes back to its initial value unless it gets a line of
    // its own in this group.
    fresh.adventureInfos = std::move(state.adventureInfos);
    fresh.adventureEventInfos = std::move(state.adventureEventInfos);
    fresh.adventureInfoDict = std::move(state.adventureInfoDict);
    fresh.m_Singleton = state.m_Singleton;
    fresh.sceneChanged = std::move(state.sceneChanged);
    state = std::move(fresh);
    AdventureBundleManager::ResetStaticParams();
    AdventureInventory::ResetStaticParams();
    AdventureMapObjectsManager::ResetStaticParams();
    AdventureRepairManager::ResetStaticParams();
    AdventureProductionRecipe::ResetStaticParams();
    // Kept beside the list too: the pick window's travel, the ground's and
    // the scenarios' tunables.
    PickAdventureUIBehaviour::ResetStaticParams();
    TravelAdventureUIBehaviour::ResetStaticParams();
    AdventureTileManager::ResetStaticParams();
    AdventureScenarioManager::ResetStaticParams();
    // The per-island resets run as part of a global reset too, so the scenario manager goes
    // through both its static reset above and its island reset in the table.
    ResetParams();
}

namespace {
// What every island start-up begins from, in this order: an island is built
// on none of the last one's bonus, input, texts, quests, productions,
// scenarios, save, fog, tutorials or windows.
constexpr void (*kIslandResets[])() = {
    &AdventureCompleteBonus::ResetStaticParams, &AdventureInputManager::ResetIslandParams,
    &AdventureLocalizationManager::ResetStaticParams, &AdventureQuestManager::ResetStaticParams,
    &AdventureProductionManager::ResetStaticParams, &AdventureScenarioManager::ResetIslandParams,
    &AdventureSaveManager::ResetStaticParams, &AdventureSectorManager::ResetStaticParams,
    &AdventureTutorialManager::ResetStaticParams, &AdventureUIManager::ResetStaticParams,
    &AdventureActionsManager::ResetStaticParams, &AdventureDialogueManager::ResetStaticParams,
    &UIComponents::AdventureUIDialogue::ResetStaticParams, &UIComponents::AdventureUINeedTrigger::ResetStaticParams,
};
}  // namespace

// Prepares for the next island start-up. The unlock level stays at 1000 until
// InitStaticParamsFromSettings finds an "unlock_level", and both metadata caches are emptied so
// that nothing reads the last island's data.
void AdventureMainManager::ResetParams() {
    OnLoadParams = nullptr;
    availableLevelFromSettings = 1000;
    isInitialized = false;
    cachedMetaData = engine::JSONNode();
    cachedEventMetaData = engine::JSONNode();
    for (void (*reset)() : kIslandResets) {
        reset();
    }
}

// Without an "adventure" node nothing changes. With one, the values read through ReadInt keep
// their present value when their key is absent, while the two HUD animation settings are written
// on every call, the period falling back to 8 seconds.
void AdventureMainManager::InitStaticParamsFromSettings(const engine::JSONNode& settings) {
    const engine::JSONNode node = settings["adventure"];
    if (!node.Exists()) {
        return;
    }
    ReadInt(node, "unlock_level", availableLevelFromSettings);
    adInfo.InitializeConfig(node);
    ReadInt(node, "drop_icons_by_frame", dropIconsCountByFrame);
    for (const auto& [key, level] : node["timed_event_levels"].Children()) {
        // A timed list reloaded below the adventures' own start would offer nothing new.
        if ((level.IsNumber() || level.IsString()) && level.AsInt() >= 3) {
            // With levels 2, 3 and "7" the list gains 3 and 7. They are added to what it already
            // holds, and OnLevelUp only asks whether a level is in it, so a repeated entry makes
            // no difference there.
            eventAvailableLevelList.push_back(level.AsInt());
        }
    }
    needAnimateHUDButton = node["hud_button_is_animate"].AsBool();
    animateHUDButtonPeriod = node.HasKey("hud_button_animation_period")
                                 ? node["hud_button_animation_period"].AsFloat()
                                 : 8.0f;
    // Checked with HasKey so that settings without this key do not switch the current choice off.
    if (node.HasKey("select_new_event_after_complete_previous")) {
        needUpdateEventAfterComplete = node["select_new_event_after_complete_previous"].AsBool();
    }
    ReadInt(node, "show_announce_interval", showAnnounceInterval);
    ReadInt(node, "show_announce_period", showAnnouncePeriod);
}

// --- one timed adventure -----------------------------------------------------------------------

void AdventureInfo::UpdateEventInfo(const engine::JSONNode& json) {
    // Runs both for a new entry and again for a known one, as OnLevelUpRoutine does after a
    // reload. The server's fields are overwritten each time, whereas an already opened window and
    // its progress are left alone by the ts_start check further down.
    level = json["level"].AsInt();
    eventTime = json["period"].AsInt();
    completed = json["completed"].AsBool();
    completedTimestamp = json["completed_ts"].AsInt();
    // An answer without a reward keeps the reward item set earlier.
    if (json.HasKey("reward")) {
        rewardItem = MainManager::Item(json["reward"], "sname", "count");
    }
    // The first timed adventure has a window of the server's; the others one
    // of the player's own, opened when the farm first offers them.
    if (id == "limited_1") {
        ts_start = json["ts_start"].AsInt();
        ts_end = json["ts_end"].AsInt();
    }
    // No window known yet, so the player's own record is consulted. A start of 1000 with a period
    // of 3600 gives an end of 4600. The last announcement is the later of the two stored times, so
    // with a first showing at 500 and no later one the interval counts from 500.
    if (ts_start <= 0) {
        if (const AdventureStartData* start = GetStartData()) {
            ts_start = start->start;
            ts_end = start->start + eventTime;
            firstShown = start->first_shown;
            lastAnnounceShown = std::max(start->last_shown, start->first_shown);
            hasProgress = start->hasProgress;
        }
    }
    // Has to follow the block above, which may fill in firstShown: a button already shown in an
    // earlier session must not animate again.
    needAnimateButton = firstShown == 0 ? AdventureMainManager::needAnimateHUDButton : false;
}

// Returns a pointer into the user's own list, so callers change the record in place. It is null
// without a user or a record for this id, and it should not be kept past an insertion into that
// list.
AdventureStartData* AdventureInfo::GetStartData() const {
    MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (user == nullptr) {
        return nullptr;
    }
    for (AdventureStartData& start : user->adventure_event_times) {
        if (start.id == id) {
            return &start;
        }
    }
    return nullptr;
}

// Opens the window and remembers its start in the player's record, creating that record if needed.
// Time 5000 with a period of 600 ends at 5600. Without a user the window is set on this object
// alone and nothing is sent.
void AdventureInfo::SetStartTime(std::int32_t time) {
    ts_start = time;
    ts_end = time + eventTime;
    MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (user == nullptr) {
        return;
    }
    AdventureStartData* start = GetStartData();
    if (start == nullptr) {
        AdventureStartData fresh;
        fresh.id = id;
        user->adventure_event_times.push_back(fresh);
        start = &user->adventure_event_times.back();
    }
    // The end is not stored: UpdateEventInfo works it out again from this start and the server's
    // period.
    start->start = ts_start;
    SendUser();
}

// Stamps the first showing once, and for a showing at game start also the time from which
// CheckAnnounce measures its interval. The user is sent at most once per call: for a game start
// regardless, otherwise only if the record changed.
void AdventureInfo::SetShown(bool isFromGameStart) {
    const std::int32_t now = AdventureMainManager::Now();
    AdventureStartData* start = GetStartData();
    bool changed = false;
    if (firstShown <= 0) {
        firstShown = now;
        // A first showing already in the record is kept, even when this object did not know of it.
        if (start != nullptr && start->first_shown < 1) {
            start->first_shown = now;
            changed = true;
        }
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            if (AdventureEventIconUIBehaviour* icon = hud->adventureEventIcon.Get()) {
                icon->SetAnimate(false);
            }
        }
    }
    if (isFromGameStart) {
        lastAnnounceShown = now;
        if (start != nullptr) {
            start->last_shown = now;
        }
        SendUser();
    } else if (changed) {
        SendUser();
    }
}

void AdventureInfo::SetHasProgress() {
    // Ordinary adventures have no start record and no announcements, so progress is noted for the
    // other types only. Once set, the flag stops the repeated announcements of CheckAnnounce.
    if (adventureType == AdventureType::Default) {
        return;
    }
    hasProgress = true;
    if (AdventureStartData* start = GetStartData()) {
        start->hasProgress = true;
        SendUser();
    }
}

bool AdventureInfo::StillActive() const {
    // A window not opened yet counts as active unless the adventure is completed.
    if (ts_start < 1) {
        return !completed;
    }
    // While the window is open even a completed adventure stays active. The comparison is strict,
    // so with an end of 5000 the window is over at 5000 exactly.
    if (AdventureMainManager::Now() < ts_end) {
        return true;
    }
    if (completed) {
        return false;
    }
    if (isInventoryInited && inventoryItems.empty()) {
        // Nothing left to hand over: only an uncollected reward keeps it.
        return completedTimestamp >= 2 && NeedShowReward();
    }
    // Reached after the end with items left in the backpack or with a backpack not read yet. The
    // unread case counts as active so that leftovers are not lost before LoadInventory has
    // answered.
    return true;
}

// Tells the case where StillActive says yes merely because the backpack is unknown: the window is
// over, the adventure is not completed and its inventory has not been read.
bool AdventureInfo::IsWaitData() const {
    return ts_start >= 1 && AdventureMainManager::Now() >= ts_end && !completed && !isInventoryInited;
}

engine::Routine AdventureInfo::LoadInventory() {
    // Held by value: the entry may leave the list while the answer is on its way.
    const std::string adventureId = id;
    const std::weak_ptr<const bool> generation = AdventureMainManager::Generation();
    auto load = WWWManager::Singleton().LoadAdventureEventConfigAsync(adventureId);
    const engine::JSONNode answer = co_await std::move(load);
    // The token expires when the generation this request began in is over. The answer then belongs
    // to data that has been dropped, so it must not touch the lists. OnLevelUpRoutine checks its
    // token after each wait for the same reason.
    if (generation.expired()) {
        co_return;
    }
    const engine::JSONNode data = answer["data"];
    if (data.Exists()) {
        // Must come before the lookup below, which judges by isInventoryInited whether this answer
        // brought the backpack.
        LoadConfigProgress(data);
    }
    // An answer that did not bring this island's backpack leaves it unknown
    // for good: what waits for it goes on without it.
    if (const auto info = AdventureMainManager::FindInfo(adventureId); info && !info->isInventoryInited) {
        info->isInventoryReadFailed = true;
    }
    if (!data.Exists()) {
        co_return;
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateAdventureEventButton();
    }
}

// --- the timed adventure on offer ----------------------------------------------------------------

void AdventureMainManager::SelectCurrentEventAdventure() {
    // An expired choice is dropped first, so that its level cannot win the comparison below. Of
    // the active adventures the player has reached, the one with the lowest level is taken: at
    // player level 10, with adventures of levels 8, 5 and 12, the 12 is skipped and the 5 replaces
    // the 8.
    if (currentAdventureEventInfo && !currentAdventureEventInfo->StillActive()) {
        currentAdventureEventInfo = nullptr;
    }
    const int playerLevel = ProfileManager::level();
    for (const AdventureInfoPtr& info : adventureEventInfos) {
        if (info->level > playerLevel || !info->StillActive()) {
            continue;
        }
        // Equal levels keep the earlier one.
        if (!currentAdventureEventInfo || currentAdventureEventInfo->level > info->level) {
            currentAdventureEventInfo = info;
        }
    }
    if (!currentAdventureEventInfo) {
        return;
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        // The player's own window opens only when there is a HUD to offer the adventure on.
        // Without one the choice is made but its time does not start to run. The start is set
        // before the button routine gets the adventure.
        if (currentAdventureEventInfo->ts_start < 1) {
            currentAdventureEventInfo->SetStartTime(Now());
        }
        hud->StartRoutine(hud->TryCreateAdventureEventButton(currentAdventureEventInfo));
    }
}

void AdventureMainManager::TrySelectNewCurrentEventAdventure() {
    // Replaces an expired adventure only. If none was chosen before, or the setting is off,
    // nothing happens here, and a first choice has to come from SelectCurrentEventAdventure.
    if (needUpdateEventAfterComplete && currentAdventureEventInfo && !currentAdventureEventInfo->StillActive()) {
        SelectCurrentEventAdventure();
    }
}

AdventureMainManager::AdventureInfoPtr AdventureMainManager::GetActiveEvent() {
    // An expired choice is hidden from the caller but stays selected; no other adventure is looked
    // for.
    return currentAdventureEventInfo && currentAdventureEventInfo->StillActive() ? currentAdventureEventInfo : nullptr;
}

void AdventureMainManager::CheckAnnounce() {
    // A copy of the shared pointer keeps the adventure alive through this call even if the
    // selection changes meanwhile.
    const AdventureInfoPtr current = currentAdventureEventInfo;
    UIManager* ui = UIManager::Singleton();
    if (!current || ui == nullptr || !ui->isInitialized()) {
        return;
    }
    const std::int32_t now = Now();
    // Sums in 64 bits: a server's large period must not wrap into the past.
    const bool withinPeriod = static_cast<std::int64_t>(now) <
                              static_cast<std::int64_t>(current->firstShown) + showAnnouncePeriod;
    // With a first showing at 1000, a period of 500, the last announcement at 1100 and an interval
    // of 100, time 1250 qualifies: it is before 1500 and after 1200. A button that still needs its
    // animation is announced regardless of these times and of progress.
    const bool intervalPassed = static_cast<std::int64_t>(current->lastAnnounceShown) + showAnnounceInterval <
                                static_cast<std::int64_t>(now);
    if (current->needAnimateButton || (withinPeriod && intervalPassed && !current->hasProgress)) {
        AdventureEventAnnounceUIBehaviour::Set(current, true);
    }
    // Over but still active means there is something left to hand over or collect, or a backpack
    // not read yet, so the closing window is queued.
    if (TimeManager::time() >= static_cast<double>(current->ts_end) && current->StillActive()) {
        AdventureEventCompleteUIBehaviour::AddWindowToQueue(current);
    }
}

void AdventureMainManager::OnLevelUp(int level) {
    // Only the exact level reached is looked up in the list from the settings. Before the first
    // list load there is nothing to extend, so the level-up is ignored.
    if (!isListLoaded ||
        std::find(eventAvailableLevelList.begin(), eventAvailableLevelList.end(), level) ==
            eventAvailableLevelList.end()) {
        return;
    }
    if (MainManager* root = MainManager::Singleton()) {
        root->StartRoutine(OnLevelUpRoutine(level));
    }
}

engine::Routine AdventureMainManager::OnLevelUpRoutine(int /*level*/) {
    const std::weak_ptr<const bool> generation = Generation();
    LoadAdventureEventMeta();
    // The load reports its end through this flag, and its result is then taken from
    // jsonAdventureEventMeta.
    co_await engine::WaitUntil([] { return jsonAdventureEventMetaLoaded; });
    if (generation.expired()) {
        co_return;
    }
    // New entries need the bundles list. It is fetched once and kept, so later level-ups skip this
    // wait.
    if (!cachedBundlesListData.Exists()) {
        auto list = LoadBundlesList();
        cachedBundlesListData = co_await std::move(list);
        if (generation.expired()) {
            co_return;
        }
    }
    const engine::JSONNode meta = jsonAdventureEventMeta;
    // The costs of what the last load or start-up did not know yet.
    AdventureCompleteBonus::ExtraParseBonusCost(cachedEventMetaData["materials"]);
    for (const auto& [key, element] : meta["adventures"].Children()) {
        if (!element.HasKey("id")) {
            continue;
        }
        const std::string id = element["id"].Value();
        // A known id keeps its object and is only refreshed, so the current selection and other
        // holders of the pointer see the new values. New ids go into both the dictionary and the
        // event list.
        AdventureInfoPtr info = FindInfo(id);
        if (!info) {
            info = std::make_shared<AdventureInfo>(id, false, BundlesOf(cachedBundlesListData, id),
                                                   AdventureType::TimeLimited);
            adventureInfoDict[id] = info;
            adventureEventInfos.push_back(info);
            // Read after the insertion, so positions count from 1: the first entry gets 1.
            info->indexInList = static_cast<int>(adventureEventInfos.size());
        }
        info->UpdateEventInfo(element);
    }
    AdventureLocalizationManager::ExtraParseLocalization(meta["locale"]);
    // Chosen last, once levels, windows and texts are all in place, because the choice may open a
    // window and create the HUD button at once.
    SelectCurrentEventAdventure();
    jsonAdventureEventMeta = engine::JSONNode();
}

// InitilizeAfterReturnToMainFromAdventure is with the start-up
// (AdventureMainManagerStartup.cpp): the return also tells why a start-up failed.

// --- expiry timers (adventure scene) --------------------------------------------------------------

engine::Routine AdventureMainManager::LimitedAdventureTimer(AdventureInfoPtr adventure) {
    if (!adventure) {
        co_return;
    }
    // The end is read once, so a later change of ts_end does not move this timer. If the window is
    // already over, the loop is skipped and the closing window appears immediately, provided the
    // adventure UI exists.
    const std::int32_t end = adventure->ts_end;
    while (Now() < end) {
        co_await engine::Wait::Seconds(1.0f);
    }
    if (AdventureUIManager::Singleton() != nullptr) {
        UIComponents::AdventureUICompleteEvent::Set(adventure);
    }
}

engine::Routine AdventureMainManager::CompetitionAdventureTimer(AdventureInfoPtr adventure) {
    if (!adventure || !adventure->eventData) {
        co_return;
    }
    // Compared again after the wait: a player who is on another island by then is not sent home by
    // this timer.
    const std::string id = adventure->id;
    const double endTime = adventure->eventData->endTime;
    // Converting a double outside the integer's range is undefined, hence the clamp: -5 becomes 0
    // and 3000000000 becomes 2147483647. An infinite or NaN time becomes 0, which ends the wait at
    // once. Fractions are cut, so 1500.9 ends at 1500.
    const std::int32_t end = std::isfinite(endTime) ? static_cast<std::int32_t>(std::clamp(endTime, 0.0, 2147483647.0)) : 0;
    while (Now() < end) {
        co_await engine::Wait::Seconds(1.0f);
    }
    // Sent home the way the competition sends its player: in this scene
    // that is this manager's travel.
    if (currentAdventureId == id) {
        AdventureCompetitionEventManager::TryTravelAdventure(HOME_ID);
    }
}

}  // namespace Adventures
