// The co-op event pier on the outer map: the schooner, the cup while the
// race runs and while its reward waits, the reward shield; the event's loads
// (a tap, the start and the end of the event, the hide time, the daily task
// reset, the world leaderboard's first seconds) and the choice between the
// previous and the next event.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr const char* kSchooner = "outmap_coop_schooner";
constexpr const char* kCupPicture = "outmap_coop_cup";
constexpr const char* kShieldPicture = "outmap_coop_event_shield";
constexpr const char* kOutmap = "outmap";
// The start and end reloads wait this long past their moment, and are not
// sent again within a second of a load sent after it.
constexpr double kReloadDelay = 2.0;
constexpr double kReloadThrottle = 1.0;

// The pier's parts go with their references, so no stale one is read.
void DestroyPart(engine::Ref<engine::GameObject>& part) {
    // The reference may already be empty, for instance when a Remove method runs with nothing
    // built.
    if (engine::GameObject* object = part.Get()) {
        engine::Object::Destroy(object);
    }
    // Cleared at once, because the Create methods return early on a set reference and the part may
    // be wanted again before the next frame.
    part = nullptr;
}

// Gives 0 for "no co-op": a missing membership and a negative id both end there, so -1 reads as 0
// and callers can test against 0 or with >= 1.
int PlayerCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership ? std::max(membership->coopId, 0) : 0;
}

// Tests for the co-op's record, where PlayerCoopId reads just the id. HandleClick relies on it
// before it calls through CurrentCoop().
bool HasCurrentCoop() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && membership->CurrentCoop() != nullptr;
}

bool OnOwnFarm() {
    const MainManager* core = MainManager::Singleton();
    // With no main manager there is no visit to speak of, so the farm counts as the player's own.
    return core == nullptr || !core->visitingSomebody();
}

// The bottom-left row (the balloon seller's and the postman's icons among
// them) is laid out anew as soon as it may show, not at the HUD's next full
// refresh.
void ShowAndLayOutBottomIcons() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->isShowBottomIcons = true;
        hud->UpdateBottomSideLeftCornerIconsPositions();
    }
}

void UpdateInboxIndicator() {
    if (UIManager* ui = UIManager::Singleton()) {
        if (CoopUnlockedUIBehaviour* window = ui->coopUnlockedUIBehaviour.Get()) {
            window->UpdateInboxIndicator();
        }
    }
}

// The player's co-op races in the top league.
bool CoopInTopLeague() {
    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership ? membership->CurrentCoop() : nullptr;
    // Index 1 is the top league. A co-op whose league is not known yet counts as outside it.
    return coop && coop->league && coop->league->index == 1;
}

// The co-op event window: opened after a tap's load when there is an event
// record to show (the event's state picks the panel), hidden when an event
// starts under it. A window already up is not queued a second time, which
// would bring it back once closed.
void OpenEventWindow() {
    UIManager* ui = UIManager::Singleton();
    const BaseUIBehaviour* window = ui != nullptr ? ui->coopEventUI.Get() : nullptr;
    // With no UI manager the window counts as not up, so Show is still called as long as a record
    // exists.
    if (CoopEventBehaviour::data && (window == nullptr || !window->isActive())) {
        CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::None);
    }
}

void HideEventWindow() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopEventUI.Get() : nullptr;
    if (window != nullptr && window->isActive()) {
        window->Hide();
    }
}

// The wait before the next daily-task poll: the configured bounds, 10 s for
// bounds that are none, the lower one when they cross.
double DailyPollWait(double min, double max) {
    // Stays in force when either bound is below 0.01, so a zero in the config cannot turn the poll
    // into one request per frame.
    double wait = 10.0;
    if (!(min < 0.01) && !(max < 0.01)) {
        // Bounds of 5 and 8 give a random wait between them; 8 and 5 give 8, since the min
        // argument wins when they cross.
        wait = min >= max ? min : engine::Random::Range(static_cast<float>(min), static_cast<float>(max));
    }
    // The negated comparisons above let NaN through, so a wait that is not finite is caught here
    // and becomes 10 s as well.
    return wait < 0.01 || !std::isfinite(wait) ? 10.0 : wait;
}

}  // namespace

// --- class level -----------------------------------------------------------------------

