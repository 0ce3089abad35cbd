/*
 * Keeps the model of the treasure islands: settings, shop slots, treasure, key offers, collection
 * and the player's progress. It all lives in one static state, where islandList owns the islands
 * and the two island dictionaries hold plain pointers into it. InitSettings comes first, as it
 * creates the key offers and collection items; OnGetIslandStaticData then adds shops, prices and
 * texts, and UpdateDynamicParams applies later progress. ResetStaticParams drops the whole state,
 * so no pointer to an island may be kept across it.
 */
#include "src/features/trade/TreasureIslandBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"

namespace {

using J = JSONUtilities;

// The recipes whose products buy each island's keys, in the order the key
// list window offers them.
const std::vector<std::pair<std::string, std::string>> kRecipeToKey = {
    {"recipe_amber_bowl", "amber_key"},          {"recipe_amber_jug", "amber_key"},
    {"recipe_breakstone_worktop", "granite_key"}, {"recipe_granite_worktop", "granite_key"},
    {"recipe_chair", "pine_key"},                {"recipe_table", "pine_key"},
    {"recipe_cart", "sequoia_key"},              {"recipe_wagon", "sequoia_key"},
    {"recipe_pattern_glass", "quartz_key"},      {"recipe_glass_statue", "quartz_key"},
    {"recipe_stained_glass", "opal_key"},        {"recipe_mosaic_stand_glass", "opal_key"},
};

std::string Text(const engine::JSONNode& node, std::string_view key, std::string_view fallback = "") {
    return J::GetStringFromJson(node, key, fallback);
}

// A whole positive number written in decimal, nothing else.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12" gives 12, while "12a", an empty text and a number
    // too large for an int give nullopt. The range is left to the caller, and CollectItem tests
    // it.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A node that is either the JSON itself or a text holding it.
engine::JSONNode Embedded(const engine::JSONNode& node) {
    // An empty text becomes an empty node instead of going to the parser. Callers test the result
    // with IsObject before they read from it.
    if (node.IsString()) {
        const std::string text = node.Value();
        return text.empty() ? engine::JSONNode() : engine::JSONNode::Parse(text);
    }
    return node;
}

}  // namespace

// --- class level ----------------------------------------------------------------

void TreasureIslandBehaviour::InitIslandDatas() {
    // GetDataForIndex creates a missing island as a side effect, which is why its result is
    // dropped. Running this again keeps the islands that exist.
    for (int position = 0; position < kIslandCount; ++position) {
        (void)Data::GetDataForIndex(position);
    }
}

bool TreasureIslandBehaviour::isTreasureInited() { return state.isTreasureInited; }

bool TreasureIslandBehaviour::IsIslandUnlocked(std::string_view islandId) {
    const auto found = state.islandDict.find(islandId);
    return found != state.islandDict.end() && found->second->isUnlocked;
}

// Not the opposite of IsIslandUnlocked: for an id that is not in the dictionary both answer false,
// so a false here does not mean that the island is open.
bool TreasureIslandBehaviour::IsIslandLocked(std::string_view islandId) {
    const auto found = state.islandDict.find(islandId);
    return found != state.islandDict.end() && !found->second->isUnlocked;
}

int TreasureIslandBehaviour::treasureSpeedupCost() { return state.treasureSpeedupCost; }

void TreasureIslandBehaviour::ResetStaticParams() { state = State{}; }

TreasureIslandBehaviour::Data* TreasureIslandBehaviour::GetDataByMapId(std::uint64_t map_id) {
    // The map ids run without gaps, so the offset from the first one is the list position: the id
    // two above it gives position 2. Smaller ids must be refused before the subtraction, which
    // would wrap round in unsigned arithmetic.
    if (map_id < kFirstIslandMapId || map_id >= kFirstIslandMapId + kIslandCount) {
        return nullptr;
    }
    const std::size_t position = map_id - kFirstIslandMapId;
    // An id in range still gives null while the list has not grown that far.
    return position < state.islandList.size() ? state.islandList[position].get() : nullptr;
}

