// A co-op's weekly results of the co-op event, as the results window reads them.
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDates.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

namespace {

constexpr int kWeekSeconds = 604800;

}  // namespace

// --- one week --------------------------------------------------------------------------------

CoopEventBehaviour::CoopEventResultWeek::CoopEventResultWeek(int eid) : id(eid) {
    // Without a record there is no week to count from.
    const std::optional<int> current = data ? Data::EventNumber(data->id) : std::nullopt;
    if (!current) {
        return;
    }
    // Events follow each other a week apart: the week of `eid` is the
    // current event's, moved by a week per step of the id.
    const long long shift = static_cast<long long>(eid - *current) * kWeekSeconds;
    const auto clamp = [](long long seconds) {
        return static_cast<int>(std::clamp<long long>(seconds, 0, std::numeric_limits<int>::max()));
    };
    startTs = clamp(shift + static_cast<long long>(data->startTime));
    endTs = clamp(shift + static_cast<long long>(data->endTime));
    // A negative event number has no dates to show.
    if (*current >= 0) {
        CalculateDates();
    }
}

CoopEventBehaviour::CoopEventResultWeek::CoopEventResultWeek(const engine::JSONNode& jsonNode) {
    id = JSONUtilities::GetIntFromJson(jsonNode, "eid", 0);
    startTs = JSONUtilities::GetIntFromJson(jsonNode, "start_ts", 0);
    endTs = JSONUtilities::GetIntFromJson(jsonNode, "end_ts", 0);
    coopScore = JSONUtilities::GetIntFromJson(jsonNode, "points", 0);
    removedTaskPoints = JSONUtilities::GetIntFromJson(jsonNode, "removed_tasks", 0);
    positionBonus = JSONUtilities::GetIntFromJson(jsonNode, "position_bonus", 0);
    coopSizeBonus = JSONUtilities::GetIntFromJson(jsonNode, "members_bonus", 0);
    participantCount = JSONUtilities::GetIntFromJson(jsonNode, "members_count", 0);
    totalPoints = JSONUtilities::GetIntFromJson(jsonNode, "total", 0);
    // A week that counts nothing shows nothing in its parts either.
    if (totalPoints == 0) {
        coopScore = 0;
        removedTaskPoints = 0;
        positionBonus = 0;
        coopSizeBonus = 0;
    }
    CalculateDates();
    if (data) {
        milestoneCount = GetReachedMilestoneCount(participantCount, coopScore, data->milestoneByParticipantDict);
    }
}

void CoopEventBehaviour::CoopEventResultWeek::CalculateDates() {
    const auto& config = CoopEventBehaviour::info();
    startDate = config ? config->GetLocalizedDateString(startTs) : std::string();
    endDate = config ? config->GetLocalizedDateString(endTs) : std::string();
    // Without a configured format the two dates joined by a dash, so a week never reads blank.
    const std::string format = config && !config->weekDateFormat.empty() ? config->weekDateFormat : "{0} - {1}";
    weekDate = CoopEventDates::Compose(format, startDate, endDate);
}

int CoopEventBehaviour::CoopEventResultWeek::GetReachedMilestoneCount(
    int participantCount, int points,
    const std::map<int, std::vector<std::shared_ptr<EventMilestone>>>& milestoneByParticipantDict) {
    const auto ladder = milestoneByParticipantDict.find(participantCount);
    if (ladder == milestoneByParticipantDict.end()) {
        return 0;
    }
    return static_cast<int>(std::count_if(ladder->second.begin(), ladder->second.end(), [points](const auto& milestone) {
        return milestone && milestone->needPoints <= points;
    }));
}

// --- the four weeks --------------------------------------------------------------------------

CoopEventBehaviour::CoopEventResultTotal::CoopEventResultTotal(int event, int coop) : eventId(event), coopId(coop) {
    for (int i = 0; i < weekCount; ++i) {
        weekList.emplace_back(eventId - i);
    }
    std::reverse(weekList.begin(), weekList.end());
}

void CoopEventBehaviour::CoopEventResultTotal::LoadData() {
    if (isInited || isLoading) {
        return;
    }
    isLoading = true;
    isFailed = false;
    // The record may be replaced (another event, another co-op) before the
    // answer comes: a late answer then fills nothing.
    const std::weak_ptr<CoopEventResultTotal> self = weak_from_this();
    // A refusal is not resent (it would be refused again for ever): the
    // loading ends and the window shows what it has.
    WWWManager::Singleton().CoopEvent_GetStats(
        eventId,
        [self](const engine::JSONNode& answer) {
            if (const auto record = self.lock()) {
                record->OnLoadData(answer);
            }
        },
        [self](const engine::JSONNode&) {
            if (const auto record = self.lock()) {
                record->Fail();
            }
        });
}

void CoopEventBehaviour::CoopEventResultTotal::Fail() {
    isLoading = false;
    isFailed = true;
    OnLoadCallback.Emit();
}

void CoopEventBehaviour::CoopEventResultTotal::OnLoadData(const engine::JSONNode& json) {
    isLoading = false;
    isFailed = false;
    totalPoints = 0;
    const engine::JSONNode history = json.Exists() ? json["history"] : engine::JSONNode();
    if (history.IsArray()) {
        // A later week of the same event wins.
        std::map<int, CoopEventResultWeek> weeks;
        for (std::size_t i = 0; i < history.Count(); ++i) {
            const engine::JSONNode element = history[i];
            if (!element.IsObject()) {
                continue;
            }
            CoopEventResultWeek week(element);
            weeks.insert_or_assign(week.id, std::move(week));
        }
        weekList.clear();
        for (int i = 0; i < weekCount; ++i) {
            const int eid = eventId - i;
            const auto found = weeks.find(eid);
            weekList.push_back(found != weeks.end() ? found->second : CoopEventResultWeek(eid));
            totalPoints += weekList.back().totalPoints;
        }
        std::reverse(weekList.begin(), weekList.end());
    }
    isInited = true;
    OnLoadCallback.Emit();
}
