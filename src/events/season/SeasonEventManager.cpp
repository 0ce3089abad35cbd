/*
 * Reads the season's settings, puts its buildings on their tiles, picks the season tutorial to
 * start and decides when a closing window appears. InitConfig takes the settings and
 * InitEventsData the records; OnBuildingsPlaced and InitEvents then bring the buildings to life,
 * and may come in either order thanks to state.eventsInitialised. The tutorial and window checks
 * compare the event ids in the records with the start and end marks in MainManager::myUserInfo. A
 * delayed tutorial start is tracked by a counter in state, which ResetStaticParams replaces as a
 * whole.
 */
#include "src/events/season/SeasonEventManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventFinishFailedUIBehaviour.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/events/season/SeasonEventWindowConfig.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Null while there is no map manager or the map has no such building; callers test for it.
OutmapSeasonEventType1Behaviour* Building1() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->seasonEventType1.Get() : nullptr;
}

OutmapSeasonEventType2Behaviour* Building2() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->seasonEventType2.Get() : nullptr;
}

// The records as the farm has them: a record counts only beside its building.
const OutmapSeasonEventType1Behaviour::Data* Record1() {
    return Building1() != nullptr ? OutmapSeasonEventType1Behaviour::m_Data.get() : nullptr;
}

const OutmapSeasonEventType2Behaviour::Data* Record2() {
    return Building2() != nullptr ? OutmapSeasonEventType2Behaviour::m_Data.get() : nullptr;
}

void CheckBoth() {
    if (OutmapSeasonEventType1Behaviour* building = Building1()) {
        building->CheckIsActive();
    }
    if (OutmapSeasonEventType2Behaviour* building = Building2()) {
        building->CheckIsActive();
    }
}

void RelayIcons() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateBottomSideLeftCornerIconsPositions();
    }
}

// An absent list contains nothing, just like an empty one.
bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& name) {
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

// The tutorial of the type was completed before this load's season answer.
bool SeenBeforeLoad(const std::string& eid, const std::string& markEid, double markTs) {
    // With getDataTime at 1000, a mark of 900 counts and one of 1050 does not: a tutorial marked
    // after the load does not release the other type until a later load. A mark of 0 fails the
    // lower bound.
    return markEid == eid && markTs >= 1 && markTs <= SeasonEventManager::getDataTime;
}

void MoveBuilding(OutmapSeasonEventBehaviour* building, engine::Vector2Int tile) {
    if (MapObjectBehaviour* grid = building != nullptr ? building->mapObjectBehaviour() : nullptr) {
        grid->bottomIndexes(tile);
    }
}

// A tile the settings never named leaves the building where the map put it.
void MoveToNamedTile(OutmapSeasonEventBehaviour* building, engine::Vector2Int tile) {
    // Tile (0, 0) is read as "not named", so it cannot itself serve as a target here.
    if (tile != engine::Vector2Int{0, 0}) {
        MoveBuilding(building, tile);
    }
}

}  // namespace