const std::vector<std::unique_ptr<TreasureIslandBehaviour::Data>>& TreasureIslandBehaviour::islandList() {
    return state.islandList;
}

const std::map<std::string, TreasureIslandBehaviour::Data*, std::less<>>* TreasureIslandBehaviour::islandDict() {
    return &state.islandDict;
}

const std::map<std::string, TreasureIslandBehaviour::Data*, std::less<>>&
TreasureIslandBehaviour::islandServerSnameDict() {
    return state.islandServerSnameDict;
}

const std::vector<std::pair<std::string, std::string>>& TreasureIslandBehaviour::recipeToKeyDict() {
    return state.recipeToKeyDict;
}

const std::map<std::string, std::string, std::less<>>* TreasureIslandBehaviour::materialToIslandDict() {
    return &state.materialToIslandDict;
}

// The reference is writable, so callers can enter times that GetShowGreetingsTimeListJSON then
// writes out. Such an entry does not by itself change the island's greetingsShowTime.
std::map<std::string, int, std::less<>>& TreasureIslandBehaviour::showGreetingsTimeList() {
    return state.showGreetingsTimeList;
}

// --- one slot, the treasure -------------------------------------------------------

void TreasureIslandBehaviour::TradeItem::SetParams(const engine::JSONNode& node) {
    // The server's word on the slot: whatever was on its way is settled.
    tradeSent = false;
    const engine::JSONNode exchange = node["exchange"];
    // Price and product are both cleared before they are read, so a slot whose new entry lacks one
    // does not keep the old one.
    needToExchangeMCD.reset();
    if (exchange.IsObject()) {
        needToExchangeMCD = MainManager::Item(exchange, MainManager::Item::DEFAULT_SNAME, MainManager::Item::DEFAULT_C);
    }
    exchangeMCD.reset();
    if (const std::string product = Text(node, "sname"); !product.empty()) {
        // The product keeps the id as sent: the market shows and credits it by that name.
        exchangeMCD = MainManager::Item(std::string_view{}, 1);
        exchangeMCD->name_id = product;
    }
    tradeInterval = J::GetIntFromJson(node, "cooldown", 0);
    reputationBonus = J::GetIntFromJson(node, "reputation", 0);
    reputationRequire = J::GetIntFromJson(node, "require_reputation", 0);
    speedupCost = J::GetIntFromJson(node, "speedup_cost", 0);
}

void TreasureIslandBehaviour::Treasure::Speedup() {
    // The request names the island by its server id, so a treasure without a parent sends nothing.
    if (parentIslandData != nullptr) {
        WWWManager::Singleton().Island_TreasureSpeedup(parentIslandData->serverIslandSname, &WWWManager::CallbackBase);
    }
    // The time is set to the present second at once, without waiting for the answer. Rounding down
    // keeps it from lying ahead of the clock, and a later "treasure_ts" replaces it in
    // UpdateParams.
    estTime = static_cast<int>(std::floor(TimeManager::time()));
}

// --- the collection ---------------------------------------------------------------

std::optional<std::string> TreasureIslandBehaviour::CollectionItem::GetItemSnameByIndex(int n) const {
    // Zero names the item as a whole and 1 to maxCount its pieces. With itemIndex 2 the part after
    // the island's id is "_3" for n = 0 and "_3_4" for n = 4; the index counts from zero, the
    // number in the name from one.
    if (n < 0 || n > maxCount) {
        return std::nullopt;
    }
    const std::string island = parentIslandData != nullptr ? parentIslandData->serverIslandSname : std::string{};
    std::string id = std::string(Collection::templateSname) + island + "_" + std::to_string(itemIndex + 1);
    if (n > 0) {
        id += "_" + std::to_string(n);
    }
    return id;
}

bool TreasureIslandBehaviour::CollectionItem::Holds(int piece) const {
    return std::find(collectedIndexList.begin(), collectedIndexList.end(), piece) != collectedIndexList.end();
}

