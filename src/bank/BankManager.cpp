/*
 * Keeps the bank's offer lists, its product table and the store's catalogue, and carries a
 * purchase from the tap to its delivery. Initialize reads the server's "Bank" section into the
 * lists and the table, then asks for the catalogue, whose prices OnCatalogue copies into the
 * matching table entries. Purchase goes through AskStore, and OnPurchaseAnswer sorts the reply
 * into confirmed, refused or unanswered; a confirmed one ends in DelayedPaymentManager. Requests
 * wait in the shared state until answered, and a generation number makes store callbacks from
 * before a reset do nothing.
 */
#include "src/bank/BankManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/StoredSettings.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/SplitText.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

BankManager::State BankManager::state;

namespace bank_manager {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Algorithms of the pack lists: slot = "id" - 1; a slot out of range is
// skipped; the product id is "name" joined to "count".
void ReadPacks(const engine::JSONNode& list, std::vector<std::optional<std::string>>& ids, std::vector<int>* counts,
               void (*init)(const engine::JSONNode&)) {
    // A list that is no array still gives as many (empty) slots as it has elements.
    const std::size_t slots = list.Exists() ? list.Count() : 0;
    // Every slot starts empty, so a slot that no element fills stays empty instead of moving the
    // packs after it forward.
    ids.assign(slots, std::nullopt);
    if (counts != nullptr) {
        counts->assign(slots, 0);
    }
    for (std::size_t i = 0; list.IsArray() && i < slots; ++i) {
        const engine::JSONNode element = list[static_cast<int>(i)];
        if (!element.IsObject()) {
            continue;
        }
        // In a list of three, id 1 fills slot 0 and id 3 fills slot 2, while id 0 gives -1 and id
        // 4 gives 3, both out of range.
        const int slot = element["id"].AsInt() - 1;
        if (slot < 0 || static_cast<std::size_t>(slot) >= slots) {
            continue;
        }
        const engine::JSONNode name = element["name"];
        const engine::JSONNode count = element["count"];
        if (name.IsString() && count.Exists() && count.AsInt() > 0) {
            ids[static_cast<std::size_t>(slot)] = name.Value() + "_" + std::to_string(count.AsInt());
        }
        // The product table is written for every slotted entry: one without a
        // usable name or count gets an entry no tile ever asks for.
        init(element);
        if (counts != nullptr) {
            (*counts)[static_cast<std::size_t>(slot)] = count.AsInt();
        }
    }
}

// One target section ("SelectedOffers", "SelectedPacks"): its non-empty
// "show" ids and its targets; a missing section gives none of either.
void ReadTargets(const engine::JSONNode& section, bool isPack, std::vector<std::string>& ids,
                 std::optional<std::vector<BankManager::Target>>& list) {
    ids.clear();
    if (!section.Exists()) {
        // The list is set to an empty one rather than to none, which lets BankManager::ReadTargets
        // go through the packs without checking for a value.
        list = std::vector<BankManager::Target>{};
        return;
    }
    const engine::JSONNode show = section["show"];
    for (std::size_t i = 0; show.IsArray() && i < show.Count(); ++i) {
        std::string id = show[static_cast<int>(i)].Value();
        if (!id.empty()) {
            ids.push_back(std::move(id));
        }
    }
    list = BankManager::Target::ParserArray(section["items"], isPack);
}

// The targets of `list` that `ids` shows, in the list's order.
std::vector<BankManager::Target> VisibleOf(const std::optional<std::vector<BankManager::Target>>& list,
                                           const std::vector<std::string>& ids) {
    std::vector<BankManager::Target> visible;
    if (list) {
        for (const BankManager::Target& target : *list) {
            if (Contains(ids, target.storeId)) {
                visible.push_back(target);
            }
        }
    }
    return visible;
}

// A ruby or coin pack's product table entry: one item of its count.
void WritePackEntry(const engine::JSONNode& entry, BankManager::BankOfferType type, std::string_view itemName) {
    const int count = entry["count"].AsInt();
    BankManager::BaseOfferData data;
    // Built the same way as the slot ids in ReadPacks: name "ruby" with count 100 gives "ruby_100"
    // in both, so a tile's store id finds this entry.
    data.offerId = entry["name"].Value() + "_" + std::to_string(count);
    data.offerType = type;
    // The item takes the fixed name from the caller; the entry's own "name" serves only for the
    // product id.
    data.items.emplace_back(itemName, count);
    BankManager::SetBaseOfferData(std::move(data));
}

}  // namespace bank_manager

