// The bank and the device store as the stand-in plays them. The world's
// rules ("bank" of rules.json) give the farm answer's "Bank" as every player
// starts with it; a limited target pack's "left" falls with each purchase and
// comes back whole at its "more_packs_in" on the server's clock. The store's
// catalogue ("Store/catalogue") lists a title, a price, its text and a
// currency code per product; a purchase ("Store/purchase") is confirmed once
// per purchase id and credits the product from the player's "Bank": rubies,
// coins and pack items go into his holdings; the answer tells what he holds
// of each item then ("holdings") and, for a limited pack, its "left" and
// "more_packs_in". An unknown product, one the catalogue or the bank does not
// sell, or a sold-out pack is refused.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;

const Json& BankRules(const WorldFarm& world) {
    static const Json none = Json::object();
    const auto it = world.rules.find("bank");
    return it != world.rules.end() && it->is_object() ? *it : none;
}

// The player's own side of a limited pack: bought since it was last full,
// and when more come once it is sold out.
struct PackState {
    long long bought = 0;
    long long restock = 0;
};

PackState PackOf(const PlayerState& player, const std::string& id, long long now) {
    PackState state;
    const Json& packs = rulejson::Member(player.bank, "packs");
    const Json& mine = rulejson::Member(packs, id);
    state.bought = rulejson::NumberOr(mine, "bought", 0);
    state.restock = rulejson::NumberOr(mine, "restock", 0);
    if (state.restock > 0 && now >= state.restock) {
        state = PackState{};
    }
    return state;
}

long long LimitOf(const Json& pack) { return rulejson::NumberOr(pack, "limit", 0); }

// A pack row as the farm answer gives it: the stand-in's own keys dropped,
// "left" and "more_packs_in" from the player's purchases.
Json PackAnswer(const Json& pack, const PlayerState* player, long long now) {
    Json row = pack;
    row.erase("limit");
    row.erase("rest");
    const long long limit = LimitOf(pack);
    if (limit <= 0) return row;
    const PackState state = player != nullptr ? PackOf(*player, rulejson::TextOf(pack["id"]), now) : PackState{};
    row["left"] = std::max<long long>(0, limit - state.bought);
    row["more_packs_in"] = state.restock;
    return row;
}

// What the product gives, from the player's bank as the farm answer shows
// it; null when the bank does not sell it.
Json ProductItems(const Json& bank, const std::string& product) {
    for (const char* list : {"Promo_gold", "Promo_silver"}) {
        const Json& packs = rulejson::Member(bank, list);
        if (!packs.is_array()) continue;
        for (const Json& pack : packs) {
            const std::string name = rulejson::TextOf(rulejson::Member(pack, "name"));
            const long long count = rulejson::NumberOr(pack, "count", 0);
            if (!name.empty() && count > 0 && name + "_" + std::to_string(count) == product) {
                return Json::array({{{"name", name}, {"count", count}}});
            }
        }
    }
    for (const char* section : {"SelectedOffers", "SelectedPacks"}) {
        const Json& items = rulejson::Member(rulejson::Member(bank, section), "items");
        if (!items.is_array()) continue;
        for (const Json& target : items) {
            if (rulejson::TextOf(rulejson::Member(target, "id")) == product) {
                const Json& contents = rulejson::Member(target, "items");
                return contents.is_array() ? contents : Json::array();
            }
        }
    }
    const Json& timed = rulejson::Member(bank, "xxx");
    for (const Json& offer : timed.is_array() ? timed : Json::array()) {
        const std::string templ = rulejson::TextOf(rulejson::Member(offer, "offer_template"));
        const std::size_t first = templ.find('_');
        const std::size_t second = first == std::string::npos ? std::string::npos : templ.find('_', first + 1);
        const std::string sold = second == std::string::npos ? templ : templ.substr(0, second);
        if (sold != product) continue;
        Json items = Json::array();
        const Json& bonus = rulejson::Member(offer, "bonus");
        for (const Json& item : bonus.is_array() ? bonus : Json::array()) {
            items.push_back({{"name", rulejson::Member(item, "name")}, {"count", rulejson::Member(item, "value")}});
        }
        return items;
    }
    return nullptr;
}

bool InCatalogue(const Json& rules, const std::string& product) {
    const Json& catalogue = rulejson::Member(rules, "catalogue");
    for (const Json& row : catalogue.is_array() ? catalogue : Json::array()) {
        if (rulejson::TextOf(rulejson::Member(row, "id")) == product) return true;
    }
    return false;
}

// What the player holds of each item of a product once it is paid: the
// client takes the amounts the server keeps from here.
Json HoldingsOf(const PlayerState& player, const Json& items) {
    Json holdings = Json::object();
    for (const Json& item : items.is_array() ? items : Json::array()) {
        const std::string name = rulejson::TextOf(rulejson::Member(item, "name"));
        if (!name.empty()) holdings[name] = player.Count(name);
    }
    return holdings;
}

// A limited pack's "left" and "more_packs_in" after the purchase, as the
// next farm answer will give them.
void AddPackState(const Json& rules, const PlayerState& player, const std::string& product, long long now,
                  Json& answer) {
    const Json& packs = rulejson::Member(rulejson::Member(rules, "SelectedPacks"), "items");
    for (const Json& pack : packs.is_array() ? packs : Json::array()) {
        if (rulejson::TextOf(rulejson::Member(pack, "id")) != product || LimitOf(pack) <= 0) continue;
        const Json row = PackAnswer(pack, &player, now);
        answer["left"] = row["left"];
        answer["more_packs_in"] = row["more_packs_in"];
    }
}

