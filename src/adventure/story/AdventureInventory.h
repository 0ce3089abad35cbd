#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/objects/AdventureObjectItem.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/core/Item.h"
#include "src/core/Masked.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Adventures {

// The adventure backpack (adventure story and economy): the one door every
// gain and spending inside an adventure passes. Given an item id and a
// signed amount it decides where the item lives and changes it there:
// energy and bombs in the profile, coins, experience and rubies in the
// profile through the save's resource bookkeeping, the competition's point
// item and tokens in the running competition, farm goods in the farm's
// storages, everything else in the backpack of the current adventure. It
// answers amounts with the same routing, takes lists all or nothing, knows
// the ruby price of an item, writes and reads the backpack for the save and
// keeps the adventure mode's item catalogue.
//
// The tables are class-level, so the farm uses the same operations on the
// same data while no adventure scene exists; the scene's instance carries
// the change notice, the display locks and the HUD targets of the flying
// icons. Main thread only.
class AdventureInventory : public engine::Component {
public:
    using RubyExpenseType = AdventureSaveManager::RubyExpenseType;

    // One catalogue definition or backpack entry. Its counts are guarded
    // against memory editors: held masked, reached only through accessors.
    class InventoryItem {
    public:
        InventoryItem() = default;
        InventoryItem(std::string id, int amount, int amountMax = 0, int costForBuy = 0);
        // From a catalogue element: "id" (or "material_id" when that is
        // missing or empty), "amount", "amount_max" and "cost_ruby", each 0
        // when missing.
        static InventoryItem FromJSON(const engine::JSONNode& json);

        int amount() const { return amount_.Get(); }
        void SetAmount(int value) { amount_.Set(value); }
        // The entry's cap; 0 or less means none.
        int amountMax() const { return amountMax_.Get(); }
        void SetAmountMax(int value) { amountMax_.Set(value); }
        // Rubies for one unit.
        int costForBuy() const { return costForBuy_.Get(); }
        void SetCostForBuy(int value) { costForBuy_.Set(value); }

        std::string id;

    private:
        Masked<int> amount_{0};
        Masked<int> amountMax_{0};
        Masked<int> costForBuy_{0};
    };
    using Dict = std::map<std::string, InventoryItem>;

    static constexpr const char* NAME_ID_ENERGY = "energy";
    static constexpr const char* NAME_ID_BOMB = "bomb";
    static constexpr const char* NAME_ID_XP = "xp";
    static constexpr const char* NAME_ID_COINS = "coins";
    static constexpr const char* NAME_ID_RUBY = "ruby";
    static constexpr const char* NAME_ID_COMPETITION_TOKEN = "competition_token";
    // The materials that the map areas' objects drop.
    static constexpr std::array<std::string_view, 4> mapAreaObjectsDropMaterialList{"m_wood", "m_stone", "m_branch",
                                                                                    "m_herb"};

    // The adventure scene's backpack object, or null (on the farm).
    static AdventureInventory* Singleton();
    // An empty catalogue and fallback backpack (a cold start).
    static void ResetStaticParams() { state = State{}; }

    // --- the catalogue ---------------------------------------------------------------------------
    // Empties the catalogue, then defines every element of the two arrays
    // (the metas' "materials"; either may be none).
    static void LoadItems(const engine::JSONNode& jsonNode, const engine::JSONNode& jsonNodeEvent);
    // Defines every element of the array, keeping what is defined.
    static void LoadExtraItems(const engine::JSONNode& array);
    // One definition; one without an id, or of an id already defined, is
    // skipped. "under_control" 1 puts the id on the repair list's watched
    // materials, any other value takes it off.
    static void CreateItem(const engine::JSONNode& json);
    // A backpack entry of the catalogue's ruby price, unless the id is empty
    // or already held there. It leaves the watched materials as the
    // catalogue marked them. A null dict is the current backpack.
    static void CreateItem(const std::string& id, int amount, int amountMax);
    static void CreateItem(Dict* dict, const std::string& id, int amount, int amountMax);

    // --- where an item lives --------------------------------------------------------------------
    // The backpack of the named adventure; else the current adventure's;
    // else the fallback backpack.
    static Dict& GetActualDict(const std::string& adventureId = {});
    // Experience, the currencies, the fishing lures and the farm's crops,
    // fruit, recipes and materials: kept by the farm.
    static bool IsItemFromMain(const std::string& id);
    static bool IsMapAreaObjectsDropMaterial(const std::string& id);

    // --- amounts ------------------------------------------------------------------------------------
    // What the player holds of the item where it lives.
    static int GetItemAmount(const std::string& id, const std::string& adventureId = {});
    static int GetItemAmountInInventory(Dict* dict, const std::string& id, const std::string& adventureId = {});