// Settings without a season_event node leave everything from an earlier call in place.
void SeasonEventManager::InitConfig(const engine::JSONNode& config) {
    const engine::JSONNode season = config["season_event"];
    if (!season.Exists()) {
        return;
    }
    eventId = season["id"].Value();
    const engine::JSONNode objects = season["map_objects"];
    if (objects.Exists()) {
        // The tile is stored as well as applied, because the building may not stand on the map
        // yet. OnBuildingsPlaced and InitStaticIndexes apply the stored tile later.
        const auto tile = [&](const char* nameId, engine::Vector2Int& into, OutmapSeasonEventBehaviour* building) {
            const engine::JSONNode node = objects[nameId];
            if (!node.Exists()) {
                return;
            }
            into = WWWManager::GetCoordinates_Client(node["x"].AsInt(), node["y"].AsInt(), nameId, false);
            MoveBuilding(building, into);
        };
        tile("outmap_season_event_type_1", indexes1, Building1());
        tile("outmap_season_event_type_2", indexes2, Building2());
    }
    const engine::JSONNode byType = season["config_by_type"];
    if (byType.Exists()) {
        if (const engine::JSONNode type1 = byType["type_1"]; type1.Exists()) {
            // An absent key keeps the present name, while a key with an empty value replaces it
            // with an empty name.
            if (type1.HasKey("tutorial_character_sname")) {
                OutmapSeasonEventType1Behaviour::tutorialCharacterSname = type1["tutorial_character_sname"].Value();
            }
            if (type1.HasKey("icon_name")) {
                OutmapSeasonEventType1Behaviour::iconSpriteName = type1["icon_name"].Value();
            }
            // Only a scale above zero is taken; zero or a negative number keeps the present one.
            if (const float scale = type1["drop_icon_from_order_board_scale"].AsFloat(); scale > 0) {
                OutmapSeasonEventType1Behaviour::dropIconFromOrderBoardScale = scale;
            }
            if (const float scale = type1["drop_icon_from_tree_scale"].AsFloat(); scale > 0) {
                OutmapSeasonEventType1Behaviour::dropIconFromTreeScale = scale;
            }
            eventType1Data = std::make_shared<EventType1Data>(type1);
        }
        if (const engine::JSONNode type2 = byType["type_2"]; type2.Exists()) {
            if (type2.HasKey("tutorial_character_sname")) {
                OutmapSeasonEventType2Behaviour::tutorialCharacterSname = type2["tutorial_character_sname"].Value();
            }
            if (type2.HasKey("icon_name")) {
                OutmapSeasonEventType2Behaviour::iconSpriteName = type2["icon_name"].Value();
            }
            // Type 2 is parsed by the same class as type 1; its recipe lists, read by
            // ActiveEventRecipeList and IsRecipeVisible, come from this object.
            eventType2Data = std::make_shared<EventType1Data>(type2);
        }
        if (const engine::JSONNode type3 = byType["type_3"]; type3.Exists()) {
            eventType3Data.emplace(type3);
        }
        const engine::JSONNode locales = byType["locales"];
        // Without a locales block the season node itself is parsed, so the texts may also stand
        // directly in it.
        eventLocales.emplace(locales.Exists() ? locales : season);
    }
    // Both layouts are replaced whenever season_event exists, even if their own nodes do not; the
    // finish window's Set tests isInited before it uses one.
    windowSuccessConfig = std::make_shared<const WindowConfig>(season["window_success"]);
    windowFailConfig = std::make_shared<const WindowConfig>(season["window_fail"]);
}

void SeasonEventManager::InitEventsData(const engine::JSONNode& answer) {
    // This time is the reference for SeenBeforeLoad, and a value above zero tells
    // OnBuildingsPlaced that a season answer has arrived.
    getDataTime = TimeManager::currentTime();
    // The records come before the map: the production queues it reads ask
    // them which event recipes still show.
    OutmapSeasonEventType1Behaviour::InitData(answer);
    OutmapSeasonEventType2Behaviour::InitData(answer);
}

void SeasonEventManager::OnBuildingsPlaced() {
    if (getDataTime <= 0) {
        return;
    }
    OutmapSeasonEventType1Behaviour* building1 = Building1();
    OutmapSeasonEventType2Behaviour* building2 = Building2();
    MoveToNamedTile(building1, indexes1);
    MoveToNamedTile(building2, indexes2);
    // Buildings placed after InitEvents missed its initialisation and get it here. If InitEvents
    // has not run yet, it will initialise them itself.
    if (state.eventsInitialised) {
        if (building1 != nullptr) {
            building1->Initialize();
        }
        if (building2 != nullptr) {
            building2->Initialize();
        }
    }
}

void SeasonEventManager::InitEvents() {
    // From here on, buildings that OnBuildingsPlaced finds are initialised there as well.
    state.eventsInitialised = true;
    if (OutmapSeasonEventType1Behaviour* building = Building1()) {
        building->Initialize();
    }
    if (OutmapSeasonEventType2Behaviour* building = Building2()) {
        building->Initialize();
    }
    SeasonEventQuestManager::InitQuests();
    // Comes after the buildings are initialised, since the check may call CheckIsActive on them.
    CheckShowFailedWindow();
}

