// The milestone slots of an ended event: each member who took part picks
// one slot of every milestone his co-op's race points reached, and until he
// picked any he may pay to have all his slots dealt anew.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tools/testserver/lib/EventBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

std::string MilestoneKey(int number) { return "m" + std::to_string(number); }

bool IsEmptySlot(const Json& slot) {
    const std::string sname = TextOf(Member(slot, "sname"));
    return sname.empty() || sname == "-";
}

}  // namespace

std::optional<EventBook::Dates> EventBook::RewardPhase(long long coopId, const std::string& eid,
                                                       long long now) const {
    if (const std::optional<Dates> previous = Previous(coopId, now); previous && previous->eid == eid) {
        return previous;
    }
    const std::optional<Dates> current = Current(coopId, now);
    if (current && current->eid == eid && current->end <= now && now < current->end + regattaTimeout_) {
        return current;
    }
    return std::nullopt;
}

Json EventBook::MilestoneSlotsOf(const PlayerEvent& player) const {
    if (player.dealt.is_object()) return player.dealt;
    const Json& world = Member(config_, "milestones");
    return world.is_object() ? world : Json::object();
}

long long EventBook::MilestoneShufflePrice() const { return SecondsOf("milestone_shuffle_cost", 0); }

std::string EventBook::TakeMilestoneSlot(CoopBook& coops, const std::string& uid, const std::string& eid, int number,
                                         int slot, long long now, Json& paid) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr) return "not in a co-op";
    const std::optional<Dates> dates = RewardPhase(coop->id, eid, now);
    if (!dates) return "no rewards now";
    if (!TakesPart(*coop, uid, *dates)) return "not taking part";
    CoopEvent& event = EventFor(coop->id, *dates, now);
    PlayerEvent& player = event.players[uid];
    if (player.milestones.count(number) > 0) return "already taken";
    // The need points of the co-op's size, as many as took part; the
    // largest size's when the world lists none for it.
    long long taking = 0;
    for (const CoopBook::Member& member : coop->members) taking += TakesPart(*coop, member.uid, *dates) ? 1 : 0;
    const Json& needs = Member(Member(config_, "conf"), "milestones");
    Json list = Member(needs, std::to_string(taking));
    if (!list.is_array() && needs.is_object()) {
        for (const auto& [key, value] : needs.items()) list = value;
    }
    if (!list.is_array() || number < 1 || number > static_cast<int>(list.size())) return "no such milestone";
    const long long need = CountOf(list[static_cast<std::size_t>(number - 1)]);
    const auto& race = RaceOf(dates->eid, coop->id);
    const auto racer = race.find(coop->id);
    const long long have = racer != race.end() ? racer->second.points : 0;
    if (have < need) return "milestone not reached";
    const Json slots = Member(MilestoneSlotsOf(player), MilestoneKey(number));
    if (!slots.is_array() || slot < 0 || slot >= static_cast<int>(slots.size()) ||
        IsEmptySlot(slots[static_cast<std::size_t>(slot)])) {
        return "no such slot";
    }
    paid = slots[static_cast<std::size_t>(slot)];
    player.milestones[number] = slot;
    return {};
}

std::string EventBook::ShuffleMilestones(CoopBook& coops, const std::string& uid, const std::string& eid,
                                         long long now, Json& dealt) {
    CoopBook::Coop* coop = coops.CoopOf(uid);
    if (coop == nullptr) return "not in a co-op";
    // The client may leave the event id out: the ended event of his co-op.
    std::optional<Dates> dates = RewardPhase(coop->id, eid, now);
    if (!dates && eid.empty()) {
        dates = Previous(coop->id, now);
        if (!dates) {
            const std::optional<Dates> current = Current(coop->id, now);
            if (current) dates = RewardPhase(coop->id, current->eid, now);
        }
    }
    if (!dates) return "no rewards now";
    if (!TakesPart(*coop, uid, *dates)) return "not taking part";
    PlayerEvent& player = EventFor(coop->id, *dates, now).players[uid];
    if (!player.milestones.empty()) return "a slot was taken";
    // Seeded by the event, the player and his count of shuffles: the same
    // run deals the same cards.
    ++player.shuffles;
    std::seed_seq seed{static_cast<unsigned>(std::hash<std::string>{}(dates->eid + "/" + uid)),
                       static_cast<unsigned>(player.shuffles)};
    std::mt19937 random(seed);
    Json slots = MilestoneSlotsOf(player);
    for (auto& [key, list] : slots.items()) {
        if (list.is_array() && list.size() > 1) {
            // A turn of at least one place, so every shuffle shows.
            std::vector<Json> cards(list.begin(), list.end());
            std::uniform_int_distribution<std::size_t> turn(1, cards.size() - 1);
            std::rotate(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(turn(random)), cards.end());
            std::shuffle(cards.begin() + 1, cards.end(), random);
            list = Json(cards);
        }
    }
    player.dealt = slots;
    dealt = slots;
    return {};
}

}  // namespace testserver
