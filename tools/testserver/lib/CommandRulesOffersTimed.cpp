// The timed bank offers' countdowns as the stand-in keeps them. A
// "save_PromoTimer=1" request (a flag request) names the offer's template in
// "promo_id": its run starts now in the player's "PromoTimer" when it never
// ran or its run ("timer" of the world's "xxx" record) is over; a running one
// is left as it is. A template the bank does not offer is refused. The farm
// answer's profile shows the starts back ("PromoTimer"); a player who started
// none of his own begins with the world's "promo_timers" of his uid.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;

const Json* TimedOffer(const WorldFarm& world, const std::string& templ) {
    const auto bank = world.rules.find("bank");
    if (bank == world.rules.end() || !bank->is_object()) return nullptr;
    const Json& offers = rulejson::Member(*bank, "xxx");
    if (!offers.is_array()) return nullptr;
    // The world's own records (a pointer into them outlives the loop).
    for (const Json& offer : offers) {
        if (rulejson::TextOf(rulejson::Member(offer, "offer_template")) == templ) return &offer;
    }
    return nullptr;
}

RuleResult SavePromoTimer(RuleContext& context) {
    const std::string templ = context.Text("promo_id");
    if (templ.empty()) return RuleResult::Refuse("no promo_id");
    const Json* offer = TimedOffer(context.world, templ);
    if (offer == nullptr) return RuleResult::Refuse("no timed offer of template " + templ);
    Json& bank = context.player.bank;
    if (!bank.is_object()) bank = Json::object();
    Json& timers = bank["promoTimer"];
    if (!timers.is_object() || timers.empty()) {
        // The world's starts of this player become his own before one changes.
        timers = Json::object();
        const auto rules = context.world.rules.find("bank");
        const Json& started = rules != context.world.rules.end()
                                  ? rulejson::Member(rulejson::Member(*rules, "promo_timers"),
                                                     context.request.Param("uid").value_or(""))
                                  : Json();
        for (auto it = started.begin(); started.is_object() && it != started.end(); ++it) {
            if (it.value().is_number()) timers[it.key()] = context.now - it.value().get<long long>();
        }
    }
    const long long run = rulejson::NumberOr(*offer, "timer", 0);
    const long long start = timers.contains(templ) && timers[templ].is_number() ? timers[templ].get<long long>() : 0;
    const bool started = start < 1 || start + run < context.now;
    if (started) timers[templ] = context.now;
    return RuleResult::Accept({{"promo_id", templ}, {"started", started}, {"PromoTimer", timers}});
}

}  // namespace

void CommandRules::AddOfferTimerRows(CommandRules& rules) { rules.Add("flag:save_PromoTimer", SavePromoTimer); }

}  // namespace testserver
