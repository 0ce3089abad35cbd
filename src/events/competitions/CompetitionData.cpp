/*
 * Holds one timed competition: its times, prize bands, milestones and player board. UpdateData
 * fills it from the event's answer, and later leaderboard answers write points into entries shared
 * by the ordered list and the dictionary by uid, after which a sort renumbers the places. After
 * the end, PrepareCompleteWindow either asks for the losing window at once or starts a routine
 * that waits for the board and a quiet farm; ShowCompleteWindow chooses between the winning and
 * the losing window. Routines, requests and the finish window reach the model through
 * weak_from_this, so it is meant to be owned by a shared_ptr.
 */
#include "src/events/competitions/CompetitionData.h"

#include "src/events/competitions/CompetitionMilestoneList.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"

namespace {

// Starts a routine on an object that outlives the windows; a routine owned by
// nothing when there is none (a start-up without the object yet).
void StartOn(engine::Component* owner, engine::Routine routine) {
    if (owner != nullptr) {
        owner->StartRoutine(std::move(routine));
    } else {
        engine::RoutineScheduler::Start(std::move(routine));
    }
}

}  // namespace

CompetitionData::CompetitionData() = default;

CompetitionData::CompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) {
    UpdateData(jsonNodeEvent, competitionType);
}

CompetitionData::CompetitionData(CompetitionType competitionType, std::string eventId)
    : eid(std::move(eventId)), type(competitionType), paramInProfile(ParamFor(competitionType)) {}

CompetitionData::~CompetitionData() = default;

const char* CompetitionData::ParamFor(CompetitionType type) {
    switch (type) {
        case CompetitionType::MariusTaskEvent:
            return PARAM_MARIUS_TASK_EVENT;
        case CompetitionType::Archi:
            return PARAM_ARCHI;
        case CompetitionType::Adventure:
            // With no name, UpdateData looks up no profile section for this type and passes on a
            // null node.
            return "";
        case CompetitionType::Marius:
            break;
    }
    return PARAM_MARIUS;
}

double CompetitionData::Now() { return TimeManager::currentTime(); }
int CompetitionData::PlayerLevel() { return ProfileManager::level(); }
std::string CompetitionData::PlayerId() { return WWWRequestManager::myUID; }

// --- reading -----------------------------------------------------------------------

void CompetitionData::UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) {
    type = competitionType;
    // Set before any check, so each early return below leaves the record inactive. The other
    // fields then keep what an earlier read gave them.
    active = false;
    if (CompetitionData::IsNoEvent(jsonNodeEvent)) {
        return;
    }
    paramInProfile = ParamFor(type);
    const engine::JSONNode config = jsonNodeEvent["config"];
    const engine::JSONNode date = jsonNodeEvent["date"];
    const engine::JSONNode profile =
        paramInProfile.empty() ? engine::JSONNode() : jsonNodeEvent["profile"][paramInProfile];
    if (CompetitionData::IsNoEvent(config) || CompetitionData::IsNoEvent(date)) {
        return;
    }
    // The type's name has to match the answer's event type, or data of another competition would
    // be read as this one's; the task event is exempt.
    if (jsonNodeEvent["event_type"].Value() != paramInProfile && type != CompetitionType::MariusTaskEvent) {
        return;
    }
    eid = date["eid"].Value();
    double now = jsonNodeEvent["current_ts"].AsDouble();
    // The answer's own time is preferred; the game's clock steps in when that value is below 1.
    if (now < 1) {
        now = Now();
    }
    const engine::JSONNode level = jsonNodeEvent["level"];
    // An answer without a level locks the event for players below level 100.
    unlockLevel = level.IsNull() ? 100 : level.AsInt();
    startTime = date["ts"].AsDouble();
    endTime = date["ts_end"].AsDouble();
    active = PlayerLevel() >= unlockLevel && now >= startTime && now < endTime;
    // The order matters. The bands create the places and the player's own entry, which the group's
    // points and the profile then need, and eid is already set because the profile section is
    // checked against it.
    InitLeaderboardRewards(config);
    InitMilestones(config, profile);
    UpdateLeaderboardData(jsonNodeEvent);
    UpdateDataFromProfile(profile);
}

