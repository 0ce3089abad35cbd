/*
 * Builds farm objects from templates and keeps each one's tile marks, position, facing and shadow
 * in step with its record. Instantiate makes an object of a name id; ApplyRecord then registers
 * it, turns it, picks its tile and hands that to bottomIndexes, which unmarks the old tiles, moves
 * the object, marks the new ones and sorts. The base component is the hinge: the root object, type
 * name and map id are all reached through it, so most methods do nothing without it. Sorting
 * tables, shadow records and the default shadow sprite are shared by the class, and the sorting
 * tables must be read before objects are built.
 */
#include "src/farm/map/MapObjectBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SortingGroup.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/CutDownBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/objects/MapObjectCatalogueRecords.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/AnimalProductBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerAssetLoaders.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// Depth-first search by name: a child is compared before its own subtree, and the first match
// wins. The root itself is not compared, so a root that carries the wanted name is not returned.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.children()) {
        if (child->name() == name) {
            return child;
        }
        if (engine::GameObject* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Land zones, hurdles, chests and visitors are generated, not the player's.
bool IsStaticNameType(std::string_view nameType) {
    // Decides the parent at creation: these types go under the manager's static_objects, the rest
    // under player_objects.
    return nameType == "grass" || nameType == "hurdle" || nameType == "chest" || nameType == "visitor";
}

// Types that ApplyRecord locks in place. The list differs from the static one: "chestgift" is
// unmovable yet hangs under player_objects, while "chest" is static but not locked here.
bool IsUnmovableNameType(std::string_view nameType) {
    return nameType == "hurdle" || nameType == "outmap" || nameType == "chestgift" || nameType == "character";
}

}  // namespace

// The coordinate conversion depends on both the client name and the turn, so these are set in the
// initialiser list before the body asks for x and y. A "corner" of 1 means turned; other values
// mean not turned.
MapObjectBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t mapId)
    : map_id(mapId), name_id(WWWManager::GetNameId_Client(item["sname"].Value())), r(item["corner"].AsInt() == 1) {
    const engine::Vector2Int client =
        WWWManager::GetCoordinates_Client(item["x"].AsInt(), item["y"].AsInt(), name_id, r);
    x = client.x;
    y = client.y;
}

// --- creation -----------------------------------------------------------------

MapObjectBehaviour* MapObjectBehaviour::Instantiate(const std::string& name_id) {
    // The template is picked by type, not by name id, so names of one type share a template and
    // differ by what is set on them below. Each failure returns null, and once something has been
    // built it is destroyed first, so no half-made object stays in the scene.
    const std::string nameType = MainManager::GetNameType(name_id);
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(nameType);
    if (!objectTemplate) {
        return nullptr;
    }
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr) {
        return nullptr;
    }
    engine::GameObject* parent =
        IsStaticNameType(nameType) ? manager->static_objects.Get() : manager->player_objects.Get();
    const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(*objectTemplate, parent);
    if (built.root == nullptr) {
        engine::Log::Warning("MapObjectBehaviour.Instantiate: template of " + nameType + " builds nothing");
        return nullptr;
    }
    auto* mapObject = built.root->GetComponentInChildren<MapObjectBehaviour>(true);
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("MapObjectBehaviour.Instantiate: template of " + nameType + " lacks its map object");
        engine::Object::Destroy(built.root);
        return nullptr;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    if (nameType == "production") {
        // Out of sight until its record places it.
        engine::Transform::Of(base.gameObject())->SetPosition(Vector3{-600000.f, -600000.f, 0.f});
    }
    // The size must be known before the steps below: turning swaps it for its turned counterpart,
    // and the selection, the tap area and the shadow's centre are worked out from it.
    mapObject->m_Size = MainManager::GetSize(name_id);
    mapObject->InitSortingOrderParams(nameType);

    // The kinds take their catalogue records when their subsystems fill the
    // catalogue; until then each is known by its name id.
    base.name_id(name_id);
    // This one building starts turned. The top is read after the turn because isRotated has
    // replaced m_Size by then; the content goes to half of it, so a top of (3, 2) puts it at (1.5,
    // 1).
    if (name_id == "production_workshop") {
        mapObject->isRotated(true);
        const Vector2 top = mapObject->localTop();
        if (auto* production = built.root->GetComponentInChildren<ProductionBehaviour>(true)) {
            engine::Transform::Of(production->gameObject())->SetLocalPosition(Vector3{top.x * 0.5f, top.y * 0.5f, 0.f});
        }
    }
    // Runs after the name id is set and before the shadow, which is looked up by that name and its
    // type.
    base.InitializeContent();
    mapObject->CalculateSelection();
    mapObject->SetShadows();
    // --- fences: drawn from their pieces, the ends addressed directly.
    if (auto* fence = built.root->GetComponentInChildren<FenceBehaviour>(true)) {
        // The fence code addresses its end pieces directly, so a template with too few pieces is
        // refused here, before any record reaches it.
        if (fence->spriteRenderers.size() < FenceBehaviour::MIN_PIECES) {
            engine::Log::Warning("MapObjectBehaviour.Instantiate: the fence template has ",
                                 fence->spriteRenderers.size(), " pieces, fewer than ", FenceBehaviour::MIN_PIECES,
                                 "; ", name_id, " is not placed");
            engine::Object::Destroy(built.root);
            return nullptr;
        }
        // A fence missing from the catalogue still gets a record: a default one carrying only its
        // name id. With a catalogue entry the name is written again over the copy, so the fence
        // answers to the name it was asked for.
        const auto found = StoreManager::decorations_info.find(name_id);
        DecorationBehaviour::Info record;
        if (found != StoreManager::decorations_info.end()) {
            record = found->second;
        }
        record.name_id = name_id;
        fence->info(record);
    }
    // The simple kinds (decorations, gift chests, hurdles) take their catalogue records.
    MapObjectCatalogueRecords::Bind(*mapObject);
    // Animal houses and automatic buildings take their catalogue records.
    if (auto* house = built.root->GetComponentInChildren<AnimalHouseBehaviour>(true)) {
        // A house missing from the catalogue is still returned; it just gets no record here. The
        // same holds for the automatic buildings below.
        if (const auto found = StoreManager::animalHouses_info.find(name_id);
            found != StoreManager::animalHouses_info.end()) {
            house->info(found->second);
        }
    }
    if (auto* building = built.root->GetComponentInChildren<AutoBuildingBehaviour>(true)) {
        if (const auto found = StoreManager::autoBuildings_info.find(name_id);
            found != StoreManager::autoBuildings_info.end()) {
            building->info(found->second);
        }
    }
    // The object returned has its size, looks and catalogue record, but this function has neither
    // registered it nor marked tiles for it. That happens when a Data record is applied.
    return mapObject;
}

