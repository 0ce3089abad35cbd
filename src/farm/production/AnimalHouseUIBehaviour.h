#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class AnimalHouseBehaviour;
class AnimalHouseElementUIBehaviour;

// The window a tap on an animal house opens on the own farm: a row per slot,
// the animals standing in the first ones, then the free slots, the next slot
// to buy and those still locked.
class AnimalHouseUIBehaviour : public engine::Component,
                               public BaseUIBehaviour::IInitialize,
                               public BaseUIBehaviour::IPreInitialize {
public:
    // Rows a window made without a template gets: the starting slot and
    // every slot a house can buy.
    static constexpr int kDefaultRows = 8;

    void Initialize(BaseUIBehaviour& baseUI) override;
    void PreInitialize(BaseUIBehaviour& baseUI) override;

    // Fills the window for a house.
    void Set(AnimalHouseBehaviour* house);
    // Refreshes every row.
    void UpdateElements();

    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    std::vector<engine::Ref<AnimalHouseElementUIBehaviour>> m_Elements;
    engine::Ref<AnimalHouseBehaviour> animalHouseBehaviour;
    std::string animalsNameId;
    int animalsCount = 0;
    engine::Ref<BaseUIBehaviour> baseUI;
    // A row of this refresh already shows a level requirement.
    bool requireShown = false;

    // The window's texts and rows when the template brings none.
    void MakeParts();

private:
    engine::Subscription m_Back;
};
