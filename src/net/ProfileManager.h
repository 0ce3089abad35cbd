#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/core/Masked.h"
#include "src/core/Resource.h"

class AnimatedDropBehaviour;
class StorageEntity;
namespace Adventures {
class AdventureObject;
}

// The player's wallet and progression for the whole process: coins, rubies,
// experience and level, the special currencies, every item holding, the level
// rewards, and the adventure energy and bombs. The server owns these values;
// answers carry them in their "profile" object and the item operations move
// them in between so the wallet on screen moves at once. All state is
// class-level and survives every scene change; only ResetStaticParams clears it.
class ProfileManager {
public:
    class Data;
    using Items = std::vector<MainManager::Item>;
    using Resources = std::vector<MainManager::Resource>;

    static constexpr int MIN_LVL = 1;
    static constexpr int MAX_LVL = 40;

    // The wallet and progression, as a fresh process has them; ResetStaticParams replaces them whole. Reach
    // the fields through the names and accessors below, never through the struct.
    struct State {
        int trophies = 0;
        int petTokens = 0;
        int envelopes = 0;
        int balloonSellerCurrency = 0;
        int postmanEventCurrency = 0;
        int seasonEventOrdersCurrency = 0;
        int seasonEventTreesCurrency = 0;
        int dirigibleYellowStar = 0;
        int dirigibleVioletStar = 0;
        int dirigibleBlueStar = 0;
        int island_granite_key = 0;
        int island_amber_key = 0;
        int island_pine_key = 0;
        int island_sequoia_key = 0;
        int island_quartz_key = 0;
        int island_opal_key = 0;
        int cap = 0;
        // Seconds a delayed xp icon waits behind the goods' icons.
        float xpDropStartDelay = 0.5f;
        bool isNeedUpdateXPShow = false;
        bool isNeedUpdateLevelShow = false;
        std::map<int, int> maxXpByLevels;
        std::map<int, Items> rewards;
        // Levels whose rewards the level-up window held back while a profile
        // arrived with the client's own coin counter on.
        std::vector<int> blockedRewardLevels;
        double m_Ts = 0;
        double m_RealTs = 0;
        double lastTs = 0;
        int adventureEnergyCooldownSeconds = 0;
        double adventureEnergyTs = 0;
        bool isAdventureEnergyRestoreTaskActive = false;
        Masked<int> s_coins{0};
        Masked<int> s_rubies{0};
        Masked<int> s_energy{0};
        Masked<int> s_maxEnergy{0};
        Masked<int> s_bombs{0};
        int m_Xp = 0;
        int m_Level = 0;
        int m_XpShow = 0;
        int m_LevelShow = 0;
        // The id of the last request that spent rubies.
        double lastRubyRequestId = 0;
        engine::RoutineHandle s_restoreRoutine;
        // Replaces the draw of 1..100 (SetChanceDraw); empty draws at random.
        std::function<int()> chanceDraw;
    };
    static State state;

    // --- profile counters -------------------------------------------------
    static inline int& trophies = state.trophies;
    static inline double& lastRubyRequestId = state.lastRubyRequestId;
    static inline int& petTokens = state.petTokens;
    static inline int& envelopes = state.envelopes;
    static inline int& balloonSellerCurrency = state.balloonSellerCurrency;
    static inline int& postmanEventCurrency = state.postmanEventCurrency;
    static inline int& seasonEventOrdersCurrency = state.seasonEventOrdersCurrency;
    static inline int& seasonEventTreesCurrency = state.seasonEventTreesCurrency;
    static inline int& dirigibleYellowStar = state.dirigibleYellowStar;
    static inline int& dirigibleVioletStar = state.dirigibleVioletStar;
    static inline int& dirigibleBlueStar = state.dirigibleBlueStar;
    static inline int& island_granite_key = state.island_granite_key;
    static inline int& island_amber_key = state.island_amber_key;
    static inline int& island_pine_key = state.island_pine_key;
    static inline int& island_sequoia_key = state.island_sequoia_key;
    static inline int& island_quartz_key = state.island_quartz_key;
    static inline int& island_opal_key = state.island_opal_key;

    // Experience that completes the current level.
    static inline int& cap = state.cap;
    static inline float& xpDropStartDelay = state.xpDropStartDelay;
    // When set, the next applied record copies the real value into the shown one.
    static inline bool& isNeedUpdateXPShow = state.isNeedUpdateXPShow;
    static inline bool& isNeedUpdateLevelShow = state.isNeedUpdateLevelShow;
    // Per level, the cap of the first record applied at that level.
    static inline std::map<int, int>& maxXpByLevels = state.maxXpByLevels;
    // Per level L, the rewards for reaching L + 1, as first announced at L.
    static inline std::map<int, Items>& rewards = state.rewards;
    static inline std::vector<int>& blockedRewardLevels = state.blockedRewardLevels;
    // "current_ts" of the last applied answer, and the server time it was applied.
    static inline double& m_Ts = state.m_Ts;
    // "current_ts" of the newest applied server answer: local answers stamp
    // themselves a little later than the last applied one, and a real answer
    // that follows must still apply, so real answers are compared with real ones.
    static inline double& m_RealTs = state.m_RealTs;
    static inline double& lastTs = state.lastTs;
    // The item ids whose amounts the server keeps in the profile.
    static const std::vector<std::string>& syncedResourceList();
    static bool IsSynced(std::string_view name_id);

