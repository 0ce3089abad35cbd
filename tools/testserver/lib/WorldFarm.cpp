/*
 * Builds a WorldFarm from the JSON files of a world folder, with a template's file standing in for
 * the world's where there is one. Text read from disk goes through ParsedOf, which keeps the
 * parse, then has its placeholders filled by the caller's substitute, and Read sorts the parts
 * into the farm's fields. Shared wraps Read and hands out one farm for as long as the signature of
 * the files stays equal. The three static caches each have their own mutex, held only to look up
 * or store, so parsing and filling run unlocked. What they hand out is const and shared between
 * callers.
 */
#include "tools/testserver/lib/WorldFarm.h"

#include <cstddef>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace testserver {

namespace {

using Json = nlohmann::json;

// A world file as last parsed, before its placeholders were filled. The
// rules read the whole world on every request, and parsing it again each
// time was most of the stand-in's work; the tree is copied instead, and
// only its placeholder strings are filled anew.
struct ParsedWorldFile {
    // Kept to tell whether the file has changed, and as the source when the file is filled as
    // text.
    std::string text;
    // Discarded when the text isn't JSON before filling, as with a bare ${x} where a value
    // belongs.
    Json tree;
    // Where the tree holds a string that begins a placeholder.
    std::vector<Json::json_pointer> placeholders;
    // Every "${ of the text opens one of those strings, so filling them in
    // the tree reads the same as filling the text. When not, the file is
    // filled as text and parsed each time.
    bool fillsInTree = false;
};

// Counts in the raw text, whatever the quote belongs to. In "say \"${x}" the escaped quote is
// counted although the string starts with "say", so the count differs from the strings found in
// the tree and Parse chooses filling as text.
std::size_t CountOpenings(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\"${"); at != std::string_view::npos; at = text.find("\"${", at + 1)) ++count;
    return count;
}

// Collects the strings whose written form starts with "${; false when a
// key does, since a filled key is not a string any more.
bool CollectPlaceholders(const Json& node, const Json::json_pointer& at, std::vector<Json::json_pointer>& found) {
    // On false the list is left half filled, which does no harm because the tree way of filling is
    // then not used.
    if (node.is_string()) {
        if (node.get_ref<const std::string&>().starts_with("${")) found.push_back(at);
        return true;
    }
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (std::string_view(key).starts_with("${")) return false;
            if (!CollectPlaceholders(value, at / key, found)) return false;
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (!CollectPlaceholders(node[i], at / i, found)) return false;
        }
    }
    return true;
}

std::shared_ptr<const ParsedWorldFile> Parse(std::string text) {
    auto parsed = std::make_shared<ParsedWorldFile>();
    parsed->tree = Json::parse(text, nullptr, false);
    if (!parsed->tree.is_discarded()) {
        // The counts also differ when a key appears twice, each time with a placeholder: the text
        // has two openings, but the tree keeps one value.
        parsed->fillsInTree = CollectPlaceholders(parsed->tree, Json::json_pointer(), parsed->placeholders) &&
                              parsed->placeholders.size() == CountOpenings(text);
    }
    // Moved last, as the parse and the count above still read it.
    parsed->text = std::move(text);
    return parsed;
}

// The last parse of each world file, kept while the file reads the same.
std::shared_ptr<const ParsedWorldFile> ParsedOf(const std::filesystem::path& file, std::string text) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ParsedWorldFile>> parsedByPath;
    {
        std::lock_guard lock(mutex);
        const auto it = parsedByPath.find(file.string());
        // An unchanged text gives back the same pointer, and a changed one a new pointer.
        // SharedFilled and FarmSignature rely on this when they compare parses by address.
        if (it != parsedByPath.end() && it->second->text == text) return it->second;
    }
    // Parsed outside the lock, so two threads may parse the same text at once; the later one stays
    // in the map, and both results remain valid through their shared pointers.
    std::shared_ptr<const ParsedWorldFile> parsed = Parse(std::move(text));
    std::lock_guard lock(mutex);
    parsedByPath[file.string()] = parsed;
    return parsed;
}

