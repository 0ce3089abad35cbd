#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/testserver/lib/WorldFarm.h"

namespace testserver {

// The update and come-back rewards one player took: the releases whose
// update reward was paid, and whether the come-back reward was.
struct RewardsState {
    std::set<std::string> updateVersions;
    bool comebackTaken = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardsState, updateVersions, comebackTaken)
// The airship's slots ("slot_<n>" -> order with "ts", "complete", "bonus",
// "list"), what each delivered slot brings back, the deliveries so far
// (which pick that drop) and the orders handed out (which pick the next).
struct AirshipState {
    nlohmann::json slots = nlohmann::json::object();
    std::map<std::string, nlohmann::json> drops;
    long long deliveries = 0;
    long long ordersGiven = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AirshipState, slots, drops, deliveries, ordersGiven)
// The player's achievements: each one's running total and the tiers paid.
struct AchievementsState {
    std::map<std::string, long long> totals;
    std::map<std::string, long long> levels;
    long long trophies = 0;
    // The profile's part of them: "MasteryComplete" and "rank_points".
    void ApplyToProfile(nlohmann::json& profile) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AchievementsState, totals, levels, trophies)
// The visitors' offers of one player: those standing now by key
// ("n<server id>"), as the world's profile had them when the player was met
// until a visitor command changes them (started: the farm answer then shows
// these), and how many offers were handed out since, which picks the next.
struct VisitorOffers {
    bool started = false;
    nlohmann::json offers = nlohmann::json::object();
    long long served = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VisitorOffers, started, offers, served)

// What one player has on the server: holdings (coins, rubies, experience,
// items) and the farm (placed objects, opened land zones, cleared hurdles,
// opened chests, the mine's and the fishing spots' waits, dug treasures). The command rules
// change it; the farm and inventory answers show it.
// The ship orders' trip: whether the pier is open, the trip's times, its
// orders and bonus as the client reads them ("boat_order": "slot_<n>" and
// "bonus"), whether it was sent full, and how many trips were made (which
// picks the next from the world's list).
struct BoatState {
    bool unlocked = false;
    long long arrives = 0;
    long long leaves = 0;
    nlohmann::json order = nlohmann::json::object();
    nlohmann::json drop = nlohmann::json::array();
    bool sent = false;
    long long trips = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BoatState, unlocked, arrives, leaves, order, drop, sent, trips)

// Friend gifts: the sending period this player is in (started once the
// first gift went: "reset" its start, "left" what remains, "sent" the
// friends gifted in it, "vov" the virtual neighbour's gift), and the listed
// gifts taken ("<from>/<sname>"), which the profile no longer lists.
struct GiftsState {
    bool started = false;
    long long reset = 0;
    long long left = 0;
    std::set<std::string> sent;
    bool vov = false;
    std::set<std::string> taken;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GiftsState, started, reset, left, sent, vov, taken)

// The player's social circle as the commands changed it: invitations
// accepted (the players are neighbours now) and answered either way (the
// feed no longer lists them), neighbours removed (the profile no longer
// lists them) and the invitations the player sent, in order.
struct SocialState {
    std::vector<std::string> accepted;
    std::set<std::string> answered;
    std::set<std::string> removed;
    std::vector<std::string> requested;
    // The profile's "community" as this state has it.
    void ApplyToProfile(nlohmann::json& profile) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SocialState, accepted, answered, removed, requested)

// What the player did in his co-op beside the world's lists: the players
// he invited and those whose request to join he accepted.
struct CoopState {
    std::set<std::string> invited;
    std::set<std::string> joined;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CoopState, invited, joined)
// Envelopes: the holding once the player was met (the world profile's
// "parcel_points"), those a friend sent that wait ("parcel_points_wait",
// from "parcel_points_from"), whether they were accepted, and how many
// openings were paid (the next bonus's draw).
struct ParcelState {
    bool started = false;
    long long envelopes = 0;
    long long waiting = 0;
    std::string from;
    bool accepted = false;
    long long opened = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ParcelState, started, envelopes, waiting, from, accepted, opened)

// The season exchange events as one player stands in them: when the
// season rules first met him (the events' dates count from then; 0: not
// yet), and per type the event the progress belongs to, its prizes taken
// and, for the first type, the two materials held ("drop1" from board
// orders, "drop2" from trees). A progress of another event is started anew.
struct SeasonState {
    long long metTs = 0;
    std::string eid1;
    std::set<long long> prizes1;
    long long drop1 = 0;
    long long drop2 = 0;
    std::string eid2;
    std::set<long long> prizes2;
    // The profile's "season1_event" and "season2_event", once met.
    void ApplyToProfile(nlohmann::json& profile) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SeasonState, metTs, eid1, prizes1, drop1, drop2, eid2, prizes2)

// The fortune wheel's cycle as the stand-in deals it: its start ("ts"), the
// spins paid in it, when the bonus was last paid ("bonus_ts", 0: never), the
// due spin's stacks as the client reads them ({"sname", "count"}) with the
// 1-based prize the server chose, and how many wheels were dealt to the
// player, which seeds the next (0 before the first "Fortune/get").
struct FortuneState {
    bool started = false;
    long long ts = 0;
    long long spins = 0;
    long long bonusTs = 0;
    nlohmann::json items = nlohmann::json::array();
    long long winItem = 0;
    long long dealt = 0;
    // The profile's "fortune_wheel", once dealt.
    void ApplyToProfile(nlohmann::json& profile) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneState, started, ts, spins, bonusTs, items, winItem, dealt)

// The captains club: the player's co-op points (the profile's
// "coop"."wheels") and the decorations bought ("coop"."captainclub").
struct ClubState {
    long long points = 0;
    std::set<std::string> bought;
    // What the player starts with: rules.json's "captains_club"."players".<uid>
    // ("points", "bought"); nothing for a player it does not name.
    static ClubState FromRules(const nlohmann::json& rules, const std::string& uid);
    // The profile's "coop"."wheels" and "coop"."captainclub", beside a co-op record only.
    void ApplyToProfile(nlohmann::json& profile) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ClubState, points, bought)
// The storybook: the story last started ("id", none before any), the end of
// its time ("ts") and the stories whose last reward was paid ("unlock").
struct StorybookState {
    std::string id;
    long long ts = 0;
    std::set<std::string> unlocked;
    // The profile's "storybook".
    void ApplyToProfile(nlohmann::json& profile) const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StorybookState, id, ts, unlocked)

class PlayerState {
public:
    static PlayerState FromWorld(const WorldFarm& world);