void TreasureIslandBehaviour::CollectionItem::Reset() {
    collectedIndexList.clear();
    collectedCount = 0;
}

void TreasureIslandBehaviour::Collection::SetParams(const engine::JSONNode& texts) {
    for (int position = 0; position < kItemCount; ++position) {
        // Entries are added only where missing, so a second call with the real texts refreshes the
        // titles and keeps the pieces already collected.
        if (static_cast<int>(itemList.size()) <= position) {
            itemList.emplace_back();
        }
        CollectionItem& item = itemList[position];
        item.itemIndex = position;
        item.parentIslandData = parentIslandData;
        item.itemServerSname = "item_" + std::to_string(position + 1);
        // An absent key leaves the title alone. SetSettingsParams relies on that when it passes an
        // empty node just to have the items created.
        if (texts.HasKey(item.itemServerSname)) {
            item.title = texts[item.itemServerSname].Value();
        }
    }
    if (texts.HasKey("decor")) {
        rewardDecorationSname = WWWManager::GetNameId_Client(texts["decor"].Value());
    }
}

void TreasureIslandBehaviour::Collection::UpdateParams(const engine::JSONNode& progressCollections) {
    for (int n = 1; n <= static_cast<int>(itemList.size()); ++n) {
        CollectionItem& item = itemList[n - 1];
        for (int p = 1; p <= item.maxCount; ++p) {
            const std::string key = "i_" + std::to_string(n) + "_" + std::to_string(p);
            // Both numbers count from 1: "i_2_3" is piece 3 of the item at itemList[1]. Pieces are
            // only added here, so a zero or missing value does not take back one that CollectItem
            // has recorded; Reset does that.
            if (J::GetIntFromJson(progressCollections, key, 0) > 0 && !item.Holds(p)) {
                item.collectedIndexList.push_back(p);
            }
        }
        // Derived from the list and not added up, so an answer that repeats known pieces does not
        // raise it.
        item.collectedCount = static_cast<int>(item.collectedIndexList.size());
    }
}

void TreasureIslandBehaviour::Collection::CollectItem(std::string_view dropSname) {
    // "i_<item>_<piece>"; anything else names no piece.
    const std::size_t first = dropSname.find('_');
    if (first == std::string_view::npos) {
        return;
    }
    const std::size_t second = dropSname.find('_', first + 1);
    if (second == std::string_view::npos) {
        return;
    }
    // In "i_2_3" the underscores are at 1 and 3, so the text between them gives item 2 and the
    // rest gives piece 3. A further underscore ends the piece number: "i_2_3_x" names the same
    // piece.
    const std::string_view rest = dropSname.substr(second + 1);
    const std::optional<int> n = WholeNumber(dropSname.substr(first + 1, second - first - 1));
    const std::optional<int> p = WholeNumber(rest.substr(0, rest.find('_')));
    if (!n || !p || *n < 1 || *n > static_cast<int>(itemList.size())) {
        return;
    }
    CollectionItem& item = itemList[*n - 1];
    // A piece beyond the item's four would make it look complete forever.
    if (*p < 1 || *p > item.maxCount || item.Holds(*p)) {
        return;
    }
    // Each piece enters the list once, so its size is the number of different pieces, which
    // CollectedItemCount compares with maxCount.
    item.collectedIndexList.push_back(*p);
}

// Counts the items whose pieces are all there. It goes by the lists themselves, so a piece added
// by CollectItem counts before the next progress answer.
int TreasureIslandBehaviour::Collection::CollectedItemCount() const {
    return static_cast<int>(std::count_if(itemList.begin(), itemList.end(), [](const CollectionItem& item) {
        return static_cast<int>(item.collectedIndexList.size()) >= item.maxCount;
    }));
}

