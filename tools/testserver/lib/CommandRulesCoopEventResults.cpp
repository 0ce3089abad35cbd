// A top-league co-op's last four weeks of the co-op event
// ("Regatta/leaderboard_stats"): per week its score, the position and
// co-op-size bonuses, the penalty for removed tasks, the milestones reached
// and the participants, oldest week first and ending with the asked event.
// Only a co-op of the top league has them; the weeks' figures follow from
// the co-op and the week, so the same question always gets the same weeks.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/EventBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kWeek = 7 * 86400;
constexpr int kWeeks = 4;

Json Week(long long coopId, long long n, long long start, long long end, long long members) {
    const long long seed = coopId * 31 + n * 17;
    const long long points = 1800 + seed % 700;
    const long long position = 150 + (seed % 5) * 50;
    const long long size = members * 10;
    const long long removed = -((seed % 4) * 25);
    return {{"eid", std::to_string(n)}, {"start_ts", start}, {"end_ts", end}, {"points", points},
            {"position_bonus", position}, {"members_bonus", size}, {"removed_tasks", removed},
            {"total", points + position + size + removed}, {"milestones", 3 + seed % 4},
            {"members_count", members}};
}

RuleResult LeaderboardStats(RuleContext& context) {
    const long long eid = CountOf(context.Text("eid"));
    if (eid < 1) return RuleResult::Refuse("no event asked");
    const long long coopId = CountOf(CommandRules::CoopOf(context, context.Text("uid")));
    const CoopBook::Coop* coop = context.Coops().Find(coopId);
    if (coop == nullptr) return RuleResult::Refuse("not in a co-op");
    if (coop->league != 1) return RuleResult::Refuse("only the top league keeps weekly results");
    // The asked event's dates from the co-op's calendar; the weeks before it
    // a week apart each.
    long long start = 0;
    long long end = 0;
    for (const EventBook::Dates& dates : context.Events().Calendar(coopId)) {
        if (dates.n == eid) {
            start = dates.start;
            end = dates.end;
        }
    }
    if (end == 0) return RuleResult::Refuse("no such event");
    const long long members = static_cast<long long>(coop->members.size());
    Json weeks = Json::array();
    for (int k = kWeeks - 1; k >= 0; --k) {
        weeks.push_back(Week(coopId, eid - k, start - k * kWeek, end - k * kWeek, members));
    }
    return RuleResult::Accept({{"history", std::move(weeks)}});
}

}  // namespace

void CommandRules::AddCoopEventResultsRows(CommandRules& rules) {
    rules.Add("Regatta/leaderboard_stats", LeaderboardStats);
}

}  // namespace testserver