CoopEventBehaviour::RewardState CoopEventBehaviour::rewardState() {
    // Works on the record that CheckNextEvent put on stage. A reward needs a joined event in its
    // reward phase with its group loaded; before that the ranking cannot be judged.
    const DataPtr& shown = data;
    if (!shown || !shown->IsParticipated() || shown->state() != EventState::Rewarding || !shown->m_IsGroupInited) {
        return RewardState::None;
    }
    // The lookup can add an entry for the player's own co-op to the record's list, so asking for
    // the reward state may change the ranking's contents.
    const RankingPtr ranking =
        EventCoopRanking::GetCoopRanking(shown->eventRankingList, shown->raceCoopRankingDict, PlayerCoopId());
    // The placing reward comes before milestones, so with both waiting the answer is Event until
    // the placing reward is collected. SortCoopRankingList hands out positions from 1 up, hence
    // the test above 0.
    if (ranking && !shown->isEventRewardCollected() && ranking->regattaPosition > 0 &&
        shown->CanEventRankingRewardForCoop()) {
        return RewardState::Event;
    }
    return shown->GetAvailableMilestoneRewardCount() > 0 ? RewardState::Milestone : RewardState::None;
}

bool CoopEventBehaviour::hasReward() { return rewardState() != RewardState::None; }

double CoopEventBehaviour::DailyTaskResetWait(double min, double max) { return DailyPollWait(min, max); }

void CoopEventBehaviour::InitLeaderboardStats() {
    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership ? membership->CurrentCoop() : nullptr;
    // Results are kept for a top-league co-op alone; -1 makes the check further down drop the
    // stats.
    const int coopId = coop && coop->league && coop->league->index == 1 ? coop->coopId : -1;
    int eventNumber = -1;
    const DataPtr& shown = data;
    const EventState shownState = shown ? shown->state() : EventState::None;
    const std::optional<int> shownNumber = shown ? Data::EventNumber(shown->id) : std::nullopt;
    // Looks for the latest event with final results. While event 12 runs or is announced that is
    // 11; once 12 is in its reward phase it is 12 itself. Failing both, the previous record serves
    // after its end time.
    if ((shownState == EventState::Active || shownState == EventState::Announcing) && shownNumber && *shownNumber != 0) {
        eventNumber = *shownNumber - 1;
    } else if (shownState == EventState::Rewarding && shownNumber && *shownNumber != -1) {
        eventNumber = *shownNumber;
    } else if (prevData && prevData->endTime < TimeManager::currentTime()) {
        eventNumber = Data::EventNumber(prevData->id).value_or(-1);
    }
    // An event numbered 1 that is still running leads to 0 here, so there is nothing to load and
    // old stats are cleared.
    if (coopId <= 0 || eventNumber <= 0) {
        leaderBoardStats = nullptr;
        return;
    }
    // Stats of another event or co-op are thrown away rather than refilled, while matching ones
    // are kept and loaded again below.
    if (leaderBoardStats && (leaderBoardStats->eventId != eventNumber || leaderBoardStats->coopId != coopId)) {
        leaderBoardStats = nullptr;
    }
    if (!leaderBoardStats) {
        leaderBoardStats = std::make_shared<CoopEventResultTotal>(eventNumber, coopId);
    }
    leaderBoardStats->LoadData();
}

void CoopEventBehaviour::OnLoadLeaderboard(const engine::JSONNode& jsonNode) {
    // An answer without a board becomes an empty node, and the board object is updated with that
    // too.
    const engine::JSONNode board = jsonNode.Exists() ? jsonNode["leaderboard"] : engine::JSONNode();
    if (leaderboard) {
        // The board object outlives single replies: PollLeaderboard keeps its last request time on
        // it.
        leaderboard->UpdateParams(board);
    } else {
        leaderboard = std::make_shared<CoopLeaderboard>(board);
    }
    // The tab on show takes the new board at once.
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        window != nullptr && window->baseUI && window->baseUI->isActive() &&
        window->selectedTab() == CoopEventUIBehaviour::SelectedTab::Leaderboard) {
        window->UpdateLeaderboardTab();
    }
}