RuleResult Catalogue(RuleContext& context) {
    const Json& catalogue = rulejson::Member(BankRules(context.world), "catalogue");
    return RuleResult::Accept({{"products", catalogue.is_array() ? catalogue : Json::array()}});
}

RuleResult Purchase(RuleContext& context) {
    const std::string product = context.Text("product_id");
    const std::string purchaseId = context.Text("purchase_id");
    if (product.empty() || purchaseId.empty()) return RuleResult::RefuseWith("no product");
    Json& bank = context.player.bank;
    if (!bank.is_object()) bank = Json::object();
    Json& done = bank["purchases"];
    if (!done.is_object()) done = Json::object();
    if (done.contains(purchaseId)) {
        // A store that is asked again about one purchase confirms it again
        // and pays nothing more.
        if (rulejson::TextOf(done[purchaseId]) != product) return RuleResult::RefuseWith("purchase id taken");
        Json again = {{"purchase_id", purchaseId}, {"product_id", product}, {"repeated", 1}};
        const Json& rules = BankRules(context.world);
        const Json items = ProductItems(CommandRules::BankSection(rules, &context.player, context.now), product);
        if (!items.is_null()) {
            again["items"] = items;
            again["holdings"] = HoldingsOf(context.player, items);
        }
        AddPackState(rules, context.player, product, context.now, again);
        return RuleResult::Accept(again);
    }
    const Json& rules = BankRules(context.world);
    const Json shown = CommandRules::BankSection(rules, &context.player, context.now);
    Json items = ProductItems(shown, product);
    // The timed offer pack's sub-packs, while the pack is offered.
    if (items.is_null()) {
        items = CommandRules::OfferPackProductItems(context.world.rules, context.player, context.Text("uid"), product);
    }
    if (items.is_null() || !InCatalogue(rules, product)) return RuleResult::RefuseWith("unknown product");
    const Json& packs = rulejson::Member(rulejson::Member(rules, "SelectedPacks"), "items");
    for (const Json& pack : packs.is_array() ? packs : Json::array()) {
        if (rulejson::TextOf(rulejson::Member(pack, "id")) != product || LimitOf(pack) <= 0) continue;
        PackState state = PackOf(context.player, product, context.now);
        if (state.bought >= LimitOf(pack)) return RuleResult::RefuseWith("sold out");
        ++state.bought;
        if (state.bought >= LimitOf(pack)) state.restock = context.now + rulejson::NumberOr(pack, "rest", 86400);
        bank["packs"][product] = {{"bought", state.bought}, {"restock", state.restock}};
    }
    context.player.GiveAll(items);
    done[purchaseId] = product;
    Json answer = {{"purchase_id", purchaseId}, {"product_id", product}, {"items", items}};
    CommandRules::OnOfferPackPurchase(context.world.rules, context.player, context.Text("uid"), product, answer);
    answer["holdings"] = HoldingsOf(context.player, items);
    AddPackState(rules, context.player, product, context.now, answer);
    return RuleResult::Accept(answer);
}

}  // namespace

Json CommandRules::BankSection(const Json& rules, const PlayerState* player, long long now) {
    Json bank = Json::object();
    for (const char* list : {"Promo_gold", "Promo_silver", "xOffer", "xxx"}) {
        const Json& value = rulejson::Member(rules, list);
        bank[list] = value.is_array() ? value : Json::array();
    }
    for (const char* section : {"SelectedOffers", "SelectedPacks"}) {
        const Json& value = rulejson::Member(rules, section);
        Json shown = {{"show", Json::array()}, {"items", Json::array()}};
        if (value.is_object()) {
            shown["show"] = rulejson::Member(value, "show");
            const Json& items = rulejson::Member(value, "items");
            for (const Json& item : items.is_array() ? items : Json::array()) {
                shown["items"].push_back(PackAnswer(item, player, now));
            }
        }
        bank[section] = shown;
    }
    return bank;
}

void CommandRules::ShowBankInFarmAnswer(const Json& rules, const PlayerState* player, long long now, Json& answer,
                                        const std::string& uid) {
    if (!answer.is_object() || !rules.contains("bank")) return;
    answer["Bank"] = BankSection(rules["bank"], player, now);
    // Timed offers the world shows to one player beside everybody's.
    const Json& own = rulejson::Member(rulejson::Member(rules["bank"], "xOffer_of"), uid);
    for (const Json& id : own.is_array() && !uid.empty() ? own : Json::array()) {
        answer["Bank"]["xOffer"].push_back({{"id", id}});
    }
    if (answer["profile"].is_object()) {
        const Json& timers = player != nullptr ? rulejson::Member(player->bank, "promoTimer") : Json();
        Json shown = timers.is_object() ? timers : Json::object();
        const Json& started = rulejson::Member(rulejson::Member(rules["bank"], "promo_timers"), uid);
        if (shown.empty() && !uid.empty() && started.is_object()) {
            for (auto it = started.begin(); it != started.end(); ++it) {
                if (it.value().is_number()) shown[it.key()] = now - it.value().get<long long>();
            }
        }
        answer["profile"]["PromoTimer"] = shown;
    }
}

void CommandRules::AddBankRows(CommandRules& rules) {
    rules.Add("Store/catalogue", Catalogue);
    rules.Add("Store/purchase", Purchase);
}

}  // namespace testserver
