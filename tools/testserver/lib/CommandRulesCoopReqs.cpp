// Room in the farm's two capped storages for what a co-op request pays out.
// Items sort into the silo (crops and fruit) or the barn (the rest) as the
// client sorts them; consumables, lures, decorations and other map objects
// and collections keep their own uncapped storages. A storage's capacity is
// the sum of its catalogue increments ("silo_barn") from level 0 up to its
// building's level; without the building on the farm it holds anything.
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

std::string_view CategoryOf(std::string_view name) {
    const auto cut = name.find('_');
    return cut == std::string_view::npos ? name : name.substr(0, cut);
}

// "silo", "barn", or empty for an item no capped storage keeps.
std::string CappedStorageOf(std::string_view name) {
    if (name == "material_speedfeed" || name == "material_speedgrow" || name == "material_fertilizer") return {};
    // The world's fishing lures all carry "lure" in their name.
    if (name.find("_lure") != std::string_view::npos) return {};
    if (name.substr(0, 22) == "adventure_collections_") return {};
    const std::string_view category = CategoryOf(name);
    if (category == "agro" || category == "fruit") return "silo";
    for (const std::string_view own :
         {"production", "decoration", "decorationtile", "decorationlifetime", "rareanimal", "animal", "animalhouse",
          "autobuilding", "fence", "chestgift", "energy", "bs", "bomb", "collection"}) {
        if (category == own) return {};
    }
    return "barn";
}

// The storage's capacity, or -1 when nothing on the farm caps it.
long long CapacityOf(const RuleContext& context, const std::string& storage) {
    if (!context.player.map.is_object()) return -1;
    for (const auto& [key, item] : context.player.map.items()) {
        if (!item.is_object() || TextOf(Member(item, "sname")) != "building_" + storage) continue;
        const long long level = CountOf(Member(Member(item, "conf"), "level"));
        const Json& levels = Member(context.world.siloBarn, storage);
        if (!levels.is_object() || levels.empty()) return -1;
        long long sum = 0;
        for (const auto& [number, entry] : levels.items()) {
            const long long step = std::atoll(number.c_str());
            if (step <= level) sum += CountOf(Member(entry, "inc"));
        }
        return sum;
    }
    return -1;
}

}  // namespace

bool CommandRules::StorageTakes(const RuleContext& context, const std::string& item, long long count) {
    const std::string storage = CappedStorageOf(item);
    if (storage.empty() || count <= 0) return true;
    const long long capacity = CapacityOf(context, storage);
    if (capacity < 0) return true;
    long long fill = 0;
    for (const auto& [name, held] : context.player.items) {
        if (held > 0 && CappedStorageOf(name) == storage) fill += held;
    }
    return fill + count <= capacity;
}

}  // namespace testserver
