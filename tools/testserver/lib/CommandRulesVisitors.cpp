// The visitors ("Neighbors"): each player's offers start as the world's
// profile has them under "neighbors" ("n<server id>" -> {"ts", "sname",
// "amount", "offer_cost", "offer_exp"}). An offer that has arrived (its "ts"
// passed) is accepted once, with the goods held ("Neighbors/accept_offer"),
// or buying what is short at the world's rubies a unit
// ("Neighbors/buy_and_accept"), and pays its coins and experience; or it is
// refused once ("Neighbors/discard_offer"). Either way the same visitor
// comes back later with the next of the world's offers, "return_time"
// seconds on, and the answer's profile carries the offers standing now.
// The tutorial's deal ("tutorial" "1", visitor 1 only) takes what is held of
// the goods and asks for no more: the tutorial hands the player the goods.
//
//   {"visitors": {"return_time", "missing_unit_rubies": {"<sname>": n},
//                 "next": [{"sname", "amount", "offer_cost", "offer_exp"}]}}
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& VisitorRules(const RuleContext& context) { return Member(context.world.rules, "visitors"); }

// The player's standing offers: as the world had them when the player was
// met (a player of an older state file takes the world's now).
Json& Offers(RuleContext& context) {
    VisitorOffers& visitors = context.player.visitorOffers;
    if (!visitors.started) {
        visitors.started = true;
        if (!visitors.offers.is_object() || visitors.offers.empty()) {
            const Json& start = Member(context.world.profile, "neighbors");
            visitors.offers = start.is_object() ? start : Json::object();
        }
    }
    if (!visitors.offers.is_object()) visitors.offers = Json::object();
    return visitors.offers;
}

// The offer the request names, once it has arrived; else why not.
const Json* ArrivedOffer(RuleContext& context, std::string& why) {
    const std::string key = context.Text("offer_id");
    Json& offers = Offers(context);
    const auto found = offers.find(key);
    if (key.empty() || found == offers.end() || !found->is_object()) {
        why = "no such offer";
        return nullptr;
    }
    if (CountOf(Member(*found, "ts")) > context.now) {
        why = "the visitor has not come yet";
        return nullptr;
    }
    return &*found;
}

// The visitor of that key comes back with the world's next offer.
void Replace(RuleContext& context, const std::string& key) {
    VisitorOffers& visitors = context.player.visitorOffers;
    const Json& next = Member(VisitorRules(context), "next");
    Json offer = Json::object();
    if (next.is_array() && !next.empty()) {
        offer = next[static_cast<std::size_t>(visitors.served) % next.size()];
        if (!offer.is_object()) offer = Json::object();
    }
    ++visitors.served;
    offer["ts"] = context.now + std::max<long long>(0, CountOf(Member(VisitorRules(context), "return_time")));
    Offers(context)[key] = std::move(offer);
}

RuleResult VisitorsAccept(RuleContext& context, bool bought) {
    std::string why;
    const Json* offer = ArrivedOffer(context, why);
    if (offer == nullptr) return RuleResult::Refuse(why);
    const std::string key = context.Text("offer_id");
    const bool tutorial = context.Text("tutorial") == "1";
    if (tutorial && key != "n1") return RuleResult::Refuse("only the first visitor teaches");
    PlayerState& player = context.player;
    const std::string sname = TextOf(Member(*offer, "sname"));
    const long long amount = std::max<long long>(0, CountOf(Member(*offer, "amount")));
    const long long held = sname.empty() ? 0 : std::min(player.Count(sname), amount);
    if (!tutorial) {
        if (!bought && held < amount) return RuleResult::Refuse("not enough goods");
        if (bought) {
            const long long unit =
                std::max<long long>(0, CountOf(Member(Member(VisitorRules(context), "missing_unit_rubies"), sname)));
            const long long rubies = (amount - held) * unit;
            if (!player.Has("ruby", rubies)) return RuleResult::Refuse("rubies");
            player.Take("ruby", rubies);
        }
    }
    if (!sname.empty()) player.Take(sname, held);
    player.Give("coins", CountOf(Member(*offer, "offer_cost")));
    player.Give("exp", CountOf(Member(*offer, "offer_exp")));
    Replace(context, key);
    Json counts = Json::object();
    if (!sname.empty()) counts[sname] = player.Count(sname);
    return RuleResult::Accept({{"inventory_upd", counts}, {"profile", Profile(context)}});
}

RuleResult VisitorsDiscard(RuleContext& context) {
    std::string why;
    if (ArrivedOffer(context, why) == nullptr) return RuleResult::Refuse(why);
    Replace(context, context.Text("offer_id"));
    return RuleResult::Accept({{"profile", Profile(context)}});
}

}  // namespace

void CommandRules::AddVisitorRows(CommandRules& rules) {
    rules.Add("Neighbors/accept_offer", [](RuleContext& context) { return VisitorsAccept(context, false); });
    rules.Add("Neighbors/buy_and_accept", [](RuleContext& context) { return VisitorsAccept(context, true); });
    rules.Add("Neighbors/discard_offer", VisitorsDiscard);
}

}  // namespace testserver
