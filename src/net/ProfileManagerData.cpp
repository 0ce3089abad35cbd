/*
 * Turns the "profile" object of a server answer into a plain record of balances, level, event
 * counters and adventure values. The constructor starts from what ProfileManager holds, lays over
 * it what the answer carries, and leaves writing the result back to ProfileManager::SetData. Held
 * values are copied while the record is built, so a change to the wallet between building and
 * applying it is not in the record. The gpgs_connected flag and the farm name skip the record:
 * building it writes them straight into MainManager.
 */
#include "src/net/ProfileManagerData.h"

#include <string>

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ServerCount.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/net/NetHelpers.h"
#include "src/services/JSONUtilities.h"

namespace {

using engine::JSONNode;

int ReadInt(const JSONNode& node, std::string_view key, int fallback) {
    return JSONUtilities::GetIntFromJson(node, key, fallback);
}

// Used for the adventure timestamps, which do not pass through the range check of
// ServerCount::Read that the counts get.
double ReadDouble(const JSONNode& node, std::string_view key, double fallback) {
    return JSONUtilities::GetDoubleFromJson(node, key, fallback);
}

int RewardRank(const std::string& name_id) {
    if (name_id == MainManager::NAME_ID_RUBY) {
        return 0;
    }
    if (name_id == MainManager::NAME_ID_COIN) {
        return 1;
    }
    return 2;
}

}  // namespace

int ProfileManager::Data::CompareLevelupRewardItems(const MainManager::Item& item1, const MainManager::Item& item2) {
    if (item1.name_id == item2.name_id) {
        return 0;
    }
    // The difference of the ranks is the order: ruby against coins gives 0 - 1 = -1, so ruby goes
    // first; coins against another item gives 1 - 2 = -1; two other items give 2 - 2 = 0 and count
    // as equal.
    return RewardRank(item1.name_id) - RewardRank(item2.name_id);
}

