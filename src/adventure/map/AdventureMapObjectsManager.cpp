/*
 * Builds the map's objects and clouds from JSON and keeps them findable by id, template and
 * sub-tile. Templates, hidden areas and the hidden-template list have to be loaded before
 * GenerateObjects runs, because entries are matched against them as they are read. An entry passes
 * from BuildEntry through InitializeObjectByTemplate to SetDataToObject, which restores saved
 * changes, attaches hooks and fills the indexes. PlaceObjectByJson sends a held-back entry down
 * the same path later. From then on the objects' events come in through the hooks, correct the
 * indexes where needed and go out again as manager-wide events, while clicks and holds arrive from
 * the input component.
 */
#include "src/adventure/map/AdventureMapObjectsManager.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/net/DeviceInfo.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/EditorDecorativeCloud.h"
#include "src/adventure/objects/AdventureObjectKinds.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/IAdventureObjectOrders.h"
#include "src/adventure/objects/IAdventureObjectTeleport.h"
#include "src/adventure/objects/IAdventureObjectTrigger.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/core/MainManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"

namespace Adventures {

namespace {

using Key = AdventureTileManager::SubtileKey;

// Rounds the point to its sub-tile before making the key, so any two points inside one sub-tile
// give the same key. The index, its lookups and the hidden areas share this conversion; a key made
// in another way would miss their entries.
Key SubtileKeyOf(engine::Vector3 point) { return Key::Of(AdventureTileManager::GetSubtile(point)); }

// "position": [x, y] or [x, y, z]; a missing z is 0.
engine::Vector3 ReadPosition(const engine::JSONNode& position) {
    return {position[0].AsFloat(), position[1].AsFloat(), position[2].AsFloat()};
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Compares by object identity, so a reference that has gone empty never counts as a match.
// AddTemplate needs this because an object's unlock list may repeat an id or name the object's own
// template.
void AddOnce(AdventureMapObjectsManager::ObjectList& list, AdventureObject& object) {
    const bool present = std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &object; });
    if (!present) {
        list.emplace_back(&object);
    }
}

// A short-lived effect from a blueprint at a world point under `parent`.
engine::GameObject* ShowEffect(const engine::ObjectTemplate& blueprint, engine::GameObject* parent,
                               engine::Vector3 position, float lifetime) {
    // The position is set after parenting, as a world point, so the parent's own place does not
    // shift the effect. A blueprint that builds nothing returns null before either the position or
    // the timed destruction is touched.
    engine::GameObject* effect = engine::ObjectTemplateBuilder::Build(blueprint, parent).root;
    if (effect == nullptr) {
        return nullptr;
    }
    engine::Transform::Of(*effect)->SetPosition(position);
    engine::Object::Destroy(effect, lifetime);
    return effect;
}

}  // namespace

// --- the class ------------------------------------------------------------------------------------------

AdventureMapObjectsManager::AdventureMapObjectsManager() = default;
AdventureMapObjectsManager::~AdventureMapObjectsManager() = default;

// Can be null. The static methods below that need an instance test for that first and answer with
// a neutral value or a warning.
AdventureMapObjectsManager* AdventureMapObjectsManager::Singleton() { return state.singleton.Get(); }

// Assigning a fresh State puts each of its fields back to its default in one step, including the
// singleton slot that Singleton() reads. A field added to State is therefore reset without any
// change here.
void AdventureMapObjectsManager::ResetStaticParams() {
    // The template indices are not the manager's: they outlive every start.
    state = State{};
}

void AdventureMapObjectsManager::Awake() {
    // A temp_objects that is already set is kept. The effects still fall back to the manager's own
    // object when this reference is empty.
    if (!temp_objects) {
        // Beside the manager, not under it: a map build empties the manager's own object.
        temp_objects = gameObject().scene().CreateObject("temp_objects");
    }
}

// Subscribes once. A non-empty inputHandlers means an earlier enable did the work, and subscribing
// again would deliver each click twice. With no input component present nothing is stored, so a
// later enable tries again.
void AdventureMapObjectsManager::OnEnable() {
    AdventureInputManager* input = AdventureInputManager::Singleton();
    if (input == nullptr || !inputHandlers.empty()) {
        return;
    }
    // The handlers capture a reference instead of the bare this pointer. An event raised after the
    // manager is gone finds the reference empty and does nothing.
    engine::Ref<AdventureMapObjectsManager> self(this);
    inputHandlers.push_back(input->OnClickedOnObject.Subscribe([self](AdventureObject* object) {
        if (self) {
            self->OnClickedOnObject(object);
        }
    }));
    inputHandlers.push_back(input->OnHoldOnObject.Subscribe([self](AdventureObject* object) {
        if (self) {
            self->OnHoldOnObject(object);
        }
    }));
    inputHandlers.push_back(input->OnClickedOnGround.Subscribe([self](engine::Vector3 point) {
        if (self) {
            self->OnClickedOnGround(point);
        }
    }));
}

// Measures the time since the last water effect. OnClickedOnGround compares it with
// waterClickTimeout and puts it back to zero when it shows an effect.
void AdventureMapObjectsManager::Update() {
    waterClickTimeoutTimer += static_cast<float>(engine::Time::deltaTime());
}

// --- templates -------------------------------------------------------------------------------------------

void AdventureMapObjectsManager::UnpackTemplates(const engine::JSONNode& templateArray, bool replace) {
    AdventureMapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        engine::Log::Warning("Вызван UnpackTemplates, но на сцене нет AdventureMapObjectsManager");
        return;
    }
    // Leaves before the table is touched, so a map without templates keeps the ones already
    // loaded, even when replace is asked for.
    if (templateArray.IsNull()) {
        engine::Log::Warning("Вызыван UnpackTemplates, на переданная \"map\" не содержит \"templates\"");
        return;
    }
    // Without replace, new templates are merged into the table and one with a known id overwrites
    // its predecessor. With replace the old table is destroyed, so pointers obtained earlier from
    // GetTemplateByID must not be used after this.
    if (!manager->templates || replace) {
        manager->templates.emplace();
    }
    for (const auto& [key, node] : templateArray.Children()) {
        AdventureObjectTemplate objectTemplate(node);
        // A template without an id cannot be looked up and is left out.
        if (objectTemplate.id) {
            // The id is copied out first, because the template that holds it is moved away in the
            // very call that uses the id as its key.
            const std::string id = *objectTemplate.id;
            manager->templates->insert_or_assign(id, std::move(objectTemplate));
        }
    }
}