std::string TreasureIslandBehaviour::Collection::GetItemSnameByDropSname(std::string_view dropSname) const {
    const std::string island = parentIslandData != nullptr ? parentIslandData->serverIslandSname : std::string{};
    // Only the leading letter is cut: "i_2_3" leaves "_2_3", which gives the same id that
    // GetItemSnameByIndex builds for that piece. The empty case is kept apart because substr(1) on
    // an empty view throws.
    return std::string(templateSname) + island + std::string(dropSname.empty() ? dropSname : dropSname.substr(1));
}

void TreasureIslandBehaviour::Collection::Reset() {
    for (CollectionItem& item : itemList) {
        item.Reset();
    }
    isRewardCollected = false;
}

std::string TreasureIslandBehaviour::Collection::GetBitmapDataSnameByItemSname(std::string_view itemSname) {
    constexpr std::size_t prefix = std::char_traits<char>::length(templateSname);
    // The cut goes by length alone, so the name is expected to begin with templateSname. A name no
    // longer than that prefix gives just "PNG".
    return std::string(itemSname.size() > prefix ? itemSname.substr(prefix) : std::string_view{}) + "PNG";
}

// --- one island -----------------------------------------------------------------

TreasureIslandBehaviour::Data::Data() {
    // Both parts keep a bare pointer to this object, so an island must stay at its address. That
    // is why islandList holds unique_ptrs: when the list grows, the pointers move and the islands
    // do not.
    treasureData.parentIslandData = this;
    collectionData.parentIslandData = this;
}

std::string TreasureIslandBehaviour::Data::islandLocalizedTitle() const {
    return LocalizationManager::GetText(islandLocaleTitle);
}

void TreasureIslandBehaviour::Data::SetSettingsParams(const engine::JSONNode& entry) {
    shipPosX = J::GetIntFromJson(entry, "shipPosX", 0);
    shipPosY = J::GetIntFromJson(entry, "shipPosY", 0);
    traderSname = Text(entry, "traderSname");
    traderPosX = J::GetIntFromJson(entry, "traderPosX", 0);
    traderPosY = J::GetIntFromJson(entry, "traderPosY", 0);
    marketSname = Text(entry, "marketSname");
    marketPosX = J::GetIntFromJson(entry, "marketPosX", 0);
    marketPosY = J::GetIntFromJson(entry, "marketPosY", 0);
    marketSizeX = J::GetIntFromJson(entry, "marketSizeX", 0);
    marketSizeY = J::GetIntFromJson(entry, "marketSizeY", 0);
    signPosX = J::GetIntFromJson(entry, "signPosX", 0);
    signPosY = J::GetIntFromJson(entry, "signPosY", 0);
    stonePosX = J::GetIntFromJson(entry, "stonePosX", 0);
    stonePosY = J::GetIntFromJson(entry, "stonePosY", 0);
    treasureSname = Text(entry, "treasureSname");
    treasurePosX = J::GetIntFromJson(entry, "treasurePosX", 0);
    treasurePosY = J::GetIntFromJson(entry, "treasurePosY", 0);
    islandLocaleTitle = Text(entry, "islandLocaleTitle");
    islandLocaleMarketTitle = Text(entry, "islandLocaleMarketTitle");
    islandLocaleMarketDesc = Text(entry, "islandLocaleMarketDesc");
    islandLocaleTraderName = Text(entry, "islandLocaleTraderName");
    islandLocaleGreetingsDesc = Text(entry, "islandLocaleGreetingsDesc");
    islandLocaleGreetingsDesc2 = Text(entry, "islandLocaleGreetingsDesc2");
    islandLocaleGreetingsNextButton = Text(entry, "greetingsNextButton", "ISLAND_GREETINGS_WINDOW_NEXT_BUTTON");
    islandLocaleUnlockSlotDesc = Text(entry, "islandLocaleUnlockSlotDesc");
    treasureKeyLocaleName = Text(entry, "treasureKeyLocaleName");
    treasureData.localeTitle = Text(entry, "treasureLocaleTitle");
    // The index counts from 1, so island 1 takes keylist[0]; GetDataForIndex has to have set it.
    // The key must be known before the loop below, which picks the recipes by it.
    if (index >= 1 && index <= kIslandCount) {
        treasureKeySname = keylist[index - 1];
    }
    // Each recipe that buys this island's key becomes an offer; for "pine_key" these are the chair
    // and the table. The number of keys is not known yet and comes with UpdateKeyPrice.
    for (const auto& [recipe, key] : state.recipeToKeyDict) {
        if (key != treasureKeySname) {
            continue;
        }
        // The settings can be read more than once: an offer already listed for the recipe is not
        // doubled and keeps its count.
        const bool offered =
            std::any_of(treasureKeyPriceList.begin(), treasureKeyPriceList.end(),
                        [&name = recipe](const TreasureExchangeItem& offer) { return offer.needMaterial.name_id == name; });
        if (!offered) {
            TreasureExchangeItem offer;
            offer.needMaterial = MainManager::Item(std::string_view{}, 1);
            offer.needMaterial.name_id = recipe;
            offer.treasureKeySname = treasureKeySname;
            offer.treasureKeyLocaleName = treasureKeyLocaleName;
            treasureKeyPriceList.push_back(std::move(offer));
        }
    }
    collectionData.collectionLocaleTitle = Text(entry, "treasureLocaleCollectionTitle");
    collectionData.collectionLocaleDesc = Text(entry, "treasureLocaleCollectionDesc");
    // The five items exist from the settings on: an answer without the
    // collection's texts must not make a dig's pieces fall through.
    collectionData.SetParams(engine::JSONNode());
}

