/*
 * Turns the "limits" configuration into ceilings per object kind and compares them with what the
 * map holds. Parsing yields an Info, and SetLimitsInfo stores it together with an index of its
 * increases by subtype. GetLimit and GetMaxLimit pick a rule by the type part of the name id: the
 * first weighs thresholds and land as the player has them now, the second takes them as if
 * everything were reached. IsLeft subtracts Exists from GetLimit. Until SetLimitsInfo has run,
 * fields and animals are limited to 0 and decorations are not limited.
 */
#include "src/core/LimitsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

LimitsManager::State LimitsManager::state;

namespace {
// A level threshold: the element's text as a whole 32-bit number, or nothing.
std::optional<int> ParseLevel(const engine::JSONNode& element) {
    const std::string text = element.Value();
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars takes a leading minus but no plus, so one plus is stepped over: "+12" gives
    // 12.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Requiring ptr to reach the end refuses text with a tail, such as "12a" or "3.5", and ec
    // refuses numbers that do not fit an int.
    if (ec != std::errc() || ptr != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

int CountOf(const std::optional<std::vector<int>>& lvls) {
    return lvls ? static_cast<int>(lvls->size()) : 0;
}
}  // namespace

LimitsManager::Increase LimitsManager::Increase::FromJson(const engine::JSONNode& node) {
    Increase increase;
    // The empty subtype of this default record keeps it out of the index that SetLimitsInfo
    // builds.
    if (node.IsNull()) {
        return increase;
    }
    if (node.HasKey("subtype")) {
        increase.subtype = node["subtype"].Value();
    }
    increase.lvls = ParseJsonToLevels(node["lvls"]);
    return increase;
}

// Nothing is returned when the node is no array, while an array without readable numbers gives an
// empty list. CalculateLimit and CountOf turn both into 0.
std::optional<std::vector<int>> LimitsManager::Increase::ParseJsonToLevels(const engine::JSONNode& node) {
    if (!node.IsArray()) {
        return std::nullopt;
    }
    return ParseArrayToLevels(node);
}

std::vector<int> LimitsManager::Increase::ParseArrayToLevels(const engine::JSONNode& array) {
    std::vector<int> levels;
    if (!array.IsArray()) {
        return levels;
    }
    for (const auto& [unused, element] : array.Children()) {
        // An unreadable element is skipped without leaving a gap, so later thresholds move up:
        // "1", "x", "5" becomes {1, 5}, and level 5 then allows the second animal.
        if (auto level = ParseLevel(element)) {
            levels.push_back(*level);
        }
    }
    return levels;
}

// Member keys are ignored. The thresholds keep the order Children() yields, which matters if the
// list goes to CalculateLimit.
std::vector<int> LimitsManager::Increase::ParseDictionaryToLevels(const engine::JSONNode& object) {
    std::vector<int> levels;
    if (!object.IsObject()) {
        return levels;
    }
    for (const auto& [unused, element] : object.Children()) {
        if (auto level = ParseLevel(element)) {
            levels.push_back(*level);
        }
    }
    return levels;
}

LimitsManager::Info LimitsManager::Info::ParseJson(const engine::JSONNode& node) {
    Info info;
    if (!node.IsObject()) {
        return info;
    }
    info.fields_start = JSONUtilities::GetIntFromJson(node, "fields_start", 0);
    info.fields_increase_territory = JSONUtilities::GetIntFromJson(node, "fields_increase_territory", 0);
    const engine::JSONNode increases = node["increases"];
    if (increases.IsArray()) {
        for (const auto& [unused, element] : increases.Children()) {
            info.increases.push_back(Increase::FromJson(element));
        }
    }
    const engine::JSONNode mapObjects = node["map_objects"];
    if (mapObjects.IsObject()) {
        for (const auto& [key, value] : mapObjects.Children()) {
            if (key.empty()) {
                continue;
            }
            const int limit = value.AsInt();
            // A limit of 0 is kept and means none allowed. A negative one is dropped, so
            // FixedLimit later finds no entry and answers NO_LIMIT.
            if (limit >= 0) {
                info.map_objects[key] = limit;
            }
        }
    }
    return info;
}

// Rebuilds the index from scratch, so subtypes of an earlier configuration do not linger. When a
// subtype occurs twice the later entry wins; entries without one stay in m_Info but cannot be
// looked up.
void LimitsManager::SetLimitsInfo(const Info& value) {
    m_Increases.clear();
    for (const Increase& increase : value.increases) {
        if (!increase.subtype.empty()) {
            m_Increases.insert_or_assign(increase.subtype, increase);
        }
    }
    m_Info = value;
}

// Assigns into the existing object, because m_Info and m_Increases are references bound to its
// members and must stay valid.
void LimitsManager::ResetStaticParams() { state = State{}; }

int LimitsManager::Level() { return ProfileManager::level(); }

int LimitsManager::CalculateLimit(const std::optional<std::vector<int>>& lvls) {
    if (!lvls) {
        return 0;
    }
    const int level = Level();
    int count = 0;
    // Stops at the first threshold not reached, so the list has to ascend. At level 7, {1, 5, 10}
    // gives 2, but {1, 10, 5} gives only 1.
    for (int threshold : *lvls) {
        if (level < threshold) {
            break;
        }
        ++count;
    }
    return count;
}

// Empty both for a kind without an entry and for an entry whose "lvls" was no array; either way
// the animal's limit becomes 0.
std::optional<std::vector<int>> LimitsManager::GetAnimalIncreseLvls(std::string_view name_id) {
    const auto it = m_Increases.find(MainManager::GetSubNameType(name_id));
    if (it == m_Increases.end()) {
        return std::nullopt;
    }
    return it->second.lvls;
}

namespace {
int FixedLimit(const LimitsManager::Info& info, std::string_view name_id) {
    // The table is keyed by server ids, so the client id is converted before the lookup.
    const auto it = info.map_objects.find(WWWManager::GetNameId_Server(std::string(name_id)));
    return it == info.map_objects.end() ? LimitsManager::NO_LIMIT : it->second;
}

int FieldLimit(const LimitsManager::Info& info, long long zones) {
    // Computed in 64 bits so that the product cannot overflow an int before the clamp. With
    // fields_start 6, an increase of 2 and 3 zones the limit is 12.
    const long long value = static_cast<long long>(info.fields_start) + zones * info.fields_increase_territory;
    return static_cast<int>(std::clamp<long long>(value, 0, LimitsManager::NO_LIMIT));
}
}  // namespace

int LimitsManager::GetLimit(std::string_view name_id) {
    const std::string type = MainManager::GetNameType(name_id);
    if (type == "field") {
        return FieldLimit(m_Info, MapObjectsManager::unlockedLandsCount());
    }
    if (type == MainManager::TYPE_PRODUCTION) {
        return CalculateLimit(StoreManager::GetProductionCostLevels(name_id));
    }
    if (type == MainManager::TYPE_AUTO_BUILDING) {
        return CalculateLimit(StoreManager::GetAutoBuildingCostLevels(name_id));
    }
    if (type == MainManager::TYPE_TREE) {
        return CalculateLimit(StoreManager::GetTreeLimitLevels(name_id));
    }
    if (type == MainManager::TYPE_ANIMAL) {
        return CalculateLimit(GetAnimalIncreseLvls(name_id));
    }
    if (type == MainManager::TYPE_RARE_ANIMAL) {
        // A rare animal is limited by the slots of its own house on the map; when no slot count
        // comes back, none is allowed.
        return MapObjectsManager::GetPlacedAnimalHouseSlots(MainManager::GetAnimalHouseNameId(name_id)).value_or(0);
    }
    if (type == MainManager::TYPE_ANIMAL_HOUSE) {
        return ANIMAL_HOUSE_LIMIT;
    }
    if (type == MainManager::TYPE_DECORATION || type == MainManager::TYPE_DECORATION_TILE ||
        type == MainManager::TYPE_DECORATION_LIFETIME || type == MainManager::TYPE_CHEST_GIFT) {
        return FixedLimit(m_Info, name_id);
    }
    // Types without a rule above are unlimited, so a new type that needs a ceiling must get a
    // branch here and in GetMaxLimit.
    return NO_LIMIT;
}

int LimitsManager::GetMaxLimit(std::string_view name_id) {
    const std::string type = MainManager::GetNameType(name_id);
    if (type == "field") {
        // Counts the zones beyond the default ones. Both sizes are cast to signed first, since an
        // unsigned subtraction would wrap to a huge number while lands_location is still empty;
        // the max below then turns the negative result into 0.
        const long long zones =
            static_cast<long long>(MainManager::lands_location.size()) -
            static_cast<long long>(GrassBehaviour::DEFAULT_IDS.size());
        return FieldLimit(m_Info, std::max<long long>(zones, 0));
    }
    if (type == MainManager::TYPE_PRODUCTION) {
        // The full length of the list, whatever the player's level: {1, 5, 10} gives 3 here even
        // when GetLimit still gives 1.
        return CountOf(StoreManager::GetProductionCostLevels(name_id));
    }
    if (type == MainManager::TYPE_TREE) {
        return CountOf(StoreManager::GetTreeLimitLevels(name_id));
    }
    if (type == MainManager::TYPE_ANIMAL) {
        return CountOf(GetAnimalIncreseLvls(name_id));
    }
    if (type == MainManager::TYPE_RARE_ANIMAL) {
        return StoreManager::GetAnimalHouseMaxSlots(MainManager::GetAnimalHouseNameId(name_id)).value_or(0);
    }
    if (type == MainManager::TYPE_ANIMAL_HOUSE) {
        return ANIMAL_HOUSE_LIMIT;
    }
    if (type == MainManager::TYPE_DECORATION || type == MainManager::TYPE_DECORATION_TILE ||
        type == MainManager::TYPE_DECORATION_LIFETIME) {
        return FixedLimit(m_Info, name_id);
    }
    // Automatic buildings and chest gifts have no ceiling of their own.
    return NO_LIMIT;
}

int LimitsManager::Exists(std::string_view name_id, bool includeInventory) {
    const std::string type = MainManager::GetNameType(name_id);
    // Trees have a count of their own that leaves out chopped ones, and includeInventory has no
    // effect on them.
    if (type == MainManager::TYPE_TREE) {
        return MapObjectsManager::GetNonChopTreesCountByName(name_id);
    }
    const int onMap = MapObjectsManager::GetMapObjectsCountByName(name_id);
    // Stored items are added only for the three decoration types; for other types the flag is
    // ignored.
    if (includeInventory && (type == MainManager::TYPE_DECORATION || type == MainManager::TYPE_DECORATION_TILE ||
                             type == MainManager::TYPE_DECORATION_LIFETIME)) {
        return onMap + ProfileManager::ItemCount(name_id);
    }
    return onMap;
}

int LimitsManager::IsLeft(std::string_view name_id) {
    // Subtracts in 64 bits and floors at 0, so owning more than the limit, say 5 of 3, reads as
    // none left. Inventory is not counted. For an unlimited kind the result is NO_LIMIT less the
    // number placed, so do not compare it with NO_LIMIT.
    const long long left = static_cast<long long>(GetLimit(name_id)) - Exists(name_id, false);
    return static_cast<int>(std::max<long long>(left, 0));
}
