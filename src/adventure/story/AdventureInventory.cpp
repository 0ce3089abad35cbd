/*
 * Keeps the island's item counts and sends each change to the place where the item lives: the
 * player's profile, the running competition, the farm's storage or an adventure's backpack.
 * AddItemAmount picks the first row of kRoutes that takes the id, and Change weighs the new
 * balance before it applies anything; a removal is the same path with a negative amount. A null
 * dictionary means the backpack of the current adventure, or the shared one when there is no such
 * adventure. Restoring a save goes through Change as well but accepts backpack items only. The
 * catalogue has to be loaded before backpack entries are made, because an entry copies its price
 * from there.
 */
#include "src/adventure/story/AdventureInventory.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/core/Log.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/story/AdventureTutorialManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIBank.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"

namespace Adventures {

using Dict = AdventureInventory::Dict;
using RubyExpenseType = AdventureInventory::RubyExpenseType;

// --- the entry ----------------------------------------------------------------------------------------

AdventureInventory::InventoryItem::InventoryItem(std::string id_, int amount, int amountMax, int costForBuy)
    : id(std::move(id_)), amount_(amount), amountMax_(amountMax), costForBuy_(costForBuy) {}

// "material_id" is read only when "id" is missing, empty or no string. If neither gives a name the
// id stays empty, and CreateItem drops the item.
AdventureInventory::InventoryItem AdventureInventory::InventoryItem::FromJSON(const engine::JSONNode& json) {
    std::string id = json["id"].IsString() ? json["id"].Value() : std::string();
    if (id.empty() && json["material_id"].IsString()) id = json["material_id"].Value();
    return InventoryItem(std::move(id), json["amount"].AsInt(), json["amount_max"].AsInt(), json["cost_ruby"].AsInt());
}

AdventureInventory* AdventureInventory::Singleton() { return state.singleton.Get(); }

// --- the catalogue ------------------------------------------------------------------------------------

void AdventureInventory::LoadItems(const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeEvent) {
    // Only this full load empties the catalogue; LoadExtraItems adds to what is there. The order
    // of the two calls matters, as an id in both lists keeps the definition from the first.
    state.allItemsDict.clear();
    LoadExtraItems(jsonNode);
    LoadExtraItems(jsonNodeEvent);
}

void AdventureInventory::LoadExtraItems(const engine::JSONNode& array) {
    if (!array.IsArray()) return;
    for (const auto& [unused, element] : array.Children()) CreateItem(element);
}

void AdventureInventory::CreateItem(const engine::JSONNode& json) {
    InventoryItem item = InventoryItem::FromJSON(json);
    if (item.id.empty() || state.allItemsDict.count(item.id) != 0) return;
    // Only the definition kept marks the id: the first one of an id wins whole.
    if (json["under_control"].AsInt() == 1) {
        AdventureRepairManager::AddMaterialOnControlToList(item.id);
    } else {
        // The mark is also taken away, so one set by an earlier catalogue does not outlive a
        // definition that no longer asks for it.
        AdventureRepairManager::RemoveMaterialOnControlFromList(item.id);
    }
    // Copied first, because the item is moved in the same call and its own id could not serve as
    // the key.
    std::string id = item.id;
    state.allItemsDict.emplace(std::move(id), std::move(item));
}

void AdventureInventory::CreateItem(const std::string& id, int amount, int amountMax) {
    CreateItem(nullptr, id, amount, amountMax);
}

void AdventureInventory::CreateItem(Dict* dict, const std::string& id, int amount, int amountMax) {
    Dict& target = dict != nullptr ? *dict : GetActualDict();
    // An existing entry keeps its amount and cap, which lets the backpack row call this before
    // every change.
    if (id.empty() || target.count(id) != 0) return;
    // A backpack entry is no definition: the watched materials stay as the
    // catalogue marked them (an entry made on first use would otherwise
    // take a watched material off the repair list).
    const auto defined = state.allItemsDict.find(id);
    // An id the catalogue does not know gets the price 0.
    const int cost = defined != state.allItemsDict.end() ? defined->second.costForBuy() : 0;
    target.emplace(id, InventoryItem(id, amount, amountMax, cost));
}

// --- where an item lives ----------------------------------------------------------------------------------

Dict& AdventureInventory::GetActualDict(const std::string& adventureId) {
    // A named adventure comes first, but an id that FindInfo does not know falls through to the
    // current adventure. The shared dictionary is the last resort.
    if (!adventureId.empty()) {
        if (const auto info = AdventureMainManager::FindInfo(adventureId)) return info->inventoryItems;
    }
    if (AdventureMainManager* main = AdventureMainManager::Singleton(); main != nullptr && main->currentAdventureInfo) {
        return main->currentAdventureInfo->inventoryItems;
    }
    return state.itemsDict;
}

// True for what belongs to the farm and not to a backpack: experience, currencies and lures by id,
// then plants, fruits, products and materials by their name type. The router and GetBuyPrice both
// rely on this answer.
bool AdventureInventory::IsItemFromMain(const std::string& id) {
    if (id.empty()) return false;
    if (id == NAME_ID_XP || MainManager::IsCurrency(id) || FishingSpotBehaviour::Info::IsLure(id)) return true;
    const std::string type = MainManager::GetNameType(id);
    return type == MainManager::TYPE_PLANT || type == MainManager::TYPE_FRUIT || type == MainManager::TYPE_PRODUCT ||
           type == MainManager::TYPE_MATERIAL;
}

bool AdventureInventory::IsMapAreaObjectsDropMaterial(const std::string& id) {
    return std::find(mapAreaObjectsDropMaterialList.begin(), mapAreaObjectsDropMaterialList.end(), id) !=
           mapAreaObjectsDropMaterialList.end();
}

// --- amounts ------------------------------------------------------------------------------------------------

int AdventureInventory::GetItemAmount(const std::string& id, const std::string& adventureId) {
    return GetItemAmountInInventory(nullptr, id, adventureId);
}

// Profile values are answered before any dictionary is looked at, so for those ids neither dict
// nor adventureId matters. For the rest, a given dict takes precedence over adventureId.
int AdventureInventory::GetItemAmountInInventory(Dict* dict, const std::string& id, const std::string& adventureId) {
    if (id == NAME_ID_COINS) return ProfileManager::coins();
    if (id == NAME_ID_XP) return ProfileManager::xpShow();
    if (id == NAME_ID_RUBY) return ProfileManager::rubies();
    if (id == "pet_token") return ProfileManager::petTokens;
    if (id == NAME_ID_ENERGY) return ProfileManager::AdventureEnergy();
    if (id == NAME_ID_BOMB) return ProfileManager::BombsAmount();
    const Dict& backpack = dict != nullptr ? *dict : GetActualDict(adventureId);
    // An entry answers even when it holds 0; the farm's storage is asked only when there is no
    // entry at all. Farm items get there because the router makes no backpack entry for them.
    if (const auto held = backpack.find(id); held != backpack.end()) return held->second.amount();
    return StoragesManager::ItemCount(id);
}

// --- the router ----------------------------------------------------------------------------------------------

namespace {

// The adventure a change is routed for: on a competition island its point
// item and tokens are the competition's.
struct RouteContext {
    bool competition = false;
    std::string pointItem;
};

// A null info gives the plain context, in which no id belongs to a competition.
RouteContext ContextOf(const AdventureInfo* info) {
    RouteContext context;
    if (info != nullptr && info->adventureType == AdventureType::Competition) {
        context.competition = true;
        // Without event data the point item stays empty, and the points row then takes no id.
        if (info->eventData) context.pointItem = info->eventData->pointSnameToCollect;
    }
    return context;
}

RouteContext CurrentContext() {
    AdventureMainManager* main = AdventureMainManager::Singleton();
    return ContextOf(main != nullptr ? main->currentAdventureInfo.get() : nullptr);
}

// One row of the router: which ids it takes, the balance a change is
// weighed against (never below 0 after it) and the cap (0: none), what the
// change does there, and whether it reached a backpack or a farm storage
// (notified and saved) rather than a profile or competition value.
struct Route {
    // Names the place in the warning LoadDataInventory writes when a saved id does not belong to
    // the backpack.
    const char* where;
    bool (*takes)(const std::string& id, const RouteContext& context);
    // Given as long long so that Change can add an int to it without overflow.
    long long (*balance)(const Dict& dict, const std::string& id);
    long long (*cap)(const Dict& dict, const std::string& id);
    void (*apply)(Dict& dict, const std::string& id, int amount, RubyExpenseType type);
    bool storage;
};

// Looks an entry up without creating it, unlike operator[]. The pointer leads into the dictionary
// and is good only while the entry stays there.
const AdventureInventory::InventoryItem* EntryOf(const Dict& dict, const std::string& id) {
    const auto found = dict.find(id);
    return found != dict.end() ? &found->second : nullptr;
}

long long NoCap(const Dict&, const std::string&) { return 0; }

// An event that is no longer active counts as none, so its points read as 0 and a removal of
// points is refused.
std::shared_ptr<AdventureCompetitionEventManager::EventData> RunningEvent() {
    auto event = AdventureCompetitionEventManager::GetCurrentEvent();
    return event && event->IsActive() ? event : nullptr;
}

void TellRubyCounter(int amount) {
    if (AdventureUIManager* ui = AdventureUIManager::Singleton(); ui != nullptr && ui->hudUI) {
        ui->hudUI->OnValuesChanged(AdventureInventory::NAME_ID_RUBY, false, amount, 0);
    }
}

// In the order they are tried: the first row that takes the id decides.
const std::array<Route, 9> kRoutes{{
    {"profile's energy", [](const std::string& id, const RouteContext&) { return id == AdventureInventory::NAME_ID_ENERGY; },
     [](const Dict&, const std::string&) -> long long { return ProfileManager::AdventureEnergy(); }, NoCap,
     [](Dict&, const std::string&, int amount, RubyExpenseType) {
         // With no map object: the spending still counts towards the collections' drops.
         ProfileManager::UpdateEnergyByCount(amount, nullptr);
         // Spending is reported as a positive count: a change of -5 is passed on as 5.
         if (amount < 0) AdventureSaveManager::MainResourceSpend(AdventureInventory::NAME_ID_ENERGY, -amount);
     },
     false},
    {"profile's bombs", [](const std::string& id, const RouteContext&) { return id == AdventureInventory::NAME_ID_BOMB; },
     [](const Dict&, const std::string&) -> long long { return ProfileManager::BombsAmount(); }, NoCap,
     [](Dict&, const std::string&, int amount, RubyExpenseType) {
         // The profile takes the new total and not the difference: with 3 bombs and a change of -1
         // it is set to 2.
         ProfileManager::SetBombsAmount(ProfileManager::BombsAmount() + amount);
         if (amount < 0) AdventureSaveManager::MainResourceSpend(AdventureInventory::NAME_ID_BOMB, -amount);
         // Only a gain can start the bomb tutorial; spending or a change of 0 does not.
         if (amount > 0) AdventureTutorialManager::TryTrigger(AdventureTutorialManager::bombDialogueAction());
     },
     false},
    {"profile's coins", [](const std::string& id, const RouteContext&) { return id == AdventureInventory::NAME_ID_COINS; },
     [](const Dict&, const std::string&) -> long long { return ProfileManager::coins(); }, NoCap,
     [](Dict&, const std::string&, int amount, RubyExpenseType) {
         AdventureSaveManager::MainResourceUpdate(AdventureInventory::NAME_ID_COINS, amount, RubyExpenseType::NoRuby);
     },
     false},
    {"profile's experience", [](const std::string& id, const RouteContext&) { return id == AdventureInventory::NAME_ID_XP; },
     [](const Dict&, const std::string&) -> long long { return ProfileManager::xpShow(); }, NoCap,
     [](Dict&, const std::string&, int amount, RubyExpenseType) {
         AdventureSaveManager::MainResourceUpdate(AdventureInventory::NAME_ID_XP, amount, RubyExpenseType::NoRuby);
     },
     false},
    {"profile's rubies", [](const std::string& id, const RouteContext&) { return id == AdventureInventory::NAME_ID_RUBY; },
     [](const Dict&, const std::string&) -> long long { return ProfileManager::rubies(); }, NoCap,
     [](Dict&, const std::string&, int amount, RubyExpenseType type) {
         // The one row that passes the expense type on; the others ignore it or send NoRuby.
         AdventureSaveManager::MainResourceUpdate(AdventureInventory::NAME_ID_RUBY, amount, type);
         if (amount < 0) AdventureSaveManager::MainResourceSpend(AdventureInventory::NAME_ID_RUBY, -amount);
         // A spending shows on the counter at once; a gain lands with its icons.
         if (amount <= 0) TellRubyCounter(amount);
     },
     false},
    {"competition's points",
     [](const std::string& id, const RouteContext& context) {
         // The empty test keeps a competition without a point item from claiming anything here.
         return context.competition && !context.pointItem.empty() && id == context.pointItem;
     },
     [](const Dict&, const std::string&) -> long long {
         const auto event = RunningEvent();
         return event ? event->GetCollectedPoints() : 0;
     },
     NoCap,
     [](Dict&, const std::string&, int amount, RubyExpenseType) {
         // The save manager gets a fixed name in place of the point item's own id.
         AdventureSaveManager::MainResourceUpdate("competition_point", amount, RubyExpenseType::NoRuby);
     },
     false},
    {"competition's tokens",
     [](const std::string& id, const RouteContext& context) {
         // Away from a competition island this row steps aside, and the token is left to the rows
         // below.
         return context.competition && id == AdventureInventory::NAME_ID_COMPETITION_TOKEN;
     },
     [](const Dict&, const std::string&) -> long long { return AdventureCompetitionEventManager::tokensCount.Get(); },
     NoCap,
     [](Dict&, const std::string&, int amount, RubyExpenseType) {
         AdventureSaveManager::MainResourceUpdate(AdventureInventory::NAME_ID_COMPETITION_TOKEN, amount,
                                                  RubyExpenseType::NoRuby);
     },
     false},
    {"farm's storage", [](const std::string& id, const RouteContext&) { return AdventureInventory::IsItemFromMain(id); },
     [](const Dict&, const std::string& id) -> long long { return StoragesManager::ItemCount(id); }, NoCap,
     [](Dict&, const std::string& id, int amount, RubyExpenseType) {
         // Into the farm's storage now, and to the server with the next save.
         AdventureSaveManager::MainInventoryUpdate(id, amount);
     },
     true},
    {"backpack", [](const std::string&, const RouteContext&) { return true; },
     [](const Dict& dict, const std::string& id) -> long long {
         // A missing entry weighs 0, and the cap below is 0 as well, so the first gain of an item
         // is not limited.
         const auto* entry = EntryOf(dict, id);
         return entry != nullptr ? entry->amount() : 0;
     },
     [](const Dict& dict, const std::string& id) -> long long {
         const auto* entry = EntryOf(dict, id);
         return entry != nullptr ? entry->amountMax() : 0;
     },
     [](Dict& dict, const std::string& id, int amount, RubyExpenseType) {
         // Makes the entry on first use and does nothing if it exists, so at() below finds it.
         // This needs a non-empty id, which AddItemAmount and LoadDataInventory check beforehand.
         AdventureInventory::CreateItem(&dict, id, 0, 0);
         AdventureInventory::InventoryItem& entry = dict.at(id);
         // An entry brought down to 0 stays in the dictionary; the save and the window's list skip
         // it.
         entry.SetAmount(entry.amount() + amount);
     },
     true},
}};
// Must remain the last row: it takes every id, so a row placed after it would never be reached.
// LoadDataInventory recognises it by address.
const Route& kBackpackRoute = kRoutes.back();

// Order decides where several rows would match. A point item that is also a farm material, for
// example, goes to the competition while its island is current, because that row stands before the
// farm's storage.
const Route& RouteOf(const std::string& id, const RouteContext& context) {
    for (const Route& route : kRoutes) {
        if (route.takes(id, context)) return route;
    }
    return kBackpackRoute;
}

// The one change path of the router and the restore.
bool Change(const Route& route, Dict& dict, const std::string& id, int amount, bool save, RubyExpenseType type) {
    // Added in long long: a balance of 2147483647 plus 1 becomes 2147483648 and is refused below,
    // where an int would have overflowed.
    const long long after = route.balance(dict, id) + amount;
    const long long cap = route.cap(dict, id);
    // A change is applied whole or not at all. With a cap of 10 and 8 held, adding 3 gives 11 and
    // is refused; it is not cut down to 2. Removing 9 from 8 gives -1 and is refused too.
    if (after < 0 || after > INT_MAX || (cap > 0 && after > cap)) return false;
    route.apply(dict, id, amount, type);
    // Profile and competition values end here, without the inventory event and without a save,
    // whatever the save argument says.
    if (!route.storage) return true;
    // Raised after the change, so listeners read the new amount. Without a scene instance the
    // change still counts and only the event is left out.
    if (AdventureInventory* scene = AdventureInventory::Singleton()) scene->onInventoryChanged.Emit();
    if (save) {
        if (AdventureSaveManager* saver = AdventureSaveManager::Singleton()) saver->TrySave(false);
    }
    return true;
}

// These overloads give the templates below one way to read the id and count of both item types.
const std::string& IdOf(const MainManager::Item& item) { return item.name_id; }
int CountOf(const MainManager::Item& item) { return item.amount(); }
const std::string& IdOf(const AdventureObjectItem& item) { return item.sname(); }
int CountOf(const AdventureObjectItem& item) { return item.amount(); }

void SaveNow(bool force) {
    if (AdventureSaveManager* saver = AdventureSaveManager::Singleton()) saver->TrySave(force);
}

template <typename Item>
void AddAll(Dict* dict, const std::vector<Item>& items, bool save) {
    // Each item goes in unsaved, so a long list costs a single save at the end. An item that is
    // refused does not stop the others, and the refusal is not reported to the caller.
    for (const Item& item : items) {
        AdventureInventory::AddItemAmount(dict, IdOf(item), CountOf(item), false, RubyExpenseType::NoRuby);
    }
    if (save) SaveNow(true);
}

// An id listed twice is needed in the sum of its counts.
template <typename Item>
bool CanRemoveAll(Dict* dict, const std::vector<Item>& items) {
    // Keeps a running sum for each id. With 5 wood held, a list of wood 3 and wood 4 passes the
    // first test (3) and fails the second (7), though each alone would fit.
    std::map<std::string, long long> listed;
    for (const Item& item : items) {
        const long long needed = listed[IdOf(item)] += CountOf(item);
        if (AdventureInventory::GetItemAmountInInventory(dict, IdOf(item)) < needed) return false;
    }
    return true;
}

template <typename Item>
bool RemoveAll(Dict* dict, const std::vector<Item>& items, bool save) {
    // The whole list is checked before anything is taken, so a shortage leaves every balance as it
    // was.
    if (!CanRemoveAll(dict, items)) return false;
    for (const Item& item : items) {
        AdventureInventory::RemoveItemAmount(dict, IdOf(item), CountOf(item), false, RubyExpenseType::NoRuby);
    }
    // One save for the whole list, asked for without force, whereas AddAll forces its own.
    if (save) SaveNow(false);
    return true;
}

}  // namespace

// Takes gains and losses alike: a negative amount removes. The result is false when the id is
// empty or when Change refuses the new balance.
bool AdventureInventory::AddItemAmount(Dict* dict, const std::string& id, int amount, bool save,
                                       RubyExpenseType rubyExpenseType) {
    // No row keeps an item without a name.
    if (id.empty()) return false;
    // Only the backpack row uses this dictionary; the other rows ignore it. The route itself
    // depends on the current adventure, even when the dictionary given belongs to another one.
    Dict& target = dict != nullptr ? *dict : GetActualDict();
    return Change(RouteOf(id, CurrentContext()), target, id, amount, save, rubyExpenseType);
}

bool AdventureInventory::AddItemAmount(const std::string& id, int amount, bool save, RubyExpenseType rubyExpenseType) {
    return AddItemAmount(nullptr, id, amount, save, rubyExpenseType);
}

// The single-item forms all end in AddItemAmount with NoRuby, so they return its refusal
// unchanged.
bool AdventureInventory::AddItem(const MainManager::Item& item, bool save) { return AddItem(nullptr, item, save); }
bool AdventureInventory::AddItem(Dict* dict, const MainManager::Item& item, bool save) {
    return AddItemAmount(dict, item.name_id, item.amount(), save, RubyExpenseType::NoRuby);
}
bool AdventureInventory::AddItem(const AdventureObjectItem& item, bool save) { return AddItem(nullptr, item, save); }
bool AdventureInventory::AddItem(Dict* dict, const AdventureObjectItem& item, bool save) {
    return AddItemAmount(dict, item.sname(), item.amount(), save, RubyExpenseType::NoRuby);
}

void AdventureInventory::AddItems(const std::vector<MainManager::Item>& items, bool save) { AddAll(nullptr, items, save); }
void AdventureInventory::AddItems(Dict* dict, const std::vector<MainManager::Item>& items, bool save) {
    AddAll(dict, items, save);
}
void AdventureInventory::AddItems(const std::vector<AdventureObjectItem>& items, bool save) {
    AddAll(nullptr, items, save);
}
void AdventureInventory::AddItems(Dict* dict, const std::vector<AdventureObjectItem>& items, bool save) {
    AddAll(dict, items, save);
}

// Expects the amount as a positive count and turns the sign itself. Change weighs the balance once
// more on the route's own value, so both tests have to pass.
bool AdventureInventory::RemoveItemAmount(Dict* dict, const std::string& id, int amount, bool save,
                                          RubyExpenseType rubyExpenseType) {
    if (GetItemAmountInInventory(dict, id) < amount) return false;
    return AddItemAmount(dict, id, -amount, save, rubyExpenseType);
}

// All four forms only ask and change nothing; a null dictionary stands for the current backpack.
bool AdventureInventory::CanRemoveItemsAmount(const std::vector<MainManager::Item>& items) {
    return CanRemoveAll(nullptr, items);
}
bool AdventureInventory::CanRemoveItemsAmount(Dict* dict, const std::vector<MainManager::Item>& items) {
    return CanRemoveAll(dict, items);
}
bool AdventureInventory::CanRemoveItemsAmount(const std::vector<AdventureObjectItem>& items) {
    return CanRemoveAll(nullptr, items);
}
bool AdventureInventory::CanRemoveItemsAmount(Dict* dict, const std::vector<AdventureObjectItem>& items) {
    return CanRemoveAll(dict, items);
}

// False means that nothing was taken and no save was asked for.
bool AdventureInventory::RemoveItems(const std::vector<MainManager::Item>& items, bool save) {
    return RemoveAll(nullptr, items, save);
}
bool AdventureInventory::RemoveItems(Dict* dict, const std::vector<MainManager::Item>& items, bool save) {
    return RemoveAll(dict, items, save);
}
bool AdventureInventory::RemoveItems(const std::vector<AdventureObjectItem>& items, bool save) {
    return RemoveAll(nullptr, items, save);
}
bool AdventureInventory::RemoveItems(Dict* dict, const std::vector<AdventureObjectItem>& items, bool save) {
    return RemoveAll(dict, items, save);
}

// --- what is missing -------------------------------------------------------------------------------------------

std::optional<AdventureObjectItem> AdventureInventory::NeedItem(Dict* dict, const std::string& name_id, int count) {
    // With 2 held and 5 wanted, 3 are missing. With 5 or more held the difference is 0 or less,
    // and the result is empty.
    const long long missing = static_cast<long long>(count) - GetItemAmountInInventory(dict, name_id);
    if (missing < 1) return std::nullopt;
    return AdventureObjectItem(name_id, static_cast<int>(missing), std::string());
}

std::optional<AdventureObjectItem> AdventureInventory::NeedItem(Dict* dict, const AdventureObjectItem& item) {
    return NeedItem(dict, item.sname(), item.amount());
}

std::vector<AdventureObjectItem> AdventureInventory::NeedItems(const std::vector<AdventureObjectItem>& items) {
    return NeedItemsInventory(nullptr, items);
}

std::vector<AdventureObjectItem> AdventureInventory::NeedItemsInventory(Dict* dict,
                                                                        const std::vector<AdventureObjectItem>& items) {
    std::vector<AdventureObjectItem> missing;
    for (const AdventureObjectItem& item : items) {
        // Items held in full leave no entry, so an empty result means that no listed item fell
        // short. The order of the list is kept.
        if (auto part = NeedItem(dict, item)) missing.push_back(std::move(*part));
    }
    return missing;
}

bool AdventureInventory::TryTakeItem(const std::string& name_id, int count, bool ui, RubyExpenseType rubyExpenseType,
                                     bool save) {
    return TryTakeItem(nullptr, name_id, count, ui, rubyExpenseType, save);
}

bool AdventureInventory::TryTakeItem(Dict* dict, const std::string& name_id, int count, bool ui,
                                     RubyExpenseType rubyExpenseType, bool save) {
    if (GetItemAmountInInventory(dict, name_id) >= count) {
        return RemoveItemAmount(dict, name_id, count, save, rubyExpenseType);
    }
    // Opens the bank only for coins and rubies, and only if the caller allows windows. The take
    // has failed all the same: false is returned at once, and nothing is taken later when the
    // player buys.
    if (ui && (name_id == NAME_ID_COINS || name_id == NAME_ID_RUBY)) UIComponents::AdventureUIBank::Set(name_id);
    return false;
}

int AdventureInventory::GetBuyPrice(const std::string& id) {
    if (IsItemFromMain(id)) {
        const auto price = StoreManager::GetInstantPrice(id);
        // Only the first entry of the store's price is used. A missing or empty price gives 0, the
        // same answer as for an id unknown to the catalogue.
        return price && !price->empty() ? price->front().amount() : 0;
    }
    const auto defined = state.allItemsDict.find(id);
    return defined != state.allItemsDict.end() ? defined->second.costForBuy() : 0;
}

// --- the display lock ------------------------------------------------------------------------------------------

void AdventureInventory::SetInventoryLock(bool lockInventory) {
    // The counter belongs to the scene's instance, so without one there is nothing to lock and
    // IsInventoryLocked answers false.
    AdventureInventory* scene = Singleton();
    if (scene == nullptr) return;
    if (lockInventory) {
        // Locks are counted so that they can nest: after two locks, one unlock still leaves the
        // inventory locked.
        ++scene->m_InventoryLocks;
    } else if (scene->m_InventoryLocks > 0) {
        --scene->m_InventoryLocks;
    }
}

bool AdventureInventory::IsInventoryLocked() {
    const AdventureInventory* scene = Singleton();
    return scene != nullptr && scene->m_InventoryLocks > 0;
}

// --- the save ------------------------------------------------------------------------------------------------------

engine::JSONNode AdventureInventory::ToJSON() {
    engine::JSONNode out = engine::JSONNode::Object();
    for (const auto& [id, entry] : GetActualDict()) {
        // Entries at 0 are not written. LoadDataInventory clears the backpack first, so such an id
        // comes back with no entry.
        if (entry.amount() > 0) out.Add(id, engine::JSONNode(entry.amount()));
    }
    return out;
}

void AdventureInventory::LoadDataInventory(const engine::JSONNode& json, const std::string& adventureId) {
    // An empty or unknown adventure id restores into the shared dictionary, and no adventure is
    // marked as loaded.
    const auto info = adventureId.empty() ? nullptr : AdventureMainManager::FindInfo(adventureId);
    Dict& target = info ? info->inventoryItems : state.itemsDict;
    // An entry is a backpack item by the adventure it belongs to: on a
    // competition island its point item and tokens are the competition's.
    const RouteContext context = info ? ContextOf(info.get()) : CurrentContext();
    // An empty backpack may come as an empty list.
    if (json.IsObject() || json.IsArray()) target.clear();
    // An array has emptied the backpack above but is not read any further. Other kinds of value
    // leave the present contents untouched.
    if (json.IsObject()) {
        for (const auto& [id, value] : json.Children()) {
            if (id.empty()) {
                engine::Log::Warning("backpack of ", adventureId, ": a saved entry without an id; left out");
                continue;
            }
            // Routed by the context of the adventure being restored, which need not be the current
            // one.
            const Route& route = RouteOf(id, context);
            if (&route != &kBackpackRoute) {
                // Restored, it would be credited again where it lives, and
                // the next save would report it once more.
                engine::Log::Warning("backpack of ", adventureId, ": saved \"", id, "\" belongs to the ", route.where,
                                     ", not the backpack; left out");
                continue;
            }
            // The backpack was just cleared, so a saved 4 is weighed as 0 + 4 and becomes the
            // amount itself. A negative count is refused by the same test as any other change.
            // Saving is off, as the values have just come from a save.
            if (!value.IsNumber() || !Change(route, target, id, value.AsInt(), false, RubyExpenseType::NoRuby)) {
                engine::Log::Warning("backpack of ", adventureId, ": saved \"", id, "\" is no count (",
                                     value.ToString(), "); left out");
            }
        }
    }
    // Set even if nothing was read or some entries were left out, so an empty backpack also counts
    // as loaded.
    if (info) info->isInventoryInited = true;
}

// --- the backpack window -----------------------------------------------------------------------------------------------

std::vector<std::string> AdventureInventory::GetSortedNameIds() {
    const RouteContext context = CurrentContext();
    std::vector<std::string> ids;
    for (const auto& [id, entry] : GetActualDict()) {
        if (entry.amount() <= 0) continue;
        // The point item is a competition value and not a backpack good, so it is kept out of the
        // list on its island.
        if (context.competition && !context.pointItem.empty() && id == context.pointItem) continue;
        ids.push_back(id);
    }
    // Largest amounts first. The stable sort keeps ids with equal counts in the order the backpack
    // gave them, so the slots do not swap places between calls.
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    return ids;
}

// Returns -1 when a is held in the larger number, which puts it in front: 5 against 2 gives -1, 2
// against 5 gives 1. An id without an entry counts as 0. Both are looked up in the current
// backpack, the same one GetSortedNameIds lists.
int AdventureInventory::Compare(const std::string& a, const std::string& b) {
    const Dict& backpack = GetActualDict();
    const auto* first = EntryOf(backpack, a);
    const auto* second = EntryOf(backpack, b);
    const int left = first != nullptr ? first->amount() : 0;
    const int right = second != nullptr ? second->amount() : 0;
    return left > right ? -1 : (left < right ? 1 : 0);
}

}  // namespace Adventures
