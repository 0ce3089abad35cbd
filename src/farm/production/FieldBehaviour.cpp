/*
 * Ties one crop to one farm field and carries it from planting to harvest. Map records come in
 * through data and SetData, which apply the placement and pass the crop part to PlantRecorded and
 * on to Plant; the const data() reads the live crop back into a record. Plant builds the crop's
 * object and wires it to the field's layer and mouse events, and RemovePlant undoes that. Collect
 * and SpeedUp report to the server through WWWManager, while TrySpeedUpByLvlUp changes the crop
 * locally. The state they share is plant, the crop component, and m_PlantObject, the object that
 * holds it, which are set and reset together.
 */
#include "src/farm/production/FieldBehaviour.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/production/PostmanCollectPoints.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/storage/StoreManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

namespace {

using ProductionHelpers::Visiting;

// Without a MainManager this answers false, so a crop planted then is treated as planted in normal
// play.
bool Loading() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->isLoading;
}

// A crop on a visited farm shows ready: its ready time is long past.
constexpr double kVisitedReadyTs = 1.0;

}  // namespace

// The seed and the extra drop arrive as server names and are turned into client name ids here, the
// form Plant looks up in the catalogue. tdrop is kept exactly as sent.
FieldBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id),
      plant_name_id(MainManager::Item::ToClientNameId(item["seed_sname"].Value())),
      ts(item["ts"].AsDouble()),
      rm(MainManager::Item::ToClientNameId(item["rdrop"].Value())),
      tdrop(item["tdrop"].Value()),
      plvl(item["plvl"].AsInt()) {}

// The handler holds a Ref rather than this, so a layer change that arrives after the field is gone
// finds null and does nothing.
void FieldBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        const engine::Ref<FieldBehaviour> self(this);
        m_SortingLayer = mapObject->OnUpdateSortingLayer.Subscribe([self] {
            if (FieldBehaviour* field = self.Get()) {
                field->OnSortingLayer();
            }
        });
    }
}

void FieldBehaviour::OnDestroy() {
    m_MouseEnter.Unsubscribe();
    m_SortingLayer.Unsubscribe();
}

// Looks the component up on first use, so callers need not rely on Awake having run. The result
// can still be null, and callers check it.
MapObjectBehaviour* FieldBehaviour::MapObject() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
    return mapObjectBehaviour.Get();
}

// Reduces the map object's layer to two cases: "Sky" is passed on as it is, and every other name
// becomes "Default". It reads mapObjectBehaviour directly, so that reference must be filled before
// a call can have an effect.
void FieldBehaviour::OnSortingLayer() {
    PlantBehaviour* crop = plant.Get();
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (crop != nullptr && mapObject != nullptr) {
        crop->OnUpdateSortingLayer(mapObject->sortingLayerName() == "Sky" ? "Sky" : "Default");
    }
}

// Here too the extra item's server name is converted to a client id, as in the Data constructor,
// while tdrop goes through untouched.
bool FieldBehaviour::SetPlantDrops(std::uint64_t map_id, const std::string& rm, const std::string& tdrop) {
    FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(map_id);
    PlantBehaviour* crop = field != nullptr ? field->plant.Get() : nullptr;
    if (crop == nullptr) {
        return false;
    }
    crop->SetDrops(MainManager::Item::ToClientNameId(rm), tdrop);
    return true;
}

bool FieldBehaviour::canSpeedUp() const {
    const PlantBehaviour* crop = plant.Get();
    return crop != nullptr && !crop->hasGrown();
}

bool FieldBehaviour::canHarvest() const {
    const PlantBehaviour* crop = plant.Get();
    return crop != nullptr && crop->hasGrown();
}

// No value means there is no crop, which differs from a crop whose list is empty.
std::optional<std::vector<MainManager::Item>> FieldBehaviour::drops() {
    PlantBehaviour* crop = plant.Get();
    if (crop == nullptr) {
        return std::nullopt;
    }
    return crop->GetDrops();
}