    // Holdings by item name; "coins", "ruby" and "exp" are the currencies
    // ("rubies" and "xp" name them too).
    long long Count(const std::string& name) const;
    bool Has(const std::string& name, long long count) const { return count <= 0 || Count(name) >= count; }
    // False (nothing taken) when fewer are held.
    bool Take(const std::string& name, long long count);
    void Give(const std::string& name, long long count);
    void SetCount(const std::string& name, long long count);
    // Gives each {"name"/"sname"/"material", "count"/"value"} entry of a list or one object.
    void GiveAll(const nlohmann::json& items);
    // One part of a price: so many of an item or currency.
    struct Cost {
        std::string name;
        long long count = 0;
    };
    // Takes every cost, or nothing at all while one of them is short: a
    // price is never paid in part.
    bool Pay(const std::vector<Cost>& costs);
    // The costs of a list of {"name_id", "count"} entries; none for anything else.
    static std::vector<Cost> CostsOfItems(const nlohmann::json& items);

    long long coins = 0;
    long long ruby = 0;
    long long exp = 0;
    std::map<std::string, long long> items;

    nlohmann::json map = nlohmann::json::object();  // server key -> placed item
    std::set<std::string> removedHurdles;           // "hurdle_<n>"
    std::set<std::string> openedChests;             // "chest_<n>"
    std::set<std::string> openedGiftChests;         // server keys
    long long mineTs = 0;
    std::set<std::string> fishingUnlocked;          // "spot_<n>"
    // The sanctuary ship is bought; the animals' "cards" and "unlocked" by card name.
    bool sanctuaryUnlocked = false;
    nlohmann::json sanctuary = {{"cards", nlohmann::json::object()}, {"unlocked", nlohmann::json::object()}};
    // The keeper's order slots ("slots": key -> order with its "ts"), the
    // next order to deal and whether the first lesson's delivery was taken.
    nlohmann::json sanctuaryLeo = nlohmann::json::object();
    std::map<std::string, long long> fishingTs;     // "spot_<n>" -> end of its wait
    std::set<long long> territories;                // opened land zones (zone n is map id 300 + n)
    // The trade islands' progress by island id, as "profile"."islands" shows it.
    nlohmann::json islands = nlohmann::json::object();
    // The adventure islands' saved progress by island id, as their
    // configuration answers hand it back ("data"."progress").
    nlohmann::json adventureProgress = nlohmann::json::object();
    // The adventure metas' part of the player: "completed" (island id ->
    // completion time), the save key's halves "tkn" and "bzn", the window
    // of "limited_1" ("limited_1_start"), the wallet the last save left
    // ("energy", "energy_ts", "bomb") and what the islands' saves were
    // credited ("paid": island id -> {"coins", "exp", "ruby", "eid"}).
    // Never logged.
    nlohmann::json adventureMeta = nlohmann::json::object();
    // Fruit trees: the last video speed-up, and the neighbours' withered
    // trees this player chopped for them ("<uid>/<key>").
    long long mapobjectVideo = 0;
    std::set<std::string> treesHelped;
    // The chopping lesson's one chop without an axe was taken.
    bool treeChopLessonTaken = false;