// References are wired first because the selection tint needs the sprite found there.
void MapObjectBehaviour::Awake() {
    WireTemplateReferences();
    selectionColor = SELECTION_COLOR_MOVABLE;
    if (selection) {
        selection->SetColor(selectionColor);
    }
}

namespace {
// A function-local static is set up on first use, so the destructor can count at any time without
// depending on the initialisation order of globals.
std::uint64_t& Freed() {
    static std::uint64_t freed = 0;
    return freed;
}
}  // namespace

MapObjectBehaviour::~MapObjectBehaviour() { ++Freed(); }

std::uint64_t MapObjectBehaviour::FreedCount() { return Freed(); }

void MapObjectBehaviour::OnDestroy() {
    // The manager may be gone already when a scene is torn down, so a null singleton just means
    // there is nobody to tell.
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->NoteSortMembersChanged();
    }
}

// Only a real change of value tells the manager that the sort members changed; assigning the value
// already held costs nothing.
MapObjectBehaviour::SortingFlag& MapObjectBehaviour::SortingFlag::operator=(bool value) {
    if (value != m_Value) {
        m_Value = value;
        if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
            manager->NoteSortMembersChanged();
        }
    }
    return *this;
}

// Fills only the references that are still empty, so those set beforehand win and a repeated call
// is harmless. The base component comes first because Root() is read from it, and the searches
// below start at the root.
void MapObjectBehaviour::WireTemplateReferences() {
    if (!baseMapObjectBehaviour) {
        baseMapObjectBehaviour = gameObject().GetComponentInParent<BaseMapObjectBehaviour>();
    }
    engine::GameObject* root = Root();
    if (root == nullptr) {
        return;
    }
    if (!selection) {
        if (engine::GameObject* found = FindDescendant(*root, SELECTION_NAME)) {
            selection = found->GetComponent<engine::SpriteRenderer>();
        }
    }
    if (!tapArea) {
        if (engine::GameObject* found = FindDescendant(*root, DEFAULT_TAP_AREA_NAME)) {
            tapArea = found->GetComponent<engine::BoxCollider2D>();
        }
    }
    if (!shadow) {
        if (engine::GameObject* found = FindDescendant(*root, SHADOW_NAME)) {
            shadow = found->GetComponent<engine::SpriteRenderer>();
            // A template names components only: the shadow is put under
            // every object here, where the layer changes never move it.
            if (shadow && shadow->sortingLayerName() == engine::SpriteRenderer::kDefaultSortingLayer) {
                shadow->SetSortingLayerName("Shadows");
            }
        }
    }
}

// --- records --------------------------------------------------------------------

void MapObjectBehaviour::data(const Data& record) { ApplyRecord(record, true); }