// Decides which of the two records is shown as the current event, then reloads if that record was
// fetched before its event began. It runs from replies, from the static start and from Update, so
// it must stand being called repeatedly.
void CoopEventBehaviour::CheckNextEvent() {
    CoopEventBehaviour* pier = Pier();
    const double now = TimeManager::currentTime();
    if (prevData && nextData && prevData->isInited && nextData->isInited) {
        // The previous event gives way no later than the next one's start: a hide time of 1000
        // with a next start of 900 becomes 900. A start of 0 or less does not count as a start.
        if (prevData->hideEventTime > nextData->startTime && nextData->startTime > 0) {
            prevData->hideEventTime = nextData->startTime;
        }
        // Positions are assigned by the sort, and rewardState reads them once this record is on
        // stage.
        EventCoopRanking::SortCoopRankingList(prevData->eventRankingList);
        // The previous event holds the stage while the player still has a milestone or placing
        // reward to take from it. After the last one is collected, the next call hands the stage
        // over.
        const bool keepsStage = prevData->IsParticipated() && prevData->state() == EventState::Rewarding &&
                                (prevData->GetAvailableMilestoneRewardCount() > 0 ||
                                 prevData->CanEventRankingRewardForCoop());
        if (keepsStage) {
            data = prevData;
            if (pier != nullptr) {
                // Another event's reward phase takes the stage: its end has
                // long passed, so it must not replay the end's reload.
                if (pier->m_MarksEventId != prevData->id) {
                    pier->m_MarksEventId = prevData->id;
                    pier->m_WasEndRaised = true;
                }
                // With the start and hide marks cleared, Update counts down this record's hide
                // time afresh.
                pier->m_WasActiveRaised = false;
                pier->m_WasHideRaised = false;
            }
        } else {
            data = nextData;
        }
    }
    if (!data) {
        return;
    }
    Data::OnUpdateData();
    data->UpdateCoopLeagueAfterFinish();
    // The record was fetched before the start and the event now runs. Fetched at 90 with a start
    // of 100 and an end of 200, it is reloaded at 105. Once a reply moves getDataTime past the
    // start, the condition no longer holds.
    if (getDataTime < data->startTime && data->startTime < now && now < data->endTime) {
        const double sent = pier != nullptr ? pier->lastSendRequestEventData : 0;
        // A load sent after the start less than a second ago is still on its way and will bring
        // the running event, so no second one goes out.
        if (pier != nullptr && !(sent > data->startTime && now < sent + kReloadThrottle)) {
            pier->LoadEventData(true);
        }
        if (pier != nullptr) {
            // Remembered until the reply comes: ApplyEventReply sees the flag and reloads the
            // co-op's own data as well.
            pier->isNeedUpdateCoopData = true;
        }
        HideEventWindow();
    }
}

void CoopEventBehaviour::ResetMapObjectState() {
    // The reloads after an event go on: they live on the scene switcher so
    // that a farm placed anew (back from a visit or an adventure) does not
    // cut the chain short.
    if (data) {
        data->CurrentEventState();
    }
}

// Starts the event from records already in memory, without a request, and leaves the same marks as
// a server reply: initialised, and for which co-op.
void CoopEventBehaviour::InitByStaticParams() {
    if (data) {
        CheckNextEvent();
        if (data) {
            data->TryStartTutorial(true);
            ResetMapObjectState();
            UpdateInboxIndicator();
            data->CheckCurrentTask();
        }
    } else {
        // Without an event the bottom icons have nothing to wait for.
        HudUIBehaviour::SetShowBottomIcons(true);
    }
    if (CoopEventBehaviour* pier = Pier(); pier != nullptr && CoopHouseBehaviour::data) {
        // LoadEventData compares this id with the present one to notice a change of co-op. It is
        // written only when the membership is known, so an unknown co-op is not recorded as 0.
        pier->dataInitedForCoopId = PlayerCoopId();
    }
    m_IsDataInited = true;
    ShowAndLayOutBottomIcons();
}

// --- the pier's loads --------------------------------------------------------------------

void CoopEventBehaviour::LoadEventData(bool force) {
    const int coopId = PlayerCoopId();
    // Sends when forced, when nothing is loaded yet and the player has a co-op, or when the data
    // belongs to another co-op. Data loaded for co-op 7 is fetched again for a player now in 9,
    // but not for one who left and has 0.
    const bool send = force || (!m_IsDataInited && HasCurrentCoop()) ||
                      (m_IsDataInited && dataInitedForCoopId != coopId && coopId != 0);
    if (send) {
        // Stamped at sending, not at the answer, because the throttles in Update and
        // CheckNextEvent must count a request that is still under way.
        lastSendRequestEventData = TimeManager::currentTime();
        // The pier may be gone when the answer arrives. The records are shared by the class, so
        // the reply is then applied without a pier and just the pier's own fields are skipped.
        const engine::Ref<CoopEventBehaviour> self(this);
        WWWManager::Singleton().CoopEvent_Get([self](const engine::JSONNode& answer) {
            if (CoopEventBehaviour* pier = self.Get()) {
                pier->OnLoadData(answer);
            } else {
                ApplyEventReply(answer, nullptr);
            }
        });
        return;
    }
    if (m_IsDataInited && data) {
        // No request is needed, but the co-op's state may have changed since the last one, so the
        // held record is checked against it.
        data->CheckEventByCoopState();
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current(); hud != nullptr && !hud->isShowBottomIcons) {
        ShowAndLayOutBottomIcons();
    }
}

