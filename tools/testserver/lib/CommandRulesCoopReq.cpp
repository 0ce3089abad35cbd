// A co-op member's new resource request ("Coop/request_create": "coop_id",
// "res_name", "res_count", "speedup"). Each member holds one request; a new
// one replaces it once its donations are collected. A new request is free
// once the co-op's "request_period" (hours, 6 when absent) has passed since
// the last one; before that it costs the ruby price "new_request_speedup"
// sets by the whole hours left (its first entry with as many hours left as
// it has entries less one, its last in the final hour), and only a request
// sent with "speedup" 1 pays it. With more hours left than the list has
// prices the request is free. A plain member (below elder) asks nothing
// within "request_join_restrict_time" of joining ("coop" of rules.json, a
// day when absent). The count is the one the item's category allows
// ("donations_limits_by_cats" by "coop"."request_categories"); an item no
// category table names keeps the count asked.
#include <optional>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kHour = 3600;
constexpr long long kDefaultPeriodHours = 6;
constexpr long long kDefaultJoinRestrict = 86400;

const Json& CoopRules(const RuleContext& context) { return Member(context.world.rules, "coop"); }
const Json& CoopConfig(const RuleContext& context) { return Member(CoopRules(context), "config"); }

// The experience a donor earns per item: "coop"."request_bonus_xp", 1 when absent.
long long BonusXp(const RuleContext& context) { return NumberOr(CoopRules(context), "request_bonus_xp", 1); }

// Rubies for a request with `left` seconds of the period still to run.
long long HelpPriceFor(const Json& prices, long long left) {
    if (left <= 0 || !prices.is_array()) return 0;
    const long long hours = left / kHour;
    const auto count = static_cast<long long>(prices.size());
    if (hours >= count) return 0;
    return CountOf(prices[static_cast<std::size_t>(count - hours - 1)]);
}

// The count the item's category allows; nullopt for an item no category names.
std::optional<long long> AllowedCount(const RuleContext& context, const std::string& item) {
    const std::string category = TextOf(Member(Member(CoopRules(context), "request_categories"), item));
    if (category.empty()) return std::nullopt;
    return CountOf(Member(Member(CoopConfig(context), "donations_limits_by_cats"), category));
}

bool Leads(const std::string& role) { return role == "owner" || role == "deputy" || role == "elder"; }

RuleResult RequestCreate(RuleContext& context) {
    CoopBook& book = context.Coops();
    const std::string uid = context.Text("uid");
    const auto coopId = context.Number("coop_id");
    const std::string item = context.Text("res_name");
    const auto count = context.Number("res_count");
    const bool speedup = context.Number("speedup").value_or(0) == 1;
    if (uid.empty() || !coopId || item.empty() || !count || *count < 1) return RuleResult::Refuse("bad request");
    CoopBook::Coop* coop = book.Find(*coopId);
    const CoopBook::Member* member = coop != nullptr ? coop->FindMember(uid) : nullptr;
    if (member == nullptr) return RuleResult::RefuseWith("not in this co-op");

    const long long restrict = NumberOr(CoopRules(context), "request_join_restrict_time", kDefaultJoinRestrict);
    if (!Leads(member->role) && member->joinTs > 0 && context.now < member->joinTs + restrict) {
        return RuleResult::RefuseWith("joined too recently");
    }
    if (const auto allowed = AllowedCount(context, item)) {
        if (*allowed < 1) return RuleResult::RefuseWith("not requestable");
        if (*count != *allowed) return RuleResult::RefuseWith("wrong count");
    }

    long long price = 0;
    if (const auto found = coop->requests.find(uid); found != coop->requests.end() && !found->second.sname.empty()) {
        const long long period = NumberOr(CoopConfig(context), "request_period", kDefaultPeriodHours) * kHour;
        price = HelpPriceFor(Member(CoopConfig(context), "new_request_speedup"), found->second.ts + period - context.now);
    }
    if (price > 0 && !speedup) return RuleResult::RefuseWith("request period");
    if (price > 0 && !context.player.Has("ruby", price)) return RuleResult::RefuseWith("not enought founds");

    const CoopBook::Outcome outcome = book.RequestCreate(uid, *coopId, item, *count, BonusXp(context), context.now);
    if (!outcome.done) {
        return outcome.error.empty() ? RuleResult::Refuse("refused") : RuleResult::RefuseWith(outcome.error);
    }
    if (price > 0) context.player.Take("ruby", price);
    const CoopBook::Coop* after = book.Find(*coopId);
    return RuleResult::Accept(
        {{"request", after != nullptr ? CoopBook::RequestRecord(*after, uid) : Json::object()},
         {"coop", after != nullptr ? context.CoopRecord(*after) : Json::object()}});
}

}  // namespace

void CommandRules::AddCoopReqRows(CommandRules& rules) { rules.Add("Coop/request_create", RequestCreate); }

}  // namespace testserver
