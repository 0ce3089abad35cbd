// The market stand: each player's slots ("slot_<n>", counted from 1) of goods
// on sale, on the server's clock. Goods go on a free slot the player has
// unlocked, at a price within the world's range per unit ("market"."prices"
// of rules.json; any price of at least 1 without one); a withdrawal gives the
// goods back; coins are collected once per sale; a promotion is free once per
// "promo_interval" unless the wait was bought off; the next slot unlocks at
// its price. Another player buys an unsold slot with coins; each sale or
// withdrawal is pushed over the web socket to the owner ("owner=me") and to
// every client that watches the owner's stand ("market_spy"). A player may
// start with a stand of the world's ("market"."stands"); the world's virtual
// buyers take what stays unsold too long.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& StandSettings(const RuleContext& context) { return Member(Member(context.world.rules, "market"), "stand"); }

long long SlotsStart(const RuleContext& context) { return CountOf(Member(Member(StandSettings(context), "slots"), "slots_start")); }

const Json& Upgrades(const RuleContext& context) { return Member(Member(StandSettings(context), "slots"), "upgrades"); }

// The player's stand: {"slots": {"slot_<n>": ...}, "unlocked": [...], "last_adv_add": ts}.
Json& Stand(PlayerState& player) {
    Json& stand = player.market;
    if (!stand.is_object()) stand = Json::object();
    if (!stand["slots"].is_object()) stand["slots"] = Json::object();
    if (!stand["unlocked"].is_array()) stand["unlocked"] = Json::array();
    if (!stand["last_adv_add"].is_number()) stand["last_adv_add"] = 0;
    return stand;
}

long long UsableSlots(RuleContext& context, PlayerState& player) {
    return SlotsStart(context) + static_cast<long long>(Stand(player)["unlocked"].size());
}

std::optional<long long> SlotId(const RuleContext& context) {
    const std::optional<long long> id = context.Number("slot_id");
    if (!id || *id < 1) return std::nullopt;
    return id;
}

std::string Key(long long id) { return "slot_" + std::to_string(id); }

Json ListOf(PlayerState& player, const std::string& uid) {
    Json& stand = Stand(player);
    Json list = stand["slots"];
    list["uid"] = uid;
    list["unlocked"] = stand["unlocked"];
    return list;
}

void Push(RuleContext& context, const std::string& owner, const std::string& buyer, long long slot,
          const std::string& status);

// The server's own buyers ("market"."virtual_buyers": {"after": seconds,
// "uids": [...]}) take goods left unsold on a player's stand for `after`
// seconds, seen when the owner asks for the stand: slot n goes to the buyer
// at (n - 1) modulo their count, so a test knows who bought. A stand the
// world scripts ("market"."stands") stays as the world wrote it.
void VirtualBuyersBuy(RuleContext& context, PlayerState& player, const std::string& owner) {
    const Json& market = Member(context.world.rules, "market");
    const Json& buyers = Member(market, "virtual_buyers");
    const Json& uids = Member(buyers, "uids");
    if (!uids.is_array() || uids.empty()) return;
    if (const Json& scripted = Member(market, "stands"); scripted.is_object() && scripted.contains(owner)) return;
    const long long after = NumberOr(buyers, "after", 3600);
    for (auto& [key, slot] : Stand(player)["slots"].items()) {
        if (!slot.is_object() || slot.value("sold", false) || key.rfind("slot_", 0) != 0) continue;
        if (context.now < CountOf(Member(slot, "ts")) + after) continue;
        const long long id = std::atoll(key.c_str() + 5);
        if (id < 1) continue;
        const std::string buyer = TextOf(uids[static_cast<std::size_t>(id - 1) % uids.size()]);
        slot["sold"] = true;
        slot["customer"] = buyer;
        Push(context, owner, buyer, id, "sold");
    }
}

RuleResult MarketGetList(RuleContext& context) {
    std::string owner = context.Text("owner");
    if (owner.empty()) owner = context.Text("uid");
    const bool own = owner == context.Text("uid");
    PlayerState& player = own ? context.player : context.playerOf(owner);
    if (own) VirtualBuyersBuy(context, player, owner);
    Json& stand = Stand(player);
    Json answer = {{"start_ms", context.NowMs()},
                   {"last_adv_add", stand["last_adv_add"]},
                   {"list", ListOf(player, owner)}};
    // The virtual neighbour's stand is the world's, answered to every player.
    const Json& neighbour = Member(Member(context.world.rules, "market"), "virtual_neighbor");
    if (owner == context.Text("uid") && neighbour.is_object()) answer["list"]["vov"] = neighbour;
    return RuleResult::Accept(std::move(answer));
}

