/*
 * Builds, places, shades and removes the objects that stand on the island's tile grid. Instantiate
 * loads a template and returns an object that has no tile yet; data, or PlaceWalker, which ends in
 * data, then registers it with SanctuaryMapObjectManager and sets its bottom tile. Setting the
 * bottom tile moves the object, marks its footprint with its map id and asks the manager to sort.
 * The grid's marks and the manager's registry are shared state, so Remove gives back both before
 * it destroys the object. Wild animals take extra paths for their shadow and their walking slot.
 */
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "src/sanctuary/SanctuaryWalkBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace {

// The name type whose objects get their own shadow handling here and may hold a walking slot;
// other types keep the base class's shadow.
constexpr const char* kWildAnimal = "wildanimal";

// Returns a reference, so the case without a visual component needs a string that outlives the
// call, which the static one does. Callers can compare the result without checking the component
// first.
const std::string& NameTypeOf(const SanctuaryMapObjectBehaviour& object) {
    static const std::string none;
    return object.baseMapObjectBehaviour ? object.baseMapObjectBehaviour->name_type() : none;
}

}  // namespace

// --- records ---------------------------------------------------------------------------------------

SanctuaryMapObjectBehaviour::Data::Data(const engine::JSONNode& node)
    : name_id(WWWManager::GetNameId_Client(node["sname"].Value())),
      x(node["x"].AsInt()),
      y(node["y"].AsInt()),
      r(node["corner"].AsInt() == 1),
      pos{x, y} {}

SanctuaryMapObjectBehaviour::SanctuaryMapObjectShadows SanctuaryMapObjectBehaviour::SanctuaryMapObjectShadows::From(
    const engine::JSONNode& shadows) {
    SanctuaryMapObjectShadows record;
    const engine::JSONNode list = shadows["wildanimals"];
    // Settings without this list give an empty record and no error; UpdateShadowScale then finds
    // no entry for an animal.
    if (!list.IsArray()) {
        return record;
    }
    for (const auto& [key, item] : list.Children()) {
        MapObjectShadowParam param = MapObjectShadowParam::From(item);
        // The settings use the server's names, while UpdateShadowScale looks up by client name id,
        // so the key is converted here.
        param.client_name_id = WWWManager::GetNameId_Client(param.server_name_id);
        // try_emplace leaves an existing entry alone, so of two records for one animal the first
        // counts. It has to run before the push_back, which moves param away.
        record.wildAnimalDict.try_emplace(param.client_name_id, param);
        record.wildanimals.push_back(std::move(param));
    }
    return record;
}

// --- creation --------------------------------------------------------------------------------------

