/*
 * Decides whether the player should be told that the co-op changed league, and opens the window if
 * so. CheckShowChangeLeagueWindow chooses the race to judge: first the event record held before
 * CheckNextEvent runs, otherwise the previous one. CheckStartChangeLeagueGreetings then compares
 * that race's league with the co-op's present league, and its group id with the mark in the
 * player's record.
 */
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLeague.h"

#include <string>

#include "src/coop/event/CoopChangeLeagueUIBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"

namespace {

using EventRecord = CoopEventBehaviour::Data;

// Without a player record the answer is empty, the same as for a player who has no mark yet.
std::string StoredMark() {
    const auto& info = MainManager::myUserInfo;
    return info != nullptr ? info->coop_league_change_last_eid : std::string();
}

// The comparison is strict: a race whose end time equals now still counts as running, which
// matches the "now <= endTime" tests below.
bool HasEnded(const EventRecord& record, double now) { return record.endTime < now; }

}  // namespace

bool CoopHouseBehaviour::CoopLeague::CheckShowChangeLeagueWindow() {
    const double now = TimeManager::currentTime();
    const auto& membership = CoopHouseBehaviour::data;
    const CoopDataPtr coop = membership != nullptr ? membership->CurrentCoop() : nullptr;
    std::shared_ptr<EventRecord> noted;
    if (const MapObjectsManager* map = MapObjectsManager::Singleton(); map != nullptr && map->coopEventBehaviour) {
        // Copied before CheckNextEvent, so this record stays alive and can be judged even if that
        // call puts another one in its place.
        noted = CoopEventBehaviour::data;
    }
    CoopEventBehaviour::CheckNextEvent();
    // Tested after CheckNextEvent, so the events are checked for a player without a co-op as well.
    if (coop == nullptr || coop->league == nullptr) {
        return false;
    }
    if (noted != nullptr && HasEnded(*noted, now) && noted->m_IsGroupInited && noted->eidGroup != StoredMark() &&
        coop->league->index != noted->leagueIndexGroup) {
        return CheckStartChangeLeagueGreetings(noted, coop);
    }
    const auto& current = CoopEventBehaviour::data;
    const auto& next = CoopEventBehaviour::nextData;
    const auto& previous = CoopEventBehaviour::prevData;
    if (previous == nullptr) {
        return false;
    }
    // Two moments allow the previous race to be told: no current event while a next one has not
    // passed its end, or a current event still running. The second also accepts a previous record
    // with an empty id.
    const bool betweenEvents = current == nullptr && next != nullptr && now <= next->endTime && HasEnded(*previous, now);
    const bool duringNext = current != nullptr && now <= current->endTime &&
                            (HasEnded(*previous, now) || previous->id.empty());
    if (betweenEvents || duringNext) {
        return CheckStartChangeLeagueGreetings(previous, coop);
    }
    return false;
}

template <typename EventData>
bool CoopHouseBehaviour::CoopLeague::CheckStartChangeLeagueGreetings(const std::shared_ptr<EventData>& data,
                                                                     const CoopDataPtr& coop) {
    const std::string stored = StoredMark();
    const std::string shown = stored.empty() ? std::string("0") : stored;
    if (coop == nullptr || coop->league == nullptr || data == nullptr) {
        return false;
    }
    const std::string eid = data->eidGroup.empty() ? std::string("0") : data->eidGroup;
    // League indexes start at 1, so a lower value means the race has no league to compare with.
    if (data->leagueIndexGroup < 1) {
        return false;
    }
    // A race without a group id tells the player once: the window leaves
    // the mark "0", which stops it the next time.
    if (!data->eidGroup.empty() ? shown == eid : stored == "0") {
        return false;
    }
    const int index = coop->league->index;
    if (index == data->leagueIndexGroup) {
        return false;
    }
    // A smaller index is a higher league: a race in league 3 and a co-op now in league 2 give Up.
    const CoopLeagueChangeType type = index < data->leagueIndexGroup ? CoopLeagueChangeType::Up
                                                                     : CoopLeagueChangeType::Down;
    CoopChangeLeagueUIBehaviour* window = CoopChangeLeagueUIBehaviour::Current();
    if (window == nullptr) {
        return false;
    }
    window->Set(eid, coop->league, type);
    return true;
}

// The template's body is in this source file, so other files can link against it only through this
// instantiation.
template bool CoopHouseBehaviour::CoopLeague::CheckStartChangeLeagueGreetings<CoopEventBehaviour::Data>(
    const std::shared_ptr<CoopEventBehaviour::Data>& data, const CoopDataPtr& coop);