// Values nested in an object of their own, such as the island keys, flags and adventure values,
// start as the held ones, and carried() is applied only when that object is present. So with
// fromInit a missing key inside a present object reads as 0, while a missing object leaves the
// held values.
ProfileManager::Data::Data(const JSONNode& profile, bool fromInit) {
    // What a key the profile does not carry reads as: the held value for an
    // ordinary answer (which may carry only part of the profile), the
    // default for the initial player data (which carries all of it).
    const auto carried = [fromInit](int held) { return fromInit ? 0 : held; };
    // A separate helper because carried() takes and returns int, which would cut the fraction off
    // a timestamp and could not hold a very large one.
    const auto carriedTs = [fromInit](double held) { return fromInit ? 0.0 : held; };

    // The balances, the experience and the level are range-checked where
    // they enter the client: nothing negative, nothing past the largest
    // count (the level a little below it), one log line per correction.
    xp = ServerCount::Read(profile["exp"], "exp", carried(ProfileManager::xp()));
    // Must be read before the level_bonus lookup near the end, which uses this new level and not
    // the one the player holds.
    lvl = ServerCount::Read(profile["level"], "level", carried(ProfileManager::level()), ServerCount::kMaxLevel);
    cap = ServerCount::Read(profile["exp_max"], "exp_max", carried(ProfileManager::cap));

    // With the new coin counter only the initial load sets the balances; in
    // between the client's own bookkeeping is the truth.
    if (fromInit || !NetHelpers::IsNewCoinsCounter()) {
        coins = ServerCount::Read(profile["coins"], "coins", carried(ProfileManager::coins()));
        rubies = ServerCount::Read(profile["ruby"], "ruby", carried(ProfileManager::rubies()));
    } else {
        // Copying the held balances makes applying the record leave them unchanged; without this
        // the record would carry the 0 its fields start with.
        coins = ProfileManager::coins();
        rubies = ProfileManager::rubies();
    }

    pet_token = ServerCount::Read(profile["pet_token"], "pet_token", carried(ProfileManager::petTokens));
    trophies = ServerCount::Read(profile["rank_points"], "rank_points", carried(ProfileManager::trophies));
    envelopes = ServerCount::Read(profile["parcel_points"], "parcel_points", carried(ProfileManager::envelopes));
    // The limit counts only once the parcel info is loaded and is at least 1; a limit of 0 means
    // no clamp. With a limit of 50, a count of 63 becomes 50 and a count of 40 stays.
    if (ParcelOpenUIBehaviour::info && ParcelOpenUIBehaviour::info->envelopes_limit >= 1 &&
        envelopes > ParcelOpenUIBehaviour::info->envelopes_limit) {
        envelopes = ParcelOpenUIBehaviour::info->envelopes_limit;
    }

    island_amber_key = ProfileManager::island_amber_key;
    island_granite_key = ProfileManager::island_granite_key;
    island_pine_key = ProfileManager::island_pine_key;
    island_sequoia_key = ProfileManager::island_sequoia_key;
    island_quartz_key = ProfileManager::island_quartz_key;
    island_opal_key = ProfileManager::island_opal_key;
    if (const JSONNode keys = profile["island_keys"]; keys.IsObject()) {
        island_amber_key = ServerCount::Read(keys["amber_key"], "amber_key", carried(island_amber_key));
        island_granite_key = ServerCount::Read(keys["granite_key"], "granite_key", carried(island_granite_key));
        island_pine_key = ServerCount::Read(keys["pine_key"], "pine_key", carried(island_pine_key));
        island_sequoia_key = ServerCount::Read(keys["sequoia_key"], "sequoia_key", carried(island_sequoia_key));
        island_quartz_key = ServerCount::Read(keys["quartz_key"], "quartz_key", carried(island_quartz_key));
        island_opal_key = ServerCount::Read(keys["opal_key"], "opal_key", carried(island_opal_key));
    }

    // The start value has already been through carried(), so it also serves as the fallback inside
    // the object: a missing marius_compete and a missing progress give the same result. The archi
    // counter below works the same way.
    balloon_seller_currency = carried(ProfileManager::balloonSellerCurrency);
    if (const JSONNode marius = profile["marius_compete"]; marius.IsObject()) {
        balloon_seller_currency = ServerCount::Read(marius["progress"], "progress", balloon_seller_currency);
    }
    postman_event_currency = carried(ProfileManager::postmanEventCurrency);
    if (const JSONNode archi = profile["archi"]; archi.IsObject()) {
        postman_event_currency = ServerCount::Read(archi["progress"], "progress", postman_event_currency);
    }

    season_event_board_orders_currency = carried(ProfileManager::seasonEventOrdersCurrency);
    season_event_trees_currency = carried(ProfileManager::seasonEventTreesCurrency);
    if (const JSONNode season = profile["season1_event"]; season.IsObject()) {
        const auto& running = OutmapSeasonEventType1Behaviour::m_Data;
        // Points count only when the answer names the event that is running now. With 30 points
        // held and "eid" naming another event, both counters become 0 even if drop1 and drop2 are
        // present. An answer with no season1_event object never gets here and keeps the start
        // values set above.
        if (!running || !season.HasKey("eid") || JSONUtilities::GetStringFromJson(season, "eid", "") != running->eid) {
            // Points of another (or no) running event are not this event's.
            season_event_board_orders_currency = 0;
            season_event_trees_currency = 0;
        } else {
            season_event_board_orders_currency = ServerCount::Read(season["drop1"], "drop1", season_event_board_orders_currency);
            season_event_trees_currency = ServerCount::Read(season["drop2"], "drop2", season_event_trees_currency);
        }
    }

    flag_yellow = ProfileManager::dirigibleYellowStar;
    flag_violet = ProfileManager::dirigibleVioletStar;
    flag_blue = ProfileManager::dirigibleBlueStar;
    if (const JSONNode flags = profile["flags"]; flags.IsObject()) {
        flag_yellow = ServerCount::Read(flags["flag_yellow"], "flag_yellow", carried(flag_yellow));
        flag_violet = ServerCount::Read(flags["flag_violet"], "flag_violet", carried(flag_violet));
        flag_blue = ServerCount::Read(flags["flag_blue"], "flag_blue", carried(flag_blue));
    }

    adventure_energy = ProfileManager::AdventureEnergy();
    adventure_energy_ts = ProfileManager::adventureEnergyTs;
    adventure_bombs = ProfileManager::BombsAmount();
    adventure_energy_ads_ts = ProfileManager::m_AdventureEnergyAdsTs;
    adventure_bomb_ads_ts = ProfileManager::m_AdventureBombAdsTs;
    // A present object with only "energy" in an ordinary answer changes the energy and leaves
    // bombs and timestamps as held.
    if (const JSONNode adventures = profile["adventures"]; adventures.IsObject()) {
        adventure_energy = ServerCount::Read(adventures["energy"], "energy", carried(adventure_energy));
        adventure_energy_ts = ReadDouble(adventures, "energy_ts", carriedTs(adventure_energy_ts));
        adventure_bombs = ServerCount::Read(adventures["bomb"], "bomb", carried(adventure_bombs));
        adventure_energy_ads_ts = ReadDouble(adventures, "energy_ads_ts", carriedTs(adventure_energy_ads_ts));
        adventure_bomb_ads_ts = ReadDouble(adventures, "bomb_ads_ts", carriedTs(adventure_bomb_ads_ts));
    }

    // The energy cap and restore time come from the cached adventure metadata, not from the
    // profile. A setting missing there falls back to the held value; with no metadata cached, the
    // record keeps the field defaults of 200 and 30.
    if (Adventures::AdventureMainManager::HasCachedMetaData()) {
        const JSONNode settings = Adventures::AdventureMainManager::cachedMetaData["settings"];
        max_adventure_energy = ReadInt(settings, "energy_start", ProfileManager::MaxAdventureEnergy());
        adventure_energy_cooldown_seconds =
            ReadInt(settings, "energy_restore_speed", ProfileManager::adventureEnergyCooldownSeconds);
    }

    if (const JSONNode bonus = profile["level_bonus"]; bonus.IsObject()) {
        // The bonus is keyed by the current level, then by the next one: at level 7 the rewards
        // are under ["7"]["8"]. If that entry is neither an array nor an object, rewards stays
        // empty.
        const JSONNode next = bonus[std::to_string(lvl)][std::to_string(lvl + 1)];
        if (next.IsArray() || next.IsObject()) {
            rewards = MainManager::Item::ParserArray(next, "name", "count",
                                                     [](const MainManager::Item& a, const MainManager::Item& b) {
                                                         // Turns the three-way result into the strict "goes
                                                         // before" test a sort needs; equal items must give
                                                         // false both ways round.
                                                         return CompareLevelupRewardItems(a, b) < 0;
                                                     });
        }
    }

    // Without this test, an answer that leaves the key out would read as 0 and clear the flag.
    if (profile.HasKey("gpgs_state")) {
        MainManager::gpgs_connected = ReadInt(profile, "gpgs_state", 0) > 0;
    }

    // The settings arrive as a string that itself holds JSON, so they need a second parse. The
    // name is set only when user info exists and the text is an object with farm_name.
    if (const JSONNode settingsText = profile["settings"]; settingsText.IsString()) {
        const JSONNode parsed = JSONNode::Parse(settingsText.Value());
        if (MainManager::myUserInfo && parsed.IsObject() && parsed.HasKey("farm_name")) {
            MainManager::myUserInfo->SetFarmName(parsed["farm_name"].Value());
        }
    }
}