void TreasureIslandBehaviour::Data::SetStaticParams(const engine::JSONNode& entry, const engine::JSONNode& answer) {
    // This is the server's id, kept beside sname. Requests and the collection texts go by this
    // one, the player's progress by sname.
    if (entry.HasKey("island_id")) {
        serverIslandSname = entry["island_id"].Value();
        state.islandServerSnameDict[serverIslandSname] = this;
    }
    islandTitle = Text(entry, "name", islandTitle);
    if (const engine::JSONNode shop = entry["shop"]; shop.IsArray()) {
        for (std::size_t j = 0; j < shop.Count(); ++j) {
            // Slots are reused by position, so a repeated answer refreshes them in place and
            // leaves what SetParams does not touch, such as buyEST.
            if (tradeList.size() <= j) {
                tradeList.emplace_back();
            }
            TradeItem& slot = tradeList[j];
            // The names count from 1, so shop[0] is "s1". UpdateParams looks up the slot's time in
            // the progress under this name.
            slot.serverIndex = "s" + std::to_string(j + 1);
            slot.SetParams(shop[j]);
            // Ends as the highest requirement met: slots asking 0, 50 and 20 give 50. It starts
            // from the value already held, so it never sinks here.
            reputationNeed = std::max(reputationNeed, slot.reputationRequire);
            if (slot.exchangeMCD && !slot.exchangeMCD->name_id.empty()) {
                const std::string& product = slot.exchangeMCD->name_id;
                // A product sold on two islands points to the one read last, whereas the
                // try_emplace below leaves an existing entry alone.
                state.materialToIslandDict[product] = serverIslandSname;
                // The guidance then points to the harbour for the island's goods.
                MainManager::materials_objects.try_emplace(product, "outmap_island_adventures_main");
            }
        }
    }
    // The list is built afresh and replaces the old unlock as a whole, so repeated answers do not
    // pile up requirements. Entries without a name are left out.
    std::vector<MainManager::Item> require;
    for (const auto& [key, node] : entry["require"].Children()) {
        MainManager::Item item(node, MainManager::Item::DEFAULT_SNAME, MainManager::Item::DEFAULT_C);
        if (!item.name_id.empty()) {
            require.push_back(std::move(item));
        }
    }
    const int level = J::GetIntFromJson(entry, "level", 0);
    unlock = UnlockUIBehaviour::Info(std::move(require), level > 0 ? level : 0, 0);
    // The texts are keyed by the server's id, so this has to follow the reading of "island_id" and
    // is skipped while that id is empty.
    if (const engine::JSONNode collections = answer["collections"]; collections.IsObject() && !serverIslandSname.empty()) {
        collectionData.SetParams(collections[serverIslandSname]);
    }
    if (answer.HasKey("exchange_keys")) {
        UpdateKeyPrice(answer["exchange_keys"]);
    }
    // Progress goes last because it writes into the slots and collection items that must exist by
    // then.
    if (const engine::JSONNode islands = answer["profile"]["islands"]; islands.Exists()) {
        UpdateParams(islands[sname]);
    }
}

