/*
 * Keeps a rare animal house's catalogue record, its map record and the number of slots bought, and
 * lists the houses alive by instance id. The bought count lives as the level of an
 * UpgradableBehaviour on the same object, so slot totals and the outgoing map record read it from
 * there. info() loads that component with the price steps, data() and SetData() set its level, and
 * MakeUpgrade() reports a purchase and then raises it.
 */
#include "src/farm/production/AnimalHouseBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/net/api/WWWManager.h"

namespace {

// Mirrors the houses alive, not the client's state: it empties as they are
// freed, so no reset touches it. Never destroyed, since objects freed during
// static destruction still leave it.
std::map<std::uint64_t, AnimalHouseBehaviour*>& Houses() {
    static auto* houses = new std::map<std::uint64_t, AnimalHouseBehaviour*>;
    return *houses;
}

}  // namespace

AnimalHouseBehaviour::AnimalHouseBehaviour() { Houses().emplace(InstanceId(), this); }

// The registry holds raw pointers, so a house must leave it here or Existing() would hand out a
// dangling one.
AnimalHouseBehaviour::~AnimalHouseBehaviour() { Houses().erase(InstanceId()); }

const std::map<std::uint64_t, AnimalHouseBehaviour*>& AnimalHouseBehaviour::Existing() { return Houses(); }

AnimalHouseBehaviour::Info::Info(const engine::JSONNode& row)
    : name_id(WWWManager::GetNameId_Client(row["sname"].Value())), lvl(row["level"].AsInt()) {
    for (MainManager::Item item : MainManager::Item::ParserFieldValue(row["cost"])) {
        // The catalogue writes its currencies in the plural ("rubys", "coinss");
        // the pet token alone keeps its name.
        if (item.name_id != "pet_token" && !item.name_id.empty()) {
            item.name_id.pop_back();
        }
        cost.push_back(std::move(item));
    }
    const engine::JSONNode conf = row["slot_conf"];
    std::vector<std::vector<MainManager::Item>> prices;
    for (int i = 1; i <= kUpgradeSlots; ++i) {
        // Keys count from 1 and the array from 0, so slot_1 fills lvl_upgrades[0]. Without a
        // slot_conf object the values are read from a null node, and a negative price becomes 0.
        const engine::JSONNode slot = conf.IsObject() ? conf["slot_" + std::to_string(i)] : engine::JSONNode(nullptr);
        lvl_upgrades[static_cast<std::size_t>(i - 1)] = slot["level"].AsInt();
        prices.push_back({MainManager::Item("ruby", std::max(slot["count"].AsInt(), 0))});
    }
    slots = MainManager::Slots(std::max(row["slot_start"].AsInt(), 0), prices);
}

// Rows count from 0. With 2 starting slots, row 1 needs no level, row 2 reads lvl_upgrades[0], row
// 8 reads the last entry and row 9 gives 0 again.
int AnimalHouseBehaviour::Info::RequiredLevel(int row) const {
    const int index = row - slots.slots_start;
    if (index < 0 || index >= kUpgradeSlots) {
        return 0;
    }
    return lvl_upgrades[static_cast<std::size_t>(index)];
}

void AnimalHouseBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
        if (!mapObjectBehaviour) {
            mapObjectBehaviour = gameObject().GetComponentInParent<MapObjectBehaviour>();
        }
    }
    upgradableBehaviour();
}

// Finds or adds the component on first use, so info() and data() work even if they run before
// Awake.
UpgradableBehaviour& AnimalHouseBehaviour::upgradableBehaviour() {
    if (!m_Upgradable) {
        UpgradableBehaviour* found = gameObject().GetComponent<UpgradableBehaviour>();
        m_Upgradable = found != nullptr ? found : gameObject().AddComponent<UpgradableBehaviour>();
    }
    return *m_Upgradable;
}

void AnimalHouseBehaviour::info(const Info& value) {
    m_Info = value;
    UpgradableBehaviour& upgradable = upgradableBehaviour();
    // Emptied first, so binding a second record replaces the price steps instead of adding to
    // them.
    upgradable.info.clear();
    for (const MainManager::Slots::Upgrade& step : value.slots.upgrades) {
        upgradable.info.emplace_back(step.items);
    }
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return;
    }
    if (BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get()) {
        base->name_id(value.name_id);
    }
    const engine::Vector2 centre = mapObject->localCenter();
    engine::Transform::Of(gameObject())->SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
}

// A purchase raises the component's level and leaves m_Data alone, so the level is overwritten
// here with the live one.
MainManager::Upgradable AnimalHouseBehaviour::data() const {
    MainManager::Upgradable record = m_Data;
    if (m_Upgradable) {
        record.lvl = m_Upgradable->lvl();
    }
    return record;
}

void AnimalHouseBehaviour::data(const MainManager::Upgradable& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
    // A level outside the range is pulled in: 9 becomes 7 and -1 becomes 0.
    upgradableBehaviour().lvl(std::clamp(record.lvl, 0, kUpgradeSlots));
}

void AnimalHouseBehaviour::SetData(const MainManager::Upgradable& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
    upgradableBehaviour().lvl(std::clamp(record.lvl, 0, kUpgradeSlots));
}

// Also limited by the price steps in the bound record: level 5 with 3 steps counts as 3. Before
// the component exists, the level comes from the map record.
int AnimalHouseBehaviour::boughtSlots() const {
    const int level = m_Upgradable ? m_Upgradable->lvl() : m_Data.lvl;
    return std::clamp(level, 0, std::min<int>(kUpgradeSlots, static_cast<int>(m_Info.slots.upgrades.size())));
}

int AnimalHouseBehaviour::slots() const { return m_Info.slots.slots_start + boughtSlots(); }

bool AnimalHouseBehaviour::MakeUpgrade() {
    UpgradableBehaviour& upgradable = upgradableBehaviour();
    if (!upgradable.upgradeItems()) {
        return false;
    }
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        // Sends the total after the purchase, so it must come before the level rises: 2 starting
        // slots and 1 bought make 3, and 4 is sent. A house without a map visual sends nothing but
        // still upgrades.
        WWWManager::Singleton().Upgrade_AnimalHouse(base->map_id, slots() + 1);
    }
    upgradable.MakeUpgrade(nullptr);
    return true;
}
