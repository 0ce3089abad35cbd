/*
 * Reads decoration records, dresses the map object to match them and keeps its map record in step
 * with its real tile. Info::FromJson parses the shop record and, as a side effect, enters names
 * with an ability in the class-level table. Setting the info changes picture, collider and shadow,
 * while setting data hands the map record to MapObjectKindRecord. GiveRecord picks which component
 * of a new object receives that record. A campfire also gets a separate fire object in Start.
 */
#include "src/farm/objects/DecorationBehaviour.h"

#include <algorithm>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

template <std::size_t N>
bool Lists(const std::array<std::string_view, N>& list, std::string_view name_id) {
    return std::find(list.begin(), list.end(), name_id) != list.end();
}

// Gives the localization key for an ability, or null for None, so callers must rule None out
// before using the result as text.
const char* AbilityText(DecorationBehaviour::AbilityType type) {
    using Ability = DecorationBehaviour::AbilityType;
    switch (type) {
        case Ability::SpeedGrowPlant: return "ISLAND_DECORATION_ABILITY_TO_INCREASE_CROPS_GROWTH_SPEED";
        case Ability::SpeedGrowTree: return "ISLAND_DECORATION_ABILITY_TO_INCREASE_TREES_GROWTH_SPEED";
        case Ability::SpeedGrowAnimal: return "ISLAND_DECORATION_ABILITY_TO_INCREASE_ANIMAL_PRODUCTION_SPEED";
        case Ability::None: break;
    }
    return nullptr;
}

}  // namespace

// The tile part reads the same item node, and the map id comes in separately.
DecorationBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id), build_ts(item["build_ts"].AsDouble()) {}

// The match is exact, so an unknown or empty text counts as no ability and the record is still
// usable.
DecorationBehaviour::AbilityType DecorationBehaviour::Info::AbilityOf(std::string_view text) {
    if (text == "decrease_crop_time") return AbilityType::SpeedGrowPlant;
    if (text == "decrease_tree_time") return AbilityType::SpeedGrowTree;
    if (text == "decrease_animal_time") return AbilityType::SpeedGrowAnimal;
    return AbilityType::None;
}

DecorationBehaviour::Info DecorationBehaviour::Info::FromJson(const engine::JSONNode& node) {
    Info info;
    // The name is converted to the client's form first, as the ability table below stores that
    // form.
    info.name_id = WWWManager::GetNameId_Client(node["sname"].Value());
    info.lvl = JSONUtilities::GetIntFromJson(node, "level", 0);
    info.ability = AbilityOf(node["ability"].Value());
    info.abilityValue = static_cast<float>(node["ability_value"].AsDouble());
    info.xp = JSONUtilities::GetIntFromJson(node, "exp_reward", 0);
    // The price is one item, written alone or as the first of a list.
    const engine::JSONNode price = node["cost"].IsArray() ? node["cost"][0] : node["cost"];
    // An empty parse result leaves cost unset, so a reader can tell "no price" from a list with
    // items.
    if (std::vector<MainManager::Item> cost = MainManager::Item::ParserToArray(price); !cost.empty()) {
        info.cost = std::move(cost);
    }
    if (info.ability != AbilityType::None) {
        // Parsing alone fills the table, also for a gift chest, whose record is read through this
        // function. The test above also keeps a null key away from GetText.
        AddSnameWithAbility(info.ability, info.name_id);
        info.abilityDescription = LocalizationManager::GetText(AbilityText(info.ability), info.abilityValue);
    }
    info.fullAbilityDescription = info.abilityDescription;
    if (node.HasKey("decoration_lifetime")) {
        info.lifeTime = JSONUtilities::GetIntFromJson(node, "decoration_lifetime", 0);
        // The lifetime is in seconds and the text wants days: 129600 / 86400.0 gives 1.5. The
        // floating-point divisor keeps the half day.
        info.fullAbilityDescription +=
            "\n" + LocalizationManager::GetText("ISLAND_DECORATION_LIFETIME_TEXT", info.lifeTime / 86400.0);
    }
    return info;
}

void DecorationBehaviour::AddSnameWithAbility(AbilityType type, const std::string& sname) {
    // Returning before the table is touched matters, as the lookup below creates an empty list for
    // an ability that has none.
    if (sname.empty()) {
        return;
    }
    std::vector<std::string>& names = dictionaryMapObjectsWithAbility[type];
    // Reading the same records again must not list a name twice; the order of first entry is kept.
    if (std::find(names.begin(), names.end(), sname) == names.end()) {
        names.push_back(sname);
    }
}

void DecorationBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
}

