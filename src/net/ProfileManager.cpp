/*
 * Holds the player's record (experience, level, coins, rubies, event counters, adventure energy
 * and bombs) and routes an item id to whatever keeps its count. Server and local answers enter
 * through UpdateData, which filters by timestamp and hands the profile to SetData. Gameplay goes
 * through the add and take methods, which change a counter or a storage and then raise an
 * inventory event. Energy changes made through UpdateEnergy also keep a restore clock and start a
 * routine that gives energy back one unit at a time, feeding it through the same method. The data
 * is static and shared, so order matters: limits and cooldown are set before the energy computed
 * from them, and the clock before the routine that reads it.
 */
#include "src/net/ProfileManager.h"

#include "src/net/NetHelpers.h"
#include "src/net/api/WWWManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/ServerCount.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManagerData.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"

ProfileManager::State ProfileManager::state;

namespace {

using engine::JSONNode;
using Item = MainManager::Item;

// Seeded once on the first call and shared by DrawPercent and GetRandomRange, so a draw from
// either one advances the same sequence.
std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

std::function<int()>& ChanceDraw() {
    return ProfileManager::state.chanceDraw;
}

// An installed draw function replaces the generator and its value is returned as it is, with no
// clamp to the usual range. Otherwise the result is 1 to 100, both ends included.
int DrawPercent() {
    if (ChanceDraw()) {
        return ChanceDraw()();
    }
    return std::uniform_int_distribution<int>(1, 100)(Random());
}

// Null when there is no UI manager or it has no farm HUD. AddItemsFromDefferedResponseToUI relies
// on that null to turn to the adventure HUD.
HudUIBehaviour* FarmHud() {
    UIManager* ui = UIManager::Singleton();
    return ui ? ui->hudUI.Get() : nullptr;
}

// The profile counter that holds a name id, or null for ids kept elsewhere.
int* ProfileCounter(std::string_view name_id) {
    struct Entry {
        std::string_view name_id;
        int* counter;
    };
    // Built once and holding addresses rather than values, so a lookup sees the counter's present
    // amount and callers can write through the pointer. An id added here is at once counted, taken
    // and added as a counter and no longer reaches the storages.
    static const Entry entries[] = {
        {MainManager::NAME_ID_TROPHIE, &ProfileManager::trophies},
        {MainManager::NAME_ID_TOKEN_PET, &ProfileManager::petTokens},
        {MainManager::NAME_ID_ENVELOP, &ProfileManager::envelopes},
        {MainManager::NAME_ID_BALLOON_SELLER_CURRENCY, &ProfileManager::balloonSellerCurrency},
        {MainManager::NAME_ID_POSTMAN_CURRENCY, &ProfileManager::postmanEventCurrency},
        {MainManager::NAME_ID_SEASON_EVENT_FROM_BOARD_ORDERS_CURRENCY, &ProfileManager::seasonEventOrdersCurrency},
        {MainManager::NAME_ID_SEASON_EVENT_FROM_TREES_CURRENCY, &ProfileManager::seasonEventTreesCurrency},
        {MainManager::NAME_ID_DIRIGIBLE_YELLOW_STAR, &ProfileManager::dirigibleYellowStar},
        {MainManager::NAME_ID_DIRIGIBLE_PINK_STAR, &ProfileManager::dirigibleVioletStar},
        {MainManager::NAME_ID_DIRIGIBLE_BLUE_STAR, &ProfileManager::dirigibleBlueStar},
        {MainManager::NAME_ID_ISLAND_AMBER_KEY, &ProfileManager::island_amber_key},
        {MainManager::NAME_ID_ISLAND_GRANITE_KEY, &ProfileManager::island_granite_key},
        {MainManager::NAME_ID_ISLAND_PINE_KEY, &ProfileManager::island_pine_key},
        {MainManager::NAME_ID_ISLAND_SEQUOIA_KEY, &ProfileManager::island_sequoia_key},
        {MainManager::NAME_ID_ISLAND_QUARTZ_KEY, &ProfileManager::island_quartz_key},
        {MainManager::NAME_ID_ISLAND_OPAL_KEY, &ProfileManager::island_opal_key},
        {"captain_point", &CaptainsClubManager::pointsCount},
        {"pinecone", &SanctuaryManager::pineconeCount},
    };
    for (const auto& entry : entries) {
        if (entry.name_id == name_id) {
            return entry.counter;
        }
    }
    return nullptr;
}

// Decides between the wallet and the storages in HasItem and HasStartWith, and picks which
// held-back rewards SetData takes off again.
bool IsWalletId(std::string_view name_id) {
    return name_id == MainManager::NAME_ID_COIN || name_id == MainManager::NAME_ID_RUBY || ProfileCounter(name_id);
}

engine::Routine RestoreEnergyRoutine();

}  // namespace

// --- profile record and wallet -----------------------------------------------

const std::vector<std::string>& ProfileManager::syncedResourceList() {
    static const std::vector<std::string> list{
        "xp",           "pet_token",   "trophy",      "envelop",
        "material_balloon_seller_point",           "material_postman_point",
        "material_season_event_from_board_orders", "material_season_event_from_trees",
        "flag_yellow",  "flag_violet", "flag_blue",   "amber_key",
        "granite_key",  "pine_key",    "sequoia_key", "quartz_key",
        "opal_key",     "energy",      "bomb",        "captain_point",
    };
    return list;
}

// Matches whole ids, not prefixes. AddNonSyncedItem uses it to leave out the ids of the list.
bool ProfileManager::IsSynced(std::string_view name_id) {
    const auto& synced = syncedResourceList();
    return std::find(synced.begin(), synced.end(), name_id) != synced.end();
}

void ProfileManager::SetXp(int value) {
    // Compared before the assignment, because the event is raised after it: listeners that read
    // the experience then find the new value, and setting the same value again raises nothing.
    const bool changed = value != m_Xp;
    m_Xp = value;
    if (changed) {
        if (MainManager* main = MainManager::Singleton()) {
            main->OnXpChanged.Emit();
        }
    }
}

void ProfileManager::SetXpShow(int value) {
    m_XpShow = value;
    // Clearing the flag stops SetData from copying the real experience into the shown one on the
    // next profile, so the two can differ while a gain is still being displayed.
    isNeedUpdateXPShow = false;
}