// Stands for one tutorial start that is still waiting for its delay. Construction raises the
// shared counter and HandIn lowers it exactly once, either when the delayed call runs or from the
// destructor when the call is dropped. Copying is forbidden because each copy would lower the
// counter again.
struct SeasonEventManager::TutorialHandover {
    explicit TutorialHandover(std::shared_ptr<int> count) : count(std::move(count)) { ++*this->count; }
    TutorialHandover(const TutorialHandover&) = delete;
    TutorialHandover& operator=(const TutorialHandover&) = delete;
    ~TutorialHandover() {
        // The delayed call went with its farm before it ran: its start mark
        // and its hold on the season's icons go with it.
        if (!handedIn) {
            HandIn();
            // The pointers are compared, not the numbers. After ResetStaticParams the state has
            // another counter, so a handover left from before the reset does not touch the new
            // state's flags.
            if (count == state.handovers) {
                state.canHideIcons = false;
                OnTutorialGone();
            }
        }
    }
    void HandIn() {
        if (!handedIn) {
            handedIn = true;
            --*count;
        }
    }

    std::shared_ptr<int> count;
    bool handedIn = false;
};

void SeasonEventManager::InitStaticIndexes() {
    MoveToNamedTile(Building1(), indexes1);
    MoveToNamedTile(Building2(), indexes2);
}

// Returns no list when the type 2 settings or record are missing or the event is not active at the
// moment of the call.
std::optional<std::vector<std::string>> SeasonEventManager::ActiveEventRecipeList() {
    const auto& record = OutmapSeasonEventType2Behaviour::m_Data;
    if (!eventType2Data || !record || !record->IsActive()) {
        return std::nullopt;
    }
    return eventType2Data->recipeList;
}

bool SeasonEventManager::IsRecipeVisible(const std::string& recipeSname) {
    if (recipeSname.empty() || !eventType2Data) {
        return false;
    }
    // The record is read directly and not through Record2, which gives null until the building is
    // on the map; the production queues ask before that.
    const auto& record = OutmapSeasonEventType2Behaviour::m_Data;
    // This tests the flag isActiveOnLoad, whereas ActiveEventRecipeList asks IsActive() at each
    // call, so the two can answer differently for the same event.
    if (record && record->isActiveOnLoad && Contains(eventType2Data->recipeList, recipeSname)) {
        return true;
    }
    // This list depends on its switch alone: with the switch on, its recipes are visible whatever
    // the record says, and even without a record.
    return eventType2Data->showReadyRecipeAfterEventComplete &&
           Contains(eventType2Data->recipeListAfterEventComplete, recipeSname);
}