// Returns a pointer into the manager's own table, valid only while that table stands. Null covers
// three cases: no manager, no templates unpacked yet, and an unknown id.
const AdventureObjectTemplate* AdventureMapObjectsManager::GetTemplateByID(const std::string& templateId) {
    const AdventureMapObjectsManager* manager = Singleton();
    if (manager == nullptr || !manager->templates) {
        return nullptr;
    }
    const auto found = manager->templates->find(templateId);
    return found != manager->templates->end() ? &found->second : nullptr;
}

// isGroup selects which of the two class-level lists is read. A missing list becomes an empty
// vector, so callers can loop over the result without a null test.
std::vector<std::string> AdventureMapObjectsManager::GetTemplatesByParam(const std::string& text, bool isGroup) const {
    const auto* list = isGroup ? AdventureObjectTemplate::GetTemplateListForGroup(text)
                               : AdventureObjectTemplate::GetTemplateListForMaterial(text);
    return list != nullptr ? *list : std::vector<std::string>{};
}

// --- lookups ------------------------------------------------------------------------------------------------

AdventureMapObjectsManager::ObjectList AdventureMapObjectsManager::GetObjectsPerTemplate(
    const std::string& templateId) const {
    // Returns a copy, so a caller may go on looping while objects are added. Its references can be
    // empty and need testing one by one, since AnyObjectCleared does not take a cleared object out
    // of this index.
    const ObjectList* list = FindObjectsPerTemplate(templateId);
    return list != nullptr ? *list : ObjectList{};
}

const AdventureMapObjectsManager::ObjectList* AdventureMapObjectsManager::FindObjectsPerTemplate(
    const std::string& templateId) const {
    // The copy-free form. The pointer leads into the live index, so its list can change as soon as
    // another object is registered; null means that nothing was ever listed under this template.
    const auto found = mapObjectsPerTemplate.find(templateId);
    return found != mapObjectsPerTemplate.end() ? &found->second : nullptr;
}

// Null means either that the id is not indexed or that its object has gone and left an empty
// reference behind.
AdventureObject* AdventureMapObjectsManager::GetObjectByID(const std::string& id) const {
    const auto found = mapObjectsPerID.find(id);
    return found != mapObjectsPerID.end() ? found->second.Get() : nullptr;
}

bool AdventureMapObjectsManager::IsObjectClickable(const std::string& id) const {
    const AdventureObject* object = GetObjectByID(id);
    return object != nullptr && object->IsVisible();
}

// Before the first build the answer is false. Afterwards one live object with a fence line
// anywhere in the point's sub-tile is enough.
bool AdventureMapObjectsManager::IsSubtileWithFence(engine::Vector3 point) {
    const AdventureMapObjectsManager* manager = Singleton();
    if (manager == nullptr || !manager->indexesBuilt) {
        return false;
    }
    const auto found = manager->mapObjectsPerSubtile.find(SubtileKeyOf(point));
    if (found == manager->mapObjectsPerSubtile.end()) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(),
                       [](const auto& ref) { return ref && ref->hasFenceLine; });
}

// Empty here means that nothing in the sub-tile stops the fog from clearing; other objects may
// well stand there. Before the first build, and for a sub-tile with no list, the answer is true.
bool AdventureMapObjectsManager::IsSubtileAtPointEmpty(engine::Vector3 point) {
    const AdventureMapObjectsManager* manager = Singleton();
    if (manager == nullptr || !manager->indexesBuilt) {
        return true;
    }
    const auto found = manager->mapObjectsPerSubtile.find(SubtileKeyOf(point));
    if (found == manager->mapObjectsPerSubtile.end()) {
        return true;
    }
    return std::none_of(found->second.begin(), found->second.end(),
                        [](const auto& ref) { return ref && ref->needStopFogClearing; });
}

// Walks the whole id index, since the sub-tile index answers for a single cell and not for a
// radius. With a distance of 5, an object offset by (3, 4, 0) gives 25 against 25, which is not
// less, so the point is still clear.
bool AdventureMapObjectsManager::IsClearFromObjects(engine::Vector3 point, float distance) {
    const AdventureMapObjectsManager* manager = Singleton();
    if (manager == nullptr || !manager->indexesBuilt) {
        return true;
    }
    for (const auto& [id, ref] : manager->mapObjectsPerID) {
        const AdventureObject* object = ref.Get();
        if (object == nullptr || !object->needStopFogClearing) {
            continue;
        }
        // Squared, so that one exactly at the distance compares equal and does not count.
        const engine::Vector3 d = object->GetPosition() - point;
        if (d.x * d.x + d.y * d.y + d.z * d.z < distance * distance) {
            return false;
        }
    }
    return true;
}

// Has to be given the position the object was indexed under, or its old entry stays behind. A move
// within one sub-tile changes nothing. AnyObjectCleared later searches by the object's position at
// that moment, so a mover that skips this call would not be found there.
void AdventureMapObjectsManager::UpdateMapObjectPositionInDict(AdventureObject& object, engine::Vector3 previous,
                                                               engine::Vector3 next) {
    const Key from = SubtileKeyOf(previous);
    const Key to = SubtileKeyOf(next);
    if (from == to) {
        return;
    }
    if (auto found = mapObjectsPerSubtile.find(from); found != mapObjectsPerSubtile.end()) {
        std::erase_if(found->second, [&](const auto& ref) { return ref.Get() == &object; });
    }
    mapObjectsPerSubtile[to].emplace_back(&object);
}

// --- hidden-object areas ----------------------------------------------------------------------------------------

AdventureMapObjectsManager::MapArea::MapArea(const engine::JSONNode& node) : id(node["id"].Value()) {
    // Several points may fall into one tile. The set filters the repeats while the vector keeps
    // the tiles in the order they were first met.
    std::unordered_set<engine::Vector3Int, engine::Vector3IntHash> tilesSeen;
    for (const auto& [key, point] : node["positions"].Children()) {
        const engine::Vector3 world{point[0].AsFloat(), point[1].AsFloat(), 0.f};
        const engine::Vector3 subtile = AdventureTileManager::GetSubtile(world);
        // The stored false means "inside the area, not a safe position". try_emplace reports
        // success only for a new key, so two points in the same sub-tile add one position and not
        // two.
        if (subtileIndex.try_emplace(Key::Of(subtile), false).second) {
            positions.push_back(subtile);
        }
        const engine::Vector3Int tile = AdventureTileManager::GetTileIndexFromWorldPos(world);
        if (tilesSeen.insert(tile).second) {
            tileIndexes.push_back(tile);
        }
    }
    // Has to run after the loop above: a safe position counts only if its sub-tile is already part
    // of the area. Testing the flag before raising it keeps a repeated point from being listed
    // twice.
    for (const auto& [key, point] : node["safe_positions"].Children()) {
        const engine::Vector3 subtile = AdventureTileManager::GetSubtile({point[0].AsFloat(), point[1].AsFloat(), 0.f});
        if (auto found = subtileIndex.find(Key::Of(subtile)); found != subtileIndex.end() && !found->second) {
            found->second = true;
            safeAreaPositions.push_back(subtile);
        }
    }
}