void CompetitionData::UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) {
    // A section with another eid belongs to a different run, and its collected marks must not
    // reach this one.
    if (jsonNodeProfileEvent.IsNull() || jsonNodeProfileEvent["eid"].Value() != eid) {
        return;
    }
    if (jsonNodeProfileEvent.HasKey("competition_collected")) {
        const int collected = jsonNodeProfileEvent["competition_collected"].AsInt();
        // A stated 0 takes the collected mark back, while the approved mark is only ever raised
        // here; a section without the key changes neither.
        isCompetitionRewardCollected = collected > 0;
        if (collected > 0) {
            isCompetitionRewardCollectedAndApproved = true;
        }
    }
    if (const UserEntry own = GetLeaderboardUserData(PlayerId())) {
        own->SetPoints(GetPointsCountFromProfile(), 0, true);
    }
    CompetitionMilestoneList::ApplyProfile(milestoneRewardList, jsonNodeProfileEvent, *this);
}

void CompetitionData::InitMilestones(const engine::JSONNode& jsonNodeEventConfig,
                                     const engine::JSONNode& jsonNodeProfileEvent) {
    milestoneRewardList = ReadMilestones<CompetitionMilestoneData>(jsonNodeEventConfig, jsonNodeProfileEvent);
}

// --- points and state --------------------------------------------------------------

int CompetitionData::GetPointsCountFromProfile() const {
    switch (type) {
        case CompetitionType::Marius:
        case CompetitionType::MariusTaskEvent:
            return ProfileManager::ItemCount(BALLOON_SELLER_POINT);
        case CompetitionType::Archi:
            return ProfileManager::ItemCount(POSTMAN_POINT);
        case CompetitionType::Adventure:
            break;
    }
    return 0;
}

std::string CompetitionData::GetPointSname() const {
    switch (type) {
        case CompetitionType::Marius:
        case CompetitionType::MariusTaskEvent:
            return "material_balloon";
        case CompetitionType::Archi:
            return POSTMAN_POINT;
        case CompetitionType::Adventure:
            break;
    }
    return {};
}

void CompetitionData::CheckActive() {
    // Can only switch the record off. One that UpdateData left inactive stays so even inside its
    // time span.
    if (active) {
        active = IsOpenAt(Now());
    }
}

bool CompetitionData::IsOpenAt(double now) const {
    // The start belongs to the span and the end does not: with a start of 100 and an end of 200,
    // 100 and 199 are open and 200 is closed.
    return PlayerLevel() >= unlockLevel && startTime <= now && now < endTime;
}

bool CompetitionData::IsActive() const { return IsOpenAt(Now()); }

// Both tests are needed: active says the last read was accepted as open, IsActive asks the clock
// and the level again now.
bool CompetitionData::IsActiveAndNotCollected() const { return active && IsActive() && !isCompetitionRewardCollected; }

bool CompetitionData::IsActiveAndMilestoneNotCollected() const {
    return CompetitionMilestoneList::IsActiveAndMilestoneNotCollected(milestoneRewardList, *this, PlayerLevel(), Now());
}

bool CompetitionData::IsParticipatedMinimal() const {
    return CompetitionMilestoneList::IsParticipatedMinimal(milestoneRewardList, GetPointsCountFromProfile());
}

bool CompetitionData::IsParticipated() const {
    return CompetitionMilestoneList::IsParticipated(milestoneRewardList, GetPointsCountFromProfile());
}

bool CompetitionData::IsFirstMilestoneCollected() const {
    return CompetitionMilestoneList::IsFirstMilestoneCollected(milestoneRewardList);
}

bool CompetitionData::IsNoEvent(const engine::JSONNode& node) { return node.IsNull() || (node.IsBool() && !node.AsBool()); }

