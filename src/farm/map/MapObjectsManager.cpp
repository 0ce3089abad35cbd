/*
 * Keeps the registry of objects on the map and answers lookups by id, exact name or name prefix.
 * Objects enter through RegisterMapObjectBehaviour and leave through UnregisterMapObjectBehaviour
 * or ClearMapObjects; an ordered list, an index by id and lists by name have to change together.
 * References may outlive their objects, so lookups test for a live one. Around this sit the fixed
 * table of outmap ids, the conversion of server numbers to ids, the limit on walking visitors, the
 * camera's start area and a store of effect templates.
 */
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/AnimalHouseBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/MainManagerAssetLoaders.h"

const std::vector<std::string> MapObjectsManager::FREE_PLANTS = {"agro_tomato", "agro_wheat"};

// Null while no manager is alive; the static helpers below test for that and give an empty answer.
MapObjectsManager* MapObjectsManager::Singleton() { return state.singleton.Get(); }

// --- map ids -----------------------------------------------------------------

const std::vector<std::pair<MapObjectsManager::MapId, std::string>>& MapObjectsManager::MAP_ID_NAME_ID() {
    // Built on the first call and kept. The order matters, because both lookups take the first
    // match.
    static const std::vector<std::pair<MapId, std::string>> table = [] {
        std::vector<std::pair<MapId, std::string>> t = {
            {MAP_ID_MINE, "outmap_mine"},
            {MAP_ID_TRUCK, "outmap_truck"},
            {MAP_ID_ORDERS_BOARD, "outmap_orders_board"},
            {MAP_ID_ACHIEVEMENTS, "outmap_achievements"},
            {MAP_ID_MARKET_STAND, "outmap_market_stand"},
            {MAP_ID_NEWSPAPER, "outmap_newspaper"},
            {MAP_ID_PARCEL, "outmap_parcel"},
            {MAP_ID_SHIP_ORDERS, "outmap_ship_orders"},
            {MAP_ID_LEADERBOARD, "outmap_leaderboard"},
            {MAP_ID_GLOBAL_EVENT, "outmap_global_event"},
            {MAP_ID_FISHING, "outmap_fishing"},
            {MAP_ID_STORYBOOK, "outmap_storybook"},
        };
        const char* sizes[] = {"small", "medium", "big"};
        for (int size = 0; size < 3; ++size) {
            for (int n = 1; n <= 3; ++n) {
                // The nine fishing spots need consecutive ids, small first. For the second medium
                // one, size is 1 and n is 2, so the id is the first small spot's plus 4 and the
                // name ends in medium_2.
                t.emplace_back(MAP_ID_FISHING_SPOT_SMALL_1 + static_cast<MapId>(size * 3 + n - 1),
                               std::string("outmap_fishing_spot_") + sizes[size] + "_" + std::to_string(n));
            }
        }
        const std::pair<MapId, std::string> rest[] = {
            {MAP_ID_COOP_HOUSE, "outmap_coop_house"},
            {MAP_ID_COOP_EVENT, "outmap_coop_event"},
            {MAP_ID_BALLOON_SELLER, "outmap_balloon_seller"},
            // The balloon on the map answers to the co-op event's name; the
            // name lookup therefore gives the event's id.
            {MAP_ID_BALLOON_ON_THE_MAP, "outmap_coop_event"},
            {MAP_ID_DIRIGIBLE, "outmap_dirigible"},
            {MAP_ID_DIRIGIBLE_STARS, "outmap_dirigible_stars"},
            {MAP_ID_ISLAND_ADVENTURES_MAIN, "outmap_island_adventures_main"},
            {MAP_ID_ISLAND_ADVENTURES_ISLAND, "outmap_island_adventures_island"},
            {MAP_ID_PIRATE_DRAKE, "outmap_pirate_drake"},
            {MAP_ID_ISLAND_1, "island_amber"},
            {MAP_ID_ISLAND_2, "island_granite"},
            {MAP_ID_ISLAND_3, "island_pine"},
            {MAP_ID_ISLAND_4, "island_sequoia"},
            {MAP_ID_ISLAND_5, "island_quartz"},
            {MAP_ID_ISLAND_6, "island_opal"},
            {MAP_ID_ISLAND_MARKET, "outmap_island_market"},
            {MAP_ID_ISLAND_TREASURE, "outmap_island_treasure"},
            {MAP_ID_SEASON_EVENT_ORDERS, "outmap_season_event_type_1"},
            {MAP_ID_SEASON_EVENT_RECIPES, "outmap_season_event_type_2"},
            {MAP_ID_WATERFALL, "outmap_waterfall"},
            {MAP_ID_RIVER, "outmap_river"},
            {MAP_ID_CHEF, "outmap_chef"},
            {MAP_ID_POSTMAN, "outmap_postman"},
            {MAP_ID_SANCTUARY_SHIP, "outmap_sanctuary_ship"},
            {MAP_ID_SANCTUARY_BOAT, "outmap_sanctuary_boat"},
            {MAP_ID_CAPTAINS_CLUB, "outmap_captains_club"},
            {MAP_ID_ADVENTURE_COLLECTIONS, "outmap_adventure_collections"},
            {MAP_ID_ADVENTURE_PERK_STORE, "outmap_adventure_perk_store"},
            {MAP_ID_FORTUNE_WHEEL, "outmap_fortune_wheel"},
            {MAP_ID_ADVENTURE_TROPHY_STAND, "outmap_adventure_competition_trophy_stand"},
        };
        t.insert(t.end(), std::begin(rest), std::end(rest));
        return t;
    }();
    return table;
}