    // The chef: the server day of the visit the completed slots belong to,
    // those slots, whether that visit's bonus was paid, and the bonus day.
    long long chefVisit = -1;
    std::set<long long> chefCompleted;
    bool chefBonusPaid = false;
    long long chefBonusDay = 0;

    // --- animal houses and automatic buildings
    long long level = 1;
    // Building key -> the numbers of its bought slots ("unlock_slot").
    std::map<std::string, std::set<std::string>> unlockSlots;
    // Keys of automatic buildings sold off the map; each goes once.
    std::set<std::string> soldAutoBuildings;
    // Collections so far, which pick a random building's next drop.
    long long autoCollections = 0;
    // Production: the profile's "helicopter_upgrades" (building type ->
    // {"coins"|"xp"|"time": 1}); the queues live in the map items and the
    // extra slots in unlockSlots. The profile's "flags" counters are kept
    // with the items.
    nlohmann::json helicopterUpgrades = nlohmann::json::object();

    // --- storages: when each inventory entry last came in ("ts_list")
    std::map<std::string, long long> addedTs;
    // The bank: limited packs bought ("packs"), purchase ids confirmed
    // ("purchases") and the timed offers' starts ("promoTimer").
    nlohmann::json bank = nlohmann::json::object();

    // --- the order desk: {"list": slot key -> order, "pool": [order]} with
    // orders as the client reads them; the materials the truck brings back
    // for each delivered slot; the deliveries so far, which pick that drop.
    nlohmann::json orderDesk = nlohmann::json::object();
    std::map<std::string, std::vector<std::string>> orderDeskDrops;
    long long orderDeskDeliveries = 0;

    // --- quests: progress by quest id and task id as the farm commands
    // counted it (a task absent from it stands where the world's list
    // starts it); the quests whose reward was paid; the quests the player
    // was told are complete, which wait for their reward.
    std::map<std::string, std::map<std::string, long long>> quests;
    std::set<long long> questsRewarded;
    std::set<long long> questsCompleted;
    // The board's video order: whether it may be watched now, when the last
    // one ended (the next comes after the world's cooldown), and whether the
    // tutorial's order was handed out.
    bool orderDeskVideoActive = false;
    long long orderDeskVideoTs = 0;
    bool orderDeskTutorialGiven = false;
    AirshipState airship;
    GiftsState gifts;
    SocialState social;
    ParcelState parcel;
    // Keys of friends' pending helps declined or used: the player data no
    // longer lists them.
    std::set<std::string> helpsGone;
    CoopState coop;

    // --- progression: the server day (days since 1970-01-01, UTC) of the
    // last daily bonus paid (-1 for none) and the days taken in a row up to
    // it; the running perks as the profile reports them; the level's
    // experience cap, the next one and its bonus once the level has risen
    // (empty before: the world's profile says them).
    long long dailyBonusDay = -1;
    long long dailyBonusCount = 0;
    nlohmann::json perks = nlohmann::json::object();
    nlohmann::json levelRecord = nlohmann::json::object();

    // --- the player's settings record as the client last sent it (JSON
    // text, empty until then), and the ratings given, in order
    std::string settings;
    std::vector<long long> ratings;