void FieldBehaviour::Plant(const std::string& name_id, double ts, const std::string& rm, const std::string& tdrop,
                           int plvl, bool isPlaceObjects) {
    // Checked before anything is created, so an unknown name leaves no object behind.
    if (StoreManager::plants_info.find(name_id) == StoreManager::plants_info.end()) {
        return;
    }
    // The crop's object becomes a sibling of the field's when there is a parent, and a child of
    // the field itself otherwise.
    engine::GameObject* root = gameObject().parent();
    if (root == nullptr) {
        root = &gameObject();
    }
    engine::GameObject* made = nullptr;
    if (const auto plantTemplate = MainManagerAssetLoaders::LoadPrefab(plantPrefab)) {
        made = engine::ObjectTemplateBuilder::Build(*plantTemplate, root).root;
    }
    PlantBehaviour* crop = made != nullptr ? made->GetComponentInChildren<PlantBehaviour>(true) : nullptr;
    if (crop == nullptr) {
        // Without the art the crop still grows: a plain picture under a
        // holder, shaped as the template is.
        if (made != nullptr) {
            engine::Object::Destroy(made);
        }
        // The holder and child keep the same shape as the template: made is the outer object and
        // the crop component sits below it. RemovePlant relies on this when it destroys the outer
        // object.
        made = root->CreateChild(plantPrefab);
        engine::GameObject* own = made->CreateChild("Crop");
        own->AddComponent<engine::SpriteRenderer>();
        crop = own->AddComponent<PlantBehaviour>();
    }
    MapObjectBehaviour* mapObject = MapObject();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    const engine::SpriteRenderer* fieldSprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    // Local positions can be copied from one object to the other only because both have root as
    // their parent. With a picture under another parent the crop keeps the position it was built
    // with.
    if (fieldSprite != nullptr && fieldSprite->gameObject().parent() == root) {
        // The crop stands where the field's own picture does.
        engine::Transform::Of(*made)->SetLocalPosition(engine::Transform::Of(fieldSprite->gameObject())->localPosition());
    }
    m_PlantObject = made;
    plant = crop;
    // The radial menu opens on the crop and finds the field's rows by its tag.
    crop->gameObject().SetTag("Field");
    // Drawn just over the ground it grows on.
    const int order = fieldSprite != nullptr ? fieldSprite->sortingOrder() + 1 : 0;
    // With a field picture at sorting order 12 the crop gets 13; without a picture it gets 0.
    crop->Initialize(name_id, ts, rm, tdrop, plvl, order);
    // The planting effect is asked for only when a crop is planted during play, not while the game
    // loads or the map places its objects.
    crop->CheckStartPlantAnimation(!Loading() && !isPlaceObjects);
    if (base != nullptr) {
        // The subscription belongs to the field and can outlast the crop, so it holds a Ref to the
        // crop and checks it.
        const engine::Ref<PlantBehaviour> cropRef(crop);
        m_MouseEnter = base->OnMouseEnterAction.Subscribe([cropRef] {
            if (PlantBehaviour* planted = cropRef.Get()) {
                planted->MouseEnter();
            }
        });
    }
    // The layer event reports changes, so a crop planted after the last one would miss it. Calling
    // the handler here gives the new crop the field's present layer, for instance "Sky".
    OnSortingLayer();
    if (!isPlaceObjects) {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->PlayOnPlaced(name_id);
        }
    }
}

// Does nothing unless the crop is grown and the map object has its base. What the request needs
// from the crop is read before RemovePlant, because afterwards the field no longer refers to it.
void FieldBehaviour::Collect(const std::optional<WWWManager::HelpData>& data) {
    PlantBehaviour* crop = plant.Get();
    MapObjectBehaviour* mapObject = MapObject();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (crop == nullptr || !crop->hasGrown() || base == nullptr) {
        return;
    }
    const PostmanCollectPoints postman;
    std::vector<MainManager::Item> items = crop->GetDrops();
    // The list passes through postman before the icons are made from it, so a change made there
    // shows in the flying drops as well.
    postman.AddDrop(items, crop->info.name_id);
    const auto icons = MapObjectsManager::AddMovingIcons(mapObject->parentPosition(), crop->info.xp, items, 0);
    // The request carries the instance ids of the flying icons. Icons that no longer exist are
    // skipped, so the list can be shorter than icons.
    std::vector<std::uint64_t> movings;
    movings.reserve(icons.size());
    for (const auto& icon : icons) {
        if (const MovingObjectBehaviour* moving = icon.Get()) {
            movings.push_back(moving->InstanceId());
        }
    }
    const bool byLevel = crop->speedUpByLvlUp();
    WWWManager::Singleton().Collect_Field(base->map_id, movings, data, byLevel);
    RemovePlant();
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("collected_agro", 0.1f);
    }
    postman.Finish();
}

