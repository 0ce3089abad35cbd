/*
 * Ties the component classes of the producing map objects, and the build-progress bubble, to the
 * text names by which templates refer to them.
 */
#include "src/farm/production/ProductionComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalProductBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"

// Each string is a key shared with the templates, so renaming a class must not change its string
// unless the templates change too. The compiler can't check this: a misspelt name still builds. A
// new component that templates should name needs its own line here and its header above.
void ProductionComponentTypes::Register() {
    engine::ComponentTypes::Register<FieldBehaviour>("FieldBehaviour");
    engine::ComponentTypes::Register<PlantBehaviour>("PlantBehaviour");
    engine::ComponentTypes::Register<TreeBehaviour>("TreeBehaviour");
    engine::ComponentTypes::Register<BaseAnimalBehaviour>("BaseAnimalBehaviour");
    engine::ComponentTypes::Register<AnimalBehaviour>("AnimalBehaviour");
    engine::ComponentTypes::Register<RareAnimalBehaviour>("RareAnimalBehaviour");
    engine::ComponentTypes::Register<AnimalProductBehaviour>("AnimalProductBehaviour");
    engine::ComponentTypes::Register<AnimalHouseBehaviour>("AnimalHouseBehaviour");
    // The recipe queue and the building itself are separate components that sit side by side on
    // one object, so each needs its own name.
    engine::ComponentTypes::Register<BaseProductionBehaviour>("BaseProductionBehaviour");
    engine::ComponentTypes::Register<ProductionBehaviour>("ProductionBehaviour");
    engine::ComponentTypes::Register<ProductBehaviour>("ProductBehaviour");
    engine::ComponentTypes::Register<AutoBuildingBehaviour>("AutoBuildingBehaviour");
    engine::ComponentTypes::Register<ChefBehaviour>("ChefBehaviour");
    engine::ComponentTypes::Register<ProductionBuildProgressUIBehaviour>("ProductionBuildProgressUIBehaviour");
}