void ProfileManager::SetLevelShow(int value) {
    const bool changed = value != m_LevelShow;
    m_LevelShow = value;
    isNeedUpdateLevelShow = false;
    // The level is stored even while loading, but the event is held back then. Since the event
    // needs a change, repeating the same level after loading raises nothing either.
    if (changed) {
        MainManager* main = MainManager::Singleton();
        if (main && !main->isLoading) {
            main->OnLeveledUp.Emit(value);
        }
    }
}

int ProfileManager::xpLeft() {
    // Never negative: with a cap of 100 and 120 experience the result is 0, not -20.
    const int left = cap - m_Xp;
    return left > 0 ? left : 0;
}

void ProfileManager::SetData(const Data& data) {
    SetXp(data.xp);
    if (isNeedUpdateXPShow) {
        SetXpShow(m_Xp);
    }
    // The level has to be in place before the cap and the rewards are filed, since both are stored
    // under m_Level.
    SetLevel(data.lvl);
    if (isNeedUpdateLevelShow) {
        SetLevelShow(m_Level);
    }
    cap = data.cap;
    // try_emplace keeps the first cap seen for a level; later profiles at that level change cap
    // but not this entry.
    maxXpByLevels.try_emplace(m_Level, cap);
    SetCoins(data.coins);
    SetRubies(data.rubies);

    // The maximum and the cooldown go in first because SetAdventureParams works out the energy
    // restored since the timestamp from both of them.
    if (Adventures::AdventureMainManager::HasCachedMetaData()) {
        SetMaxAdventureEnergy(data.max_adventure_energy);
        adventureEnergyCooldownSeconds = data.adventure_energy_cooldown_seconds;
        SetAdventureParams(data.adventure_energy, data.adventure_energy_ts, data.adventure_bombs,
                           data.adventure_energy_ads_ts, data.adventure_bomb_ads_ts);
    }
    // With the maximum still at 0 no energy could be restored, so the limits are read from the
    // cached metadata. SetAdventureData returns at once when that is not an object.
    if (MaxAdventureEnergy() == 0) {
        SetAdventureData(Adventures::AdventureMainManager::cachedMetaData);
    }

    trophies = data.trophies;
    petTokens = data.pet_token;
    envelopes = data.envelopes;
    balloonSellerCurrency = data.balloon_seller_currency;
    postmanEventCurrency = data.postman_event_currency;
    seasonEventOrdersCurrency = data.season_event_board_orders_currency;
    seasonEventTreesCurrency = data.season_event_trees_currency;
    dirigibleYellowStar = data.flag_yellow;
    dirigibleVioletStar = data.flag_violet;
    dirigibleBlueStar = data.flag_blue;
    island_amber_key = data.island_amber_key;
    island_granite_key = data.island_granite_key;
    island_pine_key = data.island_pine_key;
    island_sequoia_key = data.island_sequoia_key;
    island_quartz_key = data.island_quartz_key;
    island_opal_key = data.island_opal_key;

    const bool fromLocal = WWWManager::Singleton().isCallbackFromLocal;
    // The shown level only catches up here, it is never lowered, and answers flagged as local
    // leave it alone. Experience is copied with it so that the HUD does not pair a new level with
    // an old bar.
    if (m_LevelShow < m_Level && !fromLocal) {
        SetLevelShow(m_Level);
        SetXpShow(m_Xp);
        if (HudUIBehaviour* hud = FarmHud()) {
            hud->UpdateValues(true);
        }
    }

    // The first non-empty list for a level is kept. An empty list is not filed, so a later profile
    // can still supply the rewards.
    if (!rewards.contains(m_Level) && !data.rewards.empty()) {
        rewards.emplace(m_Level, data.rewards);
    }

    // The server paid the rewards the level-up window still holds back; the
    // client credits them when the window closes, so the arriving figures
    // must not count them yet. Only the wallet and the profile's own counters
    // come as the server's figures in every profile: goods of the storages do
    // not, and taking them back on each profile would lose them.
    if (UIManager* ui = UIManager::Singleton()) {
        LevelUpUIBehaviour* levelUp = ui->levelUpUI.Get();
        if (levelUp && levelUp->isNeedToBlock && !levelUp->rewards.empty()) {
            if (!NetHelpers::IsNewCoinsCounter()) {
                Items arrived;
                for (const MainManager::Item& item : levelUp->rewards) {
                    if (IsWalletId(item.name_id)) {
                        arrived.push_back(item);
                    }
                }
                TakeItems(arrived);
            } else if (std::find(blockedRewardLevels.begin(), blockedRewardLevels.end(), m_Level) ==
                       blockedRewardLevels.end()) {
                // Ordinary answers leave the counter's coins and rubies alone.
                blockedRewardLevels.push_back(m_Level);
            }
        }
    }
    // Rewards are filed under the level whose profile carried them, so at level 8 the list looked
    // up is that of level 7. The contains test comes first because indexing the map with an absent
    // level would insert an empty entry.
    if (!MainManager::IsOnMainScene() && m_Level != MainManager::lastLevel && rewards.contains(m_Level - 1) &&
        !NetHelpers::IsNewCoinsCounter()) {
        TakeItems(rewards[m_Level - 1]);
    }
}

void ProfileManager::UpdateData(const JSONNode& answer) {
    if (!answer.IsObject()) {
        return;
    }
    const double ts = JSONUtilities::GetDoubleFromJson(answer, "current_ts", 0);
    const bool fromLocal = WWWManager::Singleton().isCallbackFromLocal;
    // Two clocks are kept: m_Ts moves with each applied profile, m_RealTs only with those not
    // flagged as local. If a local profile was applied at 50 and the last server one at 40, a
    // server answer stamped 45 still passes, since 40 is below 45, while a local one stamped 45 is
    // dropped. An equal stamp is dropped too, so applying the same answer twice has no second
    // effect.
    if ((fromLocal ? m_Ts : m_RealTs) >= ts) {
        return;
    }
    const JSONNode profile = answer["profile"];
    // Leaving before the clocks move means that an answer without a profile does not block a later
    // profile carrying the same stamp.
    if (!profile.IsObject()) {
        // Not a profile answer: nothing was refreshed.
        return;
    }
    SetData(Data(profile, false));
    m_Ts = ts;
    if (!fromLocal) {
        m_RealTs = ts;
    }
    // Taken from TimeManager when the profile is applied, unlike the two clocks above, which hold
    // the stamp of the answer itself.
    lastTs = TimeManager::currentTime();
}

