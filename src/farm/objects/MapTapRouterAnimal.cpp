// The tap router's answers for animals and rare animals: a tap exchanges a
// statue or collects a ready animal, food selected feeds the animal it is
// dropped on, a collect swipe takes every ready animal it passes.
#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

MainManager::Visiting VisitingMode() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr ? main->visiting : MainManager::Visiting::None;
}

using FarmObjectHelpers::AnimalOf;

// The collect rule: a ready animal whose drops fit into the storages (on a
// visited farm nothing is stored).
bool TryCollect(BaseAnimalBehaviour& animal, const BaseMapObjectBehaviour* mapObject) {
    if (!animal.canCollect() || !MainManager::TryUse(mapObject, false)) {
        return false;
    }
    if (VisitingMode() == MainManager::Visiting::None && !ProfileManager::HasPlaces(animal.drops(), true, 0)) {
        return false;
    }
    animal.Collect(std::nullopt);
    return true;
}

void AnswerTap(MapTapContext& context, BaseAnimalBehaviour& animal, bool broughtCloser) {
    const MainManager::Visiting visiting = VisitingMode();
    if (animal.isStone()) {
        if (visiting == MainManager::Visiting::None) {
            animal.Exchange();
        }
        return;
    }
    if (!broughtCloser && (visiting == MainManager::Visiting::None || visiting == MainManager::Visiting::Coop)) {
        MapTapRouter::BringCloser(context, animal.canSpeedUp() ? 1.5f : 1.f);
    }
    TryCollect(animal, context.mapObject.Get());
}

}  // namespace

void MapTapRouter::AnimalClick(MapTapContext& context) {
    if (BaseAnimalBehaviour* animal = AnimalOf(context.root.Get())) {
        AnswerTap(context, *animal, false);
    }
}

void MapTapRouter::RareAnimalClick(MapTapContext& context) {
    BaseAnimalBehaviour* animal = AnimalOf(context.root.Get());
    if (animal == nullptr) {
        return;
    }
    BringCloser(context, animal->canSpeedUp() ? 1.5f : 1.f);
    AnswerTap(context, *animal, true);
}

void MapTapRouter::AnimalSelected(SelectedTap& tap) {
    engine::GameObject* parent = tap.hit.parent();
    BaseAnimalBehaviour* animal = AnimalOf(tap.root);
    if (animal == nullptr && parent != nullptr) {
        animal = AnimalOf(parent);
    }
    if (animal == nullptr || !animal->food() || tap.selection != animal->food()->name_id || !animal->canFeed()) {
        return;
    }
    if (!MainManager::TryUse(tap.mapObject, false)) {
        return;
    }
    const bool visiting = VisitingMode() != MainManager::Visiting::None;
    if (!visiting && !ProfileManager::TryTakeItem(animal->food()->item(), true)) {
        return;
    }
    animal->Feed(std::nullopt);
    tap.hud.selectedNameId(std::nullopt);
}

bool MapTapRouter::AnimalCollect(SelectedTap& tap) {
    BaseAnimalBehaviour* animal = AnimalOf(tap.root);
    return animal != nullptr && TryCollect(*animal, tap.mapObject);
}