std::shared_ptr<CompetitionMilestoneData> CompetitionData::GetCurrentMilestone() const {
    return CurrentOf(milestoneRewardList);
}

void CompetitionData::OnCollectMilestone(CompetitionMilestoneData& milestoneData) {
    milestoneData.isMilestoneRewardCollected = true;
    // The own entry is marked after any milestone, not just the first. PlaceOwnEntryAmongTies
    // skips the player until this mark is set.
    if (const UserEntry own = GetLeaderboardUserData(PlayerId())) {
        own->isFirstMilestoneCollected = true;
    }
}

bool CompetitionData::IsNeedShowResults() const {
    const double now = Now();
    // Results wait until the milestones have nothing left to collect, so a player who still has a
    // reached prize after the end is not sent to the results first.
    return startTime < now && now >= endTime && !isCompetitionRewardCollected && !IsActiveAndMilestoneNotCollected();
}

bool CompetitionData::IsLoadedResults() const {
    // A board fetched before the end may lack the last points, so only one updated at or after
    // endTime counts as loaded.
    return IsNeedShowResults() && endTime <= static_cast<double>(leaderboardUpdateTime);
}

// --- the results flow ----------------------------------------------------------------

void CompetitionData::PrepareCompleteWindow(const WindowConfig& windowSuccess, const WindowConfig& windowFail,
                                            Callback showResultsWindowAction, engine::Ref<BaseUIBehaviour> baseUI,
                                            Callback callback) {
    // The configs may be this model's own: copy before assigning.
    WindowConfig success = windowSuccess;
    WindowConfig fail = windowFail;
    windowSuccessConfig = std::move(success);
    windowFailConfig = std::move(fail);
    if (callback) {
        completeEventAction = std::move(callback);
    }
    // One routine at a time: the first flag stays up while StartShowWindow is waiting. The new
    // configs and callback are stored above all the same, so the running flow ends with the latest
    // ones.
    if (isCompleteWindowNeedCheck || isCompetitionRewardCollected) {
        return;
    }
    if (IsParticipated()) {
        if (IsNeedShowResults()) {
            if (const UserEntry own = GetLeaderboardUserData(PlayerId())) {
                // Set before the routine runs, so that sorts made on the way already weigh the
                // player's entry among equal points.
                own->isFirstMilestoneCollected = true;
            }
        }
        StartOn(MainManager::Singleton(), StartShowWindow(std::move(showResultsWindowAction), std::move(baseUI)));
        return;
    }
    // A player who took no part has no place to wait for, so the losing window is requested at
    // once, without a band and with place 0.
    windowFailConfig.callback = completeEventAction;
    RequestFinishWindow(windowFailConfig, nullptr, 0);
    isCompleteWindowAddToShowQueue = true;
}

bool CompetitionData::IsResultsRoutineWaiting(const BaseUIBehaviour* baseUI) const {
    const bool busy = m_IsLeaderboardDataUpdating || FarmPopUpReadiness::FirstQuietFarmReason().has_value();
    // The event window itself open, up and not hiding: its results need no quiet farm.
    const bool windowAway = baseUI == nullptr || !baseUI->isActive() || baseUI->isHiding();
    // A running request holds the results back in any case; an unquiet farm does so only while the
    // event window is away. With the window open and no request running, the answer is false
    // however busy the farm is.
    return busy && (m_IsLeaderboardDataUpdating || windowAway);
}