engine::Task<engine::Ref<SanctuaryMapObjectBehaviour>> SanctuaryMapObjectBehaviour::Instantiate(std::string name_id) {
    const std::string nameType = MainManager::GetNameType(name_id);
    std::shared_ptr<const engine::ObjectTemplate> objectTemplate;
    {
        auto load = MainManagerAssetLoaders::LoadPrefabAsync(nameType, nullptr, SanctuaryMapObjectManager::kBundle);
        objectTemplate = co_await std::move(load);
    }
    // Looked up after the load, not before, as the manager can go away while the coroutine is
    // suspended.
    SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton();
    if (!objectTemplate || manager == nullptr) {
        if (!objectTemplate) {
            engine::Log::Warning("SanctuaryMapObjectBehaviour.Instantiate: no template ", nameType, " in ",
                                 SanctuaryMapObjectManager::kBundle);
        }
        co_return engine::Ref<SanctuaryMapObjectBehaviour>{};
    }
    // Hurdles go under static_objects and other types under player_objects; if the chosen parent
    // is unset, the manager's own object takes its place.
    engine::GameObject* parent =
        nameType == SanctuaryMapObjectManager::kHurdleNameId ? manager->static_objects.Get() : manager->player_objects.Get();
    if (parent == nullptr) {
        parent = &manager->gameObject();
    }
    const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(*objectTemplate, parent);
    if (built.root == nullptr) {
        engine::Log::Warning("SanctuaryMapObjectBehaviour.Instantiate: template ", nameType, " builds nothing");
        co_return engine::Ref<SanctuaryMapObjectBehaviour>{};
    }
    auto* mapObject = built.root->GetComponentInChildren<SanctuaryMapObjectBehaviour>(true);
    // Without the component or its visual part the object could not be registered or marked, so
    // the built tree is destroyed and not left behind under the parent.
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("SanctuaryMapObjectBehaviour.Instantiate: template ", nameType, " lacks its map object");
        engine::Object::Destroy(built.root);
        co_return engine::Ref<SanctuaryMapObjectBehaviour>{};
    }
    // Set before the shadow is placed further down, because localTop, and with it the footprint's
    // middle, is computed from m_Size.
    mapObject->m_Size = MainManager::GetSize(name_id);
    mapObject->InitSortingOrderParams(nameType);
    if (nameType == kWildAnimal) {
        // The animal names its map object when it takes its record.
        if (auto* animal = built.root->GetComponentInChildren<SanctuaryAnimalBehaviour>(true)) {
            auto& infos = SanctuaryAnimalBehaviour::infoDict();
            auto found = infos.find(name_id);
            if (found == infos.end()) {
                engine::Log::Warning("SanctuaryMapObjectBehaviour.Instantiate: no \"wildanimal_info\" for ", name_id);
                // A bare record with just the name id goes into the shared dictionary, so the
                // animal can still be created, and a later one of the same name finds that record
                // without a second warning.
                SanctuaryAnimalBehaviour::Info record;
                record.name_id = name_id;
                found = infos.emplace(name_id, std::move(record)).first;
            }
            animal->info(found->second);
        } else {
            mapObject->baseMapObjectBehaviour->name_id(name_id);
        }
    } else if (nameType != SanctuaryMapObjectManager::kHurdleNameId) {
        // A hurdle is named by its record.
        mapObject->baseMapObjectBehaviour->name_id(name_id);
    }
    mapObject->CalculateSelection();
    // An animal must have its name id by now, since SetShadows finds its picture and its
    // configured shape by that name.
    mapObject->SetShadows();
    co_return engine::Ref<SanctuaryMapObjectBehaviour>(mapObject);
}

void SanctuaryMapObjectBehaviour::Awake() {
    MapObjectBehaviour::Awake();
    isUnmovable = true;
    if (baseMapObjectBehaviour) {
        // The shadow follows every change of the picture.
        const engine::Ref<SanctuaryMapObjectBehaviour> self(this);
        m_ColliderResetSubscription = baseMapObjectBehaviour->OnResetColliderAfterUpdateAnimationsAction.Subscribe([self] {
            if (SanctuaryMapObjectBehaviour* object = self.Get()) {
                object->UpdateShadowScale();
            }
        });
    }
}

// --- placing ---------------------------------------------------------------------------------------

void SanctuaryMapObjectBehaviour::data(const Data& record) {
    // The order of the steps counts: registering writes the map id into the visual component, and
    // bottomIndexes at the end marks the tiles with that id. Placing first would mark them with
    // the old one.
    if (!baseMapObjectBehaviour) {
        return;
    }
    baseMapObjectBehaviour->name_id(record.name_id);
    if (SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton()) {
        manager->RegisterMapObjectBehaviour(this, record.map_id);
    }
    InitSortingOrderParams(baseMapObjectBehaviour->name_type());
    isRotated(record.r);
    bottomIndexes(record.pos);
}

// With the bottom at (10, 4) and a size of 3 by 2, a picture anchored at the left is drawn at (12,
// 4), any other at (10, 4).
engine::Vector2Int SanctuaryMapObjectBehaviour::anchorIndexes() const {
    return isSpriteAtLeftIndexes ? engine::Vector2Int{m_BottomIndexes.x + m_Size.x - 1, m_BottomIndexes.y}
                                 : m_BottomIndexes;
}