bool AdventureMapObjectsManager::MapArea::IsPointInZone(engine::Vector3 point) const {
    return subtileIndex.contains(SubtileKeyOf(point));
}

// A sub-tile outside the area and one inside it that is not marked safe both give false;
// IsPointInZone tells the two apart.
bool AdventureMapObjectsManager::MapArea::IsPointInSafePositions(engine::Vector3 point) const {
    const auto found = subtileIndex.find(SubtileKeyOf(point));
    return found != subtileIndex.end() && found->second;
}

bool AdventureMapObjectsManager::MapArea::IsTileIndexInZone(engine::Vector3Int tileIndex) const {
    return std::find(tileIndexes.begin(), tileIndexes.end(), tileIndex) != tileIndexes.end();
}

// An entry on a safe position goes into both lists, so the safe ones can be placed ahead of the
// rest. Going through the full list afterwards does no harm, because PlaceObjectByJson turns down
// an id that is already registered.
void AdventureMapObjectsManager::MapArea::AddObject(const engine::JSONNode& entry, engine::Vector3 subtile) {
    objectList.push_back(entry);
    if (IsPointInSafePositions(subtile)) {
        safeFogObjectList.push_back(entry);
    }
}

std::vector<std::shared_ptr<AdventureMapObjectsManager::MapArea>> AdventureMapObjectsManager::MapArea::ParseData(
    const engine::JSONNode& node, std::map<std::string, std::shared_ptr<MapArea>>& table) {
    table.clear();
    std::vector<std::shared_ptr<MapArea>> areas;
    for (const auto& [key, element] : node.Children()) {
        auto area = std::make_shared<MapArea>(element);
        // True only for the first element, so the order in the JSON decides which area is open
        // from the start. Its safe objects count as placed too, since its entries are built
        // directly and never wait in its lists.
        if (areas.empty()) {
            area->isUnlocked = true;
            area->isSafeFogObjectsPlaced = true;
        }
        // The table entry is made before the list takes the pointer, because the move leaves area
        // empty. For a repeated id the table keeps the later area while the list keeps both.
        table[area->id] = area;
        areas.push_back(std::move(area));
    }
    return areas;
}

void AdventureMapObjectsManager::InitMapAreas(const engine::JSONNode& map) {
    AdventureMapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        engine::Log::Warning("Вызван InitMapAreas, но на сцене нет AdventureMapObjectsManager");
        return;
    }
    // The list and the dictionary share the same MapArea objects, so an area unlocked through one
    // is unlocked in the other. This has to happen before GenerateObjects, which asks the list
    // about each hidden entry; an empty list counts as everything being open.
    manager->mapAreaList = MapArea::ParseData(map["area_hidden_objects"], manager->mapAreaDict);
}

// Besides answering, this files the entry with each locked area that covers the sub-tile, to be
// placed when that area opens. With areas defined, a sub-tile that none of them covers gives false
// and the entry is filed nowhere.
bool AdventureMapObjectsManager::IsObjectOnActiveArea(engine::Vector3 subtile, const engine::JSONNode& entry) {
    if (mapAreaList.empty()) {
        return true;
    }
    bool onOpenArea = false;
    // The loop does not stop at the first open area. If open area A and locked area B both cover
    // the sub-tile, the entry is built now and also stored in B; when B opens, PlaceObjectByJson
    // refuses it by its id.
    for (const auto& area : mapAreaList) {
        if (!area->IsPointInZone(subtile)) {
            continue;
        }
        if (area->isUnlocked) {
            onOpenArea = true;
        } else {
            area->AddObject(entry, subtile);
        }
    }
    return onOpenArea;
}

// --- building -----------------------------------------------------------------------------------------------------

engine::Task<> AdventureMapObjectsManager::GenerateObjects(engine::JSONNode map, engine::JSONNode saveMap) {
    // The two nodes come in by value because the build is suspended over many frames, and
    // references to the caller's arguments might not last that long.
    AdventureMapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        engine::Log::Warning("Вызван GenerateObjects, но на сцене нет AdventureMapObjectsManager");
        co_return;
    }
    if (!map["objects"].IsArray()) {
        engine::Log::Error("Вызван GenerateObjects, но в переданная \"map\" Node не содержит \"objects\"");
        co_return;
    }
    engine::Task<> build = manager->GenerateObjectsRoutine(std::move(map), std::move(saveMap));
    co_await std::move(build);
}

// Starts each build from nothing. The id sets are cleared along with the object indexes, since a
// cleared or restored id left over from the previous map would make the new one refuse or skip an
// object.
void AdventureMapObjectsManager::ResetIndexes() {
    mapObjectsPerID.clear();
    mapObjectsPerTemplate.clear();
    mapObjectsPerTile.clear();
    mapObjectsPerSubtile.clear();
    mapObjectsPos.clear();
    mapObjectsIDsEverExisted.clear();
    mapObjectsClearedIDs.clear();
    triggeredCharacters.clear();
    progressRestoredIDs.clear();
    // Raised while the indexes are still empty. From here on the sub-tile and distance queries
    // answer from what has been registered so far, so during a build their answers can still
    // change.
    indexesBuilt = true;
    // Everything under the manager's own object goes, including the type parents of the previous
    // build. One parent for each type is then created anew for CreateFromBlueprint to find.
    for (engine::GameObject* child : gameObject().children()) {
        engine::Object::Destroy(child);
    }
    parents.clear();
    for (int i = 0; i < kTypeCount; ++i) {
        const auto type = static_cast<Type>(i);
        parents[type] = gameObject().CreateChild(AdventureObject::TypeName(type));
    }
}