engine::Routine CompetitionData::StartShowWindow(Callback showResultsWindowAction, engine::Ref<BaseUIBehaviour> baseUI) {
    // The model lives while its routine runs, whatever replaces it meanwhile.
    const std::shared_ptr<CompetitionData> keep = weak_from_this().lock();
    isCompleteWindowNeedCheck = true;
    // The board is older than the end of the event, so the final points are asked for before
    // anything is shown.
    if (endTime > static_cast<double>(leaderboardUpdateTime)) {
        PreloadLeaderboardData(nullptr);
    }
    while (IsResultsRoutineWaiting(baseUI.Get())) {
        if (SeasonEventManager::isStartTutorial) {
            // The tutorial ends the wait without showing anything. Lowering the flag lets a later
            // PrepareCompleteWindow start over; left up, it would turn every later call away.
            isCompleteWindowNeedCheck = false;
            co_return;
        }
        isCompleteWindowNeedCheck = true;
        co_await engine::NextFrame();
    }
    if (!SeasonEventManager::isStartTutorial && showResultsWindowAction) {
        showResultsWindowAction();
    }
    // Lowered only after the action has run, so a PrepareCompleteWindow called from inside it
    // cannot start a second routine.
    isCompleteWindowNeedCheck = false;
}

void CompetitionData::ShowCompleteWindow() {
    const UserEntry own = GetLeaderboardUserData(PlayerId());
    if (own && IsParticipated()) {
        // The mark has to come before the sort, which reads it to place the player among equal
        // points. positionCurrent is read only after the sort, since the band depends on the new
        // place.
        own->isFirstMilestoneCollected = true;
        SortLeaderboard(true, false);
        if (const auto band = ReachedBand(own->positionCurrent)) {
            windowSuccessConfig.callback = completeEventAction;
            RequestFinishWindow(windowSuccessConfig, band, own->positionCurrent);
            isCompleteWindowAddToShowQueue = true;
            return;
        }
    }
    windowFailConfig.callback = completeEventAction;
    RequestFinishWindow(windowFailConfig, nullptr, 0);
    isCompleteWindowAddToShowQueue = true;
}

std::shared_ptr<const CompetitionLeaderboardRewardData> CompetitionData::ReachedBand(int place) const {
    for (const auto& band : leaderboardRewardList) {
        // The first band that reaches down to the place wins, so the order of the list decides.
        // With bands ending at 1, 3 and 10, place 2 gets the second, and place 11 gets none.
        if (!band || band->maxPlace < place) {
            continue;
        }
        // A band without prizes counts as no band, which leads ShowCompleteWindow to the losing
        // window.
        return band->rewardList.empty() ? nullptr : band;
    }
    return nullptr;
}

void CompetitionData::RequestFinishWindow(WindowConfig& config, std::shared_ptr<const CompetitionLeaderboardRewardData> band,
                                          int place) {
    CompetitionEventFinishUIBehaviour* window = CompetitionEventFinishUIBehaviour::Current();
    if (window == nullptr) {
        // The competition still ends: its character must not wait for a window that never comes.
        engine::Log::Warning("Competition ", eid, ": no finish window to show the results in");
        if (config.callback) {
            config.callback();
        }
        return;
    }
    // The window gets the model as a shared pointer, which is null if no shared_ptr owns this
    // object.
    window->StartShowWindow(config, std::move(band), place, weak_from_this().lock());
}

void CompetitionData::SetCompleteCompetition() {
    // Marked before the server answers, so IsNeedShowResults turns false at once and the results
    // are not offered again meanwhile. The approved mark waits for the answer or the profile.
    isCompetitionRewardCollected = true;
    isCompetitionRewardShown = true;
    const std::shared_ptr<CompetitionData> self = weak_from_this().lock();
    if (!self) {
        engine::Log::Warning("Competition ", eid, ": a model nobody holds cannot claim its reward");
        return;
    }
    WWWManager::Singleton().CompetitionEvent_CompetitionReward(self);
}

void CompetitionData::OnGetResponseCompetitionReward() { isCompetitionRewardCollectedAndApproved = true; }

// --- the leaderboard ------------------------------------------------------------------

