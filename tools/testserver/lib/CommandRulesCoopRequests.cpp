// Donations to the resource requests in a co-op (a member asks for an item
// with "Coop/request_create", CommandRulesCoopReq.cpp): the others give
// one item at a time ("Coop/request_donate": the requester "to", the item
// "res_name"), each within his daily allowance ("coop"."max_donate_count" of
// rules.json, 20 when absent) counted on the server's UTC date, out of his
// own stock and never past the requested count; the requester takes what
// was given ("Coop/request_collect"), never more than was donated and only
// while his storage has room for all of it. A donor
// earns the request's bonus experience with each accepted donation.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kDefaultDailyAllowance = 20;

long long DailyAllowance(const RuleContext& context) {
    return NumberOr(Member(context.world.rules, "coop"), "max_donate_count", kDefaultDailyAllowance);
}

RuleResult Refusal(const CoopBook::Outcome& outcome) {
    return outcome.error.empty() ? RuleResult::Refuse("refused") : RuleResult::RefuseWith(outcome.error);
}

RuleResult RequestDonate(RuleContext& context) {
    CoopBook& book = context.Coops();
    const std::string donor = context.Text("uid");
    const auto coopId = context.Number("coop_id");
    const std::string owner = context.Text("to");
    const std::string item = context.Text("res_name");
    if (donor.empty() || !coopId || owner.empty() || item.empty()) return RuleResult::Refuse("bad request");
    const auto held = context.player.items.find(item);
    if (held == context.player.items.end() || held->second < 1) return RuleResult::RefuseWith("not enough");
    const CoopBook::Outcome outcome =
        book.RequestDonate(donor, *coopId, owner, item, DailyAllowance(context), context.now);
    if (!outcome.done) return Refusal(outcome);
    held->second -= 1;
    const CoopBook::Coop* coop = book.Find(*coopId);
    const Json request = coop != nullptr ? CoopBook::RequestRecord(*coop, owner) : Json::object();
    context.player.exp += CountOf(Member(request, "xp"));
    return RuleResult::Accept({{"request", request}});
}

RuleResult RequestCollect(RuleContext& context) {
    CoopBook& book = context.Coops();
    const std::string uid = context.Text("uid");
    const auto coopId = context.Number("coop_id");
    if (uid.empty() || !coopId) return RuleResult::Refuse("bad request");
    const CoopBook::Coop* before = book.Find(*coopId);
    const Json waiting = before != nullptr ? CoopBook::RequestRecord(*before, uid) : Json::object();
    const std::string item = TextOf(Member(waiting, "sname"));
    // All that waits is paid at once, so it must all fit: a full storage
    // takes nothing and the donations keep waiting.
    const long long due = CountOf(Member(waiting, "donated")) - CountOf(Member(waiting, "collected"));
    if (!item.empty() && !CommandRules::StorageTakes(context, item, due)) return RuleResult::RefuseWith("storage full");
    long long taken = 0;
    const CoopBook::Outcome outcome = book.RequestCollect(uid, *coopId, taken);
    if (!outcome.done) return Refusal(outcome);
    if (taken > 0 && !item.empty()) context.player.items[item] += taken;
    const CoopBook::Coop* coop = book.Find(*coopId);
    return RuleResult::Accept(
        {{"collected", taken},
         {"request", coop != nullptr ? CoopBook::RequestRecord(*coop, uid) : Json::object()}});
}

}  // namespace

void CommandRules::AddCoopRequestRows(CommandRules& rules) {
    rules.Add("Coop/request_donate", RequestDonate);
    rules.Add("Coop/request_collect", RequestCollect);
}

}  // namespace testserver