    static int coins() { return s_coins.Get(); }
    static void SetCoins(int value) { s_coins.Set(value); }
    static int rubies() { return s_rubies.Get(); }
    static void SetRubies(int value) { s_rubies.Set(value); }
    // Raises MainManager::OnXpChanged when the value changes.
    static int xp() { return m_Xp; }
    static void SetXp(int value);
    // Raises nothing.
    static int level() { return m_Level; }
    static void SetLevel(int newLevel) { m_Level = newLevel; }
    static int xpShow() { return m_XpShow; }
    static void SetXpShow(int value);
    // Raises MainManager::OnLeveledUp when the value changes outside loading.
    static int levelShow() { return m_LevelShow; }
    static void SetLevelShow(int value);
    // cap - experience, never below 0.
    static int xpLeft();

    // Applies a parsed record, as an answer's "profile" would; there is no
    // reading it back as a whole, the fields are read one by one.
    static void SetData(const Data& data);
    // Applies the "profile" of a whole answer when its "current_ts" is newer
    // than the last applied one. An answer without a "profile" object changes
    // nothing.
    static void UpdateData(const engine::JSONNode& answer);

    // A fresh random value, for masks.
    static int GetRandomRange();

    static void Initialize();
    static void TrySetUserHasTokens();
    static void ResetStaticParams();

    // --- item holdings ----------------------------------------------------
    static int ItemCount(std::string_view name_id);
    static int ItemCount(const MainManager::Item& item) { return ItemCount(item.name_id); }
    static bool HasItem(std::string_view name_id, int count);
    static bool HasItem(const MainManager::Item& item) { return HasItem(item.name_id, item.amount()); }
    static bool HasItems(const Items& items);
    static bool HasStartWith(std::string_view name_id, int count);
    // The missing amount as an item, or none when nothing is missing.
    static std::optional<MainManager::Item> NeedItem(std::string_view name_id, int count);
    static std::optional<MainManager::Item> NeedItem(const MainManager::Item& item) {
        return NeedItem(item.name_id, item.amount());
    }
    static Items NeedItems(const Items& items);

    // A take that cannot be paid takes nothing and returns false; a negative
    // count adds. Raises OnInventoryTaken on the farm scene after a take.
    static bool TakeItem(const std::string& name_id, int count);
    static bool TakeItem(const MainManager::Item& item) { return TakeItem(item.name_id, item.amount()); }
    // All or nothing.
    static bool TakeItems(const Items& items);
    // Takes when everything is held; otherwise, with `ui`, opens the bank or
    // the buy-resources window for what is missing, and takes nothing.
    static bool TryTakeItem(const std::string& name_id, int count, bool ui, std::function<void()> OnBuy = {},
                            std::function<void()> OnBack = {});
    static bool TryTakeItem(const MainManager::Item& item, bool ui, std::function<void()> OnBuy = {},
                            std::function<void()> OnBack = {}) {
        return TryTakeItem(item.name_id, item.amount(), ui, std::move(OnBuy), std::move(OnBack));
    }
    static bool TryTakeItems(const Items& items, bool ui, std::function<void()> OnBuy = {},
                             std::function<void()> OnBack = {});

    // Raises OnInventoryAdded (experience raises OnXpChanged instead).
    static void AddItem(const std::string& name_id, int count);
    static void AddItem(const MainManager::Item& item) { AddItem(item.name_id, item.amount()); }
    static void AddItems(const Items& items, int add = 0);
    static Items AddItems(const Resources& resources, int drop_number, int add);
    // Items without a name id count as null and are skipped.
    static void AddItemsIgnoreNull(const Items& items, int add = 0);
    static void AddMainResourceItems(const Items& items, int add = 0);
    static void AddNonMainResourceItem(const MainManager::Item& item);
    static void AddNonMainResourceItems(const Items& items, int add = 0);
    static void AddNonSyncedItem(const MainManager::Item& item);
    static void AddNonSyncedItems(const Items& items);
    // Adds, then (with the new coin counter) moves the HUD counter by the delta.
    static void AddItemFromDefferedResponseToUI(const std::optional<MainManager::Item>& item);
    static void AddItemsFromDefferedResponseToUI(const Items& items);