// Sends on every call, with no test of what is already loaded. Callbacks gather in one list, so
// the first answer runs those of all the calls made so far and a later answer may find the list
// empty.
void CoopEventBehaviour::LoadEventDataWithCallback(std::function<void(const engine::JSONNode&)> callback) {
    lastSendRequestEventData = TimeManager::currentTime();
    if (callback) {
        OnLoadDataAction.push_back(std::move(callback));
    }
    const engine::Ref<CoopEventBehaviour> self(this);
    WWWManager::Singleton().CoopEvent_Get([self](const engine::JSONNode& answer) {
        if (CoopEventBehaviour* pier = self.Get()) {
            pier->OnLoadDataWithCallback(answer);
        } else {
            // The records still take the answer, but without a pier the queued callbacks are not
            // run.
            ApplyEventReply(answer, nullptr);
        }
    });
}

void CoopEventBehaviour::OnLoadDataWithCallback(const engine::JSONNode& jsonNode) {
    // The reply is applied first, so a callback such as OpenEventWindow finds the new record in
    // place.
    OnLoadData(jsonNode);
    // The list is emptied before the loop: a callback that asks for another load then queues onto
    // a fresh list instead of changing the one being walked.
    auto callbacks = std::move(OnLoadDataAction);
    OnLoadDataAction.clear();
    for (auto& callback : callbacks) {
        callback(jsonNode);
    }
}

void CoopEventBehaviour::OnLoadData(const engine::JSONNode& jsonNode) { ApplyEventReply(jsonNode, this); }

void CoopEventBehaviour::ApplyEventReply(const engine::JSONNode& jsonNode, CoopEventBehaviour* pier) {
    // A reply without "conf" leaves the records as they were. The steps after this block still
    // run, so the pier counts as initialised and the HUD is not held back.
    if (jsonNode.Exists() && jsonNode["conf"].Exists()) {
        // Set before CheckNextEvent is reached: a reply that arrives after the start must not look
        // older than the start and ask for yet another load.
        getDataTime = TimeManager::currentTime();
        const engine::JSONNode previous = jsonNode["previous_event"];
        // "No previous event" can come as a missing key, a null or a false; all three lead to a
        // single record and no choice between two.
        if (!previous.Exists() || previous.IsNull() || (previous.IsBool() && !previous.AsBool())) {
            data = std::make_shared<Data>(jsonNode, false);
            nextData = nullptr;
            prevData = nullptr;
        } else {
            // Both records are built from the same reply, the flag selecting the previous event's
            // part. CheckNextEvent then picks the one to show.
            nextData = std::make_shared<Data>(jsonNode, false);
            prevData = std::make_shared<Data>(jsonNode, true);
            CheckNextEvent();
        }
        if (data) {
            data->TryStartTutorial(true);
            ResetMapObjectState();
            UpdateInboxIndicator();
            data->CheckCurrentTask();
            CheckUpdateCoopDataAfterRegatta();
        } else {
            ResetMapObjectState();
            UpdateInboxIndicator();
        }
        // The co-op window recounts the house's shield only once it has been
        // shown: at start-up an unseen announcement or a waiting reward would
        // show on the pier alone.
        if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
            house->UpdateShieldState();
        }
        CaptainsClubManager::InitConfigFromServer(jsonNode);
    } else {
        HudUIBehaviour::SetShowBottomIcons(true);
    }
    Data::OnUpdateData();
    if (pier != nullptr && CoopHouseBehaviour::data) {
        // Together with the mark below, this stops unforced calls of LoadEventData from sending
        // again while the player's co-op stays the same.
        pier->dataInitedForCoopId = PlayerCoopId();
    }
    m_IsDataInited = true;
    ShowAndLayOutBottomIcons();
    if (MainManager::IsOnMainScene()) {
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            hud->UpdateCoopEventRefuseButton();
        }
    }
    // Outside the "conf" block, so the board is taken from a reply that carries no event too.
    OnLoadLeaderboard(jsonNode);
    // A reload still owed from an earlier reply is kept, not overwritten by
    // this reply's own answer.
    bool needUpdate = pier != nullptr && pier->isNeedUpdateCoopData;
    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership ? membership->CurrentCoop() : nullptr;
    if (data && !data->id.empty() && coop) {
        // The check stands on the left of the "or" so that it runs even when a reload is already
        // owed; the other way round it would be skipped.
        needUpdate = coop->CheckToUpdateMembersAfterStartRegatta(data->id) || needUpdate;
    }
    if (needUpdate) {
        if (pier != nullptr) {
            pier->isNeedUpdateCoopData = false;
        }
        if (coop) {
            // The stats depend on the co-op's league, so they wait for the co-op's load. The
            // return keeps them from being started a second time below.
            coop->CheckToLoadDataAndCallback([] { InitLeaderboardStats(); }, true, true);
            return;
        }
    }
    InitLeaderboardStats();
}