void CompetitionData::InitLeaderboardRewards(const engine::JSONNode& jsonNodeEventConfig) {
    std::vector<std::shared_ptr<CompetitionLeaderboardRewardData>> bands;
    int places = 0;
    const engine::JSONNode positions = jsonNodeEventConfig["competition_positions"];
    const engine::JSONNode prizes = jsonNodeEventConfig["competition_prizes"];
    if (positions.IsObject()) {
        for (const auto& [key, value] : positions.Children()) {
            const engine::JSONNode prize = prizes.IsObject() && prizes.HasKey(key) ? prizes[key] : engine::JSONNode();
            auto band = std::make_shared<CompetitionLeaderboardRewardData>(value, prize);
            // The board needs a place for each rank that a band covers, so the lowest place named
            // by any band sets its size: bands ending at 1, 3 and 10 ask for ten.
            places = std::max(places, band->maxPlace);
            bands.push_back(std::move(band));
        }
    }
    leaderboardRewardList = std::move(bands);
    // The bands are replaced on each read but the places are made once. Making them again would
    // part the list from the entries that the dictionary still holds.
    if (!m_IsLeaderboardListCreated) {
        if (places > MAX_LEADERBOARD_PLACES) {
            // One open-ended band would otherwise size the board by its text.
            engine::Log::Warning("Competition ", eid, ": its bands name ", places, " places; the board keeps ",
                                 MAX_LEADERBOARD_PLACES);
            places = MAX_LEADERBOARD_PLACES;
        }
        leaderboardUserList.reserve(static_cast<std::size_t>(places));
        for (int position = 1; position <= places; ++position) {
            leaderboardUserList.push_back(std::make_shared<CompetitionLeaderboardUserData>(position));
        }
        m_IsLeaderboardListCreated = true;
    }
    const std::string me = PlayerId();
    // The player gets a place before the group is read, so a full group cannot crowd them out of a
    // new board. Without a uid there is nobody to place.
    if (places >= 1 && !me.empty() && !leaderboardUserDict.contains(me)) {
        // The last free place: a board read again keeps the players it holds.
        for (int index = static_cast<int>(leaderboardUserList.size()) - 1; index >= 0; --index) {
            if (GetEmptyLeaderboardUserData(index)) {
                TakePlace(index, me);
                break;
            }
        }
    }
}

void CompetitionData::TakePlace(int index, const std::string& uid) {
    const UserEntry entry = leaderboardUserList[static_cast<std::size_t>(index)];
    entry->SetUserUid(uid, {}, 0);
    leaderboardUserDict[uid] = entry;
    // Moves the taken entry to the front and shifts those before it back by one: taking index 2 of
    // [a, b, c] gives [c, a, b]. Free places so gather at the back, where the searches begin, but
    // the order no longer matches the positions until the next sort.
    std::rotate(leaderboardUserList.begin(), leaderboardUserList.begin() + index,
                leaderboardUserList.begin() + index + 1);
}

CompetitionData::UserEntry CompetitionData::GetEmptyLeaderboardUserData(int lastIndex) const {
    if (lastIndex < 0 || lastIndex >= static_cast<int>(leaderboardUserList.size())) {
        return nullptr;
    }
    const UserEntry& entry = leaderboardUserList[static_cast<std::size_t>(lastIndex)];
    // Free means that no uid has been set. A null result covers a taken place and an index outside
    // the list alike, so callers can walk down without checking the range.
    return entry && entry->uid.empty() ? entry : nullptr;
}

CompetitionData::UserEntry CompetitionData::GetLeaderboardUserData(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto it = leaderboardUserDict.find(uid);
    return it != leaderboardUserDict.end() ? it->second : nullptr;
}