    // --- changes: false when refused, and then nothing changed -------------------------------------
    // The router: a signed change of the item where it lives. A change
    // that would leave a balance below 0, or a backpack entry above its
    // cap, is refused. A change that reached a backpack or a farm storage
    // raises onInventoryChanged and, with save, asks for a save.
    static bool AddItemAmount(Dict* dict, const std::string& id, int amount, bool save,
                              RubyExpenseType rubyExpenseType = RubyExpenseType::NoRuby);
    static bool AddItemAmount(const std::string& id, int amount, bool save = true,
                              RubyExpenseType rubyExpenseType = RubyExpenseType::NoRuby);
    static bool AddItem(const MainManager::Item& item, bool save);
    static bool AddItem(Dict* dict, const MainManager::Item& item, bool save);
    static bool AddItem(const AdventureObjectItem& item, bool save);
    static bool AddItem(Dict* dict, const AdventureObjectItem& item, bool save);
    // Every element routed on its own (a refused one does not stop the
    // rest); with save, one save at once after the list.
    static void AddItems(const std::vector<MainManager::Item>& items, bool save);
    static void AddItems(Dict* dict, const std::vector<MainManager::Item>& items, bool save);
    static void AddItems(const std::vector<AdventureObjectItem>& items, bool save);
    static void AddItems(Dict* dict, const std::vector<AdventureObjectItem>& items, bool save);
    // False when less than amount is held, else the router with -amount.
    static bool RemoveItemAmount(Dict* dict, const std::string& id, int amount, bool save,
                                 RubyExpenseType rubyExpenseType = RubyExpenseType::NoRuby);
    // Every listed id is held in the list's whole amount of it.
    static bool CanRemoveItemsAmount(const std::vector<MainManager::Item>& items);
    static bool CanRemoveItemsAmount(Dict* dict, const std::vector<MainManager::Item>& items);
    static bool CanRemoveItemsAmount(const std::vector<AdventureObjectItem>& items);
    static bool CanRemoveItemsAmount(Dict* dict, const std::vector<AdventureObjectItem>& items);
    // All or nothing; with save, a debounced save after the list.
    static bool RemoveItems(const std::vector<MainManager::Item>& items, bool save);
    static bool RemoveItems(Dict* dict, const std::vector<MainManager::Item>& items, bool save);
    static bool RemoveItems(const std::vector<AdventureObjectItem>& items, bool save);
    static bool RemoveItems(Dict* dict, const std::vector<AdventureObjectItem>& items, bool save);

    // --- what is missing -------------------------------------------------------------------------------
    // The missing part of count units, or none when they are held.
    static std::optional<AdventureObjectItem> NeedItem(Dict* dict, const std::string& name_id, int count);
    static std::optional<AdventureObjectItem> NeedItem(Dict* dict, const AdventureObjectItem& item);
    // The missing parts, in list order; covered items left out.
    static std::vector<AdventureObjectItem> NeedItems(const std::vector<AdventureObjectItem>& items);
    static std::vector<AdventureObjectItem> NeedItemsInventory(Dict* dict, const std::vector<AdventureObjectItem>& items);
    // Takes count units when they are held. When not: false, and with ui a
    // shortage of coins or rubies opens the adventure bank on that currency.
    static bool TryTakeItem(const std::string& name_id, int count, bool ui,
                            RubyExpenseType rubyExpenseType = RubyExpenseType::NoRuby, bool save = true);
    static bool TryTakeItem(Dict* dict, const std::string& name_id, int count, bool ui,
                            RubyExpenseType rubyExpenseType = RubyExpenseType::NoRuby, bool save = true);
    // Rubies for one unit: a farm item's instant price, else the catalogue's; 0 when none.
    static int GetBuyPrice(const std::string& id);

    // --- the display lock: counted, so nested holders release on their own ------------------------------
    // True takes one lock, false releases one; nothing without the scene's backpack.
    static void SetInventoryLock(bool lockInventory);
    static bool IsInventoryLocked();

    // --- the save ---------------------------------------------------------------------------------------------
    // The current backpack as {item id: amount}, entries of 0 or less left out.
    static engine::JSONNode ToJSON();
    // Restores the named adventure's backpack (the fallback one for an
    // empty or unknown id) from a save's "backpack": emptied, then refilled
    // with the members that are backpack items. A member the router would
    // send elsewhere (energy, bombs, coins, experience, rubies, a
    // competition value, a farm item) was never written by ToJSON: it is
    // logged and skipped, never credited. The adventure counts as loaded,
    // also without json.
    static void LoadDataInventory(const engine::JSONNode& json, const std::string& adventureId);

    // --- the backpack window -----------------------------------------------------------------------------------
    // The held ids of the current backpack, the larger amount first (a
    // competition's point item left out on its island).
    static std::vector<std::string> GetSortedNameIds();
    // Below 0 when a goes first, 0 for equal amounts.
    static int Compare(const std::string& a, const std::string& b);

    // --- the scene object ----------------------------------------------------------------------------------------
    // After every change that reached a backpack or a farm storage.
    engine::Event<> onInventoryChanged;
    int m_InventoryLocks = 0;
    // The HUD targets and the templates of the flying icons, and their parent.
    engine::Ref<engine::RectTransform> rectInventoryButton;
    engine::Ref<engine::RectTransform> rectEnergyIcon;
    engine::Ref<engine::RectTransform> rectBombIcon;
    engine::Ref<engine::RectTransform> rectXPIcon;
    engine::Ref<engine::RectTransform> rectRubyIcon;
    engine::Ref<engine::RectTransform> rectCoinsIcon;
    engine::Ref<engine::GameObject> movingUIPrefab;
    engine::Ref<engine::GameObject> movingUIAnimatedPrefab;
    engine::Ref<engine::GameObject> transformMovingIcons;

private:
    struct State {
        engine::SceneSingleton<AdventureInventory> singleton;
        // The catalogue: one definition per adventure item.
        Dict allItemsDict;
        // The backpack used while no adventure is current.
        Dict itemsDict;
    };
    static State state;

public:
    static inline Dict& allItemsDict = state.allItemsDict;
    static inline Dict& itemsDict = state.itemsDict;
};
inline AdventureInventory::State AdventureInventory::state;

}  // namespace Adventures