// --- the tap -------------------------------------------------------------------------------

void CoopEventBehaviour::HandleClick() {
    // A tap takes one of three ways: unfinished task requests are settled first, complete data
    // gets a light preload, and otherwise the whole event is loaded. Each leads to
    // OpenEventWindow.
    const double now = TimeManager::currentTime();
    const double listWait = m_Info ? m_Info->responseTaskListWaitTime : 3.0;
    if (waitTaskDataRequestCount >= 1) {
        // A tap while an update is still inside its wait does nothing. With the default of 3 s, a
        // tap 2 s after the start is ignored and one at 4 s starts the update anew.
        if (!(m_IsCoopEventDataUpdating && now <= lastStartCoopEventDataUpdatingTime + listWait)) {
            UpdateCoopEventDataCoroutine();
        }
        return;
    }
    const int coopId = PlayerCoopId();
    // Tells whether a record can do without a full load: there is none, its co-op has no points,
    // its group is already loaded, or the other condition passed in makes it irrelevant for now.
    const auto quiet = [](const DataPtr& record, bool otherHolds) {
        return !record || record->GetTotalCoopPoints() < 1 || record->m_IsGroupInited || otherHolds;
    };
    const bool announcing = data && data->state() == EventState::Announcing;
    const bool active = data && data->state() == EventState::Active;
    // The data must belong to the present co-op, though a player who has since left one, with id
    // 0, may go on using it.
    if (m_IsDataInited && dataInitedForCoopId != 0 && (coopId == dataInitedForCoopId || coopId == 0) &&
        quiet(data, announcing) && quiet(prevData, active)) {
        WWWManager::Singleton().PreloadCoopEventData([] { OpenEventWindow(); }, false, true);
        return;
    }
    LoadEventDataWithCallback([](const engine::JSONNode&) { OpenEventWindow(); });
    if (coopId >= 1 && HasCurrentCoop()) {
        // Runs beside the event's load, and the window does not wait for it.
        CoopHouseBehaviour::data->CurrentCoop()->CheckToLoadBaseDataAndCallback({});
    }
}

void CoopEventBehaviour::UpdateCoopEventDataCoroutine() {
    // The earlier run is stopped first, so two runs cannot both open the window at their end.
    engine::RoutineScheduler::Stop(m_UpdateRoutine);
    m_UpdateRoutine = StartRoutine(UpdateCoopEventData());
}

// Asks for the task list and waits for it a limited time. OnGetCoopEvent ends the wait by clearing
// the flag, and the window opens whether or not an answer came.
engine::Routine CoopEventBehaviour::UpdateCoopEventData() {
    m_IsCoopEventDataUpdating = true;
    lastStartCoopEventDataUpdatingTime = TimeManager::currentTime();
    const engine::Ref<CoopEventBehaviour> self(this);
    WWWManager::Singleton().CoopEvent_GetTasks(
        [self](const engine::JSONNode& answer) {
            if (CoopEventBehaviour* pier = self.Get()) {
                pier->OnGetCoopEvent(answer);
            }
        },
        true, false);
    // Without a config the wait is 3 s, the same default HandleClick uses to judge whether a run
    // is still waiting.
    const double wait = m_Info ? m_Info->responseTaskListWaitTime : 3.0;
    double elapsed = 0;
    while (m_IsCoopEventDataUpdating && elapsed < wait) {
        co_await engine::Wait::Frames(1);
        elapsed += engine::Time::deltaTime();
    }
    // Also clears the flag after a timeout, so that a later tap is free to start a new update.
    m_IsCoopEventDataUpdating = false;
    // CheckWaitTask runs only when CheckWaitCompletedTask has raised nothing.
    const bool raised = CheckWaitCompletedTask() || CheckWaitTask();
    if (raised) {
        // The re-synchronisation ends in a bounded chain of its own.
        while (UIManager::Singleton() != nullptr && UIManager::Singleton()->IsSyncActive()) {
            co_await engine::Wait::Frames(1);
        }
    }
    OpenEventWindow();
}