void CompetitionData::UpdateLeaderboardData(const engine::JSONNode& jsonNode) {
    if (jsonNode.IsNull()) {
        return;
    }
    const engine::JSONNode group = jsonNode["group"];
    if (CompetitionData::IsNoEvent(group) || !group.HasKey("members")) {
        return;
    }
    const engine::JSONNode members = group["members"];
    const engine::JSONNode times = group["points_ts"];
    int last = static_cast<int>(leaderboardUserList.size()) - 1;
    // Starts as true when results are due, so the board is sorted even if no points changed. It
    // has to be read before the update time moves below.
    bool changed = IsNeedShowResults();
    if (members.IsObject()) {
        for (const auto& [uid, value] : members.Children()) {
            if (uid.empty()) {
                continue;
            }
            const int points = value.AsInt();
            const double time = static_cast<double>(times[uid].AsInt());
            UserEntry entry = GetLeaderboardUserData(uid);
            if (entry) {
                changed = changed || entry->points != points;
            } else {
                // TakePlace shifts the list, so the same index may hold another free entry and is
                // tested again instead of being stepped past. With five free places, index 4
                // serves five newcomers in a row, and only then does the search run down to -1.
                while (last >= 0 && !GetEmptyLeaderboardUserData(last)) {
                    --last;
                }
                if (last < 0) {
                    // A full board leaves newcomers out but reads on, since players further along
                    // in the answer may already have a place and need their points.
                    continue;
                }
                entry = leaderboardUserList[static_cast<std::size_t>(last)];
                TakePlace(last, uid);
                changed = true;
            }
            entry->SetPoints(points, time, isLeaderboardInited);
        }
    }
    isLeaderboardInited = true;
    // Stamped even when nothing changed: the results flow asks when the board was last read, not
    // when it last moved. An answer without members returns earlier and leaves the old time.
    leaderboardUpdateTime = static_cast<std::int32_t>(Now());
    if (changed) {
        SortLeaderboard(true, true);
    }
}

void CompetitionData::SortLeaderboard(bool instant, bool updateOnlyCurrent) {
    // A sort that is not instant runs only while the flag is down, and any sort raises it; instant
    // ones always run.
    if (wasResortedInThisWindow && !instant) {
        return;
    }
    wasResortedInThisWindow = true;
    std::sort(leaderboardUserList.begin(), leaderboardUserList.end(),
              [](const UserEntry& a, const UserEntry& b) { return CompetitionLeaderboardUserData::Less(*a, *b); });
    // Kept out of the comparison on purpose: std::sort needs a consistent order, and the exception
    // for the own entry can break it. It has to run before the numbering below, or the positions
    // would show the order without it.
    PlaceOwnEntryAmongTies();
    for (std::size_t i = 0; i < leaderboardUserList.size(); ++i) {
        leaderboardUserList[i]->SetNewPosition(static_cast<int>(i) + 1, instant, updateOnlyCurrent);
    }
}

// The own points time is not weighed against a player without one: among
// equal points the own entry then goes by its place. That exception can
// contradict the times of the others (own at 100, one without a time above
// it, one at 200 below it); it is kept wherever the players before the own
// entry by it are a run at the top of the tie, and left out otherwise.
void CompetitionData::PlaceOwnEntryAmongTies() {
    const UserEntry own = GetLeaderboardUserData(PlayerId());
    // Without a collected milestone or a points time of its own, the player's entry stays where
    // the plain sort put it.
    if (!own || !own->isFirstMilestoneCollected || own->pointsGetTime <= 0) {
        return;
    }
    const auto at = std::find(leaderboardUserList.begin(), leaderboardUserList.end(), own);
    if (at == leaderboardUserList.end()) {
        return;
    }
    // Widens from the own entry in both directions to all players with equal points. This needs a
    // list sorted by points, since the walk stops at the first different value.
    auto first = at;
    while (first != leaderboardUserList.begin() && (*(first - 1))->points == own->points) {
        --first;
    }
    auto end = at + 1;
    while (end != leaderboardUserList.end() && (*end)->points == own->points) {
        ++end;
    }
    std::vector<UserEntry> others;
    for (auto it = first; it != end; ++it) {
        if (*it != own) {
            others.push_back(*it);
        }
    }
    std::size_t before = 0;
    // Counts the run of tied players that go before the own entry. If A does and B and C do not,
    // before is 1 and the tie becomes A, own, B, C.
    while (before < others.size() && CompetitionLeaderboardUserData::SortAsWritten(*others[before], *own) < 0) {
        ++before;
    }
    // Another player further down who also goes before the own entry means there is no single spot
    // that suits everyone, so the sorted order stays.
    for (std::size_t i = before; i < others.size(); ++i) {
        if (CompetitionLeaderboardUserData::SortAsWritten(*others[i], *own) < 0) {
            return;
        }
    }
    others.insert(others.begin() + static_cast<std::ptrdiff_t>(before), own);
    // The others plus the own entry are exactly as many as were taken from the tie, so the copy
    // fills the same range and touches no neighbours.
    std::copy(others.begin(), others.end(), first);
}