// Returns 0 for a name that is not in the table, so callers have to treat 0 as no id.
MapObjectsManager::MapId MapObjectsManager::GetMapId(std::string_view name_id) {
    for (const auto& [id, name] : MAP_ID_NAME_ID()) {
        if (name == name_id) {
            return id;
        }
    }
    return 0;
}

std::optional<std::string> MapObjectsManager::GetOutmapNameId(MapId map_id) {
    for (const auto& [id, name] : MAP_ID_NAME_ID()) {
        if (id == map_id) {
            return name;
        }
    }
    return std::nullopt;
}

// Adds a number from the server to the base of an id range and refuses a result outside base to
// last. With a base of 100 and a last of 199, 5 gives 105, while 100 and -1 are refused. Expects
// last to be no smaller than base.
std::optional<MapObjectsManager::MapId> MapObjectsManager::MapIdFromServerNumber(std::int64_t number, MapId base,
                                                                                MapId last) {
    const std::int64_t lowest = 0 - static_cast<std::int64_t>(base);
    const std::int64_t highest = static_cast<std::int64_t>(last - base);
    if (number < lowest || number > highest || static_cast<std::int64_t>(base) + number < static_cast<std::int64_t>(base)) {
        engine::Log::Warning("map id ", base, " + ", number, " leaves its range up to ", last, "; skipped");
        return std::nullopt;
    }
    return base + static_cast<MapId>(number);
}

