#include "tools/testserver/lib/WorldFarm.h"

#include <cstddef>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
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
    std::string text;
    Json tree;
    // Where the tree holds a string that begins a placeholder.
    std::vector<Json::json_pointer> placeholders;
    // Every "${ of the text opens one of those strings, so filling them in
    // the tree reads the same as filling the text. When not, the file is
    // filled as text and parsed each time.
    bool fillsInTree = false;
};

std::size_t CountOpenings(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\"${"); at != std::string_view::npos; at = text.find("\"${", at + 1)) ++count;
    return count;
}

// Collects the strings whose written form starts with "${; false when a
// key does, since a filled key is not a string any more.
bool CollectPlaceholders(const Json& node, const Json::json_pointer& at, std::vector<Json::json_pointer>& found) {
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
        parsed->fillsInTree = CollectPlaceholders(parsed->tree, Json::json_pointer(), parsed->placeholders) &&
                              parsed->placeholders.size() == CountOpenings(text);
    }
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
        if (it != parsedByPath.end() && it->second->text == text) return it->second;
    }
    std::shared_ptr<const ParsedWorldFile> parsed = Parse(std::move(text));
    std::lock_guard lock(mutex);
    parsedByPath[file.string()] = parsed;
    return parsed;
}

Json Filled(const ParsedWorldFile& parsed, const std::function<std::string(std::string)>& substitute) {
    if (!substitute) {
        return parsed.tree.is_discarded() ? Json::object() : parsed.tree;
    }
    if (parsed.fillsInTree) {
        Json tree = parsed.tree;
        bool filled = true;
        for (const Json::json_pointer& at : parsed.placeholders) {
            Json& node = tree[at];
            const std::string written = node.dump();
            std::string text = substitute(written);
            if (text == written) continue;
            Json value = Json::parse(text, nullptr, false);
            if (value.is_discarded()) {
                filled = false;
                break;
            }
            node = std::move(value);
        }
        if (filled) return tree;
    }
    Json value = Json::parse(substitute(parsed.text), nullptr, false);
    return value.is_discarded() ? Json::object() : value;
}

Json ReadJsonFile(const std::filesystem::path& file, const std::function<std::string(std::string)>& substitute) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Json::object();
    std::ostringstream text;
    text << in.rdbuf();
    return Filled(*ParsedOf(file, text.str()), substitute);
}

Json Part(const Json& document, const char* key, Json fallback) {
    if (!document.is_object()) return fallback;
    const auto it = document.find(key);
    return it != document.end() && it->type() == fallback.type() ? *it : fallback;
}

}  // namespace

WorldFarm WorldFarm::Read(const std::filesystem::path& worldDir,
                          const std::function<std::string(std::string)>& substitute,
                          const std::filesystem::path& templateDir) {
    WorldFarm farm;
    if (worldDir.empty()) return farm;
    const auto ReadJson = [&worldDir, &templateDir](const std::filesystem::path& file,
                                                   const std::function<std::string(std::string)>& apply) {
        const std::filesystem::path relative = file.lexically_relative(worldDir);
        std::error_code ec;
        if (!templateDir.empty() && std::filesystem::is_regular_file(templateDir / relative, ec)) {
            return ReadJsonFile(templateDir / relative, apply);
        }
        return ReadJsonFile(file, apply);
    };
    const Json data = ReadJson(worldDir / "flags/data.json", substitute);
    farm.profile = Part(data, "profile", Json::object());
    farm.map = Part(Part(data, "map", Json::object()), "main", Json::object());
    farm.chestsAndHurdles = Part(data, "chests_and_hurdles", Json::object());
    farm.territories = Part(data, "Territories", Json::array());
    farm.dailyBonus = Part(data, "daily_bonus", Json::object());
    farm.friendHelp = Part(data, "friend_help", Json::array());
    const Json settings = ReadJson(worldDir / "endpoints/game_settings.php", substitute);
    farm.hurdleKindOf = Part(settings, "hurdleposition_hurdle", Json::array());
    farm.adManager = Part(settings, "ad_manager", Json::object());
    farm.gameSettings = Part(settings, "settings", Json::object());
    farm.dailyBonusConfig = Part(settings, "daily_bonus", Json::object());
    farm.parcelConfig = Part(settings, "outmap_parcel", Json::object());
    farm.currencyInstant = Part(settings, "currency_instant", Json::object());
    farm.holidayGiftConfig = Part(settings, "holiday_gift_config", Json::object());
    farm.fortuneWheel = Part(settings, "outmap_fortune_wheel", Json::object());
    farm.outmapUnlocks = Part(settings, "outmap_unlocks", Json::array());
    farm.fishingConfig = Part(ReadJson(worldDir / "commands/Fishing/get.json", substitute), "config", Json::object());
    farm.captainsClub = Part(settings, "outmap_captains_club", Json::object());
    farm.mine = Part(settings, "outmap_mine", Json::object());
    farm.speedup = Part(settings, "speedup", Json::object());
    const Json visit = ReadJson(worldDir / "commands/Guest/visit_friend.json", substitute);
    farm.visitAnswer = visit.is_object() ? visit : Json::object();
    farm.friendMap = Part(Part(visit, "UserData", Json::object()), "main", Json::object());
    const Json friendProfile = Part(visit, "FriendProfile", Json::object());
    if (const auto uid = friendProfile.find("uid"); uid != friendProfile.end()) {
        farm.friendUid = uid->is_string() ? uid->get<std::string>() : uid->dump();
    }
    const Json sklad = ReadJson(worldDir / "commands/Sklad/get_sklad.json", substitute);
    farm.items = Part(sklad, "items", Json::object());
    if (farm.items.empty()) farm.items = Part(sklad, "items", Json::array());
    farm.itemTimes = Part(sklad, "ts_list", Json::object());
    const Json shop = ReadJson(worldDir / "commands/Shop/get.json", substitute);
    farm.siloBarn = Part(shop, "silo_barn", Json::object());
    farm.shopProducts = Part(shop, "ShopProducts", Json::array());
    farm.recipes = Part(shop, "recipes", Json::array());
    farm.materials = Part(shop, "materials", Json::array());
    farm.rules = ReadJson(worldDir / "rules.json", substitute);
    const Json tasks = ReadJson(worldDir / "commands/Tasks/get_data.json", substitute);
    farm.taskList = tasks.is_object() ? tasks : Json::object();
    for (const Json& quest : Part(tasks, "list", Json::array())) {
        if (quest.is_object() && quest.value("hero", std::string()) == "territory") farm.zoneQuests.push_back(quest);
    }
    return farm;
}

const nlohmann::json* WorldFarm::Product(const std::string& sname) const {
    for (const Json& row : shopProducts) {
        if (row.is_object() && row.value("sname", std::string()) == sname) return &row;
    }
    return nullptr;
}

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
        const Json& first = sell.is_array() ? (sell.empty() ? Json() : sell.front()) : sell;
        if (!first.is_object()) return 0;
        const Json count = first.value("count", Json());
        return count.is_number() ? count.get<long long>() : 0;
    }
    return 0;
}

const nlohmann::json* WorldFarm::ZoneQuest(const std::string& questId) const {
    for (const Json& quest : zoneQuests) {
        const auto id = quest.find("id");
        if (id == quest.end()) continue;
        const std::string text = id->is_string() ? id->get<std::string>() : id->dump();
        if (!questId.empty() && text == questId) return &quest;
    }
    return nullptr;
}

}  // namespace testserver