// Neither the price nor ripeness is tested here; canSpeedUp tells whether there is an unripe crop
// to speed up.
void FieldBehaviour::SpeedUp(const std::optional<WWWManager::HelpData>& data) {
    PlantBehaviour* crop = plant.Get();
    MapObjectBehaviour* mapObject = MapObject();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (crop == nullptr || base == nullptr) {
        return;
    }
    WWWManager::Singleton().Speedup_AgroTreeAnimal(base->map_id, "agro", data);
    crop->MakeFullyGrown();
}

// Unlike SpeedUp this sends no request. True means that a growing crop was ripened by this call;
// an empty field, a grown crop or one that does not qualify gives false.
bool FieldBehaviour::TrySpeedUpByLvlUp() {
    PlantBehaviour* crop = plant.Get();
    if (crop == nullptr || crop->hasGrown() || !crop->speedUpByLvlUp()) {
        return false;
    }
    crop->MakeFullyGrown();
    return true;
}

// Can be called on an empty field. The mouse subscription goes first so that hovering no longer
// reaches the crop, then the outer object is destroyed, and resetting plant makes canPlant true at
// once.
void FieldBehaviour::RemovePlant() {
    m_MouseEnter.Unsubscribe();
    if (PlantBehaviour* crop = plant.Get()) {
        crop->RemovePlant();
    }
    if (engine::GameObject* made = m_PlantObject.Get()) {
        engine::Object::Destroy(made);
    }
    m_PlantObject.Reset();
    plant.Reset();
}

// The field counts as pressed when the object the radial menu was opened on is this field's crop.
// With no menu or no crop, pressed is false and the manager is still called, so an earlier outline
// can be updated.
void FieldBehaviour::UpdateSelection() {
    MapObjectBehaviour* mapObject = MapObject();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (mapObject == nullptr || manager == nullptr) {
        return;
    }
    mapObject->selectionColor = SELECTION_COLOR_RADIAL;
    const RadialUIBehaviour* menu = RadialUIBehaviour::Current();
    const PlantBehaviour* crop = plant.Get();
    const bool pressed = menu != nullptr && crop != nullptr && menu->click() == &crop->gameObject();
    manager->CheckShowSelectedPerimeter(mapObject, pressed);
}

// Works on a copy and leaves m_Data as it was. On an empty field only the name is cleared, while
// ts, rm, tdrop and plvl keep the values of the last applied record, so test plant_name_id before
// using them.
FieldBehaviour::Data FieldBehaviour::data() const {
    Data record = m_Data;
    if (const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        record.tile = mapObject->data();
    }
    if (const PlantBehaviour* crop = plant.Get()) {
        record.plant_name_id = crop->info.name_id;
        record.ts = crop->ts;
        record.rm = crop->rm;
        record.tdrop = crop->tdrop;
        record.plvl = crop->plvl;
    } else {
        record.plant_name_id.clear();
    }
    return record;
}

// A record without a crop name plants nothing. Passing true as the last argument keeps the
// planting effect and sound out of map loading. The level-up check comes after Plant because it
// needs the new crop.
void FieldBehaviour::PlantRecorded(const Data& record) {
    if (record.plant_name_id.empty()) {
        return;
    }
    Plant(record.plant_name_id, Visiting() ? kVisitedReadyTs : record.ts, record.rm, record.tdrop, record.plvl, true);
    TrySpeedUpByLvlUp();
}

void FieldBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
    // Called to fill mapObjectBehaviour, since the const data() and OnSortingLayer read that
    // reference without looking it up.
    MapObject();
    PlantRecorded(record);
    m_HasData = true;
}

// The old crop must go before the record's crop is planted, because Plant overwrites plant and
// m_PlantObject without destroying what they referred to. A record with no crop therefore leaves
// the field empty.
void FieldBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
    RemovePlant();
    PlantRecorded(record);
    m_HasData = true;
}
