/*
 * Turns a building's level into its storage's capacity, its art stage and, for the silo, the
 * height of a fill gauge. A map record enters through data or SetData and ends in TakeRecord,
 * which looks up the catalogue entry once, sets the level and then refreshes everything derived
 * from it. Upgrade raises the level and OnUpgraded repeats that refresh. The gauge follows the
 * inventory events from SetFill on. Capacities and counts live in the shared StorageEntity
 * objects, so the stage and capacity must be current before the gauge is drawn.
 */
#include "src/farm/storage/StorageBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageHelpers.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerSprites.h"

namespace {

using StorageHelpers::Visiting;

// Empty when there is no MainManager. SetFill compares this with farmOwnerUID to tell whether the
// building belongs to the farm now shown.
std::string VisitingUid() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr ? main->visiting_uid : std::string();
}

// The gauge's object and picture in the building's art.
constexpr const char* kGaugeParent = "Fill";
constexpr const char* kGaugeSprite = "storage_silo_fill";
// A little in front of the building's picture, so the map's sorting draws
// the gauge over it.
constexpr float kGaugeDepth = -0.01f;
// How long the gauge waits for its picture's bundle (frames).
constexpr int kGaugeWaitFrames = 3600;

}  // namespace

// --- the catalogue record ---------------------------------------------------------

StorageBehaviour::Info::Info(const std::string& key, const engine::JSONNode& levels, const engine::JSONNode& thresholds)
    : name_id("storage_" + key) {
    // Levels are numbered by their position among the children; their keys are ignored. The first
    // record gives only an increment, so upgrades is one entry shorter than increase_upgrades:
    // upgrades[0] is the cost found in the second record.
    if (levels.IsObject() && levels.Count() > 0) {
        std::size_t level = 0;
        for (const auto& [unused, record] : levels.Children()) {
            increase_upgrades.push_back(JSONUtilities::GetIntFromJson(record, "inc", 0));
            if (level > 0) {
                std::vector<MainManager::Item> cost;
                // Up to three materials, read until the first one that is missing, empty or "-".
                // With material_1 and material_3 but no material_2, only the first is taken.
                for (int n = 1; n <= 3; ++n) {
                    const std::string materialKey = "material_" + std::to_string(n);
                    if (!record.HasKey(materialKey)) {
                        break;
                    }
                    const std::string material = record[materialKey].Value();
                    if (material.empty() || material == "-") {
                        break;
                    }
                    cost.emplace_back(WWWManager::GetNameId_Client(material),
                                      JSONUtilities::GetIntFromJson(record, "count_" + std::to_string(n), 0));
                }
                // A level without materials still adds an empty cost, which keeps upgrades aligned
                // with the levels.
                upgrades.emplace_back(std::move(cost));
            }
            ++level;
        }
    }
    if (thresholds.IsArray()) {
        for (const auto& [unused, value] : thresholds.Children()) {
            stages.push_back(value.AsInt());
        }
    }
}

// Both records are produced even when the node is not an object; they then have their name_id but
// empty tables.
std::vector<StorageBehaviour::Info> StorageBehaviour::Info::ParserToArray(const engine::JSONNode& siloBarn) {
    std::vector<Info> records;
    for (const char* key : {"barn", "silo"}) {
        const bool isObject = siloBarn.IsObject();
        records.emplace_back(key, isObject ? siloBarn[key] : engine::JSONNode(),
                             isObject ? siloBarn["visual_upgrade"][key] : engine::JSONNode());
    }
    return records;
}

// The level holder may not exist yet when this runs, so TakeRecord hands it the upgrade costs
// again once it does.
void StorageBehaviour::info(const Info& value) {
    m_Info = value;
    m_HasInfo = true;
    name_id = value.name_id;
    if (upgradableBehaviour) {
        upgradableBehaviour->info = value.upgrades;
    }
}

// --- capacity and stage ---------------------------------------------------------------

