// The radial menu's rows for animals and rare animals: a hungry animal shows
// its food, a producing one the panel with its product, timer, ruby price and
// video button; a ready animal or a statue opens no menu.
#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/services/LocalizationManager.h"

namespace {

// What both kinds share; `feedsLeft` and the product title are the kind's.
BaseAnimalBehaviour* FillCommon(RadialUIBehaviour::Opening& opening, BaseAnimalBehaviour* animal, int feedsLeft) {
    // A null result tells the caller there is nothing to add: the early returns leave
    // `opening.open` as it came in, and a non-null result means the opening has been filled.
    if (animal == nullptr || opening.root == nullptr) {
        return nullptr;
    }
    // A visitor gets no speed-up, even while the animal could take one. Both the test for an empty
    // menu and the panel's flag go by this answer.
    const bool isSpeedup = !opening.visiting && animal->canSpeedUp();
    if (animal->canCollect() || animal->isStone()) {
        return nullptr;
    }
    // Food is offered on a visit too, since `visiting` is not consulted here.
    if (animal->canFeed() && animal->food()) {
        opening.items.push_back(animal->food()->item());
    }
    // Nothing to drop and nothing to hurry: a visitor who taps a producing animal that takes no
    // food ends here, while its owner goes on to the panel.
    if (opening.items.empty() && !isSpeedup) {
        return nullptr;
    }
    opening.open = true;
    opening.target = opening.root;
    opening.pressNameId = opening.base != nullptr ? opening.base->name_id() : std::string();
    opening.showPanel = !opening.visiting;
    // This asks canSpeedUp() again and not `isSpeedup`, so on a visit the panel's fields are
    // filled as for a producing animal, with isSpeedup false; showPanel is false then.
    if (animal->canSpeedUp()) {
        opening.panel.isSpeedup = isSpeedup;
        opening.panel.isSpeedupAdActive = MapObjectSpeedupByAdInfo::IsActive();
        opening.video = animal;
    } else {
        opening.panel.desc = LocalizationManager::GetText("MAP_OBJECT_HINT_ANIMAL_ADULT_FEED_EST", feedsLeft);
    }
    return animal;
}

using FarmObjectHelpers::AnimalOf;

}  // namespace

void RadialUIBehaviour::AnimalRow(RadialUIBehaviour& /*menu*/, Opening& opening) {
    const AnimalBehaviour* kind = opening.root != nullptr ? opening.root->GetComponentInChildren<AnimalBehaviour>(true) : nullptr;
    // Without an AnimalBehaviour the feeds left count as 0. The number is used only in the text
    // for an animal that can't be sped up.
    BaseAnimalBehaviour* animal = FillCommon(opening, AnimalOf(opening.root), kind != nullptr ? kind->feedsLeft() : 0);
    if (animal == nullptr || !animal->canSpeedUp()) {
        return;
    }
    // Only the first drop gives the title; with no drops the title stays as it was.
    if (animal->food() && !animal->food()->drop_resources.empty()) {
        opening.title = LocalizationManager::GetTextByNameId(animal->food()->drop_resources.front().name_id);
    }
}

void RadialUIBehaviour::RareAnimalRow(RadialUIBehaviour& /*menu*/, Opening& opening) {
    const RareAnimalBehaviour* kind =
        opening.root != nullptr ? opening.root->GetComponentInChildren<RareAnimalBehaviour>(true) : nullptr;
    BaseAnimalBehaviour* animal = FillCommon(opening, AnimalOf(opening.root), kind != nullptr ? kind->feedsLeft() : 0);
    if (animal == nullptr || !animal->canSpeedUp() || !animal->food()) {
        return;
    }
    const auto& drops = animal->food()->drop_resources;
    // Two drops share one text with both names, and a single drop gives its own name. Any other
    // number, zero or three for instance, leaves the title alone.
    if (drops.size() == 2) {
        opening.title = LocalizationManager::GetText("MAP_OBJECT_HINT_ANIMAL_ADULT_FEED_2_PRODUCT",
                                                     LocalizationManager::GetTextByNameId(drops[0].name_id),
                                                     LocalizationManager::GetTextByNameId(drops[1].name_id));
    } else if (drops.size() == 1) {
        opening.title = LocalizationManager::GetTextByNameId(drops[0].name_id);
    }
}

RadialUIBehaviour::SpeedupTimers RadialUIBehaviour::AnimalTimers(const RadialUIBehaviour& /*menu*/,
                                                                 engine::GameObject& press) {
    SpeedupTimers timers;
    if (BaseAnimalBehaviour* animal = AnimalOf(&press)) {
        // The check comes before the read, so the timer gets leftTime as that check leaves it.
        animal->CheckLeftTime();
        timers.main = animal->leftTime;
    }
    return timers;
}

RadialUIBehaviour::SpeedupResult RadialUIBehaviour::AnimalSpeedup(RadialUIBehaviour& /*menu*/,
                                                                  engine::GameObject& press) {
    BaseAnimalBehaviour* animal = AnimalOf(&press);
    // Asked again at the press, since production may have ended after the menu opened; None then
    // reports that nothing was sped up.
    if (animal == nullptr || !animal->canSpeedUp()) {
        return SpeedupResult::None;
    }
    animal->SpeedUp(std::nullopt);
    return SpeedupResult::Close;
}