void SanctuaryMapObjectBehaviour::bottomIndexes(engine::Vector2Int value) {
    // Must come before m_BottomIndexes changes, because the unmarking reads the old position from
    // it; the other way round the old tiles would stay taken.
    UnmarkSanctuaryMapId();
    m_BottomIndexes = value;
    const engine::Vector3 position = SanctuaryTerrainManager::GetPosition(anchorIndexes());
    engine::GameObject* root = baseMapObjectBehaviour ? &baseMapObjectBehaviour->gameObject() : nullptr;
    // Normally the root moves, and this component's object goes along as its child. With
    // isNoParentPosition, or without a root, just this object's own transform moves.
    if (isNoParentPosition || root == nullptr) {
        transform().SetPosition(position);
    } else {
        engine::Transform::Of(*root)->SetPosition(position);
    }
    MarkSanctuaryMapId();
    if (SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton()) {
        manager->Sort();
    }
}

engine::Vector2 SanctuaryMapObjectBehaviour::localTop() const {
    // Tile (0, 0) serves as a sample, as the offset between two tiles is taken to be the same
    // anywhere on the grid. A 3 by 2 object compares tile (2, 1) with it; a 1 by 1 object gets a
    // zero offset.
    const engine::Vector3 bottom = SanctuaryTerrainManager::GetPosition({0, 0});
    const engine::Vector3 top = SanctuaryTerrainManager::GetPosition({m_Size.x - 1, m_Size.y - 1});
    return {top.x - bottom.x, top.y - bottom.y};
}

void SanctuaryMapObjectBehaviour::MarkSanctuaryMapId() {
    // Remembered for the next unmarking: if an object marked as 2 by 2 is resized to 3 by 3, the 2
    // by 2 area is still the one to free.
    prevSize = m_Size;
    if (baseMapObjectBehaviour) {
        SanctuaryTerrainManager::MarkSanctuaryMapId(m_BottomIndexes, m_Size, baseMapObjectBehaviour->map_id);
    }
    isUnmovable = true;
}

void SanctuaryMapObjectBehaviour::UnmarkSanctuaryMapId() {
    if (baseMapObjectBehaviour) {
        // Uses prevSize and not m_Size, which may have changed since the tiles were marked.
        SanctuaryTerrainManager::RemoveSanctuaryMapId(m_BottomIndexes, prevSize, baseMapObjectBehaviour->map_id);
    }
}

// --- shadows ---------------------------------------------------------------------------------------

std::shared_ptr<const engine::Sprite> SanctuaryMapObjectBehaviour::LoadShadow(const std::string& name_id) {
    if (auto found = MainManager::LoadSpriteShadow(name_id)) {
        return found;
    }
    // The island's pictures are in its own bundle, named like the others
    // ("Images/Shadows/<name>"); that bundle is loaded while the island is.
    const std::string inner = "Images/Shadows/" + name_id;
    for (const auto& record : MainManagerAssets::m_StaticAssetBundlePartitionList) {
        if (record && record->sname == SanctuaryMapObjectManager::kBundle && record->IsLoaded()) {
            // A picture that fails IsRealSprite is passed over and the search goes on; if no
            // record has a real one, the caller gets null and chooses its own fallback.
            if (auto sprite = record->GetSprite(inner, ".png"); MainManagerSprites::IsRealSprite(sprite)) {
                return sprite;
            }
        }
    }
    return nullptr;
}

void SanctuaryMapObjectBehaviour::SetShadows() {
    if (!shadow || !baseMapObjectBehaviour) {
        return;
    }
    MapObjectBehaviour::SetShadows();
    if (NameTypeOf(*this) != kWildAnimal) {
        return;
    }
    const engine::Vector2 centre = localCenter();
    const auto placeAtCentre = [&] { shadow->transform().SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f}); };
    if (auto found = LoadShadow(baseMapObjectBehaviour->name_id())) {
        m_ShadowDefault = std::move(found);
        // UpdateShadowScale at the end reads this flag: a picture of the animal's own keeps its
        // scale, while the shared default is stretched to the collider.
        m_ShowsDefaultShadow = false;
        placeAtCentre();
    } else {
        m_ShadowDefault = MainManager::LoadSpriteShadow(std::string(DEFAULT_SHADOW));
        m_ShowsDefaultShadow = true;
        // A shadow the configuration has shaped keeps its place.
        if (!isShadowChangedFromConfig) {
            placeAtCentre();
        }
    }
    shadow->SetSprite(m_ShadowDefault);
    UpdateShadowScale();
}