// The file's placeholders as `substitute` writes them now, in the order of
// `placeholders`; or, for a file filled as text, its whole filled text.
std::vector<std::string> Fills(const ParsedWorldFile& parsed, const std::function<std::string(std::string)>& substitute) {
    std::vector<std::string> fills;
    if (!parsed.fillsInTree) {
        // A single entry, so any change in the filled text shows as a change of the fills.
        fills.push_back(substitute(parsed.text));
        return fills;
    }
    fills.reserve(parsed.placeholders.size());
    // dump() writes the string back with its quotes, so substitute sees "${x}" as it stands in a
    // file and can replace the quotes too, turning it into a number or an object.
    for (const Json::json_pointer& at : parsed.placeholders) fills.push_back(substitute(parsed.tree[at].dump()));
    return fills;
}

Json Filled(const ParsedWorldFile& parsed, const std::function<std::string(std::string)>& substitute) {
    if (!substitute) {
        // Without a substitute the placeholders stay in the tree as plain strings.
        return parsed.tree.is_discarded() ? Json::object() : parsed.tree;
    }
    if (parsed.fillsInTree) {
        Json tree = parsed.tree;
        bool filled = true;
        for (const Json::json_pointer& at : parsed.placeholders) {
            // Placeholders are strings and so have nothing below them; replacing one leaves the
            // paths of the others valid.
            Json& node = tree[at];
            const std::string written = node.dump();
            std::string text = substitute(written);
            // A placeholder that substitute leaves alone stays a string and needs no parse.
            if (text == written) continue;
            Json value = Json::parse(text, nullptr, false);
            // A fill may make sense only within its surroundings: 1,"b":2 is no JSON value by
            // itself but can be part of an object. The half-filled copy is then dropped and the
            // whole text is filled and parsed below.
            if (value.is_discarded()) {
                filled = false;
                break;
            }
            node = std::move(value);
        }
        if (filled) return tree;
    }
    Json value = Json::parse(substitute(parsed.text), nullptr, false);
    // Text that is still not JSON after filling reads as an empty object, so callers see a file
    // without any parts.
    return value.is_discarded() ? Json::object() : value;
}

// The last filled tree of each file, kept while the file and its fills read
// the same: every read of the rules within the same second shares one.
std::shared_ptr<const Json> SharedFilled(const std::filesystem::path& file,
                                         const std::shared_ptr<const ParsedWorldFile>& parsed,
                                         const std::function<std::string(std::string)>& substitute) {
    // Holding the parse keeps its address from being reused, so an equal pointer really means the
    // same parse.
    struct Kept {
        std::shared_ptr<const ParsedWorldFile> parsed;
        bool substituted = false;
        std::vector<std::string> fills;
        std::shared_ptr<const Json> tree;
    };
    static std::mutex mutex;
    static std::map<std::string, Kept> keptByPath;
    // Worked out on every call, since only the current fills can tell whether the kept tree still
    // holds. A hit saves copying and filling the tree, not the calls to substitute.
    std::vector<std::string> fills = substitute ? Fills(*parsed, substitute) : std::vector<std::string>();
    {
        std::lock_guard lock(mutex);
        const auto it = keptByPath.find(file.string());
        // The flag is compared as well because a read without substitute and a file without
        // placeholders both have empty fills.
        if (it != keptByPath.end() && it->second.parsed == parsed && it->second.substituted == bool(substitute) &&
            it->second.fills == fills) {
            return it->second.tree;
        }
    }
    // Filled calls substitute once more, so the tree can be newer than the fills stored with it. A
    // later call whose fills differ from the stored ones builds it again.
    auto tree = std::make_shared<const Json>(Filled(*parsed, substitute));
    std::lock_guard lock(mutex);
    keptByPath[file.string()] = Kept{parsed, bool(substitute), std::move(fills), tree};
    return tree;
}

std::optional<std::string> TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Tells a file that can't be opened from an empty one, which gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ReadJsonFile(const std::filesystem::path& file, const std::function<std::string(std::string)>& substitute) {
    std::optional<std::string> text = TextOf(file);
    if (!text) return Json::object();
    // Returns a tree of the caller's own, which is what lets Read move parts out of it without
    // touching the kept parse.
    return Filled(*ParsedOf(file, std::move(*text)), substitute);
}