// Does its work for the campfire alone and needs the base object's name by then. A missing
// manager, prefab name or prefab leaves the campfire without a fire, with no error.
void DecorationBehaviour::Start() {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr || base->name_id() != NAME_ID_CAMPFIRE) {
        return;
    }
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr || manager->firePrefab.empty()) {
        return;
    }
    const auto fire = MainManagerAssetLoaders::LoadPrefab(manager->firePrefab);
    engine::GameObject* made = fire ? engine::ObjectTemplateBuilder::Build(*fire, &gameObject()).root : nullptr;
    if (made == nullptr) {
        return;
    }
    // The fire is centred on the object just as the decoration's own sprite is.
    const engine::Vector2 centre = mapObject->localCenter();
    engine::Transform::Of(*made)->SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
    if (auto* sprite = made->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        // A prefab whose renderer has no picture gets the one stored under the prefab's name.
        if (!sprite->sprite()) {
            sprite->SetSprite(MainManager::LoadSpriteBase(manager->firePrefab, "Map", true));
        }
        // Kept so that UpdateFire can switch the flame, and registered with the map object to be
        // hidden during a move.
        m_FireSpriteRenderer = sprite;
        mapObject->hideOnMove(sprite);
    }
}

// Without a base object, or for a fence, the picture, collider and shadow are left alone and the
// record is just stored.
void DecorationBehaviour::info(const Info& value) {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        base->name_id(value.name_id);
        if (base->name_type() != "fence") {
            if (engine::SpriteRenderer* sprite = base->spriteRenderer.Get()) {
                const engine::Vector2 centre = mapObject->localCenter();
                sprite->transform().SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
                // If no picture is found, the sprite keeps the one it has.
                if (auto picture = MainManagerSprites::LoadSpriteMap(value.name_id)) {
                    sprite->SetSprite(std::move(picture));
                }
            }
            base->UpdateAnimations();
            mapObject->ResetCollider(false, nullptr);
            mapObject->UpdateShadowScale();
            // The record must be stored before CheckShadowDimensions, which reads the name from
            // m_Info. That call comes after UpdateShadowScale so that the scale of a listed
            // decoration is the last one written.
            m_Info = value;
            CheckShadowDimensions();
            return;
        }
    }
    m_Info = value;
}

// Gives the listed slanted decorations a shadow of their own; for other names the scale and angle
// stay as they are.
void DecorationBehaviour::CheckShadowDimensions() {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    engine::SpriteRenderer* shadow = mapObject != nullptr ? mapObject->shadow.Get() : nullptr;
    if (shadow == nullptr) {
        return;
    }
    const std::string& name_id = m_Info.name_id;
    const engine::Vector2Int size = MainManager::GetSize(name_id);
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    engine::Transform& transform = shadow->transform();
    if (Lists(DECORATION_ANGLE_LEFT_LIST, name_id)) {
        // Width and height swap places for the left slant. A size of 2 by 1 gives a scale of 1.5
        // by 4.5 at -20 degrees here, and 3 by 2.25 at 20 degrees on the right.
        transform.SetLocalScale(engine::Vector3{1.5f * h, 2.25f * w, 0.f});
        transform.SetLocalEulerAngles(engine::Vector3{0.f, 0.f, -20.f});
    } else if (Lists(DECORATION_ANGLE_RIGHT_LIST, name_id)) {
        transform.SetLocalScale(engine::Vector3{1.5f * w, 2.25f * h, 0.f});
        transform.SetLocalEulerAngles(engine::Vector3{0.f, 0.f, 20.f});
    }
}

void DecorationBehaviour::UpdateFire(bool moving) {
    if (engine::SpriteRenderer* fire = m_FireSpriteRenderer.Get()) {
        // Switches the renderer rather than its object; for anything without a fire it does
        // nothing.
        fire->SetEnabled(!moving);
    }
}

DecorationBehaviour::Data DecorationBehaviour::data() const {
    Data record = m_Data;
    if (const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        // The tile is taken from the map object at each call, so a move shows up in the record
        // even though m_Data still holds the older tile.
        record.tile = mapObject->data();
    }
    return record;
}

void DecorationBehaviour::data(const Data& record) {
    // No init flag is passed here, unlike in SetData, where the caller decides.
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void DecorationBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}

// The order of the checks matters. The lifetime and gift components pass the record on to the
// decoration beside them, so asking for the decoration first would skip what they keep themselves,
// such as the removal time. False means that none of the three took the record.
bool DecorationBehaviour::GiveRecord(MapObjectBehaviour& created, const Data& record) {
    engine::GameObject& object = created.gameObject();
    if (auto* lifeTime = object.GetComponent<DecorationLifeTimeBehaviour>()) {
        lifeTime->data(record);
        return true;
    }
    if (auto* gift = object.GetComponent<ChestGiftBehaviour>()) {
        gift->data(record);
        return true;
    }
    if (auto* decoration = object.GetComponent<DecorationBehaviour>()) {
        decoration->data(record);
        return true;
    }
    return false;
}