std::optional<MapObjectsManager::MapId> MapObjectsManager::MapIdFromServerNumber(std::string_view text, MapId base,
                                                                                MapId last) {
    // Reads the part after the last underscore, or the whole text if there is none: "spot_12" and
    // "12" both give 12.
    const auto underscore = text.rfind('_');
    const std::string_view digits = underscore == std::string_view::npos ? text : text.substr(underscore + 1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A number too large to read is refused, whereas text that is no number counts as 0 below and
    // so gives the base id itself.
    if (error == std::errc::result_out_of_range) {
        engine::Log::Warning("map id from \"", text, "\" leaves its range; skipped");
        return std::nullopt;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        number = 0;
    }
    return MapIdFromServerNumber(number, base, last);
}

// --- the registry ---------------------------------------------------------

const BaseMapObjectBehaviour* MapObjectsManager::BaseOf(const MapObjectBehaviour* object) {
    return object != nullptr ? object->baseMapObjectBehaviour.Get() : nullptr;
}

// Needs a base object that is not null; callers test it first.
engine::GameObject* MapObjectsManager::RootOf(const BaseMapObjectBehaviour* base) { return &base->gameObject(); }

std::string MapObjectsManager::NameIdOf(const MapObjectBehaviour* object) {
    const BaseMapObjectBehaviour* base = object != nullptr ? object->baseMapObjectBehaviour.Get() : nullptr;
    return base != nullptr ? base->name_id() : std::string();
}

// The index stores a position in m_MapObjectsByNameIdDict. Positions stay valid because entries
// are appended and then dropped all at once, together with the index, in ClearMapObjects.
MapObjectsManager::NameList_t* MapObjectsManager::FindNameList(std::string_view name_id) {
    const auto found = m_NameIndex.find(std::string(name_id));
    return found == m_NameIndex.end() ? nullptr : &m_MapObjectsByNameIdDict[found->second].second;
}

const MapObjectsManager::NameList_t* MapObjectsManager::FindNameList(std::string_view name_id) const {
    const auto found = m_NameIndex.find(std::string(name_id));
    return found == m_NameIndex.end() ? nullptr : &m_MapObjectsByNameIdDict[found->second].second;
}

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// NameIdOf(object) starts with the prefix, read in place: the prefix walks
// look at every registered object.
bool NameStartsWith(const MapObjectBehaviour* object, std::string_view prefix) {
    const BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get();
    // An object without a base has no name and matches just the empty prefix.
    return base != nullptr ? StartsWith(base->name_id(), prefix) : prefix.empty();
}

}  // namespace

// Empties the object's slot instead of removing it, so the positions held in slotOf for the other
// objects stay right. An object that is not in the list is ignored.
void MapObjectsManager::NameList_t::Erase(const MapObjectBehaviour* object) {
    const auto slot = slotOf.find(object->InstanceId());
    if (slot == slotOf.end()) {
        return;
    }
    objects[slot->second].Reset();
    slotOf.erase(slot);
    ++emptySlots;
    // Closing up waits for at least 16 empty slots making up at least half of the list: 16 of 32
    // is enough, 15 of 20 and 20 of 50 are not. This spreads the cost of the copy over many
    // removals.
    if (emptySlots < 16 || emptySlots * 2 < objects.size()) {
        return;
    }
    // Closes up the empty slots and those of objects destroyed meanwhile;
    // neither is ever read.
    std::vector<engine::Ref<MapObjectBehaviour>> kept;
    kept.reserve(objects.size() - emptySlots);
    // The positions shift, so slotOf is rebuilt along with the list. The objects keep their order.
    slotOf.clear();
    for (auto& ref : objects) {
        if (const MapObjectBehaviour* alive = ref.Get()) {
            slotOf[alive->InstanceId()] = kept.size();
            kept.push_back(std::move(ref));
        }
    }
    objects = std::move(kept);
    emptySlots = 0;
}

bool MapObjectsManager::NameList_t::Contains(const MapObjectBehaviour* object) const {
    const auto slot = slotOf.find(object->InstanceId());
    return slot != slotOf.end() && objects[slot->second].Get() == object;
}

// Call this after Contains has said no. A second call for the same object would leave two slots,
// of which slotOf knows just the later one.
void MapObjectsManager::NameList_t::Append(MapObjectBehaviour* object) {
    slotOf[object->InstanceId()] = objects.size();
    objects.emplace_back(object);
}

