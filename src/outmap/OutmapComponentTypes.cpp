#include "src/outmap/OutmapComponentTypes.h"

#include <optional>
#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/outmap/BaseOutmapMapObjectBehaviour.h"
#include "src/outmap/FishingBehaviour.h"
#include "src/outmap/FishingSpotBehaviour.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/outmap/OutmapAdventureCollections.h"
#include "src/outmap/OutmapAdventureCompetition.h"
#include "src/outmap/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/OutmapMineBehaviour.h"
#include "src/outmap/OutmapStorybookBehaviour.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
#include "src/services/MainManagerSprites.h"

namespace {

using Problems = engine::ObjectTemplateBuilder::Problems;

// A controller a template may name; the map objects' shared one is the only
// one there is.
std::shared_ptr<engine::RuntimeAnimatorController> ControllerNamed(const std::string& name) {
    if (name == "map_object") {
        return MapObjectAnimatorController::Shared();
    }
    return nullptr;
}

void ReadOutmapBase(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* base = object.GetComponent<BaseOutmapMapObjectBehaviour>();
    if (base == nullptr) {
        problems.Add(BaseOutmapMapObjectBehaviour::kTemplateBlock, "has no outer-map building to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "spinePrefab") {
            if (!value.IsObject()) {
                problems.Add(key, "is no template");
            } else {
                base->spinePrefab = value.Clone();
            }
        } else if (key == "spineObjectPosition") {
            if (const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                base->spineObjectPosition = *place;
            } else {
                problems.Add(key, "is no place");
            }
        } else if (key == "spineAnimatorController") {
            auto controller = value.IsString() ? ControllerNamed(value.Value()) : nullptr;
            if (!controller) {
                problems.Add(key, "names no controller");
            } else {
                base->spineAnimatorController = std::move(controller);
            }
        }
    }
}

void ReadOutmapAchievements(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* sign = object.GetComponent<OutmapAchievementsBehaviour>();
    if (sign == nullptr) {
        problems.Add(OutmapAchievementsBehaviour::kTemplateBlock, "has no achievements sign to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "shieldPrefab") {
            if (!value.IsObject()) {
                problems.Add(key, "is no template");
            } else {
                sign->shieldPrefab = value.Clone();
            }
        } else if (key == "shieldPosition") {
            if (const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                sign->shieldPosition = *place;
            } else {
                problems.Add(key, "is no place");
            }
        }
    }
}

// A picture under a season stand: its template, or its shape and sprite.
bool ReadStandPicture(const std::string& key, const engine::JSONNode& value, const char* prefabKey,
                      const char* paramKey, engine::JSONNode& prefab, MapObjectBehaviour::MapObjectShadowParam& param,
                      Problems& problems) {
    if (key == prefabKey) {
        if (!value.IsObject()) {
            problems.Add(key, "is no template");
        } else {
            prefab = value.Clone();
        }
        return true;
    }
    if (key == paramKey) {
        if (!value.IsObject() || !value["shadow_name"].IsString()) {
            problems.Add(key, "is no picture placement");
        } else {
            param = MapObjectBehaviour::MapObjectShadowParam::From(value);
        }
        return true;
    }
    return false;
}

// The season stand's shadow and (the type-1 stand only) its ground.
void ReadSeasonStand(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* stand = object.GetComponent<OutmapSeasonEventBehaviour>();
    if (stand == nullptr) {
        problems.Add(OutmapSeasonEventBehaviour::kTemplateBlock, "has no season stand to set");
        return;
    }
    auto* marketStand = dynamic_cast<OutmapSeasonEventType1Behaviour*>(stand);
    for (const auto& [key, value] : block.Children()) {
        if (ReadStandPicture(key, value, "shadowPrefab", "shadowParam", stand->shadowPrefab, stand->shadowParam,
                             problems)) {
            continue;
        }
        if (key != "groundPrefab" && key != "groundParam") {
            continue;
        }
        if (marketStand == nullptr) {
            problems.Add(key, "belongs to the type-1 stand only");
            continue;
        }
        ReadStandPicture(key, value, "groundPrefab", "groundParam", marketStand->groundPrefab,
                         marketStand->groundParam, problems);
    }
}

// A picture of the outer map's atlas by its name, with its drawing layer.
void ReadOutmapSprite(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        problems.Add("outmapSprite", "has no sprite renderer to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "sprite") {
            if (!value.IsString()) {
                problems.Add(key, "is no picture name");
            } else {
                renderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(value.Value()));
            }
        } else if (key == "sortingLayer") {
            if (!value.IsString()) {
                problems.Add(key, "is no layer name");
            } else {
                renderer->SetSortingLayerName(value.Value());
            }
        } else if (key == "sortingOrder") {
            if (!value.IsNumber()) {
                problems.Add(key, "is no order");
            } else {
                renderer->SetSortingOrder(value.AsInt());
            }
        }
    }
}

}  // namespace

void OutmapComponentTypes::Register() {
    engine::ComponentTypes::Register<BaseOutmapMapObjectBehaviour>("BaseOutmapMapObjectBehaviour");
    engine::ComponentTypes::Register<OutmapFortuneWheelBehaviour>("OutmapFortuneWheelBehaviour");
    engine::ComponentTypes::Register<OutmapStorybookBehaviour>("OutmapStorybookBehaviour");
    engine::ComponentTypes::Register<FishingBehaviour>("FishingBehaviour");
    engine::ComponentTypes::Register<FishingSpotBehaviour>("FishingSpotBehaviour");
    engine::ComponentTypes::Register<OutmapCaptainsClubBehaviour>("OutmapCaptainsClubBehaviour");
    engine::ComponentTypes::Register<OutmapMineBehaviour>("OutmapMineBehaviour");
    engine::ComponentTypes::Register<OutmapAdventureCollections>("OutmapAdventureCollections");
    engine::ComponentTypes::Register<OutmapAdventureCompetition>("OutmapAdventureCompetition");
    engine::ComponentTypes::Register<OutmapAdventureCompetitionTrophyStand>("OutmapAdventureCompetitionTrophyStand");
    engine::ComponentTypes::Register<OutmapSeasonEventType1Behaviour>("OutmapSeasonEventType1Behaviour");
    engine::ComponentTypes::Register<OutmapSeasonEventType2Behaviour>("OutmapSeasonEventType2Behaviour");
    engine::ComponentTypes::Register<OutmapSanctuaryBoatBehaviour>("OutmapSanctuaryBoatBehaviour");
    engine::ObjectTemplateBuilder::RegisterProperties(BaseOutmapMapObjectBehaviour::kTemplateBlock, &ReadOutmapBase);
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapAchievementsBehaviour::kTemplateBlock,
                                                      &ReadOutmapAchievements);
    engine::ObjectTemplateBuilder::RegisterProperties("outmapSprite", &ReadOutmapSprite);
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapSeasonEventBehaviour::kTemplateBlock, &ReadSeasonStand);
}