// The world's price range per unit of a good; none: any price goes.
std::optional<std::pair<long long, long long>> PriceRange(const RuleContext& context, const std::string& sname) {
    const Json& range = Member(Member(Member(context.world.rules, "market"), "prices"), sname);
    if (!range.is_array() || range.size() != 2) return std::nullopt;
    return std::pair{CountOf(range[0]), CountOf(range[1])};
}

bool PromotionFree(RuleContext& context, Json& stand) {
    return context.now >= CountOf(stand["last_adv_add"]) + NumberOr(StandSettings(context), "promo_interval", 300);
}

RuleResult AddProduct(RuleContext& context) {
    const std::optional<long long> id = SlotId(context);
    PlayerState& player = context.player;
    Json& stand = Stand(player);
    if (!id || *id > UsableSlots(context, player)) return RuleResult::Refuse("no such slot");
    if (stand["slots"].contains(Key(*id))) return RuleResult::Refuse("the slot is taken");
    const std::string sname = context.Text("product_sname");
    const long long count = context.Number("product_count").value_or(0);
    const long long cost = context.Number("total_cost").value_or(0);
    const long long most = NumberOr(StandSettings(context), "max_items_per_slot", 10);
    if (sname.empty() || count < 1 || count > most) return RuleResult::Refuse("count");
    if (const auto range = PriceRange(context, sname); range && (cost < range->first * count || cost > range->second * count)) {
        return RuleResult::Refuse("price");
    }
    if (cost < 1) return RuleResult::Refuse("price");
    const bool advertise = context.Text("advertise") == "1";
    if (advertise && !PromotionFree(context, stand)) return RuleResult::Refuse("promotion waits");
    if (!player.Take(sname, count)) return RuleResult::Refuse("not enough goods");
    Json slot = {{"sname", sname}, {"count", count}, {"cost", cost}, {"ts", context.now}, {"adv", 0}};
    if (advertise) {
        slot["adv"] = context.now;
        stand["last_adv_add"] = context.now;
    }
    stand["slots"][Key(*id)] = slot;
    return RuleResult::Accept({{"inventory_upd", {{sname, player.Count(sname)}}}});
}

// The unsold slot of the request, or null.
Json* UnsoldSlot(RuleContext& context, PlayerState& player) {
    const std::optional<long long> id = SlotId(context);
    Json& slots = Stand(player)["slots"];
    if (!id || !slots.contains(Key(*id))) return nullptr;
    Json& slot = slots[Key(*id)];
    return slot.value("sold", false) ? nullptr : &slot;
}

RuleResult AddAdvertise(RuleContext& context) {
    Json& stand = Stand(context.player);
    Json* slot = UnsoldSlot(context, context.player);
    if (slot == nullptr) return RuleResult::Refuse("no goods on the slot");
    if (CountOf(Member(*slot, "adv")) != 0) return RuleResult::Refuse("promoted already");
    if (!PromotionFree(context, stand)) return RuleResult::Refuse("promotion waits");
    (*slot)["adv"] = context.now;
    stand["last_adv_add"] = context.now;
    return RuleResult::Accept();
}

RuleResult MarketSpeedup(RuleContext& context) {
    Json& stand = Stand(context.player);
    if (PromotionFree(context, stand)) return RuleResult::Refuse("nothing to speed up");
    const long long rubies = NumberOr(StandSettings(context), "promo_speedup", 2);
    if (!context.player.Take("ruby", rubies)) return RuleResult::Refuse("rubies");
    stand["last_adv_add"] = 0;
    return RuleResult::Accept();
}

void Push(RuleContext& context, const std::string& owner, const std::string& buyer, long long slot,
          const std::string& status) {
    if (!context.toMarket) return;
    context.toMarket(owner, SocketTexts::MarketSale(owner, "me", buyer, static_cast<int>(slot), status),
                     SocketTexts::MarketSale(owner, owner, buyer, static_cast<int>(slot), status));
}