    // The first storage that cannot take its share of the items, or null.
    static std::shared_ptr<StorageEntity> FullStorage(const Items& items, int ignoreCount);
    static std::shared_ptr<StorageEntity> FullStorage(const MainManager::Item& item) { return FullStorage(Items{item}, 0); }
    static bool HasPlaces(const Items& items, bool ui, int ignoreCount = 0);
    static bool HasPlaces(const MainManager::Item& item, bool ui, int ignoreCount = 0) {
        return HasPlaces(Items{item}, ui, ignoreCount);
    }
    // 1: everything fits; -1: a storage is full and its first-time tutorial
    // started; 0: a storage is full.
    static int HasPlacesType(const Items& items, bool ui, int ignoreCount = 0);

    static Items GetDrops(const Resources& resources, int drop_number, int add, int selectedIndex);
    static bool IsDropInterval(int drop_number, int interval);
    // A percent chance: 0 never drops, 100 always does.
    static bool IsDropChance(int interval);
    // Replaces the draw of 1..100 (tests); empty restores the random one.
    static void SetChanceDraw(std::function<int()> draw);
    // Flies each item from start to end, one drop after the other with the
    // drop sound 0.25 s apart; only the last drop's landing calls back
    // (name id, order). Adds nothing to the holdings. The drops spawned.
    static std::vector<engine::Ref<AnimatedDropBehaviour>> AddAnimatedDrop(
        engine::Vector2 startPosition, engine::Vector2 endPosition, const Items& items, float startDelay,
        std::function<void(const std::string& name_id, int count)> callback);

    // --- adventure energy and bombs ---------------------------------------
    static inline int& adventureEnergyCooldownSeconds = state.adventureEnergyCooldownSeconds;
    static inline double& adventureEnergyTs = state.adventureEnergyTs;
    // Outside the state: the ad timestamps are kept across a cold start.
    static inline double m_AdventureEnergyAdsTs = 0;
    static inline double m_AdventureBombAdsTs = 0;
    // The ad timestamps back at zero, as a fresh process has them; for the
    // whole-client reset only.
    static void ResetProcessParams() {
        m_AdventureEnergyAdsTs = 0;
        m_AdventureBombAdsTs = 0;
    }
    static inline bool& isAdventureEnergyRestoreTaskActive = state.isAdventureEnergyRestoreTaskActive;

    // Writing the energy or its cap refreshes the energy display.
    static int AdventureEnergy() { return s_energy.Get(); }
    static void SetAdventureEnergy(int value);
    static int MaxAdventureEnergy() { return s_maxEnergy.Get(); }
    static void SetMaxAdventureEnergy(int value);
    // Writing refreshes the bomb display in the adventure.
    static int BombsAmount() { return s_bombs.Get(); }
    static void SetBombsAmount(int value);
    static int EnergyTsInt();
    static double adventureEnergyAdsTs() { return m_AdventureEnergyAdsTs; }
    static double adventureBombAdsTs() { return m_AdventureBombAdsTs; }

    struct EnergyRestore {
        int restored = 0;
        double lastRestoreTime = 0;
    };
    struct EnergyRestorePhase {
        bool capped = false;
        int restored = 0;
        double completedCycles = 0;
        double lastRestoreTime = 0;
    };

    static void SetAdventureParams(int energy, double energy_ts, int bombs, double energy_ads_ts, double bomb_ads_ts);
    static void SetAdventureData(const engine::JSONNode& meta);
    // `obj` is the adventure object that spent the energy, or null; it is
    // only passed on during the call.
    static void UpdateEnergy(int energy, const Adventures::AdventureObject* obj = nullptr);
    static void UpdateEnergyByCount(int energy, const Adventures::AdventureObject* obj = nullptr);
    static void CheckStartAdventureRestoreTimer();
    static void AdventureRestoreEnergyTimer();
    static void CheckRestoreEnergyAfterApplicationPause();
    static EnergyRestore GetEnergyRestoreCycles(double startTime, int maxRestore);
    static EnergyRestorePhase CalcEnergyRestoreCycles(double completedTimeCyclesIn, double timeStart, double timeEnd,
                                                      double energyCooldown, int maxRestore, double lastRestoreTime);
    // Installs the pause catch-up as the clock's resume hook.

private:
    static void RaiseTaken(const std::string& name_id, int count);
    static void RaiseAdded(const std::string& name_id, int count);
    static void ShowShortage(const MainManager::Item& missing, bool lureDescription, std::function<void()> OnBuy,
                             std::function<void()> OnBack);

    static inline Masked<int>& s_coins = state.s_coins;
    static inline Masked<int>& s_rubies = state.s_rubies;
    static inline Masked<int>& s_energy = state.s_energy;
    static inline Masked<int>& s_maxEnergy = state.s_maxEnergy;
    static inline Masked<int>& s_bombs = state.s_bombs;
    static inline int& m_Xp = state.m_Xp;
    static inline int& m_Level = state.m_Level;
    static inline int& m_XpShow = state.m_XpShow;
    static inline int& m_LevelShow = state.m_LevelShow;
    static inline engine::RoutineHandle& s_restoreRoutine = state.s_restoreRoutine;
};
