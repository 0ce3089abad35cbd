// The fortune wheel ("Fortune/*"), per player on the server's clock. The game
// settings' "outmap_fortune_wheel" gives the spins of a cycle
// ("total_spin_amount"), its length from its start ("spin_reset_interval"),
// the slots ("reward_count_in_wheel") and the bonus after the last spin
// ("bonus_items": [{"name_id", "count"}]); rules.json's "fortune_wheel" the
// pool the wheels are dealt from ("pool": [{"sname", "count"}]) and its
// "seed". Every wheel is the slot count of the pool's stacks, drawn by the
// seed, the player and the number of wheels dealt to him, and the prize the
// server chose among them; the answers show it under "profile"."fortune_wheel"
// as the client reads it. The server pays what it chose, whatever the client
// believes it won.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/QuestEvents.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace fortune {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kSpins = 8;
constexpr long long kCycle = 72000;
constexpr long long kSlots = 12;

long long Spins(const RuleContext& context) {
    return std::max<long long>(0, NumberOr(context.world.fortuneWheel, "total_spin_amount", kSpins));
}
long long Cycle(const RuleContext& context) {
    return NumberOr(context.world.fortuneWheel, "spin_reset_interval", kCycle);
}

// The wheel is offered: configured, on, and the player's level reaches its unlock.
bool Offered(const RuleContext& context) {
    const Json& config = context.world.fortuneWheel;
    if (!config.is_object() || !Member(config, "active").is_boolean() || !config["active"].get<bool>()) return false;
    return context.player.level >= NumberOr(Member(config, "unlock"), "lvl", 0);
}

std::uint32_t UidHash(const std::string& uid) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : uid) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Deals the due spin's wheel: the slot count of the pool's stacks (fewer when
// the pool is smaller) and the prize among them.
void Deal(RuleContext& context) {
    FortuneState& state = context.player.fortune;
    const Json& table = Member(context.world.rules, "fortune_wheel");
    const Json& pool = Member(table, "pool");
    std::vector<std::size_t> order(pool.is_array() ? pool.size() : 0);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::seed_seq seed{static_cast<std::uint32_t>(NumberOr(table, "seed", 0)), UidHash(context.Text("uid")),
                       static_cast<std::uint32_t>(state.dealt)};
    std::mt19937 rng(seed);
    std::shuffle(order.begin(), order.end(), rng);
    const long long slots = std::max<long long>(0, NumberOr(context.world.fortuneWheel, "reward_count_in_wheel", kSlots));
    order.resize(std::min<std::size_t>(order.size(), static_cast<std::size_t>(slots)));
    state.items = Json::array();
    for (const std::size_t index : order) {
        const Json& entry = pool[index];
        state.items.push_back({{"sname", TextOf(Member(entry, "sname"))}, {"count", CountOf(Member(entry, "count"))}});
    }
    state.winItem = state.items.empty()
                        ? 0
                        : std::uniform_int_distribution<long long>(1, static_cast<long long>(state.items.size()))(rng);
    ++state.dealt;
}

void OpenCycle(RuleContext& context) {
    FortuneState& state = context.player.fortune;
    state.started = true;
    state.ts = context.now;
    state.spins = 0;
    // The side quest counts the spins of the cycle it is offered in, as the
    // client completes it by them: a new cycle starts its count anew.
    for (const Json* quest : QuestEvents::SideQuests(context.world)) {
        context.player.quests.erase(std::to_string(QuestEvents::IdOf(*quest)));
    }
    Deal(context);
}

bool CycleOver(const RuleContext& context) {
    const FortuneState& state = context.player.fortune;
    return context.now >= state.ts + Cycle(context);
}

RuleResult Shown(RuleContext& context) { return RuleResult::Accept({{"profile", Profile(context)}}); }

RuleResult Get(RuleContext& context) {
    if (!Offered(context)) return RuleResult::Refuse("the wheel is not offered");
    if (!context.player.fortune.started || CycleOver(context)) OpenCycle(context);
    return Shown(context);
}

RuleResult Spin(RuleContext& context) {
    if (!Offered(context)) return RuleResult::Refuse("the wheel is not offered");
    FortuneState& state = context.player.fortune;
    if (!state.started) return RuleResult::Refuse("no wheel was dealt");
    // Only the old cycle's last spin may be paid in it once the cycle is over.
    const bool lastOfOld = context.Text("ignore_time") == "1" && state.spins + 1 == Spins(context);
    if (CycleOver(context) && !lastOfOld) {
        // The wheel the client spun belongs to a cycle that is over: the new
        // one opens, and nothing is paid for a wheel it does not hold, so
        // the client takes back what it credited.
        OpenCycle(context);
        return RuleResult::RefuseShowing("the cycle is over", "refused", {{"profile", Profile(context)}});
    }
    if (state.spins >= Spins(context)) return RuleResult::Refuse("every spin of the cycle was made");
    if (state.winItem < 1 || state.winItem > static_cast<long long>(state.items.size())) {
        return RuleResult::Refuse("the wheel holds no prize");
    }
    context.player.GiveAll(state.items[static_cast<std::size_t>(state.winItem - 1)]);
    ++state.spins;
    // The last wheel stays on show once every spin is made.
    if (state.spins < Spins(context)) Deal(context);
    return Shown(context);
}

RuleResult Bonus(RuleContext& context) {
    if (!Offered(context)) return RuleResult::Refuse("the wheel is not offered");
    FortuneState& state = context.player.fortune;
    if (!state.started || state.spins < Spins(context)) return RuleResult::Refuse("spins remain in the cycle");
    if (state.bonusTs > state.ts) return RuleResult::Refuse("the bonus of the cycle was paid");
    const Json& items = Member(context.world.fortuneWheel, "bonus_items");
    if (items.is_array()) {
        for (const Json& item : items) {
            const std::string name = TextOf(Member(item, "name_id"));
            if (!name.empty()) context.player.Give(name, CountOf(Member(item, "count")));
        }
    }
    // The client reads the bonus as taken only when its stamp is later than
    // the cycle's start: a cycle spun out within its first second still shows it.
    state.bonusTs = std::max(context.now, state.ts + 1);
    return Shown(context);
}

}  // namespace fortune
}  // namespace

void CommandRules::AddFortuneWheelRows(CommandRules& rules) {
    rules.Add("Fortune/get", fortune::Get);
    rules.Add("Fortune/spin", fortune::Spin);
    rules.Add("Fortune/bonus", fortune::Bonus);
}

}  // namespace testserver