int StorageBehaviour::CalculateCapacity(int level) const {
    // With increments 50, 25, 25 (L = 3), level 1 gives 75 and level 2 gives 100. Levels 3 and 4
    // also give 100, because the sum stops at the last entry; a negative level or one from 5 up
    // gives the fixed 50. An empty table gives 0 for levels 0 and 1.
    const int L = static_cast<int>(m_Info.increase_upgrades.size());
    if (level < 0 || level > L + 1) {
        return 50;
    }
    int sum = 0;
    for (int i = 0; i <= std::min(level, L - 1); ++i) {
        sum += m_Info.increase_upgrades[static_cast<std::size_t>(i)];
    }
    return sum;
}

// MAP_IDS and storages are parallel: a map id's position is its storage's index. A map_id outside
// the list gives null, which callers must check.
std::shared_ptr<StorageEntity> StorageBehaviour::storage() const {
    for (std::size_t i = 0; i < StoragesManager::MAP_IDS.size(); ++i) {
        if (StoragesManager::MAP_IDS[i] == map_id) {
            return StoragesManager::storages[i];
        }
    }
    return nullptr;
}

// The stage is the number of leading thresholds the level has reached. Thresholds 2, 5, 9 at level
// 5 give stage 2. The loop stops at the first higher one, so the list has to be ascending.
void StorageBehaviour::UpdateStage() {
    int stage = 0;
    for (const int threshold : m_Info.stages) {
        if (threshold > lvl()) {
            break;
        }
        ++stage;
    }
    if (MapObjectBehaviour* mapObject = MapObjectsManager::GetMapObject<MapObjectBehaviour>(map_id)) {
        if (BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get()) {
            base->stage(stage);
        }
    }
}

void StorageBehaviour::UpdateCapacity() {
    const std::shared_ptr<StorageEntity> target = storage();
    if (!target) {
        return;
    }
    // currentMapCapacity follows the building on the map shown, even on a visit, while capacity
    // below stays the player's own. The gauge divides by the former.
    const int own = capacity();
    target->storageBehaviour(this);
    target->currentMapCapacity = own;
    if (Visiting()) {
        // A visited farm's building never limits the own storage; without a
        // remembered own capacity the storage keeps what it had.
        if (auto it = StorageEntity::userCapacityDictionary.find(map_id); it != StorageEntity::userCapacityDictionary.end()) {
            target->capacity = it->second;
        }
        return;
    }
    target->capacity = own;
    StorageEntity::userCapacityDictionary[map_id] = own;
}

// --- the silo's gauge ------------------------------------------------------------------

engine::GameObject* StorageBehaviour::GaugeParent() const {
    // The art is searched from this object's parent, so the gauge sits beside this component's
    // object, not under it.
    engine::GameObject* root = gameObject().parent();
    return root != nullptr ? root->FindChild(kGaugeParent) : nullptr;
}

// Finds the gauge before SetFill needs it. A building without a gauge parent leaves
// fillSpriteRenderer empty, and the later gauge code skips the drawing.
void StorageBehaviour::Awake() {
    engine::GameObject* parent = GaugeParent();
    if (parent == nullptr) {
        return;
    }
    fillSpriteRenderer = parent->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (engine::SpriteRenderer* gauge = fillSpriteRenderer.Get()) {
        engine::Transform& at = gauge->transform();
        const engine::Vector3 local = at.localPosition();
        at.SetLocalPosition(engine::Vector3{local.x, local.y, kGaugeDepth});
    }
}

// May be called repeatedly: SetFill returns at once when the gauge is already set up.
void StorageBehaviour::SetFills() {
    if (StorageBehaviour* silo = MapObjectsManager::GetMapObject<StorageBehaviour>(StoragesManager::MAP_IDS[0])) {
        silo->SetFill();
    }
}

