// The player's progression. The daily bonus ("getDailyBonus=1", a flag
// request) pays the day of the five-day cycle once a server day: the day is
// the server's own (UTC day of its clock); the "current_day" and
// "current_time_test" the device sends are its own idea of the date and
// decide nothing. A streak goes on when the last day paid was yesterday and
// starts again at the first day otherwise.
//
// Levels: whatever raised the player's experience, once it reaches the
// level's cap (rules "levels": level -> {"exp_max", "bonus"}) the level
// rises, the experience beyond the cap counts towards the next one and the
// level's "bonus" (what reaching the next level brings) is paid. The answer's
// profile then tells the level, the experience, the caps and the next bonus.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/ServerClock.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using rulejson::CountOf;
using rulejson::Member;
using rulejson::TextOf;

// The days of the cycle that name an item.
Json CycleDays(const WorldFarm& world) {
    Json days = Json::array();
    const Json& listed = Member(world.dailyBonusConfig, "days");
    if (!listed.is_array()) return days;
    for (const Json& day : listed) {
        const std::string name = TextOf(Member(day, "bonus_sname"));
        if (!name.empty() && name != "-") days.push_back(day);
    }
    return days;
}

RuleResult TakeDailyBonus(RuleContext& context) {
    const Json days = CycleDays(context.world);
    if (days.empty()) return RuleResult::Refuse("the world has no daily bonus");
    PlayerState& player = context.player;
    const long long today = context.now / kDay;
    if (player.dailyBonusDay >= today) return RuleResult::Refuse("today's daily bonus was paid already");
    const long long streak = player.dailyBonusDay == today - 1 ? player.dailyBonusCount + 1 : 1;
    const Json& day = days[static_cast<std::size_t>((streak - 1) % static_cast<long long>(days.size()))];
    const std::string name = TextOf(Member(day, "bonus_sname"));
    const long long count = CountOf(Member(day, "bonus_value"));
    player.Give(name, count);
    player.dailyBonusDay = today;
    player.dailyBonusCount = streak;
    return RuleResult::Accept(Json{{"daily_bonus", {{"day_count", streak + 1}}},
                                   {"bonus", {{"name", name}, {"count", count}}}});
}

const Json& LevelRow(const WorldFarm& world, long long level) {
    return Member(Member(world.rules, "levels"), std::to_string(level));
}

}  // namespace

void CommandRules::AddProgressRows(CommandRules& rules) { rules.Add("flag:getDailyBonus", TakeDailyBonus); }

void CommandRules::RaiseLevel(RuleContext& context, long long expBefore, nlohmann::json& profile) {
    PlayerState& player = context.player;
    if (player.exp == expBefore) return;
    bool rose = false;
    for (;;) {
        const long long cap = CountOf(Member(LevelRow(context.world, player.level), "exp_max"));
        if (cap <= 0 || player.exp < cap) break;
        player.exp -= cap;
        player.GiveAll(Member(LevelRow(context.world, player.level), "bonus"));
        player.level += 1;
        rose = true;
    }
    if (rose) {
        const long long level = player.level;
        const Json& bonus = Member(LevelRow(context.world, level), "bonus");
        player.levelRecord = Json{
            {"exp_max", CountOf(Member(LevelRow(context.world, level), "exp_max"))},
            {"exp_max_next", CountOf(Member(LevelRow(context.world, level + 1), "exp_max"))},
            {"level_bonus", {{std::to_string(level), {{std::to_string(level + 1), bonus.is_array() ? bonus : Json::array()}}}}},
        };
    }
    profile["level"] = player.level;
    profile["exp"] = player.exp;
    if (rose) {
        // The wallet as the level's bonus left it, over what the rule said.
        profile["coins"] = player.coins;
        profile["ruby"] = player.ruby;
    }
    if (player.levelRecord.is_object()) {
        for (const auto& [key, value] : player.levelRecord.items()) profile[key] = value;
    }
}

}  // namespace testserver