// Starts at most one tutorial per call, with type 3 before type 1 before type 2. A type can be due
// only while its event id differs from the start mark in the user record.
void SeasonEventManager::TryStartTutorial() {
    const int level = ProfileManager::level();
    const OutmapSeasonEventType1Behaviour::Data* record1 = Record1();
    const OutmapSeasonEventType2Behaviour::Data* record2 = Record2();
    const MainManager::UserInfo empty;
    const MainManager::UserInfo& user = MainManager::myUserInfo ? *MainManager::myUserInfo : empty;
    if (eventType3Data) {
        // The chain looks again at its current quest: the tutorial follows the quest.
        SeasonEventQuestManager::InitQuests();
    }

    // Type 3 has no record of its own, so the season's eventId is compared. Neither the level nor
    // a tutorial already on its way holds it back from being due.
    const bool due3 = eventType3Data && eventType3Data->isTutorialQuestActive &&
                      eventId != user.season_event_type_3_start_eid;
    // Zero means that no level was looked at yet, so the first call adopts the current one and
    // passes the level test below.
    if (lastCheckedLevel == 0) {
        lastCheckedLevel = level;
    }
    bool due1 = false;
    bool due2 = false;
    // Types 1 and 2 wait after a level change: with lastCheckedLevel 7 and level 8 neither is due,
    // until TryStartTutorialQuest has stored 8.
    if (!isStartTutorial && level == lastCheckedLevel) {
        due1 = record1 != nullptr && record1->activeAndNotCollected() &&
               record1->eid != user.season_event_type_1_start_eid;
        due2 = record2 != nullptr && record2->activeAndNotCollected() &&
               record2->eid != user.season_event_type_2_start_eid;
        // With both events present, the one that started later waits for the other's tutorial.
        // With start times 100 for type 1 and 200 for type 2, type 2 is due only if type 1 was
        // marked before this load. Equal times let type 1 go first.
        if (record1 != nullptr && record2 != nullptr) {
            if (record1->start_ts <= record2->start_ts) {
                due2 = due2 && SeenBeforeLoad(record1->eid, user.season_event_type_1_start_eid,
                                              user.season_event_type_1_start_ts);
            } else {
                due1 = due1 && SeenBeforeLoad(record2->eid, user.season_event_type_2_start_eid,
                                              user.season_event_type_2_start_ts);
            }
        }
    }
    CheckBoth();
    RelayIcons();

    int chosen = 0;
    if (due3) {
        chosen = 3;
    } else if (due1) {
        chosen = 1;
    } else if (due2) {
        chosen = 2;
    }
    // The list is searched only for the chosen type. If type 3 is due but was already started,
    // nothing starts in this call, even when type 1 is due too.
    const bool started = chosen != 0 && std::find(startedTutorialList.begin(), startedTutorialList.end(), chosen) !=
                                            startedTutorialList.end();
    MainManager* main = MainManager::Singleton();
    // Without the farm's hub nothing can carry the delay: no tutorial is
    // chosen, so none counts as started and a later look may choose it.
    if (chosen != 0 && !started && main != nullptr) {
        canHideIcons = true;
        startedTutorialList.push_back(chosen);
        // Only the function is picked here; the routine itself is made when the delay is over.
        TutorialRoutine (*make)() = chosen == 3   ? &TutorialManager::SeasonEventType3Tutorial
                                    : chosen == 1 ? &TutorialManager::SeasonEventType1Tutorial
                                                  : &TutorialManager::SeasonEventType2Tutorial;
        // The pop-ups that open by themselves give way to the tutorial from
        // now until it ended or was dropped; a due one already started in
        // this run holds nothing back.
        isStartTutorial = true;
        // The delayed call's copies share this one handover, so its destructor runs when the last
        // copy is gone, whether or not the call ran.
        auto handover = std::make_shared<TutorialHandover>(state.handovers);
        main->StartRoutine(MainManager::DelayedInvoke(
            [make, handover] {
                // Handing in first takes this start off the counter, so OnTutorialGone can clear
                // isStartTutorial once the tutorial manager no longer holds the tutorial.
                handover->HandIn();
                TutorialManager::StartTutorial(make(), TutorialManager::TutorialType::SeasonEventTutorial);
            },
            TutorialManager::GetTutorialDelay()));
    }
    // Set for a due tutorial even if it was started earlier or could not be started now.
    if (due1 || due2 || due3) {
        wasStartTutorialDue = true;
    }
}

void SeasonEventManager::OnTutorialGone() {
    // Both conditions are needed: if one tutorial ends while another still waits for its delay,
    // the counter is 1 and the flag stays set.
    if (*state.handovers == 0 && !TutorialManager::HoldsSeasonTutorial()) {
        isStartTutorial = false;
    }
}

void SeasonEventManager::TryStartTutorialQuest() {
    const int level = ProfileManager::level();
    UIManager* ui = UIManager::Singleton();
    const LevelUpUIBehaviour* levelUp = ui != nullptr ? ui->levelUpUI.Get() : nullptr;
    if (levelUp != nullptr && levelUp->lastShownLevel == level) {
        // The level is stored before the call because TryStartTutorial holds types 1 and 2 back
        // while the two levels differ. This branch runs once the level-up window for the current
        // level has been shown.
        lastCheckedLevel = level;
        TryStartTutorial();
    } else {
        CheckBoth();
    }
    // The other branch stores the level too, so a later direct TryStartTutorial is no longer held
    // back by this level change.
    lastCheckedLevel = level;
}