// --- records ------------------------------------------------------------------

std::vector<BankManager::Target> BankManager::Target::ParserArray(const engine::JSONNode& node, bool isPack) {
    std::vector<Target> targets;
    for (std::size_t i = 0; node.IsArray() && i < node.Count(); ++i) {
        const engine::JSONNode element = node[static_cast<int>(i)];
        if (!element.IsObject() || !element["id"].Exists()) {
            continue;
        }
        Target target;
        target.isPack = isPack;
        target.storeId = element["id"].Value();
        target.title = element["name"].Value();
        target.limited = element["limited"].AsBool();
        target.left = element["left"].AsInt();
        target.discount = element["discount"].Value();
        target.ts = element["more_packs_in"].AsDouble();
        target.items = MainManager::Item::ParserArray(element["items"], "name", "count");
        // Parsing also writes the product table, so a target that is not among the shown ids has
        // an entry too. This has to come before the move below, which empties the target.
        BaseOfferData::InitFromTarget(target);
        targets.push_back(std::move(target));
    }
    return targets;
}

std::string BankManager::OfferData::StoreIdOf(const std::string& offerId) {
    // Keeps the first two parts: "pack_5_b" gives "pack_5", while an id without two filled parts,
    // such as "pack", comes back unchanged.
    const std::vector<std::string> parts = services::SplitText(offerId, '_');
    if (parts.size() >= 2 && !parts[0].empty() && !parts[1].empty()) {
        return parts[0] + "_" + parts[1];
    }
    return offerId;
}

std::vector<BankManager::OfferData> BankManager::OfferData::ParserArray(const engine::JSONNode& node,
                                                                         const engine::JSONNode& profile) {
    std::vector<OfferData> offers;
    for (std::size_t i = 0; node.IsArray() && i < node.Count(); ++i) {
        const engine::JSONNode element = node[static_cast<int>(i)];
        if (!element.IsObject()) {
            continue;
        }
        OfferData offer;
        offer.id = element["id"].Value();
        offer.offerId = element["offer_template"].Value();
        offer.storeId = StoreIdOf(offer.offerId);
        offer.ts = element["timer"].AsDouble();
        offer.items = MainManager::Item::ParserArray(element["bonus"], "name", "value");
        // An offer whose timer is at 1 or less counts as over and is left out of the list.
        if (offer.ts <= 1.0) {
            continue;
        }
        offer.UpdateParams(profile);
        offers.push_back(std::move(offer));
    }
    return offers;
}

std::vector<std::string> BankManager::OfferData::JSONNodeArrayToList(const engine::JSONNode& node) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; node.IsArray() && i < node.Count(); ++i) {
        const engine::JSONNode element = node[static_cast<int>(i)];
        if (element.IsObject()) {
            std::string id = element["id"].Value();
            if (!id.empty()) {
                ids.push_back(std::move(id));
            }
        }
    }
    return ids;
}

void BankManager::OfferData::UpdateParams(const engine::JSONNode& profile) {
    // The start times are keyed by the full offer template, not by the shortened store id. A
    // profile without an entry for the offer leaves the earlier start time in place.
    const engine::JSONNode timers = profile["PromoTimer"];
    if (timers.IsObject() && timers[offerId].Exists()) {
        lastStartTs = timers[offerId].AsDouble();
    }
}

void BankManager::BaseOfferData::UpdatePriceFromProduct(const engine::StoreProduct& product) {
    // The store's title replaces the one the server's lists gave, so the name shown matches what
    // the store sells.
    title = product.title;
    price = product.price;
    priceString = product.priceText;
}

void BankManager::BaseOfferData::InitRuby(const engine::JSONNode& entry) {
    bank_manager::WritePackEntry(entry, BankOfferType::Ruby, MainManager::NAME_ID_RUBY);
}

