/*
 * Binds an animal's catalogue record to the common animal component on the same object and decides
 * when the animal stops being an adult and becomes a statue. A record parsed from JSON also files
 * a copy of itself under the products its food drops. Binding through info() comes first: until
 * then the age rule and the food check return at once. After that, each map record goes to the
 * common component, and the age is worked out again from the feedings and the catalogue's limit.
 */
#include "src/farm/production/AnimalBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"

namespace {

BaseAnimalBehaviour::Food FoodFrom(const engine::JSONNode& node, bool chanceDrops) {
    BaseAnimalBehaviour::Food food;
    food.name_id = node["normal_food"].IsNull() ? std::string() : WWWManager::GetNameId_Client(node["normal_food"].Value());
    food.count = node["normal_food_amount"].AsInt();
    food.feeds = node["normal_max_feeds"].AsInt();
    food.time = node["normal_feed_interval"].AsInt();
    int unusedXp = 0;
    // The parser needs somewhere to put experience, but a food's experience comes from give_exp
    // below, so this result is dropped. StatueFrom keeps the parser's value instead.
    food.drop_resources =
        MainManager::Resource::ParserListToArray(node["drop_resource"], unusedXp, false, chanceDrops, chanceDrops);
    food.xp = node["give_exp"].AsInt();
    return food;
}

BaseAnimalBehaviour::Statue StatueFrom(const engine::JSONNode& node) {
    BaseAnimalBehaviour::Statue statue;
    statue.drop_resources =
        MainManager::Resource::ParserListToArray(node["statue_drop_resource"], statue.xp, true, false, false);
    return statue;
}

}  // namespace

AnimalBehaviour::Info::Info(const engine::JSONNode& node)
    : name_id(WWWManager::GetNameId_Client(node["sname"].Value())),
      lvl(node["level"].AsInt()),
      cost_adult(MainManager::Item::ParserToArray(node["cost"], "name", "count")),
      food_adult(FoodFrom(node, false)),
      statue(StatueFrom(node)) {
    // Runs once the fields above are filled, because the dictionary stores a full copy of the
    // record. Coins, xp, "-" and empty names are not products: an animal dropping "egg" and
    // "coins" is filed under "egg" alone.
    for (const MainManager::Resource& drop : food_adult.drop_resources) {
        if (drop.name_id.empty() || drop.name_id == "-" || drop.name_id == "coins" || drop.name_id == "xp") {
            continue;
        }
        animalProductsDictionary[drop.name_id].push_back(*this);
    }
}

void AnimalBehaviour::Awake() {
    if (!baseAnimalBehaviour) {
        baseAnimalBehaviour = gameObject().GetComponent<BaseAnimalBehaviour>();
    }
    if (!baseAnimalBehaviour) {
        baseAnimalBehaviour = gameObject().AddComponent<BaseAnimalBehaviour>();
    }
}

void AnimalBehaviour::info(const Info& value) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour.Get();
    if (base == nullptr) {
        return;
    }
    base->NameAndCentre(value.name_id);
    base->BindRecord(value.food_adult, value.statue);
    // The callbacks keep a Ref and resolve it at each call, so they do nothing once it no longer
    // yields this component.
    engine::Ref<AnimalBehaviour> self(this);
    base->CollectCallback = [self] {
        if (AnimalBehaviour* kind = self.Get()) {
            kind->UpdateAge();
        }
    };
    base->CheckFoodBeforeUpdateTSCallback = [self] {
        if (AnimalBehaviour* kind = self.Get()) {
            kind->CheckFoodBeforeUpdateTs();
        }
    };
    m_Info = value;
    base->InitSpineOrBakedAnimation();
}

namespace {

// Lowers the animator's produce flag before another record is applied, so a flag raised under the
// previous one does not carry over. Without a map object or visual there is nothing to lower.
void ClearProduce(BaseAnimalBehaviour& base) {
    if (base.mapObjectBehaviour) {
        if (BaseMapObjectBehaviour* visual = base.mapObjectBehaviour->baseMapObjectBehaviour.Get()) {
            visual->SetAnimatorParameterBool(engine::Animator::StringToHash("produceB"), false);
        }
    }
}

}  // namespace

void AnimalBehaviour::data(const BaseAnimalBehaviour::Data& value) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour.Get();
    if (base == nullptr) {
        return;
    }
    ClearProduce(*base);
    base->data(value);
    // Has to follow the base's own update, so the age rule runs on the new record; false says no
    // collection led here.
    UpdateAge(false);
    base->ShowIdleWhileVisiting();
}

void AnimalBehaviour::SetData(const BaseAnimalBehaviour::Data& value, bool isInit) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour.Get();
    if (base == nullptr) {
        return;
    }
    ClearProduce(*base);
    base->SetData(value, isInit);
    UpdateAge(false);
}

void AnimalBehaviour::UpdateAge(bool isAfterCollect) {
    BaseAnimalBehaviour* base = baseAnimalBehaviour.Get();
    if (base == nullptr || !m_Info) {
        return;
    }
    base->ApplyAgeRule(m_Info->food_adult, isAfterCollect);
}

// With 5 feeds in the catalogue and 2 feedings done, 3 are left; 0 when no record is bound.
int AnimalBehaviour::feedsLeft() const {
    const BaseAnimalBehaviour* base = baseAnimalBehaviour.Get();
    return m_Info && base != nullptr ? m_Info->food_adult.feeds - base->feedings : 0;
}

// Swaps the food only when the current age disagrees with the feedings. With 5 feeds, 4 feedings
// expect an adult, which gets the adult food; 5 expect a statue, which gets none.
void AnimalBehaviour::CheckFoodBeforeUpdateTs() {
    BaseAnimalBehaviour* base = baseAnimalBehaviour.Get();
    if (base == nullptr || !m_Info) {
        return;
    }
    const bool remaining = base->feedings < m_Info->food_adult.feeds;
    const BaseAnimalBehaviour::Age expected = remaining ? BaseAnimalBehaviour::Age::Adult : BaseAnimalBehaviour::Age::Stone;
    if (base->age() == expected) {
        return;
    }
    if (remaining) {
        base->food(m_Info->food_adult);
    } else {
        base->food(std::nullopt);
    }
}