namespace {

void ShowFinishWindow(SeasonEventFinishUIBehaviour* window, const std::shared_ptr<const SeasonEventManager::WindowConfig>& layout) {
    if (window != nullptr) {
        // Texts and pictures are filled in before the window is shown, as they were dropped after
        // its last hiding.
        window->Set(layout);
        UIManager::Singleton()->Show(window->gameObject().name());
    }
}

// The season's end, kept in the player's settings record so its windows
// show once.
void MarkFinished(MainManager::UserInfo& user, const OutmapSeasonEventBehaviour::EventData* record1,
                  const OutmapSeasonEventBehaviour::EventData* record2) {
    user.season_event_end_ts = TimeManager::currentTime();
    // Only a type with a record gets a new end mark; the other keeps its old one. The record is
    // sent once, after all marks are written.
    if (record1 != nullptr) {
        user.season_event_type_1_end_eid = record1->eid;
    }
    if (record2 != nullptr) {
        user.season_event_type_2_end_eid = record2->eid;
    }
    WWWManager::Singleton().SendUser();
}

}  // namespace

void SeasonEventManager::CheckShowSuccessWindow() {
    const OutmapSeasonEventType1Behaviour::Data* record1 = Record1();
    const OutmapSeasonEventType2Behaviour::Data* record2 = Record2();
    // Without this test a farm with no season record would pass the next check and count as having
    // collected everything.
    if (record1 == nullptr && record2 == nullptr) {
        return;
    }
    // A missing type does not block the window; each record that exists must be complete.
    if ((record1 != nullptr && !record1->isAllCollected()) || (record2 != nullptr && !record2->isAllCollected())) {
        return;
    }
    ShowFinishWindow(SeasonEventFinishSuccessUIBehaviour::Current(), windowSuccessConfig);
    if (MainManager::myUserInfo) {
        MarkFinished(*MainManager::myUserInfo, record1, record2);
    }
}

void SeasonEventManager::CheckShowFailedWindow() {
    const OutmapSeasonEventType1Behaviour::Data* record1 = Record1();
    const OutmapSeasonEventType2Behaviour::Data* record2 = Record2();
    if (!MainManager::myUserInfo) {
        return;
    }
    MainManager::UserInfo& user = *MainManager::myUserInfo;
    bool recorded = false;
    double latestEnd = 0;
    const auto consider = [&](const OutmapSeasonEventBehaviour::EventData* record, const std::string& startEid,
                              const std::string& endEid) {
        // An event counts only if it has an id and an end time and the player's start mark names
        // it, so a player who never began the event gets no closing window for it.
        if (record == nullptr || record->eid.empty() || startEid != record->eid || record->end_ts == 0) {
            return;
        }
        recorded = recorded || endEid == record->eid;
        latestEnd = std::max(latestEnd, record->end_ts);
    };
    consider(record1, user.season_event_type_1_start_eid, user.season_event_type_1_end_eid);
    consider(record2, user.season_event_type_2_start_eid, user.season_event_type_2_end_eid);
    // The later end decides: with ends at 100 and 200 nothing shows at 150, and the window is due
    // from 200 on. One end mark that matches its record is enough to keep it closed.
    if (!(latestEnd > 1 && latestEnd <= TimeManager::currentTime()) || recorded) {
        return;
    }
    ShowFinishWindow(SeasonEventFinishFailedUIBehaviour::Current(), windowFailConfig);
    CheckBoth();
    // The end marks written here are what makes the next call find the events recorded and return
    // early.
    MarkFinished(user, record1, record2);
}

// The reference points into eventLocales once settings are read, and a new InitConfig or a reset
// replaces that object, so use it at once and do not keep it.
const SeasonEventManager::EventLocalesData& SeasonEventManager::Locales() {
    static const EventLocalesData defaults;
    return eventLocales ? *eventLocales : defaults;
}

void SeasonEventManager::ResetStaticParams() {
    state = State{};
    SeasonEventQuestManager::ResetStaticParams();
}