std::shared_ptr<const Json> SharedJsonFile(const std::filesystem::path& file,
                                           const std::function<std::string(std::string)>& substitute) {
    std::optional<std::string> text = TextOf(file);
    // Null stands for a file that couldn't be opened; the WorldFarm constructor and WrittenRules
    // turn it into the empty rules.
    if (!text) return nullptr;
    return SharedFilled(file, ParsedOf(file, std::move(*text)), substitute);
}

Json Part(const Json& document, const char* key, Json fallback) {
    if (!document.is_object()) return fallback;
    const auto it = document.find(key);
    // The fallback also sets the type wanted: asked for "list" with an array as fallback, a
    // document whose "list" is an object gives the empty array. Callers can thus loop over the
    // result or search it without checking its type.
    return it != document.end() && it->type() == fallback.type() ? *it : fallback;
}

// Takes a part out of a document read for this farm alone, which it leaves
// without that part.
Json Take(Json& document, const char* key, Json fallback) {
    if (!document.is_object()) return fallback;
    const auto it = document.find(key);
    // The key stays in the document with a null value, so taking it a second time gives the
    // fallback. On a type mismatch nothing is moved and the part can still be taken as another
    // type.
    return it != document.end() && it->type() == fallback.type() ? std::move(*it) : fallback;
}

// Accepts a temporary, such as the result of another Take. Inside, document is a named value, so
// the call goes to the overload above and not back to this one.
Json Take(Json&& document, const char* key, Json fallback) { return Take(document, key, std::move(fallback)); }

// Every file Read takes a part of, relative to the world's folder.
constexpr const char* kRulesFile = "rules.json";
constexpr const char* kDataFile = "flags/data.json";
constexpr const char* kSettingsFile = "endpoints/game_settings.php";
constexpr const char* kFishingFile = "commands/Fishing/get.json";
constexpr const char* kVisitFile = "commands/Guest/visit_friend.json";
constexpr const char* kSkladFile = "commands/Sklad/get_sklad.json";
constexpr const char* kShopFile = "commands/Shop/get.json";
constexpr const char* kTasksFile = "commands/Tasks/get_data.json";
// SignatureOf looks at these files only. A file that Read uses but this list lacks could change
// without Shared noticing, and the old farm would go on being handed out.
constexpr const char* kFarmFiles[] = {kRulesFile, kVisitFile, kDataFile,  kSettingsFile,
                                      kFishingFile, kSkladFile, kShopFile, kTasksFile};

// A file of the template the player began from stands for the world's.
std::filesystem::path FarmFileOf(const std::filesystem::path& worldDir, const std::filesystem::path& templateDir,
                                 const char* file) {
    std::error_code ec;
    // The template's file replaces the world's as a whole; their contents are not merged.
    if (!templateDir.empty() && std::filesystem::is_regular_file(templateDir / file, ec)) return templateDir / file;
    return worldDir / file;
}

// How each farm file reads now: its parse and its fills. Two equal
// signatures give equal farms.
struct FarmSignature {
    // One entry per file in the order of kFarmFiles, compared by address; null marks a file that
    // couldn't be opened, so adding or removing one changes the signature too.
    std::vector<std::shared_ptr<const ParsedWorldFile>> parsed;
    std::vector<std::vector<std::string>> fills;
    bool substituted = false;
    bool operator==(const FarmSignature&) const = default;
};

// Reads every farm file on each call, but parses only those whose text has changed.
FarmSignature SignatureOf(const std::filesystem::path& worldDir, const std::filesystem::path& templateDir,
                          const std::function<std::string(std::string)>& substitute) {
    FarmSignature signature;
    signature.substituted = static_cast<bool>(substitute);
    for (const char* file : kFarmFiles) {
        const std::filesystem::path path = FarmFileOf(worldDir, templateDir, file);
        std::optional<std::string> text = TextOf(path);
        std::shared_ptr<const ParsedWorldFile> parsed = text ? ParsedOf(path, std::move(*text)) : nullptr;
        // Must come before the push below, which moves parsed away.
        signature.fills.push_back(parsed && substitute ? Fills(*parsed, substitute) : std::vector<std::string>());
        signature.parsed.push_back(std::move(parsed));
    }
    return signature;
}

}  // namespace

WorldFarm::WorldFarm(std::shared_ptr<const nlohmann::json> document)
    : rulesDocument(document ? std::move(document) : EmptyRules()) {}