void CoopEventBehaviour::OnGetCoopEvent(const engine::JSONNode& jsonNode) {
    // Cleared before the record is looked up, so a reply that matches no record still ends the
    // wait in UpdateCoopEventData.
    m_IsCoopEventDataUpdating = false;
    if (const DataPtr record = RecordForReply(jsonNode)) {
        record->OnGetCoopEventTasks(jsonNode, false);
    }
}

// --- the look ----------------------------------------------------------------------------

void CoopEventBehaviour::Awake() { m_Transform = engine::Transform::Of(gameObject()); }

engine::Transform* CoopEventBehaviour::cachedTransform() {
    // Covers calls made before Awake as well as a reference that has gone empty.
    if (!m_Transform) {
        m_Transform = engine::Transform::Of(gameObject());
    }
    return m_Transform.Get();
}

void CoopEventBehaviour::OnDestroy() {
    // The manager's reference is cleared only if it still points here. A new pier may have
    // registered before the old one is destroyed, and must not be wiped out by it.
    if (MapObjectsManager* manager = MapObjectsManager::Singleton();
        manager != nullptr && manager->coopEventBehaviour.Get() == this) {
        manager->coopEventBehaviour = nullptr;
    }
}

void CoopEventBehaviour::InitializeContent() {
    // The base object goes first because BuildPart takes the sorting layer and order from its
    // sprite renderer.
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->InitializeContent();
    }
    CreatePierAnimation();
}

// Shared by schooner, cup and shield. On a missing template it logs a warning and returns null;
// the callers then leave their references empty, so their next call tries again.
engine::GameObject* CoopEventBehaviour::BuildPart(const engine::JSONNode& part, std::string_view name,
                                                  engine::Vector3 place, int orderOffset) {
    engine::GameObject* root =
        part.IsObject() ? engine::ObjectTemplateBuilder::BuildParsed(part, &gameObject()).root : nullptr;
    if (root == nullptr) {
        engine::Log::Warning("co-op event pier: no ", name, " template");
        return nullptr;
    }
    engine::Transform::Of(*root)->SetLocalPosition(place);
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (const engine::SpriteRenderer* picture = base != nullptr ? base->spriteRenderer.Get() : nullptr) {
        for (engine::SpriteRenderer* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            sprite->SetSortingLayerName(picture->sortingLayerName());
            // The offsets stack the parts over the pier's picture: with a base order of 10 the
            // schooner gets 11, the cup 12 and the shield 13. Without a base picture the
            // template's own sorting stays.
            sprite->SetSortingOrder(picture->sortingOrder() + orderOffset);
        }
    }
    return root;
}

void CoopEventBehaviour::CreatePierAnimation() {
    // Makes repeated calls harmless to an existing schooner; RemovePierAnimation has to run before
    // a new one can be built.
    if (pierObject) {
        return;
    }
    engine::GameObject* schooner = BuildPart(pierSpinePrefab, "schooner", {0.f, 5.f, 0.f}, 1);
    if (schooner == nullptr) {
        return;
    }
    pierObject = schooner;
    pierSpineAnimation = schooner->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (engine::SkeletonAnimation* animation = pierSpineAnimation.Get()) {
        animation->SetSkeletonDataAsset(MainManagerAssetLoaders::LoadSkeletonDataAsset(kSchooner, kOutmap, false));
        // Must follow the change of asset, since the skeleton is built from the asset set at that
        // moment.
        animation->Initialize(true);
    }
    // The schooner's look: its picture where the template leaves one empty.
    for (engine::SpriteRenderer* sprite : schooner->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (!sprite->sprite()) {
            sprite->SetSprite(MainManagerSprites::LoadSpriteOutmap(kSchooner));
        }
    }
}

void CoopEventBehaviour::RemovePierAnimation() {
    DestroyPart(pierObject);
    // The animation belongs to the destroyed object, and CheckState looks at this reference.
    pierSpineAnimation = nullptr;
}

