#include "tools/testserver/lib/WorldFarm.h"

#include <fstream>
#include <sstream>

namespace testserver {

namespace {

using Json = nlohmann::json;

Json ReadJsonFile(const std::filesystem::path& file, const std::function<std::string(std::string)>& substitute) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Json::object();
    std::ostringstream text;
    text << in.rdbuf();
    Json value = Json::parse(substitute ? substitute(text.str()) : text.str(), nullptr, false);
    return value.is_discarded() ? Json::object() : value;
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