void BankManager::BaseOfferData::InitCoins(const engine::JSONNode& entry) {
    bank_manager::WritePackEntry(entry, BankOfferType::Coins, MainManager::NAME_ID_COIN);
}

void BankManager::BaseOfferData::InitFromTarget(const Target& target) {
    BaseOfferData data;
    data.offerId = target.storeId;
    data.offerType = target.isPack ? BankOfferType::PromoConsumables : BankOfferType::PromoRuby;
    data.title = target.title;
    data.items = target.items;
    SetBaseOfferData(std::move(data));
}

void BankManager::BaseOfferData::InitFromOfferSubPack(const std::string& storeId,
                                                      const std::vector<MainManager::Item>& items) {
    BaseOfferData data;
    data.offerId = storeId;
    // This type is what OnPurchaseAnswer looks for when it decides whether to ask
    // DelayedPaymentManager about a complete offer pack.
    data.offerType = BankOfferType::PackWithTimer;
    data.title = LocalizationManager::GetTextByNameId("OFFER_WITH_TIMER_WINDOW_TITLE");
    data.items = items;
    SetBaseOfferData(std::move(data));
}

void BankManager::SavedPaymentOrderData::InitOfferData() {
    // Copies the table entry as it stands now, so later changes of the table do not reach the
    // record. Without an entry the items stay as they were, and OnPurchaseAnswer then takes them
    // from the store's answer.
    const std::shared_ptr<const BaseOfferData> entry = GetBaseOfferData(offerId);
    if (!entry) {
        return;
    }
    items = entry->items;
    title = entry->title;
    price = entry->price;
    priceString = entry->priceString;
}

// --- start-up -------------------------------------------------------------------

void BankManager::Initialize(const engine::JSONNode& root) {
    const engine::JSONNode bank = root["Bank"];
    bank_manager::ReadPacks(bank["Promo_gold"], state.m_RubyStoreIds, &state.m_RubyCounts, &BaseOfferData::InitRuby);
    bank_manager::ReadPacks(bank["Promo_silver"], state.m_CoinsStoreIds, nullptr, &BaseOfferData::InitCoins);
    UpdateTargets(bank.Exists() ? bank : engine::JSONNode());
    // Initialize may run again with newer data, but it asks for the catalogue only once; repeats
    // go through AskCatalogueAgain.
    if (!state.catalogueAsked) {
        state.catalogueAsked = true;
        AskCatalogue();
    }
}

void BankManager::AskCatalogue() {
    ++state.catalogueAsks;
    state.catalogueAsking = true;
    // ResetStaticParams raises the generation, so an answer to a request made before the reset no
    // longer matches and cannot write into the new state.
    const int generation = state.generation;
    engine::Store::Current().Initialize([generation](const std::vector<engine::StoreProduct>& products) {
        if (generation == state.generation) {
            state.catalogueAsking = false;
            OnCatalogue(products);
        }
    });
}

void BankManager::AskCatalogueAgain() {
    // Repeats only after a finished request that left the catalogue empty. The counter includes
    // the first request, so kCatalogueAsks limits all requests together, not just the repeats.
    if (!state.catalogueAsked || state.catalogueAsking || !state.catalogue.empty() ||
        state.catalogueAsks >= kCatalogueAsks) {
        return;
    }
    engine::Log::Info("store: the catalogue is empty; asking again (", state.catalogueAsks + 1, " of ",
                      kCatalogueAsks, ")");
    AskCatalogue();
}

void BankManager::UpdateTargets(const engine::JSONNode& bank) {
    state.m_JsonNodeBank = bank;
    // A new section from the server knows every purchase made before it.
    state.packsBought.clear();
    ReadTargets();
}

void BankManager::UpdateTargets() {
    // The section read again: the packs bought since it came stay bought.
    ReadTargets();
}