void CoopEventBehaviour::CreateCup() {
    if (cupObject) {
        return;
    }
    engine::GameObject* cup = BuildPart(cupSpinePrefab, "cup", cupPosition, 2);
    if (cup == nullptr) {
        return;
    }
    cupObject = cup;
    cupSpineAnimation = cup->GetComponentInChildren<engine::SkeletonAnimation>(true);
    cupSpriteRenderer = cup->GetComponentInChildren<engine::SpriteRenderer>(true);
    // A template with a skeleton is animated and its sprite left alone; one without falls back to
    // a still picture.
    if (engine::SkeletonAnimation* animation = cupSpineAnimation.Get()) {
        const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
        // The skeleton is looked up by the map object's own name id, with the event's constant
        // standing in when there is no base object.
        const std::string nameId = base != nullptr ? base->name_id() : std::string(MainManager::NAME_ID_COOP_EVENT);
        animation->SetSkeletonDataAsset(MainManagerAssetLoaders::LoadSkeletonDataAsset(nameId, kOutmap, false));
        animation->Initialize(true);
    } else if (engine::SpriteRenderer* sprite = cupSpriteRenderer.Get()) {
        // A picture that cannot be loaded leaves the template's own in place.
        if (const auto picture = MainManagerSprites::LoadSpriteMapObjects(kCupPicture, true)) {
            sprite->SetSprite(picture);
        }
    }
}

void CoopEventBehaviour::RemoveCup() {
    DestroyPart(cupObject);
    cupSpineAnimation = nullptr;
    cupSpriteRenderer = nullptr;
}

void CoopEventBehaviour::CreateShield() {
    if (rewardShield) {
        return;
    }
    engine::GameObject* shield = BuildPart(shieldPrefab, "shield", shieldPosition, 3);
    if (shield == nullptr) {
        return;
    }
    if (auto* picture = shield->GetComponentInChildren<engine::SpriteRenderer>(true);
        picture != nullptr && !picture->sprite()) {
        picture->SetSprite(MainManagerSprites::LoadSpriteOutmap(kShieldPicture));
    }
    rewardShield = shield;
}

void CoopEventBehaviour::RemoveShield() {
    DestroyPart(rewardShield);
}

// Brings cup and shield in line with the event. The argument matters for the cup alone, while the
// reward is read from the current record, so data must be settled before the call.
void CoopEventBehaviour::CheckState(EventState eventState) {
    // Taken before any change, to tell a shield that goes in this call from one that was never
    // there.
    const bool hadShield = static_cast<bool>(rewardShield);
    const RewardState reward = rewardState();
    if (eventState == EventState::Active || reward != RewardState::None) {
        CreateCup();
    } else {
        RemoveCup();
    }
    // Initialising rebuilds the skeleton, so it is done just when another skin is on.
    if (engine::SkeletonAnimation* animation = pierSpineAnimation.Get();
        animation != nullptr && animation->skinName() != "default") {
        animation->SetInitialSkinName("default");
        animation->Initialize(true);
        animation->SetSkin("default");
    }
    const bool ownFarm = OnOwnFarm();
    // The cup also shows on a visited farm, but the shield calls for the player's own reward and
    // appears on the own farm alone.
    if (reward != RewardState::None && ownFarm) {
        CreateShield();
    } else {
        RemoveShield();
    }
    // The shield has just gone, so the co-op house recounts its own sign.
    if (hadShield && ownFarm && !rewardShield) {
        if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
            house->UpdateShieldState();
        }
    }
}

// --- each frame ----------------------------------------------------------------------------