std::shared_ptr<const nlohmann::json> WorldFarm::WrittenRules(const std::filesystem::path& worldDir) {
    // Reads the world's own rules without a substitute: placeholders appear as written and no
    // template is considered.
    std::shared_ptr<const Json> rules = SharedJsonFile(worldDir / "rules.json", nullptr);
    return rules ? rules : EmptyRules();
}

std::shared_ptr<const nlohmann::json> WorldFarm::EmptyRules() {
    static const std::shared_ptr<const nlohmann::json> empty = std::make_shared<const nlohmann::json>(Json::object());
    return empty;
}

WorldFarm WorldFarm::Read(const std::filesystem::path& worldDir,
                          const std::function<std::string(std::string)>& substitute,
                          const std::filesystem::path& templateDir) {
    if (worldDir.empty()) return WorldFarm();
    const auto ReadJson = [&worldDir, &templateDir, &substitute](const char* file) {
        return ReadJsonFile(FarmFileOf(worldDir, templateDir, file), substitute);
    };
    // The rules are shared with the cache and not copied, so they must stay unchanged; the other
    // documents are the farm's own.
    WorldFarm farm(SharedJsonFile(FarmFileOf(worldDir, templateDir, kRulesFile), substitute));
    // Each document below is read for this farm alone: its parts are taken
    // out of it rather than copied.
    Json data = ReadJson(kDataFile);
    farm.profile = Take(data, "profile", Json::object());
    // Two steps down: "map" is taken out of data, then "main" out of that temporary. If either is
    // missing or no object, the map is empty.
    farm.map = Take(Take(data, "map", Json::object()), "main", Json::object());
    farm.chestsAndHurdles = Take(data, "chests_and_hurdles", Json::object());
    farm.territories = Take(data, "Territories", Json::array());
    farm.dailyBonus = Take(data, "daily_bonus", Json::object());
    farm.friendHelp = Take(data, "friend_help", Json::array());
    Json settings = ReadJson(kSettingsFile);
    farm.hurdleKindOf = Take(settings, "hurdleposition_hurdle", Json::array());
    farm.adManager = Take(settings, "ad_manager", Json::object());
    farm.gameSettings = Take(settings, "settings", Json::object());
    farm.dailyBonusConfig = Take(settings, "daily_bonus", Json::object());
    farm.parcelConfig = Take(settings, "outmap_parcel", Json::object());
    farm.currencyInstant = Take(settings, "currency_instant", Json::object());
    farm.holidayGiftConfig = Take(settings, "holiday_gift_config", Json::object());
    farm.fortuneWheel = Take(settings, "outmap_fortune_wheel", Json::object());
    farm.outmapUnlocks = Take(settings, "outmap_unlocks", Json::array());
    farm.fishingConfig = Take(ReadJson(kFishingFile), "config", Json::object());
    farm.captainsClub = Take(settings, "outmap_captains_club", Json::object());
    farm.mine = Take(settings, "outmap_mine", Json::object());
    farm.speedup = Take(settings, "speedup", Json::object());
    const Json visit = ReadJson(kVisitFile);
    // The whole answer is kept beside the parts picked from it, so this document is copied with
    // Part and not emptied with Take.
    farm.visitAnswer = visit.is_object() ? visit : Json::object();
    farm.friendMap = Part(Part(visit, "UserData", Json::object()), "main", Json::object());
    const Json friendProfile = Part(visit, "FriendProfile", Json::object());
    if (const auto uid = friendProfile.find("uid"); uid != friendProfile.end()) {
        // The uid may be a string or a number. 1001 is written out as "1001", while dump() on a
        // string would add quotes.
        farm.friendUid = uid->is_string() ? uid->get<std::string>() : uid->dump();
    }
    Json sklad = ReadJson(kSkladFile);
    farm.items = Take(sklad, "items", Json::object());
    // Items may be an object or an array. The first Take leaves an array where it is, so this one
    // can still fetch it; if neither is there, items ends up as an empty array.
    if (farm.items.empty()) farm.items = Take(sklad, "items", Json::array());
    farm.itemTimes = Take(sklad, "ts_list", Json::object());
    Json shop = ReadJson(kShopFile);
    farm.siloBarn = Take(shop, "silo_barn", Json::object());
    farm.shopProducts = Take(shop, "ShopProducts", Json::array());
    farm.recipes = Take(shop, "recipes", Json::array());
    farm.materials = Take(shop, "materials", Json::array());
    const Json tasks = ReadJson(kTasksFile);
    farm.taskList = tasks.is_object() ? tasks : Json::object();
    for (const Json& quest : Part(tasks, "list", Json::array())) {
        // Territory quests are copied out for ZoneQuest and also stay in taskList.
        if (quest.is_object() && quest.value("hero", std::string()) == "territory") farm.zoneQuests.push_back(quest);
    }
    return farm;
}