// A default-built distribution covers 0 to INT_MAX, so the result is never negative.
int ProfileManager::GetRandomRange() { return std::uniform_int_distribution<int>()(Random()); }

void ProfileManager::Initialize() {
    if (HudUIBehaviour* hud = FarmHud()) {
        hud->UpdateValues(false);
    }
    // Tokens that arrived with the profile bypass AddItem, so the user flag is brought into line
    // here.
    if (petTokens > 0) {
        TrySetUserHasTokens();
    }
}

void ProfileManager::TrySetUserHasTokens() {
    auto& info = MainManager::myUserInfo;
    if (!info || info->has_tokens) {
        return;
    }
    // Set before sending, so later calls stop at the guard and the user record is sent once for
    // this flag rather than on each token gained.
    info->has_tokens = true;
    WWWManager::Singleton().SendUser();
    if (HudUIBehaviour* hud = FarmHud()) {
        hud->UpdateExtraTopPanelVisibility();
    }
}

void ProfileManager::ResetStaticParams() {
    // The routine reads and writes the static energy values, so it is stopped before they are
    // replaced; otherwise it could resume on the fresh state.
    engine::RoutineScheduler::Stop(s_restoreRoutine);
    // The ad timestamps live outside the state: they are kept across a cold start.
    state = State{};
}

// --- item holdings ----------------------------------------------------------

int ProfileManager::ItemCount(std::string_view name_id) {
    // The empty id counts as 0 of nothing. The lookup then goes from coins and rubies to the
    // counter table, and whatever is left is asked of the storages.
    if (name_id.empty()) {
        return 0;
    }
    if (name_id == MainManager::NAME_ID_COIN) {
        return coins();
    }
    if (name_id == MainManager::NAME_ID_RUBY) {
        return rubies();
    }
    if (const int* counter = ProfileCounter(name_id)) {
        return *counter;
    }
    return StoragesManager::ItemCount(name_id);
}

bool ProfileManager::HasItem(std::string_view name_id, int count) {
    // Wallet ids are compared with their count here, so a count of 0 or less passes for a holding
    // that is not negative. Other ids leave the decision to the storages.
    if (IsWalletId(name_id)) {
        return ItemCount(name_id) >= count;
    }
    return StoragesManager::HasItem(name_id, count);
}

bool ProfileManager::HasItems(const Items& items) {
    for (const auto& item : items) {
        if (!HasItem(item)) {
            return false;
        }
    }
    return true;
}

bool ProfileManager::HasStartWith(std::string_view name_id, int count) {
    // Wallet ids are matched as a whole even in this prefix query; the prefix search applies to
    // the storages alone.
    if (IsWalletId(name_id)) {
        return HasItem(name_id, count);
    }
    return StoragesManager::HasStartWith(name_id, count);
}

std::optional<Item> ProfileManager::NeedItem(std::string_view name_id, int count) {
    // Only the shortfall is returned: asking for 5 while holding 3 gives an item of 2, and holding
    // 5 or more gives nullopt.
    const int missing = count - ItemCount(name_id);
    if (missing >= 1) {
        return Item(name_id, missing);
    }
    return std::nullopt;
}

ProfileManager::Items ProfileManager::NeedItems(const Items& items) {
    // Covered items are left out and the rest keep their order, so an empty result means that no
    // single entry is short.
    Items missing;
    for (const auto& item : items) {
        if (auto need = NeedItem(item)) {
            missing.push_back(std::move(*need));
        }
    }
    return missing;
}

void ProfileManager::RaiseTaken(const std::string& name_id, int count) {
    // Takings are announced on the main scene only, while RaiseAdded announces additions in
    // whatever scene is active.
    if (!MainManager::IsOnMainScene()) {
        return;
    }
    if (MainManager* main = MainManager::Singleton()) {
        main->OnInventoryTaken.Emit(name_id, count);
    }
}

void ProfileManager::RaiseAdded(const std::string& name_id, int count) {
    if (MainManager* main = MainManager::Singleton()) {
        main->OnInventoryAdded.Emit(name_id, count);
    }
}

bool ProfileManager::TakeItem(const std::string& name_id, int count) {
    if (name_id.empty()) {
        return false;  // a null id names nothing to take
    }
    // The holding is tested for positive counts only. A count of 0 or less goes straight on, and a
    // negative one raises a wallet balance because it is subtracted below.
    if (count > 0 && !HasItem(name_id, count)) {
        engine::Log::Warning("take refused: holding short of ", name_id, " x", count);
        return false;
    }
    if (name_id == MainManager::NAME_ID_COIN) {
        // Widened to 64 bits before the sign is flipped, because negating INT_MIN as an int would
        // overflow.
        SetCoins(ServerCount::Add(coins(), -static_cast<std::int64_t>(count), name_id));
    } else if (name_id == MainManager::NAME_ID_RUBY) {
        SetRubies(ServerCount::Add(rubies(), -static_cast<std::int64_t>(count), name_id));
    } else if (int* counter = ProfileCounter(name_id)) {
        *counter = ServerCount::Add(*counter, -static_cast<std::int64_t>(count), name_id);
    } else {
        StoragesManager::RemoveItem(name_id, count);
    }
    // Raised after the count has changed, so a listener that queries the holding sees what is
    // left. A refused take raises nothing.
    RaiseTaken(name_id, count);
    return true;
}

bool ProfileManager::TakeItems(const Items& items) {
    // Summed per id, so two stacks of one id are tested against one holding.
    Items needed = items;
    // With 5 held, stacks of 3 and 4 would each pass alone; grouped they ask for 7 and are
    // refused. The copy is needed because the grouping changes the list.
    Item::GroupByNameId(needed);
    for (const auto& item : needed) {
        if (item.amount() > 0 && !HasItem(item)) {
            engine::Log::Warning("take refused: holding short of ", item.name_id, " x", item.amount());
            return false;
        }
    }
    // The tests all ran before the first removal, so a refusal above leaves the holdings
    // untouched. The ungrouped list is walked here, which raises one taken event per stack rather
    // than one per id.
    for (const auto& item : items) {
        TakeItem(item);
    }
    return true;
}