void BankManager::ReadTargets() {
    const engine::JSONNode& bank = state.m_JsonNodeBank;
    const engine::JSONNode offers = bank["SelectedOffers"];
    const engine::JSONNode packs = bank["SelectedPacks"];
    // Both calls also refresh the product table, through Target::ParserArray.
    bank_manager::ReadTargets(offers, false, state.m_TargetOffersVisibleIds, state.m_TargetOffers);
    bank_manager::ReadTargets(packs, true, state.m_TargetPacksVisibleIds, state.m_TargetPacks);
    state.m_TargetOffersWithTimerVisibleIds = OfferData::JSONNodeArrayToList(bank["xOffer"]);
    // The empty profile gives no start times; UpdateTimers fills them from the player's profile.
    state.m_TargetOffersWithTimer = OfferData::ParserArray(bank["xxx"], engine::JSONNode());
    // The stored section still has the stock from before the purchases, so reading it again would
    // bring sold packs back. The amounts OnPackBought noted are laid over it.
    for (Target& target : *state.m_TargetPacks) {
        if (const auto it = state.packsBought.find(target.storeId); it != state.packsBought.end()) {
            target.left = it->second.left;
            target.ts = it->second.ts;
        }
    }
}

void BankManager::UpdateTimers(const engine::JSONNode& profile) {
    for (OfferData& offer : state.m_TargetOffersWithTimer) {
        offer.UpdateParams(profile);
    }
}