void CoopEventBehaviour::Update() {
    const MainManager* core = MainManager::Singleton();
    // A copy of the pointer, not a reference: CheckNextEvent below may replace data, and this
    // record must live on to the end of the method.
    const DataPtr shown = data;
    if (!shown || !shown->isInited || core == nullptr || core->isLoading) {
        return;
    }
    // The marks hold for one event: a reload that brings a new record of
    // the same event must not run its start or end reload again, or an
    // event the server still shows as ended would be asked for every second.
    if (shown->id != m_MarksEventId) {
        m_MarksEventId = shown->id;
        m_WasEndRaised = false;
        m_WasHideRaised = false;
        m_WasActiveRaised = false;
    }
    const double now = TimeManager::currentTime();
    // For an event ending at 100 this opens at 102. If a load was sent at 101.5, frames before
    // 102.5 return here and skip everything below, polls included.
    if (!m_WasEndRaised && now >= shown->endTime + kReloadDelay) {
        if (lastSendRequestEventData >= shown->endTime && now < lastSendRequestEventData + kReloadThrottle) {
            return;
        }
        LoadEventData(true);
        // The answer to the request comes later; until then the choice is made from the records at
        // hand, so the pier changes without waiting for the server.
        CheckNextEvent();
        if (data) {
            if (CoopEventBehaviour* pier = Pier()) {
                pier->CheckState(data->state());
            }
        }
        UpdateInboxIndicator();
        // The mark is what makes the end's steps run once, since the time condition stays true
        // from now on.
        m_WasEndRaised = true;
        CheckUpdateCoopDataAfterRegatta();
    }
    if (!data) {
        return;
    }
    if (!m_WasHideRaised) {
        hideTimeLeft = std::max(0.0, data->hideEventTime - TimeManager::currentTime());
        // Once the hide time is reached the next event may take the stage. A record first seen
        // after its hide time passes through here on its first frame.
        if (hideTimeLeft <= 0) {
            CheckNextEvent();
            if (data) {
                CheckState(data->state());
            }
            UpdateInboxIndicator();
            m_WasHideRaised = true;
        }
    }
    if (!data) {
        return;
    }
    // Read again, because the steps above may have put another record on stage.
    const DataPtr current = data;
    // Applies to a record fetched before its start: fetched at 90 with a start of 100, it is
    // reloaded after 102, provided the event has not ended by then.
    if (!m_WasActiveRaised && getDataTime < current->startTime && now > current->startTime + kReloadDelay &&
        now < current->endTime) {
        if (lastSendRequestEventData > current->startTime && now < lastSendRequestEventData + kReloadThrottle) {
            return;
        }
        LoadEventData(true);
        // Makes the reply reload the co-op's data too, as in CheckNextEvent.
        isNeedUpdateCoopData = true;
        CheckState(current->state());
        UpdateInboxIndicator();
        // The event has just begun, so its end reload must be able to run later.
        m_WasEndRaised = false;
        m_WasActiveRaised = true;
        HideEventWindow();
    }
    PollDailyTasks(now);
    PollLeaderboard(now);
}

void CoopEventBehaviour::PollDailyTasks(double now) {
    const std::shared_ptr<Info>& config = m_Info;
    const DataPtr& current = data;
    // A period of 1 or less switches the poll off, and so does a player without a co-op or an
    // event that is not running.
    if (!config || !config->isDailyTasks || !(config->dailyTaskPeriod > 1) || !CoopHouseBehaviour::data ||
        !CoopHouseBehaviour::data->HasCoop() || !current || current->state() != EventState::Active) {
        return;
    }
    const std::shared_ptr<CurrentUserEventData>& user = current->currentUserEventData;
    // The user's record may still belong to another event; its reset times would say nothing about
    // this one.
    if (!user || current->id.empty() || user->participateEventId != current->id) {
        return;
    }
    const double period = config->dailyTaskPeriod;
    // With a period of 60, a start at 1000 and a last reset at 1100, nothing is sent before 1161
    // has passed on both TimeManager's and the engine's clock. The random wait must also have run
    // out since the last request and since the last response.
    const bool due = now > current->startTime + period + 1 && now > user->resetDailyTasksLastTime + period + 1 &&
                     now > user->resetDailyTasksRequestSendTime + user->resetDailyTasksWaitTime &&
                     now > user->resetDailyTasksResponseGetTime + user->resetDailyTasksWaitTime &&
                     engine::Clock::UnixNow() > user->resetDailyTasksLastTime + period + 1 &&
                     !WWWManager::Singleton().IsCoopEventDataUpdating();
    if (!due) {
        return;
    }
    WWWManager::Singleton().PreloadCoopEventData({}, true, false);
    // Written right after sending, so the next frame no longer finds the poll due. Each request
    // draws a new wait for the one after it.
    user->resetDailyTasksRequestSendTime = now;
    user->resetDailyTasksWaitTime = DailyPollWait(config->dailyTaskResetWaitMin, config->dailyTaskResetWaitMax);
}

void CoopEventBehaviour::PollLeaderboard(double now) {
    const std::shared_ptr<Info>& config = m_Info;
    // Polls just while the board is not yet final for a top-league co-op. Without a board object
    // there is no time to measure from, so the first one has to come with an event reply.
    if (!config || !(config->leaderboardFirstSecondPeriod > 1) || !leaderboard || !CoopInTopLeague() ||
        leaderboard->IsActual()) {
        return;
    }
    const double interval = config->leaderboardFirstSecondInterval;
    // The interval counts from the last update, the last request and the last event load, because
    // an event load brings the board along.
    if (now > leaderboard->updatedTime + interval && now > leaderboard->sentRequestTime + interval &&
        now > lastSendRequestEventData + interval) {
        leaderboard->sentRequestTime = now;
        // Only the board is taken from this answer, the event records stay untouched. The callback
        // holds no pier, so it works after the pier is gone.
        WWWManager::Singleton().CoopEvent_Get([](const engine::JSONNode& answer) { OnLoadLeaderboard(answer); });
    }
}