// isInit decides whether a free place may be searched for. With false the object goes to the
// recorded tile as it stands; the data setter above always passes true.
void MapObjectBehaviour::SetData(const Data& record, bool isInit) { ApplyRecord(record, isInit); }

// The order matters. The name id comes first because the type is read from it, and the turn comes
// before the tile because the tiles are marked with the size that the turn leaves behind.
void MapObjectBehaviour::ApplyRecord(const Data& record, bool searchWhenTaken) {
    if (!baseMapObjectBehaviour) {
        return;
    }
    BaseMapObjectBehaviour& base = *baseMapObjectBehaviour;
    base.name_id(record.name_id);
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->RegisterMapObjectBehaviour(this, record.map_id);
    }
    const std::string& nameType = base.name_type();
    InitSortingOrderParams(nameType);
    isRotated(record.r);

    Vector2Int place{record.x, record.y};
    engine::GameObject* root = Root();
    // The tag test keeps a grass object from being taken for something standing on a zone. An
    // object on a zone keeps its recorded tile even when a search is allowed.
    const bool onGrass = root != nullptr && !root->CompareTag("Grass") && MapObjectsManager::IsOnGrass(place);
    if (!onGrass && searchWhenTaken) {
        // The answer may differ from the recorded tile, so data() can later return other
        // coordinates than the record that was applied.
        place = MapObjectsManager::GetPositionForPlaceMapObjectWhenPlaceMapObjects(base.name_id(), nameType, base.map_id,
                                                                                   place, record.r);
    }
    bottomIndexes(place);
    // Attached to its zone only after bottomIndexes has given it its tile and position.
    if (onGrass) {
        MapObjectsManager::MoveToGrass(*this);
    }
    // The flag is only raised here. Applying a record of another type later does not lower it.
    if (IsUnmovableNameType(nameType)) {
        isUnmovable = true;
    }
}

// Rebuilt from live state rather than from the record last applied, so moves and turns since then
// are included. Without a base component the map id and name id keep their defaults.
MapObjectBehaviour::Data MapObjectBehaviour::data() const {
    Data record;
    if (const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        record.map_id = base->map_id;
        record.name_id = base->name_id();
    }
    record.x = m_BottomIndexes.x;
    record.y = m_BottomIndexes.y;
    record.r = isRotated();
    return record;
}

// --- where it stands --------------------------------------------------------------

engine::GameObject* MapObjectBehaviour::Root() const {
    // The whole object is moved, mirrored and destroyed through this one, which carries the base
    // component; gameObject() may be a child below it.
    return baseMapObjectBehaviour ? &baseMapObjectBehaviour->gameObject() : nullptr;
}

const engine::Transform* MapObjectBehaviour::RootTransform() const {
    const engine::GameObject* root = Root();
    return root != nullptr ? engine::Transform::Find(*root) : nullptr;
}

// Looked up on first use and kept, since placing and depth changes ask for it repeatedly.
engine::Transform& MapObjectBehaviour::transform() {
    if (m_Transform == nullptr) {
        m_Transform = engine::Transform::Of(gameObject());
    }
    return *m_Transform;
}

Vector2Int MapObjectBehaviour::rotatedSize() const { return MainManager::RotatedSize(m_Size); }

// Without a root the scale counts as 1, which isRotated reads as not turned.
float MapObjectBehaviour::parentLocalScaleX() const {
    const engine::Transform* root = RootTransform();
    return root != nullptr ? root->localScale().x : 1.f;
}

void MapObjectBehaviour::parentLocalScaleX(float value) {
    if (engine::GameObject* root = Root()) {
        Vector3 scale = engine::Transform::Of(*root)->localScale();
        scale.x = value;
        engine::Transform::Of(*root)->SetLocalScale(scale);
    }
}

Vector3 MapObjectBehaviour::parentPosition() const {
    const engine::Transform* root = RootTransform();
    return root != nullptr ? root->position() : Vector3{};
}

Vector3 MapObjectBehaviour::parenLocalPosition() const {
    const engine::Transform* root = RootTransform();
    return root != nullptr ? root->localPosition() : Vector3{};
}

// The turn has no field of its own: it is the sign of the root's x scale. A scale of -1 is turned,
// 1 is not, and whatever flips that sign turns the object.
bool MapObjectBehaviour::isRotated() const { return parentLocalScaleX() < 0.f; }

// The steps below toggle rather than set, so the early return is essential. Going from scale 1 to
// -1 changes the size once; a second call with true must stop here, or it would mirror the object
// back.
void MapObjectBehaviour::isRotated(bool value) {
    if (value == isRotated()) {
        return;
    }
    // Only the size changes here. The tiles still carry marks of the earlier shape until
    // UnmarkMapId clears them, and that method allows for the turn.
    m_Size = rotatedSize();
    parentLocalScaleX(-parentLocalScaleX());
    if (shadow) {
        UpdateShadow();
    }
    OnRotationAction.Emit(value);
}