void BankManager::UpdateBankOfferIcon() {
    const std::vector<Target> offers = targetOffersVisible();
    // The icon shows the first item of the third visible offer, so with fewer than three offers,
    // or a third one without items, it stays as it is.
    if (offers.size() < 3 || offers[2].items.empty()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    BankOfferIconUIBehaviour* icon = hud != nullptr ? hud->bankOfferIconUI.Get() : nullptr;
    if (icon == nullptr || ProfileManager::level() < 1) {
        return;
    }
    const MainManager::Item& item = offers[2].items.front();
    // Picks the picture by the size of the offer, within 2 to 6: closest index 0 gives 1 and is
    // raised to 2, index 4 gives 5, and index 7 gives 8 and is cut to 6. An item named "ruby" at 5
    // then asks for "ruby_5_stroke".
    const int n = std::clamp(GetRubyCountClosestIndex(item.amount()) + 1, 2, 6);
    icon->Set(item.name_id + "_" + std::to_string(n) + "_stroke");
}

void BankManager::ResetStaticParams() {
    // The generation is the one value that outlives the reset, raised by one. If it went back to
    // its default, a late store callback could match the new state and be taken as its own.
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

// --- lists ------------------------------------------------------------------------

std::vector<BankManager::Target> BankManager::targetOffersVisible() {
    return bank_manager::VisibleOf(state.m_TargetOffers, state.m_TargetOffersVisibleIds);
}

std::vector<BankManager::Target> BankManager::targetPacksVisible() {
    return bank_manager::VisibleOf(state.m_TargetPacks, state.m_TargetPacksVisibleIds);
}

std::vector<BankManager::OfferData> BankManager::targetOffersWithTimerVisible() {
    std::vector<OfferData> visible;
    for (const OfferData& offer : state.m_TargetOffersWithTimer) {
        // Timed offers are matched by their own id, whereas the targets above are matched by store
        // id.
        if (bank_manager::Contains(state.m_TargetOffersWithTimerVisibleIds, offer.id)) {
            visible.push_back(offer);
        }
    }
    return visible;
}

int BankManager::GetRubyCountClosestIndex(int count) {
    // With counts 100, 500 and 1200, a count of 700 has distances 600, 200 and 500, so index 1
    // wins. Only a smaller distance replaces the best, so a tie keeps the lower index, and an
    // empty list gives 0.
    int best = INT_MAX;
    int index = 0;
    for (std::size_t i = 0; i < state.m_RubyCounts.size(); ++i) {
        // Worked out in long long, because two ints of opposite sign can lie further apart than an
        // int can hold.
        const long long distance = std::llabs(static_cast<long long>(count) - state.m_RubyCounts[i]);
        if (distance < best) {
            best = static_cast<int>(std::min<long long>(distance, INT_MAX - 1));
            index = static_cast<int>(i);
        }
    }
    return index;
}

std::shared_ptr<const BankManager::BaseOfferData> BankManager::GetBaseOfferData(std::string_view offerId) {
    if (offerId.empty()) {
        return nullptr;
    }
    const auto it = bankDataDict.find(offerId);
    return it != bankDataDict.end() ? it->second : nullptr;
}

void BankManager::SetBaseOfferData(BaseOfferData entry) {
    // The key is copied first, since the entry is moved away with its offerId. An entry under the
    // same id is replaced whole, while anyone holding the old pointer keeps reading the old
    // values.
    std::string key = entry.offerId;
    bankDataDict[std::move(key)] = std::make_shared<const BaseOfferData>(std::move(entry));
}

// --- the store's catalogue ----------------------------------------------------------

bool BankManager::IsInitialized() { return state.catalogueReady; }

void BankManager::OnCatalogue(const std::vector<engine::StoreProduct>& products) {
    // The new answer replaces the old catalogue completely. An empty answer also makes the
    // catalogue ready: listeners are told, prices stay empty, and AskCatalogueAgain may still try
    // again.
    state.catalogue.clear();
    for (const engine::StoreProduct& product : products) {
        state.catalogue[product.id] = product;
    }
    state.catalogueReady = true;
    UpdateOffersData();
    CheckCurrency();
    // A catalogue that arrives during the cold start comes before the icon
    // bundles: the start-up's own step sets the icon then, else its picture
    // is asked for before it can be had.
    if (MainManager::isInitialized()) {
        UpdateBankOfferIcon();
    }
    // Sent last, so listeners find the prices and the currency already in place.
    OnPurchaseControllerInited.Emit();
}

std::string BankManager::GetProductPriceString(const std::string& name_id) {
    // An empty string stands for no known price, whether the catalogue is still missing or does
    // not have the product. The pack tile hides its buy button on it.
    if (name_id.empty() || !state.catalogueReady) {
        return {};
    }
    const auto it = state.catalogue.find(name_id);
    return it != state.catalogue.end() ? it->second.priceText : std::string();
}

void BankManager::UpdateOffersData() {
    for (auto& [id, entry] : bankDataDict) {
        const auto product = state.catalogue.find(id);
        if (product == state.catalogue.end()) {
            continue;
        }
        // Table entries are shared and constant, so the price goes into a copy that then takes the
        // entry's place. A product the catalogue does not have keeps its entry unchanged.
        BaseOfferData priced = *entry;
        priced.UpdatePriceFromProduct(product->second);
        entry = std::make_shared<const BaseOfferData>(std::move(priced));
    }
}

void BankManager::CheckCurrency() {
    // The currency is read from this one product; if it or its currency code is missing, the
    // stored currency stays as it was.
    const auto it = state.catalogue.find("promo_ruby_1");
    if (it == state.catalogue.end() || it->second.currencyCode.empty()) {
        return;
    }
    engine::StoredSettings::SetString("user_currency_code", it->second.currencyCode);
    engine::StoredSettings::Save();
    if (MainManager::migrateData) {
        MainManager::migrateData->currentCurrencyCode = it->second.currencyCode;
    }
}

// --- buying -------------------------------------------------------------------------

std::string BankManager::NewPurchaseId() {
    // The clock sets purchases of different moments apart, and the counter those made within the
    // same millisecond. The player's id in front keeps the ids of two players from meeting.
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    return WWWRequestManager::myUID + "-" + std::to_string(ms) + "-" + std::to_string(++state.purchaseCounter);
}

bool BankManager::Purchase(IBankElement& element) {
    // False means no request was sent, because the tile has no product or that product is already
    // pending. True says only that the store was asked; the result arrives in OnPurchaseAnswer.
    const std::string productId = element.GetOfferId();
    if (productId.empty()) {
        return false;
    }
    for (const auto& [id, pending] : state.pending) {
        if (pending.productId == productId) {
            // A second tap while the store works on the first buys nothing more.
            return false;
        }
    }
    // A product whose last purchase went unanswered is asked about under
    // that purchase's id: bought once if the store never had it, else
    // confirmed again without a second charge.
    std::string purchaseId;
    for (auto it = state.unanswered.begin(); it != state.unanswered.end(); ++it) {
        if (it->second == productId) {
            // The id is copied before the erase destroys it. It leaves the unanswered list because
            // AskStore enters it as pending, so a purchase stands in one of the two lists at a
            // time.
            purchaseId = it->first;
            state.unanswered.erase(it);
            break;
        }
    }
    if (purchaseId.empty()) {
        purchaseId = NewPurchaseId();
    }
    AskStore(purchaseId, productId, &element);
    return true;
}

void BankManager::AskStore(const std::string& purchaseId, const std::string& productId, IBankElement* element) {
    // Entered before the store is called: an answer arriving within the call would otherwise find
    // no pending purchase and be ignored. The liveness token goes with the raw element pointer,
    // because the tile may be gone by the time the answer comes.
    state.pending[purchaseId] =
        Pending{productId, element, element != nullptr ? element->Liveness() : std::weak_ptr<bool>()};
    const int generation = state.generation;
    engine::Store::Current().Purchase(
        engine::Store::PurchaseRequest{productId, purchaseId, WWWRequestManager::myUID},
        [generation](const engine::StorePurchase& purchase) {
            if (generation == state.generation) {
                OnPurchaseAnswer(purchase);
            }
        });
}

void BankManager::AskUnansweredAgain() {
    // The list is emptied before the loop, which walks its own copy. An answer that puts a
    // purchase back on the unanswered list therefore neither disturbs the loop nor gets asked
    // twice in it.
    const std::map<std::string, std::string, std::less<>> asked = std::exchange(state.unanswered, {});
    for (const auto& [purchaseId, productId] : asked) {
        engine::Log::Info("store: asking again about purchase ", purchaseId, " of ", productId);
        // No tile stands behind a repeated request, so its confirmation delivers the goods without
        // calling OnPurchaseSuccess on one.
        AskStore(purchaseId, productId, nullptr);
    }
}

bool BankManager::IsBeingChecked(const std::string& productId) {
    // Looks only at purchases waiting to be asked about again; one that has been sent to the store
    // is pending and does not count here.
    for (const auto& [purchaseId, product] : state.unanswered) {
        if (product == productId) {
            return true;
        }
    }
    return false;
}

void BankManager::OnPurchaseAnswer(const engine::StorePurchase& purchase) {
    // Each purchase id is accepted once: it has to be pending and not confirmed before. Without
    // this a repeated answer would deliver the same goods again.
    const auto it = state.pending.find(purchase.purchaseId);
    if (it == state.pending.end() || state.confirmed.count(purchase.purchaseId) > 0) {
        engine::Log::Warning("store: purchase ", purchase.purchaseId, " answered again or never asked; ignored");
        return;
    }
    // Copied because the erase destroys the entry. The entry goes before any event is sent, so a
    // listener that buys the same product again is not turned away as pending.
    const Pending pending = it->second;
    state.pending.erase(it);
    const bool confirmed = purchase.result == engine::StorePurchase::Result::Confirmed;
    // Two cases leave the outcome open: the store gave no answer, or it confirmed a product other
    // than the one asked for.
    if ((!confirmed && purchase.unanswered) || (confirmed && purchase.productId != pending.productId)) {
        // Not known whether the money went: kept, to be asked again.
        engine::Log::Warning("store: purchase ", purchase.purchaseId, " of ", pending.productId,
                             " not answered; asked again later");
        // Kept under its old id, which Purchase or AskUnansweredAgain sends again. It is stored
        // before the event, so a listener told of a failure can learn from IsBeingChecked that the
        // outcome is still open.
        state.unanswered[purchase.purchaseId] = pending.productId;
        PurchaseFinished.Emit(pending.productId, false);
        return;
    }
    if (!confirmed) {
        engine::Log::Info("store: purchase of ", pending.productId, " not confirmed: ", purchase.error);
        PurchaseFinished.Emit(pending.productId, false);
        return;
    }
    // Noted before anything is handed out, so a second answer arriving during the steps below is
    // already refused.
    state.confirmed.insert(purchase.purchaseId);
    const engine::JSONNode answer =
        purchase.answer.empty() ? engine::JSONNode() : engine::JSONNode::Parse(purchase.answer);
    // The stock changes before the bank window is refreshed further down, so the window draws the
    // new amount.
    OnPackBought(pending.productId, answer);
    // A tile that switched to another product meanwhile shows nothing.
    if (const std::shared_ptr<bool> alive = pending.alive.lock();
        alive && *alive && pending.element != nullptr && pending.element->GetOfferId() == pending.productId) {
        pending.element->OnPurchaseSuccess();
    }
    UIManager* ui = UIManager::Singleton();
    if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
        bank->ForceUpdate();
    }
    // The record takes its goods from the product table first, and from the store's answer only if
    // the table gave none.
    auto record = std::make_shared<SavedPaymentOrderData>();
    record->offerId = pending.productId;
    record->purchaseId = purchase.purchaseId;
    record->InitOfferData();
    if (record->items.empty()) {
        // A farm answer between the tap and the confirmation replaced the
        // list that offered the product: the store's answer says what was paid.
        record->items = MainManager::Item::ParserArray(answer["items"], "name", "count");
    }
    if (const std::shared_ptr<const BaseOfferData> entry = GetBaseOfferData(pending.productId);
        entry && entry->offerType == BankOfferType::PackWithTimer) {
        record->mainPackData = DelayedPaymentManager::CheckCompleteOfferPack(*entry);
    }
    // Needs the final item list, so it follows the fallback above, and it runs before the record
    // is handed over for delivery.
    ApplyServerKeptAmounts(record->items, answer["holdings"]);
    DelayedPaymentManager::AddData(record);
    // Success is announced last, when the stock, the holdings and the delivery record are all in
    // place for the listeners.
    PurchaseFinished.Emit(pending.productId, true);
}

void BankManager::OnPackBought(const std::string& productId, const engine::JSONNode& answer) {
    // There are no packs to update until a bank section has been read.
    if (!state.m_TargetPacks) {
        return;
    }
    for (Target& target : *state.m_TargetPacks) {
        // Only limited packs have a stock to count. Without a "left" in the answer, a pack with 1
        // left goes to 0, and one already at 0 stays there.
        if (target.storeId != productId || !target.limited) {
            continue;
        }
        // The store's answer tells what the server now holds; without it
        // one fewer is left, and a sold-out pack waits for the section the
        // next farm answer brings.
        target.left = answer["left"].Exists() ? std::max(0, answer["left"].AsInt()) : std::max(0, target.left - 1);
        if (answer["more_packs_in"].Exists()) {
            target.ts = answer["more_packs_in"].AsDouble();
        }
        // Remembered by store id so that ReadTargets can apply it when the same section is read
        // again; a new section from the server clears it.
        state.packsBought[target.storeId] = PackLeft{target.left, target.ts};
    }
}

int BankManager::ServerKeptAmount(const std::string& nameId) {
    // Experience, energy and bombs have their own getters in the profile, and other names go
    // through the item counts. The result has to be the amount AddItem changes, or the difference
    // taken in ApplyServerKeptAmounts would be wrong.
    if (nameId == MainManager::NAME_ID_XP) {
        return ProfileManager::xp();
    }
    if (nameId == "energy") {
        return ProfileManager::AdventureEnergy();
    }
    if (nameId == "bomb") {
        return ProfileManager::BombsAmount();
    }
    return ProfileManager::ItemCount(nameId);
}

void BankManager::ApplyServerKeptAmounts(const std::vector<MainManager::Item>& items,
                                         const engine::JSONNode& holdings) {
    // Without holdings in the store's answer the amounts stay as they are.
    if (!holdings.IsObject()) {
        return;
    }
    for (const MainManager::Item& item : items) {
        const engine::JSONNode amount = holdings[item.name_id];
        // Skips items the answer gives no amount for, and items ProfileManager does not count as
        // synced.
        if (!amount.Exists() || !ProfileManager::IsSynced(item.name_id)) {
            continue;
        }
        // The delivery adds none of these: the holdings take the server's
        // amount now, and the counter reaches it as the icons land.
        const int delta = amount.AsInt() - ServerKeptAmount(item.name_id);
        // The difference is added rather than the bought count: holding 100 with the server at 150
        // adds 50, while a client already at 150 adds nothing and so does not count the purchase
        // twice. A server amount below the client's gives a negative difference.
        if (delta != 0) {
            ProfileManager::AddItem(item.name_id, delta);
        }
    }
}
