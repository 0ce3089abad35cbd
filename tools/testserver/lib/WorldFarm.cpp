#include "tools/testserver/lib/WorldFarm.h"

#include <fstream>
#include <sstream>

namespace testserver {

namespace {

using Json = nlohmann::json;

Json ReadJson(const std::filesystem::path& file, const std::function<std::string(std::string)>& substitute) {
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
                          const std::function<std::string(std::string)>& substitute) {
    WorldFarm farm;
    if (worldDir.empty()) return farm;
    const Json data = ReadJson(worldDir / "flags/data.json", substitute);
    farm.profile = Part(data, "profile", Json::object());
    farm.map = Part(Part(data, "map", Json::object()), "main", Json::object());
    farm.chestsAndHurdles = Part(data, "chests_and_hurdles", Json::object());
    farm.hurdleKindOf = Part(ReadJson(worldDir / "endpoints/game_settings.php", substitute), "hurdleposition_hurdle",
                             Json::array());
    farm.items = Part(ReadJson(worldDir / "commands/Sklad/get_sklad.json", substitute), "items", Json::array());
    const Json shop = ReadJson(worldDir / "commands/Shop/get.json", substitute);
    farm.shopProducts = Part(shop, "ShopProducts", Json::array());
    farm.recipes = Part(shop, "recipes", Json::array());
    farm.rules = ReadJson(worldDir / "rules.json", substitute);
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

}  // namespace testserver