void SanctuaryMapObjectBehaviour::UpdateShadowScale() {
    if (!shadow || !baseMapObjectBehaviour) {
        return;
    }
    MapObjectBehaviour::UpdateShadowScale();
    if (NameTypeOf(*this) != kWildAnimal) {
        return;
    }
    engine::Transform& shadowTransform = shadow->transform();
    const auto& dict = SanctuaryMapObjectManager::shadowsConfig.wildAnimalDict;
    // A configured shape sets scale, position and rotation together and returns, so the collider's
    // size below cannot overwrite it. The flag tells SetShadows to leave the position alone later.
    if (const auto found = dict.find(baseMapObjectBehaviour->name_id()); found != dict.end()) {
        const MapObjectShadowParam& param = found->second;
        shadowTransform.SetLocalScale(engine::Vector3{param.scale_x, param.scale_y, 1.f});
        shadowTransform.SetLocalPosition(engine::Vector3{param.pos_x, param.pos_y, 0.f});
        shadowTransform.SetLocalEulerAngles(engine::Vector3{0.f, 0.f, param.rotation});
        isShadowChangedFromConfig = true;
        return;
    }
    const auto* polygon = gameObject().GetComponent<engine::PolygonCollider2D>();
    // The default picture takes the collider's size as its scale: bounds of 2.5 by 1.5 give a
    // scale of 2.5 by 1.5, with z kept. Without a polygon collider the base class's scale stands.
    if (m_ShowsDefaultShadow && polygon != nullptr) {
        const engine::Bounds bounds = polygon->bounds();
        const engine::Vector3 scale = shadowTransform.localScale();
        shadowTransform.SetLocalScale(engine::Vector3{bounds.size.x, bounds.size.y, scale.z});
    }
}

// --- removal ---------------------------------------------------------------------------------------

void SanctuaryMapObjectBehaviour::Remove() {
    if (!baseMapObjectBehaviour) {
        return;
    }
    inRemove = true;
    // A walker taken down mid-step (an animal or the keeper) has marked the
    // tile it steps into as well; the grid outlives the stay, so that mark
    // would block the tile for the rest of the session.
    if (const auto* walker = baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryWalkBehaviour>(true)) {
        if (walker->phase() == SanctuaryWalkBehaviour::Phase::Walk) {
            SanctuaryTerrainManager::RemoveSanctuaryMapId(walker->targetTile(), m_Size, baseMapObjectBehaviour->map_id);
        }
    }
    // Grid and registry are both cleared through the map id held by the visual component, so this
    // has to happen while that component still exists.
    UnmarkSanctuaryMapId();
    if (SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton()) {
        // A walking slot held by an animal that is lifted goes back, or fewer
        // animals could walk for the rest of the stay.
        if (NameTypeOf(*this) == kWildAnimal) {
            manager->UnregisterWalking(baseMapObjectBehaviour->map_id);
        }
        manager->UnregisterMapObjectBehaviour(this);
    }
    // Raised once the tiles and the registry entry are free but before the destruction, so
    // listeners can still read the object.
    OnRemove.Emit();
    engine::Object::Destroy(&baseMapObjectBehaviour->gameObject());
}

void SanctuaryMapObjectBehaviour::PlaceWalker(std::uint64_t map_id, const std::string& name_id,
                                              engine::Vector2Int start, engine::Vector2Int footprint) {
    // A map_id of 0 passes through to the registry, which then hands out a fresh id.
    Data record;
    record.map_id = map_id;
    record.name_id = name_id;
    record.x = start.x;
    record.y = start.y;
    record.pos = start;
    // The footprint has to be set before data runs, as data marks the tiles with the current size.
    // A 0 by 0 footprint keeps the size that Instantiate took from the name id.
    if (!(footprint == engine::Vector2Int{0, 0})) {
        size(footprint);
    }
    data(record);
}
