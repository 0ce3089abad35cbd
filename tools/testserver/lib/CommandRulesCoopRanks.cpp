// A co-op's ranks: a member moves another one rank up or down
// ("Coop/promote", "role" the rank asked for) or removes him
// ("Coop/discard", the co-op by "id"). Both go by rank, as the members'
// clients judge the lines that announce them: the actor ranks above the
// member's present rank, a rank moves one step and never to owner, and an
// elder or higher removes those below him. A refusal changes nothing.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/CoopBook.h"

namespace testserver {

namespace {

constexpr int kOwnerRank = 1;
constexpr int kElderRank = 3;

struct Parties {
    CoopBook::Coop* coop = nullptr;
    const CoopBook::Member* actor = nullptr;
    CoopBook::Member* member = nullptr;
};

// The co-op and both players, the actor ranking above the member; empty
// with the reason otherwise.
Parties Find(RuleContext& context, const std::string& coopKey, std::string& why) {
    const std::optional<long long> coopId = context.Number(coopKey);
    CoopBook::Coop* coop = coopId ? context.Coops().Find(*coopId) : nullptr;
    if (coop == nullptr) {
        why = "no such co-op";
        return {};
    }
    const std::string actor = context.Text("uid");
    const std::string member = context.Text("member_id");
    const CoopBook::Member* by = coop->FindMember(actor);
    CoopBook::Member* target = coop->FindMember(member);
    if (by == nullptr || target == nullptr || actor == member) {
        why = "not in this co-op";
        return {};
    }
    if (CoopBook::Rank(by->role) >= CoopBook::Rank(target->role)) {
        why = "no right";
        return {};
    }
    return {coop, by, target};
}

RuleResult Promote(RuleContext& context) {
    std::string why;
    const Parties parties = Find(context, "coop_id", why);
    if (parties.coop == nullptr) return RuleResult::RefuseWith(why);
    const std::string role = context.Text("role");
    const int from = CoopBook::Rank(parties.member->role);
    const int to = CoopBook::Rank(role);
    if (to <= kOwnerRank || (to != from - 1 && to != from + 1)) return RuleResult::RefuseWith("one step at a time");
    parties.member->role = role;
    return RuleResult::Accept();
}

RuleResult Discard(RuleContext& context) {
    std::string why;
    const Parties parties = Find(context, "id", why);
    if (parties.coop == nullptr) return RuleResult::RefuseWith(why);
    if (CoopBook::Rank(parties.actor->role) > kElderRank) return RuleResult::RefuseWith("no right");
    const std::string member = parties.member->uid;
    std::erase_if(parties.coop->members, [&member](const CoopBook::Member& m) { return m.uid == member; });
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddCoopRanksRows(CommandRules& rules) {
    rules.Add("Coop/promote", Promote);
    rules.Add("Coop/discard", Discard);
}

}  // namespace testserver