float MapObjectBehaviour::localZ() const { const engine::Transform* own = engine::Transform::Find(gameObject());
    return own != nullptr ? own->localPosition().z : 0.f; }

// Listeners are told on every call, also when the depth is the one already set.
void MapObjectBehaviour::localZ(float value) {
    Vector3 position = transform().localPosition();
    position.z = value;
    transform().SetLocalPosition(position);
    OnLocalZChanged.Emit(value);
}

// Worked out from the current m_Size on each call, so a value kept from before a turn no longer
// fits.
Vector2 MapObjectBehaviour::localTop() const {
    return TerrainManager::GetLocalTop(Vector2{static_cast<float>(m_Size.x), static_cast<float>(m_Size.y)});
}

Vector2 MapObjectBehaviour::localCenter() const {
    const Vector2 top = localTop();
    return Vector2{top.x * 0.5f, top.y * 0.5f};
}

TileEntity& MapObjectBehaviour::tileEntity() const { return TerrainManager::GetTile(m_BottomIndexes); }

// Unmarking has to come before m_BottomIndexes changes, because it clears the tiles at the old
// place. Marking comes after, because it reads the new one. Every change of tile should go through
// here so that marks, position and draw order stay together.
void MapObjectBehaviour::bottomIndexes(Vector2Int value) {
    UnmarkMapId();
    m_BottomIndexes = value;
    const std::string nameType = baseMapObjectBehaviour ? baseMapObjectBehaviour->name_type() : std::string{};
    Vector3 position = TerrainManager::GetTile(value).position;
    if (nameType == "grass") {
        // A land zone is drawn from its top tile's depth.
        const Vector2Int top = TerrainManager::GetBasementTopIndexes(value, m_Size);
        position.z = TerrainManager::GetTile(top).position.z;
    }
    engine::GameObject* root = Root();
    // With isNoParentPosition set, the object moves its own transform and leaves the root where it
    // is.
    if (isNoParentPosition || root == nullptr) {
        transform().SetPosition(position);
    } else {
        engine::Transform::Of(*root)->SetPosition(position);
    }
    // Tile decorations get a depth equal to their area: 1x1 gives 1 and 2x3 gives 6. Turning does
    // not alter it, as the product stays the same.
    if (nameType == "decorationtile") {
        localZ(static_cast<float>(m_Size.x * m_Size.y));
    }
    MarkMapId();
    // The sort re-checks the fences too: any object may change who is drawn
    // above a fence's end.
    MapObjectsManager::Sort(*this);
}

// Tile decorations are marked through calls of their own, apart from the map ids of other objects.
// UnmarkMapId makes the same choice by type, and the two must stay paired or marks would be left
// behind.
void MapObjectBehaviour::MarkMapId() {
    if (!baseMapObjectBehaviour) {
        return;
    }
    const std::uint64_t map_id = baseMapObjectBehaviour->map_id;
    if (baseMapObjectBehaviour->name_type() == "decorationtile") {
        TerrainManager::MarkDecorationId(m_BottomIndexes, m_Size, map_id);
    } else {
        TerrainManager::MarkMapId(m_BottomIndexes, m_Size, map_id);
    }
}

void MapObjectBehaviour::UnmarkMapId() {
    if (!baseMapObjectBehaviour) {
        return;
    }
    const MainManager* main = MainManager::Singleton();
    const bool loading = main != nullptr && main->isLoading;
    // Turned since it was last placed: the tiles still marked have the other shape.
    const Vector2Int marked = loading || isRotated() == m_MoveRotation ? m_Size : rotatedSize();
    if (baseMapObjectBehaviour->name_type() == "decorationtile") {
        TerrainManager::ClearDecorationId(m_BottomIndexes, marked);
    } else {
        TerrainManager::RemoveMapId(m_BottomIndexes, marked, baseMapObjectBehaviour->map_id);
    }
}

// Both the selection and the tap area are centred by moving their parent, not themselves, and then
// sized to the footprint in tiles. Anything without a parent keeps its place and only gets the
// size.
void MapObjectBehaviour::CalculateSelection() {
    const Vector2 top = localTop();
    const Vector3 centre{top.x * 0.5f, top.y * 0.5f, 0.f};
    const Vector2 footprint{static_cast<float>(m_Size.x), static_cast<float>(m_Size.y)};
    if (selection) {
        if (engine::Transform* holder = selection->transform().parent()) {
            holder->SetLocalPosition(centre);
        }
        selection->SetSize(footprint);
    }
    if (tapArea) {
        if (engine::Transform* holder = engine::Transform::Of(tapArea->gameObject())->parent()) {
            holder->SetLocalPosition(centre);
        }
        tapArea->SetSize(footprint);
    }
}

// --- geometry ----------------------------------------------------------------------

