/*
 * Describes the balloon seller's task event to the shared event character code through one traits
 * table of names, member pointers and small functions. The base class does the work and calls back
 * through the table to make, store and query this event's record. All the functions work on the
 * class-level `state`, so they need no seller on the farm, and they stay valid when
 * ResetStaticParams assigns a fresh State into the same object.
 */
#include "src/events/competitions/BalloonSellerBehaviour.h"

#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/CompetitionMilestoneList.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

BalloonSellerBehaviour::BalloonSellerBehaviour() : EventCharacterBehaviour(traits()) {}

// A borrowed pointer, null while no record is stored. Storing another record or resetting the
// state can free what it points to, so don't keep it.
const CompetitionData* BalloonSellerBehaviour::GetData() { return state.m_CompetitionData.get(); }

BalloonSellerBehaviour* BalloonSellerBehaviour::OnMap() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr ? map->balloonSeller.Get() : nullptr;
}

// Null in two cases: no seller on the farm, or a seller without a record.
CompetitionData* BalloonSellerBehaviour::RecordOnMap() { return OnMap() != nullptr ? m_CompetitionData.get() : nullptr; }

const EventCharacterBehaviour::Traits& BalloonSellerBehaviour::traits() {
    // Built once, on the first call, and alive until the program ends, so references to it can be
    // kept. The `other` entry holds the address of the postman's function and does not call it, so
    // building this table never requires the postman's.
    static const Traits traits{
        .className = "BalloonSellerBehaviour",
        .settingsKey = "balloon_seller_event",
        .textAsset = "TextAssets/marius_event_window_config",
        .profileSection = CompetitionData::PARAM_MARIUS_TASK_EVENT,
        .bundle = "event_marius",
        .hudIcon = &HudUIBehaviour::balloonSellerEventButton,
        .window = &UIManager::balloonSellerTaskEventUI,
        .startMark = &MainManager::UserInfo::balloon_seller_task_event_start_eid,
        .endMark = &MainManager::UserInfo::balloon_seller_task_event_end_ts,
        .tutorial = &TutorialManager::BalloonSellerTaskEventTutorial,
        .tutorialType = TutorialManager::TutorialType::BalloonSellerTutorial,
        .autoTutorialWaitsManagerDelay = true,
        .badgeShowsCount = false,
        .badgeRefreshAfterTap = true,
        .tickClearsOverText = false,
        .queueFailWindowWithoutRecord = true,
        .removeContentAtEnd = false,
        .checkVisibilityOnInitializeContent = true,
        .statics = [] () -> Statics& { return state.statics; },
        .record = [] () -> std::shared_ptr<CompetitionData> { return state.m_CompetitionData; },
        .makeRecord =
            [](const engine::JSONNode& node) -> std::shared_ptr<CompetitionData> {
                return std::make_shared<BalloonSellerCompetitionData>(
                    node, CompetitionData::CompetitionType::MariusTaskEvent);
            },
        .storeRecord =
            [](std::shared_ptr<CompetitionData> record) {
                // The cast yields null for a record of another type, and storing that null drops
                // the record held before.
                state.m_CompetitionData = std::dynamic_pointer_cast<BalloonSellerCompetitionData>(record);
            },
        .readyChests =
            [](const CompetitionData& record) {
                // The table hands over the base type, so the chests are reachable only after this
                // cast; a record of another type counts as 0.
                const auto* seller = dynamic_cast<const BalloonSellerCompetitionData*>(&record);
                return seller != nullptr ? CompetitionMilestoneList::ReachedNotCollected(seller->mariusMilestoneRewardList, record.GetPointsCountFromProfile())
                                         : 0;
            },
        .readyTasks =
            [](const CompetitionData& record) {
                const auto* seller = dynamic_cast<const BalloonSellerCompetitionData*>(&record);
                // An ended pack's ready tasks still call the player in: opening
                // the window refreshes the pack, and the refresh pays them.
                return seller != nullptr ? seller->ReadyTaskCount() : 0;
            },
        .showResults =
            [] {
                // Does nothing when the task event window does not currently exist.
                if (BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current()) {
                    shell->ShowResults();
                }
            },
        .onMap = [] () -> EventCharacterBehaviour* { return OnMap(); },
        .other = &PostmanBehaviour::traits,
        .readSettingsOnly =
            [](const engine::JSONNode& section) {
                // Each key is optional and a missing one keeps the present value: a section with
                // only "task_refresh_time" set to 3600 shortens the pack's life from the default
                // 72000 (20 hours) to one hour and leaves the waits at 30 and 1.
                Info& read = state.info;
                if (section["task_refresh_time"].Exists()) {
                    read.taskRefreshTime = section["task_refresh_time"].AsInt();
                }
                if (section["task_wait_refresh_time_max"].Exists()) {
                    read.taskWaitRefreshTimeMax = static_cast<float>(section["task_wait_refresh_time_max"].AsDouble());
                }
                if (section["task_wait_refresh_time_min"].Exists()) {
                    read.taskWaitRefreshTimeMin = static_cast<float>(section["task_wait_refresh_time_min"].AsDouble());
                }
            },
    };
    return traits;
}

void BalloonSellerBehaviour::CheckIconState() {
    if (BalloonSellerBehaviour* seller = OnMap()) {
        // The base class must be named: this static function hides the base version, so a plain
        // seller->CheckIconState() would call itself without end.
        seller->EventCharacterBehaviour::CheckIconState();
    }
}
