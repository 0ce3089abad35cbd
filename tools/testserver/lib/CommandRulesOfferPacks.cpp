// The timed offer pack as the stand-in plays it. The world's rules
// ("offer_packs" of rules.json) hold the one pack the server hands the
// players it names: {"pack": {"template_id", "skin_id", "time", "bonus":
// {"items"}, "offer_1", "offer_2", "offer_3"}, "available": seconds the
// never-started pack stays on offer, "players": [uid]}; the others are
// offered none. The farm answer carries it as "timerOffers" with "date"."ts" at
// the player's first farm load and "ts_end" "available" seconds later, its
// run ("history"."start_ts") and whether the bonus was paid; the profile
// tells the same in "offers" ("ts", "start_ts", "collected": sub-pack id to
// bought) and "collected"."bonus". A pack whose bonus is paid is offered no
// more. "Main/startOfferTimer" starts the pack's run when it never ran or its
// run plus the pack's "interval" (as the game settings' "offer_with_timers"
// give it to the client) has passed, else changes nothing. A store purchase of a sub-pack marks it
// bought; the one that completes the pack pays the bonus, once.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;

constexpr const char* kSubPackKeys[] = {"offer_1", "offer_2", "offer_3"};

const Json& PackRules(const Json& rules) {
    return rulejson::Member(rulejson::Member(rules, "offer_packs"), "pack");
}

// The pack, when the player is one it is offered to; null otherwise.
const Json& PackFor(const Json& rules, const std::string& uid) {
    static const Json none;
    const Json& players = rulejson::Member(rulejson::Member(rules, "offer_packs"), "players");
    for (const Json& listed : players.is_array() ? players : Json::array()) {
        if (!uid.empty() && rulejson::TextOf(listed) == uid) return PackRules(rules);
    }
    return none;
}

// The player's side of the pack, kept with his bank: {"ts", "start_ts",
// "collected": {id: true}, "bonus": bool}.
Json& PlayerPack(PlayerState& player) {
    if (!player.bank.is_object()) player.bank = Json::object();
    Json& mine = player.bank["offerPack"];
    if (!mine.is_object()) mine = Json::object();
    return mine;
}

const Json& PlayerPackOf(const PlayerState* player) {
    static const Json none = Json::object();
    if (player == nullptr) return none;
    const Json& mine = rulejson::Member(player->bank, "offerPack");
    return mine.is_object() ? mine : none;
}

// The sub-pack of the pack sold under `product`, or null.
const Json* SubPackOf(const Json& pack, const std::string& product) {
    for (const char* key : kSubPackKeys) {
        const Json& sub = rulejson::Member(pack, key);
        if (sub.is_object() && !product.empty() && rulejson::TextOf(rulejson::Member(sub, "offer_id")) == product) {
            return &sub;
        }
    }
    return nullptr;
}

bool BonusPaid(const Json& mine) {
    const Json& paid = rulejson::Member(mine, "bonus");
    return paid.is_boolean() && paid.get<bool>();
}

bool AllBought(const Json& pack, const Json& collected) {
    for (const char* key : kSubPackKeys) {
        const Json& sub = rulejson::Member(pack, key);
        if (!sub.is_object()) continue;
        const Json& bought = rulejson::Member(collected, rulejson::TextOf(rulejson::Member(sub, "offer_id")));
        if (!(bought.is_boolean() && bought.get<bool>())) return false;
    }
    return true;
}


RuleResult StartOfferTimer(RuleContext& context) {
    const Json& pack = PackFor(context.world.rules, context.Text("uid"));
    if (!pack.is_object()) return RuleResult::RefuseWith("no pack");
    Json& mine = PlayerPack(context.player);
    if (BonusPaid(mine)) return RuleResult::RefuseWith("pack completed");
    const long long start = rulejson::NumberOr(mine, "start_ts", 0);
    const long long length = rulejson::NumberOr(pack, "time", 0);
    const long long interval =
        std::max<long long>(0, rulejson::NumberOr(rulejson::Member(context.world.rules, "offer_packs"), "interval", 172800));
    if (start < 1 || start + length + interval < context.now) {
        mine["start_ts"] = context.now;
    }
    return RuleResult::Accept({{"start_ts", mine["start_ts"]}});
}

}  // namespace

void CommandRules::ShowOfferPackInFarmAnswer(const Json& rules, PlayerState* player, const std::string& uid,
                                             long long firstSeen, Json& answer) {
    const Json& pack = PackFor(rules, uid);
    if (!answer.is_object() || !pack.is_object()) return;
    if (player != nullptr) {
        Json& mine = PlayerPack(*player);
        if (!mine.contains("ts")) mine["ts"] = firstSeen;
    }
    const Json& mine = PlayerPackOf(player);
    const long long shownFrom = rulejson::NumberOr(mine, "ts", firstSeen);
    const long long start = rulejson::NumberOr(mine, "start_ts", 0);
    const Json& collectedMine = rulejson::Member(mine, "collected");
    const Json collected = collectedMine.is_object() ? collectedMine : Json::object();
    const bool bonusPaid = BonusPaid(mine);
    if (answer["profile"].is_object()) {
        answer["profile"]["offers"] = {{"ts", shownFrom}, {"start_ts", start}, {"collected", collected}};
        answer["profile"]["collected"] = {{"bonus", bonusPaid}};
    }
    // A farm answer a test wrote with its own pack keeps it.
    if (answer.contains("timerOffers") || bonusPaid) return;
    const long long available = rulejson::NumberOr(rulejson::Member(rules, "offer_packs"), "available", 172800);
    answer["timerOffers"] = {{"info", pack},
                             {"date", {{"ts", shownFrom}, {"ts_end", shownFrom + available}}},
                             {"history", {{"start_ts", start}, {"collected", {{"bonus", bonusPaid}}}}}};
}

Json CommandRules::OfferPackProductItems(const Json& rules, const PlayerState& player, const std::string& uid,
                                         const std::string& product) {
    const Json* sub = SubPackOf(PackFor(rules, uid), product);
    const Json& mine = PlayerPackOf(&player);
    // A completed pack is offered no more.
    if (sub == nullptr || BonusPaid(mine)) return nullptr;
    const Json& items = rulejson::Member(*sub, "items");
    return items.is_array() ? items : Json::array();
}

void CommandRules::OnOfferPackPurchase(const Json& rules, PlayerState& player, const std::string& uid,
                                       const std::string& product, Json& answer) {
    const Json& pack = PackFor(rules, uid);
    if (SubPackOf(pack, product) == nullptr) return;
    Json& mine = PlayerPack(player);
    Json& collected = mine["collected"];
    if (!collected.is_object()) collected = Json::object();
    collected[product] = true;
    if (BonusPaid(mine) || !AllBought(pack, collected)) return;
    const Json& bonus = rulejson::Member(rulejson::Member(pack, "bonus"), "items");
    if (bonus.is_array()) player.GiveAll(bonus);
    mine["bonus"] = true;
    answer["bonus"] = bonus.is_array() ? bonus : Json::array();
}

void CommandRules::AddOfferPackRows(CommandRules& rules) { rules.Add("Main/startOfferTimer", StartOfferTimer); }

}  // namespace testserver