engine::Task<> AdventureMapObjectsManager::GenerateObjectsRoutine(engine::JSONNode map, engine::JSONNode saveMap) {
    // The manager can be destroyed while the routine waits for a frame, so this reference is
    // tested after the wait, before any member is used again.
    engine::Ref<AdventureMapObjectsManager> self(this);
    const engine::JSONNode objects = map["objects"];
    const int count = static_cast<int>(objects.Count());
    // A thirtieth of the map a frame; a map of fewer than thirty entries
    // gives 0, and then every entry waits its own frame.
    const int objectsPerFrame = count / 30;
    ResetIndexes();

    std::map<std::string, engine::JSONNode> deltas;
    for (const auto& [key, delta] : saveMap["objects_delta"].Children()) {
        // A later record of an id wins, as the save manager reads it: the
        // object stands as the next save will say it does.
        deltas.insert_or_assign(delta["id"].Value(), delta);
    }
    // False on a map whose random entries have not been drawn yet: they are collected and one per
    // group is chosen at the end. When true, the choice is already in the save and is only
    // followed.
    const bool randomInit = saveMap["objects_random_init"].AsBool();
    std::vector<engine::Ref<AdventureObject>> triggerList;
    // Random-position entries by template, then by "show_button_order",
    // each level in the order it first appears.
    using Groups = std::vector<std::pair<int, std::vector<engine::JSONNode>>>;
    std::vector<std::pair<std::string, Groups>> randomGroups;

    int overall = 0;
    int inFrame = 0;
    for (const auto& [key, entry] : objects.Children()) {
        ++overall;
        if (AdventureLoadingScreen* loading = AdventureLoadingScreen::Singleton()) {
            // Each test matches at most once because overall rises by one per entry. With 400
            // entries the checkpoints fall on the 100th and the 200th; a very short map can have a
            // quarter of 0, which is never met.
            if (overall == count / 4) {
                loading->SetCheckpoint(0.425f);
            } else if (overall == count / 2) {
                loading->SetCheckpoint(0.45f);
            }
        }
        // The counter is raised before the test, so the wait comes ahead of the entry that fills
        // the share. With 300 entries the share is 10: nine are handled in the first frame, and
        // the tenth opens the next one.
        if (++inFrame >= objectsPerFrame) {
            inFrame = 0;
            co_await engine::NextFrame();
            // The map build ends with its manager (its scene gone): the
            // start-up awaiting it goes on.
            if (!self) {
                engine::Log::Warning("Построение карты прервано: AdventureMapObjectsManager уничтожен");
                co_return;
            }
        }
        const std::string id = entry["id"].Value();
        const engine::Vector3 position = ReadPosition(entry["position"]);
        // Noted before any of the checks below, so the position and id of a removed or held-back
        // object stay known. For a repeated id the first position is kept.
        mapObjectsPos.try_emplace(id, position);
        mapObjectsIDsEverExisted.push_back(id);
        const AdventureSaveManager* save = AdventureSaveManager::Singleton();
        if (save != nullptr && save->IsObjectRemoved(id)) {
            continue;
        }
        const std::string templateId = entry["template"].Value();
        engine::JSONNode built = entry;
        if (Contains(hiddenMapObjectTemplateIDList, templateId)) {
            // The entry carries its saved change along while its area waits.
            built = entry.Clone();
            if (auto delta = deltas.find(id); delta != deltas.end()) {
                built.Add("delta", delta->second);
            }
            // This call may store the entry with a locked area, so it must come after the saved
            // change was added; the stored entry would lack it otherwise.
            if (!IsObjectOnActiveArea(AdventureTileManager::GetSubtile(position), built)) {
                continue;
            }
        }
        const AdventureObjectTemplate* objectTemplate = nullptr;
        if (templates) {
            if (auto found = templates->find(templateId); found != templates->end()) {
                objectTemplate = &found->second;
            }
        }
        // Comes before the random grouping, so an entry whose template is unknown never joins a
        // group and cannot be the one drawn.
        if (objectTemplate == nullptr) {
            continue;
        }
        if (!objectTemplate->isRandomPosition) {
            BuildEntry(built, deltas, triggerList);
        } else if (!randomInit) {
            auto byTemplate = std::find_if(randomGroups.begin(), randomGroups.end(),
                                           [&](const auto& t) { return t.first == templateId; });
            if (byTemplate == randomGroups.end()) {
                randomGroups.push_back({templateId, {}});
                byTemplate = std::prev(randomGroups.end());
            }
            // Entries without the key share order 0. Three entries of one template with orders 1,
            // 1 and 2 form two groups: one of the first two will stand, and the third stands in
            // any case.
            const int order = JSONUtilities::IntReading(entry["show_button_order"], 0);
            Groups& groups = byTemplate->second;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == order; });
            if (group == groups.end()) {
                groups.push_back({order, {}});
                group = std::prev(groups.end());
            }
            group->second.push_back(built);
        } else if (save != nullptr && save->IsObjectActive(id)) {
            // Only the member that the save names as active is built. With no save manager there
            // is nothing to follow, and none of them is built.
            BuildEntry(built, deltas, triggerList);
        }
    }

    // One member of each group stands; the save records which (a
    // competition island keeps it for its next loads).
    for (const auto& [templateId, groups] : randomGroups) {
        for (const auto& [order, entries] : groups) {
            // The draw waits until all entries are read, when the groups are complete. A group of
            // one needs no draw; for three entries the upper bound 3 is exclusive and the index is
            // 0, 1 or 2.
            const std::size_t pick =
                entries.size() == 1 ? 0 : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(entries.size())));
            const engine::JSONNode& chosen = entries[pick];
            AdventureSaveManager::SaveRandomActive(chosen["id"].Value());
            BuildEntry(chosen, deltas, triggerList);
        }
    }
    // Held back until all entries are registered, so what a trigger looks up in the indexes does
    // not depend on the order of the map's list. An object that vanished in the meantime gives a
    // null cast and is passed over.
    for (const auto& ref : triggerList) {
        if (auto* trigger = dynamic_cast<IAdventureObjectTrigger*>(ref.Get())) {
            trigger->CheckUpdateWaitEventState(false);
        }
    }
    // One character may gather positions from several entries, so its starting place is settled
    // only after the last of them has been read.
    for (const auto& [templateId, ref] : triggeredCharacters) {
        if (auto* character = dynamic_cast<IAdventureObjectTeleport*>(ref.Get())) {
            character->CheckStartPosition();
        }
    }
    PlaceClouds(map["clouds"]);
}

void AdventureMapObjectsManager::BuildEntry(const engine::JSONNode& entry,
                                            const std::map<std::string, engine::JSONNode>& deltas,
                                            std::vector<engine::Ref<AdventureObject>>& triggerList) {
    if (!templates) {
        return;
    }
    const std::string templateId = entry["template"].Value();
    const auto found = templates->find(templateId);
    if (found == templates->end()) {
        return;
    }
    const std::string id = entry["id"].Value();
    const engine::Vector3 position = ReadPosition(entry["position"]);
    // Null is not always a failure here: a further entry of a triggered character hands its
    // position to the existing object and yields no new one.
    engine::GameObject* sceneObject = InitializeObjectByTemplate(found->second, templateId, position, entry);
    if (sceneObject != nullptr) {
        // Passing the trigger list also tells SetDataToObject that this is the map build and that
        // saved changes come from deltas.
        SetDataToObject(*sceneObject, sceneObject->GetComponent<AdventureObject>(), entry, found->second, id, position,
                        entry["rotation"].AsBool(), deltas, &triggerList);
    }
}