void ProfileManager::ShowShortage(const Item& missing, bool lureDescription, std::function<void()> OnBuy,
                                  std::function<void()> OnBack) {
    UIManager* ui = UIManager::Singleton();
    // Coins and rubies lead to the bank instead of the purchase window. OnBuy and OnBack are not
    // passed on in this case, so callers cannot count on either being called.
    if (missing.name_id == MainManager::NAME_ID_COIN || missing.name_id == MainManager::NAME_ID_RUBY) {
        if (BankUIBehaviour* bank = ui ? ui->bankUI.Get() : nullptr) {
            bank->Show(missing.name_id);
        }
        return;
    }
    // Nothing is offered for consumables, and the callbacks are dropped here as well.
    if (MainManager::IsConsumable(missing.name_id)) {
        return;
    }
    BuyResourcesUIBehaviour* window = ui ? ui->buyResourcesUI.Get() : nullptr;
    if (window == nullptr) {
        engine::Log::Warning("no buy-resources window to offer ", missing.name_id);
        return;
    }
    const std::string header = LocalizationManager::GetText(missing.name_id);
    // The lure text needs both the caller's consent and an id that is a lure. TryTakeItem allows
    // it, TryTakeItems does not.
    const bool lure = lureDescription && FishingSpotBehaviour::Info::IsLure(missing.name_id);
    const std::string description =
        LocalizationManager::GetText(lure ? "BUY_RESOURCE_WINDOW_LURE_DESC" : "BUY_RESOURCE_WINDOW_DESC", header);
    // The window is asked for the missing amount alone, not for the whole price, since the item
    // passed in is the shortfall found by NeedItem.
    window->Set(header, description, {missing}, std::move(OnBuy), std::move(OnBack), false,
                "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", true);
    window->Open();
}

bool ProfileManager::TryTakeItem(const std::string& name_id, int count, bool ui, std::function<void()> OnBuy,
                                 std::function<void()> OnBack) {
    const auto missing = NeedItem(name_id, count);
    if (!missing) {
        return TakeItem(name_id, count);
    }
    // Opening the window does not take anything: the result is still false, and a caller that
    // wants to go on after the purchase has to do so from OnBuy.
    if (ui) {
        ShowShortage(*missing, true, std::move(OnBuy), std::move(OnBack));
    }
    return false;
}

bool ProfileManager::TryTakeItems(const Items& items, bool ui, std::function<void()> OnBuy,
                                  std::function<void()> OnBack) {
    // The first short entry ends the search, so one window opens at most and further shortages are
    // not mentioned. The entries are looked at singly here; the sum per id is tested in TakeItems,
    // whose answer is final.
    for (const auto& item : items) {
        if (const auto missing = NeedItem(item)) {
            if (ui) {
                ShowShortage(*missing, false, std::move(OnBuy), std::move(OnBack));
            }
            return false;
        }
    }
    return TakeItems(items);
}

void ProfileManager::AddItem(const std::string& name_id, int count) {
    if (name_id.empty()) {
        engine::Log::Warning("add of an item without a name id ignored");
        return;
    }
    // Experience leaves early: SetXp raises its own event, and no inventory event follows.
    if (name_id == MainManager::NAME_ID_XP) {
        SetXp(ServerCount::Add(m_Xp, count, name_id));
        return;
    }
    if (name_id == MainManager::NAME_ID_COIN) {
        SetCoins(ServerCount::Add(coins(), count, name_id));
    } else if (name_id == MainManager::NAME_ID_RUBY) {
        SetRubies(ServerCount::Add(rubies(), count, name_id));
    } else if (name_id == "energy") {
        // Routed through the energy update rather than a plain assignment, so that the restore
        // clock and the restore routine follow the new amount.
        UpdateEnergyByCount(count, nullptr);
    } else if (name_id == "bomb") {
        SetBombsAmount(ServerCount::Sum(BombsAmount(), count, name_id));
    } else if (name_id == MainManager::NAME_ID_ENVELOP) {
        // Envelopes and pet tokens are in the counter table as well. Their branches stand before
        // the table lookup because they do more than add: one applies a limit, the other sets the
        // user flag.
        envelopes = ServerCount::Add(envelopes, count, name_id);
        const auto& info = ParcelOpenUIBehaviour::info;
        // A limit of 0 or less means no limit. With a limit of 20, adding 5 to 18 gives 23 and is
        // cut to 20, though the event below still reports 5.
        if (info && info->envelopes_limit > 0 && info->envelopes_limit < envelopes) {
            envelopes = info->envelopes_limit;
        }
    } else if (name_id == MainManager::NAME_ID_TOKEN_PET) {
        petTokens = ServerCount::Add(petTokens, count, name_id);
        TrySetUserHasTokens();
    } else if (name_id == "competition_token") {
        auto& tokens = Adventures::AdventureCompetitionEventManager::tokensCount;
        tokens.Set(ServerCount::Sum(tokens.Get(), count, name_id));
    } else if (name_id == "competition_point") {
        // Counted by the competition's own answers; nothing is stored here.
    } else if (int* counter = ProfileCounter(name_id)) {
        *counter = ServerCount::Add(*counter, count, name_id);
    } else if (CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList.contains(name_id)) {
        // Fish go straight into co-op requests; no storage keeps them.
    } else {
        // Collection cards are tried before the storages, which take whatever id no earlier branch
        // has claimed.
        const auto collection = SanctuaryManager::collectionDict.find(name_id);
        if (collection != SanctuaryManager::collectionDict.end()) {
            collection->second.UpdateCardsCollectedCount(
                ServerCount::Sum(collection->second.cardsCollected, count, name_id));
        } else {
            StoragesManager::AddItem(name_id, count);
        }
    }
    // Reached by each branch except experience and the empty id, including those that store
    // nothing, so listeners also hear of competition points and fish. The count is the one
    // requested.
    RaiseAdded(name_id, count);
}

void ProfileManager::AddItems(const Items& items, int add) {
    for (const auto& item : items) {
        // The extra amount is applied to each entry, not once to the list: entries of 2 and 3 with
        // an add of 1 credit 3 and 4.
        AddItem(item.name_id, ServerCount::Sum(item.amount(), add, item.name_id));
    }
}

ProfileManager::Items ProfileManager::AddItems(const Resources& resources, int drop_number, int add) {
    // GetDrops already puts the extra amount into each drop, so the call below passes 0; passing
    // it again would count it twice. Chance rows are drawn once, and the returned list is exactly
    // what was credited. The -1 asks for the normal rules instead of one chosen row.
    Items drops = GetDrops(resources, drop_number, add, -1);
    AddItems(drops, 0);
    return drops;
}