    // --- the first run: the world's template the player began from (empty:
    // the world's own player), the tutorial's steps as reported, in order,
    // and whether its completion was credited (once).
    std::string startTemplate;
    std::vector<long long> tutorialSteps;
    bool tutorialCompleted = false;

    RewardsState rewards;
    AchievementsState achievements;
    BoatState boat;
    VisitorOffers visitorOffers;
    SeasonState season;
    // The market stand: {"slots": {"slot_<n>": ...}, "unlocked": [...], "last_adv_add": ts}.
    nlohmann::json market = nlohmann::json::object();
    // The newspaper: {"list": [...], "next_refresh": ts, "video": ts}; the
    // list is the edition printed at the last refresh.
    nlohmann::json newspaper = nlohmann::json::object();

    // --- help given on co-op members' farms: the units of the current
    // period, its start (0: none running) and whether its reward was paid
    long long friendHelpCount = 0;
    long long friendHelpStart = 0;
    bool friendHelpBonusPaid = false;

    // The holiday gifts taken, by gift id: the profile's "holiday".
    std::set<std::string> holidayGifts;
    FortuneState fortune;
    ClubState captainsClub;
    StorybookState storybook;

    // The farm load's answer as this player's state has it.
    void ApplyToFarmAnswer(nlohmann::json& answer) const;
    // The re-synchronisation's answer ("Sync/start"): the farm answer's parts
    // and the placed items split into fields and the rest.
    void ApplyToSyncAnswer(nlohmann::json& answer) const;
    // The inventory answer ("items") as held now.
    void ApplyToInventoryAnswer(nlohmann::json& answer) const;

    // "rubies" and "xp" as the holdings name them: "ruby", "exp".
    static std::string Canonical(const std::string& name);
};

// Every field, so a state file written by one run of the server gives the
// next run the same player; a field the file lacks keeps its start value.
// Spelled out: the library's one-line form stops at 64 fields.
#define TESTSERVER_PLAYER_STATE_FIELDS(X) \
    X(coins) X(ruby) X(exp) X(items) X(map) X(removedHurdles) X(openedChests) X(openedGiftChests) X(mineTs) \
    X(fishingUnlocked) X(fishingTs) X(territories) X(islands) X(mapobjectVideo) X(treesHelped) \
    X(treeChopLessonTaken) X(chefVisit) X(chefCompleted) X(chefBonusPaid) X(chefBonusDay) X(level) \
    X(unlockSlots) X(soldAutoBuildings) X(autoCollections) X(helicopterUpgrades) X(addedTs) X(orderDesk) \
    X(orderDeskDrops) X(orderDeskDeliveries) X(settings) X(ratings) X(quests) X(questsRewarded) \
    X(questsCompleted) X(orderDeskVideoActive) X(orderDeskVideoTs) X(orderDeskTutorialGiven) X(dailyBonusDay) \
    X(dailyBonusCount) X(perks) X(levelRecord) X(rewards) X(airship) X(achievements) X(boat) X(visitorOffers) \
    X(startTemplate) X(tutorialSteps) X(tutorialCompleted) X(friendHelpCount) X(friendHelpStart) \
    X(friendHelpBonusPaid) X(market) X(newspaper) X(gifts) X(helpsGone) X(social) X(coop) X(parcel) X(season) \
    X(holidayGifts) X(fortune) X(captainsClub) X(storybook) X(sanctuaryUnlocked) X(sanctuary) \
    X(sanctuaryLeo) X(adventureProgress) X(adventureMeta) X(bank)

inline void to_json(nlohmann::json& json, const PlayerState& state) {
#define TESTSERVER_PLAYER_STATE_TO(field) json[#field] = state.field;
    TESTSERVER_PLAYER_STATE_FIELDS(TESTSERVER_PLAYER_STATE_TO)
#undef TESTSERVER_PLAYER_STATE_TO
}

inline void from_json(const nlohmann::json& json, PlayerState& state) {
    const PlayerState start{};
#define TESTSERVER_PLAYER_STATE_FROM(field) state.field = json.value(#field, start.field);
    TESTSERVER_PLAYER_STATE_FIELDS(TESTSERVER_PLAYER_STATE_FROM)
#undef TESTSERVER_PLAYER_STATE_FROM
}
#undef TESTSERVER_PLAYER_STATE_FIELDS

}  // namespace testserver

