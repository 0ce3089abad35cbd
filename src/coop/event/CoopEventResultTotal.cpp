// A co-op's weekly results of the co-op event, as the results window reads them.
#include <memory>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDates.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

namespace {

// "{start} - {end}" by the configured week format; without one the two dates
// joined by a dash, so a week never reads blank.
std::string WeekDate(double start, double end) {
    const auto& info = CoopEventBehaviour::info();
    const std::string first = info ? info->GetLocalizedDateString(start) : std::string();
    const std::string second = info ? info->GetLocalizedDateString(end) : std::string();
    const std::string format = info && !info->weekDateFormat.empty() ? info->weekDateFormat : "{0} - {1}";
    return CoopEventDates::Compose(format, first, second);
}

}  // namespace

CoopEventBehaviour::CoopEventResultTotal::CoopEventResultTotal(int event, int coop) : eventId(event), coopId(coop) {}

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
                record->ApplyData(answer);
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

void CoopEventBehaviour::CoopEventResultTotal::ApplyData(const engine::JSONNode& answer) {
    isLoading = false;
    const engine::JSONNode stats = answer.Exists() ? answer["stats"] : engine::JSONNode();
    if (!stats.IsArray() || stats.Count() == 0) {
        Fail();
        return;
    }
    weekList.clear();
    totalPoints = 0;
    for (std::size_t i = 0; i < stats.Count(); ++i) {
        const engine::JSONNode node = stats[i];
        CoopEventResultWeek week;
        week.coopScore = JSONUtilities::GetIntFromJson(node, "points", 0);
        week.positionBonus = JSONUtilities::GetIntFromJson(node, "position_bonus", 0);
        week.coopSizeBonus = JSONUtilities::GetIntFromJson(node, "members_bonus", 0);
        week.removedTaskPoints = JSONUtilities::GetIntFromJson(node, "removed_tasks", 0);
        // The penalty is sent as a negative number of points.
        week.totalPoints = JSONUtilities::GetIntFromJson(
            node, "total", week.coopScore + week.positionBonus + week.coopSizeBonus + week.removedTaskPoints);
        week.milestoneCount = JSONUtilities::GetIntFromJson(node, "milestones", 0);
        week.participantCount = JSONUtilities::GetIntFromJson(node, "members_count", 0);
        week.weekDate = WeekDate(JSONUtilities::GetDoubleFromJson(node, "start_ts", 0),
                                 JSONUtilities::GetDoubleFromJson(node, "end_ts", 0));
        totalPoints += week.totalPoints;
        weekList.push_back(std::move(week));
    }
    isInited = true;
    isFailed = false;
    OnLoadCallback.Emit();
}