engine::GameObject* AdventureMapObjectsManager::CreateFromBlueprint(Type type, engine::Vector3 position) {
    engine::GameObject* parent = nullptr;
    if (auto found = parents.find(type); found != parents.end()) {
        parent = found->second.Get();
    }
    // An object whose type has no parent is still created, directly under the manager.
    if (parent == nullptr) {
        parent = &gameObject();
    }
    engine::GameObject* made = nullptr;
    // The type is used as an array index without a check here; InitializeObjectByTemplate has
    // already turned away values outside the range.
    if (const auto& blueprint = prefabs[static_cast<std::size_t>(type)]) {
        made = engine::ObjectTemplateBuilder::Build(*blueprint, parent).root;
    }
    if (made == nullptr) {
        // The built-in blueprint: the kind and the renderer of its picture.
        made = parent->CreateChild(AdventureObjectKinds::ComponentName(type));
        if (made == nullptr) {
            return nullptr;
        }
        made->AddComponent<engine::SpriteRenderer>();
        AdventureObjectKinds::AddKind(type, *made);
    }
    // Placed before the caller registers it, because AddBySubtile and AddById derive their entries
    // from where the object stands. The drawing order is taken from the same y.
    engine::Transform::Of(*made)->SetPosition(position);
    if (auto* renderer = made->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        renderer->SetSortingOrder(SortingOrderAt(position.y));
    }
    return made;
}

engine::GameObject* AdventureMapObjectsManager::InitializeObjectByTemplate(const AdventureObjectTemplate& objectTemplate,
                                                                          const std::string& templateId,
                                                                          engine::Vector3 position,
                                                                          const engine::JSONNode& entry) {
    // The number comes from template data. This test has to precede the cast, since the result
    // indexes prefabs.
    if (objectTemplate.type < 0 || objectTemplate.type >= kTypeCount) {
        engine::Log::Error("Не найден необходимый тип объекта, объект типа ", objectTemplate.type, " не создан");
        return nullptr;
    }
    const auto type = static_cast<Type>(objectTemplate.type);
    // These two types have one object per template, however many entries name it. With three
    // entries the first creates the character, and the other two only give it further positions
    // through InitMapPosition.
    if (type == Type::TriggeredCharacter || type == Type::TeleportAndResourceAndTriggeredChangeState) {
        // The reference is tested as well as the key, so a character that has since been destroyed
        // is created again instead of being handed positions.
        if (auto found = triggeredCharacters.find(templateId); found != triggeredCharacters.end() && found->second) {
            if (auto* character = dynamic_cast<IAdventureObjectTeleport*>(found->second.Get())) {
                character->InitMapPosition(entry);
            }
            return nullptr;
        }
        engine::GameObject* made = CreateFromBlueprint(type, position);
        AdventureObject* object = made != nullptr ? made->GetComponent<AdventureObject>() : nullptr;
        if (auto* character = dynamic_cast<IAdventureObjectTeleport*>(object)) {
            triggeredCharacters[objectTemplate.id.value_or(templateId)] = object;
            character->InitMapPosition(entry);
        }
        return made;
    }
    return CreateFromBlueprint(type, position);
}

void AdventureMapObjectsManager::ApplyDelta(AdventureObject& object, const engine::JSONNode& delta) {
    const std::string stateId = delta["state"].Value();
    if (!Contains(object.GetStatesIDs(), stateId)) {
        // A state the object does not have: nothing of the delta holds.
        return;
    }
    // The state goes first, so the saved energy and progress are applied on top of the state they
    // were saved with.
    object.SetState(stateId);
    object.CheckUpdateDependSectorAndBlockerOnStart();
    // Energy and wait start by the object's type, as the save writes them.
    AdventureSaveManager::SaveObjectDelta::FromJSON(delta).ApplyEnergyTo(object);
    const engine::JSONNode progressNode = delta["progress"];
    // An empty or missing list leaves the object's own progress alone and does not mark its id as
    // restored.
    if (progressNode.IsArray() && progressNode.Count() > 0) {
        std::vector<int> progress;
        for (const auto& [key, value] : progressNode.Children()) {
            progress.push_back(JSONUtilities::IntReading(value, 0));
        }
        if (auto* trigger = dynamic_cast<IAdventureObjectTrigger*>(&object)) {
            trigger->SetProgress(progress);
            // Tells ChangeStateObjectByScenarioOnStart to pass this object by; replaying the
            // scenario step would count it a second time on top of the restored progress.
            progressRestoredIDs.insert(object.Id);
        }
        if (auto* orders = dynamic_cast<IAdventureObjectOrders*>(&object)) {
            orders->SetProgress(progress);
        }
    }
}

void AdventureMapObjectsManager::SetDataToObject(engine::GameObject& sceneObject, AdventureObject* object,
                                                 const engine::JSONNode& entry,
                                                 const AdventureObjectTemplate& objectTemplate, const std::string& id,
                                                 engine::Vector3 position, bool flip,
                                                 const std::map<std::string, engine::JSONNode>& deltas,
                                                 std::vector<engine::Ref<AdventureObject>>* triggerList) {
    sceneObject.SetName(id);
    if (!objectTemplate.layer.empty()) {
        if (auto* renderer = sceneObject.GetComponentInChildren<engine::SpriteRenderer>(true)) {
            renderer->SetSortingLayerName(objectTemplate.layer);
        }
    }
    // A blueprint without an AdventureObject component still stands in the scene with its name and
    // layer, but enters no index and raises no events.
    if (object == nullptr) {
        return;
    }
    // Has to precede the hooks and the indexes, which read the object's type, id and template id.
    object->Initialize(id, flip, objectTemplate);
    // The key is tested first, so an entry without it leaves the order the object already has.
    if (entry.HasKey("show_button_order")) {
        object->orderForShowButton = JSONUtilities::IntReading(entry["show_button_order"], 0);
    }
    // A list means the map build, where the change is looked up by id. Without one the object is
    // placed later, when the save's deltas are not at hand, and the change is read from the entry
    // that carried it along.
    if (triggerList != nullptr) {
        if (auto found = deltas.find(id); found != deltas.end()) {
            ApplyDelta(*object, found->second);
        }
    } else if (entry["delta"].IsObject()) {
        ApplyDelta(*object, entry["delta"]);
    }
    // Scenery that the fog never hides: decorations and what stands on water.
    const bool shownAtOnce = objectTemplate.type == static_cast<int>(Type::Inactive) &&
                             (objectTemplate.layer == "DecorationTiles" ||
                              AdventureTileManager::IsTileAtPointWater(position));
    object->FadeIn(shownAtOnce ? 1.f : 0.f, 0.f);
    // Attached only after the saved change was applied, so restoring a state is not passed on to
    // the manager's listeners as if it had just happened.
    AddHooks(*object);
    AddTemplate(*object);
    AddById(*object);
    AddBySubtile(*object);
    if (triggerList != nullptr && dynamic_cast<IAdventureObjectTrigger*>(object) != nullptr) {
        triggerList->emplace_back(object);
    }
}