void ProfileManager::AddItemsIgnoreNull(const Items& items, int add) {
    for (const auto& item : items) {
        // Entries without an id are skipped silently; through AddItems each of them would log a
        // warning.
        if (!item.name_id.empty()) {
            AddItem(item.name_id, ServerCount::Sum(item.amount(), add, item.name_id));
        }
    }
}

void ProfileManager::AddMainResourceItems(const Items& items, int add) {
    for (const auto& item : items) {
        // This test and its negation in AddNonMainResourceItems split a list in two, so running
        // both methods over the same list adds each entry once.
        if (MainManager::IsTopPanelItem(item.name_id)) {
            AddItem(item.name_id, ServerCount::Sum(item.amount(), add, item.name_id));
        }
    }
}

void ProfileManager::AddNonMainResourceItem(const Item& item) {
    if (!MainManager::IsTopPanelItem(item.name_id)) {
        AddItem(item);
    }
}

void ProfileManager::AddNonMainResourceItems(const Items& items, int add) {
    for (const auto& item : items) {
        if (!MainManager::IsTopPanelItem(item.name_id)) {
            AddItem(item.name_id, ServerCount::Sum(item.amount(), add, item.name_id));
        }
    }
}

void ProfileManager::AddNonSyncedItem(const Item& item) {
    // Ids in the synced list are passed over, for use where their figures reach the profile by
    // another way and adding them here would count them twice.
    if (!IsSynced(item.name_id)) {
        AddItem(item);
    }
}

void ProfileManager::AddNonSyncedItems(const Items& items) {
    for (const auto& item : items) {
        AddNonSyncedItem(item);
    }
}

void ProfileManager::AddItemFromDefferedResponseToUI(const std::optional<Item>& item) {
    if (!item) {
        return;
    }
    AddItemsFromDefferedResponseToUI(Items{*item});
}

void ProfileManager::AddItemsFromDefferedResponseToUI(const Items& items) {
    HudUIBehaviour* farmHud = nullptr;
    Adventures::UIComponents::AdventureHUD* adventureHud = nullptr;
    // Without the new coins counter both pointers stay null, and the items are added with no HUD
    // call. The adventure HUD is looked up only when there is no farm HUD, so at most one of them
    // is told.
    if (NetHelpers::IsNewCoinsCounter()) {
        farmHud = FarmHud();
        if (farmHud == nullptr) {
            if (Adventures::AdventureUIManager* adventureUi = Adventures::AdventureUIManager::Singleton()) {
                adventureHud = adventureUi->hudUI.Get();
            }
        }
    }
    for (const auto& item : items) {
        AddItem(item);
        if (farmHud) {
            farmHud->OnValuesChangedFromFlyingIcons(item.name_id, false, item.amount(), 0);
        } else if (adventureHud) {
            adventureHud->OnValuesChangedFromFlyingIcons(item.name_id, false, item.amount(), 0);
        }
    }
}

std::shared_ptr<StorageEntity> ProfileManager::FullStorage(const Items& items, int ignoreCount) {
    // Running amounts per storage, so that several items bound for the same storage are tested
    // together rather than each against the full free space.
    std::map<int, int> totals;
    for (const auto& item : items) {
        // Currencies take up no room.
        if (MainManager::IsCurrency(item.name_id)) {
            continue;
        }
        const int number = StoragesManager::GetStorageNumber(item.name_id);
        // An id without a valid storage number is treated as fitting; the test also keeps the
        // index into the storages array in range.
        if (number < 0 || number >= StoragesManager::STORAGES_COUNT) {
            continue;
        }
        int& total = totals[number];
        const auto& storage = StoragesManager::storages[number];
        // The ignored count comes off the tested sum but not off the running total. With 3 already
        // counted, an item of 4 and an ignored count of 2, the storage is asked for 5 places and
        // the total becomes 7. The first storage that refuses is returned, and null means that
        // everything fits.
        if (storage && !storage->HasPlaces(total + item.amount() - ignoreCount)) {
            return storage;
        }
        total += item.amount();
    }
    return nullptr;
}

namespace {

// The first-time tutorial of a full silo or barn, when it is still due.
std::optional<TutorialManager::TutorialType> DueFullStorageTutorial(const std::shared_ptr<StorageEntity>& storage) {
    const auto& info = MainManager::myUserInfo;
    if (!info) {
        return std::nullopt;
    }
    // The pointers are compared, so this asks whether it is the very barn object, not one with
    // equal contents. Without user info there is no record of what was shown, and no tutorial is
    // due.
    if (storage == StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER] && !info->barn_tutorial) {
        return TutorialManager::TutorialType::BarnIsFullTutorial;
    }
    if (storage == StoragesManager::storages[StoragesManager::SILO_STORAGE_NUMBER] && !info->silo_tutorial) {
        return TutorialManager::TutorialType::SiloIsFullTutorial;
    }
    return std::nullopt;
}

// Expects one of the two types returned by DueFullStorageTutorial: whatever is not the barn starts
// the silo tutorial.
void StartFullStorageTutorial(TutorialManager::TutorialType type) {
    TutorialManager::StartTutorial(type == TutorialManager::TutorialType::BarnIsFullTutorial
                                       ? TutorialManager::BarnIsFullTutorial()
                                       : TutorialManager::SiloIsFullTutorial(),
                                   TutorialManager::TutorialType::NoType);
}

void ShowStorageFull(const std::shared_ptr<StorageEntity>& storage) {
    UIManager* ui = UIManager::Singleton();
    if (MessageDialogUIBehaviour* dialog = ui ? ui->messageDialogUI.Get() : nullptr) {
        dialog->SetStorageEntity(storage);
    } else {
        engine::Log::Warning("storage full but no message dialog to say so");
    }
}

}  // namespace

bool ProfileManager::HasPlaces(const Items& items, bool ui, int ignoreCount) {
    const auto full = FullStorage(items, ignoreCount);
    if (!full) {
        return true;
    }
    // With ui false this is a silent query: neither the tutorial nor the dialog appears. Otherwise
    // a tutorial that is due takes the place of the dialog.
    if (!ui) {
        return false;
    }
    if (const auto tutorial = DueFullStorageTutorial(full)) {
        StartFullStorageTutorial(*tutorial);
        return false;
    }
    ShowStorageFull(full);
    return false;
}