std::shared_ptr<const WorldFarm> WorldFarm::Shared(const std::filesystem::path& worldDir,
                                                  const std::function<std::string(std::string)>& substitute,
                                                  const std::filesystem::path& templateDir) {
    struct Kept {
        FarmSignature signature;
        std::shared_ptr<const WorldFarm> farm;
    };
    static std::mutex mutex;
    // Keyed by both folders, because one world read through two templates gives two different
    // farms.
    static std::map<std::pair<std::string, std::string>, Kept> keptByFolders;
    // With no folder there is nothing to compare, so each call gets a new empty farm and the map
    // is left alone.
    if (worldDir.empty()) return std::make_shared<const WorldFarm>();
    const std::pair<std::string, std::string> folders{worldDir.string(), templateDir.string()};
    FarmSignature signature = SignatureOf(worldDir, templateDir, substitute);
    {
        std::lock_guard lock(mutex);
        const auto it = keptByFolders.find(folders);
        if (it != keptByFolders.end() && it->second.signature == signature) return it->second.farm;
    }
    // A file rewritten between the signature and this read leaves a farm
    // newer than its signature, which the next call reads again.
    auto farm = std::make_shared<const WorldFarm>(Read(worldDir, substitute, templateDir));
    std::lock_guard lock(mutex);
    // Replaces the kept farm, while callers that still hold the former one keep it alive through
    // their pointer.
    keptByFolders[folders] = Kept{std::move(signature), farm};
    return farm;
}

// Gives the first row of that name, or null. The pointer leads into shopProducts and holds only as
// long as this farm does, so a caller must keep its shared pointer while using it.
const nlohmann::json* WorldFarm::Product(const std::string& sname) const {
    for (const Json& row : shopProducts) {
        if (row.is_object() && row.value("sname", std::string()) == sname) return &row;
    }
    return nullptr;
}

// Searches recipes in the same way as Product, with the same limit on how long the pointer holds.
const nlohmann::json* WorldFarm::Recipe(const std::string& sname) const {
    for (const Json& row : recipes) {
        if (row.is_object() && row.value("sname", std::string()) == sname) return &row;
    }
    return nullptr;
}

long long WorldFarm::MaterialInstantCount(const std::string& sname) const {
    for (const Json& row : materials) {
        if (!row.is_object() || row.value("sname", std::string()) != sname) continue;
        const Json sell = row.value("material_sell", Json());
        // material_sell may be one object or a list, of which the first entry counts:
        // [{"count":3},{"count":9}] gives 3. The branches yield a temporary copy, which the const
        // reference keeps alive to the end of the block.
        const Json& first = sell.is_array() ? (sell.empty() ? Json() : sell.front()) : sell;
        if (!first.is_object()) return 0;
        const Json count = first.value("count", Json());
        // A missing or non-numeric count gives 0, the same as an unknown material, so a caller
        // can't tell these cases apart.
        return count.is_number() ? count.get<long long>() : 0;
    }
    return 0;
}

const nlohmann::json* WorldFarm::ZoneQuest(const std::string& questId) const {
    for (const Json& quest : zoneQuests) {
        const auto id = quest.find("id");
        if (id == quest.end()) continue;
        // Ids are compared as text, so a quest with the number 17 is found by "17" just as one
        // with the string "17" is.
        const std::string text = id->is_string() ? id->get<std::string>() : id->dump();
        // An empty questId matches nothing, not even a quest whose id is an empty string.
        if (!questId.empty() && text == questId) return &quest;
    }
    return nullptr;
}

}  // namespace testserver
