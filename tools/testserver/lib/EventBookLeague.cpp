// The end of a race as the server settles it for one co-op: its place in
// its race group and the ranking reward that place pays in the league the
// group raced in ("conf"."rewards", one list per league, top league first,
// one entry per place of "name_k"/"count_k" pairs).
#include <algorithm>
#include <string>
#include <vector>

#include "tools/testserver/lib/EventBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// The items of one place's entry, in their number order.
Json ItemsOfPlace(const Json& entry) {
    Json items = Json::array();
    if (!entry.is_object()) return items;
    for (int k = 1; k <= 8; ++k) {
        const std::string name = TextOf(Member(entry, "name_" + std::to_string(k)));
        const long long count = CountOf(Member(entry, "count_" + std::to_string(k)));
        if (!name.empty() && count > 0) items.push_back({{"name", name}, {"count", count}});
    }
    return items;
}

}  // namespace

long long EventBook::PlaceOf(const std::string& eid, long long coopId) {
    const std::map<long long, Racer>& race = RaceOf(eid, coopId);
    std::vector<std::pair<long long, Racer>> order(race.begin(), race.end());
    // More points first; of equals the one that got there first, then the smaller id.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second.points != b.second.points) return a.second.points > b.second.points;
        if (a.second.lastComplete != b.second.lastComplete) return a.second.lastComplete < b.second.lastComplete;
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].first == coopId) return static_cast<long long>(i) + 1;
    }
    return 0;
}

std::string EventBook::CollectRankReward(CoopBook& coops, const std::string& uid, const std::string& eid,
                                         long long now, Json& paid) {
    const CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr) return "not in a co-op";
    const std::optional<Dates> previous = Previous(coop->id, now);
    if (!previous || (!eid.empty() && eid != previous->eid)) return "no finished event";
    if (!TakesPart(*coop, uid, *previous)) return "not a participant";
    CoopEvent& event = EventFor(coop->id, *previous, now);
    PlayerEvent& player = event.players[uid];
    if (player.rewardCollected) return "already collected";
    const std::map<long long, Racer>& race = RaceOf(previous->eid, coop->id);
    const auto own = race.find(coop->id);
    const long long points = own != race.end() ? own->second.points : 0;
    // The first milestone of a race of this many co-ops.
    const Json& needs = Member(Member(Member(config_, "conf"), "milestones"), std::to_string(race.size()));
    const long long first = needs.is_array() && !needs.empty() ? CountOf(needs[0]) : 0;
    if (first <= 0 || points < first) return "first milestone not reached";
    const auto league = groupLeagues_.find(previous->eid);
    const long long raced = league != groupLeagues_.end() ? league->second : 0;
    const Json& rewards = Member(Member(config_, "conf"), "rewards");
    if (raced < 1 || !rewards.is_array() || raced > static_cast<long long>(rewards.size())) return "no league rewards";
    const Json& places = rewards[static_cast<std::size_t>(raced - 1)];
    const long long place = PlaceOf(previous->eid, coop->id);
    if (!places.is_array() || place < 1 || place > static_cast<long long>(places.size())) return "place pays nothing";
    paid = ItemsOfPlace(places[static_cast<std::size_t>(place - 1)]);
    if (paid.empty()) return "place pays nothing";
    player.rewardCollected = true;
    return {};
}

long long EventBook::LeagueEarned(long long raced, long long place, long long racers) const {
    const Json& leagues = Member(config_, "leagues");
    if (!leagues.is_array() || place < 1 || place > racers) return raced;
    const Json* own = nullptr;
    bool higher = false;
    bool lower = false;
    for (const Json& league : leagues) {
        const long long index = CountOf(Member(league, "index"));
        if (index == raced) own = &league;
        higher = higher || index == raced - 1;
        lower = lower || index == raced + 1;
    }
    if (own == nullptr) return raced;
    const long long up = CountOf(Member(*own, "up"));
    const long long down = CountOf(Member(*own, "down"));
    // Rising wins where a short race lets both counts reach one place.
    if (higher && place <= up) return raced - 1;
    if (lower && place > racers - down) return raced + 1;
    return raced;
}

void EventBook::SettleLeague(CoopBook& coops, const std::string& uid, long long now) {
    if (!moveLeagues_) return;
    CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr) return;
    const std::optional<Dates> previous = Previous(coop->id, now);
    if (!previous) return;
    std::set<long long>& settled = leagueSettled_[previous->eid];
    if (settled.count(coop->id) != 0) return;
    const auto league = groupLeagues_.find(previous->eid);
    const long long raced = league != groupLeagues_.end() ? league->second : 0;
    const long long place = PlaceOf(previous->eid, coop->id);
    if (raced < 1 || place < 1) return;
    settled.insert(coop->id);
    coop->league = LeagueEarned(raced, place, static_cast<long long>(RaceOf(previous->eid, coop->id).size()));
}

}  // namespace testserver