// True only when a new scene object was created. A further position for an existing triggered
// character returns false, although the character has received it.
bool AdventureMapObjectsManager::PlaceObjectByJson(const engine::JSONNode& entry) {
    if (entry.IsNull()) {
        return false;
    }
    const std::string id = entry["id"].Value();
    const engine::Vector3 position = ReadPosition(entry["position"]);
    const bool flip = entry["rotation"].AsBool();
    mapObjectsPos.try_emplace(id, position);
    // The cleared set covers objects removed since this map was built; the save is asked
    // separately further down. Without the first test a live object would be built twice under one
    // id.
    if (mapObjectsPerID.contains(id) || mapObjectsClearedIDs.contains(id) || !templates) {
        return false;
    }
    // A second opening of an area, or an area over a sub-tile already open,
    // would otherwise build a cleared object again and pay for it twice.
    if (const AdventureSaveManager* save = AdventureSaveManager::Singleton(); save && save->IsObjectRemoved(id)) {
        return false;
    }
    const std::string templateId = entry["template"].Value();
    const auto found = templates->find(templateId);
    if (found == templates->end()) {
        return false;
    }
    engine::GameObject* sceneObject = InitializeObjectByTemplate(found->second, templateId, position, entry);
    if (sceneObject == nullptr) {
        return false;
    }
    auto* object = sceneObject->GetComponent<AdventureObject>();
    // The null list selects the late path in SetDataToObject, so the empty deltas are never
    // searched and the change comes from the entry's own "delta".
    SetDataToObject(*sceneObject, object, entry, found->second, id, position, flip, {}, nullptr);
    // A building of a hidden area comes after the save was read: the runs
    // the save kept for it are handed to it now.
    if (object != nullptr) AdventureProductionManager::OnObjectPlaced(*object);
    return true;
}

void AdventureMapObjectsManager::PlaceClouds(const engine::JSONNode& clouds) {
    if (!clouds.IsObject()) {
        return;
    }
    engine::GameObject* container = cloudsOrigin.Get();
    // Made once and remembered, so a container the scene supplied is used as it is.
    if (container == nullptr) {
        container = gameObject().CreateChild("clouds");
        cloudsOrigin = container;
    }
    for (const auto& [name, points] : clouds.Children()) {
        // The name is only looked up in the cloud atlas (or the island's
        // atlases), never made a path.
        std::shared_ptr<const engine::Sprite> sprite;
        // The sprite is found once per name and shared by all points under it. If it stays null
        // the clouds are still created, without a picture.
        if (AdventureObjectState::SpriteData::IsPictureName(name)) {
            sprite = cloudsAtlas ? cloudsAtlas->Find(name) : AdventureBundleManager::GetSprite(name, "");
        } else {
            engine::Log::Warning("A cloud named \"", name, "\" is not a picture name; its clouds have none");
        }
        for (const auto& [index, point] : points.Children()) {
            engine::GameObject* cloud = cloudPrefab ? engine::ObjectTemplateBuilder::Build(*cloudPrefab, container).root
                                                    : nullptr;
            // Reached without a prefab or when it builds nothing. Only this plain cloud is put on
            // the "Sky" layer; one from the prefab keeps the layer it was made with.
            if (cloud == nullptr) {
                cloud = container->CreateChild(name);
                if (cloud == nullptr) {
                    continue;
                }
                auto* renderer = cloud->AddComponent<engine::SpriteRenderer>();
                renderer->SetSortingLayerName("Sky");
            }
            engine::Transform::Of(*cloud)->SetPosition({point[0].AsFloat(), point[1].AsFloat(), 0.f});
            if (auto* renderer = cloud->GetComponentInChildren<engine::SpriteRenderer>(true)) {
                renderer->SetSprite(sprite);
            }
            // A prefab may already carry the mark; adding another would leave two on one cloud.
            auto* mark = cloud->GetComponent<EditorDecorativeCloud>();
            if (mark == nullptr) {
                mark = cloud->AddComponent<EditorDecorativeCloud>();
            }
            mark->cloudName = name;
            // Over the island, yet never in the way of a tap.
            for (auto* collider : cloud->GetComponentsInChildren<engine::Collider2D>(true)) {
                collider->SetEnabled(false);
            }
        }
    }
}

// --- registration and relays -------------------------------------------------------------------------------------------

void AdventureMapObjectsManager::AddHooks(AdventureObject& object) {
    // The relay turns a member function into a handler that checks the manager before calling it.
    // Meant to run once per object: a second call would add a second set of hooks, and each event
    // would go out twice.
    engine::Ref<AdventureMapObjectsManager> self(this);
    auto relay = [self](void (AdventureMapObjectsManager::*handler)(AdventureObject&)) {
        return [self, handler](AdventureObject& o) {
            if (AdventureMapObjectsManager* manager = self.Get()) {
                (manager->*handler)(o);
            }
        };
    };
    auto& hooks = object.registryHooks;
    hooks.push_back(object.OnClear.Subscribe(relay(&AdventureMapObjectsManager::AnyObjectCleared)));
    hooks.push_back(object.OnStateChangeStart.Subscribe(relay(&AdventureMapObjectsManager::AnyObjectStateChangeStart)));
    hooks.push_back(object.OnStateChanged.Subscribe(relay(&AdventureMapObjectsManager::AnyObjectStateChanged)));
    hooks.push_back(object.OnLastState.Subscribe(relay(&AdventureMapObjectsManager::AnyObjectLastState)));
    hooks.push_back(object.OnRebuild.Subscribe(relay(&AdventureMapObjectsManager::AnyObjectRebuild)));
    hooks.push_back(object.OnFireEvent.Subscribe([self](const AdventureObjectEvent& e, float delay) {
        if (AdventureMapObjectsManager* manager = self.Get()) {
            manager->AnyObjectFireEvent(e, delay);
        }
    }));
    // Only these types have their energy changes passed on. A new type that spends energy must be
    // added here, or listeners of OnObjectEnergyChanged will not hear of it.
    switch (object.ObjectType) {
        case Type::EnergyClean:
        case Type::ResourceAndEnergy:
        case Type::TeleportAndResourceAndTriggeredChangeState:
        case Type::Autoproduction2:
            hooks.push_back(object.OnEnergyChanged.Subscribe(relay(&AdventureMapObjectsManager::AnyObjectEnergyChanged)));
            break;
        default:
            break;
    }
}

