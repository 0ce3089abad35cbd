/*
 * Plugs the postman into the shared event character code by describing him in one table of
 * settings, fields and callbacks. The static functions find the postman on the current farm and
 * pass the work to the base class, falling back to null, zero or nothing when he is not there. The
 * contest record and the flags live in the class-level state, which the table's callbacks read and
 * replace.
 */
#include "src/events/competitions/PostmanBehaviour.h"

#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionMilestoneList.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

PostmanBehaviour::PostmanBehaviour() : EventCharacterBehaviour(traits()) {}

// Defined here because the record type is only forward-declared where State's initialiser calls
// this.
std::shared_ptr<PostmanBehaviour::PostmanCompetitionData> PostmanBehaviour::NewRecord() {
    return std::make_shared<PostmanCompetitionData>();
}

const CompetitionData* PostmanBehaviour::GetData() { return state.m_CompetitionData.get(); }

PostmanBehaviour* PostmanBehaviour::OnMap() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr ? map->postman.Get() : nullptr;
}

CompetitionData* PostmanBehaviour::RecordOnMap() { return OnMap() != nullptr ? m_CompetitionData.get() : nullptr; }

// Built once, on first use. The callbacks look into state when they are called, so the table stays
// valid after ResetStaticParams replaces the state. The balloon seller's table is stored as a
// function and not called, so building this one does not build the other.
const EventCharacterBehaviour::Traits& PostmanBehaviour::traits() {
    static const Traits traits{
        .className = "PostmanBehaviour",
        .settingsKey = "postman_event",
        .textAsset = "TextAssets/archi_event_window_config",
        .profileSection = CompetitionData::PARAM_ARCHI,
        .bundle = "event_archie",
        .hudIcon = &HudUIBehaviour::postmanEventButton,
        .window = &UIManager::postmanCompetitionUI,
        .startMark = &MainManager::UserInfo::postman_start_eid,
        .endMark = nullptr,
        .tutorial = &TutorialManager::PostmanTutorial,
        .tutorialType = TutorialManager::TutorialType::PostmanTutorial,
        .autoTutorialWaitsManagerDelay = false,
        .badgeShowsCount = true,
        .badgeRefreshAfterTap = false,
        .tickClearsOverText = true,
        .queueFailWindowWithoutRecord = false,
        .removeContentAtEnd = true,
        .checkVisibilityOnInitializeContent = false,
        .statics = [] () -> Statics& { return state.statics; },
        .record = [] () -> std::shared_ptr<CompetitionData> { return state.m_CompetitionData; },
        .makeRecord =
            [](const engine::JSONNode& node) -> std::shared_ptr<CompetitionData> {
                return std::make_shared<PostmanCompetitionData>(node, CompetitionData::CompetitionType::Archi);
            },
        .storeRecord =
            [](std::shared_ptr<CompetitionData> record) {
                // A record of another type casts to null, which leaves the postman without a
                // record.
                state.m_CompetitionData = std::dynamic_pointer_cast<PostmanCompetitionData>(record);
            },
        .readyChests =
            [](const CompetitionData& record) {
                const auto* contest = dynamic_cast<const PostmanCompetitionData*>(&record);
                return contest != nullptr ? CompetitionMilestoneList::ReachedNotCollected(contest->archiMilestoneRewardList, record.GetPointsCountFromProfile())
                                          : 0;
            },
        .readyTasks = nullptr,
        .showResults =
            [] {
                if (PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current()) {
                    shell->ShowResults();
                }
            },
        .onMap = [] () -> EventCharacterBehaviour* { return OnMap(); },
        .other = &BalloonSellerBehaviour::traits,
        .readSettingsOnly = nullptr,
    };
    return traits;
}

// The base class's name is spelled out because the plain name would find this static function
// again and recurse without end. CheckIconState does the same.
int PostmanBehaviour::canTakeRewardCount() {
    const PostmanBehaviour* postman = OnMap();
    return postman != nullptr ? postman->EventCharacterBehaviour::canTakeRewardCount() : 0;
}

void PostmanBehaviour::CheckIconState() {
    if (PostmanBehaviour* postman = OnMap()) {
        postman->EventCharacterBehaviour::CheckIconState();
    }
}

// With both flags set, the first close starts the postman's tutorial and returns, and the balloon
// seller's flag stays set for the next close. The flag is cleared before the start, so one request
// is not served twice.
void PostmanBehaviour::OnCompetitionResultsHidden() {
    // The postman's tutorial is looked at first; one tutorial per close.
    for (const Traits* waiting : {&traits(), &BalloonSellerBehaviour::traits()}) {
        Statics& flags = waiting->statics();
        if (!flags.needTutorial) {
            continue;
        }
        flags.needTutorial = false;
        EventCharacterBehaviour::StartTutorialAfterResults(*waiting);
        return;
    }
}

// The caller takes the count before the harvest and passes it in. With 1 before and 2 now the
// toast is raised; with 1 and 1 nothing happens.
void PostmanBehaviour::NoteHarvest(int rewardsBefore) {
    if (!IsActiveCompetition() || canTakeRewardCount() == rewardsBefore) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    // Without a notification manager the toast is left out, but the icon is still refreshed.
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_postman", true),
                                LocalizationManager::GetText("NOTIFICATION_POSTMAN_READY_TO_SPIN_TEXT"), nullptr);
    }
    CheckIconState();
}