int ProfileManager::HasPlacesType(const Items& items, bool ui, int ignoreCount) {
    // Gives 1 when everything fits, 0 when a storage is full and -1 when a tutorial was started
    // instead. Here ui governs the dialog alone; a due tutorial starts even when it is false.
    const auto full = FullStorage(items, ignoreCount);
    if (!full) {
        return 1;
    }
    if (const auto tutorial = DueFullStorageTutorial(full)) {
        StartFullStorageTutorial(*tutorial);
        return -1;
    }
    if (ui) {
        ShowStorageFull(full);
    }
    return 0;
}

ProfileManager::Items ProfileManager::GetDrops(const Resources& resources, int drop_number, int add,
                                               int selectedIndex) {
    Items drops;
    // A chosen index yields exactly that row, with no interval or chance test. An index past the
    // end falls back to the first row: with 3 rows, index 5 gives row 0. A negative index selects
    // the normal rules below.
    if (selectedIndex >= 0 && !resources.empty()) {
        const auto index = static_cast<std::size_t>(selectedIndex) < resources.size()
                               ? static_cast<std::size_t>(selectedIndex)
                               : std::size_t{0};
        drops.emplace_back(resources[index].name_id, resources[index].count + add);
        return drops;
    }
    // Each row is decided on its own, so the result may hold none, some or all of the rows. The
    // interval field is a percentage for chance rows and a divisor for the others.
    for (const auto& resource : resources) {
        const bool drops_now =
            resource.isChance ? IsDropChance(resource.interval) : IsDropInterval(drop_number, resource.interval);
        if (drops_now) {
            drops.emplace_back(resource.name_id, resource.count + add);
        }
    }
    return drops;
}

bool ProfileManager::IsDropInterval(int drop_number, int interval) {
    // An interval of 0 drops on each number, and leaving here also keeps the remainder below from
    // dividing by zero.
    if (interval == 0) {
        return true;
    }
    if (interval == -1) {
        return true;  // every number divides by -1; also keeps INT_MIN % -1 away
    }
    // An interval of 3 drops on 3, 6 and 9 but not on 7. Number 0 drops for whatever interval.
    return drop_number % interval == 0;
}

// The interval is read as a percentage: 30 covers the draws 1 to 30 out of 100. With the built-in
// draw, 0 never drops and 100 always does.
bool ProfileManager::IsDropChance(int interval) { return DrawPercent() <= interval; }

// Passing an empty function brings back the built-in generator, as DrawPercent tests for one on
// each draw.
void ProfileManager::SetChanceDraw(std::function<int()> draw) { ChanceDraw() = std::move(draw); }

std::vector<engine::Ref<AnimatedDropBehaviour>> ProfileManager::AddAnimatedDrop(
    engine::Vector2 startPosition, engine::Vector2 endPosition, const Items& items, float startDelay,
    std::function<void(const std::string& name_id, int count)> callback) {
    constexpr float kDropSoundSpacing = 0.25f;
    std::vector<engine::Ref<AnimatedDropBehaviour>> drops;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The caller's callback goes to the last item alone, so it is not handed out once per
        // item. With an empty list it is not handed out at all.
        const bool last = i + 1 == items.size();
        const Item& item = items[i];
        auto drop = MapObjectsManager::InstateAnimatedDrop(item.name_id, item.amount(), startPosition, endPosition,
                                                           static_cast<int>(i), startDelay,
                                                           last ? callback : MapObjectsManager::DropLanded());
        // Items for which no drop came back are left out, so the result can be shorter than the
        // list and its indices need not match.
        if (drop) {
            drops.push_back(std::move(drop));
        }
        if (AudioManager* audio = AudioManager::Singleton()) {
            // Successive items are spaced by a quarter of a second, so the third one, with index
            // 2, gets 0.5.
            audio->PlayDrop("put_goods", static_cast<float>(i) * kDropSoundSpacing);
        }
    }
    return drops;
}

// --- adventure energy and bombs -----------------------------------------------

void ProfileManager::SetAdventureEnergy(int value) {
    // Stores the value and refreshes the display of the current scene, nothing more. The restore
    // clock and routine are looked after by UpdateEnergy, which calls this.
    s_energy.Set(value);
    if (!MainManager::IsOnMainScene()) {
        if (Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton()) {
            ui->SetEnergy(value);
        }
    } else if (MainSceneEnergyBar* bar = MainSceneEnergyBar::Singleton()) {
        bar->SyncData();
    }
}

void ProfileManager::SetMaxAdventureEnergy(int value) {
    s_maxEnergy.Set(value);
    if (!MainManager::IsOnMainScene()) {
        if (Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton()) {
            // SetEnergy is given the unchanged current energy here, not the new maximum.
            ui->SetEnergy(AdventureEnergy());
        }
    } else if (MainSceneEnergyBar* bar = MainSceneEnergyBar::Singleton()) {
        bar->SyncData();
    }
}

void ProfileManager::SetBombsAmount(int value) {
    s_bombs.Set(value);
    if (!MainManager::IsOnMainScene()) {
        if (Adventures::AdventureBombManager* bombs = Adventures::AdventureBombManager::Singleton()) {
            bombs->UpdateUI();
        }
    }
}

int ProfileManager::EnergyTsInt() {
    // Saturates rather than overflowing on a timestamp out of range.
    if (!(std::abs(adventureEnergyTs) < 2147483647.0)) {
        return adventureEnergyTs > 0 ? INT_MAX : (adventureEnergyTs < 0 ? INT_MIN : 0);
    }
    return static_cast<int>(adventureEnergyTs);
}

