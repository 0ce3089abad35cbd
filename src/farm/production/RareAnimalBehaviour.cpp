/*
 * Adds the rare animal's own catalogue record to the common animal component on the same object.
 * Info parses the record and also files it under each product the animal drops. info() binds the
 * record to the common component and must come before data() or SetData(), because the age rule
 * needs the record's food and is skipped without it. Feeding counts stay in the common component;
 * this one passes calls on and reapplies the age rule after data changes and collections.
 */
#include "src/farm/production/RareAnimalBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"

namespace {

BaseAnimalBehaviour::Food RareFoodFrom(const engine::JSONNode& node) {
    BaseAnimalBehaviour::Food food;
    // A record without this food keeps an empty name id and does not go through the name
    // conversion.
    food.name_id = node["normal_food"].IsNull() ? std::string() : WWWManager::GetNameId_Client(node["normal_food"].Value());
    food.count = node["normal_food_amount"].AsInt();
    food.feeds = node["normal_max_feeds"].AsInt();
    food.time = node["normal_feed_interval"].AsInt();
    int unusedXp = 0;
    food.drop_resources = MainManager::Resource::ParserListToArray(node["drop_resource"], unusedXp, false, true, true);
    food.xp = node["give_exp"].AsInt();
    return food;
}

// Every price id but the pet token names its item with one character more.
std::vector<MainManager::Item> RareCost(const engine::JSONNode& node) {
    std::vector<MainManager::Item> cost = MainManager::Item::ParserFieldValue(node);
    for (MainManager::Item& item : cost) {
        // One trailing character is cut, so an id "abcd" becomes "abc". The empty test matters
        // because pop_back on an empty string is undefined.
        if (item.name_id != "pet_token" && !item.name_id.empty()) {
            item.name_id.pop_back();
        }
    }
    return cost;
}

}  // namespace

RareAnimalBehaviour::Info::Info(const engine::JSONNode& node)
    : name_id(WWWManager::GetNameId_Client(node["sname"].Value())),
      lvl(node["level"].AsInt()),
      cost(RareCost(node["cost"])),
      food(RareFoodFrom(node)) {
    // ParserListToArray also writes the experience into statue.xp. For the food drops that output
    // is thrown away, and food.xp comes from "give_exp" instead.
    statue.drop_resources =
        MainManager::Resource::ParserListToArray(node["statue_drop_resource"], statue.xp, true, false, false);
    // Has to stay last in the constructor: the dictionary receives copies of this object, so a
    // field filled later would be missing from them. Coins and experience are left out because
    // they are not products to look an animal up by.
    for (const MainManager::Resource& drop : food.drop_resources) {
        if (drop.name_id == "coins" || drop.name_id == "xp") {
            continue;
        }
        animalProductsDictionary[drop.name_id].push_back(*this);
    }
}

// Ensures the common component exists, without adding a second one to an object that already has
// it.
void RareAnimalBehaviour::Awake() {
    if (gameObject().GetComponent<BaseAnimalBehaviour>() == nullptr) {
        gameObject().AddComponent<BaseAnimalBehaviour>();
    }
}

BaseAnimalBehaviour* RareAnimalBehaviour::baseAnimalBehaviour() {
    if (!m_BaseAnimalBehaviour) {
        m_BaseAnimalBehaviour = gameObject().GetComponent<BaseAnimalBehaviour>();
    }
    return m_BaseAnimalBehaviour.Get();
}

void RareAnimalBehaviour::info(const Info& value) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour();
    if (base == nullptr) {
        return;
    }
    base->NameAndCentre(value.name_id);
    base->BindRecord(value.food, value.statue);
    engine::Ref<RareAnimalBehaviour> self(this);
    // Runs UpdateAge with isAfterCollect true, unlike the data calls below, which pass false. The
    // Ref makes it do nothing once this component is gone.
    base->CollectCallback = [self] {
        if (RareAnimalBehaviour* kind = self.Get()) {
            kind->UpdateAge();
        }
    };
    m_Info = value;
    base->InitSpineOrBakedAnimation();
}

void RareAnimalBehaviour::data(const BaseAnimalBehaviour::Data& value) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour();
    if (base == nullptr) {
        return;
    }
    base->data(value);
    // The age rule follows the new data, since it works on the state the common component has just
    // taken over.
    UpdateAge(false);
    base->ShowIdleWhileVisiting();
}

void RareAnimalBehaviour::SetData(const BaseAnimalBehaviour::Data& value, bool isInit) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour();
    if (base == nullptr) {
        return;
    }
    base->SetData(value, isInit);
    UpdateAge(false);
}

void RareAnimalBehaviour::UpdateAge(bool isAfterCollect) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour();
    if (base == nullptr || !m_Info) {
        return;
    }
    base->ApplyAgeRule(m_Info->food, isAfterCollect);
}

int RareAnimalBehaviour::feedsLeft() const {
    // A const method cannot fill the cached reference, so it looks the component up itself when
    // the cache is still empty.
    const BaseAnimalBehaviour* base = m_BaseAnimalBehaviour.Get();
    if (base == nullptr) {
        base = gameObject().GetComponent<BaseAnimalBehaviour>();
    }
    // With 5 feeds in the record and 2 feedings done, 3 are left; without a record or a common
    // component the answer is 0.
    return m_Info && base != nullptr ? m_Info->food.feeds - base->feedings : 0;
}