bool MapObjectBehaviour::IsInFront(const MapObjectBehaviour& other) const {
    // True when the other's top tile reaches at least this object's bottom tile on both axes. With
    // this bottom at (5, 4), a top of (5, 6) passes and (4, 9) fails on x.
    const Vector2Int top = TerrainManager::GetBasementTopIndexes(other.m_BottomIndexes, other.m_Size);
    return top.x >= m_BottomIndexes.x && top.y >= m_BottomIndexes.y;
}

// The same test with the roles exchanged: a.IsInBack(b) equals b.IsInFront(a). Both can be false
// for one pair, as for single tiles at (0, 5) and (5, 0), so a false answer does not prove the
// opposite order.
bool MapObjectBehaviour::IsInBack(const MapObjectBehaviour& other) const {
    const Vector2Int top = TerrainManager::GetBasementTopIndexes(m_BottomIndexes, m_Size);
    return top.x >= other.m_BottomIndexes.x && top.y >= other.m_BottomIndexes.y;
}

// Compares exact steps: four unit directions give true, while their opposites, a zero step or a
// longer one such as (2, 0) give false.
bool MapObjectBehaviour::Rotation(Vector2Int direction) {
    return direction == Vector2Int{1, 0} || direction == Vector2Int{0, -1} || direction == Vector2Int{1, -1} ||
           direction == Vector2Int{1, 1};
}

bool MapObjectBehaviour::HasNotSameTagAround() const {
    const engine::GameObject* root = Root();
    const std::string tag = root != nullptr ? root->tag() : std::string{};
    // Steps by a whole footprint and looks at one tile per side, which suits neighbours of equal
    // size laid edge to edge. A 2x2 object at (10, 10) checks (8, 10), (10, 8), (12, 10) and (10,
    // 12).
    const std::array<Vector2Int, 4> around{Vector2Int{-m_Size.x, 0}, Vector2Int{0, -m_Size.y}, Vector2Int{m_Size.x, 0},
                                           Vector2Int{0, m_Size.y}};
    for (const Vector2Int step : around) {
        const TileEntity& tile = TerrainManager::GetTile(Vector2Int{m_BottomIndexes.x + step.x, m_BottomIndexes.y + step.y});
        // Border tiles are passed over, so the edge of the map does not count as a different
        // neighbour.
        if (!tile.isBorder && !tile.HasTags({tag})) {
            return true;
        }
    }
    return false;
}