ProfileManager::EnergyRestorePhase ProfileManager::CalcEnergyRestoreCycles(double completedTimeCyclesIn,
                                                                           double timeStart, double timeEnd,
                                                                           double energyCooldown, int maxRestore,
                                                                           double lastRestoreTime) {
    // Cycles are carried as fractions from phase to phase, so time spent under one cooldown counts
    // towards a unit finished under another. Coming in with 1.5 cycles, 45 seconds at a cooldown
    // of 30 add 1.5 and make 3 restored units.
    EnergyRestorePhase phase;
    // A cooldown of 0 restores without limit: the phase caps at once.
    const double cycles = energyCooldown > 0 ? (timeEnd - timeStart) / energyCooldown + completedTimeCyclesIn
                                             : (timeEnd > timeStart ? HUGE_VAL : completedTimeCyclesIn);
    // Reaching the maximum exactly does not count as capped, but the restored count is the same
    // either way. The lower bound on the next line keeps the conversion to int defined when the
    // end lies far before the start.
    phase.capped = cycles > maxRestore;
    phase.restored = phase.capped ? maxRestore : static_cast<int>(std::trunc(std::max(cycles, -2147483648.0)));
    phase.completedCycles = phase.capped ? maxRestore : cycles;
    phase.lastRestoreTime = lastRestoreTime;
    // The time moves only when this phase finished a whole unit. With 1.5 cycles coming in and 3
    // restored, the last unit fell 1.5 cooldowns after the phase began; otherwise the time from
    // the previous phase stands.
    if (phase.restored > std::trunc(completedTimeCyclesIn)) {
        phase.lastRestoreTime = timeStart + (phase.restored - completedTimeCyclesIn) * energyCooldown;
    }
    return phase;
}

ProfileManager::EnergyRestore ProfileManager::GetEnergyRestoreCycles(double startTime, int maxRestore) {
    const double now = TimeManager::currentTime();
    // A start time still ahead gives nothing and is handed back unchanged.
    if (now < startTime) {
        return {0, startTime};
    }
    const double cooldown = adventureEnergyCooldownSeconds;
    const PerkManager::PerkData* perk = PerkManager::GetPerkData(PerkAbilityType::EnergyRestoreTime);
    // Without a perk, or with one that ended before the clock started, a single rate covers the
    // whole span and the phases are not needed.
    if (perk == nullptr || perk->endTime < startTime) {
        // Without a cooldown, everything missing is restored as soon as time has moved on; this
        // also avoids a division by zero.
        if (cooldown <= 0) {
            return {now > startTime ? maxRestore : 0, startTime};
        }
        // The rest of a started cycle is kept: from 0 to 350 at a cooldown of 100 gives 3 units
        // and a last restore time of 300, so 50 seconds already count towards the next. The limit
        // is compared as a double, before the conversion to int, so a very long absence cannot
        // overflow.
        const double cycles = std::trunc((now - startTime) / cooldown);
        if (cycles > maxRestore) {
            return {maxRestore, startTime + maxRestore * cooldown};
        }
        const int restored = static_cast<int>(cycles);
        return {restored, startTime + restored * cooldown};
    }

    // The perk's own multiplier, whether or not it still runs now: phase B
    // covers only its window.
    const bool positive = perk->perkInfo && perk->perkInfo->positive;
    // The perk value is a percentage: 50 gives a factor of 1.5 when the perk is marked positive
    // and 0.5 when it is not, turning a cooldown of 300 into 450 or 150.
    const float windowMultiplier = positive ? 1.0f + perk->perkValue * 0.01f : 1.0f - perk->perkValue * 0.01f;
    double perkCooldown = std::trunc(cooldown * windowMultiplier);
    // Keeps the divisor at 1 or more; the negated form catches NaN as well.
    if (!(perkCooldown >= 1)) {
        perkCooldown = 1;
    }

    const double perkStart = perk->startTime;
    const double perkEnd = perk->endTime;
    // Say the cooldown is 100, a perk halves it from 1000 to 1100, the clock started at 950 and it
    // is now 1150, with room for more than 3 units. Phase A brings 0.5 cycles, B raises that to
    // 2.5 and C to 3.0, so 3 units are restored, the last at 1150. When the clock started after
    // the perk did, phase A has no length.
    EnergyRestorePhase phase{false, 0, 0, startTime};
    // A: before the perk started.
    phase = CalcEnergyRestoreCycles(phase.completedCycles, std::min(perkStart, startTime), perkStart, cooldown,
                                    maxRestore, phase.lastRestoreTime);
    if (!phase.capped) {
        // B: inside the perk window.
        const double windowEnd = now < perkEnd ? now : std::max(perkEnd, startTime);
        // Starts at the later of the perk and the clock, so time from before the clock is not
        // counted. While the perk still runs the window ends now, which leaves phase C without
        // length.
        phase = CalcEnergyRestoreCycles(phase.completedCycles, std::max(perkStart, startTime), windowEnd, perkCooldown,
                                        maxRestore, phase.lastRestoreTime);
        if (!phase.capped) {
            // C: after the perk ended.
            phase = CalcEnergyRestoreCycles(phase.completedCycles, windowEnd, now, cooldown, maxRestore,
                                            phase.lastRestoreTime);
        }
    }
    return {phase.restored, phase.lastRestoreTime};
}

void ProfileManager::SetAdventureParams(int energy, double energy_ts, int bombs, double energy_ads_ts,
                                        double bomb_ads_ts) {
    double ts = energy_ts;
    const int maxEnergy = MaxAdventureEnergy();
    // Energy above the maximum is left as it is; restoring applies up to the cap and must not cut
    // a surplus. The test also keeps the room passed on from being negative.
    if (energy <= maxEnergy && energy_ts < TimeManager::currentTime()) {
        const EnergyRestore restore = GetEnergyRestoreCycles(energy_ts, maxEnergy - energy);
        energy = energy + restore.restored >= maxEnergy ? maxEnergy : energy + restore.restored;
        ts = restore.lastRestoreTime;
    }
    // Set before UpdateEnergy, which may start the restore routine that computes its due time from
    // this clock. UpdateEnergy replaces it with the current time when the change crosses the cap.
    adventureEnergyTs = ts;
    UpdateEnergy(energy, nullptr);
    SetBombsAmount(bombs);
    m_AdventureEnergyAdsTs = energy_ads_ts;
    m_AdventureBombAdsTs = bomb_ads_ts;
}