// Enters an object under an id, or under the next counted one when MAP_ID_DEFAULT is passed.
// Whatever other object held that id is removed. Registering the same object again under its id
// adds nothing twice.
void MapObjectsManager::RegisterMapObjectBehaviour(MapObjectBehaviour* object, MapId map_id) {
    if (object == nullptr || !m_RegistryExists) {
        return;
    }
    const bool counted = map_id == MAP_ID_DEFAULT;
    if (counted) {
        map_id = map_id_counter;
    }
    if (BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get()) {
        // The id is written to the base object first, since UnregisterMapObjectBehaviour later
        // finds the entry through it.
        base->map_id = map_id;
    }
    // The earlier holder leaves its name list before Remove(), while its name can still be read.
    if (MapObjectBehaviour* previous = GetMapObjectBehaviour(map_id); previous != nullptr && previous != object) {
        if (previous->baseMapObjectBehaviour) {
            if (NameList_t* list = FindNameList(NameIdOf(previous))) {
                list->Erase(previous);
            }
        }
        previous->Remove();
    }
    // Looked up after previous->Remove(), so an entry that call may have taken out is not used. If
    // the entry is still there, the object takes over its place in the order.
    if (const auto found = m_MapObjectIndex.find(map_id); found != m_MapObjectIndex.end()) {
        if (found->second->second.Get() != object) {
            found->second->second = object;
            NoteSortMembersChanged();
        }
    } else {
        m_MapObjects.emplace_back(map_id, object);
        m_MapObjectIndex[map_id] = std::prev(m_MapObjects.end());
        NoteSortMembersChanged();
    }
    const std::string name_id = NameIdOf(object);
    NameList_t* list = FindNameList(name_id);
    // A new name gets its list here. The index is set to the size before the append, which is the
    // position the new entry receives.
    if (list == nullptr) {
        m_NameIndex[name_id] = m_MapObjectsByNameIdDict.size();
        m_MapObjectsByNameIdDict.emplace_back(name_id, NameList_t{});
        list = &m_MapObjectsByNameIdDict.back().second;
    }
    if (!list->Contains(object)) {
        list->Append(object);
    }
    if (counted) {
        // Moved on at the end, and just for counted ids; an id given by the caller leaves the
        // counter alone.
        ++map_id_counter;
    }
}

// Takes the object out of the registry and out of its name list. The id is reset to
// MAP_ID_DEFAULT, so a second call returns at once.
void MapObjectsManager::UnregisterMapObjectBehaviour(MapObjectBehaviour* object) {
    BaseMapObjectBehaviour* base = object != nullptr ? object->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr || base->map_id == MAP_ID_DEFAULT) {
        return;
    }
    if (const auto found = m_MapObjectIndex.find(base->map_id); found != m_MapObjectIndex.end()) {
        // The list entry goes first, because the index entry holds the iterator that leads to it.
        m_MapObjects.erase(found->second);
        m_MapObjectIndex.erase(found);
        NoteSortMembersChanged();
    }
    base->map_id = MAP_ID_DEFAULT;
    if (NameList_t* list = FindNameList(base->name_id())) {
        list->Erase(object);
    }
}

void MapObjectsManager::ClearMapObjects() {
    // The visitors go with the map they stood on.
    StopAddVisiters();
    if (m_RegistryExists) {
        // The ids are copied because Remove() may change m_MapObjects during the walk. Looking up
        // each id again skips objects that went away with an earlier one.
        std::vector<MapId> ids;
        ids.reserve(m_MapObjects.size());
        for (const auto& entry : m_MapObjects) {
            ids.push_back(entry.first);
        }
        for (const MapId id : ids) {
            if (MapObjectBehaviour* object = GetMapObjectBehaviour(id)) {
                object->Remove();
            }
        }
    }
    // Cleared even after the removals, which also drops entries whose objects were already
    // destroyed. The id counter is not reset here.
    m_MapObjects.clear();
    m_MapObjectIndex.clear();
    NoteSortMembersChanged();
    m_MapObjectsByNameIdDict.clear();
    m_NameIndex.clear();
    // RegisterMapObjectBehaviour ignores objects while this flag is off, so a clear also opens the
    // registry for use.
    m_RegistryExists = true;
}