void StorageBehaviour::SetFill() {
    // The setup runs once per building, since a second pass would subscribe again. It also waits
    // until farmOwnerUID matches the farm being shown.
    if (m_HasFill || farmOwnerUID != VisitingUid()) {
        return;
    }
    engine::GameObject* gaugeParent = GaugeParent();
    if (engine::SpriteRenderer* gauge = fillSpriteRenderer.Get(); gauge != nullptr && gaugeParent != nullptr) {
        gaugeParent->SetActive(true);
        if (gauge->sprite()) {
            Stretch(*gauge);
        } else {
            StartRoutine(LoadGauge());
        }
    }
    // Comes after Stretch, which may have sized the picture with a height not yet computed; this
    // puts in the real one.
    UpdateFill();
    if (MainManager* main = MainManager::Singleton()) {
        // The handlers hold a Ref, not a bare pointer, so a call that arrives after the building
        // is gone finds null and does nothing.
        const engine::Ref<StorageBehaviour> self(this);
        auto follow = [self](const std::string&, int) {
            if (StorageBehaviour* building = self.Get()) {
                building->UpdateFill();
            }
        };
        m_Added = main->OnInventoryAdded.Subscribe(follow);
        m_Taken = main->OnInventoryTaken.Subscribe(follow);
    }
    m_HasFill = true;
    if (gaugeParent != nullptr) {
        m_Animation = gaugeParent->GetComponentInChildren<engine::Animation>(true);
    }
    if (MapObjectBehaviour* mapObject = gameObject().GetComponent<MapObjectBehaviour>()) {
        if (BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get()) {
            const engine::Ref<StorageBehaviour> self(this);
            m_Hover = base->OnMouseEnterAction.Subscribe([self] {
                if (StorageBehaviour* building = self.Get()) {
                    building->FillHover();
                }
            });
        }
    }
}

void StorageBehaviour::Stretch(engine::SpriteRenderer& gauge) const {
    // Drawn stretched from here on: the width the picture has, the height
    // the fill gives.
    if (gauge.drawMode() == engine::SpriteRenderer::DrawMode::Simple) {
        // The width is read while the picture is still in Simple mode, because SetSize needs a
        // width of its own from then on. A gauge already in another mode keeps its size.
        const float width = gauge.localRect().width;
        gauge.SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
        gauge.SetSize(engine::Vector2{width, m_FillHeight});
    }
}

engine::Routine StorageBehaviour::LoadGauge() {
    // The silo is placed before the bundle with the buildings' pictures has
    // been opened: the picture is looked for once a frame until it is there.
    for (int frame = 0; frame < kGaugeWaitFrames; ++frame) {
        const MainManagerSprites::SpritePtr picture = MainManagerSprites::LoadSpriteBase(kGaugeSprite, "MapObjects", true);
        engine::SpriteRenderer* gauge = fillSpriteRenderer.Get();
        // Ends the wait when the gauge has been destroyed or has received a picture some other
        // way, so that picture is not replaced.
        if (gauge == nullptr || gauge->sprite()) {
            co_return;
        }
        if (MainManagerSprites::IsRealSprite(picture)) {
            gauge->SetSprite(picture);
            Stretch(*gauge);
            co_return;
        }
        co_await engine::NextFrame();
    }
    engine::Log::Warning("the silo's gauge picture ", kGaugeSprite, " was not found; the gauge stays empty");
}

// m_Animation is looked up in SetFill, so before that, or in art without an animation, hovering
// does nothing.
void StorageBehaviour::FillHover() {
    if (engine::Animation* animation = m_Animation.Get()) {
        animation->Play();
    }
}

void StorageBehaviour::UpdateFill() {
    // On a visit the gauge stands at half, whatever the storage holds.
    if (Visiting()) {
        fill(0.5f);
        return;
    }
    const std::shared_ptr<StorageEntity> silo = StoragesManager::storages[StoragesManager::SILO_STORAGE_NUMBER];
    // Avoids dividing by a zero capacity: the gauge then shows full if anything is stored and
    // empty otherwise. In the normal case 30 items of 120 give 0.25.
    if (!silo || silo->currentMapCapacity == 0) {
        fill(silo && silo->count > 0 ? 1.0f : 0.0f);
        return;
    }
    fill(static_cast<float>(silo->count) / static_cast<float>(silo->currentMapCapacity));
}

