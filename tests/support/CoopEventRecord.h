#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"

// An event record the client holds as loaded, the way an event reply would
// leave it, without asking the server: for tests of features that only read
// the record. The player must already be in a co-op (CoopMembership.h).
namespace coop_event_test {

enum class Phase { Announcing, Active, Rewarding, Over };

inline void SetPhase(Phase phase);

// The co-op house counts as unlocked; without a farm map a bare registry
// holds the unlock.
inline void UnlockCoopHouse() {
    if (CoopHouseBehaviour::m_IsUnlocked()) {
        return;
    }
    MapObjectsManager* registry = MapObjectsManager::Singleton();
    if (registry == nullptr) {
        registry = engine::GameObject::Create("MapObjects")->AddComponent<MapObjectsManager>();
    }
    registry->m_UnlockedBuildings.push_back(MapObjectsManager::MAP_ID_COOP_HOUSE);
}

// The configuration (open from level 0, announced a day ahead, shown a
// day after the end) and event "1" in `phase` by the server clock, the
// player taking part, the co-op house unlocked.
inline std::shared_ptr<CoopEventBehaviour::Data> Event(Phase phase) {
    UnlockCoopHouse();
    if (!CoopEventBehaviour::m_Info) {
        auto info = std::make_shared<CoopEventBehaviour::Info>();
        info->unlock.emplace();
        info->eventAnnouncementTime = 86400;
        CoopEventBehaviour::info(info);
    }
    auto data = std::make_shared<CoopEventBehaviour::Data>();
    data->id = "1";
    data->isInited = true;
    data->participateEventId = "1";
    // The player's own part in it, as the reply's profile keys leave it.
    auto& mine = CoopEventBehaviour::Data::currentUserEventDataDictionary()["1"];
    mine = std::make_shared<CoopEventBehaviour::CurrentUserEventData>(0);
    mine->participateEventId = "1";
    data->currentUserEventData = mine;
    // Its board is the player's co-op's, as a reply for that co-op leaves it.
    data->tasksForCoopId = CoopHouseBehaviour::data && CoopHouseBehaviour::data->coopId > 0
                               ? std::to_string(CoopHouseBehaviour::data->coopId)
                               : std::string();
    CoopEventBehaviour::data = data;
    // As a reply leaves it: loaded now, so the pier's start reload is not due.
    CoopEventBehaviour::getDataTime = TimeManager::currentTime();
    SetPhase(phase);
    return data;
}

// Moves the held record to `phase` by its times.
inline void SetPhase(Phase phase) {
    const std::shared_ptr<CoopEventBehaviour::Data>& data = CoopEventBehaviour::data;
    const double now = TimeManager::currentTime();
    const double week = 7 * 86400.0;
    const double start = phase == Phase::Announcing ? now + 3600
                         : phase == Phase::Active   ? now - 3600
                         : phase == Phase::Rewarding ? now - week - 3600
                                                     : now - 2 * week;
    data->startTime = start;
    data->endTime = start + week;
    data->hideEventTime = data->endTime + 86400;
}

// A task held by the player, running since a minute ago for an hour.
inline std::shared_ptr<CoopEventBehaviour::EventTask> OwnTask(const std::string& id = "task7") {
    auto task = std::make_shared<CoopEventBehaviour::EventTask>();
    task->id = id;
    task->user = CoopHouseBehaviour::User::GetUser(WWWRequestManager::myUID);
    const int now = static_cast<int>(TimeManager::currentTime());
    task->timeToComplete = 3600;
    task->startTime = now - 60;
    task->endTime = task->startTime + 3600;
    if (CoopEventBehaviour::data) {
        CoopEventBehaviour::data->taskList.push_back(task);
    }
    return task;
}

}  // namespace coop_event_test