RuleResult CancelProduct(RuleContext& context) {
    Json* slot = UnsoldSlot(context, context.player);
    if (slot == nullptr) return RuleResult::Refuse("no goods on the slot");
    const std::string sname = TextOf(Member(*slot, "sname"));
    context.player.Give(sname, CountOf(Member(*slot, "count")));
    const long long id = *SlotId(context);
    Stand(context.player)["slots"].erase(Key(id));
    Push(context, context.Text("uid"), "", id, "cancel");
    return RuleResult::Accept({{"inventory_upd", {{sname, context.player.Count(sname)}}}});
}

RuleResult CollectMoney(RuleContext& context) {
    const std::optional<long long> id = SlotId(context);
    Json& slots = Stand(context.player)["slots"];
    if (!id || !slots.contains(Key(*id)) || !slots[Key(*id)].value("sold", false)) return RuleResult::Refuse("nothing sold");
    context.player.Give("coins", CountOf(Member(slots[Key(*id)], "cost")));
    slots.erase(Key(*id));
    return RuleResult::Accept();
}

RuleResult MarketUnlockSlot(RuleContext& context) {
    PlayerState& player = context.player;
    Json& stand = Stand(player);
    const std::optional<long long> id = SlotId(context);
    const long long next = UsableSlots(context, player) + 1;
    const Json& upgrades = Upgrades(context);
    const std::size_t level = stand["unlocked"].size();
    if (!id || *id != next || !upgrades.is_array() || level >= upgrades.size()) return RuleResult::Refuse("not the next slot");
    if (!player.Pay(PlayerState::CostsOfItems(Member(upgrades[level], "items")))) return RuleResult::Refuse("price");
    stand["unlocked"].push_back(*id);
    return RuleResult::Accept();
}

RuleResult Purchase(RuleContext& context) {
    const std::string buyer = context.Text("uid");
    const std::string owner = context.Text("owner_uid");
    if (owner.empty() || owner == buyer || !context.playerOf) return RuleResult::Refuse("no such stand");
    PlayerState& ownerState = context.playerOf(owner);
    Json* slot = UnsoldSlot(context, ownerState);
    if (slot == nullptr) return RuleResult::Refuse("sold or empty");
    const long long cost = CountOf(Member(*slot, "cost"));
    if (!context.player.Take("coins", cost)) return RuleResult::Refuse("coins");
    const std::string sname = TextOf(Member(*slot, "sname"));
    context.player.Give(sname, CountOf(Member(*slot, "count")));
    (*slot)["sold"] = true;
    (*slot)["customer"] = buyer;
    Push(context, owner, buyer, *SlotId(context), "sold");
    return RuleResult::Accept({{"inventory_upd", {{sname, context.player.Count(sname)}}}});
}

// The virtual neighbour's goods are the world's and never run out.
RuleResult PurchaseVirtual(RuleContext& context) {
    const Json& neighbour = Member(Member(context.world.rules, "market"), "virtual_neighbor");
    const std::optional<long long> id = SlotId(context);
    if (!id || !neighbour.is_object() || !neighbour.contains(Key(*id))) return RuleResult::Refuse("sold or empty");
    const Json& slot = neighbour[Key(*id)];
    if (!context.player.Take("coins", CountOf(Member(slot, "cost")))) return RuleResult::Refuse("coins");
    const std::string sname = TextOf(Member(slot, "sname"));
    context.player.Give(sname, CountOf(Member(slot, "count")));
    return RuleResult::Accept({{"inventory_upd", {{sname, context.player.Count(sname)}}}});
}

}  // namespace

void CommandRules::SeedMarketStand(const nlohmann::json& worldRules, const std::string& uid, PlayerState& player) {
    const Json& stand = Member(Member(Member(worldRules, "market"), "stands"), uid);
    if (stand.is_object() && player.market.empty()) player.market = stand;
}

void CommandRules::AddMarketRows(CommandRules& rules) {
    rules.Add("Market/get_list", MarketGetList);
    rules.Add("Market/add_product", AddProduct);
    rules.Add("Market/add_advertise", AddAdvertise);
    rules.Add("Market/speedup", MarketSpeedup);
    rules.Add("Market/cancel_product", CancelProduct);
    rules.Add("Market/collect_money", CollectMoney);
    rules.Add("Market/unlock_slot", MarketUnlockSlot);
    rules.Add("Market/purchase", Purchase);
    rules.Add("Market/purchase_vov", PurchaseVirtual);
}

}  // namespace testserver
