#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace testserver {

// What a world folder says a player starts with and what its rules read:
// the farm answer's profile, map and fixed hurdles and chests, the
// inventory, the catalogue, the hurdle kind of each placement, and the
// world's own "rules.json" (chest bonuses, gift chest drops, mine, fishing
// spots, treasures). Read when a player's state is first needed, with the
// time placeholders already standing for the server's time then.
struct WorldFarm {
    WorldFarm() = default;
    // A farm whose rules are this document.
    explicit WorldFarm(std::shared_ptr<const nlohmann::json> rulesDocument);
    // Copies and moves share the rules; with `rules` a reference, a farm is
    // built, never assigned.
    WorldFarm(const WorldFarm&) = default;
    WorldFarm(WorldFarm&&) = default;

    nlohmann::json profile = nlohmann::json::object();
    nlohmann::json map = nlohmann::json::object();             // server key -> placed item
    nlohmann::json chestsAndHurdles = nlohmann::json::object();
    nlohmann::json hurdleKindOf = nlohmann::json::array();     // placement number -> kind
    nlohmann::json items = nlohmann::json::array();            // name -> count (or [{"name", "count"}])
    nlohmann::json itemTimes = nlohmann::json::object();       // the inventory's "ts_list"
    nlohmann::json siloBarn = nlohmann::json::object();        // the catalogue's "silo_barn"
    nlohmann::json shopProducts = nlohmann::json::array();
    nlohmann::json recipes = nlohmann::json::array();          // the shop's "recipes"
    nlohmann::json materials = nlohmann::json::array();        // the shop's "materials"
    // The world's "rules.json". Every rule reads it, and it is the largest
    // world file: one filled document serves every read at the same time of
    // the same file, read-only.
    std::shared_ptr<const nlohmann::json> rulesDocument = EmptyRules();
    const nlohmann::json& rules = *rulesDocument;
    nlohmann::json friendHelp = nlohmann::json::array();       // the player data's "friend_help"
    // The neighbour's farm a visit shows ("Guest/visit_friend"): its uid and
    // placed items by server key.
    std::string friendUid;
    nlohmann::json friendMap = nlohmann::json::object();
    // The game settings' "settings" object, with the keys a test switched.
    nlohmann::json gameSettings = nlohmann::json::object();
    // The visit's whole answer as the world writes it.
    nlohmann::json visitAnswer = nlohmann::json::object();
    // The game settings' "ad_manager" section.
    nlohmann::json adManager = nlohmann::json::object();
    // The land zones the farm answer opens ("Territories"), and the quests
    // that open the others (the task list's entries of hero "territory").
    nlohmann::json territories = nlohmann::json::array();
    nlohmann::json zoneQuests = nlohmann::json::array();
    // The task list answer as the world writes it ("list", "reward_not_collected"):
    // the quests every player starts with.
    nlohmann::json taskList = nlohmann::json::object();
    // The farm answer's "daily_bonus" (the streak a player starts with) and
    // the game settings' "daily_bonus" (the days of the cycle).
    nlohmann::json dailyBonus = nlohmann::json::object();
    nlohmann::json dailyBonusConfig = nlohmann::json::object();
    // The game settings' "outmap_parcel" (the envelopes' opening) and
    // "currency_instant" (rubies a missing currency unit costs).
    nlohmann::json parcelConfig = nlohmann::json::object();
    nlohmann::json currencyInstant = nlohmann::json::object();
    // The game settings' "holiday_gift_config" (the gifts "Gift/collect" pays).
    nlohmann::json holidayGiftConfig = nlohmann::json::object();
    // The game settings' "outmap_fortune_wheel" (spins, cycle, slots, bonus).
    nlohmann::json fortuneWheel = nlohmann::json::object();
    // "Fishing/get"'s "config" as the client reads it (the spots' prices,
    // rests and rewards) and the game settings' "outmap_unlocks" (the pier's).
    nlohmann::json fishingConfig = nlohmann::json::object();
    nlohmann::json outmapUnlocks = nlohmann::json::array();
    // The game settings' "outmap_captains_club" (the club's prices and order).
    nlohmann::json captainsClub = nlohmann::json::object();
    // The game settings' "outmap_mine" (tools, interval) and "speedup" (ruby
    // prices of time left, by kind).
    nlohmann::json mine = nlohmann::json::object();
    nlohmann::json speedup = nlohmann::json::object();

    // `substitute` turns a world file's text into what the server would
    // send now (time placeholders). Missing files leave their parts empty.
    // With a template folder (a player begun from one of the world's
    // templates) each file is read from the template when it has it.
    static WorldFarm Read(const std::filesystem::path& worldDir,
                          const std::function<std::string(std::string)>& substitute,
                          const std::filesystem::path& templateDir = {});

    // What Read gives, one farm shared by every caller while each file it
    // reads still reads and fills the same (within a second of the clock):
    // the rules read the world on every request.
    static std::shared_ptr<const WorldFarm> Shared(const std::filesystem::path& worldDir,
                                                   const std::function<std::string(std::string)>& substitute,
                                                   const std::filesystem::path& templateDir = {});

    // The world's "rules.json" as written (its placeholders unfilled), the
    // one document every caller shares; an empty object without the file.
    static std::shared_ptr<const nlohmann::json> WrittenRules(const std::filesystem::path& worldDir);

    // The catalogue row of a server name, or null.
    const nlohmann::json* Product(const std::string& sname) const;
    // The recipe of a server name, or null.
    const nlohmann::json* Recipe(const std::string& sname) const;
    // The count of a material's first "material_sell" entry, the rubies a
    // missing unit costs as the client's buy window prices it; 0 when the
    // catalogue sells it for nothing.
    long long MaterialInstantCount(const std::string& sname) const;
    // The land zone quest of a quest id, or null.
    const nlohmann::json* ZoneQuest(const std::string& questId) const;

private:
    static std::shared_ptr<const nlohmann::json> EmptyRules();
};

}  // namespace testserver