void StorageBehaviour::fill(float value) {
    int stage = 0;
    if (MapObjectBehaviour* mapObject = MapObjectsManager::GetMapObject<MapObjectBehaviour>(map_id)) {
        if (const BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get()) {
            stage = base->stage();
        }
    }
    // Indexing max_fill_y[0] below needs at least one entry.
    if (max_fill_y.empty()) {
        return;
    }
    // A stage outside the table falls back to the first height.
    const float full = stage >= 0 && static_cast<std::size_t>(stage) < max_fill_y.size()
                           ? max_fill_y[static_cast<std::size_t>(stage)]
                           : max_fill_y[0];
    // The 0.5 is added after scaling, so an empty gauge is still 0.5 high. Stage 2 at half gives
    // 2.25 * 0.5 + 0.5 = 1.625. The clamp keeps an overfull storage at the full height.
    m_FillHeight = full * std::clamp(value, 0.0f, 1.0f) + 0.5f;
    if (engine::SpriteRenderer* gauge = fillSpriteRenderer.Get()) {
        gauge->SetSize(engine::Vector2{gauge->size().x, m_FillHeight});
    }
}

void StorageBehaviour::OnDestroy() {
    m_Added.Unsubscribe();
    m_Taken.Unsubscribe();
    m_Hover.Unsubscribe();
}

// --- upgrading --------------------------------------------------------------------------

void StorageBehaviour::MakeUpgrade(bool bought) { WWWManager::Singleton().Upgrade_Storage(name_id, bought); }

// The level itself is raised by the level holder; the stage, capacity and gauge follow in its
// callback. The effect is started here without waiting for that callback.
void StorageBehaviour::Upgrade() {
    ++upgrades;
    const engine::Ref<StorageBehaviour> self(this);
    auto applied = [self] {
        if (StorageBehaviour* building = self.Get()) {
            building->OnUpgraded();
        }
    };
    if (upgradableBehaviour) {
        upgradableBehaviour->MakeUpgrade(applied);
    }
    if (MapObjectBehaviour* mapObject = MapObjectsManager::GetMapObject<MapObjectBehaviour>(map_id)) {
        if (BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get()) {
            base->StorageUpgradeEffectPlay();
        }
    }
}

void StorageBehaviour::OnUpgraded() {
    // The order matters: fill reads the stage and UpdateFill divides by the capacity, so both are
    // refreshed before the gauge. All of them read lvl(), so the level must already have risen.
    UpdateStage();
    UpdateCapacity();
    UpdateFill();
    nextCapacity = GetNextCapacity();
}

// --- the map record ----------------------------------------------------------------------

void StorageBehaviour::TakeRecord() {
    name_id = m_Data.tile.name_id;
    map_id = m_Data.tile.map_id;
    if (!upgradableBehaviour) {
        upgradableBehaviour = gameObject().AddComponent<UpgradableBehaviour>();
    }
    if (!m_HasInfo) {
        // The catalogue's record of this building, by the key after "storage_".
        const std::string key = name_id.size() > 8 ? name_id.substr(8) : std::string();
        engine::JSONNode levels;
        engine::JSONNode thresholds;
        if (auto it = MainManager::storages_info.find(key); it != MainManager::storages_info.end()) {
            levels = it->second;
        }
        if (auto it = MainManager::storages_info.find("visual_upgrade"); it != MainManager::storages_info.end()) {
            thresholds = it->second[key];
        }
        info(Info(key, levels, thresholds));
        // info() has just overwritten name_id with "storage_" plus the key; the record's own name
        // is put back, which differs when it was too short to hold a key.
        name_id = m_Data.tile.name_id;
    }
    // The level must be set before the stage and capacities below, which are computed from it.
    if (upgradableBehaviour) {
        upgradableBehaviour->info = m_Info.upgrades;
        upgradableBehaviour->lvl(m_Data.lvl);
    }
    UpdateStage();
    if (!Visiting()) {
        UpdateCapacity();
    }
    // Set before SetFill, which compares it with the farm being shown and would otherwise see the
    // previous value.
    farmOwnerUID = VisitingUid();
    nextCapacity = GetNextCapacity();
    if (map_id == StoragesManager::MAP_IDS[0]) {
        SetFill();
    }
}

MainManager::Upgradable StorageBehaviour::data() const {
    // m_Data keeps the level from when the record was taken, so the copy gets the current one.
    MainManager::Upgradable record = m_Data;
    record.lvl = lvl();
    return record;
}

void StorageBehaviour::data(const MainManager::Upgradable& record) {
    // Apply comes first because TakeRecord works from m_Data, not from the record passed in.
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
    TakeRecord();
}

void StorageBehaviour::SetData(const MainManager::Upgradable& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
    TakeRecord();
}