void CompetitionData::PreloadLeaderboardData(Callback callback) {
    // No second request starts while one is running, and none for a player who takes no part. In
    // both cases the callback is dropped without being called.
    if (m_IsLeaderboardDataUpdating || !IsParticipated()) {
        return;
    }
    StartOn(ExpeditionSceneSwitcher::Singleton(), UpdateLeaderboardDataCoroutine(std::move(callback)));
}

engine::Routine CompetitionData::UpdateLeaderboardDataCoroutine(Callback callback) {
    const std::shared_ptr<CompetitionData> keep = weak_from_this().lock();
    // Flag and number are set before the request goes out, so an answer that comes back at once
    // finds them ready and is not overwritten afterwards.
    m_IsLeaderboardDataUpdating = true;
    const std::uint64_t request = ++m_LeaderboardRequestSerial;
    // Frame time, not the server clock: every answer re-bases that clock, and
    // a jump of it would end the wait at once (or never, backwards).
    double waited = 0;
    const std::weak_ptr<CompetitionData> weak = weak_from_this();
    CompetitionData* self = this;
    // A model nobody holds (a test's own) answers through itself.
    const std::function<CompetitionData*()> alive = [weak, self, held = static_cast<bool>(keep)]() -> CompetitionData* {
        if (!held) {
            return self;
        }
        const auto data = weak.lock();
        return data.get();
    };
    WWWManager::Singleton().CompetitionEvent_GetLeaderboard(
        [alive](const engine::JSONNode& answer) {
            if (CompetitionData* data = alive()) {
                data->UpdateLeaderboardDataHandler(answer);
            }
        },
        [alive, request](const engine::JSONNode&) {
            if (CompetitionData* data = alive()) {
                data->OnLeaderboardRequestEnded(request, "was refused");
            }
        },
        TimezoneConfig::ZoneOrZero(), *this);
    // The callback waits for the answer, but no longer than the shorter limit. It runs once either
    // way, so it cannot take the call as proof of a fresh board.
    while (m_IsLeaderboardDataUpdating && waited < LEADERBOARD_WAIT_SECONDS) {
        waited += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    if (callback) {
        callback();
    }
    // The request layer may never answer (a transfer lost for good): without
    // an end here no later refresh, nor the results waiting on it, would run.
    while (m_IsLeaderboardDataUpdating && m_LeaderboardRequestSerial == request &&
           waited < LEADERBOARD_REQUEST_TIMEOUT_SECONDS) {
        waited += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    // Does nothing if the answer has come, since the flag is down by then. Otherwise it lowers the
    // flag and lets later refreshes and the waiting results go on.
    OnLeaderboardRequestEnded(request, "got no answer");
}

void CompetitionData::OnLeaderboardRequestEnded(std::uint64_t request, const char* why) {
    // The number ties an ending to its own request: if request 1 is refused late, while request 2
    // is running, the flag of request 2 stays up.
    if (!m_IsLeaderboardDataUpdating || request != m_LeaderboardRequestSerial) {
        return;
    }
    engine::Log::Warning("Competition ", eid, ": the leaderboard request ", why);
    m_IsLeaderboardDataUpdating = false;
}

void CompetitionData::UpdateLeaderboardDataHandler(const engine::JSONNode& jsonNode) {
    // Lowered first and for any answer, even one without a group, so the waiting routines go on
    // although UpdateLeaderboardData may return without changing the board.
    m_IsLeaderboardDataUpdating = false;
    UpdateLeaderboardData(jsonNode);
}