// The object is listed under its own template and under each one it reports for unlocking, so a
// scenario step that names one of those ids reaches it as well.
void AdventureMapObjectsManager::AddTemplate(AdventureObject& object) {
    AddOnce(mapObjectsPerTemplate[object.TemplateId], object);
    for (const std::string& templateId : object.GetOnUnlockTemplateIds()) {
        AddOnce(mapObjectsPerTemplate[templateId], object);
    }
}

// The two maps are written together and must stay in step, as AnyObjectCleared removes from both
// after testing only the first. A newer object with a repeated id takes over the entry.
void AdventureMapObjectsManager::AddById(AdventureObject& object) {
    mapObjectsPerID.insert_or_assign(object.Id, engine::Ref<AdventureObject>(&object));
    mapObjectsPerTile.insert_or_assign(object.Id, object.GetTileIndex());
}

void AdventureMapObjectsManager::AddBySubtile(AdventureObject& object) {
    mapObjectsPerSubtile[SubtileKeyOf(object.GetPosition())].emplace_back(&object);
}

void AdventureMapObjectsManager::AnyObjectCleared(AdventureObject& object) {
    // An object removed by a bomb shows no effect here. The effect hangs under temp_objects and
    // not under the object, so it can outlast the object it marks.
    if (object.ObjectType == Type::EnergyClean && removeEffectPrefab && !AdventureBombManager::IsObjBombed(object)) {
        ShowEffect(*removeEffectPrefab, temp_objects.Get() != nullptr ? temp_objects.Get() : &gameObject(),
                   object.GetPosition() + engine::Vector3{0.f, 0.25f, 0.f}, 2.f);
    }
    // Both indexes hold an id for the same object: an older object under a
    // repeated id leaves the live one's entries alone.
    if (auto found = mapObjectsPerID.find(object.Id); found != mapObjectsPerID.end() && found->second.Get() == &object) {
        mapObjectsPerID.erase(found);
        mapObjectsPerTile.erase(object.Id);
    }
    // Searches the sub-tile of the object's current position, which matches the index as long as
    // moves were reported through UpdateMapObjectPositionInDict.
    if (auto found = mapObjectsPerSubtile.find(SubtileKeyOf(object.GetPosition()));
        found != mapObjectsPerSubtile.end()) {
        std::erase_if(found->second, [&](const auto& ref) { return ref.Get() == &object; });
    }
    // Recorded before the event goes out, so a listener already finds the object gone from the id
    // and sub-tile indexes, and PlaceObjectByJson refuses to build it again.
    mapObjectsClearedIDs.insert(object.Id);
    OnObjectCleared.Emit(object);
}

void AdventureMapObjectsManager::AnyObjectStateChangeStart(AdventureObject& object) {
    OnObjectStateChangeStart.Emit(object);
}

void AdventureMapObjectsManager::AnyObjectStateChanged(AdventureObject& object) { OnObjectStateChanged.Emit(object); }

void AdventureMapObjectsManager::AnyObjectLastState(AdventureObject& object) { OnObjectLastState.Emit(object); }

void AdventureMapObjectsManager::AnyObjectEnergyChanged(AdventureObject& object) {
    OnObjectEnergyChanged.Emit(object);
}

void AdventureMapObjectsManager::AnyObjectRebuild(AdventureObject& object) {
    OnObjectRebuild.Emit(object);
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("anim_construction");
    }
    const auto current = object.GetCurrentState();
    // The water effect needs both its own blueprint and a current state that asks for it. If
    // either is missing the ordinary rebuild effect is used, and with no blueprint for that, none
    // is shown.
    const bool water = waterPutOutEffectPrefab && current != nullptr && current->useWaterParticle;
    const auto& blueprint = water ? waterPutOutEffectPrefab : rebuildEffectPrefab;
    if (blueprint) {
        // Parented to the object itself, so it moves with it, and it ends together with the
        // rebuild time.
        ShowEffect(*blueprint, &object.gameObject(), object.GetSpriteCenter(), rebuildAnimationTime);
    }
}

void AdventureMapObjectsManager::AnyObjectFireEvent(const AdventureObjectEvent& e, float delay) {
    // An event is announced in one of two ways. With a delay of 0.5, OnObjectChangeStateFiredEvent
    // goes out now and OnObjectChangeCompleteFiredEvent half a second later, while
    // OnObjectFiredEvent is not raised at all. A delay of 0.01 or less raises only
    // OnObjectFiredEvent.
    if (delay > 0.01f) {
        OnObjectChangeStateFiredEvent.Emit(e);
        engine::Ref<AdventureMapObjectsManager> self(this);
        // The event is captured by value, because the caller's one may be gone when the delay runs
        // out.
        StartRoutine(MainManager::DelayedInvoke(
            [self, e] {
                if (AdventureMapObjectsManager* manager = self.Get()) {
                    manager->OnObjectChangeCompleteFiredEvent.Emit(e);
                }
            },
            delay));
        return;
    }
    OnObjectFiredEvent.Emit(e);
}

// --- entry points for scripts -------------------------------------------------------------------------------------------

void AdventureMapObjectsManager::FireEvent(const std::string& actionName, const std::string& targetName, int amount) {
    // The zero delay sends the event straight to OnObjectFiredEvent, so the listeners have run by
    // the time this returns.
    AnyObjectFireEvent(AdventureObjectEvent(actionName, targetName, amount), 0.f);
}

void AdventureMapObjectsManager::FireEventOnStart(const std::string& actionName, const std::string& targetName,
                                                  int amount) {
    // The previous value is restored instead of a plain false. If a listener starts another replay
    // from inside this one, the flag stays raised until the outer call has finished.
    const bool outer = replayingOnStart;
    replayingOnStart = true;
    FireEvent(actionName, targetName, amount);
    replayingOnStart = outer;
}

void AdventureMapObjectsManager::ChangeStateObjectByScenarioOnStart(const std::string& actionName,
                                                                    const std::string& id) {
    // The id may name a single object or a template, so both indexes are tried with the same
    // event.
    const AdventureObjectEvent e(actionName, id, 0);
    // What the save restored holds this step's count already.
    const auto counted = [this](const AdventureObject& object) { return progressRestoredIDs.count(object.Id) > 0; };
    if (AdventureObject* object = GetObjectByID(id); object != nullptr && !counted(*object)) {
        object->CompleteTrigger(e);
    }
    // Loops over a returned copy, so a trigger that registers or rebuilds objects while it
    // completes cannot disturb the loop.
    for (const auto& ref : GetObjectsPerTemplate(id)) {
        if (AdventureObject* object = ref.Get(); object != nullptr && !counted(*object)) {
            object->CompleteTrigger(e);
        }
    }
}

