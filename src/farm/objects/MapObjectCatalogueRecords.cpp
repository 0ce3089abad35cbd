/*
 * Gives a newly created map object the catalogue record for its name id. Bind reads the base
 * object's type, takes the component that type calls for, looks the record up in that type's table
 * and passes it to the component's info. The type alone chooses the branch, so the base object
 * must have its name id and type before Bind runs, and the tables must be loaded. True means a
 * record was handed over; false covers a missing base, component or record as well as a type with
 * no branch here.
 */
#include "src/farm/objects/MapObjectCatalogueRecords.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"

namespace {

// Uses find rather than the index operator, so asking for an unknown name does not add an empty
// entry. The pointer leads into the table itself and is good only while that entry stays there;
// Bind uses it at once and does not keep it.
template <typename Table>
const typename Table::mapped_type* FindRecord(const Table& table, const std::string& name_id) {
    const auto found = table.find(name_id);
    return found != table.end() ? &found->second : nullptr;
}

}  // namespace

bool MapObjectCatalogueRecords::Bind(MapObjectBehaviour& created) {
    const BaseMapObjectBehaviour* base = created.baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return false;
    }
    const std::string name_id = base->name_id();
    const std::string& type = base->name_type();
    engine::GameObject& object = created.gameObject();
    if (type == "production") {
        auto* production = object.GetComponent<ProductionBehaviour>();
        const ProductionBehaviour::Info* record = FindRecord(StoreManager::productions_info, name_id);
        // Only this branch logs a missing record, and only when the component is there to receive
        // it. The other types return false silently.
        if (production != nullptr && record == nullptr) {
            engine::Log::Warning("MapObjectBehaviour.Instantiate not found\n", name_id);
        }
        if (production == nullptr || record == nullptr) {
            return false;
        }
        production->info(*record);
        return true;
    }
    // An animal bought in the shop never sees a map record: it eats, grows
    // and produces by the record it takes here.
    if (type == "animal") {
        auto* animal = object.GetComponent<AnimalBehaviour>();
        const AnimalBehaviour::Info* record = FindRecord(StoreManager::animals_info, name_id);
        if (animal == nullptr || record == nullptr) {
            return false;
        }
        animal->info(*record);
        return true;
    }
    if (type == "rareanimal") {
        auto* rare = object.GetComponent<RareAnimalBehaviour>();
        const RareAnimalBehaviour::Info* record = FindRecord(StoreManager::rareAnimals_info, name_id);
        if (rare == nullptr || record == nullptr) {
            return false;
        }
        rare->info(*record);
        return true;
    }
    if (type == "hurdle") {
        auto* hurdle = object.GetComponent<HurdleBehaviour>();
        // This table holds raw JSON nodes rather than parsed records, so the kind is parsed here
        // on every bind, with the name id passed in as its key.
        const engine::JSONNode* record = FindRecord(MainManager::hurdles_info, name_id);
        if (hurdle == nullptr || record == nullptr) {
            return false;
        }
        hurdle->info(HurdleBehaviour::Info(name_id, *record));
        return true;
    }
    if (type == "chestgift") {
        auto* gift = object.GetComponent<ChestGiftBehaviour>();
        const ChestGiftBehaviour::Info* record = FindRecord(StoreManager::chestgifts_info, name_id);
        if (gift == nullptr || record == nullptr) {
            return false;
        }
        gift->info(*record);
        return true;
    }
    if (type == "decorationlifetime") {
        auto* lifeTime = object.GetComponent<DecorationLifeTimeBehaviour>();
        // Limited-life decorations read the same table as plain ones, but the record goes to their
        // own component, so the type needs a branch apart from "decoration" below.
        const DecorationBehaviour::Info* record = FindRecord(StoreManager::decorations_info, name_id);
        if (lifeTime == nullptr || record == nullptr) {
            return false;
        }
        lifeTime->info(*record);
        return true;
    }
    if (type == "tree") {
        auto* tree = object.GetComponent<TreeBehaviour>();
        const TreeBehaviour::Info* record = FindRecord(StoreManager::trees_info, name_id);
        if (tree == nullptr || record == nullptr) {
            return false;
        }
        tree->info(*record);
        return true;
    }
    // Both types share one component and one table, so a tile decoration must be listed among the
    // decorations to be bound.
    if (type == "decoration" || type == "decorationtile") {
        auto* decoration = object.GetComponent<DecorationBehaviour>();
        const DecorationBehaviour::Info* record = FindRecord(StoreManager::decorations_info, name_id);
        if (decoration == nullptr || record == nullptr) {
            return false;
        }
        decoration->info(*record);
        return true;
    }
    // A type not named above has no record to take here. A new type needs its own branch, or its
    // objects end up here without one.
    return false;
}