// Null means either that the id is unknown or that its object has been destroyed.
MapObjectBehaviour* MapObjectsManager::GetMapObjectBehaviour(MapId map_id) const {
    const auto found = m_MapObjectIndex.find(map_id);
    return found == m_MapObjectIndex.end() ? nullptr : found->second->second.Get();
}

// Returns a copy in registry order, so the caller may add or remove objects while walking it. An
// empty prefix gives all living objects.
std::vector<MapObjectBehaviour*> MapObjectsManager::GetMapObjects(std::string_view prefix) const {
    std::vector<MapObjectBehaviour*> found;
    for (const auto& [id, ref] : m_MapObjects) {
        MapObjectBehaviour* object = ref.Get();
        if (object != nullptr && NameStartsWith(object, prefix)) {
            found.push_back(object);
        }
    }
    return found;
}

MapObjectBehaviour* MapObjectsManager::FirstMapObject(std::string_view prefix) const {
    for (const auto& [id, ref] : m_MapObjects) {
        MapObjectBehaviour* object = ref.Get();
        if (object != nullptr && NameStartsWith(object, prefix)) {
            return object;
        }
    }
    return nullptr;
}

// Matches the whole name, through the index, and does not walk the registry. An unknown name gives
// an empty result.
std::vector<MapObjectBehaviour*> MapObjectsManager::NameList(std::string_view name_id) const {
    std::vector<MapObjectBehaviour*> found;
    if (const NameList_t* list = FindNameList(name_id)) {
        for (const auto& ref : list->objects) {
            if (MapObjectBehaviour* object = ref.Get()) {
                found.push_back(object);
            }
        }
    }
    return found;
}

// The result is grouped by name, in the order the names were first registered, unlike
// GetMapObjects, which follows the registry.
std::vector<MapObjectBehaviour*> MapObjectsManager::NameListsStartingWith(std::string_view prefix) const {
    std::vector<MapObjectBehaviour*> found;
    for (const auto& [name, list] : m_MapObjectsByNameIdDict) {
        if (!StartsWith(name, prefix)) {
            continue;
        }
        for (const auto& ref : list.objects) {
            if (MapObjectBehaviour* object = ref.Get()) {
                found.push_back(object);
            }
        }
    }
    return found;
}

std::optional<std::string> MapObjectsManager::GetNameId(MapId map_id) const {
    // The fixed table is asked first, so its ids have a name even when no object is registered
    // under them.
    if (std::optional<std::string> outmap = GetOutmapNameId(map_id)) {
        return outmap;
    }
    MapObjectBehaviour* object = GetMapObjectBehaviour(map_id);
    if (object == nullptr) {
        return std::nullopt;
    }
    const BaseMapObjectBehaviour* base = BaseOf(object);
    const bool isField =
        object->gameObject().CompareTag("Field") || (base != nullptr && RootOf(base)->CompareTag("Field"));
    if (isField) {
        // A field that cannot be planted answers with the name of its plant. This counts on a
        // plant being present whenever canPlant() is false.
        if (const FieldBehaviour* field = ComponentOf<FieldBehaviour>(object); field != nullptr && !field->canPlant()) {
            return field->plant->info.name_id;
        }
    }
    return NameIdOf(object);
}

engine::GameObject* MapObjectsManager::FindChild(std::string_view prefix) const {
    for (const engine::GameObject* container : {player_objects.Get(), static_objects.Get()}) {
        if (const engine::GameObject* match = MainManager::FindChild(prefix, container, 2)) {
            // The first match decides. If it has no child, the answer is null and the second
            // container is not searched.
            return match->childCount() > 0 ? match->GetChild(0) : nullptr;
        }
    }
    return nullptr;
}

// --- walkers -----------------------------------------------------------------

