/*
 * Turns a world's starting farm into one player's state, then writes that state over the answers
 * sent to the client. FromWorld reads the profile, items and rules once; after that the holdings
 * change through Give, Take and Pay, which all end in SetCount. The ApplyTo methods are const and
 * go the other way: they replace the sections the state owns and leave the rest of the answer as
 * it came. The sync answer is built on top of the farm answer, and the smaller states write their
 * own profile sections when the farm answer calls them.
 */
#include "tools/testserver/lib/PlayerState.h"

#include <algorithm>

#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/ServerClock.h"

namespace testserver {

namespace {

using Json = nlohmann::json;

// Reads a count however the JSON spells it: 7, 7.9 and "7" all give 7. A string is read up to its
// first non-digit, so "12x" gives 12; text without a leading number or out of range gives the
// fallback, as do null, booleans, arrays and objects.
long long NumberOf(const Json& value, long long fallback = 0) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number()) return static_cast<long long>(value.get<double>());
    if (value.is_string()) {
        try {
            return std::stoll(value.get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

// Only the presence of a key counts, not its value: {"chest_4": 0} still yields "chest_4".
// Anything but an object yields an empty set.
std::set<std::string> KeysOf(const Json& object) {
    std::set<std::string> keys;
    if (object.is_object()) {
        for (const auto& [key, value] : object.items()) keys.insert(key);
    }
    return keys;
}

// A key whose value is not a string is passed over and the next one tried, so the order of the
// keys is their priority.
std::string FirstString(const Json& entry, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto it = entry.find(key);
        if (it != entry.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

// Unlike FirstString, this stops at the first key present, whatever its type: {"count": null,
// "value": 5} gives 0.
long long FirstNumber(const Json& entry, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto it = entry.find(key);
        if (it != entry.end()) return NumberOf(*it);
    }
    return 0;
}

// The inventory answer's "items": name -> count, without the flags, which
// the profile counts.
Json HeldItems(const std::map<std::string, long long>& items) {
    Json held = Json::object();
    for (const auto& [name, count] : items) {
        if (name != "flag_yellow" && name != "flag_violet" && name != "flag_blue") held[name] = count;
    }
    return held;
}

}  // namespace

// Count and SetCount both pass names through here, so giving "rubies" raises the ruby field
// instead of creating an item of that name. Other names, the empty one included, come back
// unchanged.
std::string PlayerState::Canonical(const std::string& name) {
    if (name == "rubies") return "ruby";
    if (name == "xp") return "exp";
    return name;
}

ClubState ClubState::FromRules(const Json& rules, const std::string& uid) {
    ClubState club;
    if (!rules.is_object()) return club;
    // A missing section falls back to an empty object and a missing player to null, which the next
    // check turns into an empty club. A section that is present must be an object, since value()
    // throws on other types.
    const Json start = rules.value("captains_club", Json::object()).value("players", Json::object()).value(uid, Json());
    if (!start.is_object()) return club;
    club.points = NumberOf(start.value("points", Json(0)));
    if (const Json bought = start.value("bought", Json::array()); bought.is_array()) {
        for (const Json& item : bought) {
            if (item.is_string()) club.bought.insert(item.get<std::string>());
        }
    }
    return club;
}

void ClubState::ApplyToProfile(Json& profile) const {
    // The contains() test comes before operator[], which would otherwise add a null "coop" to a
    // profile that has none.
    if (!profile.is_object() || !profile.contains("coop") || !profile["coop"].is_object()) return;
    Json items = Json::object();
    for (const std::string& item : bought) items[item] = 1;
    profile["coop"]["wheels"] = points;
    profile["coop"]["captainclub"] = std::move(items);
}

// The profile must be a JSON object, because value() throws on anything else. Currencies are
// assigned before the items are given: Give adds to what is there, so 100 coins in the profile and
// an item entry of 5 "coins" make 105.
PlayerState PlayerState::FromWorld(const WorldFarm& world) {
    PlayerState state;
    const Json& profile = world.profile;
    state.coins = NumberOf(profile.value("coins", Json(0)));
    state.ruby = NumberOf(profile.value("ruby", Json(0)));
    state.exp = NumberOf(profile.value("exp", Json(0)));
    // The visitors' times as the farm load gave them when the player was met.
    if (profile.contains("neighbors") && profile["neighbors"].is_object()) state.visitorOffers.offers = profile["neighbors"];
    if (world.items.is_object()) {
        // The inventory answer's own shape: name -> count.
        for (const auto& [name, count] : world.items.items()) state.Give(name, NumberOf(count));
    } else {
        // Repeated names add up here: entries of 3 and 4 of one item give 7. An entry without a
        // name or count changes nothing, as Give ignores both.
        for (const Json& entry : world.items) {
            if (entry.is_object()) state.Give(FirstString(entry, {"name", "sname"}), FirstNumber(entry, {"count", "value"}));
        }
    }
    for (const auto& [name, ts] : world.itemTimes.items()) state.addedTs[name] = NumberOf(ts);
    state.map = world.map;
    for (const Json& territory : world.territories) state.territories.insert(NumberOf(territory));
    state.removedHurdles = KeysOf(profile.value("removed_hurdles", Json::object()));
    state.openedChests = KeysOf(profile.value("opened_chest", Json::object()));
    state.mineTs = NumberOf(profile.value("mine_ts", Json(0)));
    state.parcel.started = true;
    state.parcel.envelopes = NumberOf(profile.value("parcel_points", Json(0)));
    state.parcel.waiting = NumberOf(profile.value("parcel_points_wait", Json(0)));
    // This field has to be text when it is present; value() with a string default throws on
    // another type, where NumberOf would fall back.
    state.parcel.from = profile.value("parcel_points_from", std::string());
    state.mapobjectVideo = NumberOf(profile.value("mapobject_video", Json(0)));
    state.fishingUnlocked = KeysOf(profile.value("fishing_spot_unlock", Json::object()));
    // The pier opens with its first spot: "spot_1" stands for both.
    if (const Json opened = profile.value("unlocked_features", Json::object());
        opened.is_object() && opened.contains("fishing")) {
        state.fishingUnlocked.insert("spot_1");
    }
    // The holiday gifts the farm was written with as taken (a count above 0).
    if (const Json holiday = profile.value("holiday", Json::object()); holiday.is_object()) {
        for (const auto& [gift, taken] : holiday.items()) {
            if (NumberOf(taken) > 0) state.holidayGifts.insert(gift);
        }
    }
    // A farm written further along brings its trade islands' progress.
    if (const Json islands = profile.value("islands", Json()); islands.is_object()) state.islands = islands;
    // --- animal houses and automatic buildings
    state.level = std::max<long long>(1, NumberOf(profile.value("level", Json(1))));
    // Held in a named local because items() only refers to the object it walks; a temporary in the
    // loop header could be destroyed before the first pass.
    const Json slots = profile.value("unlock_slot", Json::object());
    if (slots.is_object()) {
        for (const auto& [building, bought] : slots.items()) state.unlockSlots[building] = KeysOf(bought);
    }
    const Json spots = profile.value("fishing_spot", Json::object());
    if (spots.is_object()) {
        for (const auto& [spot, ts] : spots.items()) state.fishingTs[spot] = NumberOf(ts);
    }
    const Json upgrades = profile.value("helicopter_upgrades", Json::object());
    if (upgrades.is_object()) state.helicopterUpgrades = upgrades;
    const Json flags = profile.value("flags", Json::object());
    if (flags.is_object()) {
        // Flags join the ordinary items, where Count finds them; HeldItems later keeps the three
        // coloured ones out of the inventory.
        for (const auto& [flag, count] : flags.items()) state.Give(flag, NumberOf(count));
    }
    // --- the order desk the world starts with
    if (const auto desk = world.rules.find("orderdesk"); desk != world.rules.end() && desk->is_object()) {
        state.orderDesk = desk->value("desk", Json::object());
        const Json video = desk->value("video", Json::object());
        state.orderDeskVideoActive = video.is_object() && video.value("active", false) == true;
    }
    // --- the ship orders' pier, open when the farm's record says so
    const Json features = profile.value("unlocked_features", Json::object());
    // The key alone opens the pier, whatever its value. ApplyToFarmAnswer writes it back as 1.
    state.boat.unlocked = features.is_object() && features.contains("shiporders");
    state.sanctuaryUnlocked = features.is_object() && features.contains("wildsanctuary");
    // --- the quests whose reward waits from the start
    const Json waiting = world.taskList.is_object() ? world.taskList.value("reward_not_collected", Json::array()) : Json();
    if (waiting.is_array()) {
        for (const Json& quest : waiting) {
            if (quest.is_object() && quest.contains("id")) state.questsCompleted.insert(NumberOf(quest["id"]));
        }
    }
    // --- progression: the streak of daily bonuses, "day_count" being the
    // day to take next, and the perks the player holds
    const Json streak = world.dailyBonus;
    if (streak.is_object() && streak.contains("day_count")) {
        // A "day_count" of 4 means three days taken, so 3 is stored, and the farm answer adds the
        // one back. The lower bound keeps a 0 from becoming -1.
        state.dailyBonusCount = std::max<long long>(0, NumberOf(streak["day_count"]) - 1);
    }
    const Json lastDay = profile.value("last_day", Json());
    // A date that cannot be read becomes -1, the mark for no bonus yet, and the farm answer then
    // leaves "last_day" alone.
    if (lastDay.is_string()) state.dailyBonusDay = ServerClock::DayOfDate(lastDay.get<std::string>()).value_or(-1);
    const Json perks = profile.value("perks", Json::object());
    if (perks.is_object()) state.perks = perks;
    return state;
}

long long PlayerState::Count(const std::string& raw) const {
    const std::string name = Canonical(raw);
    if (name == "coins") return coins;
    if (name == "ruby") return ruby;
    if (name == "exp") return exp;
    const auto it = items.find(name);
    return it != items.end() ? it->second : 0;
}

// A count of zero or less succeeds without touching anything. Taking 5 of 5 sets the count to 0,
// which removes the item's entry.
bool PlayerState::Take(const std::string& name, long long count) {
    if (count <= 0) return true;
    if (!Has(name, count)) return false;
    SetCount(name, Count(name) - count);
    return true;
}

// There is no check on what is held: a negative count lowers the holding, and SetCount decides
// what happens at zero or below.
void PlayerState::Give(const std::string& name, long long count) {
    if (name.empty() || count == 0) return;
    SetCount(name, Count(name) + count);
}

// The first loop only asks, so a cost that is short returns before anything is taken. An empty
// list costs nothing and returns true.
bool PlayerState::Pay(const std::vector<Cost>& costs) {
    for (const Cost& cost : costs) {
        if (!Has(cost.name, cost.count)) return false;
    }
    for (const Cost& cost : costs) Take(cost.name, cost.count);
    return true;
}

// Makes one cost per entry in list order, without merging entries that name the same item.
std::vector<PlayerState::Cost> PlayerState::CostsOfItems(const Json& items) {
    std::vector<Cost> costs;
    if (!items.is_array()) return costs;
    using rulejson::CountOf, rulejson::Member, rulejson::TextOf;
    for (const Json& item : items) costs.push_back({TextOf(Member(item, "name_id")), CountOf(Member(item, "count"))});
    return costs;
}

// Keeps the rule that the items map holds only positive counts, so an absent item and a count of 0
// are the same thing. The three currencies are plain fields and take the value as given, negative
// ones too.
void PlayerState::SetCount(const std::string& raw, long long count) {
    const std::string name = Canonical(raw);
    if (name.empty()) return;
    if (name == "coins") {
        coins = count;
    } else if (name == "ruby") {
        ruby = count;
    } else if (name == "exp") {
        exp = count;
    } else if (count <= 0) {
        items.erase(name);
    } else {
        items[name] = count;
    }
}

// A list is handled by calling this again for each object in it, which then takes the
// single-object branch. Arrays nested inside a list are skipped.
void PlayerState::GiveAll(const Json& list) {
    if (list.is_object()) {
        Give(FirstString(list, {"name", "sname", "material"}), FirstNumber(list, {"count", "value"}));
        return;
    }
    if (!list.is_array()) return;
    for (const Json& entry : list) {
        if (entry.is_object()) GiveAll(entry);
    }
}

namespace {

// The profile's "gifts": the world's list without the gifts taken, and the
// sending period once this player has one.
void ApplyGifts(Json& profile, const GiftsState& gifts) {
    Json& record = profile["gifts"];
    if (!record.is_object()) record = Json::object();
    if (record.contains("list") && record["list"].is_array()) {
        Json& list = record["list"];
        // A gift from "7" with the sname "rope" is looked up as "7/rope", the form in which taken
        // gifts are stored. This runs before the check on the sending period, because a gift can
        // be taken by a player who has sent none.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&gifts](const Json& gift) {
                                      return gift.is_object() &&
                                             gifts.taken.count(gift.value("from", std::string()) + "/" +
                                                               gift.value("sname", std::string()));
                                  }),
                   list.end());
    }
    // Until the first gift is sent, the period the world's profile describes stays as it is.
    if (!gifts.started) return;
    record["reset"] = gifts.reset;
    record["left"] = gifts.left;
    Json sent = Json::object();
    for (const std::string& uid : gifts.sent) sent[uid] = 1;
    record["sent"] = sent;
    if (gifts.vov) record["vov"] = 1;
}

}  // namespace

void SocialState::ApplyToProfile(Json& profile) const {
    // With no change to report the profile is left untouched, so no empty "community" is added to
    // it.
    if (accepted.empty() && removed.empty()) return;
    Json& community = profile["community"];
    if (!community.is_object()) community = Json::object();
    for (const std::string& uid : accepted) community[uid] = 1;
    // Removals come last, so a player both accepted and removed ends up off the list.
    for (const std::string& uid : removed) community.erase(uid);
}

void SeasonState::ApplyToProfile(Json& profile) const {
    if (metTs <= 0 || !profile.is_object()) return;
    // JSON object keys are strings, so the prize numbers are converted: {1, 3} becomes {"1": 1,
    // "3": 1}.
    const auto taken = [](const std::set<long long>& prizes) {
        Json object = Json::object();
        for (const long long prize : prizes) object[std::to_string(prize)] = 1;
        return object;
    };
    profile["season1_event"] = {{"eid", eid1}, {"prizes", taken(prizes1)}, {"drop1", drop1}, {"drop2", drop2}};
    profile["season2_event"] = {{"eid", eid2}, {"prizes", taken(prizes2)}};
}

void FortuneState::ApplyToProfile(Json& profile) const {
    if (!started || !profile.is_object()) return;
    // The section is built afresh and replaces the old one, so a "bonus_ts" already in the profile
    // does not survive when this player has none.
    Json section = {{"spins", spins}, {"ts", ts}, {"items", items}, {"win_item", winItem}};
    if (bonusTs > 0) section["bonus_ts"] = bonusTs;
    profile["fortune_wheel"] = std::move(section);
}

void StorybookState::ApplyToProfile(Json& profile) const {
    if (!profile.is_object()) return;
    Json section = Json::object();
    if (!id.empty()) {
        section["id"] = id;
        section["ts"] = ts;
    }
    // "unlock" is written even when it is empty, while "id" and "ts" appear only once a story has
    // started. A finished story "3" is marked as "story_3".
    Json marks = Json::object();
    for (const std::string& sid : unlocked) marks["story_" + sid] = 1;
    section["unlock"] = std::move(marks);
    profile["storybook"] = std::move(section);
}

// Most sections are replaced whole, so an entry the state lacks disappears from the answer. Gifts,
// community, helps and unlocked features are edited in place and keep what else the world put
// there.
void PlayerState::ApplyToFarmAnswer(Json& answer) const {
    if (!answer.is_object()) return;
    Json& profile = answer["profile"];
    if (!profile.is_object()) profile = Json::object();
    profile["coins"] = coins;
    profile["ruby"] = ruby;
    profile["exp"] = exp;
    // Without trophies the profile's own "rank_points" stays.
    if (achievements.trophies > 0) profile["rank_points"] = achievements.trophies;
    // The reverse of KeysOf: each key comes back with the value 1, so a farm read again gives the
    // same set.
    const auto flags = [](const std::set<std::string>& keys) {
        Json object = Json::object();
        for (const auto& key : keys) object[key] = 1;
        return object;
    };
    profile["removed_hurdles"] = flags(removedHurdles);
    profile["opened_chest"] = flags(openedChests);
    profile["fishing_spot_unlock"] = flags(fishingUnlocked);
    if (fishingUnlocked.count("spot_1")) {
        // operator[] creates a missing member as null, so it is made an object first; one that
        // already exists keeps its other features.
        if (!profile["unlocked_features"].is_object()) profile["unlocked_features"] = Json::object();
        profile["unlocked_features"]["fishing"] = 1;
    }
    Json spots = Json::object();
    for (const auto& [spot, ts] : fishingTs) spots[spot] = ts;
    profile["fishing_spot"] = spots;
    profile["mine_ts"] = mineTs;
    profile["mapobject_video"] = mapobjectVideo;
    Json slots = Json::object();
    for (const auto& [building, bought] : unlockSlots) slots[building] = flags(bought);
    profile["unlock_slot"] = slots;
    profile["helicopter_upgrades"] = helicopterUpgrades;
    ApplyGifts(profile, gifts);
    social.ApplyToProfile(profile);
    season.ApplyToProfile(profile);
    profile["holiday"] = flags(holidayGifts);
    fortune.ApplyToProfile(profile);
    storybook.ApplyToProfile(profile);
    // The rewards taken, as the quest list shows them: the storybook tells a
    // finished story's building by its last quest's before the quests load.
    if (!questsRewarded.empty()) {
        Json rewarded = Json::object();
        for (const long long id : questsRewarded) rewarded[std::to_string(id)] = 1;
        profile["quests_reward"] = std::move(rewarded);
    }
    profile["parcel_points"] = parcel.envelopes;
    // Once accepted, the waiting envelopes show as 0 here, whatever number the state still holds.
    profile["parcel_points_wait"] = parcel.accepted ? 0 : parcel.waiting;
    if (!parcel.from.empty()) profile["parcel_points_from"] = parcel.from;
    if (answer.contains("friend_help") && answer["friend_help"].is_array()) {
        Json& helps = answer["friend_help"];
        helps.erase(std::remove_if(helps.begin(), helps.end(),
                                   [this](const Json& help) {
                                       return help.is_object() && helpsGone.count(help.value("key", std::string()));
                                   }),
                    helps.end());
    }
    // Flags are the profile's counters; the server keeps them with the items.
    Json counters = profile.value("flags", Json::object());
    if (!counters.is_object()) counters = Json::object();
    // Only these three counters are refreshed; other flags stay as the profile had them. Count
    // returns 0 for a flag not held, so each one is written.
    for (const char* flag : {"flag_yellow", "flag_violet", "flag_blue"}) counters[flag] = Count(flag);
    profile["flags"] = counters;
    // So are the island keys: every one, none held written as 0, so a farm
    // read again takes back keys the client counted ahead of a refusal.
    Json keys = Json::object();
    for (const char* key : {"amber_key", "granite_key", "pine_key", "sequoia_key", "quartz_key", "opal_key"}) {
        keys[key] = Count(key);
    }
    profile["island_keys"] = keys;
    // The record is kept as the text it came in; the client reads it back so.
    if (!settings.empty()) profile["settings"] = settings;
    // Only "main" is replaced; other maps in the answer stay.
    answer["map"]["main"] = map;
    // The set becomes a JSON array in ascending order without duplicates.
    answer["Territories"] = territories;
    // Progression: the level with its cap once it rose, the streak of daily
    // bonuses and the perks.
    profile["level"] = level;
    // Until a visitor command sets this, the answer's own neighbours stand, although the state
    // already holds a copy from the start.
    if (visitorOffers.started) profile["neighbors"] = visitorOffers.offers;
    // Merged key by key after the fields above, so its values win over equal names. While it is
    // empty, the profile's own level figures remain.
    if (levelRecord.is_object()) {
        for (const auto& [key, value] : levelRecord.items()) profile[key] = value;
    }
    Json& streak = answer["daily_bonus"];
    if (!streak.is_object()) streak = Json::object();
    streak["day_count"] = dailyBonusCount + 1;
    if (!streak.contains("bonus_list")) streak["bonus_list"] = Json::array();
    // A day number times 86400 is the second that day begins: day 2 gives 172800. Day 0 is a real
    // day, hence the test against 0 and not for a non-zero value.
    if (dailyBonusDay >= 0) profile["last_day"] = ServerClock::CivilDate(dailyBonusDay * 86400);
    if (!perks.empty()) profile["perks"] = perks;
    // Features are only ever added here; a closed pier does not remove a key the answer already
    // carries.
    if (boat.unlocked) {
        if (!profile["unlocked_features"].is_object()) profile["unlocked_features"] = Json::object();
        profile["unlocked_features"]["shiporders"] = 1;
    }
    if (sanctuaryUnlocked) {
        if (!profile["unlocked_features"].is_object()) profile["unlocked_features"] = Json::object();
        profile["unlocked_features"]["wildsanctuary"] = 1;
    }
}

void PlayerState::ApplyToSyncAnswer(Json& answer) const {
    if (!answer.is_object()) return;
    // The farm parts go in first; the members set below are then added to the same object or
    // replace what it had under those names.
    ApplyToFarmAnswer(answer);
    // The holdings as the inventory answer's "items" carries them.
    answer["sklad"] = HeldItems(items);
    Json fields = Json::object();
    Json rest = Json::object();
    if (map.is_object()) {
        for (const auto& [key, item] : map.items()) {
            // Each placed item lands in exactly one of the two objects: {"sname": "agro_plot"}
            // goes to the fields, and an item with another or no sname, or one that is not an
            // object, goes to the rest. The conditional picks the object itself, so the assignment
            // writes into it and not into a copy.
            const bool plot = item.is_object() && item.value("sname", std::string()) == "agro_plot";
            (plot ? fields : rest)[key] = item;
        }
    }
    answer["map_items"] = rest;
    answer["fields"] = fields;
    // An empty desk is not written, so an "orderdesk" already in the answer stays.
    if (!orderDesk.empty()) answer["orderdesk"] = orderDesk;
}

void PlayerState::ApplyToInventoryAnswer(Json& answer) const {
    if (!answer.is_object()) return;
    answer["items"] = HeldItems(items);
    // Starts as an object so that a player without recorded times gets {} and not null.
    Json times = Json::object();
    for (const auto& [name, ts] : addedTs) times[name] = ts;
    answer["ts_list"] = times;
    // The whole inventory, as the client's mirror takes a full snapshot.
    answer["lsr"] = "get_sklad";
}

}  // namespace testserver