void ProfileManager::SetAdventureData(const JSONNode& meta) {
    if (!meta.IsObject()) {
        return;
    }
    const JSONNode adventures = meta["profile"]["adventures"];
    // The present value is the fallback for each field, so metadata that lacks one leaves it as it
    // was.
    const int energy = JSONUtilities::GetIntFromJson(adventures, "energy", AdventureEnergy());
    const double energyTs = JSONUtilities::GetDoubleFromJson(adventures, "energy_ts", adventureEnergyTs);
    const int bombs = JSONUtilities::GetIntFromJson(adventures, "bomb", BombsAmount());
    const double energyAdsTs = JSONUtilities::GetDoubleFromJson(adventures, "energy_ads_ts", m_AdventureEnergyAdsTs);
    const double bombAdsTs = JSONUtilities::GetDoubleFromJson(adventures, "bomb_ads_ts", m_AdventureBombAdsTs);

    const JSONNode settings = meta["settings"];
    // The settings come before the parameters, because the energy restored since the timestamp
    // depends on the new maximum and cooldown.
    SetMaxAdventureEnergy(JSONUtilities::GetIntFromJson(settings, "energy_start", MaxAdventureEnergy()));
    adventureEnergyCooldownSeconds =
        JSONUtilities::GetIntFromJson(settings, "energy_restore_speed", adventureEnergyCooldownSeconds);

    SetAdventureParams(energy, energyTs, bombs, energyAdsTs, bombAdsTs);
    Adventures::AdventureBombManager::InitStaticParams(meta);
}

void ProfileManager::UpdateEnergy(int energy, const Adventures::AdventureObject* obj) {
    const int current = AdventureEnergy();
    const int spent = current - energy;
    // Only a drop is reported as use: going from 10 to 7 reports 3, while a gain makes the
    // difference negative and is skipped.
    if (spent >= 1 && Adventures::AdventureMainManager::adventureCollections) {
        Adventures::AdventureMainManager::adventureCollections->UpdateUsedEnergy(spent, obj);
    }
    const int maxEnergy = MaxAdventureEnergy();
    // The clock restarts when the cap is crossed in either direction. With a maximum of 30, going
    // from 30 to 28 starts it now, while 28 to 25 leaves it running, so spending more does not
    // lose the part of a cycle already waited.
    if ((current < maxEnergy && energy >= maxEnergy) || (current >= maxEnergy && energy < maxEnergy)) {
        // The restore clock starts when the energy drops below the cap.
        adventureEnergyTs = TimeManager::currentTime();
    }
    // Stored before the routine is started, since the routine loops only while the energy is below
    // the maximum and would end at once on the old, full value.
    SetAdventureEnergy(energy);
    CheckStartAdventureRestoreTimer();
}

void ProfileManager::UpdateEnergyByCount(int energy, const Adventures::AdventureObject* obj) {
    UpdateEnergy(ServerCount::Sum(AdventureEnergy(), energy, "energy"), obj);
}

void ProfileManager::CheckStartAdventureRestoreTimer() {
    // The routine itself lands here through UpdateEnergyByCount. The flag keeps that call from
    // stopping and replacing the routine while it is running.
    if (!isAdventureEnergyRestoreTaskActive) {
        AdventureRestoreEnergyTimer();
    }
}

void ProfileManager::AdventureRestoreEnergyTimer() {
    // The old handle is stopped before it is overwritten, so two routines cannot both add energy.
    engine::RoutineScheduler::Stop(s_restoreRoutine);
    s_restoreRoutine = engine::RoutineScheduler::Start(RestoreEnergyRoutine());
}

void ProfileManager::CheckRestoreEnergyAfterApplicationPause() {
    const int energy = AdventureEnergy();
    const int maxEnergy = MaxAdventureEnergy();
    // Nothing to catch up on without a cooldown or at the cap, and the early return leaves a
    // surplus untouched.
    if (adventureEnergyCooldownSeconds < 1 || energy >= maxEnergy) {
        return;
    }
    const double now = TimeManager::currentTime();
    EnergyRestore restore{0, adventureEnergyTs};
    if (adventureEnergyTs < now) {
        restore = GetEnergyRestoreCycles(adventureEnergyTs, maxEnergy - energy);
    }
    // Below the cap the clock moves to the last finished unit and keeps the remainder: with 5 of
    // 10, a cooldown of 100, no perk and 250 seconds gone, the energy becomes 7 and the clock
    // advances by 200. At the cap the remainder has no use, so the clock is set to now.
    if (energy + restore.restored < maxEnergy) {
        s_energy.Set(energy + restore.restored);
        adventureEnergyTs = restore.lastRestoreTime;
    } else {
        s_energy.Set(maxEnergy);
        adventureEnergyTs = now;
    }
}

namespace {

int EffectiveCooldown() {
    const float multiplier = PerkManager::GetMultiplier(PerkAbilityType::EnergyRestoreTime);
    const float effective = static_cast<float>(ProfileManager::adventureEnergyCooldownSeconds) * multiplier;
    // The clamp keeps the value within what an int can hold before the conversion, and a result
    // that is not finite becomes 0.
    return std::isfinite(effective) ? static_cast<int>(std::trunc(std::clamp(effective, -2.1e9f, 2.1e9f))) : 0;
}

engine::Routine RestoreEnergyRoutine() {
    // Raised for as long as the loop lives and lowered when the energy is full, so the next
    // UpdateEnergy that falls below the cap starts a new routine.
    ProfileManager::isAdventureEnergyRestoreTaskActive = true;
    while (ProfileManager::AdventureEnergy() < ProfileManager::MaxAdventureEnergy()) {
        const int effective = EffectiveCooldown();
        const double due = ProfileManager::adventureEnergyTs + effective;
        const double now = TimeManager::currentTime();
        const double wait = now >= due ? effective : due - now;
        // Sleeps for a second at most, however far off the next unit is, so a change of energy,
        // clock or cooldown is noticed soon instead of after a full cooldown.
        co_await engine::WaitForSecondsRealtime(wait > 1 ? 1.0 : std::max(wait, 0.0));
        // Computed afresh because the multiplier may have changed during the wait. The energy is
        // tested again for the same reason, as something else may have filled it.
        const int again = EffectiveCooldown();
        if (ProfileManager::AdventureEnergy() < ProfileManager::MaxAdventureEnergy() &&
            TimeManager::currentTime() >= ProfileManager::adventureEnergyTs + again) {
            // Advanced by one cooldown instead of being set to now, so a late wake-up loses
            // nothing: with the clock at 100 and a cooldown of 60, waking at 161.2 moves it to
            // 160. It comes before the update because UpdateEnergy sets the clock to the current
            // time when this unit reaches the cap.
            ProfileManager::adventureEnergyTs += again;
            ProfileManager::UpdateEnergyByCount(1, nullptr);
        }
    }
    ProfileManager::isAdventureEnergyRestoreTaskActive = false;
}

}  // namespace