// Tries the four neighbouring steps in random order and stops at the first where the whole
// footprint fits, with tiles of buildingID counted as free.
bool MapObjectBehaviour::HasNearEmptyBottomTileRandomly(TileEntity*& tile, Vector2Int& offset,
                                                        std::uint64_t buildingID) const {
    std::vector<Vector2Int> directions{{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    while (!directions.empty()) {
        // The upper bound of Range is exclusive, so the pick is a valid index. Erasing the picked
        // direction prevents repeats and ends the loop after four tries at most.
        const int pick = engine::Random::Range(0, static_cast<int>(directions.size()));
        const Vector2Int direction = directions[static_cast<std::size_t>(pick)];
        directions.erase(directions.begin() + pick);
        const Vector2Int at{m_BottomIndexes.x + direction.x, m_BottomIndexes.y + direction.y};
        // Both outputs are written on every try. After a false return they hold the last step
        // tried, which was taken, so callers should use them only on true.
        offset = direction;
        tile = &TerrainManager::GetTile(at);
        if (TerrainManager::IsEmptyOrOwn(at, m_Size, buildingID)) {
            return true;
        }
    }
    return false;
}

// Picks a corner that keeps the building within this footprint. A 2x2 building in a 4x4 area
// leaves a span of 2, so each offset is 0, 1 or 2; the +1 is there because Range leaves out its
// upper bound. A building larger than the area gets span 0 and thus this object's own corner.
Vector2Int MapObjectBehaviour::GetRandomBottomIndexesInside(Vector2Int buildingSize) const {
    const int spanX = std::max(0, m_Size.x - buildingSize.x);
    const int spanY = std::max(0, m_Size.y - buildingSize.y);
    return Vector2Int{m_BottomIndexes.x + engine::Random::Range(0, spanX + 1),
                      m_BottomIndexes.y + engine::Random::Range(0, spanY + 1)};
}

// --- draw order --------------------------------------------------------------------

void MapObjectBehaviour::InitStaticParams(const engine::JSONNode& config) {
    // Cleared before the configuration is checked, so a missing list leaves both tables empty
    // instead of keeping old values.
    state.typeToSortingOrderCountDict.clear();
    state.typeToSortingOrderBaseDict.clear();
    const engine::JSONNode& list = config["type_to_sorting_order_list"];
    if (!list.IsObject()) {
        return;
    }
    const auto read = [](const engine::JSONNode& table, std::unordered_map<std::string, int>& into) {
        if (!table.IsObject()) {
            return;
        }
        for (const auto& [key, value] : table.Children()) {
            const int count = value.AsInt();
            // Entries of zero or less are dropped, so objects of that type keep the value they
            // already have. The base table passes through the same filter.
            if (!key.empty() && count > 0) {
                into[key] = count;
            }
        }
    };
    read(list["max_count"], state.typeToSortingOrderCountDict);
    read(list["base"], state.typeToSortingOrderBaseDict);
}

// Overwrites a value only when the type has an entry. The numbers are copied into the object, so a
// table read later reaches it only when a record is applied again.
void MapObjectBehaviour::InitSortingOrderParams(const std::string& nameType) {
    if (const auto span = state.typeToSortingOrderCountDict.find(nameType);
        span != state.typeToSortingOrderCountDict.end()) {
        maxSortingOrderCount = span->second;
    }
    if (const auto base = state.typeToSortingOrderBaseDict.find(nameType);
        base != state.typeToSortingOrderBaseDict.end()) {
        extraSortingOrder = base->second;
    }
}

// --- shadow ----------------------------------------------------------------------

MapObjectBehaviour::MapObjectShadowParam MapObjectBehaviour::MapObjectShadowParam::From(const engine::JSONNode& node) {
    MapObjectShadowParam param;
    param.server_name_id = node["server_name_id"].Value();
    // The client name is derived here because the shadow tables are searched by client name, while
    // the configuration lists server names.
    param.client_name_id = WWWManager::GetNameId_Client(param.server_name_id);
    param.shadow_name = node["shadow_name"].Value();
    param.scale_x = node["scale_x"].AsFloat();
    param.scale_y = node["scale_y"].AsFloat();
    param.pos_x = node["pos_x"].AsFloat();
    param.pos_y = node["pos_y"].AsFloat();
    param.rotation = node["rotation"].AsFloat();
    return param;
}

void MapObjectBehaviour::Shadows::Reparse(const engine::JSONNode& shadows) {
    const auto index = [](const engine::JSONNode& list, std::unordered_map<std::string, MapObjectShadowParam>& into) {
        into.clear();
        for (const auto& [key, entry] : list.Children()) {
            MapObjectShadowParam param = MapObjectShadowParam::From(entry);
            // try_emplace keeps the first entry when two of them map to the same client name.
            into.try_emplace(param.client_name_id, std::move(param));
        }
    };
    index(shadows["decorations"], state.decorationsDict);
    index(shadows["productions"], state.productionsDict);
    index(shadows["auto_buildings"], state.autoBuildingsDict);
    const engine::JSONNode& trees = shadows["trees"];
    // Remembers whether the lists were given at all. Empty lists and absent ones are different
    // cases: UpdateShadowScale chooses other tree scales for each.
    state.hasTreeLists = trees.IsObject();
    const auto names = [](const engine::JSONNode& list) {
        std::vector<std::string> ids;
        for (const auto& [key, entry] : list.Children()) {
            ids.push_back(entry.Value());
        }
        return ids;
    };
    state.treesType1 = names(trees["type_1"]);
    state.treesType2 = names(trees["type_2"]);
}

bool MapObjectBehaviour::Shadows::HasTreeLists() { return state.hasTreeLists; }

bool MapObjectBehaviour::Shadows::IsSecondTreeType(const std::string& name_id) {
    return std::find(state.treesType2.begin(), state.treesType2.end(), name_id) != state.treesType2.end();
}

namespace {

// The pointer refers into the table itself and stays good only until the next Reparse clears it,
// so it should not be stored.
const MapObjectBehaviour::MapObjectShadowParam* Find(
    const std::unordered_map<std::string, MapObjectBehaviour::MapObjectShadowParam>& dict, const std::string& name_id) {
    const auto found = dict.find(name_id);
    return found != dict.end() ? &found->second : nullptr;
}

using FarmMapHelpers::Contains;

}  // namespace

const MapObjectBehaviour::MapObjectShadowParam* MapObjectBehaviour::Shadows::Decoration(const std::string& name_id) {
    return Find(state.decorationsDict, name_id);
}
const MapObjectBehaviour::MapObjectShadowParam* MapObjectBehaviour::Shadows::Production(const std::string& name_id) {
    return Find(state.productionsDict, name_id);
}
const MapObjectBehaviour::MapObjectShadowParam* MapObjectBehaviour::Shadows::AutoBuilding(const std::string& name_id) {
    return Find(state.autoBuildingsDict, name_id);
}

// The null check matters: if neither sprite was loaded the two would be equal, and an object
// without a shadow would pass as having the default one.
bool MapObjectBehaviour::IsDefaultShadow() const {
    return m_ShadowDefault != nullptr && m_ShadowDefault == state.m_ShadowDefaultStatic;
}

void MapObjectBehaviour::SetShadows() {
    if (!shadow || !baseMapObjectBehaviour) {
        return;
    }
    // The default shadow is kept for the class, but its bundle is unloaded
    // while the player is on an island: the farm built again takes it anew.
    if (!state.shadowDefaultLoaded ||
        (state.m_ShadowDefaultStatic != nullptr && state.m_ShadowDefaultStatic->IsDestroyed())) {
        // The flag is set even when the load returns nothing, so a missing default shadow is not
        // looked up again for every object. Only a sprite that was loaded and later destroyed is
        // fetched anew.
        state.m_ShadowDefaultStatic = MainManager::LoadSpriteShadow(std::string(DEFAULT_SHADOW));
        state.shadowDefaultLoaded = true;
    }
    const std::string& nameType = baseMapObjectBehaviour->name_type();
    const std::string& name_id = baseMapObjectBehaviour->name_id();
    const Vector2 centre = localCenter();
    const auto placeAtCentre = [&] {
        shadow->transform().SetLocalPosition(Vector3{centre.x, centre.y, 0.f});
    };
    const auto show = [&] {
        // The plain sprite is set first because UpdateShadow picks a sprite only when a turned one
        // exists; otherwise it just settles the flip.
        shadow->SetSprite(m_ShadowDefault);
        UpdateShadow();
    };
    // These types have no fallback to the default shadow, and the shadow keeps the position it has
    // in the template.
    if (nameType == "production" || nameType == "storage" || nameType == "animalhouse") {
        m_ShadowDefault = MainManager::LoadSpriteShadow(name_id);
        m_ShadowRotated = MainManager::LoadSpriteShadowRotated(name_id);
        show();
    } else if (nameType == "autobuilding") {
        auto found = MainManager::LoadSpriteShadow(name_id);
        auto rotated = MainManager::LoadSpriteShadowRotated(name_id);
        // Only the fallback is centred; a shadow of the building's own stays where the template
        // puts it. The turned sprite is taken only together with the plain one.
        if (found) {
            m_ShadowDefault = std::move(found);
            if (rotated) {
                m_ShadowRotated = std::move(rotated);
            }
        } else {
            m_ShadowDefault = state.m_ShadowDefaultStatic;
            placeAtCentre();
        }
        show();
    } else if (nameType == "decoration" || nameType == "chestgift" || nameType == "hurdle" || nameType == "tree" ||
               nameType == "decorationlifetime" || nameType == "chest" || nameType == "fence" ||
               nameType == "animal") {
        // No turned sprite is loaded for these types, so a turn shows as a mirrored shadow at
        // most. Types named in none of the branches leave the shadow as the template made it.
        if (auto found = MainManager::LoadSpriteShadow(name_id)) {
            m_ShadowDefault = std::move(found);
            placeAtCentre();
        } else {
            m_ShadowDefault = state.m_ShadowDefaultStatic;
            // A shadow already shaped keeps its place.
            if (!isShadowChangedFromConfig) {
                placeAtCentre();
            }
        }
        show();
    }
}

// Called on each turn and after a sprite is chosen. With a turned sprite loaded it switches
// between the two; without one the current sprite stays.
void MapObjectBehaviour::UpdateShadow() {
    if (!shadow) {
        return;
    }
    const bool rotated = isRotated();
    if (m_ShadowRotated) {
        shadow->SetSprite(rotated ? m_ShadowRotated : m_ShadowDefault);
    }
    // Under the own object the root's mirrored scale already turns it.
    const engine::Transform* parent = shadow->transform().parent();
    if (parent == nullptr || &parent->gameObject() != &gameObject()) {
        shadow->SetFlipX(rotated);
    }
}

void MapObjectBehaviour::UpdateShadowScale() {
    if (!shadow || !baseMapObjectBehaviour) {
        return;
    }
    engine::Transform& shadowTransform = shadow->transform();
    // Starts from the present values, and all three are written back at the end, so a branch that
    // sets only some of them leaves the others as they were.
    Vector3 scale = shadowTransform.localScale();
    Vector3 position = shadowTransform.localPosition();
    Vector3 tilt = shadowTransform.localEulerAngles();
    const std::string& nameType = baseMapObjectBehaviour->name_type();
    const std::string& name_id = baseMapObjectBehaviour->name_id();

    const MapObjectShadowParam* param = nullptr;
    bool hasLookup = true;
    if (nameType == "decoration" || nameType == "decorationlifetime" || nameType == "fence" || nameType == "chestgift") {
        param = Shadows::Decoration(name_id);
    } else if (nameType == "production") {
        param = Shadows::Production(name_id);
    } else if (nameType == "autobuilding") {
        param = Shadows::AutoBuilding(name_id);
    } else {
        hasLookup = false;
    }
    // A configuration record replaces scale, position and tilt together. The flag then keeps
    // SetShadows from moving a default shadow back to the centre.
    if (param != nullptr) {
        scale = Vector3{param->scale_x, param->scale_y, 1.f};
        position = Vector3{param->pos_x, param->pos_y, 0.f};
        tilt = Vector3{0.f, 0.f, param->rotation};
        isShadowChangedFromConfig = true;
    } else if (hasLookup && nameType == "chestgift") {
        tilt = Vector3{0.f, 0.f, -15.f};
        position = Vector3{0.f, 0.3f, 0.f};
        isShadowChangedFromConfig = true;
    } else if (hasLookup) {
        // Without a record, only the shared default sprite is stretched, to the size of the
        // object's polygon: bounds of 2 by 1.5 give a scale of (2, 1.5). A shadow drawn for the
        // object keeps its scale.
        const auto* polygon = gameObject().GetComponent<engine::PolygonCollider2D>();
        if (shadow->sprite() != nullptr && shadow->sprite() == state.m_ShadowDefaultStatic && polygon != nullptr) {
            const engine::Bounds bounds = polygon->bounds();
            scale = Vector3{bounds.size.x, bounds.size.y, scale.z};
        }
    } else if (nameType == "chest") {
        tilt = Vector3{0.f, 0.f, 15.f};
        position = Vector3{0.f, 0.3f, 0.f};
        isShadowChangedFromConfig = true;
    } else if (nameType == "tree") {
        // Root() cannot be null here, as the base component was checked at the top. A tree without
        // a TreeBehaviour is treated as one that can blossom.
        const auto* tree = Root()->GetComponentInChildren<TreeBehaviour>(true);
        const bool canBlossom = tree == nullptr || tree->canBlossom();
        float e = 1.f;
        if (state.hasTreeLists) {
            const bool type1 = Contains(state.treesType1, name_id);
            const bool type2 = Contains(state.treesType2, name_id);
            // A tree that can blossom gets 1 when it is on either list and 1.5 otherwise. One that
            // cannot gets 0.5 when it is only on the second list and 1 in the other cases,
            // including being on both.
            e = canBlossom ? (type1 || type2 ? 1.f : 1.5f) : (type2 && !type1 ? 0.5f : 1.f);
            isShadowChangedFromConfig = true;
        } else {
            e = canBlossom ? 1.5f : 1.f;
        }
        scale = Vector3{e, e, 1.f};
    }
    shadowTransform.SetLocalScale(scale);
    shadowTransform.SetLocalPosition(position);
    shadowTransform.SetLocalEulerAngles(tilt);
}

// --- removal ----------------------------------------------------------------------

void MapObjectBehaviour::Remove() {
    // Tiles are freed before unregistering because the marks are removed by map id, and without a
    // manager that id is set to 0 here.
    if (!baseMapObjectBehaviour) {
        return;
    }
    if (baseMapObjectBehaviour->name_type() == "visitor") {
        if (auto* visitor = gameObject().GetComponent<VisitorBehaviour>()) {
            // A walking visitor also has its target tile to give back. UnmarkMapId below covers
            // only the place at m_BottomIndexes, so the target is cleared separately.
            if (const auto target = visitor->walkingTargetTile) {
                TerrainManager::RemoveMapId(*target, m_Size, baseMapObjectBehaviour->map_id);
            }
        }
    }
    if (auto* animal = Root()->GetComponentInChildren<BaseAnimalBehaviour>(true)) {
        animal->ResetAnimationEat();
    }
    UnmarkMapId();
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->UnregisterMapObjectBehaviour(this);
    } else {
        baseMapObjectBehaviour->map_id = 0;
    }
    // Listeners run when marks and registration are already gone but before the object is handed
    // over for destruction, so they can still read it.
    OnRemove.Emit();
    // The base component sits on the root; the root goes with everything under it.
    engine::Object::Destroy(&baseMapObjectBehaviour->gameObject());
}

// Updates the stored offset of a renderer that is already in the dictionary; an unknown one is
// ignored, not added.
void MapObjectBehaviour::RefreshSpritePosition(const engine::Renderer& renderer) {
    const auto stored = spritePositionDict.find(renderer.InstanceId());
    if (stored == spritePositionDict.end()) {
        return;
    }
    const Vector3 relative =
        engine::Transform::Of(renderer.gameObject())->position() - engine::Transform::Of(gameObject())->position();
    const Vector3 d = relative - stored->second;
    // The offset is compared with the stored one, not with the last one seen, so shifts within
    // 0.001 per axis are ignored yet add up: steps of 0.0004 are stored on the third.
    if (std::fabs(d.x) > 0.001f || std::fabs(d.y) > 0.001f || std::fabs(d.z) > 0.001f) {
        stored->second = relative;
    }
}