// Reputation, collection and treasure time stay as they are when their key is absent. The slots'
// times and isUnlocked are set on each call, so progress without them means a time of 0 and, after
// the first island, a locked one.
void TreasureIslandBehaviour::Data::UpdateParams(const engine::JSONNode& progress) {
    if (progress.HasKey("reputation")) {
        reputationCollected = J::GetIntFromJson(progress, "reputation", reputationCollected);
    }
    for (TradeItem& slot : tradeList) {
        slot.buyEST = J::GetIntFromJson(progress, slot.serverIndex, 0);
    }
    if (progress.HasKey("collections")) {
        collectionData.UpdateParams(progress["collections"]);
        if (progress.HasKey("decor_collected")) {
            // The flag is taken as a boolean or as the text "1", and is read only from progress
            // that also carries "collections".
            collectionData.isRewardCollected = J::GetBoolFromJson(progress, "decor_collected", false) ||
                                               progress["decor_collected"].Value() == "1";
        }
    }
    if (progress.HasKey("treasure_ts")) {
        treasureData.estTime = J::GetIntFromJson(progress, "treasure_ts", treasureData.estTime);
    }
    // The first island opens with the harbour, whatever the progress says.
    isUnlocked = index == 1 || J::GetBoolFromJson(progress, "unlocked", false) || progress["unlocked"].Value() == "1";
}

void TreasureIslandBehaviour::Data::UpdateKeyPrice(const engine::JSONNode& exchangeKeys) {
    for (TreasureExchangeItem& offer : treasureKeyPriceList) {
        // A recipe the table does not name gets 0, so a price from an earlier answer does not
        // linger.
        offer.treasureKeyCount = J::GetIntFromJson(exchangeKeys, offer.needMaterial.name_id, 0);
    }
    // Sorts by rising count, and equal counts keep their former order: 3, 1, 3 becomes 1, 3, 3
    // with the two threes as they stood.
    std::stable_sort(treasureKeyPriceList.begin(), treasureKeyPriceList.end(),
                     [](const TreasureExchangeItem& a, const TreasureExchangeItem& b) {
                         return a.treasureKeyCount < b.treasureKeyCount;
                     });
}

// --- the model as a whole ---------------------------------------------------------

TreasureIslandBehaviour::Data* TreasureIslandBehaviour::Data::GetDataForIndex(int position) {
    // The key list fixes six islands: more entries from the server have no island to fill.
    if (position < 0 || position >= kIslandCount) {
        return nullptr;
    }
    // Asking for position 3 in an empty list creates positions 0 to 3, but only the island asked
    // for gets its index, name and dictionary entry below. InitIslandDatas visits the positions
    // one by one and so names them all.
    while (static_cast<int>(state.islandList.size()) <= position) {
        state.islandList.push_back(std::make_unique<Data>());
    }
    Data& data = *state.islandList[position];
    data.index = position + 1;
    const std::string& key = keylist[position];
    // The part of the key before its underscore gives the island's id: "amber_key" makes
    // "island_amber". The progress and the greeting times are looked up by this id.
    data.sname = "island_" + key.substr(0, key.find('_'));
    state.islandDict[data.sname] = &data;
    return &data;
}