std::vector<MapObjectsManager::MapId>* MapObjectsManager::GetWalkingList(std::string_view tag) {
    return tag == "Visitor" ? &m_WalkingVisitors : nullptr;
}

int MapObjectsManager::GetWalkingLimit(std::string_view tag) {
    if (tag != "Visitor") {
        return -1;
    }
    // Without settings the limit is 0, so no new visitor may walk.
    return MainManager::settings ? MainManager::settings->visitors.walking_limit : 0;
}

bool MapObjectsManager::RegisterWalking(MapId map_id, std::string_view tag) {
    std::vector<MapId>* list = GetWalkingList(tag);
    if (list == nullptr) {
        return false;
    }
    for (const MapId id : *list) {
        if (id == map_id) {
            // A walker already listed is accepted again without taking a second place. With a
            // limit of 2 and two walkers, a third is refused while the first two still get true.
            return true;
        }
    }
    if (static_cast<int>(list->size()) >= GetWalkingLimit(tag)) {
        return false;
    }
    list->push_back(map_id);
    return true;
}

void MapObjectsManager::UnregisterWalking(MapId map_id, std::string_view tag) {
    if (std::vector<MapId>* list = GetWalkingList(tag)) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (*it == map_id) {
                // The iterator is no longer valid after the erase, hence the return. One removal
                // is enough, since RegisterWalking does not add an id twice.
                list->erase(it);
                return;
            }
        }
    }
}

// --- the camera's start area -----------------------------------------------

namespace {

// Float to int toward zero; a value no tile can have (not finite, or
// beyond any farm) reads as 0 rather than overflowing the cast.
int TowardZero(float v) {
    if (!std::isfinite(v) || v > 1.0e6f || v < -1.0e6f) {
        return 0;
    }
    return static_cast<int>(v);
}

}  // namespace

void MapObjectsManager::SetCameraStartArea(engine::Vector2 p, engine::Vector2 q) {
    // Turns a world point into tile coordinates, dropping fractions both before and in the integer
    // halving. For (4, 3) and a yBase of 13, x is 15 - 2 / 2 = 14 and y is 13 + 10 / 2 = 18.
    const auto corner = [](engine::Vector2 w, int yBase) {
        return engine::Vector2{static_cast<float>(15 - TowardZero(2 * w.y - w.x) / 2),
                               static_cast<float>(yBase + TowardZero(w.x + 2 * w.y) / 2)};
    };
    state.cameraAreaBottomLeftPos = corner(p, 13);
    // The larger yBase pushes this corner six tiles further along y than the same point would give
    // for the bottom left.
    state.cameraAreaTopRightPos = corner(q, 19);
}

// Compares along x + y and x - y, since tile axes run diagonally to the camera's: the sum grows to
// the right and the difference falls going up. An object of 2 by 3 at (10, 5) covers sums 15 to 18
// and differences 3 to 6. Ranges that just touch the area count as inside.
bool MapObjectsManager::IsMapObjectInCameraArea(int x, int y, engine::Vector2Int size, engine::Vector2 topRight,
                                                engine::Vector2 bottomLeft) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    if (topRight.x + topRight.y < fx + fy) {
        return false;
    }
    if (bottomLeft.x + bottomLeft.y > fx + fy + w + h - 2) {
        return false;
    }
    // The top corner holds the smallest difference of the area and the bottom corner the largest,
    // which is why these two tests look reversed beside the sums.
    if (topRight.x - topRight.y > fx - fy + w - 1) {
        return false;
    }
    if (bottomLeft.x - bottomLeft.y < fx - fy - h + 1) {
        return false;
    }
    return true;
}

// What changed on the server while the application was away is unknown:
// the pier's next refresh asks for the whole event.
void MapObjectsManager::MarkCoopEventSleepMode() {
    const MapObjectsManager* manager = Singleton();
    if (CoopEventBehaviour* pier = manager != nullptr ? manager->coopEventBehaviour.Get() : nullptr) {
        pier->wasOnSleepMode = true;
    }
}