// The names are taken by value since they have to live through the waits. The changes run one
// after another, each starting only when the one before has ended.
engine::Routine AdventureMapObjectsManager::ChangeStateObjectCoroutine(std::string actionName, std::string id) {
    if (auto* trigger = dynamic_cast<IAdventureObjectTrigger*>(GetObjectByID(id))) {
        engine::Routine change = trigger->ChangeStateCoroutine(actionName, id);
        co_await std::move(change);
    }
    // A copy: the list may change while the changes run.
    const ObjectList list = GetObjectsPerTemplate(id);
    // An object may disappear while an earlier change runs. Its reference is then empty, the cast
    // gives null and the loop moves on.
    for (const auto& ref : list) {
        if (auto* trigger = dynamic_cast<IAdventureObjectTrigger*>(ref.Get())) {
            engine::Routine change = trigger->ChangeStateCoroutine(actionName, id);
            co_await std::move(change);
        }
    }
}

// --- input --------------------------------------------------------------------------------------------------------------

void AdventureMapObjectsManager::OnClickedOnObject(AdventureObject* object) {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    // The popups are closed on any object click, even if the object below turns out to be missing,
    // hidden or blocked by an open info popup.
    if (ui != nullptr) {
        ui->DestroyLastAutoproduction();
        ui->DestroyLastProductionTimerPopup();
    }
    // Without an interface no popup can be open, so the click goes through. The destroyed test
    // stands before the visibility test, which asks the object itself.
    if (object != nullptr && !object->IsDestroyed() && (ui == nullptr || !ui->IsInfoPopupOpened()) &&
        object->IsVisible()) {
        object->OnClick();
    }
}

void AdventureMapObjectsManager::OnHoldOnObject(AdventureObject* object) {
    // Holding an object that is still hidden does nothing. A null object is let through and leads
    // to the popup call with null.
    if (object != nullptr && !object->IsDestroyed() && !object->IsVisible()) {
        return;
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    // Only these two types are handed to the popup; for another type it receives null, just as
    // when no object was hit.
    const bool energyPaid = object != nullptr && (object->ObjectType == Type::EnergyClean ||
                                                  object->ObjectType == Type::ResourceAndEnergy);
    ui->ShowInfoPopup(energyPaid ? object : nullptr);
}

void AdventureMapObjectsManager::OnClickedOnGround(engine::Vector3 point) {
    AdventureWindowsManager* windows = AdventureWindowsManager::Singleton();
    // The comparison is strict, so a click exactly at the timeout is still refused. No effect
    // appears while the "bonus_bomb" window is stacked, nor on dry land.
    if (windows == nullptr || windows->IsWindowStacked("bonus_bomb") || !waterClickEffectPrefab ||
        !AdventureTileManager::IsTileAtPointWater(point) || !(waterClickTimeout < waterClickTimeoutTimer)) {
        return;
    }
    // Reached only when an effect is about to be shown, so refused clicks do not prolong the wait.
    waterClickTimeoutTimer = 0.f;
    ShowEffect(*waterClickEffectPrefab, temp_objects.Get() != nullptr ? temp_objects.Get() : &gameObject(), point,
               waterClicklifetime);
}

// --- class-level configuration ----------------------------------------------------------------------------------------------

namespace {
// A slicing count below 1 or in the thousands would fly a gain as a burst of
// one object per unit: the setting is held to what a screen can show.
int SliceSetting(const engine::JSONNode& settings, const char* key, int current) {
    // The current value doubles as the fallback, so a missing key keeps it. A number outside the
    // limits is moved to the nearer one and logged; one inside them passes unchanged and silently.
    const int read = JSONUtilities::GetIntFromJson(settings, key, current);
    const int held = std::clamp(read, AdventureMapObjectsManager::kSliceCountMin,
                                AdventureMapObjectsManager::kSliceCountMax);
    if (held != read) {
        engine::Log::Warning("map_settings \"", key, "\" is ", read, ", taken as ", held);
    }
    return held;
}
}  // namespace

void AdventureMapObjectsManager::InitStaticParams(const engine::JSONNode& adventureList) {
    const engine::JSONNode settings = adventureList["map_settings"];
    slice_icon_by_count_coins = SliceSetting(settings, "slice_icon_by_count_coins", slice_icon_by_count_coins);
    slice_icon_by_count_xp = SliceSetting(settings, "slice_icon_by_count_xp", slice_icon_by_count_xp);
    slice_icon_by_count_energy = SliceSetting(settings, "slice_icon_by_count_energy", slice_icon_by_count_energy);
    slice_icon_by_count_other = SliceSetting(settings, "slice_icon_by_count_other", slice_icon_by_count_other);
    // Has to be done before a map is built, as GenerateObjectsRoutine reads the hidden-template
    // list to decide which entries may wait for their area.
    InitHiddenMapObjectsConfig();
}

void AdventureMapObjectsManager::InitHiddenMapObjectsConfig() {
    // Without the asset the list and the memory limit keep their present values, and the shader
    // decision below is still made from them.
    if (const auto text = AdventureBundleManager::LoadAsset("TextAssets/hidden_map_objects", ".txt", false)) {
        const engine::JSONNode config = engine::JSONNode::Parse(*text);
        const engine::JSONNode hidden = config["hidden_map_objects"];
        if (hidden.IsArray()) {
            for (const auto& [key, value] : hidden.Children()) {
                const std::string id = value.Value();
                // The ids are added to those already present and nothing is removed, so loading
                // the same file again leaves the list as it was.
                if (!Contains(hiddenMapObjectTemplateIDList, id)) {
                    hiddenMapObjectTemplateIDList.push_back(id);
                }
            }
        }
        treeShaderDeviceMemoryMinSize =
            JSONUtilities::GetIntFromJson(config, "tree_shader_memory_size", treeShaderDeviceMemoryMinSize);
    }
    // Has to follow the reading of the config, because the comparison uses the limit that may just
    // have changed.
    canUseTreeShader = CanUseTreeShaderWith(engine::DeviceInfo::MemoryMB());
}

// Takes the memory as an argument, so the rule can be applied to any amount and not just this
// device's. A device exactly at the limit qualifies.
bool AdventureMapObjectsManager::CanUseTreeShaderWith(int memoryMB) {
    return memoryMB >= treeShaderDeviceMemoryMinSize;
}

}  // namespace Adventures