void TreasureIslandBehaviour::Data::InitSettings(const engine::JSONNode& gameSettings) {
    for (const auto& [recipe, key] : kRecipeToKey) {
        // A recipe already in the table is updated in place, so the order stays and a second call
        // adds no duplicates.
        auto found = std::find_if(state.recipeToKeyDict.begin(), state.recipeToKeyDict.end(),
                                  [&name = recipe](const auto& pair) { return pair.first == name; });
        if (found != state.recipeToKeyDict.end()) {
            found->second = key;
        } else {
            state.recipeToKeyDict.emplace_back(recipe, key);
        }
    }
    // The recipe table has to be complete before this loop, because SetSettingsParams builds each
    // island's key offers from it.
    const engine::JSONNode islandsData = gameSettings["islandsData"];
    for (std::size_t i = 0; i < islandsData.Count() && i < static_cast<std::size_t>(kIslandCount); ++i) {
        if (Data* data = GetDataForIndex(static_cast<int>(i))) {
            data->SetSettingsParams(islandsData[i]);
        }
    }
}

void TreasureIslandBehaviour::Data::OnGetIslandStaticData(const engine::JSONNode& answer) {
    if (const engine::JSONNode islands = answer["islands"]; islands.IsArray()) {
        for (std::size_t i = 0; i < islands.Count() && i < static_cast<std::size_t>(kIslandCount); ++i) {
            if (Data* data = GetDataForIndex(static_cast<int>(i))) {
                // The whole answer goes along, since key prices, collection texts and progress lie
                // outside the island's own entry.
                data->SetStaticParams(islands[i], answer);
            }
        }
    }
    // Placed after the loop so that the stored times find the islands it created in islandDict.
    UpdateShowGreetingsTimeList(answer["profile"]["settings"]);
    if (const engine::JSONNode speedup = answer["probs"]["speedup"]; speedup.Exists()) {
        state.treasureSpeedupCost = J::GetIntFromJson(answer["probs"], "speedup", state.treasureSpeedupCost);
    }
    MapObjectsManager::CheckSigns();
    // Raised last, when the answer has been taken over and the signs have been checked.
    state.isTreasureInited = true;
}

void TreasureIslandBehaviour::Data::UpdateDynamicParams(const engine::JSONNode& islands) {
    // A missing node means no news. Read as empty progress it would set the slots' times to 0 and
    // lock the islands after the first.
    if (!islands.Exists()) {
        return;
    }
    for (const std::unique_ptr<Data>& data : state.islandList) {
        data->UpdateParams(islands[data->sname]);
    }
}

void TreasureIslandBehaviour::Data::UpdateShowGreetingsTimeList(const engine::JSONNode& settings) {
    const engine::JSONNode stored = Embedded(settings);
    if (!stored.IsObject()) {
        return;
    }
    // The settings and the list inside them can each be JSON or a text holding JSON, so both are
    // unwrapped in turn.
    const engine::JSONNode list = Embedded(stored["show_greetings_island_list"]);
    if (!list.IsObject()) {
        return;
    }
    for (const auto& [island, value] : list.Children()) {
        const int time = static_cast<int>(JSONUtilities::NumberReading(value));
        // The time is kept even when no island has that id, so it is written out again with the
        // rest; a known island also gets its own copy.
        state.showGreetingsTimeList[island] = time;
        if (const auto found = state.islandDict.find(island); found != state.islandDict.end()) {
            found->second->greetingsShowTime = time;
        }
    }
}

std::string TreasureIslandBehaviour::Data::GetShowGreetingsTimeListJSON() {
    // Writes one object from island id to time, such as {"island_amber":5}, the form that
    // UpdateShowGreetingsTimeList reads back. With no times stored it is an empty object.
    engine::JSONNode list = engine::JSONNode::Object();
    for (const auto& [island, time] : state.showGreetingsTimeList) {
        list.Add(island, engine::JSONNode(time));
    }
    return list.ToString();
}