// Counted over the local copy of the player's map, which holds every placed
// object (those in a locked zone and those not placed yet this frame too).
int MapObjectsManager::GetMapObjectsCountByName(std::string_view name_id) {
    // Called before the map is used, because LocalServer::map is dereferenced right after. The
    // name is first changed to its server form.
    LocalServer::init();
    return LocalServer::map->countSameItems(WWWManager::GetNameId_Server(std::string(name_id)), false);
}

int MapObjectsManager::GetNonChopTreesCountByName(std::string_view name_id) {
    LocalServer::init();
    return LocalServer::map->countSameItems(WWWManager::GetNameId_Server(std::string(name_id)), true);
}

// Asked once per rare-animal card a shop tab binds: the houses that exist
// are a handful, the scene's components thousands. A house still being
// placed counts as well as one on the map, as long as it is active.
std::optional<int> MapObjectsManager::GetPlacedAnimalHouseSlots(std::string_view name_id) {
    for (const auto& [id, house] : AnimalHouseBehaviour::Existing()) {
        // Existing() may still list a house that is destroyed or inactive, and such a house must
        // not answer for its name.
        if (house->IsDestroyed() || !house->gameObject().activeInHierarchy()) {
            continue;
        }
        if (house->info().name_id == name_id) {
            return house->slots();
        }
    }
    // No value means no such house was found, which differs from a house reporting 0 slots.
    return std::nullopt;
}

// Gives the object carrying the grid component; GetPlacedMapObjectRoot gives the one carrying the
// base component.
engine::GameObject* MapObjectsManager::GetPlacedMapObject(std::uint64_t map_id) {
    const MapObjectsManager* manager = Singleton();
    MapObjectBehaviour* object = manager != nullptr ? manager->GetMapObjectBehaviour(map_id) : nullptr;
    return object != nullptr ? &object->gameObject() : nullptr;
}

engine::GameObject* MapObjectsManager::GetPlacedMapObjectRoot(std::uint64_t map_id) {
    const MapObjectsManager* manager = Singleton();
    MapObjectBehaviour* object = manager != nullptr ? manager->GetMapObjectBehaviour(map_id) : nullptr;
    // BaseOf accepts null, so a missing manager, an unknown id and an object without a base all
    // end as null.
    const BaseMapObjectBehaviour* base = BaseOf(object);
    return base != nullptr ? RootOf(base) : nullptr;
}

std::vector<std::uint64_t> MapObjectsManager::GetMapIdsByNamePrefix(std::string_view prefix) {
    std::vector<std::uint64_t> ids;
    if (const MapObjectsManager* manager = Singleton()) {
        for (const MapObjectBehaviour* object : manager->GetMapObjects(prefix)) {
            // The id is kept on the base object, so objects without one are left out.
            if (const BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get()) {
                ids.push_back(base->map_id);
            }
        }
    }
    return ids;
}

std::shared_ptr<const engine::ObjectTemplate> MapObjectsManager::EffectTemplate(const std::string& name) {
    // Templates that were found stay held here, so later calls share the same one without loading
    // it again.
    if (auto held = m_EffectTemplates.find(name); held != m_EffectTemplates.end()) {
        return held->second;
    }
    auto loaded = MainManagerAssetLoaders::LoadPrefab(name);
    if (!loaded) {
        // A failed load is not stored as a result: the next call tries again, but the warning is
        // logged once per name.
        if (std::find(m_MissingEffectTemplates.begin(), m_MissingEffectTemplates.end(), name) ==
            m_MissingEffectTemplates.end()) {
            m_MissingEffectTemplates.push_back(name);
            engine::Log::Warning("effect ", name, " has no template");
        }
        return nullptr;
    }
    m_EffectTemplates.emplace(name, loaded);
    return loaded;
}
